// The plan fixture over scores with verses: the lyric planners' tests compile a voice with
// verse lines and read the words section back.
#pragma once

#include "PlanFixture.h"

namespace kvtest {

// The plan document with its voice and the verse lines given (each verse its prefix line,
// then its words).
inline QString PlanLyricDocText(const QString &AVoice, const QStringList &AWords)
{
    QString text = PlanDocText(AVoice);
    text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + AWords.join(u'\r') + u'\r');
    return text;
}

class PlanLyricTest : public PlanTest
{
protected:
    void CompileWords(const QString &AVoice, const QStringList &AWords)
    {
        CompileText(PlanLyricDocText(AVoice, AWords));
    }

    // The words section's lines after its name, up to the next section.
    QString Words() const
    {
        const QString &text = Doc->ABCText();
        const qsizetype start = text.indexOf(QStringLiteral(".Words\r"));
        const qsizetype end = text.indexOf(QStringLiteral("\r.Attachments"));
        if (start < 0 || end < start)
            return QStringLiteral("<no words section>");
        QString words = text.mid(start + 7, end - start - 7);
        while (words.endsWith(u'\r'))
            words.chop(1);
        return words;
    }
};

} // namespace kvtest
