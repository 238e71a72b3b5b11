#include "shell/frmVyx4Main.StatusBar.h"

#include "core/KvNumberText.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace {

// The panels side by side at their own widths, as a row that the window cuts off on the
// right: together they are wider than the window, and they must never make it wider. Only
// the symbol panel, the widest, gives up width in a narrow window (down to its minimum), so
// that the mouse position after it is not cut; the others keep theirs.
class StatusBar_Strip : public QWidget
{
public:
    explicit StatusBar_Strip(QWidget *AParent) : QWidget(AParent) {}
    void AddPanel(QLabel *APanel, int AWidth)
    {
        FPanels.push_back({APanel, AWidth});
        LayOut();
    }
    QSize sizeHint() const override
    {
        int width = 0;
        for (const Item &i : FPanels)
            width += i.Width;
        return {width, RowHeight()};
    }
    QSize minimumSizeHint() const override { return {0, RowHeight()}; }

protected:
    void resizeEvent(QResizeEvent *AEvent) override
    {
        QWidget::resizeEvent(AEvent);
        LayOut();
    }

private:
    struct Item
    {
        QLabel *Panel;
        int Width;
    };
    std::vector<Item> FPanels;
    int RowHeight() const
    {
        int h = 0;
        for (const Item &i : FPanels)
            h = std::max(h, i.Panel->sizeHint().height());
        return h;
    }
    void LayOut()
    {
        using Bar = TFormVyx4Main_StatusBar;
        // How much wider than the strip the row reaches up to the end of the position panel.
        int needed = 0;
        for (size_t k = 0; k < FPanels.size() && k <= size_t(Bar::ShrinkingPanel) + 1; ++k)
            needed += FPanels[k].Width;
        const int excess = std::max(0, needed - width());
        int x = 0;
        for (size_t k = 0; k < FPanels.size(); ++k) {
            int w = FPanels[k].Width;
            if (int(k) == Bar::ShrinkingPanel)
                w = std::max(std::min(w, Bar::ShrinkingPanelMinWidth), w - excess);
            FPanels[k].Panel->setGeometry(x, 0, w, height());
            x += w;
        }
    }
};

QString StatusBar_F1(float AValue)
{
    return FormatFixed(AValue, 1);
}

// A score without a symbol of its own: no model, or only the Returns that end its empty
// lines (a new document's voice is one empty paragraph).
bool StatusBar_ScoreIsEmpty(const TVyx4SimpleBuffer *AModel)
{
    if (!AModel)
        return true;
    for (int32_t i = 0; i < AModel->Basic_GetCount(); ++i)
        if (!AModel->Basic_IsReturn(i))
            return false;
    return true;
}

} // namespace

void TFormVyx4Main_StatusBar::CreateStatusBar()
{
    if (FStatusBar)
        return;
    FStatusBar = new QStatusBar(&Form);
    FStatusBar->setObjectName(QStringLiteral("StatusBar"));
    FStatusBar->setSizeGripEnabled(false);
    auto *strip = new StatusBar_Strip(FStatusBar);
    strip->setObjectName(QStringLiteral("StatusBarPanels"));
    for (int i = 0; i < PanelCount; ++i) {
        auto *panel = new QLabel(strip);
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        // The first three are centred, the others left-aligned.
        panel->setAlignment((i < 3 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        strip->AddPanel(panel, PanelWidths[i]);
        FPanels[i] = panel;
    }
    FStatusBar->addWidget(strip, 1);
    Form.setStatusBar(FStatusBar);
}

QLabel *TFormVyx4Main_StatusBar::Panel(int AIndex) const
{
    return AIndex >= 0 && AIndex < PanelCount ? FPanels[AIndex] : nullptr;
}

QString TFormVyx4Main_StatusBar::PanelText(int AIndex) const
{
    const QLabel *p = Panel(AIndex);
    return p ? p->text() : QString();
}

void TFormVyx4Main_StatusBar::SetPanelText(int AIndex, const QString &AText)
{
    if (QLabel *p = Panel(AIndex))
        p->setText(AText);
}

QString TFormVyx4Main_StatusBar::EditModeName(int AEditMode)
{
    switch (AEditMode) {
    case emStandard: return QStringLiteral("标准");
    case emExtend: return QStringLiteral("扩展");
    case emPage: return QStringLiteral("页面");
    case emLayout: return QStringLiteral("排版");
    default: return QString();
    }
}

QString TFormVyx4Main_StatusBar::ViewScaleText(float AFactor)
{
    return FormatFixed(double(AFactor) * 100.0, 0) + QLatin1Char('%');
}

void TFormVyx4Main_StatusBar::UpdateStatusBar_EditMode()
{
    SetPanelText(0, EditModeName(Form.EditMode()));
}

void TFormVyx4Main_StatusBar::UpdateStatusBar_ViewScale()
{
    if (Form.ScorePanel)
        SetPanelText(2, ViewScaleText(Form.ScorePanel->GetViewScale()));
}

QString TFormVyx4Main_StatusBar::CartePosInfoText() const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (StatusBar_ScoreIsEmpty(m))
        return QStringLiteral("第-小节, 第-页,第-行,第-列");
    int32_t line = 0;
    int32_t column = 0;
    m->GetRawColumnIndexWithCaret(line, column);
    return QStringLiteral("第%1小节, 第%2页,第%3行,第%4列")
        .arg(m->GetBarNumberOfCaretMeasure())
        .arg(m->GetPageIndexOfCaret() + 1)
        .arg(line + 1)
        .arg(column + 1);
}

void TFormVyx4Main_StatusBar::UpdateStatusBar_CartePosInfo()
{
    SetPanelText(3, CartePosInfoText());
}

QString TFormVyx4Main_StatusBar::TotalInfoText() const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (StatusBar_ScoreIsEmpty(m))
        return QStringLiteral("共0小节,1页,0行,0个符号");
    return QStringLiteral("共%1小节,%2页,%3行,%4个符号")
        .arg(m->GetMeasuresCount())
        .arg(m->GetPagesCount())
        .arg(m->GetLinesCount())
        .arg(m->Basic_GetCount() + m->Attach_GetCount());
}

