// The rhythm-pattern catalogue: the built-in patterns, their reader and the queries of
// the planners and menus.
#include "model/Vyx4.DVGroup.h"

#include "core/MyUtils.Range.h"
#include "notation/Vyx4.ABC.Common.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

namespace {

// One built-in pattern; Old, when set, replaces it in the earlier toggle order.
struct TDVGroupPatternRow {
    // Comma-separated text read by FromString: beat unit, note count, base duration, tuplet flag,
    // priority, then one multiplier of the base duration for each note.
    const char16_t *New;
    // Null means that New serves both toggle orders. Where set in these tables it differs from New
    // in the priority field alone, so item indices are the same in both orders.
    const char16_t *Old;
};

// The patterns of one beat unit and note count, in the order they are added: by base
// duration "1/8", "1/16", "1/32", within that in the order they are offered by default.
struct TDVGroupPatternGroup {
    // Read only to leave out the single-note groups; the count of a pattern itself comes from its
    // own text, so the two must be kept in step by hand.
    int32_t NoteCount;
    std::span<const TDVGroupPatternRow> Rows;
};

// The name of a group gives the beat unit, not the length of the pattern: multiplier 1 on base 1/8
// is 0.5 quarters, while multiplier 3 is 1.5 quarters.
const TDVGroupPatternRow Rows_8th_1[] = {
    {u"8th,1Notes,1/8,TupletNo,Prt0,1", nullptr},
    {u"8th,1Notes,1/8,TupletNo,Prt1,3", nullptr},
};
const TDVGroupPatternRow Rows_8th_2[] = {
    {u"8th,2Notes,1/8,TupletNo,Prt1,2,1", nullptr},
    {u"8th,2Notes,1/8,TupletNo,Prt2,1,2", nullptr},
    {u"8th,2Notes,1/16,TupletNo,Prt0,1,1", nullptr},
    {u"8th,2Notes,1/16,TupletNo,PPPP,3,1", nullptr},
    {u"8th,2Notes,1/16,TupletNo,PPPP,1,3", nullptr},
    {u"8th,2Notes,1/32,TupletNo,PPPP,3,1", nullptr},
    {u"8th,2Notes,1/32,TupletNo,PPPP,1,3", nullptr},
};
const TDVGroupPatternRow Rows_8th_3[] = {
    {u"8th,3Notes,1/8,TupletNo,Prt0,1,1,1", nullptr},
    {u"8th,3Notes,1/16,TupletNo,Prt1,1,1,4", nullptr},
    {u"8th,3Notes,1/16,TupletNo,Prt2,4,1,1", nullptr},
    {u"8th,3Notes,1/16,TupletNo,PPPP,2,1,1", nullptr},
    {u"8th,3Notes,1/16,TupletNo,PPPP,1,1,2", nullptr},
    {u"8th,3Notes,1/32,TupletNo,PPPP,2,1,1", nullptr},
    {u"8th,3Notes,1/32,TupletNo,PPPP,1,1,2", nullptr},
    {u"8th,3Notes,1/32,TupletNo,PPPP,1,2,1", nullptr},
};
const TDVGroupPatternRow Rows_8th_4[] = {
    {u"8th,4Notes,1/16,TupletNo,Prt0,2,2,1,1", nullptr},
    {u"8th,4Notes,1/16,TupletNo,Prt1,1,1,2,2", nullptr},
    {u"8th,4Notes,1/16,TupletNo,Prt2,2,1,1,2", nullptr},
    {u"8th,4Notes,1/16,TupletNo,PPPP,1,1,1,1", nullptr},
    {u"8th,4Notes,1/32,TupletNo,PPPP,4,4,3,1", nullptr},
    {u"8th,4Notes,1/32,TupletNo,PPPP,4,3,1,4", nullptr},
    {u"8th,4Notes,1/32,TupletNo,PPPP,3,1,4,4", nullptr},
    {u"8th,4Notes,1/32,TupletNo,PPPP,1,1,1,1", nullptr},
};
const TDVGroupPatternRow Rows_8th_5[] = {
    {u"8th,5Notes,1/16,TupletNo,Prt0,2,1,1,1,1", nullptr},
    {u"8th,5Notes,1/16,TupletNo,Prt1,1,1,2,1,1", nullptr},
    {u"8th,5Notes,1/16,TupletNo,Prt2,1,1,1,1,2", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,4,2,2,3,1", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,4,3,1,3,1", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,2,2,4,3,1", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,3,1,4,3,1", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,2,2,3,1,4", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,3,1,2,2,4", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,3,1,3,1,4", nullptr},
};
const TDVGroupPatternRow Rows_8th_6[] = {
    {u"8th,6Notes,1/16,TupletNo,Prt0,1,1,1,1,1,1", nullptr},
    {u"8th,6Notes,1/32,TupletNo,PPPP,1,1,1,1,4,4", nullptr},
    {u"8th,6Notes,1/32,TupletNo,PPPP,4,4,1,1,1,1", nullptr},
    {u"8th,6Notes,1/32,TupletNo,PPPP,4,1,1,1,1,4", nullptr},
};
const TDVGroupPatternRow Rows_4thDot_1[] = {
    {u"4thDot,1Notes,1/8,TupletNo,Prt0,3", nullptr},
};
const TDVGroupPatternRow Rows_4thDot_2[] = {
    {u"4thDot,2Notes,1/8,TupletNo,Prt0,2,1", nullptr},
    {u"4thDot,2Notes,1/8,TupletNo,Prt1,1,2", nullptr},
};
// Prt3 and Prt4 stand after several PPPP rows here, yet FindItems still lists them ahead of those.
// Row position decides only between patterns of equal priority, and it fixes the item index.
const TDVGroupPatternRow Rows_4thDot_3[] = {
    {u"4thDot,3Notes,1/8,TupletNo,Prt0,1,1,1", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,Prt1,3,1,2", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,Prt2,2,3,1", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,PPPP,3,2,1", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,PPPP,2,1,3", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,PPPP,1,2,3", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,PPPP,1,3,2", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,Prt3,4,1,1", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,Prt4,1,1,4", nullptr},
    {u"4thDot,3Notes,1/32,TupletNo,PPPP,8,3,1", nullptr},
    {u"4thDot,3Notes,1/32,TupletNo,PPPP,3,1,8", nullptr},
};
const TDVGroupPatternRow Rows_4thDot_4[] = {
    {u"4thDot,4Notes,1/16,TupletNo,Prt0,1,1,2,2", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,Prt1,2,1,1,2", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,Prt2,2,2,1,1", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,PPPP,3,1,1,1", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,PPPP,1,3,1,1", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,PPPP,1,1,3,1", nullptr},
    {u"4thDot,4Notes,1/32,TupletNo,PPPP,4,4,3,1", nullptr},
    {u"4thDot,4Notes,1/32,TupletNo,PPPP,4,3,1,4", nullptr},
    {u"4thDot,4Notes,1/32,TupletNo,PPPP,3,1,4,4", nullptr},
};
const TDVGroupPatternRow Rows_4thDot_5[] = {
    {u"4thDot,5Notes,1/16,TupletNo,Prt0,2,1,1,1,1", nullptr},
    {u"4thDot,5Notes,1/16,TupletNo,Prt1,1,1,2,1,1", nullptr},
    {u"4thDot,5Notes,1/16,TupletNo,Prt2,1,1,1,1,2", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,4,2,2,3,1", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,4,3,1,3,1", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,2,2,4,3,1", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,3,1,4,3,1", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,2,2,3,1,4", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,3,1,3,1,4", nullptr},
};
const TDVGroupPatternRow Rows_4thDot_6[] = {
    {u"4thDot,6Notes,1/16,TupletNo,Prt0,1,1,1,1,1,1", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,3,1,2,2,2,2", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,2,2,3,1,2,2", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,2,2,2,2,3,1", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,2,2,3,1,3,1", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,3,1,2,2,3,1", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,3,1,3,1,2,2", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,3,1,3,1,3,1", nullptr},
};
// On base 1/8 the multipliers 2, 4, 6 and 8 give 1, 2, 3 and 4 quarters. This group is absent from
// a catalogue built without single-note items.
const TDVGroupPatternRow Rows_4th_1[] = {
    {u"4th,1Notes,1/8,TupletNo,Prt0,2", nullptr},
    {u"4th,1Notes,1/8,TupletNo,Prt1,4", nullptr},
    {u"4th,1Notes,1/8,TupletNo,Prt2,6", nullptr},
    {u"4th,1Notes,1/8,TupletNo,Prt3,8", nullptr},
};
// By default the toggle goes 1,1 on 1/8, then 3,1 on 1/16, 3,1 on 1/8, 1,3 on 1/8 and 1,3 on 1/16.
// The earlier order swaps the bases within both the 3,1 pair and the 1,3 pair.
const TDVGroupPatternRow Rows_4th_2[] = {
    {u"4th,2Notes,1/8,TupletNo,Prt0,1,1", nullptr},
    {u"4th,2Notes,1/8,TupletNo,Prt2,3,1", u"4th,2Notes,1/8,TupletNo,Prt1,3,1"},
    {u"4th,2Notes,1/8,TupletNo,Prt3,1,3", u"4th,2Notes,1/8,TupletNo,Prt4,1,3"},
    {u"4th,2Notes,1/16,TupletNo,Prt1,3,1", u"4th,2Notes,1/16,TupletNo,Prt2,3,1"},
    {u"4th,2Notes,1/16,TupletNo,Prt4,1,3", u"4th,2Notes,1/16,TupletNo,Prt3,1,3"},
    {u"4th,2Notes,1/16,TupletNo,PPPP,7,1", nullptr},
    {u"4th,2Notes,1/16,TupletNo,PPPP,1,7", nullptr},
};
// The default for three notes is 2,1,1 on 1/16, although a 1/8 row comes first, because Prt0 beats
// Prt2. The earlier order exchanges the fourth and fifth places, 6,1,1 and 1,2,1 on 1/16.
const TDVGroupPatternRow Rows_4th_3[] = {
    {u"4th,3Notes,1/8,TupletNo,Prt2,1,2,1", nullptr},
    {u"4th,3Notes,1/16,TupletNo,Prt0,2,1,1", nullptr},
    {u"4th,3Notes,1/16,TupletNo,Prt1,1,1,2", nullptr},
    {u"4th,3Notes,1/16,TupletNo,Prt4,1,2,1", u"4th,3Notes,1/16,TupletNo,Prt3,1,2,1"},
    {u"4th,3Notes,1/16,TupletNo,Prt3,6,1,1", u"4th,3Notes,1/16,TupletNo,Prt4,6,1,1"},
    {u"4th,3Notes,1/16,TupletNo,Prt5,1,1,6", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,6,1,1", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,1,1,6", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,4,3,1", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,1,3,4", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,4,1,3", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,3,1,4", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,3,4,1", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,1,4,3", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,14,1,1", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,1,1,14", nullptr},
};
// Totals vary within the group: 1,1,1,1 on 1/16 fills one quarter, while 2,4,1,1 on 1/16 and
// 2,1,1,12 on 1/32 fill two. Callers that need a given length must look at GetDV_TotalDV.
const TDVGroupPatternRow Rows_4th_4[] = {
    {u"4th,4Notes,1/16,TupletNo,Prt0,1,1,1,1", nullptr},
    {u"4th,4Notes,1/16,TupletNo,Prt1,2,4,1,1", nullptr},
    {u"4th,4Notes,1/16,TupletNo,Prt2,1,1,4,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,1,2,4", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,4,1,1,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,4,2,1,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,1,1,4", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,4,1,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,1,4,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,Prt3,3,1,2,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,Prt4,2,3,1,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,Prt5,2,2,3,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,2,1,3", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,1,3,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,3,2,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,3,1,3,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,3,3,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,3,1,3", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,3,1,1,3", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,4,8,3,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,4,8,1,3", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,3,1,8,4", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,3,8,4", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,1,1,12", nullptr},
};
const TDVGroupPatternRow Rows_4th_5[] = {
    {u"4th,5Notes,1/16,TupletNo,Prt0,1,1,4,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,Prt1,2,1,1,2,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,Prt2,1,1,2,2,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,Prt3,2,2,1,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,Prt4,2,2,2,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,2,1,2,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,1,2,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,2,1,2,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,4,1,1,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,4,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,1,1,4", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,3,1,2,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,3,1,1,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,3,1,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,3,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,2,3,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,1,1,3,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,3,2,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,3,1,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,1,3,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,1,3,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,2,1,3", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,1,1,1,3", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,3,1,8,2,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,2,8,3,1", nullptr},
};
const TDVGroupPatternRow Rows_4th_6[] = {
    {u"4th,6Notes,1/32,TupletNo,Prt0,1,1,1,1,2,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,Prt1,2,1,1,1,1,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,Prt2,2,2,1,1,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,2,1,1,2,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,1,1,2,2,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,1,1,2,1,1,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,Prt3,1,1,1,1,3,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,Prt4,3,1,1,1,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,2,1,1,8,2,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,1,1,2,8,2,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,2,2,8,2,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,2,2,8,1,1,2", nullptr},
};
const TDVGroupPatternRow Rows_4th_7[] = {
    {u"4th,7Notes,1/32,TupletNo,Prt0,1,1,1,1,1,1,2", nullptr},
    {u"4th,7Notes,1/32,TupletNo,Prt1,1,1,1,1,2,1,1", nullptr},
    {u"4th,7Notes,1/32,TupletNo,Prt2,1,1,2,1,1,1,1", nullptr},
    {u"4th,7Notes,1/32,TupletNo,Prt3,2,1,1,1,1,1,1", nullptr},
};
const TDVGroupPatternRow Rows_4th_8[] = {
    {u"4th,8Notes,1/32,TupletNo,Prt0,1,1,1,1,1,1,1,1", nullptr},
};

// The catalogue in build order: eighth beat, then dotted quarter, then quarter; within a
// beat unit by ascending note count.
const TDVGroupPatternGroup PatternGroups[] = {
    {1, Rows_8th_1},
    {2, Rows_8th_2},
    {3, Rows_8th_3},
    {4, Rows_8th_4},
    {5, Rows_8th_5},
    {6, Rows_8th_6},
    {1, Rows_4thDot_1},
    {2, Rows_4thDot_2},
    {3, Rows_4thDot_3},
    {4, Rows_4thDot_4},
    {5, Rows_4thDot_5},
    {6, Rows_4thDot_6},
    {1, Rows_4th_1},
    {2, Rows_4th_2},
    {3, Rows_4th_3},
    {4, Rows_4th_4},
    {5, Rows_4th_5},
    {6, Rows_4th_6},
    {7, Rows_4th_7},
    {8, Rows_4th_8},
};


// Parallel to UCDVValues: FromString finds an index here and takes the value at the same index
// there, so both arrays must change together.
constexpr std::array<QStringView, 3> UCDVKeys = {u"8th", u"4th", u"4thDot"};
constexpr std::array<TVyx4UCDV, 3> UCDVValues = {dvgiuc8th, dvgiuc4th, dvgiuc4thDot};
// The index found is used as the note count itself, which is why "0Notes" holds the first place. A
// pattern of more than eight notes needs a new entry here.
constexpr std::array<QStringView, 9> NoteCountKeys = {u"0Notes", u"1Notes", u"2Notes", u"3Notes", u"4Notes",
                                                      u"5Notes", u"6Notes", u"7Notes", u"8Notes"};
// The index is cast straight to TVyx4DVGroupItem_MinDV, so these keys must stand in the order of
// that enum's values.
constexpr std::array<QStringView, 3> MinDVKeys = {u"1/8", u"1/16", u"1/32"};
// The index is turned into the tuplet flag: 0 is no, 1 is yes. The built-in rows all use
// "TupletNo".
constexpr std::array<QStringView, 2> TupletKeys = {u"TupletNo", u"TupletYes"};
// The index becomes the priority, and a smaller one is offered earlier. "PPPP" gets 10, the one
// key that PriorityIsLowest accepts, so inserting a key before it would shift that limit.
constexpr std::array<QStringView, 11> PriorityKeys = {u"Prt0", u"Prt1", u"Prt2", u"Prt3", u"Prt4", u"Prt5",
                                                      u"Prt6", u"Prt7", u"Prt8", u"Prt9", u"PPPP"};

// The keyword of the table standing at the start of the field (the longest wins, so
// "4thDot" is not read as "4th").
bool MatchField(const QString &S, const TQvRange &AField, TABCKeywordTable ATable, int32_t &AIndex)
{
    // The scanner also reports where the keyword ends; that position is dropped, as the callers
    // need only the table index.
    int32_t end = -1;
    return ABC_MatchLongestKeyword(S, AField, ATable, false, false, end, AIndex);
}

// The published catalogue, null until DVGroupItems_Set is called. The pointer does not own its
// object.
TVyx4DVGroupItems *GDVGroupItems = nullptr;

} // namespace

// Durations are counted in quarters, so a quarter is 1.0 and an eighth 0.5. These are powers of
// two, which floats hold exactly, so small multiples add up without rounding error.
float DVGroupItem_MinDVToDV(TVyx4DVGroupItem_MinDV AMinDV)
{
    switch (AMinDV) {
    case dvgiut8th:
        return 0.5f;
    case dvgiut16th:
        return 0.25f;
    case dvgiut32th:
        return 0.125f;
    }
    // A base outside the enum counts as zero length, which makes each note computed from it zero
    // too.
    return 0.0f;
}

// ---------------------------------------------------------------------------------------
// TrecVyx4DVGroupItem
// ---------------------------------------------------------------------------------------

void TrecVyx4DVGroupItem::Initialize(TVyx4UCDV AUCDV, TVyx4DVGroupItem_MinDV AMinDV,
                                     const std::vector<int32_t> &AData, bool AbTuplet,
                                     TVyx4DVGroupItem_Priority APriority)
{
    UCDV = AUCDV;
    MinDV = AMinDV;
    bTuplet = AbTuplet;
    // A priority beyond the lowest is brought back to the lowest, so all such patterns rank alike.
    Priority = std::min(APriority, Vyx4DVGroupItem_PriorityLowest);
    Data = AData;
}

// Assigning a fresh object resets every field at once, including fields added to the class later.
void TrecVyx4DVGroupItem::SetToDefault()
{
    *this = TrecVyx4DVGroupItem();
}

// There is no separate invalid mark: the default state stands for it, and IsValid judges by Data
// alone.
void TrecVyx4DVGroupItem::SetToInvalid()
{
    SetToDefault();
}

// Reads one catalogue row. "4th,3Notes,1/16,TupletNo,Prt0,2,1,1" has 3 + 5 fields and gives notes
// of 0.5, 0.25 and 0.25 quarters. The item is reset first and filled only at the end, so after a
// failure it holds the default state, not its former content or half a row.
bool TrecVyx4DVGroupItem::FromString(const QString &S)
{
    SetToInvalid();
    const TArrayOfTQvRange fields = ABC_SplitRange(S, TQvRange::Create(0, int32_t(S.size())), u',', false, true);
    // The five leading fields are indexed directly below, so their presence must be settled first.
    if (fields.size() < 5)
        return false;
    int32_t ucdv = -1, noteCount = -1, minDV = -1, tuplet = -1, priority = -1;
    if (!MatchField(S, fields[0], UCDVKeys, ucdv))
        return false;
    // The declared count must equal the number of multipliers that follow. "0Notes" with exactly
    // five fields passes and leaves an item without notes, which IsValid then rejects.
    if (!MatchField(S, fields[1], NoteCountKeys, noteCount) || fields.size() != size_t(noteCount) + 5)
        return false;
    if (!MatchField(S, fields[2], MinDVKeys, minDV) || !MatchField(S, fields[3], TupletKeys, tuplet) ||
        !MatchField(S, fields[4], PriorityKeys, priority))
        return false;
    // Collected in a local vector so that a bad multiplier halfway leaves the item in its reset
    // state.
    std::vector<int32_t> data;
    data.reserve(size_t(noteCount));
    for (size_t i = 5; i < fields.size(); ++i) {
        int32_t value = 0, end = -1;
        if (!ABC_ScanInteger(S, fields[i], value, end))
            return false;
        data.push_back(value);
    }
    Initialize(UCDVValues[size_t(ucdv)], TVyx4DVGroupItem_MinDV(minDV), data, tuplet != 0,
               TVyx4DVGroupItem_Priority(priority));
    return true;
}

int32_t TrecVyx4DVGroupItem::GetNoteCount() const
{
    return int32_t(Data.size());
}

float TrecVyx4DVGroupItem::GetDV_MinDV() const
{
    return DVGroupItem_MinDVToDV(MinDV);
}

// Sums multiplier times base over the notes, in quarters: 6,1,1 on 1/16 gives 8 * 0.25 = 2.0. The
// total need not equal the beat unit, and an item without notes gives 0.
float TrecVyx4DVGroupItem::GetDV_TotalDV() const
{
    float total = 0.0f;
    for (const int32_t n : Data)
        total += float(n) * GetDV_MinDV();
    return total;
}

float TrecVyx4DVGroupItem::GetDV_FromIndex(int32_t AIndex) const
{
    // An invalid item or an index out of range answers with one quarter, in line with the fallback
    // of GetDuration_FromIndex.
    if (!IsValid() || AIndex < 0 || AIndex >= GetNoteCount())
        return 1.0f;
    return float(Data[size_t(AIndex)]) * GetDV_MinDV();
}

TVyx4Duration TrecVyx4DVGroupItem::GetDuration_FromIndex(int32_t AIndex) const
{
    TVyx4Duration d = sdNone;
    // A length that cannot be expressed as a duration is replaced by a quarter, so callers get no
    // sign of the failed conversion.
    if (!Duration_FromDV(d, GetDV_FromIndex(AIndex)))
        return sd4th;
    return d;
}

// One duration for each multiplier, in the same order. SameWith compares these arrays, so IndexOf
// recognises a rhythm by its sounding lengths and not by base and multipliers.
TVyx4DurationArray TrecVyx4DVGroupItem::ToDurationArray() const
{
    TVyx4DurationArray result;
    result.reserve(Data.size());
    for (int32_t i = 0; i < GetNoteCount(); ++i)
        result.push_back(GetDuration_FromIndex(i));
    return result;
}

bool TrecVyx4DVGroupItem::IsValid() const
{
    return !Data.empty();
}

bool TrecVyx4DVGroupItem::PriorityIsLowest() const
{
    // Prt0 to Prt9 are read as 0 to 9, so only PPPP lies above the limit. FindItems uses this to
    // part the often used patterns from the rare ones.
    return Priority > 9;
}

bool TrecVyx4DVGroupItem::SameWith(TVyx4UCDV AUCDV, const TVyx4DurationArray &ADurationArray) const
{
    // The beat unit is compared first, which spares building the duration array for items of other
    // units.
    return UCDV == AUCDV && ToDurationArray() == ADurationArray;
}

bool TrecVyx4DVGroupItem::SameWith(TVyx4UCDV AUCDV, int32_t ANoteCount) const
{
    return UCDV == AUCDV && GetNoteCount() == ANoteCount;
}

bool TrecVyx4DVGroupItem::SameWith(const TrecVyx4DVGroupItem &Another) const
{
    // Priority is left out on purpose of identity: the same rhythm listed twice with different
    // priorities counts as a duplicate and fails the catalogue check. Base and multipliers are
    // compared as written, so 1,1 on 1/16 and 2,2 on 1/32 count as different.
    return UCDV == Another.UCDV && MinDV == Another.MinDV && bTuplet == Another.bTuplet && Data == Another.Data;
}

// ---------------------------------------------------------------------------------------
// TVyx4DVGroupItems
// ---------------------------------------------------------------------------------------

TVyx4DVGroupItems::TVyx4DVGroupItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder)
    : FbIncludeSingleNoteItems(AbIncludeSingleNoteItems), FbOldToggleOrder(AbOldToggleOrder),
      FSharedItems(SharedItems(AbIncludeSingleNoteItems, AbOldToggleOrder)), FItems(*FSharedItems)
{
}

// Destruction does not withdraw the published pointer, so an owner that published this catalogue
// must call DVGroupItems_Release before it goes away.
TVyx4DVGroupItems::~TVyx4DVGroupItems() = default;

namespace {

// Compares each pair once, which is quadratic in the number of items; an empty list passes.
bool DVGroupItems_AllValidAndDistinct(const std::vector<TrecVyx4DVGroupItem> &AItems)
{
    for (size_t i = 0; i < AItems.size(); ++i) {
        if (!AItems[i].IsValid())
            return false;
        for (size_t j = i + 1; j < AItems.size(); ++j)
            if (AItems[i].SameWith(AItems[j]))
                return false;
    }
    return true;
}

} // namespace

std::shared_ptr<const TVyx4DVGroupItems::TItems> TVyx4DVGroupItems::SharedItems(bool AbIncludeSingleNoteItems,
                                                                               bool AbOldToggleOrder)
{
    // GUI thread only, like the published catalogue. A failed build is not kept, so every
    // later catalogue fails the same way.
    static std::shared_ptr<const TItems> Built[2][2];
    // One slot for each combination of the two flags. It is a reference, so the assignment at the
    // end fills the static array and later catalogues with the same flags share that list.
    std::shared_ptr<const TItems> &slot = Built[AbIncludeSingleNoteItems ? 1 : 0][AbOldToggleOrder ? 1 : 0];
    if (slot)
        return slot;
    // Filled through a local pointer and stored only after the check, so an exception on the way
    // leaves the slot empty.
    auto items = std::make_shared<TItems>();
    for (const TDVGroupPatternGroup &group : PatternGroups) {
        // Without these groups the smallest note count of each beat unit is 2, and Toggle then
        // refuses a single note.
        if (group.NoteCount == 1 && !AbIncludeSingleNoteItems)
            continue;
        for (const TDVGroupPatternRow &row : group.Rows) {
            TrecVyx4DVGroupItem item;
            if (!item.FromString(
                    QString::fromUtf16(AbOldToggleOrder && row.Old != nullptr ? row.Old : row.New)))
                throw std::logic_error("TVyx4DVGroupItem.FromString Failed.");
            // The position gained here is the item index that the queries return, so reordering
            // groups or rows changes those indices.
            items->push_back(std::move(item));
        }
    }
    // Parsing alone does not catch a repeated rhythm or an item without notes. A repeat would
    // leave one of the two unreachable through IndexOf.
    if (!DVGroupItems_AllValidAndDistinct(*items))
        throw std::logic_error("TVyx4DVGroupItems.Check failed.");
    slot = std::move(items);
    return slot;
}

bool TVyx4DVGroupItems::Check() const
{
    return DVGroupItems_AllValidAndDistinct(FItems);
}

int32_t TVyx4DVGroupItems::GetItemsCount_All() const
{
    return int32_t(FItems.size());
}

TrecVyx4DVGroupItem TVyx4DVGroupItems::GetItem(int32_t AItemIndex) const
{
    // The -1 that the searches return for "not found" may be passed in; the caller gets a default
    // item and can test it with IsValid.
    if (AItemIndex < 0 || AItemIndex >= GetItemsCount_All())
        return TrecVyx4DVGroupItem();
    return FItems[size_t(AItemIndex)];
}

int32_t TVyx4DVGroupItems::GetMinNoteCount(TVyx4UCDV AUCDV) const
{
    // With no item of this beat unit the result stays 999 while GetMaxNoteCount gives 0. That
    // range is empty, so Toggle rejects any number of notes.
    int32_t result = 999;
    for (const TrecVyx4DVGroupItem &item : FItems)
        if (item.UCDV == AUCDV)
            result = std::min(result, item.GetNoteCount());
    return result;
}

int32_t TVyx4DVGroupItems::GetMaxNoteCount(TVyx4UCDV AUCDV) const
{
    int32_t result = 0;
    for (const TrecVyx4DVGroupItem &item : FItems)
        if (item.UCDV == AUCDV)
            result = std::max(result, item.GetNoteCount());
    return result;
}

// Returns item indices with the often used patterns first, sorted by priority, then the rare ones
// in catalogue order. AOftenItemCount is the length of the first part. For "4th" with three notes
// that is 6 often used patterns followed by 10 rare ones.
std::vector<int32_t> TVyx4DVGroupItems::FindItems(TVyx4UCDV AUCDV, int32_t ANoteCount,
                                                  int32_t &AOftenItemCount) const
{
    std::vector<int32_t> often, rare;
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TrecVyx4DVGroupItem &item = FItems[i];
        if (!item.SameWith(AUCDV, ANoteCount))
            continue;
        (item.PriorityIsLowest() ? rare : often).push_back(int32_t(i));
    }
    AOftenItemCount = int32_t(often.size());
    // A stable sort keeps catalogue order among equal priorities, so the toggle sequence stays
    // predictable.
    std::stable_sort(often.begin(), often.end(),
                     [this](int32_t a, int32_t b) { return FItems[size_t(a)].Priority < FItems[size_t(b)].Priority; });
    often.insert(often.end(), rare.begin(), rare.end());
    return often;
}

int32_t TVyx4DVGroupItems::GetDefaultItemIndexWhenToggle(TVyx4UCDV AUCDV, int32_t ANoteCount) const
{
    int32_t oftenCount = 0;
    const std::vector<int32_t> items = FindItems(AUCDV, ANoteCount, oftenCount);
    // A rare pattern is never offered as the default; if only rare ones exist, the answer is -1.
    return oftenCount > 0 ? items.front() : -1;
}

int32_t TVyx4DVGroupItems::IndexOf(TVyx4UCDV AUCDV, const TVyx4DurationArray &ADurationArray) const
{
    // Linear search that stops at the first match, so among patterns with equal durations the
    // earlier item wins.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].SameWith(AUCDV, ADurationArray))
            return int32_t(i);
    return -1;
}

// For durations stored back to front: they are reversed into a local array and looked up as usual,
// leaving the caller's array unchanged.
int32_t TVyx4DVGroupItems::IndexOf_Invert(TVyx4UCDV AUCDV, const TVyx4DurationArray &ADurationArray_Invert) const
{
    TVyx4DurationArray forward;
    DurationArray_Reverse(ADurationArray_Invert, forward);
    return IndexOf(AUCDV, forward);
}

// Finds the present rhythm and picks the one that follows it in the FindItems order. The result
// and ANewItemIndex must both be looked at, since true can come with a new index of -1.
bool TVyx4DVGroupItems::Toggle(TVyx4UCDV AUCDV, const TVyx4DurationArray &AOldDurationArray,
                               bool bToggleBetweenOfenItemsOnly, bool bForce, int32_t &AOldItemIndex,
                               int32_t &ANewItemIndex) const
{
    // Both outputs are set before the first return, so callers can read them after a refusal too.
    AOldItemIndex = -1;
    ANewItemIndex = -1;
    const int32_t n = int32_t(AOldDurationArray.size());
    if (n < GetMinNoteCount(AUCDV) || n > GetMaxNoteCount(AUCDV))
        return false;
    AOldItemIndex = IndexOf(AUCDV, AOldDurationArray);
    TVyx4Duration same = sdNone;
    // Plain quarters stand for notes just typed: they may always become a pattern.
    const bool allQuarters = DurationArray_AllSame(AOldDurationArray, same) && same == sd4th;
    // A rhythm the catalogue does not know is left alone unless the caller forces the change or it
    // is all quarters.
    if (AOldItemIndex < 0 && !bForce && !allQuarters)
        return false;
    int32_t oftenCount = 0;
    const std::vector<int32_t> items = FindItems(AUCDV, n, oftenCount);
    if (items.empty())
        return false;
    const int32_t d = oftenCount > 0 ? items.front() : -1;
    // With rare patterns alone there is no default to go to: the call succeeds and the new index
    // stays -1.
    if (d < 0)
        return true;
    // An unknown rhythm has no place in the cycle, so it starts at the default pattern.
    if (AOldItemIndex < 0) {
        ANewItemIndex = d;
        return true;
    }
    // Past the test of d there is at least one often used item, so m is never zero in the modulo
    // below.
    const size_t m = bToggleBetweenOfenItemsOnly ? size_t(oftenCount) : items.size();
    // Stands when the loop finds no match, as when the old pattern is a rare one and only the
    // often used ones are cycled: the toggle then returns to the default.
    ANewItemIndex = d;
    for (size_t i = 0; i < m; ++i) {
        if (items[i] == AOldItemIndex) {
            // The last item wraps to the first: with six often used patterns, position 5 leads to
            // (5 + 1) % 6 = 0. A cycle of one item gives the old index again.
            ANewItemIndex = items[(i + 1) % m];
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The catalogue of the current score model
// ---------------------------------------------------------------------------------------

TVyx4DVGroupItems *DVGroupItems()
{
    // May be null when no catalogue is published; the caller must not delete what it gets.
    return GDVGroupItems;
}

void DVGroupItems_Set(TVyx4DVGroupItems *AItems)
{
    // Replaces the pointer without deleting the former catalogue, which stays with its owner.
    GDVGroupItems = AItems;
}

void DVGroupItems_Release(const TVyx4DVGroupItems *AItems)
{
    // Clears the pointer only if it still refers to this catalogue. When a new one has been
    // published before the old one is released, the new one stays in place.
    if (GDVGroupItems == AItems)
        GDVGroupItems = nullptr;
}
