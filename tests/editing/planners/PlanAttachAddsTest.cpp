// Adds and conversions over many symbols: slurs fitted to the lyrics, notes turned into
// drum notes, the bar numbers of a run of lines, and a one-pitch chord text stepped.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachAdds.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachText.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.DataToText.h"

namespace {

using kvtest::PlanTest;
using kvtest::U;

class PlanAttachAddsTest : public PlanTest
{
protected:
    // The fixture's document text has no lyrics. The word lines are put right behind the ".Words"
    // heading, with the carriage return as line separator that the heading itself ends with.
    void CompileWords(const QString &AVoice, const QStringList &AWords, const QStringList &AAttachments = {})
    {
        QString text = kvtest::PlanDocText(AVoice, AAttachments);
        text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + AWords.join(u'\r') + u'\r');
        CompileText(text);
    }
    // Returns -1 when the symbol isn't a note or has no pitch, so a wrong symbol shows up as a
    // failed comparison and not as a crash. For a chord only the first pitch is looked at.
    TVyx4Digit DigitAt(int32_t ABasicIndex) const
    {
        const auto *note = Symbol_As<TVyx4SymbolNote>(Model->Basic_GetSymbol(ABasicIndex));
        return note && !note->GetPitches().empty() ? note->GetPitches()[0].Digit : TVyx4Digit(-1);
    }
    // Each bar number as "number@basic index", in the order of the attachments.
    QStringList BarNumbers() const
    {
        // The list is sorted as text before it is returned, so it doesn't depend on where a
        // renewed number lands among the attachments. Numbers padded to two digits, such as "02"
        // and "13", also sort by value.
        QStringList out;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a) {
            QString number;
            int32_t frame = 0;
            if (Model->Attach_IsAttachText_BarNumber(a, number, frame))
                out << number + u'@' + QString::number(Model->Attach_GetBasicIndex(a));
        }
        out.sort();
        return out;
    }
};

