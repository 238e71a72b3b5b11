// What the parameter dialogs of larger edits share: the remark box most of them carry (a
// group "说明" holding a read-only memo of fixed lines), and Enter and Esc run as OK and
// Cancel while the key still goes on to the focused control.
#pragma once

#include <QRect>
#include <QStringList>

#include <cstdint>

class KvModalForm;
class QPlainTextEdit;
class QWidget;

// The group at AGroupRect in AParent, the memo "memoRemark" filling it; the lines joined
// by line breaks.
QPlainTextEdit *KvMakeRemarkMemo(QWidget *AParent, const QRect &AGroupRect, const QStringList &ALines);

// Enter (13) presses OK, Esc (27) Cancel; AKey is left as it was, so the key is not taken.
void KvEnterEscWithoutTakingKey(KvModalForm &AForm, uint16_t AKey);
