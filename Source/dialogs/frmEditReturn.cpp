/*
 * Shows a paragraph mark's attributes as check boxes and two stepped number fields, and writes
 * them back into the caller's record. SetHMIFromInfo fills the controls and GetInfoFromHMI reads
 * them, touching only the options that have a control. The page-break box governs whether the
 * vertical justification box can be used, so each load ends by applying that rule again. Check
 * guards the number fields, and the step buttons call it too before they change a value.
 */
#include "dialogs/frmEditReturn.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TVyx4FormEditReturn::TVyx4FormEditReturn(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditReturn"));
    setWindowTitle(QStringLiteral("编辑段落属性"));
    setFixedSize(470, 250);

    cbJustifyHorz = new QCheckBox(QStringLiteral("水平方向两端对齐(撑满)"), this);
    cbJustifyHorz->setObjectName(QStringLiteral("cbJustifyHorz"));
    cbJustifyHorz->setGeometry(12, 10, 220, 22);
    ledIndent = KvMakeNumField(this, QStringLiteral("ledIndent"), QStringLiteral("UpDownParagraphIndent"),
                               QStringLiteral("缩进(mm)："), 12, 40, 110, 70);
    ledParagraphGapCoef = KvMakeNumField(this, QStringLiteral("ledParagraphGapCoef"),
                                         QStringLiteral("UpDownParagraphGapCoef"),
                                         QStringLiteral("段后间距(倍数)："), 12, 70, 110, 70);
    cbNewPage = new QCheckBox(QStringLiteral("分页"), this);
    cbNewPage->setObjectName(QStringLiteral("cbNewPage"));
    cbNewPage->setGeometry(12, 102, 220, 22);
    cbJustifyVert = new QCheckBox(QStringLiteral("本页垂直方向两端对齐(撑满)"), this);
    cbJustifyVert->setObjectName(QStringLiteral("cbJustifyVert"));
    // Set further in than its neighbours, because this option depends on the page-break box above
    // it.
    cbJustifyVert->setGeometry(30, 128, 210, 22);
    cbNewSection = new QCheckBox(QStringLiteral("分节"), this);
    cbNewSection->setObjectName(QStringLiteral("cbNewSection"));
    cbNewSection->setGeometry(12, 154, 220, 22);

    auto *gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setGeometry(250, 6, 210, 170);
    auto *lblNote = new QLabel(QStringLiteral("段落标记就是俗称的“回车”，用于强\n制换行。甚至还可以换页和分节。\n\n"
                                              "简单的敲回车键即可插入普通的回车\n。\n\n"
                                              "注意：段后间距仅对相邻的两个非空\n段落起作用！"),
                               gbNote);
    lblNote->setGeometry(8, 20, 196, 144);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnRestoreToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnRestoreToDefault->setObjectName(QStringLiteral("btnRestoreToDefault"));
    // Qt turns auto-default on for push buttons inside a dialog, and Enter could then set off this
    // reset.
    btnRestoreToDefault->setAutoDefault(false);
    btnRestoreToDefault->setGeometry(12, 214, 80, 25);
    btnRemove->hide();
    PlaceButtons(460, 214);

    // Both boxes share the handler; it looks only at the page break.
    connect(cbNewPage, &QCheckBox::toggled, this, [this] { cbNewPageClick(); });
    connect(cbNewSection, &QCheckBox::toggled, this, [this] { cbNewPageClick(); });
    connect(btnRestoreToDefault, &QPushButton::clicked, this, [this] { btnRestoreToDefaultClick(); });
    // The indent moves by 1 mm and shows one decimal; the gap moves by 0.1 and shows two.
    ledIndent.UpDown->OnClick = [this](bool bUp) { StepField(ledIndent.Edit, 1.0f, 1, bUp); };
    ledParagraphGapCoef.UpDown->OnClick = [this](bool bUp) { StepField(ledParagraphGapCoef.Edit, 0.1f, 2, bUp); };
}

void TVyx4FormEditReturn::StepField(QLineEdit *AEdit, float AStep, int AFracDigits, bool bUp)
{
    // Both fields must pass, not only the one being stepped. Otherwise text that is no number
    // would be read as the 0.0 fallback and overwritten by a step from zero.
    if (!Check())
        return;
    const float value = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, 0.0f);
    // With a gap of 1.00, one click up writes 1.10 and one down writes 0.90. No range is applied
    // here.
    TQvMyUtilsVCL::LabeledEdit_SetValue(AEdit, bUp ? value + AStep : value - AStep, AFracDigits);
}

void TVyx4FormEditReturn::cbNewPageClick() { cbJustifyVert->setEnabled(cbNewPage->isChecked()); }

void TVyx4FormEditReturn::btnRestoreToDefaultClick()
{
    TrecVyx4FormInfo_EditReturn info;
    info.SetToDefault();
    // SetToDefault has put setAdd into the record, so the edit type the dialog was opened with is
    // put back.
    info.EditType = FEditType;
    SetHMIFromInfo(info);
}

void TVyx4FormEditReturn::SetHMIFromInfo(const TrecVyx4FormInfo_EditReturn &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入段落标记"), QStringLiteral("修改段落属性"),
                         QStringLiteral("删除段落标记"));
    const TrecVyx4SymbolReturnPrivateOptions &options = AInfo.Value.PrivateOptions;
    TQvMyUtilsVCL::CheckBox_SetChecked(cbJustifyHorz, options.bJustifyHorz);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbNewPage, options.bPageBreak);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbJustifyVert, options.bJustifyVert);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbNewSection, options.bNewSection);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledIndent.Edit, options.IndentValue, 1);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledParagraphGapCoef.Edit, options.ParagraphGapCoef, 2);
    // The toggled signal comes only when a box changes state. A record without a page break leaves
    // the box unticked as it was created, so without this call the dependent box would stay
    // enabled.
    cbNewPageClick();
}

// Writes into the caller's record in place, so whatever has no control here keeps its value.
void TVyx4FormEditReturn::GetInfoFromHMI(TrecVyx4FormInfo_EditReturn &AInfo)
{
    AInfo.EditType = FEditType;
    TrecVyx4SymbolReturnPrivateOptions &options = AInfo.Value.PrivateOptions;
    options.bJustifyHorz = cbJustifyHorz->isChecked();
    // The record's present value goes in as the fallback, here and for the gap below, rather than
    // a fixed number.
    options.IndentValue = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledIndent.Edit, options.IndentValue);
    options.ParagraphGapCoef =
        TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledParagraphGapCoef.Edit, options.ParagraphGapCoef);
    options.bPageBreak = cbNewPage->isChecked();
    // Kept as ticked even while disabled: ticking "分页" again brings it back.
    options.bJustifyVert = cbJustifyVert->isChecked();
    options.bNewSection = cbNewSection->isChecked();
}

bool TVyx4FormEditReturn::Check() { return CheckNumericEdits({ledIndent.Edit, ledParagraphGapCoef.Edit}); }
