// The drop-down menus of the tool-bar buttons and the click handlers of the standard-mode
// command buttons. Every item is a row of the action table (frmVyx4Main.Actions); a row
// runs the handler of its menu with its own action as the sender, and the handler tells
// the item by the sender's objectName, so a tool-bar button of the same name (the meter,
// articulation and dynamics buttons) reaches the same branch. A sender of no item of the
// handler does nothing and answers false.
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

class QAction;
class QActionGroup;
class QMenu;
class QObject;
class QWidget;

// One help or question text: the item's objectName, the box's title, whether it asks
// Yes/No, and its lines.
struct TrecVyx4DropdownHelpText
{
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

    // --- one handler per menu. ASender is the item's action, or a tool-bar button (or its
    // action) named as the Part's buttons: the meter buttons of the standard-mode symbol
    // bar reach DropdownMenu_MetersClick, the articulation and repeat-mark buttons of the
    // extend-mode bar DropdownMenu_ArticulationsClick, its four dynamics buttons
    // DropdownMenu_ForceClick.
    bool DropdownMenu_MetersClick(const QObject *ASender);
    bool DropdownMenu_BarlinesClick(const QObject *ASender);
    bool DropdownMenu_NotesClick(const QObject *ASender);
    bool DropdownMenu_GranceAndChordClick(const QObject *ASender);
    bool DropdownMenu_ArcAndFangiZiClick(const QObject *ASender);
    bool mnuPopStandard_LyricClick(const QObject *ASender);
    bool DropdownMenu_TextClick(const QObject *ASender);
    bool DropdownMenu_AttachBranchClick(const QObject *ASender);
    bool DropdownMenu_BraceClick(const QObject *ASender);
    bool DropdownMenu_ArticulationsClick(const QObject *ASender);
    bool DropdownMenu_ForceClick(const QObject *ASender);
    bool DropdownMenu_AttachArcClick(const QObject *ASender);
    bool DropdownMenu_AttachFangZiClick(const QObject *ASender);
    bool DropdownMenu_AttachTextClick(const QObject *ASender);
    bool DropdownMenu_AttachExtendClick(const QObject *ASender);
    bool DropdownMenu_HorzSpacingFavoriteClick(const QObject *ASender);
    bool DropdownMenu_VertSpacingFavoriteClick(const QObject *ASender);
    bool DropdownMenu_AdjustRightlineSpacingClick(const QObject *ASender);
    bool DropdownMenu_TitleBlockClick(const QObject *ASender);
    bool DropdownMenu_AdjustFontSizeClick(const QObject *ASender);

    // --- the help and question texts
    static std::span<const TrecVyx4DropdownHelpText> HelpTexts();
    // The text of that item; nullptr when it has none.
    static const TrecVyx4DropdownHelpText *HelpText(const QString &AName);
    static QStringList HelpLines(const TrecVyx4DropdownHelpText &AText);
    // The item's help box; false when it has no text.
    static bool ShowHelp(const QString &AName);
    // The item's question; true only for Yes.
    static bool AskQuestion(const QString &AName);

    // The brace items' switches for the item and the shift state; false for a sender of
    // no brace command item.
    static bool BraceSwitches(const QString &AItemName, TShiftState AShift, TrecVyx4BraceSwitches &ASwitches);

private:
    QMenu *FMenus[19] = {};
    int32_t FRightlineGapItem = -1;
    int32_t FFontSizeTarget = 0;
    QMenu *Menu(int AIndex);
    QMenu *BuildMenu(int AIndex);
    // The duration menu under the set-duration button.
    void PopupSetDurationMenuUnderButton();
    bool PopupUnderButton(QMenu *AMenu, const char *AButtonName);
};
