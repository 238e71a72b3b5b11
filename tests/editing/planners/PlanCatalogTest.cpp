// Every planner of the catalog (support/PlannerCatalog.h, the one the planners' fuzz target
// runs), on every score of tests/fixtures, every demo song and small scores of doubled,
// nested and neighbouring arcs, ties, tuplets and arcs inside a branch, at a spread of
// carets and selections: each plan keeps the rules of a plan, so no two of its items
// touch the same characters. Each granted plan, applied by the document, makes the text
// the items applied one at a time make; and the same plan with one of its items doubled
// is refused by the document, which changes nothing.
#include "PlanFixture.h"

#include "document/Vyx4.Document.h"
#include "support/OneByOneApply.h"
#include "support/PlannerCatalog.h"
#include "support/ScoreFixtures.h"

#include <QDir>

#include <algorithm>
#include <set>

namespace {

using kvtest::PlanDocText;

struct TCatalogScore
{
    QString Name;
    QString Text;
};

// The small scores whose arcs share notes.
std::vector<TCatalogScore> Catalog_ArcScores()
{
    const QString branch = QStringLiteral("Branch@@%1(-2.70,0.00) = False, 4, 4, 0, {%2}, {}, {}, [UD], False");
    return {
        {QStringLiteral("doubled arcs"), PlanDocText(QStringLiteral("| ((1 2)) 3 4 | 5 6 7 1 |"))},
        {QStringLiteral("doubled arcs at the start"), PlanDocText(QStringLiteral("((1 2)) |"))},
        {QStringLiteral("tripled arcs"), PlanDocText(QStringLiteral("(((1 2 3))) 4 | ((5 6)) (7 1) |"))},
        {QStringLiteral("nested arcs"), PlanDocText(QStringLiteral("(1 (2 3) 4) | ((5 6) 7) (1' 2') |"))},
        {QStringLiteral("arcs end to end"), PlanDocText(QStringLiteral("(1 2)(3 4) | (5 (6)(7 1)) |"))},
        {QStringLiteral("ties"), PlanDocText(QStringLiteral("(1 1) ((2 2)) | (3 - 3) (5 | 5) 6 |"))},
        {QStringLiteral("tuplets"),
         PlanDocText(QStringLiteral("{(3}1 2 3) 4 | {(3}(5 6 7)) {(3}1 (1 1)) |\r(1 {(3}2 3 4) 5) |"))},
        {QStringLiteral("arcs over lines"), PlanDocText(QStringLiteral("1 ((2 3 4 | $\r5)) 6 (7 1 |"))},
        {QStringLiteral("arcs with attachments"),
         PlanDocText(QStringLiteral("((1 2)) (3 (4 | 5)) 6 7 1 |"),
                     {QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False"),
                      QStringLiteral("Text@@5(0.00,-2.00) = AttachText1, b, {}, [], $FF000000, True, False"),
                      QStringLiteral("Often@@3(0.00,0.00) = HuanQi, {}")})},
        {QStringLiteral("a branch with doubled and nested arcs"),
         PlanDocText(QStringLiteral("1 2 3 4 | 5 6 7 1 |"),
                     {branch.arg(1).arg(QStringLiteral("((1 2)) (3 (4 5)) {(3}6 7 1)")),
                      branch.arg(6).arg(QStringLiteral("(1 1) ((2 2))"))})},
    };
}

std::vector<TCatalogScore> Catalog_Scores()
{
    std::vector<TCatalogScore> scores = Catalog_ArcScores();
    const QDir fixtures(QStringLiteral(KV_SOURCE_DIR "/tests/fixtures"));
    for (const QString &name : fixtures.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        scores.push_back({name, kvtest::LoadScoreFixture(name)});
    const QDir demos(QStringLiteral(KV_SOURCE_DIR "/resources/demo"));
    for (const QString &name : demos.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name)) {
        TVyx4Document doc;
        EXPECT_TRUE(doc.LoadFile(demos.filePath(name), QString(), false)) << name.toStdString();
        scores.push_back({name, doc.GetLinesText()});
    }
    return scores;
}

// The numbers a planner is given on a model: every one on a small score (so each entry's
// variants meet every place), a spread on a long one: both ends, the quarters, and the
// first and last note of every arc of the first few.
std::vector<int32_t> Catalog_Places(const TVyx4SimpleBuffer &AModel)
{
    const int32_t count = AModel.Basic_GetCount();
    std::set<int32_t> places;
    if (count <= 40) {
        for (int32_t x = -1; x <= count + 1; ++x)
            places.insert(x);
        return {places.begin(), places.end()};
    }
    for (const int32_t x : {-1, 0, 1, 2, 3, count / 4, count / 2, count / 2 + 1, 3 * count / 4, count - 2, count - 1,
                            count, count + 1})
        places.insert(x);
    for (size_t a = 0; a < AModel.ArcInfoArray.size() && a < 6; ++a) {
        places.insert(AModel.ArcInfoArray[a].BasicIndexRange.StartIndex);
        places.insert(AModel.ArcInfoArray[a].BasicIndexRange.GetEndIndex());
    }
    return {places.begin(), places.end()};
}

class PlanCatalogTest : public kvtest::PlanTest
{
protected:
    // The plan the document makes of the text and the items, checked against the items
    // one at a time; then the items with one of them doubled, which the document refuses.
    void ExpectDocumentApplies(const QString &AText, const TVyx4ABCTextReplaceItems &AItems, const std::string &AWhere)
    {
        TVyx4Document doc;
        doc.SetLinesText(AText);
        doc.ReplaceText(AItems);
        EXPECT_FALSE(doc.LastPlanRefused()) << AWhere;
        EXPECT_EQ(doc.GetLinesText(), kvtest::ApplyOneByOne(AText, AItems, &TVyx4Document::TextAsKept)) << AWhere;

        const auto replacing = std::find_if(AItems.begin(), AItems.end(), [&AText](const TrecVyx4ABCTextReplaceItem &I) {
            return !I.IsInvalid() && I.TextRange.Length > 0 && I.TextRange.StartIndex < AText.size();
        });
        if (replacing == AItems.end())
            return;
        TVyx4ABCTextReplaceItems doubled = AItems;
        doubled.push_back(*replacing);
        TVyx4Document refusing;
        refusing.SetLinesText(AText);
        const TVyx4Document::TExpectPlanRefused expected_refusal;
        EXPECT_FALSE(refusing.ReplaceText(doubled)) << AWhere;
        EXPECT_TRUE(refusing.LastPlanRefused()) << AWhere;
        EXPECT_EQ(refusing.GetLinesText(), AText) << AWhere;
        EXPECT_FALSE(refusing.Modified()) << AWhere;
        ++Refusals;
    }

