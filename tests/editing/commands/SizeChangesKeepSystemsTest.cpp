// A change of the note or lyric size, or of the line spacing, moves the lines of a score
// apart or together; a brace joins the lines it reaches on its page. On every demonstration
// song with a braced system, each road to such a change (the font-size window's buttons,
// Ctrl+] and Ctrl+[, the spacing presets of the menu and of the spacing dialog) keeps
// every system joined: the same system lines with the same parts, and the song plays as
// before, note for note on the same channel at the same time. Undo brings the text back in
// one step. Where a part's line no longer fits, the system is broken in all its parts at
// one barline: two systems of the same parts, each under its brace, every bar as many
// parts as before, the same notes at the same times in the same bars, every word of the
// lyrics on its note, also once saved and opened again. A system goes to its page whole,
// so a system moved over the page's foot by a change keeps its brace over all its parts.
// Where the parts have no barline in common, nothing changes and the user is told why.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "shell/frmVyx4Main.Menus.h"
#include "support/shell/DialogScript.h"
#include "support/ScoreText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <iostream>
#include <tuple>
#include <vector>

namespace {

using kvtest::MainWindowDoc;

// A sounding note-on of the play build: channel, key, time and the bar it is written in.
using TSizeChangeNoteOn = std::tuple<int, int, int64_t, int32_t>;
// A lyric word: the channel and time of its note, its verse number and its text.
using TSizeChangeWord = std::tuple<int, int64_t, int32_t, std::string>;

class SizeChangesKeepSystemsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        plat::winmm::MidiBackends_Install({});
        PlayOptions().SetToDefault(true);
        Melody() = std::make_unique<TVyx4Melody>();
    }
    void TearDown() override
    {
        Melody().reset();
        PlayOptions().SetToDefault(true);
        DocOptions().Param_VertSpacing.SetToDefault();
        MainWindowTest::TearDown();
    }

    // Every song built as the play button builds it, by basic index: channel, key, time.
    std::map<int32_t, std::vector<std::tuple<int, int, int64_t>>> NoteOnsByBasic()
    {
        std::map<int32_t, std::vector<std::tuple<int, int, int64_t>>> out;
        for (int32_t song = 0; song < Model().GetSongsCount(); ++song) {
            TMidiBuffer buffer;
            bool built = false;
            {
                const TVyx4Melody::TBuildInto into(*Melody(), buffer);
                built = Melody_MakeBuffer_FromSong(Model(), song, PlayOptions());
            }
            EXPECT_TRUE(built) << song;
            buffer.Update();
            for (size_t ch = 0; ch < buffer.TrackEventList.ChannelEvent.size(); ++ch)
                for (const TMidiEventType &e : buffer.TrackEventList.ChannelEvent[ch])
                    if (e.IsNoteOn() && e.Data[2] > 0 && !e.IsRest())
                        out[int32_t(e.Reserved)].emplace_back(int(ch), int(e.Data[1]), int64_t(e.time));
        }
        return out;
    }
    std::vector<TSizeChangeNoteOn> NoteOns()
    {
        std::vector<TSizeChangeNoteOn> out;
        for (const auto &[basic, ons] : NoteOnsByBasic()) {
            const int32_t bar =
                Model().System_GetSystemMeasureIndexFromMeasureIndex(Model().GetMeasureIndexFromBasicIndex(basic)) + 1;
            for (const auto &[ch, key, time] : ons)
                out.emplace_back(ch, key, time, bar);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Every word of every verse with the note it is sung on.
    std::vector<TSizeChangeWord> Words()
    {
        const auto ons = NoteOnsByBasic();
        std::vector<TSizeChangeWord> out;
        for (int32_t v = 0; v < Model().Lyric_GetVerseBufferCount(); ++v) {
            const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Model().Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
            if (!verse || verse->AttachIndexRange.IsInvalidOrEmpty())
                continue;
            for (int32_t k = 0; k < verse->AttachIndexRange.Length && size_t(k) < verse->LyricsArray.size(); ++k) {
                const auto on = ons.find(Model().Attach_GetBasicIndex(verse->AttachIndexRange.StartIndex + k));
                if (on == ons.end() || on->second.empty())
                    continue;
                out.emplace_back(std::get<0>(on->second.front()), std::get<2>(on->second.front()),
                                 verse->VersePrefix.Value.VertInfo.VerseNumber,
                                 verse->LyricsArray[size_t(k)].Text.ToABCText(false).toStdString());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The system lines: their lines and their parts.
    std::vector<std::vector<int32_t>> Systems()
    {
        std::vector<std::vector<int32_t>> out;
        for (const TrecVyx4SystemLineInfoItem &s : Model().SystemLineInfoArray) {
            std::vector<int32_t> parts;
            for (int32_t line : s.NonEmptyLineArray)
                parts.push_back(Model().Line_GetFirstBasicIndex(line));
            out.push_back(parts);
        }
        return out;
    }
    // How many parts sound in each bar; a bar of several parts stands under a brace.
    std::vector<int32_t> PartsPerBar()
    {
        std::vector<int32_t> out;
        for (const TrecVyx4SystemLineInfoItem &s : Model().SystemLineInfoArray) {
            EXPECT_TRUE(!s.IsMultiParts() || s.AttachIndex_Brace >= 0) << "several parts without a brace";
            for (int32_t k = 0; k < s.MaxMeasureCount_Line; ++k)
                out.push_back(s.GetPartsCount());
        }
        return out;
    }
    // What is wrong with the braces of a score whose every brace joins parts: a brace
    // joins only the lines of its own page, so one whose system the page cut apart joins
    // a single part, and the parts left out play after it.
    std::vector<std::string> BraceFaults()
    {
        std::vector<std::string> out;
        TVyx4SimpleBuffer &m = Model();
        for (int32_t a = 0; a < m.Attach_GetCount(); ++a) {
            if (!m.Attach_IsAttachBrace(a))
                continue;
            const int32_t basic = m.Attach_GetBasicIndex(a);
            const int32_t s = m.System_GetSystemLineIndexFromBrace(a);
            if (m.System_GetPartsCount(s) < 2)
                out.push_back("the brace of bar " + std::to_string(m.System_GetSystemMeasureIndexFromBasicIndex(basic) + 1) +
                              " on page " + std::to_string(m.GetPageIndexFromBasicIndex(basic) + 1) + " joins " +
                              std::to_string(m.System_GetPartsCount(s)) + " part(s)");
        }
        return out;
    }
    bool HasBracedSystem()
    {
        for (const TrecVyx4SystemLineInfoItem &s : Model().SystemLineInfoArray)
            if (s.AttachIndex_Brace >= 0 && s.IsMultiParts())
                return true;
        return false;
    }
    // The font-size window opened from its menu item, one button pressed.
    void PressInFontSizeWindow(const char *AButton)
    {
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TFormVyx5AdjustFontSize"))
            .Press(QString::fromLatin1(AButton))
            .Inspect([](QDialog &) { QApplication::processEvents(); })
            .Key(Qt::Key_Escape);
        Form->Menus().MenuItem("mnuAdjustFontSize")->trigger();
        QApplication::processEvents();
    }
    void CtrlBracket(int AKey, int ATimes)
    {
        for (int i = 0; i < ATimes; ++i)
            Key(Form->ScorePanel, AKey, Qt::ControlModifier);
    }
    // A copy of the file in the test's folder, opened as a user opens a file.
    QString OpenCopy(const QString &AFile)
    {
        const QString path = Dir.filePath(QFileInfo(AFile).fileName());
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(AFile, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(Form->Files().LoadFile(path, QString(), false)) << AFile.toStdString();
        return path;
    }
};

QStringList SizeChanges_Demos()
{
    const QDir dir(QStringLiteral(KV_SOURCE_DIR "/resources/demo"));
    QStringList out;
    for (const QString &name : dir.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

// Two long tunes of forty bars, four bars a line, braced in pairs over two pages: a size
// change moves systems over the page's foot.
QString SizeChanges_TwoTunes()
{
    return QStringLiteral(KV_SOURCE_DIR "/tests/fixtures/two-tunes-braced.vyxabc");
}

QStringList SizeChanges_BracedFiles()
{
    return SizeChanges_Demos() << SizeChanges_TwoTunes();
}

QString SizeChanges_PianoDemo()
{
    return QStringLiteral(KV_SOURCE_DIR "/resources/demo/Kelvora示范曲-器乐-春江花月夜(钢琴).vyxabc");
}

// With KV_SAVE_SHOTS set to a folder, a score text is written there for kv-render, for a
// person to look at.
void SizeChanges_SaveForRender(const QString &AName, const QString &AText)
{
    if (const QByteArray out = qgetenv("KV_SAVE_SHOTS"); !out.isEmpty()) {
        QFile f(QString::fromLocal8Bit(out) + u'/' + AName + QStringLiteral(".vyxabc"));
        if (f.open(QIODevice::WriteOnly))
            f.write(TVyx4Document::ABCTextToFileBytes(AText));
    }
}

TEST_F(SizeChangesKeepSystemsTest, EverySizeChangeKeepsEveryBracedSystemJoined)
{
    struct Road
    {
        const char *Name;
        std::function<void()> Do;
        int Steps; // undo steps the road takes
    };
    const Road roads[] = {
        {"增大音符 in the font-size window", [this] { PressInFontSizeWindow("sbtnNoteSizeIncrease"); }, 1},
        {"减小音符 in the font-size window", [this] { PressInFontSizeWindow("sbtnNoteSizeDecrease"); }, 1},
        {"Ctrl+] three times", [this] { CtrlBracket(Qt::Key_BracketRight, 3); }, 3},
        {"Ctrl+[ three times", [this] { CtrlBracket(Qt::Key_BracketLeft, 3); }, 3},
        {"Ctrl+] five times", [this] { CtrlBracket(Qt::Key_BracketRight, 5); }, 5},
        {"增大歌词 in the font-size window", [this] { PressInFontSizeWindow("sbtnLyricSizeIncrease"); }, 1},
        {"the wide line spacing", [this] { Form->Menus().MenuItem("mnuSetVertSpacingFavoriteToWidely")->trigger(); }, 1},
        {"the narrow line spacing", [this] { Form->Menus().MenuItem("mnuSetVertSpacingFavoriteToNarrow")->trigger(); }, 1},
        {"间距-很松", [this] { Form->Menus().MenuItem("mnuSetHorzSpacingFavoriteToVeryWidely")->trigger(); }, 1},
        {"间距-线性", [this] { Form->Menus().MenuItem("mnuSetHorzSpacingFavoriteToLinear")->trigger(); }, 1},
        {"设置水平定位… → 很松",
         [this] {
             kvtest::DialogRunner runner;
             runner.Expect(QStringLiteral("TVyx4FormEditOptions_HorzSpacing"))
                 .Set(QStringLiteral("rdgFavorites"), QStringLiteral("很松"))
                 .OK();
             Form->Menus().MenuItem("mnuEditNoteHorzSpacing")->trigger();
             QApplication::processEvents();
         },
         1},
    };
    int braced = 0, broken = 0;
    for (const QString &file : SizeChanges_BracedFiles()) {
        ASSERT_TRUE(Form->Files().LoadFile(file, QString(), false)) << file.toStdString();
        if (!HasBracedSystem())
            continue;
        ++braced;
        ASSERT_EQ(BraceFaults(), std::vector<std::string>{}) << file.toStdString();
        const std::vector<std::vector<int32_t>> systems = Systems();
        const std::vector<TSizeChangeNoteOn> notes = NoteOns();
        const std::vector<TSizeChangeWord> words = Words();
        const std::vector<int32_t> bars = PartsPerBar();
        for (const Road &road : roads) {
            SCOPED_TRACE(QFileInfo(file).fileName().toStdString() + ", " + road.Name);
            const QString path = OpenCopy(file);
            const QString before = Text();
            const QString voice = kvtest::SectionText(before, QStringLiteral("Voice"));
            const int32_t undo = UndoSteps();
            road.Do();
            const QString after = Text();
            ASSERT_NE(after, before) << "the size did not change";
            EXPECT_EQ(UndoSteps(), undo + road.Steps);
            if (kvtest::SectionText(after, QStringLiteral("Voice")) == voice) {
                EXPECT_EQ(Systems(), systems) << "a braced system came apart or took other lines";
            } else {
                ++broken;
                EXPECT_GT(Systems().size(), systems.size()) << "a line was broken, yet no system was added";
            }
            EXPECT_EQ(PartsPerBar(), bars) << "a bar has other parts than before";
            EXPECT_EQ(NoteOns(), notes) << "the song plays otherwise";
            EXPECT_EQ(Words(), words) << "a word is sung on another note";
            EXPECT_EQ(BraceFaults(), std::vector<std::string>{});
            SizeChanges_SaveForRender(QFileInfo(file).completeBaseName() + QStringLiteral("-%1").arg(int(&road - roads)),
                                      after);
            // Back to where it was, each change one step, and forward again.
            for (int step = 0; step < road.Steps; ++step)
                Form->ViewCommands().Operation_Undo();
            EXPECT_EQ(Text(), before);
            EXPECT_EQ(NoteOns(), notes) << "after undo";
            for (int step = 0; step < road.Steps; ++step)
                Form->ViewCommands().Operation_Redo();
            EXPECT_EQ(Text(), after);
            EXPECT_EQ(NoteOns(), notes) << "after redo";
            EXPECT_EQ(BraceFaults(), std::vector<std::string>{}) << "after redo";
            // Saved (文件 → 保存) and opened again: the same score.
            Form->Menus().MenuItem("mnuSaveFile")->trigger();
            ASSERT_TRUE(Form->Files().LoadFile(path, QString(), false));
            EXPECT_EQ(Text(), after);
            EXPECT_EQ(PartsPerBar(), bars);
            EXPECT_EQ(NoteOns(), notes);
            EXPECT_EQ(Words(), words);
            EXPECT_EQ(BraceFaults(), std::vector<std::string>{}) << "opened again";
        }
    }
    EXPECT_GE(braced, 5) << "the demonstration songs with braces";
    EXPECT_GT(broken, 0) << "no road made a braced line too wide";
}

// 春江花月夜 for piano: six steps up the note size (Ctrl+] on the main window) break its
// second system at a common barline, and the new system goes to page 2 whole, right hand
// and left hand under one brace; the left hand's last chord sounds with the right hand as
// before, and no bar is added. Six steps down bring the size back with the systems joined;
// undo and redo walk the twelve steps, and the saved file plays the same.
TEST_F(SizeChangesKeepSystemsTest, SixStepsUpThePianoDemoKeepItsSystemsWholeOnTheirPages)
{
    const QString path = OpenCopy(SizeChanges_PianoDemo());
    ASSERT_EQ(BraceFaults(), std::vector<std::string>{});
    const QString before = Text();
    const int32_t undo = UndoSteps();
    const size_t systems = Systems().size();
    const std::vector<TSizeChangeNoteOn> notes = NoteOns();
    const std::vector<int32_t> bars = PartsPerBar();
    // The left hand's last chord (its low F) sounds on the left hand's channel in the
    // last bar, with the right hand's last note.
    const auto lowF = std::max_element(notes.begin(), notes.end(), [](const auto &A, const auto &B) {
        return std::pair(std::get<1>(A) == 53, std::get<2>(A)) < std::pair(std::get<1>(B) == 53, std::get<2>(B));
    });
    ASSERT_EQ(std::get<1>(*lowF), 53);
    EXPECT_EQ(std::get<0>(*lowF), 1);
    EXPECT_EQ(std::get<3>(*lowF), 8);

    CtrlBracket(Qt::Key_BracketRight, 6);
    const QString up = Text();
    SizeChanges_SaveForRender(QStringLiteral("piano-ctrl-bracket-6"), up);
    ASSERT_GT(Systems().size(), systems) << "no system was broken";
    ASSERT_GT(Model().GetPagesCount(), 1);
    EXPECT_EQ(BraceFaults(), std::vector<std::string>{});
    EXPECT_EQ(PartsPerBar(), bars) << "a bar was added or lost its parts";
    EXPECT_EQ(NoteOns(), notes) << "after Ctrl+] six times";

    CtrlBracket(Qt::Key_BracketLeft, 6);
    const QString back = Text();
    EXPECT_EQ(UndoSteps(), undo + 12);
    EXPECT_EQ(BraceFaults(), std::vector<std::string>{}) << "after Ctrl+[ six times";
    EXPECT_EQ(PartsPerBar(), bars);
    EXPECT_EQ(NoteOns(), notes) << "after Ctrl+[ six times";

    for (int step = 0; step < 6; ++step)
        Form->ViewCommands().Operation_Undo();
    EXPECT_EQ(Text(), up);
    EXPECT_EQ(NoteOns(), notes) << "undone to the larger size";
    for (int step = 0; step < 6; ++step)
        Form->ViewCommands().Operation_Undo();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(NoteOns(), notes) << "undone";
    for (int step = 0; step < 12; ++step)
        Form->ViewCommands().Operation_Redo();
    EXPECT_EQ(Text(), back);
    EXPECT_EQ(NoteOns(), notes) << "redone";
    EXPECT_EQ(BraceFaults(), std::vector<std::string>{}) << "redone";

    Form->Menus().MenuItem("mnuSaveFile")->trigger();
    ASSERT_TRUE(Form->Files().LoadFile(path, QString(), false));
    EXPECT_EQ(Text(), back);
    EXPECT_EQ(NoteOns(), notes) << "saved and opened again";
    EXPECT_EQ(BraceFaults(), std::vector<std::string>{}) << "saved and opened again";
}

// Every braced demonstration song and the two long tunes: one to eight steps up the note
// size with Ctrl+], then as many down with Ctrl+[. After each way every brace joins its
// parts on one page and every note sounds on its channel at its time in its bar, every word
// on its note.
TEST_F(SizeChangesKeepSystemsTest, StepsUpAndBackKeepEverySystemWholeAndPlayingAsBefore)
{
    int braced = 0;
    for (const QString &file : SizeChanges_BracedFiles()) {
        ASSERT_TRUE(Form->Files().LoadFile(file, QString(), false)) << file.toStdString();
        if (!HasBracedSystem())
            continue;
        ++braced;
        ASSERT_EQ(BraceFaults(), std::vector<std::string>{}) << file.toStdString();
        const std::vector<TSizeChangeNoteOn> notes = NoteOns();
        const std::vector<TSizeChangeWord> words = Words();
        const std::vector<int32_t> bars = PartsPerBar();
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(QFileInfo(file).fileName().toStdString() + ", " + std::to_string(n) + " steps");
            OpenCopy(file);
            const QString before = Text();
            const int32_t undo = UndoSteps();
            CtrlBracket(Qt::Key_BracketRight, n);
            ASSERT_EQ(UndoSteps(), undo + n) << "a step up was not made";
            EXPECT_EQ(BraceFaults(), std::vector<std::string>{}) << "up";
            EXPECT_EQ(PartsPerBar(), bars) << "up";
            EXPECT_EQ(NoteOns(), notes) << "up";
            EXPECT_EQ(Words(), words) << "up";
            CtrlBracket(Qt::Key_BracketLeft, n);
            EXPECT_EQ(BraceFaults(), std::vector<std::string>{}) << "and back";
            EXPECT_EQ(PartsPerBar(), bars) << "and back";
            EXPECT_EQ(NoteOns(), notes) << "and back";
            EXPECT_EQ(Words(), words) << "and back";
        }
    }
    EXPECT_GE(braced, 7) << "the demonstration songs with braces and the two tunes";
}

// Two parts whose barlines meet only at the line's ends (bars of four beats against bars
// of two): when a size change makes the line too wide, no barline serves both parts, so
// the change is not made, the user is told why and no undo step is added.
TEST_F(SizeChangesKeepSystemsTest, NoCommonBarlineLeavesTheDocumentAsItWas)
{
    auto doc = [](int ABars, const QString &AOptions = QString()) {
        QString upper, lower;
        for (int i = 0; i < ABars; ++i) {
            upper += QStringLiteral("1 2 3 4 | ");
            lower += QStringLiteral("5, 6, | 7, 1 | ");
        }
        return kvtest::WithSectionLines(
            MainWindowDoc(upper + QStringLiteral("$(True,8.00)\r") + lower + QStringLiteral("$(True,8.00)"), AOptions),
            QStringLiteral(".Attachments"), {QStringLiteral("Brace@1,1(-2.00,-1.00) = ZhiKuoHao, Left, 32.0, []")});
    };
    // Bars the two lines hold at the document's note size, and the steps up the note size
    // takes before the lower line no longer fits.
    int bars = 4, steps = 0;
    for (; bars < 12 && steps == 0; ++bars)
        for (int up = 1; up <= 6 && steps == 0; ++up) {
            Load(doc(bars, QStringLiteral("Digit = 0, %1, 0.80").arg(3.0 + 0.25 * up, 0, 'f', 2)));
            if (Systems().size() > 1)
                steps = up;
        }
    ASSERT_GT(steps, 0) << "the lines never grew too wide";
    Load(doc(bars - 1));
    for (int up = 1; up < steps; ++up)
        Key(Form->ScorePanel, Qt::Key_BracketRight, Qt::ControlModifier);
    ASSERT_EQ(Systems().size(), 1u) << "the parts are not one system";
    ASSERT_TRUE(HasBracedSystem());
    const QString text = Text();
    const int32_t undo = UndoSteps();
    ExpectMessageBox(true, QStringLiteral("找不到共同的换行处"));
    Key(Form->ScorePanel, Qt::Key_BracketRight, Qt::ControlModifier);
    ExpectNoChange(text, undo);
    EXPECT_EQ(Systems().size(), 1u);
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes.front().Text.contains(QRegularExpression(QStringLiteral("第\\d+小节"))))
        << MessageBoxes.front().Text.toStdString();
}

// A tie over the last barline of a full two-part line: when a step up the note size no
// longer lets the line fit, the break goes in one barline earlier, so that the tied notes
// stay on one line; both parts play as before, in the same bars.
TEST_F(SizeChangesKeepSystemsTest, TheBreakLeavesATieWhole)
{
    auto doc = [](int ABars, const QString &AOptions = QString()) {
        QString upper, lower;
        for (int i = 0; i < ABars; ++i) {
            const bool bTieOut = i == ABars - 2, bTieIn = i == ABars - 1;
            upper += (bTieIn ? QStringLiteral("5) ") : QStringLiteral("1 ")) + QStringLiteral("2 3 ") +
                     (bTieOut ? QStringLiteral("(5 | ") : QStringLiteral("4 | "));
            lower += QStringLiteral("1, 3, 5, 3, | ");
        }
        return kvtest::WithSectionLines(
            MainWindowDoc(upper + QStringLiteral("$(True,8.00)\r") + lower + QStringLiteral("$(True,8.00)"), AOptions),
            QStringLiteral(".Attachments"), {QStringLiteral("Brace@1,1(-2.00,-1.00) = ZhiKuoHao, Left, 32.0, []")});
    };
    int bars = 4, steps = 0;
    for (; bars < 16 && steps == 0; ++bars)
        for (int up = 1; up <= 6 && steps == 0; ++up) {
            Load(doc(bars, QStringLiteral("Digit = 0, %1, 0.80").arg(3.0 + 0.25 * up, 0, 'f', 2)));
            if (Systems().size() > 1)
                steps = up;
        }
    ASSERT_GT(steps, 0) << "the lines never grew too wide";
    Load(doc(bars - 1));
    ASSERT_EQ(Systems().size(), 1u);
    const std::vector<TSizeChangeNoteOn> notes = NoteOns();
    const std::vector<int32_t> partsPerBar = PartsPerBar();
    CtrlBracket(Qt::Key_BracketRight, steps);
    EXPECT_EQ(Systems().size(), 2u);
    EXPECT_EQ(PartsPerBar(), partsPerBar);
    EXPECT_EQ(NoteOns(), notes);
    // The second system opens with the tied bars of the upper part, then the lower part's.
    const QStringList voice = kvtest::SectionText(Text(), QStringLiteral("Voice")).split(u'\r', Qt::SkipEmptyParts);
    ASSERT_GE(voice.size(), 4);
    EXPECT_TRUE(voice[2].startsWith(QStringLiteral("1 2 3 (5 | 5) 2 3 4 |"))) << voice[2].toStdString();
    EXPECT_TRUE(voice[3].startsWith(QStringLiteral("1, 3, 5, 3, | 1, 3, 5, 3, |"))) << voice[3].toStdString();
}

} // namespace
