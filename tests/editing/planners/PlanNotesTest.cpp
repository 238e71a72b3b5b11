// Changing notes in place through the edit road: octaves, accidentals, durations, chord
// and grace pitches, transposing, articulations, and runs of notes turned into grace notes
// (which delete notes like a range deletion does).
#include "PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"

namespace {

using kvtest::PlanTest;

// Digit and octave are plain integers here, so the tests can write pitches as numbers. Octave 0 is
// the unmarked octave and 1 is the one written with a single "g": NotesPitch(2, 1) is the pitch
// that stands as "2g" in a voice.
TrecVyx4Pitch NotesPitch(int32_t ADigit, int32_t AOctave = 0, TVyx4Accidental AAccidental = ssNone)
{
    TrecVyx4Pitch p;
    p.Digit = TVyx4Digit(ADigit);
    p.Octave = TVyx4Octave(AOctave);
    p.Accidental = AAccidental;
    return p;
}

// A planner of one item at a basic index, as a planner of the fixture.
template <class TPlan>
PlanTest::TPlanner NotesOne(TPlan APlan)
{
    // The planner is captured by value because the returned function outlives this call. The item
    // is reset first, and it is handed to the list whatever the planner answers. An item left
    // behind by a refusing planner therefore reaches the fixture's rule that a refused plan holds
    // no items, instead of being hidden here.
    return [APlan](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        TrecVyx4ABCTextReplaceItem item;
        item.SetToInvalid();
        const bool ok = APlan(M, item);
        I.clear();
        ABC_TextReplaceItems_Add(I, item);
        return ok;
    };
}

class PlanNotesTest : public PlanTest
{
protected:
    // The voice after the plan, or "refused".
    QString After(const char *AVoice, const PlanTest::TPlanner &APlanner)
    {
        Compile(QString::fromUtf8(AVoice));
        // The caret is placed after the compile and before the plan, on the left side of the first
        // symbol. Planners with a fixed index ignore it; the caret forms that come through this
        // helper, such as the articulation toggle, work on symbol 0 because of it.
        SetCaret(0, false);
        // A refusal is turned into the text "refused", so a table row can name either the new
        // voice or a refusal in the same column. The voice is read after the edit, so it is the
        // text of the rebuilt score.
        return Edit(APlanner) ? Voice() : QStringLiteral("refused");
    }
};

TEST_F(PlanNotesTest, OctavesMoveTheWholeNoteOrNothing)
{
    // Both planners work on symbol 0, and the boolean is the direction: false goes up, true goes
    // down.
    auto up = NotesOne(
        [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) { return CanChangeNote_Octave(M, 0, false, I); });
    auto down = NotesOne(
        [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) { return CanChangeNote_Octave(M, 0, true, I); });
    // A "g" is one octave up and a "d" one down, and the two cancel, so "5d" moved up is a bare
    // "5". The mark goes before the duration suffix, as in "5g_". Grace pitches and all pitches of
    // a chord move along, so one pitch at the limit, as in "[15ggg]", refuses the whole note.
    const struct
    {
        const char *Voice;
        bool bDown;
        const char *After;
    } rows[] = {
        {" 5 $ ", false, " 5g $ "},
        {" 5_ $ ", false, " 5g_ $ "},
        {" 5d $ ", false, " 5 $ "},
        {" 5 $ ", true, " 5d $ "},
        {" {12}5 $ ", false, " {1g2g}5g $ "},
        {" [135] $ ", false, " [1g3g5g] $ "},
        // The top octave, a chord with a pitch there, rests and drums stay.
        {" 5ggg $ ", false, "refused"},
        {" [15ggg] $ ", false, "refused"},
        {" 5ddd $ ", true, "refused"},
        {" 0 $ ", false, "refused"},
        {" | $ ", false, "refused"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Voice);
        EXPECT_EQ(After(row.Voice, row.bDown ? down : up), QString::fromUtf8(row.After));
    }
}

TEST_F(PlanNotesTest, AccidentalsAreSetOnPlainNotesAndCycleFromTheFirst)
{
    // The range is a start and a count, so (0, 3) takes the three symbols before the closing
    // Return. The capture is by value since the planner is used after this function returns.
    auto set = [](TVyx4Accidental A) {
        return [A](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanChangeNote_SetAccidental_Range(M, TQvRange::Create(0, 3), A, I);
        };
    };
    // Symbols that are no plain note are passed over rather than refusing the range: the chord
    // stays as it is while 5 and 6 change. The plan is refused when no symbol of the range can
    // change, as with a chord, a rest and a barline below.
    EXPECT_EQ(After(" 5 6_ [13] $ ", set(ssSharp)), QStringLiteral(" #5 #6_ [13] $ "));
    EXPECT_EQ(After(" 5 6_ 0 $ ", set(ssNatural)), QStringLiteral(" #b5 #b6_ 0 $ "));
    EXPECT_EQ(After(" [13] 0 | $ ", set(ssSharp)), QStringLiteral("refused"));
    // The toggle reads the first plain note of the selection: sharp, flat, natural, none.
    auto toggle = [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanChangeNote_ToggleAccidental_CaretOrSelection(M, I);
    };
    Compile(QStringLiteral(" 0 5 b6 $ "));
    // The selection runs from the left of symbol 0 to the right of symbol 2, so it holds the rest,
    // 5 and b6. The rest has no accidental to read, so 5 decides.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{2, true});
    // All notes take the step found for the first one instead of going round on their own. 5 has
    // none, so the step is a sharp, and b6 becomes #6 rather than the natural that would follow
    // its own flat. The loop sets no new selection, so it also needs the selection to outlast each
    // edit.
    const char *steps[] = {" 0 #5 #6 $ ", " 0 b5 b6 $ ", " 0 #b5 #b6 $ ", " 0 5 6 $ "};
    for (const char *step : steps) {
        ASSERT_TRUE(Edit(toggle));
        EXPECT_EQ(Voice(), QString::fromUtf8(step));
    }
}

TEST_F(PlanNotesTest, ADurationReplacesOnlyTheSuffix)
{
    auto set = [](TVyx4Duration D) {
        return [D](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanChangeNote_SetDuration_Range(M, TQvRange::Create(0, 2), D, I);
        };
    };
    // The underscore is the duration and goes with the change to a quarter, while the slur marks
    // around the notes and the spacing block {C:1.5} after 6 are kept.
    EXPECT_EQ(After(" (5_ 6{C:1.5}) $ ", set(sd4th)), QStringLiteral(" (5 6{C:1.5}) $ "));
    EXPECT_EQ(After(" 5 | $ ", set(sd8th)), QStringLiteral(" 5_ | $ "));
    // The caret form needs neither a selection nor a highlight.
    Compile(QStringLiteral(" 5 6 $ "));
    SetCaret(1, false);
    // The highlight stands on 5 while the caret is at 6. The same planner is tried twice, so the
    // highlight alone makes the difference between the refusal and the change of 6.
    Model->InternalStatus.Highlight.InitializeToBasic(0);
    auto caret = NotesOne([](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanChangeNote_SetDuration_Caret(M, sd8th, I);
    });
    EXPECT_FALSE(Edit(caret));
    Model->InternalStatus.Highlight.Clear();
    ASSERT_TRUE(Edit(caret));
    EXPECT_EQ(Voice(), QStringLiteral(" 5 6_ $ "));
}

TEST_F(PlanNotesTest, ChordAndGracePitchesComeAndGoWithinTheirLimits)
{
    // One planner both adds and removes: a pitch the chord already holds is taken out, and one it
    // lacks is added. So 3 makes "[13]" out of "1" and "[15]" out of "[135]", where the remaining
    // pitches keep their order.
    auto chord = [](TrecVyx4Pitch P) {
        return NotesOne([P](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
            return CanChangeNote_AddOrRemoveChordPitch(M, 0, P, I);
        });
    };
    auto grace = [](TrecVyx4Pitch P) {
        return NotesOne([P](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
            return CanChangeNote_AddOrRemoveGracePitch(M, 0, P, I);
        });
    };
    EXPECT_EQ(After(" 1 $ ", chord(NotesPitch(3))), QStringLiteral(" [13] $ "));
    EXPECT_EQ(After(" [135] $ ", chord(NotesPitch(3))), QStringLiteral(" [15] $ "));
    // The only pitch stays; the ninth is refused.
    EXPECT_EQ(After(" 1 $ ", chord(NotesPitch(1))), QStringLiteral("refused"));
    // This chord holds eight pitches already. 2g is not among them, so the call would be an
    // addition and make nine.
    EXPECT_EQ(After(" [12345671g] $ ", chord(NotesPitch(2, 1))), QStringLiteral("refused"));
    EXPECT_EQ(After(" 1 $ ", chord(NotesPitch(2, 1))), QStringLiteral(" [12g] $ "));
    // With the same-pitch option a pitch may stand twice.
    Compile(QStringLiteral(" [13] $ "));
    DocOptions().Param_Chord.bEnableSamePitch = true; // read from the document at every build
    ASSERT_TRUE(Edit(chord(NotesPitch(3))));
    EXPECT_EQ(Voice(), QStringLiteral(" [133] $ "));
    // Grace pitches: the last one given again goes; the ninth is refused.
    EXPECT_EQ(After(" 5 $ ", grace(NotesPitch(3))), QStringLiteral(" {3}5 $ "));
    // A grace group is a sequence, so the last pitch decides and not mere presence: 3 ends {43}
    // and is removed. In the row with eight pitches, 2 is in the group but 1 stands last, so the
    // call counts as an addition and is refused.
    EXPECT_EQ(After(" {43}5 $ ", grace(NotesPitch(3))), QStringLiteral(" {4}5 $ "));
    EXPECT_EQ(After(" {3}5 $ ", grace(NotesPitch(3))), QStringLiteral(" 5 $ "));
    EXPECT_EQ(After(" {12345671}5 $ ", grace(NotesPitch(2))), QStringLiteral("refused"));
}

TEST_F(PlanNotesTest, TransposingChangesADrumCharacterOnlyWhenItStandsAlone)
{
    // The offset counts scale digits and not semitones: 1 to 2 and 3 to 4 are both one step, and 7
    // goes on to 1 of the next octave. Rests stay as they are, and so does the grace group {2} in
    // the first row, unlike in an octave change.
    auto transpose = [](TQvRange R, int32_t AOffset) {
        return [R, AOffset](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanTranspose_Range(M, R, AOffset, false, I);
        };
    };
    EXPECT_EQ(After(" 1 [35] 0 {2}6 $ ", transpose(TQvRange::Create(0, 4), 1)), QStringLiteral(" 2 [46] 0 {2}7 $ "));
    EXPECT_EQ(After(" 7 $ ", transpose(TQvRange::Create(0, 1), 1)), QStringLiteral(" 1g $ "));
    // Alone in the range, the drum character moves by its code, 0041 to 0042 or 0040. With a note
    // beside it, as in the last row, the note is transposed and the character is left alone.
    EXPECT_EQ(After(" x\\x0041 $ ", transpose(TQvRange::Create(0, 1), 1)), QStringLiteral(" x\\x0042 $ "));
    EXPECT_EQ(After(" x\\x0041 $ ", transpose(TQvRange::Create(0, 1), -1)), QStringLiteral(" x\\x0040 $ "));
    EXPECT_EQ(After(" x\\x0041 1 $ ", transpose(TQvRange::Create(0, 2), 1)), QStringLiteral(" x\\x0041 2 $ "));
}

TEST_F(PlanNotesTest, SevenArticulationTogglesReturnToNone)
{
    Compile(QStringLiteral(" 5 $ "));
    SetCaret(0, false);
    // The steps are taken in order on one score, each toggle starting from the result of the one
    // before. The seventh removes the articulation, so an eighth would begin the round again.
    const char *steps[] = {"{BoYin}5", "{ZhongYin}5", "{DunYin}5", "{BaoChiYin}5", "{YanYin}5", "{ChanYin}5", "5"};
    auto toggle = NotesOne([](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
        return CanChangeNote_ToggleArticulation_Caret(M, I);
    });
    for (const char *step : steps) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(Edit(toggle));
        // The comparison collapses spaces, so a step is judged by its tokens and not by the blanks
        // the edit leaves around them.
        EXPECT_EQ(Voice().simplified(), QString::fromUtf8(step) + QStringLiteral(" $"));
    }
    // DunYin2 is not one of the steps above, so there is no next step to go to and the toggle
    // clears it. Two articulations on one note are refused, since the round has one current value.
    EXPECT_EQ(After(" {DunYin2}5 $ ", toggle).simplified(), QStringLiteral("5 $"));
    EXPECT_EQ(After(" {DunYin,BoYin}5 $ ", toggle), QStringLiteral("refused"));
}

