// The model-dump tool on every score fixture: what it prints must agree with a model
// compiled here from the same file, and what is not built yet must read null.
#include "model/ModelInvariants.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using DumpResult = kvtest::ToolJsonResult;

// Every test gets its data through this call: the result carries the tool's exit code and the
// parsed JSON as Root, so the exit code is asserted before Root is read.
DumpResult RunDump(const QStringList &AArgs) { return kvtest::RunJsonTool(QStringLiteral("kv-model-dump"), AArgs); }

// Prepares the global options for models compiled inside the test itself. The base SetUp runs
// first, so the measuring-only graphics assigned after it is what stands when the test body
// starts.
class ModelDumpToolTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

QStringList AllFixtures()
{
    // entryList gives bare file names, sorted by name, so callers still need FixturePath or
    // LoadScoreFixture to reach a file. A directory that does not exist gives an empty list, not
    // an error.
    return QDir(kvtest::FixturePath(QString())).entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name);
}

// Runs the tool on each fixture, compiles the same file here, and walks both results side by side.
// The model's build status decides, stage by stage, whether a JSON value must be null or must
// match the model.
TEST_F(ModelDumpToolTest, AgreesWithTheModelOnEveryFixture)
{
    const QStringList fixtures = AllFixtures();
    // Without a lower bound, a wrong fixture directory would leave the loop with nothing to do and
    // the test would pass unchecked.
    ASSERT_GE(fixtures.size(), 4);
    for (const QString &name : fixtures) {
        // Puts the fixture's name into the failure messages. An ASSERT that fails below leaves the
        // whole test, so the fixtures after it are then not compared.
        SCOPED_TRACE(name.toStdString());
        const DumpResult d = RunDump({kvtest::FixturePath(name)});
        ASSERT_EQ(d.ExitCode, 0);
        // The document is declared before the model that takes its address, so it is destroyed
        // after it. Keep this order.
        TVyx4ABCBuffer doc(kvtest::LoadScoreFixture(name));
        TVyx4SimpleBuffer m(&doc, nullptr, Playback_Compile);
        EXPECT_TRUE(kvtest::SimpleBuffer_CheckInvariants(m).isEmpty());
        // The null checks below compare isNull() with the negated flag. A key missing from a
        // QJsonObject reads as undefined, not null, so a stage that was not built has to be
        // printed as an explicit null.
        const TrecVyx4SimpleBufferBuildStatus &built = m.BuildStatus();

        const QJsonArray basic = d.Root[QStringLiteral("basicSymbols")].toArray();
        // The elements are paired by index from here on, so the counts have to match first.
        ASSERT_EQ(basic.size(), m.Basic_GetCount());
        for (int32_t i = 0; i < m.Basic_GetCount(); ++i) {
            const QJsonObject o = basic[i].toObject();
            EXPECT_EQ(o[QStringLiteral("voiceItem")].toInt(),
                      m.Basic_GetSymbol(i)->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex);
            // Horizontal values (line, x, aw) arrive with the lines, vertical ones (y, page) with
            // the pages. A model with lines but no pages must therefore print a number for x and
            // null for y.
            EXPECT_EQ(o[QStringLiteral("measure")].isNull(), !built.bMeasures);
            EXPECT_EQ(o[QStringLiteral("line")].isNull(), !built.bLines);
            EXPECT_EQ(o[QStringLiteral("x")].isNull(), !built.bLines);
            EXPECT_EQ(o[QStringLiteral("aw")].isNull(), !built.bLines);
            EXPECT_EQ(o[QStringLiteral("y")].isNull(), !built.bPages);
            EXPECT_EQ(o[QStringLiteral("page")].isNull(), !built.bPages);
            if (built.bPages) {
                // Coordinates have gone through JSON text and are compared with a tolerance;
                // indexes such as page and line must match exactly.
                EXPECT_NEAR(o[QStringLiteral("y")].toDouble(), m.Basic_GetSymbol(i)->Pos().Y, 1e-3);
                EXPECT_EQ(o[QStringLiteral("page")].toInt(), m.GetPageIndexFromBasicIndex(i));
            }
            EXPECT_EQ(o[QStringLiteral("songPos")].isNull(), !built.bSystemLines);
            if (built.bLines) {
                EXPECT_NEAR(o[QStringLiteral("x")].toDouble(), m.Basic_GetSymbol(i)->Pos().X, 1e-3);
                EXPECT_NEAR(o[QStringLiteral("aw")].toDouble(), m.Basic_GetSymbol(i)->AW(), 1e-3);
                EXPECT_EQ(o[QStringLiteral("line")].toInt(), m.GetLineIndexFromBasicIndex(i));
            }
            // Only the presence of the duration values is compared here;
            // PrintsMeasuresArcsAndBeats checks actual numbers for dv.
            EXPECT_EQ(o[QStringLiteral("dv")].isNull(), !built.bDV);
            EXPECT_EQ(o[QStringLiteral("posInSong")].isNull(), !built.bDVPosWithinSong);
            // The symbol's item in the score text, as [start, length].
            const TQvRange item = m.GetABCTextRangeFromBasicIndex(i, true);
            // No build flag guards the text range, so it must be printed for each symbol. The
            // extra parentheses keep the macro from splitting the braced list at its comma.
            EXPECT_EQ(o[QStringLiteral("textRange")].toArray(), (QJsonArray{item.StartIndex, item.Length}));
            // Pitch data is compared for notes only; for other symbols nothing is demanded of midi
            // or key.
            if (m.Basic_IsNote(i)) {
                EXPECT_EQ(o[QStringLiteral("midi")].isNull(), !built.bMidiNotes);
                EXPECT_EQ(o[QStringLiteral("key")].isNull(), !built.bMidiNotes);
                if (built.bMidiNotes) {
                    const std::vector<uint8_t> &midi = m.Basic_GetSymbol(i)->CalcInfo.MidiNotes;
                    const QJsonArray a = o[QStringLiteral("midi")].toArray();
                    ASSERT_EQ(size_t(a.size()), midi.size());
                    for (size_t k = 0; k < midi.size(); ++k)
                        EXPECT_EQ(a[qsizetype(k)].toInt(), int(midi[k]));
                    EXPECT_EQ(o[QStringLiteral("key")].toInt(), m.Basic_GetSymbol(i)->CalcInfo.Key);
                }
            }
            EXPECT_EQ(o[QStringLiteral("awCoef")].isNull(), !built.bHorzSpacing);
            // One flag covers all four spacing values, but only awCoef is checked for null when
            // the spacing is not built.
            if (built.bHorzSpacing) {
                EXPECT_NEAR(o[QStringLiteral("awCoef")].toDouble(), m.Basic_GetSymbol(i)->AWCoef(), 1e-3);
                EXPECT_EQ(o[QStringLiteral("awLocked")].toBool(), m.Basic_GetSymbol(i)->AWCoefIsLocked());
                EXPECT_NEAR(o[QStringLiteral("leftWidth")].toDouble(), m.Basic_GetSymbol(i)->LeftWidth(), 1e-3);
                EXPECT_NEAR(o[QStringLiteral("rightWidth")].toDouble(), m.Basic_GetSymbol(i)->RightWidth(), 1e-3);
            }
        }
        EXPECT_EQ(d.Root[QStringLiteral("songs")].isNull(), !built.bSongs);
        EXPECT_EQ(d.Root[QStringLiteral("measures")].isNull(), !built.bMeasures);
        EXPECT_EQ(d.Root[QStringLiteral("arcs")].isNull(), !built.bArcs);
        if (built.bArcs) {
            // Only the number of arcs is compared here; their ranges and tuplet values are checked
            // on a known score in PrintsMeasuresArcsAndBeats.
            EXPECT_EQ(d.Root[QStringLiteral("arcs")].toArray().size(), int(m.ArcInfoArray.size()));
        }
        EXPECT_EQ(d.Root[QStringLiteral("paragraphs")].isNull(), !built.bParagraphs);
        if (built.bParagraphs) {
            const QJsonArray paragraphs = d.Root[QStringLiteral("paragraphs")].toArray();
            ASSERT_EQ(paragraphs.size(), m.GetParagraphsCount());
            for (int32_t p = 0; p < m.GetParagraphsCount(); ++p) {
                // Ranges are printed as [start, length], not [first, last]: [14, 5] covers indexes
                // 14 to 18.
                const QJsonArray r = paragraphs[p].toObject()[QStringLiteral("basicRange")].toArray();
                EXPECT_EQ(r[0].toInt(), m.Paragraph_GetBasicIndexRange(p).StartIndex);
                EXPECT_EQ(r[1].toInt(), m.Paragraph_GetBasicIndexRange(p).Length);
            }
        }
        EXPECT_EQ(d.Root[QStringLiteral("lines")].isNull(), !built.bLines);
        if (built.bLines) {
            const QJsonArray lines = d.Root[QStringLiteral("lines")].toArray();
            ASSERT_EQ(lines.size(), m.GetLinesCount());
            for (int32_t l = 0; l < m.GetLinesCount(); ++l) {
                const QJsonObject o = lines[l].toObject();
                const TrecVyx4LineInfoItem &line = m.LineInfoArray[size_t(l)];
                EXPECT_EQ(o[QStringLiteral("basicRange")].toArray(),
                          (QJsonArray{line.BasicIndexRange.StartIndex, line.BasicIndexRange.Length}));
                EXPECT_EQ(o[QStringLiteral("withReturn")].toBool(), line.bWithReturn);
                EXPECT_NEAR(o[QStringLiteral("zoomFactor")].toDouble(), line.ZoomFactor, 1e-4);
            }
            // Songs are a stage of their own. If they were not built, the null turns into an empty
            // array and the loop does not run; the second bound keeps s within the model's own
            // songs.
            const QJsonArray songs = d.Root[QStringLiteral("songs")].toArray();
            for (int32_t s = 0; s < songs.size() && s < m.GetSongsCount(); ++s) {
                const TQvRange r = m.SectionInfo_Get_LineIndexRange(s);
                // A song without a valid line range must be printed as [-1, 0], whatever the
                // invalid range itself holds.
                const QJsonArray expected = r.IsValid() ? QJsonArray{r.StartIndex, r.Length} : QJsonArray{-1, 0};
                EXPECT_EQ(songs[s].toObject()[QStringLiteral("lineRange")].toArray(), expected);
            }
        }
        EXPECT_EQ(d.Root[QStringLiteral("pages")].isNull(), !built.bPages);
        if (built.bPages) {
            EXPECT_EQ(d.Root[QStringLiteral("pages")].toArray().size(), int(m.PageInfoArray.size()));
        }
        EXPECT_EQ(d.Root[QStringLiteral("systemLines")].isNull(), !built.bSystemLines);
        if (built.bSystemLines) {
            const QJsonArray systems = d.Root[QStringLiteral("systemLines")].toArray();
            ASSERT_EQ(systems.size(), m.GetSystemLineCount());
            for (int32_t s = 0; s < m.GetSystemLineCount(); ++s) {
                // The range of a system counts lines, unlike the basicRange of a line or
                // paragraph, which counts basic symbols.
                const TQvRange r = m.System_GetLineIndexRange(s);
                EXPECT_EQ(systems[s].toObject()[QStringLiteral("lineRange")].toArray(), (QJsonArray{r.StartIndex, r.Length}));
            }
        }
        // Unlike the pages array, the page count has no null form: it is compared whether or not
        // pages were built.
        EXPECT_EQ(d.Root[QStringLiteral("pagesCount")].toInt(), m.GetPagesCount());
        // Playback: each song's change events.
        if (built.bSongs) {
            const QJsonArray songs = d.Root[QStringLiteral("songs")].toArray();
            for (int32_t s = 0; s < songs.size() && s < m.GetSongsCount(); ++s) {
                const QJsonValue events = songs[s].toObject()[QStringLiteral("events")];
                // The null check comes before the event array is indexed by song, and the continue
                // below keeps that index from being used when the change events were not built.
                ASSERT_EQ(events.isNull(), !built.bChangeEvents);
                if (!built.bChangeEvents)
                    continue;
                const auto &items = m.EventArray_MeterAndKeyAndTempoChange[size_t(s)];
                ASSERT_EQ(size_t(events.toArray().size()), items.size());
                for (size_t k = 0; k < items.size(); ++k) {
                    const QJsonObject e = events.toArray()[qsizetype(k)].toObject();
                    EXPECT_EQ(e[QStringLiteral("note")].toInt(), items[k].Pos);
                    EXPECT_EQ(e[QStringLiteral("tempo")].toInt(), items[k].Value.Tempo);
                    EXPECT_EQ(e[QStringLiteral("key12")].toInt(), items[k].Value.Key.ToKey12());
                }
            }
        }

        // Every voice record is either a basic symbol or listed as unbuilt.
        const int records = d.Root[QStringLiteral("voiceRecords")].toInt();
        EXPECT_EQ(records, doc.Section_Voice.GetCount());
        // Together with the count above, this catches a record that was dropped as well as one
        // listed twice: 12 records with 10 basic symbols need exactly 2 unbuilt entries.
        EXPECT_EQ(basic.size() + d.Root[QStringLiteral("unbuiltVoiceRecords")].toArray().size(), records);

        const QJsonObject attach = d.Root[QStringLiteral("attachSymbols")].toObject();
        EXPECT_EQ(attach[QStringLiteral("items")].toArray().size(), m.Attach_GetCount());
        const QJsonObject page = d.Root[QStringLiteral("pageSymbols")].toObject();
        EXPECT_EQ(page[QStringLiteral("items")].toArray().size(), m.PageBuffer_GetCount());
    }
}

