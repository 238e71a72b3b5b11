/*
 * Builds the main window and joins the document, the score view, the text editor and the concern
 * objects that hold the commands. A change of the text runs through Redraw: SetCompiled renews the
 * model, then Redraw_Fast checks the selection, places the caret and repaints, and the panel calls
 * back through ScorePanelEventHandler to have the model draw itself. Selection, highlight, caret
 * and in-place state live in the model, so the accessors here accept that there may be none.
 * Snapshots for undo are taken from the same state and put back by replacing the whole text,
 * redrawing, and only then restoring the marks.
 */
#include "shell/frmVyx4Main.h"

#include "core/MyUtils.FineTimer.h"
#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "core/MyUtils.Math.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"
#include "shell/KvMainKeyRouter.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.DropdownMenus.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Keys.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "shell/frmVyx4Main.PrintExport.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.Tools.h"
#include "shell/frmVyx4Main.ViewCommands.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The paper may change by this much (mm) before the page background image is made again.
constexpr float FormVyx4Main_PaperTolerance = 0.01f;

// Makes an empty page with a layout free of margins, so the one widget put into it later fills the
// page. Pages are numbered in the order they are added, and TabIndexScore and TabIndexABCText
// depend on that order.
QWidget *FormVyx4Main_NewTabSheet(QTabWidget *APageControl, const QString &AName, const QString &ACaption)
{
    auto *sheet = new QWidget(APageControl);
    sheet->setObjectName(AName);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    APageControl->addTab(sheet, ACaption);
    return sheet;
}

} // namespace

// ---------------------------------------------------------------------------------
// Construction

// The main window as the dialog host: the parent of dialogs, the current score model
// and the receiver of the messages dialogs post.
class TFormVyx4Main_DialogHost : public KvDialogHost
{
public:
    explicit TFormVyx4Main_DialogHost(TFormVyx4Main &AForm) : FForm(AForm), FInstalled(this) {}

    QWidget *ParentWindow() const override { return &FForm; }
    // Asked from the form at each call instead of being stored, because a compile may replace the
    // model while a dialog is open.
    TVyx4SimpleBuffer *CurrentModel() const override { return FForm.GetSimpleBuffer(); }
    QObject *MessageTarget() const override { return &FForm; }
    // Display colours are drawn by the view: a repaint, no compile.
    void RedrawMainWindow() override { FForm.Redraw_Fast(false); }
    QString OpenedFileName() const override { return FForm.FileNameOpened; }
    // The play window's favourites open their document here and play it.
    bool LoadFileAndPlay(const QString &AFileName, float ASpeedRatio) override
    {
        return FForm.Commands().Operation_LoadFileAndPlay(AFileName, ASpeedRatio);
    }
    void TestMidiFile() override { FForm.Files().TestMidiFile(); }
    bool EditTitleBlock_ChangeKey(int32_t AKey) override { return FForm.Commands().Operation_EditTitleBlock_ChangeKey(AKey); }
    bool EditTitleBlock_ChangeTempo(float ATempo) override
    {
        return FForm.Commands().Operation_EditTitleBlock_ChangeTempo(ATempo);
    }

private:
    TFormVyx4Main &FForm;
    // Takes this object as the dialog host for its own lifetime, so creating and resetting
    // FDialogHost is what starts and ends the dialogs' access to the form.
    KvScopedDialogHost FInstalled;
};

