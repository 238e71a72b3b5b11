// The duration and pitch menus and the hide-level, note-to-drum, transpose and key-change
// dialogs, each with a preview worth looking at.
#include "KvDialogShot.h"

#include "tools/menus/Vyx4.Component.PopupMenu_SetDuration.h"
#include "tools/menus/Vyx4.SelectPitchMenu.h"
#include "tools/edits/frmVyx4AddKeyChange.h"
#include "tools/edits/frmVyx4ChangeNoteToDrum.h"
#include "tools/edits/frmVyx4EditHideLevel.h"
#include "tools/edits/frmVyx4Transpose.h"

// Builds two kinds of sample widget, menus made directly and dialogs filled from a record, and
// returns each for the tool to grab. The duration menus take their pitches in the constructor,
// made by NoteToolSamples_Pitch from a digit, an octave and an accidental. The dialogs are made by
// the sample itself and handed with their record to NoteToolSamples_Open, which fills the
// controls. That split lets a sample set fields on the form before the record is applied.
static TrecVyx4Pitch NoteToolSamples_Pitch(int ADigit, int AOctave, int AAccidental)
{
    TrecVyx4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    return p;
}

// Takes ownership of a form already made and gives it back as a QWidget pointer, so TForm must
// derive from QWidget. Both template types are deduced from the arguments.
template <class TForm, class TInfo>
static std::unique_ptr<QWidget> NoteToolSamples_Open(std::unique_ptr<TForm> AForm, const TInfo &AInfo)
{
    AForm->SetHMIFromInfo(AInfo);
    // Shown as a window of its own, not modal, so the tool can grab it.
    AForm->setWindowModality(Qt::NonModal);
    return AForm;
}

KV_DIALOGSHOT_SAMPLE(PopmenuSetDuration, "TVyxPopmenu_SetDuration", "the duration menu for the note 5")
{
    return std::make_unique<TVyxPopmenu_SetDuration>(nullptr, TVyx4Pitches{NoteToolSamples_Pitch(5, 0, 0)},
                                                     TVyx4DurationClickProc());
}

KV_DIALOGSHOT_SAMPLE(PopmenuSetDurationChord, "TVyxPopmenu_SetDuration_Chord",
                     "the duration menu for a chord of #1 (high) and 3: only the first pitch shows")
{
    // The arguments are digit, octave and accidental: (1, 1, 1) is the high #1 and (3, 0, 0) the
    // plain 3.
    return std::make_unique<TVyxPopmenu_SetDuration>(
        nullptr, TVyx4Pitches{NoteToolSamples_Pitch(1, 1, 1), NoteToolSamples_Pitch(3, 0, 0)}, TVyx4DurationClickProc());
}

KV_DIALOGSHOT_SAMPLE(SelectPitchMenu, "TVyx4SelectPitchMenu", "the pitch menu with its key labels")
{
    // The flag lives outside the menu object, so it is set before the constructor runs.
    SelectPitchMenu_bShowKeyLabels = true;
    return std::make_unique<TVyx4SelectPitchMenu>();
}

KV_DIALOGSHOT_SAMPLE(EditHideLevel, "TVyx4FormEditHideLevel", "hide-level dialog: only the durations kept")
{
    auto form = std::make_unique<TVyx4FormEditHideLevel>();
    TrecVyx4FormInfo_HideLevel info;
    info.Value = shlDurationExclude;
    return NoteToolSamples_Open(std::move(form), info);
}

KV_DIALOGSHOT_SAMPLE(ChangeNoteToDrum, "TVyx4FormChangeNoteToDrum", "note-to-drum dialog with the sample characters")
{
    auto form = std::make_unique<TVyx4FormChangeNoteToDrum>();
    TrecVyx4FormInfo_ChangeNoteToDrum info;
    info.SetToDefault();
    info.ABCText_Voice = QStringLiteral("5 3_5_ 6 1g_6_ | 5 5_3_ 2 - | 3 2_3_ 5 6_1g_ | 5 - - 0 |");
    info.NoteOffset_FullBeat = 1;
    info.Value = QStringLiteral("仓台乙//台0X");
    // The form has its own fields for the voice, the offset and the meter beside the record. They
    // are set first, so they are in place when SetHMIFromInfo runs.
    form->FABCText_Voice = info.ABCText_Voice;
    form->FNoteOffset_FullBeat = info.NoteOffset_FullBeat;
    form->FInitMeter_FullBeat = info.InitMeter_FullBeat;
    return NoteToolSamples_Open(std::move(form), info);
}

KV_DIALOGSHOT_SAMPLE(Transpose, "TVyx4FormTranspose", "transpose dialog: key D, two semitones up to C")
{
    auto form = std::make_unique<TVyx4FormTranspose>();
    TrecVyx4FormInfo_Transpose info;
    info.OldKey = 2;
    info.Offset = 2;
    return NoteToolSamples_Open(std::move(form), info);
}

KV_DIALOGSHOT_SAMPLE(AddKeyChange, "TVyx4FormAddKeyChange", "key-change dialog: to D with the remark 1 = 5")
{
    auto form = std::make_unique<TVyx4FormAddKeyChange>();
    TrecVyx4FormInfo_AddKeyChange info;
    info.SetToDefault();
    info.NewKey = 3;
    info.bIncludeNoteRemark = true;
    info.NextNote = 11;
    return NoteToolSamples_Open(std::move(form), info);
}