// Checks the dump against a score whose text is known, so the expected values do not come from a
// model compiled here.
TEST_F(ModelDumpToolTest, PrintsTheNotesOfAScore)
{
    const DumpResult d = RunDump({kvtest::FixturePath(QStringLiteral("model-notes.vyxabc"))});
    ASSERT_EQ(d.ExitCode, 0);
    // Only the end of the path is compared, since the directory in front of it depends on where
    // the fixtures lie.
    EXPECT_TRUE(d.Root[QStringLiteral("file")].toString().endsWith(QStringLiteral("model-notes.vyxabc")));
    const QJsonArray basic = d.Root[QStringLiteral("basicSymbols")].toArray();
    // "1 2_ 3_ 0 | 5- 6 $ #4' 7,, [135] | ]": the notes in text order, each with its voice
    // item; what the model cannot make yet is listed with the reason.
    int notes = 0;
    // Starts at -1 so that a first voice item of 0 passes. The strict comparison below rejects
    // repeats and wrong order but allows gaps, which records listed as unbuilt leave behind.
    int lastItem = -1;
    for (const QJsonValue &v : basic) {
        const QJsonObject o = v.toObject();
        if (o[QStringLiteral("kind")].toString() == QStringLiteral("Note"))
            ++notes;
        EXPECT_GT(o[QStringLiteral("voiceItem")].toInt(), lastItem);
        lastItem = o[QStringLiteral("voiceItem")].toInt();
        // Checked for each basic symbol, not just the notes: four numbers, of which the third must
        // be above zero.
        const QJsonArray black = o[QStringLiteral("bounds")].toObject()[QStringLiteral("black")].toArray();
        ASSERT_EQ(black.size(), 4);
        EXPECT_GT(black[2].toDouble(), 0.0);
    }
    // The nine are 1, 2_, 3_, 0, 5-, 6, #4', 7,, and [135]: the 0 counts as a note, and the chord
    // counts once.
    EXPECT_EQ(notes, 9);
    // An empty list passes. What is listed may be any kind but a note, and must give exactly this
    // reason.
    for (const QJsonValue &v : d.Root[QStringLiteral("unbuiltVoiceRecords")].toArray()) {
        const QJsonObject o = v.toObject();
        EXPECT_NE(o[QStringLiteral("kind")].toString(), QStringLiteral("Note"));
        EXPECT_EQ(o[QStringLiteral("reason")].toString(), QStringLiteral("no creator yet"));
    }
    EXPECT_EQ(d.Root[QStringLiteral("pagesCount")].toInt(), 1);
}

