/*
 * Reads one font file from a fixed system path and wraps its bytes as a font family.
 */
#include "support/TestFonts.h"

#include <QFile>

namespace kvtest {

QString DejaVuSansPath() { return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }

QByteArray DejaVuSansBytes()
{
    QFile f(DejaVuSansPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

plat::gp::IGPFontFamily DejaVuSansPrivate()
{
    // Created on the first call and shared afterwards.
    static const plat::gp::IGPFontFamily family = plat::gp::MemoryFontFamily::create(DejaVuSansBytes());
    return family;
}

} // namespace kvtest
