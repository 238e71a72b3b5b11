// Readable GoogleTest messages for Qt values.
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Stays in the global namespace, where QString lives, because GoogleTest finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(const QString &AValue, std::ostream *AOut)
{
    *AOut << '"' << AValue.toStdString() << '"';
}

inline void PrintTo(const QStringList &AValue, std::ostream *AOut)
{
    *AOut << '[' << AValue.join(QStringLiteral(", ")).toStdString() << ']';
}
