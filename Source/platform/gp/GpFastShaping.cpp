#include "platform/gp/GpFastShaping.h"

#include "platform/gp/GpFaceStore.h"

#include <QCoreApplication>
#include <QFont>
#include <QThread>
#include <QtEndian>

#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

#include <QtGui/private/qfixed_p.h>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_ft_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qharfbuzzng_p.h>
#include <QtGui/private/qrawfont_p.h>

#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

namespace plat::gp {

namespace {

// Longer texts are left to Qt: its itemizer cuts an item into pieces of 4096 characters.
constexpr int kFastShapingMaxLength = 1024;
// How many texts of each face and script are laid out by Qt as well and compared.
constexpr int kFastShapingChecks = 2;
constexpr hb_position_t kFastShapingUnknown = INT_MIN;

// Whether a character is one the road takes: a character Qt's itemizer leaves in one left
// to right item with its neighbours (no blank, no mark, no control or format character,
// no right-to-left or explicit direction), its own grapheme, that no shaping normalises
// (no canonical decomposition, combining class 0), from the blocks a score's texts are
// written in: ASCII letters, digits and signs, CJK symbols and punctuation, kana, the
// unified ideographs and the fullwidth forms of ASCII.
bool FastShaping_Admits(char16_t c)
{
    const bool bBlock = (c >= 0x21 && c <= 0x7E) || (c >= 0x3001 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
                        (c >= 0xFF01 && c <= 0xFF5E);
    if (!bBlock)
        return false;
    switch (QChar::category(char32_t(c))) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned: return false;
    default: break;
    }
    switch (QChar::direction(char32_t(c))) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON: break;
    default: return false;
    }
    return QChar::decompositionTag(char32_t(c)) != QChar::Canonical && QChar::combiningClass(char32_t(c)) == 0;
}

// Harfbuzz's name of the scripts those characters are of; invalid for any other.
hb_script_t FastShaping_HbScript(QChar::Script AScript)
{
    switch (AScript) {
    case QChar::Script_Common: return HB_SCRIPT_COMMON;
    case QChar::Script_Latin: return HB_SCRIPT_LATIN;
    case QChar::Script_Han: return HB_SCRIPT_HAN;
    case QChar::Script_Hiragana: return HB_SCRIPT_HIRAGANA;
    case QChar::Script_Katakana: return HB_SCRIPT_KATAKANA;
    default: return HB_SCRIPT_INVALID;
    }
}

// Whether harfbuzz, shaping a text of one script on a face, does nothing but map each
// character to its nominal glyph and put that glyph's advance: so it is when no lookup of
// the features it applies can see any glyph of the text (as a glyph to change, nor as
// context before or after), the face classes none of them as a mark (whose advance it
// would take away), the face has no tables of the other layout models harfbuzz prefers to
// OpenType's, and the script's shaper reorders and composes nothing (the scripts the road
// takes all have harfbuzz's default shaper; the characters it takes have no decomposition
// and are no marks, so normalisation leaves them as they are).
struct FastShaping_Plain
{
    FastShaping_Plain() = default;
    ~FastShaping_Plain() { hb_set_destroy(Touched); }
    FastShaping_Plain(const FastShaping_Plain &) = delete;
    FastShaping_Plain &operator=(const FastShaping_Plain &) = delete;

    bool bPlain = false;
    hb_set_t *Touched = nullptr; // the glyphs a lookup or the mark class can touch
};

// How a face's advances at Qt's size follow from its tables, where Qt, for a face it
// neither hints nor emboldens nor varies, gives the face's linear advance: FreeType's
// advance width from 'hmtx' times the size's scale (rounded as FreeType rounds), in Qt's
// fixed point. The first texts of each face that the safety net lays out with Qt compare
// these advances too.
struct FastShaping_Metrics
{
    bool bFromTables = false;
    qint64 XScale = 0;         // FreeType's 16.16 scale of a design unit at the engine's size
    qint64 GlyphCount = 0;
    QByteArray Hmtx;
    quint32 LongMetrics = 0;   // 'hhea' numberOfHMetrics
};

// A face the road shapes with: a primary engine of Qt's, harfbuzz's child of the font Qt
// shapes that engine with, and the advances of its glyphs as Qt gives them.
struct FastShaping_Face
{
    FastShaping_Face(QFontEngine *AEngine, hb_font_t *AParent);
    ~FastShaping_Face();
    FastShaping_Face(const FastShaping_Face &) = delete;
    FastShaping_Face &operator=(const FastShaping_Face &) = delete;

