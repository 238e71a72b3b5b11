// TFormVyx4Main: the main window, its form and its view-state core.
//
// The form is a work area of two tab pages: the score view (page 0) and the score text
// (page 1). The core holds what every concern of the window shares: the access to the
// current score model, the road from a text change to the picture (Redraw, DoRedraw,
// Redraw_Fast), the caret, the edit mode, the undo snapshots and the answers to the
// callbacks of the score view and the score text editor.
//
// Every other concern of the window (files, view commands, keys, mouse, menus, status
// bar ...) is a class of its own in frmVyx4Main.<Concern>.{h,cpp}, owned by the form and
// reached through one accessor; it talks to this public core, never to another
// concern's insides. The score model is replaced by every compile: ask GetSimpleBuffer
// again after each redraw instead of keeping the pointer.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "document/Vyx4.Document.h"
#include "editing/Vyx4.UndoRedo.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "controls/Vyx4.Component.ABCSynRichEdit.h"
#include "controls/Vyx4.Component.ScorePanel.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <memory>

class QTabWidget;
class KvMainKeyRouter;
class TFormVyx4Main_DialogHost;
class TFormVyx4Main_Actions;
class TFormVyx4Main_AutoSave;
class TFormVyx4Main_Files;
class TFormVyx4Main_Keys;
class TFormVyx4Main_Lifecycle;
class TFormVyx4Main_Menus;
class TFormVyx4Main_DropdownMenus;
class TFormVyx4Main_Messages;
class TFormVyx4Main_Mouse;
class TFormVyx4Main_OperationPanel;
class TFormVyx4Main_PrintExport;
class TFormVyx4Main_StatusBar;
class TFormVyx4Main_ToolButtons;
class TFormVyx4Main_Tools;
class TFormVyx4Main_ViewCommands;
// the score-changing commands
class TFormVyx4Main_Commands;
// the internal clipboards and their exchange between running copies
class TFormVyx4Main_Clipboard;

class TFormVyx4Main : public QMainWindow
{
public:
    // Typing of grace notes and chords: a one-key prefix of standard mode.
    enum TVyx4QuickStatus : uint8_t { qsNormal, gsGrace, gsChord };

    static constexpr int ProfileTimer = 0;
    // The snapshots of the undo ring made for every loaded document.
    static constexpr int32_t UndoRedoSlotCount = 30;
    // The tab pages of the work area.
    static constexpr int TabIndexScore = 0;
    static constexpr int TabIndexABCText = 1;

    explicit TFormVyx4Main(QWidget *AParent = nullptr);
    ~TFormVyx4Main() override;
    TFormVyx4Main(const TFormVyx4Main &) = delete;
    TFormVyx4Main &operator=(const TFormVyx4Main &) = delete;

    // --- the form's controls
    QTabWidget *PageControlWorkArea = nullptr;
    QWidget *TabSheetScore = nullptr;
    QWidget *TabSheetABCText = nullptr;
    TQvScorePanel *ScorePanel = nullptr;
    TQvABCSynRichEdit *ABCSynRichEdit = nullptr;

    // The open document: its text, parsed text and model. The text editor shows it.
    TVyx4Document &Document() const { return *FDocument; }

