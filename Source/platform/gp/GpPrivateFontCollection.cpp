/*
 * Builds a family from font bytes and, only if that works, keeps a share before telling the
 * registry of it.
 */
#include "platform/gp/GpPrivateFontCollection.h"

#include "platform/gp/FontRegistry.h"

namespace plat::gp {

bool GpPrivateFontCollection::addMemoryFont(const QByteArray &FontData)
{
    IGPFontFamily family = MemoryFontFamily::create(FontData);
    if (!family)
        return false;
    FFamilies.push_back(family);
    FontRegistry::instance().addPrivateFamily(family);
    return true;
}

} // namespace plat::gp
