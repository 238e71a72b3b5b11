// 工具 → 移调… keeps what every note sounds: the dialog's offset moves the digits one way
// and the key the other, on a selection or the whole document. Each case is run as a user
// runs it (a selection, the menu item, the offset set in its dialog), and the score is
// heard before, after, and after saving and opening the file again: every note-on the
// player builds (main notes, chords, grace notes, branch attachments), by channel, key
// and tick, must stay the same.
#include "shell/MainWindowFixture.h"
#include "support/ScoreFixtures.h"
#include "support/ScoreText.h"
#include "support/shell/DialogScript.h"

#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MidiFile.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "shell/frmVyx4Main.Menus.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace {

using kvtest::MainWindowDoc;

// One note-on the player sends: song, channel, key, tick.
using TTransposeNoteOn = std::tuple<int, int, int, int>;

class TransposeKeepsSoundTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        plat::winmm::MidiBackends_Install({});
        Melody() = std::make_unique<TVyx4Melody>();
    }
    void TearDown() override
    {
        Melody().reset();
        PlayOptions().SetToDefault(true);
        MainWindowTest::TearDown();
    }
    // Every note-on of every song, built as the play button builds it.
    std::vector<TTransposeNoteOn> Played()
    {
        std::vector<TTransposeNoteOn> out;
        if (!Melody()) {
            ADD_FAILURE() << "no melody player";
            return out;
        }
        TVyx4SimpleBuffer &m = Model();
        for (int32_t song = 0; song < m.GetSongsCount(); ++song) {
            TMidiBuffer buffer;
            bool built = false;
            {
                const TVyx4Melody::TBuildInto into(*Melody(), buffer);
                TrecVyx5MakeBufferOptions options;
                options.SetToDefault(true);
                built = Melody_MakeBuffer_FromSong(m, song, options);
            }
            if (!built)
                continue;
            buffer.Update();
            for (size_t ch = 0; ch < buffer.TrackEventList.ChannelEvent.size(); ++ch)
                for (const TMidiEventType &e : buffer.TrackEventList.ChannelEvent[ch])
                    if (e.IsNoteOn() && e.Data[2] > 0 && !e.IsRest())
                        out.emplace_back(song, int(ch), int(e.Data[1]),
                                         std::max(0, buffer.ConvertTime_ms_To_Ticks(e.time)));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Describe(const std::vector<TTransposeNoteOn> &AList)
    {
        std::string s;
        for (const auto &[song, ch, key, tick] : AList)
            s += std::to_string(ch) + ":" + std::to_string(key) + "@" + std::to_string(tick) + " ";
        return s;
    }
    QString Section(const QString &AName) const { return kvtest::SectionText(Text(), AName); }
    // Selects the symbols AFirst to ALast, or with AFirst < 0 everything by Ctrl+A.
    void Select(int32_t AFirst, int32_t ALast)
    {
        if (AFirst < 0) {
            Form->ScorePanel->setFocus();
            Key(Form->ScorePanel, Qt::Key_A, Qt::ControlModifier);
        } else {
            SelectSymbols(AFirst, ALast);
        }
    }
    // 工具 → 移调… with AOffset set in its dialog.
    void TransposeThroughTheMenu(int32_t AOffset)
    {
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormTranspose")).Set(QStringLiteral("sedTranspose"), AOffset).OK();
        Form->Menus().MenuItem("mnuTranspose")->trigger();
        EXPECT_EQ(runner.Shown.size(), 1u);
    }
    // Saved (文件 → 保存) and opened again.
    void SaveAndOpenAgain(const QString &APath)
    {
        Form->Menus().MenuItem("mnuSaveFile")->trigger();
        ASSERT_TRUE(Form->Files().LoadFile(APath, QString(), false));
    }
};

QString TransposeDoc(const QString &AKey, const QString &AVoice, const QStringList &AAttachments = {})
{
    return kvtest::WithSectionLines(
        kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Title"),
                                 {QStringLiteral("KeyAndMeters = {1=%1,4/4}").arg(AKey)}),
        QStringLiteral(".Attachments"), AAttachments);
}

} // namespace

