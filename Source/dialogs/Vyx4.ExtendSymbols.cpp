/*
 * Expands ranges of character codes into a fixed table and builds the tabs and buttons from it.
 * The constructor walks the table by group number, and each button remembers its group and its
 * index there; ButtonClick uses the pair to find the character again and hands it on. Enum value,
 * table slot, tab and caption share one number, so they have to change together. Pictures are made
 * on demand and kept in a cache that all page controls share.
 */
#include "dialogs/Vyx4.ExtendSymbols.h"

#include "core/Vyx4.Basic.Common.Fonts.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "gui/KvDialogHost.h"
#include "gui/KvIcons.h"
#include "platform/shell/Messages.h"

#include <QBitmap>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

namespace {

// Both ends belong to the run: {0xF5C0, 0xF5DB} gives 28 characters.
struct ExtendSymbols_Run
{
    uint16_t First;
    uint16_t Last;
};

void ExtendSymbols_AddRuns(TVyx4ExtendSymbolGroups &AGroups, TVyx4ExtendSymbolGroupID AGroupID,
                           std::initializer_list<ExtendSymbols_Run> ARuns)
{
    // The counter is wider than the 16-bit codes, so a run ending at 0xFFFF would still stop
    // instead of wrapping to 0.
    for (const ExtendSymbols_Run &run : ARuns)
        for (uint32_t c = run.First; c <= run.Last; ++c)
            TVyx4ExtendSymbols::ExtendSymbolGroup_AddItem(AGroups, AGroupID, uint16_t(c), QString());
}

// A button's index counts through all runs of its group. The first run of esgiGeneral1 has 17
// codes, so 0xF020 is index 17. Inserting a code shifts the indexes after it, and those travel in
// the message that ButtonClick posts.
TVyx4ExtendSymbolGroups ExtendSymbols_Make()
{
    TVyx4ExtendSymbolGroups g;
    ExtendSymbols_AddRuns(g, esgiGeneral1, {{0xF000, 0xF010}, {0xF020, 0xF02C}, {0xF030, 0xF03E}, {0xF040, 0xF04B}});
    ExtendSymbols_AddRuns(g, esgiGeneral2, {{0xF050, 0xF05E}, {0xF060, 0xF06F}, {0xF080, 0xF096}});
    ExtendSymbols_AddRuns(g, esgiGeneral3, {{0xF0B0, 0xF0BD}, {0xF0C0, 0xF0CF}, {0xF0D0, 0xF0E6}});
    // The short run F148..F14E stands before F140..F147: the buttons follow this order.
    ExtendSymbols_AddRuns(g, esgiNote1,
                          {{0xF0F0, 0xF0FE}, {0xF100, 0xF11F}, {0xF120, 0xF12D}, {0xF130, 0xF13D}, {0xF148, 0xF14E},
                           {0xF140, 0xF147}});
    ExtendSymbols_AddRuns(g, esgiNote2, {{0xF580, 0xF5A2}});
    ExtendSymbols_AddRuns(g, esgiNumber, {{0xF150, 0xF181}, {0xF182, 0xF187}});
    ExtendSymbols_AddRuns(g, esgiASCII, {{0xF190, 0xF1EB}});
    ExtendSymbols_AddRuns(g, esgiFigure, {{0xF200, 0xF22A}});
    ExtendSymbols_AddRuns(g, esgiFolkSong1, {{0xF300, 0xF31B}, {0xF341, 0xF347}, {0xF500, 0xF53E}});
    ExtendSymbols_AddRuns(g, esgiFolkSong2, {{0xF480, 0xF4D2}});
    ExtendSymbols_AddRuns(g, esgiStaff, {{0xF600, 0xF6DB}});
    ExtendSymbols_AddRuns(g, esgiOther, {{0xF5C0, 0xF5DB}});
    return g;
}

// The buttons of one group in rows as wide as the page allows.
class ExtendSymbols_ButtonGrid : public QWidget
{
public:
    explicit ExtendSymbols_ButtonGrid(QWidget *AParent) : QWidget(AParent) {}
    std::vector<QToolButton *> Buttons;

