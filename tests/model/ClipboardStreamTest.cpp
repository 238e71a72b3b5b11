// The byte form of the internal clipboards: the layout other running copies share, and
// readers that take any bytes without crashing, over-reading or over-allocating.
#include "model/Vyx4.Buffer.ClipboardStream.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.EditStatus.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Parses the whole line as one item and hands back only its value, without the parse information.
// A failed parse is reported with the line's text but does not stop the test, so the caller then
// works on whatever the parser left in the item.
TrecVyx4SectionItem_Attachments ClipTest_Item(const char *ALine)
{
    const QString s = QString::fromUtf8(ALine);
    TrecVyx4SectiontItemWithParseInfo_Attachments item;
    int32_t end = 0;
    EXPECT_TRUE(ABC_ParseAttachmentsItem(s, TQvRange::Create(0, int32_t(s.size())), item, end)) << ALine;
    return item.Value;
}

// One item line of every kind.
const char *const ClipTest_ItemLines[] = {
    "Text@2,1(-2.50,0.00) = AttachText1, 强",
    "FangZi@2,1(0.00,1.50) = Left, 12.5, 1.2.+B0.50, true, false",
    "Arc@1,1(-1.60,0.00) = Full, 0, 10.00, 0.00, 3, True, 1, True",
    "Dynamic@3,2(-2.50,0.50) = 15.00, True, False, False, $FF000000, True",
    "Often@1,1(-1.00,0.20) = YuanKuoHao-Left, {1.30, 1.00}, [UD], $FF00FF00, False",
    "Extend@1,1(-2.50,0.00) = {{\\xf00c}}",
    "Branch@2,1(-2.70,0.00) = True, 3, 8, 2, {1 {21}2 | 3}, {W1: a b}, {}, [UD], False",
    "Brace@1,1(-0.50,-1.50) = ZhiKuoHao, Right, 15.0, []",
};

// The anchors cycle through 0, 1, 2, 0, 1, 2, 0, 1, so each stays below the symbol count of 3.
// NoteCount is set although the stream does not carry it, which lets the round trip show that it
// comes back as 0.
TrecVyx4ClipBoardData_StandardMode ClipTest_Standard()
{
    TrecVyx4ClipBoardData_StandardMode d;
    d.BasicSymbolCount = 3;
    d.NoteCount = 3;
    d.ABCText_VoiceSection = QStringLiteral("1 2 3");
    int32_t b = 0;
    for (const char *line : ClipTest_ItemLines)
        d.AttachmentsInfoArray.push_back({b++ % 3, ClipTest_Item(line)});
    d.LyricsInfoArray.push_back({1, 0, QStringLiteral("W1: 你 好 啊")});
    return d;
}

// Builds the number from its lowest byte up, whatever the byte order of the machine. Going through
// uint8_t keeps a byte such as FF from being sign-extended over the higher ones. The caller must
// make sure that four bytes exist from AAt.
int32_t ClipTest_Int(const QByteArray &B, qsizetype AAt)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(B[AAt + i])) << (8 * i);
    return int32_t(u);
}

// Copies the bit pattern instead of converting the number, so a stored -2.5 comes back exactly.
float ClipTest_Float(const QByteArray &B, qsizetype AAt)
{
    const int32_t i = ClipTest_Int(B, AAt);
    float f = 0;
    std::memcpy(&f, &i, 4);
    return f;
}

// Reads UTF-16 units, low byte first, up to a zero unit: 31 8C gives U+8C31. There is no check
// against the end of B, so use it only on arrays that hold a terminator.
QString ClipTest_Chars(const QByteArray &B, qsizetype AAt)
{
    QString s;
    // Both bytes must be zero to stop; the letter a is 61 00 and must not end the text.
    for (qsizetype i = AAt; uint8_t(B[i]) | uint8_t(B[i + 1]); i += 2)
        s.append(QChar(char16_t(uint8_t(B[i]) | (uint8_t(B[i + 1]) << 8))));
    return s;
}

