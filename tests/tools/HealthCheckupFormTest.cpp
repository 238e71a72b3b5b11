// The health checkup window offscreen: an update without the window checks nothing; the
// radio group switches the section shown; the totals; a double click on a finding posts
// its kind and index to the main window, on a line that names none nothing.
#include "tools/windows/frmHealthCheckup.h"

#include "gui/KvDialogHost.h"
#include "model/CompiledModelTest.h"
#include "platform/shell/Messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Keeps the user messages posted to it.
class HealthCheckupForm_Target : public QObject
{
public:
    std::vector<std::pair<intptr_t, intptr_t>> Posted;

    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() != plat::shell::UserMessageEvent::EventType())
            return QObject::event(AEvent);
        const auto *m = static_cast<plat::shell::UserMessageEvent *>(AEvent);
        if (m->Msg == plat::shell::msg::MyWMProc_HealthCheckupDblClick)
            Posted.emplace_back(m->WParam, m->LParam);
        return true;
    }
};

class HealthCheckupForm_Host : public KvDialogHost
{
public:
    TVyx4SimpleBuffer *Model = nullptr;
    QObject *Target = nullptr;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model; }
    QObject *MessageTarget() const override { return Target; }
};

class HealthCheckupFormTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        Host.Target = &Target;
        // Two short measures and a leap: findings in the melody and the layout.
        QString text = DocWithVoice(QStringLiteral("1 2 3 | 5 1' 2 | 1 2' 3 4 |"));
        text.replace(QStringLiteral("\r\nExpression = \r\n"), QStringLiteral("\r\nExpression = J=90 中速\r\n"));
        text.replace(QStringLiteral("\r\nTitle = \r\n"), QStringLiteral("\r\nTitle = 春\r\n"));
        CompileText(text);
        Host.Model = Model.get();
    }

    std::vector<std::pair<intptr_t, intptr_t>> Delivered()
    {
        QCoreApplication::sendPostedEvents(&Target);
        return Target.Posted;
    }

    HealthCheckupForm_Target Target;
    HealthCheckupForm_Host Host;
    KvScopedDialogHost Installed{&Host};
};

TEST_F(HealthCheckupFormTest, AnUpdateWithoutTheWindowChecksNothing)
{
    ASSERT_EQ(HealthCheckupForm(), nullptr);
    HealthCheckup_UpdateWindow();
    EXPECT_TRUE(Model->RulesCheckResult_ErrorArray_Note.empty());
    TFormVyx4HealthCheckup form;
    EXPECT_EQ(HealthCheckupForm(), &form);
    HealthCheckup_UpdateWindow();
    EXPECT_FALSE(Model->RulesCheckResult_ErrorArray_Note.empty());
}

TEST_F(HealthCheckupFormTest, TheRadioGroupSwitchesTheSectionAndTheTotalsStay)
{
    auto form = std::make_unique<TFormVyx4HealthCheckup>();
    HealthCheckup_UpdateWindow();
    int32_t count = 0, scores = 0;
    QString grade;
    Model->HealthCheckup_GetAllItemsCountAndScores(count, scores, grade);
    for (int type = 0; type < 4; ++type) {
        form->rdgCheckType->button(type)->click();
        ASSERT_EQ(form->CheckType(), type);
        QStringList shown;
        for (int i = 0; i < form->lbResult->count(); ++i)
            shown << form->lbResult->item(i)->text();
        EXPECT_EQ(shown, Model->HealthCheckup_GetResultStringsFromType(type)) << type;
        EXPECT_EQ(form->lblItemCount->text(), QString::number(count));
        EXPECT_EQ(form->lblScores->text(), QString::number(scores));
        EXPECT_EQ(form->lblShortDesctription->text(), grade);
    }
    // The title section holds the tempo finding alone.
    form->SetCheckType(0);
    form->SetHMIFromInfo();
    EXPECT_EQ(form->lbResult->item(0)->text(), QStringLiteral("#01 速度表情不规范！ +10"));
}

TEST_F(HealthCheckupFormTest, ADoubleClickPostsTheFindingOnlyForAFindingLine)
{
    TFormVyx4HealthCheckup form;
    HealthCheckup_UpdateWindow();
    form.SetCheckType(1);
    form.SetHMIFromInfo();
    const int lines = form.lbResult->count();
    ASSERT_GE(lines, 4); // at least two findings, the empty line and the summary
    // The melody report: the leap first, then the two short measures.
    form.lbResultDblClick(0);
    form.lbResultDblClick(2);
    form.lbResultDblClick(lines - 2); // the empty line
    form.lbResultDblClick(lines - 1); // the summary
    form.lbResultDblClick(lines + 5);
    const auto posted = Delivered();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (std::pair<intptr_t, intptr_t>{rcreInterval, 0}));
    // A measure finding gives its place in the list of measure findings.
    EXPECT_EQ(posted[1], (std::pair<intptr_t, intptr_t>{rcreMeasureDVSum, 1}));
    EXPECT_EQ(Model->RulesCheckResult_ErrorArray_MeasureDVSum[1], 1);

    // The list's own double click goes the same way.
    form.SetCheckType(0);
    form.SetHMIFromInfo();
    Target.Posted.clear();
    emit form.lbResult->itemDoubleClicked(form.lbResult->item(0));
    EXPECT_EQ(Delivered(), (std::vector<std::pair<intptr_t, intptr_t>>{{rcreTitleBlock_Tempo, 0}}));
}

TEST_F(HealthCheckupFormTest, DockedCentredBelowTheUpdateButton)
{
    struct Case
    {
        int PanelWidth;
        int Left; // -1: centred
    };
    for (const Case &c : {Case{600, -1}, Case{100, 0}}) {
        QWidget panel;
        panel.resize(c.PanelWidth, 700);
        auto *button = new QPushButton(QStringLiteral("更新"), &panel);
        button->setGeometry(10, 20, 80, 24);
        TFormVyx4HealthCheckup *form = HealthCheckup_CreateDocked(&panel, button);
        EXPECT_EQ(HealthCheckupForm(), form);
        EXPECT_EQ(form->parentWidget(), &panel);
        EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(form->y(), 20 + 24 + 3);
        EXPECT_EQ(form->x(), c.Left < 0 ? (c.PanelWidth - form->width()) / 2 : c.Left);
    }
    // The panel took its window along.
    EXPECT_EQ(HealthCheckupForm(), nullptr);
}

} // namespace