// A "/" holds the lyric for one more note. In "天/ 地 人" the first lyric takes notes 0 and 1 and the
// others one note each, so one slur over 0 to 1 is planned; "天//" holds over three notes and
// passes the barline between them.
TEST_F(PlanAttachAddsTest, SlursFitTheLyricsOfEveryVerse)
{
    const struct
    {
        const char *Name;
        const char *Voice;
        // Each verse is a header line followed by its lyrics. In the last row the second verse's
        // "春/" falls on the third and fourth notes, which gives the second slur.
        std::vector<const char *> Words;
        const char *After; // the voice afterwards; "" when nothing is planned
        // The number of slurs really added: two verses asking for the same one count once.
        int32_t Count;
    } rows[] = {
        {"a lyric over two notes", " 1 2 3 4 $ ", {"W1:", "天/ 地 人"}, " (1 2) 3 4 $ ", 1},
        {"over three notes and a barline", " 1 2 | 3 4 5 $ ", {"W1:", "天// 地 人"}, " (1 2 | 3) 4 5 $ ", 1},
        {"a rest ends the run", " 1 0 2 3 $ ", {"W1:", "天/ 地 人"}, "", 0},
        {"an arc there already", " (1 2) 3 4 $ ", {"W1:", "天/ 地 人"}, "", 0},
        {"the last lyric of a verse takes none", " 1 2 3 $ ", {"W1:", "天 地"}, "", 0},
        {"two verses asking the same slur", " 1 2 3 4 $ ", {"W1:", "天/ 地 人", "W2:", "春/ 夏 秋"}, " (1 2) 3 4 $ ", 1},
        {"overlapping slurs of two verses: the first stands",
         " 1 2 3 4 5 $ ",
         {"W1:", "天// 地 人", "W2@1,2:", "春/ 夏 秋"},
         " (1 2 3) 4 5 $ ",
         1},
        {"slurs of two verses side by side", " 1 2 3 4 5 $ ", {"W1:", "天/ 地 人 和", "W2@1,3:", "春/ 夏"}, " (1 2) (3 4) 5 $ ", 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        QStringList words;
        for (const char *w : row.Words)
            words << U(w);
        CompileWords(QString::fromUtf8(row.Voice), words);
        // Starts at -1 so that the 0 expected for refused rows must come from the planner.
        int32_t count = -1;
        const bool ok = Edit([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanAddArcsToFitLyrics(M, I, count);
        });
        // Looks at the first character: an empty After stands for a refusal, and the voice must
        // then be unchanged.
        EXPECT_EQ(ok, *row.After != 0);
        EXPECT_EQ(count, row.Count);
        EXPECT_EQ(Voice(), QString::fromUtf8(*row.After ? row.After : row.Voice));
    }
}

TEST_F(PlanAttachAddsTest, NotesBecomeDrumNotesOneCharacterEach)
{
    Compile(QStringLiteral(" 1 2 | 3 4 5 $ "));
    // "X" a drum note without character, "/" leaves the note, "0" a rest, "a" a drum note
    // of that character; past the string's end the notes stay.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        // The range covers indices 0 to 4, and characters are used up by notes only. X goes to
        // index 0, "/" to 1, the barline at 2 takes none, "0" goes to 3 and "a" to 4. Index 5 lies
        // behind the range and keeps its digit.
        return CanConvertNoteToDrum_Range(M, TQvRange::Create(0, 5), QStringLiteral("X/0a"), I);
    }));
    EXPECT_EQ(DigitAt(0), DigitDrum);
    EXPECT_EQ(DigitAt(1), Digit2);
    EXPECT_EQ(DigitAt(3), Digit0);
    EXPECT_EQ(DigitAt(4), DigitDrum);
    EXPECT_EQ(DigitAt(5), Digit5);
    EXPECT_EQ(Model->Basic_GetCount(), 7); // notes, barline and Return, none lost

    // Nothing to change: an empty string, a range without notes, a barline as a note.
    TVyx4ABCTextReplaceItems items;
    // The refusals are asked of the planners directly, without an edit, so the model stays as it
    // is for the last step.
    TrecVyx4ABCTextReplaceItem item;
    EXPECT_FALSE(CanConvertNoteToDrum_Range(*Model, TQvRange::Create(0, 5), QString(), items));
    // Index 2 is the barline, so the range has a symbol but no note.
    EXPECT_FALSE(CanConvertNoteToDrum_Range(*Model, TQvRange::Create(2, 1), QStringLiteral("X"), items));
    // The voice has 7 symbols; a range reaching past them is refused as a whole, not cut to fit.
    EXPECT_FALSE(CanConvertNoteToDrum_Range(*Model, TQvRange::Create(0, 40), QStringLiteral("X"), items));
    EXPECT_FALSE(CanChangeNoteToDrum(*Model, 2, u'a', true, item));
    EXPECT_FALSE(CanChangeNoteToDrum(*Model, 1, 0, true, item));
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        TrecVyx4ABCTextReplaceItem one;
        const bool ok = CanChangeNoteToDrum(M, 1, u'b', true, one);
        // The single-note planner fills one item while Edit() takes a list, so the list is emptied
        // and the item put in. The note at index 1 is the one the "/" left alone above.
        I.clear();
        ABC_TextReplaceItems_Add(I, one);
        return ok;
    }));
    EXPECT_EQ(DigitAt(1), DigitDrum);
}

