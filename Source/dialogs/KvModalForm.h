// The frame every symbol and option dialog is built on: the pending edit type, the
// buttons OK, Cancel and Remove, the validity check, the keys, and one template for the
// run of a dialog (KvModalForm::Execute):
//   1. the pending edit type := the record's EditType (dialogs without one skip it);
//   2. the form is created (no owner; parent from the dialog host);
//   3. SetHMIFromInfo(record);
//   4. it runs modally through the dialog seam;
//   5. on OK: GetInfoFromHMI(record);
//   6. the form is freed in every case, exceptions included;
//   7. the answer is whether it closed with OK.
// Enter presses OK (which runs Check) and Esc Cancel before any control sees the key;
// the close box is Cancel; Remove sets the pending edit type to setRemove and closes
// with OK without Check. No button is a default button, so nothing skips Check.
#pragma once

#include "core/Vyx4.Basic.Common.Notes.h"
#include "platform/shell/Keyboard.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class KvKeyOnceFilter;
class KvPictureBox;
class QLineEdit;
class QPushButton;
class TVyx4Symbol;

// A symbol of the kind made from the record and updated with force, for a preview.
template <class TSymbol>
std::unique_ptr<TVyx4Symbol> KvNewPreviewSymbol(const typename TSymbol::TSymbolRec &ARec)
{
    auto symbol = std::make_unique<TSymbol>();
    symbol->Init(ARec);
    symbol->Update(true);
    return symbol;
}

class KvModalForm : public QDialog
{
public:
    explicit KvModalForm(QWidget *AParent = nullptr);
    ~KvModalForm() override;

    // The edit the caller asked for on entry; setRemove after Remove.
    TVyx4SymbolEditType FEditType = setAdd;

    QPushButton *btnOK = nullptr;
    QPushButton *btnRemove = nullptr;
    QPushButton *btnCancel = nullptr;

    // Validity of the controls; a dialog with numeric fields shows "存在非法数值！" on false
    // (CheckNumericEdits).
    virtual bool Check() { return true; }
    void btnOKClick();
    void btnCancelClick();
    void btnRemoveClick();
    // The key preview: Enter (13) is OK, Esc (27) Cancel; a taken key is set to 0 and
    // reaches no control. AShift holds ssShift, ssAlt, ssCtrl.
    virtual void FormKeyDown(uint16_t &AKey, TShiftState AShift);

    // The whole run, steps 1 to 7 above. TForm has SetHMIFromInfo(const TInfo &) and
    // GetInfoFromHMI(TInfo &); ASetup(form) stores extra arguments after creation.
    template <class TForm, class TInfo, class TSetup>
    static bool Execute(TInfo &AInfo, TSetup ASetup);
    template <class TForm, class TInfo>
    static bool Execute(TInfo &AInfo)
    {
        return Execute<TForm>(AInfo, [](TForm &) {});
    }
    // The preview: the box cleared to white, then the symbol AMake builds drawn in opaque
    // black (fitted at AFitFactor when bFit, else at its real size). A symbol that cannot
    // be built or drawn (nothing made, an exception) leaves the box white.
    static void ShowSymbolPreview(KvPictureBox *ABox, const std::function<std::unique_ptr<TVyx4Symbol>()> &AMake,
                           bool bFit = true, float AFitFactor = 0.9f);
    // The same for dialogs whose record has no edit type.
    template <class TForm, class TInfo>
    static bool ExecuteWithoutEditType(TInfo &AInfo);

protected:
    // Places OK, Remove and Cancel in a row whose right edge is ARight, at ATop.
    void PlaceButtons(int ARight, int ATop);
    // The caption by the pending edit type; Remove enabled for a change or removal.
    void SetCaptionByEditType(const QString &AAdd, const QString &AChange, const QString &ARemove);
    // CheckAllLabledEditsOfForm over the edits, with the message on failure.
    bool CheckNumericEdits(std::initializer_list<QLineEdit *> AEdits);

private:
    std::unique_ptr<KvKeyOnceFilter> FKeys;
};

int KvModalForm_Run(QDialog &AForm);

template <class TForm, class TInfo, class TSetup>
bool KvModalForm::Execute(TInfo &AInfo, TSetup ASetup)
{
    const TVyx4SymbolEditType pending = AInfo.EditType;
    TForm form;
    form.FEditType = pending;
    ASetup(form);
    form.SetHMIFromInfo(AInfo);
    const bool bOK = KvModalForm_Run(form) == QDialog::Accepted;
    if (bOK)
        form.GetInfoFromHMI(AInfo);
    return bOK;
}

template <class TForm, class TInfo>
bool KvModalForm::ExecuteWithoutEditType(TInfo &AInfo)
{
    TForm form;
    form.SetHMIFromInfo(AInfo);
    const bool bOK = KvModalForm_Run(form) == QDialog::Accepted;
    if (bOK)
        form.GetInfoFromHMI(AInfo);
    return bOK;
}
