/*
 * Answers the note-editing commands by reporting each as not built and returning false. Each
 * method hands its full name to KvReportNotBuilt as a literal, and that report and the result are
 * all a caller gets. The methods share no state, do not call one another and need no order of
 * calls. None of them reads its arguments; the casts to void mark the named ones as unused, so the
 * compiler does not warn about them.
 */
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"

// Raising and lowering take the same path: bDecrease has no effect on the report or on the result.
bool TFormVyx4Main_Commands::Operation_ChangeNote_Octave(bool bDecrease)
{
    (void)bDecrease;
    // QStringLiteral accepts only a string literal, because it builds the QString data at compile
    // time. That is why class and member stand together in one string here, and why a const char
    // pointer could not be passed in its place.
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_Octave"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleAccidental_CaretOrSelection()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_ToggleAccidental_CaretOrSelection"));
    return false;
}

// bOnlyCalc does not silence the method. A call that only asks whether the command is available
// reports just as a real one does, once per call.
bool TFormVyx4Main_Commands::Operation_ChangeNote_SetAccidental_CaretOrSelection(TVyx4Accidental NewValue, bool bOnlyCalc)
{
    (void)NewValue;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_SetAccidental_CaretOrSelection"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleArticulation()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_ToggleArticulation"));
    return false;
}

// NewPitch is neither read nor stored, so the referenced pitch has to live no longer than the
// call.
bool TFormVyx4Main_Commands::Operation_ChangeNote_Pitch_Selection(const TrecVyx4Pitch &NewPitch)
{
    (void)NewPitch;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_Pitch_Selection"));
    return false;
}

// Independent of the CaretOrSelection form below: neither calls the other, so the reported name
// tells which of the two was asked for.
bool TFormVyx4Main_Commands::Operation_ChangeNote_SetDuration_Caret(TVyx4Duration NewDuration)
{
    (void)NewDuration;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_SetDuration_Caret"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_SetDuration_CaretOrSelection(TVyx4Duration NewDuration)
{
    (void)NewDuration;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_SetDuration_CaretOrSelection"));
    return false;
}

// All four combinations of bPrev and bDetail end in the same report and the same false.
bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail)
{
    (void)bPrev;
    (void)bDetail;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_ToggleDuration_Caret"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleRightDot_CaretOrSelection()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_ToggleRightDot_CaretOrSelection"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleRightline_CaretOrSelection()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_ToggleRightline_CaretOrSelection"));
    return false;
}

// Offset is not checked against a range. Zero, negative and large values all reach the report,
// with bSemitone true or false.
bool TFormVyx4Main_Commands::Operation_Transpose_CaretOrSelection_WithoutDialog(int32_t Offset, bool bSemitone)
{
    (void)Offset;
    (void)bSemitone;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_Transpose_CaretOrSelection_WithoutDialog"));
    return false;
}

// Count is not looked at, so zero or a negative number is handled like any other value.
bool TFormVyx4Main_Commands::Operation_SetUnderline_CaretOrSelection(int32_t Count)
{
    (void)Count;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_SetUnderline_CaretOrSelection"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeNote_ToggleUnderline_Caret"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleUnderline_Selection(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleUnderline_Selection"));
    return false;
}

// Does not pass the work on to the caret or the selection form above, so one call makes one
// report, under this method's own name.
bool TFormVyx4Main_Commands::Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleUnderline_CaretOrSelection"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleUnderlineConnect_Caret()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleUnderlineConnect_Caret"));
    return false;
}

// As with the other methods that take bOnlyCalc, asking and applying cannot be told apart by the
// result: both give false.
bool TFormVyx4Main_Commands::Operation_SetUnderlineConnectType(TVyx4UnderlineConnectType NewValue, bool bOnlyCalc)
{
    (void)NewValue;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_SetUnderlineConnectType"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleDVGroup_Caret()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleDVGroup_Caret"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleDVGroup_Selection()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleDVGroup_Selection"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleDVGroup_CaretOrSelction()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleDVGroup_CaretOrSelction"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleDVGroup_CaretOrSelction()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleDVGroup_CaretOrSelction"));
    return false;
}

// No dialog is opened here despite the name. The false is the same value Operation_EditTitleBlock
// returns when its dialog is not accepted, so a caller cannot tell the two cases apart by the
// result alone.
bool TFormVyx4Main_Commands::Operation_SetPitchesOfRightGrace_Caret_WithDialog()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_SetPitchesOfRightGrace_Caret_WithDialog"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_SetPitchesOfChord_Caret_WithDialog()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_SetPitchesOfChord_Caret_WithDialog"));
    return false;
}

// Reports straight away without looking for a selection first, so the result is the same with an
// empty one.
bool TFormVyx4Main_Commands::Operation_SetUnderlineGroup_Selection_WithDialog()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_SetUnderlineGroup_Selection_WithDialog"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_Transpose_Selection_WithDialog_Semitone()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_Transpose_Selection_WithDialog_Semitone"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_RewriteAccidental_Selection_WithDialog()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_RewriteAccidental_Selection_WithDialog"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ZoomDuration_Selection_WithDialog()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ZoomDuration_Selection_WithDialog"));
    return false;
}

// Does not look at the caret or the selection, so the outcome does not depend on which of them is
// active.
bool TFormVyx4Main_Commands::Operation_AddLongRest_CaretOrSelection()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddLongRest_CaretOrSelection"));
    return false;
}
