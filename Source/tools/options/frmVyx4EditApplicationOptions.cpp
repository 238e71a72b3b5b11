/*
 * Lets the user edit the program's options in a tabbed dialog and stores them when the dialog is
 * accepted. The data goes round through a working copy, tmpApplicationOptions: SetHMIFromInfo
 * fills it, ShowAll writes it to the controls, and GetInfoFromHMI reads the controls back into it
 * and hands out the result. The colour scheme handlers change the working copy directly, so they
 * depend on this round trip being made in the right order. Execute drives the whole sequence and
 * replaces the running options after OK; after a cancel it puts the running colours back if they
 * were changed meanwhile.
 */
#include "tools/options/frmVyx4EditApplicationOptions.h"

#include "core/KvProjectLinks.h"
#include "core/MyUtils.GDIPlus.Common.h"
#include "dialogs/KvDialogControls.h"
#include "gui/KvDialogHost.h"
#include "gui/KvDialogSeam.h"
#include "platform/shell/Keyboard.h"
#include "platform/shell/ProgramFolder.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "tools/options/KvColorComboBox.h"
#include "tools/files/MyUtils.SelectFolder.h"
#include "tools/options/frmSetColorForHighlightedMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Step of the title gap in millimetres, as its label says. Multiples of 0.5 are exact in binary
// floating point, so repeated clicks do not build up a rounding error.
constexpr float AppOptions_GapStep = 0.5f;
constexpr float AppOptions_GapMax = 10.0f;
// Length of the sample brace in UpdateBracePreview; it is not an option and is never stored.
constexpr float AppOptions_BraceLength = 30.0f;

// The hint combo's items after the first ("保持现状").
enum TAppOptions_HintChoice { ahcKeep, ahcDefault, ahcAlways, ahcOnce, ahcNever };

// addTab appends, so the order of the calls in the constructor decides the tab indexes.
// tabGeneral, tabCount and the index given to Execute rely on that order.
QWidget *AppOptions_Page(QTabWidget *ATabs, const QString &ACaption)
{
    auto *page = new QWidget(ATabs);
    ATabs->addTab(page, ACaption);
    return page;
}

QCheckBox *AppOptions_Check(QWidget *AParent, const QString &AName, const QString &ACaption, int AX, int AY,
                            int AWidth = 380)
{
    auto *check = new QCheckBox(ACaption, AParent);
    check->setObjectName(AName);
    check->setGeometry(AX, AY, AWidth, 24);
    return check;
}

QLabel *AppOptions_Label(QWidget *AParent, const QString &ACaption, int AX, int AY, int AWidth)
{
    auto *label = new QLabel(ACaption, AParent);
    label->setGeometry(AX, AY, AWidth, 24);
    return label;
}

// The item order carries meaning: the combos with fixed items are stored by index, so inserting or
// moving an item changes what an already saved value stands for. The page number combo differs, as
// its text is stored.
QComboBox *AppOptions_Combo(QWidget *AParent, const QString &AName, const QStringList &AItems, int AX, int AY,
                            int AWidth)
{
    auto *combo = new QComboBox(AParent);
    combo->setObjectName(AName);
    combo->addItems(AItems);
    combo->setGeometry(AX, AY, AWidth, 24);
    return combo;
}

QLineEdit *AppOptions_Edit(QWidget *AParent, const QString &AName, int AX, int AY, int AWidth)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(AName);
    edit->setGeometry(AX, AY, AWidth, 24);
    return edit;
}

QToolButton *AppOptions_DotsButton(QWidget *AParent, const QString &AName, int AX, int AY)
{
    auto *button = new QToolButton(AParent);
    button->setObjectName(AName);
    button->setText(QStringLiteral("…"));
    button->setGeometry(AX, AY, 28, 24);
    return button;
}

// The range also limits values set from code: QSpinBox brings a value outside it to the nearest
// end, and that is what GetInfoFromHMI reads back later.
QSpinBox *AppOptions_Spin(QWidget *AParent, const QString &AName, int AMin, int AMax, int AStep, int AX, int AY)
{
    auto *spin = new QSpinBox(AParent);
    spin->setObjectName(AName);
    spin->setRange(AMin, AMax);
    spin->setSingleStep(AStep);
    spin->setGeometry(AX, AY, 70, 24);
    return spin;
}

// Rounds instead of cutting off, because most decimal factors are not exact in a float: 0.7f times
// 100 is about 69.999999, which a plain cast would turn into 69. With rounding it gives 70, and
// dividing by 100 on the way back gives 0.7f again.
int AppOptions_PercentFromFactor(float AFactor)
{
    return int(std::lround(double(AFactor) * 100.0));
}

} // namespace

// Ready-made texts for the page number line. The parts in braces are offered and stored as they
// stand; nothing in this dialog replaces them with numbers or names.
QStringList TVyx4FormEditApplicationOptions::HeadAndFootSuggestions()
{
    const QString credit = QStringLiteral("本谱使用Kelvora简谱软件制作");
    // May be empty, which the last but one entry below allows for.
    const QString home = KvProjectLinks()[plkHomePage].Address;
    return {
        QStringLiteral("__ {PageNumber} / {TotalPages} __"),
        QStringLiteral("{FileName} ({PageNumber}/{TotalPages})"),
        QStringLiteral("《{SongName}》 __ {PageNumber} / {TotalPages} __"),
        QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页"),
        QStringLiteral("《{SongName}》 __ {PageNumber+8} / 45 __"),
        QStringLiteral("总{TotalPages}页，第{PageNumber}页"),
        QStringLiteral("{FileName}.vyxabc  __ {PageNumber} / {TotalPages} __"),
        QStringLiteral("{FileName}.vyxabc  总{TotalPages}页，第{PageNumber}页"),
        QStringLiteral("{FileName}.vyxabc  __ {PageNumber+8} / 45 __"),
        QStringLiteral("《歌唱祖国》 __ {PageNumber+12} / 45 __"),
        // The project has no web address of its own yet: no parentheses with nothing in them.
        home.isEmpty() ? credit : credit + QStringLiteral(" (") + home + u')',
        credit + QStringLiteral(" (__ {PageNumber} / {TotalPages} __)"),
    };
}

