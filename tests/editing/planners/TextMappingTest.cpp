// Symbols as ranges of the score text: basic symbols by kind, ranges of them, the
// document end and the empty document, insert positions, texts with and without the
// Returns, and a property over every fixture.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "model/CompiledModelTest.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/ModelDocText.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "support/QtPrinters.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TrecVyx4Pitch Pitch(int32_t ADigit)
{
    TrecVyx4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, 0, 0);
    return p;
}

class TextMappingTest : public kvtest::CompiledModelTest
{
protected:
    // The new-document text with its voice line replaced (lines joined by CR LF).
    void Compile(const QString &AVoice) { CompileText(DocWithVoice(AVoice)); }

    QString Text(const TQvRange &R) const { return Model->GetABCText(R); }
    QString PartText(int32_t AIndex) const { return Text(Model->GetABCTextRangeFromBasicIndex(AIndex, false)); }
    QString WholeText(int32_t AIndex) const { return Text(Model->GetABCTextRangeFromBasicIndex(AIndex, true)); }

};

// ---------------------------------------------------------------------------------
// Basic symbols

TEST_F(TextMappingTest, EveryIndexOfAnEmptyVoiceMapsToTheVoiceInsertPosition)
{
    Compile(QString());
    ASSERT_TRUE(Model->Basic_IsEmpty());
    const int32_t pos = Doc->SectionVoice_GetInsertPosWhenBufferIsEmtpy();
    ASSERT_GE(pos, 0);
    // The line after ".Voice".
    EXPECT_TRUE(Doc->ABCText().left(pos).endsWith(QStringLiteral(".Voice\r")));
    for (int32_t i : {-5, -1, 0, 1, 7})
        for (bool all : {false, true}) {
            SCOPED_TRACE(testing::Message() << i << " " << all);
            EXPECT_EQ(Model->GetABCTextRangeFromBasicIndex(i, all), TQvRange::Create(pos, 0));
        }
    EXPECT_EQ(Model->GetABCTextInsertPosFromBasicIndex(0), pos);
    EXPECT_EQ(Model->GetABCTextInsertPosFromCaretRightPos(), pos);
    // Where a symbol inserted into nothing goes has no buffer position to come from.
    EXPECT_EQ(Model->_GetABCTextInsertPosFromBufferInsertPos(0), -1);
    EXPECT_EQ(Model->_GetABCTextInsertPosFromCaretPos(), -1);
    EXPECT_FALSE(Model->GetABCTextRangeFromBasicIndexRange(TQvRange::Create(0, 1)).IsValid());
}

TEST_F(TextMappingTest, TheDocumentEndIsTheEmptyRangeAfterTheLastItem)
{
    Compile(QStringLiteral("1 2 3"));
    ASSERT_EQ(Model->Basic_GetCount(), 3);
    const TQvRange last = Model->GetABCTextRangeFromBasicIndex(2, true);
    ASSERT_EQ(Text(last), QStringLiteral("3"));
    for (int32_t end : {3, 4, 100}) {
        EXPECT_EQ(Model->GetABCTextRangeFromBasicIndex(end, false), TQvRange::Create(last.GetEndIndex() + 1, 0));
        EXPECT_EQ(Model->_GetABCTextInsertPosFromBufferInsertPos(end), last.GetEndIndex() + 1);
    }
    EXPECT_FALSE(Model->GetABCTextRangeFromBasicIndex(-1, true).IsValid());
    EXPECT_EQ(Model->_GetABCTextInsertPosFromBufferInsertPos(-1), -1);
    EXPECT_EQ(Model->_GetABCTextInsertPosFromBufferInsertPos(1), Model->GetABCTextRangeFromBasicIndex(1, true).StartIndex);

    // The caret's insert position is right of it: (0, right) inserts before symbol 1.
    Model->InternalStatus.Selection.InitializeToEmpty(0, true);
    EXPECT_EQ(Model->_GetABCTextInsertPosFromCaretPos(), Model->GetABCTextInsertPosFromBasicIndex(1));
    EXPECT_EQ(Model->GetABCTextInsertPosFromCaretRightPos(), Model->GetABCTextInsertPosFromBasicIndex(1));
    EXPECT_EQ(Model->_GetABCTextInsertPosFromCaretPos(TrecVyx4CaretPos_Index::Create(2, true)),
              last.GetEndIndex() + 1);
}

