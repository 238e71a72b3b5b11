// The in-place branch editing window: its buttons and note pictures, the messages it posts
// to the main window for buttons, keys and closing (every way out posts the close once),
// and where it stands beside the branch on the screen.
#include "dialogs/frmWithinSymbolEdit_AttachBranch.h"

#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// The defaulted equality lets whole vectors of messages be compared, so the tests check the order
// and number of messages as well as their values.
struct WithinSymbolEdit_Posted
{
    uint32_t Msg;
    intptr_t WParam;
    intptr_t LParam;
    friend bool operator==(const WithinSymbolEdit_Posted &, const WithinSymbolEdit_Posted &) = default;
};

// Stands in for the main window: it records the message events in arrival order and leaves other
// events to QObject.
class WithinSymbolEdit_Target : public QObject
{
public:
    std::vector<WithinSymbolEdit_Posted> Posted;
    bool event(QEvent *AEvent) override
    {
        // The cast below is unchecked, so this test of the registered event type has to come
        // first.
        if (AEvent->type() != plat::shell::UserMessageEvent::EventType())
            return QObject::event(AEvent);
        const auto *m = static_cast<plat::shell::UserMessageEvent *>(AEvent);
        Posted.push_back({m->Msg, m->WParam, m->LParam});
        return true;
    }
};

// Routes messages to Target and gives the window neither a parent nor a model, so the tests need
// no main window.
class WithinSymbolEdit_Host : public KvDialogHost
{
public:
    QObject *Target = nullptr;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return nullptr; }
    QObject *MessageTarget() const override { return Target; }
};

class WithinSymbolEditWindowTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Host.Target = &Target;
    }

    // Runs the window once and returns what it posted. The runner is not used in the body, but the
    // caller's script must already be filled in, because Execute returns only after the window has
    // closed.
    std::vector<WithinSymbolEdit_Posted> Run(kvtest::DialogRunner &)
    {
        TrecVyx4FormInfo_WithinSymbolEdit_AttachBranch info;
        TVyx4FormWithinSymbolEdit_AttachBranch::InitInfo(info);
        info.Rect = TRect{300, 200, 500, 260};
        EXPECT_TRUE(TVyx4FormWithinSymbolEdit_AttachBranch::Execute(info));
        EXPECT_EQ(TVyx4FormWithinSymbolEdit_AttachBranch::Current(), nullptr);
        // Posted events wait in Qt's queue until they are processed. Without this flush, messages
        // posted just before the window closed could be absent from the list.
        QCoreApplication::sendPostedEvents(&Target);
        std::vector<WithinSymbolEdit_Posted> posted = Target.Posted;
        // Emptied so that a test running several windows compares each one with its own messages
        // only.
        Target.Posted.clear();
        return posted;
    }

    WithinSymbolEdit_Target Target;
    WithinSymbolEdit_Host Host;
    // Declared last, so it is built after the host it points to and destroyed before Host and
    // Target.
    KvScopedDialogHost Installed{&Host};
};

constexpr uint32_t WithinSymbolEdit_Key = plat::shell::WM_USER + 500;
constexpr uint32_t WithinSymbolEdit_Button = plat::shell::WM_USER + 501;
constexpr uint32_t WithinSymbolEdit_Close = plat::shell::WM_USER + 502;

TEST_F(WithinSymbolEditWindowTest, ButtonsCarryTheirTagsAndTheNotesTheirPictures)
{
    EXPECT_EQ(WithinSymbolEdit_Key, 1524u);
    EXPECT_EQ(WithinSymbolEdit_Close, 1526u);
    TVyx4FormWithinSymbolEdit_AttachBranch form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("在线编辑临时声部"));
    std::set<int> tags;
    for (QToolButton *b : form.ToolButtons)
        EXPECT_TRUE(tags.insert(b->property("Tag").toInt()).second);
    // Tags 0 to 56 without 29 to 32, which makes 53 buttons.
    std::set<int> expected;
    for (int t = 0; t <= 56; ++t)
        if (t < 29 || t > 32)
            expected.insert(t);
    EXPECT_EQ(tags, expected);
    // Three rows of seven digits: pictures 0 to 6 are the high row, 7 to 13 the middle one and 14
    // to 20 the low one.
    ASSERT_EQ(form.ImageList1.size(), 21u);
    for (size_t i = 0; i < form.ImageList1.size(); ++i) {
        const QImage &image = form.ImageList1[i];
        EXPECT_EQ(image.size(), QSize(12, 21));
        // Ink in the digit's middle rows; the dot above for the high row, below for the low.
        int top = 0, middle = 0, bottom = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128)
                    (y < 3 ? top : y >= 18 ? bottom : middle) += 1;
        EXPECT_GT(middle, 5) << i;
        // Compared as booleans, so this checks both ways: the first seven pictures need ink in
        // rows 0 to 2, and the others must have none there.
        EXPECT_EQ(top > 0, i < 7) << i;
        EXPECT_EQ(bottom > 0, i >= 14) << i;
    }
    auto *high1 = form.findChild<QToolButton *>(QStringLiteral("sbtn1g"));
    auto *low7 = form.findChild<QToolButton *>(QStringLiteral("sbtn7d"));
    ASSERT_TRUE(high1 && low7);
    EXPECT_FALSE(high1->icon().isNull());
    EXPECT_EQ(high1->property("Tag").toInt(), 0);
    EXPECT_EQ(low7->property("Tag").toInt(), 20);
    EXPECT_EQ(high1->toolTip(), QStringLiteral("插入高音1。快捷键为Q. 按Ctrl点击为倚音，按Alt点击为和弦音."));
    EXPECT_LT(high1->y(), low7->y());
}

