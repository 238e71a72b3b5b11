// The messages of the tool windows to the real main window: each number reaches its
// handler, which checks the edit mode and acts.
#include "gui/KvDialogHost.h"
#include "MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvNotBuilt.h"
#include "platform/shell/Messages.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "support/ProfileMarks.h"
#include "support/shell/DialogScript.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "dialogs/KvDialogControls.h"
#include "shell/frmVyx4Main.Tools.h"
#include "tools/windows/frmVyx4FloatTool.h"

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

#include <cmath>
#include <cstdint>

using namespace plat::shell::vk;

namespace {

using kvtest::MainWindowDoc;
namespace msg = plat::shell::msg;

class MainWindowMessagesTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
        TFormVyx4Main_Mouse::SetKeyboardShiftStateReader([this] { return Keys; });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        TFormVyx4Main_Mouse::SetKeyboardShiftStateReader(nullptr);
        MainWindowTest::TearDown();
    }

    QStringList Reports;
    TShiftState Keys = 0; // what the keyboard holds for the handlers

    bool Send(uint32_t AMsg, intptr_t WParam = 0, intptr_t LParam = 0)
    {
        return plat::shell::SendUserMessage(Form.get(), AMsg, WParam, LParam);
    }
    bool Reported(const char *AMember) const
    {
        return Reports.contains(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    }
    QString Voice() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        return t.mid(from, t.indexOf(QStringLiteral("\r\r.Words")) - from);
    }
    // The attachments section's item lines.
    QString Attachments() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Attachments\r")) + 13;
        return t.mid(from, t.indexOf(QStringLiteral("\r\r.Page")) - from);
    }
    // The special text at AAttach: its font and what it reads as (one plain text, or
    // "<coded>" for anything else).
    std::pair<TVyx4FontUsage, QString> AttachTextRead(int32_t AAttach)
    {
        const auto *s = dynamic_cast<const TVyx4SymbolAttachText *>(Model().Attach_GetSymbol(AAttach));
        if (!s)
            return {fuCore, QStringLiteral("<none>")};
        const TVyx4TextElementArray e = TVyx4SymbolText::GetElementArray_FromABCText(s->ABCText());
        QString plain;
        const bool bPlain = e.size() == 1 && e[0].IsNormalText(plain);
        return {s->SymbolRec.FontUsage, bPlain ? plain : QStringLiteral("<coded>")};
    }
    void CaretAtEnd()
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(Model().Basic_GetLast(), true));
        Form->Redraw_Fast(false);
    }
};

TEST_F(MainWindowMessagesTest, ANoteOnMovesThePlayingMarkWithoutACompileOtherEventsChangeNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    {
        kvtest::ProfileMarks marks;
        EXPECT_TRUE(Send(msg::MyMsg_UpdatePlayStatus, 0, 3));
        EXPECT_EQ(marks.Count("Enter-SetCompiled"), 0);
    }
    EXPECT_EQ(Model().BasicBufferIndexOfPlayingNote, 3);
    struct Row
    {
        intptr_t WParam, LParam;
    };
    const Row unchanged[] = {{7, 5}, {5, 5}, {0x107, 5}, {0, -2}, {0x100 + 7, -2}};
    for (const Row &r : unchanged) {
        Send(msg::MyMsg_UpdatePlayStatus, r.WParam, r.LParam);
        EXPECT_EQ(Model().BasicBufferIndexOfPlayingNote, 3) << r.WParam << " " << r.LParam;
    }
    // Only the low byte names the event.
    Send(msg::MyMsg_UpdatePlayStatus, 0x300, 6);
    EXPECT_EQ(Model().BasicBufferIndexOfPlayingNote, 6);
    EXPECT_EQ(Model().PlayingNoteDashNumber, 0);
    // The player's note-on names the dash that sounds; a later one without it is the note.
    plat::shell::SendUserMessage(Form.get(), msg::MyMsg_UpdatePlayStatus, 0, 4, std::any(int32_t(2)));
    EXPECT_EQ(Model().BasicBufferIndexOfPlayingNote, 4);
    EXPECT_EQ(Model().PlayingNoteDashNumber, 2);
    Send(msg::MyMsg_UpdatePlayStatus, 0, 5);
    EXPECT_EQ(Model().PlayingNoteDashNumber, 0);
}