    // Fills the rows from left to right. A width of 240 gives 6 columns, so 13 buttons need (13 +
    // 5) / 6 = 3 rows and a minimum height of 120, which makes the scroll area scroll when the
    // page is lower. At least one column is kept, since a page narrower than a button would
    // otherwise divide by zero.
    void Arrange(int AWidth)
    {
        const int size = TVyx4PageControlCoreSymbol::ButtonSize;
        const int columns = std::max(1, AWidth / size);
        for (size_t i = 0; i < Buttons.size(); ++i)
            Buttons[i]->setGeometry(int(i % size_t(columns)) * size, int(i / size_t(columns)) * size, size, size);
        const int rows = int((Buttons.size() + size_t(columns) - 1) / size_t(columns));
        setMinimumHeight(rows * size);
    }

protected:
    void resizeEvent(QResizeEvent *AEvent) override
    {
        QWidget::resizeEvent(AEvent);
        Arrange(AEvent->size().width());
    }
};

// The pictures of the core font's characters: the same for every page control, drawn once.
const QImage &ExtendSymbols_CoreGlyph(uint16_t AUnicode)
{
    // Both statics last for the whole run, so the scale is measured on the first call alone.
    // Inserting into a std::map moves no existing element, which keeps the returned references
    // valid as the cache grows.
    static std::map<uint16_t, QImage> cache;
    static const float scale = TVyx4ExtendSymbolGlyphs::GlyphScale(fuCore);
    auto it = cache.find(AUnicode);
    if (it == cache.end())
        it = cache.emplace(AUnicode, TVyx4ExtendSymbolGlyphs::Glyph(fuCore, AUnicode, scale)).first;
    return it->second;
}

} // namespace

const TVyx4ExtendSymbolGroups &TVyx4ExtendSymbols::Groups()
{
    static const TVyx4ExtendSymbolGroups groups = ExtendSymbols_Make();
    return groups;
}

QString TVyx4ExtendSymbols::MakeHint(const QString &AHint, uint16_t AUnicode)
{
    // The three texts go into one arg call, which substitutes them in a single pass; a "%2" inside
    // AHint is therefore left as it is. Code 0x41 gives "x0041(00065)".
    return QStringLiteral("%1 Unicode = x%2(%3)")
        .arg(AHint, QString::number(AUnicode, 16).toUpper().rightJustified(4, QLatin1Char('0')),
             QString::number(AUnicode).rightJustified(5, QLatin1Char('0')));
}

void TVyx4ExtendSymbols::ExtendSymbolGroup_AddItem(TVyx4ExtendSymbolGroups &AGroups,
                                                   TVyx4ExtendSymbolGroupID AGroupID, uint16_t AUnicode,
                                                   const QString &AHint)
{
    TrecVyx4ExtendSymbolGroupItem item;
    item.Initialize(AUnicode, MakeHint(AHint, AUnicode));
    ExtendSymbolGroup_AddItem(AGroups, AGroupID, item);
}

void TVyx4ExtendSymbols::ExtendSymbolGroup_AddItem(TVyx4ExtendSymbolGroups &AGroups,
                                                   TVyx4ExtendSymbolGroupID AGroupID,
                                                   const TrecVyx4ExtendSymbolGroupItem &AItem)
{
    // The group id indexes the array without a check and must be below Vyx4ExtendSymbolGroupCount.
    AGroups[AGroupID].push_back(AItem);
}

