// The parts of a voice token as ranges of the score text (present, or the empty range
// where an absent part goes in), inserting at those places over every fixture, the test
// for a symbol at the end of a text line, and the voice-text wrapping.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.VoiceWrap.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QDir>
#include <QJsonArray>

#include <utility>

#include <gtest/gtest.h>

namespace {

using TPartGetter = TQvRange (TVyx4SimpleBuffer::*)(const TVyx4Symbol *) const;

struct PartMethod
{
    const char *Name;
    TPartGetter Get;
    // A text that the reader takes as this part when it is inserted where the part is absent.
    const char *Insert;
    TVyx4ABCTokenType Token;
};

const PartMethod kNoteParts[] = {
    {"Pitches", &TVyx4SimpleBuffer::GetABCTextRangeForNote_Pitches, nullptr, ttNote_Pitches},
    {"Duration", &TVyx4SimpleBuffer::GetABCTextRangeForNote_Duration, "_", ttNote_Duration},
    {"PitchesAndDuration", &TVyx4SimpleBuffer::GetABCTextRangeForNote_PitchesAndDuration, nullptr, ttUnknown},
    {"Grace", &TVyx4SimpleBuffer::GetABCTextRangeForNote_Grace, "{62}", ttNote_Grace},
    {"Articulations", &TVyx4SimpleBuffer::GetABCTextRangeForNote_Articulations, "{ZhongYin}", ttNote_Articulations},
    {"ControlOptions", &TVyx4SimpleBuffer::GetABCTextRangeForNote_ControlOptions, "{C:1.500}", ttControlOptions},
    {"ArcStartings", &TVyx4SimpleBuffer::GetABCTextRangeForNote_ArcStartings, "(", ttNote_ArcStartings},
    {"ArcEndings", &TVyx4SimpleBuffer::GetABCTextRangeForNote_ArcEndings, ")", ttNote_ArcEndings},
};
const PartMethod kBarlineOptions = {"Barline_ControlOptions", &TVyx4SimpleBuffer::GetABCTextRangeForBarline_ControlOptions,
                                    "{C:1.500}", ttControlOptions};
const PartMethod kAnyOptions = {"AllSymbol_ControlOptions", &TVyx4SimpleBuffer::GetABCTextRangeForAllSymbol_ControlOptions,
                                "{C:1.500}", ttControlOptions};

// The parts a voice token may have.
const TVyx4ABCTokenType kTokenParts[] = {
    ttNote_ArcStartings, ttNote_Articulations, ttNote_Grace,   ttNote_Pitches,   ttNote_Duration,
    ttControlOptions,    ttNote_ArcEndings,    ttBarline_Pure, ttBarline_FangZi, ttKeyAndMeters,
    ttText,              ttAccompMarker,       ttReturn,
};

class NotePartsTest : public kvtest::PlanTest
{
protected:
    // Where the voice line starts in the document text.
    int32_t VoiceStart() const { return int32_t(Doc->ABCText().indexOf(QStringLiteral(".Voice\r"))) + 7; }

    // The voice with the range marked by « and », "invalid" for an invalid range.
    QString Marked(const TQvRange &R) const
    {
        if (!R.IsValid())
            return QStringLiteral("invalid");
        const QString voice = Voice();
        const int32_t start = R.StartIndex - VoiceStart();
        if (start < 0 || start + R.Length > voice.size())
            return QStringLiteral("outside the voice");
        return voice.left(start) + QChar(0x00AB) + voice.mid(start, R.Length) + QChar(0x00BB) + voice.mid(start + R.Length);
    }

    // Each basic symbol's kind with the text of its own part.
    QStringList Symbols() const
    {
        QStringList list;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            list << QString::number(int(Model->Basic_GetSymbolType(i))) + u':' + Model->GetABCTextFromBasicIndex(i, false);
        return list;
    }

    std::vector<int32_t> Pages() const
    {
        std::vector<int32_t> pages;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            pages.push_back(Model->GetPageIndexFromBasicIndex(i));
        return pages;
    }

