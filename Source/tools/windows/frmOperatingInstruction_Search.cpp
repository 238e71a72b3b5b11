/*
 * Builds the modal dialogs for a keyword, a list of found items and an item number. The keyword
 * and number dialogs follow one path: Execute makes the form on the stack, places it, fills it
 * from the caller's record, runs it and writes the record back only when it ended with OK. The
 * results dialog instead acts while it is open, passing the selected row to the instructions
 * window on each step or double click, and leaves its record as it was. The number dialog returns
 * plain text, which ToIntegerPair then turns into indexes.
 */
#include "tools/windows/frmOperatingInstruction_Search.h"

#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "tools/windows/frmOperatingInstruction.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Wayland places windows itself; a position asked for is ignored there.
void InstructionSearch_Place(QWidget &AForm, const QPoint &APos)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        AForm.move(APos);
}

} // namespace

// Splits the text in the middle and makes each half 0-based: "0103" gives 1 and 3, so ACat is 0
// and AItem is 2. "0003" fails because its chapter is 0. Whether such a chapter or item exists is
// not tested here.
bool TrecVyx4FormInfo_OperatingInstruction_GoTo::ToIntegerPair(int &ACat, int &AItem) const
{
    // Set before any test, so each early return leaves both at 0. The return value must be read to
    // tell a failure from the first item of the first chapter, which is also 0 and 0.
    ACat = 0;
    AItem = 0;
    if (Value.size() != 4)
        return false;
    bool bCat = false;
    bool bItem = false;
    const int cat = Value.left(2).toInt(&bCat);
    const int item = Value.right(2).toInt(&bItem);
    if (!bCat || !bItem || cat <= 0 || item <= 0)
        return false;
    ACat = cat - 1;
    AItem = item - 1;
    return true;
}

// ---------------------------------------------------------------------------------
// Keyword

TVyx4FormOperatingInstruction_InputKeyword::TVyx4FormOperatingInstruction_InputKeyword()
{
    TVyx4HMICommon::GeneralSetupForCreatingModalForm(this);
    setObjectName(QStringLiteral("TVyx4FormOperatingInstruction_InputKeyword"));
    setWindowTitle(QStringLiteral("操作指南-搜索"));
    setFixedSize(FormWidth, FormHeight);
    auto *label = new QLabel(QStringLiteral("关键词："), this);
    label->setGeometry(16, 20, 60, 16);
    cbbKeyword = new QComboBox(this);
    cbbKeyword->setObjectName(QStringLiteral("cbbKeyword"));
    cbbKeyword->setEditable(true);
    // A typed keyword stays out of the drop-down list when Enter is pressed; the list keeps only
    // the suggestions added below.
    cbbKeyword->setInsertPolicy(QComboBox::NoInsert);
    cbbKeyword->setGeometry(76, 16, 172, 22);
    cbbKeyword->addItems({QStringLiteral("临时声部"), QStringLiteral("一音多字"), QStringLiteral("合唱谱"),
                          QStringLiteral("无定次反复"), QStringLiteral("长休止"), QStringLiteral("倚音"),
                          QStringLiteral("和弦")});
    // Adding items to an empty combo box selects the first one. Without this the field would start
    // with a suggestion already filled in.
    cbbKeyword->setCurrentIndex(-1);
    btnRemove->hide();
    btnOK->move(92, 76);
    btnCancel->move(173, 76);
}

bool TVyx4FormOperatingInstruction_InputKeyword::Check() { return !cbbKeyword->currentText().isEmpty(); }

void TVyx4FormOperatingInstruction_InputKeyword::SetHMIFromInfo(
    const TrecVyx4FormInfo_OperatingInstruction_InputKeyword &AInfo)
{
    // Sets only the edit field, so a keyword that is not among the suggestions can be shown too.
    cbbKeyword->setEditText(AInfo.Value);
}

void TVyx4FormOperatingInstruction_InputKeyword::GetInfoFromHMI(
    TrecVyx4FormInfo_OperatingInstruction_InputKeyword &AInfo) const
{
    AInfo.Value = cbbKeyword->currentText();
}

bool TVyx4FormOperatingInstruction_InputKeyword::Execute(TrecVyx4FormInfo_OperatingInstruction_InputKeyword &AInfo)
{
    TVyx4FormOperatingInstruction_InputKeyword form;
    InstructionSearch_Place(form, AInfo.WindowsPos_LT);
    form.SetHMIFromInfo(AInfo);
    const bool bOK = KvModalForm_Run(form) == QDialog::Accepted;
    // After a cancel the record still holds the keyword it came in with, so the caller must go by
    // the return value.
    if (bOK)
        form.GetInfoFromHMI(AInfo);
    return bOK;
}

// ---------------------------------------------------------------------------------
// Results