// A text is a four-byte count followed by its characters, and the count is in UTF-16 units, not
// bytes: two characters make 4 + 2 * 2 = 8 bytes. An empty text is the zero count alone.
TEST(ClipboardStream, TextKindsHaveTheirGoldenBytes)
{
    TrecVyx4ClipBoardData_ExtendMode e;
    EXPECT_EQ(ClipBoardData_ToMemeoryStream(e), QByteArray(4, '\0'));
    e.ABCText = QStringLiteral("a谱");
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(ClipBoardData_ToMemeoryStream(e), QByteArray("\x02\x00\x00\x00\x61\x00\x31\x8c", 8));
    TrecVyx4ClipBoardData_PageMode p;
    p.ABCText = QStringLiteral("b");
    EXPECT_EQ(ClipBoardData_ToMemeoryStream(p), QByteArray("\x01\x00\x00\x00\x62\x00", 6));

    TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol a;
    a.AddItem(ClipTest_Item("Text@1,1(-2.50,0.00) = AttachText1, a"));
    const QString line = a.Items[0].ToABCText();
    const QByteArray bytes = ClipBoardData_ToMemeoryStream(a);
    // Four bytes for the number of items, four for the length of the first line, then two for each
    // of its characters.
    ASSERT_EQ(bytes.size(), 8 + 2 * line.size());
    EXPECT_EQ(ClipTest_Int(bytes, 0), 1);
    EXPECT_EQ(ClipTest_Int(bytes, 4), line.size());
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 8), line.size()), line);
}