// The player's note-on, end to end: the message reaches the model and the screen shows the
// red mark over the note it names.
TEST_F(MainWindowMessagesTest, ANoteOnDrawsTheRedMarkOverItsNote)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    const auto redBox = [this] {
        QApplication::processEvents();
        const QImage img = Form->ScorePanel->PaintBox->grab().toImage();
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                // The mark is a translucent red over the paper and the ink.
                if (qRed(c) > 180 && qRed(c) - qGreen(c) > 50 && std::abs(qGreen(c) - qBlue(c)) < 30)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    };
    EXPECT_TRUE(redBox().isEmpty());
    for (int32_t index : {0, 6, 8}) {
        SCOPED_TRACE(index);
        Send(msg::MyMsg_UpdatePlayStatus, 0, index);
        const QRect red = redBox();
        ASSERT_FALSE(red.isEmpty());
        const TVyx4SimpleBuffer *m = Form->GetSimpleBuffer();
        const TrecVyx4RectAtPage at = m->Basic_GetSymbolBounds_RectAtPage(index);
        TGPPointF view;
        m->PagePosToViewPos(TrecVyx4PagePos::Create(at.PageIndex, {at.Rect.X + at.Rect.Width / 2.0f, at.Rect.Y}), view);
        const TRect note = Form->ScorePanel->ViewRectToDeviceRect(TGPRectF(view.X, view.Y, 0.0f, at.Rect.Height));
        // The mark is a narrow bar across the note's line, at the note.
        EXPECT_LE(std::abs(red.center().x() - note.Left), red.width() + 4);
        EXPECT_LT(red.top(), note.Top + 2);
        EXPECT_LT(red.width(), 12);
    }
    // Out of play (-1): the mark goes.
    Send(msg::MyMsg_UpdatePlayStatus, 0, -1);
    EXPECT_TRUE(redBox().isEmpty());
}

TEST_F(MainWindowMessagesTest, TheFloatingToolsPagesSetTheEditMode)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    const TVyx4EditMode expected[] = {emStandard, emExtend, emPage, emLayout};
    for (int page : {2, 1, 3, 0}) {
        Send(msg::MyWM_FloatToolPageControlChange, page);
        EXPECT_EQ(Form->EditMode(), expected[page]);
    }
    Send(msg::MyWM_FloatToolPageControlChange, 2);
    for (intptr_t other : {4, -1, 100}) {
        Send(msg::MyWM_FloatToolPageControlChange, other);
        EXPECT_EQ(Form->EditMode(), emPage) << other;
    }
}

// Note tags 0..6, 7..13 and 14..20 are the digits in octaves -1, 0 and 1.
TEST_F(MainWindowMessagesTest, ANoteButtonTypesItsNoteInStandardModeOnly)
{
    Load(MainWindowDoc(QStringLiteral("1 |")));
    struct Row
    {
        int Tag;
        TShiftState Keys;
        const char *Typed;
    };
    const Row rows[] = {
        {8, 0, "2"}, {8, ssShift, "#2"}, {0, 0, "1d"}, {20, 0, "7g"}, {62, 0, "3dd"}, {76, 0, "7gg"},
    };
    for (const Row &r : rows) {
        Load(MainWindowDoc(QStringLiteral("1 |")));
        CaretAtEnd();
        Keys = r.Keys;
        const QString before = Voice();
        Send(msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, r.Tag);
        EXPECT_TRUE(Voice().contains(QLatin1String(r.Typed))) << r.Tag << ": " << Voice().toStdString();
        EXPECT_NE(Voice(), before);
    }
    // With Ctrl the pitch goes to the grace notes instead of a new note.
    Load(MainWindowDoc(QStringLiteral("1 |")));
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(0, true));
    Keys = ssCtrl;
    const QString before = Voice();
    Send(msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 8);
    EXPECT_NE(Voice(), before);
    EXPECT_FALSE(Voice().contains(QStringLiteral("1 2"))) << "no note typed: " << Voice().toStdString();
    EXPECT_FALSE(Reported("Operation_ChangeNote_AddOrRemoveGracePitch"));

    Keys = 0;
    Form->SetEditMode(emExtend);
    const QString graced = Voice();
    Send(msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 8);
    EXPECT_EQ(Voice(), graced) << "nothing in extend mode";
}

