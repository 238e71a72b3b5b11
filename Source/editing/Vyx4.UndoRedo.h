// The undo ring: whole-document snapshots (the score text with the model's selection,
// highlight and in-place edit status) in a fixed number of slots. The main window puts
// one snapshot after every change of the text; undo and redo hand a stored snapshot
// back through the owner's callback, which puts it into the document.
//
// Slots are counted modulo the ring size; the arithmetic never takes the remainder of
// a negative number. The snapshot at Head - 1 - Offset is the state the document shows.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// One snapshot.
struct TrecVyx4UndoRedoItem
{
    QString ABCText;
    TrecVyx4Selection Selection;
    TrecVyx4Highlight Highlight;
    TrecVyx4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    void Initialize(const QString &AABCText, const TrecVyx4Selection &ASelection, const TrecVyx4Highlight &AHighlight,
                    const TrecVyx4WithinSymbolEditStatusInfo &AWithinSymbolEditStatusInfo);
};

class TVyx4UndoRedoBuffer;
// The owner's callback: the snapshot to restore (a copy that stays valid during the call).
using TVyx4UndoRedoEventHandler = std::function<void(TVyx4UndoRedoBuffer *Sender, const TrecVyx4UndoRedoItem *APItem)>;

class TVyx4UndoRedoBuffer
{
public:
    // AMaxUndo slots (at least one), then Clear.
    TVyx4UndoRedoBuffer(int32_t AMaxUndo, TVyx4UndoRedoEventHandler AUndoRedoEventHandler);
    TVyx4UndoRedoBuffer(const TVyx4UndoRedoBuffer &) = delete;
    TVyx4UndoRedoBuffer &operator=(const TVyx4UndoRedoBuffer &) = delete;

    // Empties the ring (the stored texts stay in their slots until overwritten).
    void Clear();

    int32_t MaxUndo() const { return FMaxUndo; }
    int32_t Count() const;
    bool IsEmpty() const { return Count() == 0; }
    bool IsFull() const { return Count() >= FMaxUndo; }
    bool CanUndo() const { return FUndoRedoOffset + 1 < Count(); }
    bool CanRedo() const { return FUndoRedoOffset > 0; }
    // How many snapshots back from the newest the document stands.
    int32_t UndoRedoOffset() const { return FUndoRedoOffset; }
    // The snapshot the document shows; nullptr while the ring is empty.
    const TrecVyx4UndoRedoItem *CurrentItem() const;

    // Stores a copy as the newest snapshot: what redo could reach is dropped, and a full
    // ring overwrites its oldest snapshot.
    void PutItem(const TrecVyx4UndoRedoItem *APItem);
    // One step back or forward through the callback; nothing at either end or without one.
    void Undo();
    void Redo();

private:
    int32_t FMaxUndo = 1;
    int32_t FHead = 0;          // the slot the next snapshot goes into
    int32_t FTail = -1;         // the slot of the oldest snapshot; -1 when empty
    int32_t FUndoRedoOffset = 0;
    std::vector<TrecVyx4UndoRedoItem> FBuf;
    TVyx4UndoRedoEventHandler FUndoRedoEventHandler;

    // The slot of any index within one ring size either side of the ring.
    int32_t Slot(int32_t AIndex) const;
    void CallHandler(int32_t ASlot);
};
