// Edit planners of the score model: rhythm patterns. Each is a free function over a const
// model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- rhythm patterns: the durations of a group of notes
// toggled to the catalogue's next pattern of the same size, or set to a chosen one.
bool CanToggleOrSetDVGroup_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, bool bSetDVGroup,
                                 bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                                 const TrecVyx4DVGroupItem &NewDVGroupItemForSet, TVyx4ABCTextReplaceItems &AItems);
// With the automatic barline on, a full measure after a note that came with one (or
// has right lines) gets its barline instead (bBarlineInsertted).
bool CanToggleDVGroup_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                            TrecVyx4Selection &NewSelection, bool &bBarlineInsertted);
bool CanToggleDVGroup_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
bool CanSetDVGroup_CaretOrSelection(const TVyx4SimpleBuffer &AModel, const TrecVyx4DVGroupItem &NewDVGroupItemForSet,
                                    TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection);
