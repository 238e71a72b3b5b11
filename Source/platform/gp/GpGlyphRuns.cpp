#include "platform/gp/GpGlyphRuns.h"

#include "platform/gp/GpFontFamily.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <private/qfontengine_ft_p.h>
#include <private/qrawfont_p.h>

#include <algorithm>
#include <map>

namespace plat::gp {

namespace {

// The folder the process writes its memory faces to; it goes with the process.
QString GlyphRuns_FaceFolder()
{
    static std::mutex lock;
    static std::unique_ptr<QTemporaryDir> folder;
    const std::lock_guard<std::mutex> guard(lock);
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kelvora-faces-XXXXXX"));
        if (!folder->isValid())
            return QString();
    }
    return folder->isValid() ? folder->path() : QString();
}

// The engine a face is drawn with as text. Radicals and compatibility ideographs reach
// the glyphs of the unified ideographs in CJK faces, and a PDF writer names a glyph by the
// lowest code that reaches it: "民" would be copied out of the file as the radical "⺠".
// Here those codes reach no glyph, so each glyph is named by its ideograph.
class GlyphRuns_TextEngine final : public QFontEngineFT
{
public:
    explicit GlyphRuns_TextEngine(const QFontDef &ADef) : QFontEngineFT(ADef) {}

    glyph_t glyphIndex(uint AUcs4) const override
    {
        if ((AUcs4 >= 0x2E80 && AUcs4 <= 0x2FDF) || (AUcs4 >= 0xF900 && AUcs4 <= 0xFAFF) ||
            (AUcs4 >= 0x2F800 && AUcs4 <= 0x2FA1F))
            return 0;
        return QFontEngineFT::glyphIndex(AUcs4);
    }
};

// A face read from its file (AIndex in a collection) by that engine, so that a PDF writer
// finds the file to embed; ADef gives size, weight and style, without hinting.
QRawFont GlyphRuns_FaceFromFile(const QByteArray &AFileName, int AIndex, QFontDef ADef)
{
    ADef.hintingPreference = QFont::PreferNoHinting;
    QFontEngine::FaceId id;
    id.filename = AFileName;
    id.index = AIndex;
    auto engine = std::make_unique<GlyphRuns_TextEngine>(ADef);
    if (!engine->init(id, true, QFontEngine::Format_A8) || engine->invalid())
        return QRawFont();
    engine->setQtDefaultHintStyle(QFont::PreferNoHinting);
    QRawFont raw;
    QRawFontPrivate *d = QRawFontPrivate::get(raw);
    d->setFontEngine(engine.release());
    d->hintingPreference = QFont::PreferNoHinting;
    return raw;
}

QFontDef GlyphRuns_DefLike(const QRawFont &ALike)
{
    QFontDef def;
    def.pixelSize = ALike.pixelSize();
    def.pointSize = ALike.pixelSize();
    def.families = {ALike.familyName()};
    def.weight = ALike.weight();
    def.style = ALike.style();
    def.stretch = QFont::Unstretched;
    return def;
}

// The text face of an installed face: read again from its file by the engine above, once
// per file, index, size and style.
QRawFont GlyphRuns_InstalledTextFace(const QRawFont &AFont)
{
    const QRawFontPrivate *d = QRawFontPrivate::get(AFont);
    if (!d || !d->fontEngine)
        return QRawFont();
    const QFontEngine::FaceId id = d->fontEngine->faceId();
    if (id.filename.isEmpty() || id.filename.startsWith(':'))
        return AFont; // the writer embeds it as it can, or draws the outlines
    const QFontDef &def = d->fontEngine->fontDef;
    const QByteArray key = id.filename + '\0' + QByteArray::number(id.index) + '\0' +
                           QByteArray::number(def.pixelSize) + '\0' + QByteArray::number(def.weight) + '\0' +
                           QByteArray::number(int(def.style));
    static std::mutex lock;
    static std::map<QByteArray, QRawFont> faces;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.emplace(key, GlyphRuns_FaceFromFile(id.filename, id.index, def)).first;
    return it->second.isValid() ? it->second : AFont;
}

// The path of AOutline's elements outside the runs; false when a run does not begin a
// figure or the rest would begin inside one.
bool GlyphRuns_Rest(const QPainterPath &AOutline, const GpGlyphRunList &ARuns, QPainterPath &ARest)
{
    const int n = AOutline.elementCount();
    std::vector<std::pair<int, int>> ranges;
    ranges.reserve(ARuns.size());
    for (const GpGlyphRun &run : ARuns) {
        if (run.First < 0 || run.End > n || run.First > run.End)
            return false;
        if (run.First < run.End && !AOutline.elementAt(run.First).isMoveTo())
            return false;
        ranges.emplace_back(run.First, run.End);
    }
    std::sort(ranges.begin(), ranges.end());
    ARest = QPainterPath();
    ARest.setFillRule(AOutline.fillRule());
    size_t next = 0;
    bool figure = false; // the rest has a figure open to continue
    for (int i = 0; i < n;) {
        while (next < ranges.size() && ranges[next].second <= i)
            ++next;
        if (next < ranges.size() && ranges[next].first <= i) {
            i = ranges[next].second;
            figure = false;
            continue;
        }
        const QPainterPath::Element &e = AOutline.elementAt(i);
        if (e.isMoveTo()) {
            ARest.moveTo(e);
            figure = true;
            ++i;
        } else if (!figure) {
            return false;
        } else if (e.isLineTo()) {
            ARest.lineTo(e);
            ++i;
        } else {
            if (i + 2 >= n)
                return false;
            ARest.cubicTo(e, AOutline.elementAt(i + 1), AOutline.elementAt(i + 2));
            i += 3;
        }
    }
    return true;
}

} // namespace

