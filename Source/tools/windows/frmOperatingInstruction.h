// The operating instructions: the program's help text of chapters and numbered items
// (questions with their answers), shown as a two-level list over a read-only text pane,
// with previous and next, a keyword search and a go-to by item number (the dialogs are in
// frmOperatingInstruction_Search). The main window docks the one window into its side
// panel and keeps it; hidden, it posts WM_USER+333 to the dialog host's message target.
//
// The text: UTF-16LE with a byte-order mark (any text file the reader decodes). A line
// beginning with "***" opens a chapter: that line, the title, a closing line. A line
// beginning with "---" opens an item: that line, the caption, a closing line, then its
// body lines up to the next chapter or item.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

struct TCategoryItem_Level2
{
    QString Caption;
    QString Text;

    void Initialize(const QString &ACaption, const QString &AText);
    void Clear();
    // Appends CR LF and the line; the first line becomes the text.
    void AddText(const QString &ALine);
    // The caption or the text holds nothing above a space.
    bool IsEmpty() const;
    // The keyword occurs in the caption or the text (letter case counts).
    bool ContainsKeyword(const QString &AKeyword) const;
};

struct TCategoryItem_Level1
{
    QString Title;
    std::vector<TCategoryItem_Level2> Items;

    void Initialize(const QString &ATitle);
    bool IsEmpty() const;
    // An empty item is left out.
    void AddItem(const TCategoryItem_Level2 &AItem);
    int GetItemsCount() const { return int(Items.size()); }
};

// A search result: chapter and item, 0-based.
struct TIdPair
{
    int Cat = -1;
    int Item = -1;
    bool operator==(const TIdPair &) const = default;
};

struct TCategoryItems
{
    std::vector<TCategoryItem_Level1> Items;

    void Initialize() { Clear(); }
    void Clear() { Items.clear(); }
    bool IsEmpty() const { return Items.empty(); }
    int GetItemsCount() const { return int(Items.size()); }

    // A chapter of that title and no items.
    void AddItem(const QString &ATitle);
    // A chapter with a blank title is left out.
    void AddItem(const TCategoryItem_Level1 &AChapter);
    // To the last chapter; nothing without a chapter or for an empty item.
    void AddItem(const TCategoryItem_Level2 &AItem);

    // An empty chapter outside the range.
    TCategoryItem_Level1 GetItem(int AIndex) const;
    // "01 常见问题".
    QString GetTitle(int AIndex) const;
    // "0103: caption" with the index, the caption alone without; empty outside.
    QString GetCaption(int ACat, int AItem, bool bWithIndex) const;
    // The caption, an empty line and the item's text; empty outside.
    QString GetText(int ACat, int AItem, bool bWithIndex) const;
    // Each line of a body its own paragraph; a blank line still leaves one empty line.
    void ForamtAllText();
    std::vector<TIdPair> Search(const QString &AKeyword) const;

    // The chapters and items of the text's lines (the whole parse, formatting included).
    void Parse(const QStringList &ALines);
};

// The file the instructions are read from (a Qt resource path by default); returns the
// one it replaces. Tests and previews put a small text of their own here.
QString OperatingInstruction_SetFileName(const QString &AFileName);
QString OperatingInstruction_FileName();
// The text's lines; none when it cannot be read.
QStringList OperatingInstruction_LoadStrings();

class TVyx4FormOperatingInstruction : public QWidget
{
public:
    static constexpr int ClientWidth = 265;
    static constexpr int ClientHeight = 533;

    explicit TVyx4FormOperatingInstruction(QWidget *AParent = nullptr);
    ~TVyx4FormOperatingInstruction() override;

    QTreeWidget *CategoryButtons = nullptr;
    QPlainTextEdit *FmemRemark = nullptr;
    QPushButton *sbtnPrevItem = nullptr;
    QPushButton *sbtnNextItem = nullptr;
    QPushButton *sbtnSearch = nullptr;
    QPushButton *sbtnGoto = nullptr;
    TCategoryItems FCategoryItems;
    int FCurrID_Cat = -1;
    int FCurrID_Item = -1;
    std::vector<TIdPair> SearchResults_IdPair;
    QStringList SearchResults_Strings;

    void CreateHMI(QWidget *AParent);
    QStringList LoadStringsOfOperatingInstruction() const { return OperatingInstruction_LoadStrings(); }
    // Shows search result AIndex; nothing outside the results.
    void GotoSearchResults(int AIndex);
    // Shows the item (an empty text outside the chapters and items).
    void ShowItem(int ACat, int AItem);
    void sbtnPrevItemClick();
    void sbtnNextItemClick();
    void sbtnSearchClick();
    void sbtnGotoClick();
    void sbtnAllCollapseClick();
    void sbtnAllExtendClick();
    // The screen position of a dialog of the size beside the window: on its left when
    // the window stands at least 100 pixels right of the main window's left, else on its
    // right, 30 pixels away, centred on the window's height.
    QPoint DialogPos(int AWidth, int AHeight) const;
    // The text the pane shows.
    QString RemarkText() const;

protected:
    void hideEvent(QHideEvent *AEvent) override;

private:
    void CategoryButtonsClick(QTreeWidgetItem *AItem);
};

// The window made borderless inside APanel (centred, its left not below 0, at the top)
// and shown; it becomes the one window of the process.
TVyx4FormOperatingInstruction *OperatingInstruction_CreateDocked(QWidget *APanel);
// The one window; nullptr while none exists.
TVyx4FormOperatingInstruction *OperatingInstructionForm();
