/*
 * Lets the user enter notes by playing them on the computer keyboard and turns the recording into
 * ABC text with a drawn preview. TQuavixKey reports keys through callbacks: sounding keys go to
 * the melody and, while bStart is set, to the shared recording buffer, while other keys start,
 * stop, tap or close. The metronome supplies the measure and time of each recorded event.
 * StartRecording must load the buffer's settings before events arrive, and StopRecording processes
 * them and puts the result in lblABCText, from which GetInfoFromHMI hands it back. Radio groups
 * stay locked during a recording, so the chosen meter cannot change between the two.
 */
#include "tools/playback/frmSpeedEntryByPlay.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "playback/MyUtils.Melody.h"
#include "playback/MyUtils.QuavixKey.h"
#include "playback/QvMetronome.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The meters of the meter group, in its order.
constexpr int SpeedEntry_Meters[6][2] = {{2, 4}, {3, 4}, {4, 4}, {3, 8}, {6, 8}, {9, 8}};

// Finds the row in which both numbers match, so 6/8 gives 4, while 2/2 gives -1 because equal
// length is not enough. ChosenMeter answers an index outside 0..5 with the meter the window was
// opened with.
int SpeedEntry_MeterItem(const TrecVyx4Meter &AMeter)
{
    for (int i = 0; i < 6; ++i)
        if (AMeter.FenZi == SpeedEntry_Meters[i][0] && AMeter.FenMu == SpeedEntry_Meters[i][1])
            return i;
    return -1;
}

// The meter a digit of the main keyboard chooses before a recording; -1 for none.
int SpeedEntry_MeterItemOfDigit(uint16_t AKey)
{
    // The digit is the upper number of the meter: '6' gives item 4, which is 6/8. Item 3, 3/8, has
    // no digit because '3' already stands for 3/4.
    switch (AKey) {
    case '2': return 0;
    case '3': return 1;
    case '4': return 2;
    case '6': return 4;
    case '9': return 5;
    default: return -1;
    }
}

// The keypad side plays the melody on channel 0, the main keyboard on channel 1; the
// Left arrow of the keypad side is a rest.
constexpr int SpeedEntry_ChannelKeypad = 0;
constexpr int SpeedEntry_ChannelMain = 1;
constexpr int SpeedEntry_Velocity = 100;
// Zero-based MIDI program numbers, as a program change carries them; 68 is therefore number 69 in
// a table that counts from one.
constexpr int SpeedEntry_VoicePiano = 0;
constexpr int SpeedEntry_VoiceOboe = 68;

} // namespace

// The text describes keys that QuavixOtherKey and QuavixSoundKeyDown handle (Enter, Esc, space,
// Left arrow), so a change to one of those keys must be made here too.
QStringList SpeedEntry_HelpLines()
{
    return {
        QStringLiteral("SpeedEntry功能简要说明："),
        QString(),
        QStringLiteral("1. 总起来说，此功能是通过电脑琴的演奏方式来输入乐谱。当演奏完毕，自动出谱。"),
        QStringLiteral("2. 在标准模式下操作。将光标定位到要插入乐谱的位置，然后按下快捷键Ctrl+F12或者主菜单-->工具-->SpeedEntry。将会弹出SpeedEntry对话框。"),
        QStringLiteral("3. 一般使用默认设定，无需修改，直接点击Start按钮或者按下回车键，就进入了“演奏录音”状态。"),
        QStringLiteral("4. 此时右手在数字小键盘上弹奏，音符的键位与标准模式下输入音符的键位相同；左手敲空格键打拍子，拍子不可遗漏，但快慢可以不均匀。"),
        QStringLiteral("5. 演奏完毕，再次点击Start按钮或者按下回车键就可以退出“演奏录音”状态。此时在SpeedEntry窗口当中将会自动出现识别出来的乐谱预览。点击Exit按钮或者按下Esc键退出SpeedEntry窗口并且将识别出的乐谱插入到了光标位置处。"),
        QStringLiteral("6. 演奏过程当中仅能识别单音，无法识别和弦。所以，按下一个音之后，可以立即松开按键。左方向键用作休止。"),
        QStringLiteral("7. 务必注意一定要用左手敲空格打拍子. 至少要有3次空格击拍. 第一个空格击拍之前的音全部忽略. 并且总是假设第一次空格击拍始于小节的第一拍."),
        QStringLiteral("8. 默认是无声的！勾选“Sound”即可发音(注意：发音有延迟，将会严重影响演奏)."),
    };
}