TVyx4FormOperatingInstruction_ViewSearchResults::TVyx4FormOperatingInstruction_ViewSearchResults()
{
    TVyx4HMICommon::GeneralSetupForCreatingModalForm(this);
    setObjectName(QStringLiteral("TVyx4FormOperatingInstruction_ViewSearchResults"));
    setWindowTitle(QStringLiteral("操作指南-搜索结果"));
    setFixedSize(FormWidth, FormHeight);
    lblKeyword = new QLabel(this);
    lblKeyword->setObjectName(QStringLiteral("lblKeyword"));
    lblKeyword->setGeometry(8, 8, 234, 16);
    auto *label = new QLabel(QStringLiteral("搜索结果如下(可双击跳转)："), this);
    label->setGeometry(8, 30, 234, 16);
    lbSearchResults = new QListWidget(this);
    lbSearchResults->setObjectName(QStringLiteral("lbSearchResults"));
    lbSearchResults->setGeometry(8, 50, 234, 360);
    connect(lbSearchResults, &QListWidget::itemDoubleClicked, this, [this] { ShowSelected(); });
    btnPrev = new QPushButton(QStringLiteral("上一条"), this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnPrev->setGeometry(8, 420, 70, 25);
    // Push buttons in a dialog are auto-default and would take Enter while focused. Switched off
    // here and for the next button, so that Enter stays with the dialog's default button.
    btnPrev->setAutoDefault(false);
    btnNext = new QPushButton(QStringLiteral("下一条"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setGeometry(86, 420, 70, 25);
    btnNext->setAutoDefault(false);
    connect(btnPrev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Step(1); });
    // "关闭" is the OK button: it closes with OK and nothing is read back.
    btnOK->setText(QStringLiteral("关闭"));
    btnOK->setGeometry(172, 420, 70, 25);
    btnRemove->hide();
    btnCancel->hide();
}

void TVyx4FormOperatingInstruction_ViewSearchResults::SetHMIFromInfo(
    const TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults &AInfo)
{
    lblKeyword->setText(QStringLiteral("您搜索的关键词是：%1").arg(AInfo.Keyword));
    lbSearchResults->clear();
    // The strings are copied into the list, so the caller's list is read only during this call. A
    // null pointer leaves the list empty.
    if (AInfo.Results)
        lbSearchResults->addItems(*AInfo.Results);
}

// Stops at both ends instead of wrapping: with five results, a step of 1 from row 4 gives 5, which
// is clamped back to 4, and that result is shown again.
void TVyx4FormOperatingInstruction_ViewSearchResults::Step(int ADelta)
{
    const int count = lbSearchResults->count();
    // With no rows the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (count == 0)
        return;
    // With no current row, currentRow() is -1, so either direction lands on row 0: -1 + 1 is 0,
    // and -1 - 1 is clamped up to 0.
    const int row = std::clamp(lbSearchResults->currentRow() + ADelta, 0, count - 1);
    lbSearchResults->setCurrentRow(row);
    ShowSelected();
}

// The row number itself is the index into the window's search results, so the strings listed here
// must be in the same order as those results. A row of -1 falls outside them and shows nothing.
void TVyx4FormOperatingInstruction_ViewSearchResults::ShowSelected()
{
    if (Window)
        Window->GotoSearchResults(lbSearchResults->currentRow());
}

bool TVyx4FormOperatingInstruction_ViewSearchResults::Execute(
    TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults &AInfo, TVyx4FormOperatingInstruction *AWindow)
{
    TVyx4FormOperatingInstruction_ViewSearchResults form;
    // Must be set before the dialog runs, since stepping and double clicks reach the window
    // through it. With nullptr they only move the selection.
    form.Window = AWindow;
    InstructionSearch_Place(form, AInfo.WindowsPos_LT);
    form.SetHMIFromInfo(AInfo);
    return KvModalForm_Run(form) == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------
// Go to

TVyx4FormOperatingInstruction_GoTo::TVyx4FormOperatingInstruction_GoTo()
{
    TVyx4HMICommon::GeneralSetupForCreatingModalForm(this);
    setObjectName(QStringLiteral("TVyx4FormOperatingInstruction_GoTo"));
    setWindowTitle(QStringLiteral("操作指南-跳转"));
    setFixedSize(FormWidth, FormHeight);
    auto *label = new QLabel(QStringLiteral("序号(必须是4位整数)："), this);
    label->setGeometry(16, 12, 200, 16);
    ledIndex = new QLineEdit(QStringLiteral("0101"), this);
    ledIndex->setObjectName(QStringLiteral("ledIndex"));
    ledIndex->setGeometry(16, 32, 206, 22);
    // The pattern admits digits only, but any number of them, including none; the length of four
    // is left to Check. The edit field owns the validator.
    ledIndex->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ledIndex));
    label->setBuddy(ledIndex);
    btnRemove->hide();
    btnOK->move(66, 76);
    btnCancel->move(147, 76);
}

bool TVyx4FormOperatingInstruction_GoTo::Check()
{
    // The length test alone would let "0001" pass; a chapter or item of 0 is turned down later by
    // ToIntegerPair.
    if (TVyx4HMICommon::CheckAllLabledEditsOfForm(this, {ledIndex}) && ledIndex->text().size() == 4)
        return true;
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("序号必须是4位整数."), QString());
    return false;
}

void TVyx4FormOperatingInstruction_GoTo::SetHMIFromInfo(const TrecVyx4FormInfo_OperatingInstruction_GoTo &AInfo)
{
    ledIndex->setText(AInfo.Value);
}

void TVyx4FormOperatingInstruction_GoTo::GetInfoFromHMI(TrecVyx4FormInfo_OperatingInstruction_GoTo &AInfo) const
{
    AInfo.Value = ledIndex->text();
}

// On OK the record receives the digits as text, and the caller converts them with ToIntegerPair.
// On cancel its Value is unchanged.
bool TVyx4FormOperatingInstruction_GoTo::Execute(TrecVyx4FormInfo_OperatingInstruction_GoTo &AInfo)
{
    TVyx4FormOperatingInstruction_GoTo form;
    InstructionSearch_Place(form, AInfo.WindowsPos_LT);
    form.SetHMIFromInfo(AInfo);
    const bool bOK = KvModalForm_Run(form) == QDialog::Accepted;
    if (bOK)
        form.GetInfoFromHMI(AInfo);
    return bOK;
}