    // --- the concerns
    // The action table: the QActions through which menus, buttons and keys run commands.
    TFormVyx4Main_Actions &Actions() const { return *FActions; }
    TFormVyx4Main_AutoSave &AutoSave() const { return *FAutoSave; }
    TFormVyx4Main_Files &Files() const { return *FFiles; }
    TFormVyx4Main_Keys &Keys() const { return *FKeys; }
    TFormVyx4Main_Lifecycle &Lifecycle() const { return *FLifecycle; }
    TFormVyx4Main_Menus &Menus() const { return *FMenus; }
    // The tool-bar buttons' drop-down menus and the standard-mode command buttons' clicks.
    TFormVyx4Main_DropdownMenus &DropdownMenus() const { return *FDropdownMenus; }
    // The messages of the tool windows and the services they call.
    TFormVyx4Main_Messages &Messages() const { return *FMessages; }
    TFormVyx4Main_Mouse &Mouse() const { return *FMouse; }
    // The panel beside the work area: operating instructions and health checkup.
    TFormVyx4Main_OperationPanel &OperationPanel() const { return *FOperationPanel; }
    // Printing, page set-up, the exports and part extraction.
    TFormVyx4Main_PrintExport &PrintExport() const { return *FPrintExport; }
    TFormVyx4Main_StatusBar &StatusBar() const { return *FStatusBar; }
    TFormVyx4Main_ToolButtons &ToolButtons() const { return *FToolButtons; }
    TFormVyx4Main_Tools &Tools() const { return *FTools; }
    TFormVyx4Main_ViewCommands &ViewCommands() const { return *FViewCommands; }
    // The commands that change the score text (commands/frmVyx4Main.Commands.h).
    TFormVyx4Main_Commands &Commands() const { return *FCommands; }
    // The clipboard commands (commands/frmVyx4Main.Clipboard.h).
    TFormVyx4Main_Clipboard &Clipboard() const { return *FClipboard; }

    // --- fields shared by the concerns
    TrecVyx4UndoRedoItem FUndoRedoItem;                  // spare snapshot record
    std::unique_ptr<TVyx4UndoRedoBuffer> FUndoRedoBuffer; // none before the first load
    TrecVyx4BufferPos CurrBufferPos;                     // the last hit-test result
    QString FileNameOpened;                              // empty for a new document
    bool FbQuickChordStatus = false;
    TVyx4QuickStatus FQuickStatus = qsNormal;

    // --- model access. Without a model the getters give the records' defaults and the
    // setters do nothing.
    TVyx4SimpleBuffer *GetSimpleBuffer() const;
    bool GetCompiled() const;
    // Compiles the text into a new model: coloured and read-only (true) or plain and
    // editable (false).
    void SetCompiled(bool Value);
    bool Compiled() const { return GetCompiled(); }
    TrecVyx4Selection GetSelection() const;
    void SetSelection(const TrecVyx4Selection &Value);
    TrecVyx4Highlight GetHighlight() const;
    void SetHighlight(const TrecVyx4Highlight &Value);
    TrecVyx4WithinSymbolEditStatusInfo GetWithinSymbolEditStatusInfo() const;
    void SetWithinSymbolEditStatusInfo(const TrecVyx4WithinSymbolEditStatusInfo &Value);
    TrecVyx4CaretPos_Index GetCaretPos() const;
    // Collapses the selection to one caret, held inside the document.
    void SetCaretPos(const TrecVyx4CaretPos_Index &Value);
    bool GetCaretShow() const;
    bool CaretShow() const { return GetCaretShow(); }
    int32_t GetCurrentBasicIndex() const;
    bool PageControlIsABCText() const;

    // --- the redraw road
    // After every change of the text: compile, lay out, repaint; the play options survive.
    void Redraw(bool bScrollToCaretVisible);
    void DoRedraw(bool bCompiled, bool bScrollToCaretVisible);
    // After changes of caret, selection, highlight, display options and edit mode.
    void Redraw_Fast(bool bScrollToCaretVisible);
    // Moves the caret (and scrolls to it) without compiling or repainting the score.
    void SetCaret(bool bScrollToCaretVisible);
    // True when the view must scroll to show the caret; NewViewLocation is where.
    bool _SetCaretInfo(bool bScrollToCaretVisible, bool bOnlyCalc, TGPPointF &NewViewLocation,
                       TrecVyx4CaretPos_PtAndSize &NewCaretPos_PtAndSize, bool &bShowCaret);
    void SetupCaretPos(const TrecVyx4CaretPos_Index &NewPos, bool bScrollToCaretVisible, bool bForChangeSelection);

