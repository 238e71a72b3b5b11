// The monkey: the real main window, made as the program makes it, offscreen, fed a seeded
// random stream of what a user does — keys with and without modifiers in every edit mode
// and in the text tab, clicks, double clicks, drags, right clicks and the wheel in the
// score view, the window's commands, pastes from a clipboard that is sometimes empty —
// with every dialog, message box, file name and pop-up menu answered at random through
// the program's seams. After every step the window must have answered within the step's
// time and its score model must hold together.
//
//   kv-monkey [--seconds S] [--seed N] [--steps N] [--log FILE] [--failed DIR]
//             [--replay FILE|DIR]...
//
// A run is one line, "seed=N steps=N doc=NAME": the documents are the test fixtures
// ("fixtures/...") and the demo songs ("demo/..."). Every committed run (--replay, the
// files "*.seed" of a folder) replays first, then random seeds follow until S seconds
// have passed. Every step is written to the log as it starts, so that a run the
// sanitizers end shows its last steps; a failure found here prints the run's line and
// its steps and, with --failed, writes the line to a ".seed" file there.
#include "app/KvApplication.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvPopupSeam.h"
#include "model/KvEngineState.h"
#include "model/ModelInvariants.h"
#include "app/KvProgram.h"
#include "platform/print/PrintTarget.h"
#include "platform/shell/InstanceLock.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Shell.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.h"
#include "controls/Vyx4.Component.ScorePanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------------
// The run's record

struct Monkey_Run
{
    // Run seeds FRng with it and also takes it modulo the number of documents to pick the second
    // document it copies.
    quint64 Seed = 0;
    int Steps = 300;
    QString Doc; // "fixtures/<name>" or "demo/<name>"

    // The one line that names a run on the console, in the log and in a ".seed" file. Parse reads
    // it back, so the key names here and there must stay the same, and a document name must hold
    // no space, where Parse would cut it.
    QString Line() const { return QStringLiteral("seed=%1 steps=%2 doc=%3").arg(Seed).arg(Steps).arg(Doc); }
    // Works on a local run and copies it to ARun only at the end, so a refused line leaves ARun
    // untouched. The keys may come in any order, unknown ones are ignored and the last of a
    // repeated key wins. The text is split at spaces alone, so a seed file holds one run.
    static bool Parse(const QString &ALine, Monkey_Run &ARun)
    {
        Monkey_Run r;
        bool bSeed = false;
        for (const QString &part : ALine.trimmed().split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype eq = part.indexOf(u'=');
            if (eq < 0)
                continue;
            // Split at the first "=", so a value may hold further ones.
            const QString key = part.left(eq), value = part.mid(eq + 1);
            // toULongLong sets bSeed back to false on text that is no number, so "seed=abc" is
            // refused below just like a line without a seed.
            if (key == QLatin1String("seed"))
                r.Seed = value.toULongLong(&bSeed);
            else if (key == QLatin1String("steps"))
                r.Steps = value.toInt();
            else if (key == QLatin1String("doc"))
                r.Doc = value;
        }
        // A missing "steps" keeps the default of 300, while one that is no number becomes 0 and is
        // refused here.
        if (!bSeed || r.Steps <= 0 || r.Doc.isEmpty())
            return false;
        ARun = r;
        return true;
    }
};

// What the run did, step by step: to the log file as it happens, and kept for the report.
class Monkey_Log
{
public:
    // Opening with "w" empties an older log. If the file can't be opened, FFile stays null and the
    // lines are kept in memory only.
    void Open(const QString &APath)
    {
        if (FFile)
            std::fclose(FFile);
        FFile = std::fopen(APath.toLocal8Bit().constData(), "w");
    }
    // Clears only the kept lines. The file goes on growing over all runs, while Print shows the
    // current run alone.
    void Start(const Monkey_Run &ARun)
    {
        FLines.clear();
        Line(QStringLiteral("run ") + ARun.Line());
    }
    void Line(const QString &AText)
    {
        FLines.push_back(AText);
        if (FFile) {
            std::fprintf(FFile, "%s\n", AText.toUtf8().constData());
            // Flushed line by line, because the watchdog ends the process with std::abort, which
            // need not write out what a stream still buffers.
            std::fflush(FFile);
        }
    }
    void Print(FILE *AOut, int ALast) const
    {
        const int from = std::max(0, int(FLines.size()) - ALast);
        if (from > 0)
            std::fprintf(AOut, "  ... (%d earlier steps in the log file)\n", from);
        for (int i = from; i < int(FLines.size()); ++i)
            std::fprintf(AOut, "  %s\n", FLines[size_t(i)].toUtf8().constData());
    }

private:
    FILE *FFile = nullptr;
    std::vector<QString> FLines;
};

// One log for the whole process, made on first use, so that the seam handlers, which have no other
// way to it, and main write to the same record.
Monkey_Log &Log()
{
    static Monkey_Log log;
    return log;
}

// A fault found while the run goes on: the rest of the step is skipped and the run fails.
struct Monkey_Fault : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------
// The watchdog: a step that takes longer than its time means the window stopped answering.

class Monkey_Watchdog
{
public:
    explicit Monkey_Watchdog(int ASeconds) : FLimitMs(qint64(ASeconds) * 1000)
    {
        // Started in the constructor's body, when the limit and both atomics that Watch reads
        // already have their values.
        FThread = std::thread([this] { Watch(); });
    }
    // The thread has to be joined, for destroying a running std::thread ends the process. The join
    // can wait for the rest of one 200 ms sleep.
    ~Monkey_Watchdog()
    {
        FStop = true;
        FThread.join();
    }
    // Starts the clock afresh, so each step has the full limit to itself. The text is only for the
    // message that Watch prints.
    void StepStarts(const QString &AWhat)
    {
        FWhat = AWhat.toStdString();
        FStart = Now();
    }
    // Stops the timing without stopping the thread: Watch takes a start of 0 as nothing to time.
    void Idle() { FStart = 0; }

private:
    qint64 FLimitMs;
    // The start of the current step in milliseconds of the steady clock, or 0 while no step is
    // timed. Atomic, as the main thread writes it and the watching thread reads it.
    std::atomic<qint64> FStart{0};
    std::atomic<bool> FStop{false};
    std::string FWhat;
    std::thread FThread;

