// What a written PDF file holds, as far as print tests need it: its pages and their paper
// sizes in millimetres, read from the page objects' media boxes (page objects and their
// dictionaries are never compressed in the files Qt writes).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <vector>

namespace kvtest {

struct PdfPageSize
{
    double Width = 0;  // mm
    double Height = 0; // mm
};

// One entry per page object, in the file's order; a page without a media box of its own
// takes that of the page tree. Empty when the file cannot be read or is no PDF.
inline std::vector<PdfPageSize> PdfPages(const QString &AFileName)
{
    std::vector<PdfPageSize> pages;
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    const QByteArray data = file.readAll();
    if (!data.startsWith("%PDF-"))
        return pages;

    static const QRegularExpression kPage(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    static const QRegularExpression kPages(QStringLiteral("/Type\\s*/Pages(?![A-Za-z])"));
    static const QRegularExpression kMediaBox(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    auto boxOf = [](const QString &AObject, PdfPageSize &ASize) {
        const QRegularExpressionMatch m = kMediaBox.match(AObject);
        if (!m.hasMatch())
            return false;
        const double mmPerPt = 25.4 / 72.0;
        ASize.Width = (m.captured(3).toDouble() - m.captured(1).toDouble()) * mmPerPt;
        ASize.Height = (m.captured(4).toDouble() - m.captured(2).toDouble()) * mmPerPt;
        return true;
    };

    // Objects run from "obj" to "endobj"; content streams in between are skipped whole.
    PdfPageSize treeBox;
    std::vector<bool> hasOwnBox;
    qsizetype pos = 0;
    while (true) {
        const qsizetype start = data.indexOf(" obj", pos);
        if (start < 0)
            break;
        const qsizetype end = data.indexOf("endobj", start);
        if (end < 0)
            break;
        QByteArray object = data.mid(start, end - start);
        const qsizetype stream = object.indexOf("stream");
        if (stream >= 0)
            object.truncate(stream);
        const QString text = QString::fromLatin1(object);
        if (kPages.match(text).hasMatch()) {
            boxOf(text, treeBox);
        } else if (kPage.match(text).hasMatch()) {
            PdfPageSize size;
            hasOwnBox.push_back(boxOf(text, size));
            pages.push_back(size);
        }
        pos = end + 6;
    }
    for (size_t i = 0; i < pages.size(); ++i)
        if (!hasOwnBox[i])
            pages[i] = treeBox;
    return pages;
}

} // namespace kvtest
