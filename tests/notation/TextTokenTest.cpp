/*
 * Checks how text tokens of a score, quoted or bare, are read into elements such as words, blanks,
 * keys, tempos and braced codes. The table tests send a source text through ABC_ParseText, flatten
 * the result to one line with Dump or DumpWithHeaders and compare it with the row's string, so a
 * change to a dump format means changing the tables too. The same elements are also reached
 * through the symbols' own reader, the voice parser and the writers, which holds these roads to
 * one result. Ranges are inclusive at both ends and count QString characters of the source, with
 * escapes still undecoded.
 */
#include "notation/Vyx4.ABC.SymbolText.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.SymbolText.Create.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;


// Four significant digits, trailing zeros dropped: 12.0 prints as 12, 2.5 as 2.5 and 7.25 as 7.25.
// Differences beyond the fourth digit do not show in the tables.
QString Num(float v) { return QString::number(double(v), 'g', 4); }

// One element as a short readable text; only the fields of its kind.
QString DumpElement(const TRecVyx4TextElement &e)
{
    // The element is one record with fields for all kinds, and fields of other kinds may hold
    // defaults (Tempo starts at 120), so aType has to decide what is printed.
    switch (e.aType) {
    case stetWhiteSpace: return QStringLiteral("ws%1").arg(e.WhiteSpaceCount);
    case stetGap: return QStringLiteral("gap%1").arg(Num(e.Gap));
    // Prints the text with its escapes decoded: the source \x4E2D comes out as one Chinese
    // character.
    case stetNormalText: return QStringLiteral("text[%1]").arg(e.GetNormalText());
    case stetMultiLineRightAlignText: return QStringLiteral("multi[%1]").arg(e.GetMultiLineRightAlignText());
    case stetKeyAndMeters: {
        QStringList parts;
        // A group may hold meters alone. Leaving an invalid key out keeps an empty first part from
        // the list, so {3/4,6/8} prints km[3/4,6/8].
        if (e.KeyAndMeters.Key.IsValid())
            parts << e.KeyAndMeters.Key.ToABCString(false);
        for (const TrecVyx4Meter &m : e.KeyAndMeters.Meters)
            parts << m.ToABCString(false);
        return QStringLiteral("km[%1]").arg(parts.join(u','));
    }
    case stetPureNote: return QStringLiteral("note[%1]").arg(e.PureNote.ToABCText(false));
    // The number after the slash is the beat unit's enum value: {J=96} gives 0, {J_=72} gives 1,
    // {J.=60} gives 2 and {J2.=60} gives 4. Reordering that enum would break the tables.
    case stetTempo: return QStringLiteral("tempo%1/%2").arg(e.Tempo).arg(int(e.TempoIsType));
    // L or R is the side and an 8 follows when the eighth flag is set: {qyy:12} prints graceL[12],
    // {hyy:3,True} prints graceR8[3].
    case stetGrace:
        return QStringLiteral("grace%1%2[%3]")
            .arg(e.bGraceIsRight ? QStringLiteral("R") : QStringLiteral("L"))
            .arg(e.bGraceIs8th ? QStringLiteral("8") : QString())
            .arg(Pitches_ToABCText(e.GracePitches));
    // The number behind the bracket is the sub-style's enum value. The tables expect 1 both for
    // {[135]} and for {[135],2}.
    case stetChord: return QStringLiteral("chord[%1]%2").arg(Pitches_ToABCText(e.ChordPitches)).arg(int(e.ChordSubStyle));
    case stetBarNumber: return QStringLiteral("bny[%1]%2").arg(e.BarNumber_Text).arg(e.BarNumber_FrameType);
    case stetWaveLine: return QStringLiteral("wave%1%2").arg(e.WaveLine_bVert ? QStringLiteral("V") : QStringLiteral("H")).arg(Num(e.WaveLine_Length));
    case stetSolidLine:
        return QStringLiteral("solid%1%2").arg(e.SolidLine_bVert ? QStringLiteral("V") : QStringLiteral("H")).arg(Num(e.SolidLine_Length));
    case stetGeneralLine:
        // Type and position are printed as plain numbers, and the brackets stay even when no text
        // was given, so {gLH:2,10} reads glH t2 l10 [] p0.
        return QStringLiteral("gl%1 t%2 l%3 [%4] p%5")
            .arg(e.GeneralLine_bVert ? QStringLiteral("V") : QStringLiteral("H"))
            .arg(e.GeneralLine_Type)
            .arg(Num(e.GeneralLine_Length))
            .arg(e.GeneralLine_Text)
            .arg(e.GeneralLine_TextPos);
    case stetRectangle:
        // The two flags add a word when set and nothing when not, so {rct:5,3,true} prints rct5x3
        // dashed.
        return QStringLiteral("rct%1x%2%3%4")
            .arg(Num(e.Rectangle_Size.Width), Num(e.Rectangle_Size.Height))
            .arg(e.Rectangle_bDashed ? QStringLiteral(" dashed") : QString())
            .arg(e.Rectangle_bFilled ? QStringLiteral(" filled") : QString());
    case stetEllipse:
        return QStringLiteral("els%1x%2%3%4")
            .arg(Num(e.Ellipse_Size.Width), Num(e.Ellipse_Size.Height))
            .arg(e.Ellipse_bDashed ? QStringLiteral(" dashed") : QString())
            .arg(e.Ellipse_bFilled ? QStringLiteral(" filled") : QString());
    case stetArc: return QStringLiteral("arc%1 s%2").arg(Num(e.Arc_Length)).arg(e.Arc_Style);
    case stetInsideMeasure:
        return QStringLiteral("ims%1 l%2 [%3]").arg(e.InsideMeasure_type).arg(Num(e.InsideMeasure_Length)).arg(e.InsideMeasure_Text);
    // The content is printed as it was written, unlike a normal text: in {cnn:C\s7} the escape
    // stays as two characters.
    case stetChordName: return QStringLiteral("cnn[%1]").arg(e.ChordName_Text);
    case stetNoteWithCircle: return QStringLiteral("nwc[%1]").arg(e.NoteWithCircle_Text);
    case stetScatterText: return QStringLiteral("sct[%1]").arg(e.ScatterText);
    // A kind without a case above shows as invalid, so a new element kind needs a case here before
    // a table can tell its values apart.
    default: return QStringLiteral("invalid");
    }
}