TFormVyx4Main::TFormVyx4Main(QWidget *AParent) : QMainWindow(AParent)
{
    setObjectName(QStringLiteral("FormVyx4Main"));
    // Every concern exists before anything that reads one: the action table's first update
    // already asks the lifecycle whether the floating tool window shows. Making them in
    // another order leaves their destruction order (the members' order) as it is.
    FLifecycle = std::make_unique<TFormVyx4Main_Lifecycle>(*this);
    FFiles = std::make_unique<TFormVyx4Main_Files>(*this);
    FAutoSave = std::make_unique<TFormVyx4Main_AutoSave>(*this);
    FKeys = std::make_unique<TFormVyx4Main_Keys>(*this);
    FMenus = std::make_unique<TFormVyx4Main_Menus>(*this);
    FDropdownMenus = std::make_unique<TFormVyx4Main_DropdownMenus>(*this);
    FMessages = std::make_unique<TFormVyx4Main_Messages>(*this);
    FMouse = std::make_unique<TFormVyx4Main_Mouse>(*this);
    FOperationPanel = std::make_unique<TFormVyx4Main_OperationPanel>(*this);
    FPrintExport = std::make_unique<TFormVyx4Main_PrintExport>(*this);
    FStatusBar = std::make_unique<TFormVyx4Main_StatusBar>(*this);
    FToolButtons = std::make_unique<TFormVyx4Main_ToolButtons>(*this);
    FTools = std::make_unique<TFormVyx4Main_Tools>(*this);
    FViewCommands = std::make_unique<TFormVyx4Main_ViewCommands>(*this);
    FCommands = std::make_unique<TFormVyx4Main_Commands>(*this);
    FClipboard = std::make_unique<TFormVyx4Main_Clipboard>(*this);
    FActions = std::make_unique<TFormVyx4Main_Actions>(*this);

    PageControlWorkArea = new QTabWidget(this);
    PageControlWorkArea->setObjectName(QStringLiteral("PageControlWorkArea"));
    // A click on a tab does not take the keyboard focus to the tab widget;
    // PageControlWorkAreaChange hands it to the score panel or the text editor instead.
    PageControlWorkArea->setFocusPolicy(Qt::NoFocus);
    // Both pages are added before currentChanged is connected further down. QTabWidget reports a
    // change when its first page comes in, and the handler would then use panels and bars that do
    // not exist yet.
    TabSheetScore = FormVyx4Main_NewTabSheet(PageControlWorkArea, QStringLiteral("TabSheetScore"), QStringLiteral("乐谱"));
    TabSheetABCText =
        FormVyx4Main_NewTabSheet(PageControlWorkArea, QStringLiteral("TabSheetABCText"), QStringLiteral("文本"));
    setCentralWidget(PageControlWorkArea);

    // The panel may call back from here on, while the text editor is still missing;
    // ScorePanelEventHandler ignores such calls. The callback holds this form's address, so the
    // destructor takes it away again.
    ScorePanel = new TQvScorePanel(TabSheetScore, [this](TQvScorePanel *s, PScorePanelEventInfo i) {
        ScorePanelEventHandler(s, i);
    });
    TabSheetScore->layout()->addWidget(ScorePanel);
    ABCSynRichEdit = new TQvABCSynRichEdit(TabSheetABCText, [this](TQvABCSynRichEdit *s, PABCSynRichEditEventInfo i) {
        ABCSynRichEditEventHandler(s, i);
    });
    TabSheetABCText->layout()->addWidget(ABCSynRichEdit);
    ABCSynRichEdit->SetDocument(FDocument.get());
    // A plan whose items would take each other's text is refused by the document whole;
    // the user hears that nothing was changed.
    FDocument->SetEventHandler_PlanRefused([](const QString &) {
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("这项修改没有执行：它要改动的几处文本互相重叠，照做会丢失乐谱中的文字。乐谱没有改变。"),
            QString());
    });

    // The user's change of the tab; the program's own changes block this signal and call
    // the handler themselves when they want it.
    connect(PageControlWorkArea, &QTabWidget::currentChanged, this,
            [this](int) { ViewCommands().PageControlWorkAreaChange(); });

    // The main menu's items are the action table's actions; the panels write the state.
    FMenus->CreateMainMenu();
    // The bars come after the main menu, as their creation expects.
    FToolButtons->CreateToolBars();
    FStatusBar->CreateStatusBar();
    FOperationPanel->CreatePanel();

    // Keys and dialogs get access to the form last, when the panels, bars and concerns they may
    // reach are there. The destructor closes both first, in the same order.
    FKeyRouter = std::make_unique<KvMainKeyRouter>(*this);
    FDialogHost = std::make_unique<TFormVyx4Main_DialogHost>(*this);
    // The footer's "{FileName}" is the name exports get, without extension.
    TVyx4SimpleBuffer::SetDrawFileNameProvider([this] { return Files().AutoGetFileName(QString()); });
}