TVyx4FormSpeedEntryByPlay::TVyx4FormSpeedEntryByPlay(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormSpeedEntryByPlay"));
    setWindowTitle(QStringLiteral("SpeedEntry"));
    setFixedSize(560, 330);
    // The frame's buttons have no place here: START and EXIT drive the window.
    btnOK->hide();
    btnRemove->hide();
    btnCancel->hide();

    // A push button in a dialog is an auto-default button that Enter can press, and a focused one
    // is clicked by the space bar. Both keys are needed for playing, so the buttons take neither
    // the default role nor the focus.
    const auto makeButton = [this](const char *AName, const QString &ACaption, int ATop) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        b->setGeometry(10, ATop, 90, 30);
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    sbtnStart = makeButton("sbtnStart", QStringLiteral("START"), 10);
    // The checked state mirrors bStart. The toggled signal leads to sbtnStartClick, which reads
    // the new state to decide between start and stop.
    sbtnStart->setCheckable(true);
    btnExit = makeButton("btnExit", QStringLiteral("EXIT"), 48);
    sbtnHelp = makeButton("sbtnHelp", QStringLiteral("Help"), 86);
    cbSound = new QCheckBox(QStringLiteral("Sound"), this);
    cbSound->setObjectName(QStringLiteral("cbSound"));
    cbSound->setGeometry(14, 124, 86, 24);
    cbSound->setFocusPolicy(Qt::NoFocus);

    rdgMeter = new KvRadioGroup(QStringLiteral("rdgMeter"), QStringLiteral("Meter"), this);
    // The order must match SpeedEntry_Meters, since the item index is used directly as the row of
    // that table.
    rdgMeter->SetItems({QStringLiteral("2/4"), QStringLiteral("3/4"), QStringLiteral("4/4"), QStringLiteral("3/8"),
                        QStringLiteral("6/8"), QStringLiteral("9/8")},
                       3);
    rdgMeter->setGeometry(112, 6, 230, 74);
    rdgBeatsPerTap = new KvRadioGroup(QStringLiteral("rdgBeatsPerTap"), QStringLiteral("Beats Per Tap"), this);
    rdgBeatsPerTap->SetItems({QStringLiteral("One"), QStringLiteral("Half")}, 2);
    rdgBeatsPerTap->setGeometry(112, 86, 230, 50);
    rdgResolution = new KvRadioGroup(QStringLiteral("rdgResolution"), QStringLiteral("Resolution"), this);
    // The order must match TResolutionMode, because the item index is cast to that type.
    rdgResolution->SetItems({QStringLiteral("Auto"), QStringLiteral("8th"), QStringLiteral("16th"), QStringLiteral("32th")},
                            2);
    rdgResolution->setGeometry(350, 6, 200, 74);
    // The radio buttons must not hold the focus either, or the space bar and the arrow keys would
    // change a choice instead of reaching the piano.
    for (KvRadioGroup *g : {rdgMeter, rdgBeatsPerTap, rdgResolution})
        for (QAbstractButton *b : g->Buttons()->buttons())
            b->setFocusPolicy(Qt::NoFocus);

    auto *lblPreview = new QLabel(QStringLiteral("Preview:"), this);
    lblPreview->setGeometry(10, 160, 100, 20);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 540, 90, this);
    imgPreview->move(10, 182);
    lblABCText = new QLabel(this);
    lblABCText->setObjectName(QStringLiteral("lblABCText"));
    lblABCText->setGeometry(10, 276, 540, 48);
    // ABC text may contain < and >, which a label left to detect the format could take for rich
    // text. The label also holds the result itself: GetInfoFromHMI reads it back from here.
    lblABCText->setTextFormat(Qt::PlainText);
    lblABCText->setWordWrap(true);
    lblABCText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblABCText->setTextInteractionFlags(Qt::TextSelectableByMouse);

    connect(sbtnStart, &QPushButton::toggled, this, [this](bool) { sbtnStartClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    connect(sbtnHelp, &QPushButton::clicked, this, [this] { sbtnHelpClick(); });
    connect(rdgMeter, &KvRadioGroup::ItemIndexChanged, this, [this](int) { rdgMeterClick(); });

    // The callbacks capture this window. The piano is only wired up here; FormActivate switches it
    // on once the window is shown or active.
    MyQuavixKey = std::make_unique<TQuavixKey>();
    MyQuavixKey->OnSoundKeyDown = [this](int32_t ANote, uint16_t AKey, bool bLeft, int32_t, int32_t) {
        QuavixSoundKeyDown(ANote, AKey, bLeft);
    };
    MyQuavixKey->OnSoundKeyUp = [this](int32_t ANote, uint16_t AKey, bool bLeft, int32_t, int32_t) {
        QuavixSoundKeyUp(ANote, AKey, bLeft);
    };
    MyQuavixKey->OnOtherKey = [this](uint16_t AKey) { QuavixOtherKey(AKey); };
    SetRecordMode(rmManualTap);
    ShowText(QString());
}

// StopRecording uses the button, the groups and the preview. They still exist at this point, as Qt
// deletes child widgets in the base class destructor, after this body.
TVyx4FormSpeedEntryByPlay::~TVyx4FormSpeedEntryByPlay()
{
    // A recording cut short by the window's end leaves the clock as it found it.
    if (bStart)
        StopRecording();
    SetPianoEnabled(false);
}

bool TVyx4FormSpeedEntryByPlay::Execute(TrecVyx4Info_SpeedEntryByPlay &AInfo)
{
    return KvModalForm::ExecuteWithoutEditType<TVyx4FormSpeedEntryByPlay>(AInfo);
}

void TVyx4FormSpeedEntryByPlay::SetHMIFromInfo(const TrecVyx4Info_SpeedEntryByPlay &AInfo)
{
    // At the top of the screen, out of the way of the score.
    move(x(), 0);
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgMeter->Buttons(), SpeedEntry_MeterItem(AInfo.Meter));
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgBeatsPerTap->Buttons(), AInfo.bHalfBeatPerTap ? 1 : 0);
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgResolution->Buttons(), int(AInfo.Resoluation));
    // Kept for two uses: ChosenMeter falls back to it when no listed meter is selected, and
    // StopRecording compares with it to decide whether the text needs a meter field.
    FInitMeter = AInfo.Meter;
}