TEST_F(PlanNotesTest, ArticulationsAreAddedOnceAndChangedThroughTheirSymbol)
{
    // The flag says what happens when the note has the articulation already: with false the plan
    // is refused, with true it is removed. When the note lacks it, it is added behind those
    // present, as in {ChanYin,DunYin}.
    auto add = [](bool bRemove) {
        return [bRemove](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanAddArticulation_CaretOrSelection(M, mfsaDunYin, bRemove, I);
        };
    };
    EXPECT_EQ(After(" 5 $ ", add(false)).simplified(), QStringLiteral("{DunYin}5 $"));
    EXPECT_EQ(After(" {ChanYin}5 $ ", add(false)).simplified(), QStringLiteral("{ChanYin,DunYin}5 $"));
    EXPECT_EQ(After(" {DunYin}5 $ ", add(false)), QStringLiteral("refused"));
    EXPECT_EQ(After(" {DunYin}5 $ ", add(true)).simplified(), QStringLiteral("5 $"));
    // Through the highlighted articulation symbol: changed, then removed.
    for (TVyx4SymbolEditType type : {setChange, setRemove}) {
        Compile(QStringLiteral(" {ChanYin,DunYin}5 $ "));
        // The attach index is looked up in the built model instead of being written down, and the
        // first articulation found is kept. The checks below show which one that is: DunYin
        // survives both edits, so ChanYin is the one highlighted.
        int32_t attach = -1;
        for (int32_t k = 0; k < Model->Attach_GetCount(); ++k)
            if (Model->Attach_IsArticulation(k) && attach < 0)
                attach = k;
        ASSERT_GE(attach, 0);
        Model->InternalStatus.Highlight.InitializeToAttach(attach);
        // The planner writes the highlight to set here, so the variable is captured by reference
        // and must live until the edit has run.
        TrecVyx4Highlight next;
        auto plan = NotesOne([type, &next](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
            return CanChangeOrRemoveArticulation_Highlight(M, type, mfsaYanYin, I, next);
        });
        ASSERT_TRUE(Edit(plan));
        EXPECT_TRUE(next.IsEmpty());
        EXPECT_TRUE(Voice().contains(QStringLiteral("DunYin")));
        // The new name may stand last in the braces or before a comma, so both spellings are
        // looked for. A removal must show neither, which is why the result is compared with the
        // edit type.
        EXPECT_EQ(Voice().contains(QStringLiteral("YanYin}")) || Voice().contains(QStringLiteral("YanYin,")),
                  type == setChange);
    }
}

