// TEMPORARY SEAM, removed when the rhythm-pattern catalogue (editing/Vyx4.DVGroup) joins
// this branch: a stand-in with the catalogue's creation and its process-wide variable,
// so that the model can own and publish a catalogue until then. It holds no patterns.
#pragma once

#include <cstdint>

class TVyx4DVGroupItems
{
public:
    TVyx4DVGroupItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder)
        : FbIncludeSingleNoteItems(AbIncludeSingleNoteItems), FbOldToggleOrder(AbOldToggleOrder)
    {
    }
    bool bIncludeSingleNoteItems() const { return FbIncludeSingleNoteItems; }
    bool bOldToggleOrder() const { return FbOldToggleOrder; }
    int32_t GetItemsCount_All() const { return 0; }

private:
    bool FbIncludeSingleNoteItems = false;
    bool FbOldToggleOrder = false;
};

inline TVyx4DVGroupItems *&DVGroupItems_Variable()
{
    static TVyx4DVGroupItems *Items = nullptr;
    return Items;
}
inline TVyx4DVGroupItems *DVGroupItems() { return DVGroupItems_Variable(); }
inline void DVGroupItems_Set(TVyx4DVGroupItems *AItems) { DVGroupItems_Variable() = AItems; }
inline void DVGroupItems_Release(const TVyx4DVGroupItems *AItems)
{
    if (DVGroupItems_Variable() == AItems)
        DVGroupItems_Variable() = nullptr;
}