// Each fault the transposition had, as the user met it; keys and offsets cover the keys
// where a tritone on a selection was written an octave off.
TEST_F(TransposeKeepsSoundTest, EveryNoteSoundsAsBeforeAndAfterSavingAndOpeningAgain)
{
    struct Case
    {
        std::string What;
        QString Doc;
        int32_t First, Last; // the selected symbols; -1: all of them, by Ctrl+A
        int32_t Offset;
        QString Voice; // the voice afterwards where it shows the spelling, else empty
        QStringList Shows; // texts the document holds afterwards
    };
    std::vector<Case> cases;
    // A tritone on a selection: the player takes a key change a tritone away in the
    // direction its name gives, and the notes go with it (with octave dots as needed).
    const QString tritone = QStringLiteral("1 2 3 4 | 5 6 7 1g | 1 2 3 4 |]");
    for (const char *key : {"E", "F", "#F", "G", "bA", "bE", "C", "D"})
        for (const int32_t offset : {6, -6})
            cases.push_back({std::string("a tritone in 1=") + key + " by " + std::to_string(offset),
                             TransposeDoc(QString::fromLatin1(key), tritone), 5, 8, offset, QString(), {}});
    cases.push_back({"the tritone the user met", TransposeDoc(QStringLiteral("G"), tritone), 5, 8, 6,
                     QStringLiteral("1 2 3 4 | #1g #2g 4g #4g | 1 2 3 4 |]"), {QStringLiteral("{1=#C}"), QStringLiteral("{1=G}")}});
    // A tie: both ends written alike, so the held note is not struck again.
    cases.push_back({"a tie across the barline, all", TransposeDoc(QStringLiteral("C"), QStringLiteral("1 2 (#4- | 4) 5 6 | 1 2 3 4 |]")),
                     -1, -1, 1, QStringLiteral("#1 #2 (5- | 5) #5 #6 | #1 #2 4 #4 |]"), {}});
    cases.push_back({"a tie into the selection", TransposeDoc(QStringLiteral("C"), QStringLiteral("1 2 (#4- | 4) 5 6 | 1 2 3 4 |]")),
                     5, 7, -3, QString(), {}});
    cases.push_back({"a tie out of the selection", TransposeDoc(QStringLiteral("D"), QStringLiteral("1 2 (#4- | 4) 5 6 | 1 2 3 4 |]")),
                     1, 2, 5, QString(), {}});
    // Branch attachments play in the key of their measure.
    for (const int32_t offset : {1, -3})
        cases.push_back({"branches, all by " + std::to_string(offset), kvtest::LoadScoreFixture(QStringLiteral("multipart-branches.vyxabc")),
                         -1, -1, offset, QString(), {}});
    // Grace notes on both sides of a note, after it alone, and in an attached text.
    const QString graces = QStringLiteral("{1;2}3 {;#45}4 {b7}6 5 | 1 2 3 4 |]");
    const QStringList graceText{QStringLiteral("Text@1,4(-2.50,0.00) = AttachText1, {hyy:3#4}, {}, [], $FF000000, True, False")};
    cases.push_back({"graces, all", TransposeDoc(QStringLiteral("C"), graces, graceText), -1, -1, 2,
                     QStringLiteral("{2;3}#4 {;#56}5 {1g}7 6 | 2 3 #4 5 |]"), {QStringLiteral("{hyy:#4#5}")}});
    cases.push_back({"graces, a selection", TransposeDoc(QStringLiteral("F"), graces, graceText), 0, 3, -5, QString(),
                     {QStringLiteral("{hyy:")}});
    // Key changes inside: every key moves by the same interval.
    const QString changes = QStringLiteral("1 2 3 4 | 5 6 7 1g | \"{1=A}\" 1 2 3 4 |]");
    const QStringList changeText{QStringLiteral("Text@2,1(-2.50,0.00) = AttachText1, 转 {1=G}, {}, [], $FF000000, True, False")};
    cases.push_back({"key changes inside, all", TransposeDoc(QStringLiteral("D"), changes, changeText), -1, -1, 2, QString(),
                     {QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("转 {1=F}"), QStringLiteral("\"{1=G}\"")}});
    cases.push_back({"key changes inside, a selection", TransposeDoc(QStringLiteral("D"), changes, changeText), 3, 12, -4,
                     QString(), {QStringLiteral("转 {1=B}")}});
    cases.push_back({"key changes inside, all, a tritone", TransposeDoc(QStringLiteral("bE"), changes, changeText), -1, -1, 6,
                     QString(), {}});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QString path = Load(c.Doc);
        const std::vector<TTransposeNoteOn> before = Played();
        ASSERT_FALSE(before.empty());
        Select(c.First, c.Last);
        ASSERT_FALSE(Model().Selection_IsEmpty());
        const QString text = Text();
        const int32_t undo = UndoSteps();
        TransposeThroughTheMenu(c.Offset);
        ASSERT_NE(Text(), text);
        EXPECT_EQ(UndoSteps(), undo + 1);
        EXPECT_EQ(Describe(Played()), Describe(before)) << Section(QStringLiteral("Voice")).toStdString();
        if (!c.Voice.isEmpty()) {
            EXPECT_EQ(Section(QStringLiteral("Voice")), c.Voice);
        }
        for (const QString &shown : c.Shows)
            EXPECT_TRUE(Text().contains(shown)) << shown.toStdString() << " in " << Text().toStdString();
        SaveAndOpenAgain(path);
        EXPECT_EQ(Describe(Played()), Describe(before));
    }
}