// Measures the "6" at a trial scale of 4 and corrects in proportion. If it comes out 16 pixels
// wide, the result is 32 * 4 / 16 * 0.4 = 3.2, at which the digit is 12.8 pixels wide, 0.4 of 32.
// A failed measurement counts as no width.
float TVyx4ExtendSymbolGlyphs::GlyphScale(int AFontUsage)
{
    QImage image(ImageSize, ImageSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    TGPRectF bounds;
    try {
        TVyx4HMICommon::DrawFontCharToBmp(TVyx4FontUsage(AFontUsage), &image, QLatin1Char('6'), TGPPointF(0, 0),
                                          0xFF000000, 4.0f, bounds, true);
    } catch (const std::exception &) {
        bounds = TGPRectF(0, 0, 0, 0);
    }
    if (bounds.Width <= 0.0f)
        return 1.0f;
    return float(ImageSize) * 4.0f / bounds.Width * 0.4f;
}

// Works in two passes: the first measures at the origin, the second draws at the left-top that
// centres that size, one pixel further left. Bounds of 12 x 20 give (32 - 12) / 2 - 1 = 9 and (32
// - 20) / 2 = 6.
QImage TVyx4ExtendSymbolGlyphs::Glyph(int AFontUsage, uint16_t AUnicode, float AScale)
{
    QImage image(ImageSize, ImageSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    try {
        const TVyx4FontUsage usage = TVyx4FontUsage(AFontUsage);
        TGPRectF bounds;
        TVyx4HMICommon::DrawFontCharToBmp(usage, &image, QChar(AUnicode), TGPPointF(0, 0), 0xFF000000, AScale, bounds,
                                          true);
        const TGPPointF lt((float(ImageSize) - bounds.Width) / 2.0f - 1.0f, (float(ImageSize) - bounds.Height) / 2.0f);
        TVyx4HMICommon::DrawFontCharToBmp(usage, &image, QChar(AUnicode), lt, 0xFF000000, AScale, bounds, false);
    } catch (const std::exception &) {
        // Covers whatever was painted before the exception.
        image.fill(Qt::black);
    }
    return image;
}

TVyx4PageControlCoreSymbol::TVyx4PageControlCoreSymbol(QWidget *AParent,
                                                       TVyx4PageControlCoreSymbolButtonClickedProc AButtonClickedProc)
    : QTabWidget(AParent), FButtonClickedProc(std::move(AButtonClickedProc))
{
    setObjectName(QStringLiteral("PageControlCoreSymbol"));
    for (int g = 0; g < Vyx4ExtendSymbolGroupCount; ++g) {
        const auto id = TVyx4ExtendSymbolGroupID(g);
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("tsCoreSymbol%1").arg(g));
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *grid = new ExtendSymbols_ButtonGrid(scroll);
        grid->setProperty("Tag", g);
        const TVyx4ExtendSymbolGroup &group = TVyx4ExtendSymbols::Group(id);
        for (size_t i = 0; i < group.size(); ++i) {
            auto *button = new QToolButton(grid);
            button->setObjectName(QStringLiteral("btnCoreSymbol_%1_%2").arg(g).arg(i));
            button->setAutoRaise(true);
            // Some nine hundred glyphs over twelve pages: each is drawn when first shown.
            const uint16_t code = group[i].Unicode;
            // The picture is made later, so the lambda holds the code by value and not a reference
            // to the loop's variables.
            button->setIcon(KvIcons::Deferred(
                QSize(TVyx4ExtendSymbolGlyphs::ImageSize, TVyx4ExtendSymbolGlyphs::ImageSize), [code] {
                    QPixmap pixmap = QPixmap::fromImage(ExtendSymbols_CoreGlyph(code));
                    // Pure white becomes transparent, so the button's own background shows
                    // through. Glyph relies on this by filling its picture with white first.
                    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
                    return pixmap;
                }));
            button->setIconSize(QSize(TVyx4ExtendSymbolGlyphs::ImageSize, TVyx4ExtendSymbolGlyphs::ImageSize));
            button->setToolTip(group[i].Hint);
            connect(button, &QToolButton::clicked, this, [this, id, i] { ButtonClick(id, int(i)); });
            grid->Buttons.push_back(button);
        }
        // A first layout in six columns gives the grid a minimum height before any resize event
        // arrives.
        grid->Arrange(ButtonSize * 6);
        scroll->setWidget(grid);
        addTab(scroll, PageCaption(id));
    }
}

QString TVyx4PageControlCoreSymbol::PageCaption(TVyx4ExtendSymbolGroupID AGroupID)
{
    // Indexed by group id, so the order must be that of the enum.
    static const char *const captions[Vyx4ExtendSymbolGroupCount] = {
        "通用1", "通用2", "通用3", "音符1", "音符2", "序号", "字母", "图形", "民乐1", "民乐2", "线谱", "其他"};
    return QString::fromUtf8(captions[AGroupID]);
}

// An index outside the group is ignored. A callback takes precedence: when there is one, no
// message is posted.
void TVyx4PageControlCoreSymbol::ButtonClick(TVyx4ExtendSymbolGroupID AGroupID, int AIndex)
{
    const TVyx4ExtendSymbolGroup &group = TVyx4ExtendSymbols::Group(AGroupID);
    if (AIndex < 0 || size_t(AIndex) >= group.size())
        return;
    const uint16_t code = group[size_t(AIndex)].Unicode;
    if (FButtonClickedProc) {
        FButtonClickedProc(this, code);
        return;
    }
    // The code fills the low 16 bits and the index lies above them, so the two do not overlap:
    // index 3 with code 0xF190 gives 0x3F190.
    KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core,
                                                   intptr_t(AGroupID), (intptr_t(AIndex) << 16) | intptr_t(code)));
}
