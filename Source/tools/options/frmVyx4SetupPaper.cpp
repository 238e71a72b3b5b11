/*
 * Edits paper size, orientation and margins in millimetres. The paper and orientation buttons are
 * only a way to fill the width and height edits: rdgPaperClick looks the size up in a table and
 * swaps the sides for landscape. GetInfoFromHMI reads nothing but the six edits, so these must be
 * right whenever the buttons change. Check tests both the typed text and the values that result
 * from it.
 */
#include "tools/options/frmVyx4SetupPaper.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
struct TSetupPaper_Kind
{
    TVyx4PaperSize Size;
    float Width, Height; // portrait, mm
};
// In the order of the radio items.
constexpr TSetupPaper_Kind SetupPaper_Kinds[] = {{psA4, 210.0f, 297.0f}, {psB5, 176.0f, 250.0f},
                                                 {psA3, 297.0f, 420.0f}, {psOther, 0.0f, 0.0f}};
// Both the index of the custom entry and the number of standard sizes before it, so the custom
// entry must stay last. A new standard size also needs a radio item at the same position and a
// higher limit than the 4 in PaperSizeToItem and ItemToPaperSize.
constexpr int SetupPaper_OtherItem = 3;
} // namespace

TVyx4FormSetupPaper::TVyx4FormSetupPaper(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormSetupPaper"));
    setWindowTitle(QStringLiteral("页面设置"));
    setFixedSize(420, 200);

    rdgPaperSize = new KvRadioGroup(QStringLiteral("rdgPaperSize"), QStringLiteral("纸张"), this);
    rdgPaperSize->SetItems({QStringLiteral("A4"), QStringLiteral("B5"), QStringLiteral("A3"), QStringLiteral("自定义")}, 4);
    rdgPaperSize->setGeometry(8, 4, 270, 50);
    rdgOrientation = new KvRadioGroup(QStringLiteral("rdgOrientation"), QStringLiteral("方向"), this);
    rdgOrientation->SetItems({QStringLiteral("纵向"), QStringLiteral("横向")}, 2);
    rdgOrientation->setGeometry(284, 4, 128, 50);

    gbPaperSize = new QGroupBox(QStringLiteral("纸张大小(mm)"), this);
    gbPaperSize->setGeometry(8, 60, 160, 90);
    ledWidth = KvMakeNumField(gbPaperSize, QStringLiteral("ledWidth"), QStringLiteral("udWidth"),
                              QStringLiteral("宽度："), 8, 22, 50, 70);
    ledHeight = KvMakeNumField(gbPaperSize, QStringLiteral("ledHeight"), QStringLiteral("udHeight"),
                               QStringLiteral("高度："), 8, 54, 50, 70);
    // The sizes are typed, never stepped.
    ledWidth.UpDown->hide();
    ledHeight.UpDown->hide();

    auto *gbMargins = new QGroupBox(QStringLiteral("页面边距(mm)"), this);
    gbMargins->setGeometry(174, 60, 238, 90);
    ledMarginLeft = KvMakeNumField(gbMargins, QStringLiteral("ledMarginLeft"), QStringLiteral("udMarginLeft"),
                                   QStringLiteral("左边距："), 8, 22, 56, 40);
    ledMarginRight = KvMakeNumField(gbMargins, QStringLiteral("ledMarginRight"), QStringLiteral("udMarginRight"),
                                    QStringLiteral("右边距："), 122, 22, 56, 40);
    ledMarginTop = KvMakeNumField(gbMargins, QStringLiteral("ledMarginTop"), QStringLiteral("udMarginTop"),
                                  QStringLiteral("上边距："), 8, 54, 56, 40);
    ledMarginBottom = KvMakeNumField(gbMargins, QStringLiteral("ledMarginBottom"), QStringLiteral("udMarginBottom"),
                                     QStringLiteral("下边距："), 122, 54, 56, 40);
    for (KvNumField *f : {&ledMarginLeft, &ledMarginRight, &ledMarginTop, &ledMarginBottom}) {
        // The handler captures the edit's pointer, not the loop variable, so each up/down keeps
        // stepping its own margin.
        QLineEdit *edit = f->Edit;
        f->UpDown->OnClick = [this, edit](bool bUp) { udMarginClick(edit, bUp); };
    }
    btnRemove->hide();
    PlaceButtons(412, 164);

    // Either group can change width and height, so both run the same handler, which reads the two
    // selections afresh.
    connect(rdgPaperSize, &KvRadioGroup::ItemIndexChanged, this, [this] { rdgPaperClick(); });
    connect(rdgOrientation, &KvRadioGroup::ItemIndexChanged, this, [this] { rdgPaperClick(); });
}

// A size the table does not hold is shown as the custom item.
int TVyx4FormSetupPaper::PaperSizeToItem(TVyx4PaperSize ASize)
{
    for (int i = 0; i < 4; ++i)
        if (SetupPaper_Kinds[i].Size == ASize)
            return i;
    return SetupPaper_OtherItem;
}

