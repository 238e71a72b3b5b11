/*
 * Edits the arc parameters and keeps a preview in step with them. The shape is converted between
 * item and enum by ordinal, while the conversion case goes through a small table, so its items
 * need not follow the enum's numbers. A change of case takes a detour through
 * rdgCaseForConvertToFlatClick, which also enables or disables the length limit; the other
 * controls redraw directly. GetInfoFromHMI starts from the document's values and serves as the
 * source for the preview.
 */
#include "tools/options/frmVyx4EditOptions_Arc.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QGroupBox>
#include <QPushButton>

#include <cfloat>

const QString TVyx4FormEditOptions_Arc::PreviewText =
    QStringLiteral("(1 (2 {3}2)) (3 | 5g) ((4g_5_ 4_3_ 2_3_) | 5---) |");

namespace {
// Entry i is the case behind item i of rdgCaseForConvertToFlat. A new entry also needs a caption
// at the same place, the literal 4 in CaseToItem and ItemToCase raised, and a look at the item
// numbers tested in rdgCaseForConvertToFlatClick.
constexpr TVyx4CaseForArcConvertToFlat ArcOptions_Cases[] = {cfactfNever, cfactfWrapOrOverMeasure,
                                                             cfactfWrapOrOverLength,
                                                             cfactfWrapOrOverMeasureAndOverLength};
}

TVyx4FormEditOptions_Arc::TVyx4FormEditOptions_Arc(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditOptions_Arc"));
    setWindowTitle(QStringLiteral("设置弧线"));
    setFixedSize(500, 380);

    rdgDefaultShape = new KvRadioGroup(QStringLiteral("rdgDefaultShape"), QStringLiteral("默认形状"), this);
    // These captions follow the ordinals of TVyx4SymbolArcShape; there is no table in between as
    // there is for the cases.
    rdgDefaultShape->SetItems({QStringLiteral("圆顶,尖头"), QStringLiteral("圆顶,粗头"), QStringLiteral("平顶,尖头"),
                               QStringLiteral("平顶,粗头")},
                              2);
    rdgDefaultShape->setGeometry(8, 4, 240, 76);
    rdgCaseForConvertToFlat = new KvRadioGroup(QStringLiteral("rdgCaseForConvertToFlat"),
                                               QStringLiteral("何时从圆顶转换到平顶"), this);
    rdgCaseForConvertToFlat->SetItems({QStringLiteral("从不"), QStringLiteral("跨小节"), QStringLiteral("超长"),
                                       QStringLiteral("跨小节且超长")},
                                      2);
    rdgCaseForConvertToFlat->setGeometry(252, 4, 240, 76);

    const auto redraw = [this] { btnPreviewClick(); };
    // The length moves by 1.0 with one decimal. Its bounds are 1.0 and FLT_MAX, in effect a floor
    // without a ceiling.
    lblMaxLengthForConvertToFlat = KvMakeOptionValue(this, QStringLiteral("lblMaxLengthForConvertToFlat"),
                                                     QStringLiteral("弧线转换时的超长门槛(mm)："), 12, 90, 190, 1.0f,
                                                     1, true, 1.0f, FLT_MAX, redraw);
    // Both gaps move by 0.05 with two decimals. They pass false and two zeros where the length
    // passes true and its bounds.
    lblGapCoefY_Arc_Underlay = KvMakeOptionValue(this, QStringLiteral("lblGapCoefY_Arc_Underlay"),
                                                 QStringLiteral("垂直间隙-弧线与音符："), 12, 120, 190, 0.05f, 2, false,
                                                 0.0f, 0.0f, redraw);
    lblGapCoefY_Arcs = KvMakeOptionValue(this, QStringLiteral("lblGapCoefY_Arcs"),
                                         QStringLiteral("垂直间隙-弧线与弧线："), 12, 150, 190, 0.05f, 2, false, 0.0f,
                                         0.0f, redraw);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 180, 484, 150);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 464, 118, gb);
    imgPreview->move(10, 22);

    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 344, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    btnRemove->hide();
    PlaceButtons(492, 344);

    // The shape only needs a redraw. The case group has its own handler because the length field
    // depends on it.
    connect(rdgDefaultShape, &KvRadioGroup::ItemIndexChanged, this, [this] { btnPreviewClick(); });
    connect(rdgCaseForConvertToFlat, &KvRadioGroup::ItemIndexChanged, this,
            [this] { rdgCaseForConvertToFlatClick(); });
}

