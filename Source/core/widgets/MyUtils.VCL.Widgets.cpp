// The widget part of TQvMyUtilsVCL: control values without handlers, numbers in
// controls, menus, canvas drawing and form images.
#include "core/widgets/MyUtils.VCL.Widgets.h"

#include "core/KvNumberText.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

// Lets a QVariant hold the handler, which storing it as a dynamic property of a QAction requires.
Q_DECLARE_METATYPE(TQvMenuClick)

namespace {

// Both properties live on the QAction itself, so CloneMenuItem can carry them over to a copy.
constexpr const char *kOnClickProperty = "kvOnClick";
constexpr const char *kHelpContextProperty = "kvHelpContext";

QColor FromTColor(TColor AColor)
{
    // Red is in the lowest byte and blue in the third; higher bits are ignored. 0x00FF8000 gives
    // red 0, green 128, blue 255.
    return QColor(int(AColor & 0xFF), int((AColor >> 8) & 0xFF), int((AColor >> 16) & 0xFF));
}

// Device pixels: the painter's transform is set aside for the call.
struct DevicePixels
{
    // The painter must not be null. Whatever the caller sets while the object lives, pen and brush
    // included, is undone by the restore in the destructor, so the object has to stay in scope
    // until the drawing is done.
    explicit DevicePixels(QPainter *p) : P(p)
    {
        P->save();
        P->resetTransform();
        P->setRenderHint(QPainter::Antialiasing, false);
    }
    ~DevicePixels() { P->restore(); }
    QPainter *P;
};

void OutlineRect(QPainter *ACanvas, const TRect &ARect, TColor AColor, Qt::PenStyle AStyle)
{
    if (!ACanvas || ARect.Right <= ARect.Left || ARect.Bottom <= ARect.Top)
        return;
    DevicePixels scope(ACanvas);
    // Width 0 makes a cosmetic pen, one pixel wide. With such a pen drawRect covers one pixel more
    // than the width it is given, hence the minus one below: Left 10 and Right 20 give width 9 and
    // cover the pixels 10 to 19.
    QPen pen(FromTColor(AColor), 0, AStyle);
    ACanvas->setPen(pen);
    ACanvas->setBrush(Qt::NoBrush);
    // The outline covers the pixels Left..Right-1 and Top..Bottom-1.
    ACanvas->drawRect(QRect(ARect.Left, ARect.Top, ARect.Width() - 1, ARect.Height() - 1));
}

void Line(QPainter *ACanvas, TColor AColor, const TPoint &Pt1, const TPoint &Pt2, Qt::PenStyle AStyle)
{
    if (!ACanvas)
        return;
    DevicePixels scope(ACanvas);
    ACanvas->setPen(QPen(FromTColor(AColor), 0, AStyle));
    ACanvas->drawLine(QPoint(Pt1.X, Pt1.Y), QPoint(Pt2.X, Pt2.Y));
}

// Every item created here runs the handler stored on it, so that copies of an item
// run the same handler.
void ConnectDispatcher(QAction *AItem)
{
    // The handler is looked up when the item is triggered, not when it is connected, so one stored
    // or replaced later takes effect. The local copy stays valid even if the handler changes the
    // property while it runs.
    QObject::connect(AItem, &QAction::triggered, AItem, [AItem] {
        const TQvMenuClick h = TQvMyUtilsVCL::MenuItem_GetOnClick(AItem);
        if (h)
            h(AItem);
    });
}

// The tag goes into the action's data. The dispatcher is connected even without a handler, so that
// one can still be stored on the item afterwards.
QAction *NewItem(const QString &ACaption, const TQvMenuClick &AOnClick, int ATag, QObject *AParent)
{
    auto *item = new QAction(ACaption, AParent);
    item->setData(ATag);
    if (AOnClick)
        item->setProperty(kOnClickProperty, QVariant::fromValue(AOnClick));
    ConnectDispatcher(item);
    return item;
}

// Returns the item's existing sub-menu or hangs a new one on it. The new menu is also the context
// object of the connection that frees it: if the menu is deleted first, the connection goes with
// it and nothing is freed twice.
QMenu *SubMenuOf(QAction *AItem)
{
    QMenu *sub = AItem->menu();
    if (!sub) {
        sub = new QMenu();
        // A menu does not belong to the item it hangs on; free it with the item.
        QObject::connect(AItem, &QObject::destroyed, sub, [sub] { delete sub; });
        AItem->setMenu(sub);
    }
    return sub;
}

// Copies Src under ADest together with ALevels levels of its sub-items.
void CopyWithSubItems(QMenu *ADest, const QAction *ASrc, int ALevels)
{
    QAction *copy = TQvMyUtilsVCL::CloneMenuItem(ASrc, ADest);
    ADest->addAction(copy);
    // ALevels counts the levels still allowed below this copy. At 0 the copy stays a plain entry
    // even when the source has a sub-menu.
    if (ALevels <= 0 || !ASrc->menu())
        return;
    const QList<QAction *> children = ASrc->menu()->actions();
    if (children.isEmpty())
        return;
    // CloneMenuItem does not copy sub-menus, so this one starts empty.
    QMenu *sub = SubMenuOf(copy);
    for (const QAction *child : children)
        CopyWithSubItems(sub, child, ALevels - 1);
}

void FillFromStrings(QMenu *AMenu, const QStringList &ACaptions, const TQvMenuClick &AOnClick)
{
    // Separators use up an index too, so a tag is always the position in the list: "A", "---", "B"
    // get 0, 1 and 2.
    for (int i = 0; i < ACaptions.size(); ++i) {
        if (ACaptions[i] == QStringLiteral("---")) {
            QAction *sep = AMenu->addSeparator();
            sep->setData(i);
        } else {
            AMenu->addAction(NewItem(ACaptions[i], AOnClick, i, AMenu));
        }
    }
}

} // namespace

