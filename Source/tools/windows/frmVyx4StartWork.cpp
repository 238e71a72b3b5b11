/*
 * Runs a modal start window whose links each record an answer and end the dialog. The constructor
 * builds the fixed parts and picks a tip; the static entry point then adds the document rows and
 * the usage figures before it runs the window, and copies the answer out only if the dialog was
 * accepted. Rows are placed by hand at a running height, so their panel gets its size last. Tips
 * are line ranges into a loaded text, picked through a random source that callers can replace for
 * the whole process.
 */
#include "tools/windows/frmVyx4StartWork.h"

#include "core/MyUtils.Windows.h"
#include "core/Vyx4.Basic.Common.Demo.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "tools/menus/Vyx4.RecentFiles.h"
#include "tools/windows/frmOperatingInstruction.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTimer>

namespace {

// Shared by all instances; an empty function stands for the system's generator.
TVyx4FormStartWork::TRandomSource &StartWork_Random()
{
    static TVyx4FormStartWork::TRandomSource source;
    return source;
}

// Gives an index in 0 .. ABound - 1 whatever the replaceable source answers: with a bound of 5, an
// answer of 9 becomes 4 and -2 becomes 0. A bound of zero or less gives 0, so a caller with an
// empty list must check for that itself.
int StartWork_RandomBelow(int ABound)
{
    if (ABound <= 0)
        return 0;
    const int r = StartWork_Random() ? StartWork_Random()(ABound) : int(QRandomGenerator::global()->bounded(ABound));
    return std::clamp(r, 0, ABound - 1);
}

// Blank means empty or made only of spaces and characters below the space, such as tabs. A
// full-width space lies above it and counts as text.
bool StartWork_IsBlank(const QString &ALine)
{
    for (const QChar c : ALine)
        if (c > QLatin1Char(' '))
            return false;
    return true;
}

// Two digits are the minimum, not the limit: 7 gives "#07", 12 gives "#12" and 100 gives "#100".
QString StartWork_Number(int AValue) { return QStringLiteral("#%1").arg(AValue, 2, 10, QLatin1Char('0')); }

// A link carries its choice as its target: a label emits no activation for an empty
// target, and draws such an anchor as plain text.
QString StartWork_Link(const QString &AText, const QString &ATarget)
{
    // The text is shown as it stands: a name with "&" or "<" is no markup.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(ATarget.toHtmlEscaped(), AText.toHtmlEscaped());
}

// Links in the blue of links, whatever the style's palette says.
void StartWork_LinkLook(QLabel *ALabel)
{
    QPalette palette = ALabel->palette();
    palette.setColor(QPalette::Link, QColor(0, 102, 204));
    ALabel->setPalette(palette);
    ALabel->setCursor(Qt::PointingHandCursor);
    // Clicked, not selected: whatever the style offers, the mouse only follows the link.
    ALabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
}

// The width of the number column; the text of a row starts where it ends.
constexpr int StartWork_LinkOffset = 30;
constexpr QSize StartWork_ImageSize(110, 56);

} // namespace

