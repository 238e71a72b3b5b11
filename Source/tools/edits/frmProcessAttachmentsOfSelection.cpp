/*
 * Runs a window of immediate operations on the ticked kinds of attachment. A button click goes to
 * OperationClick, which has BuildOperation gather the ticks and the value of the matching edit or
 * colour box, then posts the result to the host. SetHMIFromInfo has to run before the window is
 * used: it fills FItemsCount, which decides the captions and enabled state of the check boxes, and
 * FOperation, which supplies the area mode and area of the posted operations. A delete also lowers
 * the counts here, so the window stays usable without being filled again.
 */
#include "tools/edits/frmProcessAttachmentsOfSelection.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Indexed by TVyx5AttachmentsOperationObject, so the order is text, extend, branch, often,
// dynamic. The rows on the form follow another order, with branch last.
const char16_t *const kProcessAttachmentsCaptions[ProcessAttachments_ObjectCount] = {
    u"特殊文字", u"扩展符号", u"临时声部", u"特殊记号", u"渐强渐弱"};

// The edit's number stepped by AStep and kept within the bounds, written with two
// decimals; text that is no number is left alone.
void ProcessAttachments_Step(QLineEdit *AEdit, float AStep, float AMin, float AMax)
{
    // NAN as the default tells a failed read apart from a real number such as 0; an infinite value
    // is turned away by the same test.
    const float value = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, NAN);
    if (!std::isfinite(value))
        return;
    // The bounds apply after the step: a scale of 0.10 stepped down by 0.05 stays at 0.10, and a
    // typed 20 stepped down comes back to 10.00.
    TQvMyUtilsVCL::LabeledEdit_SetValue(AEdit, std::clamp(value + AStep, AMin, AMax), 2);
}

float ProcessAttachments_Value(QLineEdit *AEdit, float ADefault)
{
    const float value = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, NAN);
    return std::isfinite(value) ? value : ADefault;
}

} // namespace

QString ProcessAttachments_HelpText()
{
    return QStringLiteral(
        "批量修改选区符号功能:\r\n\r\n此功能用于修改选区内部关联的各类Attachments类符号的位置、大小、颜色等. "
        "还可以批量删除选区内的各类符号。\r\n\r\n标准模式，鼠标抹黑选中若干音符，点击菜单“工具-->批量修改选区…”，"
        "将会出现批量修改对话框。\r\n\r\n扩展模式，鼠标点击页面空白处并拖动，将会出现一个动态的虚线选框，"
        "松开鼠标之后，也将会弹出批量修改对话框。\r\n\r\n其中的“复制到剪贴板”功能，用于将扩展模式鼠标选框区域域"
        "以矢量高清的EMF格式复制粘贴到Word等外部程序当中.");
}

