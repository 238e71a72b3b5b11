/*
 * Fills the score model's internal clipboards from the selection or highlight, pastes them back,
 * draws page pictures for the system clipboard, and passes the internal clipboards between running
 * copies. The menu commands choose a handler by edit mode; the handler gets replacement items and
 * the next selection or highlight from a planner, and the form's Commands object applies them. The
 * clipboards live in the model's InternalStatus, so a copy has to fill them there before
 * Clipboard_CopyDataToExternalWindow makes a stream of them. FLastExtendKind ties an extend-mode
 * copy to the paste that follows. StartExchange must succeed before data from other copies can
 * reach MyCopyDataMsg.
 */
#include "shell/commands/frmVyx4Main.Clipboard.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Clipboard.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "model/Vyx4.Buffer.ClipboardStream.h"
#include "platform/shell/InstanceChannel.h"
#include "shell/frmVyx4Main.h"
#include "core/OperationHint.Data.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "shell/frmVyx4Main.Files.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "notation/Vyx4.ABC.SectionPage.h"
#include "dialogs/frmOperationHint.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include <utility>

namespace {

// Kinds above the clipboards' reach the receiver too, which ignores them.
constexpr uint32_t ClipboardConcern_MaxKind = 255;
// How far a page symbol pasted on its own page is moved right and down, in millimetres.
constexpr float ClipboardConcern_PasteOffsetMm = 5.0f;

} // namespace

TFormVyx4Main_Clipboard::TFormVyx4Main_Clipboard(TFormVyx4Main &AForm) : KvMainConcern(AForm) {}

// Defaulted here and not in the header, which only forward-declares InstanceChannel: the
// unique_ptr needs the complete type to delete it.
TFormVyx4Main_Clipboard::~TFormVyx4Main_Clipboard() = default;

QString TFormVyx4Main_Clipboard::CopyNeedsSelectionMessage()
{
    return QStringLiteral("欲在标准模式下复制(拷贝)若干连续符号, 需要先选中这些符号.\r\n在标准模式下鼠标拖动可形成选区.");
}

QString TFormVyx4Main_Clipboard::CutNeedsSelectionMessage()
{
    return QStringLiteral("欲在标准模式下剪切若干连续符号, 需要先选中这些符号.\r\n在标准模式下鼠标拖动可形成选区.");
}

// ---------------------------------------------------------------------------------
// Standard mode

bool TFormVyx4Main_Clipboard::Operation_ClipBoard_StandardMode_Copy()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emStandard || !m)
        return false;
    TrecVyx4Selection next;
    if (!m->ClipBoard_StandardMode_CanCopy(next)) {
        TFormVyx4Main_Commands::ShowOperationFailedHint(CopyNeedsSelectionMessage());
        return false;
    }
    // A copy changes no text, so it only sets the planner's selection and redraws. The sending
    // comes last because it reads the clipboard back from the model.
    Form.SetSelection(next);
    Form.Redraw_Fast(false);
    Clipboard_CopyDataToExternalWindow(ckStandardMode);
    return true;
}

bool TFormVyx4Main_Clipboard::Operation_ClipBoard_StandardMode_Cut()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emStandard || !m)
        return false;
    // Read before the planner runs and used only on refusal: the hint about selecting first is for
    // a missing selection, while a cut refused for another reason ends without a message.
    const bool bSelection = !m->Basic_IsEmpty() && !m->Selection_IsEmpty();
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection next;
    // The clipboard is filled even when the deletion is then refused.
    if (!ClipBoard_StandardMode_CanCut(*m, items, next)) {
        if (!bSelection)
            TFormVyx4Main_Commands::ShowOperationFailedHint(CutNeedsSelectionMessage());
        return false;
    }
    Form.Commands().ApplyPlan_Selection(items, next, false);
    return true;
}

// ---------------------------------------------------------------------------------
// Extend mode

