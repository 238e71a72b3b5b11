/*
 * Edits the highlighted mode's colours, one row of controls per score element, on a working copy,
 * tmpInfo. An edit by hex text, picker, colour box, HSL spins or screen pixel writes to that copy,
 * and RefreshAll then rewrites every control from it, with FRefreshing set so that the controls'
 * own signals are ignored. The constructor only builds the controls; SetHMIFromInfo has to supply
 * the colours. They leave through GetInfoFromHMI, or through btnApplyClick straight into the
 * application's options.
 */
#include "tools/options/frmSetColorForHighlightedMode.h"

#include "core/MyUtils.GDIPlus.Common.h"
#include "gui/KvDialogHost.h"
#include "tools/options/KvColorComboBox.h"
#include "tools/options/frmVyx5SelectColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int HighlightedMode_RowTop = 62;
constexpr int HighlightedMode_RowStep = 40;
constexpr int HighlightedMode_FirstSubdivided = setTitleBlock_Other; // rows before it are always enabled

// Reads one screen pixel at a global position. On false AColor is left untouched, and the caller
// then keeps the element's colour.
bool HighlightedMode_GrabPixel(const QPoint &AGlobal, TGPColor &AColor)
{
    // Only an X11 session lets a program read the screen; Wayland gives nothing.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb")))
        return false;
    // Null when the point lies on no screen.
    QScreen *screen = QGuiApplication::screenAt(AGlobal);
    if (!screen)
        return false;
    // The grab counts from the screen's own corner: on a screen that starts at x 1920, global x
    // 2000 becomes 80.
    const QPoint local = AGlobal - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (image.isNull())
        return false;
    AColor = image.pixel(0, 0) | 0xFF000000;
    return true;
}

// The source sits in a function-local static, so it is set up on first use and starts as the real
// screen grab.
TScreenPixelSource &HighlightedMode_PixelSource()
{
    static TScreenPixelSource source = HighlightedMode_GrabPixel;
    return source;
}

// Passes its paint events to the form, which holds the colours. FForm is not owned; the box is a
// descendant of the form and is destroyed with it.
class THighlightedMode_PaintBox : public QWidget
{
public:
    THighlightedMode_PaintBox(TFormSetColorForHighlightedMode *AForm, QWidget *AParent)
        : QWidget(AParent), FForm(AForm)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override { FForm->PaintBox1Paint(); }

private:
    TFormSetColorForHighlightedMode *FForm;
};

} // namespace

void SetColorForHighlightedMode_SetScreenPixelSource(TScreenPixelSource ASource)
{
    // An empty function puts the built-in screen grab back, so the source can always be called.
    HighlightedMode_PixelSource() = ASource ? std::move(ASource) : TScreenPixelSource(HighlightedMode_GrabPixel);
}

