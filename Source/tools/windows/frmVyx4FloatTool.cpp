/*
 * Builds the tool window from small tables and turns each click into a posted message that carries
 * only numbers. The constructor makes the pages first, sets which panels are open, and only then
 * connects the page change and the key filter, so building reports nothing. Special-text pictures
 * are drawn on demand by ExternalImage into a cache that UpdateExtendSymbolButtons_External
 * empties. FloatTool_Create keeps the single window in FloatTool_Current, and the window's
 * destructor clears it.
 */
#include "tools/windows/frmVyx4FloatTool.h"

#include "core/Vyx4.Basic.Common.Fonts.h"
#include "dialogs/KvDialogControls.h"
#include "gui/KvDialogHost.h"
#include "gui/KvIcons.h"
#include "gui/KvKeyOnceFilter.h"
#include "platform/shell/Messages.h"
#include "tools/windows/DataModule_ImageList.h"
#include "dialogs/Vyx4.ExtendSymbols.h"

#include <QBitmap>
#include <QGridLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace msg = plat::shell::msg;

// Does not own the window. Only FloatTool_Create sets it; a window constructed directly is not
// registered here.
TVyx4FormFloatTool *FloatTool_Current = nullptr;

// Seven columns of 34 take 238 of the client width of 255, which leaves 17 for margins and frames.
constexpr int FloatTool_ButtonSize = 34;
constexpr int FloatTool_ExternalButtonSize = 40;

// The button, page-change and hide messages sent from this code all pass here. Only the
// special-text buttons use ALParam; for the others it stays 0.
void FloatTool_Post(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam = 0)
{
    KvPostToHost(new plat::shell::UserMessageEvent(AMsg, AWParam, ALParam));
}

// Buttons laid out in rows as wide as the grid.
class FloatTool_ButtonGrid : public QWidget
{
public:
    explicit FloatTool_ButtonGrid(QWidget *AParent) : QWidget(AParent) {}
    // In index order, which decides the place of each button. The widgets are children of the
    // grid; adding one here does not place it until the next resize.
    std::vector<QToolButton *> Buttons;

protected:
    void resizeEvent(QResizeEvent *AEvent) override
    {
        QWidget::resizeEvent(AEvent);
        const int size = FloatTool_ExternalButtonSize;
        // At least one column, so a grid narrower than one button does not divide by zero below. A
        // width of 250 gives 250 / 40 = 6 columns; button 13 then goes to column 1, row 2.
        const int columns = std::max(1, AEvent->size().width() / size);
        for (size_t i = 0; i < Buttons.size(); ++i)
            Buttons[i]->setGeometry(int(i % size_t(columns)) * size, int(i / size_t(columns)) * size, size, size);
        // Rows are rounded up: 94 buttons in 6 columns need (94 + 5) / 6 = 16 rows, so 640 pixels.
        // The scroll area needs this minimum to know that there is something to scroll. The
        // columns depend on the width alone, so a change of height does not rearrange them.
        setMinimumHeight(int((Buttons.size() + size_t(columns) - 1) / size_t(columns)) * size);
    }
};

QPixmap FloatTool_PixmapOfImage(const QImage &AImage)
{
    QPixmap pixmap = QPixmap::fromImage(AImage);
    // Pixels that are exactly white become transparent; the grey pixels at the edge of a stroke
    // stay.
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return pixmap;
}

// The standard page's buttons: tag, name, hint, the list and index of the picture
// (true: the basic-symbol list), row and column.
struct FloatTool_ButtonDef
{
    // Goes out as the wParam of the button's message and is what StandardButton searches for, so
    // it must be unique. Its value also decides, through FloatTool_IsNoteTag, whether the button
    // reports press and release or a click.
    int Tag;
    QString Name;
    QString Hint;
    bool bBasicList;
    int Image;
};

