// The marks of one arc in the score text: the start mark ("(" or a "{(...}" group) in the
// token of its first note and the ")" in that of its last. Where several arcs share a note
// each has a depth of its own there, so two arcs over the same two notes have a mark each
// at both ends; the arc is named by its item of the model's arc list (ArcInfoArray), never
// by its two notes, which do not tell such arcs apart.
#pragma once

#include "core/MyUtils.Range.h"

#include <cstdint>

class TVyx4SimpleBuffer;

// The start and end marks of the arc list's item AArcInfoIndex; true when both are found
// (a mark not found is the invalid range).
bool SimpleBuffer_GetArcMarks(const TVyx4SimpleBuffer &AModel, int32_t AArcInfoIndex, TQvRange &AStartMark,
                              TQvRange &AEndMark);
// The item of the arc list an arc symbol (either segment of a broken arc) was made for;
// -1 for a symbol that is no arc.
int32_t SimpleBuffer_ArcInfoIndexOfAttachIndex(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex);
