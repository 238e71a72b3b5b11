/*
 * Reads lyric verse prefixes such as "W1-3@1,1:", font usage keys, rotations and symbol transforms
 * from text, and checks the writers that produce them. A reader gets a text and its range, fills a
 * record and sets an end index, which is the last character read, not the one after it. Numbers
 * for verses and barlines count from one in the text and from zero in the record. Writers are
 * compared with literal texts, and their output is also read back, so the two sides must change
 * together. Records reused between calls show that a reader clears old values.
 */
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;

bool Parse(const QString &t, TrecVyx4LyricVersePrefix_WithParseInfo &p, int32_t &end)
{
    return ABC_ParseLyricVersePrefix(t, All(t), p, end);
}

TEST(VersePrefix, ShortForms)
{
    struct Case
    {
        const char *text;
        bool ok;
        // The verse counts from zero and the count includes both ends: "W1-3:" gives 0 and 3 - 1 +
        // 1 = 3. Refused rows expect 0 and 1, the same values a bare "W:" gives.
        int32_t verse, count;
    } cases[] = {
        {"W:", true, 0, 1},     {"w2:", true, 1, 1},     {"W1-3:", true, 0, 3},  {"W1-0:", false, 0, 1},
        {"W0:", false, 0, 1},   {"W-1:", false, 0, 1},   {"W1-12:", false, 0, 1}, {"W1 :", false, 0, 1},
        {"W", false, 0, 1},     {"W2", false, 0, 1},     {"X1:", false, 0, 1},   {"W1-", false, 0, 1},
        {"W99999999999:", false, 0, 1},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        TrecVyx4LyricVersePrefix_WithParseInfo p;
        // Starts at a value no refused row expects, so the -1 must come from the reader.
        int32_t end = 0;
        EXPECT_EQ(Parse(t, p, end), c.ok) << c.text;
        EXPECT_EQ(p.IsValid(), c.ok) << c.text;
        EXPECT_EQ(p.Value.VertInfo.VerseNumber, c.verse) << c.text;
        EXPECT_EQ(p.Value.VertInfo.VerseCount, c.count) << c.text;
        if (c.ok) {
            // The closing colon is the last character read: index 2 for "w2:", 4 for "W1-3:".
            EXPECT_EQ(end, t.size() - 1) << c.text;
            EXPECT_EQ(p.Header.aType, pitLocationPrefix);
            EXPECT_EQ(p.Header.ABCTextRange, All(t));
            EXPECT_EQ(p.Value.HorzLocation, TrecVyx4HorzLocation::CreateDefault()) << c.text;
        } else {
            EXPECT_EQ(end, -1) << c.text;
        }
    }
}

TEST(VersePrefix, LongForms)
{
    TrecVyx4LyricVersePrefix_WithParseInfo p;
    int32_t end = 0;

    ASSERT_TRUE(Parse(QStringLiteral("W1@1,1: la"), p, end));
    // The colon has index 6; the lyric text after it is left to the caller.
    EXPECT_EQ(end, 6);
    TrecVyx4LyricVersePrefix def;
    def.SetToDefault();
    EXPECT_EQ(p.Value, def);

    ASSERT_TRUE(Parse(QStringLiteral("W2(True)@3,1:"), p, end));
    EXPECT_TRUE(p.Value.VertInfo.bShowVerseNumber);
    EXPECT_FALSE(p.Value.VertInfo.bLockVertLocation);
    EXPECT_EQ(p.Value.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 2);

    ASSERT_TRUE(Parse(QStringLiteral("W2(True,True,2.5)@3,1:"), p, end));
    EXPECT_TRUE(p.Value.VertInfo.bLockVertLocation);
    // The locked position shifts by one like the verse number, from 2.5 in the text to 1.5. Verse
    // 2 is stored as 1, so the two differ.
    EXPECT_FLOAT_EQ(p.Value.VertInfo.VertLocation_Locked, 1.5f);
    EXPECT_FLOAT_EQ(p.Value.GetRealVertLocation(), 1.5f);
    EXPECT_TRUE(p.Value.VertInfo.RealVertLocationNotSameWithVerseNumber());

    // A second item that is no Boolean ends the options without failing them.
    ASSERT_TRUE(Parse(QStringLiteral("W2(True,x,7)@3,1:"), p, end));
    // The record still held a lock at 1.5 from the reading before. Both fields must be cleared,
    // and the 7 is not reached.
    EXPECT_FALSE(p.Value.VertInfo.bLockVertLocation);
    EXPECT_FLOAT_EQ(p.Value.VertInfo.VertLocation_Locked, 0.0f);

    EXPECT_FALSE(Parse(QStringLiteral("W2(True):"), p, end)); // options need a location after them
    EXPECT_FALSE(Parse(QStringLiteral("W2():"), p, end));
    // The first option has to be a Boolean; a bad item is forgiven from the second place on.
    EXPECT_FALSE(Parse(QStringLiteral("W2(x)@1,1:"), p, end));

    ASSERT_TRUE(Parse(QStringLiteral("W1@1,1(False,Lyric,0.80,1):"), p, end));
    EXPECT_FALSE(p.Value.ExtraInfo.bOcupy);
    // By position, the options after the location are bOcupy, the font usage, the scale and the
    // compress type.
    EXPECT_EQ(p.Value.ExtraInfo.FontUsage, fuLyric);
    EXPECT_FLOAT_EQ(p.Value.ExtraInfo.Scale, 0.8f);
    EXPECT_EQ(p.Value.ExtraInfo.CompressType, lctCompressX);

    ASSERT_TRUE(Parse(QStringLiteral("W1@1,1(True,memo2,x,2):"), p, end));
    EXPECT_EQ(p.Value.ExtraInfo.FontUsage, fuMemo2);
    EXPECT_FLOAT_EQ(p.Value.ExtraInfo.Scale, 1.0f); // stops at the first value that does not read
    EXPECT_EQ(p.Value.ExtraInfo.CompressType, lctNormal);

    ASSERT_TRUE(Parse(QStringLiteral("W1@1,1(True,Lyric,1,3):"), p, end));
    EXPECT_EQ(p.Value.ExtraInfo.CompressType, lctNormal); // 3 is no compress type

    // A list closed right after the font usage is refused, although "(True,memo2,x,2)" with its
    // unreadable third item was accepted above.
    EXPECT_FALSE(Parse(QStringLiteral("W1@1,1(False,Lyric):"), p, end));
    // As with "W1 :" in the short forms, a blank before the colon is not skipped.
    EXPECT_FALSE(Parse(QStringLiteral("W1@1,1(False,Lyric,1) :"), p, end));
    EXPECT_FALSE(Parse(QStringLiteral("W1@1,1"), p, end));
    EXPECT_FALSE(p.IsValid());
}

