#pragma once
// Small helpers for tests of the score-text readers and writers: ranges over a text,
// the pieces of text they cover, score lines written on one line, and edits applied.
#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace kvtest {

// A text written in UTF-8 in the source.
inline QString U(const char *AUtf8) { return QString::fromUtf8(AUtf8); }

// The whole of AText as a range.
inline TQvRange All(const QString &AText) { return TQvRange::Create(0, int32_t(AText.size())); }

// The range of ALength characters from AStart.
inline TQvRange R(int32_t AStart, int32_t ALength) { return TQvRange::Create(AStart, ALength); }

// The text each range covers ("<invalid>" for an invalid range).
inline std::vector<QString> Texts(const QString &AText, const TArrayOfTQvRange &ARanges)
{
    std::vector<QString> out;
    for (const TQvRange &r : ARanges)
        out.push_back(r.IsValid() ? AText.mid(r.StartIndex, r.Length) : QStringLiteral("<invalid>"));
    return out;
}

// Score text written on one line: '|' stands for the program's line break (CR).
inline QString T(const char *ALines)
{
    QString s = QString::fromUtf8(ALines);
    s.replace(u'|', u'\r');
    return s;
}

// The buffer's text after AItems (or AItem) are applied to it.
inline QString Apply(const TVyx4ABCBuffer &ABuffer, const TVyx4ABCTextReplaceItems &AItems)
{
    QString s = ABuffer.ABCText();
    ABC_TextReplaceItems_Apply(s, AItems);
    return s;
}

inline QString Apply(const TVyx4ABCBuffer &ABuffer, const TrecVyx4ABCTextReplaceItem &AItem)
{
    TVyx4ABCTextReplaceItems list;
    ABC_TextReplaceItems_Add(list, AItem);
    return Apply(ABuffer, list);
}

// The body of a section of a score text (CR line ends): from the line after ".NAME" up to
// the next section's name, without its last line end; an empty section ends where it starts.
inline QString SectionText(const QString &AText, const QString &AName)
{
    const qsizetype from = AText.indexOf(QStringLiteral(".") + AName + QStringLiteral("\r")) + AName.size() + 2;
    const qsizetype to = AText.indexOf(QRegularExpression(QStringLiteral("\r\\.[A-Za-z]")), from - 1);
    QString text = AText.mid(from, to - from);
    if (text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace kvtest
