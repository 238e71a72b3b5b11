// The ocarina tool window ("陶笛谱工具"): a small window on top from which the user adds
// ocarina fingering charts to the notes of the selection (or of the whole document) and
// edits or removes them. It changes nothing itself: each action posts WM_USER+400 (wParam
// the action 0..7, lParam hole style + 256 * fingering), each colour choice WM_USER+401
// (lParam the ARGB colour, 0 for "Auto"), and hiding it WM_USER+499, to the host's target.
#pragma once

#include <QDialog>

class KvColorBox;
class KvRadioGroup;
class QPushButton;
class QToolButton;

class TVyx4FormTaoDiTool : public QDialog
{
public:
    explicit TVyx4FormTaoDiTool(QWidget *AParent = nullptr);

    KvRadioGroup *rdgStyle = nullptr;
    KvRadioGroup *rdgFinger = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnEnlarge = nullptr;
    QPushButton *btnNarrow = nullptr;
    QPushButton *btnMoveUp = nullptr;
    QPushButton *btnMoveDown = nullptr;
    QPushButton *btnRotate180 = nullptr;
    QPushButton *btnMirror = nullptr;
    KvColorBox *ColorBox = nullptr;
    QToolButton *sbtnHelp = nullptr;

    // lParam of every action: the hole style and the fingering of the two groups.
    intptr_t ActionLParam() const;

protected:
    void hideEvent(QHideEvent *AEvent) override;

private:
    void ActionClick(int AAction);
    void ColorBoxChange();
};

// The help text, one message.
QString TaoDiTool_HelpText();

// The window the program made at start-up; nullptr while none exists.
TVyx4FormTaoDiTool *TaoDiToolForm();
// Makes the one window (hidden); a window already there is given back.
TVyx4FormTaoDiTool *TaoDiTool_Create(QWidget *AParent);