// Shows what was read and leaves out where it stood. A text without elements gives an empty
// string, which the rows for two bare quotes rely on.
std::string Dump(const TrecVyx4ABCParseInfo_Text &info)
{
    QStringList out;
    for (const auto &e : info.ElementArrayWithParseInfo)
        out << DumpElement(e.Element);
    // toStdString writes UTF-8, the encoding the Chinese texts in the expected strings are
    // compared in.
    return out.join(u' ').toStdString();
}

// The header kind of an element, its token colour and its range, after the element.
std::string DumpWithHeaders(const TrecVyx4ABCParseInfo_Text &info)
{
    QStringList out;
    for (const auto &e : info.ElementArrayWithParseInfo) {
        QString kind;
        // Header kinds are coarser than element kinds, so both are printed. A kind not named below
        // shows as a question mark with its number, which makes a mismatch readable in the failure
        // message.
        switch (e.Header.aType) {
        case pitText_WhiteSpace: kind = QStringLiteral("ws"); break;
        case pitText_Text: kind = QStringLiteral("text"); break;
        case pitText_KeyAndMeters: kind = QStringLiteral("km"); break;
        case pitText_PureNote: kind = QStringLiteral("note"); break;
        case pitText_Gap: kind = QStringLiteral("gap"); break;
        case pitText_Tempo: kind = QStringLiteral("tempo"); break;
        case pitText_Grace: kind = QStringLiteral("grace"); break;
        case pitText_Chord: kind = QStringLiteral("chord"); break;
        // Shared by several elements: the tables expect it for bar numbers as well as for wave,
        // solid and general lines, hence the name line.
        case pitText_BarNumber: kind = QStringLiteral("line"); break;
        case pitText_Rectangle: kind = QStringLiteral("rect"); break;
        case pitText_Ellipse: kind = QStringLiteral("ellipse"); break;
        // Also shared: chord names, inside-measure signs, notes with circles and scatter texts are
        // expected under this kind along with real arcs.
        case pitText_Arc: kind = QStringLiteral("arc"); break;
        default: kind = QStringLiteral("?%1").arg(int(e.Header.aType)); break;
        }
        QStringList tokens;
        // Tokens are printed as type:start-end. Strings and numbers get a letter, other token
        // types their enum number. {Gap:1.5} gives n:0-8 because a gap is coloured as a number,
        // while {bny:1,1} gives s:0-8.
        for (const auto &t : e.Header.TokenItems)
            tokens << QStringLiteral("%1:%2-%3")
                          .arg(t.aType == ttString   ? QStringLiteral("s")
                               : t.aType == ttNumber ? QStringLiteral("n")
                                                     : QString::number(int(t.aType)))
                          .arg(t.ABCTextRange.StartIndex)
                          .arg(t.ABCTextRange.GetEndIndex());
        // The end is the index of the last character, not one past it: the seven characters of
        // {cnn:C} give @0-6.
        out << QStringLiteral("%1 @%2-%3 %4 %5")
                   .arg(DumpElement(e.Element))
                   .arg(e.Header.ABCTextRange.StartIndex)
                   .arg(e.Header.ABCTextRange.GetEndIndex())
                   .arg(kind, tokens.join(u','));
    }
    // The wider separator is needed because the part for one element already contains blanks.
    return out.join(QStringLiteral(" | ")).toStdString();
}

// Adds nothing to the base fixture. Unlike TextSymbol it sets no graphics or font, since the tests
// here compare read data and draw no paths.
class TextToken : public kvtest::GlobalStateTest
{
};

