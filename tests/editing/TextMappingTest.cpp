// Symbols as ranges of the score text: basic symbols by kind, ranges of them, the
// document end and the empty document, insert positions, texts with and without the
// Returns, and a property over every fixture.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/ModelDocText.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "support/QtPrinters.h"
#include "support/ScoreFixtures.h"
#include "textformat/Vyx4.ABC.Buffer.h"
#include "textformat/Vyx4.ABC.SymbolCommon.Voice.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TrecVyx4Pitch Pitch(int32_t ADigit)
{
    TrecVyx4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, 0, 0);
    return p;
}

class TextMappingTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }

    void CompileText(const QString &AText)
    {
        Model.reset();
        Doc = std::make_unique<TVyx4ABCBuffer>(AText);
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get());
    }

    // The new-document text with its voice line replaced (lines joined by CR LF).
    void Compile(const QString &AVoice)
    {
        QString text = TVyx4ABCBuffer::CreateEmptyDoc();
        text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + AVoice + QStringLiteral("\r\n"));
        CompileText(text);
    }

    QString Text(const TQvRange &R) const { return Model->GetABCText(R); }
    QString PartText(int32_t AIndex) const { return Text(Model->GetABCTextRangeFromBasicIndex(AIndex, false)); }
    QString WholeText(int32_t AIndex) const { return Text(Model->GetABCTextRangeFromBasicIndex(AIndex, true)); }

    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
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
            if (part.IsNonEmpty())
                EXPECT_TRUE(r.Include(part));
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
        if (!Model->Basic_IsEmpty())
            EXPECT_EQ(Model->GetABCTextRangeFromBasicIndex(Model->Basic_GetCount(), true).StartIndex, prevEnd + 1);
    }
    EXPECT_GT(symbols, 0);
}

} // namespace
