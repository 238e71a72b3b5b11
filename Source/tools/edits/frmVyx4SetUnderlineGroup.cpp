/*
 * Turns a choice among fixed beam groupings into a list of group lengths and back. The index of
 * the radio item ties the parts together: PresetGroups maps it to lengths, PresetOfGroups maps
 * lengths to it, and PreviewText uses it to pick the row of join flags for the sample. A change of
 * item redraws the sample, and GetInfoFromHMI rebuilds the list from the item chosen at that time.
 */
#include "tools/edits/frmVyx4SetUnderlineGroup.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// Whether each of the ten sample notes (four eighths, six sixteenths, ending at 1, 2, 3,
// 4, 4.5, 5, 5.5, 6, 6.5 and 7 eighths) joins the next: a note that ends a group of its
// preset breaks the beam. The sample's last note stands before the closing barline.
constexpr const char *UnderlineGroup_Flags[TFormVyx4SetUnderlineGroup::PresetCount] = {
    "UUUUCUCUCU", // 1s
    "CUCUCCCUCC", // 2s
    "CCUCCCCUCC", // 3s
    "CCCUCCCCCC", // 4s: nothing ends at 6 eighths
    "CCCCCUCCCC", // 5s
    "CCUCCUCCCC", // 3+2
    "CUCCCUCCCC", // 2+3
    "UCCCCUCCCC", // 1+4
    "CCCUCUCCCC", // 4+1
    "UCUCCUCCCC", // 1+2+2
    "CUCUCUCCCC", // 2+2+1
    "CCUCCCCCCU", // 3+4
    "CCCUCCCCCU", // 4+3
    "CCUCCUCCCU", // 3+2+2
    "CUCUCCCCCU", // 2+2+3: nothing ends at 5 eighths
};

} // namespace

void TrecVyx4FormInfo_SetUnderlineGroup::SetToDefault()
{
    AUnderlineGroup = TFormVyx4SetUnderlineGroup::PresetGroups(0);
}

TFormVyx4SetUnderlineGroup::TFormVyx4SetUnderlineGroup(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormVyx4SetUnderlineGroup"));
    setWindowTitle(QStringLiteral("设置特殊拍子的减时线连接"));
    setFixedSize(470, 300);
    rdgMeter = new KvRadioGroup(QStringLiteral("rdgMeter"), QStringLiteral("拍子"), this);
    // The order of these captions is the preset index, so it has to match the cases of
    // PresetGroups and the rows of UnderlineGroup_Flags.
    rdgMeter->SetItems({QStringLiteral("全1 (8th)"), QStringLiteral("全2 (4th)"), QStringLiteral("全3 (4thDot)"),
                        QStringLiteral("全4 (2th)"), QStringLiteral("全5 "), QStringLiteral("5/8 (3+2)"),
                        QStringLiteral("5/8 (2+3)"), QStringLiteral("5/8 (1+4)"), QStringLiteral("5/8 (4+1)"),
                        QStringLiteral("5/8 (1+2+2)"), QStringLiteral("5/8 (2+2+1)"), QStringLiteral("7/8 (3+4)"),
                        QStringLiteral("7/8 (4+3) "), QStringLiteral("7/8 (3+2+2)"), QStringLiteral("7/8 (2+2+3) ")},
                       3);
    rdgMeter->setGeometry(8, 4, 454, 140);
    // Selected before the signal is connected and before imgPreview exists; a redraw at this point
    // would go through a null pointer.
    rdgMeter->SetItemIndex(0);
    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 150, 454, 106);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 434, 74, gb);
    imgPreview->move(10, 22);
    btnRemove->hide();
    PlaceButtons(462, 266);
    connect(rdgMeter, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
}

