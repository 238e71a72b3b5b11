// The pen position before every character of a text laid out by Qt on one line: what
// QTextLine::cursorToX gives for each index, but worked out in one pass. cursorToX adds up
// every glyph advance left of the index it is asked for, so asking it for each index of a
// long word costs the square of the word's length (a lyric word of 80 000 letters took
// seconds to measure).
#pragma once

#include <vector>

class QTextLayout;

namespace plat::gp {

// The positions for the indexes 0 .. the text's length, in the layout's pixels, the very
// numbers cursorToX gives: the advances are fixed-point numbers, so their sums are exact
// whatever the order. The layout must be complete, with its text on its first line.
std::vector<double> GpLineCursorPositions(const QTextLayout &ALayout);

// The same in one pass only, false (AX untouched) for a line that pass does not cover:
// a right-to-left run, an inline object, or a text that does not fit on the first line.
// GpLineCursorPositions then asks cursorToX index by index.
bool GpLineCursorPositions_OnePass(const QTextLayout &ALayout, std::vector<double> &AX);

// Puts the whole text of a layout being laid out (between beginLayout and endLayout, no
// line made yet) on one line at (0, 0) without Qt's line breaker, for a text that
// breaker would put on one line unchanged: left to right, no tab, object, line separator
// or soft hyphen, and no blank at its end. The breaker also measures the ink of the
// line's last glyph, which loads that glyph from the face once more (a face keeps no
// metrics at our shaping size); the line's glyphs, their positions relative to the
// baseline and the pen positions are the same. The line's ascent is left at 0 and its
// width is not worked out. False (the layout untouched) for any other text: the caller
// then makes its line as usual.
bool GpLineCursor_LayOutOneLine(QTextLayout &ALayout);

// Whether the layout's text holds a right-to-left run (an item of odd bidi level): its
// pen positions then go back and forth along the line and are no measure of its width.
bool GpLineCursor_HasRightToLeft(const QTextLayout &ALayout);

} // namespace plat::gp
