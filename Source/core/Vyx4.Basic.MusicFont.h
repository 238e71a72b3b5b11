// The music font object: the program's own TrueType music font (loaded privately from
// the resource "CoreTTF"), one font per font usage, and every text and music-font glyph
// turned into a path in millimetres placed by a reference point. Both kinds of path are
// cached, and callers always receive clones they may transform.
//
// Glyph geometry is given in the music font's design units (1000 per em, ascent 500,
// Y upwards from the baseline) by the glyph table below; a glyph is drawn so that its
// ink box fills exactly the size asked for and its reference point lands on the origin.
#pragma once

#include "core/MyUtils.GDIPlus.Common.h"
#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TQvGDIPlusPrivateFontCollection;

// ---------------------------------------------------------------------------------------
// The glyph table
// ---------------------------------------------------------------------------------------

// One glyph of the music font, in design units.
struct TrecVyx4CoreFontSymbolInfoItem
{
    QString ShortName;  // the name other parts look the glyph up by
    QString DetailName;
    char16_t Unicode = 0;
    TGPRectF BlackBox;  // ink box: X left, Y top (upwards from the baseline), Width, Height
    TGPPointF RefPt;    // the point placed at the origin (Y upwards from the baseline)
};
using PVyx4CoreFontSymbolInfoItem = const TrecVyx4CoreFontSymbolInfoItem *;

constexpr int32_t Vyx4CoreFontSymbolInfoCount = 70;
using TVyx4CoreFontSymbolInfoArray = std::array<TrecVyx4CoreFontSymbolInfoItem, Vyx4CoreFontSymbolInfoCount>;

// The table, in its fixed order: users index it (the articulations are the eight entries
// from "DunYin", the often-used attachments take runs of consecutive entries).
const TVyx4CoreFontSymbolInfoArray &Vyx4CoreFontSymbolInfoArray();
// The entry at an index; nullptr outside the table.
PVyx4CoreFontSymbolInfoItem Vyx4CoreFontSymbolInfo(int32_t AIndex);
// The first entry of that short name (exact, case-sensitive); -1 / nullptr when none.
int32_t Vyx4CoreFontSymbolInfo_IndexOf(const QString &AShortName);
PVyx4CoreFontSymbolInfoItem Vyx4CoreFontSymbolInfo_ByShortName(const QString &AShortName);

// Indexes of the entries the note glyphs are built from.
constexpr int32_t cfsiScriptVert = 0;
constexpr int32_t cfsiScriptHorz = 1;
constexpr int32_t cfsiScriptDot = 2;
constexpr int32_t cfsiDigit0 = 3;  // template of the note digits of every face
constexpr int32_t cfsiNatural = 4; // template of the accidentals
constexpr int32_t cfsiDunYin = 5;  // the first of the eight articulations

// Code points of the note digits: face f, digit d at U+0030 + 9 f + d (d 0 to 8, the
// ninth glyph being the drum stroke). A hidden or unknown digit is drawn as the face's
// zero, as the score text writes it, and never reaches into the next face.
char16_t Vyx4NoteDigitCodePoint(TVyx4Digit ADigit, TVyx4DigitFace AFace);
// U+0022 sharp, U+0023 flat, U+0021 natural; 0 for anything else.
char16_t Vyx4AccidentalCodePoint(TVyx4Accidental AAccidental);

// ---------------------------------------------------------------------------------------
// The music font object
// ---------------------------------------------------------------------------------------

class TVyx4MusicFont
{
public:
    struct TrecCachedTextPathItem_Key
    {
        TVyx4FontUsage FontUsage = fuCore;
        QString Text;
        TGPPointF Pt; // mm
        TTextRectPos PtPos = rpLeftTop;
    };
    struct TrecCachedTextPathItem_Value
    {
        TGPRectF Bounds; // mm
        IGPGraphicsPath Path;
    };
    // What a text's outline depends on besides the key: the usage's font when it was made.
    struct TrecCachedTextPathItem_Font
    {
        QString FamilyName;
        float Size = 0.0f;
        int32_t Style = 0;
        int32_t Unit = 0;
    };
    struct TrecCachedTextPathItem
    {
        TrecCachedTextPathItem_Key Key;
        TrecCachedTextPathItem_Value Value;
        TrecCachedTextPathItem_Font Font;
    };
    // The cache is dropped whole when it reaches this many texts.
    static constexpr int32_t CachedTextPathArray_MaxCount = 4096;

