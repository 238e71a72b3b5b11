// Edit planners of the score model: symbol edits through records. Each is a free function
// over a const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// The records these planners write (their symbol units).
struct TrecVyx4SymbolAccompMarker;
struct TrecVyx4SymbolMeter;
struct TrecVyx4SymbolText;

// ---- symbol edits through records: setAdd inserts the
// record before AIndex, setChange and setRemove need a symbol of the kind there.
// Always false: the meter command inserts a meter instead.
bool CanChangeMeter_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4Meter &AMeter,
                          TrecVyx4ABCTextReplaceItem &AItem);
// AParts names the parts a change takes from ARec; empty: the whole record.
bool CanEditSymbol_Barline(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                           TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolBarline &ARec,
                           TVyx4SymbolElementEditTypes_Barline AParts);
bool CanEditSymbol_AccompMarker(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                                TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolAccompMarker &ARec);
bool CanEditSymbol_Meter(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                         TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolMeter &ARec);
bool CanEditSymbol_Meter_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                   TrecVyx4Highlight &NewHighlight, TVyx4ABCTextReplaceItems &AItems,
                                   const TrecVyx4SymbolMeter &ARec);
bool CanEditSymbol_Return(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                          TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolReturn &ARec);
bool CanEditSymbol_Text(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                        TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolText &ARec);
// A note given as score text (one note, nothing after it).
bool CanEditNote(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                 TVyx4ABCTextReplaceItems &AItems, const QString &ANoteText);
// A right grace group after the note, as an attachments-section text item.
bool CanAddRightGrace(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const TVyx4Pitches &AGracePitches,
                      TrecVyx4ABCTextReplaceItem &AItem);
