// The main window's clipboard commands: copy, cut and paste of the internal clipboards by
// edit mode, the paste of one symbol's attachments, a branch as a new branch attachment,
// the picture of a page or an area on the system clipboard, and the exchange that keeps
// the internal clipboards of every running copy of the program in step.
//
// Copies change no text and take no undo step; a copy that filled a clipboard sends it to
// every other running copy, which stores it in its own model. Cuts and pastes apply their
// plan through the score-changing commands (one undo step each).
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "shell/KvMainConcern.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class QImage;
class TVyx4SimpleBuffer;

namespace plat::shell {
class InstanceChannel;
}

class TFormVyx4Main_Clipboard : public KvMainConcern
{
public:
    explicit TFormVyx4Main_Clipboard(TFormVyx4Main &AForm);
    ~TFormVyx4Main_Clipboard();
    TFormVyx4Main_Clipboard(const TFormVyx4Main_Clipboard &) = delete;
    TFormVyx4Main_Clipboard &operator=(const TFormVyx4Main_Clipboard &) = delete;

    // --- standard mode
    bool Operation_ClipBoard_StandardMode_Copy();
    bool Operation_ClipBoard_StandardMode_Cut();

    // --- extend mode: the attachments of the highlighted basic symbol
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy();
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut();
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste();
    // The voice of the highlighted branch attachment into the standard clipboard.
    bool Operation_CopyAttachBranchToInternalClipboard_Highlight();

    // --- the menu's commands, by the current edit mode (in page mode: the highlighted
    // page symbol, pasted onto the current page)
    bool Operation_Clipboard_Copy();
    bool Operation_Clipboard_Cut();
    bool Operation_Clipboard_Paste();
    // The standard clipboard's voice as a new branch attachment at the caret.
    bool Operation_PasteAsAttachBranch();
    // A picture of the current page (an invalid area) or of the area dragged on it on the
    // system clipboard; no text changes.
    bool Operation_CopyCurrPageOrSelectionToWindowsClipboard(const TrecVyx4RectAtPage &ASelectingArea);

    // --- the exchange between running copies
    // Starts listening for the clipboards other copies send (from the form's creation);
    // AFolder empty: the sockets' usual folder.
    bool StartExchange(const QString &AFolder = QString(), const QString &AName = QString());
    // Sends the clipboard of that kind id to every other running copy, never to this one;
    // an id outside 0 .. 3 sends nothing. The number of copies reached.
    int32_t Clipboard_CopyDataToExternalWindow(int32_t AClipboardID);
    // The receiver: the bytes of kind AKind replace that clipboard of the model; any
    // other kind changes nothing. No redraw, no undo step, no message.
    void MyCopyDataMsg(uint32_t AKind, const QByteArray &AData);
    plat::shell::InstanceChannel *Channel() const { return FChannel.get(); }

    // The area of a page as a picture: SVG (one unit 0.1 mm) and a 300 dpi bitmap.
    static bool MakePagePicture(TVyx4SimpleBuffer &AModel, const TrecVyx4RectAtPage &AArea, QByteArray &ASvg,
                                QImage &APng);

    static QString CopyNeedsSelectionMessage();
    static QString CutNeedsSelectionMessage();

private:
    std::unique_ptr<plat::shell::InstanceChannel> FChannel;
    // Which extend-mode clipboard the last copy filled: one symbol's attachments (3) or
    // an attach symbol's text (1); a paste in extend mode takes that one.
    int32_t FLastExtendKind = 3;

    bool ExtendMode_CopyAttachSymbol(bool bCut);
    bool ExtendMode_PasteAttachSymbolText();
    bool PageMode_CopyPageSymbol(bool bCut);
    bool PageMode_PastePageSymbol();
};
