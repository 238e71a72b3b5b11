/*
 * Shows the stored findings of the current score model for one chosen section, with totals below,
 * and turns a double click on a finding into a message for the host. The window keeps no results
 * itself: each refresh and each double click asks the model again, using the selected section and,
 * for a click, the row number. Checking is a separate step, done by the update function before it
 * refreshes the window. The constructor registers the window in a single process-wide slot,
 * through which the update function finds it.
 */
#include "tools/windows/frmHealthCheckup.h"

#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/shell/Messages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Returns the slot by reference, so the same call serves for reading it and for assigning to it.
TFormVyx4HealthCheckup *&HealthCheckupInstance()
{
    static TFormVyx4HealthCheckup *form = nullptr;
    return form;
}

} // namespace

TFormVyx4HealthCheckup *HealthCheckupForm() { return HealthCheckupInstance(); }

TFormVyx4HealthCheckup::TFormVyx4HealthCheckup(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("FormVyx4HealthCheckup"));
    setWindowTitle(QStringLiteral("健康体检"));
    resize(300, 420);
    HealthCheckupInstance() = this;

    gbDetail = new QGroupBox(QStringLiteral("明细"), this);
    rdgCheckType = new QButtonGroup(this);
    auto *types = new QHBoxLayout();
    const QString captions[] = {QStringLiteral("标题"), QStringLiteral("旋律"), QStringLiteral("歌词"),
                                QStringLiteral("排版")};
    // The button id is the check type itself, 0 to 3 in caption order, and is passed to the model
    // unchanged. The captions must keep the order the model uses.
    for (int i = 0; i < 4; ++i) {
        auto *b = new QRadioButton(captions[i], gbDetail);
        b->setObjectName(QStringLiteral("rdgCheckType%1").arg(i));
        rdgCheckType->addButton(b, i);
        types->addWidget(b);
    }
    rdgCheckType->button(0)->setChecked(true);
    // idClicked comes from a user's click only, so the preselection above and SetCheckType leave
    // the list as it was.
    connect(rdgCheckType, &QButtonGroup::idClicked, this, [this](int) { SetHMIFromInfo(); });

    gbReport = new QGroupBox(QStringLiteral("报告 (双击可跳转)"), gbDetail);
    lbResult = new QListWidget(gbReport);
    lbResult->setObjectName(QStringLiteral("lbResult"));
    connect(lbResult, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *AItem) { lbResultDblClick(lbResult->row(AItem)); });
    auto *report = new QVBoxLayout(gbReport);
    report->addWidget(lbResult);
    auto *detail = new QVBoxLayout(gbDetail);
    detail->addLayout(types);
    detail->addWidget(gbReport, 1);

    gbResult = new QGroupBox(QStringLiteral("结果 (仅供参考)"), this);
    lblScoresCaption = new QLabel(QStringLiteral("疾病指数："), gbResult);
    lblScores = new QLabel(gbResult);
    lblScores->setObjectName(QStringLiteral("lblScores"));
    lblScores->setAlignment(Qt::AlignCenter);
    lblItemCountCaption = new QLabel(QStringLiteral("问题数量："), gbResult);
    lblItemCount = new QLabel(gbResult);
    lblItemCount->setObjectName(QStringLiteral("lblItemCount"));
    lblItemCount->setAlignment(Qt::AlignCenter);
    lblShortDesctription = new QLabel(gbResult);
    lblShortDesctription->setObjectName(QStringLiteral("lblShortDesctription"));
    lblShortDesctription->setAlignment(Qt::AlignCenter);
    auto *totals = new QHBoxLayout();
    totals->addWidget(lblScoresCaption);
    totals->addWidget(lblScores, 1);
    totals->addWidget(lblItemCountCaption);
    totals->addWidget(lblItemCount, 1);
    auto *result = new QVBoxLayout(gbResult);
    result->addLayout(totals);
    result->addWidget(lblShortDesctription);

    auto *main = new QVBoxLayout(this);
    main->addWidget(gbDetail, 1);
    main->addWidget(gbResult);
}