bool TFormVyx4Main_Clipboard::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emExtend || !m)
        return false;
    TrecVyx4Highlight next;
    if (!m->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(next))
        return false;
    // Set only once the planner has agreed, so a refused copy leaves the next extend-mode paste on
    // the clipboard it would have used before.
    FLastExtendKind = ckAttachmentsOfSingleBasicSymbol;
    Form.SetHighlight(next);
    Form.Redraw_Fast(false);
    Clipboard_CopyDataToExternalWindow(ckAttachmentsOfSingleBasicSymbol);
    return true;
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emExtend || !m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight next;
    // The planner yields both the deletion and the highlight to show afterwards. On refusal
    // nothing is applied and FLastExtendKind keeps its value.
    if (!ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(*m, items, next))
        return false;
    FLastExtendKind = ckAttachmentsOfSingleBasicSymbol;
    Form.Commands().ApplyPlan_Highlight(items, next, false);
    return true;
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emExtend || !m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight next;
    // Reads the one-symbol clipboard in the model, whatever FLastExtendKind says; the choice
    // between the two extend clipboards is made in Operation_Clipboard_Paste.
    // ExtendMode_PasteAttachSymbolText borrows the same planner.
    if (!ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(*m, items, next))
        return false;
    Form.Commands().ApplyPlan_Highlight(items, next, false);
    return true;
}

bool TFormVyx4Main_Clipboard::Operation_CopyAttachBranchToInternalClipboard_Highlight()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emExtend || !m || !m->Highlight_IsAttach())
        return false;
    TrecVyx4Highlight next;
    // FLastExtendKind is left alone, since the voice goes to the standard clipboard and neither
    // extend clipboard is the newer one because of it.
    if (!m->CopyAttachBranchToInternalClipboard_Highlight(next))
        return false;
    Form.SetHighlight(next);
    Form.Redraw_Fast(false);
    return true;
}

// A highlighted attachments symbol: its item line into the extend clipboard (kind 1),
// and with bCut the item deleted.
bool TFormVyx4Main_Clipboard::ExtendMode_CopyAttachSymbol(bool bCut)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emExtend || !m || !m->Highlight_IsAttach())
        return false;
    const TrecVyx4SectionItem_Attachments *item = m->Attachments_GetItemPtr_FromAttachIndex(m->Highlight_GetAttachIndex());
    if (!item)
        return false;
    // The text is taken out as a string of its own before any plan is applied, because item points
    // into the model that the cut is about to change.
    const QString text = item->ToABCText();
    if (text.isEmpty())
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight next;
    // The deletion is planned before the clipboard is written. A refused cut therefore leaves both
    // the clipboard and FLastExtendKind as they were, unlike the cut in standard mode.
    if (bCut && !CanDeleteAttachSymbol_Highlight(*m, items, next))
        return false;
    m->InternalStatus.ClipBoardData_ExtendMode.ABCText = text;
    FLastExtendKind = ckExtendMode;
    if (bCut) {
        Form.Commands().ApplyPlan_Highlight(items, next, false);
    } else {
        Form.Redraw_Fast(false);
        Clipboard_CopyDataToExternalWindow(ckExtendMode);
    }
    return true;
}

