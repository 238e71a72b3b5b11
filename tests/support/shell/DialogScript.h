#pragma once
// The scripted runner of modal dialogs: a test says, for each dialog it expects to open,
// which form it is (its objectName, the form's class name) and what a user does in it:
// set controls by name, step an up/down pair, press a button or a key. The runner is the
// dialog seam's modal runner while it lives. It fails the test on a form it did not
// expect (or of another name), on a dialog the script leaves open, on a control it
// cannot find or set, and on scripts never used. Message boxes stay with ShellTest.
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

class QLabel;

namespace kvtest {

class DialogScript
{
public:
    explicit DialogScript(const QString &AFormName) : FormName(AFormName) {}

    // A line edit takes the text, a spin box the number, a check box the bool, a radio
    // group (KvRadioGroup) the index or an item's caption, a combo box the index or the
    // text (typed into an editable one, chosen from the list otherwise). The change
    // handlers run as for a user's change.
    DialogScript &Set(const QString &AName, const QVariant &AValue);
    // A click on the upper (true) or lower half of the up/down pair AName (KvUpDown).
    DialogScript &Step(const QString &AName, bool bUp, int ATimes = 1);
    // A click on the button AName.
    DialogScript &Press(const QString &AName);
    DialogScript &OK() { return Press(QStringLiteral("btnOK")); }
    DialogScript &Cancel() { return Press(QStringLiteral("btnCancel")); }
    DialogScript &Remove() { return Press(QStringLiteral("btnRemove")); }
    // A key press sent to the focused control (the dialog when none has the focus).
    DialogScript &Key(int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    // Looks at the open dialog (expectations on its controls).
    DialogScript &Inspect(std::function<void(QDialog &)> ALook);

    QString FormName;

private:
    friend class DialogRunner;
    std::vector<std::function<void(QDialog &)>> FSteps;
};

// Installs itself as the modal runner; the scripts answer the dialogs in order.
class DialogRunner
{
public:
    DialogRunner();
    ~DialogRunner();
    DialogRunner(const DialogRunner &) = delete;
    DialogRunner &operator=(const DialogRunner &) = delete;

    DialogScript &Expect(const QString &AFormName);
    // The dialogs run so far (their objectNames).
    std::vector<QString> Shown;

private:
    std::deque<DialogScript> FScripts;
    int Run(QDialog &ADialog);
};

// The control of the dialog by name; fails the test when it is missing.
QWidget *DialogControl(QDialog &ADialog, const QString &AName);
template <class T>
T *DialogControlAs(QDialog &ADialog, const QString &AName)
{
    return qobject_cast<T *>(DialogControl(ADialog, AName));
}

// Clicks the link of a label as the mouse does: a press and a release on the middle of
// its text (the whole text being the link). The label must be on screen.
void ClickLabelLink(QLabel *ALabel);
// How many pixels of the label, drawn as it is, are in the blue of a link.
int LinkColouredPixels(QLabel *ALabel);

} // namespace kvtest