// ---------------------------------------------------------------------------------
// Grace conversions

PlanTest::TPlanner NotesToGraceSelection()
{
    return [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return CanConvertRangeToGrace_Selection(M, I, S);
    };
}

TEST_F(PlanNotesTest, SelectedNotesBecomeTheGraceGroupOfTheNextNote)
{
    Compile(QStringLiteral(" 12 3 $ "));
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{1, true});
    ASSERT_TRUE(Edit(NotesToGraceSelection()));
    EXPECT_EQ(Voice(), QStringLiteral(" {12}3 $ "));
    // The run is gone as symbols of its own, so note 3 is now symbol 0 and the caret stands at its
    // right side. What remains is that note and the closing Return.
    EXPECT_EQ(Caret().BasicIndex, 0);
    EXPECT_TRUE(Caret().bRight);
    EXPECT_EQ(Model->Basic_GetCount(), 2);
    // Within one token, too; an empty selection at a note clears its group.
    Compile(QStringLiteral(" 123 $ "));
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{1, true});
    ASSERT_TRUE(Edit(NotesToGraceSelection()));
    EXPECT_EQ(Voice(), QStringLiteral(" {12}3 $ "));
    SetCaret(0, false);
    ASSERT_TRUE(Edit(NotesToGraceSelection()));
    EXPECT_EQ(Voice(), QStringLiteral(" 3 $ "));
}