    // Score lines that do not lie on a text line of their own, one message each.
    QStringList LinesNotOneToOne() const
    {
        QStringList errors;
        int32_t previous = -1;
        for (int32_t line = 0; line < Model->GetLinesCount(); ++line) {
            const TQvRange basic = Model->Line_GetBasicIndexRange(line);
            if (!basic.IsNonEmpty())
                continue;
            const int32_t first =
                Doc->GetLineIndexFromPos(Model->GetABCTextRangeFromBasicIndex(basic.StartIndex, true).StartIndex);
            const int32_t last =
                Doc->GetLineIndexFromPos(Model->GetABCTextRangeFromBasicIndex(basic.GetEndIndex(), true).StartIndex);
            if (first != last)
                errors << QStringLiteral("score line %1 runs over text lines %2 to %3").arg(line).arg(first).arg(last);
            if (first <= previous)
                errors << QStringLiteral("score line %1 shares text line %2").arg(line).arg(first);
            previous = last;
        }
        return errors;
    }

    bool Wrap()
    {
        return Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &A, TrecVyx4Selection &) {
            return FormatABCText_SectionVoice_Wrap(M, A);
        });
    }

    // Wraps the compiled text and checks what every wrap keeps: the symbols, their pages
    // and lines, a voice text of one text line per score line, and a second wrap that
    // has nothing left to do.
    void ExpectWrapKeepsTheScore(const QString &AContext, bool bOneToOne = true)
    {
        SCOPED_TRACE(AContext.toStdString());
        const QStringList symbols = Symbols();
        const std::vector<int32_t> pages = Pages();
        const int32_t lines = Model->GetLinesCount();
        Wrap();
        EXPECT_EQ(Symbols().join(u' ').toStdString(), symbols.join(u' ').toStdString());
        EXPECT_EQ(Pages(), pages);
        EXPECT_EQ(Model->GetLinesCount(), lines);
        if (bOneToOne) {
            EXPECT_EQ(LinesNotOneToOne().join(u'\n').toStdString(), "");
        }
        TVyx4ABCTextReplaceItems again(1);
        EXPECT_FALSE(FormatABCText_SectionVoice_Wrap(*Model, again));
        EXPECT_TRUE(again.empty());
    }
};

// ---------------------------------------------------------------------------------
// Part ranges