TVyx4FormStartWork::TVyx4FormStartWork()
{
    TVyx4HMICommon::GeneralSetupForCreatingModalForm(this);
    setObjectName(QStringLiteral("TVyx4FormStartWork"));
    setWindowTitle(QStringLiteral("开始工作"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(680, 500);
    // The base form's own buttons stay out of sight, since the answers here come from the links,
    // the close button and the keys.
    btnOK->hide();
    btnRemove->hide();
    btnCancel->hide();

    lblRecentFiles = new QLabel(QStringLiteral("最近打开的文档："), this);
    lblRecentFiles->setObjectName(QStringLiteral("lblRecentFiles"));
    QFont heading = lblRecentFiles->font();
    heading.setBold(true);
    heading.setPixelSize(13);
    lblRecentFiles->setFont(heading);
    lblRecentFiles->setGeometry(12, 10, 380, 18);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollRecentFiles"));
    scroll->setGeometry(12, 32, 400, 456);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PnlRecentFiles = new QWidget;
    PnlRecentFiles->setObjectName(QStringLiteral("PnlRecentFiles"));
    // The panel is still empty and has no layout; CreateDocumentRows gives it the size the scroll
    // area works with.
    scroll->setWidget(PnlRecentFiles);

    auto *lblTips = new QLabel(QStringLiteral("日积月累："), this);
    lblTips->setGeometry(424, 10, 240, 18);
    lblTips->setFont(heading);
    memTips = new QPlainTextEdit(this);
    memTips->setObjectName(QStringLiteral("memTips"));
    memTips->setReadOnly(true);
    memTips->setFrameShape(QFrame::NoFrame);
    memTips->setGeometry(424, 32, 244, 170);

    // The object name doubles as the link's target, which only has to be non-empty: the handlers
    // ignore it, as each already knows its own answer.
    const auto makeLink = [this](const char *AName, const QString &AText, int ATop) {
        auto *l = new QLabel(StartWork_Link(AText, QString::fromLatin1(AName)), this);
        l->setObjectName(QString::fromLatin1(AName));
        l->setGeometry(424, ATop, 120, 20);
        l->setTextFormat(Qt::RichText);
        StartWork_LinkLook(l);
        return l;
    };
    lblNewFile = makeLink("lblNewFile", QStringLiteral("新建文档"), 212);
    lblOpenFile = makeLink("lblOpenFile", QStringLiteral("打开文档"), 236);
    connect(lblNewFile, &QLabel::linkActivated, this, [this] { ChooseAndClose(fiswrvtNew, 0); });
    connect(lblOpenFile, &QLabel::linkActivated, this, [this] { ChooseAndClose(fiswrvtOpen, 0); });

    auto *group = new QGroupBox(QStringLiteral("成就"), this);
    group->setObjectName(QStringLiteral("gbAchievements"));
    group->setGeometry(424, 264, 244, 186);
    const auto makeRow = [group](const QString &ACaption, const char *AName, int ATop) {
        auto *caption = new QLabel(ACaption, group);
        caption->setGeometry(10, ATop, 64, 18);
        auto *value = new QLabel(group);
        value->setObjectName(QString::fromLatin1(AName));
        value->setGeometry(76, ATop, 160, 18);
        return value;
    };
    lblFirstStartupTime = makeRow(QStringLiteral("初次邂逅："), "lblFirstStartupTime", 22);
    lblTotalRunTime = makeRow(QStringLiteral("亲密接触："), "lblTotalRunTime", 44);
    lblTotalNoteCount = makeRow(QStringLiteral("心随音动："), "lblTotalNoteCount", 66);
    imgIntegral = new QLabel(group);
    imgIntegral->setObjectName(QStringLiteral("imgIntegral"));
    imgIntegral->setGeometry(QRect(QPoint(10, 94), StartWork_ImageSize));
    imgTitle = new QLabel(group);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setGeometry(QRect(QPoint(126, 94), StartWork_ImageSize));

    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(593, 462, 75, 25);
    // Without this a push button in a dialog can become the one that Return presses; here Return
    // is handled in FormKeyDown.
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, [this] { ChooseAndClose(fiswrvtNone, 0); });

    // Only prepared here. It starts in showEvent, so a window that is built but not shown does not
    // try to come to the front.
    Timer1 = new QTimer(this);
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] {
        raise();
        activateWindow();
    });

    // The order matters: the ranges index into FTipStrings, and ShowRandomTip needs both. Loading
    // other strings later would call for new ranges too.
    FTipStrings = OperatingInstruction_LoadStrings();
    FTipItemRangeArray = TipRanges(FTipStrings);
    ShowRandomTip();
}

TVyx4FormStartWork::~TVyx4FormStartWork() = default;

// Resets both the input and the answer, so a record used before carries nothing over into the next
// run.
void TVyx4FormStartWork::InitInfo(TVyx4FormInfo_StartWork &AInfo)
{
    AInfo.RecentFiles = nullptr;
    AInfo.ReturnValue = TVyx4FormInfo_StartWork_ReturnValue();
}

// True does not mean that something was chosen: the close button, Return and Escape also accept,
// with fiswrvtNone, so the caller has to look at aType as well. When the result is false,
// AInfo.ReturnValue keeps what it held before.
bool TVyx4FormStartWork::Execute(TVyx4FormInfo_StartWork &AInfo)
{
    TVyx4FormStartWork form;
    // A null list is shown as an empty one; the demo rows still appear.
    form.CreateDocumentRows(AInfo.RecentFiles ? *AInfo.RecentFiles : QStringList());
    form.ShowAchievements();
    const bool bOK = KvModalForm_Run(form) == QDialog::Accepted;
    if (bOK)
        AInfo.ReturnValue = form.FReturnValue;
    return bOK;
}

