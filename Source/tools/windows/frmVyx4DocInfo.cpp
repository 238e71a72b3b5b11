/*
 * Turns the counts of a score into indented lines of text and shows them in a read-only memo. The
 * window calls the static DocInfoLines for the text, so the lines can also be had without a
 * window. Counts only flow in: nothing done in the window changes the record it was given.
 */
#include "tools/windows/frmVyx4DocInfo.h"

#include <QPlainTextEdit>
#include <QPushButton>

TVyx4FormDocInfo::TVyx4FormDocInfo(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormDocInfo"));
    setWindowTitle(QStringLiteral("文档统计"));
    setFixedSize(340, 610);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 324, 556);
    Memo1->setReadOnly(true);
    // Without wrapping each count stays on one line and the leading spaces keep showing what it is
    // part of.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The memo is read-only: Enter goes to the form, whose OK closes the window.
    Memo1->setFocusPolicy(Qt::NoFocus);
    btnRemove->hide();
    btnCancel->hide();
    // The memo ends at x = 8 + 324 = 332 and y = 8 + 556 = 564, so the button row lines up with
    // its right edge and starts 10 below it.
    PlaceButtons(332, 574);
}

QStringList TVyx4FormDocInfo::DocInfoLines(const TVyx4DocInfo &AInfo)
{
    // The order of the rows is the order shown, and four leading spaces stand for one level. No
    // sum is checked: each total is printed as the record holds it.
    const struct
    {
        const char16_t *Format;
        int32_t Value;
    } lines[] = {
        {u"总页数：%1", AInfo.PageCount},
        {u"总行数：%1", AInfo.LineCount},
        {u"总小节数：%1", AInfo.MeasureCount},
        {u"多声部参数-声部数量：%1", AInfo.System_PartCount},
        {u"多声部参数-  行数量：%1", AInfo.System_LineCount},
        {u"多声部参数-小节数量：%1", AInfo.System_MeasureCount},
        {u"总符号数：%1", AInfo.SymbolCount_Total},
        {u"    基本符号：%1", AInfo.SymbolCount_Basic},
        {u"        音符：%1", AInfo.BasicSymbolCount_Note},
        {u"        小节线：%1", AInfo.BasicSymbolCount_Barline},
        {u"        文字：%1", AInfo.BasicSymbolCount_Text},
        {u"        拍号：%1", AInfo.BasicSymbolCount_Meter},
        {u"        伴奏：%1", AInfo.BasicSymbolCount_AccompMarker},
        {u"        回车：%1", AInfo.BasicSymbolCount_Return},
        {u"    附属符号：%1", AInfo.SymbolCount_Attach},
        {u"        歌词：%1", AInfo.AttachSymbolCount_Lyric},
        {u"        弧线：%1", AInfo.AttachSymbolCount_Arc},
        {u"        房子：%1", AInfo.AttachSymbolCount_FangZi},
        {u"        技法：%1", AInfo.AttachSymbolCount_Articulation},
        {u"        特殊：%1", AInfo.AttachSymbolCount_Attachments},
        {u"            特殊弧线：%1", AInfo.AttachmentsSymbolCount_Arc},
        {u"            特殊房子：%1", AInfo.AttachmentsSymbolCount_FangZi},
        {u"            特殊文字：%1", AInfo.AttachmentsSymbolCount_Text},
        {u"            渐强减弱：%1", AInfo.AttachmentsSymbolCount_Dynamic},
        {u"            特殊记号：%1", AInfo.AttachmentsSymbolCount_Often},
        {u"            扩展符号：%1", AInfo.AttachmentsSymbolCount_Lyric},
        {u"            临时声部：%1", AInfo.AttachmentsSymbolCount_Branch},
        {u"            连谱号：  %1", AInfo.AttachmentsSymbolCount_Brace},
        {u"    页面符号：%1", AInfo.SymbolCount_Page},
        {u"        文本框：%1", AInfo.PageSymbolCount_Memo},
        {u"        特殊标题：%1", AInfo.PageSymbolCount_TitleBlock},
    };
    QStringList result;
    // The number replaces %1, so a PageCount of 3 gives "总页数：3".
    for (const auto &line : lines)
        result << QString::fromUtf16(line.Format).arg(line.Value);
    return result;
}

void TVyx4FormDocInfo::SetHMIFromInfo(const TrecVyx4FormInfo_DocInfo &AInfo)
{
    // This replaces the whole text, so a second call does not add to the first.
    Memo1->setPlainText(DocInfoLines(AInfo.Value).join(QLatin1Char('\n')));
}
