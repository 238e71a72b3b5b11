// The note-to-drum dialog ("转换为锣鼓经"): a string of percussion characters, one a note
// ("/" skips a note, "0" makes a rest), with a preview of the notes it would turn into.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "dialogs/KvModalForm.h"

class KvPictureBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

struct TrecVyx4FormInfo_ChangeNoteToDrum
{
    QString Value;                 // the percussion characters
    QString ABCText_Voice;         // the notes, from one on a full beat
    int32_t NoteOffset_FullBeat = 0; // notes between that one and the first to convert
    TrecVyx4Meter InitMeter_FullBeat;
    int32_t InitBeatPos_8thCount_FullBeat = 0;

    void SetToDefault()
    {
        Value.clear();
        ABCText_Voice.clear();
        NoteOffset_FullBeat = 0;
        InitMeter_FullBeat.SetToDefault();
        InitBeatPos_8thCount_FullBeat = 0;
    }
};

class TVyx4FormChangeNoteToDrum : public KvModalForm
{
public:
    explicit TVyx4FormChangeNoteToDrum(QWidget *AParent = nullptr);

    QComboBox *cbbDrumStr = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPlainTextEdit *memRemark = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnSample = nullptr;

    // What the preview draws, kept from the record by Execute.
    QString FABCText_Voice;
    int32_t FNoteOffset_FullBeat = 0;
    TrecVyx4Meter FInitMeter_FullBeat;
    int32_t FInitBeatPos_8thCount_FullBeat = 0;

    void SetHMIFromInfo(const TrecVyx4FormInfo_ChangeNoteToDrum &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_ChangeNoteToDrum &AInfo);
    // The voice text the preview shows: the notes with the characters put in.
    QString PreviewABCText() const;
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_ChangeNoteToDrum &AInfo);
};
