// The start-work window ("开始工作"), shown at start-up when the options ask for it: the
// recent documents and the demo documents as links, links to a new document and to the
// open command, a random tip from the operating instructions, and the user's
// achievements from the usage record. It answers what the user chose; the main window
// acts on it. Modal, on top, and brought to the front every 3 seconds.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QImage>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

enum TVyx4FormInfo_StartWork_ReturnValueType : uint8_t {
    fiswrvtNone,
    fiswrvtRecentFiles,
    fiswrvtDemoSongs,
    fiswrvtNew,
    fiswrvtNewFrom,
    fiswrvtOpen,
    fiswrvtQuickStart,
    fiswrvtIntroBasic
};

struct TVyx4FormInfo_StartWork_ReturnValue
{
    TVyx4FormInfo_StartWork_ReturnValueType aType = fiswrvtNone;
    int32_t aData = 0; // the recent file's index in the list, or the demo document's index
    bool operator==(const TVyx4FormInfo_StartWork_ReturnValue &) const = default;
};

struct TVyx4FormInfo_StartWork
{
    const QStringList *RecentFiles = nullptr; // the caller's: paths, newest first
    TVyx4FormInfo_StartWork_ReturnValue ReturnValue;
};

// A tip: lines Start .. Start + Len - 1 of the instructions' text.
struct TrecVyx4RangeOfTips
{
    int Start = 0;
    int Len = 0;
    bool operator==(const TrecVyx4RangeOfTips &) const = default;
};

class TVyx4FormStartWork : public KvModalForm
{
public:
    static constexpr int RowStep = 23;
    static constexpr int TimerInterval = 3000;

    TVyx4FormStartWork();
    ~TVyx4FormStartWork() override;

    QLabel *lblRecentFiles = nullptr;
    QWidget *PnlRecentFiles = nullptr;
    QPlainTextEdit *memTips = nullptr;
    QLabel *lblNewFile = nullptr;
    QLabel *lblOpenFile = nullptr;
    QLabel *lblFirstStartupTime = nullptr;
    QLabel *lblTotalRunTime = nullptr;
    QLabel *lblTotalNoteCount = nullptr;
    QLabel *imgIntegral = nullptr;
    QLabel *imgTitle = nullptr;
    QPushButton *btnClose = nullptr;
    QTimer *Timer1 = nullptr;

    TVyx4FormInfo_StartWork_ReturnValue FReturnValue;
    QStringList FTipStrings;
    std::vector<TrecVyx4RangeOfTips> FTipItemRangeArray;

    static void InitInfo(TVyx4FormInfo_StartWork &AInfo);
    static bool Execute(TVyx4FormInfo_StartWork &AInfo);

    // The rows of the recent files, then the heading and the demo documents.
    void CreateDocumentRows(const QStringList &ARecentFiles);
    void ShowAchievements();
    // A new random tip (the memo empty without tips).
    void ShowRandomTip();
    // The tips of the instructions' lines: each item's caption block and the first
    // paragraph of its body.
    static std::vector<TrecVyx4RangeOfTips> TipRanges(const QStringList &ALines);
    // The pictures of the score and the level.
    static QImage IntegralImage(const QString &ACaption, const QString &AValue, const QSize &ASize);

    // What the links and the close button answer; each closes the window with OK.
    void ChooseAndClose(TVyx4FormInfo_StartWork_ReturnValueType AType, int32_t AData);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    // The random source of the tips: a number in [0, ABound). Returns the one it replaces;
    // an empty one puts the system's generator back.
    using TRandomSource = std::function<int(int ABound)>;
    static TRandomSource SetRandomSource(TRandomSource ASource);

protected:
    void showEvent(QShowEvent *AEvent) override;
};
