// The quick-start window: one at a time, a new one after closing, +399 when hidden.
#include "tools/windows/frmVyx4QuickStart.h"

#include "ToolWindowRecorder.h"
#include "support/shell/ShellHarness.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using kvtest::ToolWindowRecorder;

class QuickStartTest : public kvtest::ShellTest
{
protected:
    void TearDown() override
    {
        QuickStart_Free();
        kvtest::ShellTest::TearDown();
    }
    ToolWindowRecorder Recorder;
};

TEST_F(QuickStartTest, OneWindowAtATimeAndANewOneAfterClosing)
{
    EXPECT_FALSE(QuickStart_IsShowing());
    QuickStart_Show();
    QPointer<TFormVyx4QuickStart> first = QuickStartForm();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(QuickStart_IsShowing());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("快速入门"));
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(first->parent(), nullptr);
    // Two shows, one window.
    QuickStart_Show();
    EXPECT_EQ(QuickStartForm(), first.data());

    // One page: its buttons are hidden, and stepping stays on it.
    EXPECT_EQ(first->PageControl1->count(), 1);
    EXPECT_EQ(first->PageControl1->tabText(0), QStringLiteral("快速入门"));
    EXPECT_TRUE(first->btnNextPage->isHidden());
    EXPECT_TRUE(first->btnPrevPage->isHidden());
    first->btnNextPageClick();
    first->btnPrevPageClick();
    EXPECT_EQ(first->PageControl1->currentIndex(), 0);

    // Closed, it frees itself and the reference is cleared; showing makes a new one.
    Recorder.Take();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(QuickStartForm(), nullptr);
    EXPECT_FALSE(QuickStart_IsShowing());
    EXPECT_EQ(Recorder.Take(),
              (std::vector<ToolWindowRecorder::Posted>{{plat::shell::msg::MyWM_QuickStartFormHide, 0, 0}}));
    QuickStart_Show();
    QPointer<TFormVyx4QuickStart> second = QuickStartForm();
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(QuickStart_IsShowing());

    // Hidden: +399; the hidden window is replaced by the next show, not kept beside it.
    second->hide();
    EXPECT_EQ(Recorder.Take(),
              (std::vector<ToolWindowRecorder::Posted>{{plat::shell::msg::MyWM_QuickStartFormHide, 0, 0}}));
    EXPECT_FALSE(QuickStart_IsShowing());
    QuickStart_Show();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(QuickStart_IsShowing());

    QuickStart_Free();
    EXPECT_EQ(QuickStartForm(), nullptr);
    QuickStart_Free(); // nothing to free
}

} // namespace
