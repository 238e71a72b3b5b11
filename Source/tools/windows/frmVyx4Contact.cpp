/*
 * Shows the project's links, one row each with caption, address, copy and visit buttons, above a
 * read-only text on how to report a problem. Execute builds the form, has Fill put the links in
 * and runs it. One index ties a link to its label, field and buttons. The enabled state of the
 * buttons records whether a row has an address, and the click handlers rely on it because they
 * read the address back from the field.
 */
#include "tools/windows/frmVyx4Contact.h"

#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/ProgramFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TVyx4FormContact::TVyx4FormContact(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormContact"));
    setWindowTitle(QStringLiteral("联系官方"));
    setFixedSize(560, 400);
    for (int i = 0; i < KvProjectLinkCount; ++i) {
        // Rows are 34 pixels apart and 24 high: row 0 starts at 14, row 4 at 150 and ends at 174.
        // A sixth row would end at 208 and run into the memo, which starts at 186.
        const int y = 14 + i * 34;
        FLabels[size_t(i)] = new QLabel(this);
        FLabels[size_t(i)]->setObjectName(QStringLiteral("lblLink%1").arg(i));
        FLabels[size_t(i)]->setGeometry(10, y, 90, 24);
        FLabels[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edtLink%1").arg(i));
        edit->setGeometry(106, y, 270, 24);
        edit->setReadOnly(true);
        FEdits[size_t(i)] = edit;
        FCopyButtons[size_t(i)] = new QPushButton(QStringLiteral("复制网址"), this);
        FCopyButtons[size_t(i)]->setObjectName(QStringLiteral("btnCopy%1").arg(i));
        FCopyButtons[size_t(i)]->setGeometry(384, y, 80, 24);
        // The row number is captured by value, so each button keeps its own after the loop ends.
        connect(FCopyButtons[size_t(i)], &QPushButton::clicked, this, [this, i] { btnCopyClick(i); });
        FVisitButtons[size_t(i)] = new QPushButton(QStringLiteral("访问网址"), this);
        FVisitButtons[size_t(i)]->setObjectName(QStringLiteral("btnVisit%1").arg(i));
        FVisitButtons[size_t(i)]->setGeometry(470, y, 80, 24);
        connect(FVisitButtons[size_t(i)], &QPushButton::clicked, this, [this, i] { btnVisitClick(i); });
    }
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 186, 540, 166);
    Memo1->setReadOnly(true);
    btnOK->hide();
    btnRemove->hide();
    btnCancel->setText(QStringLiteral("关闭"));
    PlaceButtons(550, 362);
}

QString TVyx4FormContact::ReportText(const TKvProjectLinks &ALinks)
{
    const QString issues = ALinks[plkIssues].Address.trimmed();
    const QString email = ALinks[plkEMail].Address.trimmed();
    QString where;
    // chopped(1) drops the caption's last character, so one ending in a colon reads without it
    // inside the quotation marks. The caption must not be empty here.
    if (!issues.isEmpty())
        where = QStringLiteral("请通过上面的“%1”地址报告问题。").arg(ALinks[plkIssues].Caption.chopped(1));
    else if (!email.isEmpty())
        where = QStringLiteral("请把问题写成邮件，发到上面的电子邮件地址。");
    else
        where = QStringLiteral("本程序目前还没有接收问题报告的网址或邮箱，请把问题交给向你提供本程序的人。");
    // Both values go in through a single arg call, so a percent sign and digit inside the first
    // are not taken for a placeholder.
    return QStringLiteral("使用中遇到问题或者有改进建议：%1\n"
                          "报告问题时请带上：\n"
                          "1. 出问题的曲谱文件（.vyxabc）；\n"
                          "2. 程序文件夹里的 VYXError.txt（程序出现意外错误时写下的记录，"
                          "同一次还会写下 VYXError.vyxabc 和 VYXError.bmp，一并带上）；\n"
                          "3. 出问题之前的操作步骤，一步一步写清楚，以及看到的提示文字。\n"
                          "程序文件夹：%2")
        .arg(where, QDir::toNativeSeparators(plat::shell::ProgramFolder()));
}

void TVyx4FormContact::Fill(const TKvProjectLinks &ALinks)
{
    Memo1->setPlainText(ReportText(ALinks));
    for (int i = 0; i < KvProjectLinkCount; ++i) {
        const TKvProjectLink &link = ALinks[size_t(i)];
        // An address of blanks alone counts as none: the field then shows the placeholder and both
        // buttons are disabled.
        const bool bHas = !link.Address.trimmed().isEmpty();
        FLabels[size_t(i)]->setText(link.Caption);
        FEdits[size_t(i)]->setText(bHas ? link.Address.trimmed() : QStringLiteral("暂无"));
        FCopyButtons[size_t(i)]->setEnabled(bHas);
        FVisitButtons[size_t(i)]->setEnabled(bHas);
    }
}

void TVyx4FormContact::btnCopyClick(int AIndex)
{
    QLineEdit *edit = FEdits[size_t(AIndex)];
    // Keeps the placeholder text off the clipboard if this is called for a row without an address.
    if (!FCopyButtons[size_t(AIndex)]->isEnabled())
        return;
    edit->selectAll();
    QApplication::clipboard()->setText(edit->text());
}

void TVyx4FormContact::btnVisitClick(int AIndex)
{
    if (!FVisitButtons[size_t(AIndex)]->isEnabled())
        return;
    TQvMyUtilsWindows::MyVisitURL(FEdits[size_t(AIndex)]->text(), true);
}

void TVyx4FormContact::Execute(const TKvProjectLinks &ALinks)
{
    // The constructor leaves captions, addresses and memo empty, so Fill has to come before the
    // run. The result is ignored, as nothing can be edited.
    TVyx4FormContact form(KvDialogParent());
    form.Fill(ALinks);
    KvModalForm_Run(form);
}
