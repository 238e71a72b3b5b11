// The check of silent playback: the devices, how the start-up open went (the reason the
// melody player kept after a failure), the demonstration file and the keys that close it.
#include "PianoWindowsTestSupport.h"
#include "tools/playback/frmCheckMidiOutDevice.h"
#include "support/shell/PictureChecks.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;
using namespace kvtest_piano;

// Gives an empty text when the memo is absent. Split into lines, that is a single line, which the
// line count in the device test refuses.
QString PianoMemo(QDialog &ADialog)
{
    auto *memo = DialogControlAs<QPlainTextEdit>(ADialog, QStringLiteral("Memo1"));
    return memo ? memo->toPlainText() : QString();
}

// The line after the start-up line.
QString PianoStartupLine(const QString &AMemo)
{
    const QStringList lines = AMemo.split(u'\n');
    const qsizetype at = lines.indexOf(QStringLiteral("程序启动时打开默认的MIDI输出设备时结果如下："));
    // A heading that is absent or comes last gives "<missing>", which keeps it apart from an empty
    // line, the right answer when there is no player.
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QStringLiteral("<missing>");
}

// Runs the window four times over different devices and players, and compares the memo by line
// position.
TEST_F(PianoWindowsTest, CheckWindowListsTheDevicesAndHowTheOpenWent)
{
    struct Case
    {
        const char *Name;
        QStringList Devices;
        uint32_t OpenResult;
        bool bMelody;
    };
    // The open result counts only where a device and a player both exist, so the second and fourth
    // cases leave it at no error.
    const Case cases[] = {
        {"two devices", {QStringLiteral("Synth A"), QStringLiteral("Port B")}, plat::winmm::MMSYSERR_NOERROR, true},
        {"no device", {}, plat::winmm::MMSYSERR_NOERROR, true},
        {"no driver", {QStringLiteral("Synth A")}, plat::winmm::MMSYSERR_NODRIVER, true},
        {"no player", {QStringLiteral("Synth A")}, plat::winmm::MMSYSERR_NOERROR, false},
    };
    for (const Case &c : cases) {
        // The names and the open result have to be set before MakeMelody, because the start-up
        // line reports how that player's open went.
        Device->DeviceNames = c.Devices;
        Device->OpenResult = c.OpenResult;
        // Having no device is shown by an empty list of back ends, not by a back end without
        // names.
        if (c.Devices.isEmpty())
            plat::winmm::MidiBackends_Install({});
        else
            plat::winmm::MidiBackends_Install({Device});
        if (c.bMelody)
            MakeMelody();
        else
            Melody().reset();
        // The text is copied out while the dialog is open, since its controls are out of reach
        // once Execute has returned.
        QString memo;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TFormCheckMidioutDevice"))
            .Inspect([&memo](QDialog &d) { memo = PianoMemo(d); })
            .Key(Qt::Key_Return);
        EXPECT_TRUE(TFormCheckMidioutDevice::Execute());
        const QStringList lines = memo.split(u'\n');
        // Stops the test before lines[1] and lines[2] are read from a memo that is too short.
        ASSERT_GE(lines.size(), 5) << c.Name;
        EXPECT_EQ(lines[0], QStringLiteral("检测到的MIDI输出设备列表如下：")) << c.Name;
        const QString startup = PianoStartupLine(memo);
        if (QString::fromLatin1(c.Name) == QStringLiteral("two devices")) {
            EXPECT_EQ(lines[1], QStringLiteral("Synth A (MMSYSERR_NOERROR)"));
            EXPECT_EQ(lines[2], QStringLiteral("Port B (MMSYSERR_NOERROR)"));
            EXPECT_EQ(startup, QStringLiteral("正常."));
        } else if (QString::fromLatin1(c.Name) == QStringLiteral("no device")) {
            EXPECT_EQ(lines[1], QStringLiteral("没有找到MIDI输出设备."));
        } else if (QString::fromLatin1(c.Name) == QStringLiteral("no driver")) {
            // The reason the player kept after the failed open, not an empty line.
            ASSERT_TRUE(Melody());
            // A failed open leaves the player alive but without an output, and it is this player
            // that still holds the reason.
            EXPECT_FALSE(Melody()->MidiOut);
            EXPECT_FALSE(startup.isEmpty());
            // Compared with the player's own message, so the wording of the reason is not fixed
            // here.
            EXPECT_EQ(startup, Melody()->MessageForOpenMidi());
        } else {
            // The heading must still be there with an empty line below it; a lost heading would
            // give "<missing>" and fail.
            EXPECT_TRUE(startup.isEmpty());
        }
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("如果没有找到MIDI输出设备"))) << c.Name;
        // Drops the player so that the next case starts without the output and message of this
        // one.
        Melody().reset();
    }
}

// The button hands the demonstration to the dialog host, which only counts the call here. Escape
// still makes Execute return true.
TEST_F(PianoWindowsTest, CheckWindowPlaysTheDemonstrationFileAndClosesOnEsc)
{
    MakeMelody();
    KvScopedDialogHost host(&Host);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormCheckMidioutDevice"))
        .Press(QStringLiteral("sbtnOpenMidiFile"))
        .Key(Qt::Key_Escape);
    EXPECT_TRUE(TFormCheckMidioutDevice::Execute());
    EXPECT_EQ(Host.MidiFileTests, 1);
}

// Beside "检查MIDI音量设定：" the window shows what to look at (the output's volume and
// mute switch) and names the mixers where they are found on this desktop.
TEST_F(PianoWindowsTest, CheckWindowShowsWhereToCheckTheVolume)
{
    MakeMelody();
    // Stays empty when the label is not found, so that each name below then fails by itself.
    QString mixers;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormCheckMidioutDevice"))
        .Inspect([&mixers](QDialog &d) {
            kvtest::ExpectPictureShown(d, QStringLiteral("imgVolume"));
            if (auto *label = d.findChild<QLabel *>(QStringLiteral("lblMixers")))
                mixers = label->text();
        })
        .Key(Qt::Key_Escape);
    EXPECT_TRUE(TFormCheckMidioutDevice::Execute());
    // The sound settings, two mixers and the word for mute must all be in the text; their order is
    // free.
    for (const char *name : {"声音设置", "pavucontrol", "alsamixer", "静音"})
        EXPECT_TRUE(mixers.contains(QString::fromUtf8(name))) << name;
    Melody().reset();
}


} // namespace