TFormVyx4Main::~TFormVyx4Main()
{
    // No key may reach a half-destroyed form, no dialog ask for it, and no callback
    // reach a destroyed concern.
    FKeyRouter.reset();
    FDialogHost.reset();
    // The provider is set on the class and not on one model, so it would otherwise outlive the
    // form whose address it holds.
    TVyx4SimpleBuffer::SetDrawFileNameProvider(nullptr);
    if (ScorePanel)
        ScorePanel->SetEventHandler(nullptr);
    if (ABCSynRichEdit)
        ABCSynRichEdit->SetEventHandler(nullptr);
    // The tab widget's pages go with it and would report a change of the current tab to a
    // half-destroyed form. Its signals stay blocked to its end: a blocker restoring them
    // afterwards would write into the freed widget.
    if (PageControlWorkArea) {
        PageControlWorkArea->blockSignals(true);
        // Deleted here and not left to the QMainWindow destructor, which runs after this class's
        // members are gone: the text editor inside was given a plain pointer to FDocument, which
        // is still alive at this point.
        delete PageControlWorkArea;
    }
    // The score panel and the editor went with their pages. Cleared pointers let the tests in
    // GetCompiled, PageControlIsABCText and Redraw_Fast answer correctly if a concern asks during
    // the rest of the destruction.
    PageControlWorkArea = nullptr;
    ScorePanel = nullptr;
    ABCSynRichEdit = nullptr;
}

// ---------------------------------------------------------------------------------
// Posted messages

bool TFormVyx4Main::event(QEvent *AEvent)
{
    // Everything but the program's own posted messages belongs to Qt and goes on unchanged.
    if (AEvent->type() != plat::shell::UserMessageEvent::EventType())
        return QMainWindow::event(AEvent);
    const auto *m = static_cast<plat::shell::UserMessageEvent *>(AEvent);
    switch (m->Msg) {
    case plat::shell::msg::MyMsg_SetDuration: OnMyMsg_SetDuration(); break;
    case plat::shell::msg::MyMsg_SetDVGroup: OnMyMsg_SetDVGroup(); break;
    default: {
        // Dispatch wants a place for a result, but a posted message has no sender waiting, so the
        // value is dropped. A message that Dispatch does not take goes to the base class and is
        // not marked as accepted.
        intptr_t result = 0;
        if (!Messages().Dispatch(m->Msg, m->WParam, m->LParam, result, &m->Payload))
            return QMainWindow::event(AEvent);
        break;
    }
    }
    AEvent->accept();
    return true;
}

void TFormVyx4Main::OnMyMsg_SetDuration()
{
    Commands().CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
}

void TFormVyx4Main::OnMyMsg_SetDVGroup()
{
    Commands().Operation_ToggleDVGroup_CaretOrSelction();
}

// ---------------------------------------------------------------------------------
// Model access

TVyx4SimpleBuffer *TFormVyx4Main::GetSimpleBuffer() const
{
    // Null while the document has no model, so callers test it. Fetch it again after a redraw
    // instead of keeping it, since a compile can bring a new model.
    return FDocument->SimpleBuffer();
}

bool TFormVyx4Main::GetCompiled() const
{
    return ABCSynRichEdit && ABCSynRichEdit->Compiled();
}

void TFormVyx4Main::SetCompiled(bool Value)
{
    // Sets whether the text tab shows coloured or plain text and notices when free typing ends.
    // Example: on the text tab, SetCompiled(false) sets FbFreeTextEditing; the next call, be it
    // from the toggle or from a redraw after a change of tab, finds it set and stores the typed
    // text as an undo step.
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-SetCompiled"));
    // A compile of text the user may have typed in the text tab ends that typing.
    const bool bEndsFreeText = FbFreeTextEditing;
    // The old flag is saved above because the lines below overwrite it. The undo step waits until
    // after the compile, since it records selection and highlight from the model as well as the
    // text.
    ABCSynRichEdit->SetCompiled(Value);
    FbFreeTextEditing = !Value && PageControlIsABCText();
    Menus().SetChecked_mnuPopABCText_SynHighlight(Value);
    if (bEndsFreeText)
        UndoRedo_AddItemForTypedText();
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-SetCompiled"));
}

TrecVyx4Selection TFormVyx4Main::GetSelection() const
{
    TrecVyx4Selection s;
    if (const TVyx4SimpleBuffer *m = GetSimpleBuffer())
        m->Selection_Get(s);
    return s;
}

void TFormVyx4Main::SetSelection(const TrecVyx4Selection &Value)
{
    // Written straight into the model without a range check; the next Redraw_Fast runs
    // Selection_Check on it. The status bar is updated even when there is no model.
    if (TVyx4SimpleBuffer *m = GetSimpleBuffer())
        m->InternalStatus.Selection = Value;
    StatusBar().UpdateStatusBar_CartePosInfo();
}

