// The drop-down menus of the tool-bar buttons and the click handlers of the standard-mode
// command buttons. Every item is a row of the action table (frmVyx4Main.Actions), laid out
// by its id; a row runs the handler of its menu with its own id, and the handler tells the
// item by that id. The meter buttons of the symbol bar run the meter items they repeat; the
// articulation, repeat-mark and dynamics buttons add their symbol through the member the
// items use. An id of no item of the handler does nothing and answers false.
//
// Help items show their lines (frmVyx4Main.DropdownMenus.HelpTexts.cpp) and never change
// the document; question items ask first, and only Yes runs the command.
#pragma once

#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

// The action table's ids (frmVyx4Main.Actions.h).
enum TVyx4MainAction : uint16_t;
enum TVyx4AttachmentsGroupItemType_Often : uint8_t;

class QAction;
class QActionGroup;
class QMenu;
class QObject;
class QWidget;

// One help or question text: the item (maCount for a tool button's text), its objectName,
// the box's title, whether it asks Yes/No, and its lines.
struct TrecVyx4DropdownHelpText
{
    TVyx4MainAction Item;
    const char *Name;
    const char16_t *Title;
    bool bQuestion;
    std::span<const char16_t *const> Lines;
};

// The nine switches of the system command that indents, adds a brace and part names and
// aligns the selected lines.
struct TrecVyx4BraceSwitches
{
    bool bVariant = false; // the variant command (the first six switches only)
    bool bProcessIndent = false;
    bool bProcessBrace = false;
    bool bProcessPartName = false;
    bool bProcessAlignLines = false;
    bool bShowMessageBeforeOperation = false;
    bool bShowMessageAfterOperation = false;
    bool bAddUndoItem = false;
    bool bNotRemove = false;
    bool bHide = false;
    bool operator==(const TrecVyx4BraceSwitches &) const = default;
};

class TFormVyx4Main_DropdownMenus : public KvMainConcern
{
public:
    explicit TFormVyx4Main_DropdownMenus(TFormVyx4Main &AForm);
    ~TFormVyx4Main_DropdownMenus();

    // --- the drop-down menus, made on first use from the action table's rows (owned by
    // the form). The tool bars attach them with setMenu.
    QMenu *DropdownMenu_Meters();
    QMenu *DropdownMenu_Barlines();
    QMenu *DropdownMenu_Notes();
    QMenu *DropdownMenu_GraceAndChord();
    QMenu *DropdownMenu_ArcAndFangiZi();
    QMenu *DropdownMenu_Lyric();
    QMenu *DropdownMenu_Text();
    QMenu *DropdownMenu_AttachBranch();
    QMenu *DropdownMenu_Brace();
    QMenu *DropdownMenu_Articulations();
    QMenu *DropdownMenu_Force();
    QMenu *DropdownMenu_AttachArc();
    QMenu *DropdownMenu_AttachFangZi();
    QMenu *DropdownMenu_AttachText();
    QMenu *DropdownMenu_AttachExtend();
    QMenu *DropdownMenu_HorzSpacingFavorite();
    QMenu *DropdownMenu_AdjustRightlineSpacing();
    QMenu *DropdownMenu_TitleBlock();
    QMenu *DropdownMenu_AdjustFontSize();
    // The coloured-display menu is the menus' own (also under the view menu).
    QMenu *DropdonwMenu_HighlightedModeGroup();
    // The drop-down of that objectName ("DropdownMenu_Notes" ...); nullptr when none.
    QMenu *MenuByName(const QString &AName);
    // Every drop-down's objectName, in the order above.
    static std::span<const char *const> MenuNames();

    // --- what the checked items choose for their buttons
    // The right-line gap the gap button adjusts: the checked item "增时线第4间隔" ...
    // "第8间隔" gives 3 ... 7; none checked gives 3.
    int32_t AdjustRightlineSpacing_Index() const;
    // The checked gap item, 0 ("第4间隔") ... 4; -1 when none is.
    int32_t AdjustRightlineSpacing_CheckedItem() const { return FRightlineGapItem; }
    // What the font-size button changes: 0 notes, 1 lyrics, 2 title block, 3 notes
    // (second way), the checked item of the font-size menu ("调整音符大小" at start).
    int32_t AdjustFontSize_Target() const { return FFontSizeTarget; }

