#include "notation/Vyx4.ABC.SymbolNote.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.Basic.PureNote.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolNote.Create.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;

const char *DurationName(TVyx4Duration d)
{
    static const char *names[] = {"sdNone",       "sd64th",         "sd32th",         "sd32thDot",   "sd16th",
                                  "sd16thDot",    "sd16thDotDot",   "sd8th",          "sd8thDot",    "sd8thDotDot",
                                  "sd8thDotDotDot", "sd4th",        "sd4thDot",       "sd4thDotDot", "sd4thDotDotDot",
                                  "sd2th",        "sd2thDot",       "sd1th",          "sd1thPlus1",  "sd1thPlus2",
                                  "sd1thPlus3",   "sd1thPlus4"};
    return size_t(d) < std::size(names) ? names[d] : "?";
}

QString PitchList(const TVyx4Pitches &l)
{
    QStringList parts;
    for (const TrecVyx4Pitch &p : l)
        parts << p.ToABCText();
    return parts.join(u' ');
}

// A compact, readable dump of what the reader found; parts at their defaults are left
// out.
std::string Dump(const TrecVyx4ABCParseInfo_Note &n)
{
    QStringList out;
    if (!n.ArcStartings.Value.empty()) {
        QStringList arcs;
        for (const auto &a : n.ArcStartings.Value)
            arcs << QStringLiteral("%1%2").arg(a.Depth).arg(a.ABCInfo.ToABCText_ArcStarting());
        out << QStringLiteral("arcs=") + arcs.join(u' ');
    }
    if (!n.Articulations.Value.empty()) {
        QStringList arts;
        for (const auto &a : n.Articulations.Value)
            arts << QString::number(int(a.Articulation));
        out << QStringLiteral("art=") + arts.join(u' ');
    }
    if (n.Grace.Header.IsValid())
        out << QStringLiteral("grace=") + PitchList(n.Grace.Value) + u';' + PitchList(n.Grace.Value2);
    out << QStringLiteral("pitches=") + PitchList(n.Pitches.Value);
    if (n.Duration.Value != sdNone)
        out << QString::fromLatin1(DurationName(n.Duration.Value));
    if (n.ControlOptions.Header.IsValid())
        out << QStringLiteral("ctl=") + n.ControlOptions.Value.ToABCText();
    if (n.ArcEndings.Value)
        out << QStringLiteral("end)=%1").arg(n.ArcEndings.Value);
    return out.join(u' ').toStdString();
}

struct Row
{
    const char16_t *token;
    int32_t end; // -1: no note
    const char *dump;
};

void CheckRows(const std::vector<Row> &rows)
{
    for (const Row &r : rows) {
        const QString t = QString::fromUtf16(r.token);
        SCOPED_TRACE(t.toStdString());
        // Read into a record that held a note with every part before (nothing of it may
        // stay), and into a new record without the reset.
        const QString full = QStringLiteral("({(3}{DunYin}{21;3}[13]_.{C:1}))");
        TrecVyx4ABCParseInfo_Note n;
        int32_t e = 99;
        ASSERT_TRUE(ABC_ParseNote(full, All(full), n, e));
        const bool ok = ABC_ParseNote(t, All(t), n, e);
        TrecVyx4ABCParseInfo_Note fresh;
        int32_t freshEnd = 99;
        EXPECT_EQ(ABC_ParseNote_IntoNew(t, All(t), fresh, freshEnd), ok);
        EXPECT_EQ(freshEnd, e);
        EXPECT_EQ(ok, r.end >= 0);
        EXPECT_EQ(e, r.end);
        if (!ok) {
            EXPECT_FALSE(n.IsValid());
            EXPECT_FALSE(fresh.IsValid());
            EXPECT_TRUE(n.Header.TokenItems.empty());
            continue;
        }
        EXPECT_EQ(n.Header.aType, pitNote);
        EXPECT_EQ(n.Header.ABCTextRange, TQvRange::Create2(0, e));
        EXPECT_EQ(Dump(n), r.dump);
        EXPECT_EQ(Dump(fresh), r.dump);
        ASSERT_EQ(n.Header.TokenItems.size(), fresh.Header.TokenItems.size());
        for (size_t i = 0; i < n.Header.TokenItems.size(); ++i) {
            EXPECT_EQ(n.Header.TokenItems[i].aType, fresh.Header.TokenItems[i].aType);
            EXPECT_EQ(n.Header.TokenItems[i].ABCTextRange, fresh.Header.TokenItems[i].ABCTextRange);
        }
        EXPECT_EQ(n.ToABCText(), fresh.ToABCText());
    }
}

