/*
 * Edits two records together, the advance widths and the minimum gaps, and shows their effect on
 * two sample lines. Every action button that changes values works on a whole record: it builds one
 * from the controls or from defaults, alters it, and passes it to SetHMIFromInfo, which refills
 * the controls and redraws. GetInfoFromHMI is the reverse path and starts from the document's
 * current values. Check uses that path to reject an unusable width table. Folding changes only the
 * window height and the button caption, so the controls of the lower half are read whether they
 * can be seen or not.
 */
#include "tools/options/frmVyx4EditOptions_HorzSpacing.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// The first shows the gaps between notes of unequal lengths, the second what the gaps to
// grace notes, brackets, barlines and meters do.
const QString TVyx4FormEditOptions_HorzSpacing::PreviewText1 =
    QStringLiteral("2__3__4__5__ 5__6_4__ 1_.2__ 2__1_. | 2_3__4__ #4__b3__2_ 2_36__5__ | 2 3 4_3_ 4_5_ |");
const QString TVyx4FormEditOptions_HorzSpacing::PreviewText2 =
    QStringLiteral("| {2}3.2_ ( 2_3. | 2- ) 3 5 | 3/4 3-- | 4/4 3--- |");

namespace {

// The reference durations the combo box offers, in its order; anything else shows the last.
constexpr TVyx4Duration HorzSpacing_RefDurations[] = {sd4th, sd8th, sd16th};

// Searches the list in combo box order and returns the position: sd8th gives 1. A duration that is
// not listed gives 3 - 1 = 2, the sixteenth, so the result is always a valid item index.
int HorzSpacing_RefDurationIndex(TVyx4Duration ADuration)
{
    for (int i = 0; i < int(std::size(HorzSpacing_RefDurations)); ++i)
        if (HorzSpacing_RefDurations[i] == ADuration)
            return i;
    return int(std::size(HorzSpacing_RefDurations)) - 1;
}

// The parent passed to the constructor owns the box, so the form keeps a plain pointer and does
// not delete it.
QCheckBox *HorzSpacing_NewCheckBox(QWidget *AParent, const QString &AName, const QString &ACaption, int ALeft, int ATop,
                                   int AWidth)
{
    auto *c = new QCheckBox(ACaption, AParent);
    c->setObjectName(AName);
    c->setGeometry(ALeft, ATop, AWidth, 22);
    return c;
}

// As with the check boxes, the Qt parent owns the button. The geometry is relative to that parent,
// which matters for the one button placed inside gbAWCoef.
QPushButton *HorzSpacing_NewButton(QWidget *AParent, const QString &AName, const QString &ACaption,
                                   const QRect &AGeometry)
{
    auto *b = new QPushButton(ACaption, AParent);
    b->setObjectName(AName);
    b->setGeometry(AGeometry);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The value record

void TrecVyx4FormInfo_EditOptions_HorzSpacing_Value::SetToDefault()
{
    AW = DocOptions().Param_HorzSpacing_AW;
    Gap = DocOptions().Param_HorzSpacing_Gap;
}

void TrecVyx4FormInfo_EditOptions_HorzSpacing_Value::SetToDefault_Init()
{
    AW.SetToDefault();
    Gap.SetToDefault();
}

void TrecVyx4FormInfo_EditOptions_HorzSpacing_Value::SetHorzSpacingFavoriteIndex(int AIndex)
{
    // The starting value only gives the variable a defined state. When EnumFromOrd rejects the
    // index, no preset is applied, not even this one.
    TVyx4HorzSpacingFavorites favorite = hsfNormal;
    if (EnumFromOrd(AIndex, favorite))
        HorzSpacing_SetFavorite(favorite, AW, Gap);
}

void TrecVyx4FormInfo_EditOptions_HorzSpacing_Value::Scale(bool bNarrow, float AFactor)
{
    HorzSpacing_AdjustScale(bNarrow, AW, Gap, AFactor);
}

// ---------------------------------------------------------------------------------------
// The form

TVyx4FormEditOptions_HorzSpacing::TVyx4FormEditOptions_HorzSpacing(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditOptions_HorzSpacing"));
    setWindowTitle(QStringLiteral("设置水平定位(全局间距)"));
    // Takes no arguments, yet it also serves toggled and currentIndexChanged below, since Qt lets
    // a functor accept fewer arguments than the signal carries.
    const auto redraw = [this] { btnPreviewClick(); };

    // --- the upper half: previews, presets, gaps, buttons and the note
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(8, 4, 704, 166);
    imgPreview1 = new KvPictureBox(QStringLiteral("imgPreview1"), 684, 66, gbPreview);
    imgPreview1->move(10, 20);
    imgPreview2 = new KvPictureBox(QStringLiteral("imgPreview2"), 684, 66, gbPreview);
    imgPreview2->move(10, 92);

    rdgFavorites = new KvRadioGroup(QStringLiteral("rdgFavorites"), QStringLiteral("快捷设定"), this);
    // The position of a caption is the number SetHorzSpacingFavoriteIndex converts to a
    // TVyx4HorzSpacingFavorites value, so the captions must stay in the order of that enumeration.
    rdgFavorites->SetItems({QStringLiteral("很紧"), QStringLiteral("稍紧"), QStringLiteral("标准"),
                            QStringLiteral("稍松"), QStringLiteral("很松"), QStringLiteral("线性"),
                            QStringLiteral("等距")});
    rdgFavorites->setGeometry(8, 176, 100, 236);

    auto *gbGap = new QGroupBox(QStringLiteral("最小间隙(倍数于数字宽度)"), this);
    gbGap->setGeometry(116, 176, 408, 236);
    constexpr int GapCaptionWidth = 190;
    // The five gap rows differ only in name, caption and top, so the step, the range of 0.0 to 3.0
    // and the redraw callback are kept in one place. Captions are narrow literals with Chinese
    // text and therefore go through fromUtf8, while the ASCII object names can use fromLatin1.
    const auto gapValue = [&](const char *AName, const char *ACaption, int ATop) {
        return KvMakeOptionValue(gbGap, QString::fromLatin1(AName), QString::fromUtf8(ACaption), 10, ATop,
                                 GapCaptionWidth, 0.05f, 3, true, 0.0f, 3.0f, redraw);
    };
    lblNote_Note = gapValue("lblNote_Note", "任意两个音符之间：", 22);
    lblNote_Note_FullBeat = gapValue("lblNote_Note_FullBeat", "整拍音符与后续音符之间：", 50);
    lblNote_Note_NonFullBeat_To4th = gapValue("lblNote_Note_NonFullBeat_To4th", "非整拍音符与4分音符之间：", 78);
    lblNote_Barline = gapValue("lblNote_Barline", "音符与小节线之间：", 106);
    lblNote_Other = gapValue("lblNote_Other", "其他：", 134);
    chkNoteBarlineGapIsFixed = HorzSpacing_NewCheckBox(gbGap, QStringLiteral("chkNoteBarlineGapIsFixed"),
                                                       QStringLiteral("音符与其右侧的小节线间距固定"), 10, 164, 380);
    chkCompactGraceAndAccidentalGapX =
        HorzSpacing_NewCheckBox(gbGap, QStringLiteral("chkCompactGraceAndAccidentalGapX"),
                                QStringLiteral("压缩倚音和变音记号与主音的间隔"), 10, 186, 380);
    chkCompactAccompMarkerGapX = HorzSpacing_NewCheckBox(gbGap, QStringLiteral("chkCompactAccompMarkerGapX"),
                                                         QStringLiteral("压缩圆括号与音符的间隔"), 10, 208, 380);

    btnEnlarge =
        HorzSpacing_NewButton(this, QStringLiteral("btnEnlarge"), QStringLiteral("增大间距"), QRect(532, 182, 86, 26));
    btnNarrow =
        HorzSpacing_NewButton(this, QStringLiteral("btnNarrow"), QStringLiteral("减小间距"), QRect(626, 182, 86, 26));
    btnFold = HorzSpacing_NewButton(this, QStringLiteral("btnFold"), QStringLiteral("展开>>"), QRect(532, 214, 86, 26));
    btnSetToDefault = HorzSpacing_NewButton(this, QStringLiteral("btnSetToDefault"), QStringLiteral("恢复缺省"),
                                            QRect(626, 214, 86, 26));
    btnRemove->hide();
    // The right edge is 712, the form width of 720 less 8, and the top of 246 leaves 6 pixels
    // below the row that ends at 214 + 26 = 240.
    PlaceButtons(712, 246);

    gbHint = new QGroupBox(QStringLiteral("说明"), this);
    // Ends at 278 + 134 = 412, level with the preset and gap groups. UpdateFoldLayout takes the
    // folded window height from this group, so it has to stay the lowest one of the upper half.
    gbHint->setGeometry(532, 278, 180, 134);
    memHint = new QPlainTextEdit(gbHint);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    memHint->setGeometry(6, 20, 168, 108);
    memHint->setPlainText(QStringLiteral("这里的设置作用于整个文档，对已有的音符和以后输入的音符都有效。\n"
                                         "位置被锁定的音符不受影响，解除锁定之后才会生效。"));

    // --- the lower half: the advance widths, from the parameters or from the table
    gbAWCoef = new QGroupBox(QStringLiteral("音符占用宽度"), this);
    gbAWCoef->setGeometry(8, 420, 704, 194);
    chkUseAWCoefTable = HorzSpacing_NewCheckBox(gbAWCoef, QStringLiteral("chkUseAWCoefTable"),
                                                QStringLiteral("使用表格(高级用户)"), 12, 20, 220);

    gbParams = new QGroupBox(QStringLiteral("参数"), gbAWCoef);
    gbParams->setGeometry(10, 46, 236, 138);
    auto *lblRefDuration = new QLabel(QStringLiteral("参考时值："), gbParams);
    lblRefDuration->setGeometry(10, 24, 90, 22);
    cmbRefDuration = new QComboBox(gbParams);
    cmbRefDuration->setObjectName(QStringLiteral("cmbRefDuration"));
    // These items must match HorzSpacing_RefDurations in number and order, because the item index
    // is used directly as an index into that array.
    cmbRefDuration->addItems({QStringLiteral("4分音符"), QStringLiteral("8分音符"), QStringLiteral("16分音符")});
    cmbRefDuration->setGeometry(100, 22, 100, 24);
    lblRefAWCoef = KvMakeOptionValue(gbParams, QStringLiteral("lblRefAWCoef"), QStringLiteral("参考宽度："), 10, 60, 90,
                                     0.05f, 3, true, 1.0f, 3.0f, redraw);
    lblPowerFactor = KvMakeOptionValue(gbParams, QStringLiteral("lblPowerFactor"), QStringLiteral("线性因子："), 10, 96,
                                       90, 0.05f, 3, true, 0.0f, 1.0f, redraw);

    btnAutoUpdateTable = HorzSpacing_NewButton(gbAWCoef, QStringLiteral("btnAutoUpdateTable"),
                                               QStringLiteral("根据参数设定表格"), QRect(254, 100, 128, 28));

    gbTable = new QGroupBox(QStringLiteral("表格"), gbAWCoef);
    gbTable->setGeometry(390, 46, 304, 138);
    // The captions follow the order of AWCoefTable, shortest duration first. If TableCount grew,
    // the added entries would be null pointers and their rows would have no name, so extend this
    // list along with it.
    static const char *const TableCaptions[TableCount] = {"16分音符", "8分音符", "8分附点", "4分音符",
                                                          "4分附点",  "2分音符", "2分附点", "全音符"};
    // Fills two columns of four rows from top to bottom. For the half note, i = 5 gives column 1
    // and row 1, so it sits at x = 8 + 148 = 156 and y = 22 + 28 = 50.
    for (int i = 0; i < TableCount; ++i)
        lblAWCoefTable[i] =
            KvMakeOptionValue(gbTable, QStringLiteral("lblAWCoefTable%1").arg(i),
                              QString::fromUtf8(TableCaptions[i]) + QStringLiteral("："), 8 + (i / 4) * 148,
                              22 + (i % 4) * 28, 70, 0.05f, 3, true, 1.0f, 100.0f, redraw);

    // The signals of the form's own widgets are connected once all controls exist, because the
    // preview reads every one of them.
    connect(rdgFavorites, &KvRadioGroup::ItemIndexChanged, this, [this](int AIndex) { rdgFavoritesClick(AIndex); });
    // This box also decides which group can be edited, so it needs more than the plain redraw the
    // other check boxes get.
    connect(chkUseAWCoefTable, &QCheckBox::toggled, this, [this] {
        UpdateEnabling();
        btnPreviewClick();
    });
    // Connected after addItems, which moves the index of an empty combo box from -1 to 0 and emits
    // this signal. An earlier connection would draw a preview before the table controls were made.
    connect(cmbRefDuration, qOverload<int>(&QComboBox::currentIndexChanged), this, redraw);
    for (QCheckBox *c : {chkNoteBarlineGapIsFixed, chkCompactGraceAndAccidentalGapX, chkCompactAccompMarkerGapX})
        connect(c, &QCheckBox::toggled, this, redraw);
    connect(btnAutoUpdateTable, &QPushButton::clicked, this, [this] { btnAutoUpdateTableClick(); });
    // The argument is bNarrow, so false widens.
    connect(btnEnlarge, &QPushButton::clicked, this, [this] { btnScaleClick(false); });
    connect(btnNarrow, &QPushButton::clicked, this, [this] { btnScaleClick(true); });
    connect(btnFold, &QPushButton::clicked, this, [this] { btnFoldClick(); });
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });

