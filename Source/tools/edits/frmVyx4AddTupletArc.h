// The tuplet dialog ("设置多连音"): the tuplet number and the duration lines of its notes
// over the selection, with the reference total duration and a preview of the selection as
// it would read with the tuplet applied. The record comes back with the default meter and
// text: only the two numbers are the dialog's answer.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "dialogs/KvModalForm.h"

#include <QString>

class KvPictureBox;
class QLabel;
class QSpinBox;

struct TrecVyx4FormInfo_AddTupletArc
{
    TrecVyx4Meter Meter;         // at the selection's start
    int32_t UnderlineCount = 1;  // 0..4
    int32_t TupletNumber = 3;    // 2..32
    QString ABCText;             // the selection's score text

    void SetToDefault();
};

class TVyx4FormAddTupletArc : public KvModalForm
{
public:
    explicit TVyx4FormAddTupletArc(QWidget *AParent = nullptr);

    QSpinBox *sedUnderlineCount = nullptr;
    QSpinBox *sedTupletNumber = nullptr;
    QLabel *lblTotalDuration = nullptr;
    QLabel *lblCurrMeter = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_AddTupletArc &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_AddTupletArc &AInfo);
    void UpdateTotalDurationAndPreview();

    // The total a tuplet of ATupletNumber notes with AUnderlineCount lines lasts, in
    // quarter notes (0 outside the tables); one and a half times as long under an eighth
    // denominator.
    static float GetTotalDuration(int32_t AUnderlineCount, int32_t ATupletNumber, const TrecVyx4Meter &AMeter);
    // The score text the preview draws: the selection with the tuplet applied.
    static QString PreviewText(const QString &AABCText, int32_t AUnderlineCount, int32_t ATupletNumber);

    static bool Execute(TrecVyx4FormInfo_AddTupletArc &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormAddTupletArc>(AInfo);
    }

private:
    QString FABCText;
    TrecVyx4Meter FMeter;
};
