/*
 * Fills a combo box from a fixed colour table and keeps at most one extra item behind it for a
 * colour the table lacks. The colour travels as item data, so Color() reads back what
 * SetColorSilently stored, whichever kind of item is current.
 */
#include "tools/options/KvColorComboBox.h"

#include <QPixmap>
#include <QSignalBlocker>

namespace {

struct TColorComboBox_Item
{
    const char16_t *Name;
    TGPColor Color;
};
constexpr TColorComboBox_Item ColorComboBox_Items[] = {
    {u"Black", 0xFF000000},   {u"Maroon", 0xFF800000},  {u"Green", 0xFF008000},    {u"Olive", 0xFF808000},
    {u"Navy", 0xFF000080},    {u"Purple", 0xFF800080},  {u"Teal", 0xFF008080},     {u"Gray", 0xFF808080},
    {u"Silver", 0xFFC0C0C0},  {u"Red", 0xFFFF0000},     {u"Lime", 0xFF00FF00},     {u"Yellow", 0xFFFFFF00},
    {u"Blue", 0xFF0000FF},    {u"Fuchsia", 0xFFFF00FF}, {u"Aqua", 0xFF00FFFF},     {u"White", 0xFFFFFFFF},
    {u"MoneyGreen", 0xFFC0DCC0}, {u"SkyBlue", 0xFFA6CAF0}, {u"Cream", 0xFFFFFBF0}, {u"MedGray", 0xFFA4A0A0},
};

} // namespace

KvColorComboBox::KvColorComboBox(const QString &AName, QWidget *AParent) : QComboBox(AParent)
{
    setObjectName(AName);
    for (const TColorComboBox_Item &c : ColorComboBox_Items)
        addItem(Swatch(c.Color), QString::fromUtf16(c.Name), QVariant(uint(c.Color)));
}

int KvColorComboBox::StandardCount()
{
    return int(std::size(ColorComboBox_Items));
}

QIcon KvColorComboBox::Swatch(TGPColor AColor)
{
    QPixmap pixmap(16, 12);
    // Alpha is forced to full, or a colour given without it would paint a transparent swatch.
    pixmap.fill(QColor::fromRgba(AColor | 0xFF000000));
    return QIcon(pixmap);
}

void KvColorComboBox::SetColorSilently(TGPColor AColor)
{
    const QSignalBlocker block(this);
    const TGPColor opaque = AColor | 0xFF000000;
    // A custom item from an earlier call goes first, so they don't pile up.
    while (count() > StandardCount())
        removeItem(count() - 1);
    int found = -1;
    // Item indexes equal table indexes: 0x00FF0000 becomes 0xFFFF0000 and selects item 9, "Red".
    for (int k = 0; k < StandardCount() && found < 0; ++k)
        if (ColorComboBox_Items[k].Color == opaque)
            found = k;
    if (found < 0) {
        addItem(Swatch(opaque), QStringLiteral("自定义"), QVariant(uint(opaque)));
        found = count() - 1;
    }
    setCurrentIndex(found);
}

TGPColor KvColorComboBox::Color() const
{
    if (currentIndex() < 0)
        return 0xFF000000;
    return TGPColor(currentData().toUInt()) | 0xFF000000;
}