    // The steady clock never jumps, so a change of the system's time can't make a step look too
    // long.
    static qint64 Now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Polls every 200 ms, so with a limit of 120 s a hanging step is caught roughly between 120.0
    // and 120.2 s after it began.
    void Watch()
    {
        while (!FStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Read once into a local: if Idle set it to 0 between the test and the subtraction,
            // the difference would be the clock's whole value and a healthy run would be aborted.
            const qint64 start = FStart;
            if (start != 0 && Now() - start > FLimitMs) {
                std::fprintf(stderr, "kv-monkey: the window did not answer within %lld s (step: %s); the log file holds "
                                     "the run\n",
                             static_cast<long long>(FLimitMs / 1000), FWhat.c_str());
                std::fflush(stderr);
                // The main thread is stuck in the step and can't be made to throw from here, so
                // the whole process is ended. The failing run is then in the log file, not in a
                // ".seed" file.
                std::abort();
            }
        }
    }
};

// ---------------------------------------------------------------------------------
// The monkey

class Monkey
{
public:
    // AWorkDir belongs to the monkey alone: Run deletes it with everything in it before each run.
    Monkey(TKvApplication &AApp, const QString &AWorkDir) : FApp(AApp), FWork(AWorkDir) {}

    // True when the run ended without a fault.
    bool Run(const Monkey_Run &ARun, QString &AFault);

    static QStringList Documents();

private:
    TKvApplication &FApp;
    QString FWork;
    std::mt19937_64 FRng;
    std::unique_ptr<TFormVyx4Main> FForm;
    // The writable copy that StartWindow opens. A new start within a run opens the same file
    // again, with whatever it holds by then.
    QString FDocCopy;
    QStringList FDocCopies; // what an open dialog may choose
    QString FEscaped;       // an exception that escaped a handler
    // How many RunDialog calls are under way, one inside the other.
    int FDialogDepth = 0;
    QTimer FStrayPopups;
    int FStarts = 0;

    // Gives 0 to N-1. For N of 1 or less it gives 0 and draws nothing from FRng. Every draw moves
    // the stream on, so adding, removing or reordering one changes what the later steps of a
    // recorded seed do. The distribution's algorithm is left to the standard library, so another
    // library may turn the same seed into other steps.
    int Below(int N) { return N <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, N - 1)(FRng)); }
    // Chance(15) is true for the draws 0 to 14 out of 0 to 99.
    bool Chance(int APercent) { return Below(100) < APercent; }
    // The list must not be empty: Below(0) gives 0 and the index would be out of range. The
    // callers test for that first.
    template <class T> const T &Pick(const std::vector<T> &AItems) { return AItems[size_t(Below(int(AItems.size())))]; }

    void InstallSeams();
    void RemoveSeams();
    void StartWindow();
    void StopWindow();
    void Settle();
    void Check(int AStep);

    // One step of the stream; its description goes to the log before it is done.
    void Step(int AStep);
    void KeyStep(bool bTyping);
    void MouseStep();
    void ActionStep();
    void PasteStep();
    QWidget *KeyTarget() const;
    void PutClipboard(const char *&AWhat);
    QString RandomText(int AMaxLength);

    int RunDialog(QDialog &ADialog);
    QAction *RunPopup(QMenu &AMenu);
};

