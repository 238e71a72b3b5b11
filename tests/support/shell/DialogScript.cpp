/*
 * Plays a user's actions on dialogs the program opens modally. Set, Step, Press, Key and Inspect
 * store closures and run nothing themselves; DialogRunner queues the scripts and, as the modal
 * runner, replays the front one when a dialog opens. Scripts therefore answer dialogs in the order
 * they were expected, and a script must be complete before the code that opens its dialog runs.
 * Its last action has to close the dialog. Failures are recorded without stopping the test.
 */
#include "support/shell/DialogScript.h"

#include "dialogs/KvDialogControls.h"
#include "gui/KvDialogSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvtest {

QWidget *DialogControl(QDialog &ADialog, const QString &AName)
{
    auto *w = ADialog.findChild<QWidget *>(AName);
    if (!w)
        ADD_FAILURE() << ADialog.objectName().toStdString() << " has no control " << AName.toStdString();
    return w;
}

void ClickLabelLink(QLabel *ALabel)
{
    ASSERT_NE(ALabel, nullptr);
    ASSERT_TRUE(ALabel->isVisible()) << ALabel->objectName().toStdString();
    // The label's text is HTML, so a document strips the tags before the visible text is measured.
    QTextDocument doc;
    doc.setHtml(ALabel->text());
    const int textWidth = ALabel->fontMetrics().horizontalAdvance(doc.toPlainText());
    const QRect r = ALabel->contentsRect();
    // Half of the visible text's width: text 60 wide in a 200 wide label is clicked 30 from the
    // left, text 300 wide at 100.
    const QPoint at(r.left() + std::max(1, std::min(textWidth, r.width()) / 2), r.center().y());
    QTest::mouseClick(ALabel, Qt::LeftButton, Qt::NoModifier, at);
}

int LinkColouredPixels(QLabel *ALabel)
{
    const QImage image = ALabel->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Blue must also stand well above red, so a greyish (100, 100, 160) does not count
            // while (0, 0, 255) does.
            count += c.blue() > 150 && c.red() < 120 && c.blue() - c.red() > 80 ? 1 : 0;
        }
    return count;
}

namespace {

void DialogScript_SetControl(QDialog &ADialog, const QString &AName, const QVariant &AValue)
{
    QWidget *w = DialogControl(ADialog, AName);
    if (!w)
        return;
    // The variant's type decides between caption and index: the string "3" looks for an item
    // called 3, the number 3 picks by position.
    const bool bIsText = AValue.typeId() == QMetaType::QString;
    if (!w->isEnabled())
        ADD_FAILURE() << AName.toStdString() << " is disabled: a user cannot set it";
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(AValue.toString());
    } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        spin->setValue(AValue.toInt());
    } else if (auto *group = qobject_cast<KvRadioGroup *>(w)) {
        int index = AValue.toInt();
        if (bIsText) {
            // With several items of the same caption the last one wins; with none, -1 goes on to
            // SetItemIndex after the failure.
            index = -1;
            for (QAbstractButton *b : group->Buttons()->buttons())
                if (b->text() == AValue.toString())
                    index = group->Buttons()->id(b);
            if (index < 0)
                ADD_FAILURE() << AName.toStdString() << " has no item " << AValue.toString().toStdString();
        }
        group->SetItemIndex(index);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (!bIsText) {
            combo->setCurrentIndex(AValue.toInt());
        } else if (combo->isEditable()) {
            combo->setEditText(AValue.toString());
        } else {
            const int index = combo->findText(AValue.toString());
            if (index < 0)
                ADD_FAILURE() << AName.toStdString() << " has no item " << AValue.toString().toStdString();
            // An index of -1, from a text not in the list, clears the selection.
            combo->setCurrentIndex(index);
        }
    } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable()) {
        button->setChecked(AValue.toBool());
    } else {
        ADD_FAILURE() << "cannot set " << AName.toStdString() << " (" << w->metaObject()->className() << ")";
    }
}

} // namespace

DialogScript &DialogScript::Set(const QString &AName, const QVariant &AValue)
{
    // Name and value are captured by copy, because the step runs only when the dialog opens, after
    // the caller's arguments may be gone.
    FSteps.push_back([AName, AValue](QDialog &d) { DialogScript_SetControl(d, AName, AValue); });
    return *this;
}

