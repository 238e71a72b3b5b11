#include "shell/frmVyx4Main.DropdownMenus.h"

#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.h"

#include <QMenu>

namespace {

constexpr const char *DropdownMenus_Names[] = {
    "DropdownMenu_Meters",         "DropdownMenu_Barlines",         "DropdownMenu_Notes",
    "DropdownMenu_GraceAndChord",  "DropdownMenu_ArcAndFangiZi",    "DropdownMenu_Lyric",
    "DropdownMenu_Text",           "DropdownMenu_AttachBranch",     "DropdownMenu_Brace",
    "DropdownMenu_Articulations",  "DropdownMenu_Force",            "DropdownMenu_AttachArc",
    "DropdownMenu_AttachFangZi",   "DropdownMenu_AttachText",       "DropdownMenu_AttachExtend",
    "DropdownMenu_HorzSpacingFavorite", "DropdownMenu_AdjustRightlineSpacing", "DropdownMenu_TitleBlock",
    "DropdownMenu_AdjustFontSize",
};

} // namespace

TFormVyx4Main_DropdownMenus::TFormVyx4Main_DropdownMenus(TFormVyx4Main &AForm) : KvMainConcern(AForm) {}

TFormVyx4Main_DropdownMenus::~TFormVyx4Main_DropdownMenus() = default;

std::span<const char *const> TFormVyx4Main_DropdownMenus::MenuNames()
{
    return DropdownMenus_Names;
}

QMenu *TFormVyx4Main_DropdownMenus::Menu(int AIndex)
{
    if (AIndex < 0 || AIndex >= int(std::size(FMenus)))
        return nullptr;
    if (!FMenus[AIndex])
        FMenus[AIndex] = BuildMenu(AIndex);
    return FMenus[AIndex];
}

QMenu *TFormVyx4Main_DropdownMenus::BuildMenu(int AIndex)
{
    auto *menu = new QMenu(&Form);
    menu->setObjectName(QLatin1String(DropdownMenus_Names[AIndex]));
    return menu;
}

QMenu *TFormVyx4Main_DropdownMenus::MenuByName(const QString &AName)
{
    if (AName == QLatin1String("DropdonwMenu_HighlightedModeGroup"))
        return DropdonwMenu_HighlightedModeGroup();
    for (int i = 0; i < int(std::size(DropdownMenus_Names)); ++i)
        if (AName == QLatin1String(DropdownMenus_Names[i]))
            return Menu(i);
    return nullptr;
}

QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Meters() { return Menu(0); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Barlines() { return Menu(1); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Notes() { return Menu(2); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_GraceAndChord() { return Menu(3); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZi() { return Menu(4); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Lyric() { return Menu(5); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Text() { return Menu(6); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranch() { return Menu(7); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Brace() { return Menu(8); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Articulations() { return Menu(9); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Force() { return Menu(10); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArc() { return Menu(11); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZi() { return Menu(12); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachText() { return Menu(13); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtend() { return Menu(14); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavorite() { return Menu(15); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacing() { return Menu(16); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlock() { return Menu(17); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSize() { return Menu(18); }

QMenu *TFormVyx4Main_DropdownMenus::DropdonwMenu_HighlightedModeGroup()
{
    return Form.Menus().DropdonwMenu_HighlightedModeGroup();
}

int32_t TFormVyx4Main_DropdownMenus::AdjustRightlineSpacing_Index() const { return FRightlineGapItem < 0 ? 3 : FRightlineGapItem + 3; }

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_SetDurationClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveArcClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveTupletArcClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveFangZiClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_NotesClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_GraceAndChordClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_LyricsClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_TextClick() { return false; }
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AttachBranchClick() { return false; }

bool TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_BarlinesClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_ForceClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_VertSpacingFavoriteClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick(const QObject *) { return false; }
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick(const QObject *) { return false; }

const TrecVyx4DropdownHelpText *TFormVyx4Main_DropdownMenus::HelpText(const QString &) { return nullptr; }
QStringList TFormVyx4Main_DropdownMenus::HelpLines(const TrecVyx4DropdownHelpText &) { return {}; }
bool TFormVyx4Main_DropdownMenus::ShowHelp(const QString &) { return false; }
bool TFormVyx4Main_DropdownMenus::AskQuestion(const QString &) { return false; }
bool TFormVyx4Main_DropdownMenus::BraceSwitches(const QString &, TShiftState, TrecVyx4BraceSwitches &) { return false; }

void TFormVyx4Main_DropdownMenus::PopupSetDurationMenuUnderButton() {}
bool TFormVyx4Main_DropdownMenus::PopupUnderButton(QMenu *, const char *) { return false; }