// Reads bare texts, without quotes around them. Braces that hold no readable code are not an
// error: they come back as plain text, braces included, so the parse succeeds for all the rows.
TEST_F(TextToken, UnquotedTextsSplitIntoElements)
{
    // Some rows pin defaults and limits. {bny:12} takes frame type 1 and a text position of 9
    // falls back to 0, but line type 18 makes the whole code plain text, as does a rectangle
    // without its first flag. In {1=C,x,3/4} the key is kept and reading stops at x, while
    // {1=Cx,3/4} is plain text because its first part already fails.
    const struct
    {
        const char *text;
        const char *elements;
    } rows[] = {
        {"abc def", "text[abc] ws1 text[def]"},
        {"a  \\sb", "text[a] ws3 text[b]"},
        {"{GAP:2.5}x", "gap2.5 text[x]"},
        {"{gap:3}", "gap3"},
        {"{GAP:}", "text[{GAP:}]"},
        {"{foo", "text[{foo]"},
        {"{foo bar", "text[{foo] ws1 text[bar]"},
        {"{}", "text[{}]"},
        {"x{}y", "text[x] text[{}] text[y]"},
        {"{qyy:12}5", "graceL[12] text[5]"},
        {"{hyy:3,True}", "graceR8[3]"},
        {"{bny:12}", "bny[12]1"},
        {"{bny:12,0}", "bny[12]0"},
        {"{bny:{6,4},1}", "bny[{6,4}]1"},
        {"{bny: ,2}", "text[{bny: ,2}]"},
        {"{wlv:12}{WLH:3.5}", "waveV12 waveH3.5"},
        {"{slh:8}", "solidH8"},
        {"{glh:2,10,A,9}", "glH t2 l10 [A] p0"},
        {"{glv:11,20,rit.,2}", "glV t11 l20 [rit.] p2"},
        {"{glh:18,10}", "text[{glh:18,10}]"},
        {"{5_.}", "note[5_.]"},
        {"{#4'}", "note[#4g]"},
        {"{3rd}", "text[{3rd}]"},
        {"{J=96}", "tempo96/0"},
        {"{J.=60}", "tempo60/2"},
        {"{J=96 rit}", "text[{J=96 rit}]"},
        {"{[135]}", "chord[135]1"},
        {"{rct:5,3}", "text[{rct:5,3}]"},
        {"{rct:5,3,true}", "rct5x3 dashed"},
        {"{els:4,2,False,True}", "els4x2 filled"},
        {"{arc:10,1}", "arc10 s1"},
        {"{ARC:10,1}", "arc10 s1"},
        {"{ims:0,10,8}", "ims0 l10 [8]"},
        {"{cnn:C,7}", "cnn[C,7]"},
        {"{CNN:C[maj,7]}", "cnn[C[maj,7]]"},
        {"{nwc:5,1}", "nwc[5,1]"},
        {"{sct:20,词;曲}", "sct[20,词;曲]"},
        {"{Coda}", "text[{Coda}]"},
        {"{Am}", "text[{Am}]"},
        {"{C}", "km[C]"},
        {"{1=D}", "km[1=D]"},
        {"{1=bE,3/4}", "km[1=bE,3/4]"},
        {"{3/4,6/8}", "km[3/4,6/8]"},
        {"{1=C,x,3/4}", "km[1=C]"},
        {"{1=Cx,3/4}", "text[{1=Cx,3/4}]"},
        {"{3/4x}", "text[{3/4x}]"},
        {"中速 {J=88}", "text[中速] ws1 tempo88/0"},
        {"\\x4E2D", "text[中]"},
    };
    for (const auto &row : rows) {
        const QString t = QString::fromUtf8(row.text);
        SCOPED_TRACE(row.text);
        TrecVyx4ABCParseInfo_Text info;
        // No row is empty, so the last index is at least 0 and an end left at -1 would fail the
        // check below.
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(t, All(t), false, info, end));
        EXPECT_EQ(Dump(info), row.elements);
        // The whole text must be used up, even when a brace is left open as in {foo bar.
        EXPECT_EQ(end, t.size() - 1);
        EXPECT_EQ(info.Header.aType, pitText);
        // The value keeps the source as written; decoding happens in the elements alone. The row
        // \x4E2D dumps as one Chinese character but must still be six characters here.
        EXPECT_EQ(info.Value.Text_ABC, t);
        // Every element lies inside the text, one after another.
        int32_t next = 0;
        // Walks the ranges to prove there is no hole or overlap. For the row with a, two blanks,
        // \s and b, the ranges are 0-0, 1-4 and 5-5, so next ends at 6, the length of the text.
        // The blanks count as 3 although they fill four characters.
        for (const auto &e : info.ElementArrayWithParseInfo) {
            EXPECT_EQ(e.Header.ABCTextRange.StartIndex, next);
            next = e.Header.ABCTextRange.GetEndIndex() + 1;
        }
        EXPECT_EQ(next, t.size());
    }
}