void TVyx4FormSpeedEntryByPlay::GetInfoFromHMI(TrecVyx4Info_SpeedEntryByPlay &AInfo)
{
    AInfo.Meter = ChosenMeter();
    AInfo.bHalfBeatPerTap = rdgBeatsPerTap->ItemIndex() == 1;
    const int resolution = rdgResolution->ItemIndex();
    // The range check comes before the cast, so an index of -1, with nothing selected, becomes
    // rmAuto and not an invalid enum value.
    AInfo.Resoluation = resolution >= 0 && resolution <= int(rm32th) ? TResolutionMode(resolution) : rmAuto;
    AInfo.ABCText = lblABCText->text();
}

TrecVyx4Meter TVyx4FormSpeedEntryByPlay::ChosenMeter() const
{
    const int item = rdgMeter->ItemIndex();
    if (item < 0 || item >= 6)
        return FInitMeter;
    return TrecVyx4Meter::Create(SpeedEntry_Meters[item][0], SpeedEntry_Meters[item][1]);
}

void TVyx4FormSpeedEntryByPlay::SetRecordMode(TRecordMode AValue)
{
    // The mode is fixed for the length of a recording, so a call in the middle of one changes
    // nothing.
    if (bStart)
        return;
    FRecordMode = AValue;
    MidiRecordEventBuffer().RecordMode = AValue;
    // Silences a metronome that already exists. One created later gets the same setting in
    // StartRecording.
    if (TMetronome *m = Metronome().get())
        m->NoSound = AValue == rmManualTap;
}

