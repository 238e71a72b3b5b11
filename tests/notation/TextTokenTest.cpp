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


QString Num(float v) { return QString::number(double(v), 'g', 4); }

// One element as a short readable text; only the fields of its kind.
QString DumpElement(const TRecVyx4TextElement &e)
{
    switch (e.aType) {
    case stetWhiteSpace: return QStringLiteral("ws%1").arg(e.WhiteSpaceCount);
    case stetGap: return QStringLiteral("gap%1").arg(Num(e.Gap));
    case stetNormalText: return QStringLiteral("text[%1]").arg(e.GetNormalText());
    case stetMultiLineRightAlignText: return QStringLiteral("multi[%1]").arg(e.GetMultiLineRightAlignText());
    case stetKeyAndMeters: {
        QStringList parts;
        if (e.KeyAndMeters.Key.IsValid())
            parts << e.KeyAndMeters.Key.ToABCString(false);
        for (const TrecVyx4Meter &m : e.KeyAndMeters.Meters)
            parts << m.ToABCString(false);
        return QStringLiteral("km[%1]").arg(parts.join(u','));
    }
    case stetPureNote: return QStringLiteral("note[%1]").arg(e.PureNote.ToABCText(false));
    case stetTempo: return QStringLiteral("tempo%1/%2").arg(e.Tempo).arg(int(e.TempoIsType));
    case stetGrace:
        return QStringLiteral("grace%1%2[%3]")
            .arg(e.bGraceIsRight ? QStringLiteral("R") : QStringLiteral("L"))
            .arg(e.bGraceIs8th ? QStringLiteral("8") : QString())
            .arg(Pitches_ToABCText(e.GracePitches));
    case stetChord: return QStringLiteral("chord[%1]%2").arg(Pitches_ToABCText(e.ChordPitches)).arg(int(e.ChordSubStyle));
    case stetBarNumber: return QStringLiteral("bny[%1]%2").arg(e.BarNumber_Text).arg(e.BarNumber_FrameType);
    case stetWaveLine: return QStringLiteral("wave%1%2").arg(e.WaveLine_bVert ? QStringLiteral("V") : QStringLiteral("H")).arg(Num(e.WaveLine_Length));
    case stetSolidLine:
        return QStringLiteral("solid%1%2").arg(e.SolidLine_bVert ? QStringLiteral("V") : QStringLiteral("H")).arg(Num(e.SolidLine_Length));
    case stetGeneralLine:
        return QStringLiteral("gl%1 t%2 l%3 [%4] p%5")
            .arg(e.GeneralLine_bVert ? QStringLiteral("V") : QStringLiteral("H"))
            .arg(e.GeneralLine_Type)
            .arg(Num(e.GeneralLine_Length))
            .arg(e.GeneralLine_Text)
            .arg(e.GeneralLine_TextPos);
    case stetRectangle:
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
    case stetChordName: return QStringLiteral("cnn[%1]").arg(e.ChordName_Text);
    case stetNoteWithCircle: return QStringLiteral("nwc[%1]").arg(e.NoteWithCircle_Text);
    case stetScatterText: return QStringLiteral("sct[%1]").arg(e.ScatterText);
    default: return QStringLiteral("invalid");
    }
}

std::string Dump(const TrecVyx4ABCParseInfo_Text &info)
{
    QStringList out;
    for (const auto &e : info.ElementArrayWithParseInfo)
        out << DumpElement(e.Element);
    return out.join(u' ').toStdString();
}

class TextToken : public kvtest::GlobalStateTest
{
};

TEST_F(TextToken, UnquotedTextsSplitIntoElements)
{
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
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(t, All(t), false, info, end));
        EXPECT_EQ(Dump(info), row.elements);
        EXPECT_EQ(end, t.size() - 1);
        EXPECT_EQ(info.Header.aType, pitText);
        EXPECT_EQ(info.Value.Text_ABC, t);
        // Every element lies inside the text, one after another.
        int32_t next = 0;
        for (const auto &e : info.ElementArrayWithParseInfo) {
            EXPECT_EQ(e.Header.ABCTextRange.StartIndex, next);
            next = e.Header.ABCTextRange.GetEndIndex() + 1;
        }
        EXPECT_EQ(next, t.size());
    }
}

TEST_F(TextToken, EscapedLineFeedsMakeOneElement)
{
    const struct
    {
        const char *text;
        const char *elements;
    } rows[] = {
        {"{first\\nsecond}", "multi[first\nsecond]"},
        {"first\\nsecond", "text[first\nsecond]"},
        {"{\\n}", "multi[\n]"},
    };
    for (const auto &row : rows) {
        const QString t = QString::fromUtf8(row.text);
        SCOPED_TRACE(row.text);
        TrecVyx4ABCParseInfo_Text info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(t, All(t), false, info, end));
        EXPECT_EQ(Dump(info), row.elements);
        EXPECT_EQ(end, t.size() - 1);
    }
}

TEST_F(TextToken, QuotedTokensAndControlOptions)
{
    const struct
    {
        const char *text;
        bool ok;
        int end;
        const char *elements;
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
        int32_t end = -2;
        EXPECT_EQ(ABC_ParseText(t, All(t), true, info, end), row.ok);
        EXPECT_EQ(end, row.end);
        EXPECT_EQ(info.IsValid(), row.ok);
        if (!row.ok)
            continue;
        EXPECT_EQ(Dump(info), row.elements);
        EXPECT_EQ(info.Value.ControlOptions.ToABCText().toStdString(), row.options);
        EXPECT_EQ(info.Header.ABCTextRange.GetEndIndex(), row.end);
        EXPECT_NE(ABC_TokenItems_Find(info.Header.TokenItems, ttText), nullptr);
        EXPECT_EQ(ABC_TokenItems_Find(info.Header.TokenItems, ttControlOptions) != nullptr, *row.options != 0);
    }
}