TEST_F(PlanNotesTest, AGraceConversionRefusesWhatIsNoRunOfPlainNotes)
{
    auto toGrace = [](TQvRange R) {
        return [R](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanConvertRangeToGrace(M, R, I);
        };
    };
    EXPECT_EQ(After(" 1 2_ 3 $ ", toGrace(TQvRange::Create(0, 2))), QStringLiteral("refused")); // two durations
    EXPECT_EQ(After(" [13] 3 $ ", toGrace(TQvRange::Create(0, 1))), QStringLiteral("refused")); // a chord
    EXPECT_EQ(After(" 1 2 | 3 $ ", toGrace(TQvRange::Create(0, 2))), QStringLiteral("refused"));  // no note after
    EXPECT_EQ(After(" 1 | 3 $ ", toGrace(TQvRange::Create(0, 2))), QStringLiteral("refused"));    // a barline inside
    // The run would give a grace group of nine pitches, one over the eight allowed when pitches
    // are added one by one.
    EXPECT_EQ(After(" 123456712 3 $ ", toGrace(TQvRange::Create(0, 9))), QStringLiteral("refused")); // nine notes
}

TEST_F(PlanNotesTest, AGraceConversionTakesTheOtherMarksOfArcsCrossingTheRange)
{
    // The run's notes go as a range deletion takes them: a slur ending inside loses its
    // start, so no mark is left to pair with another note.
    auto toGrace = [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        // The range takes notes 3 and 4. The slur from 1 ends on 4, inside the run, so its opening
        // mark on 1 must go too. The slur over 6 and 7 does not touch the range and is the one arc
        // left in the model.
        return CanConvertRangeToGrace(M, TQvRange::Create(2, 2), I);
    };
    EXPECT_EQ(After(" (1 2 3 4) 5 (6 7) $ ", toGrace), QStringLiteral(" 1 2 {34}5 (6 7) $ "));
    EXPECT_EQ(Model->ArcInfoArray.size(), 1u);
    auto toRightGrace = [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanConvertRangeToRightGrace(M, TQvRange::Create(1, 2), I);
    };
    // The slur over 2 and 3 lies wholly inside the run and goes with it, while the closing mark on
    // 4 stays as written. The compared part is the first eight characters, which is the whole of "
    // 1 4) $ ".
    EXPECT_EQ(After(" 1 (2 3) 4) $ ", toRightGrace).left(8), QStringLiteral(" 1 4) $ ").left(8));
    EXPECT_EQ(After(" 1 2 3 (4 5) $ ", toRightGrace), QStringLiteral(" 1 (4 5) $ "));
    // The right grace hangs on the note before as an attachment.
    ASSERT_EQ(Model->Attachments_GetCount(), 1);
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{0}));
}

