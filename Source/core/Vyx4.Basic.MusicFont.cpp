/*
 * Turns glyphs of the music font and texts of the font usages into positioned, scaled outline
 * paths with their bounds. A constant table gives each glyph's ink box and reference point in
 * design units; the glyph methods stretch that box to the size asked for, fetch the outline
 * through the text-path method in the core font, and keep the result in a glyph cache. Texts take
 * their usage's font from FontInfoArray and have a cache of their own. Glyphs get outlines only
 * once the constructor has loaded the core font. Cached paths are handed out as clones, so callers
 * may transform them.
 */
#include "core/Vyx4.Basic.MusicFont.h"

#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.PrivateFontCollection.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.Faceless.h"
#include "platform/gp/GpGlyphRuns.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// Two sizes, two points or two font sizes closer than this (mm) count as the same.
constexpr float kSameSizeTolerance = 0.01f;

// One row of the constant glyph table, with plain literal pointers so that no QString is built
// before the table is first asked for. The cfsi constants index the rows by position, so a row
// can't be moved or inserted without changing them too.
struct TRawSymbolInfo
{
    const char16_t *ShortName;
    const char16_t *DetailName;
    char16_t Unicode;
    // In design units with Y upwards: X and Y are the left and top edges, and Height runs down
    // from Y. ScriptVert, with Y 708 and Height 716, therefore reaches from 708 above the baseline
    // to 8 below it.
    TGPRectF BlackBox;
    // In the same units and direction as BlackBox. It is the point that lands on the origin when
    // the glyph's path is made, so it decides how a caller has to place the glyph.
    TGPPointF RefPt;
};

