/*
 * Runs the playback window: play, pause, stop, position, speed, voices and the favourites list.
 * The window holds no play state of its own; IsPlaying and IsPaused ask the current model and the
 * metronome, and a 200 ms timer brings the controls in line with the answers. Keys pass through
 * eventFilter to HandleKey, which uses the same handlers as the buttons. A successful start ends
 * in SetupTrackBarAfterStart, while a play that runs out is noticed by the timer and cleared up by
 * Stop. Favourites are read from their file again before an entry is added or removed, then
 * cleaned and written back.
 */
#include "tools/playback/frmPlay.h"

#include "core/Vyx4.Basic.Common.Demo.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/shell/ProgramFolder.h"
#include "playback/MyUtils.Melody.h"
#include "playback/QvMetronome.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"
#include "tools/playback/frmEditPlayOptions.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Pairs a name in the melody voice box with the program by which UpdateHMI_FromVoice recognises
// the group.
struct PlayWindowVoiceGroup
{
    const char *Name;
    int32_t Program;
};
// The row number is both the item of the melody voice box and the group given to
// SetToVoiceGroup2_Melody, so the order must match that method. The table needs at least
// MelodyVoiceGroupCount rows.
constexpr PlayWindowVoiceGroup PlayWindowMelodyGroups[] = {{"钢琴", 0},  {"吉他", 25}, {"提琴", 40}, {"弦乐", 48},
                                                           {"小号", 56}, {"长笛", 73}, {"人声", 52}, {"电子", 62}};

// The favourites after "播放功能": songs of the demo list.
const char *const PlayWindowBuiltInSongs[] = {"播放功能", "康定情歌", "沂蒙山小调", "凤阳花鼓", "绣荷包",
                                              "小白菜",   "孟姜女",   "小河淌水",   "阳关三叠", "牧歌"};

// In seconds, the unit of the position bar: ten for a coarse step, one for a fine step.
constexpr int PlayWindowPageSize = 10;
constexpr int PlayWindowLineSize = 1;

// The window keeps its place between openings.
int PlayWindowLeft = 0;
// Left and top both 0 mean that no place has been stored yet.
int PlayWindowTop = 0;

const char PlayWindowHelpText[] =
    "(1) 快捷键:\n"
    "  a) 空格键切换开始/暂停.\n"
    "  b) Esc停止播放，再按则关闭播放窗口.\n"
    "  c) 左右方向键调整播放位置，细调，每次大约1秒.\n"
    "  d) 上下方向键调整播放位置，粗调，每次大约10秒.\n"
    "  e) Home键跳转到开头，End键跳转到末尾(倒数第10秒).\n"
    "  f) 上下翻页键调整播放速率.\n"
    "  g) 鼠标拖动滚动条，可随时调整播放位置.\n"
    "\n"
    "(2) 可以识别(前)倚音、和弦、锣鼓经、技法符号(顿音、波音、重音、颤音tr)、同音连线、临时声部、反复、换拍、变调(转调)、变速，以及多声部.\n"
    "\n"
    "(4) 普通标题/特殊标题/旋律/标准文字/特殊文字当中的拍号/调号/速度均可被识别！.\n"
    "    特别是：要想规定曲子的初始速度，最简单的方法是在标题当中的“速度表情”进行设置，格式为：{J=100}之类.\n"
    "\n"
    "(5)可以识别各种常见的反复记号。应当可以适应多数场合。支持多声部反复。\n"
    "  a) 无房子情况下的反复的遍数跟歌词段落数量相关；有房子情况下的反复的遍数跟房子内部序号相关.\n"
    "  b) 对于复杂情况(多个DS/DC/DS123、多层嵌套等)将会无法识别.\n"
    "\n"
    "(6)多曲文档：\n"
    "  a) 这里的“曲”是播放意义上说的. 允许一个文档包含多首曲子.\n"
    "  b) 双击某个回车符，弹出对话框，勾选“分节”，点击确定按钮，就会发现此回车符被加上了方框。这样的回车符将会作为曲子之间的分隔。\n"
    "  c) 如果有多曲，播放时仅仅播放光标所在的曲子.\n"
    "  d) 曲子的初始参数是：C调，4/4拍，120拍/分.\n"
    "\n"
    "(7)不识别浮动工具窗口当中的扩展符号.";

// Letters a to z compared without case, every other character as it is.
bool PlayWindowSamePath(const QString &A, const QString &B)
{
    // Equal lengths let one index run over both strings below.
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        QChar a = A[i], b = B[i];
        // Adding 32 turns an ASCII capital into its small letter (65 to 97). Accented capitals are
        // not folded, so they match only themselves.
        if (a >= u'A' && a <= u'Z')
            a = QChar(a.unicode() + 32);
        if (b >= u'A' && b <= u'Z')
            b = QChar(b.unicode() + 32);
        if (a != b)
            return false;
    }
    return true;
}