TEST_F(PlanNotesTest, AGraceConversionMovesTheAttachmentsAfterTheRun)
{
    // Anchors are written from one and read back from zero, so "@@4" is index 3. Two notes then
    // stop being symbols, and note 4 with its attachment becomes index 1.
    Compile(QStringLiteral(" 1 2 3 4 $ "), {QStringLiteral("Often@@4(0.00,0.00) = HuanQi, {}")});
    ASSERT_EQ(AttachmentAnchors(), (std::vector<int32_t>{3}));
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{1, true});
    ASSERT_TRUE(Edit(NotesToGraceSelection()));
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{1}));
}

TEST_F(PlanNotesTest, AGraceConversionKeepsTheLyricsAfterTheRunOnTheirNotes)
{
    ViewStatus().LyricLockMode = llmYes;
    QString text = kvtest::PlanDocText(QStringLiteral(" 1 2 3 4 5 $ "));
    text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\rW1: a b c d e\r"));
    CompileText(text);
    // The run is notes 2 and 3, whose lyrics are b and c. With the lyrics locked these two must go
    // from the verse as well; otherwise b would slide onto note 4.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanConvertRangeToGrace(M, TQvRange::Create(1, 2), I);
    }));
    // "d" and "e" stay on 4 and 5, now the second and third notes.
    const TrecVyx4SymbolPureLyricData d = Model->Lyric_GetPureLyricData(
        Model->Basic_GetSymbol(1)->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.at(0));
    EXPECT_EQ(d.Text, QStringLiteral("d"));
    ViewStatus().LyricLockMode = llmAuto;
}

TEST_F(PlanNotesTest, TheDrumPreviewAppliesThePlanToTheTextOrLeavesIt)
{
    const QString voice = QStringLiteral("1 2 3");
    const QString preview = ABCText_ConvertNoteToDrum_ForPreview(voice, 1, QStringLiteral("0X"));
    EXPECT_EQ(preview, QStringLiteral("1 0 X"));
    // An index past the last note gives the voice back unchanged, and an empty voice stays empty,
    // so the preview always has a text to show.
    EXPECT_EQ(ABCText_ConvertNoteToDrum_ForPreview(voice, 7, QStringLiteral("0")), voice);
    EXPECT_EQ(ABCText_ConvertNoteToDrum_ForPreview(QString(), 0, QStringLiteral("0")), QString());
}

} // namespace
