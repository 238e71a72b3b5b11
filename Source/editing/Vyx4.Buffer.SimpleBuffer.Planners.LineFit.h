// Edit planners of the score model: widths fitted to lines. Each is a free function over a
// const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// Locks the widths from the start of the range's first line to the end of its last
// measure so that they fit one line of the layout width; the range keeps to one
// paragraph.
bool CanMakeIntoSingleLine_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanMakeIntoSingleLine_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVyx4Selection &NewSelection);
// Each paragraph touching the line range squeezed onto one line.
bool CanMakeParagraphsIntoSingleLine_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                               TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanMakeParagraphsIntoSingleLine_SelectedLines(const TVyx4SimpleBuffer &AModel,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVyx4Selection &NewSelection);
// Every measure of each line of the range takes the same width; the line keeps its width.
bool CanScatterBarlines_KeepWidth_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                            TVyx4ABCTextReplaceItems &TextReplaceItems);