// Every braced code and the texts that look like one (a code's prefix in another case, a
// code without values, a key letter or digit starting a word, blanks before the content,
// escapes, unclosed braces): the element read, its range and the header kind and token
// colour the text's colouring and the planners rely on.
TEST_F(TextToken, BracedCodesAndLookAlikesReadWithTheirHeaders)
{
    // Rows worth knowing before changing the reader: code names match in any case, even with ſ and
    // ı, whose capitals are S and I. A blank after the colon is skipped for {bny: 1} but kept for
    // {cnn: C}. A blank before the name spoils { GAP:2} and { J=96}, yet not { 3/4 } or { [135]}.
    // Escapes are not decoded before a code is looked for, so {\x0031} stays text although {0} or
    // {x} is a note.
    const struct
    {
        const char *text;
        const char *elements;
    } rows[] = {
        {"{cnn:C}", "cnn[C] @0-6 arc s:0-6"},
        {"{bny:1,1}", "bny[1]1 @0-8 line s:0-8"},
        {"{cnn:C}{bny:12,0}", "cnn[C] @0-6 arc s:0-6 | bny[12]0 @7-16 line s:7-16"},
        {"a{cnn:Am}b", "text[a] @0-0 text s:0-0 | cnn[Am] @1-8 arc s:1-8 | text[b] @9-9 text s:9-9"},
        {"{Cnn:Am7}", "cnn[Am7] @0-8 arc s:0-8"},
        {"{CNN:C}", "cnn[C] @0-6 arc s:0-6"},
        {"{cnn: C}", "cnn[ C] @0-7 arc s:0-7"},
        {"{cnn:}", "text[{cnn:}] @0-5 text s:0-5"},
        {"{cnn}", "text[{cnn}] @0-4 text s:0-4"},
        {"{cnnx:C}", "text[{cnnx:C}] @0-7 text s:0-7"},
        {"{cnn:C\\s7}", "cnn[C\\s7] @0-9 arc s:0-9"},
        {"{cnn:{C}}", "cnn[{C}] @0-8 arc s:0-8"},
        {"{cnn:C", "text[{cnn:C] @0-5 text s:0-5"},
        {"{cnn:C} {bny:3}", "cnn[C] @0-6 arc s:0-6 | ws1 @7-7 ws s:7-7 | bny[3]1 @8-14 line s:8-14"},
        {"{Bny:3,2}", "bny[3]2 @0-8 line s:0-8"},
        {"{bny}", "text[{bny}] @0-4 text s:0-4"},
        {"{bny:}", "text[{bny:}] @0-5 text s:0-5"},
        {"{bny: 1}", "bny[1]1 @0-7 line s:0-7"},
        {"{bny:1,x}", "bny[1]1 @0-8 line s:0-8"},
        {"{Gap:1.5}", "gap1.5 @0-8 gap n:0-8"},
        {"{gapx:1}", "text[{gapx:1}] @0-7 text s:0-7"},
        {"{ GAP:2}", "text[{ GAP:2}] @0-7 text s:0-7"},
        {"{QYY:1}", "graceL[1] @0-6 grace s:0-6"},
        {"{qyy:}", "text[{qyy:}] @0-5 text s:0-5"},
        {"{hyy:12,true}", "graceR8[12] @0-12 grace s:0-12"},
        {"{WLv:4}", "waveV4 @0-6 line s:0-6"},
        {"{wl:3}", "text[{wl:3}] @0-5 text s:0-5"},
        {"{sLV:2.5}", "solidV2.5 @0-8 line s:0-8"},
        {"{gLH:2,10}", "glH t2 l10 [] p0 @0-9 line s:0-9"},
        {"{glh:30,10}", "text[{glh:30,10}] @0-10 text s:0-10"},
        {"{RCT:1,2,0}", "rct1x2 @0-10 rect s:0-10"},
        {"{Els:1,1,1}", "els1x1 dashed @0-10 ellipse s:0-10"},
        {"{arc:}", "text[{arc:}] @0-5 text s:0-5"},
        {"{Arc:5,2}", "arc5 s2 @0-8 arc s:0-8"},
        {"{ims:1}", "text[{ims:1}] @0-6 text s:0-6"},
        {"{IMS:2,5,x}", "ims2 l5 [x] @0-10 arc s:0-10"},
        {"{NWC:5}", "nwc[5] @0-6 arc s:0-6"},
        {"{Nwc:}", "text[{Nwc:}] @0-5 text s:0-5"},
        {"{SCT:3,a;b}", "sct[3,a;b] @0-10 arc s:0-10"},
        {"{sct}", "text[{sct}] @0-4 text s:0-4"},
        {"{ſct:2,a}", "sct[2,a] @0-8 arc s:0-8"},
        {"{ıms:0,10,8}", "ims0 l10 [8] @0-11 arc s:0-11"},
        {"{ſ}", "text[{ſ}] @0-2 text s:0-2"},
        {"{1=C, 3/4}", "km[1=C,3/4] @0-9 km s:0-9"},
        {"{ 3/4 }", "km[3/4] @0-6 km s:0-6"},
        {"{ 1=C}", "km[1=C] @0-5 km s:0-5"},
        {"{{1=C}}", "km[1=C] @0-6 km s:0-6"},
        {"{{3/4},2/4}", "text[{{3/4},2/4}] @0-10 text s:0-10"},
        {"{-3/4}", "text[{-3/4}] @0-5 text s:0-5"},
        {"{03/4}", "km[3/4] @0-5 km s:0-5"},
        {"{0/4}", "km[0/4] @0-4 km s:0-4"},
        {"{#C}", "km[#C] @0-3 km s:0-3"},
        {"{bE}", "km[bE] @0-3 km s:0-3"},
        {"{bE,6/8}", "km[bE,6/8] @0-7 km s:0-7"},
        {"{B}", "km[B] @0-2 km s:0-2"},
        {"{G,x}", "km[G] @0-4 km s:0-4"},
        {"{#1}", "note[#1] @0-3 note s:0-3"},
        {"{b3_}", "note[b3_] @0-4 note s:0-4"},
        {"{b}", "text[{b}] @0-2 text s:0-2"},
        {"{x}", "note[x] @0-2 note s:0-2"},
        {"{X5}", "text[{X5}] @0-3 text s:0-3"},
        {"{5 }", "note[5] @0-3 note s:0-3"},
        {"{0}", "note[0] @0-2 note s:0-2"},
        {"{8}", "text[{8}] @0-2 text s:0-2"},
        {"{7''}", "note[7gg] @0-4 note s:0-4"},
        {"{\\x0031}", "text[{1}] @0-7 text s:0-7"},
        {"{J=96}", "tempo96/0 @0-5 tempo n:0-5"},
        {"{J2.=60}", "tempo60/4 @0-7 tempo n:0-7"},
        {"{J_=72}", "tempo72/1 @0-6 tempo n:0-6"},
        {"{j=96}", "tempo96/0 @0-5 tempo n:0-5"},
        {"{J=5}", "text[{J=5}] @0-4 text s:0-4"},
        {"{J=96 }", "tempo96/0 @0-6 tempo n:0-6"},
        {"{ J=96}", "text[{ J=96}] @0-6 text s:0-6"},
        {"{J=}", "text[{J=}] @0-3 text s:0-3"},
        {"{j.=60}", "tempo60/2 @0-6 tempo n:0-6"},
        {"{jazz}", "text[{jazz}] @0-5 text s:0-5"},
        {"{[135]}", "chord[135]1 @0-6 chord s:0-6"},
        {"{[135],2}", "chord[135]1 @0-8 chord s:0-8"},
        {"{ [135]}", "chord[135]1 @0-7 chord s:0-7"},
        {"{[13}", "text[{[13}] @0-4 text s:0-4"},
        {"{[]}", "text[{[]}] @0-3 text s:0-3"},
        {"{[1]x}", "text[{[1]x}] @0-5 text s:0-5"},
        {"{[x]}", "chord[x]1 @0-4 chord s:0-4"},
        {"{中}", "text[{中}] @0-2 text s:0-2"},
        {"{Coda}", "text[{Coda}] @0-5 text s:0-5"},
        {"{E}", "km[E] @0-2 km s:0-2"},
        {"{Dm}", "text[{Dm}] @0-3 text s:0-3"},
        {"{A,3/4}", "km[A,3/4] @0-6 km s:0-6"},
        {"{,3/4}", "text[{,3/4}] @0-5 text s:0-5"},
        {"{ {1=C}}", "text[{ {1=C}}] @0-7 text s:0-7"},
        {"{\\s1=C}", "text[{ 1=C}] @0-6 text s:0-6"},
        {"{}", "text[{}] @0-1 text s:0-1"},
        {"{{}}", "text[{{}}] @0-3 text s:0-3"},
        {"\\{cnn:C}", "text[\\] @0-0 text s:0-0 | cnn[C] @1-7 arc s:1-7"},
        {"{a}{b}", "text[{a}] @0-2 text s:0-2 | text[{b}] @3-5 text s:3-5"},
        {"{cnn:C}\\s\\s{J=88}", "cnn[C] @0-6 arc s:0-6 | ws2 @7-10 ws s:7-10 | tempo88/0 @11-16 tempo n:11-16"},
        {"{cnn:[frame]C}", "cnn[[frame]C] @0-13 arc s:0-13"},
    };
    for (const auto &row : rows) {
        const QString t = QString::fromUtf8(row.text);
        SCOPED_TRACE(row.text);
        TrecVyx4ABCParseInfo_Text info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(t, All(t), false, info, end));
        EXPECT_EQ(end, t.size() - 1);
        // One comparison covers element, range, header kind and tokens together, so a row fails if
        // any one of them moves.
        EXPECT_EQ(DumpWithHeaders(info), row.elements);
        // The same text in quotes gives the same elements, moved by the quote.
        const QString quoted = u'"' + t + u'"';
        TrecVyx4ABCParseInfo_Text qinfo;
        // Here the flag asks for a quoted token, so the reader has to take both quotes and end on
        // the closing one.
        ASSERT_TRUE(ABC_ParseText(quoted, All(quoted), true, qinfo, end));
        EXPECT_EQ(end, quoted.size() - 1);
        // Has to stop the test on a mismatch, because the loop indexes both arrays with the same
        // i.
        ASSERT_EQ(qinfo.ElementArrayWithParseInfo.size(), info.ElementArrayWithParseInfo.size());
        for (size_t i = 0; i < info.ElementArrayWithParseInfo.size(); ++i) {
            EXPECT_EQ(DumpElement(qinfo.ElementArrayWithParseInfo[i].Element),
                      DumpElement(info.ElementArrayWithParseInfo[i].Element));
            // The opening quote takes index 0, which puts each start one further on: in
            // {cnn:C}{bny:12,0} the second element starts at 7 bare and at 8 quoted.
            EXPECT_EQ(qinfo.ElementArrayWithParseInfo[i].Header.ABCTextRange.StartIndex,
                      info.ElementArrayWithParseInfo[i].Header.ABCTextRange.StartIndex + 1);
        }
        // The symbols' road gives the same elements.
        const TVyx4TextElementArray elements = TVyx4SymbolText::GetElementArray_FromABCText(t);
        // GetElementArray_FromABCText returns elements without headers, so count and content are
        // what can be compared. The count is asserted first to keep the indexing below in range.
        ASSERT_EQ(elements.size(), info.ElementArrayWithParseInfo.size());
        for (size_t i = 0; i < elements.size(); ++i)
            EXPECT_EQ(DumpElement(elements[i]), DumpElement(info.ElementArrayWithParseInfo[i].Element));
    }
}