TFormSetColorForHighlightedMode::TFormSetColorForHighlightedMode(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormSetColorForHighlightedMode"));
    setWindowTitle(QStringLiteral("多彩模式配色"));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto *panel = new QWidget;
    // The height follows from the row count, so the scroll area reaches the last row however small
    // the form is.
    panel->setFixedSize(755, HighlightedMode_RowTop + ElementCount * HighlightedMode_RowStep);
    ScrollBox1->setWidget(panel);

    const struct
    {
        const char16_t *Caption;
        int Left, Width;
    } headers[] = {{u"元素", 4, 100}, {u"颜色值", 110, 60}, {u"标准颜色", 202, 120},
                   {u"色调", 328, 45},  {u"饱和度", 378, 45}, {u"亮度", 428, 45}};
    for (const auto &h : headers) {
        auto *header = new QLabel(QString::fromUtf16(h.Caption), panel);
        header->setGeometry(h.Left, 36, h.Width, 20);
        header->setAlignment(h.Left == 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    }
    PaintBox1 = new THighlightedMode_PaintBox(this, panel);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    // Starts 10 above the first row. PaintBox1Paint adds those 10 again, so sample i begins at 52
    // + 10 + 40 * i, the same height as row i at 62 + 40 * i.
    PaintBox1->setGeometry(540, 52, 205, ElementCount * HighlightedMode_RowStep + 4);

    for (int i = 0; i < ElementCount; ++i) {
        const int y = HighlightedMode_RowTop + i * HighlightedMode_RowStep;
        QLabel *name = new QLabel(panel);
        name->setObjectName(QStringLiteral("lblName%1").arg(i));
        name->setGeometry(4, y, 100, 24);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i < HighlightedMode_FirstSubdivided) {
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
        }
        FLabelArray_Name[size_t(i)] = name;

        QLineEdit *edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("edtColorValue%1").arg(i));
        edit->setGeometry(110, y, 60, 24);
        FEditArray_ColorValue[size_t(i)] = edit;

        QToolButton *pick = new QToolButton(panel);
        pick->setObjectName(QStringLiteral("btnPick%1").arg(i));
        pick->setText(QStringLiteral("……"));
        pick->setGeometry(172, y, 25, 24);
        // The row number is captured by value; the loop variable is gone by the time of a click.
        connect(pick, &QToolButton::clicked, this, [this, i] { SpeedButtonClick(i); });
        FSpeedButtonArray[size_t(i)] = pick;

        auto *box = new KvColorComboBox(QStringLiteral("cbColor%1").arg(i), panel);
        box->setGeometry(202, y, 120, 24);
        // Connected after the box has filled itself, so the selection of its first item during
        // construction doesn't reach ColorBoxChange.
        connect(box, &QComboBox::currentIndexChanged, this, [this, i](int) { ColorBoxChange(i); });
        FColorBoxArray[size_t(i)] = box;

        static const char *const spinNames[3] = {"spnH", "spnS", "spnL"};
        for (int k = 0; k < 3; ++k) {
            QSpinBox *spin = new QSpinBox(panel);
            spin->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(spinNames[k])).arg(i));
            spin->setGeometry(328 + k * 50, y, 45, 24);
            // Wider than the 0 to 240 in use, so that a step of 5 past either end arrives in
            // SpinEditChange, which wraps or clamps it. With a range of 0 to 240 the hue could not
            // step down from 0.
            spin->setRange(-10, 255);
            spin->setSingleStep(5);
            spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
            connect(spin, &QSpinBox::valueChanged, this, [this, i](int) { SpinEditChange(i); });
            FSpinEditArray[size_t(i)][size_t(k)] = spin;
        }
    }

    gbXiFen = new QGroupBox(QStringLiteral("细分"), this);
    gbXiFen->setObjectName(QStringLiteral("gbXiFen"));
    gbXiFen->resize(105, 130);
    // ASetter is a pointer to the options' member that stores this switch. Every toggle by the
    // user refreshes the whole form, because the switch also decides which rows are enabled.
    auto makeCheck = [this](const QString &AName, const QString &ACaption, int AY, auto ASetter) {
        QCheckBox *check = new QCheckBox(ACaption, gbXiFen);
        check->setObjectName(AName);
        check->setGeometry(10, AY, 95, 22);
        connect(check, &QCheckBox::toggled, this, [this, ASetter](bool AOn) {
            if (FRefreshing)
                return;
            (tmpInfo.Value.*ASetter)(AOn);
            RefreshAll();
        });
        return check;
    };
    chkXiFen_Part = makeCheck(QStringLiteral("chkXiFen_Part"), QStringLiteral("细分声部"), 22,
                              &TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Part);
    chkXiFen_Lyric = makeCheck(QStringLiteral("chkXiFen_Lyric"), QStringLiteral("细分歌词"), 48,
                               &TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Lyric);
    chkXiFen_Melody = makeCheck(QStringLiteral("chkXiFen_Melody"), QStringLiteral("细分旋律"), 74,
                                &TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Melody);
    chkXiFen_TitleBlock = makeCheck(QStringLiteral("chkXiFen_TitleBlock"), QStringLiteral("细分标题"), 100,
                                    &TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_TitleBlock);

    btnRemove->hide();
    btnOK->setText(QStringLiteral("确定"));
    btnApply = new QPushButton(QStringLiteral("应用"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    btnZoom = new QPushButton(this);
    btnZoom->setObjectName(QStringLiteral("btnZoom"));
    connect(btnZoom, &QPushButton::clicked, this, [this] { btnZoomClick(); });
    // The sizes must be set before PlaceAroundScrollBox, which computes the form's size from the
    // buttons' geometry.
    for (QPushButton *b : {btnOK, btnCancel, btnApply, btnZoom})
        b->resize(90, 28);

    // Opens at full size.
    PlaceAroundScrollBox(777, 620);
    // The caption names what the next click will do, so it has to match the size just set.
    btnZoom->setText(QStringLiteral("<< 缩小"));
}

// Sizes the form from the scroll area outwards. For 777 x 620 the right edge is 787, the buttons
// end at 895 and the group at 900 + 5 = 905, so both margins give a width of 915; the height is
// 640. For 420 x 300 the result is 558 x 320.
void TFormSetColorForHighlightedMode::PlaceAroundScrollBox(int AWidth, int AHeight)
{
    ScrollBox1->setGeometry(10, 10, AWidth, AHeight);
    // Qt's right() and bottom() give the last pixel inside, hence the + 1 here and below.
    const int right = ScrollBox1->geometry().right() + 1;
    const int buttonsLeft = right + 18;
    btnOK->move(buttonsLeft, 10);
    btnCancel->move(buttonsLeft, 46);
    btnApply->move(buttonsLeft, 82);
    btnZoom->move(buttonsLeft, 118);
    gbXiFen->move(right + 13, 160);
    const int clientRight = std::max(btnOK->geometry().right() + 1 + 20, gbXiFen->geometry().right() + 1 + 10);
    const int clientBottom = std::max(ScrollBox1->geometry().bottom() + 1 + 10, gbXiFen->geometry().bottom() + 1 + 10);
    setFixedSize(clientRight, clientBottom);
}

void TFormSetColorForHighlightedMode::btnZoomClick()
{
    // The current width tells the state, without a flag: 558 is the small form and 915 the full
    // one. A new layout must keep the two on either side of 600.
    if (width() <= 600) {
        PlaceAroundScrollBox(777, 620);
        btnZoom->setText(QStringLiteral("<< 缩小"));
    } else {
        PlaceAroundScrollBox(420, 300);
        btnZoom->setText(QStringLiteral("还原 >>"));
    }
}

TGPColor TFormSetColorForHighlightedMode::ElementColor(int AElement) const
{
    return tmpInfo.Value.HighlightedMode_GetColor(TVyx5ScoreElementTypeForHilightedMode(AElement));
}

// Refreshes the whole form and not just the row, since the background colour, for one, shows
// behind all samples.
void TFormSetColorForHighlightedMode::SetElementColor(int AElement, TGPColor AColor)
{
    tmpInfo.Value.HighlightedMode_SetColor(TVyx5ScoreElementTypeForHilightedMode(AElement), AColor);
    RefreshAll();
}

// Draws from tmpInfo, so colours show here before they are applied. The solid block closing each
// sample shows the colour as an area beside the thin strokes of the text.
void TFormSetColorForHighlightedMode::PaintBox1Paint()
{
    QPainter painter(PaintBox1);
    painter.fillRect(PaintBox1->rect(), QColor::fromRgba(ElementColor(setBackGnd)));
    QFont font = painter.font();
    font.setPixelSize(24);
    painter.setFont(font);
    for (int i = 0; i < ElementCount; ++i) {
        painter.setPen(QColor::fromRgba(ElementColor(i)));
        painter.drawText(QRect(8, 10 + HighlightedMode_RowStep * i, 200, HighlightedMode_RowStep),
                         Qt::AlignLeft | Qt::AlignTop, QStringLiteral("我们123█"));
    }
}

void TFormSetColorForHighlightedMode::RefreshAll()
{
    // Setting the spins and check boxes below emits their change signals. Without the flag, the
    // first setValue would enter SpinEditChange with the new hue beside the old saturation and
    // lightness, and write that mixture back as the element's colour.
    FRefreshing = true;
    const TrecVyx4ApplicationOptions_Page_Color &v = tmpInfo.Value;
    // Matched to the elements by position: five rows that are always enabled, then one for the
    // title switch, three for melody, two for lyrics and three for parts. A change in the element
    // order has to be repeated here.
    const bool rowEnabled[ElementCount] = {
        true, true, true, true, true,
        v.HighlightedMode_GetXiFen_TitleBlock(),
        v.HighlightedMode_GetXiFen_Melody(), v.HighlightedMode_GetXiFen_Melody(), v.HighlightedMode_GetXiFen_Melody(),
        v.HighlightedMode_GetXiFen_Lyric(), v.HighlightedMode_GetXiFen_Lyric(),
        v.HighlightedMode_GetXiFen_Part(), v.HighlightedMode_GetXiFen_Part(), v.HighlightedMode_GetXiFen_Part(),
    };
    for (int i = 0; i < ElementCount; ++i) {
        const TGPColor color = ElementColor(i);
        FLabelArray_Name[size_t(i)]->setText(v.HighlightedMode_GetName(TVyx5ScoreElementTypeForHilightedMode(i)));
        FEditArray_ColorValue[size_t(i)]->setText(TQvGDIPlusCommon::GPColorToHexStr(color, false, false));
        QComboBox *box = FColorBoxArray[size_t(i)];
        // Blocks the box's signals itself, and adds a custom item when the colour is not in the
        // table.
        static_cast<KvColorComboBox *>(box)->SetColorSilently(color);
        int32_t h, s, l;
        TQvGDIPlusCommon::RGB2HSL(ColorRed(color), ColorGreen(color), ColorBlue(color), h, s, l);
        FSpinEditArray[size_t(i)][0]->setValue(h);
        FSpinEditArray[size_t(i)][1]->setValue(s);
        FSpinEditArray[size_t(i)][2]->setValue(l);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 FLabelArray_Name[size_t(i)], FEditArray_ColorValue[size_t(i)], FSpeedButtonArray[size_t(i)], box,
                 FSpinEditArray[size_t(i)][0], FSpinEditArray[size_t(i)][1], FSpinEditArray[size_t(i)][2]})
            w->setEnabled(rowEnabled[i]);
    }
    chkXiFen_Part->setChecked(v.HighlightedMode_GetXiFen_Part());
    chkXiFen_Lyric->setChecked(v.HighlightedMode_GetXiFen_Lyric());
    chkXiFen_Melody->setChecked(v.HighlightedMode_GetXiFen_Melody());
    chkXiFen_TitleBlock->setChecked(v.HighlightedMode_GetXiFen_TitleBlock());
    // Only schedules a repaint; the samples are drawn later from the values tmpInfo holds by then.
    PaintBox1->update();
    FRefreshing = false;
}

