// The main window's tool bars in each edit mode, and a sheet of every tool-bar icon at
// device pixel ratios 1 and 2.
#include "KvDialogShot.h"

#include "gui/KvIcons.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace {

class SamplesToolBars_Picture : public QLabel
{
public:
    explicit SamplesToolBars_Picture(std::unique_ptr<TFormVyx4Main> AForm) : FForm(std::move(AForm)) {}

private:
    std::unique_ptr<TFormVyx4Main> FForm;
};

// The top of the window in that mode: the menu bar and the bars shown.
std::unique_ptr<QWidget> SamplesToolBars_Mode(TVyx4EditMode AMode)
{
    auto form = std::make_unique<TFormVyx4Main>();
    form->resize(1500, 400);
    form->show();
    QApplication::processEvents();
    form->ViewCommands().Operation_SetEditMode(AMode);
    QApplication::processEvents();
    const QPixmap shot = form->grab(QRect(0, 0, form->width(), form->centralWidget()->y() + 40));
    auto picture = std::make_unique<SamplesToolBars_Picture>(std::move(form));
    picture->setPixmap(shot);
    picture->resize(shot.size() / shot.devicePixelRatio());
    return picture;
}

// Every button's icon in bar order, one bar a row, at 24 px and ratio ARatio, with the
// "sign/" icons on the last rows.
std::unique_ptr<QWidget> SamplesToolBars_IconSheet(int ARatio)
{
    TFormVyx4Main form;
    std::vector<std::vector<QIcon>> rows;
    for (QToolBar *bar : form.ToolButtons().ToolBars()) {
        rows.emplace_back();
        for (QToolButton *b : form.ToolButtons().ButtonsOf(bar))
            rows.back().push_back(b->icon());
    }
    rows.emplace_back();
    for (const QString &name : KvIcons::SignNames()) {
        if (rows.back().size() >= 32)
            rows.emplace_back();
        rows.back().push_back(KvIcons::get(QString::fromLatin1(KvIcons::SignPrefix) + name));
    }
    const int cell = 30;
    size_t columns = 0;
    for (const auto &r : rows)
        columns = std::max(columns, std::min<size_t>(r.size(), 32));
    size_t lineCount = 0;
    for (const auto &r : rows)
        lineCount += (r.size() + 31) / 32;
    QPixmap sheet(QSize(int(columns) * cell + 8, int(lineCount) * cell + 8) * ARatio);
    sheet.setDevicePixelRatio(ARatio);
    sheet.fill(QColor(240, 240, 240));
    {
        QPainter p(&sheet);
        int line = 0;
        for (const auto &r : rows) {
            for (size_t i = 0; i < r.size(); ++i) {
                const int x = 4 + int(i % 32) * cell;
                const int y = 4 + (line + int(i / 32)) * cell;
                p.fillRect(QRect(x + 1, y + 1, cell - 2, cell - 2), Qt::white);
                p.drawPixmap(QPoint(x + 3, y + 3), r[i].pixmap(QSize(24, 24), ARatio));
            }
            line += int((r.size() + 31) / 32);
        }
    }
    // Shown pixel for pixel: the ratio-2 sheet is twice as large, as a sharp screen shows it.
    sheet.setDevicePixelRatio(1);
    auto picture = std::make_unique<QLabel>();
    picture->setPixmap(sheet);
    picture->resize(sheet.size());
    return picture;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(ToolBarsStandard, "toolbars-standard", "the main bar and the standard mode's two bars")
{
    return SamplesToolBars_Mode(emStandard);
}

KV_DIALOGSHOT_SAMPLE(ToolBarsExtend, "toolbars-extend", "the main bar and the extend mode's two bars")
{
    return SamplesToolBars_Mode(emExtend);
}

KV_DIALOGSHOT_SAMPLE(ToolBarsPage, "toolbars-page", "the main bar and the page mode's bar")
{
    return SamplesToolBars_Mode(emPage);
}

KV_DIALOGSHOT_SAMPLE(ToolBarsLayout, "toolbars-layout", "the main bar and the layout mode's two bars")
{
    return SamplesToolBars_Mode(emLayout);
}

KV_DIALOGSHOT_SAMPLE(ToolBarIcons1, "toolbar-icons-1", "every tool-bar icon at ratio 1, a bar a row, then the signs")
{
    return SamplesToolBars_IconSheet(1);
}

KV_DIALOGSHOT_SAMPLE(ToolBarIcons2, "toolbar-icons-2", "every tool-bar icon at ratio 2, a bar a row, then the signs")
{
    return SamplesToolBars_IconSheet(2);
}
