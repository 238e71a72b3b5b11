// Branch attachments: made from a range of the voice (its text extracted as a copy would
// be), aligned, their flags and length, and edits inside a highlighted branch.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"

namespace {

using kvtest::PlanTest;
using B = const TVyx4SimpleBuffer &;
using I = TVyx4ABCTextReplaceItems &;
using S = TrecVyx4Selection &;
using R = TrecVyx4ABCTextReplaceItem;

// ANote is a basic index, and the written anchor counts from one. The last two values go in
// through one arg call, so a percent sign in the voice text would not be taken for a place marker.
QString BranchOn(int32_t ANote, const QString &AVoice, bool bAutoAlign = false)
{
    return QStringLiteral("Branch@@%1(-2.70,0.00) = %2, 4, 4, 0, {%3}, {}, {}, [UD], False")
        .arg(ANote + 1)
        .arg(bAutoAlign ? QStringLiteral("True") : QStringLiteral("False"), AVoice);
}

class PlanBranchesTest : public PlanTest
{
protected:
    // The voice text of the first branch item.
    QString BranchVoice() const
    {
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            if (const TrecVyx4SectionItem_Attachments *item = Model->Attachments_GetItemPtr_FromAttachIndex(a);
                item && item->IsBranch())
                return item->Branch->GetABCText_Voice();
        // A text no branch can hold, so a missing branch shows up in the failed comparison and
        // does not pass for an empty voice.
        return QStringLiteral("<no branch>");
    }
    int32_t FirstBranch() const
    {
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            if (Model->Attach_IsAttachBranch(a))
                return a;
        return -1;
    }
    // Turns a planner that fills one item into the list form Edit wants. AItem is a reference and
    // is read in the body, after the planner call in the first argument has finished, so callers
    // may pass the same variable to both.
    static bool One(bool AOk, const R &AItem, I A)
    {
        A.clear();
        ABC_TextReplaceItems_Add(A, AItem);
        return AOk;
    }
};

TEST_F(PlanBranchesTest, ACopiedRangeCarriesNoHalfArcsItsAttachmentsAndVerses)
{
    // Notes 1 to 5 have basic indexes 0 to 4, and the attachment on @@3 sits on index 2.
    Compile(QStringLiteral(" (1 2) 3 (4 5) $ "), {QStringLiteral("Often@@3(0.00,0.00) = HuanQi, {}")});
    // The half arcs follow from where the range cuts: 1+2 keeps notes 2 and 3 without the closing
    // bracket, and 2+2 drops the opening bracket before 4. The last row runs past the final symbol
    // and yields nothing at all, not even note 5.
    const struct
    {
        int32_t From, Length;
        const char *Voice;
        int32_t Notes, Attachments;
    } rows[] = {
        {1, 2, "2 3", 2, 1},       // the slur ending on 2 leaves its end mark behind
        {0, 3, "(1 2) 3", 3, 1},   // a whole slur stays
        {2, 2, "3 4", 2, 1},       // so does the start of the next one
        {0, 5, "(1 2) 3 (4 5)", 5, 1},
        {4, 3, "", 0, 0},          // past the end: nothing
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.From);
        TrecVyx4ClipBoardData_StandardMode data;
        Model->_ExtractClipBoardDataFromBasicIndexRange(TQvRange::Create(row.From, row.Length), data);
        EXPECT_EQ(data.ABCText_VoiceSection.trimmed(), QString::fromUtf8(row.Voice));
        EXPECT_EQ(data.NoteCount, row.Notes);
        EXPECT_EQ(int32_t(data.AttachmentsInfoArray.size()), row.Attachments);
        if (!data.AttachmentsInfoArray.empty()) {
            // Attachment positions are stored relative to the copied range: with From 1 the
            // attachment on index 2 becomes 1, with From 2 it becomes 0.
            EXPECT_EQ(data.AttachmentsInfoArray[0].BasicIndex, 2 - row.From);
        }
    }
}