// Typed text counts only once Return brings it here. Until then tmpInfo keeps the old colour, and
// a refresh caused by another control overwrites the text.
void TFormSetColorForHighlightedMode::EditColorValueEnter(int AElement)
{
    SetElementColor(AElement, TQvGDIPlusCommon::HexStrToGPColor(FEditArray_ColorValue[size_t(AElement)]->text()));
}

void TFormSetColorForHighlightedMode::EditColorValueF1(int AElement)
{
    TGPColor color = 0;
    // The alpha is forced because a replacement source may give a colour without it.
    if (HighlightedMode_PixelSource()(QCursor::pos(), color))
        SetElementColor(AElement, color | 0xFF000000);
}

// The dialog gets the background as well as the element's colour. Its result is stored only when
// Execute returns true, so a dismissed dialog leaves the row alone.
void TFormSetColorForHighlightedMode::SpeedButtonClick(int AElement)
{
    TrecVyx4FormInfo_SelectColor info;
    info.Color_BackGnd = ElementColor(setBackGnd);
    info.Color_Selected = ElementColor(AElement);
    if (TFormSelectColor::Execute(info))
        SetElementColor(AElement, info.Color_Selected);
}

void TFormSetColorForHighlightedMode::ColorBoxChange(int AElement)
{
    // Lets only the user's own choice through; a refresh must not write back what it is showing.
    if (FRefreshing)
        return;
    const QComboBox *box = FColorBoxArray[size_t(AElement)];
    if (box->currentIndex() < 0)
        return;
    SetElementColor(AElement, TGPColor(box->currentData().toUInt()) | 0xFF000000);
}