// The extend clipboard's item onto the highlighted basic symbol, by the rules of one
// symbol's attachments (no arc but on a note, no branch but on a note or barline).
bool TFormVyx4Main_Clipboard::ExtendMode_PasteAttachSymbolText()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emExtend || !m)
        return false;
    const QString text = m->InternalStatus.ClipBoardData_ExtendMode.ABCText;
    TrecVyx4SectiontItemWithParseInfo_Attachments parsed;
    int32_t end = 0;
    // The clipboard holds text, so the item has to be parsed again before it can be pasted. Empty
    // or unreadable text ends here, and the menu's paste then falls back to the one-symbol
    // clipboard.
    if (text.isEmpty() || !ABC_ParseAttachmentsItem(text, TQvRange::Create(0, int32_t(text.size())), parsed, end))
        return false;
    TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol one;
    one.AddItem(parsed.Value);
    // The one-symbol clipboard lends its planner; what it held comes back at once.
    std::swap(one, m->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol);
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight next;
    // The planner takes its input from the model's one-symbol clipboard, which at this moment
    // holds just the parsed item.
    const bool ok = ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(*m, items, next);
    // Swapped back before ok is tested, so that a refused paste restores the user's clipboard too.
    // A return placed between the two swaps would lose it.
    std::swap(one, m->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol);
    if (!ok)
        return false;
    Form.Commands().ApplyPlan_Highlight(items, next, false);
    return true;
}

// ---------------------------------------------------------------------------------
// Page mode

// A highlighted page symbol: its item line into the page clipboard (kind 2), and with
// bCut the symbol deleted.
bool TFormVyx4Main_Clipboard::PageMode_CopyPageSymbol(bool bCut)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emPage || !m || !m->Highlight_IsPage())
        return false;
    const TrecVyx4SectionItem_Page *item = m->GetSectionItemPtr_Page(m->Highlight_GetPageSymbolIndex());
    // A missing item gives an empty string, so the one test below covers both no item and an item
    // without text.
    const QString text = item ? item->ToABCText() : QString();
    if (text.isEmpty())
        return false;
    TrecVyx4ABCTextReplaceItem remove;
    TrecVyx4Highlight next;
    // As with attachments, the removal is planned first: if it is refused, the page clipboard
    // keeps its former text.
    if (bCut && !CanDeletePageSymbol_Highlight(*m, remove, next))
        return false;
    m->InternalStatus.ClipBoardData_PageMode.ABCText = text;
    if (bCut) {
        Form.Commands().ApplyPlan_Highlight({remove}, next, false);
    } else {
        Form.Redraw_Fast(false);
        Clipboard_CopyDataToExternalWindow(ckPageMode);
    }
    return true;
}

// The page clipboard's item as a new page symbol on the current page, highlighted. It
// keeps its place on the paper; on the very page it came from it is moved a little, so
// that the copy does not hide under its original.
bool TFormVyx4Main_Clipboard::PageMode_PastePageSymbol()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emPage || !m || !m->ABCBuffer())
        return false;
    const QString text = m->InternalStatus.ClipBoardData_PageMode.ABCText;
    TrecVyx4SectiontItemWithParseInfo_Page parsed;
    int32_t end = 0;
    if (text.isEmpty() || !ABC_ParsePageItem(text, TQvRange::Create(0, int32_t(text.size())), parsed, end))
        return false;
    // The page shown in page mode comes first, then the caret's page if that index is out of
    // range. With neither valid there is nowhere to put the symbol and the paste fails.
    int32_t page = m->InternalStatus.CurrPageIndexForPageMode;
    if (!m->Page_CheckIndex(page))
        page = m->GetPageIndexOfCaret();
    if (!m->Page_CheckIndex(page))
        return false;
    TrecVyx4SectionItem_Page item = parsed.Value;
    // A reference into item, so the changes below go into the symbol that is added.
    TrecVyx4PagePos &at = item.Header.Location;
    // For example, a symbol copied at (30, 40) mm on the page with index 2 lands at (35, 45) when
    // pasted on that page, but stays at (30, 40) on the page with index 3. The clipboard text is
    // not changed, so each paste starts from the copied place again.
    if (at.PageIndex == page) {
        at.PosAtPage.X += ClipboardConcern_PasteOffsetMm;
        at.PosAtPage.Y += ClipboardConcern_PasteOffsetMm;
    }
    at.PageIndex = page;
    const TrecVyx4ABCTextReplaceItem add = m->ABCBuffer()->SectionPage_AddItem(item);
    if (add.IsInvalid())
        return false;
    // The new highlight is worked out as an argument, that is before the plan runs, while the
    // model does not yet contain the added symbol.
    Form.Commands().ApplyPlan_Highlight({add}, m->GetNewHighlightForAddPageSymbol(), false);
    return true;
}

