#include "core/MyUtils.GDIPlus.PrivateFontCollection.h"

#include <QFile>

TQvGDIPlusPrivateFontCollection::TQvGDIPlusPrivateFontCollection()
    : FPrivateFontCollection(std::make_shared<plat::gp::GpPrivateFontCollection>())
{
}

TQvGDIPlusPrivateFontCollection::~TQvGDIPlusPrivateFontCollection()
{
    PrivateFontInfoArray.clear();
    FPrivateFontCollection.reset();
}

int32_t TQvGDIPlusPrivateFontCollection::AddResouceFile(const QString &ResourceID)
{
    if (!FPrivateFontCollection || ResourceID.isEmpty())
        return -1;
    QFile resource(ResourceID.startsWith(QLatin1String(":/")) ? ResourceID : QStringLiteral(":/") + ResourceID);
    if (!resource.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = resource.readAll();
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
    return int32_t(PrivateFontInfoArray.size()) - 1;
}

TQvGDIPlusPrivateFontInfoItem TQvGDIPlusPrivateFontCollection::GetFontInfoItem(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FontCount())
        return {};
    return PrivateFontInfoArray[size_t(AIndex)];
}
