/*
 * Builds a side panel next to the main window's central widget inside a splitter, and runs its
 * buttons, its two collapsible sections and its change of side. CreatePanel has to come first: it
 * makes the widgets that the other methods look up, and those return early or answer null or false
 * while the panel is missing. The two docked windows are made later, by DockPanelForms, which the
 * first showing triggers. Expand is the one place that opens a section and closes the other, and
 * the checked state of the headers records which is open.
 */
#include "shell/frmVyx4Main.OperationPanel.h"

#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.Tools.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"

#include <QFrame>
#include <QGridLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The width given to a panel that has none; half of it, 150, is the least the splitter may shrink
// it to.
constexpr int OperationPanel_Width = 300;

struct TrecOperationPanelButton
{
    // Becomes the object name, by which Button() finds the widget again.
    const char *Name;
    const char16_t *Caption;
    // Null for the button whose action lies in the view commands instead of this class.
    void (TFormVyx4Main_OperationPanel::*Click)();
};

QToolButton *OperationPanel_NewButton(QWidget *AParent, const char *AName, const QString &ACaption)
{
    auto *b = new QToolButton(AParent);
    b->setObjectName(QLatin1String(AName));
    b->setText(ACaption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

void TFormVyx4Main_OperationPanel::CreatePanel()
{
    if (FPanel)
        return;
    // Taken out of the form without being deleted, so it can move into the splitter, which then
    // becomes the central widget.
    QWidget *work = Form.takeCentralWidget();
    FSplitter = new QSplitter(Qt::Horizontal, &Form);
    FSplitter->setObjectName(QStringLiteral("SplitterWorkArea"));
    FSplitter->setChildrenCollapsible(false);

    FPanel = new QFrame(FSplitter);
    FPanel->setObjectName(QStringLiteral("Panel"));
    FPanel->setFrameShape(QFrame::StyledPanel);
    FPanel->setMinimumWidth(OperationPanel_Width / 2);
    auto *column = new QVBoxLayout(FPanel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    const TrecOperationPanelButton buttons[] = {
        {"sbtnPanelToggleToHealthCheckup", u"健康体检",
         &TFormVyx4Main_OperationPanel::sbtnPanelToggleToHealthCheckupClick},
        {"sbtnPanelDocInfo", u"文档统计", nullptr},
        {"sbtnPanelHide", u"隐藏", &TFormVyx4Main_OperationPanel::sbtnPanelHideClick},
        {"sbtnPanelToggleToOperatingInstruction", u"操作指南",
         &TFormVyx4Main_OperationPanel::sbtnPanelToggleToOperatingInstructionClick},
        {"sbtnPanelMoveToAnotherSide", u"右侧", &TFormVyx4Main_OperationPanel::sbtnPanelMoveToAnotherSideClick},
    };
    int i = 0;
    for (const TrecOperationPanelButton &row : buttons) {
        QToolButton *b = OperationPanel_NewButton(FPanel, row.Name, QString::fromUtf16(row.Caption));
        // Three to a row: the fourth button (i = 3) lands in row 1, column 0.
        grid->addWidget(b, i / 3, i % 3);
        ++i;
        if (row.Click) {
            // Copied into the lambda, since the table is local and gone when the button is
            // clicked.
            const auto click = row.Click;
            QObject::connect(b, &QToolButton::clicked, b, [this, click] { (this->*click)(); });
        } else {
            QObject::connect(b, &QToolButton::clicked, b, [this] { Form.ViewCommands().Operation_ShowDocInfo(); });
        }
    }
    column->addLayout(grid);

    const char16_t *captions[2] = {u"操作指南", u"健康体检"};
    const char *names[2] = {"Panel_CategoryPanel_OperatingInstruction", "Panel_CategoryPanel_HealthCheckup"};
    for (int k = 0; k < 2; ++k) {
        auto *category = new QWidget(FPanel);
        category->setObjectName(QLatin1String(names[k]));
        auto *v = new QVBoxLayout(category);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        FHeader[k] = OperationPanel_NewButton(category, "", QString::fromUtf16(captions[k]));
        FHeader[k]->setObjectName(QLatin1String(names[k]) + QStringLiteral("_Header"));
        FHeader[k]->setCheckable(true);
        v->addWidget(FHeader[k]);
        FContent[k] = new QWidget(category);
        FContent[k]->setObjectName(QLatin1String(names[k]) + QStringLiteral("_Content"));
        FContent[k]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        v->addWidget(FContent[k], 1);
        column->addWidget(category, 0);
        FCategory[k] = category;
        // A click has already toggled the checkable header, so clicking the open one unchecks it;
        // Expand checks it again, and one section stays open.
        QObject::connect(FHeader[k], &QToolButton::clicked, FHeader[k], [this, k] {
            if (k == 0)
                ExpandOperatingInstructionPanel();
            else
                ExpandHealthCheckupPanel();
        });
    }
    // The health checkup's update button heads its panel; the docked window goes below.
    QToolButton *update =
        OperationPanel_NewButton(FContent[1], "sbtnPanelUpdateHealthCheckupReport", QStringLiteral("重新体检"));
    // Placed by hand, as this content widget has no layout.
    update->move(2, 2);
    QObject::connect(update, &QToolButton::clicked, update, [this] { sbtnPanelUpdateHealthCheckupReportClick(); });
    column->addStretch(0);

    FSplitter->addWidget(FPanel);
    if (work)
        FSplitter->addWidget(work);
    // The factor is kept in the widget's own size policy, so the work area goes on taking the
    // extra width after the panel changes sides.
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    Form.setCentralWidget(FSplitter);
    FPanel->hide();
    Expand(0);
}

QToolButton *TFormVyx4Main_OperationPanel::Button(const char *AName) const
{
    return FPanel ? FPanel->findChild<QToolButton *>(QLatin1String(AName)) : nullptr;
}

bool TFormVyx4Main_OperationPanel::OperationPanelVisible() const
{
    // Tests the explicit hide flag, so the answer doesn't depend on the main window being on
    // screen.
    return FPanel && !FPanel->isHidden();
}

void TFormVyx4Main_OperationPanel::ShowOperationPanel(bool bShow)
{
    if (!FPanel)
        return;
    if (bShow && !FbDocked)
        DockPanelForms();
    FPanel->setVisible(bShow);
    if (bShow && FSplitter) {
        QList<int> sizes = FSplitter->sizes();
        const int panelAt = FSplitter->indexOf(FPanel);
        int total = 0;
        for (int s : sizes)
            total += s;
        // Only a panel left without width is resized, so a width the user dragged survives. A
        // total of 1000 gives 300 and 700, a total of 500 gives 250 each.
        if (sizes.size() == 2 && sizes[panelAt] == 0 && total > 0) {
            sizes[panelAt] = std::min(OperationPanel_Width, total / 2);
            sizes[1 - panelAt] = total - sizes[panelAt];
            FSplitter->setSizes(sizes);
        }
    }
    Form.ToolButtons().SetDown_tbtnShowOperationPanel(bShow);
    Form.Actions().UpdateActions();
}

void TFormVyx4Main_OperationPanel::MoveOperationPanelToLeft()
{
    if (!FSplitter)
        return;
    // Inserting a widget the splitter already holds moves it; the caption then names the side the
    // next click leads to.
    FSplitter->insertWidget(0, FPanel);
    FbOnRight = false;
    if (QToolButton *b = Button("sbtnPanelMoveToAnotherSide"))
        b->setText(QStringLiteral("右侧"));
}

void TFormVyx4Main_OperationPanel::MoveOperationPanelToRight()
{
    if (!FSplitter)
        return;
    FSplitter->addWidget(FPanel);
    FbOnRight = true;
    if (QToolButton *b = Button("sbtnPanelMoveToAnotherSide"))
        b->setText(QStringLiteral("左侧"));
}

void TFormVyx4Main_OperationPanel::ToggleOperationPanelSide()
{
    if (FbOnRight)
        MoveOperationPanelToLeft();
    else
        MoveOperationPanelToRight();
}

// Opens the section of the index and closes the other: 0 is the instructions, 1 the health
// checkup.
void TFormVyx4Main_OperationPanel::Expand(int AIndex)
{
    for (int k = 0; k < 2; ++k) {
        const bool bOpen = k == AIndex;
        if (FHeader[k])
            FHeader[k]->setChecked(bOpen);
        if (FContent[k])
            FContent[k]->setVisible(bOpen);
        if (FCategory[k]) {
            // The expanded panel takes the height its docked window needs.
            int height = 0;
            if (bOpen && FDocked[k])
                height = FDocked[k]->geometry().bottom() + 1;
            if (FContent[k])
                FContent[k]->setMinimumHeight(height);
        }
    }
    if (auto *column = FPanel ? qobject_cast<QVBoxLayout *>(FPanel->layout()) : nullptr) {
        // The open section takes the spare height and the closed one shrinks to its header.
        column->setStretchFactor(FCategory[0], AIndex == 0 ? 1 : 0);
        column->setStretchFactor(FCategory[1], AIndex == 1 ? 1 : 0);
    }
}

bool TFormVyx4Main_OperationPanel::HealthCheckupPanelIsExpanded() const
{
    return FHeader[1] && FHeader[1]->isChecked();
}

void TFormVyx4Main_OperationPanel::ExpandHealthCheckupPanel()
{
    Expand(1);
    Form.Tools().HealthCheckup_UpdateWindow();
}

void TFormVyx4Main_OperationPanel::ExpandOperatingInstructionPanel()
{
    Expand(0);
}

bool TFormVyx4Main_OperationPanel::OperatingInstructionWindowVisible() const
{
    // The header needs no null check of its own: a docked window exists only after CreatePanel
    // made the headers.
    return OperationPanelVisible() && FDocked[0] && !FDocked[0]->isHidden() && FHeader[0]->isChecked();
}

void TFormVyx4Main_OperationPanel::sbtnPanelUpdateHealthCheckupReportClick()
{
    Form.Tools().HealthCheckup_UpdateWindow();
}

void TFormVyx4Main_OperationPanel::DockPanelForms()
{
    if (!FPanel || FbDocked)
        return;
    // Set before the windows are made, so a call arriving here during their creation returns at
    // once.
    FbDocked = true;
    FDocked[0] = Form.Tools().OperatingInstruction_CreateWindow(FContent[0]);
    FDocked[1] = Form.Tools().HealthCheckup_CreateWindow(FContent[1], Button("sbtnPanelUpdateHealthCheckupReport"));
    // Comes last because Expand reads the docked window's geometry for the section's minimum
    // height.
    ExpandOperatingInstructionPanel();
}
