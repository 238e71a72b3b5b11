/*
 * Shows a tool window with note and command buttons, and turns clicks and key presses into
 * messages posted to the dialog host, which does the editing. Execute runs one window modally and
 * publishes it through Current while it runs. Every button carries a number, its tag, which is all
 * the host learns of a click besides the shift state. Whichever way the window ends, done or the
 * destructor reaches PostClose, whose flag lets a single closing message out.
 */
#include "dialogs/frmWithinSymbolEdit_AttachBranch.h"

#include "core/Vyx4.Basic.MusicFont.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int WithinSymbolEdit_Gap = 50;
constexpr uint16_t WithinSymbolEdit_VkReturn = 13;
constexpr uint16_t WithinSymbolEdit_VkEscape = 27;
constexpr uint16_t WithinSymbolEdit_VkTab = 9;
// Tags 0 to 20 belong to the notes, as row * 7 + digit - 1; the tags in the button table must
// therefore start at 21 or above.
constexpr int WithinSymbolEdit_NoteCount = 21;
constexpr int WithinSymbolEdit_ImageWidth = 12;
constexpr int WithinSymbolEdit_ImageHeight = 21;

// Points at a local object of Execute, so it has to be cleared before that object is gone.
TVyx4FormWithinSymbolEdit_AttachBranch *WithinSymbolEdit_Current = nullptr;

// One command button. Tag is the number posted on a click; Name is read as Latin-1 and must stay
// ASCII, while Caption and Hint are read as UTF-8.
struct WithinSymbolEdit_Button
{
    int Tag;
    const char *Name;
    const char *Caption;
    const char *Hint;
};

// The tool buttons other than the notes; tags 29 to 32 are no button's.
const WithinSymbolEdit_Button WithinSymbolEdit_Buttons[] = {
    {21, "SpeedButton9", "0", "插入休止符0。快捷键为0或者K."},
    {22, "SpeedButton10", "X", "插入节奏符X。快捷键为8."},
    {23, "SpeedButton13", "|", "插入或切换小节线。快捷键为\\或者分号"},
    {24, "SpeedButton7", "左括号", "插入左圆括号。快捷键为Shift+9"},
    {25, "SpeedButton8", "右括号", "插入右圆括号。快捷键为Shift+0"},
    {26, "SpeedButton34", "弧线", "添加/扩展弧线. 快捷键为F4."},
    {27, "SpeedButton3", "光标左移", "快捷键：Left"},
    {28, "SpeedButton4", "光标右移", "快捷键：Right"},
    {33, "SpeedButton35", "增大间隔", "快捷键：空格 (或者Alt+Right)"},
    {34, "SpeedButton36", "减小间隔", "快捷键：Shift+空格 (或者Alt+Left)"},
    {35, "SpeedButton12", "删除", "快捷键：Backspace"},
    {36, "SpeedButton40", "撤销", "快捷键：Ctrl+Z"},
    {37, "SpeedButton42", "升高8度", "快捷键：` (1的左侧)"},
    {38, "SpeedButton41", "降低8度", "快捷键：Shift+` (1的左侧)"},
    {39, "SpeedButton43", "#b", "切换升降记号. 快捷键：Shift+3"},
    {40, "SpeedButton44", "三连音", ""},
    {41, "SpeedButton46", "解锁全部", "解锁，恢复自动排版."},
    {42, "SpeedButton45", "切换压扁", "切换是否“强制使用压扁风格”"},
    {43, "SpeedButton5", "上移", "整体上移"},
    {44, "SpeedButton39", "下移", "整体下移"},
    {45, "SpeedButton6", "左移", "整体左移"},
    {46, "SpeedButton38", "右移", "整体右移"},
    {47, "SpeedButton48", "升高音高", "快捷键：Ctrl+Up(向上的方向键)"},
    {48, "SpeedButton47", "降低音高", "快捷键：Ctrl+Down(向下的方向键)"},
    {49, "sbtnSetDuration", "设 置 时 值", "快捷键：Tab"},
    {50, "SpeedButton11", "切换对齐", "切换“自动对齐主声部”属性"},
    {51, "SpeedButton1", "_", "切换减时线。快捷键为/或者Shift+减号"},
    {52, "SpeedButton14", ".", "切换附点. 快捷键为句点"},
    {53, "SpeedButton33", "-", "切换增时线. 快捷键为减号或者L"},
    {54, "SpeedButton2", "切换小节", "切换全部小节线的显隐"},
    {55, "SpeedButton15", "增宽", "增大总宽度"},
    {56, "SpeedButton16", "变窄", "减小总宽度"},
};

