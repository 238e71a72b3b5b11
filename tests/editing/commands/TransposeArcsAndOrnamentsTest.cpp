// 工具 → 移调… on what a respelled digit can change besides the note itself: an arc over two
// notes reads as a tie when both are written alike, and a trill or mordent takes a semitone
// above the digits 3 and 7 and a whole tone above the others. Each case goes the user's
// road (a selection by keys, the menu item, the offset set in its dialog) and every
// note-on the player builds (ornament strokes, graces and branches included) is compared
// (and note-off) before, after, after undo and redo, and after 保存 and opening the file
// again.
#include "shell/MainWindowFixture.h"
#include "support/NoteOns.h"
#include "support/ScoreText.h"
#include "support/shell/DialogScript.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "platform/midi/MidiDevices.h"
#include "shell/frmVyx4Main.Menus.h"

#include <algorithm>
#include <iterator>

namespace {

using kvtest::MainWindowDoc;
using kvtest::NoteOn;

class TransposeArcsAndOrnamentsTest : public kvtest::MainWindowTest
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
    // Every note-on and note-off (a slur holds a note into the next one a little).
    std::vector<NoteOn> Played() { return kvtest::NoteOnsOfAllSongs(Model(), true); }
    QString Voice() const { return kvtest::SectionText(Text(), QStringLiteral("Voice")); }
    // The caret before the first symbol, then ACount symbols taken with Shift+Right; with
    // ACount < 0 everything by Ctrl+A.
    void SelectByKeys(int32_t ASkip, int32_t ACount)
    {
        Form->ScorePanel->setFocus();
        if (ACount < 0) {
            Key(Form->ScorePanel, Qt::Key_A, Qt::ControlModifier);
            return;
        }
        Key(Form->ScorePanel, Qt::Key_Home, Qt::ControlModifier);
        for (int32_t i = 0; i < ASkip; ++i)
            Key(Form->ScorePanel, Qt::Key_Right);
        for (int32_t i = 0; i < ACount; ++i)
            Key(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
    }
    void TransposeThroughTheMenu(int32_t AOffset)
    {
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormTranspose")).Set(QStringLiteral("sedTranspose"), AOffset).OK();
        Form->Menus().MenuItem("mnuTranspose")->trigger();
        EXPECT_EQ(runner.Shown.size(), 1u);
    }
    // Whether the arc over the basic symbols AFirst..ALast is a tie; false when there is none.
    bool ArcIsTie(int32_t AFirst, int32_t ALast)
    {
        const int32_t a = Model().ArcInfoArray_BasicIndexOf(AFirst, ALast);
        EXPECT_GE(a, 0) << "no arc over " << AFirst << ".." << ALast << " in " << Voice().toStdString();
        return a >= 0 && Model().ArcInfoArray[size_t(a)].bTie;
    }
    // The sound after the command, after undo (the text too), redo, and 保存 and opening
    // the file again: all the same as ABefore.
    void ExpectSameSoundThroughUndoRedoAndSave(const QString &APath, const QString &ATextBefore,
                                              const std::vector<NoteOn> &ABefore)
    {
        const std::string before = kvtest::DescribeNoteOns(ABefore);
        EXPECT_EQ(kvtest::DescribeNoteOns(Played()), before) << "after: " << Voice().toStdString();
        const QString after = Text();
        Key(Form->ScorePanel, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(), ATextBefore);
        EXPECT_EQ(kvtest::DescribeNoteOns(Played()), before) << "after undo";
        Key(Form->ScorePanel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Text(), after);
        EXPECT_EQ(kvtest::DescribeNoteOns(Played()), before) << "after redo";
        Form->Menus().MenuItem("mnuSaveFile")->trigger();
        ASSERT_TRUE(Form->Files().LoadFile(APath, QString(), false));
        EXPECT_EQ(Text(), after);
        EXPECT_EQ(kvtest::DescribeNoteOns(Played()), before) << "saved and opened again";
    }
};

QString KeyedDoc(const QString &AKey, const QString &AVoice)
{
    return kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Title"),
                                    {QStringLiteral("KeyAndMeters = {1=%1,4/4}").arg(AKey)});
}

} // namespace