    // --- the edit mode
    TVyx4EditMode EditMode() const { return FEditMode; }
    void SetEditMode(TVyx4EditMode Value);

    // --- undo
    // One snapshot of the text of the last compile with the model's editing status.
    void UndoRedo_AddItem();
    void UndoRedo_Execute(const TrecVyx4UndoRedoItem &AItem);
    void UndoRedoEventHandler(TVyx4UndoRedoBuffer *Sender, const TrecVyx4UndoRedoItem *APUndoRedoItem);

    // --- the score view's callback
    void ScorePanelEventHandler(TQvScorePanel *Sender, PScorePanelEventInfo AInfo);
    void OnScorePanelEvent_BeforeDraw();
    void OnScorePanelEvent_RequestDrawForeGround();
    void OnScorePanelEvent_RequestDrawIndicator(TVyx4ScorePanelEventType AType);

    // --- the score text editor's callback
    void ABCSynRichEditEventHandler(TQvABCSynRichEdit *Sender, PABCSynRichEditEventInfo AInfo);
    void OnABCSynRichEditEvent_SyntaxHighlightFinished() {}
    void OnABCSynRichEditEvent_KeyDown() {}
    void OnABCSynRichEditEvent_SelectionChanged();

    // --- posted messages (platform/shell/Messages)
    // 1121: the duration pop-up menu at the caret or selection.
    void OnMyMsg_SetDuration();
    // 1122: toggles the rhythm pattern of the caret or selection.
    void OnMyMsg_SetDVGroup();

    // Whether the text tab shows the plain text the user may type in.
    bool FreeTextEditing() const { return FbFreeTextEditing; }

protected:
    bool event(QEvent *AEvent) override;

private:
    TVyx4EditMode FEditMode = emStandard;
    // The paper size the page background image was last made for; none yet.
    TGPSizeF FPaperSizeOfPageBkGndImage{-1.0f, -1.0f};
    bool FbFreeTextEditing = false;

    // Made first and freed last: the text editor and every concern may reach it.
    std::unique_ptr<TVyx4Document> FDocument = std::make_unique<TVyx4Document>();
    std::unique_ptr<TFormVyx4Main_Files> FFiles;
    std::unique_ptr<TFormVyx4Main_AutoSave> FAutoSave;
    std::unique_ptr<TFormVyx4Main_Keys> FKeys;
    std::unique_ptr<TFormVyx4Main_Menus> FMenus;
    std::unique_ptr<TFormVyx4Main_DropdownMenus> FDropdownMenus;
    std::unique_ptr<TFormVyx4Main_Messages> FMessages;
    std::unique_ptr<TFormVyx4Main_Mouse> FMouse;
    std::unique_ptr<TFormVyx4Main_OperationPanel> FOperationPanel;
    std::unique_ptr<TFormVyx4Main_PrintExport> FPrintExport;
    std::unique_ptr<TFormVyx4Main_StatusBar> FStatusBar;
    std::unique_ptr<TFormVyx4Main_ToolButtons> FToolButtons;
    std::unique_ptr<TFormVyx4Main_Tools> FTools;
    std::unique_ptr<TFormVyx4Main_ViewCommands> FViewCommands;
    std::unique_ptr<TFormVyx4Main_Commands> FCommands;
    std::unique_ptr<TFormVyx4Main_Clipboard> FClipboard;
    std::unique_ptr<TFormVyx4Main_Actions> FActions;
    std::unique_ptr<KvMainKeyRouter> FKeyRouter;
    // What dialogs and tool windows get from this window, installed while it lives.
    std::unique_ptr<TFormVyx4Main_DialogHost> FDialogHost;
    // Last, so that it goes first: what it frees on destruction outlives nothing else.
    std::unique_ptr<TFormVyx4Main_Lifecycle> FLifecycle;

    // The typing in the text tab becomes one undo step when it changed the text.
    void UndoRedo_AddItemForTypedText();
};
