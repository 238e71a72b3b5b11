// The lyric planners over small scores with verses: verse lines and lyric items
// rewritten, split, merged and moved, the verses' follow-ups of inserting and deleting
// notes under the three lyric lock modes, and which lyric a move of the highlighted
// lyric reaches.
#include "PlanLyricFixture.h"

#include "core/Vyx4.Basic.Common.Positions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"

#include <map>
#include <tuple>

namespace {

using kvtest::U;

class PlanLyricsTest : public kvtest::PlanLyricTest
{
protected:
    // Every lyric as (verse, place) -> (its note, its word).
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, QString>> Lyrics() const
    {
        std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, QString>> lyrics;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a) {
            int32_t v = -1, pos = -1;
            if (Model->Lyric_GetVerseIndexAndBufferPosFromAttachIndex(a, v, pos))
                lyrics[{v, pos}] = {Model->Attach_GetBasicIndex(a), Model->Lyric_GetPureLyricData(a).Text};
        }
        return lyrics;
    }

    // The word on a note, of whichever verse (the first found); empty when none.
    std::vector<QString> WordsOnNotes() const
    {
        std::vector<QString> words(size_t(Model->Basic_GetCount()));
        for (const auto &[key, value] : Lyrics())
            if (words[size_t(value.first)].isEmpty())
                words[size_t(value.first)] = value.second;
        return words;
    }

    // The lyric of the verse at the place; -1 when none.
    int32_t LyricAt(int32_t AVerse, int32_t APos) const
    {
        const TQvRange r = Model->Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse);
        return r.IsNonEmpty() && APos < r.Length ? r.StartIndex + APos : -1;
    }

    // One planner item as the whole plan.
    template <class TCall>
    bool EditOne(TCall ACall)
    {
        return Edit([ACall](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            TrecVyx4ABCTextReplaceItem item;
            I.clear();
            const bool ok = ACall(M, item);
            ABC_TextReplaceItems_Add(I, item);
            return ok;
        });
    }
};

// ---------------------------------------------------------------------------------
// Verses and single lyrics

TEST_F(PlanLyricsTest, BreakingAVerseGivesTwoLinesTheSecondWithoutVerseNumber)
{
    CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1(True)@1,1:"), U("天 地 人 和")});
    // At its first lyric the verse cannot break.
    EXPECT_FALSE(EditOne([this](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanBreakLyricVerse(M, LyricAt(0, 0), I);
    }));
    ASSERT_TRUE(EditOne([this](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanBreakLyricVerse(M, LyricAt(0, 1), I);
    }));
    EXPECT_EQ(Words(), U("W1(True)@1,1:\r天 \rW1@1,2: 地 人 和"));
    ASSERT_EQ(Model->Lyric_GetVerseBufferCount(), 2);
    // Every word stays on its note, and only the first line shows its number.
    EXPECT_EQ(WordsOnNotes(), (std::vector<QString>{U("天"), U("地"), U("人"), U("和"), {}, {}, {}, {}, {}, {}}));
    EXPECT_TRUE(Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(0)->VersePrefix.Value.VertInfo.bShowVerseNumber);
    EXPECT_FALSE(Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(1)->VersePrefix.Value.VertInfo.bShowVerseNumber);
}