// The outer index is the grid row and the inner one the column. The five octaves come first,
// highest on top, then the other symbols and the durations.
std::vector<std::vector<FloatTool_ButtonDef>> FloatTool_StandardRows()
{
    // Position d - 1 holds the letter for note d: for 3 these are C, D and E. The letters only go
    // into the hints; pressing a key is handled by FormKeyDown.
    static const char LowKeys[] = "ZXCVBNM";
    static const char MiddleKeys[] = "ASDFGHJ";
    static const char HighKeys[] = "QWERTYU";
    std::vector<std::vector<FloatTool_ButtonDef>> rows(5);
    for (int d = 1; d <= 7; ++d) {
        const size_t i = size_t(d - 1);
        // For d = 3 the five rows get the tags 72, 16, 9, 2 and 62 from top to bottom. In the
        // three middle octaves the tag is also the picture index, while the two outer ones take
        // their pictures from a separate base.
        rows[0].push_back({70 + d - 1, QStringLiteral("sbtn%1gg").arg(d), QStringLiteral("插入倍高音%1").arg(d), true,
                           TDataModule_ImageList::BasicNoteHighHigh + d - 1});
        rows[1].push_back({14 + d - 1, QStringLiteral("sbtn%1g").arg(d),
                           d == 1 ? QStringLiteral("插入高音1。快捷键为Q或者小键盘8")
                                  : QStringLiteral("插入高音%1。快捷键为%2").arg(d).arg(QLatin1Char(HighKeys[i])),
                           true, 14 + d - 1});
        // The first arg fills every %1 at once and the second fills %2, so d = 3 gives
        // "插入中音3。快捷键为D或者3或者小键盘3".
        rows[2].push_back(
            {7 + d - 1, QStringLiteral("sbtn%1").arg(d),
             QStringLiteral("插入中音%1。快捷键为%2或者%1或者小键盘%1").arg(d).arg(QLatin1Char(MiddleKeys[i])), true,
             7 + d - 1});
        rows[3].push_back({d - 1, QStringLiteral("sbtn%1d").arg(d),
                           d == 1 ? QStringLiteral("插入低音1。快捷键为Z或者Alt+左方向键")
                                  : QStringLiteral("插入低音%1。快捷键为%2").arg(d).arg(QLatin1Char(LowKeys[i])),
                           true, d - 1});
        rows[4].push_back({60 + d - 1, QStringLiteral("sbtn%1dd").arg(d), QStringLiteral("插入倍低音%1").arg(d), true,
                           TDataModule_ImageList::BasicNoteLowLow + d - 1});
    }
    using M = TDataModule_ImageList;
    // These tags lie outside the note ranges, so each of these buttons posts a single message per
    // click.
    rows.push_back(
        {{21, QStringLiteral("sbtn0"), QStringLiteral("插入休止符。快捷键为0或K"), true, M::BasicRest},
         {26, QStringLiteral("sbtnBarline"), QStringLiteral("插入小节线"), true, M::BasicBarline},
         {28, QStringLiteral("sbtnRightline"), QStringLiteral("增时线(延长一拍)"), true, M::BasicRightLine},
         {31, QStringLiteral("sbtnRightDot"), QStringLiteral("附点"), true, M::BasicRightDot},
         {30, QStringLiteral("sbtnUnderline"), QStringLiteral("减时线(时值减半)"), true, M::BasicUnderline},
         {29, QStringLiteral("sbtnAccidental"), QStringLiteral("变音记号(升、降、还原)"), true, M::BasicAccidental},
         {37, QStringLiteral("sbtnBackSapce"), QStringLiteral("删除光标前的符号。快捷键为BackSpace"), false,
          M::ButtonBackspace}});
    rows.push_back(
        {{40, QStringLiteral("sbtnAddOrRemoveArc"), QStringLiteral("添加或删除连线"), false, M::ButtonArc},
         {25, QStringLiteral("sbtnToggleDVGroup"), QStringLiteral("切换节奏型"), false, M::ButtonToggleDVGroup}});
    // Name, hint, tag and picture of a duration share one index, so the two lists and the pictures
    // must keep the same order. "8th" at index 5 gets tag 82 and picture ButtonDuration4th + 5.
    // The tags start at 77, just past the last note tag.
    const char *const durationNames[] = {"4th", "2th", "2thDot", "1th", "4thDot", "8th", "16th", "32th", "8thDot"};
    const char *const durationHints[] = {"四分音符", "二分音符",   "附点二分音符", "全音符",      "附点四分音符",
                                         "八分音符", "十六分音符", "三十二分音符", "附点八分音符"};
    std::vector<FloatTool_ButtonDef> durations;
    for (int i = 0; i < 9; ++i)
        durations.push_back({77 + i, QStringLiteral("sbtn%1").arg(QLatin1String(durationNames[i])),
                             QStringLiteral("设置时值：%1").arg(QString::fromUtf8(durationHints[i])), false,
                             M::ButtonDuration4th + i});
    // The first five durations join the two buttons already in this row and fill its seven
    // columns; the other four get a row of their own.
    rows.back().insert(rows.back().end(), durations.begin(), durations.begin() + 5);
    rows.push_back(std::vector<FloatTool_ButtonDef>(durations.begin() + 5, durations.end()));
    return rows;
}

