// Reading text files written by any editor. Score documents are stored as UTF-16LE with
// a byte-order mark, but templates, lists and texts the user brings may be UTF-8 or the
// GB18030 of Chinese Windows editors.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A byte-order mark of UTF-16LE, UTF-16BE or UTF-8 decides; without one the bytes are
// taken as UTF-8 when they are valid UTF-8, else as GB18030.
QString KvDecodeTextBytes(const QByteArray &ABytes);

// The decoded text of a file; false (and an empty text) when the file cannot be read.
bool KvReadTextFile(const QString &AFileName, QString &AText);

// The lines of a text as a string list reads them: CR LF, CR and LF each end a line, and
// a break at the very end opens no further line.
QStringList KvSplitTextLines(const QString &AText);

// The text as a score document file holds it: UTF-16LE with a byte-order mark.
QByteArray KvEncodeUtf16LEWithBOM(const QString &AText);
