/*
 * Collects pitches from mouse clicks and key presses and hands the list back in the caller's
 * record. Buttons and note keys both end in AddPitch, which appends to FInfo.NewPitches and
 * redraws; the clear button and Backspace empty the same list. SetHMIFromInfo has to run first,
 * because the mode and main pitch it copies into FInfo decide the caption and the preview. The
 * preview and GetInfoFromHMI put a chord through the same filter, while the list being edited
 * stays unfiltered.
 */
#include "tools/edits/frmVyx4SelectPitches.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.HMI.Keyboard.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.SymbolText.h"
#include "tools/windows/DataModule_ImageList.h"
#include "tools/edits/KvToolDialogParts.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>

namespace {

// The image of each row's digit 1: octave +2, +1, 0, -1, -2.
constexpr int SelectPitches_RowImage[5] = {TDataModule_ImageList::BasicNoteHighHigh, 14, 7,
                                           TDataModule_ImageList::BasicNoteLow,
                                           TDataModule_ImageList::BasicNoteLowLow};

// With both keys held the flat wins, because the Ctrl test comes second and overwrites the sharp.
// With neither, the pitch keeps the accidental it came with.
TrecVyx4Pitch SelectPitches_WithAccidental(TrecVyx4Pitch APitch, TShiftState AShift)
{
    // Only a note of a digit takes an accidental; a rest or a drum stays as it is.
    if (APitch.Digit < Digit1 || APitch.Digit > Digit7)
        return APitch;
    if (AShift & ssShift)
        APitch.Accidental = ssSharp;
    if (AShift & ssCtrl)
        APitch.Accidental = ssFlat;
    return APitch;
}

} // namespace

