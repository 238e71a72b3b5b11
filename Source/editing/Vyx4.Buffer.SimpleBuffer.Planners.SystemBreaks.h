// Edit planners of the score model: a braced system whose lines the layout broke anew.
// Each is a free function over a const model that plans its edit as text replacements
// (editing/README.md).
#pragma once

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"

#include <QString>

#include <vector>

// A change of size or spacing can make a line of a braced system too wide: the layout
// then wraps that part's line alone, the brace no longer finds the same lines and the
// parts stop playing together. The break planned here is written into every part of the
// system at one measure, so that the system becomes two systems of the same parts: the
// measures before the break stay where they are with a new Return each, the measures
// from the break on follow as the second system (part after part) under a copy of the
// system's brace. Attachments, lyric verses and the other braces' spans are carried over
// to the new text.
enum class TVyx4SystemBreakPlan
{
    NoneNeeded, // every span's lines are still its lines
    Planned,    // TextReplaceItems breaks one system; ASpans names the braces of the new text
    Refused,    // no common break: ARefusal says why
};
// The first span whose part lines were wrapped: broken at the last measure position up
// to where every part still fits at which all parts have a barline at the same time,
// every part goes on after it, and no arc or tie of the voice crosses it. On Planned,
// ASpans holds the spans in the basic indexes of the new text (their attach indexes
// unknown until it is compiled: System_ResolveBraceSpans).
TVyx4SystemBreakPlan System_CanBreakWrappedSystem(const TVyx4SimpleBuffer &AModel, std::vector<TrecVyx4BraceSpan> &ASpans,
                                                  TVyx4ABCTextReplaceItems &TextReplaceItems, QString &ARefusal);
// Each span's brace found again by the symbol it hangs on; -1 when none is there.
void System_ResolveBraceSpans(const TVyx4SimpleBuffer &AModel, std::vector<TrecVyx4BraceSpan> &ASpans);
