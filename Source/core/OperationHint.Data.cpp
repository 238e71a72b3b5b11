/*
 * Holds the wording and defaults of the hint boxes shown around operations, and hands them out as
 * ready-made records. A constant array keeps the text templates; a second, changeable table holds
 * the records built from them and is filled on first use. OperationHint_SetData rebuilds one
 * record, optionally with a piece of run-time text in its middle, and OperationHint_GetDataPtr
 * gives access to the result. A caller with extra text must therefore set it before fetching the
 * record. Both tables are indexed by the hint type's ordinal.
 */
#include "core/OperationHint.Data.h"

namespace {

// Template of one hint. Entries are found by position alone, so their order must match the
// ordinals of TVyx4OperationHintType; the numbers and names beside them are just comments and the
// compiler does not check them. A new type needs its entry at the same place as its ordinal.
struct HintText
{
    // Yes/No where the text puts a question to the user, a single OK where it merely informs or,
    // as in entry 14, lists what to do next.
    TVyx4OperationHintOption_Buttons Buttons;
    // Copied unchanged into the record. It is true in every entry but 28, the offer to correct ABC
    // text.
    bool DefaultModalResult;
    // Decides two things at once in OperationHint_SetData: whether the caller's text is inserted
    // and whether After is read. With false, both are ignored, which is why those entries can
    // leave After empty.
    bool HasExtra;
    // Ends right where the inserted text begins, including any opening quote or line breaks it
    // needs, because nothing is added at the joint.
    const char16_t *Before; // the whole text, or the part before the extra text
    const char16_t *After;  // the part after the extra text
};

// clang-format off
const HintText kHintTexts[OperationHintTypeCount] = {
    // 0 ofhtCheckHealthWhenExport
    {ohobYesNo, true, true,
     u"发现本文档的健康体检结果不佳：\r\n\r\n",
     u"\r\n\r\n提示：体检结果仅供参考。\r\n\r\n是否继续？\r\n\r\n建议选择“否”，然后打开健康体检面板(快捷键是Shift+F12)，查找修正问题，然后再导出。"},
    // 1 ofhtCheckJustifyHorzAllWhenExport
    {ohobYesNo, true, false,
     u"发现“两端对齐”按钮处在松开状态，这意味着乐谱的右侧没有对齐到排版右边界。\r\n\r\n是否继续？\r\n\r\n注意：平常的编辑操作多数时候在“两端对齐”按钮松开状态下进行；\r\n在最终输出和打印时，通常需要“两端对齐”按钮按下。",
     u""},
    // 2 ofhtCheckIfModifiedWhenExport
    {ohobYesNo, true, false,
     u"文档还未保存！强烈建议您保存文档之后再导出！\r\n\r\n是否继续？\r\n\r\n选择“是”将不保存文档继续后续的操作.\r\n选择“否”将会终止当前操作.",
     u""},
    // 3 ofhtPrint_Before
    {ohobYesNo, true, false,
     u"此功能用于在本软件内部实现高清打印乐谱. 可以指定打印的范围(打印哪些页面).\r\n\r\n在某些电脑上面，此功能打印出来的效果可能会不太清晰(可能与打印驱动有关).\r\n一旦出现此种情况，建议导出成为pdf或者word或者中高分辨率图片之后再在第三方软件当中实现打印.\r\n\r\n是否继续？",
     u""},
    // 4 ofhtExportToImage_Before
    {ohobYesNo, true, false,
     u"此功能用于将乐谱导出成为常用的图像格式文件(png/gif/jpg等). 然后可以在其他电脑当中查看和打印.\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？",
     u""},
    // 5 ofhtExportToImage_After
    {ohobYesNo, true, true,
     u"已经导出生成了如下的图像文件：\r\n\r\n",
     u"\r\n\r\n(如果有多页乐谱，那么每页生成一个图像文件).\r\n\r\n把上述文件拷贝到其他电脑当中，就可以实现在其他电脑当中查看和打印了.\r\n\r\n是否要在文件管理器当中打开上述文件？"},
    // 6 ofhtExportToPdf_Before
    {ohobYesNo, true, false,
     u"此功能用于将乐谱导出成为高清矢量的pdf格式.\r\npdf格式是一种通用的文档格式，在印刷行业尤为通用.\r\n\r\n导出成为pdf之后，可以在其他电脑当中查看和打印，无需安装本软件或者专用字体.\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？",
     u""},
    // 7 ofhtExportToPdf_After
    {ohobYesNo, true, true,
     u"已经导出生成了如下的pdf文件：\r\n\r\n",
     u"\r\n\r\n把上述文件拷贝到其他电脑当中，就可以实现在其他电脑当中查看和打印了.\r\n\r\n是否要在文件管理器当中打开上述文件？"},
    // 8 ofhtExportToWord_Before
    {ohobYesNo, true, false,
     u"此功能用于将乐谱导出成为Word文档(.docx格式)，然后可以拷贝到其他电脑当中查看、打印或者进一步排版(无需安装本软件或者专用字体).\r\n\r\n每一页乐谱都以300dpi的高清图片写入文档. 文档由本软件自己生成，此电脑当中无需安装Word或者其他文字处理软件；导出的文档可以用Word、WPS或者LibreOffice打开.\r\n\r\n导出到Word文档之后，如果发现需要修改，应当回到本软件当中进行修改，再重新导出到Word即可.\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？",
     u""},
    // 9 ofhtExportToWord_After
    {ohobYesNo, true, true,
     u"已经将乐谱成功导出为如下的Word文档：\r\n\r\n",
     u"\r\n\r\n把上述文件拷贝到其他电脑当中，就可以在其他电脑当中查看和打印了.\r\n\r\n是否要在文件管理器当中打开上述文件？"},
    // 10 ofhtExportToClipboard_Before
    {ohobYesNo, true, false,
     u"此功能用于将乐谱复制粘贴到Word/Wps/PPT/Excel当中. 粘贴过去之后依然是高清矢量的(EMF格式).\r\n\r\n默认的复制对象是光标所在的页.\r\n如果有选区(或者选框)，那么复制对象就是选区(或者选框)内部的音符及其附属的符号.\r\n\r\n此功能常用于编写论文、试卷、课件.\r\n\r\n是否继续？",
     u""},
    // 11 ofhtExportToClipboard_After
    {ohobOK, true, false,
     u"已经将指定内容复制到了Windows剪贴板当中。\r\n\r\n现在,您可以打开Word/PPT/WPS/Excel等应用程序，在其中进行粘贴.\r\n\r\n注意：如果发现粘贴过去不清晰，那只是表面现象(具体跟显示设置相关). 放大或者打印出来依然是清晰的.\r\n\r\n注意：粘贴过去之后，看起来是个图片. 如果还想修改其中的个别地方，应当在VYX软件当中修改之后再重新复制粘贴.",
     u""},
    // 12 ofhtExportToMidi_Before
    {ohobYesNo, true, false,
     u"此功能用于将乐谱导出成为MIDI格式的音频文件，然后可以在其他作曲软件当中播放和再编辑(比如转换成mp3、添加伴奏、变调、某个声部单独播放等等).\r\n\r\n每个声部导出成为一个音轨(track).\r\n\r\n每个声部的音色可以在“播放”窗口当中单独设定.\r\n\r\n可以仅仅导出一个声部(在播放窗口当中设定).\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？",
     u""},
    // 13 ofhtExportToMidi_After
    {ohobYesNo, true, true,
     u"已经导出生成了如下的midi音频文件：\r\n\r\n",
     u"\r\n\r\n是否要在文件管理器当中打开上述文件？"},
    // 14 ofhtChineseCharEntered
    {ohobOK, true, true,
     u"发现您刚刚输入了字符\"",
     u"\"。您想做什么？\r\n----------------------------------------\r\n\r\n(1) 如果想输入歌词，请先输入旋律，然后定位好光标按F8，或者鼠标双击音符.\r\n\r\n(2) 如果想在光标右侧插入文字，比如“此处省略8小节”，请按F5.\r\n\r\n(3) 如果想输入旋律音符，请关闭汉字输入法.\r\n\r\n(4) 如果想输入标题，请按F11.\r\n\r\n(5) 如果想输入位于音符上方(或下方)的文字，比如“稍快”，请按Alt+F5.\r\n"},
    // 15 ofhtInsertReturnAfterNote
    {ohobYesNo, true, false,
     u"在此处插入回车将会把一个小节从中间断开。\r\n\r\n是否继续？",
     u""},
    // 16 ofhtConvertSelectionToTwoBranches
    {ohobOK, true, false,
     u"已经完成了选区声部的一变二. 是通过隐藏选区音符，然后添加上下两个临时声部来实现的.\r\n\r\n下一步，应当双击某个临时声部，进行相应的修改.\r\n\r\n注意1：临时声部可以在扩展模式下移动和删除.\r\n\r\n注意2：这两个临时声部均“自动对齐主声部”并且占位.",
     u""},
    // 17 ofhtRestoreSystemToSinglePart
    {ohobYesNo, true, false,
     u"准备将选中的多声部还原为单声部. 此操作将会：\r\n---------------------------------\r\n(1) 删除所有的(多声部用途)连谱号、声部名称、贯通小节线;\r\n(2) 取消所有段落的缩进;\r\n(3) 将所有音符、小节线等基本符号解锁(恢复自动排版);\r\n(4) 不会删除其他符号;\r\n(5) 注意：此操作是专门针对选区操作的.\r\n\r\n是否继续？",
     u""},
    // 18 ofhtTitleBlockAsPageSymbolAdded
    {ohobOK, true, false,
     u"特殊标题已经添加成功.\r\n\r\n添加的特殊标题可以双击进行修改删除，鼠标可拖动位置(在页面模式下).\r\n\r\n注意：特殊标题不占用排版空间. 有可能需要连续敲回车来给它腾出空间.",
     u""},
    // 19 ofhtAddArcToFitLyric
    {ohobYesNo, true, false,
     u"此操作将会根据第一段歌词与音符之间的对应关系来添加必要的弧线(连线). 简称“一键反加弧线”.\r\n\r\n注意：此操作是针对整个文档进行的.\r\n\r\n注意：此操作不会删除已有的弧线.\r\n\r\n是否继续？",
     u""},
    // 20 ofhtAddAttachBranch
    {ohobYesNo, true, false,
     u"即将以ABC代码的方法来直接添加临时声部.\r\n\r\n钦佩您的胆识和智慧！不过，您不是一个人在战斗！在即将弹出的对话框当中，有个“示范填写”和“帮助”按钮将是您的得力助手！\r\n\r\n也可随时点击“在线编辑”按钮，转入常规方式.\r\n\r\n注意：添加临时声部的常规方法是“粘贴为临时声部”(以及“转换选区为临时声部”)，或者“在线编辑方式添加临时声部”.\r\n\r\n是否继续？",
     u""},
    // 21 ofhtAttachFangZiAdded
    {ohobOK, true, false,
     u"您刚刚添加了一个半边房子，其“自动对齐行边界”属性已被勾选. 这意味着它的末端将永远对齐排版边界.\r\n\r\n如果想修改这个房子的长度，应当双击这个房子，取消“自动对齐行边界”的勾选，然后就可以使用鼠标拖动其两端来调整长度了.",
     u""},
    // 22 ofhtLineLockButtonPressed
    {ohobOK, true, false,
     u"已经进入行锁定模式。\r\n\r\n在行锁定模式下：\r\n\r\n(1) 调整音符间隔时，将只会影响到光标右侧音符的位置，其他所有符号的位置，包括本小节小节线的位置都不会改变。\r\n\r\n(2) 调整小节宽度时，将只会影响到本小节和下一个小节的宽度，从而影响到本小节小节线的位置，而其他小节小节线的位置不会改变\r\n\r\n(3)调整增时线间隔时，将只会影响到某一条增时线的位置，其他增时线的位置不会改变。\r\n\r\n(4) 注意：在行锁定模式下，无论“两端对齐”按钮松开或者按下时都可操作。\r\n\r\n如果您不是很清楚行锁定模式的含义，建议再按此按钮退出此模式。",
     u""},
    // 23 ofhtAddLyricVerse_Invalid
    {ohobOK, true, false,
     u"添加歌词段落时必须注意光标位置！\r\n\r\n要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧(注意不是音符下方)，然后按F8.\r\n\r\n要添加歌词段落，也可直接双击要添加歌词的音符.",
     u""},
    // 24 ofhtAddLyricVerse_Before
    {ohobYesNo, true, false,
     u"添加歌词的要点：\r\n\r\n(1) 歌词附属于旋律(音符). 必须先录入旋律(音符)之后才能录入歌词。\r\n\r\n(2) 要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧(注意：不是下方，是右侧！)再按F8。也可以鼠标双击那个音符。\r\n\r\n(3) 建议先把旋律录入完毕再添加歌词，因为可以每次录入一整段歌词，尽量不要每次只录入一行或者一句.\r\n\r\n(4) 歌词添加之后将会自动对位，如果位置不合适，也可以方便的调整(比如可以在扩展模式下鼠标拖动歌词位置).\r\n\r\n(5) 第2段歌词的添加方法跟第1段完全相同，软件自动识别第几段歌词.\r\n\r\n(6) 双击已经添加的任一歌词，将会弹出“编辑歌词“对话框，进行修改和删除.\r\n\r\n是否继续？",
     u""},
    // 25 ofhtAddLyricVerse_FromRestNote
    {ohobYesNo, true, false,
     u"即将从休止符开始添加歌词段落.\r\n\r\n警告：一般情况下不应当这样. 建议重新定位光标到普通音符的右侧，再开始添加歌词段落.\r\n\r\n是否继续？",
     u""},
    // 26 ofhtAddLyricVerse_PasteAsAttachBranch
    {ohobYesNo, true, false,
     u"“粘贴为临时声部”的操作步骤：\r\n\r\n(1) 在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) 选中这些音符，按Ctrl+C复制(也可Ctrl+X剪切)。\r\n\r\n(3) 将光标定位到需要添加临时声部的音符的右侧，点击“粘贴为临时声部”命令，或者按相应的快捷键Ctrl+F11。\r\n\r\n是否继续？",
     u""},
    // 27 ofhtAddLyricVerse_SelectionToAttachBranch
    {ohobYesNo, true, false,
     u"“转换选区为临时声部”的操作步骤：\r\n\r\n(1) 在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) 选中这些音符，点击“转换选区为临时声部”，或者按相应的快捷键Alt+F11。\r\n\r\n是否继续？",
     u""},
    // 28 ofhtCorrectABCText
    {ohobYesNo, false, true,
     u"发现填写内容不够规范！\r\n\r\n",
     u"\r\n不规范的填写一方面可能会导致谱面效果不规范，另一方面也会导致播放效果有误.\r\n\r\n是否自动更正?"},
    // 29 ofhtDragAttachments
    {ohobYesNo, true, false,
     u"警告：附属符号拖离关联符号太远！是否继续？\r\n\r\n通常，如果想长距离移动某个符号，应当尽量采取剪切粘贴的办法.\r\n\r\n附属符号拖离关联符号太远，其副作用是容易在重新分行分页等过程当中出现排版错位.",
     u""},
    // 30 ofhtAfterExtractPart
    {ohobYesNo, true, true,
     u"操作完成. 提取的是第",
     u"声部.\r\n\r\n强烈建议下一步赶紧改名另存此文档.\r\n\r\n是否现在就进行另存操作？"},
};
// clang-format on

std::array<TrecVyx4OperationHintData, OperationHintTypeCount> &Table()
{
    // Lives until the program ends, so pointers into it stay valid; what they point at changes
    // when a record is rebuilt.
    static std::array<TrecVyx4OperationHintData, OperationHintTypeCount> table;
    static bool filled = false;
    if (!filled) {
        // Must be set before the fill. OperationHint_InitAll calls OperationHint_SetData, which
        // calls Table() again; with the flag still false that inner call would start another fill,
        // and so on without end. The inner calls now skip the block and write straight into the
        // table. For the same reason the fill cannot move into the initialiser of the static
        // itself, which must not be re-entered while it runs.
        filled = true;
        OperationHint_InitAll();
    }
    return table;
}

bool InRange(TVyx4OperationHintType AType)
{
    // The count is one past the last valid ordinal, so a type equal to it is already out.
    return int(AType) < OperationHintTypeCount;
}

} // namespace