// Gives names and not paths, so that a recorded run holds on any machine:
// "tests/fixtures/a/b.vyxabc" below the source folder becomes "fixtures/a/b.vyxabc", which
// Monkey_DocPath turns back into a path.
QStringList Monkey::Documents()
{
    QStringList docs;
    const QString source = QStringLiteral(KV_SOURCE_DIR);
    for (const auto &[folder, prefix] : {std::pair{source + QStringLiteral("/tests/fixtures"), QStringLiteral("fixtures/")},
                                         std::pair{source + QStringLiteral("/resources/demo"), QStringLiteral("demo/")}}) {
        QDirIterator it(folder, {QStringLiteral("*.vyxabc")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            docs << prefix + QDir(folder).relativeFilePath(it.next());
    }
    // A folder is listed in no fixed order, and a seed picks a document by its place in this list.
    // A new document moves those places, which is why a run's line carries the name as well.
    docs.sort();
    return docs;
}

// The prefix is also the name of the last folder, so it stays in the path. A name with neither
// prefix is taken as a path as it stands.
QString Monkey_DocPath(const QString &ADoc)
{
    const QString source = QStringLiteral(KV_SOURCE_DIR);
    if (ADoc.startsWith(QLatin1String("fixtures/")))
        return source + QStringLiteral("/tests/") + ADoc;
    if (ADoc.startsWith(QLatin1String("demo/")))
        return source + QStringLiteral("/resources/") + ADoc;
    return ADoc;
}

// Called by StartWindow for each new window. The answers are drawn from the same FRng as the
// steps, so a replayed seed gets the same answers as long as the same questions are asked.
void Monkey::InstallSeams()
{
    TQvMyUtilsWindows::SetMessageBoxHandler([this](TQvMessageBoxKind, const QString &ATitle, const QString &AText) {
        const bool answer = Chance(50);
        // Line breaks become spaces and the text is cut at 80 characters, so that one message box
        // stays one line of the log.
        Log().Line(QStringLiteral("    message box \"%1\" %2: %3")
                       .arg(ATitle, answer ? QStringLiteral("yes") : QStringLiteral("no"),
                            AText.left(80).replace(u'\r', u' ').replace(u'\n', u' ')));
        return answer;
    });
    KvSetModalRunner([this](QDialog &ADialog) { return RunDialog(ADialog); });
    KvSetFileNameAsker([this](QWidget *, const KvFileDialogRequest &ARequest) {
        // Stays empty in about 40 of 100 cases, which stands for a cancelled file dialog.
        QString answer;
        if (Chance(60)) {
            if (ARequest.bFolder)
                answer = FWork + QStringLiteral("/out");
            else if (ARequest.bSave) {
                const QString suffix = ARequest.DefaultSuffixes.value(0, QStringLiteral("vyxabc"));
                // Only four names per suffix, saved-0 to saved-3, so later saves in a run often
                // meet a file that is already there.
                answer = FWork + QStringLiteral("/out/saved-%1.%2").arg(Below(4)).arg(suffix);
            } else if (!FDocCopies.isEmpty())
                answer = FDocCopies[Below(int(FDocCopies.size()))];
        }
        Log().Line(QStringLiteral("    file name \"%1\": %2").arg(ARequest.Caption, answer.isEmpty() ? QStringLiteral("cancel") : answer));
        return answer;
    });
    KvSetPopupRunner([this](QMenu &AMenu, const QPoint &) { return RunPopup(AMenu); });
    // A menu shown outside the pop-up seam (Qt's own menu of a tool button) waits in a loop of
    // its own for a click that never comes: it is closed as a user closes it with Esc, and the
    // log says so, for such a menu belongs behind the seam.
    FStrayPopups.setInterval(500);
    // The timer also fires inside the menu's own event loop, which is what frees a step that would
    // otherwise hang until the watchdog aborts it. It draws nothing from FRng, for the moment it
    // fires depends on time and not on the seed.
    QObject::connect(&FStrayPopups, &QTimer::timeout, [] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            Log().Line(QStringLiteral("    a pop-up outside the seam: %1 %2, closed")
                           .arg(QString::fromLatin1(popup->metaObject()->className()), popup->objectName()));
            popup->close();
        }
    });
    FStrayPopups.start();
    // Links, and programs below, are only logged. Returning true reports success, though nothing
    // was started.
    plat::shell::Shell_SetOpenUrlHandler([](const QUrl &AUrl) {
        Log().Line(QStringLiteral("    opens ") + AUrl.toString());
        return true;
    });
    plat::shell::Shell_SetStartProgramHandler([](const QString &AProgram, const QStringList &) {
        Log().Line(QStringLiteral("    starts ") + AProgram);
        return true;
    });
    // Only the first message is kept, since later ones may just follow from it. Nothing is thrown
    // here; Check turns the message into a fault once the step is over.
    FApp.SetExceptionHandler([this](const QString &AMessage, const QString &) {
        if (FEscaped.isEmpty())
            FEscaped = AMessage;
    });
}

// An empty function takes a handler out. The two shell handlers are not among these; Run clears
// them itself.
void Monkey::RemoveSeams()
{
    KvSetModalRunner({});
    KvSetFileNameAsker({});
    KvSetPopupRunner({});
    FApp.SetExceptionHandler({});
}

QString Monkey::RandomText(int AMaxLength)
{
    // The digits 1 to 7 and the space stand here twice and so come twice as often. Line breaks and
    // Chinese characters are included, which is why Monkey_Type needs its second way.
    static const QString Chars = QString::fromUtf8("0123456789 1234567 |/-_.,'()[]{}<>$&*#@!^%+=:;\"\\~`abcxyzQW\r\n天地春");
    QString t;
    // The length runs from 0 up to and including AMaxLength, so the text can be empty.
    const int n = Below(AMaxLength + 1);
    for (int i = 0; i < n; ++i)
        t += Chars[Below(int(Chars.size()))];
    return t;
}

// Characters typed into a widget: the test library knows keys only for ASCII; any other
// character comes as an input method would give it, a key event with its text.
void Monkey_Type(QWidget *AWidget, const QString &AText)
{
    for (const QChar c : AText) {
        // Printable ASCII only. Line breaks lie below 32 and the Chinese characters above 126, so
        // both go the way of an input method.
        if (c.unicode() >= 32 && c.unicode() < 127) {
            QTest::keyClick(AWidget, char(c.unicode()));
            continue;
        }
        // The key code is 0, so a handler can tell the character only by the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(AWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(AWidget, &release);
    }
}