// The keys of the notes, by row (high, middle, low) and digit.
const char *const WithinSymbolEdit_NoteKeys[3][7] = {{"Q", "W", "E", "R", "T", "Y", "U"},
                                                     {"A或1", "S或2", "D或3", "F或4", "G或5", "H或6", "J或7"},
                                                     {"Z", "X", "C", "V", "B", "N", "M"}};
const char *const WithinSymbolEdit_Octaves[3] = {"高音", "中音", "低音"};
const char *const WithinSymbolEdit_RowNames[3] = {"g", "", "d"};

} // namespace

// Works in screen pixels. For a window of 560 x 400 on a screen of 1024 x 768, a branch from x 100
// to 300 with its bottom at 200 gives left 200 - 280 = -80, moved to 0, and top 250. With its top
// at 460 and bottom at 500, 550 + 400 passes 768, so the window goes above, to 460 - 400 - 50 =
// 10.
QPoint WithinSymbolEdit_PlaceWindow(const TRect &ABranch, const QSize &ASize, const QRect &AScreen)
{
    int left = (ABranch.Left + ABranch.Right) / 2 - ASize.width() / 2;
    int top = ABranch.Bottom + WithinSymbolEdit_Gap;
    if (top + ASize.height() > AScreen.y() + AScreen.height())
        top = ABranch.Top - ASize.height() - WithinSymbolEdit_Gap;
    // Kept inside the screen's available area: a branch at an edge, or a window flipped
    // above a branch near the top, must not put the buttons out of reach.
    left = std::min(left, AScreen.x() + AScreen.width() - ASize.width());
    // The lower bound is applied last on both axes, so a window larger than the screen keeps its
    // left and top edges in view and overflows on the right and at the bottom.
    left = std::max(left, AScreen.x());
    top = std::min(top, AScreen.y() + AScreen.height() - ASize.height());
    top = std::max(top, AScreen.y());
    return QPoint(left, top);
}