// Position of the first entry with the same path, or -1. Clean uses it to find duplicates, the add
// and remove commands to find the open document.
qsizetype PlayWindowIndexOf(const QStringList &AList, const QString &APath)
{
    for (qsizetype i = 0; i < AList.size(); ++i)
        if (PlayWindowSamePath(AList[i], APath))
            return i;
    return -1;
}

// Two decimals with a point whatever the locale, so that ShownSpeedRatio can parse the label back.
QString PlayWindowRatioText(float AValue) { return QString::number(double(AValue), 'f', 2); }

// Why the play button rose again without playing.
QString PlayWindowFailureText(TVyx4PlayFailure AWhy)
{
    // pfNone has no text of its own and falls through to the general message, as does a value not
    // listed here.
    switch (AWhy) {
    case pfNoPlayer: return QStringLiteral("播放器没有准备好，无法播放.");
    case pfNotBuilt: return QStringLiteral("未能生成该曲的播放内容，无法播放.");
    case pfNothingToPlay: return QStringLiteral("该曲生成的播放内容为空，无法播放.");
    case pfNotStarted: return QStringLiteral("未能开始播放.");
    case pfNone: break;
    }
    return QStringLiteral("未知错误.");
}

} // namespace

// The flag outlives any single window. The timer sets it while a play runs and clears it once the
// end has been dealt with.
bool &PlayWindow_PlayWasRunning()
{
    static bool b = false;
    return b;
}

// ---------------------------------------------------------------------------------
// Favourites

QString PlayFavorites::FileName() { return ProgramFolder() + QStringLiteral("FavortieSongs.txt"); }

// A name that resolves to no path is skipped, so the list can be shorter than the table.
QStringList PlayFavorites::BuiltIn()
{
    QStringList out;
    for (const char *name : PlayWindowBuiltInSongs) {
        const QString path = DemoDoc_GetFileNameFromName(QString::fromUtf8(name));
        if (!path.isEmpty())
            out << path;
    }
    return out;
}

