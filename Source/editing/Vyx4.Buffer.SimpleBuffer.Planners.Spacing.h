// Edit planners of the score model: spacing. Each is a free function over a const model
// that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- spacing: locking, unlocking, scaling and snapping the
// advance-width coefficients of ranges, lines and measures, a note's right dot and
// right lines, and the underline connection. Each item is one control-options rewrite;
// a scale that would divide by nothing is refused rather than written.
// The line's range without its Return and without a closing barline.
TQvRange _ChangeAWCoef_GetBasicIndexRangeFromLine(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex);
bool CanChangeAWCoef_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                           TVyx4InlineChangeAction_AWCoef AAction, float AValue,
                           TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeAWCoef_Range_Delta(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, float ADelta,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeAWCoef_Range_SetValue(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, float AValue,
                                    TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeAWCoef_Range_Zoom(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, float AFactor,
                                TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeAWCoef_Line(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex, TVyx4InlineChangeAction_AWCoef AAction,
                          float AValue, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanLockAWCoef(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanLockAWCoef_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                         TVyx4ABCTextReplaceItems &TextReplaceItems);
// Without the Return and the last symbol before it, whose width nothing follows.
bool CanLockAWCoef_Line(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                        TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanLockAWCoef_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                             TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanLockAWCoef_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                             TrecVyx4Selection &NewSelection);
bool CanLockAWCoef_SelectedLines(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                 TrecVyx4Selection &NewSelection);
// Every symbol of the line ends on a multiple of the grid step from the page origin
// (never narrower than 0.01, which would read as automatic).
bool CanLockAWCoefToGrid_Line(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                              TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanLockAWCoefToGrid_CaretLine(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanLockAWCoefToGrid_SelectedLines(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                       TrecVyx4Selection &NewSelection);
bool CanUnlockAWCoef(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, bool bUnlockRightlineSpacing,
                     TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanUnlockAWCoef_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                           TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanUnlockAWCoef_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                               TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanUnlockAWCoef_CaretLine(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanUnlockAWCoef_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                               TrecVyx4Selection &NewSelection);
bool CanUnlockAWCoef_SelectedLines(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVyx4Selection &NewSelection);
bool CanUnlockAWCoefAndRemoveIndent_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanUnlockAWCoefAndRemoveIndent_SelectedLines(const TVyx4SimpleBuffer &AModel,
                                                  TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                  TrecVyx4Selection &NewSelection);
// Every coefficient of the range (the last included) times AFactor; locked ones only
// with bIgnoreLockedAWCoef. A factor that is no positive number plans nothing.
bool Layout_AdjustAW(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, bool bIgnoreLockedAWCoef,
                     TVyx4ABCTextReplaceItems &TextReplaceItems, float AFactor);
// Barlines locked below 0.1 (squeezed onto their successor) go back to automatic.
bool Layout_UnlockBarlineAW_WhenOverlap_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems);
bool Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(const TVyx4SimpleBuffer &AModel,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVyx4Selection &NewSelection);
// Lines and measures of a justified paragraph are refused.
bool CanAdjustAllSymbolPosAtLineToJustifyLine_Line(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                                                   bool bIgnoreLockedAWCoef,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(const TVyx4SimpleBuffer &AModel, bool bIgnoreLockedAWCoef,
                                                    TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustLastSymbolPosAtLineToJustifyLine(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(const TVyx4SimpleBuffer &AModel,
                                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanAdjustLineWidth_Range_Delta(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                    bool bIgnoreLockedAWCoef, float ADelta, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustLineWidth_Caret(const TVyx4SimpleBuffer &AModel, bool bIgnoreLockedAWCoef, float ADelta,
                              TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustMeasureWidth_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AMeasureRange,
                                 bool bIgnoreLockedAWCoef, float ADelta, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustMeasureWidth_Selection(const TVyx4SimpleBuffer &AModel, bool bIgnoreLockedAWCoef, float ADelta,
                                     TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustMeasuresWidthToJustifyLine_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AMeasureRange,
                                               bool bIgnoreLockedAWCoef, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustMeasuresWidthToJustifyLine_Selection(const TVyx4SimpleBuffer &AModel, bool bIgnoreLockedAWCoef,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVyx4Selection &NewSelection);
// A right dot stays at least 0.5 digit widths from the digit, a right line 1.0 from
// the one before.
bool CanAdjustRightDotSpacingCoef(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction_AWCoef AAction,
                                  int32_t ABasicIndex, bool bKeepWidth, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustRightDotSpacingCoef_Caret(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction_AWCoef AAction,
                                        bool bKeepWidth, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustRightlineSpacingCoef(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction_AWCoef AAction,
                                   int32_t ABasicIndex, bool bKeepWidth, int32_t ARightlineIndex,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustRightlineSpacingCoef_Caret(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction_AWCoef AAction,
                                         bool bKeepWidth, int32_t ARightlineIndex,
                                         TVyx4ABCTextReplaceItems &TextReplaceItems);
// The note's underline joins the next note's in the drawn runs.
bool GetUnderlineConnectStatus(const TVyx4SimpleBuffer &AModel, int32_t ANoteIndex);
bool CanSetUnderlineConnectType(const TVyx4SimpleBuffer &AModel, int32_t ANoteIndex, TVyx4UnderlineConnectType AType,
                                TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanToggleUnderlineConnectType(const TVyx4SimpleBuffer &AModel, int32_t ANoteIndex,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanToggleUnderlineConnectType_Caret(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
