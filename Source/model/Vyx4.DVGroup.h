// The rhythm-pattern catalogue: for a beat unit (eighth, quarter, dotted quarter) and a
// number of notes, the typical sequences of note lengths and the order in which the
// rhythm-pattern key and menu offer them. The score model builds one catalogue per
// rebuild and publishes it through DVGroupItems() for the planners and the menus.
#pragma once

#include "core/Vyx4.Basic.Common.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The base duration in which a pattern's lengths are counted.
enum TVyx4DVGroupItem_MinDV : uint8_t { dvgiut8th, dvgiut16th, dvgiut32th };

// 0 is offered first; 10 (the lowest) marks the rare patterns, all others are often ones.
using TVyx4DVGroupItem_Priority = uint8_t;
constexpr TVyx4DVGroupItem_Priority Vyx4DVGroupItem_PriorityHighest = 0;
constexpr TVyx4DVGroupItem_Priority Vyx4DVGroupItem_PriorityLowest = 10;

// The base duration's DV in quarter notes; 0 outside the enumeration.
float DVGroupItem_MinDVToDV(TVyx4DVGroupItem_MinDV AMinDV);

// One rhythm pattern.
struct TrecVyx4DVGroupItem {
    TVyx4UCDV UCDV = dvgiuc4th;
    TVyx4DVGroupItem_MinDV MinDV = dvgiut16th;
    bool bTuplet = false;
    TVyx4DVGroupItem_Priority Priority = Vyx4DVGroupItem_PriorityLowest;
    std::vector<int32_t> Data; // one entry per note: its length in base durations

    // A priority above the lowest is taken as the lowest.
    void Initialize(TVyx4UCDV AUCDV, TVyx4DVGroupItem_MinDV AMinDV, const std::vector<int32_t> &AData,
                    bool AbTuplet, TVyx4DVGroupItem_Priority APriority);
    // Both give the default item, which has no note and so is invalid.
    void SetToDefault();
    void SetToInvalid();
    // Reads a pattern string such as "4thDot,3Notes,1/16,TupletNo,Prt1,3,1,2": beat unit,
    // note count, base duration, tuplet flag, priority ("Prt0".."Prt9", "PPPP" the
    // lowest), then exactly that many lengths. On failure the item is left invalid.
    bool FromString(const QString &S);

    int32_t GetNoteCount() const;
    float GetDV_MinDV() const;
    float GetDV_TotalDV() const;
    // The length of note AIndex in quarters; 1 for an index outside the notes.
    float GetDV_FromIndex(int32_t AIndex) const;
    // The duration of note AIndex; sd4th when no duration has its length.
    TVyx4Duration GetDuration_FromIndex(int32_t AIndex) const;
    TVyx4DurationArray ToDurationArray() const;
    bool IsValid() const;
    bool PriorityIsLowest() const;
    // Same beat unit and the same durations note by note.
    bool SameWith(TVyx4UCDV AUCDV, const TVyx4DurationArray &ADurationArray) const;
    // Same beat unit and note count.
    bool SameWith(TVyx4UCDV AUCDV, int32_t ANoteCount) const;
    // The same pattern whatever its priority.
    bool SameWith(const TrecVyx4DVGroupItem &Another) const;
};

// The catalogue. Built completely by the constructor and read-only afterwards; the index
// of an item is its identity (menus store it, Toggle returns it).
class TVyx4DVGroupItems
{
public:
    // Builds the catalogue: without AbIncludeSingleNoteItems the one-note patterns are
    // left out; AbOldToggleOrder chooses the earlier priority order of three groups.
    // Throws std::logic_error when a built-in pattern does not read or the check fails.
    TVyx4DVGroupItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder);
    ~TVyx4DVGroupItems();
    TVyx4DVGroupItems(const TVyx4DVGroupItems &) = delete;
    TVyx4DVGroupItems &operator=(const TVyx4DVGroupItems &) = delete;

    bool bIncludeSingleNoteItems() const { return FbIncludeSingleNoteItems; }
    bool bOldToggleOrder() const { return FbOldToggleOrder; }

    // Every item is valid and no two are the same pattern.
    bool Check() const;
    int32_t GetItemsCount_All() const;
    // A copy; the invalid item for an index out of range.
    TrecVyx4DVGroupItem GetItem(int32_t AItemIndex) const;
    // Smallest note count of the beat unit's items, 999 when it has none.
    int32_t GetMinNoteCount(TVyx4UCDV AUCDV) const;
    // Largest note count of the beat unit's items, 0 when it has none.
    int32_t GetMaxNoteCount(TVyx4UCDV AUCDV) const;
    // Indexes of the items of that beat unit and note count: the often ones by ascending
    // priority, then the rare ones in catalogue order. AOftenItemCount counts the former.
    std::vector<int32_t> FindItems(TVyx4UCDV AUCDV, int32_t ANoteCount, int32_t &AOftenItemCount) const;
    // The first often item of the group, -1 when it has none.
    int32_t GetDefaultItemIndexWhenToggle(TVyx4UCDV AUCDV, int32_t ANoteCount) const;
    // The first item with exactly these durations, -1 when none.
    int32_t IndexOf(TVyx4UCDV AUCDV, const TVyx4DurationArray &ADurationArray) const;
    // IndexOf of the durations read from last to first.
    int32_t IndexOf_Invert(TVyx4UCDV AUCDV, const TVyx4DurationArray &ADurationArray_Invert) const;
    // The pattern that follows the notes' pattern in toggle order (wrapping), or the
    // group's first often pattern when the notes match none (or a rare one while
    // toggling among often items only). False when the note count has no group, or the
    // notes match no pattern, are not all quarters and bForce is off.
    bool Toggle(TVyx4UCDV AUCDV, const TVyx4DurationArray &AOldDurationArray, bool bToggleBetweenOfenItemsOnly,
                bool bForce, int32_t &AOldItemIndex, int32_t &ANewItemIndex) const;

private:
    using TItems = std::vector<TrecVyx4DVGroupItem>;
    bool FbIncludeSingleNoteItems = false;
    bool FbOldToggleOrder = false;
    // The patterns are fixed, so the items of one choice of options are read and checked
    // once per process and shared by every catalogue made with those options: the model
    // makes a catalogue on every rebuild.
    std::shared_ptr<const TItems> FSharedItems;
    const TItems &FItems;

    static std::shared_ptr<const TItems> SharedItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder);
};

// The catalogue of the current score model (GUI thread only); nullptr while no model
// exists. The model publishes its catalogue with DVGroupItems_Set after creating it and
// withdraws it with DVGroupItems_Release before freeing it.
TVyx4DVGroupItems *DVGroupItems();
void DVGroupItems_Set(TVyx4DVGroupItems *AItems);
// Clears the variable only when it still points to AItems, so that freeing an older
// catalogue never hides a newer one.
void DVGroupItems_Release(const TVyx4DVGroupItems *AItems);
