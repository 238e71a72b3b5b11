// The named colour list and the colour picker: the table against Qt's own web colour
// values, the sorted order, the grid's hit table, and the picker scripted (caption on
// hover, double click picks, Cancel and Enter without a pick, the red frame).
#include "tools/options/frmVyx5SelectColor.h"

#include "core/MyUtils.GDIPlus.Common.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QColor>
#include <QDialog>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogRunner;

// Checks the colour table first through its free functions and then through the picker that
// displays it. The table has one current order, chosen by GPColorItems_Init: alphabetical for
// false, by hue and saturation for true. An index therefore means something only for the order in
// force, and the picker tests look their items up by colour instead of fixing numbers. Those tests
// script the dialog, call its mouse handlers with points taken from ItemOrigin, and then compare
// the record passed to Execute.
class SelectColorTest : public kvtest::ShellTest
{};

// The names come in the table's current order, so the result depends on the last GPColorItems_Init
// call.
QStringList SelectColor_Names()
{
    QStringList names;
    for (int i = 0; i < GPColorItems_Count(); ++i)
        names << GPColorItems_GetItem(i)->Name;
    return names;
}

TEST_F(SelectColorTest, TableHoldsTheWebColoursOpaqueAndAlphabetical)
{
    // Selects the alphabetical order. The table outlives the test, which is why the end of the
    // test switches back to the hue order.
    GPColorItems_Init(false);
    ASSERT_EQ(GPColorItems_Count(), 140);
    const QStringList names = SelectColor_Names();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    // The comparison with the sorted copy would let a repeated name through; the size of the set
    // does not.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 140);
    for (int i = 0; i < GPColorItems_Count(); ++i) {
        const TrecVyx5GPColorItem &item = *GPColorItems_GetItem(i);
        SCOPED_TRACE(item.Name.toStdString());
        // Qt accepts both the "gray" and the "grey" spelling, so the lookup below would not notice
        // a second entry for the same colour.
        EXPECT_FALSE(item.Name.contains(QStringLiteral("grey"), Qt::CaseInsensitive));
        const QColor web = QColor::fromString(item.Name.toLower());
        ASSERT_TRUE(web.isValid());
        // The value from rgba() carries alpha 0xFF for a named colour, so this equality covers
        // opacity as well as the three channels.
        EXPECT_EQ(item.ColorValue, TGPColor(web.rgba()));
    }
    GPColorItems_Init(true);
}

