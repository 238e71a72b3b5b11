// The operating instructions on a short stand-in text of the program's form, with their
// search and go-to dialogs.
#include "KvDialogShot.h"

#include "core/KvTextFile.h"
#include "tools/windows/frmOperatingInstruction.h"
#include "tools/windows/frmOperatingInstruction_Search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Shows the operating instructions window on a short text written to disk, and its search and
// go-to dialogs. InstructionSample_Text composes the text, writes it to a file and registers the
// file name, which is shared state and not an argument of the form, so it has to be set before the
// form is built. The file lies in the one temporary directory returned here, made at the first
// call and kept until the program ends. The dialogs are filled from info records and need no file.
QTemporaryDir &InstructionSample_Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// Creates the folders on the way to the file, then replaces its whole content with the text as
// UTF-16LE behind a byte order mark. If the file cannot be opened, nothing is written.
void InstructionSample_Write(const QString &APath, const QString &AText)
{
    QDir().mkpath(QFileInfo(APath).path());
    QFile file(APath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(KvEncodeUtf16LEWithBOM(AText));
}

// A short help text of the program's form: three chapters with a few questions.
void InstructionSample_Text()
{
    const QString stars(56, QLatin1Char('*'));
    const QString dashes(25, QLatin1Char('-'));
    // A chapter title stands between two rows of stars and a question between two rows of dashes;
    // the answer runs on to the next row. The empty string in the first answer is a blank line
    // between two paragraphs and does not end it.
    const QStringList lines = {stars,
                               QStringLiteral("常见问题"),
                               stars,
                               dashes,
                               QStringLiteral("如何新建一个文档？"),
                               dashes,
                               QStringLiteral("点击“文件”菜单的“新建文档”，或者按Ctrl+N。"),
                               QString(),
                               QStringLiteral("新建文档对话框里可以选择纸张、标题和模板。"),
                               dashes,
                               QStringLiteral("如何输入音符？"),
                               dashes,
                               QStringLiteral("在标准模式下直接按数字键1到7，或者点击浮动工具窗口的音符按钮。"),
                               stars,
                               QStringLiteral("乐理基础"),
                               stars,
                               dashes,
                               QStringLiteral("什么是拍号？"),
                               dashes,
                               QStringLiteral("拍号表示每小节有几拍，以及以什么音符为一拍。"),
                               stars,
                               QStringLiteral("倚音(前倚音、后倚音)"),
                               stars,
                               dashes,
                               QStringLiteral("如何添加倚音？"),
                               dashes,
                               QStringLiteral("按住Ctrl键点击浮动工具窗口的音符按钮，给光标音符添加倚音。"),
                               dashes,
                               QStringLiteral("如何删除倚音？"),
                               dashes,
                               QStringLiteral("选中倚音所在的音符，再次按住Ctrl键点击同一个音符按钮。")};
    const QString file = InstructionSample_Dir().filePath(QStringLiteral("instructions.txt"));
    // The line break goes between the lines only, so the file ends right after the last answer.
    InstructionSample_Write(file, lines.join(QStringLiteral("\r\n")));
    OperatingInstruction_SetFileName(file);
}

} // namespace

KV_DIALOGSHOT_SAMPLE(OperatingInstruction, "TVyx4FormOperatingInstruction",
                     "the operating instructions on a short text, a chapter open and an item shown")
{
    // Comes before the constructor, since the form is not told which file to read.
    InstructionSample_Text();
    auto form = std::make_unique<TVyx4FormOperatingInstruction>();
    // The tree and the text are set separately, and both must name the same place: chapter 0, item
    // 0, which is the question about creating a document.
    form->CategoryButtons->topLevelItem(0)->setExpanded(true);
    form->CategoryButtons->setCurrentItem(form->CategoryButtons->topLevelItem(0)->child(0));
    form->ShowItem(0, 0);
    return form;
}

KV_DIALOGSHOT_SAMPLE(OperatingInstructionEmpty, "TVyx4FormOperatingInstruction.Empty",
                     "the operating instructions without their text")
{
    // No sample writes a file of this name, so the window finds no text. The name stays registered
    // afterwards, and a sample that needs a text has to set its own again.
    OperatingInstruction_SetFileName(InstructionSample_Dir().filePath(QStringLiteral("none.txt")));
    return std::make_unique<TVyx4FormOperatingInstruction>();
}

KV_DIALOGSHOT_SAMPLE(OperatingInstructionKeyword, "TVyx4FormOperatingInstruction_InputKeyword",
                     "the search keyword with a suggestion chosen")
{
    auto form = std::make_unique<TVyx4FormOperatingInstruction_InputKeyword>();
    TrecVyx4FormInfo_OperatingInstruction_InputKeyword info;
    // Fills the record before the keyword is put in, so the fields not named here hold their
    // defaults.
    info.SetToDefault();
    info.Value = QStringLiteral("倚音");
    form->SetHMIFromInfo(info);
    return form;
}

KV_DIALOGSHOT_SAMPLE(OperatingInstructionResults, "TVyx4FormOperatingInstruction_ViewSearchResults",
                     "two items found for a keyword, the second selected")
{
    auto form = std::make_unique<TVyx4FormOperatingInstruction_ViewSearchResults>();
    // Static because the record takes only a pointer to the list, which must still be valid when
    // the returned form uses it. The numbers are chapter and item counted from 1: 0302 is the
    // second question of the third chapter in the text above.
    static const QStringList results = {QStringLiteral("0301: 如何添加倚音？"), QStringLiteral("0302: 如何删除倚音？")};
    TrecVyx4FormInfo_OperatingInstruction_ViewSearchResults info;
    info.SetToDefault();
    info.Keyword = QStringLiteral("倚音");
    info.Results = &results;
    form->SetHMIFromInfo(info);
    form->Step(1);
    form->Step(1);
    return form;
}

KV_DIALOGSHOT_SAMPLE(OperatingInstructionGoTo, "TVyx4FormOperatingInstruction_GoTo", "the go-to number")
{
    auto form = std::make_unique<TVyx4FormOperatingInstruction_GoTo>();
    TrecVyx4FormInfo_OperatingInstruction_GoTo info;
    // Nothing is changed after the defaults, so the dialog shows its initial state.
    info.SetToDefault();
    form->SetHMIFromInfo(info);
    return form;
}