// Builds the controls at fixed positions and connects them, but loads no option values:
// SetHMIFromInfo has to follow before the dialog is shown. The controls belong to their Qt
// parents, so the form needs no deletion code for them.
TVyx4FormEditApplicationOptions::TVyx4FormEditApplicationOptions(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditApplicationOptions"));
    setWindowTitle(QStringLiteral("程序选项"));
    setFixedSize(520, 420);

    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));
    pcOptions->setGeometry(8, 8, 504, 364);

    // 常规
    QWidget *page = AppOptions_Page(pcOptions, QStringLiteral("常规"));
    AppOptions_Label(page, QStringLiteral("启动时的输入法模式："), 12, 12, 160);
    // The index is stored directly as ImeModeWhenStartup.Value, so the seven names must stay in
    // the order of the stored numbers.
    cbImeMode = AppOptions_Combo(page, QStringLiteral("cbImeMode"),
                                 {QStringLiteral("Ignore"), QStringLiteral("DontCare"), QStringLiteral("Close"),
                                  QStringLiteral("Alpha"), QStringLiteral("Disable"), QStringLiteral("Open"),
                                  QStringLiteral("SAlpha")},
                                 176, 12, 140);
    AppOptions_Label(page, QStringLiteral("启动时的缩放比例："), 12, 44, 160);
    // The texts are labels for the levels of ViewScaleLevelWhenStartup and are never parsed: the
    // fourth entry is stored as ordinal 3, not as 100.
    cbViewScale = AppOptions_Combo(page, QStringLiteral("cbViewScale"),
                                   {QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                                    QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                                    QStringLiteral("500%")},
                                   176, 44, 140);
    AppOptions_Label(page, QStringLiteral("设定操作提示："), 12, 76, 160);
    // The items must match TAppOptions_HintChoice one for one, since GetInfoFromHMI switches on
    // the index. This combo is a command to carry out on OK, not a display of the present state.
    cbOperationHint = AppOptions_Combo(page, QStringLiteral("cbOperationHint"),
                                       {QStringLiteral("保持现状"), QStringLiteral("全是缺省值"),
                                        QStringLiteral("全是\"始终显示\""), QStringLiteral("全是“只有一次”"),
                                        QStringLiteral("全是\"不再显示\"")},
                                       176, 76, 180);
    chkShowHint = AppOptions_Check(page, QStringLiteral("chkShowHint"), QStringLiteral("显示按钮提示"), 12, 116);
    chkKeepLastWindow = AppOptions_Check(page, QStringLiteral("chkKeepLastWindow"),
                                         QStringLiteral("启动时恢复上次的窗口位置和大小"), 12, 144);
    chkShowStartWork = AppOptions_Check(page, QStringLiteral("chkShowStartWork"),
                                        QStringLiteral("启动时显示开始工作窗口"), 12, 172);
    chkFangZiAlwaysOcupy = AppOptions_Check(page, QStringLiteral("chkFangZiAlwaysOcupy"),
                                            QStringLiteral("标准房子始终占位"), 12, 200);

    // 页面1
    page = AppOptions_Page(pcOptions, QStringLiteral("页面1"));
    auto *gbPlain = new QGroupBox(QStringLiteral("原装素颜"), page);
    gbPlain->setGeometry(8, 8, 482, 92);
    AppOptions_Label(gbPlain, QStringLiteral("背景："), 12, 24, 50);
    cbBackGnd = new KvColorComboBox(QStringLiteral("cbBackGnd"), gbPlain);
    cbBackGnd->setGeometry(62, 24, 150, 24);
    AppOptions_Label(gbPlain, QStringLiteral("前景："), 12, 56, 50);
    cbForeGnd = new KvColorComboBox(QStringLiteral("cbForeGnd"), gbPlain);
    cbForeGnd->setGeometry(62, 56, 150, 24);
    auto *gbColoured = new QGroupBox(QStringLiteral("多彩模式"), page);
    gbColoured->setGeometry(8, 108, 482, 180);
    rdgColorGroup = new KvRadioGroup(QStringLiteral("rdgColorGroup"), QStringLiteral("配色方案"), gbColoured);
    rdgColorGroup->setGeometry(12, 24, 220, 140);
    // The position in this list is the colour group index itself, so the items must stay in step
    // with the groups of the colour record.
    rdgColorGroup->SetItems({QStringLiteral("碧海蓝天"), QStringLiteral("绿水青山"), QStringLiteral("粉色佳人"),
                             QStringLiteral("浓妆艳抹")});
    chkGradientFill = AppOptions_Check(gbColoured, QStringLiteral("chkGradientFill"), QStringLiteral("背景渐变"), 248,
                                       28, 200);
    btnEditColorGroup = new QPushButton(QStringLiteral("修改该组配色"), gbColoured);
    btnEditColorGroup->setObjectName(QStringLiteral("btnEditColorGroup"));
    btnEditColorGroup->setGeometry(248, 64, 140, 28);
    // Placed on the page and not in either group box, because its handler resets the whole Color
    // record, which holds the plain colours as well as the coloured schemes.
    btnDefaultColors = new QPushButton(QStringLiteral("恢复到默认颜色"), page);
    btnDefaultColors->setObjectName(QStringLiteral("btnDefaultColors"));
    btnDefaultColors->setGeometry(8, 296, 140, 28);

    // 页面2
    page = AppOptions_Page(pcOptions, QStringLiteral("页面2"));
    chkHeadAndFoot = AppOptions_Check(page, QStringLiteral("chkHeadAndFoot"), QStringLiteral("插入页码"), 12, 12);
    AppOptions_Label(page, QStringLiteral("文字："), 32, 40, 50);
    cbHeadAndFootText = AppOptions_Combo(page, QStringLiteral("cbHeadAndFootText"), HeadAndFootSuggestions(), 84, 40,
                                         400);
    // The suggestions are just a start: any text may be typed, so GetInfoFromHMI reads the current
    // text and not the index.
    cbHeadAndFootText->setEditable(true);
    chkWaterMark = AppOptions_Check(page, QStringLiteral("chkWaterMark"), QStringLiteral("插入水印"), 12, 84);
    AppOptions_Label(page, QStringLiteral("文字："), 32, 112, 50);
    edtWaterMarkText = AppOptions_Edit(page, QStringLiteral("edtWaterMarkText"), 84, 112, 400);
    AppOptions_Label(page, QStringLiteral("颜色："), 32, 144, 50);
    cbWaterMarkColor = new KvColorComboBox(QStringLiteral("cbWaterMarkColor"), page);
    cbWaterMarkColor->setGeometry(84, 144, 150, 24);
    AppOptions_Label(page, QStringLiteral("透明度："), 252, 144, 60);
    // Edits the alpha byte of the watermark colour, hence 0 to 255. The colour box beside it
    // supplies red, green and blue.
    spnWaterMarkAlpha = AppOptions_Spin(page, QStringLiteral("spnWaterMarkAlpha"), 0, 255, 1, 314, 144);
    chkSignMarker = AppOptions_Check(page, QStringLiteral("chkSignMarker"), QStringLiteral("插入落款"), 12, 188);
    AppOptions_Label(page, QStringLiteral("图片："), 32, 216, 50);
    edtSignMarkerFile = AppOptions_Edit(page, QStringLiteral("edtSignMarkerFile"), 84, 216, 368);
    btnSignMarkerFile = AppOptions_DotsButton(page, QStringLiteral("btnSignMarkerFile"), 456, 216);
    AppOptions_Label(page, QStringLiteral("定位："), 32, 248, 50);
    // The index is cast to TPageSignMarkerDrawPos, so the nine entries must follow the order of
    // that enumeration.
    cbSignMarkerPos = AppOptions_Combo(
        page, QStringLiteral("cbSignMarkerPos"),
        {QStringLiteral("页面剩余空间 - 右上"), QStringLiteral("页面剩余空间 - 右中"), QStringLiteral("页面剩余空间 - 右下"),
         QStringLiteral("页面剩余空间 - 中上"), QStringLiteral("页面剩余空间 - 中心"), QStringLiteral("页面剩余空间 - 中下"),
         QStringLiteral("页面剩余空间 - 左上"), QStringLiteral("页面剩余空间 - 左中"), QStringLiteral("页面剩余空间 - 左下")},
        84, 248, 220);

    // 页面3
    page = AppOptions_Page(pcOptions, QStringLiteral("页面3"));
    chkBkImage = AppOptions_Check(page, QStringLiteral("chkBkImage"), QStringLiteral("使用背景图片"), 12, 12);
    AppOptions_Label(page, QStringLiteral("图片文件："), 32, 40, 70);
    edtBkImageFile = AppOptions_Edit(page, QStringLiteral("edtBkImageFile"), 104, 40, 348);
    btnBkImageFile = AppOptions_DotsButton(page, QStringLiteral("btnBkImageFile"), 456, 40);
    AppOptions_Label(page, QStringLiteral("图片定位："), 32, 72, 70);
    // Cast to TPageBkGndBmpDrawPos by index. The order is not the same as in the signature's
    // position list on the tab before, so the two lists cannot be shared.
    cbBkImagePos = AppOptions_Combo(page, QStringLiteral("cbBkImagePos"),
                                    {QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("右上"),
                                     QStringLiteral("右下"), QStringLiteral("左中"), QStringLiteral("右中"),
                                     QStringLiteral("中上"), QStringLiteral("中下"), QStringLiteral("中心"),
                                     QStringLiteral("拉伸"), QStringLiteral("平铺")},
                                    104, 72, 120);
    chkUseTransparency = AppOptions_Check(page, QStringLiteral("chkUseTransparency"), QStringLiteral("使用透明度设定"),
                                          12, 116);
    AppOptions_Label(page, QStringLiteral("透明度："), 32, 144, 70);
    // A whole number that stands for a factor from 0 to 1, converted by 255 in ShowAll and
    // GetInfoFromHMI.
    spnTransparency = AppOptions_Spin(page, QStringLiteral("spnTransparency"), 0, 255, 1, 104, 144);
    chkUseTransparentColor = AppOptions_Check(page, QStringLiteral("chkUseTransparentColor"),
                                              QStringLiteral("使用透明色设定"), 12, 188);
    AppOptions_Label(page, QStringLiteral("透明色："), 32, 216, 70);
    cbTransparentColor = new KvColorComboBox(QStringLiteral("cbTransparentColor"), page);
    cbTransparentColor->setGeometry(104, 216, 150, 24);

    // 多声部
    page = AppOptions_Page(pcOptions, QStringLiteral("多声部"));
    AppOptions_Label(page, QStringLiteral("声部名称列表(每行一个声部名称)："), 12, 8, 300);
    memPartNames = new QPlainTextEdit(page);
    memPartNames->setObjectName(QStringLiteral("memPartNames"));
    memPartNames->setGeometry(12, 36, 250, 290);
    rdgBraceStyle = new KvRadioGroup(QStringLiteral("rdgBraceStyle"), QStringLiteral("默认连谱号"), page);
    rdgBraceStyle->setGeometry(276, 36, 100, 140);
    rdgBraceStyle->SetItems(
        {QStringLiteral("直括号"), QStringLiteral("花括号"), QStringLiteral("花括号2"), QStringLiteral("花括号3")});
    // Shows a sample of the brace chosen beside it; UpdateBracePreview fills it.
    imgBrace = new KvPictureBox(QStringLiteral("imgBrace"), 80, 140, page);
    imgBrace->move(392, 36);

    // 文件位置
    page = AppOptions_Page(pcOptions, QStringLiteral("文件位置"));
    // The order Vyxabc, Pdf, Image, Midi is shared with the path arrays in ShowAll and
    // GetInfoFromHMI. A change in one place alone would store folders under the wrong kind of
    // file.
    static const char *const pathCaptions[4] = {"Vyxabc：", "Pdf：", "图像：", "Midi："};
    static const char *const pathNames[4] = {"Vyxabc", "Pdf", "Image", "Midi"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 40 pixels apart: y is 16, 56, 96 and 136.
        const int y = 16 + i * 40;
        AppOptions_Label(page, QString::fromUtf8(pathCaptions[i]), 12, y, 60);
        edtPaths[size_t(i)] = AppOptions_Edit(page, QStringLiteral("edtPath_") + QLatin1String(pathNames[i]), 76, y, 376);
        btnPaths[size_t(i)] =
            AppOptions_DotsButton(page, QStringLiteral("btnPath_") + QLatin1String(pathNames[i]), 456, y);
        // The row number is captured by value, because the loop variable no longer exists when the
        // button is clicked.
        connect(btnPaths[size_t(i)], &QToolButton::clicked, this, [this, i] { btnPathClick(i); });
    }

    // 播放导出
    page = AppOptions_Page(pcOptions, QStringLiteral("播放导出"));
    chkIncludeBkgndWhenExportEmf = AppOptions_Check(page, QStringLiteral("chkIncludeBkgndWhenExportEmf"),
                                                    QStringLiteral("导出EMF时包含背景"), 12, 12);
    chkNoFolderWhenExport = AppOptions_Check(page, QStringLiteral("chkNoFolderWhenExport"),
                                             QStringLiteral("导出时不弹出文件夹"), 12, 40);
    chkModifyOffsetWhenLocalPrint = AppOptions_Check(page, QStringLiteral("chkModifyOffsetWhenLocalPrint"),
                                                     QStringLiteral("本地打印时补偿偏移"), 12, 68);
    chkSoundAfterInsertSingleNote = AppOptions_Check(page, QStringLiteral("chkSoundAfterInsertSingleNote"),
                                                     QStringLiteral("插入音符以及点击音符时发音"), 12, 96);

    // 其他
    page = AppOptions_Page(pcOptions, QStringLiteral("其他"));
    chkUseOldToggleDVGroupOrder = AppOptions_Check(page, QStringLiteral("chkUseOldToggleDVGroupOrder"),
                                                   QStringLiteral("使用VYX3的音值组合切换顺序"), 12, 12);
    chkToggleDVGroupIsTAB = AppOptions_Check(page, QStringLiteral("chkToggleDVGroupIsTAB"),
                                             QStringLiteral("使用TAB键作为音值组合切换键"), 12, 40);
    chkNoteKeysHaveFourOctave = AppOptions_Check(page, QStringLiteral("chkNoteKeysHaveFourOctave"),
                                                 QStringLiteral("左侧键盘可输入4个八度"), 12, 68);
    chkAutoInsertBarline = AppOptions_Check(page, QStringLiteral("chkAutoInsertBarline"),
                                            QStringLiteral("输入过程当中自动插入小节线"), 12, 96);
    chkPopupMenuForDVGroupShortCutKey = AppOptions_Check(page, QStringLiteral("chkPopupMenuForDVGroupShortCutKey"),
                                                         QStringLiteral("使用快捷键选择音值组合时弹出菜单"), 12, 124);
    AppOptions_Label(page, QStringLiteral("速度表情大小调整 (百分比)："), 12, 164, 220);
    // The step of 5 applies to the arrows; a value in between, such as 73, can still be typed.
    spnScaleForTempo = AppOptions_Spin(page, QStringLiteral("spnScaleForTempo"), 50, 120, 5, 236, 164);
    AppOptions_Label(page, QStringLiteral("调号拍号大小调整 (百分比)："), 12, 196, 220);
    spnScaleForKeyAndMeter = AppOptions_Spin(page, QStringLiteral("spnScaleForKeyAndMeter"), 50, 120, 5, 236, 196);
    AppOptions_Label(page, QStringLiteral("标题边界向内收缩(单位mm)："), 12, 228, 220);
    // Starts empty and is for display alone. The value itself lives in FGapForTitleBlock, as the
    // text has just one decimal.
    lblGapForTitleBlock = AppOptions_Label(page, QString(), 236, 228, 44);
    lblGapForTitleBlock->setObjectName(QStringLiteral("lblGapForTitleBlock"));
    udGapForTitleBlock = new KvUpDown(QStringLiteral("udGapForTitleBlock"), page);
    udGapForTitleBlock->setGeometry(282, 228, 18, 24);
    // A plain callback, not a signal. It may hold the form's pointer because the control is a
    // descendant of the form and goes with it.
    udGapForTitleBlock->OnClick = [this](bool bUp) { udGapForTitleBlockClick(bUp); };

    // A child of the form and not of a tab, so it stays visible on every tab, which fits its
    // effect on all options.
    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 384, 90, 26);
    btnRemove->hide();
    btnOK->setText(QStringLiteral("确定"));
    btnCancel->setText(QStringLiteral("取消"));
    PlaceButtons(512, 384);

    // The hint combo stays enabled: after "不再显示" it is the only way to see hints again.
    connect(rdgColorGroup, &KvRadioGroup::ItemIndexChanged, this, [this](int AIndex) { rdgColorGroupClick(AIndex); });
    // The new style needs no storing here: the preview and GetInfoFromHMI both read the index from
    // the radio group.
    connect(rdgBraceStyle, &KvRadioGroup::ItemIndexChanged, this, [this](int) { UpdateBracePreview(); });
    connect(btnEditColorGroup, &QPushButton::clicked, this, [this] { btnEditColorGroupClick(); });
    connect(btnDefaultColors, &QPushButton::clicked, this, [this] { btnDefaultColorsClick(); });
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    // Both image buttons share one handler; the edit passed in tells it where the current name is
    // and where the chosen one goes.
    connect(btnSignMarkerFile, &QToolButton::clicked, this, [this] { btnImageFileClick(edtSignMarkerFile); });
    connect(btnBkImageFile, &QToolButton::clicked, this, [this] { btnImageFileClick(edtBkImageFile); });
    // A default for the start; Execute selects the requested tab afterwards.
    pcOptions->setCurrentIndex(tabGeneral);
}

