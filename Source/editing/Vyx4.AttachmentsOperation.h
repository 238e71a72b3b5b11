// The batch attachment tool's operations applied to a score: the attachments of the ticked
// kinds, inside the dragged area or hanging on the selected symbols, moved, placed,
// scaled, coloured or deleted in one plan.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.Common.h"

#include <vector>

class TVyx4SimpleBuffer;

// One press of a move button moves this far (digit widths or heights).
constexpr float AttachmentsOperation_MoveStep = 0.1f;

// The attach indexes the operation works on, in order: of its kinds, and inside its area
// (area mode) or hanging on the basic range (selection mode).
std::vector<int32_t> AttachmentsOperation_Targets(const TVyx4SimpleBuffer &AModel, const TrecVyx5AttachmentsOperation &AOperation,
                                                  const TQvRange &ABasicIndexRange);
// The plan of the operation on its targets; false when nothing would change. Scaling
// leaves the kinds without a scale (hairpins, branches) alone; copying to the clipboard is
// no change of the text and is refused here.
bool AttachmentsOperation_CanApply(const TVyx4SimpleBuffer &AModel, const TrecVyx5AttachmentsOperation &AOperation,
                                   const TQvRange &ABasicIndexRange, TVyx4ABCTextReplaceItems &AItems);