void TVyx4FormSpeedEntryByPlay::SetbPianoVoice(bool AValue)
{
    FbPianoVoice = AValue;
    // Only the keypad side's channel changes its voice; the main keyboard's channel keeps the
    // program it has.
    if (TVyx4Melody *melody = Melody().get())
        melody->ChangeProgram(SpeedEntry_ChannelKeypad, AValue ? SpeedEntry_VoicePiano : SpeedEntry_VoiceOboe);
}

void TVyx4FormSpeedEntryByPlay::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    // Enter and Esc of the frame would close the window behind the recording's back.
    (void)AKey;
    (void)AShift;
}

void TVyx4FormSpeedEntryByPlay::keyPressEvent(QKeyEvent *AEvent)
{
    // The dialog's own Enter and Esc must not act; the piano hands the window its keys.
    AEvent->ignore();
}

// ---------------------------------------------------------------------------------
// Activation

bool TVyx4FormSpeedEntryByPlay::event(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::WindowActivate)
        FormActivate();
    else if (AEvent->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return KvModalForm::event(AEvent);
}

void TVyx4FormSpeedEntryByPlay::showEvent(QShowEvent *AEvent)
{
    KvModalForm::showEvent(AEvent);
    // Shown is as good as active: a window system without activation still plays.
    FormActivate();
}

void TVyx4FormSpeedEntryByPlay::hideEvent(QHideEvent *AEvent)
{
    // The recording is ended while the window still has its settings, and only then is the piano
    // switched off.
    if (bStart)
        StopRecording();
    SetPianoEnabled(false);
    KvModalForm::hideEvent(AEvent);
}

void TVyx4FormSpeedEntryByPlay::FormActivate()
{
    // Showing the window and activating it both lead here, so the second call must not clear the
    // key states again while keys may be down.
    if (FQuavixKeyEnabled)
        return;
    TQuavixKey::KeyStatus_Clear_All();
    SetPianoEnabled(true);
}

void TVyx4FormSpeedEntryByPlay::FormDeactivate()
{
    // Losing activation ends the recording and so produces its text, just as the START button
    // would.
    if (bStart)
        StopRecording();
}

void TVyx4FormSpeedEntryByPlay::SetPianoEnabled(bool AValue)
{
    FQuavixKeyEnabled = AValue;
    if (MyQuavixKey)
        MyQuavixKey->SetEnabled(AValue);
}

// ---------------------------------------------------------------------------------
// Recording

void TVyx4FormSpeedEntryByPlay::SetGroupsEnabled(bool AValue)
{
    // Locks the settings because StopRecording asks ChosenMeter again: the meter written into the
    // text has to be the one the metronome and the buffer received at the start. EXIT is locked as
    // well, which leaves Esc as the key that stops and closes in one step.
    rdgMeter->setEnabled(AValue);
    rdgBeatsPerTap->setEnabled(AValue);
    rdgResolution->setEnabled(AValue);
    btnExit->setEnabled(AValue);
}

