// A small score text for model tests: the seven sections, with the options, voice,
// attachments and title lines given (each line without its line end).
#pragma once

#include "notation/Vyx4.ABC.Buffer.h"

#include <QString>
#include <QStringList>

namespace kvtest {

struct ModelDocText
{
    QStringList Options;
    QString Voice;
    QStringList Attachments;
    QStringList Title;

    QString ToText() const
    {
        QStringList lines;
        lines << QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************");
        lines << QStringLiteral(".Options") << Options;
        lines << QStringLiteral(".Fonts");
        lines << QStringLiteral(".Title") << Title;
        lines << QStringLiteral(".Voice") << Voice;
        lines << QStringLiteral(".Words");
        lines << QStringLiteral(".Attachments") << Attachments;
        lines << QStringLiteral(".Page");
        return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
};

} // namespace kvtest
