/*
 * Asks for one of three choices per note pair and stores the answers in the record's Data array.
 * The constructor builds a radio group for each pair, and Groups() lists them so that position i
 * there belongs to Data[i]. The item order (keep, sharp, flat) is shared by the constructor and
 * both transfer methods.
 */
#include "tools/edits/frmVyx4SetupRewriteAccidentalAttr.h"

#include "dialogs/KvDialogControls.h"
#include "tools/edits/KvToolDialogParts.h"

#include <QPushButton>

TVyx4FormSetupRewriteAccidentalAttr::TVyx4FormSetupRewriteAccidentalAttr(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormSetupRewriteAccidentalAttr"));
    setWindowTitle(QStringLiteral("改写升降记号"));
    setFixedSize(400, 300);
    struct Pair
    {
        KvRadioGroup **Group;
        const char *Name;
        int Sharp, Flat; // the digits of the two spellings
    };
    const Pair pairs[] = {{&rdg12, "rdg12", 1, 2}, {&rdg23, "rdg23", 2, 3}, {&rdg45, "rdg45", 4, 5},
                          {&rdg56, "rdg56", 5, 6}, {&rdg67, "rdg67", 6, 7}};
    int top = 4;
    // Each pass creates a group and stores it through the address of its member; without that,
    // Groups() would return null pointers. The tops run 4, 56, 108, 160, 212, so the last group
    // ends at 260.
    for (const Pair &p : pairs) {
        const QString sharp = QStringLiteral("#%1").arg(p.Sharp);
        const QString flat = QStringLiteral("b%1").arg(p.Flat);
        auto *g = new KvRadioGroup(QString::fromLatin1(p.Name), sharp + QStringLiteral(" / ") + flat, this);
        g->SetItems({QStringLiteral("不变"), sharp, flat}, 3);
        g->setGeometry(8, top, 250, 48);
        g->SetItemIndex(0);
        *p.Group = g;
        top += 52;
    }
    memoRemark = KvMakeRemarkMemo(this, QRect(266, 4, 126, 256),
                                  {QStringLiteral("无选区时针对"), QStringLiteral("整个文档进行"), QStringLiteral("操作！"),
                                   QString(), QStringLiteral("本功能仅仅修"), QStringLiteral("改主旋律音符("),
                                   QStringLiteral("包括和弦)，不"), QStringLiteral("会修改倚音以"),
                                   QStringLiteral("及临时声部。")});
    btnRemove->hide();
    PlaceButtons(392, 268);
}

void TVyx4FormSetupRewriteAccidentalAttr::SetHMIFromInfo(const TrecVyx4RewriteAccidentAttr &AInfo)
{
    const auto groups = Groups();
    // The stored value is used unchanged as the item index, so the numbering of the enumeration
    // has to follow the item order.
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i]->SetItemIndex(int(AInfo.Data[i]));
}

void TVyx4FormSetupRewriteAccidentalAttr::GetInfoFromHMI(TrecVyx4RewriteAccidentAttr &AInfo)
{
    AInfo.Mode = rmCustom;
    const auto groups = Groups();
    for (size_t i = 0; i < groups.size(); ++i) {
        const int index = groups[i]->ItemIndex();
        // An index other than 1 or 2, such as -1, falls back to no change.
        AInfo.Data[i] = index == 1 ? aditSharp : index == 2 ? aditFlat : aditNoChange;
    }
}

void TVyx4FormSetupRewriteAccidentalAttr::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    (void)AShift;
    KvEnterEscWithoutTakingKey(*this, AKey);
}