    int Refusals = 0;
    int Broken = 0;
};

TEST_F(PlanCatalogTest, EveryPlannerKeepsThePlanRulesOnEveryScoreAndTheDocumentRefusesOverlaps)
{
    const auto &planners = kvtest::PlannerCatalog();
    int plans = 0;
    for (const TCatalogScore &score : Catalog_Scores()) {
        SCOPED_TRACE(score.Name.toStdString());
        CompileText(score.Text);
        const QString text = Doc->ABCText();
        const std::vector<int32_t> places = Catalog_Places(*Model);
        const int32_t count = Model->Basic_GetCount();
        for (const int32_t x : places)
            // The caret on either side of the symbol at x, then a selection from x over the
            // next three symbols (across the arcs there).
            for (int shape = 0; shape < 3; ++shape) {
                if (shape == 2 && (x < 0 || x + 1 >= count))
                    continue;
                if (shape < 2)
                    Model->InternalStatus.Selection.InitializeToEmpty(std::max(0, x), shape == 1);
                else
                    Model->InternalStatus.Selection.Initialize(
                        TrecVyx4CaretPos_Index::Create(x, false),
                        TrecVyx4CaretPos_Index::Create(std::min(count - 1, x + 3), true));
                const TrecVyx4Selection selection = Model->InternalStatus.Selection;
                for (size_t k = 0; k < planners.size(); ++k) {
                    TVyx4ABCTextReplaceItems items(1);
                    items[0].InitializeForInsert(0, QStringLiteral("stale"));
                    const bool ok = planners[k](*Model, x, items);
                    const std::string where = "planner " + std::to_string(k) + " of the catalog at " +
                                              std::to_string(x) + ", shape " + std::to_string(shape);
                    const QStringList errors = kvtest::PlanRuleErrors(text, ok, items);
                    if (!errors.isEmpty()) {
                        ADD_FAILURE() << where << "\n" << errors.join(u'\n').toStdString();
                        ASSERT_LT(++Broken, 20) << "stopped after 20 broken plans";
                        continue;
                    }
                    ASSERT_TRUE(kvtest::PlanSameSelection(Model->InternalStatus.Selection, selection)) << where;
                    ASSERT_EQ(Doc->ABCText(), text) << where;
                    if (ok && !items.empty()) {
                        ExpectDocumentApplies(text, items, where);
                        ++plans;
                    }
                }
            }
    }
    // The run planned and applied something on the way, refusals included.
    EXPECT_GT(plans, 1000);
    EXPECT_GT(Refusals, 100);
}

} // namespace
