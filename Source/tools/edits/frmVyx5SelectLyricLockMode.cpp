/*
 * Lets the user pick one of three lyric lock modes and read a help text about them. The mode
 * travels as an enum value whose ordinal is the index in the radio group: SetHMIFromInfo casts it
 * to an index, and GetInfoFromHMI converts the index back with a check.
 */
#include "tools/edits/frmVyx5SelectLyricLockMode.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QPushButton>

const QString TVyx5FormSelectLyricLockMode::HelpText = QStringLiteral(
    "----------------------------\r\n在“自动锁定”模式下：\r\n----------------------------\r\n"
    "a) 如果在歌词段落之间增删音符(无论是否选区操作)，那么就将后续歌词段落相应后移，确保不会错位。"
    "注意：如果光标位于段首歌词音符的左侧，那么依然认为是歌词段落之间.\r\n\r\n"
    "b) 如果增删音符的位置处于某个歌词段落内部(无论是否选区操作)，那么该段歌词不会跟随移动(从而会出现错位)，"
    "但后续歌词段落依然跟随移动不会错位。\r\n\r\n"
    "c) 这里所谓的“段落”，指的是VYX意义上的段落，而非音乐意义上的段落。"
    "注意：一个音乐意义上的段落通常包含了一个或者多个VYX意义上的段落。\r\n\r\n"
    "----------------------------\r\n在“始终锁定”模式下：\r\n----------------------------\r\n"
    "a) 当增删单个音符、小节线等符号时，后续的所有歌词都将会跟随移动，确保歌词不会错位。\r\n\r\n"
    "b) 但是需要注意：以选区方式进行的增删操作依然会出现错位。\r\n\r\n"
    "----------------------------\r\n在“始终不锁定”模式下：\r\n----------------------------\r\n"
    "a) 无论进行何种增删音符的操作，都不会将后续歌词跟随移动，从而会出现错位。\r\n\r\n\r\n"
    "另：其实，在不少情况下，需要的恰好是增删音符时后续歌词不会跟随移动。也就是说需要“错位”。\r\n\r\n"
    "另：底部状态栏当中的“歌词锁定”区域显示了当前的锁定模式。双击此区域也可设置锁定模式。快捷键是Alt+F8。");

TVyx5FormSelectLyricLockMode::TVyx5FormSelectLyricLockMode(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx5FormSelectLyricLockMode"));
    setWindowTitle(QStringLiteral("设置歌词锁定模式"));
    setFixedSize(300, 170);
    rdgMode = new KvRadioGroup(QStringLiteral("rdgMode"), QStringLiteral("歌词锁定模式"), this);
    // The order of the captions must follow the ordinals of TVyx4LyricLockMode, since both
    // conversions use the bare index.
    rdgMode->SetItems({QStringLiteral("自动锁定"), QStringLiteral("始终锁定"), QStringLiteral("始终不锁定")});
    rdgMode->setGeometry(8, 4, 284, 120);
    rdgMode->SetItemIndex(0);
    btnHelp = new QPushButton(QStringLiteral("帮助"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    // Without this Qt could make the help button the default button of the dialog when it has the
    // focus, and Enter would then press it.
    btnHelp->setAutoDefault(false);
    btnHelp->setGeometry(8, 136, 75, 25);
    btnRemove->hide();
    PlaceButtons(292, 136);
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

void TVyx5FormSelectLyricLockMode::SetHMIFromInfo(const TrecVyx4FormInfo_SelectLyricLockMode &AInfo)
{
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgMode->Buttons(), int(AInfo.Value));
}

void TVyx5FormSelectLyricLockMode::GetInfoFromHMI(TrecVyx4FormInfo_SelectLyricLockMode &AInfo)
{
    TVyx4LyricLockMode mode = llmAuto;
    // An index that gives no mode, as when nothing is selected, ends in the default llmAuto, so
    // AInfo is set on both paths.
    if (EnumFromOrd(rdgMode->ItemIndex(), mode))
        AInfo.Value = mode;
    else
        AInfo.SetToDefault();
}

void TVyx5FormSelectLyricLockMode::btnHelpClick()
{
    TQvMyUtilsWindows::MyMessageBox_OK(HelpText, windowTitle());
}