TEST(NoteToken, PitchesAndDurations)
{
    CheckRows({
        {u"1", 0, "pitches=1"},
        {u"0", 0, "pitches=0"},
        {u"8", -1, ""},
        {u"9", -1, ""},
        {u"#4'_.", 4, "pitches=#4g sd8thDot"},
        {u"1'", 1, "pitches=1g"},
        {u"1g", 1, "pitches=1g"},
        {u"'1", -1, ""},
        {u"#b1", 2, "pitches=#b1"},
        {u"##1", 2, "pitches=#1"},
        {u"bb#2", 3, "pitches=b2"},
        {u"1gggg,", 5, "pitches=1ggg"}, // summed, then limited to -3 .. 3
        {u"5dddd", 4, "pitches=5ddd"},
        {u"1#", 0, "pitches=1"},        // a second accidental ends the note
        {u"12", 0, "pitches=1"},
        {u"[135]--", 6, "pitches=1 3 5 sd2thDot"},
        {u"[1]", 2, "pitches=1"},
        {u"[]", -1, ""},
        {u"[13", -1, ""},
        {u"[531]", 4, "pitches=5 3 1"}, // the reader keeps the written order
        {u"1-", 1, "pitches=1 sd2th"},
        {u"1zz", 2, "pitches=1 sd2thDot"},
        {u"1---", 3, "pitches=1 sd1th"},
        {u"1--------", 8, "pitches=1 sd1thPlus4"},
        {u"1-.", -1, ""},                // a dot after a dash
        {u"1_", 1, "pitches=1 sd8th"},
        {u"1j.f", 3, "pitches=1 sd8thDotDot"},
        {u"1._", 2, "pitches=1 sd8thDot"},
        {u"1...", 3, "pitches=1 sd4thDotDotDot"},
        {u"1....", 4, "pitches=1 sd4thDotDotDot"},
        {u"1__...", 5, "pitches=1 sd16thDotDot"},
        {u"1___.", 4, "pitches=1 sd32thDot"},
        {u"1___..", 5, "pitches=1 sd32thDot"},
        {u"1____.", 5, "pitches=1 sd64th"},
        {u"1______", 6, "pitches=1 sd64th"},
        {u"1-_", -1, ""},                // a second duration
        {u"1 2", 0, "pitches=1"},
        {u"-1", -1, ""},
        {u"z", -1, ""},
    });
}

TEST(NoteToken, DrumPitches)
{
    CheckRows({
        {u"XA", 0, "pitches=X"}, // a drum without character, ending before the letter
        {u"X\\x0041", 6, "pitches=X\\x0041"},
        {u"x\\x0041_", 7, "pitches=x\\x0041 sd8th"},
        {u"X\u9F13-", 2, "pitches=X\u9F13 sd2th"},
        {u"X", 0, "pitches=X"},
        {u"x\uF0A5", 0, "pitches=x"}, // private-use glyphs are written as escapes
        {u"X\\q", 0, "pitches=X"},
        {u"[X\u9F13x\\x0042]", 10, "pitches=X\u9F13 x\\x0042"},
        {u"#X\\x0041g,_", 10, "pitches=X\\x0041 sd8th"}, // marks around a drum are not kept
    });
}

TEST(NoteToken, PrefixesAndSuffixes)
{
    CheckRows({
        {u"({21}3_{C:1.500})", 16, "arcs=0( grace=2 1; pitches=3 sd8th ctl={C:1.500} end)=1"},
        {u"{DunYin}5", 8, "art=0 pitches=5"},
        {u"{chanyin, BoYin2 ,foo}5", 22, "art=7 6 pitches=5"},
        {u"(((1", 3, "arcs=2( 1( 0( pitches=1"},
        {u"{(3}{(,0.5}(1", 12, "arcs=2{(3} 1{(,0.50} 0( pitches=1"},
        {u"{(3:2,1.5,2}1", 12, "arcs=0{(3:2,1.50,2} pitches=1"},
        {u"{(3:2,1.5,9}1", 12, "arcs=0{(3:2,1.50} pitches=1"}, // an end mark out of range stops the reading
        {u"{(x,1.5}1", 8, "arcs=0( pitches=1"},
        {u"{1;2}3", 5, "grace=1;2 pitches=3"},
        {u"{1;}3", 4, "grace=1; pitches=3"},
        {u"{;2}3", 4, "grace=;2 pitches=3"}, // grace notes after the note
        {u"{;}3", 3, "pitches=3"},          // no grace group: skipped
        {u"{}1{}", 4, "pitches=1"},
        {u"{C:2}1", 5, "pitches=1"},        // control options before the pitches are skipped
        {u"{hello}1", 7, "pitches=1"},
        {u"{1}{2}3", 6, "grace=2; pitches=3"}, // a second group replaces the first
        {u"{1", -1, ""},
        {u"1{C:2", -1, ""},                 // an unclosed group fails the note
        {u"(", -1, ""},
        {u"{1}", -1, ""},                   // the range ends before the pitches
        {u")1", -1, ""},
        {u"1)", 1, "pitches=1 end)=1"},
        {u"1_)))", 4, "pitches=1 sd8th end)=3"},
        {u"1{C:2}", 5, "pitches=1 ctl={C:2.000}"},
        {u"1{C:2}{C:0,None}", 15, "pitches=1 ctl={C:0,None}"},
        {u"1){C:2})", 7, "pitches=1 ctl={C:2.000} end)=1"},
        {u"1(2", 0, "pitches=1"},           // an arc start after the pitches ends the note
        {u"1{DunYin}2", 0, "pitches=1"},
        {u"1{2}3", 0, "pitches=1"},          // the group is the next note's grace group
        {u"1{xyz", -1, ""},
        {u"1a", 0, "pitches=1"},
    });
}

