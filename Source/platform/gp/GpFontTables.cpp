/*
 * Reads big-endian values out of a font's sfnt tables and turns them into em size, cell, line
 * spacing and stroke metrics in design units. The Parse functions work on raw table bytes alone,
 * while the Read functions for a loaded font fetch those tables and pass them on. ReadUnitsPerEm
 * instead walks the table directory of a whole font file without loading a face. Byte access is
 * unchecked at the lowest level, so each caller compares sizes first.
 */
#include "platform/gp/GpFontTables.h"

#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace plat::gp {

namespace {

// sfnt tables are big-endian.
uint16_t ReadU16(const QByteArray &Table, qsizetype Offset)
{
    // The unsigned view keeps bytes of 0x80 and above from being sign-extended before they are
    // combined. Nothing is checked here: Offset + 2 must lie within the table.
    const auto *p = reinterpret_cast<const unsigned char *>(Table.constData()) + Offset;
    return uint16_t((uint16_t(p[0]) << 8) | uint16_t(p[1]));
}

// Reinterprets the same 16 bits as signed, so 0xFF38 becomes -200, as a descender below the
// baseline needs.
int16_t ReadS16(const QByteArray &Table, int Offset) { return int16_t(ReadU16(Table, Offset)); }

// Byte offsets within each table; a MinSize is the end of the last 16-bit field read, such as 18 +
// 2 = 20 for head.
constexpr int kHeadUnitsPerEm = 18;
constexpr int kHeadMinSize = 20;
constexpr int kOs2WinAscent = 74;
constexpr int kOs2WinDescent = 76;
constexpr int kOs2MinSize = 78;
constexpr int kHheaAscender = 4;
constexpr int kHheaDescender = 6;
constexpr int kHheaLineGap = 8;
constexpr int kHheaMinSize = 10;

uint32_t ReadU32At(const QByteArray &Data, qsizetype Offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(Data.constData()) + Offset;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

constexpr uint32_t kTagCollection = 0x74746366; // "ttcf"
constexpr uint32_t kTagHead = 0x68656164;       // "head"
constexpr qsizetype kDirectoryHeaderSize = 12;  // sfnt version, table count, search hints
constexpr qsizetype kTableRecordSize = 16;      // tag, checksum, offset, length

} // namespace

int32_t ReadUnitsPerEm(const QByteArray &FontData)
{
    const qsizetype size = FontData.size();
    if (size < kDirectoryHeaderSize)
        return 0;
    qsizetype directory = 0;
    if (ReadU32At(FontData, 0) == kTagCollection) {
        // A collection: its header, then the offset of each face's directory.
        if (size < 16)
            return 0;
        directory = qsizetype(ReadU32At(FontData, 12));
        if (directory > size - kDirectoryHeaderSize)
            return 0;
    }
    const qsizetype tables = ReadU16(FontData, directory + 4);
    for (qsizetype i = 0; i < tables; ++i) {
        const qsizetype record = directory + kDirectoryHeaderSize + i * kTableRecordSize;
        // The limit is subtracted from the size, so a file too short for one record gives a
        // negative limit and ends the search.
        if (record > size - kTableRecordSize)
            return 0;
        if (ReadU32At(FontData, record) != kTagHead)
            continue;
        // The offset counts from the start of the data, in a collection too, so the directory's
        // position is not added.
        const qsizetype offset = qsizetype(ReadU32At(FontData, record + 8));
        const qsizetype length = qsizetype(ReadU32At(FontData, record + 12));
        // Only the bytes up to the end of unitsPerEm must be present, not the whole declared
        // length.
        if (length < kHeadMinSize || offset > size - kHeadMinSize)
            return 0;
        return ReadU16(FontData, offset + kHeadUnitsPerEm);
    }
    return 0;
}

bool ParseDesignMetrics(const QByteArray &Head, const QByteArray &Os2, const QByteArray &Hhea,
                        GpDesignMetrics &Out)
{
    if (Head.size() < kHeadMinSize)
        return false;
    const int32_t upm = ReadU16(Head, kHeadUnitsPerEm);
    if (upm <= 0)
        return false;

    const bool hasHhea = Hhea.size() >= kHheaMinSize;
    const int32_t hheaAscent = hasHhea ? ReadS16(Hhea, kHheaAscender) : 0;
    const int32_t hheaDescent = hasHhea ? ReadS16(Hhea, kHheaDescender) : 0; // negative below the baseline
    const int32_t hheaGap = hasHhea ? ReadS16(Hhea, kHheaLineGap) : 0;

    int32_t ascent = 0;
    int32_t descent = 0;
    if (Os2.size() >= kOs2MinSize) {
        ascent = ReadU16(Os2, kOs2WinAscent);
        descent = ReadU16(Os2, kOs2WinDescent);
    } else if (hasHhea) {
        ascent = std::max<int32_t>(0, hheaAscent);
        descent = std::max<int32_t>(0, -hheaDescent);
    } else {
        return false;
    }

    // The line gap of hhea counts only as far as the Windows cell does not already
    // cover the hhea line.
    const int32_t cell = ascent + descent;
    // Line spacing thus becomes the larger of the cell and the full hhea line. With hhea 800, -200
    // and gap 90, a cell of 1050 gets 90 - 50 = 40 extra, giving 1090; a cell of 1200 gets none.
    const int32_t extra = hasHhea ? std::max<int32_t>(0, hheaGap - (cell - (hheaAscent - hheaDescent))) : 0;

    Out.UnitsPerEm = upm;
    Out.CellAscent = ascent;
    Out.CellDescent = descent;
    Out.LineSpacing = cell + extra;
    return true;
}

GpDecorationMetrics ParseDecorationMetrics(const QByteArray &Post, const QByteArray &Os2, int32_t UnitsPerEm)
{
    constexpr int kPostUnderlinePosition = 8;
    constexpr int kPostUnderlineThickness = 10;
    constexpr int kPostMinSize = 12;
    constexpr int kOs2StrikeoutSize = 26;
    constexpr int kOs2StrikeoutPosition = 28;
    constexpr int kOs2StrikeoutMinSize = 30;

    const int32_t upm = std::max<int32_t>(1, UnitsPerEm);
    const int32_t stroke = std::max<int32_t>(1, upm / 20);
    // For an em of 1000 this gives an underline at -100, strokes of 50 and a strikeout top at 250
    // + 50 = 300, so its lower edge sits at a quarter em.
    GpDecorationMetrics d{-upm / 10, stroke, upm / 4 + stroke, stroke};
    if (Post.size() >= kPostMinSize) {
        const int32_t thickness = ReadS16(Post, kPostUnderlineThickness);
        // Position and thickness are taken together or not at all; a zero or negative thickness
        // leaves both em-based defaults.
        if (thickness > 0) {
            d.UnderlinePosition = ReadS16(Post, kPostUnderlinePosition);
            d.UnderlineThickness = thickness;
        }
    }
    if (Os2.size() >= kOs2StrikeoutMinSize) {
        const int32_t size = ReadS16(Os2, kOs2StrikeoutSize);
        if (size > 0) {
            d.StrikeoutSize = size;
            d.StrikeoutPosition = ReadS16(Os2, kOs2StrikeoutPosition);
        }
    }
    return d;
}

GpDecorationMetrics ReadDecorationMetrics(const QRawFont &Font, int32_t UnitsPerEm)
{
    if (!Font.isValid())
        return ParseDecorationMetrics({}, {}, UnitsPerEm);
    return ParseDecorationMetrics(Font.fontTable("post"), Font.fontTable("OS/2"), UnitsPerEm);
}

bool ReadDesignMetrics(const QRawFont &Font, GpDesignMetrics &Out)
{
    if (!Font.isValid())
        return false;
    if (ParseDesignMetrics(Font.fontTable("head"), Font.fontTable("OS/2"), Font.fontTable("hhea"), Out))
        return true;

    // No usable tables: take the engine's metrics at one pixel per design unit.
    const int32_t upm = std::max(1, int(std::lround(Font.unitsPerEm())));
    // Resizing a copy leaves the caller's font at its own pixel size.
    QRawFont scaled(Font);
    scaled.setPixelSize(upm);
    GpDesignMetrics m;
    m.UnitsPerEm = upm;
    m.CellAscent = int32_t(std::lround(scaled.ascent()));
    m.CellDescent = int32_t(std::lround(scaled.descent()));
    m.LineSpacing = m.CellAscent + m.CellDescent + std::max<int32_t>(0, int32_t(std::lround(scaled.leading())));
    Out = m;
    return true;
}

} // namespace plat::gp
