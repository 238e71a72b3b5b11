/*
 * Supplies the ready-made tempo and expression texts for the shared title-item text builder.
 * Formats() pairs each menu caption with the text it stands for; the constructor hands that list
 * to KvTitleItemTextBuilder with the window caption, the tbitExpression item type and a two-part
 * hint, and adds no controls of its own.
 */
#include "dialogs/frmEditTitleBlock_Expression_GetABCText.h"

#include "notation/Vyx4.TitleBlock.h"

// Format 08 is plain text on purpose: the auto-correct of the title block braces it.
const std::vector<TrecKvTitleItemFormat> &TVyx4FormEditTitleBlock_Expression_GetABCText::Formats()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid after the constructor has passed it on.
    static const std::vector<TrecKvTitleItemFormat> formats = {
        {u"01: 每分钟100拍(4分)", u"{J=100}"},
        {u"02: 每分钟100拍(8分)", u"{J_=100}"},
        {u"03: 每分钟100拍(4分附点)", u"{J.=100}"},
        {u"04: 每分钟100拍(2分)", u"{J2=100}"},
        {u"05: 每分钟100拍(2分附点)", u"{J2.=100}"},
        {u"06: 每分钟100拍(4分) 欢快地", u"{J=100} 欢快地"},
        {u"07: 稍慢 庄重、肃穆地", u"稍慢 庄重、肃穆地"},
        {u"08: 每分钟100拍 亲切地", u"每分钟100拍 亲切地"},
    };
    return formats;
}

TVyx4FormEditTitleBlock_Expression_GetABCText::TVyx4FormEditTitleBlock_Expression_GetABCText(QWidget *AParent)
    : KvTitleItemTextBuilder(QStringLiteral("TVyx4FormEditTitleBlock_Expression_GetABCText"),
                             QStringLiteral("编辑速度表情"), tbitExpression, Formats(),
                             {QStringLiteral("可在上述文字框当中直接输入或者修改所"), QStringLiteral("需的ABC代码。")},
                             AParent)
{
}