// A slur whose ends the selection's edge puts in two keys: respelled, both ends could be
// written alike, and an arc over two notes written alike is a tie (the second note would
// no longer be struck). The slur stays a slur, and a tie cut by the edge stays a tie.
TEST_F(TransposeArcsAndOrnamentsTest, AnArcCutByTheSelectionStaysWhatItWas)
{
    struct Case
    {
        const char *What;
        const char *Key;
        const char *Voice;
        int32_t Skip, Count; // the selection by keys (symbols passed, symbols taken)
        int32_t Offset;
        int32_t ArcFirst, ArcLast; // the arc's basic symbols
        bool bTie;               // what it is, before and after
    };
    const Case cases[] = {
        {"a slur's start in the selection", "C", "1 (2 3) 4 | 5 6 7 1g |]", 0, 2, -10, 1, 2, false},
        {"a slur's end in the selection", "C", "1 (2 3) 4 | 5 6 7 1g |]", 2, 2, 2, 1, 2, false},
        {"a slur over the barline", "G", "1 2 3 (4 | 5) 6 7 1g |]", 0, 4, 1, 3, 5, false},
        // Under a slur the second note would no longer be held into the third, written alike.
        {"a slur over three notes", "C", "(1 2 3) 4 | 5 6 7 1g |]", 0, 2, -10, 0, 2, false},
        {"a tie's start in the selection", "C", "1 2 (3 3) 4 | 5 6 7 1g |]", 1, 2, 5, 2, 3, true},
        {"a tie's end in the selection", "F", "1 2 (3 | 3) 4 5 6 |]", 4, 3, -4, 2, 4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QString path = Load(KeyedDoc(QString::fromLatin1(c.Key), QString::fromUtf8(c.Voice)));
        ASSERT_EQ(ArcIsTie(c.ArcFirst, c.ArcLast), c.bTie);
        const std::vector<NoteOn> before = Played();
        SelectByKeys(c.Skip, c.Count);
        ASSERT_FALSE(Model().Selection_IsEmpty());
        const QString text = Text();
        const int32_t undo = UndoSteps();
        TransposeThroughTheMenu(c.Offset);
        ASSERT_NE(Text(), text);
        EXPECT_EQ(UndoSteps(), undo + 1);
        EXPECT_EQ(ArcIsTie(c.ArcFirst, c.ArcLast), c.bTie) << Voice().toStdString();
        // With KV_SAVE_SHOTS set to a folder, the transposed document goes there for kv-render.
        if (const QByteArray out = qgetenv("KV_SAVE_SHOTS"); !out.isEmpty()) {
            QFile f(QString::fromLocal8Bit(out) + QStringLiteral("/transposed-%1.vyxabc").arg(&c - cases));
            if (f.open(QIODevice::WriteOnly))
                f.write(TVyx4Document::ABCTextToFileBytes(Text()));
        }
        ExpectSameSoundThroughUndoRedoAndSave(path, text, before);
        EXPECT_EQ(ArcIsTie(c.ArcFirst, c.ArcLast), c.bTie) << Voice().toStdString();
    }
}

// A selection in the upper part of a two-part song: the lower part takes its key marks
// by the times of its notes, so a mark falling inside a slur of the lower part would put
// the slur's ends in two keys. The selection takes in the notes sounding with that slur.
TEST_F(TransposeArcsAndOrnamentsTest, ALowerPartsSlurStaysASlur)
{
    QString text;
    ASSERT_TRUE(KvReadTextFile(QStringLiteral(KV_SOURCE_DIR "/resources/demo/Kelvora示范曲-合唱-牧歌.vyxabc"), text));
    for (const int32_t offset : {-2, 10, -5}) {
        SCOPED_TRACE(offset);
        const QString path = Load(text);
        // The slurs of the third measure, one in each part.
        ASSERT_TRUE(Model().System_GetBasicIndexRange(0, 1).IsNonEmpty()) << "two parts";
        std::vector<std::pair<int32_t, int32_t>> slurs;
        for (const TrecVyx4ArcInfoItem &arc : Model().ArcInfoArray)
            if (!arc.bTie && arc.BasicIndexRange.IsNonEmpty())
                slurs.emplace_back(arc.BasicIndexRange.StartIndex, arc.BasicIndexRange.GetEndIndex());
        const std::vector<NoteOn> before = Played();
        // From the end of the upper part's slur "(3_5_)" on: symbols 10 to 14.
        SelectByKeys(10, 5);
        ASSERT_EQ(Model().GetBasicIndexRangeFromSelection(true).StartIndex, 10);
        const QString old = Text();
        TransposeThroughTheMenu(offset);
        ASSERT_NE(Text(), old);
        for (const auto &[a, b] : slurs)
            EXPECT_FALSE(ArcIsTie(a, b)) << a << ".." << b << " in " << Voice().toStdString();
        ExpectSameSoundThroughUndoRedoAndSave(path, old, before);
    }
}

// A trill or mordent whose digit the transposition respells keeps its upper note: where
// another spelling of the same pitch gives the same step above, that spelling is written.
TEST_F(TransposeArcsAndOrnamentsTest, AnOrnamentKeepsItsUpperNote)
{
    const QString voice = QStringLiteral("{ChanYin}6- 5 3 | {BoYin}7 1g 2g 3g |]");
    struct Case
    {
        const char *Key;
        int32_t Skip, Count; // -1: everything by Ctrl+A
        int32_t Offset;
    };
    const Case cases[] = {{"C", 0, -1, 1}, {"C", 0, -1, -1}, {"C", 0, -1, -11}, {"C", 0, -1, 5},
                          {"G", 0, 2, 2},  {"C", 4, 2, 1},  {"D", 4, 1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "1=" << c.Key << " from " << c.Skip << " by " << c.Offset);
        const QString path = Load(KeyedDoc(QString::fromLatin1(c.Key), voice));
        const std::vector<NoteOn> before = Played();
        // The strokes of the trill and the mordent are there to be heard.
        ASSERT_GT(before.size(), 20u);
        SelectByKeys(c.Skip, c.Count);
        const QString text = Text();
        TransposeThroughTheMenu(c.Offset);
        ASSERT_NE(Text(), text);
        if (const QByteArray out = qgetenv("KV_SAVE_SHOTS"); !out.isEmpty()) {
            QFile f(QString::fromLocal8Bit(out) + QStringLiteral("/ornaments-%1.vyxabc").arg(&c - cases));
            if (f.open(QIODevice::WriteOnly))
                f.write(TVyx4Document::ABCTextToFileBytes(Text()));
        }
        ExpectSameSoundThroughUndoRedoAndSave(path, text, before);
    }
}

// Where no spelling of the pitch in the new key gives the ornament's step above (a
// semitone above a note the key holds a whole tone below its next degree), the command
// names the bars and asks: 否 changes nothing, 是 transposes and only those ornaments'
// upper notes change (a semitone up); the ornaments that can keep theirs do.
TEST_F(TransposeArcsAndOrnamentsTest, AnOrnamentThatCannotKeepItsUpperNoteIsAskedAbout)
{
    struct Case
    {
        const char *What;
        const char *Voice;
        const char *Bars; // what the question names
        size_t Moved;     // the upper strokes that move (each a note-on and a note-off)
    };
    const Case cases[] = {
        // In 1=C the mordent on 3 (E) takes F; in 1=bB E is #4 or b5, whose step above is F#.
        {"a mordent on E", "1 2 3 4 | {BoYin}3 2 1 2 | 5 6 7 1g |]", "第2小节", 1},
        // The trill on A (6, B above) keeps B as b1g; the mordent on B (7, C above) would
        // be #1 or b2 in 1=bB, with C# above.
        {"a trill on A and a mordent on B", "{ChanYin}6- 5 3 | {BoYin}7 1g 2g 3g |]", "第2小节", 1},
    };
    for (const Case &c : cases)
        for (const bool bContinue : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (bContinue ? ", continued" : ", cancelled"));
            const QString path = Load(KeyedDoc(QStringLiteral("C"), QString::fromUtf8(c.Voice)));
            const std::vector<NoteOn> before = Played();
            SelectByKeys(0, -1);
            const QString text = Text();
            const int32_t undo = UndoSteps();
            ExpectMessageBox(bContinue, QString::fromUtf8(c.Bars));
            TransposeThroughTheMenu(2);
            if (!bContinue) {
                ExpectNoChange(text, undo);
                EXPECT_EQ(kvtest::DescribeNoteOns(Played()), kvtest::DescribeNoteOns(before));
                continue;
            }
            EXPECT_NE(Text(), text);
            EXPECT_EQ(UndoSteps(), undo + 1);
            const std::vector<NoteOn> after = Played();
            std::vector<NoteOn> gone, come;
            std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
            std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(come));
            ASSERT_EQ(gone.size(), 2 * c.Moved) << kvtest::DescribeNoteOns(after);
            ASSERT_EQ(come.size(), 2 * c.Moved) << kvtest::DescribeNoteOns(after);
            for (size_t k = 0; k < gone.size(); ++k) {
                EXPECT_EQ(std::get<2>(come[k]), std::get<2>(gone[k]) + 1);
                EXPECT_EQ(std::get<3>(come[k]), std::get<3>(gone[k]));
            }
            Form->Menus().MenuItem("mnuSaveFile")->trigger();
            ASSERT_TRUE(Form->Files().LoadFile(path, QString(), false));
            EXPECT_EQ(Played(), after);
        }
}