TEST_F(NotePartsTest, EveryPartOfEveryKindOfSymbol)
{
    struct Row
    {
        const char *Voice;
        int32_t Index;
        const PartMethod *Method;
        const char *Expected; // the voice with the range marked, or "invalid"
    };
    const PartMethod *pitches = &kNoteParts[0], *duration = &kNoteParts[1], *both = &kNoteParts[2],
                     *grace = &kNoteParts[3], *articulations = &kNoteParts[4], *options = &kNoteParts[5],
                     *starts = &kNoteParts[6], *ends = &kNoteParts[7];
    const Row rows[] = {
        // A bare quarter: every absent part has its place.
        {"1", 0, pitches, "«1»"},
        {"1", 0, duration, "1«»"},
        {"1", 0, both, "«1»"},
        {"1", 0, grace, "«»1"},
        {"1", 0, articulations, "«»1"},
        {"1", 0, options, "1«»"},
        {"1", 0, starts, "«»1"},
        {"1", 0, ends, "1«»"},
        {"1", 0, &kAnyOptions, "1«»"},
        {"1", 0, &kBarlineOptions, "invalid"},
        // Duration present; the options go after it.
        {"1_.", 0, duration, "1«_.»"},
        {"1_.", 0, both, "«1_.»"},
        {"1_.", 0, options, "1_.«»"},
        {"[13]--", 0, pitches, "«[13]»--"},
        {"[13]--", 0, both, "«[13]--»"},
        // Grace notes without articulations: these go in front of the grace.
        {"{3}1", 0, grace, "«{3}»1"},
        {"{3}1", 0, articulations, "«»{3}1"},
        {"{3}1", 0, pitches, "{3}«1»"},
        {"{DunYin}1", 0, articulations, "«{DunYin}»1"},
        {"{DunYin}1", 0, grace, "{DunYin}«»1"},
        {"({DunYin}{21}2_.{C:1})", 0, starts, "«(»{DunYin}{21}2_.{C:1})"},
        {"({DunYin}{21}2_.{C:1})", 0, options, "({DunYin}{21}2_.«{C:1}»)"},
        {"({DunYin}{21}2_.{C:1})", 0, ends, "({DunYin}{21}2_.{C:1}«)»"},
        // Grace notes after the note: articulations still go before the pitches, since
        // in front of that group they would end the note.
        {"1{2}", 0, grace, "1«{2}»"},
        {"1{2}", 0, articulations, "«»1{2}"},
        // Arc marks present and absent.
        {"(1 2)", 0, starts, "«(»1 2)"},
        {"(1 2)", 0, ends, "(1«» 2)"},
        {"(1 2)", 1, starts, "(1 «»2)"},
        {"(1 2)", 1, ends, "(1 2«)»"},
        {"((1 2))", 0, starts, "«((»1 2))"},
        {"((1 2))", 1, ends, "((1 2«))»"},
        // Notes sharing a token: each part stays with its own note.
        {"1(2", 0, ends, "1«»(2"},
        {"1(2", 1, starts, "1«(»2"},
        {"12", 1, grace, "1«»2"},
        {"12", 0, duration, "1«»2"},
        // Control options present.
        {"1{C:1.5}", 0, options, "1«{C:1.5}»"},
        {"1{C:1.5}", 0, &kAnyOptions, "1«{C:1.5}»"},
        {"1{C:1.5}", 0, duration, "1«»{C:1.5}"},
        {"1_{C:1.5})", 0, options, "1_«{C:1.5}»)"},
        // A duration typed after the options or arc endings: the pair is no one range.
        {"1{C:1}_", 0, duration, "1{C:1}«_»"},
        {"1{C:1}_", 0, both, "invalid"},
        {"1{C:1}_", 0, options, "1«{C:1}»_"},
        {"(1)_ 2", 0, options, "(1)_«» 2"},
        {"(1)_ 2", 0, both, "invalid"},
        // Barlines: the options stand right after the barline, before any volta text.
        {"1 |:{C:1.500}[1.", 1, &kBarlineOptions, "1 |:«{C:1.500}»[1."},
        {"1 |:{C:1.500}[1.", 1, &kAnyOptions, "1 |:«{C:1.500}»[1."},
        {"1 |[1.", 1, &kBarlineOptions, "1 |«»[1."},
        {"1 |[1.", 1, &kAnyOptions, "1 |«»[1."},
        {"1 |", 1, duration, "invalid"},
        {"1 |", 1, starts, "invalid"},
        // Other kinds: their own options, else right after the whole token.
        {"3/4{C:1.5} 1", 0, &kAnyOptions, "3/4«{C:1.5}» 1"},
        {"3/4 1", 0, &kAnyOptions, "3/4«» 1"},
        {"3/4 1", 0, &kBarlineOptions, "invalid"},
        {"3/4 1", 0, pitches, "invalid"},
        {"\"ab\" 1", 0, &kAnyOptions, "\"ab\"«» 1"},
        {"( 1 )", 0, &kAnyOptions, "(«» 1 )"},
        {"( 1 )", 2, &kAnyOptions, "( 1 )«»"},
        // The reader takes no options after a Return.
        {"1 $", 1, &kAnyOptions, "invalid"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.Voice << " #" << row.Index << " " << row.Method->Name);
        Compile(QString::fromUtf8(row.Voice));
        const TVyx4Symbol *s = Model->Basic_GetSymbol(row.Index);
        ASSERT_TRUE(s);
        EXPECT_EQ(Marked((*Model.*row.Method->Get)(s)).toStdString(), row.Expected);
    }
    // Nil gives nothing.
    Compile(QStringLiteral("1"));
    for (const PartMethod &m : kNoteParts)
        EXPECT_FALSE((*Model.*m.Get)(nullptr).IsValid()) << m.Name;
    EXPECT_FALSE(Model->GetABCTextRangeForBarline_ControlOptions(nullptr).IsValid());
    EXPECT_FALSE(Model->GetABCTextRangeForAllSymbol_ControlOptions(nullptr).IsValid());
}