// --- values without handlers

void TQvMyUtilsVCL::LabeledEdit_SetText(QLineEdit *AEdit, const QString &Value)
{
    if (!AEdit)
        return;
    // The blocker holds back textChanged until the end of the function, so filling the control
    // from code does not look like user input to its handlers. The other setters of this section
    // follow the same pattern, and a null control is ignored.
    const QSignalBlocker block(AEdit);
    AEdit->setText(Value);
}

void TQvMyUtilsVCL::LabeledEdit_SetValue(QLineEdit *AEdit, float Value, int FracDigitCount)
{
    LabeledEdit_SetText(AEdit, FormatValue(Value, FracDigitCount));
}

void TQvMyUtilsVCL::ButtonedEdit_SetText(QLineEdit *AEdit, const QString &Value)
{
    LabeledEdit_SetText(AEdit, Value);
}

void TQvMyUtilsVCL::Memo_SetText(QPlainTextEdit *AMemo, const QString &Value)
{
    if (!AMemo)
        return;
    const QSignalBlocker block(AMemo);
    // The document emits change signals of its own; blocking the widget alone would still run
    // handlers connected to the document.
    const QSignalBlocker blockDoc(AMemo->document());
    AMemo->setPlainText(Value);
}

void TQvMyUtilsVCL::Memo_SetText(QTextEdit *AMemo, const QString &Value)
{
    if (!AMemo)
        return;
    const QSignalBlocker block(AMemo);
    const QSignalBlocker blockDoc(AMemo->document());
    AMemo->setPlainText(Value);
}

void TQvMyUtilsVCL::PageControl_SetActiveIndex(QTabWidget *APageControl, int AActivePageIndex)
{
    if (!APageControl)
        return;
    // Only the tab widget's own signals are held back. Its inner tab bar still signals to it,
    // which is what switches the visible page.
    const QSignalBlocker block(APageControl);
    APageControl->setCurrentIndex(AActivePageIndex);
}