// 0 to 20 are the three middle octaves, 60 to 66 the lowest and 70 to 76 the highest. A new button
// that is not a note must keep out of both ranges, or it would post the note messages.
bool FloatTool_IsNoteTag(int ATag) { return (ATag >= 0 && ATag <= 20) || (ATag >= 60 && ATag <= 76); }

} // namespace

// ---------------------------------------------------------------------------------
// Category panel

TVyx4FloatTool_CategoryPanel::TVyx4FloatTool_CategoryPanel(const QString &AName, const QString &ACaption,
                                                           QWidget *AParent)
    : QWidget(AParent), FCaption(new QToolButton(this)), FContent(new QWidget(this))
{
    setObjectName(AName);
    FCaption->setObjectName(AName + QStringLiteral("_Caption"));
    FCaption->setText(ACaption);
    FCaption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FCaption->setAutoRaise(true);
    QFont bold = FCaption->font();
    bold.setBold(true);
    FCaption->setFont(bold);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(FCaption);
    // The stretch gives all spare height to the content, so the caption bar keeps its own height.
    layout->addWidget(FContent, 1);
    // Opening goes through Expand and not straight to SetCollapsed, so that OnExpand also runs for
    // a click on the caption.
    connect(FCaption, &QToolButton::clicked, this, [this] {
        if (FCollapsed)
            Expand();
        else
            Collapse();
    });
    // FCollapsed already says open; this call brings the arrow, the visibility and the size policy
    // in line with it.
    SetCollapsed(false);
}

// The one place that changes the state, so that flag, content, arrow and size policy cannot drift
// apart.
void TVyx4FloatTool_CategoryPanel::SetCollapsed(bool AValue)
{
    FCollapsed = AValue;
    FContent->setVisible(!AValue);
    FCaption->setArrowType(AValue ? Qt::RightArrow : Qt::DownArrow);
    // A folded panel is fixed at the height of its caption, which leaves the space to the open
    // panels beside it.
    setSizePolicy(QSizePolicy::Preferred, AValue ? QSizePolicy::Fixed : QSizePolicy::Expanding);
}

// OnExpand runs even when the panel was open already.
void TVyx4FloatTool_CategoryPanel::Expand()
{
    SetCollapsed(false);
    if (OnExpand)
        OnExpand();
}

// Tells nobody. Two panels that close each other from OnExpand therefore stop after one step
// instead of calling back and forth.
void TVyx4FloatTool_CategoryPanel::Collapse() { SetCollapsed(true); }

// ---------------------------------------------------------------------------------
// The window

