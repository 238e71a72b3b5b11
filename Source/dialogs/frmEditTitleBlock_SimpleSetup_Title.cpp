/*
 * Edits the title as plain text plus a check box for scatter alignment. SetHMIFromInfo and
 * GetInfoFromHMI move the record to and from the two controls, and ToABCText expresses the
 * alignment by wrapping the title in braces. There is no preview, so no signals are connected
 * here.
 */
#include "dialogs/frmEditTitleBlock_SimpleSetup_Title.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title::ToABCText(QString &S) const
{
    // The title 春天 becomes {春天} when scatter-aligned and stays 春天 otherwise.
    S = bScatterAlign ? QStringLiteral("{%1}").arg(sTitle) : sTitle;
}

TVyx4FormEditTitleBlock_SimpleSetup_Title::TVyx4FormEditTitleBlock_SimpleSetup_Title(QWidget *AParent)
    : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_Title"));
    setWindowTitle(QStringLiteral("简易设定标题"));
    setFixedSize(400, 120);
    (new QLabel(QStringLiteral("标题："), this))->setGeometry(12, 12, 50, 24);
    ledTitle = new QLineEdit(this);
    ledTitle->setObjectName(QStringLiteral("ledTitle"));
    ledTitle->setGeometry(64, 12, 320, 24);
    cbScatterAlign = new QCheckBox(QStringLiteral("分散对齐"), this);
    cbScatterAlign->setObjectName(QStringLiteral("cbScatterAlign"));
    cbScatterAlign->setGeometry(64, 44, 200, 24);
    // The base form's remove button has no use here, so it is hidden before the buttons are
    // placed.
    btnRemove->hide();
    PlaceButtons(392, 84);
}

void TVyx4FormEditTitleBlock_SimpleSetup_Title::SetHMIFromInfo(const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo)
{
    TQvMyUtilsVCL::LabeledEdit_SetText(ledTitle, AInfo.sTitle);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbScatterAlign, AInfo.bScatterAlign);
}

void TVyx4FormEditTitleBlock_SimpleSetup_Title::GetInfoFromHMI(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo)
{
    AInfo.SetToDefault();
    // Taken as typed, spaces included; the braces are added later by ToABCText.
    AInfo.sTitle = ledTitle->text();
    AInfo.bScatterAlign = cbScatterAlign->isChecked();
}