// Prefixes stand in any order; each kind of part read again replaces what the first run
// read; after the pitches every character that cannot continue the note ends it.
TEST(NoteToken, StatesAndRepeatedParts)
{
    CheckRows({
        {u"{1}{DunYin}(5", 12, "arcs=0( art=0 grace=1; pitches=5"},
        {u"({DunYin}{(3}1", 13, "arcs=0{(3} art=0 pitches=1"},
        {u"{DunYin}{ChanYin}5", 17, "art=7 pitches=5"},
        {u"{DunYin}{qqq}5", 13, "art=0 pitches=5"},  // an unknown group keeps the articulations
        {u"{DunYin}{xyz}5", 13, "art=0 grace=x; pitches=5"}, // "x" is a drum stroke
        {u"1){C:2}))", 8, "pitches=1 ctl={C:2.000} end)=2"},
        {u"1{C:2}){C:3}", 11, "pitches=1 ctl={C:3.000} end)=1"},
        {u"{C:1}{hello}{}(5", 15, "arcs=0( pitches=5"},
        {u"1_{}.", -1, ""},                          // the dot is a second duration
        {u"1{}-", 3, "pitches=1 sd2th"},
        {u"1-(", 1, "pitches=1 sd2th"},
        {u"1-#", 1, "pitches=1 sd2th"},
        {u"1-[2]", 1, "pitches=1 sd2th"},
        {u"1-{(3}", 1, "pitches=1 sd2th"},
        {u"1-{DunYin}", 1, "pitches=1 sd2th"},
        {u"1-x", 1, "pitches=1 sd2th"},
        {u"1)1", 1, "pitches=1 end)=1"},
        {u"1)(", 1, "pitches=1 end)=1"},
        {u"1){DunYin}", 1, "pitches=1 end)=1"},
        {u"1{C:1}8", 5, "pitches=1 ctl={C:1.000}"},
        {u"1-{C:1}{(", -1, ""},                      // an unclosed group fails wherever it stands
        {u"{(3", -1, ""},
        {u"{DunYin})1", -1, ""},
        {u"{DunYin}-1", -1, ""},
        {u"{DunYin}a1", -1, ""},
        {u"[1]]", 2, "pitches=1"},
        {u"[1a]-", 4, "pitches=1 sd2th"},            // the chord's inside need not be all pitches
        {u"[a1]", -1, ""},
    });
}

// The kinds are tried in a fixed order, and none needs its reading to cover the inside,
// so a group that could be read two ways takes the first kind.
TEST(NoteToken, BraceGroupKindOrder)
{
    const struct
    {
        const char *text;
        int32_t kind;
    } rows[] = {
        {"{(C:1}", bgkArcInfo},           // arc information before anything else
        {"{(DunYin}", bgkArcInfo},
        {"{1,DunYin}", bgkGrace},         // grace notes before articulations
        {"{1C:1}", bgkGrace},             // and before control options
        {"{bOYIN}", bgkArticulations},    // "b" starts no pitch here
        {"{C:1,DunYin}", bgkArticulations}, // articulations before control options
        {"{DunYin2}", bgkArticulations},
        {"{c:1}", bgkControlOptions},
        {"{C:x}", bgkOther},
        {"{b}", bgkOther},
        {"{8}", bgkOther},
        {"{X}", bgkGrace},
        {"{ }", bgkOther},
        {"{;1}", bgkGrace},
    };
    for (const auto &r : rows) {
        const QString t = QString::fromLatin1(r.text);
        int32_t close = -1;
        EXPECT_EQ(ABC_ClassifyBraceGroup(t, All(t), close), r.kind) << r.text;
        EXPECT_EQ(close, t.size() - 1) << r.text;
    }
}

