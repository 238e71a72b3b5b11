// The arc symbol: slurs, ties and tuplet brackets; and the arc records that travel with
// note tokens: what an arc-start mark of the score text says (tuplet number, tuplet
// duration, vertical offset, end mark) and the arc starts and ends written on one note.
#pragma once

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"

#include <QString>

#include <cstdint>
#include <vector>

// TVyx4SymbolArcShape stands with the core values (the document options name it).

enum TVyx4ArcArrowStyle : uint8_t { aasNone, aasArrow, aasDot, aasArrowAndDot, aasHorzLine };
constexpr int32_t Vyx4ArcArrowStyleCount = 5;

bool EnumFromOrd(int32_t AValue, TVyx4ArcArrowStyle &AResult);

struct TrecVyx4ArcABCInfo
{
    int32_t TupletNumber = 0;        // 0: no tuplet; drawn for 1 to 99
    int32_t Duration = 0;            // the tuplet's second number, 0 when not given
    float ExtraVertOffsetCoef = 0.0f; // digit heights; not 0 forces the arc's vertical place
    TVyx4ArcArrowStyle ArrowStyle = aasNone;

    void SetToDefault() { *this = TrecVyx4ArcABCInfo(); }
    // The arc-start mark of a note token: "(" for the default, else a "{(...}" group that
    // leaves out what is 0 from the right.
    QString ToABCText_ArcStarting() const;

    friend bool operator==(const TrecVyx4ArcABCInfo &, const TrecVyx4ArcABCInfo &) = default;
};

struct TrecVyx4ABCArcStartingsInfoItem
{
    int32_t Depth = 0; // 0 is the innermost (last opened) arc of the note
    TrecVyx4ArcABCInfo ABCInfo;
    TQvRange TextRange = TQvRange::Invalid();

    friend bool operator==(const TrecVyx4ABCArcStartingsInfoItem &, const TrecVyx4ABCArcStartingsInfoItem &) = default;
};

using TVyx4ABCArcStartingsInfoItems = std::vector<TrecVyx4ABCArcStartingsInfoItem>;

int32_t DynArray_Add_ArcStartingsItem(TVyx4ABCArcStartingsInfoItems &A, const TrecVyx4ABCArcStartingsInfoItem &AItem);

// The arc marks of one note.
struct TrecVyx4ABCArcsInfo
{
    int32_t ArcStartCount_Copy = 0; // kept for the score model
    int32_t ArcEndCount_Copy = 0;
    TVyx4ABCArcStartingsInfoItems ArcStartings;
    int32_t ArcEndings = 0; // how many arcs end at this note

    // Empties the starts and the endings; the two counts stay.
    void SetToDefault();
    // The information of the first start of that depth; false (and a default AInfo) when
    // there is none.
    bool GetArcABCInfoFromDepth(int32_t ADepth, TrecVyx4ArcABCInfo &AInfo) const;
};

// One arc of the score model's arc list: the notes it spans, its nesting depths at both
// ends, what its start mark says, and the arc symbols made for it.
struct TrecVyx4ArcInfoItem
{
    TQvRange BasicIndexRange;   // basic-symbol indexes from the first to the last note
    int32_t Depth_Start = -1;
    int32_t Depth_End = -1;
    TrecVyx4ArcABCInfo ABCInfo;
    bool bTie = false;
    bool bWrap = false;         // crosses a line end
    int32_t LineIndex_Start = 0;
    int32_t LineIndex_End = 0;
    int32_t AttachIndex_Full = -1; // indexes of its symbols in the attach buffer
    int32_t AttachIndex_Left = -1;
    int32_t AttachIndex_Right = -1;

    // The line indexes stay as they are.
    void SetToDefault();
    // The left segment of an arc that crosses a line end, else the whole arc.
    int32_t GetAttachIndex() const { return bWrap ? AttachIndex_Left : AttachIndex_Full; }
    bool IsForceVertLocation() const { return ABCInfo.ExtraVertOffsetCoef != 0.0f; }
    bool WithTuplet() const { return ABCInfo.TupletNumber > 0; }
};

// The arc marks written on one basic symbol: how many arcs start and end there.
struct TrecVyx4ArcMarkCount
{
    int32_t BasicIndex = -1;
    int32_t StartCount = 0;
    int32_t EndCount = 0;
};

// Pairs arc marks into arc ranges, AItems in ascending basic order. Each end pairs with
// the nearest earlier unmatched start (strictly before its own symbol); an end without
// one is dropped, and so are starts left unmatched. The arcs come by end ascending, equal
// ends by start descending, so they nest. Shared by the score model and the branch.
std::vector<TQvRange> Arc_PairArcMarks(const std::vector<TrecVyx4ArcMarkCount> &AItems);
// Start ascending, equal starts by end ascending; or end ascending, equal ends by start
// descending (the order in which arcs are kept). Both stable.
void ArcInfoArray_SortByStartIndex(std::vector<TrecVyx4ArcInfoItem> &AArray);
void ArcInfoArray_SortByEndIndex(std::vector<TrecVyx4ArcInfoItem> &AArray);

// Queries over an arc list shared by the score model and the branch attachment.
// The arcs starting at the basic index, by end ascending (the list is not reordered).
void ArcInfoArray_ArcsStartingAt(const std::vector<TrecVyx4ArcInfoItem> &AArray, int32_t ABasicIndex,
                                 std::vector<int32_t> &AIndexes);
// The arc running exactly between the two indexes, in either order; -1 when none.
int32_t ArcInfoArray_IndexOfRange(const std::vector<TrecVyx4ArcInfoItem> &AArray, int32_t AIndex1, int32_t AIndex2);
// False for a negative or equal pair, for an existing arc between them, or when the new
// arc would cross an existing one (they overlap and neither holds the other).
bool ArcInfoArray_ArcCanBeAdded(const std::vector<TrecVyx4ArcInfoItem> &AArray, int32_t AIndex1, int32_t AIndex2);
// Follows ties from the note: each step takes the first tie starting at the current note
// (by end ascending) that ends at or before AMaxEnd (anywhere when AMaxEnd < 0). True when
// at least one tie was followed; AEnd is the last end, else -1.
bool ArcInfoArray_FollowTies(const std::vector<TrecVyx4ArcInfoItem> &AArray, int32_t AStart, int32_t &AEnd,
                             int32_t AMaxEnd);