// Offsets are written out as numbers on purpose: a round trip alone would still pass if writer and
// reader moved a field together, while other running copies would misread it.
TEST(ClipboardStream, StandardKindLaysItsRecordsOutAtTheSharedOffsets)
{
    const TrecVyx4ClipBoardData_StandardMode d = ClipTest_Standard();
    const QByteArray b = ClipBoardData_ToMemeoryStream(d);
    // Symbol count, voice text count, the five characters of "1 2 3" and the item count make 22
    // bytes, so the item count itself stands at 18.
    const qsizetype items = 4 + 4 + 10 + 4;
    const qsizetype lyric = items + 8 * Vyx4ClipboardStream_AttachmentsInfoItemSize;
    // The tail is the lyric count (4), the record's two numbers (8), its text count (4) and nine
    // UTF-16 units.
    ASSERT_EQ(b.size(), lyric + 4 + 8 + 4 + 2 * 9);
    EXPECT_EQ(ClipTest_Int(b, 0), 3);
    EXPECT_EQ(ClipTest_Int(b, 4), 5);
    EXPECT_EQ(ClipTest_Int(b, 18), 8);
    EXPECT_EQ(ClipTest_Int(b, lyric), 1);
    EXPECT_EQ(ClipTest_Int(b, lyric + 4), 1);
    EXPECT_EQ(ClipTest_Int(b, lyric + 8), 0);
    EXPECT_EQ(ClipTest_Int(b, lyric + 12), 9);

    // Records have one fixed size whatever their kind, so a record is found by multiplication,
    // without reading those before it.
    auto item = [&](int AIndex) { return items + AIndex * Vyx4ClipboardStream_AttachmentsInfoItemSize; };
    // Text: anchor, kind, location by barline and note, offset, style, font, text.
    qsizetype at = item(0);
    EXPECT_EQ(ClipTest_Int(b, at), 0);
    EXPECT_EQ(b[at + 4], char(satitText));
    EXPECT_EQ(b[at + 8], char(hltAbsLocate_BarlineAndNote));
    EXPECT_EQ(ClipTest_Int(b, at + 12), 1); // "@2,1" counts from 1
    EXPECT_EQ(ClipTest_Int(b, at + 16), 0);
    EXPECT_FLOAT_EQ(ClipTest_Float(b, at + 20), -2.5f);
    EXPECT_EQ(b[at + 30], char(d.AttachmentsInfoArray[0].AttachmentsItem.Text.FontUsage));
    EXPECT_EQ(ClipTest_Chars(b, at + 32), CharArray2_ToString(d.AttachmentsInfoArray[0].AttachmentsItem.Text.Text_ABC));
    // The text array takes 1001 units from 32, ending at 2034; this float starts at the next
    // multiple of four, 2036. The item line names neither it nor the colour below, so these are
    // values the parser filled in.
    EXPECT_FLOAT_EQ(ClipTest_Float(b, at + 2036), 1.0f);
    EXPECT_EQ(uint32_t(ClipTest_Int(b, at + 2060)), 0xFF000000u);
    EXPECT_EQ(b[at + 2064], 1);
    // FangZi: kind bytes, length, text.
    at = item(1);
    EXPECT_EQ(b[at + 31], char(lscsLeft));
    EXPECT_FLOAT_EQ(ClipTest_Float(b, at + 32), 12.5f);
    EXPECT_EQ(ClipTest_Chars(b, at + 36), QStringLiteral("1.2.+B0.50"));
    EXPECT_EQ(b[at + 638], 1);
    // Arc: lengths, shape, tuplet number and flags.
    at = item(2);
    EXPECT_FLOAT_EQ(ClipTest_Float(b, at + 32), 10.0f);
    EXPECT_EQ(b[at + 40], char(assEllipseFill));
    EXPECT_EQ(ClipTest_Int(b, at + 44), 3);
    EXPECT_EQ(b[at + 48], 1);
    // Dynamic: diminuendo at 36.
    EXPECT_EQ(b[item(3) + 36], 1);
    EXPECT_EQ(b[item(3) + 44], 1);
    // Often: colour at 56, auto colour off at 60.
    EXPECT_EQ(uint32_t(ClipTest_Int(b, item(4) + 56)), 0xFF00FF00u);
    EXPECT_EQ(b[item(4) + 60], 0);
    EXPECT_FLOAT_EQ(ClipTest_Float(b, item(4) + 32), 1.3f);
    // Branch: the data pointer and the alignment cache go out as zeros.
    at = item(6);
    EXPECT_EQ(ClipTest_Int(b, at + 28), 0);
    // Only the outer pair of braces in the item line is dropped; the inner {21} belongs to the
    // text and stays.
    EXPECT_EQ(ClipTest_Chars(b, at + 32), QStringLiteral("1 {21}2 | 3"));
    EXPECT_EQ(ClipTest_Int(b, at + 2036), 3);
    EXPECT_EQ(ClipTest_Int(b, at + 2040), 8);
    EXPECT_EQ(ClipTest_Int(b, at + 2044), 2);
    EXPECT_EQ(ClipTest_Chars(b, at + 2048), QStringLiteral("W1: a b"));
    // Memory addresses and cached results mean nothing to another process, and zeros also keep the
    // bytes the same for equal items.
    EXPECT_EQ(b.mid(at + 4084, 9604), QByteArray(9604, '\0'));
    // Brace: length, style, direction.
    EXPECT_FLOAT_EQ(ClipTest_Float(b, item(7) + 72), 15.0f);
    EXPECT_EQ(b[item(7) + 77], char(abdRight));
}

