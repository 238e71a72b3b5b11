// The health checkup window: the findings of the score's notation rules check by section
// (title, melody, lyrics, layout), their number, the disease index and a one-line verdict.
// A double click on a finding asks the main window to show where it is. The main window
// creates the one window and docks it into its side panel; the window reads the current
// score model through the dialog host and posts to the host's message target.
#pragma once

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class TVyx4SimpleBuffer;

class TFormVyx4HealthCheckup : public QWidget
{
public:
    explicit TFormVyx4HealthCheckup(QWidget *AParent = nullptr);
    ~TFormVyx4HealthCheckup() override;

    QGroupBox *gbDetail = nullptr;        // "明细"
    QButtonGroup *rdgCheckType = nullptr; // "标题", "旋律", "歌词", "排版": the check type
    QGroupBox *gbReport = nullptr;        // "报告 (双击可跳转)"
    QListWidget *lbResult = nullptr;
    QGroupBox *gbResult = nullptr; // "结果 (仅供参考)"
    QLabel *lblScoresCaption = nullptr;
    QLabel *lblScores = nullptr;
    QLabel *lblItemCountCaption = nullptr;
    QLabel *lblItemCount = nullptr;
    QLabel *lblShortDesctription = nullptr;

    // The selected check type, 0 to 3.
    int CheckType() const;
    void SetCheckType(int AType);
    // The list and the totals from the current model's results (nothing is checked here).
    void SetHMIFromInfo();
    // A double click on line AIndex of the list: posts the finding it stands for.
    void lbResultDblClick(int AIndex);

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
};

// The window made a borderless child of APanel, centred in it (its left edge not below 0)
// with its top 3 pixels below AButton (the top of the panel without one), and shown.
TFormVyx4HealthCheckup *HealthCheckup_CreateDocked(QWidget *APanel, const QWidget *AButton);

// The one window of the process; nullptr while none exists (it clears itself when freed).
TFormVyx4HealthCheckup *HealthCheckupForm();

// With the window existing: the full rules check of the current model, then the window
// refreshed and repainted. Without the window, or without a model, nothing happens.
void HealthCheckup_UpdateWindow();