TEST_F(MainWindowMessagesTest, NonNoteButtonsSendTheirKeysAndTagsWithKeysHeldDoNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2")));
    CaretAtEnd();
    const QString before = Voice();
    Keys = ssShift;
    Send(msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, 26);
    EXPECT_EQ(Voice(), before) << "a shift key held";
    Keys = 0;
    Send(msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, 26);
    EXPECT_TRUE(Voice().contains(u'|')) << Voice().toStdString();
    Send(msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, 21);
    EXPECT_TRUE(Voice().contains(QStringLiteral(" 0 "))) << "a rest: " << Voice().toStdString();
}

TEST_F(MainWindowMessagesTest, TheOcarinaButtonsSayStandardModeIsNeededAndThatChartsCannotBeMade)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    Form->SetEditMode(emExtend);
    ExpectMessageBox(true, QStringLiteral("必须在标准模式下操作."));
    Send(msg::MyWM_TaoDiToolButtonClick, 1);
    ExpectMessageBox(true, QStringLiteral("必须在标准模式下操作."));
    Send(msg::MyWM_TaoDiColorButtonClick, 0, 0xFF);
    EXPECT_EQ(MessageBoxes.size(), 2u);
    Form->SetEditMode(emStandard);
    SelectSymbols(0, 3);
    const QString text = Text();
    // The score has no fingering-chart symbol: every button (add with both hole counts,
    // delete, the six changes, a colour) says so and changes nothing; 8 is no button.
    struct Case
    {
        uint32_t msg;
        intptr_t wParam;
        intptr_t lParam;
    };
    const Case cases[] = {
        {msg::MyWM_TaoDiToolButtonClick, 0, 1},          {msg::MyWM_TaoDiToolButtonClick, 0, 2 | (3 << 8)},
        {msg::MyWM_TaoDiToolButtonClick, 1, 0},          {msg::MyWM_TaoDiToolButtonClick, 2, 0},
        {msg::MyWM_TaoDiToolButtonClick, 7, 0},          {msg::MyWM_TaoDiColorButtonClick, 0, 0xFF0000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wParam);
        const size_t before = MessageBoxes.size();
        ExpectMessageBox(true, QStringLiteral("本软件的乐谱当中还没有陶笛指法图这种符号"));
        Send(c.msg, c.wParam, c.lParam);
        EXPECT_EQ(MessageBoxes.size(), before + 1);
        EXPECT_EQ(Text(), text);
    }
    const size_t before = MessageBoxes.size();
    Send(msg::MyWM_TaoDiToolButtonClick, 8);
    EXPECT_EQ(MessageBoxes.size(), before);
    EXPECT_EQ(Text(), text);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// Undo in the branch editing window never leaves the branch: when it went back past the
// start of the editing, redo brings the editing back at once.
TEST_F(MainWindowMessagesTest, CtrlZInTheBranchWindowKeepsInPlaceEditing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    TrecVyx4WithinSymbolEditStatusInfo info;
    info.bEnable = true;
    Model().InternalStatus.WithinSymbolEditStatusInfo = info;
    Form->UndoRedo_AddItem();
    ASSERT_TRUE(Model().WithinSymbolEdit_GetEnable());
    const QString text = Text();
    Send(msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, 'Z', ssCtrl);
    EXPECT_TRUE(Model().WithinSymbolEdit_GetEnable());
    EXPECT_EQ(Text(), text);

    // The buttons reach the in-place commands, which refuse without a highlighted branch;
    // closing the window ends the editing.
    Model().InternalStatus.WithinSymbolEditStatusInfo.bEnable = true;
    Send(msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, 23);
    Send(msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, 5, 4);
    Send(msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, 5, 2);
    EXPECT_EQ(Text(), text);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
    Send(msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close);
    EXPECT_FALSE(Model().WithinSymbolEdit_GetEnable());
}

