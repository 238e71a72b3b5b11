// A road around Qt's text layout for the simple texts a score is full of (bar numbers,
// chord names, lyrics and titles of Latin letters, digits, ideographs and kana), shaped
// with the very font, harfbuzz call and rounding Qt's layout would use, to the same bits.
//
// Qt reads each glyph's advance from the face again for every text it lays out (a face
// keeps no glyph metrics at the drawing layer's shaping size), and that read is most of
// what shaping a text costs the first time it is seen. Here the text is shaped by
// harfbuzz on a child of the font Qt shapes with, whose only difference is that a glyph's
// advance is asked of Qt once per face and glyph and then kept.
//
// A text is taken only where the result is surely Qt's: one script item of the font's
// primary face, left to right, one glyph per character, nothing moved off its pen
// position. For the first few texts of each face and script the caller lays the text out
// with Qt as well and compares the two (GpFastShaping_WantsCheck, GpFastShaping_Checked);
// a difference turns the road off for that face.
#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QFont;

namespace plat::gp {

// A paragraph shaped on the fast road: the glyph of each UTF-16 unit, in the font's
// primary face, as one line of Qt's layout holds it.
struct GpFastShaped
{
    // The face of every glyph: the engine QGlyphRun::rawFont gives for the line.
    QRawFont Font;
    int Script = 0; // QChar::Script of the paragraph's one script item
    std::vector<quint32> Glyphs;
    std::vector<int> Advances; // in Qt's fixed point (1/64 pixel)
    // The pen position before each index 0 .. length, in pixels.
    std::vector<double> CursorX;
    // The line's ascent: the drawing layer puts a one-line paragraph on its line without
    // Qt's line breaker, which leaves it at 0 (glyph places are relative to the baseline).
    double Ascent = 0.0;
    // Shaped without harfbuzz: the face's lookups cannot touch the text's glyphs, so the
    // glyphs are the characters' nominal ones with their advances, as harfbuzz would give.
    bool bPlain = false;

    int length() const { return int(Glyphs.size()); }
    // The glyphs of the characters [From, From + Length) and their positions, as
    // QTextLine::glyphRuns(From, Length) gives them for the line (one run, of Font).
    void glyphRun(int From, int Length, QList<quint32> &OutGlyphs, QList<QPointF> &OutPositions) const;
};

// The paragraph shaped as a QTextLayout of Font with a default text option, laid out on
// one line, would shape it; nullptr when the road does not take the text or the font
// (the caller then lays it out with Qt). A font that kerns, spaces letters or words or
// changes case is left to Qt. On the application's thread only (nullptr elsewhere).
std::shared_ptr<const GpFastShaped> GpFastShaping_Shape(const QString &Paragraph, const QFont &Font);

// Whether the road is taken at all; on unless turned off. Tests turn it off to have Qt's
// own layout of the same texts to compare with.
void GpFastShaping_SetEnabled(bool bEnabled);
bool GpFastShaping_Enabled();

// Whether a text that harfbuzz would only map to glyphs and advance is shaped without it
// (on unless turned off: tests compare both).
void GpFastShaping_SetPlainRoad(bool bPlain);

// How many glyphs of the font's primary face have another advance worked out from the
// face's tables than Qt gives (Compared: how many there are); -1 where the road asks Qt
// for the face's advances.
int GpFastShaping_TableAdvanceDifferences(const QFont &Font, int &Compared);

// The facts the road decides a plain text of the script by, for the font's primary face
// (worked out from harfbuzz's plan, or as an earlier process kept them): whether such a
// text is shaped without harfbuzz, and the glyphs that rule it out, as sorted ranges
// [first, last]. False where the road does not shape the font and script.
bool GpFastShaping_PlainFacts(const QFont &Font, QChar::Script Script, bool &bPlain,
                              std::vector<std::pair<quint32, quint32>> &Touched);

// Whether the caller is to compare this shaping with Qt's layout of the same text: true
// for the first few texts of each face and script (for every text while
// GpFastShaping_SetCheckingAll is on).
bool GpFastShaping_WantsCheck(const GpFastShaped &Shaped);
// The outcome of that comparison. A difference turns the road off for the face of
// Shaped until the application goes.
void GpFastShaping_Checked(const GpFastShaped &Shaped, bool bSame);
void GpFastShaping_SetCheckingAll(bool bAll);
// How many compared texts differed from Qt's layout since the start of the process.
int GpFastShaping_Differences();

// Forgets the faces and what was kept of them, and turns the road on again for faces it
// was turned off for. The road does so by itself when the application goes, before its
// fonts do; this is for starting afresh within one application.
void GpFastShaping_Clear();

} // namespace plat::gp