// A missing file gives the built-in songs, a file that cannot be opened gives an empty list, and
// otherwise each non-empty line is a path. The entries are not checked here; that is left to
// Clean.
QStringList PlayFavorites::Load()
{
    QFile f(FileName());
    if (!f.exists())
        return BuiltIn();
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // A byte order mark decides the encoding: the UTF-16 files written by Save are recognised by
    // it, and a file without a mark is read as UTF-8.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    // ConvertInitialBom keeps the mark as a character in the text, which is why it is cut off
    // below; otherwise it would become part of the first path.
    QStringDecoder decode(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList out;
    for (QString line : text.split(u'\n')) {
        // Splitting at the line feed leaves the carriage return of a CR LF pair on the line. The
        // last line end also yields an empty piece, dropped by the test that follows.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

bool PlayFavorites::IsValid(const QString &APath)
{
    // Accepts an existing file whose name ends in .vyxabc in any letter case, except the automatic
    // save.
    const QFileInfo info(APath);
    return info.isFile() && APath.endsWith(QStringLiteral(".vyxabc"), Qt::CaseInsensitive) &&
           !APath.contains(QStringLiteral("AutoSaveForOpen.vyxabc"));
}

void PlayFavorites::Clean(QStringList &AList)
{
    // Runs backwards so that a removal does not shift entries still to be visited. Comparing only
    // with earlier entries keeps the first of several equal paths: a, b, A becomes a, b.
    for (qsizetype i = AList.size() - 1; i >= 0; --i) {
        const QString path = AList[i];
        if (!IsValid(path) || PlayWindowIndexOf(AList.mid(0, i), path) >= 0)
            AList.removeAt(i);
    }
}

bool PlayFavorites::Save(QStringList &AList)
{
    // Cleans the caller's list too, so that after the call it matches what was meant for the file.
    Clean(AList);
    QString text;
    for (const QString &s : AList)
        text += s + QStringLiteral("\r\n");
    // The byte order mark is what Load needs to tell this from UTF-8.
    QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encode(text);
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // save leaves the old list intact. An error in write() shows up as false from commit().
    QSaveFile f(FileName());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

// ---------------------------------------------------------------------------------
// The window

TVyx4FormPlay::TVyx4FormPlay(QWidget *AParent) : QDialog(AParent ? AParent : KvDialogParent())
{
    setObjectName(QStringLiteral("TVyx4FormPlay"));
    setWindowTitle(QStringLiteral("播放"));
    setFixedSize(420, 206);

    auto button = [this](const char *AName, const QString &AText, int AX) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(AName));
        b->setText(AText);
        b->setGeometry(AX, 8, 74, 30);
        // A click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    sbtnPlay = button("sbtnPlay", QStringLiteral("▶ 播放"), 8);
    sbtnPlay->setCheckable(true);
    sbtnStop = button("sbtnStop", QStringLiteral("■ 停止"), 88);
    sbtnOptions = button("sbtnOptions", QStringLiteral("选项"), 176);
    sbtnHelp = button("sbtnHelp", QStringLiteral("帮助"), 256);
    sbtnFavoriteSongs = button("sbtnFavoriteSongs", QStringLiteral("收藏夹"), 336);
    sbtnFavoriteSongs->setGeometry(336, 8, 76, 30);
    // The button stays as the play state sets it, not as the click toggles it.
    connect(sbtnPlay, &QToolButton::clicked, this, [this] { sbtnPlayClick(); });
    connect(sbtnStop, &QToolButton::clicked, this, [this] { sbtnStopClick(); });
    connect(sbtnOptions, &QToolButton::clicked, this, [this] { sbtnOptionsClick(); });
    connect(sbtnHelp, &QToolButton::clicked, this, [this] { sbtnHelpClick(); });
    // The menu is built anew for each click, so it shows the file's present contents.
    connect(sbtnFavoriteSongs, &QToolButton::clicked, this, [this] {
        QMenu *menu = BuildFavoriteSongsMenu();
        menu->popup(sbtnFavoriteSongs->mapToGlobal(QPoint(0, sbtnFavoriteSongs->height())));
    });

    gbSpeed = new QGroupBox(this);
    gbSpeed->setObjectName(QStringLiteral("gbSpeed"));
    gbSpeed->setGeometry(8, 44, 404, 40);
    auto *lblRatioCaption = new QLabel(QStringLiteral("播放速率="), gbSpeed);
    lblRatioCaption->setGeometry(10, 10, 70, 22);
    lblSpeedRatio = new QLabel(QStringLiteral("1.00 "), gbSpeed);
    lblSpeedRatio->setObjectName(QStringLiteral("lblSpeedRatio"));
    lblSpeedRatio->setGeometry(80, 10, 44, 22);
    UpDownSpeedRatio = new KvUpDown(QStringLiteral("UpDownSpeedRatio"), gbSpeed);
    UpDownSpeedRatio->setGeometry(126, 8, 20, 26);
    lblBPM = new QLabel(QStringLiteral("---"), gbSpeed);
    lblBPM->setObjectName(QStringLiteral("lblBPM"));
    lblBPM->setGeometry(170, 10, 40, 22);
    auto *lblBPMCaption = new QLabel(QStringLiteral("(拍/分)"), gbSpeed);
    lblBPMCaption->setGeometry(212, 10, 60, 22);
    // Steps from the ratio on the label and clamps it to 0.5 to 2.0: 1.98 up would be 2.03 and
    // becomes 2.0.
    UpDownSpeedRatio->OnClick = [this](bool bUp) {
        SetSpeedRatio(std::clamp(ShownSpeedRatio() + (bUp ? 0.05f : -0.05f), 0.5f, 2.0f));
    };

    gbPos = new QGroupBox(this);
    gbPos->setObjectName(QStringLiteral("gbPos"));
    gbPos->setGeometry(8, 88, 404, 66);
    lblPos = new QLabel(QStringLiteral("播放位置：--秒/--秒"), gbPos);
    lblPos->setObjectName(QStringLiteral("lblPos"));
    lblPos->setGeometry(10, 6, 300, 20);
    trkPos = new QSlider(Qt::Horizontal, gbPos);
    trkPos->setObjectName(QStringLiteral("trkPos"));
    trkPos->setGeometry(10, 30, 330, 26);
    trkPos->setTickPosition(QSlider::NoTicks);
    trkPos->setFocusPolicy(Qt::NoFocus);
    // The bar has no length until SetupTrackBarAfterStart gives it the tune's length in seconds.
    trkPos->setRange(0, 0);
    trkPos->setPageStep(PlayWindowPageSize);
    trkPos->setSingleStep(PlayWindowLineSize);
    UpDownPos_Fine = new KvUpDown(QStringLiteral("UpDownPos_Fine"), gbPos, Qt::Horizontal);
    UpDownPos_Fine->setToolTip(QStringLiteral("调整播放位置-细调"));
    UpDownPos_Fine->setGeometry(340, 32, 26, 20);
    UpDownPos_Coase = new KvUpDown(QStringLiteral("UpDownPos_Coase"), gbPos, Qt::Horizontal);
    UpDownPos_Coase->setToolTip(QStringLiteral("调整播放位置-粗调"));
    UpDownPos_Coase->setGeometry(370, 32, 26, 20);
    // Steps are taken from the bar's present value; MovePosition clamps the result and ignores it
    // when nothing plays or the play is paused.
    UpDownPos_Fine->OnClick = [this](bool bUp) {
        MovePosition(trkPos->value() + (bUp ? PlayWindowLineSize : -PlayWindowLineSize));
    };
    UpDownPos_Coase->OnClick = [this](bool bUp) {
        MovePosition(trkPos->value() + (bUp ? PlayWindowPageSize : -PlayWindowPageSize));
    };
    // Only the user's moves jump: the program sets the bar with its signals blocked.
    connect(trkPos, &QSlider::valueChanged, this, [this](int AValue) {
        if (IsPlaying()) {
            JumpTo(AValue);
            UpdateLabels();
        }
    });

    gbVoice = new QGroupBox(this);
    gbVoice->setObjectName(QStringLiteral("gbVoice"));
    gbVoice->setGeometry(8, 158, 404, 40);
    auto *lblMelody = new QLabel(QStringLiteral("旋律音色："), gbVoice);
    lblMelody->setGeometry(10, 10, 70, 22);
    cbbMelodyVoice = new QComboBox(gbVoice);
    cbbMelodyVoice->setObjectName(QStringLiteral("cbbMelodyVoice"));
    cbbMelodyVoice->setGeometry(80, 9, 100, 24);
    auto *lblAccomp = new QLabel(QStringLiteral("过门音色："), gbVoice);
    lblAccomp->setGeometry(200, 10, 70, 22);
    cbbAccompVoice = new QComboBox(gbVoice);
    cbbAccompVoice->setObjectName(QStringLiteral("cbbAccompVoice"));
    cbbAccompVoice->setGeometry(270, 9, 100, 24);
    // The items stand for programs 0 and 48, as UpdateHMI_FromVoice maps them back.
    cbbAccompVoice->addItems({QStringLiteral("钢琴"), QStringLiteral("弦乐")});
    for (const PlayWindowVoiceGroup &g : PlayWindowMelodyGroups)
        cbbMelodyVoice->addItem(QString::fromUtf8(g.Name));
    // activated is sent only for a choice by the user, so UpdateHMI_FromVoice can set the boxes
    // without coming back into these handlers.
    connect(cbbMelodyVoice, qOverload<int>(&QComboBox::activated), this, [this](int i) { SetVoiceGroup2_Melody(i); });
    connect(cbbAccompVoice, qOverload<int>(&QComboBox::activated), this, [this](int i) { SetVoiceGroup2_Accomp(i); });

    // The position moves only while a play runs.
    gbPos->setEnabled(false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    UpdateHMI_FromVoice();
    // Has to come after the controls are made, because it walks the children that exist now. The
    // favourites menu is made later and keeps its own key handling.
    InstallKeyFilter(this);

    // The place of the last opening; the first opening stands centred over the main
    // window, near its top, where it hides the least of the score.
    if (PlayWindowLeft != 0 || PlayWindowTop != 0)
        move(PlayWindowLeft, PlayWindowTop);
    else if (QWidget *main = parentWidget())
        move(GetInitPosOfPlayWindow(main->window()->frameGeometry(), size()));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Pulls the window onto the primary screen's free area. The inner std::max keeps the upper
        // bound from dropping below the lower one when the window is larger than the screen, a
        // case in which std::clamp is undefined.
        const QRect r = screen->availableGeometry();
        move(std::clamp(x(), r.left(), std::max(r.left(), r.right() - width())),
             std::clamp(y(), r.top(), std::max(r.top(), r.bottom() - height())));
    }
}

QPoint TVyx4FormPlay::GetInitPosOfPlayWindow(const QRect &AMainWindowFrame, const QSize &APlayWindowSize)
{
    // Centred across, 20 pixels below the top: a main window at left 100 and 1200 wide gives a 420
    // wide window left = 100 + 600 - 210 = 490.
    return {AMainWindowFrame.left() + AMainWindowFrame.width() / 2 - APlayWindowSize.width() / 2,
            AMainWindowFrame.top() + 20};
}

TVyx4FormPlay::~TVyx4FormPlay()
{
    // The next opening comes back here, however this one closed.
    if (isVisible() || testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        // Reached only by a window that was explicitly shown or hidden; one destroyed without ever
        // being shown does not overwrite the stored place.
        PlayWindowLeft = x();
        PlayWindowTop = y();
    }
}

bool TVyx4FormPlay::Execute()
{
    TVyx4FormPlay form;
    return KvModalForm_Run(form) == QDialog::Accepted;
}

// Puts the filter on the object and, recursively, on the widgets below it, so that the keys are
// caught whichever control has the focus. Children that are not widgets, such as the timer, are
// skipped.
void TVyx4FormPlay::InstallKeyFilter(QObject *AObject)
{
    AObject->installEventFilter(this);
    for (QObject *child : AObject->children())
        if (child->isWidgetType())
            InstallKeyFilter(child);
}

bool TVyx4FormPlay::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // One key press can arrive as a ShortcutOverride and then as a KeyPress. Both are claimed, but
    // only the KeyPress acts, or the key would work twice.
    if (AEvent->type() == QEvent::ShortcutOverride || AEvent->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(AEvent);
        const int key = k->key();
        const bool ours = key == Qt::Key_Escape || key == Qt::Key_Space || key == Qt::Key_PageUp ||
                          key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End ||
                          key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                          key == Qt::Key_Down || (key >= Qt::Key_F1 && key <= Qt::Key_F8);
        if (ours) {
            // The override is accepted so that the press comes to us, not to a shortcut.
            if (AEvent->type() == QEvent::KeyPress)
                HandleKey(key);
            // Returning true ends the delivery: a focused voice box does not change its item on an
            // arrow key, and the press is not passed on to the parent to be handled again.
            AEvent->accept();
            return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TVyx4FormPlay::closeEvent(QCloseEvent *AEvent)
{
    // The play is stopped while the window and its controls still exist, so it does not run on
    // after closing.
    if (IsPlaying())
        Stop();
    PlayWindowLeft = x();
    PlayWindowTop = y();
    QDialog::closeEvent(AEvent);
}

bool TVyx4FormPlay::IsPlaying() const
{
    // The model is fetched on each call because it can be replaced while the window is open.
    // Without a model nothing counts as playing.
    const TVyx4SimpleBuffer *m = KvCurrentModel();
    return m && Melody_IsPlaying(*m);
}

bool TVyx4FormPlay::IsPaused() const
{
    // Reports the metronome's pause flag alone, not whether a play exists, so callers test
    // IsPlaying as well.
    const TMetronome *m = Metronome().get();
    return m && m->Pause();
}

float TVyx4FormPlay::ShownSpeedRatio() const
{
    bool ok = false;
    // The label is the store of the ratio between plays. Trimming removes the trailing blank of
    // its initial text, and text that is not a number counts as 1.
    const float v = lblSpeedRatio->text().trimmed().toFloat(&ok);
    return ok ? v : 1.0f;
}

// Carries out a key and tells whether it belongs to this window.
bool TVyx4FormPlay::HandleKey(int AQtKey)
{
    switch (AQtKey) {
    case Qt::Key_Escape:
        sbtnStopClick();
        return true;
    case Qt::Key_Space:
        sbtnPlayClick();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Works in whole percent, so repeated steps gather no rounding error: Page Down takes 100
        // to 105, shown as 1.05. The limits 50 and 200 equal the 0.5 and 2.0 of the step control.
        SpeedRatioPosition = std::clamp(SpeedRatioPosition + (AQtKey == Qt::Key_PageDown ? 5 : -5), 50, 200);
        SetSpeedRatio(float(SpeedRatioPosition) / 100.0f);
        return true;
    case Qt::Key_Home:
        MovePosition(0);
        return true;
    case Qt::Key_End:
        // Ten seconds before the end: 85 in a tune of 95 seconds. In a tune of 6 seconds the
        // target is -4, which MovePosition raises to 0.
        MovePosition(trkPos->maximum() - PlayWindowPageSize);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Keys press the same control as the mouse, with Right as its up step, so both ways share
        // one path.
        UpDownPos_Fine->Click(AQtKey == Qt::Key_Right);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Down counts as the up step here, which means ten seconds forward; Up goes back.
        UpDownPos_Coase->Click(AQtKey == Qt::Key_Down);
        return true;
    default:
        // F1 to F8 do nothing here.
        return AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F8;
    }
}

// ---------------------------------------------------------------------------------
// Voices

void TVyx4FormPlay::UpdateHMI_FromVoice()
{
    const TrecVyx5MakeBufferOptions &o = PlayOptions();
    // Stays -1, an empty box, when part 0 has a program outside the table: 73 selects item 5,
    // while 1 selects nothing.
    int melody = -1;
    for (int i = 0; i < MelodyVoiceGroupCount; ++i)
        if (PlayWindowMelodyGroups[i].Program == o.InitVoice.GetPartVoice(0)) {
            melody = i;
            break;
        }
    // Index 8, after the eight parts, is where the accompaniment's program is read.
    const int32_t accomp = o.InitVoice.GetPartVoice(8);
    const QSignalBlocker b1(cbbMelodyVoice), b2(cbbAccompVoice);
    cbbMelodyVoice->setCurrentIndex(melody);
    cbbAccompVoice->setCurrentIndex(accomp == 0 ? 0 : accomp == 48 ? 1 : -1);
}

void TVyx4FormPlay::SetVoiceGroup2_Melody(int AIndex)
{
    if (AIndex >= 0 && AIndex < MelodyVoiceGroupCount)
        PlayOptions().InitVoice.SetToVoiceGroup2_Melody(AIndex);
    // The box is set again from the options, so it shows what was really stored, also when the
    // index was out of range and nothing changed.
    UpdateHMI_FromVoice();
}

void TVyx4FormPlay::SetVoiceGroup2_Accomp(int AIndex)
{
    if (AIndex == 0 || AIndex == 1)
        PlayOptions().SetAccompVoiceFromVoiceGroup2(AIndex);
    UpdateHMI_FromVoice();
}

// ---------------------------------------------------------------------------------
// Playing

void TVyx4FormPlay::SetupTrackBarAfterStart()
{
    // Times are in milliseconds and the bar counts seconds: 93600 ms gives a range of 0 to 94.
    // Without a buffer the range is 0 to 0.
    const TVyx4Melody *melody = Melody().get();
    const float total = melody && melody->MidiBuffer ? melody->MidiBuffer->TotalTime() : 0.0f;
    // The play is already running here, so an unblocked change of range or value would be taken
    // for a move by the user and cause a jump.
    const QSignalBlocker block(trkPos);
    trkPos->setRange(0, int(std::lround(total / 1000.0f)));
    trkPos->setPageStep(PlayWindowPageSize);
    trkPos->setSingleStep(PlayWindowLineSize);
    trkPos->setValue(0);
    gbPos->setEnabled(true);
    UpdateLabels();
    // Set explicitly because a start from the favourites menu does not click the button.
    sbtnPlay->setChecked(true);
}

void TVyx4FormPlay::sbtnPlayClick()
{
    // While a play runs the button only switches between pause and resume; otherwise it checks the
    // tune, builds the play content and starts. The click has already toggled the button, so the
    // branches that settle the play state set it explicitly.
    TVyx4SimpleBuffer *model = KvCurrentModel();
    if (!model) {
        sbtnPlay->setChecked(false);
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("没有可播放的曲谱."), windowTitle());
        return;
    }
    if (Melody_IsPlaying(*model)) {
        TMetronome *clock = Metronome().get();
        if (clock && clock->Pause()) {
            clock->SetPause(false);
            gbPos->setEnabled(true);
            sbtnPlay->setChecked(true);
        } else if (clock) {
            // The clock is halted first and the notes are silenced last; without the muting, notes
            // already sounding would ring on through the pause.
            clock->SetPause(true);
            sbtnPlay->setChecked(false);
            gbPos->setEnabled(false);
            Melody_MuteAll(*model);
        }
        return;
    }
    // Only result 1, no notes, ends the start. Results 2 and 3 and unknown ones are warnings,
    // after which the start goes on.
    switch (Melody_Check_BeforePlayMakeBuffer(*model)) {
    case 0:
        break;
    case 1:
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("该曲没有任何音符可供播放."), windowTitle());
        sbtnPlay->setChecked(false);
        return;
    case 2:
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("播放选项当中的“旋律/过门/节拍器”三者的音量，至少有一项数值太小，可能导致播放无声."),
            windowTitle());
        break;
    case 3:
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("播放选项当中设置有独奏声部，可能导致无声."), windowTitle());
        break;
    default:
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("未知错误."), windowTitle());
        break;
    }
    // A message box may have let a compile replace the model.
    model = KvCurrentModel();
    if (!model)
        return;
    // Above 2000 elements the user is told to expect a wait. This box too lets other events run,
    // so the model is fetched once more afterwards.
    if (model->Basic_GetCount() > 2000) {
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("即将开始生成播放内容并播放. \r\n\r\n如果要播放的曲谱较大，可能需要耐心等待几秒钟."),
            windowTitle());
        model = KvCurrentModel();
        if (!model)
            return;
    }
    // Filled in by MakeBufferAndPlay when it fails, and turned into the message at the end.
    TVyx4PlayFailure why = pfNone;
    if (MakeBufferAndPlay(*model, PlayOptions(), ShownSpeedRatio(), &why)) {
        SetupTrackBarAfterStart();
        return;
    }
    sbtnPlay->setChecked(false);
    TQvMyUtilsWindows::MyMessageBox_OK(PlayWindowFailureText(why), windowTitle());
}