    // A glyph is cached by its code unit and size, and by the table entry's box and
    // reference point: two entries may share a code unit with different boxes.
    struct TrecCachedCoreCharPathItem_Key
    {
        char16_t Unicode = 0;
        TGPSizeF BlackBoxSize; // mm
        TGPRectF BlackBox;     // design units, of the entry
        TGPPointF RefPt;       // design units, of the entry
    };
    struct TrecCachedCoreCharPathItem_Value
    {
        TGPRectF Bounds;
        IGPGraphicsPath Path;
    };
    struct TrecCachedCoreCharPathItem
    {
        TrecCachedCoreCharPathItem_Key Key;
        TrecCachedCoreCharPathItem_Value Value;
    };

    // Loads the music font from the resource "CoreTTF" into a private collection and
    // gives it to fuCore (regular, 6 mm). The other usages have no font until they are
    // set (MusicFont_ResetAllFonts).
    TVyx4MusicFont();
    ~TVyx4MusicFont();
    TVyx4MusicFont(const TVyx4MusicFont &) = delete;
    TVyx4MusicFont &operator=(const TVyx4MusicFont &) = delete;

    static constexpr float CoreFontSize = 6.0f; // mm

    // --- Fonts of the usages -------------------------------------------------------------

    void FontInfoArray_Set(TVyx4FontUsage AUsage, const IGPFont &AFont, const QString &AFamilyName_Init);
    // By family object, family name or font description. A usage that already has a font
    // of the same family (the same object; by name: the same name really obtained), style
    // and size (within 0.01 mm) shares that font; otherwise a new one is made, falling
    // back to "Arial" for a family that cannot be had.
    void FontInfoArray_Set(TVyx4FontUsage AUsage, const IGPFontFamily &AFamily, float AFontSize,
                           TGPFontStyle AFontStyle);
    void FontInfoArray_Set(TVyx4FontUsage AUsage, const QString &AFamilyName, float AFontSize,
                           TGPFontStyle AFontStyle);
    void FontInfoArray_Set(TVyx4FontUsage AUsage, const TrecVyx4FontInfo *APFontInfo);
    // The first usage whose font matches; -1 when none.
    int32_t FontInfoArray_IndexOf(const IGPFontFamily &AFamily, float AFontSize, TGPFontStyle AFontStyle) const;
    int32_t FontInfoArray_IndexOf(const QString &AFamilyName, float AFontSize, TGPFontStyle AFontStyle) const;
    void FontInfoArray_Clear();

    // The usage's font; that of fuDefault when the usage has none (may then be nil too).
    IGPFont GetFont(TVyx4FontUsage AUsage) const;
    IGPFont GetCoreFont() const;
    // Never nil: a usage without a font gives an entry that is not assigned.
    PVyx4CachedFontInfoItem GetFontInfoPtr(TVyx4FontUsage AUsage) const;
    PVyx4CachedFontInfoItem GetCoreFont_FontInfoPtr() const;
    float GetFontSize(TVyx4FontUsage AUsage) const; // 0 without a font
    float GetFontSize_Lyric() const;
    float GetFontSize_TitleTitle() const;
    // For every usage the family really obtained, size and style (empty name, 0 and
    // regular without a font).
    TrecVyx4FontInfos GetFontInfos() const;
    bool CodePointExsitsForCoreFont(uint16_t AUnicode) const;

    // --- Text paths (g: the graphics measured on, page unit millimetre) ---------------------
    // Without a graphics or a font for the usage the path is nil and the bounds empty.

    IGPGraphicsPath GetTextPath_AtPos_NoCached(const IGPGraphics &g, TVyx4FontUsage FontUsage, const QString &Text,
                                               const TGPPointF &Pt, TTextRectPos PtPos, TGPRectF &Bounds,
                                               bool bOnlyCalc);
    // The same through the cache: a text of the usage asked for again at a point within
    // 0.01 mm and with the same reference position gives the first request's result.
    IGPGraphicsPath GetCachedTextPath_AtPos(const IGPGraphics &g, TVyx4FontUsage FontUsage, const QString &Text,
                                            const TGPPointF &Pt, TTextRectPos PtPos, TGPRectF &Bounds,
                                            bool bOnlyCalc);
    // Uncached, scaled about Pt.
    IGPGraphicsPath GetTextPath_AtPos_Scale(const IGPGraphics &g, TVyx4FontUsage FontUsage, const QString &Text,
                                            const TGPPointF &Pt, TTextRectPos PtPos, float ScaleX, float ScaleY,
                                            TGPRectF &Bounds, bool bOnlyCalc);
    // A run of music-font glyphs written as ASCII: "!" stands for StartUnicode_x0021 and
    // every following character for the code point as far beyond it.
    IGPGraphicsPath CoreFont_GetTextPath_AtPos_Scale_String(const IGPGraphics &g, const QString &Text,
                                                            const TGPPointF &Pt, TTextRectPos PtPos, float ScaleX,
                                                            float ScaleY, TGPRectF &Bounds,
                                                            uint16_t StartUnicode_x0021, bool bOnlyCalc);

