// The clipboard commands on a real window, and the exchange of clipboards between running
// copies over real local sockets: the window and two more copies' channels in one
// process, in the test's own runtime folder.
#include "shell/MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "model/Vyx4.Buffer.ClipboardStream.h"
#include "platform/shell/InstanceChannel.h"
#include "shell/frmVyx4Main.ViewCommands.h"

#include "gui/KvDialogSeam.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "dialogs/frmOperationHint.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <utility>
#include <vector>

namespace {

using kvtest::MainWindowDoc;

// A document with verse and attachment lines.
QString ClipCmd_Doc(const QString &AVoice, const QStringList &AWords = {}, const QStringList &AAttachments = {})
{
    // The output of the first insertion is the input of the second, so one text carries both
    // sections and can go straight to Load.
    const QString text = kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Words"), AWords);
    return kvtest::WithSectionLines(text, QStringLiteral(".Attachments"), AAttachments);
}

// Another running copy: its channel and what it received.
struct ClipCmd_Peer
{
    explicit ClipCmd_Peer(const QString &AName)
        : Channel(std::make_unique<plat::shell::InstanceChannel>(QString(), AName, 255))
    {
        // The handler keeps the address of this peer, so a peer has to stay where it was
        // constructed; a moved one would still fill the list of the old object. It is set before
        // Listen, so no frame can come in without a receiver.
        Channel->SetHandler([this](uint32_t AKind, const QByteArray &AData) { Received.emplace_back(AKind, AData); });
        // A fatal assertion cannot be used in a constructor, so a failed listen is recorded and
        // the test body still runs.
        EXPECT_TRUE(Channel->Listen());
    }
    std::unique_ptr<plat::shell::InstanceChannel> Channel;
    // Kind and payload in order of arrival. DrainPeer relies on this order when it looks for its
    // marker at the back.
    std::vector<std::pair<uint32_t, QByteArray>> Received;
};

class ClipboardCommandsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The program's start listens from the form's creation; the fixture's window is
        // made without it.
        if (!Clip().Channel()) {
            // Reached only when there is no channel yet, so the exchange is not started twice. A
            // fatal failure in SetUp makes the test framework skip the test body.
            ASSERT_TRUE(Clip().StartExchange());
        }
    }

    TFormVyx4Main_Clipboard &Clip() { return Form->Clipboard(); }

    // The text between the ".Voice" line and the blank line before ".Words", exactly as saved,
    // with its blanks. The 7 is the length of ".Voice" plus its "\r". Both markers have to be in
    // the text, and ".Words" has to be the section that follows.
    QString Voice() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Words"));
        return t.mid(from, to - from);
    }
    // ANext is given with its leading "\r\r", which keeps the blank line between the sections out
    // of the result. It is searched from the start of the text, so it must not occur before AName.
    QString Section(const char *AName, const char *ANext) const
    {
        const QString t = Text();
        const QString name = QLatin1String(AName) + u'\r';
        const qsizetype from = t.indexOf(name) + name.size();
        return t.mid(from, t.indexOf(QLatin1String(ANext)) - from);
    }
    // Gives -1 while there is no undo buffer. The tests compare it with a value taken just before
    // the command, not with fixed counts.
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }

    // Both ends are included: the range runs from the left side of AFrom to the right side of ATo,
    // so Select(0, 2) covers the three symbols 0, 1 and 2.
    void Select(int32_t AFrom, int32_t ATo)
    {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    // Lets the sockets deliver until the test holds; the bound only ends a failing test.
    template <class TDone> static void WaitFor(TDone ADone)
    {
        // A timeout is not reported from here. After 10000 ms the loop simply ends, so the caller
        // has to check its condition again.
        QElapsedTimer t;
        t.start();
        while (!ADone() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Returns once every frame sent to APeer before this call has been handled: a marker
    // frame sent now is taken after them (connections are accepted and read in the
    // order they came), and it is not left in the peer's list.
    static void DrainPeer(ClipCmd_Peer &APeer)
    {
        // The marker has to differ from the kinds the window sends, or a real frame would end the
        // wait too early and be removed in its place.
        constexpr uint32_t marker = 255;
        // The peer may already hold frames, so growth is measured from here. If a late frame from
        // the window comes in first, the list grows but its last kind is not the marker, and the
        // wait goes on. That frame stays in the list, where the caller's check for emptiness finds
        // it.
        const size_t before = APeer.Received.size();
        ASSERT_TRUE(plat::shell::InstanceChannel::Send(APeer.Channel->SocketFile(), marker, QByteArray("drain")));
        WaitFor([&] { return APeer.Received.size() > before && APeer.Received.back().first == marker; });
        // The wait may have run out, and back() on an empty vector is undefined, so emptiness is
        // ruled out before the last entry is read.
        ASSERT_FALSE(APeer.Received.empty());
        ASSERT_EQ(APeer.Received.back().first, marker);
        APeer.Received.pop_back();
    }

    // Another copy sends to the window.
    void SendToWindow(uint32_t AKind, const QByteArray &AData)
    {
        // A failed assertion leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(Clip().Channel(), nullptr) << "the window listens from its creation";
        ASSERT_TRUE(plat::shell::InstanceChannel::Send(Clip().Channel()->SocketFile(), AKind, AData));
    }

    // A reference into the model, so it shows each later change of the clipboard. A test that
    // needs the old content has to take a copy.
    const TrecVyx4ClipBoardData_StandardMode &Standard() { return Model().InternalStatus.ClipBoardData_StandardMode; }
};

const QStringList ClipCmd_Words{QStringLiteral("W1@1,1:"), QString::fromUtf8("天 地 人")}; // on the three copied notes
// The position 1,2 is the second symbol of the voice, basic index 1. The tests below look for the
// attachment at that index.
const QStringList ClipCmd_Attachment{QStringLiteral("Text@1,2(-2.50,0.00) = AttachText1, a")};

TEST_F(ClipboardCommandsTest, ACopyReachesEveryOtherCopyAndArrivesWhole)
{
    // Both peers have to be listening before the copy is made, so that the window finds them when
    // it sends.
    ClipCmd_Peer a(QStringLiteral("peerA")), b(QStringLiteral("peerB"));
    Load(ClipCmd_Doc(QStringLiteral("1 2 3 4 $"), ClipCmd_Words, ClipCmd_Attachment));
    Select(0, 2);
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Clip().Operation_ClipBoard_StandardMode_Copy());
    // Copying empties the selection but leaves the document alone, so no undo step may appear.
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(UndoCount(), undo);
    WaitFor([&] { return !a.Received.empty() && !b.Received.empty(); });
    ASSERT_EQ(a.Received.size(), 1u);
    ASSERT_EQ(b.Received.size(), 1u);
    EXPECT_EQ(a.Received[0].first, uint32_t(ckStandardMode));
    EXPECT_EQ(a.Received[0].second, b.Received[0].second);
    // The payload is the serialized form of the window's own clipboard, byte for byte. Comparing
    // with the serializer keeps the format itself out of this test.
    EXPECT_EQ(a.Received[0].second, ClipBoardData_ToMemeoryStream(Standard()));
    // Only the two others: the window never sends to itself.
    EXPECT_EQ(Clip().Clipboard_CopyDataToExternalWindow(ckStandardMode), 2);
    // The result counts the copies reached. Kind 4 reaches none, although both peers are still
    // listening.
    EXPECT_EQ(Clip().Clipboard_CopyDataToExternalWindow(4), 0);

    // In another copy (the window with a new document) the paste holds all of it.
    const QByteArray sent = a.Received[0].second;
    Load(ClipCmd_Doc(QStringLiteral("5 6 $")), QStringLiteral("other.vyxabc"));
    // Emptied so that the wait below can end only through the arriving frame and not through what
    // the earlier copy left behind.
    Model().InternalStatus.ClipBoardData_StandardMode.Clear();
    SendToWindow(ckStandardMode, sent);
    WaitFor([&] { return !Standard().IsEmpty(); });
    EXPECT_EQ(Standard().BasicSymbolCount, 3);
    EXPECT_EQ(Standard().NoteCount, 3); // counted on arrival
    SetCaret(1, true);
    ASSERT_TRUE(Clip().Operation_Clipboard_Paste());
    // The two blanks after 6 belong to the expected text, because Voice() does not normalize
    // blanks.
    EXPECT_EQ(Voice(), QStringLiteral("5 6  1 2 3 $"));
    EXPECT_TRUE(Section(".Attachments", "\r\r.Page").contains(QStringLiteral("AttachText1, a"))) << Text().toStdString();
    EXPECT_TRUE(Section(".Words", "\r\r.Attachments").contains(QString::fromUtf8("天 地 人"))) << Text().toStdString();
}

TEST_F(ClipboardCommandsTest, AReceivedCopyKeepsLaterVersesOnTheirNotes)
{
    // Copy two notes here and hand them over as another copy would.
    Load(ClipCmd_Doc(QStringLiteral("1 2 $")));
    Select(0, 1);
    ASSERT_TRUE(Clip().Operation_ClipBoard_StandardMode_Copy());
    // The bytes come straight from the serializer, so this test needs no second channel to catch
    // them.
    const QByteArray sent = ClipBoardData_ToMemeoryStream(Standard());

    // The verse starts at the second note, so it lies on 6 and 7, basic indexes 1 and 2, and the
    // note 5 before it has no word.
    Load(ClipCmd_Doc(QStringLiteral("5 6 7 $"), {QStringLiteral("W1@1,2:"), QStringLiteral("x y")}),
         QStringLiteral("other.vyxabc"));
    Form->ViewCommands().SetLyricLockMode(1); // verses stay on their notes
    SendToWindow(ckStandardMode, sent);
    WaitFor([&] { return !Standard().IsEmpty(); });
    ASSERT_EQ(Standard().NoteCount, 2);
    SetCaret(0, false);
    // The caret is left of the first note, so the two pasted notes go in front of 5 and move the
    // note 6 from index 1 to index 3.
    ASSERT_TRUE(Clip().Operation_Clipboard_Paste());
    // The verse stays on the notes 6 and 7, now two further on.
    EXPECT_EQ(Model().Lyric_GetBasicIndexRangeFromVerseBufferIndex(0).StartIndex, 3) << Text().toStdString();
}

TEST_F(ClipboardCommandsTest, OtherKindsAndBrokenStreamsChangeNothingOrClear)
{
    Load(ClipCmd_Doc(QStringLiteral("1 2 3 $")));
    Select(0, 1);
    ASSERT_TRUE(Clip().Operation_ClipBoard_StandardMode_Copy());
    const QString before = Standard().ABCText_VoiceSection;
    // The window's own receiver, counted, so the test knows when the frame was taken.
    int32_t received = 0;
    // This replaces the window's own handler, so it has to pass each frame on to MyCopyDataMsg
    // itself; otherwise the clipboard would stay unchanged whatever was sent.
    Clip().Channel()->SetHandler([this, &received](uint32_t AKind, const QByteArray &AData) {
        ++received;
        Clip().MyCopyDataMsg(AKind, AData);
    });
    SendToWindow(5, QByteArray(4, '\0'));
    // An ignored frame leaves no trace in the clipboard, so the counter is the only sign that it
    // was handled. Without it the checks below could pass before the frame arrived.
    WaitFor([&] { return received == 1; });
    ASSERT_EQ(received, 1);
    EXPECT_EQ(Standard().ABCText_VoiceSection, before);
    EXPECT_EQ(Standard().BasicSymbolCount, 2);
    // A stream that ends early clears that clipboard.
    SendToWindow(ckStandardMode, QByteArray("\x03\x00\x00\x00\x09\x00\x00\x00", 8));
    // Here the change is its own signal: the clipboard held two symbols up to now, so it becomes
    // empty only when the broken stream has been handled.
    WaitFor([&] { return Standard().IsEmpty(); });
    EXPECT_TRUE(Standard().IsEmpty());
    EXPECT_TRUE(Standard().ABCText_VoiceSection.isEmpty());
}

TEST_F(ClipboardCommandsTest, CutChangesTheTextInOneStepAndSendsNothing)
{
    ClipCmd_Peer a(QStringLiteral("peerA"));
    Load(ClipCmd_Doc(QStringLiteral("1 2 3 $")));
    Select(0, 1);
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Clip().Operation_Clipboard_Cut());
    EXPECT_EQ(Voice(), QStringLiteral("3 $"));
    EXPECT_EQ(UndoCount(), undo + 1);
    // A cut fills the window's own clipboard just as a copy does. It differs from a copy in what
    // the peers get, which is checked next.
    EXPECT_EQ(Standard().ABCText_VoiceSection, QStringLiteral("1 2"));
    // That nothing was sent cannot be waited for. The marker gives a fixed point instead: a frame
    // sent by the cut would have been taken before it.
    DrainPeer(a);
    EXPECT_TRUE(a.Received.empty());
}

