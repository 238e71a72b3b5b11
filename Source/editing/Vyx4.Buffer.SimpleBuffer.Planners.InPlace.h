// Edit planners of the score model: in-place edits of attachments. Each is a free function
// over a const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- in-place edits: the highlighted attachment nudged,
// resized, rotated or mirrored by fixed steps, one rewrite of its item. A result past
// the kind's limit is raised to it or refused; actions a kind ignores still rewrite
// the item unchanged for texts, extends, branches and braces and are refused for the
// others.
bool CanInlineEditAttachArc(const TVyx4SimpleBuffer &AModel, int32_t AAttachArc, TVyx4InlineChangeAction Action,
                            TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachDynamic(const TVyx4SimpleBuffer &AModel, int32_t AAttachDynamic, TVyx4InlineChangeAction Action,
                                TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachFangZi(const TVyx4SimpleBuffer &AModel, int32_t AAttachFangZi, TVyx4InlineChangeAction Action,
                               TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachOften(const TVyx4SimpleBuffer &AModel, int32_t AAttachOften, TVyx4InlineChangeAction Action,
                              TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachText(const TVyx4SimpleBuffer &AModel, int32_t AAttachText, TVyx4InlineChangeAction Action,
                             TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachExtend(const TVyx4SimpleBuffer &AModel, int32_t AAttachExtend, TVyx4InlineChangeAction Action,
                               TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachBranch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, TVyx4InlineChangeAction Action,
                               TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachBrace(const TVyx4SimpleBuffer &AModel, int32_t AAttachBrace, TVyx4InlineChangeAction Action,
                              TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachArc_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachDynamic_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachFangZi_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachOften_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachText_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachExtend_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachBranch_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachBrace_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
