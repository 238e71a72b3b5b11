/*
 * Reads a marked-up help text into chapters and items and lets the user browse it through a tree,
 * previous and next buttons, a keyword search and a jump dialog. Parse builds the chapter list
 * once, while the window is being made, and the tree rows store indexes into that list. Every way
 * of choosing an item ends in ShowItem, which records the current pair of indexes and fills the
 * text box; the step buttons start from that pair. Search results are likewise index pairs, so
 * they depend on the list staying as it was parsed.
 */
#include "tools/windows/frmOperatingInstruction.h"

#include "core/KvTextFile.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"
#include "tools/windows/frmOperatingInstruction_Search.h"

#include <QFrame>
#include <QHideEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString OperatingInstruction_CRLF = QStringLiteral("\r\n");

// A function-local static returned by reference: the path exists from its first use and can be
// replaced through the same call.
QString &OperatingInstruction_File()
{
    static QString file = QStringLiteral(":/text/OperatingInstruction.txt");
    return file;
}

TVyx4FormOperatingInstruction *OperatingInstruction_Current = nullptr;

bool OperatingInstruction_IsBlank(const QString &AText)
{
    // Spaces, tabs and other control characters count as blank. A full-width space lies above the
    // plain one and so counts as text.
    for (const QChar c : AText)
        if (c > QLatin1Char(' '))
            return false;
    return true;
}

QString OperatingInstruction_TwoDigits(int AValue)
{
    // Pads but never cuts: 7 becomes "07", 123 stays "123".
    return QString::number(AValue).rightJustified(2, QLatin1Char('0'));
}

// Each tree row carries its chapter and item index under these roles; a chapter row has item -1.
constexpr int OperatingInstruction_RoleCat = Qt::UserRole;
constexpr int OperatingInstruction_RoleItem = Qt::UserRole + 1;

} // namespace

// ---------------------------------------------------------------------------------
// Chapters and items

void TCategoryItem_Level2::Initialize(const QString &ACaption, const QString &AText)
{
    Caption = ACaption;
    Text = AText;
}

void TCategoryItem_Level2::Clear()
{
    Caption.clear();
    Text.clear();
}

void TCategoryItem_Level2::AddText(const QString &ALine)
{
    // While the text is empty a line replaces it instead of being joined, so blank lines before
    // the first real line leave no trace.
    if (Text.isEmpty())
        Text = ALine;
    else
        Text += OperatingInstruction_CRLF + ALine;
}

bool TCategoryItem_Level2::IsEmpty() const
{
    // Either part missing makes the item empty. This is how headings without text, and text
    // without a heading, are dropped when items are added.
    return OperatingInstruction_IsBlank(Caption) || OperatingInstruction_IsBlank(Text);
}

bool TCategoryItem_Level2::ContainsKeyword(const QString &AKeyword) const
{
    // Upper and lower case are told apart. An empty keyword is contained in everything and matches
    // each item.
    return Caption.contains(AKeyword, Qt::CaseSensitive) || Text.contains(AKeyword, Qt::CaseSensitive);
}

void TCategoryItem_Level1::Initialize(const QString &ATitle)
{
    Title = ATitle;
    Items.clear();
}

bool TCategoryItem_Level1::IsEmpty() const { return OperatingInstruction_IsBlank(Title); }

void TCategoryItem_Level1::AddItem(const TCategoryItem_Level2 &AItem)
{
    // Parse hands over its pending item without testing it and relies on this filter.
    if (!AItem.IsEmpty())
        Items.push_back(AItem);
}

// Adds the chapter even with a blank title, unlike the overload that takes a finished chapter.
void TCategoryItems::AddItem(const QString &ATitle)
{
    TCategoryItem_Level1 chapter;
    chapter.Initialize(ATitle);
    Items.push_back(chapter);
}

void TCategoryItems::AddItem(const TCategoryItem_Level1 &AChapter)
{
    // A chapter with a blank title is left out, so items that follow it join the chapter before.
    if (!AChapter.IsEmpty())
        Items.push_back(AChapter);
}

void TCategoryItems::AddItem(const TCategoryItem_Level2 &AItem)
{
    // Items go to the chapter added last; before the first chapter there is nowhere to put them
    // and they are dropped.
    if (Items.empty())
        return;
    Items.back().AddItem(AItem);
}

TCategoryItem_Level1 TCategoryItems::GetItem(int AIndex) const
{
    // An index out of range gives an empty chapter, so callers can ask for its item count without
    // testing first. In range the result is a copy, and changing it does not touch the list.
    if (AIndex < 0 || AIndex >= GetItemsCount())
        return TCategoryItem_Level1();
    return Items[size_t(AIndex)];
}