TEST_F(ClipboardCommandsTest, NothingSelectedShowsTheMessageAndSendsNothing)
{
    ClipCmd_Peer a(QStringLiteral("peerA"));
    Load(ClipCmd_Doc(QStringLiteral("1 2 3 $")));
    SetCaret(1, true);
    // Copy and cut share one signature, so a table of member pointers runs the same checks on
    // both, each with its own message.
    const struct {
        bool (TFormVyx4Main_Clipboard::*Command)();
        QString Message;
    } cases[] = {
        {&TFormVyx4Main_Clipboard::Operation_ClipBoard_StandardMode_Copy,
         QStringLiteral("欲在标准模式下复制(拷贝)若干连续符号, 需要先选中这些符号.\r\n在标准模式下鼠标拖动可形成选区.")},
        {&TFormVyx4Main_Clipboard::Operation_ClipBoard_StandardMode_Cut,
         QStringLiteral("欲在标准模式下剪切若干连续符号, 需要先选中这些符号.\r\n在标准模式下鼠标拖动可形成选区.")},
    };
    for (const auto &c : cases) {
        // Announced before the call, because the box comes up while the command is still running.
        ExpectMessageBox(true);
        // The inner parentheses are needed: a call binds tighter than ".*", so the member pointer
        // has to be joined to its object first.
        EXPECT_FALSE((Clip().*c.Command)());
        ASSERT_FALSE(MessageBoxes.empty());
        EXPECT_EQ(MessageBoxes.back().Text, c.Message);
    }
    // Outside standard mode: silent.
    const size_t boxes = MessageBoxes.size();
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Clip().Operation_ClipBoard_StandardMode_Copy());
    EXPECT_FALSE(Clip().Operation_ClipBoard_StandardMode_Cut());
    EXPECT_EQ(MessageBoxes.size(), boxes);
    // One drain at the end covers all four refused calls, since it comes after the last of them.
    DrainPeer(a);
    EXPECT_TRUE(a.Received.empty());
}