TEST_F(MainWindowMessagesTest, UnknownNumbersAreNotTheWindowsAndMessagesInTheWrongModeDoNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    EXPECT_FALSE(Send(plat::shell::WM_USER + 9999));
    const QString before = Text();
    Send(msg::MyWM_AdjustAW_Mouse, 0);   // layout mode only
    Send(msg::MyWM_AdjustAW_Key, VK_LEFT); // layout mode only
    Send(msg::MyWM_FloatToolPagePage_Change_ButtonClick, 1);
    EXPECT_TRUE(Reports.isEmpty());
    EXPECT_EQ(Text(), before);
}

// A measure-sum finding double-clicked in the health checkup: its notes are framed and
// the view stands at 200 per cent about them; an index beyond the findings clears the frame.
TEST_F(MainWindowMessagesTest, AHealthCheckupItemFramesItsMeasureAtTwoHundredPerCent)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 | 1 2 3 4 |")));
    ASSERT_FALSE(Model().RulesCheckResult_ErrorArray_MeasureDVSum.empty());
    const int32_t measure = Model().RulesCheckResult_ErrorArray_MeasureDVSum[0];
    Send(msg::MyWMProc_HealthCheckupDblClick, rcreMeasureDVSum, 0);
    ASSERT_EQ(Model().HealthCheckup_IndicatorForItemClicked_PageRectArray.size(), 1u);
    const TrecVyx4RectAtPage r = Model().HealthCheckup_IndicatorForItemClicked_PageRectArray[0];
    const TGPRectF notes = Model().Measure_GetBounds_Note(measure);
    EXPECT_FLOAT_EQ(r.Rect.X, notes.X);
    EXPECT_FLOAT_EQ(r.Rect.Width, notes.Width);
    EXPECT_FLOAT_EQ(Form->ScorePanel->GetViewScale(), 2.0f);

    for (const intptr_t beyond : {intptr_t(-1), intptr_t(Model().RulesCheckResult_ErrorArray_MeasureDVSum.size())}) {
        Send(msg::MyWMProc_HealthCheckupDblClick, rcreMeasureDVSum, 0);
        Send(msg::MyWMProc_HealthCheckupDblClick, rcreMeasureDVSum, beyond);
        EXPECT_TRUE(Model().HealthCheckup_IndicatorForItemClicked_PageRectArray.empty()) << beyond;
    }
    Send(msg::MyWMProc_HealthCheckupDblClick, rcreMeterChange, 0);
    EXPECT_TRUE(Model().HealthCheckup_IndicatorForItemClicked_PageRectArray.empty()) << "a kind without a place";
}