// clang-format off
const TRawSymbolInfo kRawSymbolInfos[Vyx4CoreFontSymbolInfoCount] = {
        {u"ScriptVert", u"ScriptVert", 0xF011, {-1.0f, 708.0f, 73.0f, 716.0f}, {-1.0f, 708.0f}},
        {u"ScriptHorz", u"ScriptHorz", 0xF012, {0.0f, 87.0f, 713.0f, 73.0f}, {0.0f, 87.0f}},
        {u"ScriptDot", u"ScriptDot", 0xF013, {80.0f, 423.0f, 33.0f, 42.0f}, {80.0f, 423.0f}},
        {u"Digit0", u"Face0_Digit0", 0x0030, {0.0f, 500.0f, 400.0f, 500.0f}, {200.0f, 0.0f}},
        {u"Natural", u"变音记号-还原", 0x0021, {0.0f, 500.0f, 200.0f, 593.0f}, {200.0f, 204.0f}},
        {u"DunYin", u"顿音(Staccato)", 0x0024, {0.0f, 500.0f, 226.0f, 318.0f}, {113.0f, 182.0f}},
        {u"ZhongYin", u"重音(Accent)", 0x0025, {0.0f, 500.0f, 345.0f, 264.0f}, {172.0f, 236.0f}},
        {u"BaoChiYin", u"保持音(Tenuto)", 0x0026, {0.0f, 500.0f, 400.0f, 50.0f}, {200.0f, 450.0f}},
        {u"YanYin", u"延音(任意延长)(Fermata)", 0x0027, {0.0f, 500.0f, 450.0f, 271.0f}, {225.0f, 229.0f}},
        {u"BoYin", u"波音(Mordent)", 0x0028, {0.0f, 500.0f, 450.0f, 186.0f}, {225.0f, 314.0f}},
        {u"DunYin2", u"顿音2(空心)", 0x002A, {0.0f, 500.0f, 226.0f, 318.0f}, {113.0f, 182.0f}},
        {u"BoYin2", u"波音2(下波音)", 0x002B, {0.0f, 500.0f, 451.0f, 186.0f}, {226.0f, 314.0f}},
        {u"ChanYin", u"颤音(tr)", 0x0029, {-12.0f, 500.0f, 500.0f, 266.0f}, {238.0f, 234.0f}},
        {u"BoYin-Down", u"下波音", 0x002B, {0.0f, 500.0f, 450.0f, 186.0f}, {225.0f, 314.0f}},
        {u"左括号", u"左圆括号(AccompMarkerStart)", 0x002D, {0.0f, 500.0f, 111.0f, 500.0f}, {56.0f, 250.0f}},
        {u"通用数字-0", u"通用数字0(Meter以及Tuplet)", 0x0054, {0.0f, 500.0f, 400.0f, 400.0f}, {0.0f, 500.0f}},
        {u"通用数字2-0", u"通用数字2-0(序号、Tempo等)", 0x005E, {0.0f, 500.0f, 400.0f, 500.0f}, {0.0f, 500.0f}},
        {u"调号-C", u"调号-C", 0x0068, {0.0f, 500.0f, 500.0f, 500.0f}, {0.0f, 500.0f}},
        {u"调号-1=", u"调号-1=", 0xF0A0, {0.0f, 500.0f, 1100.0f, 500.0f}, {0.0f, 500.0f}},
        {u"速度-J=(4th)", u"速度-J=(4th)", 0x007E, {0.0f, 500.0f, 1100.0f, 500.0f}, {0.0f, 500.0f}},
        {u"速度-J=(8th)", u"速度-J=(8th)", 0x0020, {0.0f, 500.0f, 1200.0f, 500.0f}, {0.0f, 500.0f}},
        {u"速度-J=(4thDot)", u"速度-J=(4thDot)", 0x00B6, {0.0f, 500.0f, 1300.0f, 500.0f}, {0.0f, 500.0f}},
        {u"速度-J=(2th)", u"速度-J=(2th)", 0x00B7, {0.0f, 500.0f, 1100.0f, 500.0f}, {0.0f, 500.0f}},
        {u"速度-J=(2thDot)", u"速度-J=(2thDot)", 0x00B9, {0.0f, 500.0f, 1300.0f, 500.0f}, {0.0f, 500.0f}},
        {u"拍号-自由节拍", u"拍号-自由节拍", 0x006F, {0.0f, 500.0f, 400.0f, 500.0f}, {0.0f, 500.0f}},
        {u"换气", u"换气", 0x002C, {0.0f, 345.0f, 264.0f, 345.0f}, {132.0f, 0.0f}},
        {u"力度-ppp", u"力度-ppp", 0x0075, {0.0f, 436.0f, 1197.0f, 438.0f}, {598.0f, -2.0f}},
        {u"力度-pp", u"力度-pp", 0x0076, {0.0f, 436.0f, 821.0f, 438.0f}, {410.0f, -2.0f}},
        {u"力度-p", u"力度-p", 0x0077, {20.0f, 436.0f, 445.0f, 438.0f}, {242.0f, -2.0f}},
        {u"力度-mp", u"力度-mp", 0x0078, {0.0f, 436.0f, 800.0f, 438.0f}, {400.0f, -2.0f}},
        {u"力度-mf", u"力度-mf", 0x0079, {0.0f, 583.0f, 800.0f, 585.0f}, {417.0f, -2.0f}},
        {u"力度-f", u"力度-f", 0x007A, {22.0f, 603.0f, 473.0f, 598.0f}, {258.0f, 5.0f}},
        {u"力度-ff", u"力度-ff", 0x007B, {30.0f, 593.0f, 801.0f, 585.0f}, {430.0f, 8.0f}},
        {u"力度-fff", u"力度-fff", 0x007C, {0.0f, 583.0f, 1087.0f, 585.0f}, {544.0f, -2.0f}},
        {u"反复-DS", u"反复-DS", 0x0070, {8.0f, 363.0f, 907.0f, 366.0f}, {462.0f, -3.0f}},
        {u"反复-DC", u"反复-DC", 0x0071, {1.0f, 366.0f, 926.0f, 369.0f}, {464.0f, -3.0f}},
        {u"反复-Fine", u"反复-Fine", 0x0072, {23.0f, 355.0f, 993.0f, 356.0f}, {520.0f, -1.0f}},
        {u"反复-Coda", u"反复-Coda", 0x0073, {0.0f, 630.0f, 551.0f, 630.0f}, {276.0f, 0.0f}},
        {u"反复-Segno", u"反复-Segno", 0x0074, {0.0f, 537.0f, 356.0f, 537.0f}, {200.0f, 0.0f}},
        {u"左圆括号", u"左圆括号(AccompStart)", 0x00A8, {0.0f, 700.0f, 155.0f, 700.0f}, {78.0f, 0.0f}},
        {u"右圆括号", u"右圆括号(AccompEnd)", 0x00A9, {0.0f, 700.0f, 155.0f, 700.0f}, {78.0f, 0.0f}},
        {u"上滑音(箭头)", u"上滑音(箭头)", 0x00A2, {0.0f, 500.0f, 233.0f, 500.0f}, {116.0f, 0.0f}},
        {u"下滑音(箭头)", u"下滑音(箭头)", 0x00A3, {0.0f, 500.0f, 233.0f, 500.0f}, {116.0f, 0.0f}},
        {u"上滑音(波浪线)", u"上滑音(波浪线)", 0x00A4, {0.0f, 500.0f, 252.0f, 500.0f}, {126.0f, 0.0f}},
        {u"下滑音(波浪线)", u"下滑音(波浪线)", 0x00A5, {0.0f, 500.0f, 252.0f, 500.0f}, {126.0f, 0.0f}},
        {u"微升", u"微升(向上箭头)", 0x00A6, {0.0f, 500.0f, 150.0f, 500.0f}, {75.0f, 0.0f}},
        {u"微降", u"微降(向下箭头)", 0x00A7, {0.0f, 500.0f, 150.0f, 500.0f}, {75.0f, 0.0f}},
        {u"Return", u"回车(Return)", 0x002F, {0.0f, 286.0f, 266.0f, 286.0f}, {-50.0f, 50.0f}},
        {u"Return_Section", u"回车(Return),新Section", 0x00B8, {0.0f, 441.0f, 441.0f, 441.0f}, {-50.0f, 100.0f}},
        {u"HuaKuoHao", u"连谱号-花括号(Brace)", 0x00A0, {0.0f, 859.0f, 141.0f, 1000.0f}, {0.0f, 859.0f}},
        {u"ZhenYin", u"震音", 0x00AF, {0.0f, 500.0f, 280.0f, 324.0f}, {0.0f, 338.0f}},
        {u"Wave_Vert", u"竖波浪线", 0x00B0, {0.0f, 500.0f, 125.0f, 476.0f}, {125.0f, 500.0f}},
        {u"Line_Vert", u"竖线", 0x00B1, {0.0f, 500.0f, 35.0f, 500.0f}, {35.0f, 500.0f}},
        {u"Wave_Horz", u"横波浪线", 0x00B2, {0.0f, 500.0f, 476.0f, 125.0f}, {0.0f, 375.0f}},
        {u"Line_Horz", u"横线", 0x00B3, {0.0f, 500.0f, 400.0f, 35.0f}, {0.0f, 500.0f}},
        {u"ring", u"圆圈", 0x00B4, {0.0f, 500.0f, 180.0f, 180.0f}, {90.0f, 410.0f}},
        {u"Circle", u"圆点", 0x00B5, {0.0f, 500.0f, 125.0f, 125.0f}, {62.0f, 438.0f}},
        {u"rit.", u"rit(渐慢)", 0xF05E, {-29.0f, 646.0f, 764.0f, 508.0f}, {308.0f, 397.0f}},
        {u"重复-DS1", u"重复-DS1", 0xF040, {8.0f, 363.0f, 1153.0f, 366.0f}, {584.0f, -3.0f}},
        {u"重复-DS2", u"重复-DS2", 0xF041, {8.0f, 363.0f, 1153.0f, 366.0f}, {584.0f, -3.0f}},
        {u"重复-Segno1", u"重复-Segno1", 0xF042, {0.0f, 537.0f, 714.0f, 537.0f}, {328.0f, 0.0f}},
        {u"重复-Segno2", u"重复-Segno2", 0xF043, {0.0f, 537.0f, 714.0f, 537.0f}, {328.0f, 0.0f}},
        {u"重复-DS3", u"重复-DS3", 0xF044, {8.0f, 363.0f, 1232.0f, 373.0f}, {624.0f, -10.0f}},
        {u"重复-DS12", u"重复-DS12", 0xF045, {8.0f, 363.0f, 1615.0f, 366.0f}, {816.0f, -3.0f}},
        {u"重复-DS13", u"重复-DS13", 0xF046, {8.0f, 363.0f, 1615.0f, 366.0f}, {816.0f, -3.0f}},
        {u"重复-DS23", u"重复-DS23", 0xF047, {8.0f, 363.0f, 1615.0f, 366.0f}, {816.0f, -3.0f}},
        {u"重复-Segno3", u"重复-Segno3", 0xF048, {0.0f, 537.0f, 714.0f, 537.0f}, {328.0f, 0.0f}},
        {u"重复-Segno12", u"重复-Segno12", 0xF049, {0.0f, 537.0f, 1123.0f, 537.0f}, {562.0f, 0.0f}},
        {u"重复-Segno13", u"重复-Segno13", 0xF04A, {0.0f, 537.0f, 1123.0f, 537.0f}, {562.0f, 0.0f}},
        {u"重复-Segno23", u"重复-Segno23", 0xF04B, {0.0f, 537.0f, 1123.0f, 537.0f}, {562.0f, 0.0f}},
};
// clang-format on

bool UsageInRange(TVyx4FontUsage AUsage)
{
    // Every index into FontInfoArray that comes from a caller's usage has to pass this test first;
    // fuCore and fuDefault are used directly.
    return int32_t(AUsage) < Vyx4FontUsageCount;
}

// The entry a usage outside the enumeration reads: no font.
const TrecVyx4CachedFontInfoItem &NoFontInfo()
{
    // A static, so that GetFontInfoPtr can return its address for an unknown usage and its callers
    // need no null test.
    static const TrecVyx4CachedFontInfoItem none;
    return none;
}

// The point is compared within the tolerance, the rest exactly. Texts asked for at X 10.000 and
// 10.005 share one entry, and the second caller gets the outline made for the first position.
bool SameTextKey(const TVyx4MusicFont::TrecCachedTextPathItem_Key &A,
                 const TVyx4MusicFont::TrecCachedTextPathItem_Key &B)
{
    return A.FontUsage == B.FontUsage && A.PtPos == B.PtPos && Math_SameValue(kSameSizeTolerance, A.Pt.X, B.Pt.X)
           && Math_SameValue(kSameSizeTolerance, A.Pt.Y, B.Pt.Y) && A.Text == B.Text;
}