TVyx4FormFloatTool::TVyx4FormFloatTool(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormFloatTool"));
    // A tool window on top of every other window; closing only hides it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("浮动工具"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    resize(ClientWidth, ClientHeight);

    PageControlEditMode = new QTabWidget(this);
    PageControlEditMode->setObjectName(QStringLiteral("PageControlEditMode"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControlEditMode);

    tsStandard = new QWidget(PageControlEditMode);
    tsStandard->setObjectName(QStringLiteral("tsStandard"));
    tsExtend = new QWidget(PageControlEditMode);
    tsExtend->setObjectName(QStringLiteral("tsExtend"));
    tsPage = new QWidget(PageControlEditMode);
    tsPage->setObjectName(QStringLiteral("tsPage"));
    tsLayout = new QWidget(PageControlEditMode);
    tsLayout->setObjectName(QStringLiteral("tsLayout"));
    // The position of a tab is the number posted when the page changes, so a tab inserted before
    // another would renumber the pages for the receiver.
    PageControlEditMode->addTab(tsStandard, QStringLiteral("标准"));
    PageControlEditMode->addTab(tsExtend, QStringLiteral("扩展"));
    PageControlEditMode->addTab(tsPage, QStringLiteral("页面"));
    PageControlEditMode->addTab(tsLayout, QStringLiteral("排版"));

    CreateStandardPage();

    // The extend page: the special-text characters, the core extend symbols and the moves.
    auto *extend = new QVBoxLayout(tsExtend);
    extend->setContentsMargins(2, 2, 2, 2);
    CategoryPanelExtend_Externals = new TVyx4FloatTool_CategoryPanel(QStringLiteral("CategoryPanelExtend_Externals"),
                                                                     QStringLiteral("外部符号"), tsExtend);
    PageControlExtendExternalSymbols = new QTabWidget(CategoryPanelExtend_Externals->Content());
    PageControlExtendExternalSymbols->setObjectName(QStringLiteral("PageControlExtendExternalSymbols"));
    auto *externals = new QVBoxLayout(CategoryPanelExtend_Externals->Content());
    externals->setContentsMargins(0, 0, 0, 0);
    externals->addWidget(PageControlExtendExternalSymbols);
    CategoryPanelExtend_CoreSymbols = new TVyx4FloatTool_CategoryPanel(
        QStringLiteral("CategoryPanelExtend_CoreSymbols"), QStringLiteral("内部符号(扩展符号)"), tsExtend);
    // Without a callback: a click posts +210 to the host.
    FPageControlExtendCoreSymbols = new TVyx4PageControlCoreSymbol(CategoryPanelExtend_CoreSymbols->Content());
    auto *core = new QVBoxLayout(CategoryPanelExtend_CoreSymbols->Content());
    core->setContentsMargins(0, 0, 0, 0);
    core->addWidget(FPageControlExtendCoreSymbols);
    CategoryPanelExtend_Change = new TVyx4FloatTool_CategoryPanel(QStringLiteral("CategoryPanelExtend_Change"),
                                                                  QStringLiteral("调整高亮符号的位置和大小"), tsExtend);
    // The two radio group members are passed by reference and are set by the call; the number
    // picks the message and the row of FMoveButtons.
    CreateChangePanel(CategoryPanelExtend_Change->Content(), 1, rdgPositionOrSize_Extend, rdgFineOrBigger_Extend,
                      "rdgPositionOrSize_Extend", "rdgFineOrBigger_Extend");
    extend->addWidget(CategoryPanelExtend_Externals);
    extend->addWidget(CategoryPanelExtend_CoreSymbols);
    extend->addWidget(CategoryPanelExtend_Change);
    // Only one of the two symbol panels is open at a time.
    CategoryPanelExtend_CoreSymbols->OnExpand = [this] { CategoryPanelExtend_Externals->Collapse(); };
    CategoryPanelExtend_Externals->OnExpand = [this] { CategoryPanelExtend_CoreSymbols->Collapse(); };

    auto *page = new QVBoxLayout(tsPage);
    page->setContentsMargins(2, 2, 2, 2);
    CategoryPanelPage_Change = new TVyx4FloatTool_CategoryPanel(QStringLiteral("CategoryPanelPage_Change"),
                                                                QStringLiteral("调整高亮页面符号的位置"), tsPage);
    CreateChangePanel(CategoryPanelPage_Change->Content(), 2, rdgPositionOrSize_Page, rdgFineOrBigger_Page,
                      "rdgPositionOrSize_Page", "rdgFineOrBigger_Page");
    // Page symbols are only moved.
    rdgPositionOrSize_Page->setEnabled(false);
    page->addWidget(CategoryPanelPage_Change);
    page->addStretch(1);

    auto *lay = new QVBoxLayout(tsLayout);
    lay->setContentsMargins(2, 2, 2, 2);
    CategoryPanelLayout_Change = new TVyx4FloatTool_CategoryPanel(
        QStringLiteral("CategoryPanelLayout_Change"), QStringLiteral("调整高亮特殊附属符号的位置和大小"), tsLayout);
    CreateChangePanel(CategoryPanelLayout_Change->Content(), 3, rdgPositionOrSize_Layout, rdgFineOrBigger_Layout,
                      "rdgPositionOrSize_Layout", "rdgFineOrBigger_Layout");
    lay->addWidget(CategoryPanelLayout_Change);
    lay->addStretch(1);

    // Needs PageControlExtendExternalSymbols, which exists by now, and fills it with its two
    // pages.
    UpdateExtendSymbolButtons_External();
    // Opening the core symbols already folds the externals through OnExpand, so the Collapse at
    // the end restates the starting state.
    CategoryPanelExtend_Change->Expand();
    CategoryPanelExtend_CoreSymbols->Expand();
    CategoryPanelExtend_Externals->Collapse();

    PageControlEditMode->setCurrentIndex(0);
    // Connected only after the tabs were added and the first one chosen, because adding the first
    // tab already emits currentChanged.
    connect(PageControlEditMode, &QTabWidget::currentChanged, this,
            [](int AIndex) { FloatTool_Post(msg::MyWM_FloatToolPageControlChange, AIndex); });

    // FormKeyDown sets its key to 0, so it gets a local copy. The result is true whatever the key
    // was, which marks it as handled. The filter captures this window and is owned by it, so it
    // does not outlive it.
    FKeys = std::make_unique<KvKeyOnceFilter>(*this, [this](QWidget &, QKeyEvent &AKey) {
        const plat::shell::TKeyMessage m = plat::shell::KeyMessageOf(AKey);
        uint16_t key = m.Vk;
        FormKeyDown(key, m.Shift);
        return true;
    });
    ModifyHeight();
}

// The test keeps the destruction of an unregistered window from clearing the pointer to the
// registered one.
TVyx4FormFloatTool::~TVyx4FormFloatTool()
{
    if (FloatTool_Current == this)
        FloatTool_Current = nullptr;
}

void TVyx4FormFloatTool::CreateStandardPage()
{
    auto *outer = new QVBoxLayout(tsStandard);
    outer->setContentsMargins(2, 2, 2, 2);
    CategoryPanelBasic =
        new TVyx4FloatTool_CategoryPanel(QStringLiteral("CategoryPanelBasic"), QStringLiteral("基本"), tsStandard);
    outer->addWidget(CategoryPanelBasic, 1);
    auto *content = new QVBoxLayout(CategoryPanelBasic->Content());
    content->setContentsMargins(2, 2, 2, 2);
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    content->addLayout(grid);

    // Without the image module the buttons are made without pictures but post their messages all
    // the same.
    const TDataModule_ImageList *images = DataModule_ImageList();
    const auto rows = FloatTool_StandardRows();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const FloatTool_ButtonDef &def = rows[r][c];
            auto *b = new QToolButton(CategoryPanelBasic->Content());
            b->setObjectName(def.Name);
            b->setProperty("Tag", def.Tag);
            b->setToolTip(def.Hint);
            b->setFixedSize(FloatTool_ButtonSize, FloatTool_ButtonSize);
            b->setIconSize(QSize(32, 32));
            b->setAutoRaise(true);
            if (images)
                b->setIcon(def.bBasicList ? images->BasicSymbol(def.Image) : images->Button(def.Image));
            // The lambdas keep a copy of the number, because the table that def refers to is gone
            // when this method returns.
            const int tag = def.Tag;
            if (FloatTool_IsNoteTag(tag)) {
                // Pressed and released apart, so the main window can sound the note while held.
                connect(b, &QToolButton::pressed, this,
                        [tag] { FloatTool_Post(msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, tag); });
                // A button also emits released when the mouse leaves it while held down, where no
                // click would follow, so a note that was started gets its end message.
                connect(b, &QToolButton::released, this,
                        [tag] { FloatTool_Post(msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp, tag); });
            } else {
                connect(b, &QToolButton::clicked, this,
                        [tag] { FloatTool_Post(msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, tag); });
            }
            // 25 is the tag of sbtnToggleDVGroup in the table; the pointer is kept so that it can
            // be reached without a search.
            if (tag == 25)
                sbtnToggleDVGroup = b;
            grid->addWidget(b, int(r), int(c));
            FStandardButtons.push_back(b);
        }
    // The hints speak of Ctrl, Alt and Shift, but the posted message holds only the tag and not
    // the state of these keys.
    for (const char *text : {"按下Ctrl点击音符按钮,给光标音符添加倚音.", "按下Alt点击音符按钮,给光标音符添加和弦.",
                             "按下Shift点击音符按钮,插入带升号的音符."}) {
        auto *label = new QLabel(QString::fromUtf8(text), CategoryPanelBasic->Content());
        label->setWordWrap(true);
        content->addWidget(label);
    }
    content->addStretch(1);
}

