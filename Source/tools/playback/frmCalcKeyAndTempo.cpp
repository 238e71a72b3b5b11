/*
 * Lets the user find a key by playing notes and a tempo by tapping, then writes either into the
 * title through the dialog host. Notes come from mouse clicks on the drawn keyboard or from the
 * TQuavixKey callbacks, and both end in SoundKey and ReleaseKey. Key indices count semitones from
 * the keyboard's left end; adding 48 and the transposition gives the MIDI note. The slider owns
 * the transposition: whatever changes it sets the slider, whose change signal updates FTranspose
 * and the label. Key handling is switched on by showing or activating the window, and off by
 * hiding it and while the help is up.
 */
#include "tools/playback/frmCalcKeyAndTempo.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "gui/KvDialogHost.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"
#include "playback/MyUtils.QuavixKey.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

using namespace plat::shell::vk;

namespace {

namespace CalcKeyAndTempoKb = CalcKeyAndTempoKeyboard;

// The semitones of a white key above its octave's C, by its place in the octave.
constexpr int CalcKeyAndTempo_WhiteSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
// The semitones of the degrees F1 to F7 name.
constexpr int CalcKeyAndTempo_DegreeSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
// Key index 0 sounds this note before the transposition.
constexpr int32_t CalcKeyAndTempo_LowestNote = 48;
constexpr int CalcKeyAndTempo_Velocity = 100;

// Taps closer than this, or further apart, start the measurement anew.
constexpr uint32_t CalcKeyAndTempo_TapMin = 200;
// At 60000 ms a minute the two limits stand for 300 and 30 beats a minute; an interval exactly on
// either limit is rejected too.
constexpr uint32_t CalcKeyAndTempo_TapMax = 2000;

// The white key left of a key index, and whether the white key has a black key right of it.
int CalcKeyAndTempo_WhiteOf(int32_t AKeyIndex)
{
    // Takes the last white key not above the semitone, so a black key yields the white key to its
    // left: index 15 has semitone 3, which gives place 1, and 1 * 7 + 1 = 8. The index must not be
    // negative.
    const int semitone = AKeyIndex % 12;
    int w = 0;
    for (int i = 0; i < 7; ++i)
        if (CalcKeyAndTempo_WhiteSemitones[i] <= semitone)
            w = i;
    return (AKeyIndex / 12) * 7 + w;
}

bool CalcKeyAndTempo_HasBlackRight(int AWhite)
{
    // The top C closes the keyboard: no black key past it.
    if (AWhite >= CalcKeyAndTempoKb::WhiteKeyCount - 1)
        return false;
    const int inOctave = AWhite % 7;
    return inOctave != 2 && inOctave != 6; // E and B
}

} // namespace

int32_t CalcKeyAndTempo_KeyIndexAt(int AX, int AY)
{
    if (AX < 0 || AX >= CalcKeyAndTempoKb::Width || AY < 0 || AY >= CalcKeyAndTempoKb::Height)
        return -1;
    const int w = AX / CalcKeyAndTempoKb::WhiteKeyWidth;
    // Seven white keys span the 12 semitones of an octave, so base is the index of the C that
    // starts it.
    const int base = (AX / (7 * CalcKeyAndTempoKb::WhiteKeyWidth)) * 12;
    const bool bUpper = AY < CalcKeyAndTempoKb::BlackKeyHeight;
    // BlackKeyLeft counts from the left edge of the white key before the black one. The black
    // key's right end less one white key's width is therefore how far it reaches into the next
    // white key.
    const bool bLeftZone = bUpper && AX < w * CalcKeyAndTempoKb::WhiteKeyWidth + (CalcKeyAndTempoKb::BlackKeyLeft + CalcKeyAndTempoKb::BlackKeyWidth - CalcKeyAndTempoKb::WhiteKeyWidth);
    const bool bRightZone = bUpper && AX > w * CalcKeyAndTempoKb::WhiteKeyWidth + CalcKeyAndTempoKb::BlackKeyLeft;
    const int inOctave = w % 7;
    // For the second white key, D, this is 2; its right zone then gives 3 and its left zone 1.
    const int white = base + CalcKeyAndTempo_WhiteSemitones[inOctave];
    // A black key stands over the right zone of C, D, F, G, A and the left zone of the
    // white key after each.
    if (bRightZone && CalcKeyAndTempo_HasBlackRight(w))
        return white + 1;
    // C and F have no black key on their left, so their upper left part belongs to themselves.
    if (bLeftZone && inOctave != 0 && inOctave != 3)
        return white - 1;
    return white;
}

