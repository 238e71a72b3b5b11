// Edit planners of the score model: the voice-text wrapping. Each is a free function over a
// const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// Every score line one text line of the voice section: the line breaks inside a line's
// text become blanks and a break goes after its last token; breaks that end a comment,
// stand in a brace group or before a section's start stay. False when nothing is to change.
bool FormatABCText_SectionVoice_Wrap(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &ATextReplaceItems);
