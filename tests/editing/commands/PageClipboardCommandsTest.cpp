// Copy, cut and paste of page symbols in page mode on the real window, by their keys: the
// page clipboard (kind 2), its exchange with another running copy, the paste onto the
// current page and undo.
#include "shell/MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "gui/KvNotBuilt.h"
#include "model/Vyx4.Buffer.ClipboardStream.h"
#include "platform/shell/InstanceChannel.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "notation/Vyx4.ABC.SectionPage.h"

#include <QElapsedTimer>

#include <memory>
#include <utility>
#include <vector>

namespace {

using kvtest::MainWindowDoc;

const char *const PageClip_Memo = "Memo@1,20.00,30.00 = 80.0, Memo2, AlignLeft, False, 你好";

class PageClipboardCommandsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (!Form->Clipboard().Channel()) {
            ASSERT_TRUE(Form->Clipboard().StartExchange());
        }
        Peer = std::make_unique<plat::shell::InstanceChannel>(QString(), QStringLiteral("pagePeer"), 255);
        Peer->SetHandler([this](uint32_t AKind, const QByteArray &AData) { Received.emplace_back(AKind, AData); });
        ASSERT_TRUE(Peer->Listen());
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        Peer.reset();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<plat::shell::InstanceChannel> Peer; // another running copy
    std::vector<std::pair<uint32_t, QByteArray>> Received;
    QStringList Reports;

    void LoadTwoPagesWithMemo()
    {
        Load(kvtest::WithSectionLines(MainWindowDoc(kvtest::MainWindowTwoPageVoice()), QStringLiteral(".Page"),
                                      {QString::fromUtf8(PageClip_Memo)}));
        Form->SetEditMode(emPage);
        ASSERT_EQ(Model().PageBuffer_GetCount(), 1);
        ASSERT_GE(Model().GetPagesCount(), 2);
    }
    void HighlightPageSymbol(int32_t AIndex)
    {
        TrecVyx4Highlight h;
        h.InitializeToPage(AIndex);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    void Press(int AKey) { Key(Form->ScorePanel, AKey, Qt::ControlModifier); }
    // The page symbols as their items: page (from 0) and place.
    std::vector<TrecVyx4PagePos> Places()
    {
        std::vector<TrecVyx4PagePos> out;
        for (int32_t i = 0; i < Model().PageBuffer_GetCount(); ++i)
            if (const TrecVyx4SectionItem_Page *item = Model().GetSectionItemPtr_Page(i))
                out.push_back(item->Header.Location);
        return out;
    }
    QString PageClipboard() { return Model().InternalStatus.ClipBoardData_PageMode.ABCText; }
    // Lets the sockets deliver for a while (or until something arrived).
    void Settle(bool bUntilReceived)
    {
        QElapsedTimer t;
        t.start();
        while (!(bUntilReceived && !Received.empty()) && t.elapsed() < (bUntilReceived ? 2000 : 300))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// Ctrl+C copies the highlighted text box without touching the text and sends kind 2;
// Ctrl+V puts it on the current page at the same place (on its own page a little lower
// right), highlighted, in one undo step that undo takes back.
TEST_F(PageClipboardCommandsTest, CopyAndPasteOntoTheCurrentPage)
{
    LoadTwoPagesWithMemo();
    HighlightPageSymbol(0);
    const QString before = Text();
    const int32_t steps = UndoSteps();
    Press(Qt::Key_C);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(UndoSteps(), steps) << "a copy takes no undo step";
    const QString copied = PageClipboard();
    ASSERT_FALSE(copied.isEmpty());
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Memo@1,"))) << copied.toStdString();
    Settle(true);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].first, uint32_t(ckPageMode));
    TrecVyx4ClipBoardData_PageMode arrived;
    ASSERT_TRUE(ClipBoardData_FromMemeoryStream(Received[0].second.constData(), Received[0].second.size(), arrived));
    EXPECT_EQ(arrived.ABCText, copied);

    struct Case
    {
        int32_t Page;
        float X, Y;
    };
    const Case cases[] = {{1, 20.0f, 30.0f}, {0, 25.0f, 35.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Page);
        Model().InternalStatus.CurrPageIndexForPageMode = c.Page;
        const int32_t stepsBefore = UndoSteps();
        const QString textBefore = Text();
        Press(Qt::Key_V);
        const std::vector<TrecVyx4PagePos> places = Places();
        ASSERT_EQ(places.size(), 2u);
        EXPECT_EQ(places[1].PageIndex, c.Page);
        EXPECT_NEAR(places[1].PosAtPage.X, c.X, 0.01f);
        EXPECT_NEAR(places[1].PosAtPage.Y, c.Y, 0.01f);
        EXPECT_TRUE(Model().Highlight_IsPage());
        EXPECT_EQ(Model().Highlight_GetPageSymbolIndex(), 1) << "the pasted symbol is highlighted";
        EXPECT_TRUE(Text().contains(QStringLiteral("你好")));
        // The undo list counts its redo steps too: after an undo only one text comes back.
        if (&c == &cases[0]) {
            EXPECT_EQ(UndoSteps(), stepsBefore + 1);
        }
        ASSERT_TRUE(Form->ViewCommands().Operation_Undo());
        EXPECT_EQ(Text(), textBefore);
        EXPECT_EQ(Places().size(), 1u);
        Form->SetEditMode(emPage);
    }
    Settle(false);
    EXPECT_EQ(Received.size(), 1u) << "a paste sends nothing";
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// Ctrl+X removes the symbol in one undo step and fills the clipboard, sending nothing;
// a paste brings it back. Nothing highlighted, or another mode, changes nothing.
TEST_F(PageClipboardCommandsTest, CutRemovesInOneStepAndNothingHighlightedDoesNothing)
{
    LoadTwoPagesWithMemo();
    const QString original = Text();

    // Nothing highlighted: no clipboard, no change.
    Form->SetHighlight(TrecVyx4Highlight());
    Press(Qt::Key_C);
    Press(Qt::Key_X);
    EXPECT_TRUE(PageClipboard().isEmpty());
    EXPECT_EQ(Text(), original);
    Press(Qt::Key_V);
    EXPECT_EQ(Text(), original) << "an empty page clipboard pastes nothing";

    HighlightPageSymbol(0);
    const int32_t steps = UndoSteps();
    Press(Qt::Key_X);
    EXPECT_TRUE(Places().empty());
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_FALSE(Model().Highlight_IsPage());
    ASSERT_FALSE(PageClipboard().isEmpty());
    Settle(false);
    EXPECT_TRUE(Received.empty()) << "a cut sends nothing";

    Model().InternalStatus.CurrPageIndexForPageMode = 1;
    Press(Qt::Key_V);
    const std::vector<TrecVyx4PagePos> places = Places();
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].PageIndex, 1);
    EXPECT_NEAR(places[0].PosAtPage.X, 20.0f, 0.01f);