// Fills AParent with four arrow buttons and two radio groups, and hands the groups back through
// the reference parameters. APage must be 1 to 3: it is used as an index without a check. AParent
// must not have a layout yet.
QWidget *TVyx4FormFloatTool::CreateChangePanel(QWidget *AParent, int APage, KvRadioGroup *&APositionOrSize,
                                               KvRadioGroup *&AFineOrBigger, const char *APositionName,
                                               const char *AFineName)
{
    auto *layout = new QVBoxLayout(AParent);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *arrows = new QGridLayout;
    layout->addLayout(arrows);
    const TDataModule_ImageList *images = DataModule_ImageList();
    // Up, down, left, right: tags 1..4; pictures up 14, down 15, right 16, left 17.
    const struct
    {
        const char *Name;
        // Row and Column set the arrows out as a cross in a 3 x 3 grid, with the corners and the
        // middle empty.
        int Image, Row, Column;
    } defs[4] = {{"Up", TDataModule_ImageList::ButtonUp, 0, 1},
                 {"Down", TDataModule_ImageList::ButtonDown, 2, 1},
                 {"Left", TDataModule_ImageList::ButtonLeft, 1, 0},
                 {"Right", TDataModule_ImageList::ButtonRight, 1, 2}};
    static const uint32_t messages[3] = {msg::MyWM_FloatToolPageExtend_Change_ButtonClick,
                                         msg::MyWM_FloatToolPagePage_Change_ButtonClick,
                                         msg::MyWM_FloatToolPageLayout_Change_ButtonClick};
    // Page 2, for example, takes messages[1] and stores its buttons in FMoveButtons[1].
    const uint32_t message = messages[APage - 1];
    for (int d = 0; d < 4; ++d) {
        auto *b = new QToolButton(AParent);
        b->setObjectName(QStringLiteral("sbtn%1_%2").arg(QLatin1String(defs[d].Name)).arg(APage));
        b->setProperty("Tag", d + 1);
        b->setFixedSize(FloatTool_ButtonSize, FloatTool_ButtonSize);
        b->setIconSize(QSize(24, 24));
        if (images)
            b->setIcon(images->Button(defs[d].Image));
        // Left is entry 2, so it posts 3 and is found again by MoveButton(APage, 3). The choice in
        // the radio groups is not part of the message.
        const int tag = d + 1;
        connect(b, &QToolButton::clicked, this, [message, tag] { FloatTool_Post(message, tag); });
        arrows->addWidget(b, defs[d].Row, defs[d].Column);
        FMoveButtons[APage - 1][d] = b;
    }
    APositionOrSize = new KvRadioGroup(QString::fromLatin1(APositionName), QString(), AParent);
    APositionOrSize->SetItems({QStringLiteral("位置"), QStringLiteral("大小")}, 2);
    // Starts on position, and the other group on fine steps.
    APositionOrSize->SetItemIndex(0);
    AFineOrBigger = new KvRadioGroup(QString::fromLatin1(AFineName), QString(), AParent);
    AFineOrBigger->SetItems({QStringLiteral("微调"), QStringLiteral("粗调")}, 2);
    AFineOrBigger->SetItemIndex(0);
    layout->addWidget(APositionOrSize);
    layout->addWidget(AFineOrBigger);
    return AParent;
}