    hb_position_t advance(hb_codepoint_t AGlyph);
    // Qt's advance of a glyph: read from the face's tables where they give it surely,
    // else asked of Qt (which loads the glyph from the face).
    hb_position_t loadAdvance(hb_codepoint_t AGlyph);
    hb_position_t qtAdvance(hb_codepoint_t AGlyph);
    // Kept per script: worked out from the plan harfbuzz shapes such a text with.
    const FastShaping_Plain &plainFor(const hb_segment_properties_t &AProps, const hb_feature_t *AFeatures,
                                      unsigned AFeatureCount, const char *const *AShapers);
    void workOutPlain(FastShaping_Plain &APlain, const hb_segment_properties_t &AProps, const hb_feature_t *AFeatures,
                      unsigned AFeatureCount, const char *const *AShapers);

    // Holds the engine: its address names no other face while it is kept here.
    QRawFont Font;
    QFontEngine *Engine = nullptr;
    hb_font_t *Parent = nullptr; // Qt's, owned by the engine
    hb_font_t *Child = nullptr;
    bool bSubPixel = false; // advances kept in fractions of a pixel, as Qt keeps them
    // Per glyph, in harfbuzz's units of the font (1/64 pixel), in pages of consecutive
    // glyphs made as a glyph of them is asked for: a text touches few of a CJK face's
    // 65 000 glyphs.
    std::vector<std::unique_ptr<std::array<hb_position_t, 256>>> Advances;
    bool bOff = false;
    std::map<int, int> Checked; // script → texts compared
    std::set<int> CheckedAsked; // scripts the face store was asked about
    std::map<hb_script_t, FastShaping_Plain> Plain;
    FastShaping_Metrics Metrics;
};

hb_position_t FastShaping_HAdvance(hb_font_t *, void *AFace, hb_codepoint_t AGlyph, void *)
{
    return static_cast<FastShaping_Face *>(AFace)->advance(AGlyph);
}

void FastShaping_HAdvances(hb_font_t *, void *AFace, unsigned ACount, const hb_codepoint_t *AGlyph,
                           unsigned AGlyphStride, hb_position_t *AAdvance, unsigned AAdvanceStride, void *)
{
    auto *face = static_cast<FastShaping_Face *>(AFace);
    for (unsigned i = 0; i < ACount; ++i) {
        *AAdvance = face->advance(*AGlyph);
        AGlyph = reinterpret_cast<const hb_codepoint_t *>(reinterpret_cast<const char *>(AGlyph) + AGlyphStride);
        AAdvance = reinterpret_cast<hb_position_t *>(reinterpret_cast<char *>(AAdvance) + AAdvanceStride);
    }
}

// The child's functions: the advances are kept; everything else is the parent's.
hb_font_funcs_t *FastShaping_Funcs()
{
    static hb_font_funcs_t *funcs = [] {
        hb_font_funcs_t *f = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(f, FastShaping_HAdvance, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advances_func(f, FastShaping_HAdvances, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

quint32 FastShaping_U16(const QByteArray &ATable, qsizetype AAt)
{
    return (quint32(quint8(ATable[AAt])) << 8) | quint32(quint8(ATable[AAt + 1]));
}

void FastShaping_ReadMetrics(QFontEngine *AEngine, FastShaping_Metrics &AOut)
{
    if (AEngine->type() != QFontEngine::Freetype)
        return;
    auto *engine = static_cast<QFontEngineFT *>(AEngine);
    // Qt gives a glyph's linear advance for a face it does not hint; a face it emboldens,
    // slants or stretches, a face of bitmaps and a face with variations it measures
    // otherwise, and those are left to it.
    if (engine->defaultHintStyle() != QFontEngine::HintNone || engine->synthesized() != 0 ||
        engine->isScalableBitmap() || engine->invalid())
        return;
    FT_Face face = engine->lockFace();
    const bool bPlainOutlines = face && face->size && FT_IS_SCALABLE(face) && FT_IS_SFNT(face) &&
                                !FT_HAS_MULTIPLE_MASTERS(face) && face->num_glyphs > 0;
    // The scale FreeType loads a glyph of this engine at (the face is shared between
    // engines; locked, it has this one's size).
    const qint64 xScale = bPlainOutlines ? qint64(face->size->metrics.x_scale) : 0;
    const qint64 glyphCount = bPlainOutlines ? qint64(face->num_glyphs) : 0;
    engine->unlockFace();
    if (xScale <= 0)
        return;
    const QByteArray hhea = AEngine->getSfntTable(HB_TAG('h', 'h', 'e', 'a'));
    if (hhea.size() < 36)
        return;
    AOut.LongMetrics = FastShaping_U16(hhea, 34);
    AOut.Hmtx = AEngine->getSfntTable(HB_TAG('h', 'm', 't', 'x'));
    AOut.XScale = xScale;
    AOut.GlyphCount = glyphCount;
    AOut.bFromTables = AOut.LongMetrics > 0 && AOut.Hmtx.size() >= qsizetype(AOut.LongMetrics) * 4;
}

// The advance of a glyph from the face's tables, as Qt would give it; unknown where the
// tables do not say it surely.
hb_position_t FastShaping_TableAdvance(const FastShaping_Metrics &AMetrics, hb_codepoint_t AGlyph)
{
    if (!AMetrics.bFromTables || qint64(AGlyph) >= AMetrics.GlyphCount)
        return kFastShapingUnknown;
    // A glyph past the long metrics has the last one's advance.
    const qsizetype at = qsizetype(std::min<quint32>(AGlyph, AMetrics.LongMetrics - 1)) * 4;
    const quint64 width = FastShaping_U16(AMetrics.Hmtx, at);
    // FreeType's linear advance in 16.16 pixels, FT_MulDiv(width, x_scale, 64), taken by
    // Qt in its 26.6 fixed point.
    const quint64 linear = (width * quint64(AMetrics.XScale) + 32) / 64;
    return hb_position_t(qint64(linear) >> 10);
}

void FastShaping_Put32(QByteArray &AOut, quint32 AValue)
{
    char b[4];
    qToLittleEndian(AValue, b);
    AOut.append(b, 4);
}

// The face store's key of a plain fact: everything harfbuzz finds a text's plan by
// besides the face (direction, script, language, features and shapers).
QByteArray FastShaping_PlainKey(const hb_segment_properties_t &AProps, const hb_feature_t *AFeatures,
                                unsigned AFeatureCount, const char *const *AShapers)
{
    QByteArray key;
    FastShaping_Put32(key, quint32(AProps.direction));
    FastShaping_Put32(key, quint32(AProps.script));
    const char *language = hb_language_to_string(AProps.language);
    const QByteArray languageName = language ? QByteArray(language) : QByteArray();
    FastShaping_Put32(key, quint32(languageName.size()));
    key += languageName;
    FastShaping_Put32(key, AFeatureCount);
    for (unsigned i = 0; i < AFeatureCount; ++i) {
        FastShaping_Put32(key, AFeatures[i].tag);
        FastShaping_Put32(key, AFeatures[i].value);
        FastShaping_Put32(key, AFeatures[i].start);
        FastShaping_Put32(key, AFeatures[i].end);
    }
    for (const char *const *shaper = AShapers; shaper && *shaper; ++shaper) {
        FastShaping_Put32(key, quint32(std::strlen(*shaper)));
        key += *shaper;
    }
    FastShaping_Put32(key, 0);
    return key;
}

FastShaping_Face::FastShaping_Face(QFontEngine *AEngine, hb_font_t *AParent) : Engine(AEngine), Parent(AParent)
{
    // The face of the glyph runs Qt's layout gives for the engine.
    QRawFontPrivate::get(Font)->setFontEngine(AEngine);
    bSubPixel = AEngine->supportsHorizontalSubPixelPositions();
    Advances.resize((size_t(hb_face_get_glyph_count(hb_font_get_face(AParent))) + 255) / 256);
    Child = hb_font_create_sub_font(AParent);
    hb_font_set_funcs(Child, FastShaping_Funcs(), this, nullptr);
    FastShaping_ReadMetrics(AEngine, Metrics);
}

FastShaping_Face::~FastShaping_Face()
{
    // Before the engine, which the child's parent belongs to.
    hb_font_destroy(Child);
}

hb_position_t FastShaping_Face::advance(hb_codepoint_t AGlyph)
{
    if (AGlyph / 256 >= Advances.size()) {
        hb_qt_font_set_use_design_metrics(Parent, 0);
        return hb_font_get_glyph_h_advance(Parent, AGlyph);
    }
    auto &page = Advances[AGlyph / 256];
    if (!page) {
        page = std::make_unique<std::array<hb_position_t, 256>>();
        page->fill(kFastShapingUnknown);
    }
    hb_position_t &kept = (*page)[AGlyph % 256];
    if (kept == kFastShapingUnknown)
        kept = loadAdvance(AGlyph);
    return kept;
}

hb_position_t FastShaping_Face::qtAdvance(hb_codepoint_t AGlyph)
{
    // Qt's layout shapes without design metrics unless its option asks for them.
    hb_qt_font_set_use_design_metrics(Parent, 0);
    return hb_font_get_glyph_h_advance(Parent, AGlyph);
}

hb_position_t FastShaping_Face::loadAdvance(hb_codepoint_t AGlyph)
{
    const hb_position_t fromTables = FastShaping_TableAdvance(Metrics, AGlyph);
    return fromTables != kFastShapingUnknown ? fromTables : qtAdvance(AGlyph);
}

const FastShaping_Plain &FastShaping_Face::plainFor(const hb_segment_properties_t &AProps,
                                                    const hb_feature_t *AFeatures, unsigned AFeatureCount,
                                                    const char *const *AShapers)
{
    const auto [it, bNew] = Plain.try_emplace(AProps.script);
    FastShaping_Plain &plain = it->second;
    if (!bNew)
        return plain;
    // What an earlier process worked out for the face, as it worked it out: no plan is
    // made and no lookup's glyphs collected again.
    const QByteArray key = FastShaping_PlainKey(AProps, AFeatures, AFeatureCount, AShapers);
    GpStoredPlain stored;
    if (GpFaceStore_FindPlain(Font, key, stored)) {
        if (stored.bHasTouched) {
            plain.Touched = hb_set_create();
            for (const auto &[first, last] : stored.Touched)
                hb_set_add_range(plain.Touched, first, last);
        }
        // A set harfbuzz could not grow holds less than the lookups see.
        plain.bPlain = stored.bPlain && plain.Touched && hb_set_allocation_successful(plain.Touched);
        return plain;
    }
    workOutPlain(plain, AProps, AFeatures, AFeatureCount, AShapers);
    // The set is read out when the store is written: harfbuzz walks a range glyph by glyph.
    std::shared_ptr<hb_set_t> touched(plain.Touched ? hb_set_reference(plain.Touched) : nullptr,
                                      [](hb_set_t *ASet) { hb_set_destroy(ASet); });
    GpFaceStore_KeepPlain(Font, key, [bPlain = plain.bPlain, touched] {
        GpStoredPlain learned;
        learned.bPlain = bPlain;
        learned.bHasTouched = touched != nullptr;
        if (touched) {
            hb_codepoint_t first = HB_SET_VALUE_INVALID, last = HB_SET_VALUE_INVALID;
            while (hb_set_next_range(touched.get(), &first, &last))
                learned.Touched.emplace_back(first, last);
        }
        return learned;
    });
    return plain;
}

void FastShaping_Face::workOutPlain(FastShaping_Plain &APlain, const hb_segment_properties_t &AProps,
                                    const hb_feature_t *AFeatures, unsigned AFeatureCount, const char *const *AShapers)
{
    hb_face_t *face = hb_font_get_face(Child);
    if (hb_aat_layout_has_substitution(face) || hb_aat_layout_has_positioning(face) ||
        hb_aat_layout_has_tracking(face))
        return;
    // The plan hb_shape_full finds for such a text (it is kept in the face's cache, so
    // asking for it here makes nothing a shaping would not make).
    hb_shape_plan_t *plan = hb_shape_plan_create_cached2(face, &AProps, AFeatures, AFeatureCount, nullptr, 0, AShapers);
    if (plan && std::strcmp(hb_shape_plan_get_shaper(plan), "ot") == 0) {
        hb_set_t *lookups = hb_set_create();
        hb_set_t *before = hb_set_create();
        hb_set_t *input = hb_set_create();
        hb_set_t *after = hb_set_create();
        for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
            hb_set_clear(lookups);
            hb_ot_shape_plan_collect_lookups(plan, table, lookups);
            for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);)
                hb_ot_layout_lookup_collect_glyphs(face, table, unsigned(lookup), before, input, after, nullptr);
        }
        hb_ot_layout_get_glyphs_in_class(face, HB_OT_LAYOUT_GLYPH_CLASS_MARK, input);
        hb_set_union(input, before);
        hb_set_union(input, after);
        // A set harfbuzz could not grow holds less than the lookups see.
        APlain.bPlain = hb_set_allocation_successful(lookups) && hb_set_allocation_successful(before) &&
                        hb_set_allocation_successful(after) && hb_set_allocation_successful(input);
        APlain.Touched = input;
        hb_set_destroy(after);
        hb_set_destroy(before);
        hb_set_destroy(lookups);
    }
    hb_shape_plan_destroy(plan);
}

struct FastShaping_State
{
    bool bEnabled = true;
    bool bPlainRoad = true;
    bool bCheckingAll = false;
    int Differences = 0;
    std::unordered_map<QFontEngine *, std::unique_ptr<FastShaping_Face>> Faces;
    QCoreApplication *App = nullptr; // the application the faces are forgotten with
};

FastShaping_State &FastShaping_Instance()
{
    // Never destroyed: emptied with the application, it holds nothing at exit.
    static FastShaping_State *state = new FastShaping_State;
    return *state;
}

void FastShaping_AtApplicationExit()
{
    FastShaping_State &state = FastShaping_Instance();
    state.Faces.clear();
    state.App = nullptr;
}

FastShaping_Face *FastShaping_FaceOf(QFontEngine *AEngine)
{
    FastShaping_State &state = FastShaping_Instance();
    auto it = state.Faces.find(AEngine);
    if (it == state.Faces.end()) {
        hb_font_t *parent = hb_qt_font_get_for_engine(AEngine);
        if (!parent)
            return nullptr;
        // The faces hold Qt's engines: they go with the application, before Qt's font
        // caches do.
        QCoreApplication *app = QCoreApplication::instance();
        if (state.App != app) {
            state.App = app;
            qAddPostRoutine(FastShaping_AtApplicationExit);
        }
        it = state.Faces.emplace(AEngine, std::make_unique<FastShaping_Face>(AEngine, parent)).first;
    }
    return it->second.get();
}

FastShaping_Face *FastShaping_FaceOf(const GpFastShaped &AShaped)
{
    const QRawFontPrivate *d = QRawFontPrivate::get(AShaped.Font);
    if (!d || !d->fontEngine)
        return nullptr;
    FastShaping_State &state = FastShaping_Instance();
    const auto it = state.Faces.find(d->fontEngine);
    return it == state.Faces.end() ? nullptr : it->second.get();
}

// Shaped as Qt's layout shapes an item: its text without context, left to right, the
// default language and flags, no kerning, the shapers Qt allows.
hb_segment_properties_t FastShaping_Props(hb_script_t AScript)
{
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.direction = HB_DIRECTION_LTR;
    props.script = AScript;
    props.language = hb_language_get_default();
    return props;
}
constexpr hb_feature_t kFastShapingNoKerning = {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                                HB_FEATURE_GLOBAL_END};
constexpr const char *kFastShapingShapers[] = {"graphite2", "ot", "fallback", nullptr};

bool FastShaping_OnApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The engine Qt's layout shapes an item of the script with: the primary face of the
// font's engine for the script (a character that face lacks would be taken from a
// fallback face); nullptr for a face the road does not shape with.
QFontEngine *FastShaping_PrimaryEngine(const QFont &AFont, QChar::Script AScript)
{
    QFontEngine *engine = QFontPrivate::get(AFont)->engineForScript(int(AScript));
    if (!engine)
        return nullptr;
    if (engine->type() == QFontEngine::Multi) {
        auto *multi = static_cast<QFontEngineMulti *>(engine);
        multi->ensureEngineAt(0);
        engine = multi->engine(0);
    }
    if (!engine || engine->type() != QFontEngine::Freetype || engine->symbol)
        return nullptr;
    return engine;
}

} // namespace

void GpFastShaped::glyphRun(int From, int Length, QList<quint32> &OutGlyphs, QList<QPointF> &OutPositions) const
{
    OutGlyphs.clear();
    OutPositions.clear();
    if (From < 0 || Length <= 0 || From + Length > length())
        return;
    // Qt's run of a part of a line starts where the line starts (0) plus the advances of
    // the glyphs before it, added one by one in floating point; the glyphs of the run are
    // placed from there by fixed-point sums of their own advances. The baseline is at the
    // line's ascent.
    double startX = QFixed().toReal();
    for (int i = 0; i < From; ++i)
        startX += QFixed::fromFixed(Advances[size_t(i)]).toReal();
    const double baseline = QFixed().toReal() + Ascent;
    OutGlyphs.reserve(Length);
    OutPositions.reserve(Length);
    QFixed x;
    for (int i = From; i < From + Length; ++i) {
        OutGlyphs.push_back(Glyphs[size_t(i)]);
        OutPositions.push_back(QPointF(x.toReal(), QFixed().toReal()) + QPointF(startX, baseline));
        x += QFixed::fromFixed(Advances[size_t(i)]);
    }
}

std::shared_ptr<const GpFastShaped> GpFastShaping_Shape(const QString &Paragraph, const QFont &Font)
{
    FastShaping_State &state = FastShaping_Instance();
    const qsizetype n = Paragraph.size();
    if (!state.bEnabled || n == 0 || n > kFastShapingMaxLength || !FastShaping_OnApplicationThread())
        return nullptr;
    if (Font.kerning() || Font.letterSpacing() != 0.0 || Font.wordSpacing() != 0.0 ||
        Font.capitalization() != QFont::MixedCase || (Font.styleStrategy() & QFont::PreferNoShaping) != 0)
        return nullptr;

    // Qt's itemizer gives Common characters the script of the next character that has one
    // (the last one's at the end): with one script besides Common the text is one item.
    const char16_t *text = reinterpret_cast<const char16_t *>(Paragraph.utf16());
    QChar::Script script = QChar::Script_Common;
    for (qsizetype i = 0; i < n; ++i) {
        if (!FastShaping_Admits(text[i]))
            return nullptr;
        const QChar::Script s = QChar::script(char32_t(text[i]));
        if (s > QChar::Script_Common && s != script) {
            if (script != QChar::Script_Common)
                return nullptr;
            script = s;
        }
    }
    const hb_script_t hbScript = FastShaping_HbScript(script);
    if (hbScript == HB_SCRIPT_INVALID)
        return nullptr;

    QFontEngine *engine = FastShaping_PrimaryEngine(Font, script);
    if (!engine)
        return nullptr;
    for (qsizetype i = 0; i < n; ++i)
        if (engine->glyphIndex(uint(text[i])) == 0)
            return nullptr;
    FastShaping_Face *face = FastShaping_FaceOf(engine);
    if (!face || face->bOff)
        return nullptr;

    const hb_segment_properties_t props = FastShaping_Props(hbScript);
    const hb_feature_t &noKerning = kFastShapingNoKerning;
    const char *const *shapers = kFastShapingShapers;

    auto shaped = std::make_shared<GpFastShaped>();
    shaped->Font = face->Font;
    shaped->Script = int(script);
    shaped->Glyphs.resize(size_t(n));
    shaped->Advances.resize(size_t(n));
    shaped->CursorX.resize(size_t(n) + 1);
    QFixed x;
    const auto put = [&](size_t AAt, hb_codepoint_t AGlyph, hb_position_t AAdvance) {
        // Qt rounds the advances to whole pixels for an engine that places glyphs on
        // whole pixels only.
        QFixed advance = QFixed::fromFixed(AAdvance);
        if (!face->bSubPixel)
            advance = advance.round();
        shaped->Glyphs[AAt] = AGlyph;
        shaped->Advances[AAt] = advance.value();
        shaped->CursorX[AAt] = x.toReal();
        x += advance;
    };

    // Where harfbuzz would only map and advance, that is done here without it.
    const FastShaping_Plain &plain = face->plainFor(props, &noKerning, 1, shapers);
    if (plain.bPlain && state.bPlainRoad) {
        bool bPlain = true;
        for (qsizetype i = 0; i < n && bPlain; ++i) {
            hb_codepoint_t glyph = 0;
            bPlain = hb_font_get_nominal_glyph(face->Child, hb_codepoint_t(text[i]), &glyph) && glyph != 0 &&
                     !hb_set_has(plain.Touched, glyph);
            if (bPlain)
                put(size_t(i), glyph, face->advance(glyph));
        }
        if (bPlain) {
            shaped->CursorX[size_t(n)] = x.toReal();
            shaped->bPlain = true;
            return shaped;
        }
        x = QFixed();
    }

    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text), int(n), 0, int(n));
    hb_buffer_set_segment_properties(buffer, &props);
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_DEFAULT);
    if (!hb_shape_full(face->Child, buffer, &noKerning, 1, shapers)) {
        hb_buffer_destroy(buffer);
        return nullptr;
    }

    // Taken only as one glyph per character, in order, none missing, none moved.
    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    bool bTaken = count == unsigned(n) && infos && positions;
    for (unsigned i = 0; i < count && bTaken; ++i) {
        bTaken = infos[i].cluster == i && infos[i].codepoint != 0 && positions[i].x_offset == 0 &&
                 positions[i].y_offset == 0;
        if (bTaken)
            put(i, infos[i].codepoint, positions[i].x_advance);
    }
    shaped->CursorX[size_t(n)] = x.toReal();
    hb_buffer_destroy(buffer);
    return bTaken ? shaped : nullptr;
}

