// Edit planners of the score model: attachment adds and note conversions of the main
// window's commands (the chord step is with the attach-text steps). Each is a free function
// over a const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// Slurs that fit the lyrics of every verse: a lyric sung over two or more notes before
// its verse's next lyric (a rest ends the run) gets a slur over them, unless an arc
// already holds its note, the new one would cross an arc, or another verse's slur
// overlaps it. AArcCount: the slurs planned.
bool CanAddArcsToFitLyrics(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems, int32_t &AArcCount);
// The note as a drum note of the character (of the music font with bUseCoreFont).
bool CanChangeNoteToDrum(const TVyx4SimpleBuffer &AModel, int32_t AIndex, char16_t ADrumChar, bool bUseCoreFont,
                         TrecVyx4ABCTextReplaceItem &AItem);
// One character per note of the range (past the string's end "/"): NUL, "X" or "x"
// make a drum note without character, " " and "/" leave the note, "0" a rest, any
// other a drum note of it.
bool CanConvertNoteToDrum_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, const QString &AChars,
                                TVyx4ABCTextReplaceItems &AItems);
// A special arc, hairpin, special volta or line (AItem: the kind's values) over the
// symbols of ARange, which lie on one line: it hangs on the range's first symbol (an arc
// on its first note), reaches from the left edge of the first symbol's ink to the right
// edge of the last one's, and stands where its kind stands: an arc, a volta and a line
// over the notes and the arcs and marks on them, a hairpin under the notes and their
// lyrics. The item's offset and length are set here.
bool CanAddAttachments_OverRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                 TrecVyx4SectionItem_Attachments &AItem, TrecVyx4ABCTextReplaceItem &AEdit);
// The bar numbers of the range's lines renewed: the old ones removed, new ones at each
// line start or at each measure whose number is a multiple of the count, numbered
// from AMode.Start for the score's first measure.
bool CanAddBarNumbers_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, const TrecVyx4BarNumberMode &AMode,
                            const TrecVyx4BarNumberStyle &AStyle, TVyx4ABCTextReplaceItems &AItems);
