#include "editing/Vyx4.UndoRedo.h"

#include <utility>

void TrecVyx4UndoRedoItem::Initialize(const QString &AABCText, const TrecVyx4Selection &ASelection,
                                      const TrecVyx4Highlight &AHighlight,
                                      const TrecVyx4WithinSymbolEditStatusInfo &AWithinSymbolEditStatusInfo)
{
    ABCText = AABCText;
    Selection = ASelection;
    Highlight = AHighlight;
    WithinSymbolEditStatusInfo = AWithinSymbolEditStatusInfo;
}

TVyx4UndoRedoBuffer::TVyx4UndoRedoBuffer(int32_t AMaxUndo, TVyx4UndoRedoEventHandler AUndoRedoEventHandler)
    : FMaxUndo(AMaxUndo > 0 ? AMaxUndo : 1), FBuf(size_t(FMaxUndo)),
      FUndoRedoEventHandler(std::move(AUndoRedoEventHandler))
{
    Clear();
}

void TVyx4UndoRedoBuffer::Clear()
{
    FHead = 0;
    FTail = -1;
    FUndoRedoOffset = 0;
}

int32_t TVyx4UndoRedoBuffer::Slot(int32_t AIndex) const
{
    // Indexes reach at most one ring size below 0 or above the last slot: adding or
    // taking one size brings them in without a remainder of a negative number.
    if (AIndex < 0)
        AIndex += FMaxUndo;
    else if (AIndex >= FMaxUndo)
        AIndex -= FMaxUndo;
    return AIndex;
}

int32_t TVyx4UndoRedoBuffer::Count() const
{
    if (FTail < 0)
        return 0;
    if (FTail < FHead)
        return FHead - FTail;
    return FHead + FMaxUndo - FTail;
}

const TrecVyx4UndoRedoItem *TVyx4UndoRedoBuffer::CurrentItem() const
{
    if (IsEmpty())
        return nullptr;
    return &FBuf[size_t(Slot(FHead - 1 - FUndoRedoOffset))];
}

void TVyx4UndoRedoBuffer::PutItem(const TrecVyx4UndoRedoItem *APItem)
{
    if (!APItem)
        return;
    const bool wasEmpty = IsEmpty();
    FHead = Slot(FHead - FUndoRedoOffset);
    // Full only when nothing was dropped: the new snapshot then takes the oldest's slot.
    const bool full = !wasEmpty && IsFull();
    FBuf[size_t(FHead)] = *APItem;
    if (wasEmpty)
        FTail = FHead;
    FHead = Slot(FHead + 1);
    if (full)
        FTail = Slot(FTail + 1);
    FUndoRedoOffset = 0;
}

void TVyx4UndoRedoBuffer::CallHandler(int32_t ASlot)
{
    // A copy: the handler may put a new snapshot, which can overwrite the slot.
    const TrecVyx4UndoRedoItem item = FBuf[size_t(ASlot)];
    FUndoRedoEventHandler(this, &item);
}

void TVyx4UndoRedoBuffer::Undo()
{
    if (!CanUndo() || !FUndoRedoEventHandler)
        return;
    const int32_t slot = Slot(FHead - FUndoRedoOffset - 2);
    ++FUndoRedoOffset;
    CallHandler(slot);
}

void TVyx4UndoRedoBuffer::Redo()
{
    if (!CanRedo() || !FUndoRedoEventHandler)
        return;
    const int32_t slot = Slot(FHead - FUndoRedoOffset);
    --FUndoRedoOffset;
    CallHandler(slot);
}