// An escaped line feed anywhere stops the splitting: the whole text becomes one element, of the
// multi-line kind if one pair of braces encloses it all and a normal text otherwise. That is why
// {J=96} after a line feed is no tempo.
TEST_F(TextToken, EscapedLineFeedsMakeOneElement)
{
    // The sources hold a backslash and an n as two characters, while the expected strings hold a
    // real line feed, so the rows also check that the escape is decoded.
    const struct
    {
        const char *text;
        const char *elements;
    } rows[] = {
        {"{first\\nsecond}", "multi[first\nsecond]"},
        {"first\\nsecond", "text[first\nsecond]"},
        {"{\\n}", "multi[\n]"},
        // Codes and braces around a part of the text are words of the one element.
        {"a\\n{J=96}", "text[a\n{J=96}]"},
        {"{a}\\nb", "text[{a}\nb]"},
    };
    for (const auto &row : rows) {
        const QString t = QString::fromUtf8(row.text);
        SCOPED_TRACE(row.text);
        TrecVyx4ABCParseInfo_Text info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(t, All(t), false, info, end));
        EXPECT_EQ(Dump(info), row.elements);
        EXPECT_EQ(end, t.size() - 1);
        // The symbols read the same element.
        const TVyx4TextElementArray elements = TVyx4SymbolText::GetElementArray_FromABCText(t);
        // Guards the access to elements[0] below.
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(DumpElement(elements[0]).toStdString(), row.elements);
    }
}