TEST_F(ClipboardCommandsTest, OneSymbolsAttachmentsCopyAsKindThreeAndPasteOntoAnother)
{
    ClipCmd_Peer a(QStringLiteral("peerA"));
    Load(ClipCmd_Doc(QStringLiteral("1 2 3 $"), {}, ClipCmd_Attachment));
    // In extend mode the general copy command works on the highlighted symbol and not on a
    // selection, so the frame carries the attachments kind.
    Form->SetEditMode(emExtend);
    TrecVyx4Highlight h;
    h.InitializeToBasic(1);
    Form->SetHighlight(h);
    ASSERT_TRUE(Clip().Operation_Clipboard_Copy());
    WaitFor([&] { return !a.Received.empty(); });
    ASSERT_EQ(a.Received.size(), 1u);
    EXPECT_EQ(a.Received[0].first, uint32_t(ckAttachmentsOfSingleBasicSymbol));
    h.InitializeToBasic(2);
    Form->SetHighlight(h);
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Clip().Operation_Clipboard_Paste());
    EXPECT_EQ(UndoCount(), undo + 1);
    // Two occurrences: the original on symbol 1 and the pasted one on symbol 2. A move instead of
    // a copy would give one.
    EXPECT_EQ(Section(".Attachments", "\r\r.Page").count(QStringLiteral("AttachText1, a")), 2);
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 2);
}

