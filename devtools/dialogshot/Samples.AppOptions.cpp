// The application options dialog, one picture a tab, over the default options with a
// few values set so that every kind of control shows something.
#include "KvDialogShot.h"

#include "tools/options/frmVyx4EditApplicationOptions.h"

#include <QTabWidget>

namespace {

// Shared by the eight samples below, which differ only in ATab, so a value set here reaches all of
// their pictures. Each call builds a new form and hands its ownership to the caller as a plain
// QWidget.
std::unique_ptr<QWidget> AppOptionsSample_Make(int ATab)
{
    TrecVyx4ApplicationOptions options;
    // Defaults go in first, so that only the fields assigned below differ from them.
    options.SetToDefault(true);
    // One string with a name on each line: its three line breaks give the four names of the Parts
    // sample.
    options.System.PartNameList = CharArray2_FromString(QStringLiteral("女高\n女低\n男高\n男低"));
    options.System.DefaultBraceStyle = absHuaKuoHao;
    options.Page.WaterMark.bEnable = true;
    options.Page.WaterMark.SetText(QStringLiteral("样稿"));
    // The words in braces are placeholders, handed over here unexpanded.
    options.Page.HeadAndFoot.SetText(QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页"));
    options.FileLocationInfo.Path_Vyxabc = QStringLiteral("/home/user/乐谱/");
    options.General.GapForTitleBlock = 1.5f;
    auto form = std::make_unique<TVyx4FormEditApplicationOptions>();
    form->SetHMIFromInfo(options);
    // ATab is used as a position in pcOptions, so the tab constants must follow the order of its
    // pages. QTabWidget ignores an index it does not have, and the picture would then show another
    // tab without an error.
    form->pcOptions->setCurrentIndex(ATab);
    return form;
}

} // namespace

// The part after the dot keeps the names apart: KvDialogShot_Find returns the first sample whose
// whole name matches, so a second one with the same name could not be reached.
KV_DIALOGSHOT_SAMPLE(AppOptionsGeneral, "TVyx4FormEditApplicationOptions.General", "程序选项: 常规")
{
    return AppOptionsSample_Make(TVyx4FormEditApplicationOptions::tabGeneral);
}

KV_DIALOGSHOT_SAMPLE(AppOptionsPage1, "TVyx4FormEditApplicationOptions.Page1", "程序选项: 页面1, colours")
{
    return AppOptionsSample_Make(TVyx4FormEditApplicationOptions::tabPage1);
}

KV_DIALOGSHOT_SAMPLE(AppOptionsPage2, "TVyx4FormEditApplicationOptions.Page2",
                     "程序选项: 页面2, page number, watermark, signature")
{
    return AppOptionsSample_Make(TVyx4FormEditApplicationOptions::tabPage2);
}

KV_DIALOGSHOT_SAMPLE(AppOptionsPage3, "TVyx4FormEditApplicationOptions.Page3", "程序选项: 页面3, background picture")
{
    return AppOptionsSample_Make(TVyx4FormEditApplicationOptions::tabPage3);
}

KV_DIALOGSHOT_SAMPLE(AppOptionsParts, "TVyx4FormEditApplicationOptions.Parts",
                     "程序选项: 多声部, four part names and the brace preview")
{
    return AppOptionsSample_Make(TVyx4FormEditApplicationOptions::tabParts);
}

KV_DIALOGSHOT_SAMPLE(AppOptionsFileLocations, "TVyx4FormEditApplicationOptions.FileLocations",
                     "程序选项: 文件位置")
{
    return AppOptionsSample_Make(TVyx4FormEditApplicationOptions::tabFileLocations);
}

KV_DIALOGSHOT_SAMPLE(AppOptionsPlayExport, "TVyx4FormEditApplicationOptions.PlayExport", "程序选项: 播放导出")
{
    return AppOptionsSample_Make(TVyx4FormEditApplicationOptions::tabPlayExport);
}

KV_DIALOGSHOT_SAMPLE(AppOptionsOther, "TVyx4FormEditApplicationOptions.Other", "程序选项: 其他")
{
    return AppOptionsSample_Make(TVyx4FormEditApplicationOptions::tabOther);
}
