/*
 * Lets the user pick a symbol by button, or type its code, and returns the escaped text with a
 * preview beside it. The edit ledFinalText holds the only working state: CoreSymbolClicked writes
 * it, while GetInfoFromHMI and UpdatePreview read it. The info record decodes that text, so the
 * preview and a caller get the character through the same GetUnicode. SetHMIFromInfo takes the
 * caption, the remark and the first page from the record, so one of its two SetToDefault variants
 * has to be chosen beforehand.
 */
#include "dialogs/frmGetABCTextOfAttachExtend.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "notation/Vyx4.ABC.Common.h"
#include "dialogs/Vyx4.ExtendSymbols.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Counted from 0, so this is the ninth page; it has to follow any change in the page order of the
// symbol page control.
constexpr int GetABCTextOfAttachExtend_FolkSong1Page = 8;
}

void TrecVyx4FormInfo_GetABCTextOfAttachExtend::SetToDefaultForExternalUsage()
{
    bForExternalUsage = true;
    InitPageIndex = 0;
    ABCText.clear();
}

void TrecVyx4FormInfo_GetABCTextOfAttachExtend::SetToDefaultForInternalUsage()
{
    bForExternalUsage = false;
    InitPageIndex = GetABCTextOfAttachExtend_FolkSong1Page;
    ABCText.clear();
}

char16_t TrecVyx4FormInfo_GetABCTextOfAttachExtend::GetUnicode() const
{
    // Only the first UTF-16 unit counts: "AB" gives 0x0041 and the B is ignored. A character
    // beyond U+FFFF would give just its high surrogate.
    const QString s = ABC_UnescapeText(ABCText);
    return s.isEmpty() ? char16_t(0) : s.at(0).unicode();
}

void TrecVyx4FormInfo_GetABCTextOfAttachExtend::ToRecVyx4SymbolAttachExtend(TrecVyx4SymbolAttachExtend &ARec) const
{
    // An empty text passes 0 on as the character, which is why UpdatePreview tests GetUnicode
    // before it calls this.
    ARec.Initialize(GetUnicode(), 1.0f, 1.0f, 0);
}

TFormVyx4GetABCTextOfAttachExtend::TFormVyx4GetABCTextOfAttachExtend(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormVyx4GetABCTextOfAttachExtend"));
    setWindowTitle(QStringLiteral("选择扩展符号(获取扩展符号的ABC代码)"));
    setFixedSize(560, 440);
    btnRemove->hide();

    gbExtendSymbols = new QGroupBox(this);
    gbExtendSymbols->setObjectName(QStringLiteral("gbExtendSymbols"));
    gbExtendSymbols->setGeometry(8, 4, 420, 390);
    auto *layout = new QVBoxLayout(gbExtendSymbols);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControlCoreSymbol = new TVyx4PageControlCoreSymbol(
        gbExtendSymbols, [this](QObject *, uint16_t AUnicode) { CoreSymbolClicked(AUnicode); });
    layout->addWidget(PageControlCoreSymbol);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(436, 4, 116, 120);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 96, 90, gbPreview);
    imgPreview->move(10, 22);

    gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setObjectName(QStringLiteral("gbRemark"));
    gbRemark->setGeometry(436, 132, 116, 150);
    auto *memo = new QPlainTextEdit(gbRemark);
    memo->setReadOnly(true);
    memo->setGeometry(6, 20, 104, 124);
    memo->setPlainText(QStringList{QStringLiteral("添加了扩展符号"), QStringLiteral("之后，可以在扩"),
                                   QStringLiteral("展模式下双击修"), QStringLiteral("改，或者移动位"),
                                   QStringLiteral("置调整大小等。")}
                           .join(QLatin1Char('\n')));

    auto *lbl = new QLabel(QStringLiteral("ABC代码："), this);
    lbl->setGeometry(8, 406, 70, 22);
    ledFinalText = new QLineEdit(this);
    ledFinalText->setObjectName(QStringLiteral("ledFinalText"));
    ledFinalText->setGeometry(78, 406, 250, 22);
    PlaceButtons(552, 404);
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
}

void TFormVyx4GetABCTextOfAttachExtend::SetHMIFromInfo(const TrecVyx4FormInfo_GetABCTextOfAttachExtend &AInfo)
{
    setWindowTitle(AInfo.bForExternalUsage ? QStringLiteral("简易添加扩展符号") : QStringLiteral("选择扩展符号"));
    gbRemark->setVisible(AInfo.bForExternalUsage);
    // An index without a page is skipped and the current page stays: with 8 pages, index 8 changes
    // nothing.
    if (AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < PageControlCoreSymbol->count())
        PageControlCoreSymbol->setCurrentIndex(AInfo.InitPageIndex);
    TQvMyUtilsVCL::LabeledEdit_SetText(ledFinalText, AInfo.ABCText);
    // Needed besides the textChanged connection, which stays silent when the text does not change,
    // as when an empty text is set in an empty edit.
    UpdatePreview();
}

void TFormVyx4GetABCTextOfAttachExtend::GetInfoFromHMI(TrecVyx4FormInfo_GetABCTextOfAttachExtend &AInfo)
{
    // Resets the whole record, so a caller that passed external usage gets the internal flag and
    // page 8 back; only ABCText carries the answer. Set the defaults again before reusing the
    // record for another external call.
    AInfo.SetToDefaultForInternalUsage();
    AInfo.ABCText = ledFinalText->text();
}

void TFormVyx4GetABCTextOfAttachExtend::CoreSymbolClicked(uint16_t AUnicode)
{
    // The new code takes the place of the whole text, so clicking two symbols in turn leaves only
    // the second.
    TQvMyUtilsVCL::LabeledEdit_SetText(ledFinalText, ABC_EscapeChar(char16_t(AUnicode), false, true));
    UpdatePreview();
}

void TFormVyx4GetABCTextOfAttachExtend::UpdatePreview()
{
    ShowSymbolPreview(imgPreview, [this]() -> std::unique_ptr<TVyx4Symbol> {
        TrecVyx4FormInfo_GetABCTextOfAttachExtend info;
        info.ABCText = ledFinalText->text();
        // Without a character there is nothing to build, and the null pointer tells the preview
        // helper so.
        if (info.GetUnicode() == 0)
            return nullptr;
        TrecVyx4SymbolAttachExtend rec;
        rec.SetToDefault();
        info.ToRecVyx4SymbolAttachExtend(rec);
        return KvNewPreviewSymbol<TVyx4SymbolAttachExtend>(rec);
    });
}