TEST_F(ClipboardCommandsTest, ACopiedBranchPastesAsMainVoiceSymbols)
{
    Load(ClipCmd_Doc(QStringLiteral("1 2 $"), {},
                     {QStringLiteral("Branch@1,2(0.00,0.00) = False, 4, 4, 0, {5 6 | 7}, {}, {}, [UD], False")}));
    Form->SetEditMode(emExtend);
    int32_t branch = -1;
    for (int32_t i = 0; i < Model().Attach_GetCount(); ++i)
        if (Model().Attach_IsAttachBranch(i))
            branch = i;
    // The index stays -1 when no attachment is a branch, and the test must not go on to highlight
    // that.
    ASSERT_GE(branch, 0);
    TrecVyx4Highlight h;
    h.InitializeToAttach(branch);
    Form->SetHighlight(h);
    ASSERT_TRUE(Clip().Operation_CopyAttachBranchToInternalClipboard_Highlight());
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    // The copy was taken in extend mode, but the paste has to go into the main voice at the caret,
    // which needs standard mode.
    Form->SetEditMode(emStandard);
    SetCaret(1, true);
    ASSERT_TRUE(Clip().Operation_Clipboard_Paste());
    EXPECT_EQ(Voice(), QStringLiteral("1 2  5 6 | 7 $"));
}