TFormProcessAttachmentsOfSelection::TFormProcessAttachmentsOfSelection(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormProcessAttachmentsOfSelection"));
    setWindowTitle(QStringLiteral("批量修改选区符号"));
    setFixedSize(470, 330);

    auto *gbObjects = new QGroupBox(QStringLiteral("对象"), this);
    gbObjects->setGeometry(8, 4, 160, 180);
    // The boxes get no caption here; ShowObjectCount writes it once the counts are known. Rows are
    // 30 pixels apart, so row 4 starts at 142.
    const auto makeBox = [gbObjects](const char *AName, int ARow) {
        auto *b = new QCheckBox(gbObjects);
        b->setObjectName(QString::fromLatin1(AName));
        b->setGeometry(10, 22 + ARow * 30, 145, 24);
        return b;
    };
    cbAttachText = makeBox("cbAttachText", 0);
    cbAttachExtend = makeBox("cbAttachExtend", 1);
    cbAttachOften = makeBox("cbAttachOften", 2);
    cbAttachDynamic = makeBox("cbAttachDynamic", 3);
    cbAttachBranch = makeBox("cbAttachBranch", 4);

    auto *gbOps = new QGroupBox(QStringLiteral("操作"), this);
    gbOps->setGeometry(176, 4, 286, 280);
    // AType is captured by value, so the button keeps its operation after the constructor returns.
    // With autoDefault off, Qt does not pick one of these buttons for the Enter key, which
    // FormKeyDown uses to close the window.
    const auto makeButton = [this, gbOps](const char *AName, const QString &ACaption, int ALeft, int ATop, int AWidth,
                                          TVyx5AttachmentsOperationType AType) {
        auto *b = new QPushButton(ACaption, gbOps);
        b->setObjectName(QString::fromLatin1(AName));
        b->setAutoDefault(false);
        b->setGeometry(ALeft, ATop, AWidth, 25);
        connect(b, &QPushButton::clicked, this, [this, AType] { OperationClick(AType); });
        return b;
    };
    makeButton("btnMoveUp", QStringLiteral("上移"), 10, 22, 62, aotMoveUp);
    makeButton("btnMoveDown", QStringLiteral("下移"), 78, 22, 62, aotMoveDown);
    makeButton("btnMoveLeft", QStringLiteral("左移"), 146, 22, 62, aotMoveLeft);
    makeButton("btnMoveRight", QStringLiteral("右移"), 214, 22, 62, aotMoveRight);

    const auto makeEdit = [this, gbOps](const char *AName, const char *AUpDown, int ATop, float AStep,
                                        float AMin, float AMax) {
        KvNumField f = KvMakeNumField(gbOps, QString::fromLatin1(AName), QString::fromLatin1(AUpDown), QString(), 106,
                                      ATop, 0, 80);
        QLineEdit *edit = f.Edit;
        // The handler outlives the local f, so it holds its own copy of the edit pointer, the step
        // and the bounds.
        f.UpDown->OnClick = [this, edit, AStep, AMin, AMax](bool bUp) {
            if (CheckNumericEdits({edit}))
                ProcessAttachments_Step(edit, bUp ? AStep : -AStep, AMin, AMax);
        };
        return edit;
    };
    makeButton("btnSetPosX", QStringLiteral("设定X位置"), 10, 56, 90, aotSetPosX);
    ledPosX = makeEdit("ledPosX", "udPosX", 57, 0.05f, -9999.9f, 9999.9f);
    makeButton("btnSetPosY", QStringLiteral("设定Y位置"), 10, 88, 90, aotSetPosY);
    ledPosY = makeEdit("ledPosY", "udPosY", 89, 0.05f, -9999.9f, 9999.9f);
    makeButton("btnEnlarge", QStringLiteral("放大"), 10, 124, 62, aotEnlarge);
    makeButton("btnNarrow", QStringLiteral("缩小"), 78, 124, 62, aotNarrow);
    makeButton("btnSetScaleXY", QStringLiteral("设定XY比例"), 10, 156, 90, aotSetScaleXY);
    ledScaleXY = makeEdit("ledScaleXY", "udScaleXY", 157, 0.05f, 0.1f, 10.0f);
    makeButton("btnSetColor", QStringLiteral("设定颜色"), 10, 190, 90, aotSetColor);
    ColorBox = new KvColorBox(QStringLiteral("ColorBox"), gbOps);
    ColorBox->setGeometry(106, 191, 120, 22);
    btnCopyToClipboard = makeButton("btnCopyToClipboard", QStringLiteral("复制到剪贴板"), 10, 240, 110,
                                    aotCopyToClipboard);
    makeButton("btnDelete", QStringLiteral("删除"), 196, 240, 80, aotDelete);

    auto *btnHelp = new QPushButton(QStringLiteral("帮助"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    btnHelp->setGeometry(8, 294, 75, 25);
    auto *btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setGeometry(387, 294, 75, 25);
    // Operations are posted at the click, which leaves nothing to confirm or cancel; btnClose
    // takes the place of the inherited buttons.
    btnOK->hide();
    btnRemove->hide();
    btnCancel->hide();

    connect(btnClose, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnHelp, &QPushButton::clicked, this,
            [this] { TQvMyUtilsWindows::MyMessageBox_OK(ProcessAttachments_HelpText(), windowTitle()); });
    connect(cbAttachBranch, &QCheckBox::toggled, this, [this](bool bChecked) {
        if (bChecked)
            TQvMyUtilsWindows::MyMessageBox_OK(
                QStringLiteral("注意：您选择了选区内的临时声部作为操作对象. 临时声部通常只用于设定颜色，而不宜设定其位置和大小."),
                windowTitle());
    });
}

QCheckBox *TFormProcessAttachmentsOfSelection::ObjectBox(TVyx5AttachmentsOperationObject AObject) const
{
    // Callers use the result without a null test, so a kind added to the enum and to
    // ProcessAttachments_ObjectCount needs a case here as well as a caption.
    switch (AObject) {
    case aooAttachText: return cbAttachText;
    case aooAttachExtend: return cbAttachExtend;
    case aooAttachBranch: return cbAttachBranch;
    case aooAttachOften: return cbAttachOften;
    case aooAttachDynamic: return cbAttachDynamic;
    }
    return nullptr;
}

void TFormProcessAttachmentsOfSelection::ShowObjectCount(TVyx5AttachmentsOperationObject AObject)
{
    const int32_t count = FItemsCount[AObject];
    QCheckBox *box = ObjectBox(AObject);
    // A count of 3 for the text kind reads "特殊文字  (3个)". A kind with no items is disabled, but
    // disabling leaves an existing tick in place.
    box->setText(QStringLiteral("%1  (%2个)").arg(QString::fromUtf16(kProcessAttachmentsCaptions[AObject])).arg(count));
    box->setEnabled(count != 0);
}

void TFormProcessAttachmentsOfSelection::SetHMIFromInfo(const TrecFormInfo_ProcessAttachmentsOfSelection &AInfo)
{
    // Copied before the loop, because ShowObjectCount reads FItemsCount and not AInfo.
    FItemsCount = AInfo.ItemsCount;
    FOperation = AInfo.Operation;
    for (int i = 0; i < ProcessAttachments_ObjectCount; ++i)
        ShowObjectCount(TVyx5AttachmentsOperationObject(i));
    // These starting values equal the fallbacks in BuildOperation, so an edit without a readable
    // number acts as if it had not been touched.
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledPosX, 0.0f, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledPosY, -2.5f, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleXY, 1.0f, 2);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(ColorBox, KvColorBox::AutoIndex);
    // Copying works on the dragged area, which a plain note selection does not have.
    btnCopyToClipboard->setEnabled(FOperation.bSelectingAreaMode);
}

TrecVyx5AttachmentsOperation TFormProcessAttachmentsOfSelection::BuildOperation(TVyx5AttachmentsOperationType AType) const
{
    TrecVyx5AttachmentsOperation op;
    // Starts from defaults and takes just the mode and area from FOperation, so neither kinds nor
    // data carry over from an earlier click.
    op.SetToDefault();
    op.bSelectingAreaMode = FOperation.bSelectingAreaMode;
    op.SelectingArea = FOperation.SelectingArea;
    for (int i = 0; i < ProcessAttachments_ObjectCount; ++i) {
        const auto object = TVyx5AttachmentsOperationObject(i);
        if (ObjectBox(object)->isChecked())
            op.Objects |= AttachmentsOperationObject_Bit(object);
    }
    op.AType = AType;
    switch (AType) {
    case aotSetPosX: op.Data.SetValue_Single(ProcessAttachments_Value(ledPosX, 0.0f)); break;
    case aotSetPosY: op.Data.SetValue_Single(ProcessAttachments_Value(ledPosY, -2.5f)); break;
    // Enlarging and narrowing send the number of the scale edit too, as setting the scale does;
    // AType alone tells the three apart.
    case aotEnlarge:
    case aotNarrow:
    case aotSetScaleXY: op.Data.SetValue_Single(ProcessAttachments_Value(ledScaleXY, 1.0f)); break;
    case aotSetColor: {
        const int index = ColorBox->currentIndex();
        // AutoIndex, or an index below it, is sent as colour 0.
        op.Data.SetValue_Color(index > KvColorBox::AutoIndex ? ColorBox->ItemColor(index) : 0);
        break;
    }
    default: op.Data.SetValue_Integer(0); break;
    }
    return op;
}

void TFormProcessAttachmentsOfSelection::OperationClick(TVyx5AttachmentsOperationType AType)
{
    const TrecVyx5AttachmentsOperation op = BuildOperation(AType);
    // Copying concerns the area and may go ahead with no kind ticked; the other operations need at
    // least one bit in Objects.
    if (op.Objects == 0 && AType != aotCopyToClipboard) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("未选择任何操作对象."), windowTitle());
        return;
    }
    // No result comes back from the post, so the delete branch updates the window from op itself.
    KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_AttachmentsTool_ButtonClick, 0, 0, op));
    if (AType == aotDelete) {
        // Their attachments are gone: the kinds cannot be worked on again.
        for (int i = 0; i < ProcessAttachments_ObjectCount; ++i) {
            const auto object = TVyx5AttachmentsOperationObject(i);
            if ((op.Objects & AttachmentsOperationObject_Bit(object)) == 0)
                continue;
            // With 3 texts and 2 dynamics and just the text box ticked, text drops to 0 and is
            // disabled while dynamic keeps its 2.
            FItemsCount[object] = 0;
            ShowObjectCount(object);
            // BuildOperation looks at the tick and not at the enabled state, so a tick left on the
            // disabled box would put this kind into the next operation.
            TQvMyUtilsVCL::CheckBox_SetChecked(ObjectBox(object), false);
        }
    }
}

void TFormProcessAttachmentsOfSelection::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    (void)AShift;
    // Esc accepts as well, since closing cannot take back operations already posted. AKey is
    // cleared first to mark the key as used.
    if (AKey == 13 || AKey == 27) {
        AKey = 0;
        accept();
    }
}