TEST_F(PlanLyricsTest, RightLocationsAreWrittenRemovedAndMoved)
{
    struct Case
    {
        const char *Words;
        int32_t Lyric;          // the lyric whose step changes
        int32_t Barlines, Notes; // the new step (0, 0 removes it)
        const char *After;       // the words line afterwards; nullptr: refused
    };
    const Case cases[] = {
        // An English word keeps one blank when its step goes.
        {"wonderful/beautiful", 0, 0, 0, "wonderful beautiful"},
        {"wonderful./beautiful", 0, 0, 0, "wonderful.beautiful"},
        {"a/b", 0, 0, 2, "a//b"},
        {"天 地", 0, 1, 1, "天|/ 地"},
        {"天 地", 0, 0, 0, nullptr}, // no step to remove
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Words);
        CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1:"), U(c.Words)});
        TrecVyx4HorzLocation step;
        step.InitializeToRelLocate_BarlineAndNote(c.Barlines, c.Notes);
        const int32_t lyric = LyricAt(0, c.Lyric);
        const bool ok = EditOne([lyric, step](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
            return Lyrics_CanChangeLyricRightLocation(M, lyric, step, I);
        });
        EXPECT_EQ(ok, c.After != nullptr);
        if (c.After) {
            EXPECT_EQ(Words(), QStringLiteral("W1:\r") + U(c.After));
        }
    }
    // Moving a lyric so that the step before it would turn negative is refused; moving it
    // on by one note is one more note to skip.
    CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1:"), U("天 地 人")});
    EXPECT_FALSE(EditOne([this](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return Lyrics_CanMoveLyrics(M, LyricAt(0, 1), -1, I);
    }));
    ASSERT_TRUE(EditOne([this](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return Lyrics_CanMoveLyrics(M, LyricAt(0, 1), 1, I);
    }));
    EXPECT_EQ(WordsOnNotes(), (std::vector<QString>{U("天"), {}, U("地"), U("人"), {}, {}, {}, {}, {}, {}}));
    // The first lyric moves the verse start.
    ASSERT_TRUE(EditOne([this](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return Lyrics_CanMoveLyrics(M, LyricAt(0, 0), 5, I);
    }));
    EXPECT_EQ(Model->Lyric_GetBasicIndexOfVerseStart(0), 6);
}

TEST_F(PlanLyricsTest, MergingChangingAndDeletingLyrics)
{
    CompileWords(QStringLiteral(" 1_2_34 | 5671 $ "), {QStringLiteral("W1:"), U("天 地 人 和")});
    // The first lyric of a verse has nothing to merge into.
    EXPECT_FALSE(EditOne([this](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return Lyrics_CanMergeLyric(M, LyricAt(0, 0), I);
    }));
    Model->InternalStatus.Highlight.InitializeToAttach(LyricAt(0, 1));
    TrecVyx4Highlight next;
    ASSERT_TRUE(Edit([&next](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        TrecVyx4ABCTextReplaceItem item;
        I.clear();
        const bool ok = Lyrics_CanMergeLyric_Highlight(M, item, next);
        ABC_TextReplaceItems_Add(I, item);
        return ok;
    }));
    EXPECT_EQ(next.AttachIndex, LyricAt(0, 0));
    EXPECT_EQ(Model->Lyric_GetPureLyricData(LyricAt(0, 0)).Text, U("天地"));
    // An eighth note: two underlines for each joined character.
    const auto counts = Model->Lyric_GetPureLyricData(LyricAt(0, 0)).TextUnderlineCountArray;
    EXPECT_EQ(std::vector<int32_t>(counts.begin(), counts.end()), (std::vector<int32_t>{2, 2}));

    CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1:"), U("天 地 人 和")});
    TrecVyx4SymbolPureLyricData data;
    data.SetToDefault();
    data.Text = U("春");
    data.CheckUnderlineArray();
    ASSERT_TRUE(EditOne([this, data](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanChangePureLyric(M, LyricAt(0, 2), data, I);
    }));
    EXPECT_EQ(Words(), U("W1:\r天 地 春 和"));
    ASSERT_TRUE(EditOne(
        [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) { return CanDeleteLyric_FromNote(M, 0, 1, I); }));
    EXPECT_EQ(Words(), U("W1:\r天 春 和"));
    EXPECT_FALSE(EditOne([](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanDeleteLyric_FromNote(M, 0, 3, I); // no lyric there now
    }));
}