// Every number with every edge value, in every mode, with and without a document: a
// message never crashes the window and never changes the text outside its own rules.
TEST_F(MainWindowMessagesTest, EveryMessageWithOddValuesIsSafe)
{
    const uint32_t numbers[] = {msg::MyMsg_UpdatePlayStatus,
                                msg::MyWM_FloatToolPageControlChange,
                                msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick,
                                msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown,
                                msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp,
                                msg::MyWM_FloatToolPageExtend_Change_ButtonClick,
                                msg::MyWM_FloatToolPagePage_Change_ButtonClick,
                                msg::MyWM_FloatToolPageLayout_Change_ButtonClick,
                                msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External,
                                msg::MyWM_FloatToolFormHide,
                                msg::MyWM_AdjustAW_Mouse,
                                msg::MyWM_AdjustAW_Key,
                                msg::MyWM_OperatingInstructionFormHide,
                                msg::MyWM_QuickStartFormHide,
                                msg::MyWM_TaoDiToolFormHide,
                                msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown,
                                msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick,
                                msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close,
                                msg::MyWMProc_HealthCheckupDblClick,
                                msg::MyWM_AttachmentsTool_ButtonClick,
                                msg::MyWM_AdjustFontSize_ButtonClick};
    const intptr_t values[] = {-1, 0, 5, 99, 0x10000, INTPTR_MAX};
    size_t asked = 0;
    for (const bool bLoaded : {false, true}) {
        if (bLoaded)
            Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
        for (const TVyx4EditMode mode : {emExtend, emPage, emLayout}) {
            for (const uint32_t n : numbers)
                for (const intptr_t w : values)
                    for (const intptr_t l : {intptr_t(-2), intptr_t(0), intptr_t(4)}) {
                        Form->SetEditMode(mode);
                        // A real special-text character with no note highlighted asks for one.
                        const bool bAsks = n == msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External &&
                                           mode == emExtend && w == 0 && l >= 0 && Form->GetSimpleBuffer() &&
                                           !Model().Highlight_IsBasic();
                        if (bAsks) {
                            ExpectMessageBox(false, QStringLiteral("请首先选中要操作的对象"));
                            ++asked;
                        }
                        EXPECT_TRUE(Send(n, w, l)) << n;
                    }
        }
    }
    EXPECT_EQ(MessageBoxes.size(), asked) << "the ocarina box shows only for its own numbers outside standard mode";
}

} // namespace

// The move buttons of the floating tool window's extend and layout pages, clicked with the
// page's choices ("位置"/"大小", "微调"/"粗调"), do what the arrow key with the matching
// shift keys does to the highlighted attachment; a size step a symbol has no size for
// (Left and Right on a text) changes nothing.
TEST_F(MainWindowMessagesTest, TheToolWindowsMoveButtonsFollowItsChoices)
{
    const QString doc = kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")), QStringLiteral(".Attachments"),
        {QStringLiteral("Text@@3(0.00,-8.00) = AttachText1, ABCDEFGH, {}, [], $FF000000, True, False"),
         QStringLiteral("Arc@@5(0.00,-1.00) = Full, 0, 10.00, 0.00, 0, False, 0, True")});
    TVyx4FormFloatTool *tool = FloatTool_Create(Form.get());
    ASSERT_NE(tool, nullptr);
    tool->KeySink = [this](uint16_t AKey, TShiftState AShift) { Form->Messages().MySendKey(AKey, AShift); };
    enum Kind { Text_, Arc_ };
    struct Case
    {
        int Page; // 1 extend, 3 layout
        Kind Symbol;
        int Size, Coarse, Direction;
        uint16_t Key; // 0: nothing happens
        TShiftState Shift;
    };
    const Case cases[] = {
        {1, Text_, 0, 0, 1, VK_UP, 0},
        {1, Text_, 0, 1, 3, VK_LEFT, ssShift},
        {1, Text_, 1, 0, 1, VK_UP, ssAlt},
        {1, Text_, 1, 1, 2, VK_DOWN, ssAlt | ssShift},
        {1, Text_, 1, 0, 3, 0, 0},
        {1, Text_, 1, 1, 4, 0, 0},
        {1, Arc_, 1, 0, 4, VK_RIGHT, ssCtrl},
        {1, Arc_, 1, 1, 3, VK_LEFT, ssCtrl | ssShift},
        {1, Arc_, 0, 1, 2, VK_DOWN, ssShift},
        {3, Text_, 0, 0, 2, VK_DOWN, 0},
        {3, Text_, 0, 1, 1, VK_UP, ssShift},
        {3, Text_, 1, 0, 4, VK_RIGHT, ssCtrl},
        {3, Text_, 1, 1, 3, VK_LEFT, ssCtrl | ssShift},
    };
    KvRadioGroup *const sizes[] = {nullptr, tool->rdgPositionOrSize_Extend, nullptr, tool->rdgPositionOrSize_Layout};
    KvRadioGroup *const coarse[] = {nullptr, tool->rdgFineOrBigger_Extend, nullptr, tool->rdgFineOrBigger_Layout};
    const TVyx4EditMode modes[] = {emStandard, emExtend, emPage, emLayout};
    // Loads the document in the page's mode with the symbol highlighted.
    const auto prepare = [&](const Case &c) {
        Load(doc);
        Form->Tools().Operation_ShowFloatTool(true);
        tool->PageControlEditMode->setCurrentIndex(c.Page);
        QApplication::processEvents();
        // The page shown (already shown: no change to report) sets the mode.
        Form->SetEditMode(modes[c.Page]);
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (c.Symbol == Text_ ? Model().Attach_IsAttachText(a) : Model().Attach_IsAttachArc(a))
                HighlightAttachSymbol(a);
        ASSERT_TRUE(Model().Highlight_IsAttach());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.Page << " symbol " << c.Symbol << " size " << c.Size
                                        << " coarse " << c.Coarse << " direction " << c.Direction);
        prepare(c);
        const QString before = Text();
        QString byKey = before;
        if (c.Key) {
            Form->Messages().MySendKey(c.Key, c.Shift);
            byKey = Text();
            prepare(c);
        }
        sizes[c.Page]->SetItemIndex(c.Size);
        coarse[c.Page]->SetItemIndex(c.Coarse);
        QTest::mouseClick(tool->MoveButton(c.Page, c.Direction), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Text().toStdString(), byKey.toStdString());
    }
    sizes[1]->SetItemIndex(0);
    coarse[1]->SetItemIndex(0);
    sizes[3]->SetItemIndex(0);
    coarse[3]->SetItemIndex(0);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// A dialog that changes display colours ("应用") has the window repaint the score; the
