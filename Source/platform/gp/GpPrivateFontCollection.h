// A collection of fonts loaded from memory. Its families are private: nothing is
// registered with the system's font database; the registry finds them by name only
// while the collection (or a font made from them) keeps them alive.
#pragma once

#include "platform/gp/GpFontFamily.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace plat::gp {

class GpPrivateFontCollection
{
public:
    // Adds the font file bytes; false (nothing added) when they are not a usable font.
    bool addMemoryFont(const QByteArray &FontData);
    // The families in the order they were added.
    const std::vector<IGPFontFamily> &families() const { return FFamilies; }
    int familyCount() const { return int(FFamilies.size()); }

private:
    std::vector<IGPFontFamily> FFamilies;
};

using IGPPrivateFontCollection = std::shared_ptr<GpPrivateFontCollection>;

} // namespace plat::gp

using plat::gp::GpPrivateFontCollection;
using plat::gp::IGPPrivateFontCollection;