// ---------------------------------------------------------------------------------
// The menu's commands

bool TFormVyx4Main_Clipboard::Operation_Clipboard_Copy()
{
    switch (Form.EditMode()) {
    case emStandard: return Operation_ClipBoard_StandardMode_Copy();
    case emExtend: {
        const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
        // In extend mode the highlight decides what is copied: an attachments symbol goes as its
        // own item text, anything else goes to the command for all attachments of a basic symbol.
        // The cut below makes the same choice.
        if (m && m->Highlight_IsAttach())
            return ExtendMode_CopyAttachSymbol(false);
        return Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy();
    }
    case emPage: return PageMode_CopyPageSymbol(false);
    default: return false;
    }
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_Cut()
{
    switch (Form.EditMode()) {
    case emStandard: return Operation_ClipBoard_StandardMode_Cut();
    case emExtend: {
        const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
        if (m && m->Highlight_IsAttach())
            return ExtendMode_CopyAttachSymbol(true);
        return Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut();
    }
    case emPage: return PageMode_CopyPageSymbol(true);
    default: return false;
    }
}

bool TFormVyx4Main_Clipboard::Operation_Clipboard_Paste()
{
    switch (Form.EditMode()) {
    case emStandard: return Form.Commands().Operation_ClipBoard_StandardMode_Paste();
    case emExtend:
        // The text clipboard is tried only if the last extend-mode copy or cut filled it. When
        // that paste is refused, control falls through to the one-symbol clipboard instead of
        // failing at once.
        if (FLastExtendKind == ckExtendMode && ExtendMode_PasteAttachSymbolText())
            return true;
        return Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste();
    case emPage: return PageMode_PastePageSymbol();
    default: return false;
    }
}

bool TFormVyx4Main_Clipboard::Operation_PasteAsAttachBranch()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emStandard || !m || !m->Selection_IsEmpty())
        return false;
    // The steps of the command first: they tell how to fill the clipboard when it is empty.
    if (!OperationHint_Show(ofhtAddLyricVerse_PasteAsAttachBranch, QString()))
        return false;
    // Fetched again after the hint window instead of keeping the earlier pointer across it. The
    // clipboard and the caret are also read only from here on, so they are as the user left them
    // when the hint closed.
    m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const TrecVyx4ClipBoardData_StandardMode &clip = m->InternalStatus.ClipBoardData_StandardMode;
    const int32_t at = m->GetCaretEditPos();
    if (clip.IsEmpty() || !m->Basic_IsNoteOrBarline(at))
        return false;
    // A branch holds one line of at most its length; a longer voice is refused rather
    // than cut inside a symbol.
    const QString voice = QString(clip.ABCText_VoiceSection).remove(u'\r');
    // The length is measured after the carriage returns are gone, and a voice of exactly
    // Vyx4AttachBranch_MaxTextLength characters still passes. A voice of blanks alone counts as
    // empty.
    if (voice.trimmed().isEmpty() || voice.size() > Vyx4AttachBranch_MaxTextLength)
        return false;
    TrecVyx4SectionItem_Attachments item;
    item.Header.SetToDefaultForBranch();
    item.Branch->SetToDefault();
    TrecVyx4SymbolAttachBranch &branch = *item.Branch;
    // The branch takes its starting meter and beat position from the symbol at the caret, so that
    // its voice is counted from that point of the main voice.
    m->GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(at, branch.InitMeter, branch.InitBeatPos_8thCount);
    branch.SetABCText_Voice(voice);
    TrecVyx4ABCTextReplaceItem r;
    // The item is new, so -1 stands where an edit would give the index of an existing one.
    if (!CanEditAttachBranch(*m, setAdd, at, r, item, -1))
        return false;
    Form.Commands().ApplyPlan_Keep({r}, false);
    return true;
}