bool OperationHint_TypeFromOrdinal(int AOrdinal, TVyx4OperationHintType &AType)
{
    // Checks the plain integer before the cast, so that a stored or foreign number cannot become a
    // type without a table entry. On false, AType keeps its former value.
    if (AOrdinal < 0 || AOrdinal >= OperationHintTypeCount)
        return false;
    AType = TVyx4OperationHintType(AOrdinal);
    return true;
}

bool OperationHint_ShowModeFromOrdinal(int AOrdinal, TVyx4OperationHintOption_ShowMode &AMode)
{
    // Relies on ohosmAlways and ohosmNever being the lowest and highest show modes; a mode added
    // outside these two would be refused here. AMode is left alone on failure.
    if (AOrdinal < ohosmAlways || AOrdinal > ohosmNever)
        return false;
    AMode = TVyx4OperationHintOption_ShowMode(AOrdinal);
    return true;
}

bool OperationHint_HasExtraText(TVyx4OperationHintType AType)
{
    // An unknown type answers false; the range test comes first and keeps the array from being
    // read past its end.
    return InRange(AType) && kHintTexts[AType].HasExtra;
}

void OperationHint_InitAll()
{
    // Rebuilds every record with an empty extra text, so anything inserted earlier by
    // OperationHint_SetData is lost. In hints with an extra part the two halves then simply meet.
    // If this is the very first use, the nested fill in Table() runs as well and writes the same
    // values.
    for (int i = 0; i < OperationHintTypeCount; ++i)
        OperationHint_SetData(TVyx4OperationHintType(i), QString());
}

