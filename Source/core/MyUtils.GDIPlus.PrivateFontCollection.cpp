/*
 * Loads fonts from the program's resources into one private collection and keeps a list item for
 * each font that was added. An item enters the list only after the collection has accepted the
 * bytes and shows a family, so a failed load leaves the list as it was. Callers keep the returned
 * index and look the item up by it.
 */
#include "core/MyUtils.GDIPlus.PrivateFontCollection.h"

#include <QFile>
#include <QResource>

TQvGDIPlusPrivateFontCollection::TQvGDIPlusPrivateFontCollection()
    : FPrivateFontCollection(std::make_shared<plat::gp::GpPrivateFontCollection>())
{
}

TQvGDIPlusPrivateFontCollection::~TQvGDIPlusPrivateFontCollection()
{
    // The items hold family handles, so they are dropped before the collection is released.
    PrivateFontInfoArray.clear();
    FPrivateFontCollection.reset();
}

int32_t TQvGDIPlusPrivateFontCollection::AddResouceFile(const QString &ResourceID)
{
    if (!FPrivateFontCollection || ResourceID.isEmpty())
        return -1;
    // "fonts/a.ttf" becomes ":/fonts/a.ttf"; an ID that already starts with ":/" stays as it is.
    const QString path = ResourceID.startsWith(QLatin1String(":/")) ? ResourceID : QStringLiteral(":/") + ResourceID;
    QByteArray bytes;
    const QResource stored(path);
    if (stored.isValid() && stored.compressionAlgorithm() == QResource::NoCompression && stored.data() &&
        stored.size() > 0) {
        // Stored as is, the data lies in the program itself for as long as it runs: the
        // face reads it there, not from a copy.
        bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size()));
    } else {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return -1;
        bytes = resource.readAll();
    }
    if (!FPrivateFontCollection->addMemoryFont(bytes))
        return -1;
    const auto &families = FPrivateFontCollection->families();
    if (families.empty())
        return -1;
    TQvGDIPlusPrivateFontInfoItem item;
    item.FileName = ResourceID;
    item.Family = families.back();
    item.FamilyName = item.Family->name();
    PrivateFontInfoArray.push_back(item);
    // The new item is the last one, so the first font gets index 0.
    return int32_t(PrivateFontInfoArray.size()) - 1;
}

TQvGDIPlusPrivateFontInfoItem TQvGDIPlusPrivateFontCollection::GetFontInfoItem(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FontCount())
        return {};
    return PrivateFontInfoArray[size_t(AIndex)];
}