// Compares what describes the font and not the font object, so a usage whose font was created anew
// with the same values keeps its cached paths. The size is compared exactly here, without the
// tolerance used when usages share a font.
bool SameTextFont(const TVyx4MusicFont::TrecCachedTextPathItem_Font &A,
                  const TVyx4MusicFont::TrecCachedTextPathItem_Font &B)
{
    return A.FamilyName == B.FamilyName && A.Size == B.Size && A.Style == B.Style && A.Unit == B.Unit;
}

// The code point alone doesn't identify a glyph: BoYin2 and BoYin-Down both use 0x002B, but their
// boxes are 451 and 450 units wide and their reference points differ. Box and reference point come
// from the table unchanged and can be compared exactly, while the wanted size is a computed value
// and needs the tolerance.
bool SameCharKey(const TVyx4MusicFont::TrecCachedCoreCharPathItem_Key &A,
                 const TVyx4MusicFont::TrecCachedCoreCharPathItem_Key &B)
{
    return A.Unicode == B.Unicode && Math_SameValue(kSameSizeTolerance, A.BlackBoxSize.Width, B.BlackBoxSize.Width)
           && Math_SameValue(kSameSizeTolerance, A.BlackBoxSize.Height, B.BlackBoxSize.Height)
           && A.BlackBox == B.BlackBox && A.RefPt.X == B.RefPt.X && A.RefPt.Y == B.RefPt.Y;
}

// A new value for a glyph cache's generation: distinct across clears and across fonts.
uint64_t NextCoreCharPathGeneration()
{
    // One counter serves the glyph caches and the text caches of every font object, so the values
    // one cache sees have gaps. They start at 1, so 0 can stand for no generation. The counter has
    // no lock, which keeps its callers to one thread.
    static uint64_t last = 0;
    return ++last;
}

// What the music font's letters, digits and chord signs read as when text is copied out of
// a PDF. The font keeps them at private code points, or at ASCII codes that belong to
// other signs ("h" is the key letter C), so a reader would copy out private characters or
// wrong letters. Each group is a set of glyphs whose characters differ (the chord-name
// letters, the key letters and the ASCII block each have their own "C"); a sign of several
// characters ("1=", "mf", "D.C.") is told apart by its first.
void AddTextRun(plat::gp::GpFaceTextGroup &AGroup, char32_t AFirst, std::u16string_view ATexts)
{
    // The code point follows the position in the text, and a null character marks a glyph without
    // a one-character reading: it is skipped but still counts. In the run from 0xF700 the slash is
    // at index 5 and so belongs to 0xF705, although two nulls stand before it. Such a run has to
    // be written as a string view literal, because a plain pointer would end at the first null.
    for (size_t i = 0; i < ATexts.size(); ++i)
        if (ATexts[i] != u'\0')
            AGroup.emplace_back(AFirst + char32_t(i), std::u16string(1, ATexts[i]));
}

// For glyphs that read as several characters, or whose codes don't follow each other: each pair
// names its own code point, and the text is copied, so the views needn't outlive the call.
void AddTextSigns(plat::gp::GpFaceTextGroup &AGroup,
                  std::initializer_list<std::pair<char32_t, std::u16string_view>> ASigns)
{
    for (const auto &[code, text] : ASigns)
        AGroup.emplace_back(code, std::u16string(text));
}

// Both ends are included. ALast must stay below 0xFFFF, since the counter would otherwise wrap to
// 0 and the loop would not end.
std::u16string MusicFontAsciiFrom(char16_t AFirst, char16_t ALast)
{
    std::u16string s;
    for (char16_t c = AFirst; c <= ALast; ++c)
        s.push_back(c);
    return s;
}

std::vector<plat::gp::GpFaceTextGroup> MusicFontTextGroups()
{
    using namespace std::string_view_literals;
    // Groups 0 to 3 each hold a "D" already: the two chord blocks, the ASCII block and the key
    // letters. Eight repeat signs also begin with "D", from "D.C." to "D.S.2,3", and each needs a
    // group where that first letter is free. They take groups 4 to 11, which makes twelve.
    std::vector<plat::gp::GpFaceTextGroup> groups(12);
    // The chord-name text block: ASCII from the space, with the diminished and
    // half-diminished circles and the sharp in place of "!", '"' and "#".
    AddTextRun(groups[0], 0xF77F, u" °ø♯"sv);
    // Continues the run at the same distance from ASCII: the space is 0xF77F and "$" lies four
    // codes after it, hence 0xF783. The temporary string lives until the call returns, which is
    // long enough for the view made of it.
    AddTextRun(groups[0], 0xF783, MusicFontAsciiFrom(u'$', u'~'));
    // The chord signs: accidentals, slash and parentheses, minor, the quality signs, the
    // roots and the Roman numerals ("maj", "sus", "add", "dim" and the double accidentals
    // have no one character).
    AddTextRun(groups[1], 0xF700, u"♯♭♮\0\0/()\0m\0\0\0°øΔ+-"sv);
    // The seven roots take 0xF716 to 0xF71C, the capital numerals start at 0xF71D and the small
    // ones at 0xF724. Adding or dropping a character in the middle would shift the reading of all
    // that follow.
    AddTextRun(groups[1], 0xF716, u"ABCDEFGⅠⅡⅢⅣⅤⅥⅦⅰⅱⅲⅳⅴⅵⅶ"sv);
    // The ASCII block.
    AddTextRun(groups[2], 0xF190, MusicFontAsciiFrom(u'!', u'|'));
    // Ordinal and tempo digits, key letters, the tempo notes with their "=" and the first
    // face's drum X.
    AddTextRun(groups[3], 0x005E, u"0123456789CDEFGAB"sv);
    AddTextSigns(groups[3], {{0x007E, u"♩="sv}, {0x0020, u"♪="sv}});
    // 0x0038 is the ninth glyph of the first face, 0x30 + 8. Its digits 0 to 7 lie at their true
    // ASCII codes and need no entry, but the stroke lies at the code of "8".
    AddTextRun(groups[3], 0x0038, u"X"sv);
    // The key signs "1=" to "7=", and the accidentals of notes and keys.
    AddTextSigns(groups[4], {{0xF0A0, u"1="sv}, {0xF0A1, u"2="sv}, {0xF0A2, u"3="sv}, {0xF0A3, u"4="sv},
                             {0xF0A4, u"5="sv}, {0xF0A5, u"6="sv}, {0xF0A6, u"7="sv}});
    // The order is that of the code points 0x21, 0x22 and 0x23, the same three that
    // Vyx4AccidentalCodePoint returns for natural, sharp and flat.
    AddTextRun(groups[4], 0x0021, u"♮♯♭"sv);
    // Meter and tuplet digits, and the dotted tempo note.
    AddTextRun(groups[5], 0x0054, u"0123456789"sv);
    // It can't join the other tempo notes in group 3, because "♩=" there begins with the same
    // character.
    AddTextSigns(groups[5], {{0x00B6, u"♩.="sv}});
    // The other three faces of the note digits (the first reads right as it is).
    for (char32_t face = 1; face <= 3; ++face)
        AddTextRun(groups[5 + size_t(face)], 0x0030 + 9 * face, u"01234567X"sv);
    // The dynamics and the repeat words, each in a group where its first letter is free.
    AddTextSigns(groups[3], {{0x0075, u"ppp"sv}, {0x0078, u"mp"sv}, {0x007A, u"f"sv}});
    // A new sign must go to a group where its first character is not yet taken. "pp", "ppp" and
    // "p" are therefore spread over groups 4, 3 and 5, and "mf" and "ff" are kept apart from "mp"
    // and "f".
    AddTextSigns(groups[4], {{0x0076, u"pp"sv}, {0x0079, u"mf"sv}, {0x007B, u"ff"sv}, {0x0071, u"D.C."sv},
                             {0x0072, u"Fine"sv}});
    AddTextSigns(groups[5], {{0x0077, u"p"sv}, {0x007C, u"fff"sv}, {0x0070, u"D.S."sv}, {0xF05E, u"rit."sv}});
    AddTextSigns(groups[6], {{0xF040, u"D.S.1"sv}});
    AddTextSigns(groups[7], {{0xF041, u"D.S.2"sv}});
    // The tempo and expression words.
    AddTextSigns(groups[6], {{0xF050, u"rall."sv}, {0xF051, u"accel."sv}, {0xF053, u"Tempo I"sv},
                             {0xF054, u"cresc."sv}, {0xF055, u"dim."sv}, {0xF057, u"poco"sv}, {0xF058, u"molto"sv},
                             {0xF05B, u"sempre"sv}, {0xF05D, u"ten."sv}});
    // These begin with the same letters as words in group 6, such as "a tempo" and "accel.", or
    // "meno" and "molto", and so go to the next group.
    AddTextSigns(groups[7], {{0xF052, u"a tempo"sv}, {0xF056, u"decresc."sv}, {0xF059, u"più"sv},
                             {0xF05A, u"meno"sv}, {0xF05C, u"subito"sv}});
    AddTextSigns(groups[8], {{0xF044, u"D.S.3"sv}});
    AddTextSigns(groups[9], {{0xF045, u"D.S.1,2"sv}});
    AddTextSigns(groups[10], {{0xF046, u"D.S.1,3"sv}});
    AddTextSigns(groups[11], {{0xF047, u"D.S.2,3"sv}});
    return groups;
}