// Searches the buttons in the order they were made and returns the first match. A tag not in the
// table, such as 22, gives nullptr.
QToolButton *TVyx4FormFloatTool::StandardButton(int ATag) const
{
    for (QToolButton *b : FStandardButtons)
        if (b->property("Tag").toInt() == ATag)
            return b;
    return nullptr;
}

QToolButton *TVyx4FormFloatTool::MoveButton(int APage, int ADirection) const
{
    // Both numbers count from 1 and the array from 0, so anything outside 1..3 and 1..4 is turned
    // away before the subtraction.
    if (APage < 1 || APage > 3 || ADirection < 1 || ADirection > 4)
        return nullptr;
    return FMoveButtons[APage - 1][ADirection - 1];
}

QToolButton *TVyx4FormFloatTool::ExternalButton(int AK, int AIndex) const
{
    // Testing against the real size also covers the time before the pages are built, when both
    // lists are empty.
    if (AK < 0 || AK > 1 || AIndex < 0 || size_t(AIndex) >= FExternalButtons[AK].size())
        return nullptr;
    return FExternalButtons[AK][size_t(AIndex)];
}

void TVyx4FormFloatTool::ModifyHeight()
{
    // The panel is null until the standard page is built, and a resize may come before that. The 4
    // are the layout's top and bottom margins of 2 each: a page 480 high gives a panel of 476.
    if (CategoryPanelBasic && CategoryPanelBasic->parentWidget())
        CategoryPanelBasic->resize(CategoryPanelBasic->width(),
                                   CategoryPanelBasic->parentWidget()->contentsRect().height() - 4);
}