TrecVyx4Highlight TFormVyx4Main::GetHighlight() const
{
    TrecVyx4Highlight h;
    if (const TVyx4SimpleBuffer *m = GetSimpleBuffer())
        m->Highlight_Get(h);
    return h;
}

void TFormVyx4Main::SetHighlight(const TrecVyx4Highlight &Value)
{
    if (TVyx4SimpleBuffer *m = GetSimpleBuffer())
        m->Highlight_Set(Value);
}

TrecVyx4WithinSymbolEditStatusInfo TFormVyx4Main::GetWithinSymbolEditStatusInfo() const
{
    if (const TVyx4SimpleBuffer *m = GetSimpleBuffer())
        return m->InternalStatus.WithinSymbolEditStatusInfo;
    return TrecVyx4WithinSymbolEditStatusInfo();
}

void TFormVyx4Main::SetWithinSymbolEditStatusInfo(const TrecVyx4WithinSymbolEditStatusInfo &Value)
{
    if (TVyx4SimpleBuffer *m = GetSimpleBuffer()) {
        // Copied field by field, so whatever else the model's record holds keeps its value.
        TrecVyx4WithinSymbolEditStatusInfo &s = m->InternalStatus.WithinSymbolEditStatusInfo;
        s.bEnable = Value.bEnable;
        s.BufferIndex_Branch = Value.BufferIndex_Branch;
        s.WithinSymbolPos_Branch = Value.WithinSymbolPos_Branch;
        s.BufferIndex_NoteWithRighline = Value.BufferIndex_NoteWithRighline;
        s.WithinSymbolPos_Note = Value.WithinSymbolPos_Note;
    }
}

TrecVyx4CaretPos_Index TFormVyx4Main::GetCaretPos() const
{
    // The caret has no storage of its own: it is derived from the selection, which is why setting
    // it below replaces the selection.
    return GetSelection().GetCaretPos();
}

void TFormVyx4Main::SetCaretPos(const TrecVyx4CaretPos_Index &Value)
{
    TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!m)
        return;
    // The position is corrected before it is stored: an empty document gives index 0 with the flag
    // false, and the document's end gives the last symbol with the flag true. The selection then
    // collapses onto that position, so whatever was selected is dropped.
    TrecVyx4CaretPos_Index pos = Value;
    if (m->Basic_IsEmpty())
        pos.Initialize(0, false);
    else if (m->Basic_IsDocEnd(Value.BasicIndex))
        pos.Initialize(m->Basic_GetLast(), true);
    m->InternalStatus.Selection.InitializeToEmpty(pos);
}

bool TFormVyx4Main::GetCaretShow() const
{
    const TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!m)
        return false;
    // Standard mode looks at the selection alone, since entering it clears the highlight. Layout
    // mode can have a highlight too, and either one hides the caret. Extend and page mode have no
    // caret.
    switch (FEditMode) {
    case emStandard:
        return m->Selection_IsEmpty();
    case emLayout:
        return m->Selection_IsEmpty() && m->Highlight_IsEmpty();
    default:
        return false;
    }
}

int32_t TFormVyx4Main::GetCurrentBasicIndex() const
{
    const TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!m)
        return -1;
    // The index comes from the caret in standard mode and from the highlight in extend mode; -1
    // means that there is no single current symbol. Layout and page mode give -1 at all times, so
    // callers must test before using it as an index.
    switch (FEditMode) {
    case emStandard:
        return m->Selection_IsEmpty() ? m->GetCaretEditPos() : -1;
    case emExtend:
        return m->Highlight_IsEmpty() ? -1 : m->GetBasicIndexOfHighlight();
    default:
        return -1;
    }
}

bool TFormVyx4Main::PageControlIsABCText() const
{
    return PageControlWorkArea && PageControlWorkArea->currentIndex() == TabIndexABCText;
}

// ---------------------------------------------------------------------------------
// The redraw road

void TFormVyx4Main::Redraw(bool bScrollToCaretVisible)
{
    // Every new model resets the play options from the application options; the play
    // window's choices must outlive the edits.
    const TrecVyx5MakeBufferOptions playOptions = PlayOptions();
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-Redraw"));
    // The current tab decides the Compiled state, so any full redraw on the text tab brings the
    // coloured text back and ends free typing.
    DoRedraw(PageControlIsABCText(), bScrollToCaretVisible);
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-Redraw"));
    PlayOptions() = playOptions;
}