void TFormSetColorForHighlightedMode::SpinEditChange(int AElement)
{
    if (FRefreshing)
        return;
    auto &spins = FSpinEditArray[size_t(AElement)];
    // The hue goes round; saturation and lightness stop at their ends, so that a light
    // colour stepped lighter becomes white instead of black.
    int h = spins[0]->value();
    // Stepping up from 235 gives 240 and so 0; stepping down from 0 gives -5 and so 235.
    if (h >= 240)
        h = 0;
    else if (h < 0)
        h = 235;
    // Lightness 240 stepped up arrives as 245 and goes back to 240.
    const int s = std::clamp(spins[1]->value(), 0, 240);
    const int l = std::clamp(spins[2]->value(), 0, 240);
    int32_t r, g, b;
    TQvGDIPlusCommon::HSL2RGB(h, s, l, r, g, b);
    tmpInfo.Value.HighlightedMode_SetColor(TVyx5ScoreElementTypeForHilightedMode(AElement),
                                           MakeColor(255, uint8_t(r), uint8_t(g), uint8_t(b)));
    // Leaves FRefreshing false at its end, which is why the flag is raised again for the three
    // writes below. The values they put back last until the next refresh, which recomputes each
    // row's spins from its stored colour.
    RefreshAll();
    // The spins show what was asked for, not the hue read back from the rounded colour
    // (a grey has no hue of its own).
    FRefreshing = true;
    spins[0]->setValue(h);
    spins[1]->setValue(s);
    spins[2]->setValue(l);
    FRefreshing = false;
}