TEST(NoteToken, ArcStartRuns)
{
    const struct
    {
        const char16_t *text;
        int32_t end;
        const char *arcs; // depth and written form of each start
    } rows[] = {
        {u"(((1", 2, "2( 1( 0("},
        {u"({(2:3}{(,-1.5,1}1", 16, "2( 1{(2:3} 0{(0:0,-1.50,1}"},
        {u"({DunYin}", 0, "0("},   // a group that is no arc information ends the run
        {u"({}", 0, "0("},
        {u"({(", 0, "0("},          // so does an unclosed one
        {u"{(}", 2, "0("},
        {u"{( 3 , 0.5 }", 11, "0{(3:0,0.50}"},
        {u"{(3:}", 4, "0{(3}"},     // what reads before a part that does not read is kept
        {u"{(3,x,2}", 7, "0{(3}"},
        {u"{(,,4}", 5, "0{(0:0,0.00,4}"},
        {u"{(,,5}", 5, "0("},      // an end mark out of range is refused
        {u"{DunYin}(", -1, ""},
        {u")", -1, ""},
    };
    for (const auto &r : rows) {
        const QString t = QString::fromUtf16(r.text);
        TVyx4ABCArcStartingsInfoItems items;
        int32_t e = 99;
        const bool ok = ABC_ParseArcStartings(t, All(t), items, e);
        EXPECT_EQ(ok, r.end >= 0) << t.toStdString();
        EXPECT_EQ(e, r.end) << t.toStdString();
        QStringList got;
        for (const auto &a : items)
            got << QString::number(a.Depth) + a.ABCInfo.ToABCText_ArcStarting();
        EXPECT_EQ(got.join(u' ').toStdString(), r.arcs) << t.toStdString();
    }
}

// A long run of arc starts in one token is read in one pass: depths count down to the
// innermost (last) start.
TEST(NoteToken, LongArcStartRun)
{
    const int32_t n = 200000;
    const QString t = QString(n, u'(') + u'1';
    TrecVyx4ABCParseInfo_Note note;
    int32_t e = -1;
    ASSERT_TRUE(ABC_ParseNote(t, All(t), note, e));
    EXPECT_EQ(e, n);
    ASSERT_EQ(note.ArcStartings.Value.size(), size_t(n));
    EXPECT_EQ(note.ArcStartings.Value.front().Depth, n - 1);
    EXPECT_EQ(note.ArcStartings.Value.back().Depth, 0);
}

TEST(NoteToken, SmallReaders)
{
    // Durations alone.
    const struct
    {
        const char *text;
        TVyx4Duration d;
        int32_t end;
    } durations[] = {
        {"-", sd2th, 0},        {"zz-", sd1th, 2},      {"z-", sd2thDot, 1},    {"---_", sd1th, 2}, {"._", sd8thDot, 1},
        {"fj", sd8thDot, 1},    {"j-", sd8th, 0},        {"1", sdNone, -1},  {"__.__", sd64th, 4},
    };
    for (const auto &r : durations) {
        const QString t = QString::fromLatin1(r.text);
        TVyx4Duration d = sd4th;
        int32_t e = 99;
        EXPECT_EQ(ABC_ScanDuration(t, All(t), d, e), r.end >= 0) << r.text;
        EXPECT_EQ(d, r.d) << r.text;
        EXPECT_EQ(e, r.end) << r.text;
    }

    // Arc endings.
    int32_t count = 9, e = 9;
    const QString ends = QStringLiteral("))x)");
    EXPECT_TRUE(ABC_ParseArcEndings(ends, All(ends), count, e));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(e, 1);
    EXPECT_FALSE(ABC_ParseArcEndings(ends, TQvRange::Create(2, 2), count, e));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(e, -1);

    // Pitch runs and chords.
    TVyx4Pitches p;
    const QString run = QStringLiteral("1#2b3g,X\\x0041a5");
    EXPECT_TRUE(ABC_ScanPitches(run, All(run), p, e));
    EXPECT_EQ(PitchList(p), QStringLiteral("1 #2 b3 X\\x0041"));
    EXPECT_EQ(e, 13);
    const QString notAPitch = QStringLiteral("'1");
    EXPECT_FALSE(ABC_ScanPitches(notAPitch, All(notAPitch), p, e));
    EXPECT_TRUE(p.empty());
    EXPECT_EQ(e, -1);
    const QString chord = QStringLiteral("[1[3]]5");
    EXPECT_TRUE(ABC_ScanChordPitches(chord, All(chord), p, e));
    EXPECT_EQ(PitchList(p), QStringLiteral("1"));
    EXPECT_EQ(e, 5); // brackets nest
    EXPECT_FALSE(ABC_ScanChordPitches(chord, TQvRange::Create(1, 6), p, e));

    // Grace and articulation insides.
    TVyx4Pitches after;
    const QString grace = QStringLiteral("12;3x");
    EXPECT_TRUE(ABC_ScanGracePitches(grace, All(grace), p, after));
    EXPECT_EQ(PitchList(p), QStringLiteral("1 2"));
    EXPECT_EQ(PitchList(after), QStringLiteral("3 x"));
    const QString graceSpace = QStringLiteral("12 ;3");
    EXPECT_TRUE(ABC_ScanGracePitches(graceSpace, All(graceSpace), p, after));
    EXPECT_TRUE(after.empty()); // the ";" must follow the pitches at once
    TVyx4ArticulationInfoItems arts;
    const QString names = QStringLiteral(" yanyin ,{DunYin},BoYin");
    EXPECT_TRUE(ABC_ScanArticulations(names, All(names), arts));
    ASSERT_EQ(arts.size(), 2u);
    EXPECT_EQ(arts[0].Articulation, mfsaYanYin);
    EXPECT_EQ(arts[0].TextRange, TQvRange::Create(1, 6));
    EXPECT_EQ(arts[1].Articulation, mfsaBoYin);
    const QString noName = QStringLiteral("DunYin3");
    EXPECT_FALSE(ABC_ScanArticulations(noName, All(noName), arts));
}

