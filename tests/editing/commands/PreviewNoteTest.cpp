// The sound of a typed note: the main window's preview through the melody player, on a
// recording device and the fake clock.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

using kvtest::MainWindowDoc;

// Types notes and presses them with the mouse, then reads which MIDI messages reached a recording
// device. Each check takes the record count as a mark, acts, and compares what SentSince returns
// from that mark on. The setup installs the device and the clock before it creates the melody
// player, and the teardown releases the player first, while both are still in place. Time passes
// for the player through explicit TimerTick calls.
class PreviewNoteTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Device = std::make_shared<plat::winmm::TRecordingMidiBackend>();
        plat::winmm::MidiBackends_Install({Device});
        plat::FakeClock_Install(0);
        Melody() = std::make_unique<TVyx4Melody>();
        ApplicationOptions().General.bSoundAfterInsertSingleNote = true;
    }
    void TearDown() override
    {
        Melody().reset();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        PlayOptions().SetToDefault(true);
        MainWindowTest::TearDown();
    }

    // The channel messages sent since the mark, as (status, data1, data2).
    std::vector<std::array<int, 3>> SentSince(size_t AFrom) const
    {
        // Records of another kind than rkShort are skipped. A short message packs the status in
        // its low byte and the data above it: 0x644390 gives {0x90, 67, 100}.
        std::vector<std::array<int, 3>> out;
        for (size_t i = AFrom; i < Device->Records.size(); ++i)
            if (Device->Records[i].Kind == plat::winmm::TRecordingMidiBackend::rkShort) {
                const uint32_t m = Device->Records[i].Message;
                out.push_back({int(m & 0xFF), int((m >> 8) & 0xFF), int((m >> 16) & 0xFF)});
            }
        return out;
    }
    void SetCaret(int32_t AIndex)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, true));
        Form->Redraw_Fast(false);
    }
    bool TypeNote(int32_t ADigit)
    {
        return Form->Commands().Operation_InsertSymbol_SingleNote(ADigit, 0, 0, int32_t(sdNone));
    }

    std::shared_ptr<plat::winmm::TRecordingMidiBackend> Device;
};

using Sent = std::vector<std::array<int, 3>>;

} // namespace

TEST_F(PreviewNoteTest, ATypedNoteSoundsWithItsPartsVoiceUntilItsMinimumTimeAndARestSilences)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    SetCaret(2);
    // A program other than the default makes the program change visible in the messages expected
    // below.
    PlayOptions().InitVoice.Programs[0] = 40;
    size_t from = Device->Records.size();
    ASSERT_TRUE(TypeNote(5));
    // The caret stood right of symbol 2, so the typed note is symbol 3.
    const std::vector<uint8_t> notes = Model().Basic_GetSymbol(3)->CalcInfo.MidiNotes;
    ASSERT_EQ(notes, std::vector<uint8_t>{67});
    EXPECT_EQ(SentSince(from), (Sent{{0xC0, 40, 0}, {0x90, 67, 100}}));

    // The key comes up at once: the note sounds on until the third tick.
    from = Device->Records.size();
    // Two ticks must pass without a message; the note-off for 67 may come only with the third.
    Form->Commands().PreviewNote_AllOff(true);
    Melody()->TimerTick();
    Melody()->TimerTick();
    EXPECT_TRUE(SentSince(from).empty());
    Melody()->TimerTick();
    EXPECT_EQ(SentSince(from), (Sent{{0x80, 67, 64}}));

    // A typed rest silences what sounds.
    ASSERT_TRUE(TypeNote(5));
    // The mark is taken after the second 5 has sounded, so only what the rest (digit 9) sends is
    // compared.
    from = Device->Records.size();
    ASSERT_TRUE(TypeNote(9));
    EXPECT_EQ(SentSince(from), (Sent{{0x80, 67, 64}}));

    // With the option off nothing sounds.
    ApplicationOptions().General.bSoundAfterInsertSingleNote = false;
    from = Device->Records.size();
    ASSERT_TRUE(TypeNote(1));
    // The rest has already ended the last note, so this call has nothing to release either.
    Form->Commands().PreviewNote_AllOff(false);
    EXPECT_TRUE(SentSince(from).empty());
}

// A note pressed with the mouse sounds while the button is held, in standard and in
// extend mode, and the release silences it at once.
TEST_F(PreviewNoteTest, ANotePressedWithTheMouseSoundsUntilTheRelease)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    QWidget *box = Form->ScorePanel->PaintBox;
    const auto send = [box](QEvent::Type AType, const QPoint &APos, Qt::MouseButtons AButtons) {
        QMouseEvent e(AType, APos, box->mapToGlobal(APos), Qt::LeftButton, AButtons, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    };
    for (const TVyx4EditMode mode : {emStandard, emExtend}) {
        Form->SetEditMode(mode);
        Form->Redraw_Fast(false);
        TrecVyx4SymbolBufferIndex second;
        second.InitializeToBasic(1);
        const plat::TRect r = Model().GetDeviceRectOfSymbol(second);
        const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        // The pointer reaches the note with no button down, before the mark, so messages caused by
        // the move are not counted.
        QMouseEvent move(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
        size_t from = Device->Records.size();
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        const Sent pressed = SentSince(from);
        ASSERT_FALSE(pressed.empty()) << int(mode);
        // Other messages, such as a program change, may come first, so only the last one must be
        // the note-on: digit 2 is 62.
        EXPECT_EQ(pressed.back(), (std::array<int, 3>{0x90, 62, 100})) << int(mode);
        from = Device->Records.size();
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        // No TimerTick runs between press and release, so the note-off has to come from the
        // release itself.
        EXPECT_EQ(SentSince(from), (Sent{{0x80, 62, 64}})) << int(mode);
    }
}
