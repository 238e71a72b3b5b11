// The extend-symbol picker: the extend-symbol groups as pages of character buttons; a
// click writes the character's code ("\xe123") into the edit and previews it. The extend
// dialog opens it for its code; the main window opens it directly for a quick insert and
// for the commands that need a character of the music font.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"

#include <QString>

class QGroupBox;
class QLineEdit;
class TVyx4PageControlCoreSymbol;

struct TrecVyx4FormInfo_GetABCTextOfAttachExtend
{
    bool bForExternalUsage = true; // opened by the main window, not by a dialog
    int InitPageIndex = 0;         // the character page shown first
    QString ABCText;               // in: shown at start; out: the chosen code

    // Opened by the main window: the first page, no text.
    void SetToDefaultForExternalUsage();
    // Opened by a dialog: the page "民乐1", no text.
    void SetToDefaultForInternalUsage();
    // The first character of the code with its escapes undone; 0 for none.
    char16_t GetUnicode() const;
    // That one character as an extend symbol, no sides, scale 1.
    void ToRecVyx4SymbolAttachExtend(TrecVyx4SymbolAttachExtend &ARec) const;
};

class TFormVyx4GetABCTextOfAttachExtend : public KvModalForm
{
public:
    explicit TFormVyx4GetABCTextOfAttachExtend(QWidget *AParent = nullptr);

    QGroupBox *gbExtendSymbols = nullptr;
    TVyx4PageControlCoreSymbol *PageControlCoreSymbol = nullptr;
    QLineEdit *ledFinalText = nullptr;
    QGroupBox *gbRemark = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_GetABCTextOfAttachExtend &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_GetABCTextOfAttachExtend &AInfo);
    void UpdatePreview();
    // A character button was clicked.
    void CoreSymbolClicked(uint16_t AUnicode);

    static bool Execute(TrecVyx4FormInfo_GetABCTextOfAttachExtend &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TFormVyx4GetABCTextOfAttachExtend>(AInfo);
    }
};