    // Must come last, since it measures gbHint or gbAWCoef and sets the caption of btnFold.
    // FbEnlarge starts as false, so the form opens folded.
    UpdateFoldLayout();
}

void TVyx4FormEditOptions_HorzSpacing::UpdateEnabling()
{
    // Exactly one of the two groups is enabled at a time. Disabling a group greys out its children
    // but keeps their values, which GetInfoFromHMI still reads. btnAutoUpdateTable belongs to
    // gbAWCoef and stays usable in both modes.
    const bool bTable = chkUseAWCoefTable->isChecked();
    gbTable->setEnabled(bTable);
    gbParams->setEnabled(!bTable);
}

void TVyx4FormEditOptions_HorzSpacing::UpdateFoldLayout()
{
    const QGroupBox *last = FbEnlarge ? gbAWCoef : gbHint;
    // QRect::bottom() is top + height - 1, so the 1 restores the true edge and 5 is the margin.
    // Folded this gives 412 + 5 = 417, unfolded 420 + 194 + 5 = 619. The lower half starts at 420,
    // so the folded window cuts it off without hiding it.
    setFixedSize(720, last->geometry().bottom() + 1 + 5);
    btnFold->setText(FbEnlarge ? QStringLiteral("折叠<<") : QStringLiteral("展开>>"));
}