GpMemoryFaceFile::GpMemoryFaceFile(QByteArray AData, const QRawFont &ALike) : FData(std::move(AData)), FLike(ALike) {}

QRawFont GpMemoryFaceFile::font() const
{
    const std::lock_guard<std::mutex> guard(FLock);
    if (!FTried) {
        FTried = true;
        const QString folder = GlyphRuns_FaceFolder();
        if (!folder.isEmpty()) {
            const QString name = folder + u'/' +
                                 QString::fromLatin1(QCryptographicHash::hash(FData, QCryptographicHash::Sha1).toHex()) +
                                 QStringLiteral(".ttf");
            QFile file(name);
            const bool written = (file.exists() && file.size() == FData.size()) ||
                                 (file.open(QIODevice::WriteOnly) && file.write(FData) == FData.size() && file.flush());
            file.close();
            if (written)
                FFont = GlyphRuns_FaceFromFile(QFile::encodeName(name), 0, GlyphRuns_DefLike(FLike));
        }
    }
    return FFont;
}

QRawFont GpGlyphRun::drawingFont() const
{
    return File ? File->font() : GlyphRuns_InstalledTextFace(Font);
}

void GpAppendGlyphOutline(QPainterPath &ADst, const QRawFont &AFont, quint32 AGlyph, double AX, double AY,
                          double AScale)
{
    const QPainterPath g = GpGlyphOutline_Kept(AFont, AGlyph);
    if (g.isEmpty())
        return;
    ADst.addPath(QTransform(AScale, 0.0, 0.0, AScale, AX, AY).map(g));
}

bool GpFillWithGlyphRuns(QPainter &APainter, const QPainterPath &AOutline, const GpGlyphRunList &ARuns,
                         const QTransform &AMap, const QColor &AColour)
{
    QPainterPath rest;
    if (!GlyphRuns_Rest(AOutline, ARuns, rest))
        return false;
    std::vector<QRawFont> fonts;
    fonts.reserve(ARuns.size());
    for (const GpGlyphRun &run : ARuns) {
        fonts.push_back(run.drawingFont());
        if (!fonts.back().isValid())
            return false;
    }
    if (!rest.isEmpty())
        APainter.fillPath(rest, AColour);
    const QTransform device = APainter.transform();
    APainter.setPen(QPen(AColour));
    APainter.setBrush(Qt::NoBrush);
    for (size_t r = 0; r < ARuns.size(); ++r) {
        const GpGlyphRun &run = ARuns[r];
        if (run.Glyphs.empty())
            continue;
        QGlyphRun glyphs;
        glyphs.setRawFont(fonts[r]);
        glyphs.setGlyphIndexes(QList<quint32>(run.Glyphs.begin(), run.Glyphs.end()));
        glyphs.setPositions(QList<QPointF>(run.Positions.begin(), run.Positions.end()));
        APainter.setTransform(run.Map * AMap * device);
        APainter.drawGlyphRun(QPointF(0.0, 0.0), glyphs);
    }
    APainter.setTransform(device);
    return true;
}

} // namespace plat::gp