TEST_F(TextMappingTest, WithoutAllASymbolMapsToThePartItsOwnEditReplaces)
{
    Compile(QStringLiteral("({DunYin}{21}2_.{C:1} 3) |:{C:1.500}[1. \"txt\" 3/4 ( 5 ) $"));
    ASSERT_EQ(Model->Basic_GetCount(), 9);
    struct Row
    {
        int32_t Index;
        TVyx4SymbolType Kind;
        const char *Part;
        const char *Whole;
    };
    const Row rows[] = {
        // The arc marks stay outside a note's own part, so replacing it keeps its arcs.
        {0, sbstNote, "{DunYin}{21}2_.{C:1}", "({DunYin}{21}2_.{C:1}"},
        {1, sbstNote, "3", "3)"},
        // Only the barline itself, without its control options and volta text.
        {2, sbstBarline, "|:", "|:{C:1.500}[1."},
        {3, sbstText, "\"txt\"", "\"txt\""},
        {4, sbstMeter, "3/4", "3/4"},
        {5, sbstAccompMarker, "(", "("},
        {6, sbstNote, "5", "5"},
        {7, sbstAccompMarker, ")", ")"},
        {8, sbstReturn, "$", "$"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Index);
        EXPECT_EQ(Model->Basic_GetSymbolType(row.Index), row.Kind);
        EXPECT_EQ(PartText(row.Index), QString::fromUtf8(row.Part));
        EXPECT_EQ(WholeText(row.Index), QString::fromUtf8(row.Whole));
        EXPECT_EQ(Model->GetABCTextFromBasicIndex(row.Index), QString::fromUtf8(row.Whole));
        EXPECT_EQ(Model->GetABCTextRangeFromBasicSymbol(Model->Basic_GetSymbol(row.Index)),
                  Model->GetABCTextRangeFromBasicIndex(row.Index, true));
    }
    // Tokens of one kind; none of that kind, nil or the unknown kind give nothing.
    const TVyx4Symbol *note = Model->Basic_GetSymbol(0);
    EXPECT_EQ(Text(Model->GetABCTextRangeFromBasicSymbolAndTokenType(note, ttNote_Grace)), QStringLiteral("{21}"));
    EXPECT_EQ(Text(Model->GetABCTextRangeFromBasicSymbolAndTokenType(note, ttNote_ArcStartings)), QStringLiteral("("));
    EXPECT_FALSE(Model->GetABCTextRangeFromBasicSymbolAndTokenType(note, ttNote_ArcEndings).IsValid());
    EXPECT_FALSE(Model->GetABCTextRangeFromBasicSymbolAndTokenType(note, ttUnknown).IsValid());
    EXPECT_FALSE(Model->GetABCTextRangeFromBasicSymbolAndTokenType(nullptr, ttNote_Pitches).IsValid());
    EXPECT_FALSE(Model->GetABCTextRangeFromBasicSymbol(nullptr).IsValid());
    EXPECT_EQ(Text(Model->GetABCTextRangeFromBasicSymbolAndTokenType(Model->Basic_GetSymbol(2), ttBarline_FangZi)),
              QStringLiteral("[1."));

    // A range runs from its first item's start to its last item's end.
    EXPECT_EQ(Text(Model->GetABCTextRangeFromBasicIndexRange(TQvRange::Create(1, 2))), QStringLiteral("3) |:{C:1.500}[1."));
    for (const TQvRange &bad : {TQvRange::Create(8, 2), TQvRange::Create(2, 0), TQvRange::Create(-1, 2), TQvRange::Invalid()})
        EXPECT_FALSE(Model->GetABCTextRangeFromBasicIndexRange(bad).IsValid());
}

