/*
 * Tests the per-symbol control options: a locked width coefficient with optional spacing for seven
 * lines to the right, a hide level and an underline connect type. They travel as a "{C:...}" text
 * whose trailing default parts are left out, and the writer and the scanners must agree on it.
 * Scanners take a text with a range and return the index of the last character they used, or -1 on
 * failure. The hide level is also tested as a set of rules for which note parts and symbols
 * disappear.
 */
#include "notation/Vyx4.Symbol.Common.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;

// A width coefficient of 0 means it is not locked, so Options(0) with the other defaults equals an
// untouched record.
TrecVyx4SymbolControlOptions Options(float aw, TVyx4SymbolHideLevel level = shlNone,
                                     TVyx4UnderlineConnectType ul = ulctAuto)
{
    TrecVyx4SymbolControlOptions o;
    o.AWCoef.AWCoef = aw;
    o.HideLevel = level;
    o.UnderlineConnectType = ul;
    return o;
}

TEST(HideLevel, TableOfHiddenSlotsAndSymbols)
{
    // Per level: note slot mask (bit 0 digit .. bit 6 grace), note hidden, other basic
    // symbols hidden.
    struct Row
    {
        TVyx4SymbolHideLevel level;
        uint8_t slotMask;
        bool note;
        bool other;
        const char16_t *keyword;
    };
    // Levels say what is hidden but keywords say what is still shown, so the words look reversed:
    // shlAll writes "None" and shlNote writes "Other". Mask 0x07 hides bits 0 to 2, 0x03 hides
    // bits 0 and 1, and 0x7F hides all seven slots. The levels ending in 2 hide the same slots as
    // their namesakes and the other basic symbols as well.
    const Row rows[] = {
        {shlNone, 0x00, false, false, u"All"},
        {shlAll, 0x7F, true, true, u"None"},
        {shlDurationExclude, 0x07, false, false, u"UnderlineOnly"},
        {shlDigitOnly, 0x03, false, false, u"DigitExclude"},
        {shlDurationExclude2, 0x07, false, true, u"UnderlineOnly2"},
        {shlDigitOnly2, 0x03, false, true, u"DigitExclude2"},
        {shlNote, 0x7F, true, false, u"Other"},
        {shlOther, 0x00, false, true, u"Note"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(int(r.level));
        EXPECT_EQ(HideLevel_GetNoteSlotMask(r.level), r.slotMask);
        EXPECT_EQ(HideLevel_HidesNote(r.level), r.note);
        EXPECT_EQ(HideLevel_HidesNonNoteSymbol(r.level), r.other);
        // shlNote and shlOther each hide one half of the symbols, so neither may count as hiding
        // everything.
        EXPECT_EQ(HideLevel_HidesAll(r.level), r.level == shlAll);
        EXPECT_EQ(ABC_DisplayElementText(r.level), QString::fromUtf16(r.keyword));
        // The keyword reads back to its level.
        const QString k = QString::fromUtf16(r.keyword);
        TVyx4SymbolHideLevel back = shlNone;
        int32_t e = -1;
        ASSERT_TRUE(ABC_ScanDisplayElement(k, All(k), back, e));
        EXPECT_EQ(back, r.level);
        // The end index is inclusive, so a fully used text ends at size - 1.
        EXPECT_EQ(e, k.size() - 1);
    }
}

// Ordinals run from 0 to 7 for hide levels and from 0 to 2 for underline types. A refused number
// leaves the caller's variable as it was, so a default set beforehand survives bad input.
TEST(HideLevel, EnumFromOrdRefusesOutOfRange)
{
    TVyx4SymbolHideLevel l = shlNote;
    EXPECT_FALSE(EnumFromOrd(8, l));
    EXPECT_FALSE(EnumFromOrd(-1, l));
    EXPECT_EQ(l, shlNote);
    EXPECT_TRUE(EnumFromOrd(7, l));
    EXPECT_EQ(l, shlOther);
    TVyx4UnderlineConnectType u = ulctAlwaysConnect;
    EXPECT_FALSE(EnumFromOrd(3, u));
    EXPECT_EQ(u, ulctAlwaysConnect);
}

// "UnderlineOnly" is the beginning of "UnderlineOnly2". Taking the first match would stop at index
// 12 and leave a stray "2", so the longest keyword has to win.
TEST(ControlOptions, KeywordsLongestMatchAnyCase)
{
    const struct
    {
        const char *text;
        TVyx4SymbolHideLevel level;
        int32_t end;
    } rows[] = {
        {"UnderlineOnly2", shlDurationExclude2, 13},
        {"UnderlineOnly", shlDurationExclude, 12},
        {"digitexclude2", shlDigitOnly2, 12},
        {"DIGITEXCLUDE", shlDigitOnly, 11},
        {"nonex", shlAll, 3}, // no separator needed after the keyword
    };
    for (const auto &r : rows) {
        const QString t = QString::fromLatin1(r.text);
        TVyx4SymbolHideLevel l = shlNone;
        int32_t e = -1;
        ASSERT_TRUE(ABC_ScanDisplayElement(t, All(t), l, e)) << r.text;
        EXPECT_EQ(l, r.level) << r.text;
        EXPECT_EQ(e, r.end) << r.text;
    }
    const QString u = QStringLiteral("unconnect");
    TVyx4UnderlineConnectType ut = ulctAuto;
    int32_t e = -1;
    ASSERT_TRUE(ABC_ScanUnderlineConnectType(u, All(u), ut, e));
    EXPECT_EQ(ut, ulctAlwaysUnconnect);
    const QString bad = QStringLiteral("xyz");
    EXPECT_FALSE(ABC_ScanUnderlineConnectType(bad, All(bad), ut, e));
    // The variable still held the end of the successful scan above, so a failure must actively set
    // it to -1.
    EXPECT_EQ(e, -1);
}

TEST(ControlOptions, WriterForms)
{
    TrecVyx4SymbolControlOptions o;
    EXPECT_EQ(o.ToABCText(), QString());

    EXPECT_EQ(Options(1.5f).ToABCText(), QStringLiteral("{C:1.500}"));
    // The number cannot be left out even when the width is unlocked, because the reader refuses
    // "{C:,None}". An unlocked width is written as a plain "0".
    EXPECT_EQ(Options(0, shlAll).ToABCText(), QStringLiteral("{C:0,None}"));
    // The underline word is recognised only after a display element, so "All" is written here
    // although shlNone is the default.
    EXPECT_EQ(Options(0, shlNone, ulctAlwaysConnect).ToABCText(), QStringLiteral("{C:0,All,Connect}"));
    EXPECT_EQ(Options(2.25f, shlDigitOnly2, ulctAlwaysUnconnect).ToABCText(),
              QStringLiteral("{C:2.250,DigitExclude2,Unconnect}"));

    TrecVyx4SymbolControlOptions lines = Options(2);
    lines.AWCoef.RightLineSpacingCoefArray.fill(0.5f);
    EXPECT_EQ(lines.ToABCText(), QStringLiteral("{C:2.000(0.500,0.500,0.500,0.500,0.500,0.500,0.500)}"));

    // A spacing lock without a coefficient lock; zero entries are written "0".
    TrecVyx4SymbolControlOptions spacingOnly;
    // Any non-zero spacing entry makes the spacing count as locked, independent of the width
    // coefficient. The width then appears as "0.000" and not as "0".
    spacingOnly.AWCoef.RightLineSpacingCoefArray = {0.25f, 1.0f, 0, 0, 0, 0, 0};
    EXPECT_EQ(spacingOnly.ToABCText(), QStringLiteral("{C:0.000(0.250,1.000,0,0,0,0,0)}"));
    // The number formatting rounds ties away from zero, whatever the locale.
    EXPECT_EQ(Options(0.0625f).ToABCText(), QStringLiteral("{C:0.063}"));
}

// Letter case and blanks around the words do not matter. A missing number, a missing colon or an
// unclosed brace fails the whole scan, while an unknown word is skipped and the range is still
// accepted up to its closing brace.
TEST(ControlOptions, ReaderTable)
{
    struct Row
    {
        const char *text;
        bool ok;
        int32_t end;
        float aw;
        TVyx4SymbolHideLevel level;
        TVyx4UnderlineConnectType ul;
    };
    const Row rows[] = {
        {"{C:1.5}", true, 6, 1.5f, shlNone, ulctAuto},
        {"{c:2}", true, 4, 2.0f, shlNone, ulctAuto},
        {"{C:0,None}", true, 9, 0.0f, shlAll, ulctAuto},
        {"{C:1, note , Connect}", true, 20, 1.0f, shlOther, ulctAlwaysConnect},
        {"{C:1,x}", true, 6, 1.0f, shlNone, ulctAuto},             // a word that is no keyword
        {"{C:1,x,Connect}", true, 14, 1.0f, shlNone, ulctAuto},   // underline only after a display element
        {"{C:-0.005}", true, 9, -0.005f, shlNone, ulctAuto},      // within the tolerance
        {"{C:-0.02}", false, -1, 0.0f, shlNone, ulctAuto},
        {"{C:}", false, -1, 0.0f, shlNone, ulctAuto},             // AW text missing
        {"{C:,None}", false, -1, 0.0f, shlNone, ulctAuto},
        {"{C1}", false, -1, 0.0f, shlNone, ulctAuto},
        {"{}", false, -1, 0.0f, shlNone, ulctAuto},
        {"{C:1", false, -1, 0.0f, shlNone, ulctAuto},             // not closed
        {"C:1", false, -1, 0.0f, shlNone, ulctAuto},
        {"{C:1}xyz", true, 4, 1.0f, shlNone, ulctAuto},           // a prefix of the range
        {"{C:1{a,b},Other}", true, 15, 1.0f, shlNone, ulctAuto},  // brace groups counted when matching
        {"{C:2()}", true, 6, 2.0f, shlNone, ulctAuto},            // no spacing values: nothing locked
        {"{C:2(,0.5)}", true, 10, 2.0f, shlNone, ulctAuto},       // a blank first value stops the list
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        const QString t = QString::fromLatin1(r.text);
        // Every field starts with a non-default value. Rows that fail or leave parts out must show
        // defaults afterwards, which proves the scanner resets the record instead of filling in
        // just what it finds.
        TrecVyx4SymbolControlOptions o = Options(9, shlNote, ulctAlwaysConnect);
        int32_t e = 7;
        EXPECT_EQ(ABC_ScanControlOptions(t, All(t), o, e), r.ok);
        EXPECT_EQ(e, r.end);
        EXPECT_FLOAT_EQ(o.AWCoef.AWCoef, r.aw);
        EXPECT_EQ(o.HideLevel, r.level);
        EXPECT_EQ(o.UnderlineConnectType, r.ul);
        EXPECT_FALSE(o.RightLineSpacingCoefIsLocked());
    }
}

TEST(ControlOptions, RightLineSpacingParts)
{
    // The list stops at the first value that is not usable: -1 ends it, so the 3 after it is
    // dropped and the remaining entries are 0.
    const QString t = QStringLiteral("{C:2(0.5,0.75,1,-1,3)}");
    TrecVyx4SymbolControlOptions o;
    int32_t e = -1;
    ASSERT_TRUE(ABC_ScanControlOptions(t, All(t), o, e));
    EXPECT_EQ(e, t.size() - 1);
    const TRightLineSpacingCoefArray expected = {0.5f, 0.75f, 1.0f, 0, 0, 0, 0};
    EXPECT_EQ(o.AWCoef.RightLineSpacingCoefArray, expected);

    // Without a closing parenthesis the number alone is accepted.
    const QString open = QStringLiteral("2(0.5");
    TrecVyx4SymbolControlOptions_AWCoef aw;
    ASSERT_TRUE(ABC_ScanAWCoef(open, All(open), aw, e));
    // The scan ends on the "2" at index 0, and the unclosed "(0.5" is left for the caller.
    EXPECT_EQ(e, 0);
    EXPECT_FALSE(aw.RightLineSpacingCoefIsLocked());

    // More than seven parts: the first seven count.
    const QString many = QStringLiteral("1(1,2,3,4,5,6,7,8)");
    ASSERT_TRUE(ABC_ScanAWCoef(many, All(many), aw, e));
    // The eighth value is dropped but still consumed, so the end index lies on the closing
    // parenthesis.
    EXPECT_EQ(e, many.size() - 1);
    EXPECT_FLOAT_EQ(aw.RightLineSpacingCoefArray[6], 7.0f);
}

// Every hide level is combined with every underline type, with odd levels also locking the width.
// The chosen coefficients are exact both in binary and at three decimals, so the records can be
// compared for equality after reading back.
TEST(ControlOptions, RoundTripThroughText)
{
    std::vector<TrecVyx4SymbolControlOptions> cases;
    for (int l = 0; l < Vyx4SymbolHideLevelCount; ++l)
        for (int u = 0; u < Vyx4UnderlineConnectTypeCount; ++u)
            cases.push_back(Options(l % 2 ? 1.25f : 0.0f, TVyx4SymbolHideLevel(l), TVyx4UnderlineConnectType(u)));
    TrecVyx4SymbolControlOptions lines = Options(3, shlDigitOnly);
    lines.AWCoef.RightLineSpacingCoefArray = {0.5f, 0.5f, 0.75f, 0.125f, 0, 0, 0};
    cases.push_back(lines);
    for (const auto &o : cases) {
        const QString t = o.ToABCText();
        // The all-default combination writes nothing, and an empty text has nothing to scan.
        if (o.IsDefault_All()) {
            EXPECT_TRUE(t.isEmpty());
            continue;
        }
        TrecVyx4SymbolControlOptions back;
        int32_t e = -1;
        ASSERT_TRUE(ABC_ScanControlOptions(t, All(t), back, e)) << t.toStdString();
        EXPECT_EQ(e, t.size() - 1);
        EXPECT_EQ(back, o) << t.toStdString();
        EXPECT_EQ(back.ToABCText(), t);
    }
}

TEST(ControlOptions, AWCoefLocking)
{
    TrecVyx4SymbolControlOptions_AWCoef aw;
    EXPECT_TRUE(aw.IsDefault());
    aw.LockTo(2);
    aw.RightLineSpacingCoefArray.fill(0.5f);
    // Spacing scales with the width to keep its proportion: going from 2 to 3 turns 0.5 into 0.5 *
    // 3 / 2 = 0.75.
    aw.ChangeAWCoef(3);
    EXPECT_FLOAT_EQ(aw.AWCoef, 3.0f);
    for (float c : aw.RightLineSpacingCoefArray)
        EXPECT_FLOAT_EQ(c, 0.75f);

    // From an unlocked coefficient the spacing is unlocked.
    TrecVyx4SymbolControlOptions_AWCoef free;
    free.RightLineSpacingCoefArray.fill(0.5f);
    // The old coefficient is 0, so there is no ratio to scale by, and the spacing is cleared
    // instead.
    free.ChangeAWCoef(1.5f);
    EXPECT_FLOAT_EQ(free.AWCoef, 1.5f);
    EXPECT_FALSE(free.RightLineSpacingCoefIsLocked());

    // Changing to 0 clears the spacing too. UnlockAWCoef below differs: it releases the width and
    // keeps the spacing locked, so the record is not yet default.
    aw.ChangeAWCoef(0);
    EXPECT_TRUE(aw.IsDefault());

    aw.LockTo(2);
    aw.RightLineSpacingCoefArray.fill(0.5f);
    aw.UnlockAWCoef();
    EXPECT_FALSE(aw.AWCoefIsLocked());
    EXPECT_TRUE(aw.RightLineSpacingCoefIsLocked());
    EXPECT_FALSE(aw.IsDefault());
}

} // namespace