void TQvMyUtilsVCL::RadioButton_SetChecked(QAbstractButton *AButton, bool Value)
{
    if (!AButton)
        return;
    // Checking a radio button unchecks its neighbours, which would fire theirs.
    std::vector<QSignalBlocker> blockers;
    blockers.emplace_back(AButton);
    if (QButtonGroup *g = AButton->group())
        for (QAbstractButton *b : g->buttons())
            if (b != AButton)
                blockers.emplace_back(b);
    // Auto-exclusive buttons exclude their siblings under the same parent even without a
    // QButtonGroup, so the parent's direct children are the ones that may change.
    if (AButton->autoExclusive() && AButton->parentWidget())
        for (QAbstractButton *b : AButton->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (b != AButton)
                blockers.emplace_back(b);
    // The group reports its buttons' changes through signals of its own, apart from those of the
    // buttons.
    if (QButtonGroup *g = AButton->group())
        blockers.emplace_back(g);
    // Qt refuses to uncheck the checked button of an exclusive group, so false has no effect on
    // that one; another button has to be checked instead.
    AButton->setChecked(Value);
}

void TQvMyUtilsVCL::RadioGroup_SetItemIndex(QButtonGroup *AGroup, int Value)
{
    if (!AGroup)
        return;
    std::vector<QSignalBlocker> blockers;
    blockers.emplace_back(AGroup);
    for (QAbstractButton *b : AGroup->buttons())
        blockers.emplace_back(b);
    // Value is the button's id in the group, not its position. An id no button has falls through
    // to the code below, which clears the whole group.
    if (QAbstractButton *b = AGroup->button(Value)) {
        b->setChecked(true);
        return;
    }
    // In an exclusive group the checked button cannot be unchecked, so exclusivity is lifted for
    // the loop and then put back to what it was.
    const bool exclusive = AGroup->exclusive();
    AGroup->setExclusive(false);
    for (QAbstractButton *b : AGroup->buttons())
        b->setChecked(false);
    AGroup->setExclusive(exclusive);
}

void TQvMyUtilsVCL::CheckBox_SetChecked(QAbstractButton *ACheckBox, bool Value)
{
    if (!ACheckBox)
        return;
    const QSignalBlocker block(ACheckBox);
    ACheckBox->setChecked(Value);
}

void TQvMyUtilsVCL::ComboBox_SetItemIndex(QComboBox *AComboBox, int Value)
{
    if (!AComboBox)
        return;
    // An index of -1 leaves the box with nothing selected.
    const QSignalBlocker block(AComboBox);
    AComboBox->setCurrentIndex(Value);
}

void TQvMyUtilsVCL::ComboBox_SetText(QComboBox *AComboBox, const QString &Value)
{
    if (!AComboBox)
        return;
    const QSignalBlocker block(AComboBox);
    // An editable box takes any text and keeps its current index; its line edit has signals of its
    // own and is blocked as well. A fixed list can only show one of its entries: findText answers
    // -1 for an unknown text, which clears the selection.
    if (AComboBox->isEditable()) {
        const QSignalBlocker blockEdit(AComboBox->lineEdit());
        AComboBox->setEditText(Value);
    } else {
        AComboBox->setCurrentIndex(AComboBox->findText(Value));
    }
}

void TQvMyUtilsVCL::SpinEdit_SetValue(QSpinBox *ASpinEdit, int Value)
{
    if (!ASpinEdit)
        return;
    // QSpinBox limits the value to its own minimum and maximum, so the control may end up showing
    // another number than Value.
    const QSignalBlocker block(ASpinEdit);
    ASpinEdit->setValue(Value);
}

void TQvMyUtilsVCL::Trackbar_SetPos(QAbstractSlider *ATrackbar, int APos)
{
    if (!ATrackbar)
        return;
    const QSignalBlocker block(ATrackbar);
    ATrackbar->setValue(APos);
}

void TQvMyUtilsVCL::Label_SetText(QLabel *ALabel, const QString &Value)
{
    // No blocker is needed here, as QLabel has no signal for a changed text.
    if (ALabel)
        ALabel->setText(Value);
}

void TQvMyUtilsVCL::Label_SetValue(QLabel *ALabel, float Value, int FracDigitCount)
{
    Label_SetText(ALabel, FormatValue(Value, FracDigitCount));
}

// --- numbers

QString TQvMyUtilsVCL::FormatValue(float Value, int FracDigitCount)
{
    // The digit count is limited to 0 to 20. The text is made with a point and then given the
    // system's decimal sign, so that TryReadValue can read it back: "1.5" becomes "1,5" where a
    // comma is used.
    QString text = FormatFixed(double(Value), std::clamp(FracDigitCount, 0, 20));
    const QString point = QLocale::system().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(u'.', point);
    return text;
}

bool TQvMyUtilsVCL::TryReadValue(const QString &AText, float &AValue)
{
    // Accepts the system's decimal sign as well as a point: with a comma locale both "1,5" and
    // "1.5" are read as 1.5. Group separators are not removed.
    QString text = AText.trimmed();
    const QString point = QLocale::system().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(point, QStringLiteral("."));
    float v = 0.0f;
    // AValue is written only on success, so a caller's preset value survives empty, unreadable,
    // infinite or NaN text.
    if (!TryReadFloat(text, v) || !std::isfinite(v))
        return false;
    AValue = v;
    return true;
}

float TQvMyUtilsVCL::LabeledEdit_GetValue_Single(QLineEdit *AEdit, float DefaultValue)
{
    float v = DefaultValue;
    if (!AEdit || !TryReadValue(AEdit->text(), v))
        return DefaultValue;
    return v;
}

float TQvMyUtilsVCL::Label_GetValue_Single(QLabel *ALabel, float DefaultValue)
{
    float v = DefaultValue;
    if (!ALabel || !TryReadValue(ALabel->text(), v))
        return DefaultValue;
    return v;
}

void TQvMyUtilsVCL::LabeledEdit_AdjustValue(QLineEdit *AEdit, float Delta, int FracDigitCount, bool bDec,
                                            float MinValue, float MaxValue)
{
    float v = 0.0f;
    // Text that is no number is left as it stands instead of being replaced by a limit.
    if (!AEdit || !TryReadValue(AEdit->text(), v))
        return;
    // The text itself is the only store of the value, so each step starts from the rounded number
    // on display. "9.8" plus 0.5 with a maximum of 10 gives 10.
    v = bDec ? v - Delta : v + Delta;
    if (v < MinValue)
        v = MinValue;
    if (v > MaxValue)
        v = MaxValue;
    // Goes through the silent setter: textChanged does not fire, and a caller that needs to react
    // to the new value has to do so itself.
    LabeledEdit_SetValue(AEdit, v, FracDigitCount);
}

void TQvMyUtilsVCL::Label_AdjustValue(QLabel *ALabel, float Delta, int FracDigitCount)
{
    float v = 0.0f;
    if (!ALabel || !TryReadValue(ALabel->text(), v))
        return;
    // Has no limits and no direction flag; a negative Delta counts down.
    Label_SetValue(ALabel, v + Delta, FracDigitCount);
}

// --- other controls

void TQvMyUtilsVCL::Edit_InsertText(QLineEdit *AEdit, const QString &AText)
{
    if (!AEdit)
        return;
    // A selection is replaced, as typing would replace it.
    const QString text = AEdit->text();
    // With "abcdef" and "cd" selected, pos is 2 and removed is 2; inserting "X" gives "abXef" with
    // the cursor at 3.
    int pos = AEdit->hasSelectedText() ? AEdit->selectionStart() : AEdit->cursorPosition();
    pos = std::clamp(pos, 0, int(text.size()));
    const int removed = AEdit->hasSelectedText() ? std::clamp(int(AEdit->selectedText().size()), 0, int(text.size()) - pos) : 0;
    // Signals are not blocked here, so textChanged handlers run as they do for typing. setText
    // also moves the cursor to the end, which is why the cursor is placed afterwards.
    AEdit->setText(text.left(pos) + AText + text.mid(pos + removed));
    AEdit->setCursorPosition(pos + int(AText.size()));
}

QString TQvMyUtilsVCL::Memo_GetSelectionText(QPlainTextEdit *AMemo)
{
    if (!AMemo)
        return QString();
    QString s = AMemo->textCursor().selectedText();
    // Qt separates the paragraphs of a selection with U+2029 instead of a newline; callers get CR
    // LF in its place.
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return s;
}

QString TQvMyUtilsVCL::ListBox_GetText(QListWidget *AListBox)
{
    if (!AListBox)
        return QString();
    const QList<QListWidgetItem *> selected = AListBox->selectedItems();
    if (selected.isEmpty())
        return QString();
    QListWidgetItem *current = AListBox->currentItem();
    // With multiple selection the current item may itself be unselected; then the first of the
    // selected items is taken.
    return (current && current->isSelected() ? current : selected.first())->text();
}

int TQvMyUtilsVCL::ListBox_AddHorzScrollBar(QListWidget *AListBox)
{
    if (!AListBox)
        return 0;
    const QFontMetrics fm(AListBox->font());
    int widest = 0;
    for (int i = 0; i < AListBox->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(AListBox->item(i)->text()));
    AListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Answers the widest text in pixels plus 2, so 2 for an empty list and 0 only for a null one.
    // Icons and check boxes are not counted.
    return widest + 2;
}

void TQvMyUtilsVCL::LockControl(QWidget *AControl, bool bLock)
{
    if (!AControl)
        return;
    // Locks are not counted: a single unlock turns painting back on however many locks came
    // before.
    if (bLock) {
        AControl->setUpdatesEnabled(false);
    } else {
        AControl->setUpdatesEnabled(true);
        AControl->update();
    }
}

void TQvMyUtilsVCL::PopupMenu_SpeedButton(QObject *Sender)
{
    auto *button = qobject_cast<QToolButton *>(Sender);
    if (!button || !button->menu())
        return;
    // popup returns at once, without waiting for a choice; the chosen item's handler runs later
    // through its own signal.
    button->menu()->popup(button->mapToGlobal(button->rect().bottomLeft()));
}

void TQvMyUtilsVCL::PopupMenu_ButtonedEdit(QObject *Sender)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    if (!edit)
        return;
    // The menu is found through the edit's dynamic property "PopupMenu". When that is unset or
    // holds something other than a QMenu, nothing opens.
    auto *menu = qobject_cast<QMenu *>(edit->property("PopupMenu").value<QObject *>());
    if (!menu)
        return;
    menu->popup(edit->mapToGlobal(edit->rect().bottomRight()));
}

