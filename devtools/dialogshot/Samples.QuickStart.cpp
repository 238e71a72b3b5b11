// The quick-start picture (resources/help/quickstart.png, shown by the quick-start window):
// the real main window with the practice song open, shot offscreen, scaled into a page
// 700 pixels wide, with numbered callouts on the parts a new user needs first and a
// legend of the keys under it. Make it again with
//   build/devtools/kv-dialogshot quick-start-picture resources/help/quickstart.png
#include "KvDialogShot.h"

#include "controls/Vyx4.Component.ScorePanel.h"
#include "core/Vyx4.Basic.Common.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace {

// The page width in pixels; the height follows from the scaled shot and the number of callouts.
constexpr int QuickStartPicture_Width = 700;

// Owns the window it shot (the shot is drawn from it).
class SamplesQuickStart_Picture : public QLabel
{
public:
    explicit SamplesQuickStart_Picture(std::unique_ptr<TFormVyx4Main> AForm) : FForm(std::move(AForm)) {}

private:
    std::unique_ptr<TFormVyx4Main> FForm;
};

// A callout has no number of its own: its place in the list gives it, index 0 being badge 1, both
// on the shot and in the legend.
struct TrecQuickStartCallout
{
    QPoint At;       // what it points at, on the window before scaling
    QPoint BadgeBy;  // where its badge sits, from the point, on the page
    QString Text;    // the legend line
};

// Leaves its own pen, brush and bold font set on the painter, so callers set theirs again after
// each badge. The white pen draws both the ring and the digit.
void SamplesQuickStart_Badge(QPainter &APainter, const QPointF &ACentre, int ANumber)
{
    APainter.setPen(QPen(Qt::white, 1.5));
    APainter.setBrush(QColor(0xD0, 0x20, 0x20));
    APainter.drawEllipse(ACentre, 10.0, 10.0);
    QFont f = APainter.font();
    f.setBold(true);
    f.setPixelSize(13);
    APainter.setFont(f);
    APainter.drawText(QRectF(ACentre.x() - 10, ACentre.y() - 10, 20, 20), Qt::AlignCenter, QString::number(ANumber));
}

// A symbol of the score as the window shows it: its reference point on the window.
QPoint SamplesQuickStart_SymbolAt(TFormVyx4Main &AForm, int32_t ABasicIndex)
{
    // A search that found nothing passes -1 on to here. Without a model, a valid index or a panel,
    // the callout falls back to the middle of the window, (440, 300) at 880 x 600, so the picture
    // is still made.
    TVyx4SimpleBuffer *m = AForm.GetSimpleBuffer();
    if (!m || !m->Basic_CheckIndex(ABasicIndex) || !AForm.ScorePanel)
        return QPoint(AForm.width() / 2, AForm.height() / 2);
    const TVyx4Symbol *s = m->Basic_GetSymbol(ABasicIndex);
    // The position goes through three systems: page, score panel, then window. The last one is
    // what the grabbed shot uses.
    const TPoint d = AForm.ScorePanel->PagePosToDevicePos(
        TrecVyx4PagePos::Create(m->GetPageIndexFromBasicIndex(ABasicIndex), s->Pos()));
    return AForm.ScorePanel->mapTo(&AForm, QPoint(d.X, d.Y));
}

// The first basic symbol that answers the test, or -1.
template <typename TTest>
int32_t SamplesQuickStart_FirstBasic(TFormVyx4Main &AForm, TTest ATest)
{
    TVyx4SimpleBuffer *m = AForm.GetSimpleBuffer();
    // The model is tested in the loop condition, so a missing one means no turns and the result
    // -1.
    for (int32_t i = 0; m && i < m->Basic_GetCount(); ++i)
        if (ATest(*m, i))
            return i;
    return -1;
}