// Takes the place of the dialog's exec and gives its result code. It shows the dialog, changes up
// to four controls, then presses up to three buttons. A press may open another dialog, which comes
// back into this method before the press returns. FDialogDepth counts that nesting.
int Monkey::RunDialog(QDialog &ADialog)
{
    Log().Line(QStringLiteral("    dialog %1 \"%2\"").arg(ADialog.objectName(), ADialog.windowTitle()));
    // A dialog opened from a dialog opened from a dialog is closed at once.
    if (FDialogDepth >= 3) {
        Log().Line(QStringLiteral("    dialog closed unseen"));
        return QDialog::Rejected;
    }
    // Raised before events are processed, as they may already open a further dialog. With three
    // running, the fourth is rejected above.
    ++FDialogDepth;
    bool bClosed = false;
    // The lambda holds a reference to a local variable, so the connection must be gone before this
    // method returns.
    const auto connection = QObject::connect(&ADialog, &QDialog::finished, [&bClosed](int) { bClosed = true; });
    // A dialog object used a second time still holds its last result, so it is reset first, as
    // exec does.
    ADialog.setResult(QDialog::Rejected);
    // Shown, so that focus and visibility are as a user sees them.
    const Qt::WindowModality modality = ADialog.windowModality();
    // Set before show, since a change of modality has no effect on a window already visible. Not
    // being modal, the dialog is also not mistaken by Check for one that went round the seam.
    ADialog.setWindowModality(Qt::NonModal);
    ADialog.show();
    QApplication::processEvents();
    // Turns null when the dialog is destroyed, which the loops test before they touch ADialog
    // again.
    QPointer<QDialog> alive(&ADialog);

    const int fiddles = Below(5);
    for (int i = 0; i < fiddles && alive && !bClosed; ++i) {
        // Gathered anew each time, since the last change may have shown, hidden or disabled
        // controls. The search goes through all levels, so it also finds the line edit inside a
        // spin box, and text can be typed there too.
        std::vector<QWidget *> controls;
        for (QWidget *w : ADialog.findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() &&
                (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QSpinBox *>(w) ||
                 qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w)))
                controls.push_back(w);
        if (controls.empty())
            break;
        QWidget *w = Pick(controls);
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            w->setFocus();
            if (Chance(30)) {
                // PutClipboard comes first, as it gives the description that the log line needs.
                const char *what = nullptr;
                PutClipboard(what);
                const bool bShiftInsert = Chance(50);
                Log().Line(QStringLiteral("    %1: paste (%2) by %3")
                               .arg(name, QString::fromLatin1(what),
                                    bShiftInsert ? QStringLiteral("Shift+Insert") : QStringLiteral("Ctrl+V")));
                if (bShiftInsert)
                    QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
                else
                    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            } else {
                // With everything selected, the text replaces the old content; otherwise it goes
                // in at the cursor.
                if (Chance(50))
                    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                // Without the line breaks the log entry stays on one line. The text can be shorter
                // than drawn, or empty.
                const QString text = RandomText(8).remove(u'\r').remove(u'\n');
                Log().Line(QStringLiteral("    %1: types \"%2\"").arg(name, text));
                // After a select-all this empties the field before the text is typed.
                if (Chance(30))
                    QTest::keyClick(w, Qt::Key_Backspace);
                Monkey_Type(w, text);
            }
        } else if (qobject_cast<QSpinBox *>(w)) {
            const bool bUp = Chance(50);
            const int times = 1 + Below(5);
            Log().Line(QStringLiteral("    %1: %2 x%3").arg(name, bUp ? QStringLiteral("up") : QStringLiteral("down")).arg(times));
            w->setFocus();
            for (int k = 0; k < times; ++k)
                QTest::keyClick(w, bUp ? Qt::Key_Up : Qt::Key_Down);
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            Log().Line(QStringLiteral("    %1: click").arg(name));
            QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
        } else if (qobject_cast<QComboBox *>(w)) {
            const bool bUp = Chance(50);
            Log().Line(QStringLiteral("    %1: %2").arg(name, bUp ? QStringLiteral("up") : QStringLiteral("down")));
            w->setFocus();
            // The keys change the choice without opening the list, which would be a pop-up of its
            // own.
            QTest::keyClick(w, bUp ? Qt::Key_Up : Qt::Key_Down);
        }
        // Lets queued work run, so that alive and bClosed are up to date when the loop tests them.
        QApplication::processEvents();
    }
    // Buttons until the dialog closes: OK or Cancel most of the time, any other sometimes.
    for (int tries = 0; tries < 3 && alive && !bClosed; ++tries) {
        // Gathered again for each try, as a press that didn't close the dialog may have changed
        // its buttons.
        std::vector<QAbstractButton *> buttons, closers;
        for (QAbstractButton *b : ADialog.findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || !b->isEnabled() || qobject_cast<QCheckBox *>(b))
                continue;
            buttons.push_back(b);
            const QString n = b->objectName();
            const QString t = b->text();
            // The Chinese captions are searched for within the text, so one with a shortcut letter
            // added still counts. The English ones must match exactly.
            if (n == QLatin1String("btnOK") || n == QLatin1String("btnCancel") || t.contains(QStringLiteral("确定")) ||
                t.contains(QStringLiteral("取消")) || t == QLatin1String("OK") || t == QLatin1String("Cancel"))
                closers.push_back(b);
        }
        if (buttons.empty())
            break;
        // With four buttons, two of them closers, a closer comes in 75 of 100 cases, plus half of
        // the other 25: 87.5 in all. Without a closer, Chance isn't asked and any button is taken.
        QAbstractButton *b = !closers.empty() && Chance(75) ? Pick(closers) : Pick(buttons);
        Log().Line(QStringLiteral("    presses %1 \"%2\"").arg(b->objectName(), b->text()));
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QApplication::processEvents();
    }
    if (alive)
        QObject::disconnect(connection);
    // Lowered before the throw below, so that this fault leaves the depth as it was on entry.
    --FDialogDepth;
    // ADialog is used again after this point, so a destroyed dialog must leave here.
    if (!alive)
        throw Monkey_Fault("a dialog was destroyed while it ran");
    if (!bClosed) {
        Log().Line(QStringLiteral("    dialog left open: closed"));
        // Hidden and not rejected: hide sends no finished signal, and the caller learns of the
        // refusal from the returned value alone.
        ADialog.hide();
        ADialog.setWindowModality(modality);
        return QDialog::Rejected;
    }
    // The dialog belongs to the caller, who may show it again, so it gets its own modality back.
    ADialog.setWindowModality(modality);
    return ADialog.result();
}

// Chooses without showing the menu. The submenus are flattened first, so each entry that can be
// chosen is equally likely, however deep it lies. Null means closed without a choice.
QAction *Monkey::RunPopup(QMenu &AMenu)
{
    std::vector<QAction *> items;
    std::vector<QMenu *> menus{&AMenu};
    while (!menus.empty()) {
        QMenu *m = menus.back();
        menus.pop_back();
        for (QAction *a : m->actions()) {
            // A disabled or hidden submenu is passed over together with all its entries.
            if (a->isSeparator() || !a->isEnabled() || !a->isVisible())
                continue;
            if (a->menu())
                menus.push_back(a->menu());
            else
                items.push_back(a);
        }
    }
    // With no entries Chance isn't asked; otherwise about 15 of 100 menus are closed without a
    // choice.
    QAction *chosen = items.empty() || Chance(15) ? nullptr : Pick(items);
    Log().Line(QStringLiteral("    pop-up %1: %2").arg(AMenu.objectName(), chosen ? chosen->objectName() + u' ' + chosen->text() : QStringLiteral("closed")));
    return chosen;
}