// Every prefix the writer produces reads back as the same prefix, compound ones included.
TEST(VersePrefix, WriteThenRead)
{
    std::vector<TrecVyx4LyricVersePrefix> prefixes;
    TrecVyx4LyricVersePrefix p;
    p.SetToDefault();
    prefixes.push_back(p);
    // The arguments are the first verse from zero, the verse count, the show flag, the lock flag
    // and the locked position.
    p.VertInfo.Initialize(0, 3, false, false, 0.0f);
    prefixes.push_back(p);
    p.VertInfo.Initialize(0, 3, true, false, 0.0f);
    p.HorzLocation.InitializeToRelLocate_BarlineAndNote(1, 2);
    prefixes.push_back(p);
    p.VertInfo.Initialize(4, 1, true, true, 2.5f);
    p.HorzLocation.InitializeToAbsLocate_Barline(3, true);
    p.ExtraInfo.bOcupy = false;
    p.ExtraInfo.FontUsage = fuLyricExtra2;
    // Two decimals are written, so 0.75 comes back exactly and the records can be compared for
    // equality.
    p.ExtraInfo.Scale = 0.75f;
    p.ExtraInfo.CompressType = lctCompressY;
    prefixes.push_back(p);
    // Fields not set again carry over, so this prefix still has the extra options given to the one
    // before.
    p.VertInfo.Initialize(1, 9, false, true, 0.0f);
    p.HorzLocation.InitializeToAbsLocate_BasicIndex(20);
    prefixes.push_back(p);

    for (const TrecVyx4LyricVersePrefix &w : prefixes) {
        // With true, default extra options are left out; with false they are written as well. Both
        // texts must read back.
        for (bool omit : {true, false}) {
            const QString t = w.ToABCText(omit);
            TrecVyx4LyricVersePrefix_WithParseInfo back;
            int32_t end = 0;
            ASSERT_TRUE(Parse(t, back, end)) << t.toStdString();
            EXPECT_EQ(back.Value, w) << t.toStdString();
            // Equal values alone would not show an unread rest, so the reader must also have
            // reached the last character.
            EXPECT_EQ(end, t.size() - 1) << t.toStdString();
        }
    }
}