void TFormVyx4Main_StatusBar::UpdateStatusBar_TotalInfo()
{
    SetPanelText(4, TotalInfoText());
    // A note typed places the caret before the score is built again: the caret's bar,
    // page and line are read again from the new score.
    UpdateStatusBar_CartePosInfo();
}

QString TFormVyx4Main_StatusBar::CursorInfo_SymbolInfoText() const
{
    const TVyx4Symbol *symbol = nullptr;
    TrecVyx4SymbolBufferIndex index;
    if (!Form.Mouse().CurrBufferPos_GetSymbol(symbol, index) || !symbol || index.BufferInex < 0)
        return QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-");
    // The bounds are worked out on first use.
    const TGPRectF b = const_cast<TVyx4Symbol *>(symbol)->Bounds();
    const TGPPointF p = symbol->Pos();
    return QStringLiteral("Symbol: %1, Index=%2, Pos=%3,%4mm, Bounds=%5,%6,%7,%8")
        .arg(TVyx4SimpleBuffer::GetSymbolKindCaption(symbol))
        .arg(index.BufferInex)
        .arg(StatusBar_F1(p.X), StatusBar_F1(p.Y), StatusBar_F1(b.X), StatusBar_F1(b.Y), StatusBar_F1(b.Width),
             StatusBar_F1(b.Height));
}

void TFormVyx4Main_StatusBar::UpdateStatusBar_CursorInfo_SymbolInfo()
{
    SetPanelText(5, CursorInfo_SymbolInfoText());
}

QString TFormVyx4Main_StatusBar::CursorInfoText() const
{
    const TrecVyx4BufferPos &pos = Form.CurrBufferPos;
    const TGPPointF view =
        Form.ScorePanel ? Form.ScorePanel->DevicePosToViewPos(pos.DevicePos) : TGPPointF{0.0f, 0.0f};
    return QStringLiteral("Page=%1,%2mm, View=%3,%4mm, Device=%5,%6")
        .arg(StatusBar_F1(pos.PosAtPage.X), StatusBar_F1(pos.PosAtPage.Y), StatusBar_F1(view.X), StatusBar_F1(view.Y))
        .arg(pos.DevicePos.X)
        .arg(pos.DevicePos.Y);
}

void TFormVyx4Main_StatusBar::UpdateStatusBar_CursorInfo()
{
    SetPanelText(6, CursorInfoText());
}

QString TFormVyx4Main_StatusBar::ABCInfoText() const
{
    const TQvABCSynRichEdit *editor = Form.ABCSynRichEdit;
    if (!editor)
        return QString();
    const QTextCursor c = editor->textCursor();
    const int start = std::min(c.anchor(), c.position());
    const int length = std::abs(c.position() - c.anchor());
    return QStringLiteral("ABC: %1行,%2列,Sel=%3,%4,L=%5")
        .arg(c.blockNumber() + 1)
        .arg(c.positionInBlock() + 1)
        .arg(start)
        .arg(length)
        .arg(Form.Document().GetTextLength());
}

void TFormVyx4Main_StatusBar::UpdateStatusBar_ABCInfo()
{
    // Only once the window has been activated the first time.
    if (!MainForm_FirstActivated())
        return;
    SetPanelText(7, ABCInfoText());
}

QString TFormVyx4Main_StatusBar::FormCaptionText() const
{
    const QString modified =
        Form.Document().Modified() ? QStringLiteral("(已修改)") : QString();
    QString text;
    if (!Form.FileNameOpened.isEmpty()) {
        const QFileInfo info(Form.FileNameOpened);
        QString folder = info.absolutePath();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        text = info.fileName() + modified + QStringLiteral(" ==> ") + folder;
    } else {
        text = QStringLiteral("新建文件") + modified;
    }
    return QStringLiteral("Kelvora->") + text;
}

void TFormVyx4Main_StatusBar::UpdateFormCaption()
{
    const QString caption = FormCaptionText();
    if (Form.windowTitle() != caption)
        Form.setWindowTitle(caption);
}
