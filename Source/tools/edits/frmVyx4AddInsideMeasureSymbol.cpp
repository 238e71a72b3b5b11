/*
 * Builds the dialog that turns a type and a count into the special text of an inside-measure
 * symbol. SetHMIFromInfo loads a record into the controls, GetInfoFromHMI reads them back, and the
 * record's GetABCText makes the text. A change of type or count, or the preview button, runs
 * UpdatePreview, which takes the same route through GetInfoFromHMI and GetABCText, so the picture
 * is drawn from the text that OK would give.
 */
#include "tools/edits/frmVyx4AddInsideMeasureSymbol.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.SymbolText.h"
#include "tools/edits/KvToolDialogParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr float InsideMeasure_Length = 20.0f;
// Both the count a new dialog starts with and the fallback when a record's text is no number.
constexpr int InsideMeasure_DesignedCount = 4;

} // namespace

QString TrecVyx4FormInfo_AddInsideMeasureSymbol::GetABCText() const
{
    return ABC_TextElementText_InsideMeasure(AType, InsideMeasure_Length, AText);
}

TVyx4FormAddInsideMeasureSymbol::TVyx4FormAddInsideMeasureSymbol(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormAddInsideMeasureSymbol"));
    setWindowTitle(QStringLiteral("转换成小节内部符号"));
    setFixedSize(520, 330);
    rdgSelectType = new KvRadioGroup(QStringLiteral("rdgSelectType"), QStringLiteral("类型"), this);
    rdgSelectType->SetItems({QStringLiteral("小节休止(长休止)"), QStringLiteral("自由休止"), QStringLiteral("小节重复")});
    rdgSelectType->setGeometry(8, 4, 200, 96);
    rdgSelectType->SetItemIndex(0);

    auto *lblCount = new QLabel(QStringLiteral("小节休止数量："), this);
    lblCount->setGeometry(12, 108, 100, 22);
    sedCount = new QSpinBox(this);
    sedCount->setObjectName(QStringLiteral("sedCount"));
    sedCount->setRange(0, 99);
    sedCount->setValue(InsideMeasure_DesignedCount);
    sedCount->setGeometry(112, 108, 60, 22);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(216, 4, 296, 126);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 276, 94, gb);
    imgPreview->move(10, 22);

    memoRemark = KvMakeRemarkMemo(
        this, QRect(8, 136, 504, 150),
        {QStringLiteral("此操作将光标所在的小节变成小节内部符号(比如长休止)."), QString(),
         QStringLiteral("实现原理是：将小节内部所有的音符隐藏起来，然后给中间的某个"),
         QStringLiteral("音符添加合适长度的指定符号。"), QString(),
         QStringLiteral("注意：这个符号本质上是通过特殊文字实现的。所以，添加之后，"),
         QStringLiteral("可以在扩展模式下移动、修改、删除。")});

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 296, 75, 25);
    btnRemove->hide();
    PlaceButtons(512, 296);

    // Connected after the controls have their first values, so that setting those values cannot
    // start a preview while imgPreview is still null.
    connect(rdgSelectType, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
    connect(sedCount, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
}

void TVyx4FormAddInsideMeasureSymbol::SetHMIFromInfo(const TrecVyx4FormInfo_AddInsideMeasureSymbol &AInfo)
{
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgSelectType->Buttons(), AInfo.AType);
    // A text of " 8 " gives 8, while an empty text or "abc" fails the conversion and gives 4. The
    // spin box still keeps the result within 0 to 99.
    bool bInt = false;
    const int count = AInfo.AText.trimmed().toInt(&bInt);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedCount, bInt ? count : InsideMeasure_DesignedCount);
    // Called explicitly because a control set to the value it already has sends no change signal,
    // and the picture would stay undrawn.
    UpdatePreview();
}

void TVyx4FormAddInsideMeasureSymbol::GetInfoFromHMI(TrecVyx4FormInfo_AddInsideMeasureSymbol &AInfo)
{
    AInfo.SetToDefault();
    AInfo.AType = rdgSelectType->ItemIndex();
    AInfo.AText = QString::number(sedCount->value());
}

void TVyx4FormAddInsideMeasureSymbol::UpdatePreview()
{
    // The symbol is built from a fresh record read from the controls, so previewing does not touch
    // the record the dialog was opened with.
    ShowSymbolPreview(imgPreview, [this]() -> std::unique_ptr<TVyx4Symbol> {
        TrecVyx4FormInfo_AddInsideMeasureSymbol info;
        GetInfoFromHMI(info);
        TrecVyx4SymbolAttachText rec;
        rec.InitializeToNormalText(info.GetABCText(), fuAttachText1, 0);
        return KvNewPreviewSymbol<TVyx4SymbolAttachText>(rec);
    });
}

void TVyx4FormAddInsideMeasureSymbol::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    (void)AShift;
    KvEnterEscWithoutTakingKey(*this, AKey);
}
