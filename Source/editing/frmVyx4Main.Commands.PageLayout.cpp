// The commands of page and layout mode and of the option dialogs.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"

namespace {

// Only reports and returns nothing, so each command below needs its own return false. Leaving that
// out would let a bool function run off its end, which is undefined in C++. The unnamed namespace
// keeps the helper local to this source file.
void CommandsPageLayout_NotBuilt(const char *AMember)
{
    // Joins the class prefix and the member, so "Operation_InsertPageBreak" is reported as
    // "TFormVyx4Main::Operation_InsertPageBreak". AMember must be a terminated Latin-1 string.
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
}

} // namespace

// Neither flag has a name, so no combination of them changes the outcome.
bool TFormVyx4Main_Commands::Operation_InsertPageBreak(bool, bool)
{
    CommandsPageLayout_NotBuilt("Operation_InsertPageBreak");
    return false;
}

bool TFormVyx4Main_Commands::Operation_InsertReturn_WithDialog()
{
    CommandsPageLayout_NotBuilt("Operation_InsertReturn_WithDialog");
    return false;
}

// The page position is not read, so a drag that calls this for each mouse step gets one report per
// step.
bool TFormVyx4Main_Commands::Operation_Drag_MovingPageSymbol_Highlight(const TrecVyx4PagePos &)
{
    CommandsPageLayout_NotBuilt("Operation_Drag_MovingPageSymbol_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecVyx4PagePos &)
{
    CommandsPageLayout_NotBuilt("Operation_Drag_DuplicatingPageSymbol_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_ProcessAttachmentsOfSelectingAreaMode(const TrecVyx4RectAtPage &)
{
    CommandsPageLayout_NotBuilt("Operation_ProcessAttachmentsOfSelectingAreaMode");
    return false;
}

// The number is accepted without a check: negative and out-of-range values give the same result as
// valid ones.
bool TFormVyx4Main_Commands::Operation_EditApplicationOptions(int32_t)
{
    CommandsPageLayout_NotBuilt("Operation_EditApplicationOptions");
    return false;
}

// This member has no Operation_ prefix, and the reported literal leaves it out as well, so the two
// still match.
bool TFormVyx4Main_Commands::AdjustRightlineSpacingForToolBarButton(int32_t, bool)
{
    CommandsPageLayout_NotBuilt("AdjustRightlineSpacingForToolBarButton");
    return false;
}

bool TFormVyx4Main_Commands::Operation_EditCurrParagraphAttribute(bool)
{
    CommandsPageLayout_NotBuilt("Operation_EditCurrParagraphAttribute");
    return false;
}

bool TFormVyx4Main_Commands::Operation_EditHideLevel_Selection_WithDialog()
{
    CommandsPageLayout_NotBuilt("Operation_EditHideLevel_Selection_WithDialog");
    return false;
}

// Does not forward to the dialog form above; each of the two reports under its own name.
bool TFormVyx4Main_Commands::Operation_ChangeHideLevel_Selection(TVyx4SymbolHideLevel)
{
    CommandsPageLayout_NotBuilt("Operation_ChangeHideLevel_Selection");
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog()
{
    CommandsPageLayout_NotBuilt("Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog");
    return false;
}

// The two flags are positional and unnamed, so the compiler cannot notice if a caller swaps them.
bool TFormVyx4Main_Commands::Operation_QuickAdjustHorzSpacing(bool, bool)
{
    CommandsPageLayout_NotBuilt("Operation_QuickAdjustHorzSpacing");
    return false;
}

bool TFormVyx4Main_Commands::Operation_QuickAdjustVertSpacing(bool)
{
    CommandsPageLayout_NotBuilt("Operation_QuickAdjustVertSpacing");
    return false;
}