TEST_F(PlanLyricsTest, VersesAreAddedChangedMovedAndDeleted)
{
    CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1:"), U("天 地")});
    TrecVyx4LyricVerseInfo info;
    info.SetToDefault();
    info.VertInfo.VerseNumber = 1;
    info.HorzLocation.InitializeToAbsLocate_BarlineAndNote(1, 0);
    info.bAutoRightLocate = true;
    info.ABCText_Lyrics = U("春 / 夏");
    ASSERT_TRUE(EditOne([info](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanEditLyricVerse(M, setAdd, -1, I, info, -1);
    }));
    ASSERT_EQ(Model->Lyric_GetVerseBufferCount(), 2);
    EXPECT_EQ(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(1), TQvRange::Create2(5, 6));
    // A blank verse is no verse.
    info.ABCText_Lyrics = QStringLiteral("  ");
    EXPECT_FALSE(EditOne([info](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanAddLyricsVerse(M, 0, info, I, false);
    }));
    // Rewriting the first verse keeps the second on its line.
    info.VertInfo.VerseNumber = 0;
    info.HorzLocation.InitializeToNoteIndex(1);
    info.ABCText_Lyrics = U("人 和 风");
    ASSERT_TRUE(EditOne([info](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanEditLyricVerse_Change(M, 0, info, I);
    }));
    ASSERT_EQ(Model->Lyric_GetVerseBufferCount(), 2);
    EXPECT_EQ(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(0), TQvRange::Create2(1, 3));
    EXPECT_EQ(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(1), TQvRange::Create2(5, 6));
    QString text;
    Model->Lyric_GetLyricText_FromVerseIndex(0, text);
    EXPECT_EQ(text, U("人和风"));
    // Moving a verse by notes, and to a note's ordinal.
    ASSERT_TRUE(EditOne([](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return Lyrics_CanMoveVerse_FromNoteOffset(M, 1, 1, I);
    }));
    EXPECT_EQ(Model->Lyric_GetBasicIndexOfVerseStart(1), 6);
    ASSERT_TRUE(EditOne([](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return Lyrics_CanMoveVerse_FromNoteIndex(M, 0, 0, I);
    }));
    EXPECT_EQ(Model->Lyric_GetBasicIndexOfVerseStart(0), 0);
    EXPECT_FALSE(EditOne([](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return Lyrics_CanMoveVerse_FromNoteIndex(M, 0, -1, I);
    }));
    ASSERT_TRUE(EditOne(
        [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) { return CanDeleteLyricsVerse(M, 0, I); }));
    ASSERT_EQ(Model->Lyric_GetVerseBufferCount(), 1);
    EXPECT_EQ(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(0), TQvRange::Create2(6, 7));
    EXPECT_FALSE(EditOne(
        [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) { return CanDeleteLyricsVerse(M, 3, I); }));
}

TEST_F(PlanLyricsTest, AVerseReachingOverTheVoiceIsNeverRewrittenOrDeletedWhole)
{
    // A prefix line before the sections begins a verse that the words section's plain
    // lines continue: its text stands around the voice section.
    QString text = kvtest::PlanLyricDocText(QStringLiteral(" 1234 $ "), {U("天 地")});
    text.prepend(QStringLiteral("W1: la\r"));
    CompileText(text);
    ASSERT_GE(Model->Lyric_GetVerseBufferCount(), 1);
    EXPECT_FALSE(Model->Lyric_GetABCTextRange_VerseIndex(0).IsValid());
    TrecVyx4ABCTextReplaceItem item;
    EXPECT_FALSE(CanDeleteLyricsVerse(*Model, 0, item));
    TrecVyx4LyricVerseInfo info;
    info.SetToDefault();
    info.ABCText_Lyrics = U("春 夏");
    EXPECT_FALSE(CanEditLyricVerse_Change(*Model, 0, info, item));
    // A verse of the words section alone is still one range.
    CompileWords(QStringLiteral(" 1234 $ "), {QStringLiteral("W1:"), U("天 地")});
    EXPECT_TRUE(CanDeleteLyricsVerse(*Model, 0, item));
}

TEST_F(PlanLyricsTest, PartOfAVerseGetsItsOwnVerticalLocation)
{
    CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1(True)@1,1:"), U("天 地 人 和")});
    TVyx4ABCTextReplaceItems items;
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanChangeLyricVerseVertLocationOfPartial(M, 0, TQvRange::Create2(1, 2), I, 2.0f);
    }));
    EXPECT_EQ(Words(), U("W1(True)@1,1:\r天 \rW1(False,True,3.0)@1,2: 地 人 \rW1@1,4: 和"));
    EXPECT_EQ(WordsOnNotes(), (std::vector<QString>{U("天"), U("地"), U("人"), U("和"), {}, {}, {}, {}, {}, {}}));
    // From the first place the verse's own prefix is locked.
    CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1:"), U("天 地")});
    ASSERT_TRUE(Edit([this](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanAdjustLyricVerseVertPos_WithinOneLine(M, LyricAt(0, 1), I, true, 1.0f);
    }));
    EXPECT_EQ(Words(), U("W1(False,True,2.0)@1,1:\r天 地"));
}

