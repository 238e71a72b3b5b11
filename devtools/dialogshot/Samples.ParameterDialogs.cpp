// The parameter dialogs of larger edits: accidental rewriting, inside-measure symbol,
// tuplet, general line, beam grouping, pitch selection, duration scaling, bar numbers and
// lyric lock, each opened on a sample record moved off its defaults.
#include "KvDialogShot.h"

#include "tools/windows/DataModule_ImageList.h"
#include "tools/edits/frmVyx4AddBarNumber.h"
#include "tools/edits/frmVyx4AddGeneralLineSymbol.h"
#include "tools/edits/frmVyx4AddInsideMeasureSymbol.h"
#include "tools/edits/frmVyx4AddTupletArc.h"
#include "tools/edits/frmVyx4SelectPitches.h"
#include "tools/edits/frmVyx4SetUnderlineGroup.h"
#include "tools/edits/frmVyx4SetupRewriteAccidentalAttr.h"
#include "tools/edits/frmVyx4ZoomDuration.h"
#include "tools/edits/frmVyx5SelectLyricLockMode.h"

// Each sample fills a record that ends up in ParamSamples_Open, which makes the form, lets it fill
// its controls and returns it non-modal. The caller names the form type and the record type is
// deduced, so a record can be whatever the form's SetHMIFromInfo accepts, down to the single byte
// of the duration sample. The tuplet samples load a score into the host first, and the pitch
// samples share ParamSamples_Pitches, which varies only the mode.
template <class TForm, class TInfo>
static std::unique_ptr<QWidget> ParamSamples_Open(const TInfo &AInfo)
{
    auto form = std::make_unique<TForm>();
    form->SetHMIFromInfo(AInfo);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(SetupRewriteAccidentalAttr, "TVyx4FormSetupRewriteAccidentalAttr",
                     "accidental rewriting with #1, b3 and b7 chosen")
{
    TrecVyx4RewriteAccidentAttr info;
    info.SetToDefault();
    // The place in the list decides which note is meant: the first entry gives #1, the second b3
    // and the last b7. The two between them are left as they are.
    info.Data = {aditSharp, aditFlat, aditNoChange, aditNoChange, aditFlat};
    return ParamSamples_Open<TVyx4FormSetupRewriteAccidentalAttr>(info);
}

KV_DIALOGSHOT_SAMPLE(AddInsideMeasureSymbol, "TVyx4FormAddInsideMeasureSymbol", "a multi-measure rest of 12 bars")
{
    TrecVyx4FormInfo_AddInsideMeasureSymbol info;
    info.SetToDefault();
    // The number of bars is passed as text. The type is not set, so the default one is what shows
    // as a multi-measure rest.
    info.AText = QStringLiteral("12");
    return ParamSamples_Open<TVyx4FormAddInsideMeasureSymbol>(info);
}

KV_DIALOGSHOT_SAMPLE(AddInsideMeasureSymbol_Repeat, "TVyx4FormAddInsideMeasureSymbol_Repeat", "a measure repeat")
{
    TrecVyx4FormInfo_AddInsideMeasureSymbol info;
    info.SetToDefault();
    // The type decides how the text is read: with 2 the symbol is a measure repeat, not a rest.
    info.AType = 2;
    info.AText = QStringLiteral("4");
    return ParamSamples_Open<TVyx4FormAddInsideMeasureSymbol>(info);
}

KV_DIALOGSHOT_SAMPLE(AddTupletArc, "TVyx4FormAddTupletArc", "a triplet of eighths over three quarters, score loaded")
{
    // The host gets its score before the form is made, so the score is already there while the
    // dialog is built and filled.
    KvDialogShot_HostFixture(QStringLiteral("two-pages.vyxabc"));
    TrecVyx4FormInfo_AddTupletArc info;
    info.SetToDefault();
    info.ABCText = QStringLiteral("1 2 3");
    return ParamSamples_Open<TVyx4FormAddTupletArc>(info);
}

KV_DIALOGSHOT_SAMPLE(AddTupletArc_68, "TVyx4FormAddTupletArc_68", "five sixteenths as a quintuplet in 6/8")
{
    KvDialogShot_HostFixture(QStringLiteral("two-pages.vyxabc"));
    TrecVyx4FormInfo_AddTupletArc info;
    info.SetToDefault();
    info.Meter = TrecVyx4Meter::Create(6, 8);
    info.TupletNumber = 5;
    // Each underline halves a quarter note: one gives an eighth, two a sixteenth. The tuplet
    // number 5 matches the five notes in the text below.
    info.UnderlineCount = 2;
    info.ABCText = QStringLiteral("5_ 6_ 5_ 3_ 2_");
    return ParamSamples_Open<TVyx4FormAddTupletArc>(info);
}

KV_DIALOGSHOT_SAMPLE(AddGeneralLineSymbol, "TVyx4FormAddGeneralLineSymbol", "a dashed box with 8va at the start")
{
    TrecVyx4FormInfo_AddGeneralLineSymbol info;
    info.SetToDefault();
    info.AType = gltDashedFangZi_Full;
    info.ALength = 30.0f;
    info.AText = QStringLiteral("8va");
    info.ATextPos = fztpStart;
    return ParamSamples_Open<TVyx4FormAddGeneralLineSymbol>(info);
}

KV_DIALOGSHOT_SAMPLE(AddGeneralLineSymbol_Wave, "TVyx4FormAddGeneralLineSymbol_Wave", "a wavy arrow turned by 15 degrees")
{
    TrecVyx4FormInfo_AddGeneralLineSymbol info;
    info.SetToDefault();
    info.AType = gltWaveline_Arrow;
    // Only the type and the angle are changed; length and text keep their defaults.
    info.ARotateAngle = 15.0f;
    return ParamSamples_Open<TVyx4FormAddGeneralLineSymbol>(info);
}

KV_DIALOGSHOT_SAMPLE(SetUnderlineGroup, "TFormVyx4SetUnderlineGroup", "beam grouping 7/8 (2+2+3)")
{
    TrecVyx4FormInfo_SetUnderlineGroup info;
    // The groups count eighths: 2 + 2 + 3 = 7 fills a 7/8 bar. The record is given the groups
    // alone, not the meter.
    info.AUnderlineGroup = {2, 2, 3};
    return ParamSamples_Open<TFormVyx4SetUnderlineGroup>(info);
}

KV_DIALOGSHOT_SAMPLE(SetUnderlineGroup_All4, "TFormVyx4SetUnderlineGroup_All4", "beam grouping in fours")
{
    TrecVyx4FormInfo_SetUnderlineGroup info;
    // The parentheses matter: this makes eight entries of 4, while braces would make a list of
    // just the two numbers 8 and 4.
    info.AUnderlineGroup = std::vector<int32_t>(8, 4);
    return ParamSamples_Open<TFormVyx4SetUnderlineGroup>(info);
}

// Opens the pitch dialog on the same main pitch and the same two chosen pitches for each mode, so
// that the pictures differ only by what the mode changes.
static std::unique_ptr<QWidget> ParamSamples_Pitches(TSelectPitchesMode AMode)
{
    // The initializer runs on the first call only and makes an image list when there is none yet.
    // It comes before the form is made, and the object is kept for the rest of the run.
    static TDataModule_ImageList *images = DataModule_ImageList() ? nullptr : new TDataModule_ImageList();
    (void)images;
    TrecVyx4FormInfo_SelectPitches info;
    info.SetToDefault();
    info.Mode = AMode;
    info.MainPitch.Initialize_ToNormalPitch(5, 0, 0);
    TrecVyx4Pitch p;
    p.Initialize_ToNormalPitch(1, 1, 0);
    Pitches_Add(info.NewPitches, p);
    // The same variable is set again for the second pitch: digit 3, one octave up, sharp, which is
    // the #3g of the chord sample; the first was 1g.
    p.Initialize_ToNormalPitch(3, 1, 1);
    Pitches_Add(info.NewPitches, p);
    // With equal lists the record describes a selection that has not been changed yet.
    info.OldPitches = info.NewPitches;
    return ParamSamples_Open<TVyx4FormSelectPitches>(info);
}

KV_DIALOGSHOT_SAMPLE(SelectPitches_Chord, "TVyx4FormSelectPitches", "chord pitches 1g #3g over 5")
{
    return ParamSamples_Pitches(spmChord);
}

KV_DIALOGSHOT_SAMPLE(SelectPitches_LeftGrace, "TVyx4FormSelectPitches_LeftGrace", "grace notes before 5")
{
    return ParamSamples_Pitches(spmLeftGrace);
}

KV_DIALOGSHOT_SAMPLE(SelectPitches_RightGrace, "TVyx4FormSelectPitches_RightGrace", "grace notes after 5")
{
    return ParamSamples_Pitches(spmRightGrace);
}

KV_DIALOGSHOT_SAMPLE(SelectPitches_Normal, "TVyx4FormSelectPitches_Normal", "a plain list of pitches")
{
    return ParamSamples_Pitches(spmNormal);
}

KV_DIALOGSHOT_SAMPLE(ZoomDuration, "TVyx4FormZoomDuration", "duration scaling set to halve")
{
    uint8_t info = TVyx4FormZoomDuration::Decrease;
    return ParamSamples_Open<TVyx4FormZoomDuration>(info);
}

KV_DIALOGSHOT_SAMPLE(AddBarNumber, "TVyx4FormAddBarNumber", "bar numbers from 7, three digits, an ellipse")
{
    TrecVyx4FormInfo_AddBarNumber info;
    TVyx4FormAddBarNumber::InitInfo(info);
    info.Mode.Start = 7;
    info.Style.DigitCount = 3;
    // Mode says where the numbers start, Style how they look; frame type 4 is the ellipse.
    info.Style.FrameType = 4;
    return ParamSamples_Open<TVyx4FormAddBarNumber>(info);
}

KV_DIALOGSHOT_SAMPLE(SelectLyricLockMode, "TVyx5FormSelectLyricLockMode", "lyric lock always on")
{
    TrecVyx4FormInfo_SelectLyricLockMode info;
    info.Value = llmYes;
    return ParamSamples_Open<TVyx5FormSelectLyricLockMode>(info);
}