// Takes effect at once and leaves the form open, with tmpInfo still the copy being edited.
void TFormSetColorForHighlightedMode::btnApplyClick()
{
    ApplicationOptions().Page.Color = tmpInfo.Value;
    KvRedrawMainWindow();
}

// Gives the row whose hex edit has the focus, or -1 when the focus is elsewhere, so that Return
// and F1 act on a row only from its edit.
int TFormSetColorForHighlightedMode::FocusedEditRow() const
{
    const QWidget *focus = focusWidget();
    for (int i = 0; i < ElementCount; ++i)
        if (focus == FEditArray_ColorValue[size_t(i)])
            return i;
    return -1;
}

void TFormSetColorForHighlightedMode::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    const int row = FocusedEditRow();
    if (row >= 0 && AKey == plat::shell::vk::VK_RETURN) {
        // A zero key marks it as used up. The return keeps it from the base form as well, which
        // still gets Return and F1 when no hex edit has the focus.
        AKey = 0;
        EditColorValueEnter(row);
        return;
    }
    if (row >= 0 && AKey == plat::shell::vk::VK_F1) {
        AKey = 0;
        EditColorValueF1(row);
        return;
    }
    KvModalForm::FormKeyDown(AKey, AShift);
}

// Replaces the working copy whole, dropping edits made before the call, and fills the controls
// from it.
void TFormSetColorForHighlightedMode::SetHMIFromInfo(const TrecVyx4FormInfo_SetColorForHighlightedMode &AInfo)
{
    tmpInfo = AInfo;
    RefreshAll();
}

void TFormSetColorForHighlightedMode::GetInfoFromHMI(TrecVyx4FormInfo_SetColorForHighlightedMode &AInfo)
{
    // Taken from the working copy and not from the controls, so hex text not confirmed with Return
    // is left out.
    AInfo = tmpInfo;
}