TEST_F(TextMappingTest, TextsOfRangesWithAndWithoutTheirReturns)
{
    Compile(QStringLiteral("1 $\r\n2{C:1.500} | $\r\n$\r\n3"));
    // Lines: [1 $] [2 | $] [$] [3].
    ASSERT_EQ(Model->Basic_GetCount(), 7);
    ASSERT_EQ(Model->GetLinesCount(), 4);
    QString text;
    Model->GetABCTextFromBasicIndexRange(TQvRange::Create(0, 3), true, false, text);
    EXPECT_EQ(text, QStringLiteral(" 1 2{C:1.500}"));
    // An empty line adds its blank alone; the range cuts the first and the last line.
    Model->GetABCTextFromBasicIndexRange(TQvRange::Create2(2, 6), true, false, text);
    EXPECT_EQ(text, QStringLiteral(" 2{C:1.500} |  3"));
    // Unlocked: the control-options numbers are reset.
    Model->GetABCTextFromBasicIndexRange(TQvRange::Create(0, 3), true, true, text);
    EXPECT_EQ(text, QStringLiteral(" 1 2{C:0}"));
    // Kept Returns, the line break (one character in the text) as a blank.
    Model->GetABCTextFromBasicIndexRange(TQvRange::Create2(0, 2), false, false, text);
    EXPECT_EQ(text, QStringLiteral("1 $ 2{C:1.500}"));
    Model->GetABCTextFromBasicIndexRange(TQvRange::Create(5, 3), false, false, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(TextMappingTest, NotesFromPitchesAndDurations)
{
    // A position without pitches adds nothing.
    const std::vector<TVyx4Pitches> pitches = {{Pitch(1)}, {}, {Pitch(1), Pitch(3)}};
    const TVyx4DurationArray durations = {sd8th, sd4th, sd16th};
    EXPECT_EQ(TVyx4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(pitches, durations),
              QStringLiteral("1_[13]__"));
    EXPECT_TRUE(TVyx4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(pitches, {sd8th, sd4th}).isEmpty());
    EXPECT_TRUE(TVyx4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray({}, {}).isEmpty());
}

TEST_F(TextMappingTest, RhythmPatternTextsForTheSelectedNotes)
{
    Compile(QStringLiteral("1_ 2_ 3 4 |"));
    // Two eighths selected: every pattern of two notes of one beat, written with their pitches.
    TrecVyx4Selection sel;
    Model->GetSelectionForBasicIndexRange(TQvRange::Create(0, 2), sel);
    Model->InternalStatus.Selection = sel;
    std::vector<int32_t> items;
    const QStringList texts = Model->GetABCTextArrayForDVGroup_CaretOrSelection(false, false, items);
    ASSERT_FALSE(texts.isEmpty());
    ASSERT_EQ(size_t(texts.size()), items.size());
    EXPECT_TRUE(texts.contains(QStringLiteral("1_2_")));
    for (qsizetype k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(texts[k].toStdString());
        EXPECT_TRUE(texts[k].startsWith(u'1'));
        EXPECT_EQ(texts[k].count(u'2'), 1);
        EXPECT_EQ(texts[k], TVyx4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(
                                {{Pitch(1)}, {Pitch(2)}},
                                Model->GetDVGroupItems()->GetItem(items[size_t(k)]).ToDurationArray()));
    }
    // A selection holding a barline gives none.
    Model->GetSelectionForBasicIndexRange(TQvRange::Create(2, 3), sel);
    Model->InternalStatus.Selection = sel;
    EXPECT_TRUE(Model->GetABCTextArrayForDVGroup_CaretOrSelection(false, false, items).isEmpty());
    EXPECT_TRUE(items.empty());
}

TEST_F(TextMappingTest, AttachSymbolsMapToTheirItemsAndTokens)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("{DunYin}1 2 | 3 4 |");
    doc.Attachments << QStringLiteral("FangZi@1,1(-2.89,0.00) = Full, 20, 1.");
    QString text = doc.ToText();
    text.replace(QStringLiteral("\r\n.Words\r\n"), QStringLiteral("\r\n.Words\r\nW1:\r\n") + QString::fromUtf8("天 地 人") +
                                                       QStringLiteral("\r\n"));
    CompileText(text);
    int32_t lyrics = 0, articulations = 0, attachments = 0;
    for (int32_t i = 0; i < Model->Attach_GetCount(); ++i) {
        SCOPED_TRACE(i);
        const QString t = Text(Model->GetABCTextRangeFromAttachIndex(i, TGPPointF{}));
        if (Model->Attach_IsArticulation(i)) {
            // The note's articulation marks.
            EXPECT_EQ(t, QStringLiteral("{DunYin}"));
            ++articulations;
        } else if (Model->Attach_IsLyric(i)) {
            // The lyric's own item within its verse.
            const QString word = QString::fromUtf8("天地人").mid(lyrics, 1);
            EXPECT_TRUE(t.trimmed().startsWith(word)) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("W1")));
            ++lyrics;
        } else if (Model->Attach_IsAttachments(i)) {
            // The whole item line of the attachments section.
            EXPECT_EQ(t, doc.Attachments[0]);
            EXPECT_EQ(Model->GetABCTextRangeFromAttachIndex(i, TGPPointF{}), Model->Attachments_GetABCTextRange(i));
            ++attachments;
        }
    }
    EXPECT_EQ(articulations, 1);
    EXPECT_EQ(lyrics, 3);
    EXPECT_EQ(attachments, 1);
}