void TFormVyx4Main::DoRedraw(bool bCompiled, bool bScrollToCaretVisible)
{
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-DoRedraw"));
    // The compile comes first, because the paper size, page count and totals read below are to be
    // those of the new text.
    SetCompiled(bCompiled);
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    // The size is compared with that of the last image and not of the last redraw, so small
    // changes add up. From an image made at 210.000, a width of 210.006 keeps it, and 210.012
    // after that has it remade, being 0.012 away.
    if (Math_NotSameValue(FormVyx4Main_PaperTolerance, paper.Width, FPaperSizeOfPageBkGndImage.Width) ||
        Math_NotSameValue(FormVyx4Main_PaperTolerance, paper.Height, FPaperSizeOfPageBkGndImage.Height)) {
        ScorePanel->UpdatePageBkGndImage();
        FPaperSizeOfPageBkGndImage = TGPSizeF(paper.Width, paper.Height);
    }
    Redraw_Fast(bScrollToCaretVisible);
    StatusBar().UpdateStatusBar_TotalInfo();
    // The text's length in the editor's panel is the compiled text's: the text caret moved
    // before the compile, with the old length.
    StatusBar().UpdateStatusBar_ABCInfo();
    ToolButtons().UpdateButtonStatus_tbtnJustifyHorzAll();
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-DoRedraw"));
}

void TFormVyx4Main::Redraw_Fast(bool bScrollToCaretVisible)
{
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-Redraw_Fast"));
    TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!ScorePanel || !m) {
        // The early return closes the timer section as well, so that enters and exits stay paired.
        TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-Redraw_Fast"));
        return;
    }
    // Selection and caret are put right before anything is measured or drawn from them; after a
    // compile they may point at places the new text does not have.
    m->Selection_Check(true);
    if (FEditMode == emStandard)
        m->CheckCaretAndHighlight(true);
    const int32_t pageCount = m->GetPagesCount();
    // Page rectangles are worked out again just when the number of pages differs, and before the
    // caret and the picture are placed on them.
    if (size_t(pageCount) != ScorePanel->PageRectArray().size()) {
        ScorePanel->CalcInfo.PageCount = pageCount;
        ScorePanel->GetCalcInfoAndUpdateHMI();
    }
    TGPPointF location;
    TrecVyx4CaretPos_PtAndSize caret;
    bool bShowCaret = false;
    // Calculation only: the new location is set before the single repaint below. Letting
    // _SetCaretInfo apply it would paint once for the scroll and once more here.
    if (_SetCaretInfo(bScrollToCaretVisible, true, location, caret, bShowCaret))
        ScorePanel->SetTransformInfo_Location(location);
    ScorePanel->Redraw(pageCount);
    ScorePanel->SetCaretPos_PtAndSize(caret);
    ScorePanel->SetShowCaret(bShowCaret);
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-Redraw_Fast"));
}

bool TFormVyx4Main::_SetCaretInfo(bool bScrollToCaretVisible, bool bOnlyCalc, TGPPointF &NewViewLocation,
                                  TrecVyx4CaretPos_PtAndSize &NewCaretPos_PtAndSize, bool &bShowCaret)
{
    // The outputs are filled before the model is tested, so a caller without a model still gets
    // the present location and an empty caret instead of leftovers.
    bShowCaret = GetCaretShow();
    NewViewLocation = ScorePanel->GetViewLocation_World();
    NewCaretPos_PtAndSize = TrecVyx4CaretPos_PtAndSize();
    const TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!m)
        return false;
    m->ConvertCaretInfo_IndexToPosAndSize(GetCaretPos(), NewCaretPos_PtAndSize);
    bool bScroll = false;
    // Extend and page mode show no caret, so there is nothing to scroll to. A true result means
    // that NewViewLocation differs from the location the view has and should be applied.
    if (bScrollToCaretVisible && (FEditMode == emStandard || FEditMode == emLayout))
        bScroll = ScorePanel->_ScrollToCaretVisible_Calc(NewCaretPos_PtAndSize, NewViewLocation);
    if (bOnlyCalc)
        return bScroll;
    // The picture is repainted just when the view scrolls; a plain move of the caret needs no more
    // than the two calls below.
    if (bScroll) {
        ScorePanel->SetTransformInfo_Location(NewViewLocation);
        ScorePanel->Redraw(0);
    }
    ScorePanel->SetCaretPos_PtAndSize(NewCaretPos_PtAndSize);
    ScorePanel->SetShowCaret(bShowCaret);
    return bScroll;
}