// Searches the table, so cfactfWrapOrOverLength gives 2, and ItemToCase(2) leads back to it.
int TVyx4FormEditOptions_Arc::CaseToItem(TVyx4CaseForArcConvertToFlat ACase)
{
    for (int i = 0; i < 4; ++i)
        if (ArcOptions_Cases[i] == ACase)
            return i;
    return 0;
}

TVyx4CaseForArcConvertToFlat TVyx4FormEditOptions_Arc::ItemToCase(int AItem)
{
    // The range test keeps -1, the index of a group without a choice, from reading outside the
    // table; it yields cfactfNever.
    return AItem >= 0 && AItem < 4 ? ArcOptions_Cases[AItem] : cfactfNever;
}

void TVyx4FormEditOptions_Arc::rdgCaseForConvertToFlatClick()
{
    // The length only matters to the cases that look at it.
    const int item = rdgCaseForConvertToFlat->ItemIndex();
    // Items 2 and 3 are the two table entries that involve excess length. The group's own state
    // counts as well: while it is disabled, the length stays disabled whatever the item.
    lblMaxLengthForConvertToFlat.SetEnabled(rdgCaseForConvertToFlat->isEnabled() && (item == 2 || item == 3));
    btnPreviewClick();
}

// The enabled state of the length is not set here; it follows when the case group reports a
// change. The closing call draws from the complete set of five values, since redraws on the way
// may have mixed old and new ones.
void TVyx4FormEditOptions_Arc::SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_Arc &AInfo)
{
    const TrecVyx4DocOptionsParam_Arc &p = AInfo.Value;
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgDefaultShape->Buttons(), static_cast<int>(p.DefaultShape));
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgCaseForConvertToFlat->Buttons(), CaseToItem(p.CaseForConvertToFlat));
    lblMaxLengthForConvertToFlat.SetValue(p.MaxLengthForConvertToFlat);
    lblGapCoefY_Arc_Underlay.SetValue(p.GapCoefY_Arc_Underlay);
    lblGapCoefY_Arcs.SetValue(p.GapCoefY_Arcs);
    btnPreviewClick();
}

void TVyx4FormEditOptions_Arc::GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_Arc &AInfo)
{
    // Must come first: the lines below pass the fields of p as their own fallbacks, so these have
    // to hold the document's values by then.
    AInfo.SetToDefault();
    TrecVyx4DocOptionsParam_Arc &p = AInfo.Value;
    // An item number outside the enum, such as -1, fails the conversion and leaves the document's
    // shape. The case differs: there, no choice means cfactfNever.
    TVyx4SymbolArcShape shape = p.DefaultShape;
    if (EnumFromOrd(rdgDefaultShape->ItemIndex(), shape))
        p.DefaultShape = shape;
    p.CaseForConvertToFlat = ItemToCase(rdgCaseForConvertToFlat->ItemIndex());
    p.MaxLengthForConvertToFlat = lblMaxLengthForConvertToFlat.Value(p.MaxLengthForConvertToFlat);
    p.GapCoefY_Arc_Underlay = lblGapCoefY_Arc_Underlay.Value(p.GapCoefY_Arc_Underlay);
    p.GapCoefY_Arcs = lblGapCoefY_Arcs.Value(p.GapCoefY_Arcs);
}

void TVyx4FormEditOptions_Arc::btnSetToDefaultClick()
{
    TrecVyx4FormInfo_EditOptions_Arc info;
    // Value.SetToDefault() gives the built-in parameters, while info.SetToDefault() would bring
    // back the document's. The document itself is not written.
    info.Value.SetToDefault();
    SetHMIFromInfo(info);
}

void TVyx4FormEditOptions_Arc::btnPreviewClick()
{
    // The helper draws after the callback has replaced Param_Arc, so the record is read from the
    // controls afresh for each preview.
    KvOption_DrawSnippetPreview(
        imgPreview,
        [this] {
            TrecVyx4FormInfo_EditOptions_Arc info;
            GetInfoFromHMI(info);
            DocOptions().Param_Arc = info.Value;
        },
        PreviewText, QString(), true);
}