    // --- the standard-mode command buttons (their rows call these)
    bool tbtnToolBarModeStandard_Buttons_SetDurationClick();
    // The rhythm button: the duration menu for one note, else the rhythm-pattern menu,
    // else its help lines.
    bool tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick();
    bool tbtnToolBarModeStandard_Buttons_AddOrRemoveArcClick();
    bool tbtnToolBarModeStandard_Buttons_AddOrRemoveTupletArcClick();
    bool tbtnToolBarModeStandard_Buttons_AddOrRemoveFangZiClick();
    // The buttons whose click drops their menu under them.
    bool tbtnToolBarModeStandard_Buttons_NotesClick();
    bool tbtnToolBarModeStandard_Buttons_GraceAndChordClick();
    bool tbtnToolBarModeStandard_Buttons_LyricsClick();
    bool tbtnToolBarModeStandard_Buttons_TextClick();
    bool tbtnToolBarModeStandard_Buttons_AttachBranchClick();

    // --- one handler per menu, given the item's id; another menu's item does nothing.
    bool DropdownMenu_MetersClick(TVyx4MainAction AItem);
    bool DropdownMenu_BarlinesClick(TVyx4MainAction AItem);
    bool DropdownMenu_NotesClick(TVyx4MainAction AItem);
    bool DropdownMenu_GranceAndChordClick(TVyx4MainAction AItem);
    bool DropdownMenu_ArcAndFangiZiClick(TVyx4MainAction AItem);
    bool mnuPopStandard_LyricClick(TVyx4MainAction AItem);
    bool DropdownMenu_TextClick(TVyx4MainAction AItem);
    bool DropdownMenu_AttachBranchClick(TVyx4MainAction AItem);
    bool DropdownMenu_BraceClick(TVyx4MainAction AItem);
    bool DropdownMenu_ArticulationsClick(TVyx4MainAction AItem);
    bool DropdownMenu_ForceClick(TVyx4MainAction AItem);
    bool DropdownMenu_AttachArcClick(TVyx4MainAction AItem);
    bool DropdownMenu_AttachFangZiClick(TVyx4MainAction AItem);
    bool DropdownMenu_AttachTextClick(TVyx4MainAction AItem);
    bool DropdownMenu_AttachExtendClick(TVyx4MainAction AItem);
    bool DropdownMenu_HorzSpacingFavoriteClick(TVyx4MainAction AItem);
    bool DropdownMenu_VertSpacingFavoriteClick(TVyx4MainAction AItem);
    bool DropdownMenu_AdjustRightlineSpacingClick(TVyx4MainAction AItem);
    bool DropdownMenu_TitleBlockClick(TVyx4MainAction AItem);
    bool DropdownMenu_AdjustFontSizeClick(TVyx4MainAction AItem);
    // The articulation, repeat-mark and dynamics symbol added to the highlighted note, as
    // the extend-mode bar's symbol buttons and the articulation and dynamics items add it.
    bool AddAttachOftenToHighlight(TVyx4AttachmentsGroupItemType_Often ASymbol);

    // --- the help and question texts
    static std::span<const TrecVyx4DropdownHelpText> HelpTexts();
    // The text of that item; nullptr when it has none.
    static const TrecVyx4DropdownHelpText *HelpText(TVyx4MainAction AItem);
    // The text of that objectName (a tool button's, or an item's as a dump names it);
    // nullptr when none.
    static const TrecVyx4DropdownHelpText *HelpText(const QString &AName);
    static QStringList HelpLines(const TrecVyx4DropdownHelpText &AText);
    // The help box of the item or the button of that name; false when it has no text.
    static bool ShowHelp(TVyx4MainAction AItem);
    static bool ShowHelp(const QString &AName);
    // The item's question; true only for Yes.
    static bool AskQuestion(TVyx4MainAction AItem);

    // The brace items' switches for the item and the shift state; false for an id of no
    // brace command item.
    static bool BraceSwitches(TVyx4MainAction AItem, TShiftState AShift, TrecVyx4BraceSwitches &ASwitches);

private:
    QMenu *FMenus[19] = {};
    int32_t FRightlineGapItem = -1;
    int32_t FFontSizeTarget = 0;
    QMenu *Menu(int AIndex);
    QMenu *BuildMenu(int AIndex);
    // The duration menu under the set-duration button.
    void PopupSetDurationMenuUnderButton();
    bool PopupUnderButton(QMenu *AMenu, const char *AButtonName);
    static bool ShowHelp(const TrecVyx4DropdownHelpText *AText);
};