// Reads quoted tokens, with or without a control option group right behind the closing quote, and
// checks that text after the token is left for the next reader.
TEST_F(TextToken, QuotedTokensAndControlOptions)
{
    const struct
    {
        const char *text;
        bool ok;
        // Index of the last character taken, options included. In "C"{C:1.500} the quoted part is
        // 0-2 and the group 3-11, so 11; in "C"{x} the braces are no control options and the end
        // stays at 2.
        int end;
        const char *elements;
        // The options as they are written back; an empty string means the token has none.
        const char *options;
    } rows[] = {
        {"\"ab\"", true, 3, "text[ab]", ""},
        {"\"ab\" x", true, 3, "text[ab]", ""},
        {"\"C\"{C:1.500}", true, 11, "text[C]", "{C:1.500}"},
        {"\"C\"{C:0,None}", true, 12, "text[C]", "{C:0,None}"},
        {"\"C\"{x}", true, 2, "text[C]", ""},
        {"\"\"", true, 1, "", ""},
        {"\"\"{C:0,None}", true, 11, "", "{C:0,None}"},
        {"\"ab", false, -1, "", ""},
        {"ab\"", false, -1, "", ""},
    };
    for (const auto &row : rows) {
        const QString t = QString::fromUtf8(row.text);
        SCOPED_TRACE(row.text);
        TrecVyx4ABCParseInfo_Text info;
        // Starts at -2 so that the -1 expected from a failed read must have been written by the
        // parser.
        int32_t end = -2;
        EXPECT_EQ(ABC_ParseText(t, All(t), true, info, end), row.ok);
        EXPECT_EQ(end, row.end);
        EXPECT_EQ(info.IsValid(), row.ok);
        // A failed read gives no elements or tokens to compare, so such a row ends here.
        if (!row.ok)
            continue;
        EXPECT_EQ(Dump(info), row.elements);
        EXPECT_EQ(info.Value.ControlOptions.ToABCText().toStdString(), row.options);
        EXPECT_EQ(info.Header.ABCTextRange.GetEndIndex(), row.end);
        EXPECT_NE(ABC_TokenItems_Find(info.Header.TokenItems, ttText), nullptr);
        // Compares two truths: the options token must be present exactly when the row's options
        // string is not empty, which is tested by its first character.
        EXPECT_EQ(ABC_TokenItems_Find(info.Header.TokenItems, ttControlOptions) != nullptr, *row.options != 0);
    }
}

// Writing a read token gives the same token back, control options and empty texts
// included.
TEST_F(TextToken, WriterRoundTrips)
{
    // The tokens are chosen to show loss: 1.500 must keep its zeros, 05 its leading zero and \s
    // its escaped form.
    for (const char *token : {"\"ab\"", "\"C\"{C:1.500}", "\"x\"{C:0,None}", "\"\"", "\"{bny:05,1}\"",
                              "\"{cnn:C[maj,7]}\\s{J=96}\""}) {
        const QString t = QString::fromUtf8(token);
        SCOPED_TRACE(token);
        TrecVyx4ABCParseInfo_Text info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(t, All(t), true, info, end));
        EXPECT_EQ(info.Value.ToABCText(false), t);
    }
    TrecVyx4SymbolText rec;
    rec.Initialize(QStringLiteral("ab"));
    // With true the writer puts a blank on both sides of the token, so that it can stand between
    // other symbols.
    EXPECT_EQ(rec.ToABCText(true), QStringLiteral(" \"ab\" "));
}

// Takes a text the way a voice line does: the dispatcher is not told that a text is coming and has
// to choose the reader itself.
TEST_F(TextToken, VoiceDispatchReadsTextsAndCreatesTheSymbol)
{
    const QString t = QStringLiteral("\"{J=96}\\s慢\"{C:0,None}");
    int32_t end = -1;
    TVyx4ABCVoiceRecordPtr rec = ABC_ParseVoiceSymbol(t, All(t), end);
    ASSERT_TRUE(rec);
    EXPECT_EQ(end, t.size() - 1);
    // The info is reached through rec, so rec must stay alive while info is used below.
    const auto *info = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Text>(rec.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Dump(*info), "tempo96/0 ws1 text[慢]");
    auto symbol = ABC_CreateSymbolText(info);
    ASSERT_TRUE(symbol);
    EXPECT_TRUE(symbol->IsText());
    // The symbol holds the source text without quotes and options, and \s is still an escape.
    EXPECT_EQ(symbol->Text(), QStringLiteral("{J=96}\\s慢"));
    // The None of {C:0,None} in the source arrives here as the hide level.
    EXPECT_EQ(symbol->GetControlOptionsPtr()->HideLevel, shlAll);
    // A null info is allowed and gives no symbol.
    EXPECT_EQ(ABC_CreateSymbolText(nullptr), nullptr);
}

// Parses a small document and counts the text records in its voice section. The notes between the
// two quoted texts are records of other kinds and must not be counted.
TEST_F(TextToken, DocumentKeepsTextTokens)
{
    const QString doc = QStringLiteral(".Voice\r\n\"{bny:1}\" 1 2 \"rit.\" 3\r\n");
    TVyx4ABCBuffer b(doc);
    int texts = 0;
    // Adds the comparison's result, 1 for a text record and 0 for another.
    for (const auto &r : b.Section_Voice.Buffer)
        texts += r->Header.aType == pitText;
    EXPECT_EQ(texts, 2);
}