// Takes a full copy, so editing does not touch the caller's record. Options without a control of
// their own are carried along in this copy and come back unchanged.
void TVyx4FormEditApplicationOptions::SetHMIFromInfo(const TrecVyx4ApplicationOptions &AInfo)
{
    tmpApplicationOptions = AInfo;
    ShowAll();
}

// Goes one way, from the working copy to the controls, and overwrites whatever they held. Edits
// not yet read by GetInfoFromHMI are lost, so a caller that wants to keep them must read first.
void TVyx4FormEditApplicationOptions::ShowAll()
{
    const TrecVyx4ApplicationOptions &o = tmpApplicationOptions;
    const TrecVyx4ApplicationOptions_General &g = o.General;
    // A stored number outside the list is brought to the nearest end instead of leaving the combo
    // without a selection: with seven items, -1 becomes 0 and 99 becomes 6.
    cbImeMode->setCurrentIndex(std::clamp(o.ImeModeWhenStartup.Value, 0, cbImeMode->count() - 1));
    cbViewScale->setCurrentIndex(std::clamp(int(g.ViewScaleLevelWhenStartup), 0, cbViewScale->count() - 1));
    // Reset each time, because the hint modes are kept per hint and have no single value to show.
    // A choice already read by GetInfoFromHMI has been applied to the working copy by then, so
    // resetting the combo does not undo it.
    cbOperationHint->setCurrentIndex(ahcKeep);
    chkShowHint->setChecked(g.bShowHint);
    chkKeepLastWindow->setChecked(g.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup);
    chkShowStartWork->setChecked(g.LastWindowsState.bShowStartWorkWindowWhenStartup);
    chkFangZiAlwaysOcupy->setChecked(g.bFangZiAlwaysOcupy);

    const TrecVyx4ApplicationOptions_Page &p = o.Page;
    cbBackGnd->SetColorSilently(p.Color.Color_BackGnd_NonHighlightedMode);
    cbForeGnd->SetColorSilently(p.Color.Color_ForeGnd_NonHighlightedMode);
    {
        // Keeps ItemIndexChanged from reaching rdgColorGroupClick, which would write to the
        // working copy while it is being shown. The inner braces end the block on signals right
        // after the index is set.
        const QSignalBlocker block(rdgColorGroup);
        const int group = p.Color.HighlightedMode_ColorGroupIndex;
        // An index outside the groups shows the first one, not the nearest: a value that is too
        // large selects 0 and not the last item.
        rdgColorGroup->SetItemIndex(group >= 0 && group < HighlightedModeColorGroupCount ? group : 0);
    }
    chkGradientFill->setChecked(p.Color.HighlightedMode_bBackGndIsGradientFill);

    chkHeadAndFoot->setChecked(p.HeadAndFoot.bEnable);
    // Sets the text and not an index, so a text of the user's own that is missing from the
    // suggestions is shown too.
    cbHeadAndFootText->setEditText(p.HeadAndFoot.GetText());
    chkWaterMark->setChecked(p.WaterMark.bEnable);
    edtWaterMarkText->setText(p.WaterMark.GetText());
    cbWaterMarkColor->SetColorSilently(p.WaterMark.Color);
    // The alpha part of the same colour value gets its own control; GetInfoFromHMI joins the two
    // again.
    spnWaterMarkAlpha->setValue(int(ColorAlpha(p.WaterMark.Color)));
    chkSignMarker->setChecked(p.SignMarker.bEnable);
    edtSignMarkerFile->setText(p.SignMarker.GetImageFile());
    cbSignMarkerPos->setCurrentIndex(std::clamp(int(p.SignMarker.DrawPos), 0, cbSignMarkerPos->count() - 1));

    chkBkImage->setChecked(p.BkImage.bEnableBkGndImage);
    edtBkImageFile->setText(p.BkImage.GetBkGndImageFile());
    cbBkImagePos->setCurrentIndex(std::clamp(int(p.BkImage.BkGndImageDrawPos), 0, cbBkImagePos->count() - 1));
    chkUseTransparency->setChecked(p.BkImage.bUseTransparency);
    // Turns the factor into the nearest of 256 steps. A factor of 0.5 gives 127.5, is shown as 128
    // and is saved as 128/255, about 0.502; after that the value stays the same on further round
    // trips.
    spnTransparency->setValue(int(std::lround(double(p.BkImage.Transparency) * 255.0)));
    chkUseTransparentColor->setChecked(p.BkImage.bUseTransparentColor);
    // This one colour is stored in the VCL layout, with red in the lowest byte, while the colour
    // box works with GDI+ colours, which hold red in bits 16 to 23. Without the conversion red and
    // blue would change places.
    cbTransparentColor->SetColorSilently(TQvGDIPlusCommon::VCLColorToGPColor(p.BkImage.TransparentColor));

    memPartNames->setPlainText(CharArray2_ToString(o.System.PartNameList));
    {
        // Holds back the signal that would draw the brace sample; the call at the end of ShowAll
        // draws it once.
        const QSignalBlocker block(rdgBraceStyle);
        rdgBraceStyle->SetItemIndex(std::clamp(int(o.System.DefaultBraceStyle), 0, rdgBraceStyle->Count() - 1));
    }

    const TrecVyx4FileLocationInfo &f = o.FileLocationInfo;
    // Same order as the rows built in the constructor.
    const QString paths[4] = {f.Path_Vyxabc, f.Path_Pdf, f.Path_Image, f.Path_Midi};
    for (int i = 0; i < 4; ++i)
        edtPaths[size_t(i)]->setText(paths[i]);

    chkIncludeBkgndWhenExportEmf->setChecked(g.bInclucdeBkgndWhenExportEmf);
    chkNoFolderWhenExport->setChecked(g.bNoFolderWhenExport);
    chkModifyOffsetWhenLocalPrint->setChecked(g.bModifyOffsetWhenLocalPrint);
    chkSoundAfterInsertSingleNote->setChecked(g.bSoundAfterInsertSingleNote);

    chkUseOldToggleDVGroupOrder->setChecked(g.KeyDefine.bUseOldToggleDVGroupOrder);
    chkToggleDVGroupIsTAB->setChecked(g.KeyDefine.bToggleDVGroupIsTAB);
    chkNoteKeysHaveFourOctave->setChecked(g.KeyDefine.bNoteKeysHaveFourOctave);
    chkAutoInsertBarline->setChecked(g.bAutoInsertBarline);
    chkPopupMenuForDVGroupShortCutKey->setChecked(g.bPopupMenuForDVGroupShortCutKey);
    spnScaleForTempo->setValue(AppOptions_PercentFromFactor(g.ScaleForTempo));
    spnScaleForKeyAndMeter->setValue(AppOptions_PercentFromFactor(g.ScaleForKeyAndMeter));
    // Taken over without rounding or limiting. If the arrows are not used, a stored 1.25 is saved
    // again as 1.25, although the label has room for just one decimal.
    FGapForTitleBlock = g.GapForTitleBlock;
    lblGapForTitleBlock->setText(QString::asprintf("%.1f", double(FGapForTitleBlock)));

    // Needed because the radio group's signal was blocked above; without it the sample would still
    // show the earlier style.
    UpdateBracePreview();
}