// --- menus

TQvMenuClick TQvMyUtilsVCL::MenuItem_GetOnClick(const QAction *AItem)
{
    if (!AItem)
        return nullptr;
    // An item without the property yields an empty handler, so callers must test it before
    // calling, as the dispatcher does.
    return AItem->property(kOnClickProperty).value<TQvMenuClick>();
}

int TQvMyUtilsVCL::MenuItem_GetHelpContext(const QAction *AItem)
{
    return AItem ? AItem->property(kHelpContextProperty).toInt() : 0;
}

void TQvMyUtilsVCL::MenuItem_SetHelpContext(QAction *AItem, int AHelpContext)
{
    if (AItem)
        AItem->setProperty(kHelpContextProperty, AHelpContext);
}

QAction *TQvMyUtilsVCL::AddMenuItem(QMenu *Dest, const QString &ACaption, const TQvMenuClick &AOnClick, int ATag)
{
    if (!Dest)
        return nullptr;
    // Dest becomes the item's parent and frees it along with itself.
    QAction *item = NewItem(ACaption, AOnClick, ATag, Dest);
    item->setEnabled(true);
    Dest->addAction(item);
    return item;
}

QAction *TQvMyUtilsVCL::AddMenuItem_Seperator(QMenu *Dest)
{
    return Dest ? Dest->addSeparator() : nullptr;
}