// text is not compiled again.
TEST_F(MainWindowMessagesTest, ADialogsRedrawRequestRepaintsWithoutACompile)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    kvtest::ProfileMarks marks;
    KvRedrawMainWindow();
    EXPECT_EQ(marks.Count("Enter-Redraw_Fast"), 1);
    EXPECT_EQ(marks.Count("Enter-SetCompiled"), 0);
}

// A music-font symbol clicked on the floating tool window goes onto the highlighted note as
// an extend symbol, one undo step; with nothing highlighted it asks for a note and changes nothing.
TEST_F(MainWindowMessagesTest, AnExtendSymbolClickedOnTheToolWindowGoesOntoTheHighlightedNote)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 | 4 $ ")));
    Form->SetEditMode(emExtend);
    HighlightBasicSymbol(1);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    Send(msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core, 3, (intptr_t(7) << 16) | 0xF00C);
    const QString after = Text();
    EXPECT_TRUE(after.contains(QStringLiteral("Extend@")) && after.contains(QStringLiteral("\\xf00c"), Qt::CaseInsensitive))
        << after.toStdString();
    ExpectOneUndoStep(before, undo);

    // Nothing highlighted in extend mode: nothing to hang it on.
    Form->SetHighlight(TrecVyx4Highlight());
    Form->Redraw_Fast(false);
    const QString unchanged = Text();
    ExpectMessageBox(true, QStringLiteral("请首先选中要操作的对象"));
    Send(msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core, 3, 0xF00C);
    EXPECT_EQ(Text(), unchanged);
}