// The reverse of PaperSizeToItem; an index outside the table, such as -1, counts as custom.
TVyx4PaperSize TVyx4FormSetupPaper::ItemToPaperSize(int AItem)
{
    return AItem >= 0 && AItem < 4 ? SetupPaper_Kinds[AItem].Size : psOther;
}

// Brings the edits and the enabled state in line with the two radio groups. For a standard size
// the edits are locked and filled from the table, so A4 gives 210 x 297 upright and 297 x 210 in
// landscape. For a custom size the orientation is locked instead, since the typed width and height
// already settle it.
void TVyx4FormSetupPaper::rdgPaperClick()
{
    const int item = rdgPaperSize->ItemIndex();
    const bool bStandard = item >= 0 && item < SetupPaper_OtherItem;
    gbPaperSize->setEnabled(!bStandard);
    rdgOrientation->setEnabled(bStandard);
    // Leaves the numbers as they are, so a custom size starts from the one last shown.
    if (!bStandard)
        return;
    const TSetupPaper_Kind &kind = SetupPaper_Kinds[item];
    const bool bLandscape = rdgOrientation->ItemIndex() == 1;
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledWidth.Edit, bLandscape ? kind.Height : kind.Width, 0);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledHeight.Edit, bLandscape ? kind.Width : kind.Height, 0);
}

// Moves one margin by 1 mm, but only when all four margins hold numbers, not just the one clicked.
// A step below zero stops at zero: 0.5 down becomes 0.
void TVyx4FormSetupPaper::udMarginClick(QLineEdit *AEdit, bool bUp)
{
    // A margin that holds no number is named, not replaced by a stepped default.
    if (!CheckNumericEdits({ledMarginLeft.Edit, ledMarginRight.Edit, ledMarginTop.Edit, ledMarginBottom.Edit}))
        return;
    float v = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, 20.0f);
    v += bUp ? 1.0f : -1.0f;
    if (v <= 0.0f)
        v = 0.0f;
    TQvMyUtilsVCL::LabeledEdit_SetValue(AEdit, v, 0);
}

void TVyx4FormSetupPaper::SetHMIFromInfo(const TVyx4FormEditOptions_SetupPaper &AInfo)
{
    const TrecVyx4DocOptionsParam_Paper &p = AInfo.Value;
    TVyx4PaperSize size = psOther;
    bool bLandscape = false;
    p.GetPaperSizeAndOrientation(size, bLandscape);
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgPaperSize->Buttons(), PaperSizeToItem(size));
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgOrientation->Buttons(), bLandscape ? 1 : 0);
    // The table has no figures for a custom size, so the stored ones are shown. The rdgPaperClick
    // call below returns early for this item and does not overwrite them.
    if (size == psOther) {
        TQvMyUtilsVCL::LabeledEdit_SetValue(ledWidth.Edit, p.Width, 0);
        TQvMyUtilsVCL::LabeledEdit_SetValue(ledHeight.Edit, p.Height, 0);
    }
    // Called directly, so that the edits and the enabled state are right even if setting the
    // buttons above has not run the handler.
    rdgPaperClick();
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledMarginLeft.Edit, p.MarginLeft, 0);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledMarginRight.Edit, p.MarginRight, 0);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledMarginTop.Edit, p.MarginTop, 0);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledMarginBottom.Edit, p.MarginBottom, 0);
}

// Overwrites the six values and leaves the rest of AInfo alone. An edit without a number yields
// its fallback, upright A4 or a 20 mm margin, so bad text cannot be seen in the result; Check
// therefore tests the edits themselves as well.
void TVyx4FormSetupPaper::GetInfoFromHMI(TVyx4FormEditOptions_SetupPaper &AInfo)
{
    TrecVyx4DocOptionsParam_Paper &p = AInfo.Value;
    p.Width = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledWidth.Edit, 210.0f);
    p.Height = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledHeight.Edit, 297.0f);
    p.MarginLeft = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledMarginLeft.Edit, 20.0f);
    p.MarginRight = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledMarginRight.Edit, 20.0f);
    p.MarginTop = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledMarginTop.Edit, 20.0f);
    p.MarginBottom = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledMarginBottom.Edit, 20.0f);
}

bool TVyx4FormSetupPaper::Check()
{
    TVyx4FormEditOptions_SetupPaper info;
    // Gives a starting value to whatever GetInfoFromHMI does not set, as info.Value.Check() judges
    // the record as a whole.
    info.SetToDefault();
    GetInfoFromHMI(info);
    // The text comes first: with a fallback in place of bad text, the value check alone could
    // pass. Either failure leads to the one message below.
    if (TVyx4HMICommon::CheckAllLabledEditsOfForm(this, {ledWidth.Edit, ledHeight.Edit, ledMarginLeft.Edit,
                                                        ledMarginRight.Edit, ledMarginTop.Edit, ledMarginBottom.Edit}) &&
        info.Value.Check())
        return true;
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("存在非法数值！"), windowTitle());
    return false;
}