QString TCategoryItems::GetTitle(int AIndex) const
{
    // Numbers are shown from 1: index 0 gives "01 " and the title. Both values go into one arg
    // call, so a "%1" inside a title is not taken for a placeholder.
    return QStringLiteral("%1 %2").arg(OperatingInstruction_TwoDigits(AIndex + 1), GetItem(AIndex).Title);
}

QString TCategoryItems::GetCaption(int ACat, int AItem, bool bWithIndex) const
{
    if (ACat < 0 || ACat >= GetItemsCount())
        return QString();
    const TCategoryItem_Level1 &chapter = Items[size_t(ACat)];
    if (AItem < 0 || AItem >= chapter.GetItemsCount())
        return QString();
    const QString &caption = chapter.Items[size_t(AItem)].Caption;
    if (!bWithIndex)
        return caption;
    // Chapter and item number run together, both from 1: chapter 0, item 4 gives "0105: " and the
    // caption.
    return QStringLiteral("%1%2: %3")
        .arg(OperatingInstruction_TwoDigits(ACat + 1), OperatingInstruction_TwoDigits(AItem + 1), caption);
}

QString TCategoryItems::GetText(int ACat, int AItem, bool bWithIndex) const
{
    // Checked here as well as in GetCaption, because the text is read directly from the vectors
    // below.
    if (ACat < 0 || ACat >= GetItemsCount() || AItem < 0 || AItem >= Items[size_t(ACat)].GetItemsCount())
        return QString();
    return GetCaption(ACat, AItem, bWithIndex) + OperatingInstruction_CRLF + OperatingInstruction_CRLF +
           Items[size_t(ACat)].Items[size_t(AItem)].Text;
}

void TCategoryItems::ForamtAllText()
{
    const QString one = OperatingInstruction_CRLF;
    const QString two = one + one;
    const QString three = two + one;
    for (TCategoryItem_Level1 &chapter : Items)
        for (TCategoryItem_Level2 &item : chapter.Items) {
            // Doubles each line break so that lines are set apart by a blank one, then shortens
            // the longer runs this makes. One break becomes two. Two breaks become four, then
            // three after the first shortening and two after the second, which is why that step is
            // done twice. Three breaks in a row become six, four, then three.
            item.Text.replace(one, two);
            item.Text.replace(three, two);
            item.Text.replace(three, two);
        }
}

std::vector<TIdPair> TCategoryItems::Search(const QString &AKeyword) const
{
    // Results come in reading order, chapter by chapter; the same order is used for the lines of
    // the result list.
    std::vector<TIdPair> found;
    for (size_t i = 0; i < Items.size(); ++i)
        for (size_t j = 0; j < Items[i].Items.size(); ++j)
            if (Items[i].Items[j].ContainsKeyword(AKeyword))
                found.push_back({int(i), int(j)});
    return found;
}

void TCategoryItems::Parse(const QStringList &ALines)
{
    // Parsing replaces the former content, so index pairs taken before it no longer apply.
    Clear();
    // The item being collected. It is handed over only when the next heading or the last line
    // shows that its text is complete.
    TCategoryItem_Level2 pending;
    const int count = int(ALines.size());
    int i = 0;
    while (i < count) {
        const QString &line = ALines[i];
        if (line.startsWith(QLatin1String("***"))) {
            // Stored before the new chapter is added, since an item joins the last chapter in the
            // list.
            AddItem(pending);
            // Without this the finished item would be added again at the next heading.
            pending.Clear();
            // A heading without its title and closing line ends the text.
            if (i >= count - 2)
                break;
            TCategoryItem_Level1 chapter;
            chapter.Initialize(ALines[i + 1]);
            AddItem(chapter);
            // A heading takes three lines: the marker, the title and a closing line that is
            // skipped without a look at its content. With 10 lines, a marker at index 7 is the
            // last one that fits.
            i += 3;
        } else if (line.startsWith(QLatin1String("---"))) {
            // Text between a chapter heading and its first item has no caption, so it is dropped
            // here.
            AddItem(pending);
            if (i >= count - 2)
                break;
            pending.Initialize(ALines[i + 1], QString());
            i += 3;
        } else {
            pending.AddText(line);
            // No later heading will hand over the last item, so the last line does. A text that
            // ends with a heading needs no such step, as that item has no text.
            if (i == count - 1)
                AddItem(pending);
            ++i;
        }
    }
    // Done once after all lines are in; a second run would double the breaks again before
    // shortening them.
    ForamtAllText();
}

