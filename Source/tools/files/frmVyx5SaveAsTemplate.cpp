/*
 * Builds the dialog that asks for a template name and turns the answer into a file path. The
 * constructor fills the list and lets it feed the name box, so a name is either picked or typed.
 * Check validates the name, looks for one that is already taken and settles the spelling in
 * FChosenName. GetInfoFromHMI then builds the path from that field, so Check has to run before it
 * for the settled spelling to count.
 */
#include "tools/files/frmVyx5SaveAsTemplate.h"

#include "core/MyUtils.Windows.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

TVyx5FormSaveAsTemplate::TVyx5FormSaveAsTemplate(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx5FormSaveAsTemplate"));
    setWindowTitle(QStringLiteral("存为模板"));
    setFixedSize(440, 300);

    auto *lblList = new QLabel(QStringLiteral("已有模板："), this);
    lblList->setGeometry(10, 8, 200, 20);
    lbTemplates = new QListWidget(this);
    lbTemplates->setObjectName(QStringLiteral("lbTemplates"));
    lbTemplates->setGeometry(10, 30, 200, 220);
    lbTemplates->addItems(GetTemplateNameList());
    TQvMyUtilsVCL::ListBox_AddHorzScrollBar(lbTemplates);

    auto *lblHint = new QLabel(QStringLiteral("说明"), this);
    lblHint->setGeometry(222, 8, 200, 20);
    memHint = new QPlainTextEdit(this);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setGeometry(222, 30, 208, 120);
    memHint->setReadOnly(true);
    memHint->setPlainText(QStringLiteral("将当前文档保存为模板。也可清空内容之后再存为模板。\n\n模板文件名应当尽量注明主要特征。"));

    auto *lblName = new QLabel(QStringLiteral("文件名："), this);
    lblName->setGeometry(222, 164, 200, 20);
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setGeometry(222, 186, 208, 24);

    // Clicking the item that is already current does not change the current text, so this handler
    // brings its name back after the box was edited. Moving with the arrow keys is caught by the
    // next handler.
    connect(lbTemplates, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *AItem) { edtFileName->setText(AItem->text()); });
    connect(lbTemplates, &QListWidget::currentTextChanged, this, [this](const QString &AText) {
        // The text is empty when the list loses its current item; a name typed by hand then stays.
        if (!AText.isEmpty())
            edtFileName->setText(AText);
    });

    btnRemove->hide();
    btnOK->setText(QStringLiteral("确定"));
    btnCancel->setText(QStringLiteral("取消"));
    PlaceButtons(430, 262);
}

bool TVyx5FormSaveAsTemplate::Check()
{
    const QString name = edtFileName->text();
    if (name.isEmpty() || !TQvMyUtilsWindows::IsValidFileName(name)) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("文件名是空的，或者包含了无效字符."), QString());
        return false;
    }
    // Set anew on each check, so an earlier answer does not linger after the name is edited.
    FChosenName = name;
    // With "March" in the list and "march" typed, the names match; a yes makes FChosenName
    // "March", a no keeps the dialog's check failing so that another name can be given.
    for (int i = 0; i < lbTemplates->count(); ++i) {
        const QString existing = lbTemplates->item(i)->text();
        if (existing.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!TQvMyUtilsWindows::MyMultilineMessageBox_YesNo(QStringLiteral("警告"),
                                                             {QStringLiteral("同名文件名已经存在，是否覆盖？")}))
            return false;
        // The file system tells letter cases apart: overwriting means the existing file,
        // not a second one beside it.
        FChosenName = existing;
        break;
    }
    return true;
}

void TVyx5FormSaveAsTemplate::GetInfoFromHMI(TrecVyx5FormInfo_SaveAsTemplate &AInfo)
{
    // FChosenName is empty until a name has passed the validity test; the box's text serves until
    // then.
    AInfo.FileName = GetUserTemplateFileName(FChosenName.isEmpty() ? edtFileName->text() : FChosenName);
}