TEST_F(ClipboardCommandsTest, TheStandardClipboardPastesAsANewBranchAtTheCaretsNote)
{
    Load(ClipCmd_Doc(QStringLiteral("1 2 | 3 $")));
    Select(0, 1);
    ASSERT_TRUE(Clip().Operation_ClipBoard_StandardMode_Copy());
    const QString voice = Voice();
    const int32_t undo = UndoCount();
    // Index 2 is the barline, so this is the left side of the note 3. The new branch is expected
    // to hang there.
    SetCaret(3, false);
    // The steps shown first are switched off (they answer 是).
    ApplicationOptions().OperationHintShowModeArray[ofhtAddLyricVerse_PasteAsAttachBranch] = ohosmNever;
    ASSERT_TRUE(Clip().Operation_PasteAsAttachBranch());
    EXPECT_EQ(Voice(), voice); // the main voice keeps its symbols
    EXPECT_EQ(UndoCount(), undo + 1);
    int32_t branch = -1;
    for (int32_t i = 0; i < Model().Attach_GetCount(); ++i)
        if (Model().Attach_IsAttachBranch(i))
            branch = i;
    ASSERT_GE(branch, 0) << Text().toStdString();
    EXPECT_EQ(Model().Attach_GetBasicIndex(branch), Model().GetCaretEditPos());
    EXPECT_EQ(Model().Attachments_GetItemPtr_FromAttachIndex(branch)->Branch->GetABCText_Voice(), QStringLiteral("1 2"));
}

TEST_F(ClipboardCommandsTest, PasteIntoAnEmptyDocumentKeepsTheVoice)
{
    Load(ClipCmd_Doc(QStringLiteral("1 2 3 $"), {}, ClipCmd_Attachment));
    Select(0, 2);
    ASSERT_TRUE(Clip().Operation_ClipBoard_StandardMode_Copy());
    // Copied by value, because Standard() refers into the model and another document is loaded
    // before the paste. The copy is put back afterwards.
    const TrecVyx4ClipBoardData_StandardMode clip = Standard();
    Load(ClipCmd_Doc(QString()), QStringLiteral("empty.vyxabc"));
    ASSERT_TRUE(Model().Basic_IsEmpty());
    Model().InternalStatus.ClipBoardData_StandardMode = clip;
    ASSERT_TRUE(Clip().Operation_Clipboard_Paste());
    ASSERT_GE(Model().Basic_GetCount(), 3); // the voice may gain its closing Return
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Model().Basic_IsNote(i)) << i;
    // The attachment sat on the second copied note, so in the empty document it has to come out at
    // index 1 again. The caret ends at the last of the three pasted notes, index 2.
    EXPECT_EQ(Model().Attach_GetBasicIndex(0), 1);
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 2);
}

