// What the document option dialogs share: a value shown in a label beside an up/down pair
// (fixed decimals, a step, optional bounds), and the guard a preview draws under.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"

#include <QString>

#include <functional>

class KvPictureBox;
class KvUpDown;
class QLabel;
class QWidget;

// A label holding "%.Nf" (the user's separator) and its up/down pair. A click adds or
// subtracts Step and clamps to [Min, Max] when bBounded; a value within 0.01 past a bound
// is left as it is, so a bound written with float error still shows.
struct KvOptionValue
{
    QLabel *Caption = nullptr;
    QLabel *Label = nullptr;
    KvUpDown *UpDown = nullptr;
    float Step = 0.1f;
    int Digits = 2;
    bool bBounded = false;
    float Min = 0.0f;
    float Max = 0.0f;

    void SetValue(float AValue) const;
    // The label's value; AFallback when it does not read as a number.
    float Value(float AFallback = 0.0f) const;
    // One click: the new value written back; false when the label held no number.
    bool Click(bool bUp) const;
    void SetEnabled(bool AValue) const;
};

// The value's clamp on its own: more than 0.01 below AMin gives AMin, more than 0.01
// above AMax gives AMax.
float KvOption_Clamp(float AValue, float AMin, float AMax);

// Label AName (a caption ACaption left of it) and up/down AName + "UpDown" at (ALeft, ATop).
// AOnClick runs after each click has written the new value.
KvOptionValue KvMakeOptionValue(QWidget *AParent, const QString &AName, const QString &ACaption, int ALeft,
                                int ATop, int ACaptionWidth, float AStep, int ADigits, bool bBounded, float AMin,
                                float AMax, const std::function<void()> &AOnClick);

// Saves the whole process-wide document options and puts them back when it ends, however
// the drawing between ends: a preview writes its kind into DocOptions() under it.
class KvDocOptionsPreviewGuard
{
public:
    KvDocOptionsPreviewGuard();
    ~KvDocOptionsPreviewGuard();
    KvDocOptionsPreviewGuard(const KvDocOptionsPreviewGuard &) = delete;
    KvDocOptionsPreviewGuard &operator=(const KvDocOptionsPreviewGuard &) = delete;

private:
    TrecVyx4DocOptions FSaved;
};

// A preview of an option kind: the box cleared to white, AWriteKind writes the dialog's
// value of its kind into DocOptions() under a KvDocOptionsPreviewGuard, the score text is
// drawn at scale 1 (left edge at x 5 when bLeftAlign, else centred) and the options are put
// back. A write or a drawing that throws leaves the box white and the options as they were.
void KvOption_DrawSnippetPreview(KvPictureBox *ABox, const std::function<void()> &AWriteKind,
                                 const QString &AVoiceText, const QString &ALyricsText, bool bLeftAlign);