DialogScript &DialogScript::Step(const QString &AName, bool bUp, int ATimes)
{
    FSteps.push_back([AName, bUp, ATimes](QDialog &d) {
        auto *updown = dynamic_cast<KvUpDown *>(DialogControl(d, AName));
        if (!updown) {
            ADD_FAILURE() << AName.toStdString() << " is no up/down pair";
            return;
        }
        for (int i = 0; i < ATimes; ++i)
            updown->Click(bUp);
    });
    return *this;
}

DialogScript &DialogScript::Press(const QString &AName)
{
    FSteps.push_back([AName](QDialog &d) {
        auto *button = qobject_cast<QAbstractButton *>(DialogControl(d, AName));
        if (!button)
            return;
        // isHidden tells whether the button itself was hidden, so one on a tab page that is not in
        // front can still be pressed.
        if (!button->isEnabled() || button->isHidden()) {
            ADD_FAILURE() << AName.toStdString() << " cannot be pressed (disabled or hidden)";
            return;
        }
        button->click();
    });
    return *this;
}

DialogScript &DialogScript::Key(int AQtKey, Qt::KeyboardModifiers AModifiers)
{
    FSteps.push_back([AQtKey, AModifiers](QDialog &d) {
        QWidget *target = d.focusWidget() ? d.focusWidget() : &d;
        QKeyEvent press(QEvent::KeyPress, AQtKey, AModifiers);
        QApplication::sendEvent(target, &press);
    });
    return *this;
}

DialogScript &DialogScript::Inspect(std::function<void(QDialog &)> ALook)
{
    FSteps.push_back(std::move(ALook));
    return *this;
}

DialogRunner::DialogRunner()
{
    KvSetModalRunner([this](QDialog &d) { return Run(d); });
}

DialogRunner::~DialogRunner()
{
    // Uninstalled first, since the runner's closure holds this object.
    KvSetModalRunner(nullptr);
    for (const DialogScript &s : FScripts)
        ADD_FAILURE() << "expected dialog not shown: " << s.FormName.toStdString();
}

DialogScript &DialogRunner::Expect(const QString &AFormName)
{
    FScripts.emplace_back(AFormName);
    // The reference survives further Expect calls, as a deque growing at its end moves no element,
    // but it dangles once Run pops the script.
    return FScripts.back();
}

int DialogRunner::Run(QDialog &ADialog)
{
    Shown.push_back(ADialog.objectName());
    // On a mismatch the front script stays queued, so it can still answer a later dialog or be
    // reported by the destructor.
    if (FScripts.empty() || FScripts.front().FormName != ADialog.objectName()) {
        ADD_FAILURE() << "unexpected dialog " << ADialog.objectName().toStdString() << " \""
                      << ADialog.windowTitle().toStdString() << "\"";
        return QDialog::Rejected;
    }
    // Copied and popped before any step runs: a step may open another dialog, which enters Run
    // again and must find its own script at the front.
    const DialogScript script = FScripts.front();
    FScripts.pop_front();
    bool bClosed = false;
    const auto connection = QObject::connect(&ADialog, &QDialog::finished, [&bClosed](int) { bClosed = true; });
    ADialog.setResult(QDialog::Rejected);
    // Shown, so that focus and visibility are as a user sees them, but not modal: the
    // shell tests' guard closes a modal window it finds open.
    const Qt::WindowModality modality = ADialog.windowModality();
    ADialog.setWindowModality(Qt::NonModal);
    ADialog.show();
    // Lets the show, layout and focus events arrive before the first step looks at the dialog.
    QApplication::processEvents();
    for (const auto &step : script.FSteps) {
        // Checked before a step, not after it, so the last one may close the dialog; in OK
        // followed by Key, the key is never sent.
        if (bClosed) {
            ADD_FAILURE() << script.FormName.toStdString() << " closed before the script ended";
            break;
        }
        step(ADialog);
    }
    // The lambda refers to the local bClosed, so it must not outlive this call.
    QObject::disconnect(connection);
    if (!bClosed) {
        ADD_FAILURE() << script.FormName.toStdString() << " was left open by the script";
        ADialog.hide();
        ADialog.setWindowModality(modality);
        return QDialog::Rejected;
    }
    ADialog.setWindowModality(modality);
    return ADialog.result();
}

} // namespace kvtest