TEST(VersePrefix, WriterTexts)
{
    TrecVyx4LyricVersePrefix p;
    p.SetToDefault();
    EXPECT_EQ(p.ToABCText(true), QStringLiteral("W1@1,1:"));
    EXPECT_EQ(p.ToABCText(false), QStringLiteral("W1@1,1(True,Lyric,1.00,0):"));
    p.VertInfo.Initialize(0, 3, false, false, 0.0f);
    EXPECT_EQ(p.ToABCText(true), QStringLiteral("W1-3@1,1:"));
    EXPECT_TRUE(p.VertInfo.IsCompound());
    p.VertInfo.Initialize(1, 1, true, false, 0.0f);
    // Options are written up to the last one needed. The lock and its position need all three
    // places, so below the show flag is written even when False.
    EXPECT_EQ(p.VertInfo.ToABCText(), QStringLiteral("W2(True)"));
    p.VertInfo.Initialize(1, 1, false, true, 1.5f);
    EXPECT_EQ(p.VertInfo.ToABCText(), QStringLiteral("W2(False,True,2.5)"));
    EXPECT_EQ(p.VertInfo.GetVerseNumberRange(), TQvRange::Create(1, 1));
    EXPECT_FALSE(p.VertInfo.IncludeFirstVerse());

    TrecVyx4LyricExtraData x;
    x.SetToDefault();
    x.Scale = 1.004f; // within 0.01 of 1: still the default
    EXPECT_EQ(x.ToABCText(true), QString());
    x.FontUsage = fuFangZiText;
    // One field off its default brings out the whole group, since the reader tells the options
    // apart by position.
    EXPECT_EQ(x.ToABCText(true), QStringLiteral("(True,FangZi,1.00,0)"));

    TrecVyx4LyricVerseInfo v;
    v.SetToDefault();
    v.VertInfo.VerseNumber = 2;
    EXPECT_EQ(v.ToABCText_VersePrefix(), QStringLiteral("W3@1,1:"));

    TrecVyx4LyricVersePrefix_WithParseInfo wp;
    // An empty range is accepted: defaults made without any text still count as valid.
    wp.SetToDefaultForLyrics(TQvRange::Create(4, 0));
    EXPECT_TRUE(wp.IsValid());
    wp.SetToInvalid();
    EXPECT_FALSE(wp.IsValid());
}

