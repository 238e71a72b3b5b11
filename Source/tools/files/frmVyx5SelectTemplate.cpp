/*
 * Lists the template names and answers with the file of the chosen one. The constructor fills the
 * list, Check insists on a selected row, and GetInfoFromHMI maps the row's text to a file name,
 * relying on Check having passed.
 */
#include "tools/files/frmVyx5SelectTemplate.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TVyx5FormSelectTemplate::TVyx5FormSelectTemplate(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx5FormSelectTemplate"));
    setWindowTitle(QStringLiteral("选择模板"));
    setFixedSize(300, 320);
    auto *label = new QLabel(QStringLiteral("选择模板："), this);
    label->setGeometry(10, 8, 280, 20);
    lbTemplates = new QListWidget(this);
    lbTemplates->setObjectName(QStringLiteral("lbTemplates"));
    lbTemplates->setGeometry(10, 30, 280, 240);
    lbTemplates->addItems(GetTemplateNameList());
    TQvMyUtilsVCL::ListBox_AddHorzScrollBar(lbTemplates);
    btnRemove->hide();
    btnOK->setText(QStringLiteral("确定"));
    btnCancel->setText(QStringLiteral("取消"));
    PlaceButtons(290, 282);
}

bool TVyx5FormSelectTemplate::Check()
{
    // A list can have a current row that is not selected, so both are tested; the row test comes
    // first because currentItem is null without one.
    if (lbTemplates->currentRow() >= 0 && lbTemplates->currentItem()->isSelected())
        return true;
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("必须选择一个模板."), QString());
    return false;
}

void TVyx5FormSelectTemplate::GetInfoFromHMI(TrecVyx5FormInfo_SelectTemplate &AInfo)
{
    AInfo.FileName = GetTemplateFileName(lbTemplates->currentItem()->text());
}