QImage TVyx4FormFloatTool::ExternalGlyph(int AFontUsage, uint16_t ACode, float AScale)
{
    // Our drawing raises nothing for a character the font lacks: it draws no ink, which
    // is what a failed drawing was, and shows the same way.
    QImage image = TVyx4ExtendSymbolGlyphs::Glyph(AFontUsage, ACode, AScale);
    // One pixel darker than mid-grey counts as ink, and the search stops at the first. Only when
    // there is none is the picture filled with black.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return image;
    image.fill(Qt::black);
    return image;
}

QString TVyx4FormFloatTool::ExternalHint(int ACode)
{
    // The character goes in first. Even "%" cannot form a new place marker, since a space follows
    // it: code 37 gives "% (ASCII = 37 (x25))".
    return QStringLiteral("%1 (ASCII = %2 (x%3))")
        .arg(QChar(ACode))
        .arg(ACode)
        .arg(QString::number(ACode, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

QImage TVyx4FormFloatTool::ExternalImage(int AK, int AIndex)
{
    if (AK < 0 || AK > 1 || AIndex < 0 || AIndex >= ExternalSymbolCount)
        return QImage();
    // Both pages share one list, page 1 after page 0: button 2 of page 1 is entry 94 + 2 = 96 and
    // shows character 35, "#". The list must have been sized by
    // UpdateExtendSymbolButtons_External, which the constructor calls.
    QImage &image = FExternalImages[size_t(AK * ExternalSymbolCount + AIndex)];
    if (image.isNull()) {
        const int usage = ExternalFontUsage(AK);
        // 0 means not measured yet. The scale is measured once per page and shared by its
        // characters, so they keep their sizes relative to each other.
        if (FExternalScale[AK] <= 0.0f)
            FExternalScale[AK] = TVyx4ExtendSymbolGlyphs::GlyphScale(usage);
        image = ExternalGlyph(usage, uint16_t(AIndex + ExternalFirstCode), FExternalScale[AK]);
    }
    return image;
}

void TVyx4FormFloatTool::UpdateExtendSymbolButtons_External()
{
    // Drawing all 188 pictures took a quarter of a second at every start, for a page that
    // opens folded: each is drawn when its button is first shown.
    FExternalImages.assign(size_t(2 * ExternalSymbolCount), QImage());
    // The scales belong to the old fonts as much as the pictures do, so both are reset together.
    FExternalScale[0] = FExternalScale[1] = 0.0f;
    const auto icon = [this](int AK, int AIndex) {
        // An icon can be copied and outlive the window, so it holds a guarded pointer and gives an
        // empty pixmap once the window is gone.
        const QPointer<TVyx4FormFloatTool> self(this);
        return KvIcons::Deferred(
            QSize(TVyx4ExtendSymbolGlyphs::ImageSize, TVyx4ExtendSymbolGlyphs::ImageSize),
            [self, AK, AIndex] { return self ? FloatTool_PixmapOfImage(self->ExternalImage(AK, AIndex)) : QPixmap(); });
    };
    // On a later call the buttons stay, with their connections and places, and only get new icons,
    // which ask ExternalImage again.
    if (PageControlExtendExternalSymbols->count() > 0) {
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < ExternalSymbolCount; ++i)
                FExternalButtons[k][size_t(i)]->setIcon(icon(k, i));
        return;
    }
    for (int k = 0; k < 2; ++k) {
        auto *scroll = new QScrollArea(PageControlExtendExternalSymbols);
        scroll->setObjectName(QStringLiteral("tsExternalSymbols%1").arg(k));
        // Gives the grid the width of the visible area, from which it works out its columns; rows
        // wrap, so no horizontal bar is needed.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *grid = new FloatTool_ButtonGrid(scroll);
        grid->setProperty("Tag", k);
        for (int i = 0; i < ExternalSymbolCount; ++i) {
            auto *b = new QToolButton(grid);
            b->setObjectName(QStringLiteral("btnExternalSymbol_%1_%2").arg(k).arg(i));
            b->setAutoRaise(true);
            b->setIconSize(QSize(TVyx4ExtendSymbolGlyphs::ImageSize, TVyx4ExtendSymbolGlyphs::ImageSize));
            b->setIcon(icon(k, i));
            b->setToolTip(ExternalHint(i + ExternalFirstCode));
            connect(b, &QToolButton::clicked, this,
                    [k, i] { FloatTool_Post(msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, k, i); });
            // The grid uses its list to place the buttons, while ExternalButton and later updates
            // use the window's own list. Both must hold them in the same order.
            grid->Buttons.push_back(b);
            FExternalButtons[k].push_back(b);
        }
        scroll->setWidget(grid);
        // Pages 0 and 1 are titled 3 and 4, in step with ExternalFontUsage.
        PageControlExtendExternalSymbols->addTab(scroll, QStringLiteral("特殊文字%1").arg(k + 3));
    }
}

void TVyx4FormFloatTool::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    // A key of 0 counts as already taken and is not passed on. The sink gets a copy, so it cannot
    // change what the caller sees: the key is 0 afterwards in every case.
    if (AKey != 0 && KeySink)
        KeySink(AKey, AShift);
    AKey = 0;
}

void TVyx4FormFloatTool::hideEvent(QHideEvent *AEvent)
{
    // Closing the window and calling hide() both end here, so the receiver gets the same message
    // for either.
    QWidget::hideEvent(AEvent);
    // A minimised desktop hides it too; only a hide of the window itself is reported.
    if (!AEvent->spontaneous())
        FloatTool_Post(msg::MyWM_FloatToolFormHide, 0);
}

void TVyx4FormFloatTool::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    ModifyHeight();
}

// Makes nothing, so callers must be ready for nullptr before FloatTool_Create has run and after
// the window was destroyed.
TVyx4FormFloatTool *FloatToolForm() { return FloatTool_Current; }

TVyx4FormFloatTool *FloatTool_Create(QWidget *AParent)
{
    // AParent counts only for the first call; later calls return the same window and leave its
    // parent as it is.
    if (!FloatTool_Current)
        FloatTool_Current = new TVyx4FormFloatTool(AParent);
    return FloatTool_Current;
}
