// The contact window ("联系官方"): the project's addresses, each with "复制网址" and
// "访问网址", and how to report a problem. An address the project does not have shows
// "暂无".
#pragma once

#include "core/KvProjectLinks.h"
#include "dialogs/KvModalForm.h"

#include <array>

class QLabel;
class QPlainTextEdit;

class TVyx4FormContact : public KvModalForm
{
public:
    explicit TVyx4FormContact(QWidget *AParent = nullptr);

    std::array<QLabel *, KvProjectLinkCount> FLabels{};
    std::array<QLineEdit *, KvProjectLinkCount> FEdits{};
    std::array<QPushButton *, KvProjectLinkCount> FCopyButtons{};
    std::array<QPushButton *, KvProjectLinkCount> FVisitButtons{};
    QPlainTextEdit *Memo1 = nullptr;

    void Fill(const TKvProjectLinks &ALinks);
    // The remark: where to report a problem (an address only when the project has one)
    // and what a report should hold.
    static QString ReportText(const TKvProjectLinks &ALinks);
    void btnCopyClick(int AIndex);
    void btnVisitClick(int AIndex);

    static void Execute() { Execute(KvProjectLinks()); }
    static void Execute(const TKvProjectLinks &ALinks);
};