TVyx4FormWithinSymbolEdit_AttachBranch::TVyx4FormWithinSymbolEdit_AttachBranch(QWidget *AParent)
    : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormWithinSymbolEdit_AttachBranch"));
    setWindowTitle(QStringLiteral("在线编辑临时声部"));
    setFixedSize(560, 400);
    // The base form's own buttons are not used: btnClose, made below, is the visible way out.
    for (QPushButton *b : {btnOK, btnRemove, btnCancel})
        b->hide();

    auto *gbTools = new QGroupBox(QStringLiteral("工具"), this);
    gbTools->setObjectName(QStringLiteral("gbTools"));
    gbTools->setGeometry(8, 4, 544, 230);
    // Makes one button, wires its click to its tag and records it in ToolButtons, where
    // BuildNoteImages later finds it.
    const auto addButton = [this, gbTools](int ATag, const QString &AName, const QString &ACaption,
                                           const QString &AHint, const QRect &AGeometry) {
        auto *b = new QToolButton(gbTools);
        b->setObjectName(AName);
        b->setText(ACaption);
        b->setToolTip(AHint);
        b->setProperty("Tag", ATag);
        // A click must not take the keyboard focus, because the keys are commands of the window as
        // a whole.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(AGeometry);
        // The shift state is read when the click happens: Ctrl or Alt held at that moment turns a
        // note into a grace note or a chord note.
        connect(b, &QToolButton::clicked, this, [this, ATag] { ButtonClick(ATag, plat::shell::GetShiftState()); });
        ToolButtons.push_back(b);
        return b;
    };
    // The notes: three rows, high octave on top, digits 1 to 7 from the left.
    for (int row = 0; row < 3; ++row)
        for (int d = 0; d < 7; ++d) {
            // For example, row 2 and d 4 give tag 18, the low 5, with the object name sbtn5d.
            const int tag = row * 7 + d;
            const QString hint = QStringLiteral("插入%1%2。快捷键为%3. 按Ctrl点击为倚音，按Alt点击为和弦音.")
                                     .arg(QString::fromUtf8(WithinSymbolEdit_Octaves[row]))
                                     .arg(d + 1)
                                     .arg(QString::fromUtf8(WithinSymbolEdit_NoteKeys[row][d]));
            addButton(tag, QStringLiteral("sbtn%1%2").arg(d + 1).arg(QLatin1String(WithinSymbolEdit_RowNames[row])),
                      QString(), hint, QRect(8 + d * 26, 20 + row * 28, 26, 24));
        }
    int i = 0;
    for (const WithinSymbolEdit_Button &b : WithinSymbolEdit_Buttons) {
        // The place comes from the position in the table, not from the tag, so reordering the
        // table moves buttons without changing what they post. The 32 entries fill 8 rows of 4; a
        // ninth row would start at y 228 and be cut off by the box, which is 230 high.
        const int col = i % 4;
        const int row = i / 4;
        addButton(b.Tag, QString::fromLatin1(b.Name), QString::fromUtf8(b.Caption), QString::fromUtf8(b.Hint),
                  QRect(200 + col * 84, 20 + row * 26, 80, 24));
        ++i;
    }
    // Has to follow both loops, as it sets the icons on buttons already in ToolButtons.
    BuildNoteImages();

    auto *gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setGeometry(8, 240, 544, 120);
    auto *memo = new QPlainTextEdit(gbNote);
    memo->setObjectName(QStringLiteral("memoNote"));
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setGeometry(8, 20, 528, 92);
    memo->setPlainText(QStringList{
        QStringLiteral("(1) 键位安排跟程序主窗口的键位安排基本类似，但没有音值组合功能。"),
        QStringLiteral("(2) 每个按钮对应的快捷键可以在鼠标悬浮提示当中看到。"),
        QStringLiteral("(3) 按Ctrl再点击音符按钮，将会添加倚音。按Alt再点击音符按钮，将会添加和弦音。"),
        QStringLiteral("(4) 暂无专门的删除弧线的功能。如果需要删除弧线，需要删除弧线两端对应的音符。"),
        QStringLiteral("(5) 本窗口功能稍显简单。使用“转换选区为临时声部”功能最为全面。")}
                           .join(QLatin1Char('\n')));

    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Keeps Enter from pressing this button through the dialog's default-button handling;
    // FormKeyDown deals with Enter.
    btnClose->setAutoDefault(false);
    btnClose->setFocusPolicy(Qt::NoFocus);
    btnClose->setGeometry(477, 368, 75, 25);
    connect(btnClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

TVyx4FormWithinSymbolEdit_AttachBranch::~TVyx4FormWithinSymbolEdit_AttachBranch()
{
    // A window freed without closing still ends the in-place edit.
    PostClose();
    // Clears only its own entry, so that freeing one window cannot hide another that is current.
    if (WithinSymbolEdit_Current == this)
        WithinSymbolEdit_Current = nullptr;
}

// Works in two passes: first it draws the 21 pictures into ImageList1 in tag order, then it puts
// each on the button with the same tag.
void TVyx4FormWithinSymbolEdit_AttachBranch::BuildNoteImages()
{
    // The digits of the music font with their octave dots, drawn once per window.
    ImageList1.clear();
    TGPRectF probe;
    QImage scratch(WithinSymbolEdit_ImageWidth, WithinSymbolEdit_ImageHeight, QImage::Format_ARGB32);
    scratch.fill(Qt::transparent);
    TVyx4HMICommon::DrawFontCharToBmp(fuCore, &scratch, QChar(Vyx4NoteDigitCodePoint(Digit1, dfFace0)),
                                      TGPPointF(0, 0), 0xFF000000, 1.0f, probe, true);
    // One scale for all digits, taken from the digit 1, so that they keep their relative sizes. It
    // makes that digit 13 pixels high: a measured height of 26 gives 0.5. A height of zero falls
    // back to 1 instead of dividing by it.
    const float scale = probe.Height > 0.0f ? 13.0f / probe.Height : 1.0f;
    for (int tag = 0; tag < WithinSymbolEdit_NoteCount; ++tag) {
        const int row = tag / 7;
        // Relies on the digits following each other in TVyx4Digit: tag 13 is row 1 and Digit1 + 6,
        // the middle 7.
        const auto digit = TVyx4Digit(int(Digit1) + tag % 7);
        QImage image(WithinSymbolEdit_ImageWidth, WithinSymbolEdit_ImageHeight, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const QChar c(Vyx4NoteDigitCodePoint(digit, dfFace0));
        TGPRectF r;
        TVyx4HMICommon::DrawFontCharToBmp(fuCore, &image, c, TGPPointF(0, 0), 0xFF000000, scale, r, true);
        // The size measured by the call above centres the digit. At 13 pixels high it leaves 4
        // free above and below, which is the room for the octave dot.
        const TGPPointF lt((float(WithinSymbolEdit_ImageWidth) - r.Width) / 2.0f,
                           (float(WithinSymbolEdit_ImageHeight) - r.Height) / 2.0f);
        TVyx4HMICommon::DrawFontCharToBmp(fuCore, &image, c, lt, 0xFF000000, scale, r, false);
        // The middle octave has no dot. The dot's radius is 1.5 and its centre 1.6 from the edge,
        // so it stays inside the picture and clear of a digit 13 pixels high.
        if (row != 1) {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            const qreal y = row == 0 ? 1.6 : WithinSymbolEdit_ImageHeight - 1.6;
            p.drawEllipse(QPointF(WithinSymbolEdit_ImageWidth / 2.0, y), 1.5, 1.5);
        }
        ImageList1.push_back(image);
    }
    for (QToolButton *b : ToolButtons) {
        const int tag = b->property("Tag").toInt();
        // Passes over the command buttons. Notes end at x 164 + 26 and commands start at 200, both
        // counted within the group box.
        if (tag >= WithinSymbolEdit_NoteCount || b->x() >= 200)
            continue;
        QPixmap glyph(b->size());
        glyph.fill(Qt::transparent);
        QPainter p(&glyph);
        // Centres the 12 x 21 picture on a button of 26 x 24: (26 - 12) / 2 = 7 across and,
        // rounded down, 1 from the top.
        p.drawImage(7, 1, ImageList1[size_t(tag)]);
        // The painter must let go of the pixmap before the icon takes its copy.
        p.end();
        b->setIcon(QIcon(glyph));
        b->setIconSize(b->size());
        b->update();
    }
}

void TVyx4FormWithinSymbolEdit_AttachBranch::InitInfo(TrecVyx4FormInfo_WithinSymbolEdit_AttachBranch &AInfo)
{
    AInfo.Reserved = 0;
    AInfo.Rect = TRect{0, 0, 0, 0};
}

TVyx4FormWithinSymbolEdit_AttachBranch *TVyx4FormWithinSymbolEdit_AttachBranch::Current()
{
    return WithinSymbolEdit_Current;
}

// Blocks until the window closes. AInfo is only read, and only for its Rect.
bool TVyx4FormWithinSymbolEdit_AttachBranch::Execute(TrecVyx4FormInfo_WithinSymbolEdit_AttachBranch &AInfo)
{
    TVyx4FormWithinSymbolEdit_AttachBranch form;
    // Set before the modal loop starts, so that code run by the loop can reach the window through
    // Current.
    WithinSymbolEdit_Current = &form;
    // Wayland lets the compositor place windows: a position asked for is ignored there.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // A fixed area stands in when there is no primary screen, so that the placing still has
        // bounds to work with.
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        form.move(WithinSymbolEdit_PlaceWindow(AInfo.Rect, form.size(), area));
    }
    const int result = KvModalForm_Run(form);
    WithinSymbolEdit_Current = nullptr;
    return result == QDialog::Accepted;
}

// The tag and the shift state travel in the same two places as the key code and shift state of the
// key message.
void TVyx4FormWithinSymbolEdit_AttachBranch::ButtonClick(int ATag, TShiftState AShift)
{
    KvPostToHost(new plat::shell::UserMessageEvent(
        plat::shell::msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, intptr_t(ATag), intptr_t(AShift)));
}

void TVyx4FormWithinSymbolEdit_AttachBranch::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    // Enter and Esc are not posted as keys: the host hears of them only through the closing
    // message.
    if (AKey == WithinSymbolEdit_VkReturn || AKey == WithinSymbolEdit_VkEscape) {
        AKey = 0;
        done(QDialog::Accepted);
        return;
    }
    KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown,
                                                   intptr_t(AKey), intptr_t(AShift)));
    // Tab is a command here (the duration menu), never a move between the buttons.
    if (AKey == WithinSymbolEdit_VkTab)
        AKey = 0;
}

void TVyx4FormWithinSymbolEdit_AttachBranch::PostClose()
{
    // Normally called twice, first by done and then by the destructor; the flag drops the second
    // call.
    if (FClosePosted)
        return;
    FClosePosted = true;
    KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close));
}

void TVyx4FormWithinSymbolEdit_AttachBranch::done(int AResult)
{
    (void)AResult;
    // Every way out (the button, Enter, Esc, the close box) ends with OK.
    PostClose();
    KvModalForm::done(QDialog::Accepted);
}
