// The in-place branch editing window ("在线编辑临时声部"): while a branch is edited in
// place it stands beside the branch and offers the edits as buttons. It edits nothing
// itself: a button posts its tag (WM_USER+501, with the shift state), a key its virtual
// key code (WM_USER+500, with the shift state) to the dialog host's message target, and
// closing posts WM_USER+502 once, whichever way it closes. Enter and Esc close it; Tab
// moves no focus and is posted as key 9 like any other key.
#pragma once

#include "dialogs/KvModalForm.h"
#include "platform/gp/GpTypes.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QToolButton;

struct TrecVyx4FormInfo_WithinSymbolEdit_AttachBranch
{
    int32_t Reserved = 0; // not read by the window
    TRect Rect;           // the branch on the screen, in screen pixels
};

// Where the window of ASize goes for the branch ABranch on a screen whose available area
// is AScreen: centred below the branch by 50 pixels, or 50 pixels above it when it would
// pass the screen's bottom; always kept inside the available area.
QPoint WithinSymbolEdit_PlaceWindow(const TRect &ABranch, const QSize &ASize, const QRect &AScreen);

class TVyx4FormWithinSymbolEdit_AttachBranch : public KvModalForm
{
public:
    explicit TVyx4FormWithinSymbolEdit_AttachBranch(QWidget *AParent = nullptr);
    ~TVyx4FormWithinSymbolEdit_AttachBranch() override;

    static void InitInfo(TrecVyx4FormInfo_WithinSymbolEdit_AttachBranch &AInfo);
    // Shows the window modally beside the branch; true when it closed (always with OK).
    static bool Execute(TrecVyx4FormInfo_WithinSymbolEdit_AttachBranch &AInfo);
    // The window while Execute runs, else nullptr.
    static TVyx4FormWithinSymbolEdit_AttachBranch *Current();

    QPushButton *btnClose = nullptr;
    std::vector<QToolButton *> ToolButtons; // every tool button, by creation
    // The 21 note pictures (12 x 21), high octave 1..7, middle, low: drawn at creation.
    std::vector<QImage> ImageList1;

    // A tool button's click with the shift state of that moment.
    void ButtonClick(int ATag, TShiftState AShift);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;
    void done(int AResult) override;

private:
    bool FClosePosted = false;
    void PostClose();
    void BuildNoteImages();
};