// Fills every value control from the record but leaves rdgFavorites alone: no preset is worked out
// from the numbers, so the selected preset need not describe what the controls show.
void TVyx4FormEditOptions_HorzSpacing::SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_HorzSpacing &AInfo)
{
    const TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &aw = AInfo.Value.AW;
    const TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &gap = AInfo.Value.Gap;
    TQvMyUtilsVCL::CheckBox_SetChecked(chkUseAWCoefTable, aw.bUseAWCoefTable);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cmbRefDuration, HorzSpacing_RefDurationIndex(aw.RefDuration));
    lblRefAWCoef.SetValue(aw.RefAWCoef);
    lblPowerFactor.SetValue(aw.PowerFactor);
    for (int i = 0; i < TableCount; ++i)
        lblAWCoefTable[i].SetValue(aw.AWCoefTable[i]);
    lblNote_Note.SetValue(gap.Note_Note);
    lblNote_Note_FullBeat.SetValue(gap.Note_Note_FullBeat);
    lblNote_Note_NonFullBeat_To4th.SetValue(gap.Note_Note_NonFullBeat_To4th);
    lblNote_Barline.SetValue(gap.Note_Barline);
    lblNote_Other.SetValue(gap.Note_Other);
    TQvMyUtilsVCL::CheckBox_SetChecked(chkNoteBarlineGapIsFixed, gap.bNoteBarlineGapIsFixed);
    TQvMyUtilsVCL::CheckBox_SetChecked(chkCompactGraceAndAccidentalGapX, gap.bCompactGraceAndAccidentalGapX);
    TQvMyUtilsVCL::CheckBox_SetChecked(chkCompactAccompMarkerGapX, gap.bCompactAccompMarkerGapX);
    // Called directly because toggled is not emitted when the box already has the wanted state,
    // and the groups must match the record in that case too.
    UpdateEnabling();
    btnPreviewClick();
}

