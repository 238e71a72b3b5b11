// The operating instructions on the text the program ships: a chapter open with an item
// shown, and the results of a suggested keyword.
#include "KvDialogShot.h"

#include "tools/windows/frmOperatingInstruction.h"
#include "tools/windows/frmOperatingInstruction_Search.h"

#include <QTreeWidget>

namespace {

// The shipped text, whatever another sample set before.
const QString HelpTextSample_File = QStringLiteral(":/text/OperatingInstruction.txt");

// The first item whose caption holds the text, as (chapter, item); (0, 0) when none does.
std::pair<int, int> HelpTextSample_Find(const TCategoryItems &AItems, const QString &ACaption)
{
    // Goes through the chapters in order and leaves both loops at the first hit. The text may
    // stand anywhere in the caption, but upper and lower case must agree.
    for (int i = 0; i < AItems.GetItemsCount(); ++i)
        for (int j = 0; j < AItems.GetItem(i).GetItemsCount(); ++j)
            if (AItems.GetCaption(i, j, false).contains(ACaption))
                return {i, j};
    // A hit on the very first item gives the same pair, so the caller cannot tell the two apart
    // and simply opens that item.
    return {0, 0};
}

} // namespace

KV_DIALOGSHOT_SAMPLE(HelpTextItem, "TVyx4FormOperatingInstruction.Shipped",
                     "the shipped operating instructions, the lyric chapter open on the one-note-many-words item")
{
    OperatingInstruction_SetFileName(HelpTextSample_File);
    auto form = std::make_unique<TVyx4FormOperatingInstruction>();
    // The items are the form's own, filled by the time its constructor is done, so the pair fits
    // both the tree rows and ShowItem below.
    const auto [cat, item] = HelpTextSample_Find(form->FCategoryItems, QStringLiteral("一音多字"));
    QTreeWidgetItem *chapter = form->CategoryButtons->topLevelItem(cat);
    // The tree gives null for a row it does not have, for instance when it is empty; then the
    // selection is skipped and only ShowItem runs.
    if (chapter) {
        chapter->setExpanded(true);
        form->CategoryButtons->setCurrentItem(chapter->child(item));
        form->CategoryButtons->scrollToItem(chapter->child(item));
    }
    form->ShowItem(cat, item);
    return form;
}

KV_DIALOGSHOT_SAMPLE(HelpTextChapters, "TVyx4FormOperatingInstruction.Chapters",
                     "the shipped operating instructions with every chapter closed and the first item shown")
{
    OperatingInstruction_SetFileName(HelpTextSample_File);
    auto form = std::make_unique<TVyx4FormOperatingInstruction>();
    // Goes through the handler of the next-item button, and no row of the tree is expanded here.
    form->sbtnNextItemClick();
    return form;
}

KV_DIALOGSHOT_SAMPLE(HelpTextResults, "TVyx4FormOperatingInstruction_ViewSearchResults.Shipped",
                     "what the suggested keyword 临时声部 finds in the shipped text")
{
    OperatingInstruction_SetFileName(HelpTextSample_File);
    TCategoryItems items;
    // No instructions window is open in this sample, so the text is loaded and parsed here to have
    // something to search.
    items.Parse(OperatingInstruction_LoadStrings());
    // Static because the record below stores only its address, and the form may read it after this
    // call. It therefore keeps its content between calls and is cleared first, or a second run
    // would list each hit twice.
    static QStringList results;
    results.clear();
    for (const TIdPair &pair : items.Search(QStringLiteral("临时声部")))
        results << items.GetCaption(pair.Cat, pair.Item, true);
    auto form = std::make_unique<TVyx4FormOperatingInstruction_ViewSearchResults>();
    TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults info;
    info.SetToDefault();
    info.Keyword = QStringLiteral("临时声部");
    info.Results = &results;
    form->SetHMIFromInfo(info);
    return form;
}