// ---------------------------------------------------------------------------------
// Follow-ups of inserts and deletes

class PlanLyricFollowUpTest : public PlanLyricsTest
{
protected:
    // Two verses over two measures: the first from the first note, the second from the
    // second measure's second note with a step of one note.
    void CompileTwoVerses()
    {
        CompileWords(QStringLiteral(" 1234 | 5671 $ "),
                     {QStringLiteral("W1:"), U("天 地 人 和"), QStringLiteral("W2@2,2:"), U("春/ 夏")});
    }
};

TEST_F(PlanLyricFollowUpTest, UnderLockEveryTypedNoteKeepsEachLyricOnItsNote)
{
    CompileTwoVerses();
    const int32_t count = Model->Basic_GetCount();
    for (TVyx4LyricLockMode mode : {llmYes, llmNo, llmAuto})
        for (int32_t index = 0; index <= count; ++index) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " at " << index);
            ViewStatus().LyricLockMode = mode;
            CompileTwoVerses();
            const auto before = Lyrics();
            const QString words = Words();
            SetCaret(index, false);
            const int32_t at = Model->GetCaretRightPos();
            TrecVyx4MusicPureNote six;
            six.SetToDefault();
            six.SetPitch(6, 0, 0);
            ASSERT_TRUE(Edit([six](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
                bool barline = false;
                return CanInsertSymbol_PureNote_Caret(M, six, I, barline, S);
            }));
            const auto after = Lyrics();
            if (mode == llmNo) {
                EXPECT_EQ(Words(), words);
                continue;
            }
            ASSERT_EQ(after.size(), before.size());
            for (const auto &[key, value] : before) {
                const int32_t moved = value.first < at ? value.first : value.first + 1;
                // Under llmAuto a verse starting at or after the new note keeps its notes.
                if (mode == llmYes || (key.first == 1 && at <= 6)) {
                    EXPECT_EQ(after.at(key).first, moved) << value.second.toStdString();
                }
            }
            // Under llmAuto a verse around the new note keeps its text and flows.
            if (mode == llmAuto && at > 0 && at <= 3) {
                EXPECT_TRUE(Words().startsWith(U("W1:\r天 地 人 和"))) << Words().toStdString();
            }
        }
}

TEST_F(PlanLyricFollowUpTest, DeletingANoteUnderTheThreeModes)
{
    struct Case
    {
        TVyx4LyricLockMode Mode;
        const char *Words; // the words line afterwards
        std::vector<const char *> OnNotes;
    };
    const Case cases[] = {
        {llmNo, "a b c d", {"a", "b", "c", ""}},
        {llmYes, "a c d", {"a", "c", "d", ""}},
        {llmAuto, "a b c d", {"a", "b", "c", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Mode));
        ViewStatus().LyricLockMode = c.Mode;
        CompileWords(QStringLiteral(" 1234 $ "), {QStringLiteral("W1:"), QStringLiteral("a b c d")});
        ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            if (!CanDeleteBasicSymbol(M, 1, I))
                return false;
            Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(M, 1, -1, I);
            return true;
        }));
        EXPECT_EQ(Words(), QStringLiteral("W1:\r") + QString::fromLatin1(c.Words));
        std::vector<QString> expected;
        for (const char *w : c.OnNotes)
            expected.push_back(QString::fromLatin1(w));
        expected.resize(size_t(Model->Basic_GetCount()));
        EXPECT_EQ(WordsOnNotes(), expected);
    }
}