// An entry of the table with another code point (templates of derived glyphs).
TrecVyx4CoreFontSymbolInfoItem EntryWithCode(int32_t ATemplateIndex, char16_t AUnicode)
{
    // A copy, so the shared table stays as it is. The box and reference point remain those of the
    // template: the new glyph is scaled and placed exactly as the template's would be, whatever
    // its own ink. The index is not checked and must be one of the table's.
    TrecVyx4CoreFontSymbolInfoItem e = Vyx4CoreFontSymbolInfoArray()[size_t(ATemplateIndex)];
    e.Unicode = AUnicode;
    return e;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The glyph table
// ---------------------------------------------------------------------------------------

const TVyx4CoreFontSymbolInfoArray &Vyx4CoreFontSymbolInfoArray()
{
    // Built by the lambda on the first call and then kept for the life of the process, so pointers
    // to its entries stay valid. Entry i comes from raw row i, which keeps the cfsi constants good
    // for both.
    static const TVyx4CoreFontSymbolInfoArray table = [] {
        TVyx4CoreFontSymbolInfoArray t;
        for (size_t i = 0; i < t.size(); ++i) {
            const TRawSymbolInfo &r = kRawSymbolInfos[i];
            t[i].ShortName = QString::fromUtf16(r.ShortName);
            t[i].DetailName = QString::fromUtf16(r.DetailName);
            t[i].Unicode = r.Unicode;
            t[i].BlackBox = r.BlackBox;
            t[i].RefPt = r.RefPt;
        }
        return t;
    }();
    return table;
}

// The entry belongs to the static table and must not be freed. An index outside the table gives
// null, which covers the -1 of a failed name search, and the glyph methods answer a null entry
// with no path.
PVyx4CoreFontSymbolInfoItem Vyx4CoreFontSymbolInfo(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= Vyx4CoreFontSymbolInfoCount)
        return nullptr;
    return &Vyx4CoreFontSymbolInfoArray()[size_t(AIndex)];
}

// The names must match exactly, upper and lower case included. It is a linear search with string
// comparisons; code that knows the glyph in advance uses a cfsi index instead.
int32_t Vyx4CoreFontSymbolInfo_IndexOf(const QString &AShortName)
{
    const TVyx4CoreFontSymbolInfoArray &t = Vyx4CoreFontSymbolInfoArray();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].ShortName == AShortName)
            return int32_t(i);
    return -1;
}

PVyx4CoreFontSymbolInfoItem Vyx4CoreFontSymbolInfo_ByShortName(const QString &AShortName)
{
    return Vyx4CoreFontSymbolInfo(Vyx4CoreFontSymbolInfo_IndexOf(AShortName));
}

char16_t Vyx4NoteDigitCodePoint(TVyx4Digit ADigit, TVyx4DigitFace AFace)
{
    // Nine glyphs per face: 0 to 7 and the drum stroke. Anything past the stroke (hidden,
    // unknown) would land in the next face, or among the meter digits after the last one.
    const int32_t face = int32_t(AFace) <= int32_t(dfFace3) ? int32_t(AFace) : int32_t(dfFace0);
    const int32_t digit = int32_t(ADigit) <= int32_t(DigitDrum) ? int32_t(ADigit) : int32_t(Digit0);
    // Ordinal 5 of the third face (face 2) gives 0x30 + 18 + 5 = 0x47. The last stroke, 0x30 + 27
    // + 8 = 0x53, lies just below the meter digits, which start at 0x54.
    return char16_t(0x0030 + 9 * face + digit);
}

