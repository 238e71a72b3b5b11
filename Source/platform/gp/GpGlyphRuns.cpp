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
// Here those codes reach no glyph, so each glyph is named by its ideograph. An engine of a
// text group reaches exactly the group's glyphs, each from the character it reads as.
class GlyphRuns_TextEngine final : public QFontEngineFT
{
public:
    GlyphRuns_TextEngine(const QFontDef &ADef, std::shared_ptr<const std::map<char16_t, quint32>> ANames)
        : QFontEngineFT(ADef), FNames(std::move(ANames))
    {
    }

    glyph_t glyphIndex(uint AUcs4) const override
    {
        if (FNames) {
            const auto it = AUcs4 <= 0xFFFF ? FNames->find(char16_t(AUcs4)) : FNames->end();
            return it == FNames->end() ? 0 : it->second;
        }
        if ((AUcs4 >= 0x2E80 && AUcs4 <= 0x2FDF) || (AUcs4 >= 0xF900 && AUcs4 <= 0xFAFF) ||
            (AUcs4 >= 0x2F800 && AUcs4 <= 0x2FA1F))
            return 0;
        return QFontEngineFT::glyphIndex(AUcs4);
    }

private:
    std::shared_ptr<const std::map<char16_t, quint32>> FNames;
};

// A face read from its file (AIndex in a collection) by that engine, so that a PDF writer
// finds the file to embed; ADef gives size, weight and style, without hinting. A text
// group's face is told apart from the file's other faces by its number, so that the
// writer embeds it as a face of its own with its own names.
QRawFont GlyphRuns_FaceFromFile(const QByteArray &AFileName, int AIndex, QFontDef ADef,
                                std::shared_ptr<const std::map<char16_t, quint32>> ANames = nullptr,
                                int AGroup = 0)
{
    ADef.hintingPreference = QFont::PreferNoHinting;
    QFontEngine::FaceId id;
    id.filename = AFileName;
    id.index = AIndex;
    id.encoding = AGroup;
    auto engine = std::make_unique<GlyphRuns_TextEngine>(ADef, std::move(ANames));
    if (!engine->init(id, true, QFontEngine::Format_A8) || engine->invalid())
        return QRawFont();
    engine->setQtDefaultHintStyle(QFont::PreferNoHinting);
    QRawFont raw;
    QRawFontPrivate *d = QRawFontPrivate::get(raw);
    d->setFontEngine(engine.release());
    d->hintingPreference = QFont::PreferNoHinting;
    return raw;
}

// The text groups set for each family.
std::mutex &GlyphRuns_GroupsLock()
{
    static std::mutex lock;
    return lock;
}

std::map<QString, std::vector<GpFaceTextGroup>> &GlyphRuns_GroupsOfFamily()
{
    static std::map<QString, std::vector<GpFaceTextGroup>> groups;
    return groups;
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

void GpSetFaceTextGroups(const QString &AFamily, std::vector<GpFaceTextGroup> AGroups)
{
    const std::lock_guard<std::mutex> guard(GlyphRuns_GroupsLock());
    GlyphRuns_GroupsOfFamily()[AFamily] = std::move(AGroups);
}

GpMemoryFaceFile::GpMemoryFaceFile(QByteArray AData, const QRawFont &ALike) : FData(std::move(AData)), FLike(ALike) {}

QRawFont GpMemoryFaceFile::font(int AGroup) const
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
                FFileName = name;
        }
    }
    if (FFileName.isEmpty())
        return QRawFont();
    auto it = FFonts.find(AGroup);
    if (it == FFonts.end()) {
        const Groups &all = groups();
        QRawFont face;
        if (AGroup == 0)
            face = GlyphRuns_FaceFromFile(QFile::encodeName(FFileName), 0, GlyphRuns_DefLike(FLike));
        else if (AGroup > 0 && size_t(AGroup) <= all.GlyphOf.size())
            face = GlyphRuns_FaceFromFile(QFile::encodeName(FFileName), 0, GlyphRuns_DefLike(FLike),
                                          all.GlyphOf[size_t(AGroup) - 1], AGroup);
        it = FFonts.emplace(AGroup, face).first;
    }
    return it->second;
}

int GpMemoryFaceFile::textGroupOf(quint32 AGlyph) const
{
    const std::lock_guard<std::mutex> guard(FLock);
    const Groups &all = groups();
    const auto it = all.GroupOf.find(AGlyph);
    return it == all.GroupOf.end() ? 0 : it->second;
}

const GpMemoryFaceFile::Groups &GpMemoryFaceFile::groups() const
{
    if (FGroups)
        return *FGroups;
    FGroups = std::make_unique<Groups>();
    std::vector<GpFaceTextGroup> sets;
    {
        const std::lock_guard<std::mutex> guard(GlyphRuns_GroupsLock());
        const auto it = GlyphRuns_GroupsOfFamily().find(FLike.familyName());
        if (it != GlyphRuns_GroupsOfFamily().end())
            sets = it->second;
    }
    for (const GpFaceTextGroup &set : sets) {
        auto names = std::make_shared<std::map<char16_t, quint32>>();
        const int group = int(FGroups->GlyphOf.size()) + 1;
        for (const auto &[code, character] : set) {
            const char32_t one[] = {code};
            const QList<quint32> glyphs = FLike.glyphIndexesForString(QString::fromUcs4(one, 1));
            const quint32 glyph = glyphs.isEmpty() ? 0 : glyphs.front();
            // A glyph belongs to its first group, and a character names one glyph of a group.
            if (glyph == 0 || FGroups->GroupOf.count(glyph) != 0 || names->count(character) != 0)
                continue;
            names->emplace(character, glyph);
            FGroups->GroupOf.emplace(glyph, group);
        }
        FGroups->GlyphOf.push_back(std::move(names));
    }
    return *FGroups;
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
    // Each run as one text item a face, a run of a face with text groups split by group.
    struct Piece
    {
        QGlyphRun Glyphs;
        const GpGlyphRun *Run;
    };
    std::vector<Piece> pieces;
    pieces.reserve(ARuns.size());
    for (const GpGlyphRun &run : ARuns) {
        if (run.Glyphs.empty())
            continue;
        std::map<int, std::pair<QList<quint32>, QList<QPointF>>> byGroup;
        for (size_t i = 0; i < run.Glyphs.size(); ++i) {
            auto &[glyphs, positions] = byGroup[run.File ? run.File->textGroupOf(run.Glyphs[i]) : 0];
            glyphs.push_back(run.Glyphs[i]);
            positions.push_back(run.Positions[i]);
        }
        for (auto &[group, part] : byGroup) {
            const QRawFont font = run.File ? run.File->font(group) : run.drawingFont();
            if (!font.isValid())
                return false;
            Piece piece{QGlyphRun(), &run};
            piece.Glyphs.setRawFont(font);
            piece.Glyphs.setGlyphIndexes(part.first);
            piece.Glyphs.setPositions(part.second);
            pieces.push_back(std::move(piece));
        }
    }
    if (!rest.isEmpty())
        APainter.fillPath(rest, AColour);
    const QTransform device = APainter.transform();
    APainter.setPen(QPen(AColour));
    APainter.setBrush(Qt::NoBrush);
    for (const Piece &piece : pieces) {
        APainter.setTransform(piece.Run->Map * AMap * device);
        APainter.drawGlyphRun(QPointF(0.0, 0.0), piece.Glyphs);
    }
    APainter.setTransform(device);
    return true;
}

} // namespace plat::gp