TEST_F(WithinSymbolEditWindowTest, ButtonsAndKeysArePostedAndEnterOnlyCloses)
{
    // Each step after the first Inspect posts exactly one message. The button sbtn5 sends tag 11,
    // the fifth of the middle row (7 + 4), and the direct ButtonClick repeats it with Ctrl, which
    // arrives as 4 in LParam.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormWithinSymbolEdit_AttachBranch"))
        .Inspect([](QDialog &d) { EXPECT_EQ(TVyx4FormWithinSymbolEdit_AttachBranch::Current(), &d); })
        .Press(QStringLiteral("sbtn5"))
        .Inspect([](QDialog &d) { dynamic_cast<TVyx4FormWithinSymbolEdit_AttachBranch &>(d).ButtonClick(11, ssCtrl); })
        .Press(QStringLiteral("sbtnSetDuration"))
        .Key(Qt::Key_A)
        .Key(Qt::Key_Z, Qt::ShiftModifier)
        .Inspect([](QDialog &d) {
            // Qt normally uses Tab to move the focus. The event goes straight to the focused
            // widget, or to the dialog if there is none, and the focus must stay put while the key
            // is posted as 9.
            QWidget *before = QApplication::focusWidget();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(before ? before : &d, &tab);
            EXPECT_EQ(QApplication::focusWidget(), before);
        })
        .Key(Qt::Key_Return);
    // Return adds only the close: a key message with 13 before it would fail the comparison.
    const std::vector<WithinSymbolEdit_Posted> expected = {
        {WithinSymbolEdit_Button, 11, 0}, {WithinSymbolEdit_Button, 11, 4}, {WithinSymbolEdit_Button, 49, 0},
        {WithinSymbolEdit_Key, 65, 0},    {WithinSymbolEdit_Key, 90, 1},    {WithinSymbolEdit_Key, 9, 0},
        {WithinSymbolEdit_Close, 0, 0},
    };
    EXPECT_EQ(Run(runner), expected);
}

TEST_F(WithinSymbolEditWindowTest, EveryWayOutPostsTheCloseOnce)
{
    const std::vector<std::function<void(kvtest::DialogScript &)>> ways = {
        [](kvtest::DialogScript &s) { s.Press(QStringLiteral("btnClose")); },
        [](kvtest::DialogScript &s) { s.Key(Qt::Key_Return); },
        [](kvtest::DialogScript &s) { s.Key(Qt::Key_Escape); },
        [](kvtest::DialogScript &s) { s.Inspect([](QDialog &d) { d.close(); }); },
        [](kvtest::DialogScript &s) { s.Inspect([](QDialog &d) { d.reject(); }); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        DialogRunner runner;
        ways[i](runner.Expect(QStringLiteral("TVyx4FormWithinSymbolEdit_AttachBranch")));
        // Exactly one entry: a missing close and a doubled one both fail. QDialog's default close
        // handling calls reject(), so these two ways out can overlap.
        const std::vector<WithinSymbolEdit_Posted> expected = {{WithinSymbolEdit_Close, 0, 0}};
        EXPECT_EQ(Run(runner), expected) << i;
    }
}

TEST_F(WithinSymbolEditWindowTest, TheWindowStandsBesideTheBranchInsideTheScreen)
{
    struct Case
    {
        TRect Branch;
        QRect Screen;
        QPoint Expected;
    };
    const QSize size(560, 400);
    const QRect screen(0, 0, 1600, 1000);
    // Below the branch means its bottom plus 50, centred on it: (700 + 900) / 2 - 560 / 2 = 520
    // and 360 + 50 = 410. In the second case 860 + 50 + 400 = 1310 passes 1000, so the top becomes
    // 800 - 50 - 400 = 350. The tall branch gives 100 - 450 = -350, held at the screen's top.
    const Case cases[] = {
        // Centred below by 50 pixels.
        {{700, 300, 900, 360}, screen, {520, 410}},
        // Near the bottom: above the branch's top by 50 pixels.
        {{700, 800, 900, 860}, screen, {520, 350}},
        // Near the left edge: at left 0.
        {{10, 300, 110, 360}, screen, {0, 410}},
        // Near the right edge: its right edge on the screen's.
        {{1500, 300, 1590, 360}, screen, {1040, 410}},
        // A tall branch: flipped above it would leave the screen's top.
        {{700, 100, 900, 700}, screen, {520, 0}},
        // A screen whose available area leaves a panel at the top and the left.
        {{700, 80, 900, 700}, QRect(64, 30, 1536, 970), {520, 30}},
        {{0, 300, 40, 360}, QRect(64, 30, 1536, 970), {64, 410}},
    };
    for (const Case &c : cases) {
        const QPoint p = WithinSymbolEdit_PlaceWindow(c.Branch, size, c.Screen);
        EXPECT_EQ(p, c.Expected) << c.Branch.Left << "," << c.Branch.Top;
        // Checks the whole window, not just its corner. At the right edge 1040 + 560 = 1600 still
        // fits, as the screen's last pixel column is 1599.
        EXPECT_TRUE(c.Screen.contains(QRect(p, size))) << c.Branch.Left << "," << c.Branch.Top;
    }
}

} // namespace
