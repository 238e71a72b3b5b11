/*
 * Checks how single property values are turned into text: booleans, line continue styles, points,
 * flag sets, colors and note sub-styles. Exact spellings are pinned down first; then written
 * values go through the matching scanners and must return unchanged, because a changed spelling
 * could make stored text unreadable.
 */
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;

TEST(DataToText, ExactTexts)
{
    EXPECT_EQ(DataToText_Boolean(true), QStringLiteral("True"));
    EXPECT_EQ(DataToText_Boolean(false), QStringLiteral("False"));
    EXPECT_EQ(DataToText_ContinueStyle(lscsFull), QStringLiteral("Full"));
    EXPECT_EQ(DataToText_ContinueStyle(lscsLeft), QStringLiteral("Left"));
    EXPECT_EQ(DataToText_ContinueStyle(lscsRight), QStringLiteral("Right"));

    EXPECT_EQ(DataToText_Point(TGPPointF(1.0f, -2.5f)), QStringLiteral("(1.00,-2.50)"));
    // Two decimals are written, with ties rounded away from zero: 0.125 becomes 0.13. A tiny
    // negative value comes out as 0.00 without a minus sign.
    EXPECT_EQ(DataToText_Point(TGPPointF(0.125f, -0.001f)), QStringLiteral("(0.13,0.00)"));

    // Letters follow the fixed order U, D, L, R, however the set was put together. No flags still
    // give a pair of brackets.
    EXPECT_EQ(DataToText_DirectionFlags(OcupySet(atotDown) | OcupySet(atotRight)), QStringLiteral("[DR]"));
    EXPECT_EQ(DataToText_DirectionFlags(0x0F), QStringLiteral("[UDLR]"));
    EXPECT_EQ(DataToText_DirectionFlags(0), QStringLiteral("[]"));

    EXPECT_EQ(DataToText_FontStyle(FontStyleBold | FontStyleItalic), QStringLiteral("[BI]"));
    EXPECT_EQ(DataToText_FontStyle(FontStyleUnderline | FontStyleStrikeout), QStringLiteral("[US]"));
    EXPECT_EQ(DataToText_FontStyle(0), QStringLiteral("[]"));

    EXPECT_EQ(DataToText_Color(0xFFFF0000u), QStringLiteral("$FFFF0000"));
    EXPECT_EQ(DataToText_Color(0x800000FFu), QStringLiteral("$800000FF"));
    // Colors are padded to eight hex digits, so leading zeros are kept and letters are upper case.
    EXPECT_EQ(DataToText_Color(0), QStringLiteral("$00000000"));
    EXPECT_EQ(DataToText_Color(0x0abcdef1u), QStringLiteral("$0ABCDEF1"));
}

TEST(DataToText, SubStyleNames)
{
    EXPECT_EQ(DataToText_SubStyle(TVyx4NoteSubStyle(0)), QStringLiteral("SubStyleNormal"));
    EXPECT_EQ(DataToText_SubStyle(TVyx4NoteSubStyle(3)), QStringLiteral("SubStyleGrace"));
    EXPECT_EQ(DataToText_SubStyle(TVyx4NoteSubStyle(6)), QStringLiteral("SubStyleItalicSmallSize"));
    EXPECT_EQ(DataToText_SubStyle(TVyx4NoteSubStyle(7)), QStringLiteral("SubStyleItalicGrace"));
    // Every name reads back as its own index, also where one name begins another.
    const TABCKeywordTable names = DataToText_SubStyleNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const QString t = names[i].toString();
        int32_t end = -1, idx = -1;
        ASSERT_TRUE(ABC_MatchLongestKeyword(t, All(t), names, false, true, end, idx));
        EXPECT_EQ(idx, int32_t(i));
    }
}

TEST(DataToText, WrittenValuesReadBack)
{
    for (bool b : {true, false}) {
        const QString t = DataToText_Boolean(b);
        // Starting from the opposite value means a scanner that succeeds without storing its
        // result is caught.
        bool v = !b;
        int32_t e = -1;
        ASSERT_TRUE(ABC_ScanBoolean(t, All(t), true, v, e));
        EXPECT_EQ(v, b);
        EXPECT_EQ(e, t.size() - 1);
    }
    // Values 0 to 15 cover each combination of the four flags, for font styles and for directions
    // alike.
    for (int32_t bits = 0; bits < 16; ++bits) {
        const QString fs = DataToText_FontStyle(bits);
        TGPFontStyle style = -1;
        int32_t e = -1;
        ASSERT_TRUE(ABC_ScanFontStyle(fs, All(fs), style, e));
        EXPECT_EQ(style, bits);
        const QString oc = DataToText_DirectionFlags(TVyx4AttachmentsOcupyTypes(bits));
        TVyx4AttachmentsOcupyTypes sides = 0xFF;
        ASSERT_TRUE(ABC_ScanOcupyTypes(oc, All(oc), sides, e));
        EXPECT_EQ(sides, bits);
    }
    for (TGPColor c : {0u, 0xFFFF0000u, 0x800000FFu, 0x12345678u, 0xFFFFFFFFu}) {
        const QString t = DataToText_Color(c);
        // The start value 1 is none of the tested colors, so reading back 0 proves that it was
        // really stored.
        TGPColor v = 1;
        int32_t e = -1;
        ASSERT_TRUE(ABC_ScanColor(t, All(t), v, e));
        EXPECT_EQ(v, c);
    }
}

} // namespace
