// The drawing-time window ("FineTimer Results"): the profiling timer's report of the last
// redraw under the sizes of the music font's two path caches.
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class TVyx4FormShowFineTimerResults : public QDialog
{
public:
    explicit TVyx4FormShowFineTimerResults(QWidget *AParent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;

    void Fill(const QStringList &AResults, int ATextPathCount, int ACoreCharPathCount);
    // Shows the window modally; nothing without a report.
    static void Execute(const QStringList *AResults, int ATextPathCount, int ACoreCharPathCount);
};