// CheckForTempo and CheckForKeyAndMeters answer differently for a plain word: abc passes the first
// and fails the second.
TEST_F(TextToken, ChecksOnKeyAndTempoTexts)
{
    const struct
    {
        const char *text;
        // True for a single normal text element. The text a b has no code, yet its blank is an
        // element of its own, so it is false.
        bool normalOnly;
        // True does not mean that a tempo is present, as abc shows. It turns false for J=abc,
        // which begins like a tempo without being one, while Jazz passes.
        bool tempo;
    } rows[] = {
        {"abc", true, true},
        {"a b", false, true},
        {"J=abc", true, false},
        {"Jazz", true, true},
        {"{J=96}", false, true},
        {"{gap:2}", false, true},
    };
    for (const auto &row : rows) {
        const QString t = QString::fromUtf8(row.text);
        SCOPED_TRACE(row.text);
        TrecVyx4ABCParseInfo_Text info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(t, All(t), false, info, end));
        EXPECT_EQ(info.IsNormalTextOnly(), row.normalOnly);
        EXPECT_EQ(info.CheckForTempo(), row.tempo);
    }
    TrecVyx4ABCParseInfo_Text info;
    EXPECT_TRUE(info.CheckForKeyAndMeters()); // nothing read
    int32_t end = -1;
    const QString plain = QStringLiteral("abc");
    ASSERT_TRUE(ABC_ParseText(plain, All(plain), false, info, end));
    EXPECT_FALSE(info.CheckForKeyAndMeters());
    // Blanks between groups are allowed, as in {1=bE} {6/8}, but one element of another kind
    // spoils the text, as in {1=C}{x/y}. A key without braces does not count.
    const struct
    {
        const char *text;
        bool ok;
    } keys[] = {{"{1=C}", true}, {"{1=C,3/4}", true}, {"{3/4}", true}, {"1=C", false},
                {"{1=C}{x/y}", false}, {"{Coda}", false}, {"{1=bE} {6/8}", true}};
    for (const auto &row : keys) {
        const QString t = QString::fromUtf8(row.text);
        // The same info is used for all rows and still holds abc from above, so the results are
        // right only if a read replaces the elements of the one before.
        ASSERT_TRUE(ABC_ParseText(t, All(t), false, info, end)) << row.text;
        EXPECT_EQ(info.CheckForKeyAndMeters(), row.ok) << row.text;
    }
}

// Writes coded elements with the helper functions, compares the exact text and reads it back to
// see that the reader understands it.
TEST_F(TextToken, WritersOfCodedElementsReadBack)
{
    // Lengths are written with one decimal, so 7.25 becomes 7.3 and is read back as 7.3. A general
    // line without a text leaves text and position out. The bar number 5 with frame 1 and two
    // digits becomes {bny:05,1}.
    const QString texts[] = {
        ABC_TextElementText_WaveLine(true, 12.0f),
        ABC_TextElementText_SolidLine(false, 7.25f),
        ABC_TextElementText_GeneralLine(false, 3, 10.0f),
        ABC_TextElementText_GeneralLine(true, 11, 20.0f, QStringLiteral("rit."), 2),
        ABC_TextElementText_Rectangle(5.0f, 3.0f, true, false),
        ABC_TextElementText_Arc(10.0f, 6),
        ABC_TextElementText_InsideMeasure(0, 12.0f, QStringLiteral("8")),
        ABC_TextElementText_ScatterText(20.0f, {QStringLiteral("作词"), QStringLiteral("作曲")}),
        TVyx4SymbolText::GetABCText_BarNumber(5, 1, 2),
    };
    const char *expected[] = {"{wlv:12.0}", "{slh:7.3}", "{glh:3,10.0}", "{glv:11,20.0,rit.,2}",
                              "{rct:5.0,3.0,True,False}", "{arc:10.0,6}", "{ims:0,12.0,8}", "{sct:20.0,作词;作曲}",
                              "{bny:05,1}"};
    const char *elements[] = {"waveV12",     "solidH7.3",     "glH t3 l10 [] p0", "glV t11 l20 [rit.] p2", "rct5x3 dashed",
                              "arc10 s6",    "ims0 l12 [8]", "sct[20.0,作词;作曲]", "bny[05]1"};
    // The three arrays belong together by index and the loop takes its length from texts alone, so
    // a new writer needs an entry at the same place in each.
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(texts[i].toStdString(), expected[i]);
        TrecVyx4ABCParseInfo_Text info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(texts[i], All(texts[i]), false, info, end));
        EXPECT_EQ(Dump(info), elements[i]);
    }
}