void Monkey::StartWindow()
{
    ++FStarts;
    // A start as the program's: the options file says it is no first run.
    MainForm_FirstActivated() = false;
    // One process makes many windows here, so what a new process would begin with has to be
    // restored by hand before the next window is made.
    plat::shell::ReleaseProgramInstanceLock();
    KvResetEngineState();
    // The order counts: the defaults come first, or they would undo the flag set next, and the
    // file is saved last so that it holds both.
    ApplicationOptions().SetToDefault(true);
    ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    (void)ApplicationOptions().SaveToFile();
    FForm = KvProgram_CreateMainWindow(FApp, {FDocCopy});
    // Nothing reaches outside the private folders: no printer, no association of the
    // desktop, no end of the process.
    plat::print::PrintTarget_SetCurrent(nullptr);
    FForm->Lifecycle().AssociationFolder_User = FWork + QStringLiteral("/assoc/user");
    FForm->Lifecycle().AssociationFolder_Machine = FWork + QStringLiteral("/assoc/machine");
    FForm->Lifecycle().AssociationMimeAppsList = FWork + QStringLiteral("/assoc/mimeapps.list");
    // A request to end the application only writes a log line, for the process may have more steps
    // and runs to do.
    FForm->AutoSave().QuitApplication = [] { Log().Line(QStringLiteral("    the run is ended")); };
    FApp.SetTerminateTarget(nullptr);
    InstallSeams();
    // The same size at every start, since MouseStep draws its points from the width and height of
    // the view.
    FForm->resize(1000, 720);
    QApplication::processEvents();
    Settle();
}

// Does nothing without a window, so it can be called at any time. Must come before a StartWindow
// that follows a closed window.
void Monkey::StopWindow()
{
    if (!FForm)
        return;
    // The close as a user's: the question about a modified document is answered at random.
    if (FForm->isVisible()) {
        // Only a visible window is asked to close; one that closed during a step gets no second
        // question. Even if the close is refused, the window is destroyed below.
        Log().Line(QStringLiteral("  close"));
        FForm->close();
        Settle();
    }
    FForm.reset();
    QApplication::processEvents();
    plat::shell::ReleaseProgramInstanceLock();
}

// Three rounds, since handling one event can queue the next. Each round has a limit of 50 ms, so a
// window that always has work waiting can't hold the run here.
void Monkey::Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

QWidget *Monkey::KeyTarget() const
{
    // A focus in another top-level window is passed over, so the keys always go to the main
    // window.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == FForm.get())
        return focus;
    return FForm->PageControlIsABCText() ? static_cast<QWidget *>(FForm->ABCSynRichEdit)
                                         : static_cast<QWidget *>(FForm->ScorePanel);
}

// The modifier sets of the keys, the plain key most often.
const Qt::KeyboardModifiers Monkey_Mods[] = {
    Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ShiftModifier,
    Qt::ControlModifier, Qt::ControlModifier, Qt::AltModifier, Qt::ControlModifier | Qt::ShiftModifier,
    Qt::ControlModifier | Qt::AltModifier, Qt::AltModifier | Qt::ShiftModifier};

// KeyStep draws from this list evenly. The order and the length are part of what a seed means: a
// new entry changes the steps of every recorded run.
const Qt::Key Monkey_Keys[] = {
    Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape,
    Qt::Key_Tab, Qt::Key_Space, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6,
    Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12};

// The digits 0 to 7 stand here four times and every other character once, so they come four times
// as often. All are printable ASCII, which both Monkey_Type and the test library can send.
const char Monkey_Chars[] = "0123456789012345670123456701234567abcdefghijklmnopqrstuvwxyz-_=+[]{};:'\",.<>/?\\|`~!@#$%^&*() ";

void Monkey::KeyStep(bool bTyping)
{
    // Chosen once per step: all typed characters go to this widget, even if one of them moves the
    // focus.
    QWidget *target = KeyTarget();
    const QString name = target->objectName();
    if (bTyping) {
        const int n = 1 + Below(6);
        QString typed;
        // sizeof counts the closing zero of the string, and the 1 taken off keeps it from being
        // drawn.
        for (int i = 0; i < n; ++i)
            typed += QLatin1Char(Monkey_Chars[Below(int(sizeof Monkey_Chars) - 1)]);
        Log().Line(QStringLiteral("  types \"%1\" into %2").arg(typed, name));
        Monkey_Type(target, typed);
        return;
    }
    // Four of the twelve sets are empty, so a third of these keys come without a modifier.
    const Qt::KeyboardModifiers mods = Monkey_Mods[Below(int(std::size(Monkey_Mods)))];
    const QString modText = QKeySequence(int(mods)).toString();
    if (Chance(45)) {
        const char c = Monkey_Chars[Below(int(sizeof Monkey_Chars) - 1)];
        Log().Line(QStringLiteral("  key %1'%2' to %3").arg(modText, QString(QLatin1Char(c)), name));
        QTest::keyClick(target, c, mods);
    } else {
        const Qt::Key k = Monkey_Keys[Below(int(std::size(Monkey_Keys)))];
        Log().Line(QStringLiteral("  key %1 to %2").arg(QKeySequence(int(mods) | int(k)).toString(), name));
        QTest::keyClick(target, k, mods);
    }
}