// Writing a read token gives the same token back, control options and empty texts
// included.
TEST_F(TextToken, WriterRoundTrips)
{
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
    EXPECT_EQ(rec.ToABCText(true), QStringLiteral(" \"ab\" "));
}

TEST_F(TextToken, VoiceDispatchReadsTextsAndCreatesTheSymbol)
{
    const QString t = QStringLiteral("\"{J=96}\\s慢\"{C:0,None}");
    int32_t end = -1;
    TVyx4ABCVoiceRecordPtr rec = ABC_ParseVoiceSymbol(t, All(t), end);
    ASSERT_TRUE(rec);
    EXPECT_EQ(end, t.size() - 1);
    const auto *info = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Text>(rec.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Dump(*info), "tempo96/0 ws1 text[慢]");
    auto symbol = ABC_CreateSymbolText(info);
    ASSERT_TRUE(symbol);
    EXPECT_TRUE(symbol->IsText());
    EXPECT_EQ(symbol->Text(), QStringLiteral("{J=96}\\s慢"));
    EXPECT_EQ(symbol->GetControlOptionsPtr()->HideLevel, shlAll);
    EXPECT_EQ(ABC_CreateSymbolText(nullptr), nullptr);
}

TEST_F(TextToken, DocumentKeepsTextTokens)
{
    const QString doc = QStringLiteral(".Voice\r\n\"{bny:1}\" 1 2 \"rit.\" 3\r\n");
    TVyx4ABCBuffer b(doc);
    int texts = 0;
    for (const auto &r : b.Section_Voice.Buffer)
        texts += r->Header.aType == pitText;
    EXPECT_EQ(texts, 2);
}

TEST_F(TextToken, ChecksOnKeyAndTempoTexts)
{
    const struct
    {
        const char *text;
        bool normalOnly;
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
    const struct
    {
        const char *text;
        bool ok;
    } keys[] = {{"{1=C}", true}, {"{1=C,3/4}", true}, {"{3/4}", true}, {"1=C", false},
                {"{1=C}{x/y}", false}, {"{Coda}", false}, {"{1=bE} {6/8}", true}};
    for (const auto &row : keys) {
        const QString t = QString::fromUtf8(row.text);
        ASSERT_TRUE(ABC_ParseText(t, All(t), false, info, end)) << row.text;
        EXPECT_EQ(info.CheckForKeyAndMeters(), row.ok) << row.text;
    }
}

TEST_F(TextToken, WritersOfCodedElementsReadBack)
{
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
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(texts[i].toStdString(), expected[i]);
        TrecVyx4ABCParseInfo_Text info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseText(texts[i], All(texts[i]), false, info, end));
        EXPECT_EQ(Dump(info), elements[i]);
    }
}

TEST_F(TextToken, ElementQueries)
{
    TRecVyx4TextElement e;
    EXPECT_EQ(e.aType, stetInvalid);
    EXPECT_EQ(e.Tempo, 120);
    EXPECT_EQ(e.ChordSubStyle, nssZip);
    EXPECT_FALSE(e.KeyAndMeters.Key.IsValid());
    int32_t tempo = 0;
    TVyx4TempoIsType type = tit8th;
    EXPECT_FALSE(e.IsTempo(tempo, type));
    EXPECT_EQ(tempo, 120);
    EXPECT_EQ(type, tit4th);
    EXPECT_EQ(e.GetTempo_BPM(), 0.0f);
    e.aType = stetTempo;
    e.Tempo = 60;
    e.TempoIsType = tit4thDot;
    EXPECT_FLOAT_EQ(e.GetTempo_BPM(), 90.0f);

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
        int32_t count = -1;
        EXPECT_EQ(a[0].IsLongRest(count), row.longRest);
        EXPECT_EQ(count, row.count);
    }
    float width = 0.0f;
    QStringList lines;
    TRecVyx4TextElement s;
    s.aType = stetScatterText;
    s.ScatterText = QStringLiteral("20,作词;作曲");
    EXPECT_TRUE(s.IsScatterText(width, lines));
    EXPECT_FLOAT_EQ(width, 20.0f);
    EXPECT_EQ(lines, QStringList({QStringLiteral("作词"), QStringLiteral("作曲")}));
    for (const char *bad : {"作词", "x,作词"}) {
        s.ScatterText = QString::fromUtf8(bad);
        EXPECT_FALSE(s.IsScatterText(width, lines)) << bad;
    }
    TRecVyx4TextElement n;
    n.SetNormalText(QString(1200, u'a'));
    EXPECT_EQ(n.GetNormalText().size(), 1000);
}

// The first valid key, meter and tempo of a text win, each on its own; "-" is a part the
// text does not give (key "-", meter "-", tempo 0).
TEST_F(TextToken, MeterKeyAndTempoTakenFromText)
{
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
        r.SetToDefault();
        ABC_GetMeterAndKeyAndTempoFromText(text, r);
        EXPECT_EQ(r.KeyIsValid() ? r.Key.ToABCString(false) : QStringLiteral("-"), QString::fromUtf8(row.Key))
            << row.Text;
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
    symbol->GetMeterAndKeyAndTempo(r);
    EXPECT_EQ(r.Key.ToABCString(false), QStringLiteral("1=G"));
    EXPECT_EQ(r.Meter.ToABCString(false), QStringLiteral("2/4"));
    EXPECT_EQ(r.Tempo, 72);
}

} // namespace
