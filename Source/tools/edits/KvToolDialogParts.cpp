/*
 * Builds the read-only remark box for dialogs and maps Enter and Esc to a form's OK and Cancel
 * handlers.
 */
#include "tools/edits/KvToolDialogParts.h"

#include "dialogs/KvModalForm.h"
#include "platform/shell/Keyboard.h"

#include <QGroupBox>
#include <QPlainTextEdit>

QPlainTextEdit *KvMakeRemarkMemo(QWidget *AParent, const QRect &AGroupRect, const QStringList &ALines)
{
    auto *gb = new QGroupBox(QStringLiteral("说明"), AParent);
    gb->setGeometry(AGroupRect);
    auto *memo = new QPlainTextEdit(gb);
    memo->setObjectName(QStringLiteral("memoRemark"));
    memo->setReadOnly(true);
    // The lines are broken where the dialog wants them.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The coordinates are relative to the group: the top 20 pixels leave room for its title, the
    // other sides keep 8. A 300 by 150 group holds a 284 by 122 memo.
    memo->setGeometry(8, 20, AGroupRect.width() - 16, AGroupRect.height() - 28);
    memo->setPlainText(ALines.join(QLatin1Char('\n')));
    return memo;
}

void KvEnterEscWithoutTakingKey(KvModalForm &AForm, uint16_t AKey)
{
    if (AKey == plat::shell::vk::VK_RETURN)
        AForm.btnOKClick();
    else if (AKey == plat::shell::vk::VK_ESCAPE)
        AForm.btnCancelClick();
}
