// The document option dialogs, each opened on the sample document's options with a few
// values moved off their defaults so that the controls show them.
#include "KvDialogShot.h"

#include "tools/options/frmVyx4EditNoteFonts.h"
#include "tools/options/frmVyx4EditOptions_Accomp.h"
#include "tools/options/frmVyx4EditOptions_Arc.h"
#include "tools/options/frmVyx4EditOptions_Chord.h"
#include "tools/options/frmVyx4EditOptions_DrumPitchChar.h"
#include "tools/options/frmVyx4EditOptions_FitFactor.h"
#include "tools/options/frmVyx4EditOptions_Lyric.h"
#include "tools/options/frmVyx4EditOptions_VertSpacing.h"
#include "tools/options/frmVyx4SetupPaper.h"
#include "tools/options/frmVyx5EditOptions_CompoundMeter.h"

// Fills an options record, changes a few of its values and has the shared helper turn it into a
// dialog: the helper makes the form, passes it the record and returns it non-modal. A record gets
// its starting values in one of two ways, from its own SetToDefault or from a static InitInfo of
// the form class. Either way the changes come after that step, since it would otherwise write over
// them. The form type is named by the caller and the record type deduced, so the two must fit each
// other through SetHMIFromInfo.
template <class TForm, class TInfo>
static std::unique_ptr<QWidget> OptionSamples_Open(const TInfo &AInfo)
{
    auto form = std::make_unique<TForm>();
    form->SetHMIFromInfo(AInfo);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(EditOptions_FitFactor, "TVyx4FormEditOptions_FitFactor",
                     "fit factor dialog with the last page left unstretched")
{
    TrecVyx4DocOptionsParam_FitFactor info;
    // This record is the options structure itself, without a form record around it. The form class
    // therefore supplies the starting values, and the fields are set directly on info, not under
    // info.Value.
    TVyx4FormEditOptions_FitFactor::InitInfo(info);
    info.MaxFactorForFitWidth = 2.5f;
    info.bFitHeightForLastPage = false;
    return OptionSamples_Open<TVyx4FormEditOptions_FitFactor>(info);
}

KV_DIALOGSHOT_SAMPLE(EditOptions_SpecialMeter, "TVyx5FormEditOptions_SpecialMeter",
                     "special meter dialog grouping 3/8 by the dotted quarter")
{
    TrecVyx4FormInfo_EditOptions_SpecialMeter info;
    info.SetToDefault();
    // A 3/8 bar holds three eighths, which add up to one dotted quarter, so with this grouping the
    // whole bar is a single group.
    info.Value.bUCDVIs4thDotForMeter38 = true;
    return OptionSamples_Open<TVyx5FormEditOptions_SpecialMeter>(info);
}

KV_DIALOGSHOT_SAMPLE(EditOptions_VertSpacing, "TVyx4FormEditOptions_VertSpacing",
                     "vertical spacing dialog with a negative title gap")
{
    TrecVyx4FormInfo_EditOptions_VertSpacing info;
    info.SetToDefault();
    // The two gaps differ in sign: -0.25 needs the minus sign and two decimals to show in full,
    // 1.75 only the decimals.
    info.Value.VertSpacingParam.GapCoef_TitleBlock_Score = -0.25f;
    info.Value.VertSpacingParam.GapCoef_Lyric_Score = 1.75f;
    return OptionSamples_Open<TVyx4FormEditOptions_VertSpacing>(info);
}

KV_DIALOGSHOT_SAMPLE(EditOptions_Arc, "TVyx4FormEditOptions_Arc", "arc options dialog with flat stroked arcs")
{
    TrecVyx4FormInfo_EditOptions_Arc info;
    info.SetToDefault();
    info.Value.DefaultShape = assFlatStroke;
    info.Value.GapCoefY_Arcs = 0.5f;
    return OptionSamples_Open<TVyx4FormEditOptions_Arc>(info);
}

KV_DIALOGSHOT_SAMPLE(EditOptions_Lyric, "TVyx4FormEditOptions_Lyric", "lyric options dialog with wide English gaps")
{
    TrecVyx4FormInfo_EditOptions_Lyric info;
    info.SetToDefault();
    info.Value.GapBetweenEnglishLyrics = 2.5f;
    return OptionSamples_Open<TVyx4FormEditOptions_Lyric>(info);
}

KV_DIALOGSHOT_SAMPLE(EditOptions_Accomp, "TVyx4FormEditOptions_Accomp",
                     "accompaniment options dialog with zipped notes and broken underlines")
{
    TrecVyx4DocOptionsParam_Accomp info;
    TVyx4FormEditOptions_Accomp::InitInfo(info);
    info.NoteSubStyle = nssZip;
    info.bAccompMarkerBreakUnderline = true;
    return OptionSamples_Open<TVyx4FormEditOptions_Accomp>(info);
}

KV_DIALOGSHOT_SAMPLE(EditOptions_DrumPitchChar, "TVyx4FormEditOptions_DrumPitchChar",
                     "drum character options dialog with the music font's characters enlarged")
{
    TrecVyx4DocOptionsParam_DrumPitchChar info;
    TVyx4FormEditOptions_DrumPitchChar::InitInfo(info);
    // This is a factor, not a size: 1.5 makes the characters half as large again.
    info.CoreFont_Scale = 1.5f;
    return OptionSamples_Open<TVyx4FormEditOptions_DrumPitchChar>(info);
}

KV_DIALOGSHOT_SAMPLE(EditOptions_Chord, "TVyx4FormEditOptions_Chord",
                     "chord options dialog with shared lines and dots at the bottom")
{
    TrecVyx4FormInfo_EditOptions_Chord info;
    info.SetToDefault();
    // The style is set through a method, while the gap mode below is a plain field. This one value
    // covers both the lines and the dots of the chord.
    info.Value.SetChordRightDurationStyle(crdsAllCommon_AllBottom);
    info.Value.NoteSpacing.bGapMode = true;
    return OptionSamples_Open<TVyx4FormEditOptions_Chord>(info);
}

KV_DIALOGSHOT_SAMPLE(SetupPaper, "TVyx4FormSetupPaper", "paper dialog on an A3 landscape document")
{
    TVyx4FormEditOptions_SetupPaper info;
    info.SetToDefault();
    // A3 is 297 by 420 millimetres. Landscape comes from giving the longer side as the width; no
    // separate orientation is set here.
    info.Value.Width = 420.0f;
    info.Value.Height = 297.0f;
    info.Value.MarginLeft = 25.0f;
    return OptionSamples_Open<TVyx4FormSetupPaper>(info);
}

KV_DIALOGSHOT_SAMPLE(EditNoteFonts, "TVyx4FormEditNoteFonts", "note font dialog with the elegant face, wider digits")
{
    TrecVyx4FormInfo_EditNoteFonts info;
    info.SetToDefault();
    info.Value.Face = dfFace1;
    // At 1.0 the width and the height of a digit are equal.
    info.Value.WHRatio = 1.0f;
    return OptionSamples_Open<TVyx4FormEditNoteFonts>(info);
}
