/*
 * Lets the user pick one part of a score to keep and whether to delete empty lines. SetHMIFromInfo
 * fills the part list from the info, GetInfoFromHMI stores the choice, and GetPartsToDelete turns
 * it into the list of all other parts.
 */
#include "tools/edits/frmExtractParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Indices count from 0 and come out ascending: with four parts and part 1 extracted the result is
// 0, 2, 3. An index outside the parts, such as -1, excludes nothing.
std::vector<int32_t> TrecFormInfo_ExtractParts::GetPartsToDelete() const
{
    std::vector<int32_t> parts;
    for (int32_t i = 0; i < PartsCount; ++i)
        if (i != PartIndexToExtract)
            parts.push_back(i);
    return parts;
}

TFormExtractParts::TFormExtractParts(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormExtractParts"));
    setWindowTitle(QStringLiteral("提取分谱"));
    setFixedSize(330, 290);

    auto *lbl = new QLabel(QStringLiteral("要提取的声部："), this);
    lbl->setGeometry(12, 14, 100, 22);
    cbbPartToExtract = new QComboBox(this);
    cbbPartToExtract->setObjectName(QStringLiteral("cbbPartToExtract"));
    cbbPartToExtract->setGeometry(112, 12, 120, 24);
    lbl->setBuddy(cbbPartToExtract);
    cbDeleteEmptyLine = new QCheckBox(QStringLiteral("删除空行"), this);
    cbDeleteEmptyLine->setObjectName(QStringLiteral("cbDeleteEmptyLine"));
    cbDeleteEmptyLine->setGeometry(12, 44, 200, 22);

    auto *gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setGeometry(8, 72, 314, 170);
    auto *memo = new QPlainTextEdit(gbRemark);
    memo->setObjectName(QStringLiteral("mmoRemark"));
    memo->setReadOnly(true);
    // Keeps the Tab key and clicks from moving the focus into the remark.
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setGeometry(6, 20, 302, 144);
    memo->setPlainText(QStringLiteral("注意：\n1. 无选区时，此操作是针对整个文\n档进行的。如果有选区，就是针对\n选区进行的。\n"
                                      "2. 本操作实质上是删除所有其余声\n部行来实现的(当然还删除了连谱\n号)。"));

    btnRemove->hide();
    PlaceButtons(322, 252);
}

void TFormExtractParts::SetHMIFromInfo(const TrecFormInfo_ExtractParts &AInfo)
{
    // Cleared first, so a second call does not append the parts again. If the count check fails,
    // the list stays empty.
    cbbPartToExtract->clear();
    if (AInfo.CheckPartsCount()) {
        for (int32_t i = 1; i <= AInfo.PartsCount; ++i)
            cbbPartToExtract->addItem(QStringLiteral("第%1声部").arg(i));
        // The first part is preselected; AInfo.PartIndexToExtract is not consulted.
        cbbPartToExtract->setCurrentIndex(0);
    }
    cbDeleteEmptyLine->setChecked(AInfo.bDeleteEmptyLine);
}

void TFormExtractParts::GetInfoFromHMI(TrecFormInfo_ExtractParts &AInfo) const
{
    // Entry 0 is labelled part 1, so the list index is already the zero-based part index. An empty
    // list gives -1.
    AInfo.PartIndexToExtract = cbbPartToExtract->currentIndex();
    AInfo.bDeleteEmptyLine = cbDeleteEmptyLine->isChecked();
}