// Writes, reads and writes again, then compares the two byte arrays, so a field that is written
// but not read back shows up. Fields outside the stream escape this comparison and need their own
// checks below.
TEST(ClipboardStream, EveryKindRoundTrips)
{
    TrecVyx4SimpleBufferInternalStatus from, to;
    from.ClipBoardData_StandardMode = ClipTest_Standard();
    from.ClipBoardData_ExtendMode.ABCText = QStringLiteral("Text@1,1(0.00,0.00) = AttachText1, x");
    from.ClipBoardData_PageMode.ABCText = QStringLiteral("页");
    for (const char *line : ClipTest_ItemLines)
        from.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.AddItem(ClipTest_Item(line));
    for (int32_t kind = 0; kind < 4; ++kind) {
        QByteArray bytes;
        ASSERT_TRUE(ClipBoardData_ToMemeoryStream(from, kind, bytes));
        EXPECT_TRUE(ClipBoardData_FromMemeoryStream(to, kind, bytes.constData(), bytes.size())) << kind;
        QByteArray again;
        ClipBoardData_ToMemeoryStream(to, kind, again);
        EXPECT_EQ(again, bytes) << kind;
    }
    QByteArray none;
    EXPECT_FALSE(ClipBoardData_ToMemeoryStream(from, 4, none));
    // Four zero bytes are what an empty text clipboard writes, so the refusal here comes from the
    // kind and not from the data.
    EXPECT_FALSE(ClipBoardData_FromMemeoryStream(to, 5, "\0\0\0\0", 4));

    const TrecVyx4ClipBoardData_StandardMode &s = to.ClipBoardData_StandardMode;
    EXPECT_EQ(s.BasicSymbolCount, 3);
    EXPECT_EQ(s.NoteCount, 0); // not part of the stream
    EXPECT_EQ(s.ABCText_VoiceSection, QStringLiteral("1 2 3"));
    ASSERT_EQ(s.AttachmentsInfoArray.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(s.AttachmentsInfoArray[i].AttachmentsItem.ToABCText(),
                  from.ClipBoardData_StandardMode.AttachmentsInfoArray[i].AttachmentsItem.ToABCText());
    ASSERT_EQ(s.LyricsInfoArray.size(), 1u);
    EXPECT_EQ(s.LyricsInfoArray[0].ABCText, QStringLiteral("W1: 你 好 啊"));
    EXPECT_EQ(to.ClipBoardData_PageMode.ABCText, QStringLiteral("页"));
    EXPECT_EQ(to.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items.size(), 8u);
}

TEST(ClipboardStream, AStreamCutAnywhereLeavesTheClipboardCleared)
{
    const QByteArray whole = ClipBoardData_ToMemeoryStream(ClipTest_Standard());
    // Lengths up to 40 are tried one by one, since the counts at the head lie there; beyond that,
    // steps of 997 bytes cut the large records at varied places.
    for (qsizetype n = 0; n < whole.size(); n += (n < 40 || n > whole.size() - 40) ? 1 : 997) {
        // Starts filled, so that the check for emptiness proves the reader cleared the old content
        // and did not merely leave it alone.
        TrecVyx4ClipBoardData_StandardMode d = ClipTest_Standard();
        EXPECT_FALSE(ClipBoardData_FromMemeoryStream(whole.constData(), n, d)) << n;
        EXPECT_TRUE(d.IsEmpty() && d.ABCText_VoiceSection.isEmpty() && d.AttachmentsInfoArray.empty() &&
                    d.LyricsInfoArray.empty())
            << n;
    }
    TrecVyx4ClipBoardData_ExtendMode e;
    e.ABCText = QStringLiteral("x");
    // The count promises two characters but only one follows.
    EXPECT_FALSE(ClipBoardData_FromMemeoryStream("\x02\x00\x00\x00\x61\x00", 6, e));
    EXPECT_TRUE(e.ABCText.isEmpty());
    EXPECT_FALSE(ClipBoardData_FromMemeoryStream(nullptr, 100, e));
}

// Each case damages one spot of a valid stream and must be refused. FF FF FF 7F is 2147483647, far
// more than the bytes present; four FF bytes are -1; 00 00 C0 7F is a NaN. The offsets are those
// checked in the layout test above.
TEST(ClipboardStream, HugeCountsAndBadValuesAreRefusedBeforeAllocating)
{
    const QByteArray whole = ClipBoardData_ToMemeoryStream(ClipTest_Standard());
    const qsizetype items = 4 + 4 + 10 + 4;
    struct Case {
        const char *what;
        qsizetype at;
        QByteArray bytes;
    } cases[] = {
        {"voice text count", 4, QByteArray("\xff\xff\xff\x7f", 4)},
        {"item count", 18, QByteArray("\xff\xff\xff\x7f", 4)},
        {"lyric count", items + 8 * Vyx4ClipboardStream_AttachmentsInfoItemSize, QByteArray("\xff\xff\xff\x7f", 4)},
        {"negative count", 18, QByteArray("\xff\xff\xff\xff", 4)},
        {"item kind", items + 4, QByteArray("\x08", 1)},
        {"location kind", items + 8, QByteArray("\x06", 1)},
        {"font usage", items + 30, QByteArray("\xff", 1)},
        {"sub style", items + 29, QByteArray("\x08", 1)},
        {"offset not finite", items + 20, QByteArray("\x00\x00\xc0\x7f", 4)},
        {"arc shape", items + Vyx4ClipboardStream_AttachmentsInfoItemSize * 2 + 40, QByteArray("\x04", 1)},
        {"brace direction", items + Vyx4ClipboardStream_AttachmentsInfoItemSize * 7 + 77, QByteArray("\x04", 1)},
    };
    for (const Case &c : cases) {
        QByteArray bad = whole;
        // Replaces as many bytes as it inserts, so the length and all later offsets stay valid and
        // the damaged value is the only reason to refuse.
        bad.replace(c.at, c.bytes.size(), c.bytes);
        TrecVyx4ClipBoardData_StandardMode d;
        EXPECT_FALSE(ClipBoardData_FromMemeoryStream(bad.constData(), bad.size(), d)) << c.what;
        // The arc and brace cases have good records in front of them, so this also shows that no
        // partly read list is left behind.
        EXPECT_TRUE(d.IsEmpty() && d.AttachmentsInfoArray.empty() && d.LyricsInfoArray.empty()) << c.what;
    }
    TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol a;
    EXPECT_FALSE(ClipBoardData_FromMemeoryStream("\xff\xff\xff\x7f", 4, a));
    EXPECT_TRUE(a.IsEmpty());
}

TEST(ClipboardStream, AnUnterminatedTextArrayIsCutAtItsLength)
{
    TrecVyx4ClipBoardData_StandardMode d;
    d.BasicSymbolCount = 1;
    d.AttachmentsInfoArray.push_back({0, ClipTest_Item("Text@1,1(-2.50,0.00) = AttachText1, a")});
    QByteArray bytes = ClipBoardData_ToMemeoryStream(d);
    // Symbol count, an empty voice text's count and the item count come first, then the text's
    // offset of 32 within the record: byte 44.
    const qsizetype text = 4 + 4 + 4 + 32;
    // Fills all 1001 units, including the last one that normally holds the terminator.
    for (int i = 0; i < 1001; ++i) {
        bytes[text + 2 * i] = 'z';
        bytes[text + 2 * i + 1] = 0;
    }
    TrecVyx4ClipBoardData_StandardMode r;
    ASSERT_TRUE(ClipBoardData_FromMemeoryStream(bytes.constData(), bytes.size(), r));
    const TVyx4CharArray2 &chars = r.AttachmentsInfoArray[0].AttachmentsItem.Text.Text_ABC;
    EXPECT_EQ(CharArray2_ToString(chars), QString(1000, QLatin1Char('z')));
    // The reader accepts the record but gives up the last unit for a terminator, leaving 1000
    // characters.
    EXPECT_EQ(chars.at(1000), 0);
}

// Unlike the standard reader, which clears everything on failure, this one returns false and still
// keeps what it had read.
TEST(ClipboardStream, OneSymbolsAttachmentsKeepTheItemsBeforeABadLine)
{
    // Writes a text as the stream holds it, a count of UTF-16 units and then the units, so that a
    // line the clipboard could not produce itself can be put in.
    auto str = [](const QString &S) {
        QByteArray b;
        const int32_t n = int32_t(S.size());
        b.append(reinterpret_cast<const char *>(&n), 4);
        b.append(reinterpret_cast<const char *>(S.utf16()), 2 * S.size());
        return b;
    };
    QByteArray bytes("\x03\x00\x00\x00", 4);
    bytes += str(QStringLiteral("Text@1,1(-2.50,0.00) = AttachText1, a"));
    bytes += str(QStringLiteral("no item"));
    bytes += str(QStringLiteral("Text@1,1(-2.50,0.00) = AttachText1, b"));
    TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol a;
    EXPECT_FALSE(ClipBoardData_FromMemeoryStream(bytes.constData(), bytes.size(), a));
    // The count says three, but reading ends at the second line, so the valid third one is not
    // taken up either.
    ASSERT_EQ(a.Items.size(), 1u);
    EXPECT_TRUE(a.Items[0].IsText());
}

} // namespace
