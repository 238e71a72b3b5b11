// The transposition of 工具 → 移调… over every demo song and test fixture, by every offset
// the dialog takes but whole octaves, on the whole document and on selections that start
// or end inside a measure, cut a tie and cut a slur: either every note-on the player
// builds stays the same (graces, ornament strokes and branches included), or the plan
// says so before anything changes (a refusal, or the bars whose ornaments or arcs would
// sound otherwise, which the command asks about). Every plan keeps the plan rules.
// Selections take a sample of the offsets, so that the sweep stays short.
#include "support/GlobalState.h"
#include "support/NoteOns.h"
#include "support/PlanRules.h"
#include "support/ScoreFixtures.h"

#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "document/Vyx4.Document.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Transpose.h"
#include "platform/midi/MidiDevices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <map>

namespace {

using kvtest::NoteOn;

class TransposeSweepTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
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

// The first measure holding at least three notes, from its second note to the second note
// of the measure after it; a range from the end of the first tie and one to the start of
// the first slur over two notes (both ends left outside the range); and the whole score.
std::vector<TransposeSweepSelection> TransposeSweep_Selections(const TVyx4SimpleBuffer &M)
{
    std::vector<TransposeSweepSelection> out;
    const int32_t count = M.Basic_GetCount();
    out.push_back({"all", TQvRange::Create(0, count)});
    for (int32_t m = 0; m + 1 < M.Measure_GetCount(); ++m) {
        const int32_t first = M.Measure_GetFirstNote(m);
        if (first < 0)
            continue;
        const int32_t second = M.Basic_FindNextNote(first + 1);
        const int32_t third = second >= 0 ? M.Basic_FindNextNote(second + 1) : -1;
        const int32_t next = M.Measure_GetFirstNote(m + 1);
        const int32_t end = next >= 0 ? M.Basic_FindNextNote(next + 1) : -1;
        if (third < 0 || M.GetMeasureIndexFromBasicIndex(third) != m || end < 0)
            continue;
        out.push_back({"mid-measure", TQvRange::Create2(second, end)});
        break;
    }
    for (const TrecVyx4ArcInfoItem &arc : M.ArcInfoArray) {
        if (!arc.bTie || !arc.BasicIndexRange.IsNonEmpty())
            continue;
        const int32_t end = arc.BasicIndexRange.GetEndIndex();
        out.push_back({"cutting a tie", TQvRange::Create2(end, std::min(end + 4, count - 1))});
        break;
    }
    for (const TrecVyx4ArcInfoItem &arc : M.ArcInfoArray) {
        if (arc.bTie || arc.WithTuplet() || !arc.BasicIndexRange.IsNonEmpty())
            continue;
        const int32_t start = arc.BasicIndexRange.StartIndex;
        out.push_back({"cutting a slur", TQvRange::Create2(std::max(start - 3, 0), start)});
        break;
    }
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
    int32_t tries = 0, changed = 0, refused = 0, asked = 0;
    std::map<std::string, int32_t> askedIn;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        TVyx4Document doc;
        ASSERT_TRUE(doc.LoadFile(path, QString(), false));
        const QString text = doc.GetLinesText();
        doc.Compile();
        if (!doc.SimpleBuffer() || doc.SimpleBuffer()->Basic_FindFirstNote(
                                       TQvRange::Create(0, doc.SimpleBuffer()->Basic_GetCount())) < 0)
            continue;
        const std::vector<NoteOn> before = kvtest::NoteOnsOfAllSongs(*doc.SimpleBuffer());
        const std::vector<TransposeSweepSelection> selections = TransposeSweep_Selections(*doc.SimpleBuffer());
        for (size_t s = 0; s < selections.size(); ++s)
            for (int32_t offset = -11; offset <= 11; ++offset) {
                // The whole score by every offset, a selection by every third.
                if (offset == 0 || (s > 0 && (offset + 11 + int32_t(s)) % 3 != 0))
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
                if (!plan.OrnamentsChanged.empty() || !plan.ArcsChanged.empty()) {
                    ++asked;
                    ++askedIn[QFileInfo(path).fileName().toStdString()];
                    continue;
                }
                ASSERT_TRUE(doc.ReplaceText(plan.Items));
                doc.Compile();
                ASSERT_NE(doc.SimpleBuffer(), nullptr);
                ++changed;
                const std::vector<NoteOn> after = kvtest::NoteOnsOfAllSongs(*doc.SimpleBuffer());
                if (after != before) {
                    ADD_FAILURE() << "the sound changed";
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
