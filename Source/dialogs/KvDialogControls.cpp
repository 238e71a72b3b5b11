/*
 * Builds the small controls that dialogs are assembled from and carries values between them and
 * the dialog's data. Button clicks and toggles are turned into a callback or an index signal,
 * while colours are found by list row through a fixed table that sits one row below "Auto". Child
 * widgets belong to their Qt parent, so the raw pointers kept here are never deleted by their
 * holders, except when a radio group is refilled. KvRadioGroup::SetItemIndex lets the handlers
 * run, whereas SetColorSilently and KvSetOcupyChecks do not. A picture needs Changed() after
 * drawing, and a radio group needs SetItems before an index can be set.
 */
#include "dialogs/KvDialogControls.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

KvUpDown::KvUpDown(const QString &AName, QWidget *AParent, Qt::Orientation AOrientation) : QWidget(AParent)
{
    setObjectName(AName);
    const bool bHorizontal = AOrientation == Qt::Horizontal;
    // The two layout types have no common type for the conditional operator, so one side is cast
    // to the base class.
    QBoxLayout *layout = bHorizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setArrowType(bHorizontal ? Qt::RightArrow : Qt::UpArrow);
    FDown = new QToolButton(this);
    FDown->setArrowType(bHorizontal ? Qt::LeftArrow : Qt::DownArrow);
    // Insertion order is screen order: down comes first (left) in a horizontal pair, up comes
    // first (top) in a vertical one.
    for (QToolButton *b : bHorizontal ? std::array<QToolButton *, 2>{FDown, FUp} : std::array<QToolButton *, 2>{FUp, FDown}) {
        // A click on an arrow leaves the keyboard focus where it was, for example in the edit
        // beside it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(FUp, &QToolButton::clicked, this, [this] { Click(true); });
    connect(FDown, &QToolButton::clicked, this, [this] { Click(false); });
}

void KvUpDown::Click(bool bUp)
{
    // Qt blocks mouse clicks on a disabled pair by itself, but Click can also be called directly,
    // so it checks too. Calling an empty std::function would throw.
    if (isEnabled() && OnClick)
        OnClick(bUp);
}

KvRadioGroup::KvRadioGroup(const QString &AName, const QString &ACaption, QWidget *AParent)
    : QGroupBox(ACaption, AParent), FButtons(new QButtonGroup(this))
{
    setObjectName(AName);
    FButtons->setExclusive(true);
    // A change toggles two buttons, the old one off and the new one on. Passing on only the
    // checked one gives a single signal: going from item 0 to 2 emits ItemIndexChanged(2) alone.
    connect(FButtons, &QButtonGroup::idToggled, this, [this](int AId, bool bChecked) {
        if (bChecked)
            emit ItemIndexChanged(AId);
    });
}

void KvRadioGroup::SetItems(const QStringList &AItems, int AColumns)
{
    // buttons() returns a copy of the list, so removing from the group inside the loop does not
    // disturb the iteration.
    for (QAbstractButton *b : FButtons->buttons()) {
        FButtons->removeButton(b);
        delete b;
    }
    // A widget takes only one layout, so the old one must go before the new grid is made. Deleting
    // a layout leaves its widgets alive, which is why the buttons are deleted separately. On the
    // first call there is none, and deleting null does nothing.
    delete layout();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(0);
    const int columns = std::max(1, AColumns);
    // Rounds up, with columns at least 1 to avoid a division by zero. Seven items in 3 columns
    // give (7 + 2) / 3 = 3 rows, and item 4 then lands in row 1, column 1.
    const int rows = (int(AItems.size()) + columns - 1) / columns;
    for (int i = 0; i < AItems.size(); ++i) {
        auto *b = new QRadioButton(AItems[i], this);
        b->setObjectName(objectName() + QString::number(i));
        // The button id is the item's index, which lets ItemIndex() return checkedId() directly.
        // New buttons start unchecked, so the index is -1 after a refill.
        FButtons->addButton(b, i);
        // VCL fills a column before the next one.
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

int KvRadioGroup::Count() const { return int(FButtons->buttons().size()); }

int KvRadioGroup::ItemIndex() const { return FButtons->checkedId(); }

void KvRadioGroup::SetItemIndex(int AIndex)
{
    if (QAbstractButton *b = FButtons->button(AIndex)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and then put back.
    const bool exclusive = FButtons->exclusive();
    FButtons->setExclusive(false);
    for (QAbstractButton *b : FButtons->buttons())
        b->setChecked(false);
    FButtons->setExclusive(exclusive);
}

namespace {

struct TKvNamedColor
{
    const char *Name;
    TGPColor Color; // 0xAARRGGBB
};

// The 16 standard colours and the 4 extended ones, in the order colour boxes list them.
constexpr std::array<TKvNamedColor, 20> DialogControls_Colors{{
    {"Black", 0xFF000000},     {"Maroon", 0xFF800000},    {"Green", 0xFF008000}, {"Olive", 0xFF808000},
    {"Navy", 0xFF000080},      {"Purple", 0xFF800080},    {"Teal", 0xFF008080},  {"Gray", 0xFF808080},
    {"Silver", 0xFFC0C0C0},    {"Red", 0xFFFF0000},       {"Lime", 0xFF00FF00},  {"Yellow", 0xFFFFFF00},
    {"Blue", 0xFF0000FF},      {"Fuchsia", 0xFFFF00FF},   {"Aqua", 0xFF00FFFF},  {"White", 0xFFFFFFFF},
    {"Money Green", 0xFFC0DCC0}, {"Sky Blue", 0xFFA6CAF0}, {"Cream", 0xFFFFFBF0}, {"Medium Gray", 0xFFA4A0A0},
}};

// Reads the option on each call, so a changed page colour counts at once; the OR makes it opaque.
TGPColor DialogControls_PageForeGnd()
{
    return ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd() | 0xFF000000u;
}

QIcon DialogControls_Swatch(TGPColor AColor)
{
    QPixmap pm(16, 12);
    pm.fill(QColor::fromRgba(AColor));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the given size, so 15 by 11 frames the full 16 by
    // 12 swatch and keeps White visible on a white list.
    p.drawRect(0, 0, 15, 11);
    return QIcon(pm);
}

} // namespace

KvColorBox::KvColorBox(const QString &AName, QWidget *AParent) : QComboBox(AParent)
{
    setObjectName(AName);
    addItem(DialogControls_Swatch(DialogControls_PageForeGnd()), QStringLiteral("Auto"));
    // Rows must keep the table's order: ItemColor takes row i from entry i - 1.
    for (const TKvNamedColor &c : DialogControls_Colors)
        addItem(DialogControls_Swatch(c.Color), QString::fromLatin1(c.Name));
}

TGPColor KvColorBox::ItemColor(int AIndex) const
{
    // Row 0, no selection (-1) and rows past the table give the page colour. Row 1 is Black and
    // row 20 Medium Gray.
    if (AIndex <= AutoIndex || AIndex > int(DialogControls_Colors.size()))
        return DialogControls_PageForeGnd();
    return DialogControls_Colors[size_t(AIndex - 1)].Color;
}

void KvColorBox::SetColorSilently(TGPColor AColor, bool bAuto)
{
    // Unblocks on leaving the function, so the early returns are covered as well.
    const QSignalBlocker block(this);
    if (bAuto) {
        setCurrentIndex(AutoIndex);
        return;
    }
    for (int i = 1; i < count(); ++i) {
        // Alpha is ignored on both sides: 0x80FF0000 selects Red, row 10.
        if ((ItemColor(i) & 0x00FFFFFFu) == (AColor & 0x00FFFFFFu)) {
            setCurrentIndex(i);
            return;
        }
    }
    // A colour outside the table leaves the box without a selection, and GetColor then reports the
    // page colour as automatic, not AColor.
    setCurrentIndex(-1);
}

void KvColorBox::GetColor(TGPColor &AColor, bool &AbAuto) const
{
    const int i = currentIndex();
    AbAuto = i <= AutoIndex;
    AColor = AbAuto ? DialogControls_PageForeGnd() : ItemColor(i);
}

KvPictureBox::KvPictureBox(const QString &AName, int AWidth, int AHeight, QWidget *AParent)
    : QLabel(AParent), Image(AWidth, AHeight, QImage::Format_ARGB32)
{
    setObjectName(AName);
    setFixedSize(AWidth, AHeight);
    // A new QImage has uninitialised pixels, so it is filled before it is first shown.
    Image.fill(0xFFFFFFFF);
    Changed();
}

// The pixmap is a copy, so later drawing into Image stays invisible until the next call.
void KvPictureBox::Changed() { setPixmap(QPixmap::fromImage(Image)); }

// The null checks let a default-made field pass. The label keeps its state.
void KvNumField::SetEnabled(bool AValue)
{
    if (Edit)
        Edit->setEnabled(AValue);
    if (UpDown)
        UpDown->setEnabled(AValue);
}

// Places the three parts edge to edge, with the pair 16 pixels wide. ALeft 10, label 60 and edit
// 50 put the edit at 70 and the pair at 120, ending at 136. AParent owns the widgets; the returned
// struct only points to them.
KvNumField KvMakeNumField(QWidget *AParent, const QString &AEditName, const QString &AUpDownName,
                          const QString &ACaption, int ALeft, int ATop, int ALabelWidth, int AEditWidth)
{
    KvNumField f;
    f.Label = new QLabel(ACaption, AParent);
    f.Label->setGeometry(ALeft, ATop, ALabelWidth, 22);
    f.Edit = new QLineEdit(AParent);
    f.Edit->setObjectName(AEditName);
    f.Edit->setGeometry(ALeft + ALabelWidth, ATop, AEditWidth, 22);
    f.Label->setBuddy(f.Edit);
    f.UpDown = new KvUpDown(AUpDownName, AParent);
    f.UpDown->setGeometry(ALeft + ALabelWidth + AEditWidth, ATop, 16, 22);
    return f;
}

void KvSetOcupyChecks(TVyx4AttachmentsOcupyTypes AOcupy, QAbstractButton *AUp, QAbstractButton *ADown,
                      QAbstractButton *ALeft, QAbstractButton *ARight)
{
    TQvMyUtilsVCL::CheckBox_SetChecked(AUp, OcupySet_Has(AOcupy, atotUp));
    TQvMyUtilsVCL::CheckBox_SetChecked(ADown, OcupySet_Has(AOcupy, atotDown));
    TQvMyUtilsVCL::CheckBox_SetChecked(ALeft, OcupySet_Has(AOcupy, atotLeft));
    TQvMyUtilsVCL::CheckBox_SetChecked(ARight, OcupySet_Has(AOcupy, atotRight));
}

// Builds the set from empty, so it holds just the ticked sides. All four boxes must exist here,
// while the setter above skips null ones.
TVyx4AttachmentsOcupyTypes KvGetOcupyChecks(const QAbstractButton *AUp, const QAbstractButton *ADown,
                                            const QAbstractButton *ALeft, const QAbstractButton *ARight)
{
    TVyx4AttachmentsOcupyTypes ocupy = 0;
    if (AUp->isChecked())
        ocupy |= OcupySet(atotUp);
    if (ADown->isChecked())
        ocupy |= OcupySet(atotDown);
    if (ALeft->isChecked())
        ocupy |= OcupySet(atotLeft);
    if (ARight->isChecked())
        ocupy |= OcupySet(atotRight);
    return ocupy;
}