std::unique_ptr<QWidget> SamplesQuickStart_Make()
{
    // Only after the window's first activation does a resize lay the pages out.
    const bool wasActivated = MainForm_FirstActivated();
    MainForm_FirstActivated() = true;
    auto form = std::make_unique<TFormVyx4Main>();
    form->resize(880, 600);
    form->show();
    QApplication::processEvents();
    form->Files().LoadFile(KvDialogShot_PracticeSong(), QString(), false);
    // Lets the loaded song be laid out and painted before the grab.
    QApplication::processEvents();
    // The callout points below are measured on the live window, so it must not be resized or
    // scrolled between this grab and the last measurement.
    const QPixmap shot = form->grab();
    MainForm_FirstActivated() = wasActivated;

    QMenuBar *bar = form->Menus().MainMenu();
    // Menus are found by position, not by name: index 0 is used for the file callouts and 2 for
    // the edit modes, so reordering the menu bar moves these callouts. An index out of range gives
    // a null action and the fixed point.
    const auto menuAt = [&](int AIndex) {
        QAction *top = bar ? bar->actions().value(AIndex) : nullptr;
        return top ? bar->mapTo(form.get(), bar->actionGeometry(top).center()) : QPoint(40, 12);
    };
    QPoint tabsAt(60, 60);
    if (QTabWidget *tabs = form->PageControlWorkArea) {
        QTabBar *tabBar = tabs->tabBar();
        tabsAt = tabBar->mapTo(form.get(), tabBar->tabRect(0).center());
    }
    const int32_t firstNote = SamplesQuickStart_FirstBasic(
        *form, [](const TVyx4SimpleBuffer &M, int32_t I) { return M.Basic_IsNote(I); });
    const int32_t firstLongNote = SamplesQuickStart_FirstBasic(*form, [](const TVyx4SimpleBuffer &M, int32_t I) {
        const auto *n = Symbol_As<TVyx4SymbolNote>(M.Basic_GetSymbol(I));
        // The cast gives null for symbols that are not notes, hence the test before the duration
        // is read.
        return n && n->GetDuration() == sd2th;
    });
    // A barline at index 0 is passed over, so the callout points at one that follows some music.
    const int32_t firstBarline = SamplesQuickStart_FirstBasic(
        *form, [](const TVyx4SimpleBuffer &M, int32_t I) { return M.Basic_IsBarline(I) && I > 0; });
    // In window pixels, so it shrinks with the shot: 8 becomes 6 at scale 0.75.
    const QPoint up(0, -8);

    // The order here is the numbering. Two callouts share the file menu and two the first note;
    // their differing offsets keep the badges apart, for the file menu by 22 + 22 + 6 * 0.75 =
    // 48.5 page pixels.
    std::vector<TrecQuickStartCallout> callouts = {
        {SamplesQuickStart_SymbolAt(*form, firstNote) + up, QPoint(-34, -26),
         QStringLiteral("音符键：数字键 1～7 输入音符，0 输入休止符；` 键升降八度")},
        {SamplesQuickStart_SymbolAt(*form, firstLongNote) + up + QPoint(14, 0), QPoint(26, -30),
         QStringLiteral("时值：“-” 增时线（延长一拍），“/” 减时线（八分、十六分），“.” 附点")},
        {SamplesQuickStart_SymbolAt(*form, firstBarline) + up, QPoint(14, -34),
         QStringLiteral("小节线：“;” 或 “\\” 插入小节线，再按一次换一种小节线")},
        {menuAt(2), QPoint(0, -30),
         QStringLiteral("编辑模式：查看 → 编辑模式；Ctrl+F1 标准、Ctrl+F2 扩展、Ctrl+F3 页面、Ctrl+F4 排版")},
        {tabsAt, QPoint(-26, 34), QStringLiteral("标签页：乐谱页与文本页，Ctrl+Tab 切换，文本页可直接改谱子的文字")},
        {menuAt(0), QPoint(-22, -30), QStringLiteral("保存：Ctrl+S（文件 → 保存）")},
        {menuAt(0) + QPoint(6, 0), QPoint(22, -30),
         QStringLiteral("打印：文件 → 打印…；文件 → 导出 可存为图片、PDF、MIDI")},
        {SamplesQuickStart_SymbolAt(*form, firstNote) + QPoint(-6, 4), QPoint(-30, 22),
         QStringLiteral("播放：把光标放在要开始的地方，按 Ctrl+F9 播放")},
    };

    const int shotWidth = QuickStartPicture_Width - 40;
    // The shot's width is brought to logical pixels first, the unit of the callout points. For a
    // window of 880 x 600 the scale is 660 / 880 = 0.75, the shot 660 x 450, the legend starts at
    // 84 + 450 + 18 = 552 and eight lines make the page 552 + 240 + 52 = 844 high.
    const double scale = double(shotWidth) / (double(shot.width()) / shot.devicePixelRatio());
    const QSize shotSize(shotWidth, int(double(shot.height()) / shot.devicePixelRatio() * scale));
    // Leaves a band between the title, which ends at 42, and the shot for the badges that sit
    // above the menu bar.
    const int top = 84;
    const int legendTop = top + shotSize.height() + 18;
    const int lineHeight = 30;
    const int height = legendTop + lineHeight * int(callouts.size()) + 52;

    QPixmap page(QuickStartPicture_Width, height);
    page.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the page before the
        // label takes it.
        QPainter p(&page);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont title = p.font();
        title.setPixelSize(24);
        title.setBold(true);
        p.setFont(title);
        p.setPen(QColor(0x20, 0x40, 0x80));
        p.drawText(QRect(0, 8, QuickStartPicture_Width, 34), Qt::AlignCenter, QStringLiteral("Kelvora 快速入门"));

        const QRect shotRect(QPoint(20, top), shotSize);
        p.drawPixmap(shotRect, shot);
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's size, so the rectangle is
        // made smaller to keep the frame on the shot's edge.
        p.drawRect(shotRect.adjusted(0, 0, -1, -1));

        for (size_t i = 0; i < callouts.size(); ++i) {
            // The window point (40, 12) at scale 0.75 lands on (20 + 30, 84 + 9) = (50, 93). The
            // badge offset is added unscaled, so the leader lines keep their length at any scale.
            const QPointF at(shotRect.left() + callouts[i].At.x() * scale, shotRect.top() + callouts[i].At.y() * scale);
            const QPointF badge = at + QPointF(callouts[i].BadgeBy);
            p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 1.5));
            p.drawLine(at, badge);
            p.setBrush(QColor(0xD0, 0x20, 0x20));
            p.drawEllipse(at, 2.5, 2.5);
            // Drawn after the line, so the disc covers the line's end.
            SamplesQuickStart_Badge(p, badge, int(i) + 1);
        }

        QFont legend = p.font();
        legend.setPixelSize(14);
        // The badges left the painter's font bold, and this copy is taken from it.
        legend.setBold(false);
        for (size_t i = 0; i < callouts.size(); ++i) {
            const int y = legendTop + lineHeight * int(i);
            SamplesQuickStart_Badge(p, QPointF(34, y + 15), int(i) + 1);
            // Set again on each row, since the badge just drawn changed font and pen. The footer
            // below also relies on the font left by the last row.
            p.setFont(legend);
            p.setPen(Qt::black);
            p.drawText(QRect(54, y, QuickStartPicture_Width - 64, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       callouts[i].Text);
        }
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawText(QRect(20, height - 44, QuickStartPicture_Width - 40, 36),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   QStringLiteral("更多操作见 帮助 → 操作指南。帮助 → 示范曲谱 里有歌曲、合唱与器乐的示范；改错用 Ctrl+Z 撤消。"));
    }
    auto picture = std::make_unique<SamplesQuickStart_Picture>(std::move(form));
    picture->setPixmap(page);
    picture->resize(page.size());
    return picture;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(QuickStartPicture, "quick-start-picture",
                     "the quick-start picture: the main window with numbered callouts and their keys")
{
    return SamplesQuickStart_Make();
}