bool TFormVyx4Main_Clipboard::Operation_CopyCurrPageOrSelectionToWindowsClipboard(const TrecVyx4RectAtPage &ASelectingArea)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || m->GetPagesCount() <= 0)
        return false;
    if (!OperationHint_Show(ofhtExportToClipboard_Before, QString()))
        return false;
    // A picture needs no saved file and no clean rules check; a page that is not yet
    // justified would be copied with ragged lines.
    if (!Form.Files().CheckJustifiedBeforeExport())
        return false;
    m = Form.GetSimpleBuffer(); // the check may have compiled again
    if (!m)
        return false;
    TrecVyx4RectAtPage area = ASelectingArea;
    // An invalid area means the whole sheet: the caret's page at full paper size, or page 0 when
    // the caret's page index is outside the page count.
    if (!area.IsValid()) {
        const int32_t caretPage = m->GetPageIndexOfCaret();
        area.Initialize(caretPage >= 0 && caretPage < m->GetPagesCount() ? caretPage : 0,
                        DocOptions().Param_Paper.GetPaperRect());
    }
    QByteArray svg;
    QImage png;
    // Both pictures are finished before the system clipboard is touched, so a failure leaves its
    // contents alone.
    if (!MakePagePicture(*m, area, svg, png))
        return false;
    auto *mime = new QMimeData;
    // Two forms of one picture are offered, and the receiving program takes the one it can use.
    // The clipboard owns mime after setMimeData, so it must not be deleted here.
    mime->setData(QStringLiteral("image/svg+xml"), svg);
    mime->setImageData(png);
    QGuiApplication::clipboard()->setMimeData(mime);
    // What to do with the picture now.
    OperationHint_Show(ofhtExportToClipboard_After, QString());
    return true;
}

bool TFormVyx4Main_Clipboard::MakePagePicture(TVyx4SimpleBuffer &AModel, const TrecVyx4RectAtPage &AArea, QByteArray &ASvg,
                                              QImage &APng)
{
    const TGPRectF r = AArea.Rect;
    // Written as !(x > 0) so that a width or height that is not a number is refused as well as
    // zero and negative ones.
    if (!AArea.IsValid() || !(r.Width > 0.0f) || !(r.Height > 0.0f) || AArea.PageIndex >= AModel.GetPagesCount())
        return false;
    // The current destination graphics is kept for the restore at the end, because both drawings
    // below replace it. Any new early return after the first SetDestGraphics_Setup must restore it
    // as well.
    const IGPGraphics measuring = GetDestGraphics();

    // The bitmap: the area at 300 dots per inch.
    constexpr float dpi = 300.0f;
    // Millimetres to dots, rounded, and at least 1 so that a very thin area still gives a picture.
    // A width of 210 mm gives 210 / 25.4 * 300 = 2480 dots at 300 dpi and 2100 at 254 dpi.
    const auto dots = [](float AMillimetres, float ADpi) { return std::max(1, int(std::lround(AMillimetres / 25.4f * ADpi))); };
    APng = QImage(dots(r.Width, dpi), dots(r.Height, dpi), QImage::Format_RGB32);
    if (APng.isNull())
        return false;
    // A new QImage has undefined pixels, so the white paper has to be painted first.
    APng.fill(0xFFFFFFFFu);
    {
        QPainter painter(&APng);
        IGPGraphics g = GpGraphics::forPainter(&painter, dpi, dpi);
        SetDestGraphics_Setup(g);
        g->translateTransform(-r.X, -r.Y); // the area's corner to the picture's
        AModel.Draw_PageToPaper(g, AArea.PageIndex, nullptr);
        // The destination setting may still hold g when this block ends, so g is cut off from the
        // painter before the painter is destroyed.
        g->detachPainter();
    }

    // The vectors: one unit 0.1 mm (254 units an inch).
    constexpr float svgDpi = 254.0f;
    QBuffer buffer(&ASvg);
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(int(svgDpi));
        svg.setSize(QSize(dots(r.Width, svgDpi), dots(r.Height, svgDpi)));
        // At 254 units an inch a millimetre is 10 units, so the view box is the area's size times
        // 10 and matches the size above: 210 mm is 2100 in both.
        svg.setViewBox(QRectF(0.0, 0.0, double(r.Width) * 10.0, double(r.Height) * 10.0));
        svg.setTitle(QStringLiteral("Kelvora"));
        // Declared after svg, so it is destroyed first. The generator completes its output when
        // painting ends, which is why ASvg is tested only after this block.
        QPainter painter(&svg);
        IGPGraphics g = GpGraphics::forPainter(&painter, svgDpi, svgDpi);
        SetDestGraphics_Setup(g);
        g->translateTransform(-r.X, -r.Y);
        AModel.Draw_PageToPaper(g, AArea.PageIndex, nullptr);
        g->detachPainter();
    }
    SetDestGraphics(measuring);
    return !ASvg.isEmpty();
}

