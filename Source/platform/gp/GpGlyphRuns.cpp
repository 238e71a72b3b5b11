#include "platform/gp/GpGlyphRuns.h"

#include "platform/gp/GpFontFamily.h"
#include "platform/gp/GpQtPath.h"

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
#include <string_view>
#include <utility>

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

// What an engine of a text group knows beyond its file.
struct GlyphRuns_GroupText
{
    // Character → glyph: the engine reaches exactly these glyphs, each from its character.
    std::shared_ptr<const std::map<char16_t, quint32>> Names;
    // Glyph → the share of its advance it keeps, when it stands for several characters:
    // the rest goes to the blank glyphs of the others, so that a reader finds each
    // character in its own part of the sign.
    std::shared_ptr<const std::map<quint32, double>> Parts;
    // For the face of glyphs that draw nothing (the characters after a sign's first):
    // glyph → its advance in font units. Its glyphs are not the file's.
    std::shared_ptr<const std::map<quint32, int>> Blank;
};

// The engine a face is drawn with as text. Radicals and compatibility ideographs reach
// the glyphs of the unified ideographs in CJK faces, and a PDF writer names a glyph by the
// lowest code that reaches it: "民" would be copied out of the file as the radical "⺠".
// Here those codes reach no glyph, so each glyph is named by its ideograph. An engine of a
// text group reaches exactly the group's glyphs, each from the character it reads as.
class GlyphRuns_TextEngine final : public QFontEngineFT
{
public:
    GlyphRuns_TextEngine(const QFontDef &ADef, GlyphRuns_GroupText AText) : QFontEngineFT(ADef), FText(std::move(AText))
    {
    }

    glyph_t glyphIndex(uint AUcs4) const override
    {
        if (FText.Names) {
            const auto it = AUcs4 <= 0xFFFF ? FText.Names->find(char16_t(AUcs4)) : FText.Names->end();
            return it == FText.Names->end() ? 0 : it->second;
        }
        if ((AUcs4 >= 0x2E80 && AUcs4 <= 0x2FDF) || (AUcs4 >= 0xF900 && AUcs4 <= 0xFAFF) ||
            (AUcs4 >= 0x2F800 && AUcs4 <= 0x2FA1F))
            return 0;
        return QFontEngineFT::glyphIndex(AUcs4);
    }

    // The outline and advance a PDF writer embeds for a glyph.
    void getUnscaledGlyph(glyph_t AGlyph, QPainterPath *APath, glyph_metrics_t *AMetrics) override
    {
        if (FText.Blank) {
            const auto it = FText.Blank->find(AGlyph);
            *AMetrics = glyph_metrics_t(0, 0, 0, 0, it == FText.Blank->end() ? 0 : it->second, 0);
            return;
        }
        QFontEngineFT::getUnscaledGlyph(AGlyph, APath, AMetrics);
        if (FText.Parts) {
            const auto it = FText.Parts->find(AGlyph);
            if (it != FText.Parts->end())
                AMetrics->xoff = QFixed::fromReal(AMetrics->xoff.toReal() * it->second);
        }
    }

    // The face of blank glyphs has none of the font's glyphs, so it carries none of its names.
    bool getSfntTableData(uint ATag, uchar *ABuffer, uint *ALength) const override
    {
        if (FText.Blank && ATag == MAKE_TAG('n', 'a', 'm', 'e'))
            return false;
        return QFontEngineFT::getSfntTableData(ATag, ABuffer, ALength);
    }

private:
    GlyphRuns_GroupText FText;
};

// A face read from its file (AIndex in a collection) by that engine, so that a PDF writer
// finds the file to embed; ADef gives size, weight and style, without hinting. A text
// group's face is told apart from the file's other faces by its number, so that the
// writer embeds it as a face of its own with its own names.
QRawFont GlyphRuns_FaceFromFile(const QByteArray &AFileName, int AIndex, QFontDef ADef,
                                GlyphRuns_GroupText AText = {}, int AGroup = 0)
{
    ADef.hintingPreference = QFont::PreferNoHinting;
    QFontEngine::FaceId id;
    id.filename = AFileName;
    id.index = AIndex;
    id.encoding = AGroup;
    auto engine = std::make_unique<GlyphRuns_TextEngine>(ADef, std::move(AText));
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
                                          {all.GlyphOf[size_t(AGroup) - 1], all.PartsOf, nullptr}, AGroup);
        else if (size_t(AGroup) == all.GlyphOf.size() + 1 && !all.TailOf.empty())
            face = GlyphRuns_FaceFromFile(QFile::encodeName(FFileName), 0, GlyphRuns_DefLike(FLike),
                                          {all.TailGlyphOf, nullptr, all.TailAdvance}, AGroup);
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

