// The duration and pitch pop-up menus: which key or click chooses which duration or pitch,
// what a chord and an empty note draw, and the modifier keys that make a pitch sharp or flat.
#include "tools/menus/Vyx4.Component.PopupMenu_SetDuration.h"
#include "tools/menus/Vyx4.SelectPitchMenu.h"

#include "support/shell/ShellHarness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Drives the duration menu and the pitch menu by direct calls (KeyChoose, ChooseItem) and by sent
// Qt events, and checks what arrives in their callbacks. A duration menu is built inside a test
// with its own callback, while the pitch menu is one shared object that reports through global
// variables. Those globals and the popup runner outlive a test, so the fixture resets them
// afterwards. Drawing is checked by rendering a menu to an image and looking for dark pixels in a
// chosen rectangle.
class PitchAndDurationMenusTest : public kvtest::ShellTest
{
protected:
    void TearDown() override
    {
        // A runner left installed would take over Popup in later tests.
        KvCellPopupMenu::SetPopupRunner({});
        // The pitch test's callback holds a reference to a local vector, so it must not be called
        // once that test has returned.
        SelectPitchMenu_OnSelectPitch = nullptr;
        SelectPitchMenu_UserData = 0;
        SelectPitchMenu_bShowKeyLabels = false;
        kvtest::ShellTest::TearDown();
    }
};

// AAccidental is 1 for sharp, -1 for flat and 0 for none, so (5, 0, 1) is written "#5".
TrecVyx4Pitch PopupMenus_Pitch(int ADigit, int AOctave, int AAccidental = 0)
{
    TrecVyx4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    return p;
}

// Any pixel of the rectangle that is not white.
bool PopupMenus_HasInk(const QImage &AImage, const QRect &ARect)
{
    // QRect's bottom and right are its last row and column, hence <=. Pixels of grey 200 or
    // lighter do not count as ink, and the rectangle must lie inside the image.
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            if (qGray(AImage.pixel(x, y)) < 200)
                return true;
    return false;
}

TEST_F(PitchAndDurationMenusTest, EveryAcceleratorChoosesItsDuration)
{
    // Empty means that the key chose nothing, which a plain duration could not tell apart from a
    // real choice.
    std::optional<TVyx4Duration> chosen;
    TVyxPopmenu_SetDuration menu(nullptr, TVyx4Pitches{PopupMenus_Pitch(5, 0)},
                                 [&](TVyx4Duration d) { chosen = d; });
    // Keys 1 to 9 are items 0 to 8 and A is item 9. Space takes item 10 in place of B, then C to L
    // are items 11 to 20. So B, 0 and M choose nothing.
    struct Case
    {
        int key;
        std::optional<TVyx4Duration> duration;
    } cases[] = {
        {Qt::Key_1, sd64th},     {Qt::Key_2, sd32th},         {Qt::Key_6, sd16thDotDot},
        {Qt::Key_7, sd8th},      {Qt::Key_9, sd8thDotDot},    {Qt::Key_A, sd8thDotDotDot},
        {Qt::Key_Space, sd4th},  {Qt::Key_C, sd4thDot},       {Qt::Key_E, sd4thDotDotDot},
        {Qt::Key_F, sd2th},      {Qt::Key_H, sd1th},          {Qt::Key_L, sd1thPlus4},
        {Qt::Key_B, std::nullopt}, {Qt::Key_0, std::nullopt}, {Qt::Key_M, std::nullopt},
    };
    for (const Case &c : cases) {
        // Without the reset, B would still show the duration that L chose just before it.
        chosen.reset();
        menu.KeyChoose(c.key);
        EXPECT_EQ(chosen, c.duration) << c.key;
    }
    // Every item, in order, is the next duration; the key texts and names go with it.
    TVyx4DurationArray all;
    DurationArray_GetAll(all);
    // Fatal on a mismatch, because the loop below indexes the array by item number.
    ASSERT_EQ(all.size(), size_t(TVyxPopmenu_SetDuration::ItemCount_Durations));
    for (int i = 0; i < TVyxPopmenu_SetDuration::ItemCount_Durations; ++i)
        EXPECT_EQ(TVyxPopmenu_SetDuration::ItemDuration(i), all[size_t(i)]) << i;
    // The last item is 20, so 21 is the first index out of range.
    EXPECT_EQ(TVyxPopmenu_SetDuration::ItemDuration(21), sdNone);
    EXPECT_EQ(SetDurationMenu_ItemKeyText(10), QStringLiteral("空格"));
    EXPECT_EQ(SetDurationMenu_ItemKeyChar(10), QStringLiteral(" "));
    EXPECT_EQ(SetDurationMenu_ItemKeyText(9), QStringLiteral("A"));
    // The key texts run on through the alphabet beyond the menu's items: A is 9, so Z is 9 + 25 =
    // 34, and 35 has no letter left.
    EXPECT_EQ(SetDurationMenu_ItemKeyText(34), QStringLiteral("Z"));
    EXPECT_EQ(SetDurationMenu_ItemKeyText(35), QString());
    EXPECT_EQ(TVyxPopmenu_SetDuration::ItemCaption(6), QStringLiteral("asdf(&7)"));
    EXPECT_EQ(Duration_ToNameText(sdNone), QStringLiteral("无"));
    EXPECT_EQ(Duration_ToNameText(sd1th), QStringLiteral("1分(全音符)"));
    EXPECT_EQ(Duration_ToNameText(sd1thPlus4), QStringLiteral("7条増时线"));
}