TEST_F(ModelDumpToolTest, PrintsMeasuresArcsAndBeats)
{
    const DumpResult d = RunDump({kvtest::FixturePath(QStringLiteral("model-measures.vyxabc"))});
    ASSERT_EQ(d.ExitCode, 0);
    // "| {(3}1_ 2_ 3_) (4 4) 6/8 {DunYin}5 (6 (7 1) 2) |", "$", "{(3:2}1 2 3) 1- |"
    const QJsonArray measures = d.Root[QStringLiteral("measures")].toArray();
    // The basic symbols run 0 to 12 for the first measure, both barlines included, then 13 for the
    // Return and 14 to 18 for the second measure. The Return belongs to neither, which is why the
    // second range starts at 14.
    ASSERT_EQ(measures.size(), 2);
    EXPECT_EQ(measures[0].toObject()[QStringLiteral("basicRange")].toArray(), (QJsonArray{0, 13}));
    // The 6/8 governs the whole first measure, so its triplet of eighths lasts a dotted
    // quarter.
    EXPECT_EQ(measures[0].toObject()[QStringLiteral("dvSum")].toDouble(), 8.5);
    EXPECT_EQ(measures[0].toObject()[QStringLiteral("finalMeter")].toString(), QStringLiteral("6/8"));
    EXPECT_EQ(measures[0].toObject()[QStringLiteral("meter")].toString(), QStringLiteral("6/8"));
    EXPECT_EQ(measures[1].toObject()[QStringLiteral("basicRange")].toArray(), (QJsonArray{14, 5}));
    // Three quarters in the time of two make 2, and "1-" adds 2, giving 4. In the first measure
    // the triplet gives 1.5 and the seven plain notes 7, hence 8.5.
    EXPECT_EQ(measures[1].toObject()[QStringLiteral("dvSum")].toDouble(), 4.0);

    const QJsonArray arcs = d.Root[QStringLiteral("arcs")].toArray();
    // Arcs are listed in the order they close: the triplet, the tie (4 4), the inner (7 1), the
    // outer arc around it, and the 3:2 tuplet. So the outer arc, symbols 8 to 11, is at index 3,
    // after the one inside it.
    ASSERT_EQ(arcs.size(), 5);
    const QJsonObject triplet = arcs[0].toObject();
    EXPECT_EQ(triplet[QStringLiteral("basicRange")].toArray(), (QJsonArray{1, 3}));
    EXPECT_EQ(triplet[QStringLiteral("tupletNumber")].toInt(), 3);
    EXPECT_TRUE(arcs[1].toObject()[QStringLiteral("tie")].toBool());
    EXPECT_EQ(arcs[3].toObject()[QStringLiteral("basicRange")].toArray(), (QJsonArray{8, 4}));
    EXPECT_EQ(arcs[4].toObject()[QStringLiteral("tupletDuration")].toInt(), 2);

    const QJsonArray basic = d.Root[QStringLiteral("basicSymbols")].toArray();
    ASSERT_EQ(basic.size(), 19);
    const QJsonObject second = basic[2].toObject(); // "2_" of the triplet
    // A dotted quarter, 1.5, shared by three notes gives 0.5 each, so the second note also begins
    // 0.5 into the beat.
    EXPECT_EQ(second[QStringLiteral("dv")].toDouble(), 0.5);
    EXPECT_EQ(second[QStringLiteral("beatPos")].toDouble(), 0.5);
    EXPECT_EQ(second[QStringLiteral("fullBeat")].toArray(), (QJsonArray{false, false}));
    EXPECT_EQ(second[QStringLiteral("arcPass")].toArray(), (QJsonArray{QStringLiteral("pass")}));
    // Symbol 9 is the 7: it starts the inner arc and lies within the outer one. The entries follow
    // the order of the arcs list, inner first.
    EXPECT_EQ(basic[9].toObject()[QStringLiteral("arcPass")].toArray(),
              (QJsonArray{QStringLiteral("start"), QStringLiteral("pass")}));
    // A null or absent measure would read as 0 through toInt, so -1 proves that the tool printed
    // the value.
    EXPECT_TRUE(basic[13].toObject()[QStringLiteral("measure")].toInt() == -1); // the Return
    // Of the three brace groups in the text two open tuplets; the remaining {DunYin} is the single
    // articulation.
    EXPECT_EQ(d.Root[QStringLiteral("attachSymbols")].toObject()[QStringLiteral("byKind")].toObject()
                  [QStringLiteral("Articulation")]
                      .toInt(),
              1);
}