bool CalcKeyAndTempo_IsBlackKey(int32_t AKeyIndex)
{
    // Adding 12 after the first remainder brings negative values into 0 to 11: -2 becomes 10, a
    // black key.
    const int s = ((AKeyIndex % 12) + 12) % 12;
    return s == 1 || s == 3 || s == 6 || s == 8 || s == 10;
}

QString CalcKeyAndTempo_NoteName(int32_t ANote)
{
    static const char *const names[12] = {"C", "#C(bD)", "D", "#D(bE)", "E", "F",
                                          "#F(bG)", "G", "#G(bA)", "A", "#A(bB)", "B"};
    return QString::fromLatin1(names[((ANote % 12) + 12) % 12]);
}

QString CalcKeyAndTempo_OctaveName(int32_t ANote)
{
    static const char16_t *const names[8] = {u"大字三组", u"大字二组", u"大字一组", u"大字组",
                                             u"小字组",   u"小字一组", u"小字二组", u"小字三组"};
    // Note 60 gives 5, 小字一组. Division truncates towards zero, so -5 would give octave 0, hence the
    // separate test of the sign. Notes from 96 up get an empty name.
    const int32_t octave = ANote / 12;
    if (ANote < 0 || octave > 7)
        return {};
    return QString::fromUtf16(names[octave]);
}

QStringList CalcKeyAndTempo_HelpLines()
{
    return {
        QStringLiteral("测调要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 可以当做电脑琴一样演奏并发音，左侧大键盘和右侧小键盘均可，键位安排同乐谱录入时。"),
        QString(),
        QStringLiteral("(2) 也可鼠标点击琴键发音，并显示出相应的音名来。"),
        QString(),
        QStringLiteral("(3) 使用上下方向键调整移调数值。移调之后，无论鼠标还是按键的发音都将移调."),
        QString(),
        QStringLiteral("(4) 鼠标点击某个琴键发音后,如果觉得这个音应当是唱名2，那么就按下F2; 如果觉得是唱名3, 就按下F3……依此类推;之后，将会自动调整移调数值."),
        QString(),
        QStringLiteral("(5) 按F8将移调数值复归为0."),
        QStringLiteral("(6) 按F9设置调号(将移调数值对应的调号插入到标题当中)."),
        QStringLiteral("(7) 按F10设置速度(将当前的速度插入到标题当中."),
        QString(),
        QStringLiteral("(5) 点击“设置调号”按钮即可将当前移调数值对应的调号插入或者修改到标题当中。"),
        QString(),
        QString(),
        QString(),
        QStringLiteral("测速要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 按照节拍连续敲空格键(或者鼠标点击相应按钮)，将会显示出相应的速度来。"),
        QStringLiteral("(2) 点击“设置速度”按钮即可将当前速度数值插入或者修改到标题当中。"),
    };
}

