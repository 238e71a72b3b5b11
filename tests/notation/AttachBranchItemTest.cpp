// The branch item of the ".Attachments" section: its thirteen value fields read through
// the item frame and written back, the required fields, the optional ones that fall back
// to their defaults, and a voice text with an unpaired brace, which must still read back.
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.SectionAttachments.Branch.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

#include <gtest/gtest.h>

namespace {

class AttachBranchItemTest : public kvtest::GlobalStateTest
{
};

bool ReadBranch(const QString &ALine, TrecVyx4SectiontItemWithParseInfo_Attachments &AItem)
{
    int32_t end = -1;
    return ABC_ParseAttachmentsItem(ALine, TQvRange::Create2(0, int32_t(ALine.size()) - 1), AItem, end) &&
           AItem.Value.IsBranch();
}

TEST_F(AttachBranchItemTest, DefaultRecordWritesAllThirteenFields)
{
    TrecVyx4SymbolAttachBranch rec;
    rec.SetABCText_Voice(QStringLiteral("1 2"));
    EXPECT_EQ(rec.ToABCText(),
              QStringLiteral("False, 4, 4, 0, {1 2}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True"));
}

TEST_F(AttachBranchItemTest, ReadsEveryField)
{
    TrecVyx4SectiontItemWithParseInfo_Attachments item;
    ASSERT_TRUE(ReadBranch(QStringLiteral("Branch@2,1(-2.70,0.00) = True, 3, 8, 2, {1 {21}2 | 3}, {W1: a b}, "
                                          "{0.50, 0.80}, [lr], true, SubStyleZip, LyricPrefix, $80FF0000, False"),
                           item));
    const TrecVyx4SymbolAttachBranch &v = *item.Value.Branch;
    EXPECT_TRUE(v.bAutoAlign);
    EXPECT_EQ(v.InitMeter.FenZi, 3);
    EXPECT_EQ(v.InitMeter.FenMu, 8);
    EXPECT_EQ(v.InitBeatPos_8thCount, 2);
    // Braces nested in the voice (grace notes) are part of it.
    EXPECT_EQ(v.GetABCText_Voice(), QStringLiteral("1 {21}2 | 3"));
    EXPECT_EQ(v.GetABCText_Lyrics(), QStringLiteral("W1: a b"));
    EXPECT_FLOAT_EQ(v.Transform.Sx, 0.5f);
    EXPECT_FLOAT_EQ(v.Transform.Sy, 0.8f);
    EXPECT_EQ(v.Ocupy, TVyx4AttachmentsOcupyTypes(OcupySet(atotLeft) | OcupySet(atotRight)));
    EXPECT_TRUE(v.bForceUseSubStyle);
    EXPECT_EQ(v.SubStyleToForceUse, nssZip);
    EXPECT_EQ(v.FontUsageForLyric, fuLyricPrefix);
    EXPECT_EQ(v.Color, TGPColor(0x80FF0000u));
    EXPECT_FALSE(v.bAutoColor);
    // The record from the reader has no built data.
    EXPECT_EQ(v.FDataPtr, nullptr);

    // Written back and read again: the same record.
    const QString written = item.Value.ToABCText();
    TrecVyx4SectiontItemWithParseInfo_Attachments again;
    ASSERT_TRUE(ReadBranch(written, again)) << written.toStdString();
    EXPECT_EQ(again.Value.ToABCText(), written);
    EXPECT_EQ(again.Value.Branch->GetABCText_Voice(), v.GetABCText_Voice());
}

TEST_F(AttachBranchItemTest, RequiredFieldsAndRanges)
{
    struct Case
    {
        const char *Value;
        bool bReads;
    };
    const Case cases[] = {
        {"False, 4, 4, 0", false},            // four fields only
        {"False, 4, 4, 0, {}", false},        // empty voice
        {"False, 4, 4, 0, 1 2", false},       // voice not in braces
        {"Maybe, 4, 4, 0, {1}", false},       // not a Boolean
        {"False, 100, 4, 0, {1}", false},     // numerator out of range
        {"False, 4, 10, 0, {1}", false},      // denominator out of range
        {"False, 4, 4, 21, {1}", false},      // beat position out of range
        {"False, 99, 9, 20, {1}", true},      // the largest accepted
        {"False, 0, 0, 0, {1}", true},        // kept as written, counts as 4/4 when built
        {"False, 4, 4, 0, {1}", true},        // lyrics and the rest optional
    };
    for (const Case &c : cases) {
        TrecVyx4SectiontItemWithParseInfo_Attachments item;
        EXPECT_EQ(ReadBranch(QStringLiteral("Branch@1,1(0.00,0.00) = ") + QString::fromUtf8(c.Value), item), c.bReads)
            << c.Value;
    }
}

TEST_F(AttachBranchItemTest, OptionalFieldsFallBackToDefaults)
{
    // A colour that is not "$" and eight hex digits keeps the default; the Boolean after it still reads.
    TrecVyx4SectiontItemWithParseInfo_Attachments item;
    ASSERT_TRUE(ReadBranch(QStringLiteral("Branch@1,1(0.00,0.00) = False, 4, 4, 0, {1}, {}, {}, [UD], False, "
                                          "Nonsense, NoUsage, red, False"),
                           item));
    EXPECT_EQ(item.Value.Branch->SubStyleToForceUse, nssNormal);
    EXPECT_EQ(item.Value.Branch->FontUsageForLyric, fuLyric);
    EXPECT_EQ(item.Value.Branch->Color, ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    EXPECT_FALSE(item.Value.Branch->bAutoColor);
}

TEST_F(AttachBranchItemTest, LongTextsAreCut)
{
    TrecVyx4SymbolAttachBranch rec;
    rec.SetABCText_Voice(QString(1200, u'1'));
    rec.SetABCText_Lyrics(QString(1200, u'a'));
    EXPECT_EQ(rec.GetABCText_Voice().size(), 1000);
    EXPECT_EQ(rec.GetABCText_Lyrics().size(), 1000);
}

// A voice text with an unpaired brace used to be written as it stood; the item then did
// not read back and the branch vanished from the score on the next compile.
TEST_F(AttachBranchItemTest, UnpairedBracesStillReadBack)
{
    const char *voices[] = {"1 {2 3", "1 2} 3", "}1 {{2", "{(3}1 2 3"};
    for (const char *voice : voices) {
        TrecVyx4SectiontItemWithParseInfo_Attachments item;
        item.Value.Header.SetToDefaultForBranch();
        item.Value.Branch->SetABCText_Voice(QString::fromUtf8(voice));
        item.Value.Branch->SetABCText_Lyrics(QStringLiteral("{a b"));
        const QString line = item.Value.ToABCText();
        TrecVyx4SectiontItemWithParseInfo_Attachments back;
        ASSERT_TRUE(ReadBranch(line, back)) << line.toStdString();
        EXPECT_EQ(back.Value.Branch->GetABCText_Voice(), AttachBranch_BalanceBraces(QString::fromUtf8(voice)))
            << voice;
        // Everything after the lyrics still reads.
        EXPECT_TRUE(back.Value.Branch->bAutoColor);
    }
    EXPECT_EQ(AttachBranch_BalanceBraces(QStringLiteral("1 2} {3")), QStringLiteral("1 2 {3}"));
    // Paired braces are left as they are.
    EXPECT_EQ(AttachBranch_BalanceBraces(QStringLiteral("{(3}1 2 3)")), QStringLiteral("{(3}1 2 3)"));
}

} // namespace