TEST_F(PlanAttachAddsTest, BarNumbersOfTheLinesAreRenewed)
{
    // The symbols are numbered across both lines, Returns included. The measures start at indices
    // 0, 2 and 4 in the first line and 7, 9 and 11 in the second, which are the places behind the
    // "@" below.
    const QString voice = QStringLiteral(" 1 | 2 | 3 | $ \r 4 | 5 | 6 $ ");
    // The runs build on one another: the voice is compiled once, and each run works on the numbers
    // the run before left behind.
    auto run = [this](const TQvRange &ARange, bool bEveryLine, int32_t ACount, int32_t AStart) {
        TrecVyx4BarNumberMode mode;
        mode.bEveryLine = bEveryLine;
        mode.EveryCount = ACount;
        mode.Start = AStart;
        return Edit([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanAddBarNumbers_Range(M, ARange, mode, TrecVyx4BarNumberStyle(), I);
        });
    };
    Compile(voice);
    const TQvRange all = TQvRange::Create(0, Model->Basic_GetCount());
    // Every second measure, counted from 1, on the measure's first symbol.
    ASSERT_TRUE(run(all, false, 2, 1));
    EXPECT_EQ(BarNumbers(), (QStringList{QStringLiteral("02@2"), QStringLiteral("04@7"), QStringLiteral("06@11")}))
        << AttachmentLines().join(u'|').toStdString();
    // Line starts renew them: the old ones go, none left twice.
    ASSERT_TRUE(run(all, true, 5, 1));
    EXPECT_EQ(BarNumbers(), (QStringList{QStringLiteral("01@0"), QStringLiteral("04@7")}))
        << AttachmentLines().join(u'|').toStdString();
    // Only the lines of the range: the first line's number stays; a start of 10.
    ASSERT_TRUE(run(TQvRange::Create(9, 1), true, 5, 10));
    EXPECT_EQ(BarNumbers(), (QStringList{QStringLiteral("01@0"), QStringLiteral("13@7")}))
        << AttachmentLines().join(u'|').toStdString();
    // A count of 0 and a bad range plan nothing.
    TVyx4ABCTextReplaceItems items;
    TrecVyx4BarNumberMode mode;
    mode.EveryCount = 0;
    EXPECT_FALSE(CanAddBarNumbers_Range(*Model, all, mode, TrecVyx4BarNumberStyle(), items));
    // Back to the defaults, so that the count of 0 is gone and only the range is left to refuse.
    mode.SetToDefault();
    EXPECT_FALSE(CanAddBarNumbers_Range(*Model, TQvRange::Create(0, 999), mode, TrecVyx4BarNumberStyle(), items));
}

TEST_F(PlanAttachAddsTest, OnePitchChordTextStepsLikeANote)
{
    // Taken from the writer itself, so the row follows whatever text it gives this style.
    const QString sub = DataToText_SubStyle(nssNormal);
    const struct
    {
        QString Text;
        bool bDown;
        // Stepping down from 1 crosses the octave and gives "7d". Three pitches, or a text without
        // the square brackets, aren't a single-pitch chord and are refused.
        QString After; // "" when refused
    } rows[] = {
        {QStringLiteral("{[5]}"), false, QStringLiteral("{[6]}")},
        {QStringLiteral("{[1]}"), true, QStringLiteral("{[7d]}")},
        {QStringLiteral("{[3],") + sub + u'}', false, QStringLiteral("{[4],") + sub + u'}'},
        {QStringLiteral("{[135]}"), false, QString()},
        {QStringLiteral("{5}"), false, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Text.toStdString());
        Compile(QStringLiteral(" 12 $ "),
                {QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, %1, {}, [], $FF000000, True, False").arg(row.Text)});
        // The position in the attachments section and the attach index are different numberings,
        // so the first is converted into the second.
        const int32_t a = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
        ASSERT_GE(a, 0);
        // The planner takes no index; it works on the highlighted attachment, which must therefore
        // be set after the compile and before the edit.
        Model->InternalStatus.Highlight.InitializeToAttach(a);
        const bool ok = Edit([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            TrecVyx4ABCTextReplaceItem item;
            const bool planned = CanChangeAttachText_Chord_SingleNote_Highlight(M, row.bDown, item);
            I.clear();
            // The item is added even when nothing was planned; the returned flag is what tells
            // Edit() to refuse.
            ABC_TextReplaceItems_Add(I, item);
            return planned;
        });
        EXPECT_EQ(ok, !row.After.isEmpty());
        if (ok) {
            EXPECT_EQ(Model->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Text.GetABCText(), row.After);
            TrecVyx4Pitch pitch;
            TVyx4NoteSubStyle style = nssNormal;
            // The text has to stay recognisable as a one-pitch chord, or a second step would be
            // refused.
            EXPECT_TRUE(Model->Attach_IsAttachText_Chord_SingleNote(a, pitch, style)) << "the next step finds it";
        }
    }
}

} // namespace
