// The voice section: how its lines are cut into tokens and each token offered to the
// token readers, and the edits that append to it.
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kvtest::T;

// The text of every voice record, in buffer order.
std::vector<QString> RecordTexts(const TVyx4ABCBuffer &B)
{
    std::vector<QString> r;
    for (const auto &p : B.Section_Voice.Buffer)
        r.push_back(B.GetABCTextFromRange(p->Header.ABCTextRange));
    return r;
}

std::vector<QString> Q(std::initializer_list<const char *> AList)
{
    std::vector<QString> r;
    for (const char *s : AList)
        r.push_back(QString::fromUtf8(s));
    return r;
}

using kvtest::Apply;

class VoiceSectionTest : public kvtest::GlobalStateTest
{
};

TEST_F(VoiceSectionTest, TokensAndRecords)
{
    const struct
    {
        const char *Text;
        std::vector<QString> Records;
    } cases[] = {
        {".Voice|1 2 3", Q({"1", "2", "3"})},
        // Several symbols in one token, each read where the previous one ended.
        {".Voice|12 3_", Q({"1", "2", "3_"})},
        // A token no reader accepts is skipped without disturbing the ones after it; a
        // token whose beginning no reader accepts gives nothing at all.
        {".Voice|q 1 q2 3", Q({"1", "3"})},
        // "V:" with more on its line is an ordinary token, and skipped.
        {".Voice|V: 1 2", Q({"1", "2"})},
        {".Voice|V:|1|2", Q({"1", "2"})},
        // Comments are not read; the segments around them are.
        {".Voice|1 /* 2 */ 3 // 4|/* 5|6 */ 7", Q({"1", "3", "7"})},
        // Only the voice section is read.
        {"1|.Voice|2|.Words|3|.Voice|4", Q({"2"})},
        {"1 2 3", Q({})},
    };
    for (const auto &c : cases) {
        TVyx4ABCBuffer b(T(c.Text));
        EXPECT_EQ(RecordTexts(b), c.Records) << c.Text;
        int32_t prevEnd = -1;
        for (const auto &p : b.Section_Voice.Buffer) {
            EXPECT_GT(p->Header.ABCTextRange.StartIndex, prevEnd) << c.Text;
            prevEnd = p->Header.ABCTextRange.GetEndIndex();
        }
    }
}

TEST_F(VoiceSectionTest, NotesWithoutDurationAreQuarterNotes)
{
    TVyx4ABCBuffer b(T(".Voice|1 2_ 3-"));
    ASSERT_EQ(b.Section_Voice.GetCount(), 3);
    const TVyx4Duration expected[] = {sd4th, sd8th, sd2th};
    for (int i = 0; i < 3; ++i) {
        const TrecVyx4ABCParseInfo_VoiceRecord *p = b.Section_Voice.Buffer[size_t(i)].get();
        ASSERT_EQ(p->Header.aType, pitNote);
        const auto *note = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Note>(p);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->Duration.Value, expected[i]) << i;
    }
    // The section's text runs from the name to the end of the last symbol.
    EXPECT_EQ(b.GetABCTextFromRange(b.Section_Voice.ABCTextRange_All), T(".Voice|1 2_ 3-"));

    int32_t end = -1;
    const QString s = QStringLiteral("q1");
    EXPECT_EQ(ABC_ParseVoiceSymbol(s, TQvRange::Create(0, 2), end), nullptr);
    EXPECT_EQ(end, -1);
    TVyx4ABCVoiceRecordPtr p = ABC_ParseVoiceSymbol(s, TQvRange::Create(1, 1), end);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(end, 1);
    // The record is of its own kind only.
    EXPECT_NE(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Note>(p.get()), nullptr);
    EXPECT_EQ(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_SymbolControlOptions>(p.get()), nullptr);
}

TEST_F(VoiceSectionTest, AppendingAfterSymbols)
{
    TVyx4ABCBuffer b(T(".Voice|1 2 // c|.Words"));
    EXPECT_EQ(b.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), -1);
    EXPECT_EQ(b.SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(), 10);
    EXPECT_EQ(Apply(b, b.SectionVoice_AppendSymbol(QStringLiteral("5"))), T(".Voice|1 2 // c|5 $ |.Words"));
    // A symbol text with its own "$" gets none added.
    EXPECT_EQ(Apply(b, b.SectionVoice_AppendSymbol(QStringLiteral("5 $"))), T(".Voice|1 2 // c|5 $|.Words"));

    TVyx4ABCBuffer last(T(".Voice|1 2"));
    const QString after = Apply(last, last.SectionVoice_AppendSymbol(QStringLiteral("5")));
    EXPECT_EQ(after, T(".Voice|1 2|5 $ |"));
    TVyx4ABCBuffer again(after);
    EXPECT_EQ(RecordTexts(again), Q({"1", "2", "5", "$"}));
}

TEST_F(VoiceSectionTest, RemovingCommentsInsideTheMusic)
{
    TVyx4ABCBuffer b(T(".Voice|1 /* a */ 2 // b|3|// after"));
    TVyx4ABCTextReplaceItems items;
    ASSERT_TRUE(b.FormatSectionVoice_RemoveComment(items));
    QString s = b.ABCText();
    ABC_TextReplaceItems_Apply(s, items);
    EXPECT_EQ(s, T(".Voice|1  2 |3|// after"));
    TVyx4ABCBuffer again(s);
    EXPECT_EQ(RecordTexts(again), Q({"1", "2", "3"}));
}

} // namespace