// Reads the controls into the working copy first and then copies that to AInfo. The change to the
// working copy is part of the contract: btnDefaultColorsClick calls this for that effect alone.
// What AInfo held before is overwritten completely.
void TVyx4FormEditApplicationOptions::GetInfoFromHMI(TrecVyx4ApplicationOptions &AInfo)
{
    TrecVyx4ApplicationOptions &o = tmpApplicationOptions;
    TrecVyx4ApplicationOptions_General &g = o.General;
    o.ImeModeWhenStartup.Value = cbImeMode->currentIndex();
    EnumFromOrd(cbViewScale->currentIndex(), g.ViewScaleLevelWhenStartup);
    // Carries out the chosen command on the hint modes. ahcKeep falls to the default branch and
    // leaves them alone. Running the same choice twice gives the same modes, so reading the
    // controls more than once does no harm.
    switch (cbOperationHint->currentIndex()) {
    case ahcDefault: OperationHint_SetAllShowModesToDefault(o.OperationHintShowModeArray); break;
    case ahcAlways: OperationHint_SetAllShowModes(o.OperationHintShowModeArray, ohosmAlways); break;
    case ahcOnce: OperationHint_SetAllShowModes(o.OperationHintShowModeArray, ohosmOnce); break;
    case ahcNever: OperationHint_SetAllShowModes(o.OperationHintShowModeArray, ohosmNever); break;
    default: break;
    }
    g.bShowHint = chkShowHint->isChecked();
    g.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup = chkKeepLastWindow->isChecked();
    g.LastWindowsState.bShowStartWorkWindowWhenStartup = chkShowStartWork->isChecked();
    g.bFangZiAlwaysOcupy = chkFangZiAlwaysOcupy->isChecked();

    TrecVyx4ApplicationOptions_Page &p = o.Page;
    p.Color.Color_BackGnd_NonHighlightedMode = cbBackGnd->Color();
    p.Color.Color_ForeGnd_NonHighlightedMode = cbForeGnd->Color();
    // The colour group index is not read here, because rdgColorGroupClick has already put it into
    // the working copy.
    p.Color.HighlightedMode_bBackGndIsGradientFill = chkGradientFill->isChecked();

    p.HeadAndFoot.bEnable = chkHeadAndFoot->isChecked();
    // Longer text is cut to the limit without a message; the same holds for the watermark text and
    // the file names below.
    p.HeadAndFoot.SetText(cbHeadAndFootText->currentText().left(TextMaxLength));
    p.WaterMark.bEnable = chkWaterMark->isChecked();
    p.WaterMark.SetText(edtWaterMarkText->text().left(TextMaxLength));
    // Replaces the alpha byte and keeps red, green and blue: 0xFF336699 with a spin value of 128
    // becomes 0x80336699. The cast has to come before the shift, as 128 shifted by 24 does not fit
    // a signed int.
    p.WaterMark.Color = (cbWaterMarkColor->Color() & 0x00FFFFFF) | (TGPColor(spnWaterMarkAlpha->value()) << 24);
    p.SignMarker.bEnable = chkSignMarker->isChecked();
    p.SignMarker.SetImageFile(edtSignMarkerFile->text().left(TextMaxLength));
    // A combo without a selection reports -1, which max turns into the first enumeration value.
    p.SignMarker.DrawPos = TPageSignMarkerDrawPos(std::max(0, cbSignMarkerPos->currentIndex()));

    p.BkImage.bEnableBkGndImage = chkBkImage->isChecked();
    p.BkImage.SetBkGndImageFile(edtBkImageFile->text().left(TextMaxLength));
    p.BkImage.BkGndImageDrawPos = TPageBkGndBmpDrawPos(std::max(0, cbBkImagePos->currentIndex()));
    p.BkImage.bUseTransparency = chkUseTransparency->isChecked();
    // Reverse of the conversion in ShowAll: 0 gives 0.0, 51 gives 0.2 and 255 gives 1.0.
    p.BkImage.Transparency = float(spnTransparency->value()) / 255.0f;
    p.BkImage.bUseTransparentColor = chkUseTransparentColor->isChecked();
    p.BkImage.TransparentColor = TQvGDIPlusCommon::GPColorToVCLColor(cbTransparentColor->Color());

    // The names are cleaned while still a list and joined again before the cut, so the length
    // limit counts the cleaned text. It counts characters over all names together, so the last
    // name kept may be shortened.
    QStringList names = memPartNames->toPlainText().split(u'\n');
    ABC_DeleteBlankStrings(names);
    o.System.PartNameList = CharArray2_FromString(names.join(u'\n').left(PartNamesMaxLength));
    o.System.DefaultBraceStyle = TVyx4AttachBraceStyle(std::max(0, rdgBraceStyle->ItemIndex()));

    TrecVyx4FileLocationInfo &f = o.FileLocationInfo;
    // Pointers into the working copy, in the row order of the constructor, so that the loop can
    // write the four separate fields.
    QString *paths[4] = {&f.Path_Vyxabc, &f.Path_Pdf, &f.Path_Image, &f.Path_Midi};
    for (int i = 0; i < 4; ++i)
        *paths[i] = edtPaths[size_t(i)]->text().left(PathMaxLength);
    // Has to run after all four paths are stored and before the copy to AInfo, so that it sees the
    // new paths and the caller gets the record as it leaves it.
    f.Check();

    g.bInclucdeBkgndWhenExportEmf = chkIncludeBkgndWhenExportEmf->isChecked();
    g.bNoFolderWhenExport = chkNoFolderWhenExport->isChecked();
    g.bModifyOffsetWhenLocalPrint = chkModifyOffsetWhenLocalPrint->isChecked();
    g.bSoundAfterInsertSingleNote = chkSoundAfterInsertSingleNote->isChecked();

    g.KeyDefine.bUseOldToggleDVGroupOrder = chkUseOldToggleDVGroupOrder->isChecked();
    g.KeyDefine.bToggleDVGroupIsTAB = chkToggleDVGroupIsTAB->isChecked();
    g.KeyDefine.bNoteKeysHaveFourOctave = chkNoteKeysHaveFourOctave->isChecked();
    g.bAutoInsertBarline = chkAutoInsertBarline->isChecked();
    g.bPopupMenuForDVGroupShortCutKey = chkPopupMenuForDVGroupShortCutKey->isChecked();
    g.ScaleForTempo = float(spnScaleForTempo->value()) / 100.0f;
    g.ScaleForKeyAndMeter = float(spnScaleForKeyAndMeter->value()) / 100.0f;
    // Comes from the field and not from the label's text, which is rounded to one decimal.
    g.GapForTitleBlock = FGapForTitleBlock;

    AInfo = o;
}