QString OperatingInstruction_SetFileName(const QString &AFileName)
{
    // Copied before the assignment, so the caller gets the former path and can put it back. Text
    // already parsed is not affected.
    QString old = OperatingInstruction_File();
    OperatingInstruction_File() = AFileName;
    return old;
}

QString OperatingInstruction_FileName() { return OperatingInstruction_File(); }

QStringList OperatingInstruction_LoadStrings()
{
    QString text;
    // A file that cannot be read gives an empty list, from which Parse makes no chapters.
    if (!KvReadTextFile(OperatingInstruction_File(), text))
        return QStringList();
    return KvSplitTextLines(text);
}

// ---------------------------------------------------------------------------------
// The window

TVyx4FormOperatingInstruction::TVyx4FormOperatingInstruction(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormOperatingInstruction"));
    setWindowTitle(QStringLiteral("操作指南"));
    // Without a parent it floats above other windows as a tool window; with one it stays an
    // ordinary child.
    if (!AParent)
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    // Must precede CreateHMI, which takes the widths and the height of the text box from the
    // current size.
    resize(ClientWidth, ClientHeight);
    CreateHMI(this);
}

TVyx4FormOperatingInstruction::~TVyx4FormOperatingInstruction()
{
    // Only the docked window is registered, so destroying another one leaves the pointer alone.
    if (OperatingInstruction_Current == this)
        OperatingInstruction_Current = nullptr;
}

void TVyx4FormOperatingInstruction::CreateHMI(QWidget *AParent)
{
    auto *panel = new QFrame(AParent);
    panel->setObjectName(QStringLiteral("pnlButtons"));
    panel->setFrameShape(QFrame::NoFrame);
    // The parts are placed by hand: the tree takes 0 to 216, the buttons 219 to 271, and the text
    // box starts at 272. Changing one means changing its neighbours.
    panel->setGeometry(0, 219, AParent->width(), 52);
    const auto makeButton = [panel](const char *AName, const QString &ACaption, const QRect &ARect) {
        auto *b = new QPushButton(ACaption, panel);
        b->setObjectName(QString::fromLatin1(AName));
        b->setGeometry(ARect);
        // Keeps Enter from pressing one of these buttons when the window sits inside a dialog.
        b->setAutoDefault(false);
        return b;
    };
    sbtnPrevItem = makeButton("sbtnPrevItem", QStringLiteral("上一条"), QRect(95, 3, 72, 22));
    sbtnNextItem = makeButton("sbtnNextItem", QStringLiteral("下一条"), QRect(95, 26, 72, 22));
    sbtnSearch = makeButton("sbtnSearch", QStringLiteral("搜索"), QRect(9, 9, 65, 32));
    sbtnGoto = makeButton("sbtnGoto", QStringLiteral("跳转"), QRect(182, 9, 65, 32));
    connect(sbtnPrevItem, &QPushButton::clicked, this, [this] { sbtnPrevItemClick(); });
    connect(sbtnNextItem, &QPushButton::clicked, this, [this] { sbtnNextItemClick(); });
    connect(sbtnSearch, &QPushButton::clicked, this, [this] { sbtnSearchClick(); });
    connect(sbtnGoto, &QPushButton::clicked, this, [this] { sbtnGotoClick(); });

    FmemRemark = new QPlainTextEdit(AParent);
    FmemRemark->setObjectName(QStringLiteral("FmemRemark"));
    FmemRemark->setReadOnly(true);
    FmemRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memo(QStringLiteral("Tahoma"));
    memo.setPixelSize(15);
    FmemRemark->setFont(memo);
    // A window lower than 272 gives a height of 0, not a negative one.
    FmemRemark->setGeometry(0, 272, AParent->width(), std::max(0, AParent->height() - 272));

    CategoryButtons = new QTreeWidget(AParent);
    CategoryButtons->setObjectName(QStringLiteral("CategoryButtons"));
    CategoryButtons->setHeaderHidden(true);
    CategoryButtons->setRootIsDecorated(true);
    CategoryButtons->setGeometry(0, 0, AParent->width(), panel->y() - 3);
    connect(CategoryButtons, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *AItem, int) { CategoryButtonsClick(AItem); });

    // Has to run before the loop, which numbers the tree rows by the parsed list.
    FCategoryItems.Parse(LoadStringsOfOperatingInstruction());
    for (int i = 0; i < FCategoryItems.GetItemsCount(); ++i) {
        auto *category = new QTreeWidgetItem(CategoryButtons, {FCategoryItems.GetTitle(i)});
        QFont bold = category->font(0);
        bold.setBold(true);
        category->setFont(0, bold);
        category->setData(0, OperatingInstruction_RoleCat, i);
        // Marks the row as a chapter; a click on it opens no text.
        category->setData(0, OperatingInstruction_RoleItem, -1);
        const int items = FCategoryItems.Items[size_t(i)].GetItemsCount();
        for (int j = 0; j < items; ++j) {
            auto *item = new QTreeWidgetItem(category, {FCategoryItems.GetCaption(i, j, true)});
            item->setData(0, OperatingInstruction_RoleCat, i);
            item->setData(0, OperatingInstruction_RoleItem, j);
        }
        category->setExpanded(false);
    }
    // -1 means nothing has been shown yet; the step buttons then start at the first item.
    FCurrID_Cat = -1;
    FCurrID_Item = -1;
    if (FCategoryItems.IsEmpty())
        FmemRemark->setPlainText(QStringLiteral("没有找到文件：%1").arg(QStringLiteral("VyxOperatingInstruction.txt")));
}

