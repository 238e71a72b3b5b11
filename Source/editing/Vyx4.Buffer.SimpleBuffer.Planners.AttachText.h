// Edit planners of the score model: attach-text steps. Each is a free function over a const
// model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- attach-text steps: a text's special element stepped
// by one, its colour, and a new bar number continuing the previous one. The
// _Highlight forms work on the highlighted attach symbol and keep the highlight.
// The first character one code up or down; refused for an empty text and a step onto
// NUL or a surrogate half, which the text cannot hold.
bool CanChangeAttachText_NormalText_ChangeFirstChar(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                                    bool bDecrease, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_NoteWithCircle(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_PureNote(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// At least two digits, and as many as before; no lower limit.
bool CanChangeAttachText_BarNumber(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// Every octave tag "[o1]".."[o7]", "[O1]".."[O7]" one step, held at the ends.
bool CanChangeAttachText_ChordName(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachExtend_ChangeFirstChar(const TVyx4SimpleBuffer &AModel, int32_t AAttachExtend, bool bPrevChar,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_NormalText_ChangeFirstChar_Highlight(const TVyx4SimpleBuffer &AModel, bool bDecrease,
                                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_NoteWithCircle_Highlight(const TVyx4SimpleBuffer &AModel, bool bDecrease,
                                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_PureNote_Highlight(const TVyx4SimpleBuffer &AModel, bool bDecrease,
                                            TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_BarNumber_Highlight(const TVyx4SimpleBuffer &AModel, bool bDecrease,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_ChordName_Highlight(const TVyx4SimpleBuffer &AModel, bool bDecrease,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachExtend_ChangeFirstChar_Highlight(const TVyx4SimpleBuffer &AModel, bool bPrevChar,
                                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// Colour 0: the page's foreground colour, automatic.
bool CanChangeColor_AttachText(const TVyx4SimpleBuffer &AModel, int32_t AAttachText, TGPColor NewColor,
                               TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// A bar number on the symbol: the measure's own, or the last earlier one's continued
// with its look.
bool CanAddBarNumber_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanAddBarNumber_FromMeasure(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex,
                                 TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanAddBarNumber_Caret(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem);

// A chord of one pitch written as a text: the pitch one natural step down or up.
bool CanChangeAttachText_Chord_SingleNote(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_Chord_SingleNote_Highlight(const TVyx4SimpleBuffer &AModel, bool bDecrease,
                                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem);
