// Keeping the score text as a person writes it when a plan takes something out of it: a
// word deleted from a voice line takes one blank beside it along, and an item deleted
// from a section of one item a line takes its line break, so that no doubled blank and
// no empty line is left behind. Only separators are taken, never another character, and
// a range is widened only where it then meets no other item of the plan.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

// The deletion AItems[AIndex], when it removes a whole word (a blank, a line break or the
// text's edge on both sides), also removes the blank after it, or the one before it when
// there is none after (or that one is another item's). True when it was widened.
bool PlanBlanks_DeleteWordWithOneBlank(const QString &AText, TVyx4ABCTextReplaceItems &AItems, size_t AIndex);
// The same for every deletion of the list, the last in the text first.
void PlanBlanks_DeleteWordsWithOneBlank(const QString &AText, TVyx4ABCTextReplaceItems &AItems);
// The deletion AItems[AIndex], when it removes all but the blanks of its line, also
// removes the rest of the line with its line break (or, on a last line without one, the
// line break before it). True when it was widened.
bool PlanBlanks_DeleteLineWithLineBreak(const QString &AText, TVyx4ABCTextReplaceItems &AItems, size_t AIndex,
                                        bool bMayTakeBreakBefore = true);
// The same for every deletion of the list, in order, in the model's score text (items of
// a section of one item a line: attachments).
void PlanBlanks_DeleteLinesWithLineBreak(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
// The same for one item that may later join others: only the break after its line.
void PlanBlanks_DeleteLineWithLineBreak(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &AItem);
