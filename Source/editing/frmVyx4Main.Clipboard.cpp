/*
 * Answers the main window's clipboard commands by reporting each as not built. A command hands its
 * own name to one local helper, which puts the class name in front, passes the text to
 * KvReportNotBuilt and gives back false. The commands read neither the form nor a clipboard and
 * the class adds no fields, so they depend on no order of calls.
 */
#include "editing/frmVyx4Main.Clipboard.h"

#include "gui/KvNotBuilt.h"
#include "shell/frmVyx4Main.h"

#include <QString>

TFormVyx4Main_Clipboard::TFormVyx4Main_Clipboard(TFormVyx4Main &AForm) : KvMainConcern(AForm) {}

TFormVyx4Main_Clipboard::~TFormVyx4Main_Clipboard() = default;

namespace {
// The fixed false lets a command report and return in one statement. "Operation_Clipboard_Cut" is
// reported as "TFormVyx4Main_Clipboard::Operation_Clipboard_Cut". The compiler does not match the
// text against the method, so a rename must change both.
bool ClipboardConcern_NotBuilt(const char *AName)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main_Clipboard::") + QLatin1String(AName));
    return false;
}
} // namespace

bool TFormVyx4Main_Clipboard::Operation_ClipBoard_StandardMode_Copy()
{
    return ClipboardConcern_NotBuilt("Operation_ClipBoard_StandardMode_Copy");
}

bool TFormVyx4Main_Clipboard::Operation_ClipBoard_StandardMode_Cut()
{
    return ClipboardConcern_NotBuilt("Operation_ClipBoard_StandardMode_Cut");
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy()
{
    return ClipboardConcern_NotBuilt("Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy");
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut()
{
    return ClipboardConcern_NotBuilt("Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut");
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste()
{
    return ClipboardConcern_NotBuilt("Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste");
}

bool TFormVyx4Main_Clipboard::Operation_CopyAttachBranchToInternalClipboard_Highlight()
{
    return ClipboardConcern_NotBuilt("Operation_CopyAttachBranchToInternalClipboard_Highlight");
}

// The edit mode is not consulted and no mode-specific copy is called, so the report carries this
// command's own name.
bool TFormVyx4Main_Clipboard::Operation_Clipboard_Copy()
{
    return ClipboardConcern_NotBuilt("Operation_Clipboard_Copy");
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_Cut()
{
    return ClipboardConcern_NotBuilt("Operation_Clipboard_Cut");
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_Paste()
{
    return ClipboardConcern_NotBuilt("Operation_Clipboard_Paste");
}

bool TFormVyx4Main_Clipboard::Operation_PasteAsAttachBranch()
{
    return ClipboardConcern_NotBuilt("Operation_PasteAsAttachBranch");
}

// The area is not read: an invalid one and a dragged one both end in the same report and false.
bool TFormVyx4Main_Clipboard::Operation_CopyCurrPageOrSelectionToWindowsClipboard(const TrecVyx4RectAtPage &ASelectingArea)
{
    (void)ASelectingArea;
    return ClipboardConcern_NotBuilt("Operation_CopyCurrPageOrSelectionToWindowsClipboard");
}