QAction *TQvMyUtilsVCL::CloneMenuItem(const QAction *AOldItem, QObject *AParent)
{
    if (!AOldItem)
        return nullptr;
    // The copy is independent: later changes to the old item do not reach it. Its icon and
    // sub-menu are not taken over.
    auto *item = new QAction(AOldItem->text(), AParent);
    item->setSeparator(AOldItem->isSeparator());
    item->setShortcuts(AOldItem->shortcuts());
    item->setCheckable(AOldItem->isCheckable());
    item->setChecked(AOldItem->isChecked());
    item->setEnabled(AOldItem->isEnabled());
    item->setObjectName(AOldItem->objectName());
    item->setData(AOldItem->data());
    item->setProperty(kOnClickProperty, AOldItem->property(kOnClickProperty));
    item->setProperty(kHelpContextProperty, AOldItem->property(kHelpContextProperty));
    // Signal connections do not come along with a copy. Only a handler stored as the property
    // works on it, through this new dispatcher; one connected directly to the old item is not
    // called.
    ConnectDispatcher(item);
    return item;
}

void TQvMyUtilsVCL::AddMenu_MenuToMenu(QMenu *Dest, const QMenu *Src)
{
    if (!Dest || !Src)
        return;
    // Copies the top level only; an entry with a sub-menu arrives as a plain entry.
    for (const QAction *a : Src->actions())
        Dest->addAction(CloneMenuItem(a, Dest));
}

void TQvMyUtilsVCL::AddMenu_MenuToMenuItem(QAction *Dest, const QMenu *Src)
{
    // An empty source is ignored, so Dest does not get an empty sub-menu. If Dest already has one,
    // the copies are appended to it.
    if (!Dest || !Src || Src->actions().isEmpty())
        return;
    QMenu *sub = SubMenuOf(Dest);
    for (const QAction *a : Src->actions())
        sub->addAction(CloneMenuItem(a, sub));
}