// Walks the lines once with one open item, where Len 0 means that none is open. For the lines
// "---", "Caption", "---", "a", "b", "", "c" the dash line opens {0, 3}, "a" and "b" grow it to
// {0, 5}, the blank line stores it, and "c" is passed over because no item is open.
std::vector<TrecVyx4RangeOfTips> TVyx4FormStartWork::TipRanges(const QStringList &ALines)
{
    std::vector<TrecVyx4RangeOfTips> ranges;
    TrecVyx4RangeOfTips current;
    const int count = int(ALines.size());
    int i = 0;
    while (i < count) {
        const QString &line = ALines[i];
        // A starred line is passed over together with the two lines after it, whatever they hold.
        if (line.startsWith(QLatin1String("***"))) {
            i += 3;
        } else if (line.startsWith(QLatin1String("---"))) {
            // The dash line, the caption and the closing dash line.
            current = {i, 3};
            i += 3;
        } else if (StartWork_IsBlank(line)) {
            if (current.Len > 0)
                ranges.push_back(current);
            // Closing the item here is what limits a tip to its first paragraph; later text is
            // ignored until the next dash line.
            current = {};
            ++i;
        } else {
            if (current.Len > 0) {
                ++current.Len;
                // Text that ends without a blank line would otherwise lose its last tip.
                if (i == count - 1) {
                    ranges.push_back(current);
                    break;
                }
            }
            ++i;
        }
    }
    return ranges;
}

void TVyx4FormStartWork::ShowRandomTip()
{
    memTips->clear();
    // Needed before the pick: for an empty list the random index would be 0, which is outside the
    // vector.
    if (FTipItemRangeArray.empty())
        return;
    const TrecVyx4RangeOfTips &range =
        FTipItemRangeArray[size_t(StartWork_RandomBelow(int(FTipItemRangeArray.size())))];
    QStringList lines;
    for (int i = range.Start; i < range.Start + range.Len && i < FTipStrings.size(); ++i)
        lines.append(FTipStrings[i]);
    memTips->setPlainText(lines.join(QLatin1Char('\n')));
}

// The row helpers read top by reference, so each row must be placed before top moves on. With two
// recent files the rows stand at 0 and 23, the heading at 69 after a free row, and the first demo
// at 92.
void TVyx4FormStartWork::CreateDocumentRows(const QStringList &ARecentFiles)
{
    int top = 0;
    const int width = 380;
    const auto addNumber = [&](const QString &AName, int ANumber) {
        auto *l = new QLabel(StartWork_Number(ANumber), PnlRecentFiles);
        l->setObjectName(AName);
        l->setGeometry(0, top, StartWork_LinkOffset, 20);
    };
    const auto addText = [&](const QString &AName, const QString &AText, const QString &AHint, bool bLink) {
        auto *l = new QLabel(PnlRecentFiles);
        l->setObjectName(AName);
        l->setGeometry(StartWork_LinkOffset, top, width - StartWork_LinkOffset, 20);
        l->setToolTip(AHint);
        if (bLink) {
            l->setTextFormat(Qt::RichText);
            l->setText(StartWork_Link(AText, AName));
            StartWork_LinkLook(l);
        } else {
            l->setTextFormat(Qt::PlainText);
            l->setText(AText);
            // Disabling greys the text, and the demo loop below also reads this state to tell a
            // plain row from a link.
            l->setEnabled(false);
        }
        return l;
    };
    for (int i = 0; i < ARecentFiles.size(); ++i) {
        const QString &file = ARecentFiles[i];
        addNumber(QStringLiteral("lblRecentNo%1").arg(i), i + 1);
        // A file that is gone keeps its row and number, shown as its plain path. That way i stays
        // the index into the caller's list, which is what the answer carries.
        if (QFileInfo(file).isFile()) {
            const QString caption = TVyx4RecentFilesMenu::GetMenuItemCaptionFromFileName(file, true, true);
            QLabel *link = addText(QStringLiteral("lblRecent%1").arg(i), caption, caption, true);
            // The index is captured by value, because the click comes long after this loop has
            // ended.
            connect(link, &QLabel::linkActivated, this, [this, i] { ChooseAndClose(fiswrvtRecentFiles, i); });
        } else {
            addText(QStringLiteral("lblRecent%1").arg(i), file, file, false);
        }
        top += RowStep;
    }
    top += RowStep;
    auto *heading = new QLabel(QStringLiteral("练习曲、示范曲："), PnlRecentFiles);
    heading->setObjectName(QStringLiteral("lblDemoSongs"));
    heading->setFont(lblRecentFiles->font());
    heading->setGeometry(0, top, width, 20);
    top += RowStep;
    const QStringList &demos = DemoDoc_List();
    for (int li = 0; li < demos.size(); ++li) {
        const int a = DemoDoc_ListIndexToDemoIndex(li);
        // A list entry without a demo index takes up no row, as top has not moved yet.
        if (a < 0)
            continue;
        const QString file = DemoDoc_GetFileName(a);
        const QString text = demos[li] + QStringLiteral(".vyxabc");
        // Number, object names and answer all use the demo index a, not the list position li, so
        // the numbers shown follow the demo's own index.
        addNumber(QStringLiteral("lblDemoNo%1").arg(a), a + 1);
        QLabel *l = addText(QStringLiteral("lblDemo%1").arg(a), text, file, QFileInfo(file).isFile());
        if (l->isEnabled())
            connect(l, &QLabel::linkActivated, this, [this, a] { ChooseAndClose(fiswrvtDemoSongs, a); });
        top += RowStep;
    }
    // Hand-placed children do not make the panel grow, so without this the scroll area would have
    // no height to scroll over.
    PnlRecentFiles->setFixedSize(width, top);
}

