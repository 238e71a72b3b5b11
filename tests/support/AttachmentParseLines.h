// What a parse holds of the attachments, every range and token included, one line a
// record, so that a difference names its item: for the tests and the fuzz target that
// hold a parse that took over the last parse's items against a fresh one.
#pragma once

#include "notation/Vyx4.ABC.Buffer.h"

#include <QString>
#include <QStringList>

namespace kvtest {

inline QStringList AttachmentsParseLines(const TVyx4ABCBuffer &ADoc)
{
    QStringList out;
    const auto range = [](const TQvRange &r) { return QStringLiteral("%1+%2").arg(r.StartIndex).arg(r.Length); };
    const auto &s = ADoc.Section_Attachments;
    out << QStringLiteral("section %1 %2 %3").arg(range(s.ABCTextRange_SectionName), range(s.ABCTextRange_All),
                                                  range(s.ABCTextRange_Line));
    QString types;
    for (TVyx4ABCLineType t : ADoc.LineTypeArray)
        types += QString::number(int(t)) + u' ';
    out << types;
    for (const auto &item : s.Buffer) {
        QString line = QStringLiteral("%1 %2 [%3]").arg(int(item.ParseInfo.aType)).arg(range(item.ParseInfo.ABCTextRange),
                                                                                          item.Value.ToABCText());
        for (const TrecVyx4ABCTokenInfoItem &token : item.ParseInfo.TokenItems)
            line += QStringLiteral(" %1:%2").arg(int(token.aType)).arg(range(token.ABCTextRange));
        out << line;
    }
    return out;
}

} // namespace kvtest