class NoteTokenDoc : public kvtest::GlobalStateTest
{
};

TEST_F(NoteTokenDoc, TextElementPureNote)
{
    const struct
    {
        const char *text;
        int32_t end;
        const char *pitch;
        TVyx4Duration d;
    } rows[] = {
        {"5", 0, "5", sdNone},           {"#5g--x", 4, "#5g", sd2thDot}, {"b2_.", 3, "b2", sd8thDot},
        {"1-.", 1, "1", sd2th},          {"8", -1, "1", sdNone},         {"'1", -1, "1", sdNone},
        {"[13]", -1, "1", sdNone},
    };
    for (const auto &r : rows) {
        const QString t = QString::fromLatin1(r.text);
        TrecVyx4PureNote n;
        n.MusicNote.Pitch.Initialize_ToRest();
        n.SetDuration(sd1th);
        int32_t e = 99;
        EXPECT_EQ(ABC_ScanTextElement_PureNote(t, All(t), n, e), r.end >= 0) << r.text;
        EXPECT_EQ(e, r.end) << r.text;
        EXPECT_EQ(n.MusicNote.Pitch.ToABCText().toStdString(), r.pitch) << r.text;
        EXPECT_EQ(n.GetDuration(), r.d) << r.text;
    }
}

TEST_F(NoteTokenDoc, TextElementChordAndSubStyle)
{
    const struct
    {
        const char *text;
        bool ok;
        const char *pitches;
        TVyx4NoteSubStyle sub;
    } rows[] = {
        {"[135],SubStyleItalicZip", true, "1 3 5", nssItalicZip},
        {" [13] , substylegrace ", true, "1 3", nssGrace},
        {"[13],Nonsense", true, "1 3", nssZip}, // an unknown keyword keeps the document's
        {"[1]", true, "1", nssZip},
        {"[]", false, "", nssZip},
        {"[ ]", false, "", nssZip},
        {"[a]", false, "", nssZip},
        {"13]", false, "", nssZip},
        {"[13", false, "", nssZip},
    };
    for (const auto &r : rows) {
        const QString t = QString::fromLatin1(r.text);
        TVyx4Pitches p = {TrecVyx4Pitch()};
        TVyx4NoteSubStyle sub = nssGrace;
        int32_t e = 99;
        // The default is the document's chord sub style, zip unless changed.
        EXPECT_EQ(ABC_ScanTextElement_Chord(t, All(t), p, e, sub), r.ok) << r.text;
        EXPECT_EQ(e, r.ok ? t.size() - 1 : -1) << r.text;
        EXPECT_EQ(PitchList(p).toStdString(), r.pitches) << r.text;
        EXPECT_EQ(sub, r.sub) << r.text;
    }

    const struct
    {
        const char *text;
        int32_t sub, end;
    } styles[] = {
        {"SubStyleNormal", nssNormal, 13},
        {"SUBSTYLEITALICSMALLSIZE", nssItalicSmallSize, 22},
        {"SubStyleItalicGraceNotes", nssItalicGrace, 18},
        {"SubStyleZip,x", nssZip, 10},
        {"SubStyle", -1, -1},
        {" SubStyleZip", -1, -1},
    };
    for (const auto &r : styles) {
        const QString t = QString::fromLatin1(r.text);
        TVyx4NoteSubStyle sub = nssGrace;
        int32_t e = 99;
        EXPECT_EQ(ABC_ScanNoteSubStyle(t, All(t), sub, e), r.sub >= 0) << r.text;
        EXPECT_EQ(e, r.end) << r.text;
        if (r.sub >= 0) {
            EXPECT_EQ(int32_t(sub), r.sub) << r.text;
        }
    }
}

