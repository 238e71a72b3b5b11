/*
 * Builds the stepped number fields of option dialogs and draws score previews under temporary
 * options. A field's value lives in its label's text: a click parses it, steps and clamps it, and
 * writes it back before the caller's handler runs. A preview changes the process-wide options only
 * while a guard holds the saved copy.
 */
#include "tools/options/KvOptionControls.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"

#include <QLabel>

float KvOption_Clamp(float AValue, float AMin, float AMax)
{
    // With AMax 5, a value of 5.005 stays as it is, while 5.1 becomes 5.
    constexpr float Tolerance = 0.01f;
    if (AValue < AMin - Tolerance)
        return AMin;
    if (AValue > AMax + Tolerance)
        return AMax;
    return AValue;
}

void KvOptionValue::SetValue(float AValue) const
{
    TQvMyUtilsVCL::Label_SetValue(Label, AValue, Digits);
}

float KvOptionValue::Value(float AFallback) const
{
    return TQvMyUtilsVCL::Label_GetValue_Single(Label, AFallback);
}

bool KvOptionValue::Click(bool bUp) const
{
    float v = 0.0f;
    // Returning false here also keeps the caller's handler from running, as nothing changed.
    if (!Label || !TQvMyUtilsVCL::TryReadValue(Label->text(), v))
        return false;
    v += bUp ? Step : -Step;
    if (bBounded)
        v = KvOption_Clamp(v, Min, Max);
    SetValue(v);
    return true;
}

void KvOptionValue::SetEnabled(bool AValue) const
{
    for (QWidget *w : {static_cast<QWidget *>(Caption), static_cast<QWidget *>(Label), static_cast<QWidget *>(UpDown)})
        if (w)
            w->setEnabled(AValue);
}

KvOptionValue KvMakeOptionValue(QWidget *AParent, const QString &AName, const QString &ACaption, int ALeft,
                                int ATop, int ACaptionWidth, float AStep, int ADigits, bool bBounded, float AMin,
                                float AMax, const std::function<void()> &AOnClick)
{
    KvOptionValue r;
    r.Step = AStep;
    r.Digits = ADigits;
    r.bBounded = bBounded;
    r.Min = AMin;
    r.Max = AMax;
    r.Caption = new QLabel(ACaption, AParent);
    r.Caption->setGeometry(ALeft, ATop, ACaptionWidth, 22);
    r.Label = new QLabel(AParent);
    r.Label->setObjectName(AName);
    r.Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.Label->setFrameShape(QFrame::StyledPanel);
    r.Label->setGeometry(ALeft + ACaptionWidth, ATop, 56, 22);
    r.UpDown = new KvUpDown(AName + QStringLiteral("UpDown"), AParent);
    r.UpDown->setGeometry(ALeft + ACaptionWidth + 58, ATop, 18, 22);
    // The handler outlives this function, so it captures the struct by value. Changing Step or the
    // bounds in the returned struct later doesn't reach the clicks.
    const KvOptionValue copy = r;
    r.UpDown->OnClick = [copy, AOnClick](bool bUp) {
        if (copy.Click(bUp) && AOnClick)
            AOnClick();
    };
    return r;
}

KvDocOptionsPreviewGuard::KvDocOptionsPreviewGuard() : FSaved(DocOptions()) {}

KvDocOptionsPreviewGuard::~KvDocOptionsPreviewGuard()
{
    DocOptions() = FSaved;
}

void KvOption_DrawSnippetPreview(KvPictureBox *ABox, const std::function<void()> &AWriteKind,
                                 const QString &AVoiceText, const QString &ALyricsText, bool bLeftAlign)
{
    if (!ABox)
        return;
    ABox->Image.fill(0xFFFFFFFF);
    try {
        // Declared first, so destroyed last: the options come back after the measuring object is
        // gone, and before the catch block runs if something throws.
        const KvDocOptionsPreviewGuard guard;
        const TKvPreviewMeasuringGraphics measuring;
        if (AWriteKind)
            AWriteKind();
        HMI_DrawScoreSnippetToImage(&ABox->Image, AVoiceText, ALyricsText, false, nssNormal, bLeftAlign, 1.0f);
    } catch (...) {
        // Half a drawing would mislead: the box stays white and the dialog goes on.
        ABox->Image.fill(0xFFFFFFFF);
    }
    // Reached after success and failure alike, so the box is told of the white image too.
    ABox->Changed();
}