TEST_F(SelectColorTest, SortedByHueThenSaturationKeepingTheAlphabetAmongEquals)
{
    GPColorItems_Init(true);
    ASSERT_EQ(GPColorItems_Count(), 140);
    struct Key
    {
        int h, s;
    };
    // Lightness is computed but dropped, since it plays no part in the order.
    auto keyOf = [](int i) {
        int32_t h, s, l;
        const TGPColor c = GPColorItems_GetColor(i);
        TQvGDIPlusCommon::RGB2HSL(ColorRed(c), ColorGreen(c), ColorBlue(c), h, s, l);
        return Key{h, s};
    };
    for (int i = 1; i < GPColorItems_Count(); ++i) {
        const Key a = keyOf(i - 1), b = keyOf(i);
        ASSERT_TRUE(a.h < b.h || (a.h == b.h && a.s <= b.s)) << i;
        // With equal hue and saturation the names must rise strictly. Aqua, Azure, Cyan, DarkCyan,
        // LightCyan and Teal are such a run: all have hue 180 degrees and full saturation, and
        // differ in lightness alone.
        if (a.h == b.h && a.s == b.s) {
            EXPECT_LT(GPColorItems_GetItem(i - 1)->Name.compare(GPColorItems_GetItem(i)->Name, Qt::CaseInsensitive), 0);
        }
    }
    // The order users see, pinned.
    EXPECT_EQ(SelectColor_Names().join(QLatin1Char(' ')),
              QString::fromLatin1(
        "RosyBrown IndianRed Brown Firebrick LightCoral DarkRed Maroon Red Snow Salmon MistyRose Tomato "
        "DarkSalmon Coral LightSalmon OrangeRed Sienna SeaShell Chocolate SaddleBrown SandyBrown PeachPuff "
        "Peru Linen Bisque DarkOrange Tan BurlyWood AntiqueWhite BlanchedAlmond NavajoWhite Moccasin "
        "PapayaWhip Wheat OldLace Orange FloralWhite DarkGoldenrod Goldenrod Cornsilk Gold PaleGoldenrod "
        "Khaki LemonChiffon DarkKhaki Beige LightGoldenrodYellow Ivory LightYellow Olive Yellow OliveDrab "
        "YellowGreen DarkOliveGreen GreenYellow Chartreuse LawnGreen DarkSeaGreen ForestGreen LimeGreen "
        "LightGreen PaleGreen DarkGreen Green Honeydew Lime MediumSeaGreen SeaGreen MintCream SpringGreen "
        "MediumSpringGreen MediumAquamarine Aquamarine Turquoise LightSeaGreen MediumTurquoise DarkSlateGray "
        "PaleTurquoise Aqua Azure Cyan DarkCyan LightCyan Teal CadetBlue DarkTurquoise PowderBlue LightBlue "
        "DeepSkyBlue SkyBlue LightSkyBlue SteelBlue AliceBlue SlateGray LightSlateGray DodgerBlue "
        "LightSteelBlue CornflowerBlue RoyalBlue Black DarkGray DimGray Gainsboro Gray LightGray Silver White "
        "WhiteSmoke MidnightBlue Lavender Blue DarkBlue GhostWhite MediumBlue Navy DarkSlateBlue SlateBlue "
        "MediumSlateBlue MediumPurple BlueViolet Indigo DarkOrchid DarkViolet MediumOrchid Thistle Plum "
        "Violet DarkMagenta Fuchsia Magenta Purple Orchid MediumVioletRed DeepPink HotPink PaleVioletRed "
        "LavenderBlush Crimson Pink LightPink"));
}

TEST_F(SelectColorTest, LookUpsOutsideTheListAndByColour)
{
    // Valid indexes run from 0 to 139. Just outside them the item is null, while the colour lookup
    // answers opaque black.
    EXPECT_EQ(GPColorItems_GetItem(-1), nullptr);
    EXPECT_EQ(GPColorItems_GetItem(140), nullptr);
    EXPECT_EQ(GPColorItems_GetColor(140), TGPColor(0xFF000000));
    // Aqua and Cyan share a value: the first of them is found.
    const int aqua = GPColorItems_IndexOfColor(0xFF00FFFF);
    ASSERT_GE(aqua, 0);
    EXPECT_EQ(GPColorItems_GetItem(aqua)->Name, QStringLiteral("Aqua"));
    EXPECT_EQ(GPColorItems_IndexOfColor(0x80FF0000), -1); // not opaque
    EXPECT_EQ(GPColorItems_IndexOfColor(0xFF123456), -1);
    const TrecVyx5GPColorItem &red = *GPColorItems_GetItem(GPColorItems_IndexOfColor(0xFFFF0000));
    // Saturation and lightness are on a scale up to 240, so pure red has full saturation, 240, and
    // half lightness, 120. The hue is padded to three digits.
    EXPECT_EQ(red.GetInfoStr(), QStringLiteral("Red, RGB=$FF0000, HSL=000,240,120"));
}