TVyx4FormCalcKeyAndTempo::TVyx4FormCalcKeyAndTempo(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormCalcKeyAndTempo"));
    setWindowTitle(QStringLiteral("测调和测速"));
    setFixedSize(730, 400);
    btnRemove->hide();
    btnCancel->hide();

    gbKey = new QGroupBox(QStringLiteral("测调"), this);
    gbKey->setObjectName(QStringLiteral("gbKey"));
    gbKey->setGeometry(8, 4, 714, 200);
    imgKeyboard = new KvPictureBox(QStringLiteral("imgKeyboard"), CalcKeyAndTempoKb::Width, CalcKeyAndTempoKb::Height, gbKey);
    imgKeyboard->move(9, 22);
    // The picture has no mouse handling for the piano; its presses and releases are caught in
    // eventFilter.
    imgKeyboard->installEventFilter(this);
    lblNoteName = new QLabel(QStringLiteral("音名：---"), gbKey);
    lblNoteName->setObjectName(QStringLiteral("lblNoteName"));
    lblNoteName->setGeometry(10, 140, 220, 22);
    lblTranspose = new QLabel(QStringLiteral("移调：0(C)"), gbKey);
    lblTranspose->setObjectName(QStringLiteral("lblTranspose"));
    lblTranspose->setGeometry(10, 166, 160, 22);
    trkTranspose = new QSlider(Qt::Horizontal, gbKey);
    trkTranspose->setObjectName(QStringLiteral("trkTranspose"));
    // QSlider clamps to this range, so the code that steps or computes a transposition needs no
    // limit check of its own.
    trkTranspose->setRange(-12, 12);
    trkTranspose->setValue(0);
    trkTranspose->setTickPosition(QSlider::TicksBelow);
    trkTranspose->setTickInterval(1);
    trkTranspose->setGeometry(240, 140, 300, 40);
    trkTranspose->setFocusPolicy(Qt::NoFocus);
    btnResetTranspose = new QPushButton(QStringLiteral("复归移调"), gbKey);
    btnResetTranspose->setObjectName(QStringLiteral("btnResetTranspose"));
    btnResetTranspose->setGeometry(560, 146, 90, 26);

    gbTempo = new QGroupBox(QStringLiteral("测速"), this);
    gbTempo->setObjectName(QStringLiteral("gbTempo"));
    gbTempo->setGeometry(8, 210, 714, 140);
    lblTempo = new QLabel(QStringLiteral("速度(拍/分): ---"), gbTempo);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    lblTempo->setGeometry(10, 24, 400, 30);
    QFont big = lblTempo->font();
    big.setPixelSize(20);
    big.setBold(true);
    lblTempo->setFont(big);
    sbtnClickMe = new QPushButton(QStringLiteral("按照节拍敲空格键或者鼠标点击我！"), gbTempo);
    sbtnClickMe->setObjectName(QStringLiteral("sbtnClickMe"));
    sbtnClickMe->setGeometry(10, 60, 694, 68);

    btnInsertKey = new QPushButton(QStringLiteral("设置调号"), this);
    btnInsertKey->setObjectName(QStringLiteral("btnInsertKey"));
    btnInsertTempo = new QPushButton(QStringLiteral("设置速度"), this);
    btnInsertTempo->setObjectName(QStringLiteral("btnInsertTempo"));
    btnHelp = new QPushButton(QStringLiteral("帮助"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    int x = 8;
    for (QPushButton *b : {btnInsertKey, btnInsertTempo, btnHelp}) {
        b->setGeometry(x, 362, 90, 26);
        x += 98;
    }
    PlaceButtons(722, 362);
    // Without focus or default status, these buttons cannot take Space or Enter, which the dialog
    // uses for tapping and closing.
    for (QPushButton *b : {btnInsertKey, btnInsertTempo, btnHelp, btnResetTranspose, sbtnClickMe}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    connect(trkTranspose, &QSlider::valueChanged, this, [this](int) { trkTransposeChange(); });
    connect(btnResetTranspose, &QPushButton::clicked, this, [this] { trkTranspose->setValue(0); });
    connect(btnInsertKey, &QPushButton::clicked, this, [this] { InsertKey(); });
    connect(btnInsertTempo, &QPushButton::clicked, this, [this] { InsertTempo(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    // pressed, not clicked: the beat is timed when the button goes down, not when it is let go.
    connect(sbtnClickMe, &QPushButton::pressed, this, [this] { TempoTap(); });

    MyQuavixKey = std::make_unique<TQuavixKey>();
    // The callbacks capture this, so they must not run once the form is gone. The row number
    // passed here arrives in the handlers as AKeyIndex.
    MyQuavixKey->OnSoundKeyDown = [this](int32_t ANote, uint16_t, bool bLeft, int32_t ARow, int32_t) {
        QuavixSoundKeyDown(ANote, bLeft, ARow);
    };
    MyQuavixKey->OnSoundKeyUp = [this](int32_t, uint16_t, bool bLeft, int32_t ARow, int32_t) {
        QuavixSoundKeyUp(bLeft, ARow);
    };
    MyQuavixKey->OnOtherKey = [this](uint16_t AKey) { QuavixOtherKey(AKey); };
    DrawKeyboard(-1);
}

// The body runs before the members are destroyed, so key handling is off while the widgets the
// callbacks use still exist.
TVyx4FormCalcKeyAndTempo::~TVyx4FormCalcKeyAndTempo() { SetPianoEnabled(false); }

bool TVyx4FormCalcKeyAndTempo::Execute(TrecVyx4FormInfo_CalcKeyAndTempo &AInfo)
{
    return KvModalForm::ExecuteWithoutEditType<TVyx4FormCalcKeyAndTempo>(AInfo);
}

void TVyx4FormCalcKeyAndTempo::SetHMIFromInfo(const TrecVyx4FormInfo_CalcKeyAndTempo &AInfo)
{
    // The record is neither read nor changed: the dialog writes through its buttons.
    (void)AInfo;
    DrawKeyboard(-1);
}

void TVyx4FormCalcKeyAndTempo::GetInfoFromHMI(TrecVyx4FormInfo_CalcKeyAndTempo &AInfo) { (void)AInfo; }

// ---------------------------------------------------------------------------------
// Activation and the piano

bool TVyx4FormCalcKeyAndTempo::event(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::WindowActivate)
        FormActivate();
    return KvModalForm::event(AEvent);
}

void TVyx4FormCalcKeyAndTempo::showEvent(QShowEvent *AEvent)
{
    KvModalForm::showEvent(AEvent);
    FormActivate();
}

void TVyx4FormCalcKeyAndTempo::hideEvent(QHideEvent *AEvent)
{
    // Silences a note still held, since its release would no longer reach the form once key
    // handling is off.
    ReleaseKey();
    SetPianoEnabled(false);
    KvModalForm::hideEvent(AEvent);
}

void TVyx4FormCalcKeyAndTempo::FormActivate()
{
    // Showing the window and activating it both lead here; only the first call after a switch-off
    // does the work, so a later activation does not clear the key status in the middle of playing.
    if (FQuavixKeyEnabled)
        return;
    TQuavixKey::KeyStatus_Clear_All();
    SetPianoEnabled(true);
}

void TVyx4FormCalcKeyAndTempo::SetPianoEnabled(bool AValue)
{
    FQuavixKeyEnabled = AValue;
    if (MyQuavixKey)
        MyQuavixKey->SetEnabled(AValue);
}

void TVyx4FormCalcKeyAndTempo::QuavixSoundKeyDown(int32_t ANoteIndex, bool bAtLeftKB, int32_t AKeyIndex)
{
    // The arrows of the keypad side step the transposition.
    if (!bAtLeftKB && AKeyIndex >= 0 && AKeyIndex <= 3) {
        // Rows 0 and 1 step down by one semitone, rows 2 and 3 up.
        trkTranspose->setValue(trkTranspose->value() + (AKeyIndex <= 1 ? -1 : 1));
        return;
    }
    // Takes off the 48 that SoundKey adds again with the transposition: note 60 is key 12, which
    // sounds as 62 when transposed by 2. FSoundingNoteIndex_ByMouse stays untouched, so F1 to F7
    // refer to the last key clicked with the mouse.
    SoundKey(ANoteIndex - CalcKeyAndTempo_LowestNote);
}

void TVyx4FormCalcKeyAndTempo::QuavixSoundKeyUp(bool bAtLeftKB, int32_t AKeyIndex)
{
    // The arrow rows started no sound, so letting one go must not silence a note that is being
    // held.
    if (!bAtLeftKB && AKeyIndex >= 0 && AKeyIndex <= 3)
        return;
    ReleaseKey();
}

void TVyx4FormCalcKeyAndTempo::QuavixOtherKey(uint16_t AKey)
{
    // Finds the transposition that makes the last clicked note the chosen degree. If D sounded as
    // note 50, F2 gives (50 - 2) % 12 = 0 and F3 gives (50 - 4) % 12 = 10. The stored note already
    // includes the transposition of its click, so the result replaces the slider's value instead
    // of adding to it.
    if (AKey >= VK_F1 && AKey <= VK_F7) {
        if (TVyx4Melody *melody = Melody().get())
            melody->tmpMidiAllNotesOff(false);
        // C++'s remainder keeps the sign of the difference, as the slider expects.
        trkTranspose->setValue((FSoundingNoteIndex_ByMouse - CalcKeyAndTempo_DegreeSemitones[AKey - VK_F1]) % 12);
        return;
    }
    switch (AKey) {
    case VK_ESCAPE:
    case QuavixKeyCode::MainEnter:
        // Escape accepts as well as Enter: the dialog returns no values, so there is nothing to
        // cancel.
        done(QDialog::Accepted);
        break;
    case VK_F8:
        trkTranspose->setValue(0);
        break;
    case VK_F9:
        InsertKey();
        break;
    case VK_F10:
        InsertTempo();
        break;
    case QuavixKeyCode::Space:
        TempoTap();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------
// The keyboard

void TVyx4FormCalcKeyAndTempo::DrawKeyboard(int32_t AMarked)
{
    // Remembered so that ReleaseKey can tell whether a mark has to be wiped off; -1 means none.
    FMarkedKey = AMarked;
    QImage &img = imgKeyboard->Image;
    img.fill(Qt::white);
    {
        // The inner block ends the painter before Changed is called, so the image is no longer
        // being painted on by then.
        QPainter p(&img);
        p.setPen(Qt::black);
        for (int w = 0; w <= CalcKeyAndTempoKb::WhiteKeyCount; ++w) {
            // The loop runs one past the last white key to draw the right border, which is pulled
            // back to the last pixel column.
            const int x = std::min(w * CalcKeyAndTempoKb::WhiteKeyWidth, CalcKeyAndTempoKb::Width - 1);
            p.drawLine(x, 0, x, CalcKeyAndTempoKb::WhiteKeyHeight);
        }
        p.drawLine(0, 0, CalcKeyAndTempoKb::Width - 1, 0);
        p.drawLine(0, CalcKeyAndTempoKb::WhiteKeyHeight, CalcKeyAndTempoKb::Width - 1, CalcKeyAndTempoKb::WhiteKeyHeight);
        // Drawn after the white keys' lines, so that the black keys cover them.
        for (int w = 0; w < CalcKeyAndTempoKb::WhiteKeyCount; ++w)
            if (CalcKeyAndTempo_HasBlackRight(w))
                p.fillRect(w * CalcKeyAndTempoKb::WhiteKeyWidth + CalcKeyAndTempoKb::BlackKeyLeft, 0, CalcKeyAndTempoKb::BlackKeyWidth, CalcKeyAndTempoKb::BlackKeyHeight,
                           Qt::black);
        if (AMarked >= 0 && AMarked < CalcKeyAndTempoKb::KeyCount) {
            // For a black key this is the edge of the white key on its left, the same origin
            // BlackKeyLeft counts from.
            const int left = CalcKeyAndTempo_WhiteOf(AMarked) * CalcKeyAndTempoKb::WhiteKeyWidth;
            if (CalcKeyAndTempo_IsBlackKey(AMarked)) {
                const int centre = left + CalcKeyAndTempoKb::BlackKeyLeft + CalcKeyAndTempoKb::BlackKeyWidth / 2;
                // A QRect made from two points includes both corners, so the mark is 9 by 18
                // pixels.
                p.fillRect(QRect(QPoint(centre - 4, 26), QPoint(centre + 4, 43)), Qt::yellow);
            } else {
                p.fillRect(QRect(QPoint(left + 8, 79), QPoint(left + 16, 96)), Qt::red);
            }
        }
    }
    imgKeyboard->Changed();
}

void TVyx4FormCalcKeyAndTempo::SoundKey(int32_t AKeyIndex)
{
    const int32_t note = AKeyIndex + FTranspose + CalcKeyAndTempo_LowestNote;
    // A note outside the MIDI range 0 to 127 is not sent, yet the key is still marked and named.
    if (TVyx4Melody *melody = Melody().get(); melody && note >= 0 && note <= 127)
        melody->tmpMidiNotesOn({uint8_t(note)}, 0, false, 0, CalcKeyAndTempo_Velocity, -1);
    // Marks the key that was struck, while the label names the note that sounds: key 12 with a
    // transposition of 2 marks a C and shows D.
    DrawKeyboard(AKeyIndex);
    lblNoteName->setText(QStringLiteral("音名：%1 (%2)").arg(CalcKeyAndTempo_NoteName(note), CalcKeyAndTempo_OctaveName(note)));
}

void TVyx4FormCalcKeyAndTempo::ReleaseKey()
{
    // Stops all notes, not just one, so releasing any sounding key also ends others still held.
    if (TVyx4Melody *melody = Melody().get())
        melody->tmpMidiAllNotesOff(false);
    if (FMarkedKey >= 0)
        DrawKeyboard(-1);
    lblNoteName->setText(QStringLiteral("音名：---"));
}

bool TVyx4FormCalcKeyAndTempo::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == imgKeyboard) {
        if (AEvent->type() == QEvent::MouseButtonPress) {
            const QPoint pt = static_cast<QMouseEvent *>(AEvent)->position().toPoint();
            const int32_t key = CalcKeyAndTempo_KeyIndexAt(pt.x(), pt.y());
            // A press beside the keys gives -1 and sounds nothing, but it is still consumed below.
            if (key >= 0) {
                SoundKey(key);
                // Kept after the release, so a degree can be named with F1 to F7 once the note has
                // ended.
                FSoundingNoteIndex_ByMouse = key + FTranspose + CalcKeyAndTempo_LowestNote;
            }
            return true;
        }
        if (AEvent->type() == QEvent::MouseButtonRelease) {
            ReleaseKey();
            return true;
        }
    }
    return KvModalForm::eventFilter(AWatched, AEvent);
}

void TVyx4FormCalcKeyAndTempo::trkTransposeChange()
{
    FTranspose = trkTranspose->value();
    // Adding 60, a multiple of 12, keeps the remainder from going negative without changing the
    // note: -1 gives 59 % 12 = 11, B.
    lblTranspose->setText(
        QStringLiteral("移调：%1 --> %2").arg(FTranspose).arg(CalcKeyAndTempo_NoteName((FTranspose + 60) % 12)));
}

// ---------------------------------------------------------------------------------
// Tempo and the title block

void TVyx4FormCalcKeyAndTempo::TempoTap()
{
    const uint32_t now = plat::GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 gives
    // 512.
    uint32_t dt = now - FAtTickCount_Prev;
    if (dt <= CalcKeyAndTempo_TapMin || dt >= CalcKeyAndTempo_TapMax) {
        FTempo_Instant = 0.0f;
        FTempo_Average = 0.0f;
        lblTempo->setText(QStringLiteral("速度(拍/分)：---"));
        // This tap becomes time zero of a new measurement. FTapCount counts the intervals since
        // then, not the taps, so no tempo appears before the next tap.
        FAtTickCount_Start = now;
        FTapCount = 0;
    } else {
        ++FTapCount;
        if (Ftime_TickCount_Prev > 0) {
            // An interval within a factor of 1.3 of the previous one is smoothed, one part new to
            // four parts old: 550 after 500 gives (550 + 2000) / 5 = 510. A larger jump is taken
            // as it is, so a real change of tempo shows at once.
            const float ratio = float(Ftime_TickCount_Prev) / float(dt);
            if (ratio >= 1.0f / 1.3f && ratio <= 1.3f)
                dt = (dt + 4 * Ftime_TickCount_Prev) / 5;
        }
        FTempo_Instant = 60000.0f / float(dt);
        // The average rests on the raw times, not on the smoothed interval. Adding half the count
        // rounds the division: 1550 ms over 3 intervals gives 1551 / 3 = 517 ms, shown as 116.1.
        const uint32_t perTap = (now + uint32_t(FTapCount / 2) - FAtTickCount_Start) / uint32_t(FTapCount);
        FTempo_Average = perTap > 0 ? 60000.0f / float(perTap) : 0.0f;
        lblTempo->setText(QStringLiteral("速度(拍/分)：%1").arg(double(FTempo_Average), 0, 'f', 1));
        Ftime_TickCount_Prev = dt;
    }
    // Stored after a restart as well, so the next tap is measured from this one.
    FAtTickCount_Prev = now;
}

void TVyx4FormCalcKeyAndTempo::InsertKey()
{
    // Without a dialog host the request is dropped silently, here and in InsertTempo.
    if (KvDialogHost *host = KvGetDialogHost())
        host->EditTitleBlock_ChangeKey(trkTranspose->value());
}

void TVyx4FormCalcKeyAndTempo::InsertTempo()
{
    // Zero means no tempo has been measured since the last restart, and the title is then left
    // alone.
    if (FTempo_Average <= 0.0f)
        return;
    if (KvDialogHost *host = KvGetDialogHost())
        host->EditTitleBlock_ChangeTempo(FTempo_Average);
}

void TVyx4FormCalcKeyAndTempo::btnHelpClick()
{
    // The piano is off while the help is shown, so keys pressed there do not play, and it comes
    // back only if it was on before.
    const bool bEnabled = FQuavixKeyEnabled;
    SetPianoEnabled(false);
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(windowTitle(), CalcKeyAndTempo_HelpLines());
    if (bEnabled)
        SetPianoEnabled(true);
}