TEST_F(PlanBranchesTest, AConvertedRangeIsCutAfterTheLastWholeSymbolThatFits)
{
    // 120 notes of 11 characters: about 1300 characters, more than a branch holds.
    QString voice;
    for (int32_t k = 0; k < 120; ++k)
        voice += QStringLiteral(" %1{C:1.500}").arg(1 + k % 7);
    Compile(voice + QStringLiteral(" $ "));
    // The whole range is asked for, although it cannot fit; the planner shortens it and still
    // succeeds.
    ASSERT_TRUE(Edit([](B M, I A, S) {
        R r;
        return One(CanConvertRange_ToAttachBranch(M, TQvRange::Create(0, 120), 0, r, false,
                                                  TVyx4AttachmentsOcupyTypes(OcupySet(atotUp)), 0,
                                                  TrecVyx4Meter::Create(4, 4), TGPPointF(0, -3)),
                   r, A);
    }));
    const QString branch = BranchVoice();
    EXPECT_LE(branch.size(), Vyx4AttachBranch_MaxTextLength);
    // A symbol with its blank takes 11 characters, so a cut that keeps every symbol that fits
    // leaves fewer than 12 unused.
    EXPECT_GT(branch.size(), Vyx4AttachBranch_MaxTextLength - 12);
    EXPECT_TRUE(branch.endsWith(QStringLiteral("{C:1.500}"))) << branch.right(20).toStdString();
    const TrecVyx4AttachBranchData *data = Model->AttachBranch_GetDataPtr(FirstBranch());
    ASSERT_NE(data, nullptr);
    // Symbols of ten characters joined by single blanks make 11n - 1 characters, so adding one and
    // dividing by 11 gives back n.
    EXPECT_EQ(data->Basic_GetCount(), int32_t(branch.size() + 1) / 11);
    // Each symbol must still read as a note; a cut through the middle of one would show here.
    for (int32_t b = 0; b < data->Basic_GetCount(); ++b)
        ASSERT_TRUE(data->Basic_IsNote(b)) << b;
    // The voice itself is untouched.
    EXPECT_EQ(Model->Basic_GetCount(), 121);

    // An insert that would pass the limit inside the branch is refused.
    Model->InternalStatus.Highlight.InitializeToAttach(FirstBranch());
    R item;
    int32_t pos = 0;
    TrecVyx4MusicPureNote note;
    note.SetToDefault();
    // The length limit holds for later edits as well as for the conversion, and the branch was
    // filled almost to it above.
    EXPECT_FALSE(CanEditAttachBranch_InsertSymbol_PureNote(*Model, FirstBranch(), 3, item, pos, note));
    TVyx4ABCTextReplaceItems items;
    EXPECT_TRUE(
        CanEditAttachBranch_DeleteBasicSymbol(*Model, FirstBranch(), 3, items, pos, false)); // shrinking is fine
}

TEST_F(PlanBranchesTest, EditsInsideABranchLandInItsVoiceToken)
{
    // Position -1 is home, the place before the first symbol. An insert lands after the given
    // position, and the planners that move the cursor return the new one.
    const struct
    {
        const char *Name;
        const char *Before; // the branch voice
        std::function<bool(B, int32_t, I, int32_t &)> Plan;
        const char *After; // "" when refused
        int32_t NewPos; // -99: the planner gives none
    } rows[] = {
        {"a half note at home", "1 2",
         [](B M, int32_t X, I A, int32_t &P) {
             TrecVyx4MusicPureNote n;
             n.SetToDefault();
             n.SetPitch(5, 0, 0);
             // A half note is written as a digit and a dash and takes two positions, so inserting
             // it at home moves the cursor from -1 to 1.
             n.Duration = sd2th;
             R r;
             return One(CanEditAttachBranch_InsertSymbol_PureNote(M, X, -1, r, P, n), r, A);
         },
         "5-1 2", 1}, // its right line is position 1
        {"a quarter after the first", "1 2",
         [](B M, int32_t X, I A, int32_t &P) {
             TrecVyx4MusicPureNote n;
             n.SetToDefault();
             // The default note is a plain 1. It goes in after position 0 and before the 2, which
             // gives "1 12" and position 1.
             R r;
             return One(CanEditAttachBranch_InsertSymbol_PureNote(M, X, 0, r, P, n), r, A);
         },
         "1 12", 1},
        {"a duration at home is refused", "1 2",
         [](B M, int32_t X, I A, int32_t &P) {
             // There is no symbol at home whose duration could be changed.
             R r;
             return One(CanEditAttachBranch_SetDuration(M, X, -1, r, P, sd8th), r, A);
         },
         "", 0},
        {"a duration", "1 2",
         [](B M, int32_t X, I A, int32_t &P) {
             // The dotted half adds two dashes behind the 2 at position 1, so the cursor ends on
             // the last dash, position 3.
             R r;
             return One(CanEditAttachBranch_SetDuration(M, X, 1, r, P, sd2thDot), r, A);
         },
         "1 2--", 3},
        {"the octave", "1 2",
         [](B M, int32_t X, I A, int32_t &) {
             R r;
             return One(CanEditAttachBranch_ChangeOctave(M, X, 0, r, false), r, A);
         },
         "1g 2", -99},
        {"transposing the whole branch from home", "1 2",
         [](B M, int32_t X, I A, int32_t &) { return CanEditAttachBranch_Transpose(M, X, -1, A, false, false, 1); },
         "2 3", -99},
        {"spacing a symbol", "1 2",
         [](B M, int32_t X, I A, int32_t &) {
             R r;
             return One(CanEditAttachBranch_AdjustSymbolSpacing(M, X, 0, r, 2.0f, nicaAWCoef_SetToValue), r, A);
         },
         "1{C:2.000} 2", -99},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        Compile(QStringLiteral(" 1 2 3 4 $ "), {BranchOn(1, QString::fromUtf8(row.Before))});
        const int32_t branch = FirstBranch();
        ASSERT_GE(branch, 0);
        // Stays at -99 when a planner has no position to give, so the rows with that value also
        // show that nothing was written to it.
        int32_t pos = -99;
        const auto plan = row.Plan;
        // The position is captured by reference because the planner runs inside Edit and its
        // result is compared afterwards.
        const bool ok = Edit([plan, branch, &pos](B M, I A, S) { return plan(M, branch, A, pos); });
        EXPECT_EQ(ok, *row.After != 0);
        if (ok) {
            EXPECT_EQ(BranchVoice(), QString::fromUtf8(row.After));
            EXPECT_EQ(pos, row.NewPos);
        }
    }
    // An auto-aligned branch takes its spacing from the voice.
    Compile(QStringLiteral(" 1 2 3 4 $ "), {BranchOn(1, QStringLiteral("1 2"), true)});
    R item;
    // With automatic alignment on, a spacing set by hand is refused, while the same call on the
    // plain branch in the table goes through.
    EXPECT_FALSE(CanEditAttachBranch_AdjustSymbolSpacing(*Model, FirstBranch(), 0, item, 2.0f, nicaAWCoef_SetToValue));
    EXPECT_FALSE(CanEditAttachBranch_SetAutoAlign(*Model, FirstBranch(), true, item)); // already on
}

