// The layout of the score (LocateAllSymbols): the sequence of steps that leaves every
// basic, attach and page symbol at its final place. Steps 1 to 9 work on one long line
// of symbols; from step 13 on positions are those of each symbol's own page.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

void TVyx4SimpleBuffer::LocateAllSymbols()
{
    GetAllSymbolBoundsInfo(); // 1
    AutoSetAWCoef();          // 2
    FBuildStatus.bHorzSpacing = true;
    Lyric_CheckAllOcupy();    // 3
    GetParagraphRangeArray(); // 4
    GetParagraphInfoArray();
    FBuildStatus.bParagraphs = true;
    // 5 to 7 NOT BUILT YET (line breaking and justification): GetLineRangeArray;
    // GetParagraphInfoArray again, now that lines exist; AdjustAWCoefToFitLayoutWidth.
    Basic_UpdateSymbols(false); // 8: notes re-space their right-hand marks
    // 9 and 10 NOT BUILT YET (positions, derived arcs): 9 UpdateAllBasicSymbolsHorzPosFromAW
    // from (0, 0); 10 CreateArcs, GetFangZiInfoArray, CreateFangZis.
    // 11: lyric rows under each line, from its symbols on the one baseline at Y = 0.
    LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    LineInfoArray_Get_VertOffset_FirstLyricLine();
    AdjustLyricsVertPos();
    // 12 to 16 NOT BUILT YET (vertical layout and pagination): 12 GetAllSymbolBoundsInfo
    // again; 13 LineInfoArray_GetBounds_SingleLine, LineInfoArray_GetBaselineY, SingleLineToSinglePage, GetPageRangeArray,
    // PageInfoArray_GetIndexRange, SinglePageToMultiPage; 14 ProcessAutoAlign_AttachBranches;
    // 15 UpdateAllAttachSymbolsPos; 16 ProcessAutoAlign_WrappedAttachArcs,
    // ProcessAutoAlign_WrappedAttachFangZis.
}