TEST_F(PlanLyricFollowUpTest, LockedVersesKeepTheirNotesAcrossDeletions)
{
    ViewStatus().LyricLockMode = llmYes;
    struct Case
    {
        const char *Voice;
        const char *Words;
        int32_t From, To; // the deleted basic range
        std::vector<const char *> OnNotes;
    };
    const Case cases[] = {
        // A step over the deleted note shrinks; a step counted in barlines becomes notes.
        {" 1234 | 5671 $ ", "a/ b c", 1, 1, {"a", "b", "c"}},
        {" 1234 | 5671 $ ", "a| b", 4, 4, {"a", "", "", "", "b"}},
        {" 1234 | 5671 $ ", "a| b", 2, 2, {"a", "", "", "", "b"}},
        // A range over the verse's middle, and over its start.
        {" 1234 | 5671 $ ", "a b c d e f", 1, 3, {"a", "", "e", "f"}},
        {" 1234 | 5671 $ ", "a b c", 0, 1, {"c"}},
        // A verse wholly inside goes, a verse after the range keeps its notes.
        {" 1234 | 5671 $ ", "a b", 0, 2, {"", "", ""}},
        // The note of a one-lyric verse takes the verse line with it.
        {" 1234 | 5671 $ ", "a", 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Words << " less " << c.From << "-" << c.To);
        CompileWords(QString::fromLatin1(c.Voice), {QStringLiteral("W1:"), QString::fromLatin1(c.Words)});
        const TQvRange range = TQvRange::Create2(c.From, c.To);
        ASSERT_TRUE(Edit([range](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            if (range.Length == 1) {
                if (!CanDeleteBasicSymbol(M, range.StartIndex, I))
                    return false;
                Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(M, range.StartIndex,
                                                                  M.Basic_IsNote(range.StartIndex) ? -1 : 0, I);
                return true;
            }
            // The range's text as the range deletion takes it (no arcs or attachments here).
            I.clear();
            ABC_TextReplaceItems_FromDeleteRanges(I, {M.GetABCTextRangeFromBasicIndexRange(range)});
            Lyrics_AddVerseReplaceItems_ForDeleteRange(M, range, -M.GetNoteCount(range), I);
            return true;
        }));
        std::vector<QString> expected;
        for (const char *w : c.OnNotes)
            expected.push_back(QString::fromLatin1(w));
        expected.resize(size_t(Model->Basic_GetCount()));
        EXPECT_EQ(WordsOnNotes(), expected) << Words().toStdString();
        if (c.OnNotes.empty()) {
            EXPECT_EQ(Words(), QString());
        }
    }
}

TEST_F(PlanLyricFollowUpTest, ALockedVerseLosingItsLastLyricLeavesTheNextVerseLine)
{
    ViewStatus().LyricLockMode = llmYes;
    CompileTwoVerses();
    // The first verse's last lyric hangs on basic index 3, the last note of the first
    // measure; the verse line after it must stay a line of its own.
    for (const TQvRange &range : {TQvRange::Create2(3, 3), TQvRange::Create2(2, 4)}) {
        SCOPED_TRACE(range.StartIndex);
        CompileTwoVerses();
        ASSERT_TRUE(Edit([range](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            I.clear();
            ABC_TextReplaceItems_FromDeleteRanges(I, {M.GetABCTextRangeFromBasicIndexRange(range)});
            if (range.Length == 1)
                Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(M, range.StartIndex, -1, I);
            else
                Lyrics_AddVerseReplaceItems_ForDeleteRange(M, range, -M.GetNoteCount(range), I);
            return true;
        }));
        ASSERT_EQ(Model->Lyric_GetVerseBufferCount(), 2) << Words().toStdString();
        const auto lyrics = Lyrics();
        EXPECT_EQ(lyrics.at({1, 0}).second, U("春"));
        EXPECT_EQ(lyrics.at({1, 1}).second, U("夏"));
    }
}

// ---------------------------------------------------------------------------------
// Choosing a lyric

TEST_F(PlanLyricsTest, MovingTheHighlightedLyric)
{
    CompileWords(QStringLiteral(" 1234 | 5671 | 1234 | 5671 $ "),
                 {QStringLiteral("W1:"), U("天 地 人 和"), QStringLiteral("W2:"), U("春 夏 秋 冬"),
                  QStringLiteral("W2@4,4:"), U("风")});
    int32_t to = -1;
    // Up from the second verse's third lyric: the first verse's lyric on the same note.
    ASSERT_TRUE(Model->_SelectLyricToEdit2(LyricAt(1, 2), mdUp, to));
    EXPECT_EQ(to, LyricAt(0, 2));
    ASSERT_TRUE(Model->_SelectLyricToEdit2(LyricAt(0, 1), mdDown, to));
    EXPECT_EQ(to, LyricAt(1, 1));
    // A lyric far to the side is no candidate.
    EXPECT_FALSE(Model->_SelectLyricToEdit2(LyricAt(2, 0), mdUp, to));
    EXPECT_EQ(to, -1);
    // Along the verse.
    EXPECT_FALSE(Model->_SelectLyricToEdit2(LyricAt(0, 0), mdLeft, to));
    ASSERT_TRUE(Model->_SelectLyricToEdit2(LyricAt(0, 0), mdRight, to));
    EXPECT_EQ(to, LyricAt(0, 1));
    ASSERT_TRUE(Model->_SelectLyricToEdit2(LyricAt(0, 1), mdDocEnd, to));
    EXPECT_EQ(to, LyricAt(0, 3));
    // The side moves of the second form find the next lyric in the row.
    ASSERT_TRUE(Model->_SelectLyricToEdit(LyricAt(1, 3), mdRight, to));
    EXPECT_EQ(to, LyricAt(2, 0));
    EXPECT_FALSE(Model->_SelectLyricToEdit2(-1, mdLeft, to));
}