// Inserting a part's text where the part is absent gives the same symbols with that part
// present, read from just the inserted characters; the place lies inside the token or at
// its edges and splits no other token. Every symbol of every fixture and of a few voices.
TEST_F(NotePartsTest, InsertingAtAnAbsentPartGivesThatPart)
{
    QStringList texts;
    for (const char *voice : {"1 12 1(2 {3}1 1{2} (1)_ 2 [13]-- | 3/4 \"ab\" ( 5 ) |[1. 6 $ 7"})
        texts << kvtest::PlanDocText(QString::fromUtf8(voice));
    const QDir dir(kvtest::FixturePath(QString()));
    for (const QString &name : dir.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        texts << ABC_AdjustLineBreak(kvtest::LoadScoreFixture(name));
    std::vector<const PartMethod *> methods;
    for (const PartMethod &m : kNoteParts)
        if (m.Insert)
            methods.push_back(&m);
    methods.push_back(&kAnyOptions);

    int32_t inserted = 0;
    for (qsizetype t = 0; t < texts.size(); ++t) {
        SCOPED_TRACE(t);
        CompileText(texts[t]);
        const QStringList symbols = Symbols();
        // Where each absent part goes, read off the model before any change.
        struct Place
        {
            int32_t Index;
            const PartMethod *Method;
            int32_t Pos;
        };
        std::vector<Place> places;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
            const TVyx4Symbol *s = Model->Basic_GetSymbol(i);
            const TQvRange whole = Model->GetABCTextRangeFromBasicSymbol(s);
            for (const PartMethod *m : methods) {
                const TQvRange r = (*Model.*m->Get)(s);
                if (!r.IsEmpty())
                    continue;
                SCOPED_TRACE(testing::Message() << "symbol " << i << " " << m->Name);
                EXPECT_GE(r.StartIndex, whole.StartIndex);
                EXPECT_LE(r.StartIndex, whole.GetEndIndex() + 1);
                const auto splits = [&r](const TQvRange &AToken) {
                    return AToken.IsNonEmpty() && AToken.StartIndex < r.StartIndex && r.StartIndex <= AToken.GetEndIndex();
                };
                for (int32_t j = 0; j < Model->Basic_GetCount(); ++j)
                    EXPECT_FALSE(j != i && splits(Model->GetABCTextRangeFromBasicIndex(j, true)))
                        << "splits the token of symbol " << j;
                for (TVyx4ABCTokenType part : kTokenParts)
                    EXPECT_FALSE(splits(Model->GetABCTextRangeFromBasicSymbolAndTokenType(s, part)))
                        << "splits the symbol's part " << int(part);
                places.push_back({i, m, r.StartIndex});
            }
        }
        const QString text = Doc->ABCText();
        for (const Place &place : places) {
            SCOPED_TRACE(testing::Message() << "symbol " << place.Index << " " << place.Method->Name);
            CompileText(QString(text).insert(place.Pos, QString::fromUtf8(place.Method->Insert)));
            const QStringList now = Symbols();
            ASSERT_EQ(now.size(), symbols.size());
            for (qsizetype k = 0; k < symbols.size(); ++k) {
                // The changed symbol keeps its kind; its own part now holds the new text.
                if (k == place.Index)
                    EXPECT_EQ(now[k].section(u':', 0, 0).toStdString(), symbols[k].section(u':', 0, 0).toStdString());
                else
                    EXPECT_EQ(now[k].toStdString(), symbols[k].toStdString());
            }
            const TVyx4Symbol *s = Model->Basic_GetSymbol(place.Index);
            EXPECT_EQ(Model->GetABCText(Model->GetABCTextRangeFromBasicSymbolAndTokenType(s, place.Method->Token))
                          .toStdString(),
                      place.Method->Insert);
            EXPECT_EQ(Model->GetABCTextRangeFromBasicSymbolAndTokenType(s, place.Method->Token).StartIndex, place.Pos);
            ++inserted;
        }
    }
    EXPECT_GT(inserted, 0);
}

TEST_F(NotePartsTest, TheDumpToolPrintsEachNotesParts)
{
    const QString name = QStringLiteral("model-notes.vyxabc");
    const kvtest::ToolJsonResult d = kvtest::RunJsonTool(QStringLiteral("kv-model-dump"), {kvtest::FixturePath(name)});
    ASSERT_EQ(d.ExitCode, 0);
    CompileText(kvtest::LoadScoreFixture(name));
    const QJsonArray basic = d.Root[QStringLiteral("basicSymbols")].toArray();
    ASSERT_EQ(basic.size(), Model->Basic_GetCount());
    const std::pair<const char *, TPartGetter> fields[] = {
        {"pitches", &TVyx4SimpleBuffer::GetABCTextRangeForNote_Pitches},
        {"duration", &TVyx4SimpleBuffer::GetABCTextRangeForNote_Duration},
        {"grace", &TVyx4SimpleBuffer::GetABCTextRangeForNote_Grace},
        {"articulations", &TVyx4SimpleBuffer::GetABCTextRangeForNote_Articulations},
        {"controlOptions", &TVyx4SimpleBuffer::GetABCTextRangeForNote_ControlOptions},
        {"arcStarts", &TVyx4SimpleBuffer::GetABCTextRangeForNote_ArcStartings},
        {"arcEnds", &TVyx4SimpleBuffer::GetABCTextRangeForNote_ArcEndings},
    };
    int32_t notes = 0;
    for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
        SCOPED_TRACE(i);
        const QJsonValue parts = basic[i].toObject().value(QStringLiteral("noteParts"));
        if (!Model->Basic_IsNote(i)) {
            EXPECT_TRUE(parts.isUndefined());
            continue;
        }
        ++notes;
        for (const auto &[field, get] : fields) {
            const TQvRange r = (*Model.*get)(Model->Basic_GetSymbol(i));
            EXPECT_EQ(parts[QLatin1String(field)].toArray(), (QJsonArray{r.StartIndex, r.Length})) << field;
        }
    }
    EXPECT_GT(notes, 0);
}