// Draws the style now selected in the radio group, not the one in the working copy, which may lag
// behind until GetInfoFromHMI runs.
void TVyx4FormEditApplicationOptions::UpdateBracePreview()
{
    const TVyx4AttachBraceStyle style = TVyx4AttachBraceStyle(std::max(0, rdgBraceStyle->ItemIndex()));
    // The style is captured by value, so the function that builds the sample does not depend on
    // this method's local variable. The symbol is made from a record of its own and never enters a
    // score.
    ShowSymbolPreview(imgBrace, [style] {
        TrecVyx4SymbolAttachBrace rec;
        rec.Initialize(AppOptions_BraceLength, style, abdRight, 0.0f);
        return KvNewPreviewSymbol<TVyx4SymbolAttachBrace>(rec);
    });
}

// Stores the group at once and does not wait for OK, because btnEditColorGroupClick hands the
// colour record, with its group index, to the scheme dialog. An index outside the groups, such as
// -1 for no selection, is ignored.
void TVyx4FormEditApplicationOptions::rdgColorGroupClick(int AIndex)
{
    // Kept in the working copy: Cancel leaves the running scheme and the file as they were.
    if (AIndex >= 0 && AIndex < HighlightedModeColorGroupCount)
        tmpApplicationOptions.Page.Color.HighlightedMode_SetGroupIndex(AIndex);
}

