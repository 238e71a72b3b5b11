/*
 * Answers the delete commands of the standard, extend, page and layout modes, and those for arcs
 * and lines, with a not-built report and false. Each method spells out its full reported name
 * itself and touches neither the model nor the selection, so a call leaves the text as it was.
 */
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"

// Backspace and Delete end in the same report, as bForBackspace is not read.
bool TFormVyx4Main_Commands::Operation_Delete_StandardMode(bool bForBackspace)
{
    (void)bForBackspace;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_Delete_StandardMode"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_Delete_ExtendMode()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_Delete_ExtendMode"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_Delete_PageMode()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_Delete_PageMode"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_Delete_LayoutMode(bool bForBackspace)
{
    (void)bForBackspace;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_Delete_LayoutMode"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_DeleteArc_All()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_DeleteArc_All"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_DeleteArc_Caret()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_DeleteArc_Caret"));
    return false;
}

// An empty selection is not told apart from a filled one; both give false.
bool TFormVyx4Main_Commands::Operation_DeleteLines_Selection()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_DeleteLines_Selection"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_DeleteReturnOfCaretLine()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_DeleteReturnOfCaretLine"));
    return false;
}