void Monkey::MouseStep()
{
    // The text editor scrolls, and such a widget gets its mouse events on its viewport, not on
    // itself.
    QWidget *box = FForm->PageControlIsABCText() ? FForm->ABCSynRichEdit->viewport()
                                                  : static_cast<QWidget *>(FForm->ScorePanel->PaintBox);
    // A view too small to hit makes the step do nothing; that is no fault.
    if (!box || box->width() < 2 || box->height() < 2)
        return;
    const auto point = [&] { return QPoint(Below(box->width()), Below(box->height())); };
    // In all about 80 of 100 mouse steps have no modifier: the 70 here and a third of the other
    // 30.
    const Qt::KeyboardModifiers mods = Chance(70) ? Qt::NoModifier : Monkey_Mods[Below(int(std::size(Monkey_Mods)))];
    const QPoint at = point();
    const QString where = QStringLiteral("(%1,%2)").arg(at.x()).arg(at.y());
    // A plain click comes twice in six, each other kind once.
    switch (Below(6)) {
    case 0:
    case 1:
        Log().Line(QStringLiteral("  click %1%2").arg(QKeySequence(int(mods)).toString(), where));
        QTest::mouseClick(box, Qt::LeftButton, mods, at);
        break;
    case 2:
        Log().Line(QStringLiteral("  double click %1").arg(where));
        QTest::mouseDClick(box, Qt::LeftButton, mods, at);
        break;
    case 3: {
        const QPoint to = point();
        Log().Line(QStringLiteral("  drag %1%2 to (%3,%4)").arg(QKeySequence(int(mods)).toString(), where).arg(to.x()).arg(to.y()));
        // The moves go in quarters of the way. From (0,0) to (100,40) they touch (25,10), (50,20),
        // (75,30) and (100,40), so the release comes where the last move ended.
        QTest::mousePress(box, Qt::LeftButton, mods, at);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(box, at + (to - at) * i / 4, 10);
        QTest::mouseRelease(box, Qt::LeftButton, mods, to);
        break;
    }
    case 4:
        Log().Line(QStringLiteral("  right click %1").arg(where));
        QTest::mouseClick(box, Qt::RightButton, mods, at);
        break;
    default: {
        // An angle of 120 is one notch of a common mouse wheel; the sign gives the direction.
        const int delta = Chance(50) ? 120 : -120;
        Log().Line(QStringLiteral("  wheel %1%2 at %3").arg(QKeySequence(int(mods)).toString()).arg(delta).arg(where));
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(box, &wheel);
        break;
    }
    }
}

void Monkey::ActionStep()
{
    std::vector<QAction *> actions;
    // Entries that open a submenu do nothing by themselves and are left out. Unnamed ones are too,
    // as they could be neither sorted by name nor told apart in the log.
    for (QAction *a : FForm->findChildren<QAction *>())
        if (!a->isSeparator() && !a->menu() && a->isEnabled() && !a->objectName().isEmpty())
            actions.push_back(a);
    if (actions.empty())
        return;
    // Sorted by name, so that a seed picks the same command again.
    std::sort(actions.begin(), actions.end(), [](QAction *a, QAction *b) { return a->objectName() < b->objectName(); });
    QAction *a = Pick(actions);
    // The exit only now and then: it ends the window, and the next step starts a new one.
    if (a->objectName() == QLatin1String("mnuExit") && !Chance(20))
        return;
    Log().Line(QStringLiteral("  command %1 \"%2\"").arg(a->objectName(), a->text()));
    a->trigger();
}

// AWhat gets a fixed text for the log in every branch, as the callers use it without a test.
// Random text has two of the six cases, since the default takes both 4 and 5.
void Monkey::PutClipboard(const char *&AWhat)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (Below(6)) {
    case 0:
        AWhat = "cleared";
        clipboard->clear();
        break;
    case 1:
        AWhat = "no format";
        // Unlike the cleared clipboard there is a data object here, but it offers no format. The
        // clipboard takes ownership of it.
        clipboard->setMimeData(new QMimeData);
        break;
    case 2: {
        AWhat = "a picture";
        auto *data = new QMimeData;
        // Four bytes, the beginning of a PNG file and no more, so the format is announced but no
        // picture can be read from it.
        data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        clipboard->setMimeData(data);
        break;
    }
    case 3: {
        AWhat = "a piece of the score's text";
        const QString text = FForm->Document().GetLinesText();
        // The piece starts anywhere and has 0 to 79 characters, so it can cut through a line. For
        // an empty score from is 0 and the piece is empty.
        const int from = Below(int(text.size()));
        clipboard->setText(text.mid(from, Below(80)));
        break;
    }
    default:
        AWhat = "random text";
        clipboard->setText(RandomText(20));
        break;
    }
}