std::vector<std::pair<quint32, double>> GpMemoryFaceFile::textTailOf(quint32 AGlyph) const
{
    const std::lock_guard<std::mutex> guard(FLock);
    const Groups &all = groups();
    const auto it = all.TailOf.find(AGlyph);
    return it == all.TailOf.end() ? std::vector<std::pair<quint32, double>>() : it->second;
}

int GpMemoryFaceFile::textTailGroup() const
{
    const std::lock_guard<std::mutex> guard(FLock);
    return int(groups().GlyphOf.size()) + 1;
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
    // The glyphs that carry the characters after a sign's first are numbered past the
    // face's own glyphs: they belong to the blank face alone.
    const QByteArray maxp = FLike.fontTable("maxp");
    quint32 nextBlank = maxp.size() >= 6 ? (quint32(quint8(maxp[4])) << 8 | quint8(maxp[5])) : 0xF000;
    const double unitsPerPixel = FLike.pixelSize() > 0 ? FLike.unitsPerEm() / FLike.pixelSize() : 0.0;
    auto blankOf = std::make_shared<std::map<char16_t, quint32>>();
    auto blankAdvance = std::make_shared<std::map<quint32, int>>();
    struct Sign
    {
        quint32 Glyph;
        double Advance; // font units
        std::u16string_view Others;
    };
    std::vector<Sign> signs;
    for (const GpFaceTextGroup &set : sets) {
        auto names = std::make_shared<std::map<char16_t, quint32>>();
        const int group = int(FGroups->GlyphOf.size()) + 1;
        for (const auto &[code, text] : set) {
            if (text.empty())
                continue;
            const char32_t one[] = {code};
            const QList<quint32> glyphs = FLike.glyphIndexesForString(QString::fromUcs4(one, 1));
            const quint32 glyph = glyphs.isEmpty() ? 0 : glyphs.front();
            // A glyph belongs to its first group, and a character names one glyph of a group.
            if (glyph == 0 || FGroups->GroupOf.count(glyph) != 0 || names->count(text.front()) != 0)
                continue;
            names->emplace(text.front(), glyph);
            FGroups->GroupOf.emplace(glyph, group);
            if (text.size() < 2)
                continue;
            // A blank glyph is as wide as the narrowest even share of a sign it is in, so
            // that it never reaches into the next sign.
            const QList<QPointF> advance =
                FLike.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
            const double units = advance.isEmpty() ? 0.0 : advance.front().x() * unitsPerPixel;
            const int share = qRound(units / double(text.size()));
            for (const char16_t c : std::u16string_view(text).substr(1)) {
                const auto [blank, added] = blankOf->emplace(c, nextBlank);
                if (added)
                    ++nextBlank;
                const auto [width, first] = blankAdvance->emplace(blank->second, share);
                if (!first)
                    width->second = std::min(width->second, share);
            }
            signs.push_back({glyph, units, std::u16string_view(text).substr(1)});
        }
        FGroups->GlyphOf.push_back(std::move(names));
    }
    // The blank glyphs of a sign end where it ends; its glyph keeps the rest of its advance.
    auto parts = std::make_shared<std::map<quint32, double>>();
    for (const Sign &sign : signs) {
        if (sign.Advance <= 0.0)
            continue;
        std::vector<std::pair<quint32, double>> &tail = FGroups->TailOf[sign.Glyph];
        double start = sign.Advance;
        for (auto c = sign.Others.rbegin(); c != sign.Others.rend(); ++c) {
            const quint32 blank = blankOf->at(*c);
            start -= blankAdvance->at(blank);
            tail.emplace(tail.begin(), blank, start / sign.Advance);
        }
        parts->emplace(sign.Glyph, std::max(0.0, start / sign.Advance));
    }
    FGroups->PartsOf = std::move(parts);
    FGroups->TailGlyphOf = std::move(blankOf);
    FGroups->TailAdvance = std::move(blankAdvance);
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
    GpAppendMappedQtPath(ADst, g, QTransform(AScale, 0.0, 0.0, AScale, AX, AY));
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
            const int group = run.File ? run.File->textGroupOf(run.Glyphs[i]) : 0;
            auto &[glyphs, positions] = byGroup[group];
            glyphs.push_back(run.Glyphs[i]);
            positions.push_back(run.Positions[i]);
            if (group == 0)
                continue;
            // A sign of several characters: the others as blank glyphs over its right part,
            // in the order they read.
            const std::vector<std::pair<quint32, double>> tail = run.File->textTailOf(run.Glyphs[i]);
            if (tail.empty())
                continue;
            const QList<QPointF> advance =
                run.Font.advancesForGlyphIndexes(QList<quint32>{run.Glyphs[i]}, QRawFont::UseDesignMetrics);
            const double width = advance.isEmpty() ? 0.0 : advance.front().x();
            auto &[blanks, blankPositions] = byGroup[run.File->textTailGroup()];
            for (const auto &[blank, start] : tail) {
                blanks.push_back(blank);
                blankPositions.push_back(run.Positions[i] + QPointF(width * start, 0.0));
            }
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
