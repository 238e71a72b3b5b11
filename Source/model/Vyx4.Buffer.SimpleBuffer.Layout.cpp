// The layout of the score (LocateAllSymbols): the sequence of steps that leaves every
// basic, attach and page symbol at its final place. Steps 1 to 9 work on one long line
// of symbols; from step 13 on positions are those of each symbol's own page.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.FineTimer.h"

void TVyx4SimpleBuffer::LocateAllSymbols()
{
    GetAllSymbolBoundsInfo(); // 1
    AutoSetAWCoef();          // 2
    FBuildStatus.bHorzSpacing = true;
    Lyric_CheckAllOcupy();    // 3
    GetParagraphRangeArray(); // 4
    GetParagraphInfoArray();
    FBuildStatus.bParagraphs = true;
    GetLineRangeArray();            // 5
    GetParagraphInfoArray();        // 6: now that lines exist
    AdjustAWCoefToFitLayoutWidth(); // 7
    Basic_UpdateSymbols(false);     // 8: notes re-space their right-hand marks
    UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0.0f, 0.0f)); // 9
    FBuildStatus.bLines = true;
    // 10: arcs and voltas, while every line still stands on the one long line.
    CreateArcs();
    Attachments_RaiseWordsClear(); // marks read as words clear of the notes and arcs, before voltas go over them
    GetFangZiInfoArray();
    CreateFangZis();
    FBuildStatus.bArcGeometry = true;
    // 11: lyric rows under each line, from its symbols on the line's own baseline.
    LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    LineInfoArray_Get_VertOffset_FirstLyricLine();
    AdjustLyricsVertPos();
    GetAllSymbolBoundsInfo(); // 12: lyrics and arcs now count
    // 13: vertical layout and pagination; the profiling marks split the layout there.
    TQvFineTimer::Pause(0, QStringLiteral("SimBuf.Layout-Horizontal"));
    LineInfoArray_GetBounds_SingleLine();
    LineInfoArray_GetBaselineY();
    SingleLineToSinglePage();
    GetPageRangeArray();
    PageInfoArray_GetIndexRange();
    SinglePageToMultiPage();
    FBuildStatus.bPages = true;
    TQvFineTimer::Pause(0, QStringLiteral("SimBuf.Layout-Vertical"));
    // 14: auto-aligned branches take the main voice's spacing, now that X is final.
    ProcessAutoAlign_AttachBranches();
    TQvFineTimer::Pause(0, QStringLiteral("SimBuf.Layout-Branches"));
    UpdateAllAttachSymbolsPos(); // 15
    // 16: the attachments section's wrapped arcs and voltas reach their line edges.
    ProcessAutoAlign_WrappedAttachArcs();
    ProcessAutoAlign_WrappedAttachFangZis();
    FBuildStatus.bLayout = true;
}
