/*
 * Resolves a family name to a shared family object, with every comparison made on the key from
 * FontNameKey. A lookup tries live private families, then the cache of earlier results, then the
 * installed faces and last the alias table. Private families come before the cache, so one
 * registered later takes over a name already resolved. The installed list is read on first need
 * and kept until reset, which returns the registry to its empty state.
 */
#include "platform/gp/FontRegistry.h"

#include <QFontDatabase>

#include <algorithm>
#include <initializer_list>

namespace plat::gp {

namespace {

struct AliasEntry
{
    const char16_t *WindowsName;
    std::initializer_list<const char16_t *> Candidates;
};

// Windows families that documents and the program itself name, with the free faces
// that stand in for them, best match first.
const AliasEntry kAliases[] = {
    {u"Arial", {u"Liberation Sans", u"Arimo", u"DejaVu Sans"}},
    {u"Courier New", {u"Liberation Mono", u"Cousine", u"DejaVu Sans Mono"}},
    {u"Times New Roman", {u"Liberation Serif", u"Tinos", u"DejaVu Serif"}},
    {u"Tahoma", {u"DejaVu Sans", u"Liberation Sans"}},
    {u"Verdana", {u"DejaVu Sans", u"Liberation Sans"}},
    {u"微软雅黑", {u"Noto Sans CJK SC", u"WenQuanYi Micro Hei", u"Droid Sans Fallback"}},
    {u"Microsoft YaHei", {u"Noto Sans CJK SC", u"WenQuanYi Micro Hei", u"Droid Sans Fallback"}},
    {u"仿宋", {u"Noto Serif CJK SC", u"AR PL UMing CN"}},
    {u"仿宋_GB2312", {u"Noto Serif CJK SC", u"AR PL UMing CN"}},
    {u"FangSong", {u"Noto Serif CJK SC", u"AR PL UMing CN"}},
    {u"楷体", {u"AR PL UKai CN", u"Noto Serif CJK SC"}},
    {u"楷体_GB2312", {u"AR PL UKai CN", u"Noto Serif CJK SC"}},
    {u"KaiTi", {u"AR PL UKai CN", u"Noto Serif CJK SC"}},
    {u"宋体", {u"Noto Serif CJK SC", u"AR PL UMing CN"}},
    {u"SimSun", {u"Noto Serif CJK SC", u"AR PL UMing CN"}},
    {u"新宋体", {u"Noto Serif CJK SC", u"AR PL UMing CN"}},
    {u"NSimSun", {u"Noto Serif CJK SC", u"AR PL UMing CN"}},
    {u"黑体", {u"Noto Sans CJK SC", u"WenQuanYi Micro Hei"}},
    {u"SimHei", {u"Noto Sans CJK SC", u"WenQuanYi Micro Hei"}},
};

// Linear search; Key must already be folded by FontNameKey, since only the table side is folded
// here. The result points into the static table, so it stays valid.
const AliasEntry *FindAlias(const QString &Key)
{
    for (const AliasEntry &e : kAliases)
        if (FontNameKey(QString::fromUtf16(e.WindowsName)) == Key)
            return &e;
    return nullptr;
}

} // namespace

QString FontNameKey(const QString &Name)
{
    // "SimSun" becomes "simsun", while "宋体" passes through unchanged.
    QString k = Name;
    for (QChar &c : k)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    return k;
}

FontRegistry &FontRegistry::instance()
{
    static FontRegistry registry;
    return registry;
}

QStringList FontRegistry::aliasCandidates(const QString &WindowsName)
{
    QStringList list;
    if (const AliasEntry *e = FindAlias(FontNameKey(WindowsName)))
        for (const char16_t *c : e->Candidates)
            list << QString::fromUtf16(c);
    return list;
}

QString FontRegistry::installedFace(const QString &Name)
{
    // The flag, not an empty table, marks the list as read, so a database without families is not
    // queried again. Families installed later stay unseen until reset. An unknown name gives an
    // empty string, which callers test for.
    if (!FInstalledRead) {
        FInstalledRead = true;
        const QStringList families = QFontDatabase::families();
        for (const QString &f : families)
            FInstalled.insert(FontNameKey(f), f);
    }
    return FInstalled.value(FontNameKey(Name));
}

IGPFontFamily FontRegistry::family(const QString &Name)
{
    if (Name.trimmed().isEmpty())
        return nullptr;
    const QString key = FontNameKey(Name);

    // Private families, the newest first; expired ones are dropped on the way.
    IGPFontFamily privateHit;
    FPrivate.erase(std::remove_if(FPrivate.begin(), FPrivate.end(), [](const auto &w) { return w.expired(); }),
                   FPrivate.end());
    for (auto it = FPrivate.rbegin(); it != FPrivate.rend() && !privateHit; ++it)
        if (IGPFontFamily f = it->lock(); f && FontNameKey(f->name()) == key)
            privateHit = f;
    // Returned without entering FResolved: a cached strong reference would keep the family alive
    // after its collection let it go.
    if (privateHit)
        return privateHit;

    if (auto it = FResolved.constFind(key); it != FResolved.constEnd())
        return it.value();

    IGPFontFamily result;
    if (const QString face = installedFace(Name); !face.isEmpty()) {
        // Both names are the installed spelling, so a request for "ARIAL" yields a family called
        // "Arial" if that is how it is installed.
        result = SystemFontFamily::create(face, face);
    } else if (const AliasEntry *alias = FindAlias(key)) {
        for (const char16_t *c : alias->Candidates) {
            const QString face = installedFace(QString::fromUtf16(c));
            if (!face.isEmpty()) {
                result = SystemFontFamily::create(QString::fromUtf16(alias->WindowsName), face);
                break;
            }
        }
    }
    // Misses are not cached, so a cache hit is never null and an unknown name is searched again on
    // each call.
    if (result)
        FResolved.insert(key, result);
    return result;
}

IGPFontFamily FontRegistry::fallbackFamily()
{
    if (IGPFontFamily f = family(QStringLiteral("Arial")))
        return f;
    if (!FFallback) {
        // No stand-in for Arial is installed: the database's general font, else its first
        // family, else an empty face (Qt still resolves something to draw with).
        QString face = installedFace(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        // The installedFace call above has filled FInstalled. Sorting makes the pick repeatable,
        // as QHash order is unspecified.
        if (face.isEmpty() && !FInstalled.isEmpty()) {
            QStringList all = FInstalled.values();
            all.sort();
            face = all.first();
        }
        FFallback = SystemFontFamily::create(QStringLiteral("Arial"), face);
    }
    return FFallback;
}

void FontRegistry::addPrivateFamily(const IGPFontFamily &Family)
{
    // Held as a weak pointer, so registering does not extend the family's life.
    if (Family)
        FPrivate.push_back(Family);
}

void FontRegistry::reset()
{
    FResolved.clear();
    FInstalled.clear();
    // Must be cleared along with FInstalled, or installedFace would keep searching an empty table.
    FInstalledRead = false;
    FPrivate.clear();
    FFallback.reset();
}

} // namespace plat::gp
