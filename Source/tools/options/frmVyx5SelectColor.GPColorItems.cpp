/*
 * Turns a constant table of colour names and values into one shared list and answers lookups by
 * index or by exact colour. Queries reach the list through GPColorItems_Ready, which fills it
 * sorted when it is empty; GPColorItems_Init rebuilds it and can leave it in table order. An index
 * is therefore meaningful only until the next rebuild, and so are the item pointers handed out.
 */
#include "tools/options/frmVyx5SelectColor.GPColorItems.h"

#include "core/MyUtils.GDIPlus.Common.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A table row that can be a compile-time constant: the name stays a UTF-16 literal here and
// becomes a QString only when the list is filled.
struct TGPColorItems_Named
{
    const char16_t *Name;
    // Laid out as 0xAARRGGBB; every row of the table has alpha FF.
    TGPColor Value;
};

// In alphabetical order; the sort keeps it among colours of equal hue and saturation.
constexpr std::array<TGPColorItems_Named, GPColorItemCount> GPColorItems_Table{{
    {u"AliceBlue", 0xFFF0F8FF},
    {u"AntiqueWhite", 0xFFFAEBD7},
    {u"Aqua", 0xFF00FFFF},
    {u"Aquamarine", 0xFF7FFFD4},
    {u"Azure", 0xFFF0FFFF},
    {u"Beige", 0xFFF5F5DC},
    {u"Bisque", 0xFFFFE4C4},
    {u"Black", 0xFF000000},
    {u"BlanchedAlmond", 0xFFFFEBCD},
    {u"Blue", 0xFF0000FF},
    {u"BlueViolet", 0xFF8A2BE2},
    {u"Brown", 0xFFA52A2A},
    {u"BurlyWood", 0xFFDEB887},
    {u"CadetBlue", 0xFF5F9EA0},
    {u"Chartreuse", 0xFF7FFF00},
    {u"Chocolate", 0xFFD2691E},
    {u"Coral", 0xFFFF7F50},
    {u"CornflowerBlue", 0xFF6495ED},
    {u"Cornsilk", 0xFFFFF8DC},
    {u"Crimson", 0xFFDC143C},
    {u"Cyan", 0xFF00FFFF},
    {u"DarkBlue", 0xFF00008B},
    {u"DarkCyan", 0xFF008B8B},
    {u"DarkGoldenrod", 0xFFB8860B},
    {u"DarkGray", 0xFFA9A9A9},
    {u"DarkGreen", 0xFF006400},
    {u"DarkKhaki", 0xFFBDB76B},
    {u"DarkMagenta", 0xFF8B008B},
    {u"DarkOliveGreen", 0xFF556B2F},
    {u"DarkOrange", 0xFFFF8C00},
    {u"DarkOrchid", 0xFF9932CC},
    {u"DarkRed", 0xFF8B0000},
    {u"DarkSalmon", 0xFFE9967A},
    {u"DarkSeaGreen", 0xFF8FBC8F},
    {u"DarkSlateBlue", 0xFF483D8B},
    {u"DarkSlateGray", 0xFF2F4F4F},
    {u"DarkTurquoise", 0xFF00CED1},
    {u"DarkViolet", 0xFF9400D3},
    {u"DeepPink", 0xFFFF1493},
    {u"DeepSkyBlue", 0xFF00BFFF},
    {u"DimGray", 0xFF696969},
    {u"DodgerBlue", 0xFF1E90FF},
    {u"Firebrick", 0xFFB22222},
    {u"FloralWhite", 0xFFFFFAF0},
    {u"ForestGreen", 0xFF228B22},
    {u"Fuchsia", 0xFFFF00FF},
    {u"Gainsboro", 0xFFDCDCDC},
    {u"GhostWhite", 0xFFF8F8FF},
    {u"Gold", 0xFFFFD700},
    {u"Goldenrod", 0xFFDAA520},
    {u"Gray", 0xFF808080},
    {u"Green", 0xFF008000},
    {u"GreenYellow", 0xFFADFF2F},
    {u"Honeydew", 0xFFF0FFF0},
    {u"HotPink", 0xFFFF69B4},
    {u"IndianRed", 0xFFCD5C5C},
    {u"Indigo", 0xFF4B0082},
    {u"Ivory", 0xFFFFFFF0},
    {u"Khaki", 0xFFF0E68C},
    {u"Lavender", 0xFFE6E6FA},
    {u"LavenderBlush", 0xFFFFF0F5},
    {u"LawnGreen", 0xFF7CFC00},
    {u"LemonChiffon", 0xFFFFFACD},
    {u"LightBlue", 0xFFADD8E6},
    {u"LightCoral", 0xFFF08080},
    {u"LightCyan", 0xFFE0FFFF},
    {u"LightGoldenrodYellow", 0xFFFAFAD2},
    {u"LightGray", 0xFFD3D3D3},
    {u"LightGreen", 0xFF90EE90},
    {u"LightPink", 0xFFFFB6C1},
    {u"LightSalmon", 0xFFFFA07A},
    {u"LightSeaGreen", 0xFF20B2AA},
    {u"LightSkyBlue", 0xFF87CEFA},
    {u"LightSlateGray", 0xFF778899},
    {u"LightSteelBlue", 0xFFB0C4DE},
    {u"LightYellow", 0xFFFFFFE0},
    {u"Lime", 0xFF00FF00},
    {u"LimeGreen", 0xFF32CD32},
    {u"Linen", 0xFFFAF0E6},
    {u"Magenta", 0xFFFF00FF},
    {u"Maroon", 0xFF800000},
    {u"MediumAquamarine", 0xFF66CDAA},
    {u"MediumBlue", 0xFF0000CD},
    {u"MediumOrchid", 0xFFBA55D3},
    {u"MediumPurple", 0xFF9370DB},
    {u"MediumSeaGreen", 0xFF3CB371},
    {u"MediumSlateBlue", 0xFF7B68EE},
    {u"MediumSpringGreen", 0xFF00FA9A},
    {u"MediumTurquoise", 0xFF48D1CC},
    {u"MediumVioletRed", 0xFFC71585},
    {u"MidnightBlue", 0xFF191970},
    {u"MintCream", 0xFFF5FFFA},
    {u"MistyRose", 0xFFFFE4E1},
    {u"Moccasin", 0xFFFFE4B5},
    {u"NavajoWhite", 0xFFFFDEAD},
    {u"Navy", 0xFF000080},
    {u"OldLace", 0xFFFDF5E6},
    {u"Olive", 0xFF808000},
    {u"OliveDrab", 0xFF6B8E23},
    {u"Orange", 0xFFFFA500},
    {u"OrangeRed", 0xFFFF4500},
    {u"Orchid", 0xFFDA70D6},
    {u"PaleGoldenrod", 0xFFEEE8AA},
    {u"PaleGreen", 0xFF98FB98},
    {u"PaleTurquoise", 0xFFAFEEEE},
    {u"PaleVioletRed", 0xFFDB7093},
    {u"PapayaWhip", 0xFFFFEFD5},
    {u"PeachPuff", 0xFFFFDAB9},
    {u"Peru", 0xFFCD853F},
    {u"Pink", 0xFFFFC0CB},
    {u"Plum", 0xFFDDA0DD},
    {u"PowderBlue", 0xFFB0E0E6},
    {u"Purple", 0xFF800080},
    {u"Red", 0xFFFF0000},
    {u"RosyBrown", 0xFFBC8F8F},
    {u"RoyalBlue", 0xFF4169E1},
    {u"SaddleBrown", 0xFF8B4513},
    {u"Salmon", 0xFFFA8072},
    {u"SandyBrown", 0xFFF4A460},
    {u"SeaGreen", 0xFF2E8B57},
    {u"SeaShell", 0xFFFFF5EE},
    {u"Sienna", 0xFFA0522D},
    {u"Silver", 0xFFC0C0C0},
    {u"SkyBlue", 0xFF87CEEB},
    {u"SlateBlue", 0xFF6A5ACD},
    {u"SlateGray", 0xFF708090},
    {u"Snow", 0xFFFFFAFA},
    {u"SpringGreen", 0xFF00FF7F},
    {u"SteelBlue", 0xFF4682B4},
    {u"Tan", 0xFFD2B48C},
    {u"Teal", 0xFF008080},
    {u"Thistle", 0xFFD8BFD8},
    {u"Tomato", 0xFFFF6347},
    {u"Turquoise", 0xFF40E0D0},
    {u"Violet", 0xFFEE82EE},
    {u"Wheat", 0xFFF5DEB3},
    {u"White", 0xFFFFFFFF},
    {u"WhiteSmoke", 0xFFF5F5F5},
    {u"Yellow", 0xFFFFFF00},
    {u"YellowGreen", 0xFF9ACD32},
}};

