/*
 * Keeps at most one quick-start window alive and reaches it through a shared pointer that turns
 * null when the window is destroyed, whoever destroys it. Showing leaves a visible window alone;
 * otherwise it frees any hidden one and builds anew. The constructor reads the shared picture name
 * once, so a name set while a window exists takes effect only with the next one. A hide that comes
 * from the program or from closing is posted to the host as a message.
 */
#include "tools/windows/frmVyx4QuickStart.h"

#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"

#include <QHideEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A static inside a function is built at first use, so it does not depend on the start-up order of
// other source files.
QPointer<TFormVyx4QuickStart> &QuickStart_Form()
{
    static QPointer<TFormVyx4QuickStart> form;
    return form;
}

QString &QuickStart_Picture()
{
    static QString file = QStringLiteral(":/text/QuickStart.png");
    return file;
}

} // namespace

TFormVyx4QuickStart::TFormVyx4QuickStart(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TFormVyx4QuickStart"));
    setWindowTitle(QStringLiteral("快速入门"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    // Closing frees the window; the reference clears itself.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(ClientWidth, ClientHeight);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    ScrollBox1 = new QScrollArea(PageControl1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setBackgroundRole(QPalette::Base);
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    Image5 = new QLabel;
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setStyleSheet(QStringLiteral("background: white;"));
    Image5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sized to its picture, so the pane scrolls over the whole of it.
    const QPixmap picture(QuickStart_Picture());
    Image5->setPixmap(picture);
    // A null pixmap has size 0 x 0, and fixing the label to that would pin it to nothing.
    if (!picture.isNull())
        Image5->setFixedSize(picture.size());
    // The scroll area takes ownership here; the label was made without a parent.
    ScrollBox1->setWidget(Image5);
    PageControl1->addTab(ScrollBox1, QStringLiteral("快速入门"));

    btnPrevPage = new QPushButton(QStringLiteral("上一页"), this);
    btnPrevPage->setObjectName(QStringLiteral("btnPrevPage"));
    btnNextPage = new QPushButton(QStringLiteral("下一页"), this);
    btnNextPage->setObjectName(QStringLiteral("btnNextPage"));
    connect(btnPrevPage, &QPushButton::clicked, this, [this] { btnPrevPageClick(); });
    connect(btnNextPage, &QPushButton::clicked, this, [this] { btnNextPageClick(); });
    PageControl1->setCornerWidget(btnNextPage, Qt::TopRightCorner);
    PageControl1->setCornerWidget(btnPrevPage, Qt::TopLeftCorner);

    // With one page the page buttons are not needed.
    PageControl1->setCurrentIndex(0);
    btnPrevPage->hide();
    btnNextPage->hide();
}

void TFormVyx4QuickStart::btnNextPageClick()
{
    const int count = PageControl1->count();
    // Wraps from the last page to the first: with 3 pages, (2 + 1) % 3 = 0. The test keeps the
    // remainder from dividing by zero.
    if (count > 0)
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + 1) % count);
}

void TFormVyx4QuickStart::btnPrevPageClick()
{
    const int count = PageControl1->count();
    // Adding count first keeps the left side from going negative: page 0 of 3 gives (0 + 3 - 1) %
    // 3 = 2, where a plain -1 % 3 would be -1 in C++.
    if (count > 0)
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + count - 1) % count);
}

void TFormVyx4QuickStart::hideEvent(QHideEvent *AEvent)
{
    QWidget::hideEvent(AEvent);
    // A spontaneous hide comes from the window system, such as minimising, and is not reported.
    if (!AEvent->spontaneous())
        KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_QuickStartFormHide));
}

QString QuickStart_SetPictureFileName(const QString &AFileName)
{
    // Must be a copy: a reference would follow the assignment and return the new name.
    QString old = QuickStart_Picture();
    QuickStart_Picture() = AFileName;
    return old;
}

bool QuickStart_IsShowing()
{
    const TFormVyx4QuickStart *form = QuickStart_Form();
    return form && form->isVisible();
}

void QuickStart_Show()
{
    if (QuickStart_IsShowing())
        return;
    // A window still there but hidden is replaced by a new one.
    QuickStart_Free();
    QuickStart_Form() = new TFormVyx4QuickStart(nullptr);
    QuickStart_Form()->show();
}

void QuickStart_Free()
{
    // Deleting null does nothing, so this may be called when there is no window.
    delete QuickStart_Form().data();
    QuickStart_Form() = nullptr;
}

TFormVyx4QuickStart *QuickStartForm() { return QuickStart_Form(); }
