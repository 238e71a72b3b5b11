// The range edits behind the parameter dialogs of the note commands: durations doubled or
// halved (all or nothing), beams grouped by lengths in eighths, and black keys respelt.
#include "PlanFixture.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"

#include <vector>

namespace {

using kvtest::PlanTest;

class PlanDialogEditsTest : public PlanTest
{
protected:
    // The voice after a plan over the whole voice, or "refused".
    QString After(const QString &AVoice,
                  const std::function<bool(const TVyx4SimpleBuffer &, const TQvRange &, TVyx4ABCTextReplaceItems &)> &APlan)
    {
        Compile(AVoice);
        SetCaret(0, false);
        const TQvRange all = TQvRange::Create(0, Model->Basic_GetCount());
        return Edit([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
                   return APlan(M, all, I);
               })
                   ? Voice()
                   : QStringLiteral("refused");
    }
    // The quarter-note lengths of the notes.
    std::vector<float> Lengths() const
    {
        std::vector<float> dv;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            if (Model->Basic_IsNote(i))
                dv.push_back(Duration_ToDV(Model->Basic_GetSymbol(i)->GetDuration()));
        return dv;
    }
};

TEST_F(PlanDialogEditsTest, DurationsDoubleOrHalveAllTogetherOrNotAtAll)
{
    const QString voice = QStringLiteral(" 1 2_ 3. | 0_ 5 $ ");
    Compile(voice);
    const std::vector<float> before = Lengths();
    for (const bool bHalve : {false, true}) {
        SCOPED_TRACE(bHalve ? "halve" : "double");
        ASSERT_NE(
            After(voice, [bHalve](const TVyx4SimpleBuffer &M, const TQvRange &R,
                                  TVyx4ABCTextReplaceItems &I) { return CanZoomDuration_Range(M, R, bHalve, I); }),
            QStringLiteral("refused"));
        const std::vector<float> after = Lengths();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_FLOAT_EQ(after[i], bHalve ? before[i] / 2 : before[i] * 2) << i;
    }
    // A 64th cannot be halved, nor the longest value doubled: nothing changes then.
    const QString shortest = QStringLiteral(" 1 2") + Duration_ToABCText(sd64th) + QStringLiteral(" $ ");
    const QString longest = QStringLiteral(" 1 2") + Duration_ToABCText(sd1thPlus4) + QStringLiteral(" $ ");
    EXPECT_EQ(After(shortest, [](const TVyx4SimpleBuffer &M, const TQvRange &R,
                                 TVyx4ABCTextReplaceItems &I) { return CanZoomDuration_Range(M, R, true, I); }),
              QStringLiteral("refused"));
    EXPECT_EQ(After(longest, [](const TVyx4SimpleBuffer &M, const TQvRange &R,
                                TVyx4ABCTextReplaceItems &I) { return CanZoomDuration_Range(M, R, false, I); }),
              QStringLiteral("refused"));
    EXPECT_EQ(After(QStringLiteral(" | $ "),
                    [](const TVyx4SimpleBuffer &M, const TQvRange &R, TVyx4ABCTextReplaceItems &I) {
                        return CanZoomDuration_Range(M, R, false, I);
                    }),
              QStringLiteral("refused"));
}

TEST_F(PlanDialogEditsTest, BeamsBreakAfterTheNoteThatEndsEachGroupOfEighths)
{
    // Four eighths and six sixteenths, as the beam grouping dialog's sample; C joins the
    // beam to the next note, U breaks it. The list of groups starts again after its last,
    // and a beam breaks only where a group ends.
    const QString voice = QStringLiteral(" 1_ 2_ 3_ 4_ 5__ 6__ 7__ 1__ 2__ 3__ $ ");
    const struct
    {
        std::vector<int32_t> Groups;
        const char *Flags;
    } rows[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1}, "UUUUCUCUCU"},
        {{2}, "CUCUCCCUCC"},
        {{3, 3, 3}, "CCUCCCCUCC"},
        {{4}, "CCCUCCCCCC"},
        {{3, 2}, "CCUCCUCCCC"},
        {{1, 4}, "UCCCCUCUCC"},
        {{3, 4}, "CCUCCCCCCU"},
        {{2, 2, 3}, "CUCUCCCCCU"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Flags);
        const std::vector<int32_t> groups = row.Groups;
        const QString after =
            After(voice, [&groups](const TVyx4SimpleBuffer &M, const TQvRange &R, TVyx4ABCTextReplaceItems &I) {
                return CanSetUnderlineGroup_Range(M, R, groups, I);
            });
        const QStringList tokens = after.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(tokens.size(), 10) << after.toStdString();
        QString flags;
        for (int i = 0; i < 10; ++i)
            flags += tokens[i].contains(QStringLiteral("Unconnect")) ? u'U'
                     : tokens[i].contains(QStringLiteral("Connect")) ? u'C'
                                                                     : u'?';
        EXPECT_EQ(flags, QString::fromUtf8(row.Flags)) << after.toStdString();
    }
    // No groups, or a group of no length: refused.
    for (const std::vector<int32_t> &groups : {std::vector<int32_t>{}, std::vector<int32_t>{2, 0}})
        EXPECT_EQ(After(voice,
                        [&groups](const TVyx4SimpleBuffer &M, const TQvRange &R, TVyx4ABCTextReplaceItems &I) {
                            return CanSetUnderlineGroup_Range(M, R, groups, I);
                        }),
                  QStringLiteral("refused"));
}

TEST_F(PlanDialogEditsTest, BlackKeysAreRespeltInTheMainVoiceAndItsChordsButNotInGraceNotes)
{
    auto rewrite = [](TVyx4RewriteAccidentMode AMode, TVyx4RewriteAccidentData AData = {}) {
        TrecVyx4RewriteAccidentAttr attr;
        attr.Mode = AMode;
        attr.Data = AData;
        return [attr](const TVyx4SimpleBuffer &M, const TQvRange &R, TVyx4ABCTextReplaceItems &I) {
            return CanRewriteAccidental_Range(M, R, attr, I);
        };
    };
    const QString voice = QStringLiteral(" #1 b3 #4_ b7 [#5b7] {#1}#6 3 #3 $ ");
    EXPECT_EQ(After(voice, rewrite(rmAllFlat)), QStringLiteral(" b2 b3 b5_ b7 [b6b7] {#1}b7 3 #3 $ "));
    EXPECT_EQ(After(voice, rewrite(ramAllSharp)), QStringLiteral(" #1 #2 #4_ #6 [#5#6] {#1}#6 3 #3 $ "));
    // Only the pairs asked for: #1/b2 to flat, #6/b7 to sharp, the others as they are.
    EXPECT_EQ(After(voice, rewrite(rmCustom, {aditFlat, aditNoChange, aditNoChange, aditNoChange, aditSharp})),
              QStringLiteral(" b2 b3 #4_ #6 [#5#6] {#1}#6 3 #3 $ "));
    EXPECT_EQ(After(voice, rewrite(rmCustom)), QStringLiteral("refused"));
    EXPECT_EQ(After(QStringLiteral(" 1 3 0 | $ "), rewrite(rmAllFlat)), QStringLiteral("refused"));
}

} // namespace