void GpFastShaping_SetEnabled(bool bEnabled) { FastShaping_Instance().bEnabled = bEnabled; }

void GpFastShaping_SetPlainRoad(bool bPlain) { FastShaping_Instance().bPlainRoad = bPlain; }

bool GpFastShaping_Enabled() { return FastShaping_Instance().bEnabled; }

bool GpFastShaping_WantsCheck(const GpFastShaped &Shaped)
{
    const FastShaping_State &state = FastShaping_Instance();
    if (state.bCheckingAll)
        return true;
    FastShaping_Face *face = FastShaping_FaceOf(Shaped);
    if (!face)
        return true;
    const auto it = face->Checked.find(Shaped.Script);
    if (it != face->Checked.end() && it->second >= kFastShapingChecks)
        return false;
    // Texts of the face and script that an earlier process compared were the same.
    if (!face->bOff && face->CheckedAsked.insert(Shaped.Script).second &&
        GpFaceStore_Checked(face->Font, Shaped.Script)) {
        face->Checked[Shaped.Script] = kFastShapingChecks;
        return false;
    }
    return true;
}

void GpFastShaping_Checked(const GpFastShaped &Shaped, bool bSame)
{
    FastShaping_State &state = FastShaping_Instance();
    FastShaping_Face *face = FastShaping_FaceOf(Shaped);
    if (face && ++face->Checked[Shaped.Script] == kFastShapingChecks && bSame && !face->bOff)
        GpFaceStore_KeepChecked(face->Font, Shaped.Script);
    if (bSame)
        return;
    ++state.Differences;
    if (face)
        face->bOff = true;
}