void TVyx4FormPlay::Stop()
{
    // Play is switched off before the bar goes back to 0, so the move cannot count as a jump and
    // UpdateLabels shows 0 seconds. If the model is gone, the controls are still reset.
    if (TVyx4SimpleBuffer *model = KvCurrentModel())
        Melody_SetPlayOn(*model, false, ShownSpeedRatio());
    sbtnPlay->setChecked(false);
    TQvMyUtilsVCL::Trackbar_SetPos(trkPos, 0);
    UpdateLabels();
    KvRedrawMainWindow();
}

void TVyx4FormPlay::sbtnStopClick()
{
    // The first press stops a running play and the next closes the window; Esc takes the same
    // route. Closing this way makes Execute return true.
    if (IsPlaying())
        Stop();
    else
        accept();
}

void TVyx4FormPlay::sbtnOptionsClick()
{
    // Edited as a copy, since PlayOptions() is shared with the voice boxes and the next start.
    TrecVyx5MakeBufferOptions copy = PlayOptions();
    // OK makes the edited options those of the next play; Cancel leaves them.
    if (TVyx5FormPlayOptions::Execute(copy))
        PlayOptions() = copy;
    UpdateHMI_FromVoice();
}

void TVyx4FormPlay::sbtnHelpClick()
{
    TQvMyUtilsWindows::MyMessageBox_OK(QString::fromUtf8(PlayWindowHelpText), windowTitle());
}