// The uniform presets are eight equal lengths, so index 2 gives eight 3s; the mixed ones list
// their groups once, in order.
std::vector<int32_t> TFormVyx4SetUnderlineGroup::PresetGroups(int AIndex)
{
    switch (AIndex) {
    case 0: case 1: case 2: case 3: case 4: return std::vector<int32_t>(8, AIndex + 1);
    case 5: return {3, 2};
    case 6: return {2, 3};
    case 7: return {1, 4};
    case 8: return {4, 1};
    case 9: return {1, 2, 2};
    case 10: return {2, 2, 1};
    case 11: return {3, 4};
    case 12: return {4, 3};
    case 13: return {3, 2, 2};
    case 14: return {2, 2, 3};
    default: return {};
    }
}

// Lists of two or three must equal a mixed preset in length and order: {3, 2} is 5 and {2, 3} is
// 6. From four entries on, the length no longer matters, so {2, 2, 2, 2} gives 1, and
// PresetGroups(1) then yields eight 2s. {2, 2}, an empty list and equal values above 5 give -1.
int TFormVyx4SetUnderlineGroup::PresetOfGroups(const std::vector<int32_t> &AGroups)
{
    const size_t n = AGroups.size();
    if (n == 2 || n == 3) {
        for (int i = 5; i < PresetCount; ++i)
            if (PresetGroups(i) == AGroups)
                return i;
        return -1;
    }
    if (n >= 4) {
        const int32_t first = AGroups.front();
        const bool bSame = std::all_of(AGroups.begin(), AGroups.end(), [first](int32_t v) { return v == first; });
        if (bSame && first >= 1 && first <= 5)
            return first - 1;
    }
    return -1;
}

QString TFormVyx4SetUnderlineGroup::PreviewText(int AIndex)
{
    if (AIndex < 0 || AIndex >= PresetCount)
        return QString();
    const char *flags = UnderlineGroup_Flags[AIndex];
    QString text = QStringLiteral("| ");
    // The first four notes are eighths, the rest sixteenths. For preset 5 (3+2) the flags
    // CCUCCUCCCC leave the third and sixth notes unjoined, where 3 and 5 eighths are filled.
    for (int i = 0; i < 10; ++i) {
        text += i < 4 ? QStringLiteral("X_") : QStringLiteral("X__");
        text += flags[i] == 'C' ? QStringLiteral("{C:2.0,All,Connect}") : QStringLiteral("{C:2.0,All,Unconnect}");
    }
    text += QStringLiteral(" |");
    return text;
}

void TFormVyx4SetUnderlineGroup::UpdatePreview()
{
    imgPreview->Image.fill(0xFFFFFFFF);
    const QString text = PreviewText(rdgMeter->ItemIndex());
    if (!text.isEmpty())
        HMI_DrawScoreSnippetToImage(&imgPreview->Image, text, QString(), false, nssNormal, true, 1.0f);
    imgPreview->Changed();
}

void TFormVyx4SetUnderlineGroup::SetHMIFromInfo(const TrecVyx4FormInfo_SetUnderlineGroup &AInfo)
{
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgMeter->Buttons(), PresetOfGroups(AInfo.AUnderlineGroup));
    // Called directly, because setting the index already chosen need not signal a change.
    UpdatePreview();
}

void TFormVyx4SetUnderlineGroup::GetInfoFromHMI(TrecVyx4FormInfo_SetUnderlineGroup &AInfo)
{
    AInfo.SetToDefault();
    AInfo.AUnderlineGroup = PresetGroups(rdgMeter->ItemIndex());
}

void TFormVyx4SetUnderlineGroup::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    // Only the Cancel button answers Enter and Esc; elsewhere the keys are the controls'.
    if (btnCancel->hasFocus())
        KvModalForm::FormKeyDown(AKey, AShift);
}

void TFormVyx4SetUnderlineGroup::keyPressEvent(QKeyEvent *AEvent)
{
    // Returning here keeps Esc from the base class, and ignore marks the event as unhandled, so Qt
    // may offer it to a parent.
    if (AEvent->key() == Qt::Key_Escape && !btnCancel->hasFocus()) {
        AEvent->ignore();
        return;
    }
    KvModalForm::keyPressEvent(AEvent);
}
