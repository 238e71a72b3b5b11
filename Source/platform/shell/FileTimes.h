// File times and file writes that the program's records rely on.
#pragma once

#include "platform/shell/DateTime.h"

#include <QByteArray>
#include <QString>

namespace plat::shell {

// The file's last-write time in local time. False (AValue untouched) when the file
// does not exist or its time cannot be read.
bool GetFileWriteTime(const QString &AFileName, TDateTime &AValue);

// Copies ASource over ADest (replacing it) and gives the copy ASource's last-write
// time, so that the copy's age is the age of what it holds. False on any failure.
bool CopyFileKeepWriteTime(const QString &ASource, const QString &ADest);

// Writes ABytes to AFileName through a temporary file in the same folder, flushed to
// disk and then renamed over the target: a crash or a full disk leaves either the old
// file or the new one, never a truncated one.
bool SaveFileAtomically(const QString &AFileName, const QByteArray &ABytes);

} // namespace plat::shell