TEST_F(PlanLyricsTest, LineEndStaysOnTheCurrentLine)
{
    CompileWords(QStringLiteral(" 1234 $ \r 5671 $ "), {QStringLiteral("W1:"), U("天 地 人 和 春 夏 秋 冬")});
    ASSERT_GE(Model->GetLineIndexFromBasicIndex(5), 1);
    int32_t to = -1;
    ASSERT_TRUE(Model->_SelectLyricToEdit2(LyricAt(0, 1), mdLineEnd, to));
    EXPECT_EQ(to, LyricAt(0, 3));
    ASSERT_TRUE(Model->_SelectLyricToEdit2(LyricAt(0, 6), mdLineStart, to));
    EXPECT_EQ(to, LyricAt(0, 4));
    ASSERT_TRUE(Model->_SelectLyricToEdit2(LyricAt(0, 6), mdDocStart, to));
    EXPECT_EQ(to, LyricAt(0, 0));
}

TEST_F(PlanLyricsTest, VerseQueries)
{
    CompileWords(QStringLiteral(" 1234 | 5671 $ "),
                 {QStringLiteral("W1-2:"), QStringLiteral("ab cd e"), QStringLiteral("W3@2,1:"), U("春 夏")});
    QString text;
    Model->Lyric_GetLyricText_FromLyric(LyricAt(0, 1), text);
    EXPECT_EQ(text, QStringLiteral("ab cd e "));
    EXPECT_EQ(Model->GetLyricVerseCountFromMeasureRange(TQvRange::Create2(0, 1)), 3);
    EXPECT_EQ(Model->GetLyricVerseCountFromMeasureRange(TQvRange::Create2(1, 1)), 1);
    EXPECT_EQ(Model->GetLyricVerseCountFromMeasureRange(TQvRange::Invalid()), 0);
    EXPECT_TRUE(Model->Lyric_IsNoteFree(7));
    EXPECT_FALSE(Model->Lyric_IsNoteFree(1));
    EXPECT_FALSE(Model->Lyric_IsNoteFreeOrVerseStart(1));
    EXPECT_TRUE(Model->Lyric_IsNoteFreeOrVerseStart(0));
    EXPECT_EQ(Doc->GetABCTextFromRange(Model->Lyric_GetABCTextRange_Text(LyricAt(1, 1))), U("夏"));
    EXPECT_EQ(Doc->GetABCTextFromRange(Model->Lyric_GetABCTextRange_VersePrefix(
                  *Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(1))),
              QStringLiteral("W3@2,1:"));
    TrecVyx4ABCParseInfo_Lyric item;
    EXPECT_TRUE(Model->Lyric_GetParseInfoFromAttachIndex(LyricAt(1, 0), item));
    EXPECT_FALSE(Model->Lyric_GetParseInfoFromAttachIndex(-1, item));
    // Where a new verse starts: the caret's next note on its line, a highlighted note.
    SetCaret(4, false);
    EXPECT_EQ(Model->Lyric_GetBasicIndexForAddNewVerse(), 5);
    Model->InternalStatus.Highlight.InitializeToBasic(4);
    EXPECT_EQ(Model->Lyric_GetBasicIndexForAddNewVerse(), -1);
    Model->InternalStatus.Highlight.InitializeToBasic(2);
    EXPECT_EQ(Model->Lyric_GetBasicIndexForAddNewVerse(), 2);
}

} // namespace
