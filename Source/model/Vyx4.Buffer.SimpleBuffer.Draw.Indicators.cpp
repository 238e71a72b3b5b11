// The indicators the score view asks for after its foreground: the page-break marker,
// the playing note, in-place branch editing, locked advance widths and the anchor of a
// highlighted attach symbol. The view's requests reach them already; each draws nothing
// until it is part of the program.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

// NOT BUILT YET (view indicators): the five indicators below draw nothing.
void TVyx4SimpleBuffer::DrawPageBreakMarker() {}
void TVyx4SimpleBuffer::DrawPlayingNoteIndicator() {}
void TVyx4SimpleBuffer::DrawWithinSymbolEditStatusIndicator() {}
void TVyx4SimpleBuffer::DrawAWCoefLockedIndicator() {}
void TVyx4SimpleBuffer::DrawHighlightSymbolIndicator() {}
