/*
 * Supplies the ready-made key and meter texts for the shared title-item text builder. It differs
 * from a plain form in having no controls or logic of its own: the constructor gives the Formats()
 * list, the tbitKeyAndMeters item type and the captions to KvTitleItemTextBuilder.
 */
#include "dialogs/frmEditTitleBlock_KeyAndMeters_GetABCText.h"

#include "notation/Vyx4.TitleBlock.h"

// Format 09's caption names two meters and its text three: both are kept as they are.
const std::vector<TrecKvTitleItemFormat> &TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText::Formats()
{
    // Key and meters may share one braced group, as in 01, or stand in groups of their own with
    // plain characters between them: 06 puts 或 between {1=bG} and {F}.
    static const std::vector<TrecKvTitleItemFormat> formats = {
        {u"01: 1=bE 2/4", u"{1=bE,2/4}"},
        {u"02: 1=#C 2/4 3/4 4/4", u"{1=#C,2/4,3/4,4/4}"},
        {u"03: 2/4", u"{2/4}"},
        {u"04: 2/4 3/4 4/4", u"{2/4,3/4,4/4}"},
        {u"05: 1=E", u"{1=E}"},
        {u"06: 1=bG或F", u"{1=bG} 或 {F}"},
        {u"07: 1=E (F)", u"{1=E} ({F})"},
        {u"08: 1=E (F) 2/4", u"{1=E} ({F}) {2/4}"},
        {u"09: 1=E (F) 2/4 3/4", u"{1=E} ({F}) {2/4,3/4,4/4}"},
        {u"10: 1=bE 2/4 (筒音作低音2)", u"{1=bE,2/4} (筒音作{2d})"},
        {u"11: 1=F 3/4 (63弦)", u"{1=F,3/4} ({6d} {3} 弦)"},
    };
    return formats;
}

TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText::TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText(QWidget *AParent)
    : KvTitleItemTextBuilder(QStringLiteral("TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText"),
                             QStringLiteral("编辑调号拍号"), tbitKeyAndMeters, Formats(),
                             {QStringLiteral("可在上述文字框当中直接输入或者修改所"), QStringLiteral("需的ABC代码。")},
                             AParent)
{
}
