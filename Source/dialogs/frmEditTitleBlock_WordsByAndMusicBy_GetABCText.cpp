/*
 * Supplies the ready-made credit texts and one extra key for a title-item dialog that is otherwise
 * run by its base KvTitleItemTextBuilder. The constructor hands the base the format table, the
 * title item kind and the remark lines. After that the class steps in only at FormKeyDown, which
 * uses up a plain F1 and passes other keys to the base.
 */
#include "dialogs/frmEditTitleBlock_WordsByAndMusicBy_GetABCText.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "notation/Vyx4.TitleBlock.h"

// "\\n" is the score text's line-break escape (two characters); the blank after a closing
// brace of the scatter-aligned formats is the full-width space U+3000.
const std::vector<TrecKvTitleItemFormat> &TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::Formats()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The function is static, which lets the constructor pass the table to the base before
    // this object is built.
    static const std::vector<TrecKvTitleItemFormat> formats = {
        {u"01: 张三词 店小二曲 (标准格式)", u"{张三,店小二}"},
        {u"02: 张三作词 店小二作曲 (标准格式)", u"{{张三}作词,{店小二}作曲}"},
        {u"03: 张三、店小二词 王二麻子曲 (标准格式)", u"{{张三,店小二},{王二麻子}}"},
        {u"04: 张三、店小二作词 王二麻子作曲 (标准格式)", u"{{张三,店小二}作词,{王二麻子}作曲}"},
        {u"05: 张三、店小二作词 王二麻子作曲 王五译配 (标准格式)", u"{{张三,店小二}作词,{王二麻子}作曲,{王五}译配}"},
        {u"06: 张三、店小二词曲(标准格式)", u"{{张三,店小二}词曲,{}\u3000}"},
        {u"07: 2行分散对齐", u"{{第一行文字,还有第二行文字}\u3000,{}\u3000}"},
        {u"08: 3行分散对齐", u"{{第一行文字,还有第二行文字}\u3000,{哈哈还有第三行文字}\u3000}"},
        {u"09: 4行分散对齐",
         u"{{第一行文字,还有第二行文字}\u3000,{哈哈还有第三行文字}\u3000,{最后不要忘了第四行文字}\u3000}"},
        {u"10: 张三作词 店小二作曲 (1行)", u"张三 作词  店小二 作曲"},
        {u"11: 作词：张三 作曲：店小二 (2行,左对齐)", u"作词：张三 \\n作曲：店小二"},
        {u"12: 张三作词 店小二作曲 (2行,右对齐)", u"{张三 作词\\n店小二 作曲}"},
        {u"13: 多行文字(左对齐)", u"第一行文字\\n还有第二行文字\\n哈哈还有第三行文字"},
        {u"14: 多行文字(右对齐)", u"{第一行文字\\n还有第二行文字\\n哈哈还有第三行文字}"},
    };
    return formats;
}

TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText(
    QWidget *AParent)
    : KvTitleItemTextBuilder(QStringLiteral("TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText"),
                             QStringLiteral("编辑词曲作者"), tbitWordsByAndMusicBy, Formats(),
                             {QStringLiteral("可在上述文字框当中直接输入或者修改所"), QStringLiteral("需的ABC代码。"),
                              QString(), QStringLiteral("按F1可在光标处插入全角空格。")},
                             AParent)
{
}

void TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    // Only F1 without modifiers counts; Shift+F1, for example, goes on to the base.
    if (AKey == plat::shell::vk::VK_F1 && AShift == 0) {
        // AKey is a reference, so the caller sees 0 and can tell that the key was used up.
        AKey = 0;
        TQvMyUtilsVCL::Edit_InsertText(ledFinalText, QString(QChar(0x3000)));
        UpdatePreview();
        return;
    }
    KvTitleItemTextBuilder::FormKeyDown(AKey, AShift);
}