void TVyx4FormEditOptions_HorzSpacing::GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_HorzSpacing &AInfo)
{
    // Loads the document's current widths and gaps, so the Value calls below have a number to pass
    // and a reference duration without a valid selection keeps its current value.
    AInfo.SetToDefault();
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &aw = AInfo.Value.AW;
    TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &gap = AInfo.Value.Gap;
    aw.bUseAWCoefTable = chkUseAWCoefTable->isChecked();
    const int ref = cmbRefDuration->currentIndex();
    // currentIndex() is -1 when nothing is selected, and the test keeps that from indexing the
    // array.
    if (ref >= 0 && ref < int(std::size(HorzSpacing_RefDurations)))
        aw.RefDuration = HorzSpacing_RefDurations[ref];
    aw.RefAWCoef = lblRefAWCoef.Value(aw.RefAWCoef);
    aw.PowerFactor = lblPowerFactor.Value(aw.PowerFactor);
    // The table is read even while the parameters are in use, so its numbers are still there when
    // the user switches over.
    for (int i = 0; i < TableCount; ++i)
        aw.AWCoefTable[i] = lblAWCoefTable[i].Value(aw.AWCoefTable[i]);
    gap.Note_Note = lblNote_Note.Value(gap.Note_Note);
    gap.Note_Note_FullBeat = lblNote_Note_FullBeat.Value(gap.Note_Note_FullBeat);
    gap.Note_Note_NonFullBeat_To4th = lblNote_Note_NonFullBeat_To4th.Value(gap.Note_Note_NonFullBeat_To4th);
    gap.Note_Barline = lblNote_Barline.Value(gap.Note_Barline);
    gap.Note_Other = lblNote_Other.Value(gap.Note_Other);
    gap.bNoteBarlineGapIsFixed = chkNoteBarlineGapIsFixed->isChecked();
    gap.bCompactGraceAndAccidentalGapX = chkCompactGraceAndAccidentalGapX->isChecked();
    gap.bCompactAccompMarkerGapX = chkCompactAccompMarkerGapX->isChecked();
}

