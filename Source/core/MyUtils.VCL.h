// TQvMyUtilsVCL, the engine's part: strings in memory streams. The format (a 32-bit
// little-endian count of UTF-16 code units, then the code units) is used by the
// internal clipboard records.
//
// The helpers over controls, menus, canvases and form images need widgets; they are
// declared in core/widgets/MyUtils.VCL.Widgets.h and defined in the widget helpers
// library (kv_core_widgets). TQvMyUtilsVCL is a namespace so that both headers add to it.
#pragma once

#include "core/KvMemoryStream.h"

#include <QString>

#include <cstdint>

namespace TQvMyUtilsVCL {

void MemoryStream_WriteString(TMemoryStream *AMemoryStream, const QString &AStr);
// Reads one string at APointer, never past AEnd, and advances APointer past it.
// False (APointer unchanged, AStr empty) for a null pointer, a negative count or a
// string that does not fit before AEnd.
bool MemoryStream_ReadString(const uint8_t *&APointer, const uint8_t *AEnd, QString &AStr);
// The same at the stream's position, which moves past the string.
bool MemoryStream_ReadString(TMemoryStream &AMemoryStream, QString &AStr);

} // namespace TQvMyUtilsVCL
