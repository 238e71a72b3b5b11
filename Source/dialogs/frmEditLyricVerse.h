// The lyric-verse dialog: adds, changes or removes one paragraph of lyrics written in the
// lyric syntax, with its verse numbers, a locked lyric row, its start (measure and note),
// whether it occupies room and whether its words find their notes by themselves. The text
// tools tidy, bracket, copy and paste lyric text; the preview lays the verse under the
// notes of the current score from its start on.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"


class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

// ---- the text rules of the verse editor (pure)

// A code up to 32 other than CR and LF, no-break space or next-line.
bool LyricVerse_IsBlankChar(char16_t C);
// Leading blanks go, and every blank after a CJK character or a separator that is not
// inside a brace group; repeated until nothing more goes. With bRemoveFullWidthSpace every
// U+3000 goes first.
QString LyricVerse_Tidy(const QString &AText, bool bRemoveFullWidthSpace);
// The words alone: "_", "[", "]" deleted, "{", "}", "/" made blanks, then tidied.
QString LyricVerse_RemoveControlChars(const QString &AText);
// Tidied, then every "/" deleted; one after an ASCII letter leaves a blank.
QString LyricVerse_RemoveSlashes(const QString &AText);
// A pasted text tidied, with "，" after every non-empty line that ends without a pause mark.
QString LyricVerse_PunctuateForPaste(const QString &AText);
// Every run up to a separator (blank, U+FE3D, U+FE40, U+FE41), with the separators after
// it, braced; then the line's blanks removed. Line by line.
QString LyricVerse_TibetanProcess(const QString &AText);

struct TrecVyx4FormInfo_EditLyricVerse
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4LyricVerseInfo Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TVyx4FormEditLyricVerse : public KvModalForm
{
public:
    explicit TVyx4FormEditLyricVerse(QWidget *AParent = nullptr);

    QSpinBox *sedStartVerseNumber = nullptr;
    QSpinBox *sedVerseCount = nullptr;
    QCheckBox *cbShowVerseNumber = nullptr;
    QCheckBox *cbLockVertLocate = nullptr;
    KvNumField ledVertLocation_Locked;
    QGroupBox *gbStartPos = nullptr;
    QSpinBox *sedHorzLocation_MeasurePos = nullptr;
    QSpinBox *sedHorzLocation_NotePos = nullptr;
    QCheckBox *cbOcupy = nullptr;
    QCheckBox *cbAutoRightLocate = nullptr;
    QPlainTextEdit *memLyricsABCText = nullptr;
    QToolButton *sbtnProcessLyric = nullptr;
    QToolButton *sbtnSetLyricFont = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnSample = nullptr;
    QPushButton *btnPreview = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QMenu *PopupMenu_ProcessLyric = nullptr;
    QMenu *PopupMenu_LyricFont = nullptr;
    // The Tibetan processing item and its separator: built, hidden at creation.
    QAction *miTibetan = nullptr;
    QAction *miTibetanSeparator = nullptr;
    // The three font items, in the order fuLyric, fuLyricExtra1, fuLyricExtra2.
    QAction *miFont[3] = {nullptr, nullptr, nullptr};

    // A range of the text to select when the form shows (the lyric double-clicked).
    TQvRange FTextRange = TQvRange::Invalid();

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditLyricVerse &AInfo);
    void GetFormInfoFromHMI(TrecVyx4FormInfo_EditLyricVerse &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditLyricVerse &AInfo) { GetFormInfoFromHMI(AInfo); }
    // OK: the text tidied (wide blanks kept) and put back, then checked with messages.
    bool Check() override;
    bool Check(bool bShowMessage);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;
    void UpdatePreview();

    // The processing menu's actions.
    void SampleVerse();
    void RemoveAllControlChars();
    void RemoveSlashes();
    void RemoveBlanks();
    void WrapSelection(const QString &AOpen, const QString &AClose);
    void CopyText(bool bSelection);
    void PasteText(bool bSelection);
    void ToggleEditorFont();
    void ShowHelp();
    void ShowFontMessage();
    void TibetanProcess();
    void SetFontUsage(TVyx4FontUsage AUsage);

    static bool Execute(TrecVyx4FormInfo_EditLyricVerse &AInfo, const TQvRange &ATextRange)
    {
        return KvModalForm::Execute<TVyx4FormEditLyricVerse>(
            AInfo, [ATextRange](TVyx4FormEditLyricVerse &AForm) { AForm.FTextRange = ATextRange; });
    }

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void SetEditorText(const QString &AText);
    void StepVertLocation(bool bUp);
    void sedStartVerseNumberChange();
    void cbLockVertLocateClick();
};