// What the parse record hands on: the note record takes the duration, the sorted chord,
// the grace notes before the note and the control options; the symbol also carries the
// arc marks and the articulations, and waits for its first update.
TEST_F(NoteTokenDoc, RecordAndSymbolFromTheToken)
{
    const QString t = QStringLiteral("({(3}{DunYin,ChanYin}{21;3}[5#4g1]_.{C:1.5}))");
    TrecVyx4ABCParseInfo_Note info;
    int32_t e = -1;
    ASSERT_TRUE(ABC_ParseNote(t, All(t), info, e));
    EXPECT_EQ(info.ToABCText(), QStringLiteral("({(3}{DunYin,ChanYin}{21;3}[5#4g1]_.{C:1.500}))"));

    TrecVyx4SymbolNote rec;
    info.ToSymbolRecNote(rec);
    EXPECT_EQ(Pitches_ToABCText(rec.ChordNote.Pitches), QStringLiteral("15#4g"));
    EXPECT_EQ(rec.GetMainNotePitch().ToABCText(), QStringLiteral("1"));
    EXPECT_EQ(Pitches_ToABCText(rec.GetGracePitches()), QStringLiteral("21"));
    EXPECT_FALSE(rec.GraceNote.Options.bRight);
    EXPECT_EQ(rec.GetDuration(), sd8thDot);
    EXPECT_FLOAT_EQ(rec.ControlOptions.AWCoef.AWCoef, 1.5f);
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("{21}[15#4g]_.{C:1.500}"));

    TrecVyx4SymbolNote fromText;
    EXPECT_TRUE(ABC_ParseNoteToSymbolRec(t, fromText));
    EXPECT_EQ(fromText.ToABCText(), rec.ToABCText());
    // Characters after the note are not reported.
    EXPECT_TRUE(ABC_ParseNoteToSymbolRec(QStringLiteral("5_abc"), fromText));
    EXPECT_EQ(fromText.ToABCText(), QStringLiteral("5_"));

    auto note = ABC_CreateSymbolNote(&info);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->ElementsCount(), 0);
    EXPECT_EQ(note->SymbolRec.ToABCText(), rec.ToABCText());
    const TrecVyx4ABCAttachmentsInfoWithinSectionVoice &a = note->ABCAttachmentsInfo();
    ASSERT_EQ(a.ArcInfo.ArcStartings.size(), 2u);
    EXPECT_EQ(a.ArcInfo.ArcStartings[0].Depth, 1);
    EXPECT_EQ(a.ArcInfo.ArcStartings[1].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(a.ArcInfo.ArcEndings, 2);
    ASSERT_EQ(a.Articulations.size(), 2u);
    EXPECT_EQ(a.Articulations[0].Articulation, mfsaDunYin);
    EXPECT_EQ(a.Articulations[1].Articulation, mfsaChanYin);
    EXPECT_EQ(a.Articulations[1].TextRange, TQvRange::Create(13, 7));

    // Only a valid note record makes a symbol.
    info.Header.aType = pitBarline;
    EXPECT_FALSE(ABC_CreateSymbolNote(&info));
}

TEST(NoteToken, PitchListWriters)
{
    TVyx4Pitches p;
    ABC_ParsePitchesFromNoteText(QStringLiteral("[1b3#5g]"), p);
    EXPECT_EQ(DataToText_ChordPitches(p), QStringLiteral("[1b3#5g]"));
    EXPECT_EQ(DataToText_GracePitches(p), QStringLiteral("{1b3#5g}"));
    EXPECT_EQ(DataToText_GracePitches({}), QString()); // never "{}"
    p.resize(1);
    EXPECT_EQ(DataToText_ChordPitches(p), QStringLiteral("1")); // a one-pitch chord is a plain note
    ABC_ParsePitchesFromNoteText(QStringLiteral("[1]"), p);
    EXPECT_EQ(PitchList(p), QStringLiteral("1"));
}

// Typed text that the grammar alone would lose is kept where its meaning is plain.
TEST(NoteToken, KeepsWhatPlainlyBelongsToTheNote)
{
    CheckRows({
        {u"1{C:2}-", 6, "pitches=1 sd2th ctl={C:2.000}"},
        {u"1)-", 2, "pitches=1 sd2th end)=1"},
        {u"1){C:2}_.", 8, "pitches=1 sd8thDot ctl={C:2.000} end)=1"},
        {u"1-{C:2}-", -1, ""},                   // a second duration is not plain
        {u"5{3}", 3, "grace=;3 pitches=5"},      // grace notes written after the note
        {u"5_{3 2}", 1, "pitches=5 sd8th"},      // not only pitches inside
        {u"5_{32})", 6, "grace=;3 2 pitches=5 sd8th end)=1"},
        {u"5{3}{C:1}", 8, "grace=;3 pitches=5 ctl={C:1.000}"},
        {u"5{3}6", 0, "pitches=5"},
    });
}