// What cannot be written is refused with a message naming it, and nothing changes: a note
// pushed past the highest digit written, and a whole number of octaves, which would change
// nothing.
TEST_F(TransposeKeepsSoundTest, WhatCannotBeWrittenIsRefusedByName)
{
    struct Case
    {
        const char *What;
        const char *Voice;
        int32_t Offset;
        const char *Says;
    };
    const Case cases[] = {
        {"past the highest", "1 2 | 3 7ggg |", 1, "第2小节的音符“7ggg”超出了可以书写的音域"},
        {"an octave", "1 2 | 3 4 |", 12, "不改变调号"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Load(TransposeDoc(QStringLiteral("C"), QString::fromUtf8(c.Voice)));
        Select(-1, -1);
        const QString text = Text();
        const int32_t undo = UndoSteps();
        ExpectMessageBox(true, QString::fromUtf8(c.Says));
        TransposeThroughTheMenu(c.Offset);
        ExpectNoChange(text, undo);
    }
}

// Every key the title can name, every offset the dialog takes, the whole document and a
// selection (one that starts at the end of a tie), on a score with ties across barlines,
// chords, grace notes on both sides and a branch attachment: every note sounds as before,
// also once saved and opened again.
TEST_F(TransposeKeepsSoundTest, EveryKeyByEveryOffsetKeepsEveryNote)
{
    const QString voice = QStringLiteral("{1;2}3 [135] {;7#1g}6 (5 | 5) 7d #4 (#4 | 4) {#5}6 [#4b7] 1g | 5 4 3 2 |]");
    const QStringList branch{
        QStringLiteral("Branch@2,1(0.00,-4.00) = True, 4, 4, 0, {1_ 2_ 3 4 #5 | 6- 5 3}, {}, {}, [UD], False")};
    const char *keys[] = {"C", "G", "D", "A", "E", "B", "#F", "#C", "F", "bB", "bE", "bA", "bD", "bG", "bC"};
    for (const char *key : keys) {
        const QString doc = TransposeDoc(QString::fromLatin1(key), voice, branch);
        const QString path = Load(doc);
        const std::vector<TTransposeNoteOn> before = Played();
        ASSERT_FALSE(before.empty());
        ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const auto &n) { return std::get<1>(n) == 8; }))
            << "the branch plays";
        for (const bool bWhole : {true, false})
            for (int32_t offset = -12; offset <= 12; ++offset) {
                SCOPED_TRACE(std::string("1=") + key + (bWhole ? ", all by " : ", a selection by ") +
                             std::to_string(offset));
                Load(doc);
                Select(bWhole ? -1 : 5, bWhole ? -1 : 12);
                const QString text = Text();
                if (offset % 12 == 0 && offset != 0)
                    ExpectMessageBox(true, QStringLiteral("不改变调号"));
                TransposeThroughTheMenu(offset);
                if (offset % 12 == 0) {
                    EXPECT_EQ(Text(), text);
                    continue;
                }
                EXPECT_NE(Text(), text);
                const std::string after = Describe(Played());
                EXPECT_EQ(after, Describe(before)) << Section(QStringLiteral("Voice")).toStdString();
                SaveAndOpenAgain(path);
                EXPECT_EQ(Describe(Played()), Describe(before));
                if (HasFailure())
                    return;
            }
    }
}

// The key changes a transposition writes, and the one Ctrl+K adds, stand above the line,
// clear of the notes (their octave dots too), and one on a line's first note starts no
// further left than the line.
TEST_F(TransposeKeepsSoundTest, KeyChangesStandAboveTheLineInsideTheMargin)
{
    const QString doc = TransposeDoc(QStringLiteral("G"), QStringLiteral("1 2 3 4 | 5 6 7 1g | $\r1g 2g 3 4 | 5 6 7 1g |]"));
    const auto expectClear = [this](int32_t AMarks) {
        int32_t marks = 0;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a) {
            TrecVyx5MeterAndKeyAndTempo v;
            if (!Model().Attach_GetMeterAndKeyAndTempo(a, v) || !v.KeyIsValid())
                continue;
            ++marks;
            const int32_t note = Model().Attach_GetBasicIndex(a);
            const TQvRange line = Model().Line_GetBasicIndexRange(Model().GetLineIndexFromBasicIndex(note));
            const TGPRectF mark = Model().Attach_GetSymbol(a)->BoundsWithPos();
            const TGPRectF at = Model().Basic_GetSymbol(note)->BoundsWithPos();
            const TGPRectF first = Model().Basic_GetSymbol(line.StartIndex)->BoundsWithPos();
            EXPECT_LE(mark.GetBottom(), at.GetTop()) << "the mark on symbol " << note << " overlaps its note";
            EXPECT_GE(mark.GetLeft(), first.GetLeft() - 0.5f) << "the mark on symbol " << note << " sticks out left";
        }
        EXPECT_EQ(marks, AMarks);
    };
    // Symbols: 1 2 3 4 | 5 6 7 1g | $ 1g(11) 2g 3 4 | ...
    Load(doc);
    SelectSymbols(11, 13);
    TransposeThroughTheMenu(6);
    expectClear(2);

    Load(doc);
    PlaceCaret(11, false);
    kvtest::DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormAddKeyChange")).Set(QStringLiteral("cbbNewKey"), QStringLiteral("D")).OK();
    Form->ScorePanel->setFocus();
    Key(Form->ScorePanel, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(runner.Shown.size(), 1u);
    expectClear(1);
}