// ---------------------------------------------------------------------------------
// The exchange

bool TFormVyx4Main_Clipboard::StartExchange(const QString &AFolder, const QString &AName)
{
    // The top kind is set well above the known clipboard kinds; MyCopyDataMsg does the real
    // filtering. The handler captures this, which holds because the channel is owned by this
    // object.
    FChannel = std::make_unique<plat::shell::InstanceChannel>(AFolder, AName, ClipboardConcern_MaxKind);
    // Set before Listen, so that no message can arrive while there is no handler.
    FChannel->SetHandler([this](uint32_t AKind, const QByteArray &AData) { MyCopyDataMsg(AKind, AData); });
    if (!FChannel->Listen()) {
        // A channel that cannot listen is dropped. Channel() then returns null, but copies are
        // still sent, because the sending code looks for peers through a temporary channel when it
        // has none.
        FChannel.reset();
        return false;
    }
    return true;
}

int32_t TFormVyx4Main_Clipboard::Clipboard_CopyDataToExternalWindow(int32_t AClipboardID)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    QByteArray stream;
    // No model, or a kind that cannot be turned into a stream, counts as zero copies reached.
    if (!m || !ClipBoardData_ToMemeoryStream(m->InternalStatus, AClipboardID, stream))
        return 0;
    // The peers are the other copies' sockets: never this window's own.
    const QStringList peers = FChannel ? FChannel->Peers() : plat::shell::InstanceChannel().Peers();
    int32_t reached = 0;
    // A peer that cannot be reached is simply not counted, and the others still get the data.
    for (const QString &peer : peers)
        if (plat::shell::InstanceChannel::Send(peer, uint32_t(AClipboardID), stream))
            ++reached;
    return reached;
}

void TFormVyx4Main_Clipboard::MyCopyDataMsg(uint32_t AKind, const QByteArray &AData)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // AKind is unsigned, so this one comparison bounds it on both sides. Nothing is sent on from
    // here, so two running copies cannot pass a clipboard back and forth.
    if (!m || AKind > ckAttachmentsOfSingleBasicSymbol)
        return;
    ClipBoardData_FromMemeoryStream(m->InternalStatus, int32_t(AKind), AData.constData(), AData.size());
    // The stream carries no note count, and the paste's lyric follow-up needs it: the
    // verses after the paste would stay on the wrong notes.
    if (AKind == ckStandardMode) {
        TrecVyx4ClipBoardData_StandardMode &clip = m->InternalStatus.ClipBoardData_StandardMode;
        clip.NoteCount = TVyx4SimpleBuffer::ClipBoard_CountNotesOfVoiceText(clip.ABCText_VoiceSection);
    }
}