int GpFastShaping_TableAdvanceDifferences(const QFont &Font, int &Compared)
{
    Compared = 0;
    if (!FastShaping_OnApplicationThread())
        return -1;
    QFontEngine *engine = FastShaping_PrimaryEngine(Font, QChar::Script_Common);
    FastShaping_Face *face = engine ? FastShaping_FaceOf(engine) : nullptr;
    if (!face || !face->Metrics.bFromTables)
        return -1;
    int differences = 0;
    const unsigned glyphs = hb_face_get_glyph_count(hb_font_get_face(face->Child));
    for (hb_codepoint_t glyph = 0; glyph < glyphs; ++glyph, ++Compared)
        differences += FastShaping_TableAdvance(face->Metrics, glyph) != face->qtAdvance(glyph) ? 1 : 0;
    return differences;
}

bool GpFastShaping_PlainFacts(const QFont &Font, QChar::Script Script, bool &bPlain,
                              std::vector<std::pair<quint32, quint32>> &Touched)
{
    bPlain = false;
    Touched.clear();
    const hb_script_t hbScript = FastShaping_HbScript(Script);
    if (!FastShaping_OnApplicationThread() || hbScript == HB_SCRIPT_INVALID)
        return false;
    QFontEngine *engine = FastShaping_PrimaryEngine(Font, Script);
    FastShaping_Face *face = engine ? FastShaping_FaceOf(engine) : nullptr;
    if (!face)
        return false;
    const FastShaping_Plain &plain =
        face->plainFor(FastShaping_Props(hbScript), &kFastShapingNoKerning, 1, kFastShapingShapers);
    bPlain = plain.bPlain;
    if (plain.Touched) {
        hb_codepoint_t first = HB_SET_VALUE_INVALID, last = HB_SET_VALUE_INVALID;
        while (hb_set_next_range(plain.Touched, &first, &last))
            Touched.emplace_back(first, last);
    }
    return true;
}

void GpFastShaping_SetCheckingAll(bool bAll) { FastShaping_Instance().bCheckingAll = bAll; }

int GpFastShaping_Differences() { return FastShaping_Instance().Differences; }

void GpFastShaping_Clear() { FastShaping_Instance().Faces.clear(); }

} // namespace plat::gp
