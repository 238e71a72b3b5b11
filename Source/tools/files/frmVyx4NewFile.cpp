/*
 * Collects how a new document is to start: blank, from a template or from an existing file. The
 * paper and title settings are edited in dialogs of their own and kept in FPaper and FTitle until
 * GetInfoFromHMI gathers them with the file names and the choice into one record. Check builds the
 * same record and tests it, so what is tested is what the caller receives. No document is created
 * here.
 */
#include "tools/files/frmVyx4NewFile.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/frmEditTitleBlock.h"
#include "gui/KvDialogHost.h"
#include "gui/KvDialogSeam.h"
#include "tools/options/frmVyx4SetupPaper.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void TrecVyx4FormInfo_NewFile::SetToDefault()
{
    *this = TrecVyx4FormInfo_NewFile();
    // The two nested records are set by their own SetToDefault after the plain reset of the whole
    // record.
    Blank_PaperSetup.SetToDefault();
    Blank_TitleSetup.SetToDefault();
}

bool TrecVyx4FormInfo_NewFile::Check() const
{
    // Only the file of the current choice is tested, and a folder does not count as a file. A
    // blank document needs none and passes.
    if (Choice == 1)
        return !Template_FileName.isEmpty() && QFileInfo(Template_FileName).isFile();
    if (Choice == 2)
        return !Another_FileName.isEmpty() && QFileInfo(Another_FileName).isFile();
    return true;
}

TVyx4FormNewFile::TVyx4FormNewFile(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormNewFile"));
    setWindowTitle(QStringLiteral("新建文档"));
    setFixedSize(470, 250);

    FChoices = new QButtonGroup(this);
    auto makeRadio = [this](const QString &AName, const QString &ACaption, int AY, int AId) {
        auto *radio = new QRadioButton(ACaption, this);
        radio->setObjectName(AName);
        radio->setGeometry(12, AY, 300, 24);
        // The ids 0, 1 and 2 are the same numbers as the Choice values of the record. The group
        // also makes the three buttons exclusive.
        FChoices->addButton(radio, AId);
        return radio;
    };
    rbBlank = makeRadio(QStringLiteral("rbBlank"), QStringLiteral("新建空白文档"), 12, 0);
    btnPaper = new QPushButton(QStringLiteral("页面设置…"), this);
    btnPaper->setObjectName(QStringLiteral("btnPaper"));
    btnPaper->setGeometry(40, 40, 100, 26);
    btnTitle = new QPushButton(QStringLiteral("标题设置…"), this);
    btnTitle->setObjectName(QStringLiteral("btnTitle"));
    btnTitle->setGeometry(148, 40, 100, 26);
    btnOther = new QPushButton(QStringLiteral("其他设置…"), this);
    btnOther->setObjectName(QStringLiteral("btnOther"));
    btnOther->setGeometry(256, 40, 100, 26);

    rbTemplate = makeRadio(QStringLiteral("rbTemplate"), QStringLiteral("从模板文件新建"), 78, 1);
    cbTemplate = new QComboBox(this);
    cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
    cbTemplate->setGeometry(40, 106, 200, 26);
    btnSetDefaultTemplate = new QPushButton(QStringLiteral("将选中的模板设为默认模板"), this);
    btnSetDefaultTemplate->setObjectName(QStringLiteral("btnSetDefaultTemplate"));
    btnSetDefaultTemplate->setGeometry(248, 106, 210, 26);

    rbAnother = makeRadio(QStringLiteral("rbAnother"), QStringLiteral("从已有文件新建 ( 删除内容并保留设置)"), 144, 2);
    auto *lblAnother = new QLabel(QStringLiteral("已有文件："), this);
    lblAnother->setGeometry(40, 172, 70, 24);
    edtAnother = new QLineEdit(this);
    edtAnother->setObjectName(QStringLiteral("edtAnother"));
    edtAnother->setGeometry(110, 172, 312, 24);
    btnAnother = new QPushButton(QStringLiteral("…"), this);
    btnAnother->setObjectName(QStringLiteral("btnAnother"));
    btnAnother->setGeometry(426, 172, 32, 24);

    btnRemove->hide();
    btnOK->setText(QStringLiteral("确定"));
    btnCancel->setText(QStringLiteral("取消"));
    PlaceButtons(458, 214);

    // idClicked comes from user clicks and not from setChecked, so code that checks a button must
    // call UpdateEnabled itself, as SetHMIFromInfo does.
    connect(FChoices, &QButtonGroup::idClicked, this, [this](int) { UpdateEnabled(); });
    connect(btnSetDefaultTemplate, &QPushButton::clicked, this, [this] { btnSetDefaultTemplateClick(); });
    connect(btnAnother, &QPushButton::clicked, this, [this] { btnAnotherClick(); });
    connect(btnPaper, &QPushButton::clicked, this, [this] { btnPaperClick(); });
    connect(btnTitle, &QPushButton::clicked, this, [this] { btnTitleClick(); });
    connect(btnOther, &QPushButton::clicked, this, [this] { btnOtherClick(); });

    // The names must be in the list before the default is looked up among them.
    cbTemplate->addItems(GetTemplateNameList());
    SelectDefaultTemplate();
}