// The scheme dialog edits a copy, which is taken over when it is accepted. The controls need no
// refresh: the plain colours and the gradient flag, which are in the same record, are read from
// their own controls again by GetInfoFromHMI.
void TVyx4FormEditApplicationOptions::btnEditColorGroupClick()
{
    TrecVyx4FormInfo_SetColorForHighlightedMode info;
    info.Value = tmpApplicationOptions.Page.Color;
    if (TFormSetColorForHighlightedMode::Execute(info))
        tmpApplicationOptions.Page.Color = info.Value;
}

void TVyx4FormEditApplicationOptions::btnDefaultColorsClick()
{
    // What was changed on the other tabs is taken into the working copy first, so that
    // showing it again loses nothing.
    TrecVyx4ApplicationOptions shown;
    // The record passed in is not used afterwards; what counts is that the working copy is brought
    // up to date. This must come before the reset, or the old colours still in the boxes would
    // overwrite the defaults.
    GetInfoFromHMI(shown);
    tmpApplicationOptions.Page.Color.SetToDefault();
    ShowAll();
}

// Unlike the colour reset, this does not read the controls first, since unsaved edits on every tab
// are meant to give way to the defaults. The running options stay as they are until OK.
void TVyx4FormEditApplicationOptions::btnSetToDefaultClick()
{
    tmpApplicationOptions.SetToDefault(true);
    ShowAll();
}