// A function-local static, so the vector is constructed on first use, whatever the order in which
// other statics start up. It is handed out as it is, possibly empty.
std::vector<TrecVyx5GPColorItem> &GPColorItems_List()
{
    static std::vector<TrecVyx5GPColorItem> list;
    return list;
}

const std::vector<TrecVyx5GPColorItem> &GPColorItems_Ready()
{
    // Emptiness is the only sign of a list not yet built: after an explicit
    // GPColorItems_Init(false) the table order stays, and no later query sorts it.
    if (GPColorItems_List().empty())
        GPColorItems_Init(true);
    return GPColorItems_List();
}

} // namespace

QString TrecVyx5GPColorItem::GetInfoStr() const
{
    // The three-argument arg replaces all markers in one pass, so a percent sign in an inserted
    // text would not be taken for another marker.
    return QStringLiteral("%1, %2, %3")
        .arg(Name, TQvGDIPlusCommon::GPColorToHexStr(ColorValue, false, true),
             TQvGDIPlusCommon::GPColorToHSLStr(ColorValue));
}

void GPColorItems_Init(bool bSort)
{
    // Keeps the sort keys beside each item while sorting, so each colour is converted once and the
    // finished list carries no hue or saturation.
    struct TKeyed
    {
        TrecVyx5GPColorItem Item;
        int32_t Hue, Saturation;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(GPColorItems_Table.size());
    for (const TGPColorItems_Named &named : GPColorItems_Table) {
        int32_t h, s, l;
        // The lightness comes out of the conversion but takes no part in the order: Red, DarkRed
        // and Maroon share hue and saturation in HSL, so they stay alphabetical as DarkRed,
        // Maroon, Red.
        TQvGDIPlusCommon::RGB2HSL(ColorRed(named.Value), ColorGreen(named.Value), ColorBlue(named.Value), h, s, l);
        keyed.push_back({{QString::fromUtf16(named.Name), named.Value}, h, s});
    }
    if (bSort)
        std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed &a, const TKeyed &b) {
            // Two colours alike in both keys compare as neither less, which leaves their order to
            // the stable sort: Aqua and Cyan, both 0xFF00FFFF, keep Aqua first.
            return a.Hue != b.Hue ? a.Hue < b.Hue : a.Saturation < b.Saturation;
        });
    // Taken from GPColorItems_List, since GPColorItems_Ready would call back here on an empty list
    // without end.
    std::vector<TrecVyx5GPColorItem> &list = GPColorItems_List();
    // A repeated call replaces the entries instead of appending another 140.
    list.clear();
    for (TKeyed &k : keyed)
        list.push_back(std::move(k.Item));
}

int GPColorItems_Count()
{
    return int(GPColorItems_Ready().size());
}

const TrecVyx5GPColorItem *GPColorItems_GetItem(int AIndex)
{
    const std::vector<TrecVyx5GPColorItem> &list = GPColorItems_Ready();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (AIndex < 0 || AIndex >= int(list.size()))
        return nullptr;
    return &list[size_t(AIndex)];
}

TGPColor GPColorItems_GetColor(int AIndex)
{
    const TrecVyx5GPColorItem *item = GPColorItems_GetItem(AIndex);
    return item ? item->ColorValue : TGPColor(0xFF000000);
}

int GPColorItems_IndexOfColor(TGPColor AColor)
{
    const std::vector<TrecVyx5GPColorItem> &list = GPColorItems_Ready();
    // Compares all 32 bits, so 0x00FF0000 does not find Red, 0xFFFF0000. Of names sharing a value
    // the earlier wins: 0xFFFF00FF finds Fuchsia, never Magenta.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].ColorValue == AColor)
            return int(i);
    return -1;
}