// ---------------------------------------------------------------------------------
// Arcs and voltas

TEST_F(TextMappingTest, ArcMarksAndTheFarEndsOfArcs)
{
    // Note 0 opens two arcs: the inner one (its second mark) to note 1, the outer one
    // (its first mark) to note 2.
    Compile(QStringLiteral("((1 2) 3) 4 |"));
    ASSERT_EQ(Model->ArcInfoArray.size(), 2u);
    const int32_t item0 = Model->GetABCTextRangeFromBasicIndex(0, true).StartIndex;
    const int32_t close1 = Model->GetABCTextRangeFromBasicIndex(1, true).GetEndIndex();
    const int32_t close2 = Model->GetABCTextRangeFromBasicIndex(2, true).GetEndIndex();
    ASSERT_EQ(Text(TQvRange::Create(close1, 1)), QStringLiteral(")"));
    TQvRange start, end;
    ASSERT_TRUE(Model->GetABCTextRangeForArc_FromArcBasicIndexRange(0, 1, start, end));
    EXPECT_EQ(start, TQvRange::Create(item0 + 1, 1));
    EXPECT_EQ(end, TQvRange::Create(close1, 1));
    ASSERT_TRUE(Model->GetABCTextRangeForArc_FromArcBasicIndexRange(0, 2, start, end));
    EXPECT_EQ(start, TQvRange::Create(item0, 1));
    EXPECT_EQ(end, TQvRange::Create(close2, 1));
    EXPECT_FALSE(Model->GetABCTextRangeForArc_FromArcBasicIndexRange(1, 2, start, end));
    EXPECT_FALSE(Model->GetABCTextRangeForArc_FromArcBasicIndexRange(1, 0, start, end));
    EXPECT_FALSE(start.IsValid());

    // One symbol: its item and the far ends of its arcs, highest start first.
    EXPECT_EQ(Model->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(0),
              (TArrayOfTQvRange{TQvRange::Create(close2, 1), TQvRange::Create(close1, 1),
                                Model->GetABCTextRangeFromBasicIndex(0, true)}));
    EXPECT_EQ(Model->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(2),
              (TArrayOfTQvRange{Model->GetABCTextRangeFromBasicIndex(2, true), TQvRange::Create(item0, 1)}));
    EXPECT_EQ(Model->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(3),
              (TArrayOfTQvRange{Model->GetABCTextRangeFromBasicIndex(3, true)}));
    EXPECT_TRUE(Model->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(9).empty());

    // A range: its text, then in arc order the far ends of the arcs leaving it (an arc
    // wholly inside goes with the range); not sorted.
    EXPECT_EQ(Model->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TQvRange::Create(0, 2)),
              (TArrayOfTQvRange{Model->GetABCTextRangeFromBasicIndexRange(TQvRange::Create(0, 2)),
                                TQvRange::Create(close2, 1)}));
    EXPECT_EQ(Model->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TQvRange::Create(1, 2)),
              (TArrayOfTQvRange{Model->GetABCTextRangeFromBasicIndexRange(TQvRange::Create(1, 2)),
                                TQvRange::Create(item0 + 1, 1), TQvRange::Create(item0, 1)}));
    EXPECT_TRUE(Model->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TQvRange::Create(3, 9)).empty());

    // Clicking a whole arc: left of its middle its start marks, right of it the end marks.
    const int32_t inner = Model->ArcInfoArray_GetAttachIndexFromItemIndex(Model->ArcInfoArray_BasicIndexOf(0, 1));
    ASSERT_TRUE(Model->Attach_IsArc(inner));
    const TGPRectF b = Model->Attach_GetSymbol(inner)->BoundsWithPos();
    EXPECT_EQ(Text(Model->GetABCTextRangeFromAttachIndex(inner, TGPPointF(b.X + 0.1f, b.Y))), QStringLiteral("(("));
    EXPECT_EQ(Model->GetABCTextRangeFromAttachIndex(inner, TGPPointF(b.X + b.Width - 0.1f, b.Y)),
              TQvRange::Create(close1, 1));
}