void TVyx4FormSpeedEntryByPlay::StartRecording()
{
    if (bStart)
        return;
    bStart = true;
    {
        // When F12 or Enter starts the recording, the button is still up. Without the blocker,
        // checking it would emit toggled and enter StartRecording a second time.
        const QSignalBlocker block(sbtnStart);
        sbtnStart->setChecked(true);
    }
    // The metronome is shared and may exist already, in which case it is used with the callbacks
    // it has.
    if (!Metronome()) {
        Metronome() = std::make_unique<TMetronome>();
        if (TVyx4Melody *melody = Melody().get()) {
            Metronome()->Proc_MetronomeNoteOn = [melody](int32_t ACh, int32_t ANote, int32_t AVel) {
                melody->NoteOn(ACh, ANote, AVel);
            };
            Metronome()->Proc_MetronomeNoteOff = [melody](int32_t ACh, int32_t ANote) { melody->NoteOff(ACh, ANote); };
        }
    }
    TMetronome *m = Metronome().get();
    if (!m)
        return;
    m->NoSound = FRecordMode == rmManualTap;
    const TrecVyx4Meter meter = ChosenMeter();
    m->SetTact(meter.ToTact());
    TrecMidiRecordEventBuffer &recorder = MidiRecordEventBuffer();
    // The reset comes first, so that it drops the previous recording and cannot overwrite the
    // settings assigned below.
    recorder.SetToDefault();
    recorder.RecordMode = FRecordMode;
    recorder.InitTempo = m->Tempo();
    recorder.InitMeter_FenZi = meter.FenZi;
    recorder.InitMeter_FenMu = meter.FenMu;
    recorder.bHalfBeatPerTap = rdgBeatsPerTap->ItemIndex() == 1;
    const int resolution = rdgResolution->ItemIndex();
    recorder.ResolutionMode = resolution >= 0 && resolution <= int(rm32th) ? TResolutionMode(resolution) : rmAuto;
    // Start() is read before the metronome is switched on. If the clock was already running this
    // becomes false, and StopRecording then skips SetStart(false).
    FClockStartedHere = !m->Start();
    m->SetMetronomeOn(true);
    SetGroupsEnabled(false);
}

void TVyx4FormSpeedEntryByPlay::StopRecording()
{
    TMetronome *m = Metronome().get();
    // Covers a call with no recording running, or with the metronome gone: there is nothing to
    // process, so only the button and the groups are put back.
    if (!bStart || !m) {
        bStart = false;
        const QSignalBlocker block(sbtnStart);
        sbtnStart->setChecked(false);
        SetGroupsEnabled(true);
        return;
    }
    {
        // bStart is still true here. Without the blocker, a stop by key would emit toggled, and
        // sbtnStartClick would run the whole stop once more inside this one.
        const QSignalBlocker block(sbtnStart);
        sbtnStart->setChecked(false);
    }
    TrecMidiRecordEventBuffer &recorder = MidiRecordEventBuffer();
    // The end event needs the current measure and time, so it is added before the metronome and
    // its clock are stopped.
    recorder.AddEvent_End(m->MeasureEscaped(), m->TimeEscaped());
    m->SetMetronomeOn(false);
    if (FClockStartedHere)
        m->SetStart(false);
    FClockStartedHere = false;
    recorder.Process();
    QString text;
    recorder.NoteArray_ToString(text);
    const TrecVyx4Meter meter = ChosenMeter();
    // A meter field is put in front only when the meter differs from the one at opening: opened
    // with 4/4 and played in 3/4, the text begins with the 3/4 field; played in 4/4, it holds the
    // notes alone.
    if (!meter.Equal(FInitMeter))
        text = QStringLiteral(" ") + meter.ToABCString(false) + QStringLiteral(" ") + text;
    ShowText(text);
    SetGroupsEnabled(true);
    bStart = false;
}

void TVyx4FormSpeedEntryByPlay::ShowText(const QString &AText)
{
    lblABCText->setText(AText);
    // The old picture is wiped first, so a blank text leaves an empty preview instead of the
    // previous score.
    imgPreview->Image.fill(0xFFFFFFFF);
    if (!AText.trimmed().isEmpty())
        HMI_DrawScoreSnippetToImage(&imgPreview->Image, AText, QString(), false, nssNormal, true, 1.0f);
    imgPreview->Changed();
}

// ---------------------------------------------------------------------------------
// The piano's keys

