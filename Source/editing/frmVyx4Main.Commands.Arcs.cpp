// Arcs, tuplet arcs, articulations and volta brackets written in the voice text.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

// The reported text is a fixed literal with the prefix TFormVyx4Main::, not the name of the class
// that defines the method. Search for the part after the colons to get from a report to its code.
bool TFormVyx4Main_Commands::Operation_AddOrExtendArc_From_Caret_Forward()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrExtendArc_From_Caret_Forward"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddOrExtendArc_From_Caret_Backward()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrExtendArc_From_Caret_Backward"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddOrExtendArc_From_Highlight_Forward()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrExtendArc_From_Highlight_Forward"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddOrExtendArc_From_Highlight_Backward()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrExtendArc_From_Highlight_Backward"));
    return false;
}

// Neither flag is read. A call with bOnlyCalc set therefore makes the same report and gets the
// same false as a call meant to change the text, which matters to a caller that only asks whether
// the command is possible.
bool TFormVyx4Main_Commands::Operation_AddOrRemoveArc_Forward(bool bWithTuplet, bool bOnlyCalc)
{
    (void)bWithTuplet;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrRemoveArc_Forward"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddOrRemoveArc_Backward(bool bWithTuplet, bool bOnlyCalc)
{
    (void)bWithTuplet;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrRemoveArc_Backward"));
    return false;
}

// Does not go through the two arc commands with bWithTuplet set; it reports under its own name.
bool TFormVyx4Main_Commands::Operation_AddOrRemoveTupletArc()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrRemoveTupletArc"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddTupletArc_Selection_WithDialog()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddTupletArc_Selection_WithDialog"));
    return false;
}

// ATupletNumber is neither checked nor stored, so zero and negative numbers get the same answer as
// valid ones.
bool TFormVyx4Main_Commands::Operation_SetArcTuplet_Highlight(int32_t ATupletNumber)
{
    (void)ATupletNumber;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_SetArcTuplet_Highlight"));
    return false;
}

// Delta is ignored whatever its sign or size, and repeated calls add nothing up.
bool TFormVyx4Main_Commands::Operation_AdjustArcVertOffsetCoef_Highlight(float Delta)
{
    (void)Delta;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustArcVertOffsetCoef_Highlight"));
    return false;
}

// The casts to void keep the parameter names in the signature without an unused-parameter warning;
// drop a cast once its parameter is read.
bool TFormVyx4Main_Commands::Operation_AddOrRemoveArticulation(TVyx4Articulation NewValue, bool bOnlyCalc)
{
    (void)NewValue;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrRemoveArticulation"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddOrRemoveFangZi(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddOrRemoveFangZi"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AdjustFangZiExtraYOffset_Highlight(float Delta)
{
    (void)Delta;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustFangZiExtraYOffset_Highlight"));
    return false;
}

// No dialog is opened on this path, with or without bOnlyCalc.
bool TFormVyx4Main_Commands::Operation_AddFangZi_WithDialog(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AddFangZi_WithDialog"));
    return false;
}