TFormVyx4HealthCheckup::~TFormVyx4HealthCheckup()
{
    // Clears the slot only if it still names this window; a window made later keeps its
    // registration.
    if (HealthCheckupInstance() == this)
        HealthCheckupInstance() = nullptr;
}

// checkedId gives -1 when no button is checked; this is then read as type 0.
int TFormVyx4HealthCheckup::CheckType() const { return std::max(0, rdgCheckType->checkedId()); }

void TFormVyx4HealthCheckup::SetCheckType(int AType)
{
    // An unknown type has no button and leaves the selection alone. The list is not refilled, so a
    // caller must follow with SetHMIFromInfo; until then a double click would look up a row of the
    // old list under the new type.
    if (QAbstractButton *b = rdgCheckType->button(AType))
        b->setChecked(true);
}

void TFormVyx4HealthCheckup::SetHMIFromInfo()
{
    const TVyx4SimpleBuffer *model = KvCurrentModel();
    // Emptied first, as addItems appends and old findings must not stay when the model is gone.
    lbResult->clear();
    if (!model) {
        lblScores->clear();
        lblItemCount->clear();
        lblShortDesctription->clear();
        return;
    }
    lbResult->addItems(model->HealthCheckup_GetResultStringsFromType(CheckType()));
    int32_t count = 0, scores = 0;
    QString grade;
    // Called without the check type, so the totals stay the same whichever section is listed.
    model->HealthCheckup_GetAllItemsCountAndScores(count, scores, grade);
    lblScores->setText(QString::number(scores));
    lblItemCount->setText(QString::number(count));
    lblShortDesctription->setText(grade);
}

void TFormVyx4HealthCheckup::lbResultDblClick(int AIndex)
{
    const TVyx4SimpleBuffer *model = KvCurrentModel();
    if (!model || AIndex < 0)
        return;
    // Both start as "no finding", so a lookup that sets neither ends at the test below.
    int32_t itemIndex = -1;
    TVyx4RulesCheckResult_ErrorID id = rcreNone;
    model->HealthCheckup_GetItemClickedInfoFromType(CheckType(), AIndex, itemIndex, id);
    // Headings, the empty line and the summary stand for no finding.
    if (id == rcreNone || itemIndex < 0)
        return;
    KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWMProc_HealthCheckupDblClick, intptr_t(id),
                                                   intptr_t(itemIndex)));
}

void TFormVyx4HealthCheckup::keyPressEvent(QKeyEvent *AEvent)
{
    // Docked and shown without a modal loop, Enter and Esc close nothing.
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter || AEvent->key() == Qt::Key_Escape) {
        // Accepting stops the key here, so it does not travel on to the parent widget.
        AEvent->accept();
        return;
    }
    QWidget::keyPressEvent(AEvent);
}

TFormVyx4HealthCheckup *HealthCheckup_CreateDocked(QWidget *APanel, const QWidget *AButton)
{
    auto *form = new TFormVyx4HealthCheckup(APanel);
    form->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    // A panel 320 wide with the window at 300 gives 10; a panel of 200 would give -50, which is
    // raised to 0.
    const int left = APanel ? std::max(0, (APanel->width() - form->width()) / 2) : 0;
    // bottom() is the last row inside the button, so 1 steps out of it and 3 is the gap: a button
    // at 10 with height 20 gives 29 + 1 + 3 = 33. The geometry is relative to the button's parent,
    // so the button should sit directly in APanel.
    const int top = AButton ? AButton->geometry().bottom() + 1 + 3 : 0;
    form->move(left, top);
    form->show();
    return form;
}

void HealthCheckup_UpdateWindow()
{
    TFormVyx4HealthCheckup *form = HealthCheckupForm();
    TVyx4SimpleBuffer *model = KvCurrentModel();
    if (!form || !model)
        return;
    // Must come before the refresh, which only reads what the last check left in the model.
    model->RulesCheck(false);
    form->SetHMIFromInfo();
    form->update();
}