void TQvMyUtilsVCL::AddMenu_MenuItemToMenu(QMenu *Dest, const QAction *Src)
{
    if (!Dest || !Src)
        return;
    // An item without sub-items is copied itself. Otherwise its sub-items go directly into Dest
    // and Src does not appear.
    if (!Src->menu() || Src->menu()->actions().isEmpty()) {
        Dest->addAction(CloneMenuItem(Src, Dest));
        return;
    }
    // Src's sub-items, theirs and theirs again: three levels below Src.
    for (const QAction *child : Src->menu()->actions())
        CopyWithSubItems(Dest, child, 2);
}

QMenu *TQvMyUtilsVCL::CreateMenuFromStrings(const QStringList *CaptionStrings, const TQvMenuClick &AOnClick)
{
    if (!CaptionStrings)
        return nullptr;
    // An empty list still gives a menu, only without entries, unlike CreateMenuFromStringArray,
    // which answers null. The menu has no parent, so the caller must free it.
    auto *menu = new QMenu();
    FillFromStrings(menu, *CaptionStrings, AOnClick);
    return menu;
}

QMenu *TQvMyUtilsVCL::CreateMenuFromStringArray(const QStringList &CaptionStrings, const TQvMenuClick &AOnClick)
{
    if (CaptionStrings.isEmpty())
        return nullptr;
    auto *menu = new QMenu();
    FillFromStrings(menu, CaptionStrings, AOnClick);
    return menu;
}

QMenu *TQvMyUtilsVCL::CreatePopupMenuFromMenuSubItems(const QAction *Src)
{
    if (!Src)
        return nullptr;
    auto *menu = new QMenu();
    // A Src without sub-items gives a menu with just its copy. The caller owns the menu.
    AddMenu_MenuItemToMenu(menu, Src);
    return menu;
}

// --- canvas

void TQvMyUtilsVCL::Canvas_FillRect(QPainter *ACanvas, const TRect &ARect, TColor AColor)
{
    // Checked before DevicePixels, which needs a painter. Right and Bottom are exclusive, so the
    // fill covers the same pixels as an outline of the same rectangle.
    if (!ACanvas || ARect.Right <= ARect.Left || ARect.Bottom <= ARect.Top)
        return;
    DevicePixels scope(ACanvas);
    ACanvas->fillRect(QRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()), FromTColor(AColor));
}

void TQvMyUtilsVCL::Canvas_Clear(QPainter *ACanvas, TColor AColor)
{
    if (!ACanvas || !ACanvas->device())
        return;
    DevicePixels scope(ACanvas);
    // clipBoundingRect answers in the painter's current coordinates, so it must be read after the
    // transform is reset to match the device pixels being filled. Without clipping the whole
    // device is filled.
    const QRectF area = ACanvas->hasClipping() ? ACanvas->clipBoundingRect()
                                               : QRectF(0, 0, ACanvas->device()->width(), ACanvas->device()->height());
    ACanvas->fillRect(area, FromTColor(AColor));
}

void TQvMyUtilsVCL::Canvas_DrawRect(QPainter *ACanvas, const TRect &ARect, TColor AColor)
{
    OutlineRect(ACanvas, ARect, AColor, Qt::SolidLine);
}

void TQvMyUtilsVCL::Canvas_DrawDashedRect(QPainter *ACanvas, const TRect &ARect, TColor AColor)
{
    // Drawn with dots, not dashes, as is Canvas_DrawDashLine.
    OutlineRect(ACanvas, ARect, AColor, Qt::DotLine);
}

void TQvMyUtilsVCL::Canvas_DrawLine(QPainter *ACanvas, TColor AColor, const TPoint &Pt1, const TPoint &Pt2)
{
    Line(ACanvas, AColor, Pt1, Pt2, Qt::SolidLine);
}

void TQvMyUtilsVCL::Canvas_DrawDashLine(QPainter *ACanvas, TColor AColor, const TPoint &Pt1, const TPoint &Pt2)
{
    Line(ACanvas, AColor, Pt1, Pt2, Qt::DotLine);
}

// --- form images

QImage TQvMyUtilsVCL::CopyFormImage2(QWidget *AForm)
{
    if (!AForm)
        return QImage();
    // grab renders the widget and its children afresh instead of reading the screen, so windows
    // lying over the form do not appear in the image.
    return AForm->grab().toImage();
}

bool TQvMyUtilsVCL::CopyFormImageToBmpFile(QWidget *AForm, const QString &ABmpFile)
{
    const QImage image = CopyFormImage2(AForm);
    // A null form gives a null image and so false, without touching the file; a failed write gives
    // false too.
    return !image.isNull() && image.save(ABmpFile, "BMP");
}