void TVyx4FormPlay::Timer1Timer()
{
    // Asked once, so that the controls set in one tick agree with each other.
    const bool playing = IsPlaying();
    gbPos->setEnabled(playing && !IsPaused());
    // Voices and options feed the content built at the start of a play, so they are locked while
    // one runs, paused or not.
    gbVoice->setEnabled(!playing);
    sbtnOptions->setEnabled(!playing);
    if (playing) {
        if (const TMetronome *clock = Metronome().get())
            TQvMyUtilsVCL::Trackbar_SetPos(trkPos, int(std::lround(clock->TimeEscaped() / 1000.0f)));
        UpdateLabels();
        PlayWindow_PlayWasRunning() = true;
    } else if (PlayWindow_PlayWasRunning()) {
        // The flag is still set from an earlier tick, so the play has ended since. Stop resets the
        // controls once, and clearing the flag keeps later ticks from repeating it.
        Stop();
        PlayWindow_PlayWasRunning() = false;
    }
}

void TVyx4FormPlay::UpdateLabels()
{
    const TMetronome *clock = Metronome().get();
    const TVyx4Melody *melody = Melody().get();
    // The clock is read only during a play, so a time left in it from before is shown as 0.
    const float escaped = clock && IsPlaying() ? clock->TimeEscaped() : 0.0f;
    const float total = melody && melody->MidiBuffer ? melody->MidiBuffer->TotalTime() : 0.0f;
    TQvMyUtilsVCL::Label_SetText(lblPos, QString::asprintf("播放位置：%d秒 / %d秒", int(std::lround(escaped / 1000.0f)),
                                                           int(std::lround(total / 1000.0f))));
    if (clock) {
        TQvMyUtilsVCL::Label_SetText(lblSpeedRatio, PlayWindowRatioText(clock->SpeedRatio()));
        // The beats heard per minute: a tempo of 96 at ratio 1.25 shows 120.
        TQvMyUtilsVCL::Label_SetText(lblBPM, QString::number(std::lround(clock->SpeedRatio() * clock->Tempo())));
        // Keeps the percentage used by the page keys in step with changes made elsewhere. Rounding
        // matters, as 1.05f * 100 can fall just below 105.
        SpeedRatioPosition = int(std::lround(clock->SpeedRatio() * 100.0f));
    }
}