// The edit's text goes in as the starting folder, and the same variable brings back the choice. If
// SelectFolder returns false the edit is left alone.
void TVyx4FormEditApplicationOptions::btnPathClick(int AIndex)
{
    QLineEdit *edit = edtPaths[size_t(AIndex)];
    QString folder = edit->text();
    if (SelectFolder(folder))
        edit->setText(folder);
}

void TVyx4FormEditApplicationOptions::btnImageFileClick(QLineEdit *AEdit)
{
    KvFileDialogRequest request;
    request.Caption = QStringLiteral("打开图片文件");
    request.Filter = QStringLiteral("图片文件 (*.jpg *.gif *.tif *.png *.bmp)");
    const QFileInfo current(AEdit->text());
    // Starts in the folder of the present image if that file exists: an existing /pics/a.png opens
    // /pics. For an empty text, a missing file or the name of a folder it starts in the program's
    // own image folder.
    request.Folder = !AEdit->text().isEmpty() && current.isFile()
                         ? current.absolutePath()
                         : plat::shell::InstalledDataFolder_File(QStringLiteral("image"));
    const QString chosen = KvAskFileName(this, request);
    // An empty answer or a name that is not an existing file leaves the edit as it was.
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile())
        AEdit->setText(chosen);
}

void TVyx4FormEditApplicationOptions::udGapForTitleBlockClick(bool bUp)
{
    const float next = FGapForTitleBlock + (bUp ? AppOptions_GapStep : -AppOptions_GapStep);
    // Limits the result and not the step, so a value off the 0.5 grid still reaches the ends: 9.8
    // goes up to 10.0 and 0.3 goes down to 0.0. From there on the steps are on the grid.
    FGapForTitleBlock = std::clamp(next, 0.0f, AppOptions_GapMax);
    lblGapForTitleBlock->setText(QString::asprintf("%.1f", double(FGapForTitleBlock)));
}