TEST_F(SelectColorTest, GridHitTable)
{
    // Six items make a row, in cells 130 wide and 40 high that start at 10,10. So x=139 is still
    // item 0 and x=140 is item 1. A point right of the sixth column runs on into the next row's
    // numbers: x=790 gives 6. Results are held within 0 to 139: 10,970 falls in row 24, would be
    // item 144, and gives 139.
    struct Case
    {
        int x, y, item;
    } cases[] = {
        {0, 0, 0},     {10, 10, 0},      {139, 49, 0},    {140, 10, 1},   {660, 10, 5},
        {790, 10, 6},  {925, 10, 7},     {10, 50, 6},     {-40, -40, 0},  {10, 970, 139},
        {660, 930, 139}, {140, 10000, 139},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TFormSelectColor::ItemAtPoint(c.x, c.y), c.item) << c.x << "," << c.y;
    int x, y;
    // Item 13 is row 2, column 1, so its origin is 10+130=140 across and 10+2*40=90 down.
    TFormSelectColor::ItemOrigin(13, x, y);
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 90);
}

// The pointer form of the cast gives null for another dialog type instead of throwing. EXPECT is
// used because ASSERT macros return without a value and cannot stand in a function that returns
// one.
TFormSelectColor *SelectColor_Form(QDialog &ADialog)
{
    auto *form = dynamic_cast<TFormSelectColor *>(&ADialog);
    EXPECT_NE(form, nullptr);
    return form;
}

TEST_F(SelectColorTest, DoubleClickPicksAndHoverNamesTheItem)
{
    DialogRunner runner;
    // Positions are looked up by colour, so the test does not depend on where the current order
    // puts red and navy.
    const int red = GPColorItems_IndexOfColor(0xFFFF0000);
    const int navy = GPColorItems_IndexOfColor(0xFF000080);
    runner.Expect(QStringLiteral("TFormSelectColor"))
        .Inspect([red](QDialog &d) {
            TFormSelectColor *form = SelectColor_Form(d);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("选择颜色(双击选择)"));
            EXPECT_EQ(form->FramedItem(), red);
            int x, y;
            TFormSelectColor::ItemOrigin(0, x, y);
            // Five pixels in from the origin is inside the first cell. The caption counts from 1,
            // so item 0 shows as #001.
            form->PaintBox1MouseMove(x + 5, y + 5);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("选择颜色(双击确定)     (#001 - ")
                                               + GPColorItems_GetItem(0)->GetInfoStr() + QLatin1Char(')'));
        })
        .Key(Qt::Key_Return) // no pick yet: stays open
        .Inspect([navy](QDialog &d) {
            int x, y;
            TFormSelectColor::ItemOrigin(navy, x, y);
            // The point lies well inside navy's cell. No closing step follows, so the double click
            // itself has to accept the dialog.
            SelectColor_Form(d)->PaintBox1DblClick(x + 60, y + 20);
        });
    TrecVyx4FormInfo_SelectColor info;
    info.Color_BackGnd = 0xFF202020;
    info.Color_Selected = 0xFFFF0000;
    ASSERT_TRUE(TFormSelectColor::Execute(info));
    EXPECT_EQ(info.Color_Selected, TGPColor(0xFF000080));
    EXPECT_EQ(info.Color_BackGnd, TGPColor(0xFF202020));
}

TEST_F(SelectColorTest, CancelKeepsTheRecordAndAnUnlistedColourIsNotFramed)
{
    DialogRunner runner;
    // A selected colour that is not in the table leaves the frame at -1, the same answer
    // GPColorItems_IndexOfColor gives for it.
    runner.Expect(QStringLiteral("TFormSelectColor"))
        .Inspect([](QDialog &d) { EXPECT_EQ(SelectColor_Form(d)->FramedItem(), -1); })
        .Key(Qt::Key_Escape);
    // The background is not set here, so the white expected at the end is the record's own
    // starting value.
    TrecVyx4FormInfo_SelectColor info;
    info.Color_Selected = 0xFF123456;
    EXPECT_FALSE(TFormSelectColor::Execute(info));
    EXPECT_EQ(info.Color_Selected, TGPColor(0xFF123456));
    EXPECT_EQ(info.Color_BackGnd, TGPColor(0xFFFFFFFF));
}

} // namespace