TEST_F(ModelDumpToolTest, PrintsLyricVersesAndTheirSymbols)
{
    const DumpResult d = RunDump({kvtest::FixturePath(QStringLiteral("words-verses.vyxabc"))});
    ASSERT_EQ(d.ExitCode, 0);
    // "1 2 3 4 | 5 6 5 - | $" with a verse of four words and "W2(True)@1,1:" of five,
    // whose fourth word skips a barline and a note.
    EXPECT_TRUE(d.Root[QStringLiteral("built")].toObject()[QStringLiteral("lyrics")].toBool());
    const QJsonArray verses = d.Root[QStringLiteral("lyricVerses")].toArray();
    ASSERT_EQ(verses.size(), 2);
    const QJsonObject second = verses[1].toObject();
    // The attached symbols of all verses share one list: the first verse takes items 0 to 3, the
    // second items 4 to 8.
    EXPECT_EQ(second[QStringLiteral("attachRange")].toArray(), (QJsonArray{4, 5}));
    // The words of the second verse sit on symbols 0, 1, 2, 5 and 6, as the fourth passes over
    // note 3 and barline 4. The range spans the skipped symbols too, so its length is 7 for five
    // words.
    EXPECT_EQ(second[QStringLiteral("basicRange")].toArray(), (QJsonArray{0, 7}));
    EXPECT_EQ(second[QStringLiteral("startNote")].toInt(), 0);
    EXPECT_EQ(second[QStringLiteral("verseNumbers")].toArray(), (QJsonArray{1, 1}));
    // The verse written as W2 starts at 1 in verseNumbers, while its text keeps the 2.
    EXPECT_EQ(second[QStringLiteral("verseNumberText")].toString(), QStringLiteral("2."));
    EXPECT_EQ(d.Root[QStringLiteral("lyricVerseRows")].toInt(), 2);
    EXPECT_TRUE(d.Root[QStringLiteral("compoundVerses")].toArray().isEmpty());

    const QJsonArray items = d.Root[QStringLiteral("attachSymbols")].toObject()[QStringLiteral("items")].toArray();
    ASSERT_EQ(items.size(), 9);
    const QJsonObject last = items[8].toObject();
    EXPECT_EQ(last[QStringLiteral("kind")].toString(), QStringLiteral("Lyric"));
    EXPECT_EQ(last[QStringLiteral("verse")].toInt(), 1);
    // Verses and positions within them count from 0, so the fifth word of the second verse is
    // verse 1, position 4.
    EXPECT_EQ(last[QStringLiteral("versePos")].toInt(), 4);
    EXPECT_EQ(last[QStringLiteral("basicIndex")].toInt(), 6);
    EXPECT_FALSE(last[QStringLiteral("verseStart")].toBool());
    EXPECT_TRUE(items[4].toObject()[QStringLiteral("verseStart")].toBool());
    // The second verse hangs one lyric row below the first.
    EXPECT_GT(items[4].toObject()[QStringLiteral("offsetY")].toDouble(),
              items[0].toObject()[QStringLiteral("offsetY")].toDouble());
    // Layout ran, so every lyric has its place, the second verse's words under the first's.
    EXPECT_TRUE(d.Root[QStringLiteral("built")].toObject()[QStringLiteral("layout")].toBool());
    // Other kinds of attached symbol are passed over. isDouble holds for a JSON number but not for
    // null, so a lyric that was given no place fails here, with its index in the message.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject o = items[i].toObject();
        if (o[QStringLiteral("kind")].toString() != QStringLiteral("Lyric"))
            continue;
        EXPECT_TRUE(o[QStringLiteral("x")].isDouble()) << i;
        EXPECT_TRUE(o[QStringLiteral("y")].isDouble()) << i;
    }
    // The offsets above are compared before placement is looked at; this compares the final y,
    // which grows downwards.
    EXPECT_GT(items[4].toObject()[QStringLiteral("y")].toDouble(), items[0].toObject()[QStringLiteral("y")].toDouble());
}

TEST_F(ModelDumpToolTest, AnUnreadableFileExitsWithOne)
{
    // The two failures have different exit codes: 1 for a score file that cannot be read, 2 for a
    // call without arguments.
    EXPECT_EQ(RunDump({QDir::temp().filePath(QStringLiteral("kv-no-such-score.vyxabc"))}).ExitCode, 1);
    EXPECT_EQ(RunDump({}).ExitCode, 2);
}

} // namespace