void OperationHint_SetData(TVyx4OperationHintType AType, const QString &AExtra)
{
    if (!InRange(AType))
        return;
    // Starts from the constant template each time, so repeated calls replace the inserted text
    // rather than adding to it.
    const HintText &t = kHintTexts[AType];
    TrecVyx4OperationHintData &d = Table()[AType];
    // Each hint starts as always shown; the templates have no field for this, so a different
    // default for one hint would need a new one.
    d.DefaultShowMode = ohosmAlways;
    d.DefaultModalResult = t.DefaultModalResult;
    d.Buttons = t.Buttons;
    d.strHint = QString::fromUtf16(t.Before);
    // For type 30 with AExtra "2" the text reads 操作完成. 提取的是第2声部, followed by the rest of After.
    // AExtra goes in as it is, so line breaks or punctuation around it must come from the template
    // or the caller. For a hint without an extra part it is dropped silently.
    if (t.HasExtra)
        d.strHint += AExtra + QString::fromUtf16(t.After);
}

const TrecVyx4OperationHintData *OperationHint_GetDataPtr(TVyx4OperationHintType AType)
{
    if (!InRange(AType))
        return nullptr;
    // The address belongs to the shared table, so the caller must not free it, and a later
    // OperationHint_SetData for the same type changes the text behind it. Copy the record if the
    // wording has to last.
    return &Table()[AType];
}

void OperationHint_SetAllShowModesToDefault(TVyx4OperationHintShowModeArray &AModes)
{
    for (int i = 0; i < OperationHintTypeCount; ++i)
        AModes[i] = OperationHint_GetDataPtr(TVyx4OperationHintType(i))->DefaultShowMode;
}

void OperationHint_SetAllShowModes(TVyx4OperationHintShowModeArray &AModes, TVyx4OperationHintOption_ShowMode AMode)
{
    // Overwrites the user's choice for each hint, whatever it was; passing ohosmNever sets all of
    // them to that mode at once.
    AModes.fill(AMode);
}
