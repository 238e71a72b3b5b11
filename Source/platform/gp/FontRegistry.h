// Resolution of family names to families: private (memory) families first, then the
// installed families under their own names, then a table of stand-ins for the Windows
// families the program's documents name. One process-wide registry, GUI thread only.
#pragma once

#include "platform/gp/GpFontFamily.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace plat::gp {

class FontRegistry
{
public:
    static FontRegistry &instance();

    // The family of that name, nullptr when nothing matches. Names compare without
    // regard to ASCII case. A Windows family that the alias table maps to an installed
    // face counts as found and keeps the Windows name. The same name gives the same
    // object for as long as the registry is not reset.
    IGPFontFamily family(const QString &Name);

    // A family that always exists: "Arial" (through the alias table), else whatever the
    // font database offers. Font creation falls back to it.
    IGPFontFamily fallbackFamily();

    // Makes a private family reachable by its name while its collection keeps it alive.
    void addPrivateFamily(const IGPFontFamily &Family);

    // The installed faces that may stand in for a Windows family, best first; empty for
    // a name the table does not know.
    static QStringList aliasCandidates(const QString &WindowsName);

    // Forgets every resolved family and private registration (the program start state).
    void reset();

private:
    FontRegistry() = default;
    QString installedFace(const QString &Name); // the installed spelling, or empty

    QHash<QString, IGPFontFamily> FResolved; // keyed by the ASCII-lower-cased name
    QHash<QString, QString> FInstalled;      // ASCII-lower-cased -> installed spelling
    bool FInstalledRead = false;
    std::vector<std::weak_ptr<const GpFontFamily>> FPrivate;
    IGPFontFamily FFallback;
};

// Lower-cases ASCII letters only (family names compare that way).
QString FontNameKey(const QString &Name);

} // namespace plat::gp