void TFormVyx4Main::SetCaret(bool bScrollToCaretVisible)
{
    TGPPointF location;
    TrecVyx4CaretPos_PtAndSize caret;
    bool bShowCaret = false;
    // The results are not needed here: with bOnlyCalc false the call has already applied them to
    // the panel.
    _SetCaretInfo(bScrollToCaretVisible, false, location, caret, bShowCaret);
}

void TFormVyx4Main::SetupCaretPos(const TrecVyx4CaretPos_Index &NewPos, bool bScrollToCaretVisible,
                                  bool bForChangeSelection)
{
    TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!m)
        return;
    if (bForChangeSelection) {
        // Only the end of the selection moves and its start stays, so repeated calls extend or
        // shrink it from the same start. This road skips the corrections of SetCaretPos and relies
        // on Selection_Check in Redraw_Fast.
        m->InternalStatus.Selection.CaretPos_End = NewPos;
        Redraw_Fast(bScrollToCaretVisible);
    } else {
        // Read before SetCaretPos, which empties the selection and would make the caret count as
        // showing.
        const bool bWasShowing = GetCaretShow();
        SetCaretPos(NewPos);
        // A hidden caret means a selection or highlight was drawn: the picture changes.
        if (bWasShowing)
            SetCaret(bScrollToCaretVisible);
        else
            Redraw_Fast(bScrollToCaretVisible);
    }
    StatusBar().UpdateStatusBar_CartePosInfo();
}

// ---------------------------------------------------------------------------------
// The edit mode

void TFormVyx4Main::SetEditMode(TVyx4EditMode Value)
{
    // Choosing the current mode again changes nothing, which protects its selection and highlight
    // from the handover below. That handover still needs the old mode, so FEditMode is set after
    // it.
    if (Value == FEditMode)
        return;
    const TVyx4EditMode old = FEditMode;
    TVyx4SimpleBuffer *m = GetSimpleBuffer();
    switch (Value) {
    case emStandard:
        if (m) {
            // What was highlighted in extend or layout mode becomes the selection, unless
            // something is selected already. The highlight is cleared after it has been read; the
            // other order would lose the place.
            if (m->Selection_IsEmpty() && (old == emExtend || old == emLayout)) {
                TrecVyx4Selection s;
                m->GetSelectionFromHighlight(s);
                SetSelection(s);
            }
            m->Highlight_Clear();
        }
        break;
    case emExtend:
        if (m) {
            // Three cases: a selection is dropped together with any highlight; with neither, the
            // symbol at the caret is highlighted so that the mode has something to work on; a
            // highlight alone is kept when it comes from layout mode and cleared otherwise.
            if (!m->Selection_IsEmpty()) {
                m->Selection_Clear();
                m->Highlight_Clear();
            } else if (m->Highlight_IsEmpty()) {
                TrecVyx4Highlight h;
                h.InitializeToBasic(m->GetCaretEditPos());
                SetHighlight(h);
            } else if (old != emLayout) {
                m->Highlight_Clear();
            }
        }
        break;
    case emPage:
        // Page mode finishes on its own road. The page at the centre of the score is stored before
        // the repaint, because the foreground drawing frames the page with that index.
        FEditMode = emPage;
        Actions().UpdateActions();
        if (m) {
            m->Selection_Clear();
            m->Highlight_Clear();
            m->InternalStatus.CurrPageIndexForPageMode = m->PageMode_GetPagePosOfScoreCenter().PageIndex;
        }
        Redraw_Fast(false);
        return;
    case emLayout:
        if (m) {
            // A highlight survives just on the way from extend mode with nothing selected; in the
            // other cases it is cleared and the selection stays as it is.
            if (!m->Selection_IsEmpty() || old != emExtend || m->Highlight_IsEmpty()) {
                m->Highlight_Clear();
            } else if (!m->Highlight_IsAttach()) {
                // A highlighted attached symbol stays highlighted; any other becomes the caret.
                TrecVyx4Selection s;
                m->GetSelectionFromHighlight(s);
                SetSelection(s);
                m->Highlight_Clear();
            }
        }
        break;
    }
    FEditMode = Value;
    // The new mode is in place before the actions and the caret are updated, since GetCaretShow
    // decides by FEditMode.
    Actions().UpdateActions();
    Redraw_Fast(false);
}

// ---------------------------------------------------------------------------------
// Undo

