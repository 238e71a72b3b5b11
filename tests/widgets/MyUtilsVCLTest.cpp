/*
 * Exercises static helpers that set and read Qt controls, build and copy menus, paint on a canvas
 * and save a widget as a bitmap. The control tests connect counting handlers first, change values
 * through the helpers, and expect the count to stay at zero. The menu tests trigger actions and
 * read back what the shared click handler recorded, while the canvas and bitmap tests compare
 * pixels or image size. Each test builds its own widgets, so none depends on another having run.
 * Null arguments are tried along the way, and the helpers given them must do nothing or return a
 * null or default result.
 */
#include "core/widgets/MyUtils.VCL.Widgets.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QWidget>

namespace {

TEST(ControlValues, SetFromCodeFiresNoHandlerAndTheHandlerStaysConnected)
{
    int fired = 0;
    // One counter serves all the controls, since the helpers must not fire any of the handlers. A
    // count above zero does not tell which control caused it.
    auto count = [&fired] { ++fired; };

    QLineEdit edit;
    QObject::connect(&edit, &QLineEdit::textChanged, count);
    TQvMyUtilsVCL::LabeledEdit_SetText(&edit, "12");
    EXPECT_EQ(edit.text(), "12");
    QCheckBox check;
    QObject::connect(&check, &QCheckBox::toggled, count);
    QObject::connect(&check, &QCheckBox::clicked, count);
    TQvMyUtilsVCL::CheckBox_SetChecked(&check, true);
    EXPECT_TRUE(check.isChecked());
    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    QObject::connect(&combo, &QComboBox::currentIndexChanged, count);
    QObject::connect(&combo, &QComboBox::currentTextChanged, count);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(&combo, 2);
    EXPECT_EQ(combo.currentIndex(), 2);
    // Setting the text to that of an existing item also moves the current index, here from 2 to 1.
    TQvMyUtilsVCL::ComboBox_SetText(&combo, "b");
    EXPECT_EQ(combo.currentIndex(), 1);
    QSpinBox spin;
    QObject::connect(&spin, &QSpinBox::valueChanged, count);
    TQvMyUtilsVCL::SpinEdit_SetValue(&spin, 7);
    EXPECT_EQ(spin.value(), 7);
    QSlider slider;
    QObject::connect(&slider, &QSlider::valueChanged, count);
    TQvMyUtilsVCL::Trackbar_SetPos(&slider, 9);
    EXPECT_EQ(slider.value(), 9);
    QPlainTextEdit memo;
    QObject::connect(&memo, &QPlainTextEdit::textChanged, count);
    TQvMyUtilsVCL::Memo_SetText(&memo, "x\ny");
    EXPECT_EQ(memo.toPlainText(), "x\ny");
    QTabWidget tabs;
    tabs.addTab(new QWidget, "1");
    tabs.addTab(new QWidget, "2");
    // Connected after the pages are added, because the first page added becomes current and would
    // itself emit currentChanged.
    QObject::connect(&tabs, &QTabWidget::currentChanged, count);
    TQvMyUtilsVCL::PageControl_SetActiveIndex(&tabs, 1);
    EXPECT_EQ(tabs.currentIndex(), 1);

    // Null controls are ignored.
    TQvMyUtilsVCL::LabeledEdit_SetText(nullptr, "x");
    TQvMyUtilsVCL::CheckBox_SetChecked(nullptr, true);
    EXPECT_EQ(fired, 0);

    // The user's own changes still reach the handlers.
    edit.setText("13");
    // Emits toggled but not clicked, which Qt keeps for activation by the user or by click(), so
    // this adds one to the count although both signals are connected.
    check.setChecked(false);
    // Going from "b" to "a" changes both the index and the text, so this single call adds two.
    combo.setCurrentIndex(0);
    EXPECT_EQ(fired, 4); // textChanged, toggled, indexChanged, textChanged
}

// Checking one button of an exclusive group unchecks another, so silencing only the button being
// set would not be enough. The buttons and the group all have handlers here, and none may fire.
TEST(ControlValues, RadioButtonsAndGroupsSilenceTheirNeighbours)
{
    QWidget parent;
    auto *a = new QRadioButton("a", &parent);
    auto *b = new QRadioButton("b", &parent);
    QButtonGroup group;
    group.addButton(a, 0);
    group.addButton(b, 1);
    int fired = 0;
    // The casts give both list elements the same type, which the braced list needs for its element
    // type to be deduced.
    for (QAbstractButton *r : {static_cast<QAbstractButton *>(a), static_cast<QAbstractButton *>(b)})
        QObject::connect(r, &QAbstractButton::toggled, [&fired] { ++fired; });
    QObject::connect(&group, &QButtonGroup::idToggled, [&fired] { ++fired; });

    TQvMyUtilsVCL::RadioButton_SetChecked(a, true);
    // Index 1 selects b by its group id and thereby unchecks a, whose toggled signal must stay
    // silent as well.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(&group, 1);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    // An index of -1 clears the selection, a state that an exclusive QButtonGroup does not let a
    // user reach by clicking.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(&group, -1);
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    // Clearing the checked button of an exclusive group normally means lifting the exclusivity for
    // a moment, so the group must be found exclusive again afterwards.
    EXPECT_TRUE(group.exclusive());
    EXPECT_EQ(fired, 0);
}

TEST(ControlValues, NumbersReadAdjustedAndWritten)
{
    QLineEdit edit;
    int fired = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&fired] { ++fired; });
    edit.setText(TQvMyUtilsVCL::FormatValue(1.95f, 2));
    // The direct setText above fires the handler, so the count is reset before the helpers are
    // measured.
    fired = 0;
    // 1.95 + 0.1 would be 2.05, which is held at the upper bound of 2.0.
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(&edit, 0.1f, 2, false, 0.0f, 2.0f);
    EXPECT_EQ(edit.text(), TQvMyUtilsVCL::FormatValue(2.0f, 2));
    // With the flag set the value goes down: 2.0 - 0.5 would be 1.5, which is raised to the lower
    // bound of 1.8. The text is now written with one decimal.
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(&edit, 0.5f, 1, true, 1.8f, 2.0f);
    EXPECT_EQ(edit.text(), TQvMyUtilsVCL::FormatValue(1.8f, 1));
    // The second argument is the fallback for text that is not a number. Here the text can be
    // read, so the -1 must not appear.
    EXPECT_FLOAT_EQ(TQvMyUtilsVCL::LabeledEdit_GetValue_Single(&edit, -1.0f), 1.8f);
    EXPECT_EQ(fired, 0);

    // Text that is not a number is left alone by the adjustment, while reading it gives the
    // caller's fallback. A null edit gives the fallback too.
    edit.setText("abc");
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(&edit, 0.1f, 2, false, 0.0f, 2.0f);
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_FLOAT_EQ(TQvMyUtilsVCL::LabeledEdit_GetValue_Single(&edit, -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(TQvMyUtilsVCL::LabeledEdit_GetValue_Single(nullptr, 3.0f), 3.0f);

    QLabel label;
    TQvMyUtilsVCL::Label_SetValue(&label, 2.5f, 1);
    // 2.5 + 10 is exactly 12.5 in binary, so this is a true tie; rounding to the nearest even
    // number would give 12.
    TQvMyUtilsVCL::Label_AdjustValue(&label, 10.0f, 0);
    EXPECT_EQ(label.text(), "13"); // 12.5: "%.0f" rounds the tie away from zero
}

TEST(Controls, InsertTextSelectionAndListText)
{
    QLineEdit edit("abc");
    // Puts the caret between "a" and "b", so the insertion happens in the middle and the caret
    // ends up after the new text.
    edit.setCursorPosition(1);
    TQvMyUtilsVCL::Edit_InsertText(&edit, "x");
    EXPECT_EQ(edit.text(), "axbc");
    EXPECT_EQ(edit.cursorPosition(), 2);
    // A selection is replaced, whichever way it was made.
    edit.setSelection(2, 2); // "bc"
    TQvMyUtilsVCL::Edit_InsertText(&edit, "yz");
    EXPECT_EQ(edit.text(), "axyz");
    // The selection began at 2 and two characters replaced it, so the caret stands at 4.
    EXPECT_EQ(edit.cursorPosition(), 4);
    EXPECT_FALSE(edit.hasSelectedText());
    // A negative length selects backwards: the anchor is at 3 and the caret at 1. The new text
    // must still replace the range from 1 to 3, and the caret ends at 1 + 1 = 2.
    edit.setSelection(3, -2); // "xy", caret at its start
    TQvMyUtilsVCL::Edit_InsertText(&edit, "\u3000");
    EXPECT_EQ(edit.text(), "a\u3000z");
    EXPECT_EQ(edit.cursorPosition(), 2);

    QPlainTextEdit memo;
    memo.setPlainText("one\ntwo");
    // textCursor() returns a copy, so the selection made on it takes effect only once it is handed
    // back with setTextCursor.
    QTextCursor c = memo.textCursor();
    c.setPosition(1);
    c.setPosition(6, QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
    // Positions 1 to 6 cover "ne", the line break and "tw". The break counts as one position in
    // the document but comes back as the two characters CR and LF.
    EXPECT_EQ(TQvMyUtilsVCL::Memo_GetSelectionText(&memo), "ne\r\ntw");
    EXPECT_EQ(TQvMyUtilsVCL::Memo_GetSelectionText(nullptr), "");

    QListWidget list;
    list.addItems({"short", "a much longer item"});
    // Adding items does not make one current, and with no current row the text is empty.
    EXPECT_EQ(TQvMyUtilsVCL::ListBox_GetText(&list), "");
    list.setCurrentRow(1);
    EXPECT_EQ(TQvMyUtilsVCL::ListBox_GetText(&list), "a much longer item");
    // The returned width is that of the widest item in the list's own font plus 2 pixels, so the
    // shorter item plays no part.
    EXPECT_EQ(TQvMyUtilsVCL::ListBox_AddHorzScrollBar(&list),
              QFontMetrics(list.font()).horizontalAdvance("a much longer item") + 2);
}

TEST(Menus, BuiltFromStringsWithTagsAndHandlers)
{
    QStringList clicked;
    // Records caption and tag together, which shows both that the handler ran and which action it
    // was given.
    const TQvMenuClick onClick = [&clicked](QAction *s) { clicked << s->text() + ":" + s->data().toString(); };
    const QStringList captions{"A", "---", "B"};
    // The caller owns the returned menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(TQvMyUtilsVCL::CreateMenuFromStrings(&captions, onClick));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    // The tag is the position in the string list with the separator counted, so "B" gets 2 and not
    // 1.
    EXPECT_EQ(menu->actions()[2]->data().toInt(), 2);
    menu->actions()[2]->trigger();
    menu->actions()[0]->trigger();
    EXPECT_EQ(clicked, (QStringList{"B:2", "A:0"}));

    // Without a list, or with an empty array, the result is null and not an empty menu, so callers
    // have to check it before use.
    EXPECT_EQ(TQvMyUtilsVCL::CreateMenuFromStrings(nullptr, onClick), nullptr);
    EXPECT_EQ(TQvMyUtilsVCL::CreateMenuFromStringArray({}, onClick), nullptr);
    std::unique_ptr<QMenu> fromArray(TQvMyUtilsVCL::CreateMenuFromStringArray({"x"}, onClick));
    ASSERT_TRUE(fromArray);
    EXPECT_EQ(fromArray->actions().size(), 1);
}

// Gives one item a value for each property that the copy must carry over, then copies the whole
// menu and compares. The copy is a separate action, yet triggering it must run the handler given
// to the source item.
TEST(Menus, CopiesKeepTheItemsPropertiesAndHandlers)
{
    QStringList clicked;
    const TQvMenuClick onClick = [&clicked](QAction *s) { clicked << s->text(); };
    QMenu src;
    QAction *item = TQvMyUtilsVCL::AddMenuItem(&src, "Top", onClick, 5);
    item->setShortcut(QKeySequence("Ctrl+K"));
    item->setCheckable(true);
    item->setChecked(true);
    item->setObjectName("mnuTop");
    TQvMyUtilsVCL::MenuItem_SetHelpContext(item, 42);
    TQvMyUtilsVCL::AddMenuItem_Seperator(&src);

    QMenu dest;
    TQvMyUtilsVCL::AddMenu_MenuToMenu(&dest, &src);
    ASSERT_EQ(dest.actions().size(), 2);
    QAction *copy = dest.actions()[0];
    EXPECT_NE(copy, item);
    EXPECT_EQ(copy->text(), "Top");
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_TRUE(copy->isChecked());
    EXPECT_EQ(copy->objectName(), "mnuTop");
    EXPECT_EQ(copy->data().toInt(), 5);
    EXPECT_EQ(TQvMyUtilsVCL::MenuItem_GetHelpContext(copy), 42);
    EXPECT_TRUE(dest.actions()[1]->isSeparator());
    copy->trigger();
    // Exactly one entry: the handler ran once, for the copy, and the source item was not triggered
    // along with it.
    EXPECT_EQ(clicked, QStringList{"Top"});

    // Null menus do nothing.
    TQvMyUtilsVCL::AddMenu_MenuToMenu(nullptr, &src);
    TQvMyUtilsVCL::AddMenu_MenuToMenu(&dest, nullptr);
    EXPECT_EQ(TQvMyUtilsVCL::AddMenuItem(nullptr, "x", onClick, 0), nullptr);
}

// Builds a chain one level deeper than the copying goes. The popup is made from the sub-items of
// root, so its top level is l1 and root itself does not appear.
TEST(Menus, SubItemsCopiedThreeLevelsBelowTheSource)
{
    // root > l1 > l2 > l3 > l4
    QMenu holder;
    QAction *root = TQvMyUtilsVCL::AddMenuItem(&holder, "root", nullptr, 0);
    QMenu m1, m2, m3, m4;
    root->setMenu(&m1);
    QAction *l1 = TQvMyUtilsVCL::AddMenuItem(&m1, "l1", nullptr, 1);
    l1->setMenu(&m2);
    QAction *l2 = TQvMyUtilsVCL::AddMenuItem(&m2, "l2", nullptr, 2);
    l2->setMenu(&m3);
    QAction *l3 = TQvMyUtilsVCL::AddMenuItem(&m3, "l3", nullptr, 3);
    l3->setMenu(&m4);
    TQvMyUtilsVCL::AddMenuItem(&m4, "l4", nullptr, 4);

    std::unique_ptr<QMenu> popup(TQvMyUtilsVCL::CreatePopupMenuFromMenuSubItems(root));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->actions().size(), 1);
    QAction *c1 = popup->actions()[0];
    EXPECT_EQ(c1->text(), "l1");
    ASSERT_TRUE(c1->menu());
    // value(0) gives a null pointer when the list is empty, so the assertion after it reports a
    // missing item where indexing would go out of bounds.
    QAction *c2 = c1->menu()->actions().value(0);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->text(), "l2");
    ASSERT_TRUE(c2->menu());
    QAction *c3 = c2->menu()->actions().value(0);
    ASSERT_TRUE(c3);
    EXPECT_EQ(c3->text(), "l3");
    EXPECT_EQ(c3->menu(), nullptr); // the fourth level is not copied

    // An item without sub-items is copied itself.
    QMenu dest;
    // The source menus are unchanged by the copying, so l4 can still be reached through l3 even
    // though the popup left it out.
    TQvMyUtilsVCL::AddMenu_MenuItemToMenu(&dest, l3->menu()->actions()[0]);
    ASSERT_EQ(dest.actions().size(), 1);
    EXPECT_EQ(dest.actions()[0]->text(), "l4");
    EXPECT_EQ(TQvMyUtilsVCL::CreatePopupMenuFromMenuSubItems(nullptr), nullptr);

    // Copies under an item get a sub-menu of their own.
    QAction *target = TQvMyUtilsVCL::AddMenuItem(&dest, "target", nullptr, 9);
    // The target starts without a sub-menu, so one has to be created for it before the copies can
    // be added.
    TQvMyUtilsVCL::AddMenu_MenuToMenuItem(target, &m1);
    ASSERT_TRUE(target->menu());
    EXPECT_EQ(target->menu()->actions().value(0)->text(), "l1");
}

