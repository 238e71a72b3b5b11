// Edit planners of the score model: system lines. Each is a free function over a const
// model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <vector>

// ---- system lines: barlines drawn through every part of a
// system as attachments of the first part's barline (solid lines, and repeat dots per
// part), the parts' own barlines hidden; their removal; part names.
bool System_CanAddSolidLineToBarline_FromMeasureIndex(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex,
                                                      TVyx4ABCTextReplaceItems &TextReplaceItems);
bool System_CanAddSolidLineToBarline_FromMeasure(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex,
                                                 TVyx4ABCTextReplaceItems &TextReplaceItems);
bool System_CanAddSolidLineToBarline_FromSystemLineIndex(const TVyx4SimpleBuffer &AModel, int32_t ASystemLineIndex,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems);
// The through-barlines of the systems whose first part lies in the range: their solid
// lines and repeat dots deleted, the parts' barlines shown again.
bool DeleteAllSolidLines_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
// The braces at the start of the lines of the range (left of the margin + 30 mm).
bool DeleteAllBraces_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                               TVyx4ABCTextReplaceItems &TextReplaceItems);
bool System_CanAddSolidLineToBarline_FromBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                                               TVyx4ABCTextReplaceItems &TextReplaceItems);
bool System_CanAddSolidLineToBarline_FromBrace_Highlight(const TVyx4SimpleBuffer &AModel,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVyx4Highlight &NewHighlight);
// The brace re-fitted to its system as automatic placement would put it.
bool System_CanUpdateBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                           TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool System_CanUpdateBrace_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                     TrecVyx4Highlight &NewHighlight);
// A brace finds the lines it joins by where they stand on its page: a change that moves
// the lines (a note or text size, the vertical spacing) leaves a brace of a fixed length
// joining other lines than before. Taken before such a change, the span holds each system
// brace with its lines (by their first basic symbols, so that a changed line count is
// seen) and where its ends stood between their baselines.
struct TrecVyx4BraceSpan
{
    int32_t AttachIndex = -1;
    int32_t BasicIndex = -1;
    std::vector<int32_t> LineFirstBasic; // the lines it joins, top down
    std::vector<int32_t> LineLastBasic;  // and where each of them ends
    std::vector<float> Baselines;        // their baselines, mm
    float Top = 0.0f;                    // the top of its extra line (its bracket's top without one)
    float BracketTop = 0.0f;
    float Bottom = 0.0f;
    float DigitHeight = 0.0f;            // of the normal digit
};
void System_GetBraceSpans(const TVyx4SimpleBuffer &AModel, std::vector<TrecVyx4BraceSpan> &ASpans);
// On the model after the change: every brace whose lines moved gets its ends (its offset,
// length and extra line) placed between the new baselines where they stood between the old
// ones, kept inside the bounds that make it join the same lines. A brace whose lines no
// longer stand together on its page is left alone.
bool System_CanRefitBraces(const TVyx4SimpleBuffer &AModel, const std::vector<TrecVyx4BraceSpan> &ASpans,
                           TVyx4ABCTextReplaceItems &TextReplaceItems);
// Every paragraph of the range takes the indent (in its Return's options).
bool System_CanChangeParagraphOptions_Indent_Range(const TVyx4SimpleBuffer &AModel,
                                                   const TQvRange &AParagraphIndexRange, float NewValue,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
bool System_CanChangePartName(const TVyx4SimpleBuffer &AModel, int32_t APartName, const QString &NewPartName,
                              TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool System_CanChangePartName_Highlight(const TVyx4SimpleBuffer &AModel, const QString &NewPartName,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// A brace's extra line over the top APartCount parts of its system (0 takes it away),
// placed as automatic placement would; a plain curly brace takes none.
bool System_CanSetBraceExtraLine(const TVyx4SimpleBuffer &AModel, int32_t ABrace, int32_t APartCount_ForExtraLine,
                                 TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool System_CanSetBraceExtraLine_Highlight(const TVyx4SimpleBuffer &AModel, int32_t APartCount_ForExtraLine,
                                           TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// Repeat dots right of a system's brace, one per part, hung on the brace's symbol.
bool System_CanAddRepeatDotsToBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                                    TVyx4ABCTextReplaceItems &TextReplaceItems);
bool System_CanAddRepeatDotsToBrace_Highlight(const TVyx4SimpleBuffer &AModel,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems);
// The brace's system without its through-barlines and without the repeat dots and
// vertical lines at its brace.
bool System_CanRemoveSolidLinesAndRepeatDots_FromBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                                                       TVyx4ABCTextReplaceItems &TextReplaceItems);
bool System_CanRemoveSolidLinesAndRepeatDots_FromBrace_Highlight(const TVyx4SimpleBuffer &AModel,
                                                                 TVyx4ABCTextReplaceItems &TextReplaceItems);
// A vertical line joining every part of the brace's system at its right edge.
bool System_CanAddVertLineToBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                                  TVyx4ABCTextReplaceItems &TextReplaceItems);
bool System_CanAddVertLineToBrace_Highlight(const TVyx4SimpleBuffer &AModel,
                                            TVyx4ABCTextReplaceItems &TextReplaceItems);
// A vertical line of barline height at a basic symbol.
bool CanAddVertLine(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAddVertLine_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems);
