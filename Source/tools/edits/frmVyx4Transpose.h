// The transpose dialog ("移调"): a number of semitones that keeps the sound: the digits
// move by it and the key the other way. It shows the twelve notes from 1 of the middle
// octave before and after, and names the old key and the new.
#pragma once

#include "dialogs/KvModalForm.h"

#include <cstdint>

class KvPictureBox;
class QLabel;
class QPushButton;
class QSpinBox;

struct TrecVyx4FormInfo_Transpose
{
    int32_t Offset = 0; // semitones, -12..12
    int32_t OldKey = 0; // the score's first key in semitones, 0 = C

    void SetToDefault()
    {
        Offset = 0;
        OldKey = 0;
    }
};

// "C", "#C(bD)", "D" ... "B" of a key in semitones (any integer, taken modulo 12).
QString Transpose_KeyName(int32_t AKey);
// The twelve notes of the MIDI notes AFirstMidi .. AFirstMidi + 11, each as score text with
// the gap "{C:2.700}" after it.
QString Transpose_NotesABCText(int32_t AFirstMidi);

class TVyx4FormTranspose : public KvModalForm
{
public:
    explicit TVyx4FormTranspose(QWidget *AParent = nullptr);

    QSpinBox *sedTranspose = nullptr;
    QPushButton *btnToC = nullptr;
    QLabel *lblRemark = nullptr;
    KvPictureBox *imgOldNotes = nullptr;
    KvPictureBox *imgNewNotes = nullptr;

    int32_t FOldKey = 0;

    void SetHMIFromInfo(const TrecVyx4FormInfo_Transpose &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_Transpose &AInfo);
    void UpdateHMI();

    static bool Execute(TrecVyx4FormInfo_Transpose &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormTranspose>(AInfo);
    }
};