void TVyx4FormSpeedEntryByPlay::QuavixSoundKeyDown(int32_t ANoteIndex, uint16_t AKey, bool bAtLeftKB)
{
    // Digits choose a meter only before a recording. The key is not used up by this and goes on to
    // sound below if Sound is checked.
    if (!bStart && bAtLeftKB) {
        const int item = SpeedEntry_MeterItemOfDigit(AKey);
        if (item >= 0)
            rdgMeter->SetItemIndex(item);
    }
    const int channel = bAtLeftKB ? SpeedEntry_ChannelMain : SpeedEntry_ChannelKeypad;
    // Note 0 stands for a rest: it is recorded like a note, but the test for note > 0 keeps it
    // from sounding.
    const int note = !bAtLeftKB && AKey == QuavixKeyCode::ArrowLeft ? 0 : ANoteIndex;
    TVyx4Melody *melody = Melody().get();
    if (melody && cbSound->isChecked() && note > 0)
        melody->NoteOn(channel, note, SpeedEntry_Velocity);
    TMetronome *m = Metronome().get();
    // Recording does not depend on the Sound box, so silent playing is captured too; it does need
    // a melody object and a metronome.
    if (bStart && melody && m)
        MidiRecordEventBuffer().AddEvent_NoteOn(channel, note, SpeedEntry_Velocity, m->MeasureEscaped(),
                                                m->TimeEscaped());
}

void TVyx4FormSpeedEntryByPlay::QuavixSoundKeyUp(int32_t ANoteIndex, uint16_t AKey, bool bAtLeftKB)
{
    // Channel and note are worked out exactly as in QuavixSoundKeyDown, so that each release
    // carries the same pair as its press. A change to one method must be made in both.
    const int channel = bAtLeftKB ? SpeedEntry_ChannelMain : SpeedEntry_ChannelKeypad;
    // The rest's key ends the rest it started.
    const int note = !bAtLeftKB && AKey == QuavixKeyCode::ArrowLeft ? 0 : ANoteIndex;
    TVyx4Melody *melody = Melody().get();
    if (melody && cbSound->isChecked() && note > 0)
        melody->NoteOff(channel, note);
    TMetronome *m = Metronome().get();
    if (bStart && melody && m)
        MidiRecordEventBuffer().AddEvent_NoteOff(channel, note, m->MeasureEscaped(), m->TimeEscaped());
}

void TVyx4FormSpeedEntryByPlay::QuavixOtherKey(uint16_t AKey)
{
    switch (AKey) {
    case plat::shell::vk::VK_ESCAPE:
        // The recording is stopped before the window closes, so its text is in the label when the
        // result is collected. Esc accepts, as EXIT does.
        if (bStart)
            StopRecording();
        done(QDialog::Accepted);
        break;
    case plat::shell::vk::VK_F12:
    case QuavixKeyCode::MainEnter:
        if (bStart)
            StopRecording();
        else
            StartRecording();
        break;
    case QuavixKeyCode::Tab:
        SetbPianoVoice(!FbPianoVoice);
        break;
    // A tap stores only its time, without a measure. Outside a recording the space bar does
    // nothing.
    case QuavixKeyCode::Space:
        if (bStart)
            if (TMetronome *m = Metronome().get())
                MidiRecordEventBuffer().AddEvent_ManualTap(m->TimeEscaped());
        break;
    default:
        break;
    }
}

void TVyx4FormSpeedEntryByPlay::rdgMeterClick()
{
    // Passes the new meter on at once if a metronome exists; otherwise StartRecording sets it on
    // the one it creates.
    if (TMetronome *m = Metronome().get())
        m->SetTact(ChosenMeter().ToTact());
}

void TVyx4FormSpeedEntryByPlay::sbtnStartClick()
{
    if (sbtnStart->isChecked())
        StartRecording();
    else
        StopRecording();
}

void TVyx4FormSpeedEntryByPlay::btnExitClick()
{
    if (bStart)
        StopRecording();
    done(QDialog::Accepted);
}

void TVyx4FormSpeedEntryByPlay::sbtnHelpClick()
{
    // The piano would take the keys the message box needs.
    const bool bEnabled = FQuavixKeyEnabled;
    SetPianoEnabled(false);
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(windowTitle(), SpeedEntry_HelpLines());
    // Restores the earlier state, so a piano that was off before the help stays off.
    if (bEnabled)
        SetPianoEnabled(true);
}