TEST_F(PitchAndDurationMenusTest, ShownMenuTakesKeysClicksAndClosesOnEsc)
{
    std::vector<TVyx4Duration> chosen;
    TVyxPopmenu_SetDuration menu(nullptr, TVyx4Pitches{PopupMenus_Pitch(5, 0)},
                                 [&](TVyx4Duration d) { chosen.push_back(d); });
    // Three columns of 150 and one of 210 make 660, and seven rows of 50 make 350. The columns
    // hold 6, 4, 4 and 7 items, so item 13 is the fourth in the third column, at (300, 150).
    EXPECT_EQ(menu.size(), QSize(660, 350));
    EXPECT_EQ(menu.Item(5).Rect, QRect(0, 250, 150, 50));
    EXPECT_EQ(menu.Item(6).Rect, QRect(150, 0, 150, 50));
    EXPECT_EQ(menu.Item(13).Rect, QRect(300, 150, 150, 50));
    EXPECT_EQ(menu.Item(20).Rect, QRect(450, 300, 210, 50));

    menu.Popup(QPoint(10, 10));
    ASSERT_TRUE(menu.isVisible());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&menu, &space);
    EXPECT_FALSE(menu.isVisible());

    menu.Popup(QPoint(10, 10));
    // Item 16 is the whole note, the one that key H chooses.
    const QPointF inItem16 = QPointF(menu.Item(16).Rect.center());
    QMouseEvent move(QEvent::MouseMove, inItem16, menu.mapToGlobal(inItem16), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&menu, &move);
    EXPECT_EQ(menu.HotItem(), 16);
    // No press is sent first: the release alone chooses. The button is named as the cause but is
    // no longer among the held ones.
    QMouseEvent release(QEvent::MouseButtonRelease, inItem16, menu.mapToGlobal(inItem16), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &release);
    EXPECT_FALSE(menu.isVisible());

    menu.Popup(QPoint(10, 10));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&menu, &esc);
    EXPECT_FALSE(menu.isVisible());
    // Space gave the quarter and the click gave the whole note; Esc closed the menu without adding
    // an entry.
    EXPECT_EQ(chosen, (std::vector<TVyx4Duration>{sd4th, sd1th}));

    // A runner stands in for the person: it chooses, or closes without a choice.
    KvCellPopupMenu::SetPopupRunner([](KvCellPopupMenu &AMenu, const QPoint &) { AMenu.KeyChoose(Qt::Key_7); });
    menu.Popup(QPoint(10, 10));
    KvCellPopupMenu::SetPopupRunner([](KvCellPopupMenu &, const QPoint &) {});
    menu.Popup(QPoint(10, 10));
    // The first runner added the eighth; the second returned without choosing, so the list stops
    // at three.
    EXPECT_EQ(chosen, (std::vector<TVyx4Duration>{sd4th, sd1th, sd8th}));
}

TEST_F(PitchAndDurationMenusTest, AChordDrawsItsFirstPitchAndNoPitchDrawsNoNote)
{
    // The callbacks are empty because these menus are only read and drawn, and nothing is chosen
    // in them.
    const TVyxPopmenu_SetDuration single(nullptr, TVyx4Pitches{PopupMenus_Pitch(5, 0)}, {});
    TVyxPopmenu_SetDuration chord(nullptr, TVyx4Pitches{PopupMenus_Pitch(5, 0), PopupMenus_Pitch(1, 1, 1)}, {});
    TVyxPopmenu_SetDuration empty(nullptr, TVyx4Pitches{}, {});
    // Item 10 is the quarter, which adds no length text to the pitch; item 6 is the eighth, which
    // does.
    EXPECT_EQ(single.ItemABCText(10), QStringLiteral("5"));
    EXPECT_EQ(chord.ItemABCText(6), QStringLiteral("5") + Duration_ToABCText(sd8th));
    EXPECT_EQ(empty.ItemABCText(6), QString());

    const QImage chordImage = chord.Render();
    // Equal images show that the chord's second pitch leaves no mark anywhere in the menu.
    EXPECT_EQ(chordImage, const_cast<TVyxPopmenu_SetDuration &>(single).Render());
    const QImage emptyImage = empty.Render();
    // One item from each of the four columns.
    for (int i : {0, 6, 10, 20}) {
        // The note stands between the key label and the name, 35 pixels in.
        const QRect r = empty.Item(i).Rect;
        // For item 6 at (150, 0) this covers x 185 to 224 and y 5 to 44.
        const QRect noteArea(r.left() + 35, r.top() + 5, 40, r.height() - 10);
        EXPECT_TRUE(PopupMenus_HasInk(chordImage, noteArea)) << i;
        // The blank result for the empty menu proves that the ink found in the chord comes from
        // the note, not from a label or frame.
        EXPECT_FALSE(PopupMenus_HasInk(emptyImage, noteArea)) << i;
    }
    // The hint of the last item lies in the free corner under the middle columns.
    EXPECT_TRUE(PopupMenus_HasInk(emptyImage, QRect(200, 220, 250, 130)));
}