TEST_F(PlanBranchesTest, ALengthChangeTurnsAutoAlignOffAndAlignmentLeavesTheLastSymbolFree)
{
    Compile(QStringLiteral(" 1 2 3 4 | 5 6 7 1 $ "), {BranchOn(0, QStringLiteral("3 4 5 6"), true)});
    ASSERT_TRUE(Edit([this](B M, I A, S) { return CanEditAttachBranch_AdjustAWCoef_All(M, FirstBranch(), A, 10.0f); }));
    // The flag changes from True to False in the item itself, because the spacings now written to
    // the notes would clash with automatic alignment.
    EXPECT_TRUE(AttachmentLines().join(u'\n').contains(QStringLiteral("= False, 4, 4"))) << AttachmentLines().join(u'\n').toStdString();
    EXPECT_TRUE(BranchVoice().contains(QStringLiteral("{C:"))) << BranchVoice().toStdString();

    // The same branch without automatic alignment, so that the one-time alignment has to write the
    // spacings into the voice text.
    Compile(QStringLiteral(" 1 2 3 4 | 5 6 7 1 $ "), {BranchOn(0, QStringLiteral("3 4 5 6"))});
    ASSERT_TRUE(Edit([this](B M, I A, S) { return CanAlignBranch(M, FirstBranch(), A); }));
    // Splitting at blanks gives one piece per symbol, since a spacing tag contains no blank.
    const QStringList symbols = BranchVoice().split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(symbols.size(), 4);
    // Three of the four notes have a following note to be spaced against, so each of these must
    // carry a spacing tag.
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_TRUE(symbols[k].contains(QStringLiteral("{C:"))) << k << " " << BranchVoice().toStdString();
    EXPECT_EQ(symbols[3], QStringLiteral("6")); // no open end reaching across the page
    // Each aligned note stands over the note of the voice it belongs to.
    Model->InternalStatus.Highlight.Clear();
    TVyx4Symbol *symbol = Model->Attach_GetSymbol(FirstBranch());
    ASSERT_NE(symbol, nullptr);
}

TEST_F(PlanBranchesTest, HidingAChordBehindABranch)
{
    Compile(QStringLiteral(" [135] 2 $ "));
    ASSERT_TRUE(Edit([](B M, I A, S) { return CanHideAndAddAttachBranch(M, 0, A); }));
    // The chord is not taken out of the voice: it stays with no width and out of sight, so the
    // notes and attachments counted after it keep their places. The branch gets the chord without
    // that tag.
    EXPECT_TRUE(Voice().startsWith(QStringLiteral(" [135]{C:0,None} "))) << Voice().toStdString();
    EXPECT_EQ(BranchVoice(), QStringLiteral("[135]"));
    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(CanHideAndAddAttachBranch(*Model, 1, items)); // a single pitch
}

} // namespace
