// Value-to-text writers: each shared value has one text form wherever it stands in the
// score text, and the readers accept exactly these forms. Numbers use a full stop
// whatever the locale.
#pragma once

#include "core/KvNumberText.h" // DataToText_Boolean
#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <QString>

#include <cstdint>

// The sub style of a note style (normal, zip, small size, grace and their italic forms);
// the enumeration stands with the note style table.
enum TVyx4NoteSubStyle : uint8_t;

QString DataToText_ContinueStyle(TVyx4LineSymbolContinueStyle AValue); // "Full", "Left", "Right"
QString DataToText_Point(const TGPPointF &AValue);                // "(1.00,-2.50)"
QString DataToText_DirectionFlags(TVyx4AttachmentsOcupyTypes AValue); // "[UDLR]"
QString DataToText_FontStyle(TGPFontStyle AValue);                // "[BIUS]"
QString DataToText_Color(TGPColor AValue);                        // "$FFFF0000"
QString DataToText_FontUsage(TVyx4FontUsage AValue);             // the usage's key, "Lyric"
QString DataToText_Pitch(const TrecVyx4Pitch &AValue);
QString DataToText_PureNote(const TrecVyx4MusicPureNote &AValue); // pitch and duration, no braces
QString DataToText_ChordPitches(const TVyx4Pitches &AValue);     // "[135]", a single pitch bare
QString DataToText_GracePitches(const TVyx4Pitches &AValue);     // "{21}", "" when empty
QString DataToText_Articulation(TVyx4Articulation AValue);        // "{DunYin}"
QString DataToText_Articulations(const TVyx4ArticulationArray &AValue); // "{DunYin,ChanYin}", "" when empty
// The articulation names in the order of the enumeration; the readers use the same table.
TABCKeywordTable DataToText_ArticulationNames();
QString DataToText_SubStyle(TVyx4NoteSubStyle AValue);           // "SubStyleNormal" ...
// The sub-style names in the order of the enumeration; the readers use the same table.
TABCKeywordTable DataToText_SubStyleNames();

// Where a text the user typed stands as an item value.
enum TVyx4ItemTextPlace : uint8_t {
    itpListValue,  // one value of a comma list, where brace groups may stand (an attached text)
    itpBracedItem, // inside a braced item, where no comma or brace may stand bare (an extend sign)
};

// The stored text as an item value: the characters that would break the item line are
// written as numeric escapes, which read as the same characters. A "/" of a comment opener
// or closer would cut the line, a line break would end it and blanks at either end would
// be trimmed away. In a list value a comma or an unmatched "{" outside brace groups would
// end the value or swallow the rest of the line, and an escape the text already holds
// stays one piece (its "\," form, outside brace groups, as the numeric escape of the
// comma); in a braced item every comma and brace is escaped, character by character.
QString DataToText_ItemText(const QString &AText, TVyx4ItemTextPlace APlace);
// The longest beginning of AText (cut as a capped record cuts it) whose written form
// (DataToText_ItemText) holds at most ACapacity characters. A record that keeps this can
// be written and read again without losing anything more: kept whole, the written form
// of an over-long text could outgrow the record, and each round through the text would
// cut off another piece of its tail, an escape cut in half included.
QString DataToText_ItemTextKept(const QString &AText, TVyx4ItemTextPlace APlace, qsizetype ACapacity);