// An accidental without a glyph here gives 0, which is no code point of the table;
// CreatePath_Accidental takes it as nothing to draw.
char16_t Vyx4AccidentalCodePoint(TVyx4Accidental AAccidental)
{
    switch (AAccidental) {
    case ssSharp: return 0x0022;
    case ssFlat: return 0x0023;
    case ssNatural: return 0x0021;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------------------

TVyx4MusicFont::TVyx4MusicFont()
    : FCachedCoreCharPathGeneration(NextCoreCharPathGeneration()),
      FCachedTextPathGeneration(NextCoreCharPathGeneration())
{
    // Without faces not even the music font's own is loaded: that load is what starts the
    // system's font configuration.
    if (MusicFont_Faceless())
        return;
    FPrivateFontCollection = std::make_unique<TQvGDIPlusPrivateFontCollection>();
    // The result is an index into the collection, or negative on failure. In that case fuCore
    // stays without a font: glyphs then have bounds but no outline, and the object can still be
    // used.
    const int32_t index = FPrivateFontCollection->AddResouceFile(QStringLiteral("CoreTTF"));
    if (index >= 0) {
        const TQvGDIPlusPrivateFontInfoItem item = FPrivateFontCollection->GetFontInfoItem(index);
        // The readings are registered under the family name that the loaded face reports, so they
        // follow the font if its internal name changes.
        plat::gp::GpSetFaceTextGroups(item.FamilyName, MusicFontTextGroups());
        FontInfoArray_Set(fuCore, item.Family, CoreFontSize, FontStyleRegular);
    }
}

TVyx4MusicFont::~TVyx4MusicFont()
{
    FPrivateFontCollection.reset();
    FontInfoArray_Clear();
}

// ---------------------------------------------------------------------------------------
// Fonts of the usages
// ---------------------------------------------------------------------------------------

void TVyx4MusicFont::FontInfoArray_Set(TVyx4FontUsage AUsage, const IGPFont &AFont, const QString &AFamilyName_Init)
{
    // The other overloads end here once they have made a font. AFamilyName_Init is the name that
    // was asked for, which may differ from the family of the font that was obtained.
    if (UsageInRange(AUsage))
        FontInfoArray[AUsage].Initialize(AFont, AFamilyName_Init);
}

void TVyx4MusicFont::FontInfoArray_Set(TVyx4FontUsage AUsage, const IGPFontFamily &AFamily, float AFontSize,
                                       TGPFontStyle AFontStyle)
{
    if (!UsageInRange(AUsage) || MusicFont_Faceless())
        return;
    // The name asked for is the family's own, also when the font is shared: the check of
    // the usage must tell whether this family was obtained.
    const QString nameInit = AFamily ? AFamily->name() : QString();
    // The search covers AUsage too. Setting a usage to the family, size and style it already has
    // therefore keeps its font object, which matters because every rebuild of the model sets all
    // usages again.
    const int32_t same = FontInfoArray_IndexOf(AFamily, AFontSize, AFontStyle);
    if (same >= 0) {
        // A copy, because the name asked for is set per usage: writing it through a reference
        // would change the record of the usage that was found.
        TrecVyx4CachedFontInfoItem item = FontInfoArray[size_t(same)];
        item.FamilyName_Init = nameInit;
        FontInfoArray[AUsage] = item;
        return;
    }
    // The size is in millimetres. The text cache later compares this unit with the page unit of
    // the graphics before it keeps a measurement.
    FontInfoArray_Set(AUsage, TQvGDIPlusFont::CreateFont(AFamily, AFontSize, AFontStyle, UnitMillimeter), nameInit);
}

void TVyx4MusicFont::FontInfoArray_Set(TVyx4FontUsage AUsage, const QString &AFamilyName, float AFontSize,
                                       TGPFontStyle AFontStyle)
{
    // Without faces a usage gets no font: finding the family would open the font database.
    if (!UsageInRange(AUsage) || MusicFont_Faceless())
        return;
    // Searches by the family names obtained, not by those asked for. A usage that asked for "A"
    // and was given "B" is not found under "A", so its font is created again at each setting
    // unless another usage really has "A".
    const int32_t same = FontInfoArray_IndexOf(AFamilyName, AFontSize, AFontStyle);
    if (same >= 0) {
        // The usage found may have asked for another family and been given this one as a
        // fall-back; this usage asked for the family it gets.
        TrecVyx4CachedFontInfoItem item = FontInfoArray[size_t(same)];
        item.FamilyName_Init = AFamilyName;
        FontInfoArray[AUsage] = item;
        return;
    }
    FontInfoArray_Set(AUsage, TQvGDIPlusFont::CreateFont(AFamilyName, AFontSize, AFontStyle, UnitMillimeter),
                      AFamilyName);
}

void TVyx4MusicFont::FontInfoArray_Set(TVyx4FontUsage AUsage, const TrecVyx4FontInfo *APFontInfo)
{
    // A null pointer leaves the usage with the font it has; it doesn't clear it.
    if (APFontInfo)
        FontInfoArray_Set(AUsage, APFontInfo->FamilyName, APFontInfo->Size, TGPFontStyle(APFontInfo->Style));
}

int32_t TVyx4MusicFont::FontInfoArray_IndexOf(const IGPFontFamily &AFamily, float AFontSize,
                                              TGPFontStyle AFontStyle) const
{
    // Without a family there is nothing to compare. The result -1 sends the caller on to create a
    // font, just as a failed search does.
    if (!AFamily)
        return -1;
    for (size_t u = 0; u < FontInfoArray.size(); ++u) {
        const TrecVyx4CachedFontInfoItem &item = FontInfoArray[u];
        // IsAssigned has to come first, since an item without a font has none to ask for its style
        // or size. Sizes such as 4.000 and 4.005 count as the same, and the later usage then gets
        // the earlier one's size.
        if (item.IsAssigned() && item.Family == AFamily && item.Font->style() == AFontStyle
            && Math_SameValue(kSameSizeTolerance, item.Font->size(), AFontSize))
            return int32_t(u);
    }
    return -1;
}

int32_t TVyx4MusicFont::FontInfoArray_IndexOf(const QString &AFamilyName, float AFontSize,
                                              TGPFontStyle AFontStyle) const
{
    for (size_t u = 0; u < FontInfoArray.size(); ++u) {
        const TrecVyx4CachedFontInfoItem &item = FontInfoArray[u];
        if (item.IsAssigned() && item.FamilyName == AFamilyName && item.Font->style() == AFontStyle
            && Math_SameValue(kSameSizeTolerance, item.Font->size(), AFontSize))
            return int32_t(u);
    }
    return -1;
}

// The text cache may keep its entries here: a lookup compares the font stored in an entry with the
// one its usage has now, so entries of a dropped font are not handed out.
void TVyx4MusicFont::FontInfoArray_Clear()
{
    for (TrecVyx4CachedFontInfoItem &item : FontInfoArray)
        item.Free();
}

// Falls back to the default usage's font when the usage is unknown or has none. The result is
// still null when the default has no font either. The text-path methods don't fall back like this;
// they read the usage's own entry.
IGPFont TVyx4MusicFont::GetFont(TVyx4FontUsage AUsage) const
{
    if (UsageInRange(AUsage) && FontInfoArray[AUsage].IsAssigned())
        return FontInfoArray[AUsage].Font;
    return FontInfoArray[fuDefault].Font;
}

IGPFont TVyx4MusicFont::GetCoreFont() const
{
    return FontInfoArray[fuCore].Font;
}

// Never null. The pointer leads into the object's own array, so it is valid only as long as the
// music font lives, and what it shows changes with the next setting of that usage.
PVyx4CachedFontInfoItem TVyx4MusicFont::GetFontInfoPtr(TVyx4FontUsage AUsage) const
{
    return UsageInRange(AUsage) ? &FontInfoArray[AUsage] : &NoFontInfo();
}

PVyx4CachedFontInfoItem TVyx4MusicFont::GetCoreFont_FontInfoPtr() const
{
    return &FontInfoArray[fuCore];
}

// A usage without a font has size 0. The default font's size is not used in its place, although
// GetFont would return that font.
float TVyx4MusicFont::GetFontSize(TVyx4FontUsage AUsage) const
{
    const TrecVyx4CachedFontInfoItem &item = *GetFontInfoPtr(AUsage);
    return item.IsAssigned() ? item.Font->size() : 0.0f;
}

float TVyx4MusicFont::GetFontSize_Lyric() const
{
    return GetFontSize(fuLyric);
}

float TVyx4MusicFont::GetFontSize_TitleTitle() const
{
    return GetFontSize(fuTitle);
}

// Records the families really obtained, not the ones asked for. Usages without a font are marked
// invalid, so the result has a defined value at each index.
TrecVyx4FontInfos TVyx4MusicFont::GetFontInfos() const
{
    TrecVyx4FontInfos infos;
    for (size_t u = 0; u < FontInfoArray.size(); ++u) {
        const TrecVyx4CachedFontInfoItem &item = FontInfoArray[u];
        if (item.IsAssigned())
            infos.Value[u].Initialize(item.FamilyName, item.Font->size(), item.Font->style());
        else
            infos.Value[u].SetToInvalid();
    }
    return infos;
}

bool TVyx4MusicFont::CodePointExsitsForCoreFont(uint16_t AUnicode) const
{
    return TQvGDIPlusFont::CodePointExists(GetCoreFont(), AUnicode);
}

// ---------------------------------------------------------------------------------------
// Text paths
// ---------------------------------------------------------------------------------------

IGPGraphicsPath TVyx4MusicFont::GetTextPath_AtPos_NoCached(const IGPGraphics &g, TVyx4FontUsage FontUsage,
                                                           const QString &Text, const TGPPointF &Pt,
                                                           TTextRectPos PtPos, TGPRectF &Bounds, bool bOnlyCalc)
{
    // Cleared before any test, so that each early return leaves an empty box and not the caller's
    // old value.
    Bounds = TGPRectF();
    if (!g)
        return nullptr;
    // The usage's own font: a text of a usage without one is not drawn in another.
    const TrecVyx4CachedFontInfoItem &info = *GetFontInfoPtr(FontUsage);
    if (!info.IsAssigned())
        return nullptr;
    // The font's family is passed along with the font to both the measuring and the outline call,
    // so that both work from the same pair.
    Bounds = TQvGDIPlusText::MeasureStringAtPos(g, Text, info.Font, Pt, PtPos, info.Family);
    // A null path is therefore no sign of failure: with bOnlyCalc the caller has to look at
    // Bounds.
    if (bOnlyCalc)
        return nullptr;
    // Placed by the top-left of the measured box, so the outline agrees with Bounds whatever part
    // of the text PtPos ties to Pt.
    return TQvGDIPlusPath::CreateTextPath_AtLT(info.Font, Text, Bounds.GetLocation(), info.Family);
}

IGPGraphicsPath TVyx4MusicFont::GetCachedTextPath_AtPos(const IGPGraphics &g, TVyx4FontUsage FontUsage,
                                                        const QString &Text, const TGPPointF &Pt, TTextRectPos PtPos,
                                                        TGPRectF &Bounds, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    if (!g)
        return nullptr;
    TrecCachedTextPathItem_Key key{FontUsage, Text, Pt, PtPos};
    // The model is rebuilt on every keystroke and sets every usage's font again each time:
    // an entry stays good while its usage has the same font, whatever object holds it.
    const TrecVyx4CachedFontInfoItem &info = *GetFontInfoPtr(FontUsage);
    // Stays at its defaults when the usage has no font. It then differs from the font of a kept
    // entry, so a path from an earlier font is not returned.
    TrecCachedTextPathItem_Font usedFont;
    if (info.IsAssigned())
        usedFont = {info.FamilyName, info.Font->size(), int32_t(info.Font->style()), int32_t(info.Font->unit())};
    // An entry made in a font the usage no longer has is made again, in its place.
    const int32_t found = CachedTextPathArray_IndexOf(key);
    // Here index is -1 both for a text not yet cached and for one cached in another font; found
    // still tells the two apart and keeps the slot to overwrite.
    int32_t index = found >= 0 && SameTextFont(CachedTextPathArray[size_t(found)].Font, usedFont) ? found : -1;
    if (index < 0) {
        TrecCachedTextPathItem item;
        // Made in full even when only the bounds are wanted, because the entry must also serve a
        // later call that asks for the path.
        item.Value.Path = GetTextPath_AtPos_NoCached(g, FontUsage, Text, Pt, PtPos, item.Value.Bounds, false);
        // Only a text really measured is kept: no font, or a graphics that does not count
        // in the font's unit (which measures nothing), would stay wrong until the cache
        // is cleared.
        const IGPFont &font = info.Font;
        if (!item.Value.Path || !font || g->getPageUnit() != font->unit()) {
            // The path is handed over without a clone, since no cache entry holds it.
            Bounds = item.Value.Bounds;
            return bOnlyCalc ? nullptr : item.Value.Path;
        }
        item.Key = std::move(key);
        item.Font = std::move(usedFont);
        // The text stays the same and so does the array position, so the entry in
        // FCachedTextPathIndex remains right without a change.
        if (found >= 0) {
            index = found;
            CachedTextPathArray[size_t(index)] = std::move(item);
        } else {
            // A full cache is emptied as a whole. This must happen before the new index is taken
            // from the size, which is then 0.
            if (int32_t(CachedTextPathArray.size()) >= CachedTextPathArray_MaxCount)
                CachedTextPathArray_ClearAll();
            index = int32_t(CachedTextPathArray.size());
            // Has to come before the item is moved into the array, since its text is the key used
            // here.
            FCachedTextPathIndex[item.Key.Text].push_back(index);
            CachedTextPathArray.push_back(std::move(item));
        }
    }
    // Taken only after the array has its new entry: growing may move the items, and an earlier
    // reference would be left dangling.
    const TrecCachedTextPathItem_Value &value = CachedTextPathArray[size_t(index)].Value;
    Bounds = value.Bounds;
    // A clone, because callers scale and move the paths they get, and doing that to the stored one
    // would spoil every later hit.
    return bOnlyCalc ? nullptr : value.Path->clone();
}

IGPGraphicsPath TVyx4MusicFont::GetTextPath_AtPos_Scale(const IGPGraphics &g, TVyx4FontUsage FontUsage,
                                                        const QString &Text, const TGPPointF &Pt, TTextRectPos PtPos,
                                                        float ScaleX, float ScaleY, TGPRectF &Bounds, bool bOnlyCalc)
{
    TGPRectF unscaled;
    IGPGraphicsPath path = GetTextPath_AtPos_NoCached(g, FontUsage, Text, Pt, PtPos, unscaled, bOnlyCalc);
    // Box and path are scaled about the same point, so they stay together. With Pt at X 10 and
    // ScaleX 0.5, a box from 10 to 14 becomes one from 10 to 12. With bOnlyCalc there is no path,
    // but the box is still scaled.
    Bounds = TQvGDIPlusTransform::Rect_ScaleAt(unscaled, Pt, ScaleX, ScaleY);
    if (path)
        TQvGDIPlusPath::PathScaleAt(path, ScaleX, ScaleY, Pt);
    return path;
}

IGPGraphicsPath TVyx4MusicFont::CoreFont_GetTextPath_AtPos_Scale_String(const IGPGraphics &g, const QString &Text,
                                                                        const TGPPointF &Pt, TTextRectPos PtPos,
                                                                        float ScaleX, float ScaleY, TGPRectF &Bounds,
                                                                        uint16_t StartUnicode_x0021, bool bOnlyCalc)
{
    // Works on a copy, shifting each character so that "!" (0x21) lands on StartUnicode_x0021.
    // With 0xF190, "A" (0x41) becomes 0xF1B0, in the block that MusicFontTextGroups maps back to
    // ASCII. A space goes to the code just before the start.
    QString glyphs = Text;
    for (QChar &c : glyphs)
        c = QChar(char16_t(uint16_t(c.unicode() + StartUnicode_x0021 - 0x21u)));
    return GetTextPath_AtPos_Scale(g, fuCore, glyphs, Pt, PtPos, ScaleX, ScaleY, Bounds, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------
// Glyph paths
// ---------------------------------------------------------------------------------------

IGPGraphicsPath TVyx4MusicFont::CreatePath_CoreFont_Char_NoCached(const IGPGraphics &g,
                                                                  PVyx4CoreFontSymbolInfoItem APMusicFontSymbolInfo,
                                                                  const TGPSizeF &BlackBoxSize, TGPRectF &Bounds,
                                                                  float &ScaleX, float &ScaleY, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    ScaleX = 0.0f;
    ScaleY = 0.0f;
    if (!APMusicFontSymbolInfo)
        return nullptr;
    const TrecVyx4CoreFontSymbolInfoItem &E = *APMusicFontSymbolInfo;
    // Both sides are divisors below. Written as a negated comparison, the test also refuses a
    // value that is not a number.
    if (!(E.BlackBox.Width > 0.0f) || !(E.BlackBox.Height > 0.0f))
        return nullptr;

    // The ink box filling W x H with the reference point at the origin (Y downwards).
    const float W = BlackBoxSize.Width;
    const float H = BlackBoxSize.Height;
    // Needs only the table, so the box is right even without a font or a graphics. For Digit0 at
    // 2.4 by 3 mm, X is (0 - 200) / 400 * 2.4 = -1.2 and Y is -(500 - 0) / 500 * 3 = -3: the digit
    // is centred on the origin and stands on it.
    Bounds = TGPRectF((E.BlackBox.X - E.RefPt.X) / E.BlackBox.Width * W,
                      -(E.BlackBox.Y - E.RefPt.Y) / E.BlackBox.Height * H, W, H);

    const TrecVyx4CachedFontInfoItem &core = FontInfoArray[fuCore];
    const float k = core.FontSizePerDesignUnit;
    if (!core.IsAssigned() || !(k > 0.0f))
        return nullptr;
    // The wanted size divided by the natural one. At k = 0.01 a digit box of 400 units is 4 mm
    // wide, so a width of 2.4 gives 0.6. The two factors are independent, so the glyph may be
    // stretched out of proportion.
    ScaleX = W / (k * E.BlackBox.Width);
    ScaleY = H / (k * E.BlackBox.Height);
    // The scale factors are set by now, so a caller that only calculates needs no graphics.
    if (bOnlyCalc || !g)
        return nullptr;

    // The text's top lies the font's ascent above the baseline; placing it there puts the
    // glyph's reference point on the origin before the scaling about it.
    TGPRectF textBounds;
    // With k = 0.01, an ascent of 8 and RefPt.Y 204, the text's top goes to -5.96 and its baseline
    // to 2.04. The reference point, 2.04 above the baseline, is then at 0, where scaling about the
    // origin leaves it.
    IGPGraphicsPath path = GetTextPath_AtPos_NoCached(g, fuCore, QString(QChar(E.Unicode)),
                                                      TGPPointF(-k * E.RefPt.X, -(core.WinAscent - k * E.RefPt.Y)),
                                                      rpLeftTop, textBounds, false);
    if (path)
        TQvGDIPlusPath::PathScaleAt(path, ScaleX, ScaleY, TGPPointF(0.0f, 0.0f));
    return path;
}

IGPGraphicsPath TVyx4MusicFont::CreatePath_CoreFont_Char(const IGPGraphics &g,
                                                         PVyx4CoreFontSymbolInfoItem APMusicFontSymbolInfo,
                                                         const TGPSizeF &BlackBoxSize, TGPRectF &Bounds,
                                                         bool bOnlyCalc)
{
    Bounds = TGPRectF();
    // Unlike the uncached method, this one leaves Bounds empty without a graphics, even when only
    // the bounds are asked for.
    if (!g || !APMusicFontSymbolInfo)
        return nullptr;
    const TrecVyx4CoreFontSymbolInfoItem &E = *APMusicFontSymbolInfo;
    // The key holds no font. The entries are good only while fuCore keeps the font they were made
    // in, so code that gives it another has to call CachedCoreCharPathArray_Clear.
    TrecCachedCoreCharPathItem_Key key{E.Unicode, BlackBoxSize, E.BlackBox, E.RefPt};
    int32_t index = CachedCoreCharPathArray_IndexOf(key);
    if (index < 0) {
        TrecCachedCoreCharPathItem item;
        float scaleX = 0.0f, scaleY = 0.0f;
        item.Value.Path = CreatePath_CoreFont_Char_NoCached(g, APMusicFontSymbolInfo, BlackBoxSize,
                                                            item.Value.Bounds, scaleX, scaleY, false);
        if (!item.Value.Path) { // no music font: nothing worth keeping
            Bounds = item.Value.Bounds;
            return nullptr;
        }
        item.Key = key;
        // The array grows by one entry for each new pair of glyph and size, until it is cleared.
        // As above, the reference to the value is taken only after this.
        CachedCoreCharPathArray.push_back(std::move(item));
        index = int32_t(CachedCoreCharPathArray.size()) - 1;
    }
    const TrecCachedCoreCharPathItem_Value &value = CachedCoreCharPathArray[size_t(index)].Value;
    Bounds = value.Bounds;
    // The clone is needed here too: ScriptStroke moves the path it receives.
    return bOnlyCalc ? nullptr : value.Path->clone();
}

IGPGraphicsPath TVyx4MusicFont::CreatePath_CoreFont_Char(const IGPGraphics &g,
                                                         PVyx4CoreFontSymbolInfoItem APMusicFontSymbolInfo,
                                                         const TGPSizeF &ADigitSize, float AScale, TGPRectF &Bounds,
                                                         bool bOnlyCalc)
{
    Bounds = TGPRectF();
    if (!APMusicFontSymbolInfo)
        return nullptr;
    // Millimetres per design unit of a digit of that size.
    const float s = ADigitSize.Width / Vyx4CoreFontSymbolInfoArray()[cfsiDigit0].BlackBox.Width * AScale;
    // Only the digit's width counts, and the glyph keeps its proportions. For a digit 2.4 mm wide
    // at scale 1, s is 2.4 / 400 = 0.006, so the fermata of 450 by 271 units becomes 2.7 by 1.626
    // mm.
    const TGPSizeF size(s * APMusicFontSymbolInfo->BlackBox.Width, s * APMusicFontSymbolInfo->BlackBox.Height);
    return CreatePath_CoreFont_Char(g, APMusicFontSymbolInfo, size, Bounds, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------
// Note glyphs
// ---------------------------------------------------------------------------------------

IGPGraphicsPath TVyx4MusicFont::CreatePath_NoteDigit(const IGPGraphics &g, TVyx4Digit Digit, TVyx4DigitFace Face,
                                                     const TGPSizeF &ADigitSize)
{
    // All digits and the stroke, in every face, use the box of Digit0. They are thus scaled alike,
    // centred on X 0 and stand on the baseline, and a narrow digit is not widened to fill the box.
    const TrecVyx4CoreFontSymbolInfoItem e = EntryWithCode(cfsiDigit0, Vyx4NoteDigitCodePoint(Digit, Face));
    TGPRectF bounds;
    return CreatePath_CoreFont_Char(g, &e, ADigitSize, bounds, false);
}

IGPGraphicsPath TVyx4MusicFont::CreatePath_NoteDigit_Drum(const IGPGraphics &g, const TrecVyx4DrumPitch *APDrumPitch,
                                                          const TGPSizeF &ADigitSize)
{
    if (!g)
        return nullptr;
    // Character 0 means that no sign was chosen for this drum pitch, and it is treated like a
    // missing pitch.
    if (!APDrumPitch || APDrumPitch->DrumChar == 0) {
        // The stroke of the first face, whatever face the note has.
        const TrecVyx4CoreFontSymbolInfoItem e = EntryWithCode(cfsiDigit0, Vyx4NoteDigitCodePoint(DigitDrum, dfFace0));
        TGPRectF bounds;
        return CreatePath_CoreFont_Char(g, &e, ADigitSize, bounds, false);
    }

    const QString text(QChar(APDrumPitch->DrumChar));
    const TrecVyx4DocOptionsParam_DrumPitchChar &param = DocOptions().Param_DrumPitchChar;
    const TGPPointF origin(0.0f, 0.0f);
    if (APDrumPitch->bUseCoreFont) {
        IGPGraphicsPath path = TQvGDIPlusPath::CreateTextPath(g, GetCoreFont(), text, origin, rpMiddleBaseline);
        // Scaled first and moved afterwards, so that the offset, given in parts of the digit size,
        // is not changed by CoreFont_Scale.
        TQvGDIPlusPath::PathScaleAt(path, param.CoreFont_Scale, param.CoreFont_Scale, origin);
        TQvGDIPlusPath::PathTranslate(path, param.CoreFont_OffsetCoef.X * ADigitSize.Width,
                                      param.CoreFont_OffsetCoef.Y * ADigitSize.Height);
        return path;
    }
    // Y points downwards, so a negative coefficient raises the sign: the default -0.1 with a
    // normal digit 3 mm high puts it 0.3 mm above the baseline.
    const TGPPointF at(param.ExternalFont_OffsetCoef.X * ADigitSize.Width,
                       param.ExternalFont_OffsetCoef.Y * ADigitSize.Height);
    // GetFont falls back to the default font, so a drum sign is still drawn when the drum usage
    // has no font of its own.
    IGPGraphicsPath path = TQvGDIPlusPath::CreateTextPath(g, GetFont(fuDrumPitch), text, at, rpMiddleBaseline);
    // The drum font's size belongs to the normal digit: notes of other sizes scale it.
    const TGPSizeF normal = DocOptions().GetNormalStyleDigitSize();
    // A digit size of 0 in the options would divide by zero; the scale then stays 1. With a normal
    // height of 3 mm, a note 1.95 mm high is drawn at 0.65.
    const float sx = normal.Width > 0.0f ? ADigitSize.Width / normal.Width : 1.0f;
    const float sy = normal.Height > 0.0f ? ADigitSize.Height / normal.Height : 1.0f;
    TQvGDIPlusPath::PathScaleAt(path, sx, sy, origin);
    return path;
}

IGPGraphicsPath TVyx4MusicFont::CreatePath_Accidental(const IGPGraphics &g, TVyx4Accidental Accidental,
                                                      float AccidentalWidth, float AccidentalHeight)
{
    const char16_t code = Vyx4AccidentalCodePoint(Accidental);
    if (code == 0)
        return nullptr;
    // Sharp and flat are fitted into the natural's box, whose reference point lies on its right
    // edge at about mid height. An accidental 1 mm wide and 3.6 mm high thus covers X -1 to 0 and
    // Y about -1.8 to 1.8, ready to be placed by its right edge.
    const TrecVyx4CoreFontSymbolInfoItem e = EntryWithCode(cfsiNatural, code);
    TGPRectF bounds;
    return CreatePath_CoreFont_Char(g, &e, TGPSizeF(AccidentalWidth, AccidentalHeight), bounds, false);
}

namespace {

// A script stroke (reference point at its ink box's top-left) filling ABounds.
IGPGraphicsPath ScriptStroke(TVyx4MusicFont &AFont, const IGPGraphics &g, int32_t AEntry, const TGPRectF &ABounds)
{
    TGPRectF bounds;
    IGPGraphicsPath path
        = AFont.CreatePath_CoreFont_Char(g, Vyx4CoreFontSymbolInfo(AEntry), ABounds.GetSize(), bounds, false);
    // The reference point at the box's corner puts the stroke's top-left on the origin, so moving
    // by the corner of ABounds is enough to fill it.
    TQvGDIPlusPath::PathTranslate(path, ABounds.X, ABounds.Y);
    return path;
}

} // namespace

IGPGraphicsPath TVyx4MusicFont::CreateScriptLine_Vert(const IGPGraphics &g, const TGPRectF &ABounds)
{
    return ScriptStroke(*this, g, cfsiScriptVert, ABounds);
}

IGPGraphicsPath TVyx4MusicFont::CreateScriptLine_Horz(const IGPGraphics &g, const TGPRectF &ABounds)
{
    return ScriptStroke(*this, g, cfsiScriptHorz, ABounds);
}

IGPGraphicsPath TVyx4MusicFont::CreateScriptDot(const IGPGraphics &g, const TGPRectF &ABounds)
{
    return ScriptStroke(*this, g, cfsiScriptDot, ABounds);
}

// ---------------------------------------------------------------------------------------
// Caches
// ---------------------------------------------------------------------------------------

int32_t TVyx4MusicFont::CachedTextPathArray_IndexOf(const TrecCachedTextPathItem_Key &AKey) const
{
    // The hash narrows the search to entries with exactly this text; usage, point and position are
    // then compared one by one, because a point that matches within a tolerance can't be part of a
    // hash key. constFind adds no empty list for an unknown text, as the subscript operator would.
    const auto found = FCachedTextPathIndex.constFind(AKey.Text);
    if (found == FCachedTextPathIndex.cend())
        return -1;
    for (const int32_t i : *found)
        if (SameTextKey(CachedTextPathArray[size_t(i)].Key, AKey))
            return i;
    return -1;
}

// The lists hold array positions, which shift when entries are removed from the middle, so they
// are all made again from the array.
void TVyx4MusicFont::CachedTextPathArray_RebuildIndex()
{
    FCachedTextPathIndex.clear();
    for (size_t i = 0; i < CachedTextPathArray.size(); ++i)
        FCachedTextPathIndex[CachedTextPathArray[i].Key.Text].push_back(int32_t(i));
}

// The generation changes even when no entry of that usage was there, so it tells that a clear took
// place and not that something was lost.
void TVyx4MusicFont::CachedTextPathArray_Clear(TVyx4FontUsage AFontUsage)
{
    std::erase_if(CachedTextPathArray,
                  [AFontUsage](const TrecCachedTextPathItem &item) { return item.Key.FontUsage == AFontUsage; });
    CachedTextPathArray_RebuildIndex();
    FCachedTextPathGeneration = NextCoreCharPathGeneration();
}

void TVyx4MusicFont::CachedTextPathArray_ClearAll()
{
    // Array and index have to be emptied together: a position left in the index would point past
    // the end of the array at the next lookup.
    CachedTextPathArray.clear();
    FCachedTextPathIndex.clear();
    FCachedTextPathGeneration = NextCoreCharPathGeneration();
}

int32_t TVyx4MusicFont::CachedTextPathArray_GetItemCount() const
{
    return int32_t(CachedTextPathArray.size());
}

int32_t TVyx4MusicFont::CachedCoreCharPathArray_IndexOf(const TrecCachedCoreCharPathItem_Key &AKey) const
{
    // A plain scan, since the wanted sizes match within a tolerance and a hash of the key would
    // miss near ones. The first entry that matches is taken.
    for (size_t i = 0; i < CachedCoreCharPathArray.size(); ++i)
        if (SameCharKey(CachedCoreCharPathArray[i].Key, AKey))
            return int32_t(i);
    return -1;
}

void TVyx4MusicFont::CachedCoreCharPathArray_Clear()
{
    CachedCoreCharPathArray.clear();
    // Set anew with each clear, so that something kept from the earlier entries can be recognised
    // as outdated.
    FCachedCoreCharPathGeneration = NextCoreCharPathGeneration();
}

int32_t TVyx4MusicFont::CachedCoreCharPathArray_GetItemCount() const
{
    return int32_t(CachedCoreCharPathArray.size());
}