bool TVyx4FormEditOptions_HorzSpacing::Check()
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    // Tests what the controls hold at this moment, not the record the dialog was opened with.
    GetInfoFromHMI(info);
    // An unused table is still checked: ticking the box later must not switch to a
    // table the layout cannot interpolate.
    if (info.Value.AW.CheckAWCoefTable())
        return true;
    // The message states the rule for the user: every entry is at least 1.0 and the entries
    // increase from one to the next. Returning false reports the failure to the caller.
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("前进宽度表格的数值设定不合理！要求每项数值>=1.0, 并且逐步递增."),
                                       windowTitle());
    return false;
}

void TVyx4FormEditOptions_HorzSpacing::btnSetToDefaultClick()
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    // SetToDefault would load the document's current values instead, so the reset needs the _Init
    // variant.
    info.Value.SetToDefault_Init();
    SetHMIFromInfo(info);
}

void TVyx4FormEditOptions_HorzSpacing::btnAutoUpdateTableClick()
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    // Reads all controls first, so that edits to the gaps and parameters survive when
    // SetHMIFromInfo refills the whole form; only the table is then recalculated.
    GetInfoFromHMI(info);
    info.Value.AW.AutoUpdateAWCoefTable();
    SetHMIFromInfo(info);
}

void TVyx4FormEditOptions_HorzSpacing::btnScaleClick(bool bNarrow)
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    GetInfoFromHMI(info);
    // The factor is the same both ways and bNarrow carries the direction. Each click starts from
    // the values now in the controls, so clicks add up: two widening clicks ask for 1.05 x 1.05,
    // about 1.10.
    info.Value.Scale(bNarrow, ScaleFactor);
    SetHMIFromInfo(info);
}

void TVyx4FormEditOptions_HorzSpacing::btnFoldClick()
{
    // The flag has to change before the layout call, which reads it to choose the height and the
    // caption.
    FbEnlarge = !FbEnlarge;
    UpdateFoldLayout();
}

void TVyx4FormEditOptions_HorzSpacing::rdgFavoritesClick(int AIndex)
{
    // Catches -1, the usual index for no selection, and anything past the last preset. Without
    // this test a rejected index would leave the new record as constructed, and SetHMIFromInfo
    // would still overwrite the user's values with it.
    if (AIndex < 0 || AIndex > hsfSameGap)
        return;
    // A preset starts from the built-in values: nothing the controls hold is kept.
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    info.Value.SetHorzSpacingFavoriteIndex(AIndex);
    SetHMIFromInfo(info);
}

void TVyx4FormEditOptions_HorzSpacing::btnPreviewClick()
{
    // Both pictures share this callback, which stores the widths and the gaps together, so the two
    // sample lines are drawn from the same settings.
    const auto write = [this] {
        TrecVyx4FormInfo_EditOptions_HorzSpacing info;
        GetInfoFromHMI(info);
        DocOptions().Param_HorzSpacing_AW = info.Value.AW;
        DocOptions().Param_HorzSpacing_Gap = info.Value.Gap;
    };
    KvOption_DrawSnippetPreview(imgPreview1, write, PreviewText1, QString(), true);
    KvOption_DrawSnippetPreview(imgPreview2, write, PreviewText2, QString(), true);
}