TEST_F(TextMappingTest, TheSegmentsOfAnArcBrokenOverLines)
{
    Compile(QStringLiteral("(1 2 $\r\n3) 4"));
    ASSERT_EQ(Model->ArcInfoArray.size(), 1u);
    const TrecVyx4ArcInfoItem &arc = Model->ArcInfoArray[0];
    ASSERT_TRUE(arc.bWrap);
    ASSERT_TRUE(Model->Attach_IsArc(arc.AttachIndex_Left));
    ASSERT_TRUE(Model->Attach_IsArc(arc.AttachIndex_Right));
    const TQvRange open = Model->GetABCTextRangeFromBasicSymbolAndTokenType(Model->Basic_GetSymbol(0), ttNote_ArcStartings);
    const TQvRange close = Model->GetABCTextRangeFromBasicSymbolAndTokenType(Model->Basic_GetSymbol(3), ttNote_ArcEndings);
    ASSERT_EQ(Text(open), QStringLiteral("("));
    ASSERT_EQ(Text(close), QStringLiteral(")"));
    // The left segment names the start, the right one the end, wherever the click is.
    EXPECT_EQ(Model->GetABCTextRangeFromAttachIndex(arc.AttachIndex_Left, TGPPointF(1000.0f, 0.0f)), open);
    EXPECT_EQ(Model->GetABCTextRangeFromAttachIndex(arc.AttachIndex_Right, TGPPointF(0.0f, 0.0f)), close);
    // Either segment finds both marks.
    for (int32_t part : {arc.AttachIndex_Left, arc.AttachIndex_Right}) {
        TQvRange start, end;
        Model->GetABCTextRangeForArc_FromArcAttachIndex(part, start, end);
        EXPECT_EQ(start, open);
        EXPECT_EQ(end, close);
    }
    EXPECT_EQ(Model->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(3),
              (TArrayOfTQvRange{Model->GetABCTextRangeFromBasicIndex(3, true), open}));
}