    // The page clipboard is page mode's only: standard mode pastes its own.
    Form->SetEditMode(emStandard);
    const QString pasted = Text();
    ExpectMessageBox(true);
    EXPECT_FALSE(Form->Clipboard().Operation_Clipboard_Paste());
    EXPECT_EQ(Text(), pasted);
}

// A page symbol copied in another copy arrives as kind 2 and pastes here.
TEST_F(PageClipboardCommandsTest, AReceivedPageSymbolPastesHere)
{
    LoadTwoPagesWithMemo();
    TrecVyx4ClipBoardData_PageMode sent;
    sent.ABCText = QStringLiteral("Memo@2,40.00,50.00 = 60.0, Memo1, AlignLeft, False, from afar");
    ASSERT_TRUE(plat::shell::InstanceChannel::Send(Form->Clipboard().Channel()->SocketFile(), ckPageMode,
                                                   ClipBoardData_ToMemeoryStream(sent)));
    QElapsedTimer t;
    t.start();
    while (PageClipboard().isEmpty() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(PageClipboard(), sent.ABCText);
    Model().InternalStatus.CurrPageIndexForPageMode = 0;
    Press(Qt::Key_V);
    const std::vector<TrecVyx4PagePos> places = Places();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[1].PageIndex, 0);
    EXPECT_NEAR(places[1].PosAtPage.X, 40.0f, 0.01f);
    EXPECT_TRUE(Text().contains(QStringLiteral("from afar")));
}

// The standard paste key reaches the paste command: with nothing copied it says why.
TEST_F(PageClipboardCommandsTest, CtrlVInStandardModeRunsThePasteCommand)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    Model().InternalStatus.ClipBoardData_StandardMode.Clear();
    PlaceCaret(2, true);
    const QString before = Text();
    ExpectMessageBox(true);
    Key(Form->ScorePanel, Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(MessageBoxes.empty());
    EXPECT_EQ(MessageBoxes.back().Text,
              QStringLiteral("欲在标准模式下粘贴基本符号，必须首先在标准模式下进行过复制或者剪切操作，并且选区必须是空的."));
    EXPECT_EQ(Text(), before);

    // Copied first, the same key pastes the notes at the caret in one step.
    TrecVyx4Selection s;
    s.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(1, true));
    Form->SetSelection(s);
    Key(Form->ScorePanel, Qt::Key_C, Qt::ControlModifier);
    PlaceCaret(2, true);
    const int32_t steps = UndoSteps();
    Key(Form->ScorePanel, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(VoiceSection().simplified(), QStringLiteral("1 2 3 1 2 $"));
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

} // namespace