    // --- Glyph paths ---------------------------------------------------------------------
    // The entry's glyph with its ink box scaled to BlackBoxSize (mm) and its reference
    // point at the origin; Bounds is that box. Nil and empty bounds without an entry; the
    // bounds are computed without a graphics, the path needs one.

    IGPGraphicsPath CreatePath_CoreFont_Char_NoCached(const IGPGraphics &g,
                                                      PVyx4CoreFontSymbolInfoItem APMusicFontSymbolInfo,
                                                      const TGPSizeF &BlackBoxSize, TGPRectF &Bounds, float &ScaleX,
                                                      float &ScaleY, bool bOnlyCalc);
    // Cached (nil and empty bounds without a graphics).
    IGPGraphicsPath CreatePath_CoreFont_Char(const IGPGraphics &g, PVyx4CoreFontSymbolInfoItem APMusicFontSymbolInfo,
                                             const TGPSizeF &BlackBoxSize, TGPRectF &Bounds, bool bOnlyCalc);
    // At the design scale of a note digit of ADigitSize, times AScale.
    IGPGraphicsPath CreatePath_CoreFont_Char(const IGPGraphics &g, PVyx4CoreFontSymbolInfoItem APMusicFontSymbolInfo,
                                             const TGPSizeF &ADigitSize, float AScale, TGPRectF &Bounds,
                                             bool bOnlyCalc);

    // --- Note glyphs (cached) --------------------------------------------------------------

    // The digit of the face filling ADigitSize, the middle of its bottom edge at the origin.
    IGPGraphicsPath CreatePath_NoteDigit(const IGPGraphics &g, TVyx4Digit Digit, TVyx4DigitFace Face,
                                         const TGPSizeF &ADigitSize);
    // A drum note: the stroke glyph without a drum character, else the character in the
    // music font or in the fuDrumPitch font placed as the document options say.
    IGPGraphicsPath CreatePath_NoteDigit_Drum(const IGPGraphics &g, const TrecVyx4DrumPitch *APDrumPitch,
                                              const TGPSizeF &ADigitSize);
    // Sharp, flat or natural right-aligned at the origin in the natural's box; nil for
    // anything else.
    IGPGraphicsPath CreatePath_Accidental(const IGPGraphics &g, TVyx4Accidental Accidental, float AccidentalWidth,
                                          float AccidentalHeight);
    // The hand-written strokes of the script face, their ink filling ABounds.
    IGPGraphicsPath CreateScriptLine_Vert(const IGPGraphics &g, const TGPRectF &ABounds);
    IGPGraphicsPath CreateScriptLine_Horz(const IGPGraphics &g, const TGPRectF &ABounds);
    IGPGraphicsPath CreateScriptDot(const IGPGraphics &g, const TGPRectF &ABounds);

    // --- Caches ----------------------------------------------------------------------------

    int32_t CachedTextPathArray_IndexOf(const TrecCachedTextPathItem_Key &AKey) const;
    // Drops the cached texts of one usage.
    void CachedTextPathArray_Clear(TVyx4FontUsage AFontUsage);
    void CachedTextPathArray_ClearAll();
    int32_t CachedTextPathArray_GetItemCount() const;
    int32_t CachedCoreCharPathArray_IndexOf(const TrecCachedCoreCharPathItem_Key &AKey) const;
    void CachedCoreCharPathArray_Clear();
    int32_t CachedCoreCharPathArray_GetItemCount() const;
    // Changes with every clear and differs between two fonts: outlines kept elsewhere
    // that were built from cached glyphs stay valid while it stays the same.
    uint64_t CachedCoreCharPathArray_Generation() const { return FCachedCoreCharPathGeneration; }
    // The same for the text paths: changes with every clear of them, of one usage or all.
    uint64_t CachedTextPathArray_Generation() const { return FCachedTextPathGeneration; }

private:
    std::unique_ptr<TQvGDIPlusPrivateFontCollection> FPrivateFontCollection;
    std::array<TrecVyx4CachedFontInfoItem, Vyx4FontUsageCount> FontInfoArray;
    std::vector<TrecCachedTextPathItem> CachedTextPathArray;
    // The entries of CachedTextPathArray by text, so a lookup never walks the whole cache.
    QHash<QString, std::vector<int32_t>> FCachedTextPathIndex;
    void CachedTextPathArray_RebuildIndex();
    std::vector<TrecCachedCoreCharPathItem> CachedCoreCharPathArray;
    uint64_t FCachedCoreCharPathGeneration = 0;
    uint64_t FCachedTextPathGeneration = 0;
};