void TFormVyx4Main::UndoRedo_AddItem()
{
    // A snapshot joins the text with selection, highlight and in-place state as they are now, so
    // call this after the change and its redraw. Before the ring exists nothing is recorded.
    if (!FUndoRedoBuffer)
        return;
    FUndoRedoItem.Initialize(Document().GetABCText(), GetSelection(), GetHighlight(),
                             GetWithinSymbolEditStatusInfo());
    FUndoRedoBuffer->PutItem(&FUndoRedoItem);
}

void TFormVyx4Main::UndoRedo_AddItemForTypedText()
{
    // Typing in the text tab changes no snapshot by itself: without this step an undo right
    // after it would go back past the typing, and neither undo nor redo could bring it back.
    if (!FUndoRedoBuffer)
        return;
    // With the same text as the current step nothing is added, so visiting the text tab without
    // typing leaves no empty step in the ring.
    const TrecVyx4UndoRedoItem *current = FUndoRedoBuffer->CurrentItem();
    if (current && current->ABCText == Document().GetABCText())
        return;
    UndoRedo_AddItem();
}

void TFormVyx4Main::UndoRedo_Execute(const TrecVyx4UndoRedoItem &AItem)
{
    // The whole text is replaced as one edit by the program, so the document counts as
    // modified, as after any other change.
    TrecVyx4ABCTextReplaceItem item;
    // The range runs from 0 to the present length: a text of 120 characters is replaced from 0 to
    // 120, whatever the length of the stored one.
    item.Initialize(TQvRange::Create(0, int32_t(Document().GetLinesText().size())), AItem.ABCText);
    Document().ReplaceText(item);
    // The compile has to come before the marks are restored, because their indexes belong to the
    // model of the stored text. For the same reason the model is fetched after it.
    Redraw(false);
    TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!m)
        return;
    // Standard mode gets selection and highlight back, extend mode the highlight alone. Page and
    // layout mode restore neither of them, nor the in-place state, and just repaint.
    switch (FEditMode) {
    case emStandard:
        SetSelection(AItem.Selection);
        SetHighlight(AItem.Highlight);
        break;
    case emExtend:
        SetHighlight(AItem.Highlight);
        m->Highlight_Update();
        break;
    default:
        Redraw_Fast(false);
        return;
    }
    SetWithinSymbolEditStatusInfo(AItem.WithinSymbolEditStatusInfo);
    // The restored in-place position is brought into range before the symbol's status is computed
    // from it.
    Commands().WithinSymbolEdit_ClampPos();
    m->WithinSymbolEdit_UpdataSymbolStatus(GetWithinSymbolEditStatusInfo().bEnable);
    Redraw_Fast(false);
}

void TFormVyx4Main::UndoRedoEventHandler(TVyx4UndoRedoBuffer *, const TrecVyx4UndoRedoItem *APUndoRedoItem)
{
    if (APUndoRedoItem)
        UndoRedo_Execute(*APUndoRedoItem);
}

// ---------------------------------------------------------------------------------
// The score view's callback