void TVyx4FormPlay::SetSpeedRatio(float AValue)
{
    // With a clock the labels are filled from the clock itself. Without one the ratio is kept in
    // the label, where the next start reads it, and no tempo is known to show.
    if (TMetronome *clock = Metronome().get()) {
        clock->SetSpeedRatio(AValue);
        UpdateLabels();
    } else {
        TQvMyUtilsVCL::Label_SetText(lblSpeedRatio, PlayWindowRatioText(AValue));
        TQvMyUtilsVCL::Label_SetText(lblBPM, QStringLiteral("---"));
        SpeedRatioPosition = int(std::lround(AValue * 100.0f));
    }
}

void TVyx4FormPlay::JumpTo(int ASeconds)
{
    // Takes seconds and passes milliseconds to the player; without a player the call does nothing.
    TVyx4Melody *melody = Melody().get();
    if (melody && melody->MidiPlay)
        melody->MidiPlay->GoToPosFromStart_AtTime(float(ASeconds) * 1000.0f);
}

void TVyx4FormPlay::MovePosition(int APos)
{
    if (!IsPlaying() || IsPaused())
        return;
    // Callers may pass positions outside the tune, such as a coarse step near either end; they
    // stop at the ends of the bar.
    const int pos = std::clamp(APos, trkPos->minimum(), trkPos->maximum());
    // Setting the bar from code does not jump by itself, so JumpTo has to follow.
    TQvMyUtilsVCL::Trackbar_SetPos(trkPos, pos);
    JumpTo(pos);
    UpdateLabels();
}