void TVyx4FormOperatingInstruction::CategoryButtonsClick(QTreeWidgetItem *AItem)
{
    if (!AItem || AItem->data(0, OperatingInstruction_RoleItem).toInt() < 0)
        return;
    ShowItem(AItem->data(0, OperatingInstruction_RoleCat).toInt(),
             AItem->data(0, OperatingInstruction_RoleItem).toInt());
}

void TVyx4FormOperatingInstruction::ShowItem(int ACat, int AItem)
{
    FCurrID_Cat = ACat;
    FCurrID_Item = AItem;
    // The indexes are stored even when they point at nothing; the text is then empty and the box
    // goes blank.
    QString text = FCategoryItems.GetText(ACat, AItem, true);
    text.replace(OperatingInstruction_CRLF, QStringLiteral("\n"));
    FmemRemark->setPlainText(text);
}

QString TVyx4FormOperatingInstruction::RemarkText() const { return FmemRemark->toPlainText(); }

void TVyx4FormOperatingInstruction::GotoSearchResults(int AIndex)
{
    // The index is a line of the last result list, which runs parallel to the pairs kept here.
    if (AIndex < 0 || size_t(AIndex) >= SearchResults_IdPair.size())
        return;
    ShowItem(SearchResults_IdPair[size_t(AIndex)].Cat, SearchResults_IdPair[size_t(AIndex)].Item);
}

void TVyx4FormOperatingInstruction::sbtnNextItemClick()
{
    if (FCategoryItems.IsEmpty())
        return;
    if (FCurrID_Cat < 0 || FCurrID_Item < 0) {
        ShowItem(0, 0);
        return;
    }
    // Past the last item of a chapter the next one opens at its first: with three items, item 2 of
    // chapter 0 leads to chapter 1, item 0. At the very end nothing moves. A chapter without items
    // counts as 0 items, so it is shown blank and left at the next click.
    if (FCurrID_Item + 1 < FCategoryItems.GetItem(FCurrID_Cat).GetItemsCount())
        ShowItem(FCurrID_Cat, FCurrID_Item + 1);
    else if (FCurrID_Cat + 1 < FCategoryItems.GetItemsCount())
        ShowItem(FCurrID_Cat + 1, 0);
}

void TVyx4FormOperatingInstruction::sbtnPrevItemClick()
{
    if (FCategoryItems.IsEmpty())
        return;
    if (FCurrID_Cat < 0 || FCurrID_Item < 0) {
        ShowItem(0, 0);
        return;
    }
    // From the first item it goes back to the last item of the chapter before; max keeps the index
    // at 0 if that chapter has none. A current chapter one past the end, which a jump can leave
    // behind, is allowed in the second test and leads back to the last chapter.
    if (FCurrID_Item > 0 && FCurrID_Cat < FCategoryItems.GetItemsCount())
        ShowItem(FCurrID_Cat, FCurrID_Item - 1);
    else if (FCurrID_Cat > 0 && FCurrID_Cat <= FCategoryItems.GetItemsCount())
        ShowItem(FCurrID_Cat - 1, std::max(0, FCategoryItems.GetItem(FCurrID_Cat - 1).GetItemsCount() - 1));
}