void TFormVyx4Main::ScorePanelEventHandler(TQvScorePanel *, PScorePanelEventInfo AInfo)
{
    // Without the editor or a model there is nothing to serve, as during construction, when the
    // panel exists before the editor.
    if (!AInfo || !ABCSynRichEdit || !GetSimpleBuffer())
        return;
    TVyx4SimpleBuffer *m = GetSimpleBuffer();
    switch (AInfo->aType) {
    case spetTransformChanged:
        ViewCommands().UpdateTransformInfo(AInfo->TransformChanged_NewTransform);
        break;
    case spetPaintBoxMouseMove:
        Mouse().OnScorePanelEvent_PaintBoxMouseMove(AInfo->MouseMove_Shift, AInfo->MouseMove_X, AInfo->MouseMove_Y,
                                                    AInfo->bDragging, AInfo->bStartDragging);
        break;
    case spetPaintBoxMouseDown:
        Mouse().OnScorePanelEvent_PaintBoxMouseDown(AInfo->MouseDown_Button, AInfo->MouseDown_Shift,
                                                    AInfo->MouseDown_X, AInfo->MouseDown_Y);
        break;
    case spetPaintBoxMouseUp:
        Mouse().OnScorePanelEvent_PaintBoxMouseUp(AInfo->MouseUp_Button, AInfo->MouseUp_Shift, AInfo->MouseUp_X,
                                                  AInfo->MouseUp_Y);
        break;
    case spetPaintBoxMouseDblClick:
        Mouse().OnScorePanelEvent_PaintBoxMouseDblClick();
        break;
    case spetBeforeDraw:
        OnScorePanelEvent_BeforeDraw();
        break;
    case spetRequestSelectionRectArray:
        // The rectangles are written straight into the panel's own array, which it reads when the
        // callback returns.
        m->GetSelectionRectArray(ScorePanel->SelectionRectArray());
        break;
    case spetRequestDrawForeGround:
        // The stored index is checked at each draw because an edit may have left fewer pages than
        // when it was stored. The frame is drawn first, so the symbols come on top of it.
        if (FEditMode == emPage && m->Page_CheckIndex(m->InternalStatus.CurrPageIndexForPageMode))
            ScorePanel->DrawPageFrameForPageMode(m->InternalStatus.CurrPageIndexForPageMode);
        OnScorePanelEvent_RequestDrawForeGround();
        break;
    case spetRequestDrawHighlight:
        m->Highlight_Update();
        break;
    case spetRequestDrawHighlightSymbolIndicator:
    case spetRequestDrawAWCoefLockedIndicator:
    case spetRequestDrawPageBreakMarker:
    case spetRequestDrawWithinSymbolEditStatusIndicator:
    case spetRequestDrawPlayingNote:
        OnScorePanelEvent_RequestDrawIndicator(AInfo->aType);
        break;
    case spetRequestWatch:
        // This request zooms about the mouse pointer, with the direction taken from the event.
        ViewCommands().Operation_ZoomAtCenter(AInfo->ChangeViewScaleLevel_bOut);
        break;
    default:
        break;
    }
}

void TFormVyx4Main::OnScorePanelEvent_BeforeDraw()
{
    TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!m)
        return;
    // Hands the view's geometry and its memory drawing surfaces to the model, which draws with
    // them in the requests that follow. This is repeated before each drawing because a compile may
    // have brought a new model that has none of it.
    m->PageRectArray_View = ScorePanel->PageRectArray();
    m->ViewPortArea = ScorePanel->GetWorldRect_Panel();
    m->ScoreArea = ScorePanel->GetWorldRect_PaintBox();
    m->MemoryGraphics = ScorePanel->GetMemGraphics();
    m->MemoryCanvas = ScorePanel->GetMemCanvas();
    m->ScorePanel = ScorePanel;
}

void TFormVyx4Main::OnScorePanelEvent_RequestDrawForeGround()
{
    if (TVyx4SimpleBuffer *m = GetSimpleBuffer())
        m->Draw_AllSymbols_ToDisplay_3();
}

void TFormVyx4Main::OnScorePanelEvent_RequestDrawIndicator(TVyx4ScorePanelEventType AType)
{
    TVyx4SimpleBuffer *m = GetSimpleBuffer();
    if (!m)
        return;
    // Each request draws one kind of mark over the score; the caller passes on just these five
    // types, and another one would draw nothing.
    switch (AType) {
    case spetRequestDrawHighlightSymbolIndicator: m->DrawHighlightSymbolIndicator(); break;
    case spetRequestDrawAWCoefLockedIndicator: m->DrawAWCoefLockedIndicator(); break;
    case spetRequestDrawPageBreakMarker: m->DrawPageBreakMarker(); break;
    case spetRequestDrawWithinSymbolEditStatusIndicator: m->DrawWithinSymbolEditStatusIndicator(); break;
    case spetRequestDrawPlayingNote: m->DrawPlayingNoteIndicator(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------
// The score text editor's callback

void TFormVyx4Main::ABCSynRichEditEventHandler(TQvABCSynRichEdit *, PABCSynRichEditEventInfo AInfo)
{
    if (!AInfo)
        return;
    switch (AInfo->aType) {
    case asreetSyntaxHighlightFinished:
        OnABCSynRichEditEvent_SyntaxHighlightFinished();
        break;
    case asreetKeyDown:
        OnABCSynRichEditEvent_KeyDown();
        break;
    case asreetSelectionChanged:
        OnABCSynRichEditEvent_SelectionChanged();
        break;
    default:
        break;
    }
}

void TFormVyx4Main::OnABCSynRichEditEvent_SelectionChanged()
{
    // Follows each move of the text caret. During an edit the length shown may still be the old
    // one, so DoRedraw runs the same update again after the compile.
    StatusBar().UpdateStatusBar_ABCInfo();
}
