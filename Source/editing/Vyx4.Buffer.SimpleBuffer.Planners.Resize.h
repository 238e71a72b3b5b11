// Edit planners of the score model: resize of attachments with a length. Each is a free
// function over a const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- resize of attachments with a length: the item rewritten
// with its new length and, where the anchor would move the edge that stays, a new
// offset. Refused for a zero delta.
bool CanResizeLineSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachments, TVyx4InlineChangeAction Action,
                         TVyx4ABCTextReplaceItems &TextReplaceItems);
// Clamps the delta at the kind's shortest length, then plans by kind.
bool CanResizeAttachmentsSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachments,
                                const TrecVyx4SymbolResizeInfo &ResizeInfo, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanResizeAttachmentsSymbol_AttachDynamic(const TVyx4SimpleBuffer &AModel, int32_t AAttachDynamic,
                                              const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachArc(const TVyx4SimpleBuffer &AModel, int32_t AAttachArc,
                                          const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachFangZi(const TVyx4SimpleBuffer &AModel, int32_t AAttachFangZi,
                                             const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachBrace(const TVyx4SimpleBuffer &AModel, int32_t AAttachBrace,
                                            const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                            TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_WaveLine(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                    const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_SolidLine(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                     const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_GeneralLine(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                       const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_Rectangle(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                     const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_Arc(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                               const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                               const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_ScatterText(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                       const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// A line symbol of the two kinds scaled along its line: a line of no length is refused
// and a shrink stops at 1 mm.
bool CanResizeAttachmentsSymbol_AttachOften(const TVyx4SimpleBuffer &AModel, int32_t AAttachOften,
                                            const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                            TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachExtend(const TVyx4SimpleBuffer &AModel, int32_t AAttachExtend,
                                             const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachBranch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                             const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                             TVyx4ABCTextReplaceItems &TextReplaceItems);