void Monkey::PasteStep()
{
    const char *what = nullptr;
    // The clipboard must be filled before the key is sent, as the paste reads it at once.
    PutClipboard(what);
    QWidget *target = KeyTarget();
    const bool bShiftInsert = Chance(50);
    Log().Line(QStringLiteral("  paste (%1) by %2 to %3")
                   .arg(QString::fromLatin1(what), bShiftInsert ? QStringLiteral("Shift+Insert") : QStringLiteral("Ctrl+V"),
                        target->objectName()));
    if (bShiftInsert)
        QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
    else
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

void Monkey::Step(int AStep)
{
    // Tab and mode are logged as they are before the step, which may change both.
    Log().Line(QStringLiteral("step %1 (%2 tab, mode %3)")
                   .arg(AStep)
                   .arg(FForm->PageControlIsABCText() ? QStringLiteral("text") : QStringLiteral("score"))
                   .arg(int(FForm->EditMode())));
    // The bounds below add up, so each kind's share is the distance to the bound before: a draw of
    // 64 is a mouse step, 65 a command, and commands have 80 - 65 = 15 of 100.
    const int r = Below(100);
    if (r < 40)
        KeyStep(false);
    else if (r < 50)
        KeyStep(true);
    else if (r < 65)
        MouseStep();
    else if (r < 80)
        ActionStep();
    else if (r < 88)
        PasteStep();
    else if (r < 93) {
        Log().Line(QStringLiteral("  Ctrl+Tab"));
        QTest::keyClick(KeyTarget(), Qt::Key_Tab, Qt::ControlModifier);
    } else if (r < 97) {
        // In the text tab, F1 makes the text editable (or coloured again).
        Log().Line(QStringLiteral("  F1"));
        QTest::keyClick(KeyTarget(), Qt::Key_F1);
    } else {
        const int mode = Below(4);
        Log().Line(QStringLiteral("  Ctrl+F%1").arg(mode + 1));
        // The codes of the function keys follow one another, so mode 2 gives F3.
        QTest::keyClick(KeyTarget(), Qt::Key(Qt::Key_F1 + mode), Qt::ControlModifier);
    }
}

void Monkey::Check(int AStep)
{
    if (!FEscaped.isEmpty()) {
        const QString message = FEscaped;
        // Cleared before the throw, or the message would fail the next run as well.
        FEscaped.clear();
        throw Monkey_Fault(QStringLiteral("an exception escaped a handler at step %1: %2").arg(AStep).arg(message).toStdString());
    }
    // RunDialog makes its dialogs non-modal, so a modal window here was opened in some other way.
    if (QWidget *modal = QApplication::activeModalWidget())
        throw Monkey_Fault(QStringLiteral("a modal window went round the dialog seam: %1 \"%2\"")
                               .arg(modal->objectName(), modal->windowTitle())
                               .toStdString());
    // Without a model there is nothing to test, and the step passes. At most ten errors go into
    // the message.
    if (const TVyx4SimpleBuffer *m = FForm->GetSimpleBuffer()) {
        const QStringList errors = kvtest::SimpleBuffer_CheckInvariants(*m);
        if (!errors.isEmpty())
            throw Monkey_Fault(QStringLiteral("the score model does not hold together after step %1:\n    %2")
                                   .arg(AStep)
                                   .arg(errors.mid(0, 10).join(QStringLiteral("\n    ")))
                                   .toStdString());
    }
}

// Gives false and the reason in AFault when the run fails, and leaves AFault alone when it passes.
// Faults thrown anywhere in a step, also from within a dialog, are meant to end in the handlers
// below; the cleaning up after them is the same for every run.
bool Monkey::Run(const Monkey_Run &ARun, QString &AFault)
{
    Log().Start(ARun);
    // Seeded for every run, so that a run goes the same way alone as after others.
    FRng.seed(ARun.Seed);
    FStarts = 0;
    // Every run in folders of its own: the program folder, the documents, what it saves.
    QDir(FWork).removeRecursively();
    QDir().mkpath(FWork + QStringLiteral("/home"));
    QDir().mkpath(FWork + QStringLiteral("/docs"));
    QDir().mkpath(FWork + QStringLiteral("/out"));
    // Replaces the folder that main set, now that each run has its own.
    setenv("KELVORA_HOME", (FWork + QStringLiteral("/home/")).toUtf8().constData(), 1);
    const QString source = Monkey_DocPath(ARun.Doc);
    if (!QFileInfo::exists(source)) {
        AFault = QStringLiteral("no document ") + ARun.Doc;
        return false;
    }
    FDocCopy = FWork + QStringLiteral("/docs/") + QFileInfo(source).fileName();
    QFile::copy(source, FDocCopy);
    // A copy takes over the permissions of its source, which may be read-only, and the window must
    // be able to save into it.
    QFile::setPermissions(FDocCopy, QFile::ReadOwner | QFile::WriteOwner);
    FDocCopies = {FDocCopy};
    // With 5 documents, seed 17 picks index 2. The 1 in max keeps the division from being by zero,
    // and value gives an empty name for a missing index, which the next test refuses.
    const QString other = Monkey_DocPath(Documents().value(int(ARun.Seed % quint64(std::max<qsizetype>(1, Documents().size())))));
    if (QFileInfo::exists(other) && QFile::copy(other, FWork + QStringLiteral("/docs/other.vyxabc")))
        FDocCopies << FWork + QStringLiteral("/docs/other.vyxabc");

    // A variable that is unset, no number or not above 0 gives the default of 120 seconds.
    Monkey_Watchdog watchdog(qEnvironmentVariableIntValue("KV_MONKEY_STEP_SECONDS") > 0
                                 ? qEnvironmentVariableIntValue("KV_MONKEY_STEP_SECONDS")
                                 : 120);
    bool ok = true;
    try {
        watchdog.StepStarts(QStringLiteral("start"));
        StartWindow();
        Check(0);
        for (int step = 1; step <= ARun.Steps; ++step) {
            watchdog.StepStarts(QStringLiteral("step %1").arg(step));
            // The step before closed the window. The step count and the random stream go on over
            // the new start.
            if (!FForm->isVisible()) {
                Log().Line(QStringLiteral("  the window closed: a new start"));
                StopWindow();
                StartWindow();
            }
            Step(step);
            // Work the step has queued must run first, so that Check sees its effects and blames
            // the right step.
            Settle();
            Check(step);
        }
        watchdog.StepStarts(QStringLiteral("the close"));
        StopWindow();
    } catch (const Monkey_Fault &e) {
        // Caught before std::exception, from which Monkey_Fault also derives; the other way round
        // this handler would never be reached.
        AFault = QString::fromUtf8(e.what());
        ok = false;
    } catch (const std::exception &e) {
        AFault = QStringLiteral("an exception: ") + QString::fromUtf8(e.what());
        ok = false;
    }
    // The cleaning up below isn't timed.
    watchdog.Idle();
    if (!ok) {
        // The window goes without its questions.
        RemoveSeams();
        // Set after RemoveSeams, which would take the dialog handler out again. Every question is
        // now refused without a draw, and with the modified mark gone the document has nothing to
        // ask about.
        TQvMyUtilsWindows::SetMessageBoxHandler([](TQvMessageBoxKind, const QString &, const QString &) { return false; });
        KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        if (FForm && FForm->ABCSynRichEdit)
            FForm->Document().SetModified(false);
        FForm.reset();
        KvSetModalRunner({});
    }
    RemoveSeams();
    plat::shell::Shell_SetOpenUrlHandler({});
    plat::shell::Shell_SetStartProgramHandler({});
    return ok;
}

void Monkey_Usage()
{
    std::fprintf(stderr, "usage: kv-monkey [--seconds S] [--seed N] [--steps N] [--log FILE] [--failed DIR] "
                         "[--replay FILE|DIR]...\n");
}

} // namespace

