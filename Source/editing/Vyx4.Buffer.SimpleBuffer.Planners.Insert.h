// Edit planners of the score model: insertion. Each is a free function over a const model
// that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// The text symbol record (its symbol unit).
struct TrecVyx4SymbolText;

// ---- insertion. AIndex is the basic index a new symbol goes
// before (the document end appends).
// Where one basic symbol's text goes in (setAdd), or replaces (setChange) or leaves
// (setRemove) the voice text, with the attachments' re-anchoring of an add or remove.
bool _CanEditSymbol(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                    TVyx4ABCTextReplaceItems &AItems, const QString &AText);
bool CanInsertSymbol_PureNote(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const TrecVyx4MusicPureNote &ANote,
                              TVyx4ABCTextReplaceItems &AItems);
// Note entry: with the automatic barline (application option, typed-note count 0,
// full measure left of the caret) the note is written after " | " and the caret moves
// two symbols on.
bool CanInsertSymbol_PureNote_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4MusicPureNote &ANote,
                                    TVyx4ABCTextReplaceItems &AItems, bool &bBarlineInsertted,
                                    TrecVyx4Selection &NewSelection);
bool CanAutoInsertBarline_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                TrecVyx4Selection &NewSelection);
bool CanInsertSymbol_AccompMarker(const TVyx4SimpleBuffer &AModel, int32_t AIndex, bool bEnd,
                                  TVyx4ABCTextReplaceItems &AItems);
bool CanInsertSymbol_AccompMarker_Caret(const TVyx4SimpleBuffer &AModel, bool bEnd, TVyx4ABCTextReplaceItems &AItems,
                                        TrecVyx4Selection &NewSelection);
bool CanInsertSymbol_Meter(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const TrecVyx4Meter &AMeter,
                           TVyx4ABCTextReplaceItems &AItems);
bool CanInsertSymbol_Meter_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4Meter &AMeter,
                                 TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection);
// A text symbol's token reads back as that one symbol: its text holds no blank, line
// break or comment start (which would cut the token) and reads as a quoted text.
bool _TextSymbolTokenIsReadable(const TrecVyx4SymbolText &ARec);
// AText in score-text form, without its quotes; false for a text that would not read
// back as one symbol.
bool CanInsertSymbol_Text(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const QString &AText,
                          TVyx4ABCTextReplaceItems &AItems);
bool CanInsertSymbol_Text_Caret(const TVyx4SimpleBuffer &AModel, const QString &AText, TVyx4ABCTextReplaceItems &AItems,
                                TrecVyx4Selection &NewSelection);
bool CanInsertSymbol_Barline(const TVyx4SimpleBuffer &AModel, int32_t AIndex, TVyx4BarlineStyle AStyle,
                             TVyx4ABCTextReplaceItems &AItems);
bool CanInsertSymbol_Barline_Caret(const TVyx4SimpleBuffer &AModel, TVyx4BarlineStyle AStyle,
                                   TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection);
// The barline left of the caret (not at a line start) takes its next style; else a
// normal barline is inserted.
bool CanInsertOrToggleBarline_Style_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                          TrecVyx4Selection &NewSelection);
bool CanToggleBarlineStyle(const TVyx4SimpleBuffer &AModel, int32_t AIndex, TVyx4ABCTextReplaceItems &AItems);
// A Return with the options; the voice text goes on in a new text line.
bool CanInsertSymbol_Return(const TVyx4SimpleBuffer &AModel, int32_t AIndex,
                            const TrecVyx4SymbolReturnPrivateOptions &AOptions, TVyx4ABCTextReplaceItems &AItems);
bool CanInsertSymbol_Return_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                  TrecVyx4Selection &NewSelection);
bool CanInsertSymbol_PageBreak_Caret(const TVyx4SimpleBuffer &AModel, bool bJustifyVert,
                                     TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection);
// A Return at the caret while the caret's line is wider than the layout.
bool CanInsertReturnIfOverWidth(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                TrecVyx4Selection &NewSelection);