TEST_F(PitchAndDurationMenusTest, PitchItemsKeysAndModifiers)
{
    // Items run down the octaves from 2 to -2, then on to the next digit: item = (digit - 1) * 5 +
    // (2 - octave). Digit 5 in octave 0 is 4 * 5 + 2 = 22. An empty key marks an item that has no
    // key and therefore no caption.
    struct Case
    {
        int item;
        int digit, octave;
        const char *key;
    } cases[] = {
        {0, 1, 2, "8"}, {1, 1, 1, "1"}, {2, 1, 0, "Q"}, {4, 1, -2, "Z"}, {12, 3, 0, "E"},
        {15, 4, 2, "-"}, {20, 5, 2, "="}, {22, 5, 0, "T"}, {25, 6, 2, ""}, {34, 7, -2, "M"},
    };
    for (const Case &c : cases) {
        const TrecVyx4Pitch p = TVyx4SelectPitchMenu::ItemPitch(c.item);
        EXPECT_EQ(p.Digit, TVyx4Digit(c.digit)) << c.item;
        EXPECT_EQ(p.Octave, c.octave) << c.item;
        EXPECT_EQ(p.Accidental, ssNone) << c.item;
        EXPECT_EQ(TVyx4SelectPitchMenu::ItemKeyChar(c.item), QString::fromLatin1(c.key)) << c.item;
        EXPECT_EQ(TVyx4SelectPitchMenu::ItemCaption(c.item),
                  *c.key ? QStringLiteral("asdf&") + QLatin1String(c.key) : QString());
    }

    TVyx4SelectPitchMenu &menu = SelectPitchMenu();
    EXPECT_EQ(&menu, &SelectPitchMenu());
    // Seven digits of 40 across and five octaves of 35 down; item 5 starts the second column.
    EXPECT_EQ(menu.size(), QSize(280, 175));
    EXPECT_EQ(menu.Item(5).Rect, QRect(40, 0, 40, 35));
    // Nothing is called back before a caller sets the callback.
    menu.ChooseItem(22);

    std::vector<std::pair<int32_t, QString>> got;
    SelectPitchMenu_OnSelectPitch = [&](int32_t AData, const TrecVyx4Pitch &APitch) {
        got.emplace_back(AData, APitch.ToABCText());
    };
    // The number is handed back unchanged as the callback's first argument.
    SelectPitchMenu_UserData = 7;
    // Shift raises the pitch and Alt lowers it, for a clicked item and, as J shows below, for a
    // key.
    menu.ChooseItem(22, Qt::ShiftModifier);
    menu.ChooseItem(22, Qt::AltModifier);
    menu.ChooseItem(22);
    menu.KeyChoose(Qt::Key_Minus);
    menu.KeyChoose(Qt::Key_J, Qt::ShiftModifier);
    const std::vector<std::pair<int32_t, QString>> want = {
        {7, PopupMenus_Pitch(5, 0, 1).ToABCText()}, {7, PopupMenus_Pitch(5, 0, -1).ToABCText()},
        {7, QStringLiteral("5")},                    {7, PopupMenus_Pitch(4, 2).ToABCText()},
        {7, PopupMenus_Pitch(7, -1, 1).ToABCText()}};
    EXPECT_EQ(got, want);
    // Pins the spelling itself, since both sides of the comparison above go through ToABCText.
    EXPECT_EQ(want[0].second, QStringLiteral("#5"));

    // The key labels are drawn only when asked for.
    const QRect labelArea(0, 0, 20, 35);
    // The area is the left half of item 0, whose key is 8. The flag is read at each Render, so the
    // same menu object shows the change.
    EXPECT_FALSE(PopupMenus_HasInk(menu.Render(), labelArea));
    SelectPitchMenu_bShowKeyLabels = true;
    EXPECT_TRUE(PopupMenus_HasInk(menu.Render(), labelArea));
}

} // namespace