TEST(NoteToken, PartRangesAndTokenItems)
{
    const QString t = QStringLiteral("xx ({(3}{DunYin}{21}[13]_.{C:1}))yy");
    const TQvRange r = TQvRange::Create2(3, int32_t(t.size()) - 3);
    TrecVyx4ABCParseInfo_Note n;
    int32_t e = -1;
    ASSERT_TRUE(ABC_ParseNote(t, r, n, e));
    EXPECT_EQ(e, t.size() - 3);
    auto text = [&](const TQvRange &x) { return t.mid(x.StartIndex, x.Length).toStdString(); };
    EXPECT_EQ(text(n.Header.ABCTextRange), "({(3}{DunYin}{21}[13]_.{C:1}))");
    EXPECT_EQ(text(n.ArcStartings.Header.ABCTextRange), "({(3}");
    EXPECT_EQ(text(n.ArcStartings.Value[0].TextRange), "(");
    EXPECT_EQ(text(n.ArcStartings.Value[1].TextRange), "{(3}");
    EXPECT_EQ(text(n.Articulations.Header.ABCTextRange), "{DunYin}");
    EXPECT_EQ(text(n.Articulations.Value[0].TextRange), "DunYin");
    EXPECT_EQ(text(n.Grace.Header.ABCTextRange), "{21}");
    EXPECT_EQ(text(n.Pitches.Header.ABCTextRange), "[13]");
    EXPECT_EQ(text(n.Duration.Header.ABCTextRange), "_.");
    EXPECT_EQ(text(n.ControlOptions.Header.ABCTextRange), "{C:1}");
    EXPECT_EQ(text(n.ArcEndings.Header.ABCTextRange), "))");
    EXPECT_EQ(n.ArcStartings.Header.aType, pitNote_ArcStartings);
    EXPECT_EQ(n.Articulations.Header.aType, pitNote_Articulations);
    EXPECT_EQ(n.Grace.Header.aType, pitNote_Grace);
    EXPECT_EQ(n.Pitches.Header.aType, pitNote_Pithces);
    EXPECT_EQ(n.Duration.Header.aType, pitNote_Duration);
    EXPECT_EQ(n.ControlOptions.Header.aType, pitSymbolControlOptions);
    EXPECT_EQ(n.ArcEndings.Header.aType, pitNote_ArcEndings);

    const TVyx4ABCTokenType order[] = {ttNote_ArcStartings, ttNote_Articulations, ttNote_Grace, ttNote_Pitches,
                                       ttNote_Duration,     ttControlOptions,     ttNote_ArcEndings};
    ASSERT_EQ(n.Header.TokenItems.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(n.Header.TokenItems[i].aType, order[i]);
    EXPECT_EQ(ABC_TokenItems_GetRange(n.Header.TokenItems, ttNote_Duration), n.Duration.Header.ABCTextRange);

    // A duration typed after the arc endings keeps its own place among the token items.
    const QString late = QStringLiteral("1)-");
    ASSERT_TRUE(ABC_ParseNote(late, All(late), n, e));
    ASSERT_EQ(n.Header.TokenItems.size(), 3u);
    EXPECT_EQ(n.Header.TokenItems[1].aType, ttNote_ArcEndings);
    EXPECT_EQ(n.Header.TokenItems[2].aType, ttNote_Duration);
}

TEST(NoteToken, FailureLeavesAnInvalidRecord)
{
    const QString t = QStringLiteral("{DunYin}(1");
    TrecVyx4ABCParseInfo_Note n;
    int32_t e = 5;
    // The range stops before the pitch.
    EXPECT_FALSE(ABC_ParseNote(t, TQvRange::Create(0, 9), n, e));
    EXPECT_EQ(e, -1);
    EXPECT_FALSE(n.IsValid());
    EXPECT_TRUE(n.Articulations.Value.empty());
    EXPECT_TRUE(n.ArcStartings.Value.empty());
    EXPECT_FALSE(n.Articulations.Header.IsValid());
    // Ranges outside the text or empty are refused.
    EXPECT_FALSE(ABC_ParseNote(t, TQvRange::Create(5, 100), n, e));
    EXPECT_FALSE(ABC_ParseNote(t, TQvRange::Create(2, 0), n, e));
    EXPECT_FALSE(ABC_ParseNote(QString(), TQvRange::Create(0, 1), n, e));
    // A reader may be given the middle of a token.
    ASSERT_TRUE(ABC_ParseNote(t, TQvRange::Create(8, 2), n, e));
    EXPECT_EQ(e, 9);
    EXPECT_EQ(n.ArcStartings.Value.size(), 1u);
}

// The voice scan offers a token to the note reader only when its first character can
// start a note: every other first character must make the reader itself refuse, whatever
// follows it.
TEST(NoteToken, StartCharacterGateAgreesWithTheReader)
{
    const char16_t *tails[] = {u"", u"1", u"2_", u"1'.", u"{1}2", u"(1", u")", u"-", u"[13]", u"{DunYin}1"};
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        const char16_t first = char16_t(c);
        for (const char16_t *tail : tails) {
            const QString t = QString(QChar(first)) + QString::fromUtf16(tail);
            TrecVyx4ABCParseInfo_Note n;
            int32_t e = -1;
            const bool read = ABC_ParseNote(t, All(t), n, e);
            if (!ABC_IsNoteStartChar(first)) {
                EXPECT_FALSE(read) << "U+" << std::hex << int(c) << " tail " << t.toStdString();
            }
        }
    }
    // And the characters that start the common notes pass the gate.
    for (char16_t c : {u'0', u'1', u'7', u'#', u'b', u'X', u'x', u'[', u'(', u'{'})
        EXPECT_TRUE(ABC_IsNoteStartChar(c));
}