QImage TVyx4FormStartWork::IntegralImage(const QString &ACaption, const QString &AValue, const QSize &ASize)
{
    QImage image(ASize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(Qt::gray);
    p.drawText(QRect(QPoint(0, 0), ASize), Qt::AlignLeft | Qt::AlignTop, ACaption);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(30);
    p.setFont(big);
    p.setPen(Qt::blue);
    // The value is centred in the whole picture, not in the space under the caption, so the two
    // may overlap if the picture is made small.
    p.drawText(QRect(QPoint(0, 0), ASize), Qt::AlignCenter | Qt::TextSingleLine, AValue);
    p.end();
    return image;
}

void TVyx4FormStartWork::ShowAchievements()
{
    const TrecVyx4UsageInfo &usage = UsageInfo();
    lblFirstStartupTime->setText(TQvMyUtilsWindows::Time_DisplayDaySpan(usage.FirstStartTime));
    // Minutes become hours with one decimal: 90 gives 1.5.
    lblTotalRunTime->setText(QString::asprintf("%.1f", double(usage.RunMinutes) / 60.0) + QStringLiteral("小时"));
    lblTotalNoteCount->setText(QStringLiteral("%1次").arg(usage.NoteCount));
    imgIntegral->setPixmap(QPixmap::fromImage(
        IntegralImage(QStringLiteral("积分:"), QString::number(UsageInfo_GetScore()), StartWork_ImageSize)));
    imgTitle->setPixmap(
        QPixmap::fromImage(IntegralImage(QStringLiteral("等级:"), UsageInfo_GetLevelText(), StartWork_ImageSize)));
}

// The answer is stored before done(), which ends the modal run; Execute reads it right after that.
void TVyx4FormStartWork::ChooseAndClose(TVyx4FormInfo_StartWork_ReturnValueType AType, int32_t AData)
{
    FReturnValue = {AType, AData};
    done(QDialog::Accepted);
}

void TVyx4FormStartWork::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    (void)AShift;
    if (AKey == plat::shell::vk::VK_RETURN || AKey == plat::shell::vk::VK_ESCAPE) {
        // The key comes by reference, so clearing it tells the caller that nothing is left to
        // handle.
        AKey = 0;
        ChooseAndClose(fiswrvtNone, 0);
    }
}

// The old source is moved out and handed back, so a caller can put it back later. The moved-from
// function is in an unspecified state until the next line assigns it.
TVyx4FormStartWork::TRandomSource TVyx4FormStartWork::SetRandomSource(TRandomSource ASource)
{
    TRandomSource old = std::move(StartWork_Random());
    StartWork_Random() = std::move(ASource);
    return old;
}

void TVyx4FormStartWork::showEvent(QShowEvent *AEvent)
{
    KvModalForm::showEvent(AEvent);
    // Starting a running timer restarts it, so a repeated show begins a full interval again.
    Timer1->start();
}