TEST_F(TextMappingTest, AVoltaMapsToTheVoltaTextOfItsBarline)
{
    // The volta of measure 1 starts its line: its text stands on the barline that closes
    // the line before.
    Compile(QStringLiteral("1 2 |[1. $\r\n3 4 :| 5 |]"));
    int32_t volta = -1;
    for (int32_t i = 0; i < Model->Attach_GetCount(); ++i)
        if (Model->Attach_IsFangZi(i))
            volta = i;
    ASSERT_GE(volta, 0);
    const TQvRange text = Model->GetABCTextRangeFromBasicSymbolAndTokenType(Model->Basic_GetSymbol(2), ttBarline_FangZi);
    ASSERT_EQ(Text(text), QStringLiteral("[1."));
    EXPECT_FALSE(Model->Basic_IsBarline(Model->Attach_GetBasicIndex(volta)));
    EXPECT_EQ(Model->GetABCTextRangeFromAttachIndex(volta, TGPPointF{}), text);
    // Hung on a note of the first measure there is no measure before to carry its text.
    Model->Attach_GetSymbol(volta)->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = 1;
    EXPECT_FALSE(Model->GetABCTextRangeFromAttachIndex(volta, TGPPointF{}).IsValid());
    // Hung on the barline itself.
    Model->Attach_GetSymbol(volta)->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = 2;
    EXPECT_EQ(Model->GetABCTextRangeFromAttachIndex(volta, TGPPointF{}), text);
}

TEST_F(TextMappingTest, PageSymbolsAndAttachmentsItems)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-notes.vyxabc")));
    EXPECT_FALSE(Model->GetABCTextRangeFromPageSymbolIndex(-1).IsValid());
    EXPECT_FALSE(Model->GetABCTextRangeFromPageSymbolIndex(Model->PageBuffer_GetCount()).IsValid());
    EXPECT_FALSE(Model->GetABCTextRangeFromAttachIndex(-1, TGPPointF{}).IsValid());
    EXPECT_FALSE(Model->GetABCTextRangeFromAttachIndex(Model->Attach_GetCount(), TGPPointF{}).IsValid());
    // A basic symbol is no attachments-section symbol.
    EXPECT_FALSE(Model->GetABCTextRangeFromAttachmentsSymbolAndTokenType(Model->Basic_GetSymbol(0), ttText).IsValid());
}

// ---------------------------------------------------------------------------------
// Every fixture: each basic symbol's whole item lies inside the text, after the item of
// the symbol before it, and reads back as a symbol of its own kind.

TEST_F(TextMappingTest, EveryBasicSymbolOfEveryFixtureMapsToItsOwnItem)
{
    const QDir dir(kvtest::FixturePath(QString()));
    const QStringList names = dir.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    int32_t symbols = 0;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        CompileText(kvtest::LoadScoreFixture(name));
        const QString &text = Doc->ABCText();
        int32_t prevEnd = -1;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
            SCOPED_TRACE(i);
            const TQvRange r = Model->GetABCTextRangeFromBasicIndex(i, true);
            ASSERT_TRUE(r.IsNonEmpty());
            EXPECT_LT(r.GetEndIndex(), text.size());
            EXPECT_GT(r.StartIndex, prevEnd);
            prevEnd = r.GetEndIndex();
            // The own part lies inside the whole item.
            const TQvRange part = Model->GetABCTextRangeFromBasicIndex(i, false);
            if (part.IsNonEmpty()) {
                EXPECT_TRUE(r.Include(part));
            }
            int32_t end = -1;
            TVyx4ABCVoiceRecordPtr rec = ABC_ParseVoiceSymbol(text, r, end);
            ASSERT_TRUE(rec);
            EXPECT_EQ(end, r.GetEndIndex());
            TVyx4SymbolPtr again = SimpleBuffer_CreateBasicSymbol(rec.get());
            ASSERT_TRUE(again);
            EXPECT_EQ(again->SymbolType(), Model->Basic_GetSymbolType(i));
            ++symbols;
        }
        // The document end follows the last item.
        if (!Model->Basic_IsEmpty()) {
            EXPECT_EQ(Model->GetABCTextRangeFromBasicIndex(Model->Basic_GetCount(), true).StartIndex, prevEnd + 1);
        }
    }
    EXPECT_GT(symbols, 0);
}

} // namespace