// ---------------------------------------------------------------------------------
// Voice-text wrapping

TEST_F(NotePartsTest, ASymbolAtTheEndOfATextLine)
{
    Compile(QStringLiteral("1 2\r3 /* c */\r4 // d\r5"));
    ASSERT_EQ(Model->Basic_GetCount(), 5);
    struct Row
    {
        int32_t Index;
        bool AtEnd;
    };
    const Row rows[] = {
        {0, false}, // mid-line
        {1, true},  // the next token starts on the next text line
        {2, true},  // a comment between it and the line end
        {3, true},
        {4, true},  // the last symbol
        {-1, false}, {5, false}, // no symbol
    };
    for (const Row &row : rows)
        EXPECT_EQ(Model->FormatABCText_SymbolABCTextIsAtABCLineEnd(row.Index), row.AtEnd) << row.Index;
}

TEST_F(NotePartsTest, WrappingGivesEveryScoreLineOneTextLine)
{
    struct Row
    {
        const char *Voice;
        const char *Wrapped; // nullptr: nothing to do
        bool OneToOne;
    };
    const Row rows[] = {
        // A score line written over three text lines becomes one.
        {"1 2\r3 4 \r5 6 $\r7 1", "1 2 3 4 5 6 $\r7 1", true},
        // Two score lines on one text line get a break between them; the last line none.
        {"1 2 $ 3 4 $ 5", "1 2 $\r 3 4 $\r 5", true},
        {"1 $\r2 $ 3", "1 $\r2 $\r 3", true},
        // Tokens on either side of a break stay apart: joined, "3/4" and "1" would read
        // as one meter.
        {"3/4\r1 2\r\r\r3", "3/4 1 2 3", true},
        {"\"a\"\r\"b\" 1", "\"a\" \"b\" 1", true},
        {"1\r  2\t\r3", "1  2\t 3", true},
        // A comment keeps the break that ends it, and a "//" that followed a break
        // still follows a blank, so that the score line stays over two text lines.
        {"1 // c\r2 $ 3", "1 // c\r2 $\r 3", false},
        {"1\r// c\r2", "1 // c\r2", false},
        {"1 /* a\rb */ 2 $\r3", nullptr, true},
        // A brace opened before a break would close on the next line once joined,
        // making one token of all between ("{C:" and "1}2" would become the note 2).
        {"1 {C:\r1}2", nullptr, true},
        // A break in front of ".Words" would start that section: the voice would end there.
        {"1 $ .Words/* c */2", nullptr, true},
        // A control character inside a line stays in the token it starts ("\x01" "3" is
        // skipped text), but a line's start drops it (there "3" is a note): no break
        // moves to or from the front of one.
        {"1 $\x01" "3 2", nullptr, true},
        {"1 $ \x01" "3 2", nullptr, true},
        {"1\r\x01" "3 2", nullptr, false},
        // Nothing to do.
        {"1 2 $\r3 4", nullptr, true},
        {"", nullptr, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Voice);
        Compile(QString::fromUtf8(row.Voice));
        if (!row.Wrapped) {
            TVyx4ABCTextReplaceItems items;
            TrecVyx4Selection s;
            EXPECT_FALSE(Plan([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &A,
                                 TrecVyx4Selection &) { return FormatABCText_SectionVoice_Wrap(M, A); },
                              items, s));
            continue;
        }
        ExpectWrapKeepsTheScore(QString::fromUtf8(row.Voice), row.OneToOne);
        EXPECT_EQ(Voice().toStdString(), row.Wrapped);
    }
}

TEST_F(NotePartsTest, WrappingEveryFixtureKeepsItsScore)
{
    const QDir dir(kvtest::FixturePath(QString()));
    for (const QString &name : dir.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name)) {
        CompileText(kvtest::LoadScoreFixture(name));
        ExpectWrapKeepsTheScore(name);
    }
}

} // namespace