// Transposing the whole score moves every key by the same interval, but a key change a
// tritone away is taken up or down by the numbers of its keys: a slur over an octave across
// such a change can come to join two notes written alike, which would read as a tie. The
// notation cannot keep it: the command names the bar and asks; 否 changes nothing.
TEST_F(TransposeArcsAndOrnamentsTest, AnArcThatWouldTurnIntoATieIsAskedAbout)
{
    const QString doc = KeyedDoc(QStringLiteral("C"), QStringLiteral("1 2 3 (1g | \"{1=#F}\" 1) 2 3 4 |]"));
    for (const bool bContinue : {false, true}) {
        SCOPED_TRACE(bContinue ? "continued" : "cancelled");
        Load(doc);
        ASSERT_FALSE(ArcIsTie(3, 6));
        const std::vector<NoteOn> before = Played();
        SelectByKeys(0, -1);
        const QString text = Text();
        const int32_t undo = UndoSteps();
        ExpectMessageBox(bContinue, QStringLiteral("第1小节的连线"));
        TransposeThroughTheMenu(-6);
        if (!bContinue) {
            ExpectNoChange(text, undo);
            EXPECT_FALSE(ArcIsTie(3, 6));
            continue;
        }
        EXPECT_EQ(UndoSteps(), undo + 1);
        EXPECT_TRUE(ArcIsTie(3, 6)) << Voice().toStdString();
        EXPECT_EQ(Played().size() + 2, before.size()) << "the held note is not struck again";
    }
}
