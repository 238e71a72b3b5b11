// The glyphs a path's outline was made of, kept beside the outline so that a device that
// keeps vectors (a PDF file) can draw them as text in an embedded font: a glyph there costs
// a few bytes instead of its outline, and the text can be selected and searched. The
// outline stays the path's geometry; a run only says which of its elements are which
// glyphs of which face, placed where.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRawFont>
#include <QTransform>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QPainter;
class QPainterPath;

namespace plat::gp {

// What the glyphs of a face read as when text is copied out of a PDF, for a face that
// keeps its glyphs at private or borrowed code points (a music font keeps letters of its
// own beside its notation signs): pairs of a code point of the face's character map and
// the characters the glyph there stands for. A PDF names each glyph of an embedded face by
// one character, so the glyphs of a group go into a face of their own and a character
// needs to be unique only within its group; a glyph of no group reads as its own code.
// A sign of several characters (the key sign "1=", the dynamic "mf") is named by its first
// in its group; the others follow as glyphs that draw nothing, over the sign's right part.
using GpFaceTextGroup = std::vector<std::pair<char32_t, std::u16string>>;

// Sets the groups of the memory faces of family AFamily, before a page needs them.
void GpSetFaceTextGroups(const QString &AFamily, std::vector<GpFaceTextGroup> AGroups);

// A face loaded from memory, as a PDF writer can embed it. Qt's writer embeds only faces
// that come from a file, so the bytes go to a file of the process's own the first time a
// page needs the face as text.
class GpMemoryFaceFile
{
public:
    GpMemoryFaceFile(QByteArray AData, const QRawFont &ALike);

    // The face read from that file at the pixel size of ALike, for the glyphs of text
    // group AGroup (0: those of none); invalid when the file cannot be written or read
    // (the glyphs are then drawn as outlines).
    QRawFont font(int AGroup = 0) const;
    // The text group of a glyph of the face; 0 for none.
    int textGroupOf(quint32 AGlyph) const;
    // For a glyph that stands for several characters: the glyphs of the face
    // font(textTailGroup()) that carry the characters after its first (they draw nothing),
    // each with where it begins, as a share of the glyph's advance. Empty for a glyph of
    // one character.
    std::vector<std::pair<quint32, double>> textTailOf(quint32 AGlyph) const;
    int textTailGroup() const;

private:
    struct Groups
    {
        std::map<quint32, int> GroupOf;                               // glyph → group
        std::vector<std::shared_ptr<const std::map<char16_t, quint32>>> GlyphOf; // per group: character → glyph
        std::map<quint32, std::vector<std::pair<quint32, double>>> TailOf; // glyph → its other characters
        std::shared_ptr<const std::map<quint32, double>> PartsOf;        // glyph → the share of its advance kept
        std::shared_ptr<const std::map<char16_t, quint32>> TailGlyphOf;  // the blank face: character → glyph
        std::shared_ptr<const std::map<quint32, int>> TailAdvance;       // the blank face: glyph → advance (units)
    };
    const Groups &groups() const; // under FLock

    QByteArray FData;
    QRawFont FLike;
    mutable std::mutex FLock;
    mutable bool FTried = false;
    mutable QString FFileName;
    mutable std::map<int, QRawFont> FFonts;
    mutable std::unique_ptr<Groups> FGroups;
};

// Glyphs of one face in one path: the outline of glyph i is the face's outline of
// Glyphs[i] moved to Positions[i] (face pixels) and then mapped by Map into the path.
struct GpGlyphRun
{
    QRawFont Font;                                 // the face the outline was made from
    std::shared_ptr<const GpMemoryFaceFile> File;  // its file copy, for a face from memory
    std::vector<quint32> Glyphs;
    std::vector<QPointF> Positions;
    QTransform Map;
    // The path's elements [First, End) are the glyphs' outlines, whole figures.
    int First = 0;
    int End = 0;

    // The face to draw the glyphs with as text; invalid when there is none.
    QRawFont drawingFont() const;
};

using GpGlyphRunList = std::vector<GpGlyphRun>;

// Appends the outline of one glyph, scaled by AScale and put at (AX, AY): the one way
// text outlines are made, so that a run's elements are the outline's.
void GpAppendGlyphOutline(QPainterPath &ADst, const QRawFont &AFont, quint32 AGlyph, double AX, double AY,
                          double AScale);

// Fills AOutline (whose glyph runs are ARuns, mapped by AMap after their own maps) with
// AColour on a painter set up for the path's units: the elements outside the runs as a
// path, each run as text. False, with nothing drawn, when the runs do not cover whole
// figures of the outline or a face cannot be drawn as text: the caller fills the outline.
bool GpFillWithGlyphRuns(QPainter &APainter, const QPainterPath &AOutline, const GpGlyphRunList &ARuns,
                         const QTransform &AMap, const QColor &AColour);

} // namespace plat::gp
