// In-place editing of a branch attachment: the edit position walks through the branch's
// symbols, and every edit is planned on the branch's voice text and applied to the score.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"

namespace {

// Returns nothing, which suits this file because some of the members below are void. The bool ones
// add their own return false after the call.
void CommandsWithinSymbol_NotBuilt(const char *AMember)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
}

} // namespace

// Switching on and switching off both end in the report, and no state is kept. As the method is
// void, a caller has no result that tells it editing did not start.
void TFormVyx4Main_Commands::WithinSymbolEdit_SetEnabled(bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_SetEnabled");
}

void TFormVyx4Main_Commands::WithinSymbolEdit_ShowDialog()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ShowDialog");
}

// None of the three numbers or the duration is checked or read, so values out of range give the
// same false as valid ones.
bool TFormVyx4Main_Commands::WithinSymbolEdit_InsertNote(int32_t, int32_t, int32_t, TVyx4Duration)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_InsertNote");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_InsertBarline()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_InsertBarline");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_InsertAccompMarker(bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_InsertAccompMarker");
    return false;
}

// The flag is ignored, so both of its values act alike and no symbol is removed.
bool TFormVyx4Main_Commands::WithinSymbolEdit_DeleteSymbol(bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_DeleteSymbol");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_SetDuration(TVyx4Duration)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_SetDuration");
    return false;
}

// Does not go through WithinSymbolEdit_SetDuration above. Each of the two reports under its own
// name.
bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleDuration(bool, bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ToggleDuration");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleRightDot()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ToggleRightDot");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleRightline()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ToggleRightline");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleUnderline()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ToggleUnderline");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ChangeOctave(bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ChangeOctave");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleAccidental()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ToggleAccidental");
    return false;
}

// Takes three plain integers in a row, like the grace form below, so a mixed-up order at the call
// compiles without a warning.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AddOrRemoveChordPitch(int32_t, int32_t, int32_t)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_AddOrRemoveChordPitch");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_AddOrRemoveGracePitch(int32_t, int32_t, int32_t)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_AddOrRemoveGracePitch");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_AddArc()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_AddArc");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ExtendArc()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ExtendArc");
    return false;
}

// Does not try the add and extend forms above in turn. One call makes one report, under the
// combined name.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AddOrExtendArc()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_AddOrExtendArc");
    return false;
}

// The three flags are unnamed and positional, so all eight combinations lead to the same outcome.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AdjustSymbolSpacing(bool, bool, bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_AdjustSymbolSpacing");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleAllBarlineHideLevel()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ToggleAllBarlineHideLevel");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleSubStyle()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ToggleSubStyle");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_UnlockAll()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_UnlockAll");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleAutoAlign()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_ToggleAutoAlign");
    return false;
}

// Both floats are ignored. Zero, negative and NaN values pass through without a check.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AdjustLengthAndPos(float, float)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_AdjustLengthAndPos");
    return false;
}

// The four branch moves from here on are separate functions, not one function with a direction,
// and each ignores its flag. A change meant for all of them has to be made four times.
bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranchUp(bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_MoveBranchUp");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranchDown(bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_MoveBranchDown");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranchLeft(bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_MoveBranchLeft");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranchRight(bool)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_MoveBranchRight");
    return false;
}

// The four caret-like moves from here on keep no position. Each call gives false whatever was
// called before it, so a loop that steps until false ends at once.
bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveToHome()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_MoveToHome");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveToEnd()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_MoveToEnd");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveToPrev()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_MoveToPrev");
    return false;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveToNext()
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_MoveToNext");
    return false;
}

// The point is never dereferenced, so a null pointer is accepted here. With no return value, the
// report is the only sign that the method was called.
void TFormVyx4Main_Commands::WithinSymbolEdit_PopupMenuForSetDuration(const QPoint *)
{
    CommandsWithinSymbol_NotBuilt("WithinSymbolEdit_PopupMenuForSetDuration");
}

// Named as an Operation_ command, unlike WithinSymbolEdit_ToggleAutoAlign above, and independent
// of it: neither calls the other.
bool TFormVyx4Main_Commands::Operation_AttachBranch_ToggleAutoAlign()
{
    CommandsWithinSymbol_NotBuilt("Operation_AttachBranch_ToggleAutoAlign");
    return false;
}

// The integer sits between bool parameters, and C++ converts silently between the two types. A
// call with its arguments in the wrong order would therefore still compile.
bool TFormVyx4Main_Commands::AttachBranch_Transpose(bool, int32_t, bool, bool, bool)
{
    CommandsWithinSymbol_NotBuilt("AttachBranch_Transpose");
    return false;
}

// Neither width value is read, so a change of zero and a real one both return false.
bool TFormVyx4Main_Commands::AttachBranch_AdjustWidth(float, float)
{
    CommandsWithinSymbol_NotBuilt("AttachBranch_AdjustWidth");
    return false;
}
