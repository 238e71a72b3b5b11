#include "tools/playback/frmCheckMidiOutDevice.h"

#include "gui/KvDialogHost.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvPictures.h"
#include "playback/MyUtils.Melody.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

QStringList CheckMidiOut_MemoLines()
{
    QStringList lines;
    lines << QStringLiteral("检测到的MIDI输出设备列表如下：");
    lines << TVyx4Melody::GetAllMidioutDeviceList();
    lines << QStringLiteral("程序启动时打开默认的MIDI输出设备时结果如下：");
    // A failed open frees the output but the player keeps why it failed: that reason is
    // what this window is for, so it is read from the player, not from the output.
    if (TVyx4Melody *melody = Melody().get()) {
        // Asked for before the start-up open ran: the open runs now, so there is a result.
        melody->OpenNowIfPending();
        const QString message = melody->MessageForOpenMidi();
        lines << (message.isEmpty() ? QStringLiteral("正常.") : message);
    } else {
        lines << QString();
    }
    lines << QString();
    lines << QStringLiteral("如果没有找到MIDI输出设备，或者打开MIDI输出时出现错误，原因往往是操作系统安装不完整或不正确所致. "
                            "建议重新安装完整版操作系统以及音频驱动。");
    return lines;
}

TFormCheckMidioutDevice::TFormCheckMidioutDevice(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormCheckMidioutDevice"));
    setWindowTitle(QStringLiteral("检查播放无声问题"));
    setFixedSize(560, 580);
    // Enter and Esc close the window (the frame's keys); it has no buttons of its own.
    btnOK->hide();
    btnRemove->hide();
    btnCancel->hide();

    const auto label = [this](const QString &AText, int ATop, int AHeight = 20) {
        auto *l = new QLabel(AText, this);
        l->setGeometry(12, ATop, 536, AHeight);
        l->setWordWrap(true);
        return l;
    };
    label(QStringLiteral("检查MIDI输出设备："), 10);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(12, 34, 536, 210);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(CheckMidiOut_MemoLines().join(u'\n'));

    label(QStringLiteral("检查MIDI音量设定："), 262);
    // The sound goes through the desktop's mixer: its output volume and mute switch are
    // the first things to look at.
    KvPictures::NewLabel(this, QStringLiteral("imgVolume"), QStringLiteral("volume-check"), 24, 286);
    auto *mixers = label(QStringLiteral("在桌面的“声音设置”里（或用 pavucontrol、alsamixer）查看输出设备的音量是否调高、"
                                        "是否静音。"),
                         356, 40);
    mixers->setObjectName(QStringLiteral("lblMixers"));
    label(QStringLiteral("检查耳机、音箱是否插好。必要时重启电脑"), 404);
    label(QStringLiteral("打开外部播放器播放midi文件，看看有无声音:"), 436);
    sbtnOpenMidiFile = new QPushButton(QStringLiteral("打开midi文件"), this);
    sbtnOpenMidiFile->setObjectName(QStringLiteral("sbtnOpenMidiFile"));
    sbtnOpenMidiFile->setGeometry(330, 432, 120, 26);
    sbtnOpenMidiFile->setAutoDefault(false);
    label(QStringLiteral("网络搜索“MIDI无声”"), 470);
    auto *note = label(QStringLiteral("注意：通常播放无声与本软件无关，并且不会影响制谱。"), 506);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    note->setStyleSheet(QStringLiteral("color: #c00000"));

    connect(sbtnOpenMidiFile, &QPushButton::clicked, this, [this] { sbtnOpenMidiFileClick(); });
}

bool TFormCheckMidioutDevice::Execute()
{
    TFormCheckMidioutDevice form;
    KvExecModal(form);
    return true;
}

void TFormCheckMidioutDevice::sbtnOpenMidiFileClick()
{
    if (KvDialogHost *host = KvGetDialogHost())
        host->TestMidiFile();
}
