/*
 * Maps a choice of how much of the notes to hide, plus a flag for other symbols, to a single hide
 * level and back. One table serves both directions: the radio row and the check box pick a cell,
 * and a level is found by searching the cells. SetHMIFromInfo and GetInfoFromHMI use these two
 * functions to move the level between record and controls, and the preview writes the chosen level
 * into a fixed sample score.
 */
#include "tools/edits/frmVyx4EditHideLevel.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Rows of the note group; the columns: other symbols shown, hidden.
constexpr TVyx4SymbolHideLevel kHideLevelTable[4][2] = {
    {shlNone, shlOther},
    {shlNote, shlAll},
    {shlDurationExclude, shlDurationExclude2},
    {shlDigitOnly, shlDigitOnly2},
};

} // namespace

// Row 2 with the flag set gives shlDurationExclude2, without it shlDurationExclude. A row outside
// 0 to 3, such as -1 for no selection, returns false and leaves ALevel unchanged, which both
// callers rely on for their fallback.
bool HideLevel_FromControls(int ARow, bool bHideOther, TVyx4SymbolHideLevel &ALevel)
{
    if (ARow < 0 || ARow > 3)
        return false;
    ALevel = kHideLevelTable[ARow][bHideOther ? 1 : 0];
    return true;
}

// Searches the table row by row, so shlAll comes back as row 1 with the flag set. The outputs are
// written on a match alone; for a level that is not in the table they keep the caller's values.
bool HideLevel_ToControls(TVyx4SymbolHideLevel ALevel, int &ARow, bool &AbHideOther)
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            if (kHideLevelTable[row][col] == ALevel) {
                ARow = row;
                AbHideOther = col == 1;
                return true;
            }
    return false;
}

TVyx4FormEditHideLevel::TVyx4FormEditHideLevel(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditHideLevel"));
    setWindowTitle(QStringLiteral("隐藏选区符号"));
    setFixedSize(520, 330);

    rdgNote = new KvRadioGroup(QStringLiteral("rdgNote"), QStringLiteral("音符"), this);
    // The captions must stay in the order of the rows in kHideLevelTable, because the item index
    // is used directly as the row.
    rdgNote->SetItems({QStringLiteral("不隐藏"), QStringLiteral("隐藏全部"), QStringLiteral("仅保留时值"),
                       QStringLiteral("仅隐藏唱名")},
                      2);
    rdgNote->setGeometry(8, 4, 250, 80);
    rdgNote->SetItemIndex(0);
    cbHideOtherSymbol = new QCheckBox(QStringLiteral("隐藏其他符号"), this);
    cbHideOtherSymbol->setObjectName(QStringLiteral("cbHideOtherSymbol"));
    cbHideOtherSymbol->setGeometry(16, 92, 200, 22);

    auto *gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setGeometry(268, 4, 244, 110);
    memRemark = new QPlainTextEdit(gbRemark);
    memRemark->setObjectName(QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setGeometry(8, 20, 228, 82);
    memRemark->setPlainText(QStringLiteral("不隐藏          快捷键是Alt+Shift+,\n全部隐藏      快捷键是Alt+Shift+.\n"
                                           "仅保留时值  快捷键是Alt+Shift+/"));

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(8, 122, 504, 160);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 488, 130, gbPreview);
    imgPreview->move(8, 22);

    btnRemove->hide();
    PlaceButtons(512, 295);

    // Connected at the end, since selecting the first row above would otherwise ask for a preview
    // before imgPreview exists.
    connect(rdgNote, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
    connect(cbHideOtherSymbol, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
}

void TVyx4FormEditHideLevel::SetHMIFromInfo(const TrecVyx4FormInfo_HideLevel &AInfo)
{
    int row = 0;
    bool bHideOther = false;
    // A level outside the table leaves the controls as they are, which in a new dialog means row 0
    // and an unchecked box.
    if (HideLevel_ToControls(AInfo.Value, row, bHideOther)) {
        TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgNote->Buttons(), row);
        TQvMyUtilsVCL::CheckBox_SetChecked(cbHideOtherSymbol, bHideOther);
    }
    UpdatePreview();
}

void TVyx4FormEditHideLevel::GetInfoFromHMI(TrecVyx4FormInfo_HideLevel &AInfo)
{
    // Starts from the record's own level, so with no row selected the value survives unchanged.
    TVyx4SymbolHideLevel level = AInfo.Value;
    if (HideLevel_FromControls(rdgNote->ItemIndex(), cbHideOtherSymbol->isChecked(), level))
        AInfo.Value = level;
}

QString TVyx4FormEditHideLevel::PreviewABCText() const
{
    // The result of the lookup is not checked: when no row is selected, level keeps shlNone and
    // the sample is drawn with that.
    TVyx4SymbolHideLevel level = shlNone;
    HideLevel_FromControls(rdgNote->ItemIndex(), cbHideOtherSymbol->isChecked(), level);
    // The marker %1 follows notes and bar lines alike, so the sample shows the effect on both. A
    // single arg call replaces each occurrence of it, which is why one level reaches the whole
    // score.
    QString text = QStringLiteral("2/4{C:0,%1} {2g}3g-{C:0,%1} (#4d_.{C:0,%1}5d__{C:0,%1}) |{C:0,%1} "
                                  "{dunyin}1{C:0,%1}(2_{C:0,%1}3_{C:0,%1}) |{C:0,%1}");
    return text.arg(ABC_DisplayElementText(level));
}

void TVyx4FormEditHideLevel::UpdatePreview()
{
    // Cleared first, because the snippet is drawn onto an image that still holds the previous
    // preview.
    imgPreview->Image.fill(0xFFFFFFFF);
    HMI_DrawScoreSnippetToImage(&imgPreview->Image, PreviewABCText(), QStringLiteral("这里是歌词"), false, nssNormal,
                                true, 1.0f);
    imgPreview->Changed();
}