// Returning early keeps the key from the base class and leaves AKey unchanged, so the text field
// can still use it. With the focus anywhere else, Enter goes to the base class like the other
// keys.
void TVyx4FormEditApplicationOptions::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    // In the part-name list Enter starts a new line.
    if (AKey == plat::shell::vk::VK_RETURN && focusWidget() == memPartNames)
        return;
    KvModalForm::FormKeyDown(AKey, AShift);
}

// Runs the dialog from start to end and returns true when new options were stored. Any ATabIndex
// is accepted, as it is limited to the existing tabs: -1 opens the first and a number that is too
// large opens the last.
bool TVyx4FormEditApplicationOptions::Execute(int ATabIndex)
{
    TVyx4FormEditApplicationOptions form;
    form.SetHMIFromInfo(ApplicationOptions());
    form.pcOptions->setCurrentIndex(std::clamp(ATabIndex, 0, int(tabCount) - 1));
    // Must be a copy and not a reference, and must be taken before the dialog runs, or there would
    // be nothing to compare with and restore from after a cancel.
    const TrecVyx4ApplicationOptions before = ApplicationOptions();
    if (KvModalForm_Run(form) != QDialog::Accepted) {
        // "应用" of the scheme dialog shows its colours in the running options at once; a
        // cancelled options dialog takes them back, as it leaves every option as it was.
        if (ApplicationOptions().ToBytes() != before.ToBytes()) {
            // Puts back the colour record alone. The redraw follows the assignment, so that the
            // window is painted with the restored colours, and it is skipped when nothing had
            // changed.
            ApplicationOptions().Page.Color = before.Page.Color;
            KvRedrawMainWindow();
        }
        return false;
    }
    TrecVyx4ApplicationOptions result;
    // Fills the whole record, including options that have no control, because it starts from the
    // copy made in SetHMIFromInfo.
    form.GetInfoFromHMI(result);
    // The running options must be replaced before SaveToFile, as it is the running record that
    // gets saved.
    ApplicationOptions() = result;
    ApplicationOptions().SaveToFile();
    return true;
}