void TVyx4FormOperatingInstruction::sbtnSearchClick()
{
    if (FCategoryItems.IsEmpty())
        return;
    TrecVyx4FormInfo_OperatingInstruction_InputKeyword keyword;
    keyword.SetToDefault();
    keyword.WindowsPos_LT = DialogPos(TVyx4FormOperatingInstruction_InputKeyword::FormWidth,
                                      TVyx4FormOperatingInstruction_InputKeyword::FormHeight);
    if (!TVyx4FormOperatingInstruction_InputKeyword::Execute(keyword))
        return;
    // Kept after the search is over, so GotoSearchResults can still resolve a line of it.
    SearchResults_IdPair = FCategoryItems.Search(keyword.Value);
    SearchResults_Strings.clear();
    if (SearchResults_IdPair.empty()) {
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("您搜索的关键词是：%1\r\n\r\n哇，竟然没有找到相关内容！\r\n\r\n建议调整搜索关键词试试。")
                .arg(keyword.Value),
            QString());
        return;
    }
    // One line per pair in the same order, so line number and pair index agree.
    for (const TIdPair &pair : SearchResults_IdPair)
        SearchResults_Strings.append(FCategoryItems.GetCaption(pair.Cat, pair.Item, true));
    // The results window gets a pointer to this local copy, which must live until Execute returns.
    const QStringList results = SearchResults_Strings;
    TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults view;
    view.SetToDefault();
    view.Keyword = keyword.Value;
    view.Results = &results;
    view.WindowsPos_LT = DialogPos(TVyx4FormOperatingInstruction_ViewSearchResults::FormWidth,
                                   TVyx4FormOperatingInstruction_ViewSearchResults::FormHeight);
    TVyx4FormOperatingInstruction_ViewSearchResults::Execute(view, this);
    SearchResults_Strings.clear();
}

void TVyx4FormOperatingInstruction::sbtnGotoClick()
{
    TrecVyx4FormInfo_OperatingInstruction_GoTo info;
    info.SetToDefault();
    info.WindowsPos_LT =
        DialogPos(TVyx4FormOperatingInstruction_GoTo::FormWidth, TVyx4FormOperatingInstruction_GoTo::FormHeight);
    if (!TVyx4FormOperatingInstruction_GoTo::Execute(info))
        return;
    int cat = 0;
    int item = 0;
    // A pair that cannot be read as numbers leaves the shown item as it is.
    if (info.ToIntegerPair(cat, item))
        ShowItem(cat, item);
}

void TVyx4FormOperatingInstruction::sbtnAllCollapseClick()
{
    CategoryButtons->collapseAll();
    // Brings the first chapter back into view, as folding changes which rows are visible. An empty
    // tree has no first row.
    if (CategoryButtons->topLevelItemCount() > 0)
        CategoryButtons->scrollToItem(CategoryButtons->topLevelItem(0));
}

void TVyx4FormOperatingInstruction::sbtnAllExtendClick()
{
    CategoryButtons->expandAll();
    if (CategoryButtons->topLevelItemCount() > 0)
        CategoryButtons->scrollToItem(CategoryButtons->topLevelItem(0));
}

QPoint TVyx4FormOperatingInstruction::DialogPos(int AWidth, int AHeight) const
{
    const QPoint lt = mapToGlobal(QPoint(0, 0));
    const QWidget *main = KvDialogParent();
    const int mainLeft = main ? main->mapToGlobal(QPoint(0, 0)).x() : 0;
    // Puts a dialog beside this window with a gap of 30: on the left if the window lies at least
    // 100 right of the main window's edge, otherwise on the right. With the main window at 0 and a
    // dialog 300 wide, a window at 800 gives 470; a window at 50 that is 260 wide gives 340.
    // Without a main window the distance counts from 0.
    const int x = lt.x() - mainLeft >= 100 ? lt.x() - AWidth - 30 : lt.x() + width() + 30;
    // The middle of the dialog is level with the middle of this window.
    return QPoint(x, lt.y() + height() / 2 - AHeight / 2);
}

void TVyx4FormOperatingInstruction::hideEvent(QHideEvent *AEvent)
{
    QWidget::hideEvent(AEvent);
    // Spontaneous hides come from the window system, such as minimising; only a hide made by the
    // program is reported to the host.
    if (!AEvent->spontaneous())
        KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_OperatingInstructionFormHide));
}

TVyx4FormOperatingInstruction *OperatingInstruction_CreateDocked(QWidget *APanel)
{
    auto *form = new TVyx4FormOperatingInstruction(APanel);
    // Also undoes the tool-window flags the constructor sets when there is no panel. Changing
    // flags hides a widget, so show comes after it.
    form->setWindowFlags(Qt::Widget);
    if (APanel)
        form->move(std::max(0, (APanel->contentsRect().width() - form->width()) / 2), 0);
    form->show();
    // Registered here and not in the constructor, so a window made directly is not returned by
    // OperatingInstructionForm.
    OperatingInstruction_Current = form;
    return form;
}

TVyx4FormOperatingInstruction *OperatingInstructionForm() { return OperatingInstruction_Current; }