TVyx4FormSelectPitches::TVyx4FormSelectPitches(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormSelectPitches"));
    setWindowTitle(QStringLiteral("选择音符"));
    setFixedSize(510, 300);
    ButtonGroup = new QWidget(this);
    ButtonGroup->setObjectName(QStringLiteral("ButtonGroup"));
    ButtonGroup->setGeometry(8, 8, 7 * 21, 5 * 32);
    const TDataModule_ImageList *images = DataModule_ImageList();
    // Button 9 is row 1, column 2: it sits at (42, 32) and stands for digit 3 in octave +1.
    // ButtonPitch and ButtonImageIndex split the index the same way, so the three must change
    // together.
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QToolButton(ButtonGroup);
        b->setObjectName(QStringLiteral("btnPitch%1").arg(i));
        b->setGeometry((i % 7) * 21, (i / 7) * 32, 21, 32);
        b->setFocusPolicy(Qt::NoFocus);
        if (images) {
            b->setIcon(images->BasicSymbol(ButtonImageIndex(i)));
            b->setIconSize(QSize(17, 28));
        }
        // The clicked signal carries no modifier keys, so they are read at the moment of the
        // click. The index is captured by value because each button needs its own.
        connect(b, &QToolButton::clicked, this, [this, i] {
            ClickPitchButton(i, plat::shell::ShiftStateFromModifiers(QGuiApplication::keyboardModifiers()));
        });
        PitchButtons.push_back(b);
    }

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 174, 310, 86);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 290, 56, gb);
    imgPreview->move(10, 22);

    memoRemark = KvMakeRemarkMemo(this, QRect(326, 4, 176, 256),
                                  {QStringLiteral("(1) 按下Shift点击，插"), QStringLiteral("入带有升号的音符."), QString(),
                                   QStringLiteral("(2) 按下Ctrl点击，插入"), QStringLiteral("带有降号的音符."), QString(),
                                   QStringLiteral("(3) 按音符快捷键也可"), QStringLiteral("插入相应音符(也是"),
                                   QStringLiteral("Shift升Ctrl降)."), QString(), QStringLiteral("(4) 按Backspace，清除"),
                                   QStringLiteral("所有音符.")});

    btnClear = new QPushButton(QStringLiteral("清除"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setAutoDefault(false);
    btnClear->resize(75, 25);
    btnRemove->hide();
    btnOK->move(172, 8);
    btnClear->move(172, 40);
    btnCancel->move(172, 72);
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
}

int TVyx4FormSelectPitches::ButtonImageIndex(int AIndex)
{
    // The range test guards the table read: index 16 is row 2, column 2, so image 7 + 2 = 9, while
    // 35 would read past the five rows.
    if (AIndex < 0 || AIndex >= ButtonCount)
        return -1;
    return SelectPitches_RowImage[AIndex / 7] + AIndex % 7;
}

TrecVyx4Pitch TVyx4FormSelectPitches::ButtonPitch(int AIndex, TShiftState AShift)
{
    TrecVyx4Pitch pitch;
    // Index 16 asks for digit 3 in octave 0. A bad index and a refused initialization both give an
    // invalid pitch, which AddPitch drops, so ClickPitchButton needs no check of its own.
    if (AIndex < 0 || AIndex >= ButtonCount || !pitch.Initialize_ToNormalPitch(AIndex % 7 + 1, 2 - AIndex / 7, 0)) {
        pitch.SetToInvalid();
        return pitch;
    }
    return SelectPitches_WithAccidental(pitch, AShift);
}

QString TVyx4FormSelectPitches::ModeCaption(TSelectPitchesMode AMode)
{
    switch (AMode) {
    case spmLeftGrace: return QStringLiteral("设置前倚音");
    case spmRightGrace: return QStringLiteral("设置后倚音");
    case spmChord: return QStringLiteral("设置和弦音");
    default: return QStringLiteral("选择音符");
    }
}

// Left grace notes stand before the main pitch in one score text; right grace notes give attached
// text, which UpdatePreview has to draw as a symbol. With an empty list, the left grace and chord
// modes show the main pitch alone.
QString TVyx4FormSelectPitches::PreviewText(const TrecVyx4FormInfo_SelectPitches &AInfo)
{
    const TVyx4Pitches &list = AInfo.NewPitches;
    switch (AInfo.Mode) {
    case spmNormal: return Pitches_ToABCText_WithChordMark(list, 2.0f);
    case spmLeftGrace:
        return list.empty() ? AInfo.MainPitch.ToABCText()
                            : Pitches_ToABCText_Grace(list) + AInfo.MainPitch.ToABCText();
    case spmRightGrace: return list.empty() ? QString() : ABC_TextElementText_RightGrace(list);
    case spmChord:
        return list.empty() ? AInfo.MainPitch.ToABCText() : Pitches_ToABCText_Chord(ChordPitches(list));
    }
    return QString();
}

void TVyx4FormSelectPitches::UpdatePreview()
{
    const QString text = PreviewText(FInfo);
    if (FInfo.Mode == spmRightGrace) {
        // The callback holds text by reference, so it is valid only during this call.
        ShowSymbolPreview(imgPreview, [&text]() -> std::unique_ptr<TVyx4Symbol> {
            if (text.isEmpty())
                return nullptr;
            TrecVyx4SymbolAttachText rec;
            rec.InitializeToNormalText(text, fuAttachText1, 0);
            return KvNewPreviewSymbol<TVyx4SymbolAttachText>(rec);
        });
        // Falling through would fill the same image with white after the symbol was shown.
        return;
    }
    imgPreview->Image.fill(0xFFFFFFFF);
    if (!text.isEmpty())
        HMI_DrawScoreSnippetToImage_Fit(&imgPreview->Image, text, QString(), false, nssNormal);
    imgPreview->Changed();
}

void TVyx4FormSelectPitches::SetHMIFromInfo(const TrecVyx4FormInfo_SelectPitches &AInfo)
{
    FInfo = AInfo;
    setWindowTitle(ModeCaption(FInfo.Mode));
    UpdatePreview();
}

TVyx4Pitches TVyx4FormSelectPitches::ChordPitches(const TVyx4Pitches &APitches)
{
    TVyx4Pitches out = APitches;
    if (!DocOptions().Param_Chord.bEnableSamePitch)
        Pitches_RemoveDuplicates(out);
    return out;
}

// Mode and main pitch are taken from AInfo, not FInfo, so the caller must pass the record the form
// was filled from. Only NewPitches is written; outside chord mode an empty list comes back empty.
void TVyx4FormSelectPitches::GetInfoFromHMI(TrecVyx4FormInfo_SelectPitches &AInfo)
{
    // A chord gets the pitches its preview showed.
    AInfo.NewPitches = AInfo.Mode == spmChord ? ChordPitches(FInfo.NewPitches) : FInfo.NewPitches;
    // A chord keeps at least its main pitch.
    if (AInfo.Mode == spmChord && AInfo.NewPitches.empty())
        Pitches_Add(AInfo.NewPitches, AInfo.MainPitch);
}

void TVyx4FormSelectPitches::AddPitch(const TrecVyx4Pitch &APitch)
{
    if (!APitch.IsValid())
        return;
    Pitches_Add(FInfo.NewPitches, APitch);
    UpdatePreview();
}

void TVyx4FormSelectPitches::ClickPitchButton(int AIndex, TShiftState AShift)
{
    AddPitch(ButtonPitch(AIndex, AShift));
}

void TVyx4FormSelectPitches::btnClearClick()
{
    FInfo.NewPitches.clear();
    UpdatePreview();
}

void TVyx4FormSelectPitches::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    const uint16_t key = AKey;
    // The code is saved in key first, since AKey is cleared before the branches run, whichever of
    // them is taken.
    AKey = 0;
    if (key == plat::shell::vk::VK_BACK) {
        btnClearClick();
    } else if (key == plat::shell::vk::VK_RETURN) {
        btnOKClick();
    } else if (key == plat::shell::vk::VK_ESCAPE) {
        btnCancelClick();
    } else {
        TrecVyx4Pitch pitch;
        // The lookup gets 0 instead of the modifiers; they are applied afterwards by the helper
        // the buttons use, so Shift with a note key and Shift with a click follow one rule.
        Keyboard_KeyToPitch(key, 0, pitch);
        if (pitch.IsValid())
            AddPitch(SelectPitches_WithAccidental(pitch, AShift));
    }
}