void TVyx4FormNewFile::SelectDefaultTemplate()
{
    // findText gives -1 when the stored default is not in the list, which leaves the combo box
    // without a selection.
    cbTemplate->setCurrentIndex(cbTemplate->findText(CharArray1_ToString(ApplicationOptions().General.DefaultTemplate)));
}

void TVyx4FormNewFile::UpdateEnabled()
{
    const bool bBlank = rbBlank->isChecked();
    const bool bAnother = rbAnother->isChecked();
    // The template controls are not touched here, so the default template can be changed under any
    // choice.
    for (QPushButton *b : {btnPaper, btnTitle, btnOther})
        b->setEnabled(bBlank);
    edtAnother->setEnabled(bAnother);
    btnAnother->setEnabled(bAnother);
}

void TVyx4FormNewFile::btnSetDefaultTemplateClick()
{
    // The name is cut to 300 characters before it is packed into the option's character array. The
    // options are saved at once, so the new default stays even if this dialog is cancelled.
    ApplicationOptions().General.DefaultTemplate = CharArray1_FromString(cbTemplate->currentText().left(300));
    ApplicationOptions().SaveToFile();
}

void TVyx4FormNewFile::btnAnotherClick()
{
    KvFileDialogRequest request;
    request.Caption = QStringLiteral("打开文档");
    request.Filter = QStringLiteral("Kelvora文档 (*.vyxabc)");
    // The dialog starts in the folder of the file already entered. An empty answer leaves the
    // field as it was.
    request.Folder = QFileInfo(edtAnother->text()).absolutePath();
    const QString chosen = KvAskFileName(this, request);
    if (!chosen.isEmpty())
        edtAnother->setText(chosen);
}

void TVyx4FormNewFile::btnPaperClick()
{
    // The paper dialog works on a copy, and FPaper changes only when it is confirmed.
    TVyx4FormEditOptions_SetupPaper paper;
    paper.Value = FPaper;
    if (TVyx4FormSetupPaper::Execute(paper))
        FPaper = paper.Value;
}

void TVyx4FormNewFile::btnTitleClick()
{
    TrecVyx4FormInfo_EditTitleBlock title;
    title.EditType = setAdd;
    title.Value = FTitle;
    bool bFontSizeAdjusted = false;
    if (!TVyx4FormEditTitleBlock::Execute(title, bFontSizeAdjusted, false, -1))
        return;
    // Removing the title puts the default title back. It counts as a change just like an edit, so
    // FbTitleChanged is set on both paths; cancelling returns earlier and leaves the flag alone.
    if (title.EditType == setRemove)
        FTitle.SetToDefault();
    else
        FTitle = title.Value;
    FbTitleChanged = true;
}

void TVyx4FormNewFile::btnOtherClick()
{
    // Only shows a message telling where the further settings are found; nothing in the dialog
    // changes.
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(
        QString(), {QStringLiteral("在“编辑”菜单当中，可以进行全面的设置，比如："), QStringLiteral("* 页面大小"),
                    QStringLiteral("* 音符字体"), QStringLiteral("* 文本字体"), QStringLiteral("* 音符间距(水平定位)"),
                    QStringLiteral("* 行距(垂直定位)"), QStringLiteral("* 弧线参数"), QStringLiteral("* 和弦参数")});
}

bool TVyx4FormNewFile::Check()
{
    TrecVyx4FormInfo_NewFile info;
    GetInfoFromHMI(info);
    // For example, choice 2 with an empty file field fails here, shows the message and returns
    // false.
    if (info.Check())
        return true;
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("不存在指定的文件！"), QString());
    return false;
}

void TVyx4FormNewFile::SetHMIFromInfo(const TrecVyx4FormInfo_NewFile &AInfo)
{
    rbAnother->setEnabled(false);
    QRadioButton *choice = AInfo.Choice == 1 ? rbTemplate : AInfo.Choice == 2 ? rbAnother : rbBlank;
    choice->setChecked(true);
    FPaper = AInfo.Blank_PaperSetup;
    FTitle = AInfo.Blank_TitleSetup;
    FbTitleChanged = AInfo.bTitleChanged;
    // The index set here decides the radio button checked below: rbTemplate when the default
    // template was found, rbBlank when the index is -1.
    SelectDefaultTemplate();
    edtAnother->setText(AInfo.Another_FileName);
    (cbTemplate->currentIndex() >= 0 ? rbTemplate : rbBlank)->setChecked(true);
    // Needed last, once the final radio button is checked, because setChecked does not run the
    // idClicked handler.
    UpdateEnabled();
}

void TVyx4FormNewFile::GetInfoFromHMI(TrecVyx4FormInfo_NewFile &AInfo)
{
    // Starts from the defaults so that nothing from the caller's earlier record remains.
    AInfo.SetToDefault();
    AInfo.Choice = rbTemplate->isChecked() ? 1 : rbAnother->isChecked() ? 2 : 0;
    AInfo.Blank_PaperSetup = FPaper;
    AInfo.Blank_TitleSetup = FTitle;
    // Both file names are filled in whatever the choice is; the reader must go by Choice to know
    // which one counts.
    AInfo.Template_FileName = GetTemplateFileName(cbTemplate->currentText());
    AInfo.Another_FileName = edtAnother->text();
    AInfo.bTitleChanged = FbTitleChanged;
}
