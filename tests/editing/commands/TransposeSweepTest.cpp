// The transposition of 工具 → 移调… over every demo song and test fixture, by every offset
// the dialog takes but whole octaves, on the whole document and on selections that start
// or end inside a measure, cut a tie and cut a slur: either every note-on and note-off the
// player builds stays the same (graces, ornament strokes and branches included), or the plan
// says so before anything changes (a refusal, or the bars whose ornaments or arcs would
// sound otherwise, which the command asks about). Every plan keeps the plan rules.
#include "support/GlobalState.h"
#include "support/NoteOns.h"
#include "support/PlanRules.h"
#include "support/ScoreFixtures.h"

#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "document/Vyx4.Document.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Transpose.h"
#include "platform/midi/MidiDevices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

using kvtest::NoteOn;

class TransposeSweepTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        plat::winmm::MidiBackends_Install({});
        Melody() = std::make_unique<TVyx4Melody>();
    }
    void TearDown() override
    {
        Melody().reset();
        PlayOptions().SetToDefault(true);
        GlobalStateTest::TearDown();
    }
};

struct TransposeSweepSelection
{
    std::string What;
    TQvRange Range;
};

// The whole score; ranges from the second note of a measure to the second note of the
// measure after it; ranges that start at the end of a tie or end at its start; ranges that
// end at the start of a slur or start at its end (the other end left outside). Three of
// each kind at most, spread over the score.
std::vector<TransposeSweepSelection> TransposeSweep_Selections(const TVyx4SimpleBuffer &M)
{
    std::vector<TransposeSweepSelection> out;
    const int32_t count = M.Basic_GetCount();
    out.push_back({"all", TQvRange::Create(0, count)});
    std::vector<TransposeSweepSelection> mid, ties, slurs;
    for (int32_t m = 0; m + 1 < M.Measure_GetCount(); ++m) {
        const int32_t first = M.Measure_GetFirstNote(m);
        if (first < 0)
            continue;
        const int32_t second = M.Basic_FindNextNote(first + 1);
        const int32_t next = M.Measure_GetFirstNote(m + 1);
        const int32_t end = next >= 0 ? M.Basic_FindNextNote(next + 1) : -1;
        if (second < 0 || M.GetMeasureIndexFromBasicIndex(second) != m || end < 0 || end <= second)
            continue;
        mid.push_back({"mid-measure from " + std::to_string(second), TQvRange::Create2(second, end)});
    }
    for (const TrecVyx4ArcInfoItem &arc : M.ArcInfoArray) {
        if (!arc.BasicIndexRange.IsNonEmpty() || arc.WithTuplet())
            continue;
        const int32_t a = arc.BasicIndexRange.StartIndex;
        const int32_t b = arc.BasicIndexRange.GetEndIndex();
        auto &list = arc.bTie ? ties : slurs;
        const std::string what = arc.bTie ? "cutting the tie " : "cutting the slur ";
        list.push_back({what + std::to_string(a) + ".." + std::to_string(b) + " after its start",
                        TQvRange::Create2(b, std::min(b + 4, count - 1))});
        list.push_back({what + std::to_string(a) + ".." + std::to_string(b) + " before its end",
                        TQvRange::Create2(std::max(a - 3, 0), a)});
    }
    for (const auto *list : {&mid, &ties, &slurs})
        for (size_t k = 0; k < 3 && k < list->size(); ++k)
            out.push_back((*list)[k * list->size() / 3]);
    return out;
}

} // namespace