TEST(VersePrefix, FontUsageKeys)
{
    struct Case
    {
        const char *text;
        bool ok;
        TVyx4FontUsage usage;
        // Index of the key's last character, so the " x" after "lyricprefix" is left out and the
        // end is 10. A key must be a whole word: "LyricPrefixes" does not match as "LyricPrefix".
        int32_t end;
    } cases[] = {
        {"Lyric", true, fuLyric, 4},           {"lyricprefix x", true, fuLyricPrefix, 10},
        {"LyricPrefixes", false, fuDefault, -1}, {"FangZi", true, fuFangZiText, 5},
        {"SubTitle2", true, fuSubTitle2, 8},   {"WATERMARK", true, fuWaterMark, 8},
        {"Memo", false, fuDefault, -1},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        // Set to something other than fuDefault, so a refused row shows that the reader resets it.
        TVyx4FontUsage u = fuCore;
        int32_t end = 0;
        EXPECT_EQ(ABC_ScanFontUsage(t, All(t), u, end), c.ok) << c.text;
        EXPECT_EQ(u, c.usage) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
    // Walks the usages by number, so the enum has to stay without gaps from 0 to
    // Vyx4FontUsageCount - 1.
    for (int32_t i = 0; i < Vyx4FontUsageCount; ++i) {
        const QString key = DataToText_FontUsage(TVyx4FontUsage(i));
        TVyx4FontUsage u = fuCore;
        int32_t end = 0;
        ASSERT_TRUE(ABC_ScanFontUsage(key, All(key), u, end)) << key.toStdString();
        EXPECT_EQ(u, i);
    }
    EXPECT_EQ(DataToText_FontUsage(fuFangZiText), QStringLiteral("FangZi"));
    EXPECT_EQ(DataToText_FontUsage(fuWordsByAndMusicBy), QStringLiteral("WordsByAndMusicBy"));
}

TEST(Transforms, RotateAndTransformGroups)
{
    TrecVyx4Rotate r;
    int32_t end = 0;
    const QString r90 = QStringLiteral("Rotate90");
    ASSERT_TRUE(ABC_ScanRotate(r90, All(r90), r, end));
    EXPECT_EQ(r.aType, rt90);
    EXPECT_EQ(end, 7);
    const QString r45 = QStringLiteral("rotate45,");
    ASSERT_TRUE(ABC_ScanRotate(r45, All(r45), r, end));
    // 90 degrees has a type of its own, while 45 is kept as rtAny with its angle. The comma is not
    // consumed.
    EXPECT_EQ(r.aType, rtAny);
    EXPECT_FLOAT_EQ(r.Angle, 45.0f);
    EXPECT_EQ(end, 7);
    const QString bad = QStringLiteral("Rotate x");
    EXPECT_FALSE(ABC_ScanRotate(bad, All(bad), r, end));
    // The rtAny of the scan before must not survive a refused text.
    EXPECT_EQ(r.aType, rtNone);

    TrecVyx4SymbolTransform2 t;
    TVyx4ABCTokenInfoItems tokens;
    const QString g = QStringLiteral("{1.5,1.5,True}x");
    ASSERT_TRUE(ABC_ScanSymbolTransform2(g, All(g), t, end, tokens));
    EXPECT_FLOAT_EQ(t.Sx, 1.5f);
    EXPECT_FLOAT_EQ(t.Sy, 1.5f);
    EXPECT_TRUE(t.bMirror);
    // Items that are missing at the end keep their defaults.
    EXPECT_FALSE(t.bItalic);
    EXPECT_EQ(t.Rotate.aType, rtNone);
    EXPECT_EQ(end, 13);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].aType, ttNumber);
    EXPECT_EQ(tokens[2].aType, ttBool);
    EXPECT_EQ(tokens[2].ABCTextRange, TQvRange::Create(9, 4));

    tokens.clear();
    const QString partly = QStringLiteral("{x,2}");
    ASSERT_TRUE(ABC_ScanSymbolTransform2(partly, All(partly), t, end, tokens));
    // Unlike the verse options, a bad item here does not end the list: Sx falls back to 1, the 2
    // is still read as Sy, and just one token is recorded.
    EXPECT_FLOAT_EQ(t.Sx, 1.0f);
    EXPECT_FLOAT_EQ(t.Sy, 2.0f);
    EXPECT_EQ(tokens.size(), 1u);

    const QString empty = QStringLiteral("{}");
    ASSERT_TRUE(ABC_ScanSymbolTransform2(empty, All(empty), t, end, tokens));
    EXPECT_TRUE(t.IsDefault());
    EXPECT_EQ(end, 1);
    const QString open = QStringLiteral("{1,2");
    // Without the closing brace nothing is accepted, even though both numbers are readable.
    EXPECT_FALSE(ABC_ScanSymbolTransform2(open, All(open), t, end, tokens));
    EXPECT_EQ(end, -1);

    // The transform writer's forms read back.
    std::vector<TrecVyx4SymbolTransform2> ts(4);
    ts[0].SetToDefault();
    ts[1].Initialize(1.0f, 1.0f, true, false, rtNone, 0.0f);
    ts[2].Initialize(0.5f, 2.25f, false, false, rtNone, 0.0f);
    ts[3].Initialize(1.25f, 0.75f, false, true, rtAny, 30.0f);
    for (const TrecVyx4SymbolTransform2 &w : ts) {
        const QString text = w.ToABCText(true);
        TrecVyx4SymbolTransform2 back;
        tokens.clear();
        ASSERT_TRUE(ABC_ScanSymbolTransform2(text, All(text), back, end, tokens)) << text.toStdString();
        EXPECT_FLOAT_EQ(back.Sx, w.Sx) << text.toStdString();
        EXPECT_FLOAT_EQ(back.Sy, w.Sy) << text.toStdString();
        EXPECT_EQ(back.bMirror, w.bMirror) << text.toStdString();
        EXPECT_EQ(back.bItalic, w.bItalic) << text.toStdString();
        EXPECT_EQ(back.Rotate.aType, w.Rotate.aType) << text.toStdString();
        EXPECT_FLOAT_EQ(back.Rotate.ToAngle(), w.Rotate.ToAngle()) << text.toStdString();
    }
    TrecVyx4SymbolTransform2 mirrored;
    mirrored.Initialize(1.0f, 1.0f, true, false, rtNone, 0.0f);
    // The writer puts a blank after each comma, so the reader has to skip blanks between items;
    // ts[1] above covers this same text.
    EXPECT_EQ(mirrored.ToABCText(true), QStringLiteral("{1.00, 1.00, True, False, Rotate0}"));
}

TEST(DataToText, CoreValues)
{
    TrecVyx4Pitch pitch;
    pitch.Initialize_ToNormalPitch(Digit5, 1, ssSharp);
    EXPECT_EQ(DataToText_Pitch(pitch), pitch.ToABCText());
    TrecVyx4MusicPureNote note;
    note.Initialize(pitch, sd8th);
    EXPECT_EQ(DataToText_PureNote(note), note.ToABCText(false));
    EXPECT_FALSE(DataToText_PureNote(note).startsWith(u'{'));

    EXPECT_EQ(DataToText_Articulation(mfsaBoYin2), QStringLiteral("{BoYin2}"));
    // An empty list gives no braces at all, while several marks share one pair.
    EXPECT_EQ(DataToText_Articulations({}), QString());
    EXPECT_EQ(DataToText_Articulations({mfsaDunYin}), QStringLiteral("{DunYin}"));
    EXPECT_EQ(DataToText_Articulations({mfsaDunYin, mfsaChanYin}), QStringLiteral("{DunYin,ChanYin}"));
}

} // namespace