// Text -> record -> text gives the same text for every form the writer produces.
TEST(NoteToken, WriterRoundTrip)
{
    const char16_t *tokens[] = {
        u"1", u"0", u"#4g_.", u"b7d--", u"#b3gg___", u"[135]--", u"[1b3#5g]_", u"X\u9F13", u"x\\x0041__", u"X",
        u"({21}3_{C:1.500})", u"{DunYin}5", u"{DunYin,ChanYin}5.", u"((({(3}1)))", u"{(,0.50}1",
        u"{(3:2,1.50,2}{(3:2}{(6}(1", u"{1;2}3", u"{;2}3", u"1{C:0,None}", u"1{C:2.000,All,Connect}",
        u"1---------{C:1.000(0.500,0.500,0.500,0,0,0,0)}", u"[X\u9F131]{C:0,Note,Unconnect})",
        u"{BaoChiYin}{12#3}5ddd...", u"1______",
    };
    for (const char16_t *tok : tokens) {
        const QString t = QString::fromUtf16(tok);
        TrecVyx4ABCParseInfo_Note n;
        int32_t e = -1;
        ASSERT_TRUE(ABC_ParseNote(t, All(t), n, e)) << t.toStdString();
        const QString w = n.ToABCText();
        TrecVyx4ABCParseInfo_Note back;
        ASSERT_TRUE(ABC_ParseNote(w, All(w), back, e)) << w.toStdString();
        EXPECT_EQ(e, w.size() - 1) << w.toStdString();
        EXPECT_EQ(back.ToABCText(), w);
        EXPECT_EQ(Dump(back), Dump(n));
        // Canonical texts come back unchanged (the dashes beyond seven are cut).
        if (t != u"1---------{C:1.000(0.500,0.500,0.500,0,0,0,0)}" && t != u"1______") {
            EXPECT_EQ(w, t);
        }
    }
}

TEST(NoteToken, BraceGroupKinds)
{
    const struct
    {
        const char *text;
        int32_t kind, close;
    } rows[] = {
        {"{}", bgkEmpty, 1},          {"{(}", bgkArcInfo, 2},         {"{(3}", bgkArcInfo, 3},
        {"{1}", bgkGrace, 2},         {"{;2}", bgkGrace, 3},          {"{;}", bgkOther, 2},
        {"{DunYin}", bgkArticulations, 7}, {"{C:1}", bgkControlOptions, 4}, {"{hello}", bgkOther, 6},
        {"{1", bgkNone, -1},          {"1{}", bgkNone, -1},           {"{{}}", bgkOther, 3},
        {"{3/4}", bgkGrace, 4},       // a grace reading need not cover the inside
    };
    for (const auto &r : rows) {
        const QString t = QString::fromLatin1(r.text);
        int32_t close = 7;
        EXPECT_EQ(ABC_ClassifyBraceGroup(t, All(t), close), r.kind) << r.text;
        EXPECT_EQ(close, r.close) << r.text;
    }
}

TEST(NoteToken, TextElementGrace)
{
    const struct
    {
        const char *text;
        bool ok, right, eighth;
        const char *pitches;
        int32_t end;
    } rows[] = {
        {"qyy:12", true, false, false, "1 2", 5},
        {"HYY:5g,true", true, true, true, "5g", 5},
        {"qyy:", false, false, false, "", -1},
        {"qyy:,true", false, false, false, "", -1},
        {"abc:12", false, false, false, "", -1},
        {"hyy:1x", true, true, false, "1 x", 5},
        {"qyy:12,True", true, false, true, "1 2", 5}, // the flag in any case
        {"qyy:3,TRUE,x", true, false, true, "3", 4},
        {"hyy:3,false", true, true, false, "3d", 5}, // "," is an octave mark here
        {"qYy:'1", false, false, false, "", -1},
    };
    for (const auto &r : rows) {
        const QString t = QString::fromLatin1(r.text);
        bool right = !r.right, eighth = !r.eighth;
        int32_t e = 9;
        TVyx4Pitches p;
        EXPECT_EQ(ABC_ScanTextElement_Grace(t, All(t), right, e, p, eighth), r.ok) << r.text;
        EXPECT_EQ(right, r.right) << r.text;
        EXPECT_EQ(eighth, r.eighth) << r.text;
        EXPECT_EQ(PitchList(p).toStdString(), r.pitches) << r.text;
        EXPECT_EQ(e, r.end) << r.text;
    }
}

TEST(NoteToken, PitchesFromNoteText)
{
    TVyx4Pitches p;
    ABC_ParsePitchesFromNoteText(QStringLiteral("{2}[5 1]"), p);
    EXPECT_EQ(PitchList(p), QStringLiteral("5")); // the blank ends the chord's pitches
    ABC_ParsePitchesFromNoteText(QStringLiteral("({2}[51g]--"), p);
    EXPECT_EQ(PitchList(p), QStringLiteral("5 1g"));
    ABC_ParsePitchesFromNoteText(QStringLiteral("text"), p);
    EXPECT_TRUE(p.empty());
}

} // namespace