// Asks elements directly, without the parser for the most part, to fix what a query returns and
// writes when the element is of another kind.
TEST_F(TextToken, ElementQueries)
{
    TRecVyx4TextElement e;
    EXPECT_EQ(e.aType, stetInvalid);
    EXPECT_EQ(e.Tempo, 120);
    EXPECT_EQ(e.ChordSubStyle, nssZip);
    EXPECT_FALSE(e.KeyAndMeters.Key.IsValid());
    int32_t tempo = 0;
    TVyx4TempoIsType type = tit8th;
    // The query writes its outputs even when it returns false. The variables start at 0 and tit8th
    // so that the 120 and tit4th checked below can only come from the call.
    EXPECT_FALSE(e.IsTempo(tempo, type));
    EXPECT_EQ(tempo, 120);
    EXPECT_EQ(type, tit4th);
    // An element that is no tempo gives 0 here, although its Tempo field holds 120.
    EXPECT_EQ(e.GetTempo_BPM(), 0.0f);
    e.aType = stetTempo;
    e.Tempo = 60;
    e.TempoIsType = tit4thDot;
    // The rate is given in quarter notes: a dotted quarter lasts 1.5 of them, so 60 × 1.5 = 90.
    EXPECT_FLOAT_EQ(e.GetTempo_BPM(), 90.0f);

    // A long rest needs sign type 0 and a number above zero as its text. Letters, a 0 or type 1
    // give false.
    const struct
    {
        const char *text;
        bool longRest;
        int count;
    } rests[] = {{"{ims:0,10,abc}", false, 0}, {"{ims:0,10,8}", true, 8}, {"{ims:0,10,0}", false, 0}, {"{ims:1,10,8}", false, 0}};
    for (const auto &row : rests) {
        SCOPED_TRACE(row.text);
        const TVyx4TextElementArray a = TVyx4SymbolText::GetElementArray_FromABCText(QString::fromUtf8(row.text));
        ASSERT_EQ(a.size(), 1u);
        // Starts at -1 so that the 0 expected in the false rows is shown to be written by
        // IsLongRest.
        int32_t count = -1;
        EXPECT_EQ(a[0].IsLongRest(count), row.longRest);
        EXPECT_EQ(count, row.count);
    }
    float width = 0.0f;
    QStringList lines;
    TRecVyx4TextElement s;
    s.aType = stetScatterText;
    s.ScatterText = QStringLiteral("20,作词;作曲");
    // The part before the comma is the width and the rest is split at semicolons, here 20 and two
    // lines.
    EXPECT_TRUE(s.IsScatterText(width, lines));
    EXPECT_FLOAT_EQ(width, 20.0f);
    EXPECT_EQ(lines, QStringList({QStringLiteral("作词"), QStringLiteral("作曲")}));
    // The first has no comma and so no width, the second has a width that is not a number; both
    // must be refused.
    for (const char *bad : {"作词", "x,作词"}) {
        s.ScatterText = QString::fromUtf8(bad);
        EXPECT_FALSE(s.IsScatterText(width, lines)) << bad;
    }
    TRecVyx4TextElement n;
    // A normal text is cut to 1000 characters when it is set, so the last 200 of these are lost.
    n.SetNormalText(QString(1200, u'a'));
    EXPECT_EQ(n.GetNormalText().size(), 1000);
}

// The first valid key, meter and tempo of a text win, each on its own; "-" is a part the
// text does not give (key "-", meter "-", tempo 0).
TEST_F(TextToken, MeterKeyAndTempoTakenFromText)
{
    // A group is read up to its first unreadable part: {1=C,x,3/4} gives its key but no meter, so
    // the meter stays open for a later group.
    const struct
    {
        const char *Text;
        const char *Key;
        const char *Meter;
        int32_t Tempo;
    } rows[] = {
        {"{1=C,3/4}", "1=C", "3/4", 0},
        {"{3/4,6/8}", "-", "3/4", 0},
        {"{1=C,x,3/4}", "1=C", "-", 0},
        // A key of the first group, the meter of the second.
        {"{1=D} {2/4} {1=G,3/4}", "1=D", "2/4", 0},
        {"快板 {J=132} {1=bE,6/8}", "1=bE", "6/8", 132},
        // A dotted crotchet of 60 is 90 crotchets; the second tempo is not taken.
        {"{J.=60} {J=100}", "-", "-", 90},
        // Codes and chord names are no keys.
        {"{Coda} {Am} {CNN:C,7} {ARC:10,1}", "-", "-", 0},
        {"plain words", "-", "-", 0},
        {"", "-", "-", 0},
    };
    for (const auto &row : rows) {
        const QString text = QString::fromUtf8(row.Text);
        TrecVyx5MeterAndKeyAndTempo r;
        // The record is new for each row and set to its defaults first, so a part this text lacks
        // cannot be filled by the row before.
        r.SetToDefault();
        ABC_GetMeterAndKeyAndTempoFromText(text, r);
        EXPECT_EQ(r.KeyIsValid() ? r.Key.ToABCString(false) : QStringLiteral("-"), QString::fromUtf8(row.Key))
            << row.Text;
        // Compares the meter by its two numbers, and asks MeterIsValid first so that a missing
        // meter becomes the dash used in the rows.
        EXPECT_EQ(r.MeterIsValid() ? QStringLiteral("%1/%2").arg(r.Meter.FenZi).arg(r.Meter.FenMu)
                                   : QStringLiteral("-"),
                  QString::fromUtf8(row.Meter))
            << row.Text;
        EXPECT_EQ(r.Tempo, row.Tempo) << row.Text;
    }

    // A text symbol answers from its own text.
    TrecVyx4SymbolText rec;
    rec.Initialize(QStringLiteral("{1=G,2/4}{J=72}"));
    const auto symbol = SymbolText_CreateFromRec(rec);
    ASSERT_NE(symbol, nullptr);
    TrecVyx5MeterAndKeyAndTempo r;
    // Here the symbol is given a record without SetToDefault and has to supply key, meter and
    // tempo from the text it was created with.
    symbol->GetMeterAndKeyAndTempo(r);
    EXPECT_EQ(r.Key.ToABCString(false), QStringLiteral("1=G"));
    EXPECT_EQ(r.Meter.ToABCString(false), QStringLiteral("2/4"));
    EXPECT_EQ(r.Tempo, 72);
}

} // namespace
