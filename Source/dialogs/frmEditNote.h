// The note dialog edits one note through its score text: the pitch, accidental, octave,
// duration and drum-character controls rewrite only the pitches-to-duration part of the
// text, so grace notes, articulations, arcs and control options around it survive. Its
// advanced page edits the whole text and checks it is one note.
#pragma once

#include "core/Vyx4.Basic.Common.Notes.h"
#include "dialogs/KvModalForm.h"

class KvPictureBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

// The text with its pitches-to-duration part (the pitches alone without a duration)
// replaced by the note's text; false, and AResult untouched, when AText is no note.
bool NoteText_ReplacePureNote(const QString &AText, const TrecVyx4MusicPureNote &ANote, QString &AResult);
// The whole text is one note token (blanks after it allowed).
bool NoteText_IsOneNote(const QString &AText);

struct TrecVyx4FormInfo_EditNote_Value
{
    QString ABCText = QStringLiteral("1");
    void SetToDefault() { ABCText = QStringLiteral("1"); }
};

struct TrecVyx4FormInfo_EditNote
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4FormInfo_EditNote_Value Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

struct TrecVyx4FormInfo_EditNote_Advanced
{
    QString ABCText;
};

class TVyx4FormEditNote_Advanced : public KvModalForm
{
public:
    explicit TVyx4FormEditNote_Advanced(QWidget *AParent = nullptr);

    QLineEdit *ledABCText = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditNote_Advanced &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditNote_Advanced &AInfo);
    bool Check() override;

    static bool Execute(TrecVyx4FormInfo_EditNote_Advanced &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditNote_Advanced>(AInfo);
    }
};

class TVyx4FormEditNote : public KvModalForm
{
public:
    explicit TVyx4FormEditNote(QWidget *AParent = nullptr);

    QGroupBox *gbPureNoteInfo = nullptr;
    QComboBox *cbbDigit = nullptr;
    QLabel *lblAccidental = nullptr;
    QComboBox *cbbAccidental = nullptr;
    QLabel *lblOctave = nullptr;
    QSpinBox *sedOctave = nullptr;
    QComboBox *cbbDuration = nullptr;
    QLineEdit *ledDrumChar = nullptr;
    QLabel *lblFont = nullptr;
    QComboBox *cbbFont = nullptr;
    QLabel *lblABCText = nullptr;
    QPushButton *btnAdvanced = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditNote &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditNote &AInfo);
    void UpdatePreview();
    void btnAdvancedClick();

    static bool Execute(TrecVyx4FormInfo_EditNote &AInfo) { return KvModalForm::Execute<TVyx4FormEditNote>(AInfo); }

private:
    bool FLoading = false;
    void LoadControlsFromText(const QString &AText);
    void ApplyEnableRule();
    void RewriteText();
};