TEST_F(ClipboardCommandsTest, APageOrAnAreaGoesToTheSystemClipboardAsSvgAndBitmap)
{
    // Hints already shown earlier in the process would not come up again, and the count checked at
    // the end would stay 0.
    OperationHint_ResetShownFlags();
    int hints = 0;
    // Answers each modal dialog at once, so the test cannot block on one. The runner holds a
    // reference to the local counter and is therefore removed before the test ends.
    KvSetModalRunner([&hints](QDialog &) {
        ++hints;
        return int(QDialog::Accepted);
    });
    Load(ClipCmd_Doc(QStringLiteral("1 2 3 4 | 5 6 7 1' | 2 3 4 5 | 6 7 1' 2' |]")));
    // The pictures go to the test's own folder unless KV_SAVE_SHOTS names another one where they
    // can be looked at afterwards.
    const QString out = qEnvironmentVariableIsEmpty("KV_SAVE_SHOTS") ? Dir.path() : qEnvironmentVariable("KV_SAVE_SHOTS");
    TrecVyx4RectAtPage page;
    // An invalid area stands for the whole current page, so the expected size of that case is the
    // paper size of the loaded document.
    page.SetToInvalid();
    TrecVyx4RectAtPage area;
    area.Initialize(0, TGPRectF(10.0f, 20.0f, 120.0f, 60.0f));
    const struct {
        const char *Name;
        TrecVyx4RectAtPage Area;
        float Width, Height; // mm
    } cases[] = {{"page", page, DocOptions().Param_Paper.Width, DocOptions().Param_Paper.Height},
                 {"area", area, 120.0f, 60.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared in each pass, so the second case cannot pass on the picture the first one left.
        QGuiApplication::clipboard()->clear();
        const QString before = Text();
        ASSERT_TRUE(Clip().Operation_CopyCurrPageOrSelectionToWindowsClipboard(c.Area));
        EXPECT_EQ(Text(), before);
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        const QImage png = qvariant_cast<QImage>(mime->imageData());
        ASSERT_FALSE(png.isNull());
        // 300 dots per inch.
        EXPECT_NEAR(png.width(), c.Width / 25.4 * 300.0, 1.0);
        // For the area case 60 mm give 60 / 25.4 * 300 = 708.7, so 708 or 709 pixels pass.
        EXPECT_NEAR(png.height(), c.Height / 25.4 * 300.0, 1.0);
        EXPECT_LT(png.pixel(png.width() / 2, png.height() / 2) & 0xFFFFFF, 0xFFFFFFu + 1);
        // Ink somewhere: not a blank sheet.
        bool ink = false;
        // Looking at each third pixel in both directions is enough to meet a staff of notes, and
        // the search stops at the first dark one.
        for (int y = 0; y < png.height() && !ink; y += 3)
            for (int x = 0; x < png.width() && !ink; x += 3)
                ink = qGray(png.pixel(x, y)) < 100;
        EXPECT_TRUE(ink);
        const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        EXPECT_NEAR(renderer.viewBoxF().width(), c.Width * 10.0, 0.5); // 0.1 mm units
        // The area case, 60 mm high, has to give a view box 600 units high.
        EXPECT_NEAR(renderer.viewBoxF().height(), c.Height * 10.0, 0.5);
        // The vectors drawn again show the same music.
        QImage drawn(png.size(), QImage::Format_RGB32);
        // A new QImage has undefined content, so it is painted white first; leftover dark pixels
        // would otherwise count as ink.
        drawn.fill(0xFFFFFFFFu);
        {
            // The block ends the painter before the image is read and saved.
            QPainter p(&drawn);
            renderer.render(&p);
        }
        bool vectorInk = false;
        for (int y = 0; y < drawn.height() && !vectorInk; y += 3)
            for (int x = 0; x < drawn.width() && !vectorInk; x += 3)
                vectorInk = qGray(drawn.pixel(x, y)) < 100;
        EXPECT_TRUE(vectorInk);
        drawn.save(out + QStringLiteral("/clipboard-") + QLatin1String(c.Name) + QStringLiteral("-svg.png"));
        png.save(out + QStringLiteral("/clipboard-") + QLatin1String(c.Name) + QStringLiteral(".png"));
        QFile f(out + QStringLiteral("/clipboard-") + QLatin1String(c.Name) + QStringLiteral(".svg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(svg);
    }
    EXPECT_GE(hints, 1); // the hint came before the first picture
    KvSetModalRunner(nullptr);
}

} // namespace
