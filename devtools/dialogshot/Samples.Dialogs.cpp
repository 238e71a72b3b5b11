// The symbol dialogs, each opened on a record that shows its controls and preview.
#include "KvDialogShot.h"

#include "dialogs/frmVyx4EditAccompMarker.h"
#include "dialogs/frmVyx4EditArc.h"
#include "dialogs/frmVyx4EditArticulation.h"
#include "dialogs/frmVyx4EditAttachArc.h"
#include "dialogs/frmVyx4EditAttachDynamic.h"
#include "dialogs/frmVyx4EditAttachFangZi.h"
#include "dialogs/frmVyx4EditAttachOften.h"
#include "dialogs/frmVyx4EditBarline.h"
#include "dialogs/frmVyx4EditMeter.h"

// TForm appears only in the body, so callers name it, while TInfo is deduced from the argument.
// TForm must be a QWidget with an FEditType member and a SetHMIFromInfo that takes the record.
template <class TForm, class TInfo>
static std::unique_ptr<QWidget> DialogSamples_Open(const TInfo &AInfo)
{
    auto form = std::make_unique<TForm>();
    // Set before SetHMIFromInfo, so that the form already knows whether it inserts or changes when
    // its controls are filled.
    form->FEditType = AInfo.EditType;
    form->SetHMIFromInfo(AInfo);
    // Shown as a window of its own, not modal, so the tool can grab it.
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(EditBarline, "TVyx4FormEditBarline", "barline dialog changing a final barline")
{
    TrecVyx4FormInfo_EditBarline info;
    info.SetToDefault();
    // Replaces the edit type that SetToDefault left. Samples that open a dialog for inserting or
    // adding, such as EditMeter, leave out this line.
    info.EditType = setChange;
    info.Value.BarlineStyle = blsRepeatEnd;
    return DialogSamples_Open<TVyx4FormEditBarline>(info);
}

KV_DIALOGSHOT_SAMPLE(EditMeter, "TVyx4FormEditMeter", "meter dialog inserting 6/8")
{
    TrecVyx4FormInfo_EditMeter info;
    info.SetToDefault();
    // Beats come first, then the beat unit: Create(6, 8) is 6/8.
    info.Value.Meter = TrecVyx4Meter::Create(6, 8);
    return DialogSamples_Open<TVyx4FormEditMeter>(info);
}

KV_DIALOGSHOT_SAMPLE(EditAccompMarker, "TVyx4FormEditAccompMarker", "accompaniment-marker dialog on an end marker")
{
    TrecVyx4FormInfo_EditAccompMarker info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.aType = sctEnd;
    return DialogSamples_Open<TVyx4FormEditAccompMarker>(info);
}

KV_DIALOGSHOT_SAMPLE(EditArticulation, "TVyx4FormEditArticulation", "articulation dialog changing a fermata")
{
    TrecVyx4FormInfo_EditArticulation info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.Articulation = mfsaYanYin;
    return DialogSamples_Open<TVyx4FormEditArticulation>(info);
}

KV_DIALOGSHOT_SAMPLE(EditArc, "TVyx4FormEditArc", "arc dialog on a triplet arc with arrow and a forced offset")
{
    // This record keeps its values in ArcABCInfo, not in Value as the other dialogs here do.
    // EditType stays as SetToDefault left it.
    TrecVyx4FormInfo_EditArc info;
    info.SetToDefault();
    info.ArcABCInfo.TupletNumber = 3;
    info.ArcABCInfo.ArrowStyle = aasArrow;
    info.ArcABCInfo.ExtraVertOffsetCoef = -1.5f;
    return DialogSamples_Open<TVyx4FormEditArc>(info);
}

KV_DIALOGSHOT_SAMPLE(EditAttachArc, "TVyx4FormEditAttachArc", "special arc dialog on a whole 25 mm arc")
{
    TrecVyx4FormInfo_EditAttachments info;
    // The attachment dialogs share one record type, so the SetToDefaultForAdd call has to match
    // both the form opened and the part of Value filled in. It prepares for adding, hence the edit
    // type is changed after it, not before.
    info.SetToDefaultForAddArc();
    info.EditType = setChange;
    info.Value.Arc.Length_Full = 25.0f;
    info.Value.Arc.TupletNumber = 3;
    return DialogSamples_Open<TVyx4FormEditAttachArc>(info);
}

KV_DIALOGSHOT_SAMPLE(EditAttachFangZi, "TVyx4FormEditAttachFangZi", "special volta dialog on a left half volta \"1,2.\"")
{
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddFangZi();
    info.EditType = setChange;
    info.Value.FangZi.ContinueStyle = lscsLeft;
    info.Value.FangZi.bAutoAlign = false;
    info.Value.FangZi.Length = 40.0f;
    // The text is converted twice: AttachFangZi_TextToRecord turns what a user would type into the
    // form the record keeps, and CharArray1_FromString then packs that into the record's character
    // array.
    info.Value.FangZi.Text_ABC = CharArray1_FromString(AttachFangZi_TextToRecord(QStringLiteral("1,2.")));
    return DialogSamples_Open<TVyx4FormEditAttachFangZi>(info);
}

KV_DIALOGSHOT_SAMPLE(EditAttachDynamic, "TVyx4FormEditAttachDynamic", "hairpin dialog adding a blue diminuendo")
{
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddDynamic();
    info.Value.ADynamic.bJianRuo = true;
    // Automatic colour is turned off along with setting Color, so that the blue below is the
    // record's own choice. 0xFF0000FF is opaque, with red and green at 0 and blue at 255.
    info.Value.ADynamic.bAutoColor = false;
    info.Value.ADynamic.Color = 0xFF0000FF;
    return DialogSamples_Open<TVyx4FormEditAttachDynamic>(info);
}

KV_DIALOGSHOT_SAMPLE(EditAttachOften, "TVyx4FormEditAttachOften", "often-used mark dialog on a segno")
{
    TrecVyx4FormInfo_EditAttachments info;
    // The mark is chosen by the argument, so nothing in Value needs to be filled in afterwards.
    info.SetToDefaultForAddOften(agitoRepeat_Segno);
    info.EditType = setChange;
    return DialogSamples_Open<TVyx4FormEditAttachOften>(info);
}