// ---------------------------------------------------------------------------------
// Favourites menu

QMenu *TVyx4FormPlay::BuildFavoriteSongsMenu()
{
    // Cleaned for display only: vanished files are missing from the menu but stay in the file
    // until the next save.
    FFavoriteSongsList = PlayFavorites::Load();
    PlayFavorites::Clean(FFavoriteSongsList);
    // The menu belongs to the window, and the pointer returned is valid until the next call, which
    // deletes it here.
    delete FPopupmenu_FavoriteSongs;
    FPopupmenu_FavoriteSongs = new QMenu(this);
    FPopupmenu_FavoriteSongs->setObjectName(QStringLiteral("FPopupmenu_FavoriteSongs"));
    FPopupmenu_FavoriteSongs->addAction(QStringLiteral("添加本曲到收藏夹"), this, [this] { Favorite_AddCurrent(); });
    FPopupmenu_FavoriteSongs->addAction(QStringLiteral("从收藏夹删除本曲"), this, [this] { Favorite_RemoveCurrent(); });
    FPopupmenu_FavoriteSongs->addAction(QStringLiteral("恢复成默认收藏夹"), this, [this] { Favorite_RestoreDefault(); });
    FPopupmenu_FavoriteSongs->addSeparator();
    // The path is captured by value because the list is replaced by later loads.
    for (const QString &path : FFavoriteSongsList)
        FPopupmenu_FavoriteSongs->addAction(path, this, [this, path] { Favorite_Play(path); });
    return FPopupmenu_FavoriteSongs;
}

