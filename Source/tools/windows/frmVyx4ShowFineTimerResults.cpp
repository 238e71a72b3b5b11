/*
 * Shows a profiling report as read-only, fixed-width text in a modal window. The caller's lines
 * are copied below two lines with the cache counts, so the window keeps no link to the caller's
 * list. The window is a local of the static entry point and is gone when that returns.
 */
#include "tools/windows/frmVyx4ShowFineTimerResults.h"

#include "gui/KvDialogHost.h"
#include "gui/KvDialogSeam.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TVyx4FormShowFineTimerResults::TVyx4FormShowFineTimerResults(QWidget *AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormShowFineTimerResults"));
    setWindowTitle(QStringLiteral("FineTimer Results"));
    resize(640, 480);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The report lines up its columns with spaces.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TVyx4FormShowFineTimerResults::Fill(const QStringList &AResults, int ATextPathCount, int ACoreCharPathCount)
{
    QStringList lines;
    // The counts come first even when the report is empty: 120 and 45 give
    // "CachedItemCount_TextPath = 120", then "CachedItemCount_CoreCharPath = 45".
    lines << QStringLiteral("CachedItemCount_TextPath = %1").arg(ATextPathCount)
          << QStringLiteral("CachedItemCount_CoreCharPath = %1").arg(ACoreCharPathCount);
    lines << AResults;
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TVyx4FormShowFineTimerResults::Execute(const QStringList *AResults, int ATextPathCount,
                                            int ACoreCharPathCount)
{
    if (!AResults)
        return;
    TVyx4FormShowFineTimerResults form(KvDialogParent());
    form.Fill(*AResults, ATextPathCount, ACoreCharPathCount);
    KvExecModal(form);
}