// Rectangles are given in device pixels with Right and Bottom excluded. Under the scale of 3, {1,
// 1, 3, 2} must still paint just the pixels (1, 1) and (2, 1); if the scale applied, the fill
// would start at (3, 3).
TEST(Canvas, DrawsInDevicePixelsWhateverTheTransform)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block destroys the painter before the pixels are read, so painting on the
        // image has ended by then.
        QPainter p(&image);
        p.scale(3, 3);
        TQvMyUtilsVCL::Canvas_FillRect(&p, TRect{1, 1, 3, 2}, 0x0000FF); // red in BGR order
        TQvMyUtilsVCL::Canvas_DrawRect(&p, TRect{5, 5, 9, 9}, 0xFF0000);  // blue
    }
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 2), qRgb(255, 255, 255));
    // The outline covers Left..Right-1 and Top..Bottom-1; inside stays clear.
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(6, 6), qRgb(255, 255, 255));

    {
        QPainter p(&image);
        // The clip covers pixels 0 and 1 both ways. Clearing must respect it: (1, 1) turns from
        // red to green while (2, 2) keeps its white.
        p.setClipRect(QRect(0, 0, 2, 2));
        TQvMyUtilsVCL::Canvas_Clear(&p, 0x00FF00);
    }
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(FormImage, SavedAsBmp)
{
    QWidget form;
    // The form is sized but never shown, so the helper has to render a hidden widget, and the
    // saved image must have exactly this size.
    form.resize(40, 30);
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/VYXError.bmp";
    ASSERT_TRUE(TQvMyUtilsVCL::CopyFormImageToBmpFile(&form, file));
    // Naming the format makes Qt read the file as BMP, so the content is tested and not merely the
    // extension.
    const QImage saved(file, "BMP");
    EXPECT_EQ(saved.size(), QSize(40, 30));
    EXPECT_FALSE(TQvMyUtilsVCL::CopyFormImageToBmpFile(nullptr, file));
}

} // namespace
