// The font size window ("调整字体大小"): the sizes of the notes, the lyrics and the title,
// each with a larger and a smaller button. The window changes nothing itself: each button
// posts WM_USER+800 to the host's message target (wParam 0..5: note up, note down, lyric
// up, lyric down, title up, title down; lParam 1 when the notes keep their places), whose
// handler changes the document and calls UpdateHMI of the open window.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QToolButton;

class TFormVyx5AdjustFontSize : public KvModalForm
{
public:
    explicit TFormVyx5AdjustFontSize(QWidget *AParent = nullptr);

    QToolButton *sbtnNoteSizeIncrease = nullptr;
    QToolButton *sbtnNoteSizeDecrease = nullptr;
    QToolButton *sbtnLyricSizeIncrease = nullptr;
    QToolButton *sbtnLyricSizeDecrease = nullptr;
    QToolButton *sbtnTitleSizeIncrease = nullptr;
    QToolButton *sbtnTitleSizeDecrease = nullptr;
    QLabel *lblNoteSize = nullptr;
    QLabel *lblLyricSize = nullptr;
    QLabel *lblTitleSize = nullptr;
    QCheckBox *cbLockNotePos = nullptr;

    // The three sizes of the document options and the music font, written anew.
    void UpdateHMI();
    // Enter and Esc both close the window with OK.
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    // Runs the window modally as the open one (FormVyx5AdjustFontSize); true when it closed
    // with OK.
    static bool Execute();

private:
    void ButtonClick(int AButton);
};

// The open window; null while none is open.
extern QPointer<TFormVyx5AdjustFontSize> FormVyx5AdjustFontSize;