void TVyx4FormPlay::Favorite_AddCurrent()
{
    // Starts from the file and not from the list of the last menu, so changes made since then are
    // kept.
    FFavoriteSongsList = PlayFavorites::Load();
    PlayFavorites::Clean(FFavoriteSongsList);
    const KvDialogHost *host = KvGetDialogHost();
    const QString path = host ? host->OpenedFileName() : QString();
    // Without an open document of the right kind, or with one already listed, the file is left
    // unwritten.
    if (!PlayFavorites::IsValid(path) || PlayWindowIndexOf(FFavoriteSongsList, path) >= 0)
        return;
    FFavoriteSongsList << path;
    PlayFavorites::Save(FFavoriteSongsList);
}

void TVyx4FormPlay::Favorite_RemoveCurrent()
{
    FFavoriteSongsList = PlayFavorites::Load();
    PlayFavorites::Clean(FFavoriteSongsList);
    const KvDialogHost *host = KvGetDialogHost();
    const qsizetype i = PlayWindowIndexOf(FFavoriteSongsList, host ? host->OpenedFileName() : QString());
    if (i < 0)
        return;
    // One removal is enough, because Clean has left no second entry with the same path.
    FFavoriteSongsList.removeAt(i);
    PlayFavorites::Save(FFavoriteSongsList);
}

void TVyx4FormPlay::Favorite_RestoreDefault()
{
    // Replaces the whole list without reading the old one; Save then drops songs whose file does
    // not exist.
    FFavoriteSongsList = PlayFavorites::BuiltIn();
    PlayFavorites::Save(FFavoriteSongsList);
}

void TVyx4FormPlay::Favorite_Play(const QString &APath)
{
    // Stop works on the current model, so it has to run before the host loads another document.
    if (IsPlaying())
        Stop();
    KvDialogHost *host = KvGetDialogHost();
    // The host loads and starts the song at the ratio shown; on success the bar is set up just as
    // after the play button.
    if (host && host->LoadFileAndPlay(APath, ShownSpeedRatio()))
        SetupTrackBarAfterStart();
    else
        sbtnPlay->setChecked(false);
}