namespace {

// A character clicked on the floating tool window's special-text pages goes onto the
// highlighted note, or the note at the caret, as a special text in that page's font, one
// undo step, the new text highlighted; with nothing to take it the window asks for a note.
TEST_F(MainWindowMessagesTest, ASpecialTextCharacterClickedOnTheToolWindowGoesOntoTheNote)
{
    const auto external = msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External;
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 | 4 $ ")));
    Form->SetEditMode(emExtend);
    HighlightBasicSymbol(1);
    QString before = Text();
    int32_t undo = UndoSteps();
    Send(external, 1, 'A' - 33); // "特殊文字4"
    EXPECT_EQ(Attachments().toStdString(), "Text@1,2(-2.50,0.00) = AttachText4, A, {}, [], $FF000000, True, False");
    ASSERT_TRUE(Model().Highlight_IsAttach());
    EXPECT_EQ(Model().Attach_GetBasicIndex(Model().Highlight_GetAttachIndex()), 1);
    EXPECT_EQ(AttachTextRead(Model().Highlight_GetAttachIndex()), std::make_pair(fuAttachText4, QStringLiteral("A")));
    ExpectOneUndoStep(before, undo);

    // Standard mode: the note left of the caret; page 0 is the third special text's font.
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 | 4 $ ")));
    Form->SetEditMode(emStandard);
    PlaceCaret(2, true);
    before = Text();
    undo = UndoSteps();
    Send(external, 0, '~' - 33);
    EXPECT_EQ(Attachments().toStdString(), "Text@1,3(-2.50,0.00) = AttachText3, ~, {}, [], $FF000000, True, False");
    ExpectOneUndoStep(before, undo);

    // Nothing highlighted in extend mode: nothing to hang it on.
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 | 4 $ ")));
    Form->SetEditMode(emExtend);
    Form->SetHighlight(TrecVyx4Highlight());
    Form->Redraw_Fast(false);
    before = Text();
    undo = UndoSteps();
    ExpectMessageBox(true, QStringLiteral("请首先选中要操作的对象"));
    Send(external, 0, 0);
    ExpectNoChange(before, undo);

    // A page or a button the window does not have: nothing, and no question.
    HighlightBasicSymbol(1);
    for (const auto &[k, i] : {std::pair<intptr_t, intptr_t>{2, 0}, {-1, 0}, {0, -1}, {0, 94}, {1, 0x10000 + 32}}) {
        Send(external, k, i);
        EXPECT_EQ(Text(), before) << k << " " << i;
    }
    EXPECT_EQ(UndoSteps(), undo);
}

// Every character of a page reads back as that one character in the page's font, braces,
// commas, quotes and the backslash included: the character is the glyph, never code.
TEST_F(MainWindowMessagesTest, EverySpecialTextCharacterReadsBackAsItself)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 | 4 $ ")));
    Form->SetEditMode(emStandard);
    PlaceCaret(0, true);
    const QString before = Text();
    for (int i = 0; i < 94; ++i) {
        const QChar c(char16_t(i + 33));
        Send(msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 0, i);
        ASSERT_EQ(Model().Attach_GetCount() > 0 ? Model().Attach_GetSymbolType(0) : sbstNone, sbstAttachText)
            << QString(c).toStdString() << ": " << Attachments().toStdString();
        EXPECT_EQ(AttachTextRead(0), std::make_pair(fuAttachText3, QString(c)))
            << QString(c).toStdString() << ": " << Attachments().toStdString();
        Form->ViewCommands().Operation_Undo();
        ASSERT_EQ(Text(), before);
    }
}

// The click gives what the special-text dialog gives for that character in that font (a
// comma and a backslash are spelled by another escape of the same character).
TEST_F(MainWindowMessagesTest, AClickedSpecialTextCharacterIsWhatTheDialogMakesOfIt)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 | 4 $ ")));
    Form->SetEditMode(emExtend);
    for (const char c : {'A', '7', '#', '{', '}', '"', '|', '$', '(', ',', '\\'}) {
        SCOPED_TRACE(c);
        HighlightBasicSymbol(1);
        Send(msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 1, c - 33);
        const QString clicked = Text();
        const auto clickedRead = AttachTextRead(0);
        Form->ViewCommands().Operation_Undo();
        HighlightBasicSymbol(1);
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachText"))
            .Set(QStringLiteral("btnedText"), QString(QChar(char16_t(c))))
            .Set(QStringLiteral("cbbFontUsage"), int(fuAttachText4) - 1)
            .OK();
        EXPECT_TRUE(Form->Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog());
        EXPECT_EQ(AttachTextRead(0), clickedRead);
        if (c != ',' && c != '\\') {
            EXPECT_EQ(Text().toStdString(), clicked.toStdString());
        }
        Form->ViewCommands().Operation_Undo();
    }
}

} // namespace