TEST_F(TransposeSweepTest, EveryDocumentByEveryOffsetSoundsTheSameOrSaysSoFirst)
{
    QStringList paths;
    for (const QString &dir : {QStringLiteral(KV_SOURCE_DIR "/resources/demo"), QStringLiteral(KV_SOURCE_DIR "/tests/fixtures")})
        for (const QString &name : QDir(dir).entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
            paths << dir + u'/' + name;
    ASSERT_GT(paths.size(), 20);
    int32_t tries = 0, changed = 0, refused = 0, asked = 0, failures = 0;
    std::map<std::string, int32_t> askedIn;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        TVyx4Document doc;
        // A fixture that is no document (the reader's own tests) is passed over.
        if (!doc.LoadFile(path, QString(), false) || doc.LastLoadResult() != dlrDocument)
            continue;
        const QString text = doc.GetLinesText();
        doc.Compile();
        if (!doc.SimpleBuffer() || doc.SimpleBuffer()->Basic_FindFirstNote(
                                       TQvRange::Create(0, doc.SimpleBuffer()->Basic_GetCount())) < 0)
            continue;
        const std::vector<NoteOn> before = kvtest::NoteOnsOfAllSongs(*doc.SimpleBuffer(), true);
        if (qEnvironmentVariableIsSet("KV_SWEEP_VERBOSE"))
            std::printf("%s: %d symbols, %d songs, %d note-ons\n", qPrintable(QFileInfo(path).fileName()),
                        doc.SimpleBuffer()->Basic_GetCount(), doc.SimpleBuffer()->GetSongsCount(), int(before.size()));
        const std::vector<TransposeSweepSelection> selections = TransposeSweep_Selections(*doc.SimpleBuffer());
        for (size_t s = 0; s < selections.size(); ++s)
            for (int32_t offset = -11; offset <= 11; ++offset) {
                if (offset == 0)
                    continue;
                SCOPED_TRACE(selections[s].What + " by " + std::to_string(offset));
                ++tries;
                if (doc.GetLinesText() != text) {
                    doc.SetLinesText(text);
                    doc.Compile();
                    ASSERT_NE(doc.SimpleBuffer(), nullptr);
                }
                const TrecVyx4KeepSoundTransposePlan plan =
                    PlanTranspose_KeepSound(*doc.SimpleBuffer(), selections[s].Range, offset);
                const QStringList rules = kvtest::PlanRuleErrors(text, plan.Result == kstOK, plan.Items);
                EXPECT_TRUE(rules.isEmpty()) << rules.join(u'\n').toStdString();
                if (plan.Result != kstOK) {
                    ++refused;
                    continue;
                }
                const bool bAsked = !plan.OrnamentsChanged.empty() || !plan.ArcsChanged.empty();
                ASSERT_TRUE(doc.ReplaceText(plan.Items));
                doc.Compile();
                ASSERT_NE(doc.SimpleBuffer(), nullptr);
                const std::vector<NoteOn> after = kvtest::NoteOnsOfAllSongs(*doc.SimpleBuffer(), true);
                if (bAsked) {
                    // The question is asked only when the sound really changes.
                    ++asked;
                    ++askedIn[QFileInfo(path).fileName().toStdString()];
                    if (qEnvironmentVariableIsSet("KV_SWEEP_VERBOSE"))
                        std::printf("asked: %s, %s by %d: %d ornaments, %d arcs from %d\n",
                                    qPrintable(QFileInfo(path).fileName()), selections[s].What.c_str(), offset,
                                    int(plan.OrnamentsChanged.size()), int(plan.ArcsChanged.size()),
                                    plan.ArcsChanged.empty() ? -1 : plan.ArcsChanged.front());
                    EXPECT_NE(after, before) << "asked, though nothing sounds otherwise";
                    continue;
                }
                ++changed;
                if (after != before) {
                    std::vector<NoteOn> gone, come;
                    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                                        std::back_inserter(gone));
                    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                                        std::back_inserter(come));
                    gone.resize(std::min<size_t>(gone.size(), 12));
                    come.resize(std::min<size_t>(come.size(), 12));
                    ADD_FAILURE() << "the sound changed: gone " << kvtest::DescribeNoteOns(gone) << "\ncome "
                                  << kvtest::DescribeNoteOns(come);
                    if (++failures >= 5)
                        return;
                }
            }
    }
    std::string where;
    for (const auto &[name, n] : askedIn)
        where += name + ": " + std::to_string(n) + "\n";
    std::printf("%d tries: %d transposed, %d refused, %d asked about first\n%s", tries, changed, refused, asked,
                where.c_str());
    EXPECT_GT(changed, tries / 2);
}
