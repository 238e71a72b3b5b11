#pragma once
// The large documents the rewriting child writes, and the test's check that a file holds
// one of them whole.
#include <QString>

namespace kvtest {

constexpr int AutoSaveChildLines = 4000;

inline QString AutoSaveChildText(int ARound)
{
    QString text = QStringLiteral("VYXABC-5\r\r.Voice\r");
    const QString line = QStringLiteral("1 2 3 4 | 5 6 7 1' | %1 |\r").arg(ARound);
    for (int i = 0; i < AutoSaveChildLines; ++i)
        text += line;
    return text + QStringLiteral("end %1").arg(ARound);
}

} // namespace kvtest
