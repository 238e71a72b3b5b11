// The three small dialogs of the operating instructions: the keyword of a search, the
// items found (stepping through them shows each in the instructions window, the dialog
// staying open), and the number of an item to jump to. Each runs at the screen position
// its record gives.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TVyx4FormOperatingInstruction;

struct TrecVyx4FormInfo_OperatingInstruction_InputKeyword
{
    QString Value;
    QPoint WindowsPos_LT;
    void SetToDefault()
    {
        Value.clear();
        WindowsPos_LT = QPoint(0, 0);
    }
};

struct TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults
{
    QString Keyword;
    const QStringList *Results = nullptr; // the caller's
    QPoint WindowsPos_LT;
    void SetToDefault()
    {
        Keyword.clear();
        Results = nullptr;
        WindowsPos_LT = QPoint(0, 0);
    }
};

struct TrecVyx4FormInfo_OperatingInstruction_GoTo
{
    QString Value = QStringLiteral("0101");
    QPoint WindowsPos_LT;
    void SetToDefault()
    {
        Value = QStringLiteral("0101");
        WindowsPos_LT = QPoint(0, 0);
    }
    // Four characters, both halves whole numbers above 0: chapter and item (0-based);
    // else false with both 0.
    bool ToIntegerPair(int &ACat, int &AItem) const;
};

class TVyx4FormOperatingInstruction_InputKeyword : public KvModalForm
{
public:
    static constexpr int FormWidth = 266;
    static constexpr int FormHeight = 123;
    TVyx4FormOperatingInstruction_InputKeyword();
    QComboBox *cbbKeyword = nullptr;
    // An empty keyword cannot be confirmed.
    bool Check() override;
    void SetHMIFromInfo(const TrecVyx4FormInfo_OperatingInstruction_InputKeyword &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_OperatingInstruction_InputKeyword &AInfo) const;
    static bool Execute(TrecVyx4FormInfo_OperatingInstruction_InputKeyword &AInfo);
};

class TVyx4FormOperatingInstruction_ViewSearchResults : public KvModalForm
{
public:
    static constexpr int FormWidth = 250;
    static constexpr int FormHeight = 457;
    TVyx4FormOperatingInstruction_ViewSearchResults();
    QLabel *lblKeyword = nullptr;
    QListWidget *lbSearchResults = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    // Where a result is shown (may be nullptr).
    TVyx4FormOperatingInstruction *Window = nullptr;
    void SetHMIFromInfo(const TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults &) const {}
    // Moves the selection by ADelta and shows the selected result.
    void Step(int ADelta);
    void ShowSelected();
    static bool Execute(TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults &AInfo,
                        TVyx4FormOperatingInstruction *AWindow);
};

class TVyx4FormOperatingInstruction_GoTo : public KvModalForm
{
public:
    static constexpr int FormWidth = 239;
    static constexpr int FormHeight = 117;
    TVyx4FormOperatingInstruction_GoTo();
    QLineEdit *ledIndex = nullptr;
    // A number of exactly four digits; else "序号必须是4位整数." and the dialog stays.
    bool Check() override;
    void SetHMIFromInfo(const TrecVyx4FormInfo_OperatingInstruction_GoTo &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_OperatingInstruction_GoTo &AInfo) const;
    static bool Execute(TrecVyx4FormInfo_OperatingInstruction_GoTo &AInfo);
};
