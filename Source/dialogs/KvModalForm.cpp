/*
 * Gives modal dialogs their common frame: the OK, Remove and Cancel buttons, the Return and Escape
 * keys, a caption per edit type, a check of numeric edits and a symbol preview. Keys and clicks
 * meet in the same click methods, which close the dialog through done(). OK closes only when
 * Check() agrees. Remove also ends as Accepted, so after that result FEditType must be read to
 * tell a removal from an edit.
 */
#include "dialogs/KvModalForm.h"

#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "gui/KvDialogHost.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvKeyOnceFilter.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr uint16_t ModalForm_VkReturn = 13;
constexpr uint16_t ModalForm_VkEscape = 27;

} // namespace

KvModalForm::KvModalForm(QWidget *AParent) : QDialog(AParent ? AParent : KvDialogParent())
{
    TVyx4HMICommon::GeneralSetupForCreatingModalForm(this);
    const auto makeButton = [this](const char *AName, const QString &ACaption) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        b->resize(75, 25);
        // Push buttons in a QDialog are auto-default and would take Return themselves; here Return
        // belongs to FormKeyDown.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    btnOK = makeButton("btnOK", QStringLiteral("确定"));
    btnRemove = makeButton("btnRemove", QStringLiteral("删除"));
    btnCancel = makeButton("btnCancel", QStringLiteral("取消"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });

    // FormKeyDown gets the key by reference and sets it to 0 once used, which the lambda turns
    // into true. A key without a code is never offered to it.
    FKeys = std::make_unique<KvKeyOnceFilter>(*this, [this](QWidget &, QKeyEvent &AKey) {
        const plat::shell::TKeyMessage msg = plat::shell::KeyMessageOf(AKey);
        uint16_t key = msg.Vk;
        if (key == 0)
            return false;
        FormKeyDown(key, msg.Shift);
        return key == 0;
    });
}

// Defined here because destroying the unique_ptr needs the complete KvKeyOnceFilter type, which
// this file includes.
KvModalForm::~KvModalForm() = default;

void KvModalForm::btnOKClick()
{
    if (Check())
        done(QDialog::Accepted);
}

void KvModalForm::btnCancelClick() { done(QDialog::Rejected); }

// Skips Check(), since the entered values no longer matter. The type is set before done(), so
// handlers of the closing already see it.
void KvModalForm::btnRemoveClick()
{
    FEditType = setRemove;
    done(QDialog::Accepted);
}

void KvModalForm::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    (void)AShift;
    if (AKey == ModalForm_VkReturn) {
        AKey = 0;
        btnOKClick();
    } else if (AKey == ModalForm_VkEscape) {
        AKey = 0;
        btnCancelClick();
    }
}

// Works from right to left with gaps of 8. With ARight 400 and 75-pixel buttons, Cancel goes to
// 325, Remove to 242 and OK to 159; without Remove, OK takes 242.
void KvModalForm::PlaceButtons(int ARight, int ATop)
{
    int x = ARight;
    for (QPushButton *b : {btnCancel, btnRemove, btnOK}) {
        // isHidden() tells an explicitly hidden button even before the dialog is shown, when
        // isVisible() would be false for all three.
        if (b->isHidden()) // a Remove button hidden at creation leaves no gap
            continue;
        x -= b->width();
        b->move(x, ATop);
        x -= 8;
    }
}

void KvModalForm::SetCaptionByEditType(const QString &AAdd, const QString &AChange, const QString &ARemove)
{
    switch (FEditType) {
    case setAdd: setWindowTitle(AAdd); break;
    case setChange: setWindowTitle(AChange); break;
    default: setWindowTitle(ARemove); break;
    }
    // While adding there is nothing yet to remove.
    btnRemove->setEnabled(FEditType != setAdd);
}

bool KvModalForm::CheckNumericEdits(std::initializer_list<QLineEdit *> AEdits)
{
    if (TVyx4HMICommon::CheckAllLabledEditsOfForm(this, AEdits))
        return true;
    // The box takes the dialog's current caption as its title, so set the caption first.
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("存在非法数值！"), windowTitle());
    return false;
}

// The symbol from AMake is owned here and deleted right after drawing. An empty AMake or a null
// result leaves the box white.
void KvModalForm::ShowSymbolPreview(KvPictureBox *ABox, const std::function<std::unique_ptr<TVyx4Symbol>()> &AMake,
                                    bool bFit, float AFitFactor)
{
    if (!ABox)
        return;
    ABox->Image.fill(0xFFFFFFFF);
    const TKvPreviewMeasuringGraphics measuring;
    try {
        std::unique_ptr<TVyx4Symbol> symbol = AMake ? AMake() : nullptr;
        if (symbol) {
            symbol->SetColor(0xFF000000);
            HMI_DrawSymbolToImage(&ABox->Image, symbol.get(), bFit, false, AFitFactor);
        }
    } catch (...) {
        // Half a drawing would mislead: the box stays white and the dialog goes on.
        ABox->Image.fill(0xFFFFFFFF);
    }
    // Runs after a failure too, so an earlier preview never stays on screen.
    ABox->Changed();
}

int KvModalForm_Run(QDialog &AForm) { return KvExecModal(AForm); }
