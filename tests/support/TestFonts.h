#pragma once
// Fonts that tests pin by file, so that exact numbers do not depend on what the
// machine's font configuration would pick.
#include "platform/gp/GpFontFamily.h"

#include <QByteArray>
#include <QString>

namespace kvtest {

// DejaVu Sans from fonts-dejavu-core: 2048 units per em, Windows ascent 1901 and
// descent 483, no line gap; advances 'A' 1401, 'g' 1300, 'b' 1300, space 651.
QString DejaVuSansPath();
QByteArray DejaVuSansBytes();
// A private (memory) family of that file; nullptr when the file is missing.
plat::gp::IGPFontFamily DejaVuSansPrivate();

} // namespace kvtest