// Exits with 0 when all runs passed, 1 when one failed, and 2 when it couldn't begin: wrong
// arguments, no private folder, no documents or a replay file without a run.
int main(int argc, char **argv)
{
    double seconds = 0;
    int steps = 300;
    bool bSeed = false;
    quint64 seed = 0;
    QString logPath, failedDir;
    QStringList replay;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option at the very end without its value matches no branch and leads to the usage
        // text.
        const bool bHasValue = i + 1 < argc;
        if (a == "--seconds" && bHasValue)
            seconds = std::atof(argv[++i]);
        else if (a == "--steps" && bHasValue)
            steps = std::atoi(argv[++i]);
        else if (a == "--seed" && bHasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
            bSeed = true;
        } else if (a == "--log" && bHasValue)
            logPath = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--failed" && bHasValue)
            failedDir = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--replay" && bHasValue)
            replay << QString::fromLocal8Bit(argv[++i]);
        else {
            Monkey_Usage();
            return 2;
        }
    }

    // Private folders for everything the program writes: its folder, the desktop's data
    // and configuration, the runtime folder of its sockets.
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = home.path() + u'/' + QString::fromLatin1(var).toLower();
        QDir().mkpath(dir);
        // A runtime folder must be open to its owner alone, and Qt checks for that.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setenv(var, dir.toUtf8().constData(), 1);
    }
    // A platform chosen by the caller stays, so a run can be watched on a real screen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KELVORA_HOME", (home.path() + QStringLiteral("/kelvora/")).toUtf8().constData(), 1);

    // Built only after the environment is set, as Qt chooses its platform from it here.
    TKvApplication app(argc, argv);
    // Closing the main window is an ordinary step here and must not make Qt quit.
    QApplication::setQuitOnLastWindowClosed(false);
    if (logPath.isEmpty())
        logPath = home.path() + QStringLiteral("/kv-monkey.log");
    Log().Open(logPath);

    const QStringList docs = Monkey::Documents();
    if (docs.isEmpty()) {
        std::fprintf(stderr, "kv-monkey: no documents found\n");
        return 2;
    }
    std::vector<Monkey_Run> runs;
    for (const QString &r : replay) {
        QStringList files;
        if (QFileInfo(r).isDir()) {
            // Sorted by name, so the runs of a folder are always replayed in the same order.
            for (const QString &f : QDir(r).entryList({QStringLiteral("*.seed")}, QDir::Files, QDir::Name))
                files << QDir(r).filePath(f);
        } else
            files << r;
        for (const QString &f : files) {
            QFile file(f);
            Monkey_Run run;
            // One bad file ends the program before any run has started.
            if (!file.open(QIODevice::ReadOnly) || !Monkey_Run::Parse(QString::fromUtf8(file.readAll()), run)) {
                std::fprintf(stderr, "kv-monkey: %s holds no run\n", qPrintable(f));
                return 2;
            }
            runs.push_back(run);
        }
    }
    const size_t replayed = runs.size();

    Monkey monkey(app, home.path() + QStringLiteral("/run"));
    // With a time given, --seed is not itself a run: it seeds the generator that the runs' seeds
    // come from, so the same series can be made again.
    std::mt19937_64 seeds(bSeed ? seed : quint64(QDateTime::currentMSecsSinceEpoch()));
    QElapsedTimer clock;
    // Started before the replays, so they use up the time too: with --seconds 60 and 45 s of
    // replays, new seeds have 15 s left.
    clock.start();
    int failures = 0, done = 0;
    const auto runOne = [&](const Monkey_Run &ARun, bool bReplay) {
        // Printed and flushed before the run, so that the line is known even if the process is
        // ended in the middle of it.
        std::fprintf(stdout, "kv-monkey: %s %s\n", bReplay ? "replays" : "runs", qPrintable(ARun.Line()));
        std::fflush(stdout);
        QString fault;
        if (monkey.Run(ARun, fault)) {
            ++done;
            return;
        }
        ++failures;
        std::fprintf(stderr, "kv-monkey: FAILED %s\n  %s\n  its steps:\n", qPrintable(ARun.Line()), qPrintable(fault));
        Log().Print(stderr, 60);
        std::fprintf(stderr, "  to replay it: kv-monkey --replay FILE, FILE holding the line \"%s\"\n", qPrintable(ARun.Line()));
        if (!failedDir.isEmpty()) {
            QDir().mkpath(failedDir);
            // Named by the seed alone, so another failure with the same seed replaces the file.
            QFile out(QDir(failedDir).filePath(QStringLiteral("seed-%1.seed").arg(ARun.Seed)));
            if (out.open(QIODevice::WriteOnly))
                out.write((ARun.Line() + u'\n').toUtf8());
        }
    };
    // Replays are all run, whatever the time.
    for (size_t i = 0; i < replayed; ++i)
        runOne(runs[i], true);
    // A single seed without a time runs once; with a time, seeds follow until it is over.
    if (bSeed && seconds <= 0) {
        Monkey_Run run{seed, steps, docs[int(seed % quint64(docs.size()))]};
        runOne(run, false);
    }
    // The time is tested only between runs, so the last one is finished and the total can go over
    // S seconds.
    while (seconds > 0 && clock.elapsed() < qint64(seconds * 1000)) {
        Monkey_Run run;
        // Kept below a thousand million, so a seed has at most nine digits.
        run.Seed = seeds() % 1000000000ULL;
        run.Steps = steps;
        run.Doc = docs[int(run.Seed % quint64(docs.size()))];
        runOne(run, false);
    }
    std::fprintf(stdout, "kv-monkey: %d runs passed, %d failed\n", done, failures);
    return failures == 0 ? 0 : 1;
}
