/*
 * Converts memo text between its typed and stored forms, computes the offsets of the position
 * presets, and runs the dialog that edits one memo. SetHMIFromInfo fills the controls and
 * GetInfoFromHMI reads them back. A change in the text, numbers, font, colour, frame or inner
 * alignment leads to UpdatePreviews, which builds a temporary symbol from the controls through
 * GetInfoFromHMI and draws it on a small page and by itself. The position presets and step buttons
 * write into the number fields and redraw. A chosen preset is not stored, just the offset it
 * produced.
 */
#include "dialogs/frmEditMemo.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "platform/gp/GpBrush.h"
#include "platform/gp/GpPen.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SectionFonts.h"
#include "notation/Vyx4.Symbol.Memo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

// A blank grows from one character to two, so "a b" has length 3 as typed and 4 as stored. Length
// limits must therefore be measured on the result, not on the typed text.
QString MemoText_ToABCText(const QString &ARealText)
{
    return ABC_LineBreaksToEscapes(ABC_ReplaceAll(ARealText, QStringLiteral(" "), QStringLiteral("\\s")));
}

// Undoes MemoText_ToABCText in the same order: blanks come back first, then ABC_UnescapeText
// handles the remaining escapes.
QString MemoText_FromABCText(const QString &AABCText)
{
    return ABC_UnescapeText(ABC_ReplaceAll(AABCText, QStringLiteral("\\s"), QStringLiteral(" ")));
}

// Walks the text in steps of two for a backslash with its follower and one for anything else, and
// stops before the step that would pass AMax. With AMax 4, "abc\s" gets to 3, the next step would
// reach 5, and the result is "abc". A lone backslash at the very end counts as one character.
QString MemoText_CutAtWholeEscape(const QString &AABCText, int AMax)
{
    qsizetype end = 0;
    while (end < AABCText.size()) {
        const qsizetype step = (AABCText[end] == u'\\' && end + 1 < AABCText.size()) ? 2 : 1;
        if (end + step > AMax)
            break;
        end += step;
    }
    return AABCText.left(end);
}

// Aligns the box between the side margins. On paper 210 wide with margins of 20 and a box 50 wide,
// item 1 gives 105 - 25 = 80 and item 2 gives 190 - 50 = 140. Other values, -1 included, fall back
// to the left margin.
float MemoPos_HorzOffset(int AItem, const TrecVyx4DocOptionsParam_Paper &APaper, const TGPSizeF &ABoxSize)
{
    const float left = APaper.MarginLeft;
    const float right = APaper.Width - APaper.MarginRight;
    switch (AItem) {
    case 1: return (left + right) / 2.0f - ABoxSize.Width / 2.0f;
    case 2: return right - ABoxSize.Width;
    default: return left;
    }
}

// Items 1 to 3 stay inside the layout area, while 0 and 4 reach into the margins. Item 0 puts the
// box's top at half the top margin, item 4 its bottom edge at half the bottom margin. With height
// 297, bottom margin 20 and a box 10 high, item 4 gives 277 + 10 - 10 = 277. Unknown items use the
// top margin.
float MemoPos_VertOffset(int AItem, const TrecVyx4DocOptionsParam_Paper &APaper, const TGPSizeF &ABoxSize)
{
    const float top = APaper.MarginTop;
    const float bottom = APaper.Height - APaper.MarginBottom;
    switch (AItem) {
    case 0: return APaper.MarginTop / 2.0f;
    case 2: return (top + bottom) / 2.0f - ABoxSize.Height / 2.0f;
    case 3: return bottom - ABoxSize.Height;
    case 4: return bottom + APaper.MarginBottom / 2.0f - ABoxSize.Height;
    default: return top;
    }
}

TVyx4FormEditMemo::TVyx4FormEditMemo(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditMemo"));
    setWindowTitle(QStringLiteral("修改文本框"));
    setFixedSize(600, 690);

    auto *gbText = new QGroupBox(QStringLiteral("文字"), this);
    gbText->setGeometry(8, 4, 330, 250);
    memRealText = new QPlainTextEdit(gbText);
    memRealText->setObjectName(QStringLiteral("memRealText"));
    memRealText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memRealText->setGeometry(8, 20, 314, 222);

    auto *lblPage = new QLabel(QStringLiteral("页："), this);
    lblPage->setGeometry(346, 8, 60, 22);
    sedPageIndex = new QSpinBox(this);
    sedPageIndex->setObjectName(QStringLiteral("sedPageIndex"));
    sedPageIndex->setRange(1, 99);
    // The page number is shown for information; the user cannot move the memo to another page
    // here.
    sedPageIndex->setEnabled(false);
    sedPageIndex->setGeometry(410, 8, 60, 22);
    ledOffsetX = KvMakeNumField(this, QStringLiteral("ledOffsetX"), QStringLiteral("UpDownOffsetX"),
                                QStringLiteral("偏移X:"), 346, 36, 64, 60);
    ledOffsetY = KvMakeNumField(this, QStringLiteral("ledOffsetY"), QStringLiteral("UpDownOffsetY"),
                                QStringLiteral("偏移Y:"), 346, 64, 64, 60);
    ledLayoutWidth = KvMakeNumField(this, QStringLiteral("ledLayoutWidth"), QStringLiteral("UpDownLayoutWidth"),
                                    QStringLiteral("最大宽度:"), 346, 92, 64, 60);
    ledLayoutWidth.Edit->setText(QStringLiteral("100.0"));
    auto *lblFont = new QLabel(QStringLiteral("字体："), this);
    lblFont->setGeometry(346, 122, 60, 22);
    cbbFontUsage = new QComboBox(this);
    cbbFontUsage->setObjectName(QStringLiteral("cbbFontUsage"));
    // Item i stands for the font usage with ordinal i + 1. SetHMIFromInfo and GetInfoFromHMI rely
    // on that shift, so a gap or another order in this list would select the wrong font.
    for (int usage = 1; usage <= 27; ++usage) {
        TVyx4FontUsage u = fuMemo1;
        if (EnumFromOrd(usage, u))
            cbbFontUsage->addItem(ABC_GetFontUsageDisplayName(u));
    }
    cbbFontUsage->setCurrentIndex(0);
    cbbFontUsage->setGeometry(410, 122, 110, 22);
    auto *lblColor = new QLabel(QStringLiteral("颜色："), this);
    lblColor->setGeometry(346, 150, 60, 22);
    ColorBox = new KvColorBox(QStringLiteral("ColorBox"), this);
    ColorBox->setGeometry(410, 150, 110, 22);
    cbWithFrame = new QCheckBox(QStringLiteral("绘制边框"), this);
    cbWithFrame->setObjectName(QStringLiteral("cbWithFrame"));
    cbWithFrame->setGeometry(346, 178, 100, 22);
    rdgAlign = new KvRadioGroup(QStringLiteral("rdgAlign"), QStringLiteral("内部对齐"), this);
    rdgAlign->SetItems({QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}, 3);
    rdgAlign->setGeometry(346, 204, 170, 48);

    auto *gbPos = new QGroupBox(QStringLiteral("调整位置"), this);
    gbPos->setGeometry(8, 260, 330, 118);
    rdgAdjustPos_Horz = new KvRadioGroup(QStringLiteral("rdgAdjustPos_Horz"), QStringLiteral("水平对齐"), gbPos);
    rdgAdjustPos_Horz->SetItems({QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}, 3);
    rdgAdjustPos_Horz->setGeometry(8, 20, 314, 44);
    rdgAdjustPos_Vert = new KvRadioGroup(QStringLiteral("rdgAdjustPos_Vert"), QStringLiteral("垂直对齐"), gbPos);
    rdgAdjustPos_Vert->SetItems({QStringLiteral("页眉"), QStringLiteral("上"), QStringLiteral("中"),
                                 QStringLiteral("下"), QStringLiteral("页脚")},
                                5);
    rdgAdjustPos_Vert->setGeometry(8, 66, 314, 44);

    imgPagePreview = new KvPictureBox(QStringLiteral("imgPagePreview"), 244, 250, this);
    imgPagePreview->move(346, 258);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 569, 126, this);
    imgPreview->move(16, 516);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 654, 75, 25);
    PlaceButtons(592, 654);

    // The signals are connected after the controls have their starting values, so building the
    // form does not trigger previews.
    connect(memRealText, &QPlainTextEdit::textChanged, this, [this] { UpdatePreviews(); });
    for (QLineEdit *edit : {ledOffsetX.Edit, ledOffsetY.Edit, ledLayoutWidth.Edit})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdatePreviews(); });
    connect(cbbFontUsage, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreviews(); });
    connect(ColorBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreviews(); });
    connect(cbWithFrame, &QCheckBox::toggled, this, [this] { UpdatePreviews(); });
    connect(rdgAlign, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreviews(); });
    connect(rdgAdjustPos_Horz, &KvRadioGroup::ItemIndexChanged, this, [this](int AItem) { AdjustPos(true, AItem); });
    connect(rdgAdjustPos_Vert, &KvRadioGroup::ItemIndexChanged, this, [this](int AItem) { AdjustPos(false, AItem); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreviews(); });
    // Offsets may step below zero, which moves the box past the page's left or top edge; the width
    // may not.
    ledOffsetX.UpDown->OnClick = [this](bool bUp) { StepField(ledOffsetX.Edit, bUp, false); };
    ledOffsetY.UpDown->OnClick = [this](bool bUp) { StepField(ledOffsetY.Edit, bUp, false); };
    ledLayoutWidth.UpDown->OnClick = [this](bool bUp) { StepField(ledLayoutWidth.Edit, bUp, true); };
}

void TVyx4FormEditMemo::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    // A plain Enter makes a line in the text; only Enter with exactly Ctrl is OK.
    if (AKey == 13) {
        if (AShift == ssCtrl) {
            // The key is cleared before OK runs, the VCL way of marking it handled. Enter with
            // other modifiers returns below without reaching the base form's handling.
            AKey = 0;
            btnOKClick();
        }
        return;
    }
    KvModalForm::FormKeyDown(AKey, AShift);
}

bool TVyx4FormEditMemo::Check(bool bShowMessage)
{
    // Each fault is named: an empty box is no wrong number.
    if (ABC_IsBlankText(memRealText->toPlainText())) {
        if (bShowMessage)
            TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("文字内容为空，请输入文字。"), windowTitle());
        return false;
    }
    const bool bOK =
        TVyx4HMICommon::CheckAllLabledEditsOfForm(this, {ledLayoutWidth.Edit, ledOffsetX.Edit, ledOffsetY.Edit});
    if (!bOK && bShowMessage)
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("存在非法数值！"), windowTitle());
    return bOK;
}

// Faulty input keeps the dialog open, but a text that is too long just brings a warning, since
// GetInfoFromHMI cuts it afterwards. The stored form is counted: 500 letters and 300 blanks make
// 500 + 600 = 1100 characters, which is over the limit of 1000.
bool TVyx4FormEditMemo::Check()
{
    if (!Check(true))
        return false;
    const int length = int(MemoText_ToABCText(memRealText->toPlainText()).length());
    if (length > MemoText_MaxChars)
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("文字字数过多，超过了%1字(目前是%2字)，将被截断。")
                                               .arg(MemoText_MaxChars)
                                               .arg(length),
                                           windowTitle());
    return true;
}

void TVyx4FormEditMemo::StepField(QLineEdit *AEdit, bool bUp, bool bNotBelowZero)
{
    // Only the numbers count here: a still empty text does not stop the steps.
    if (!CheckNumericEdits({ledLayoutWidth.Edit, ledOffsetX.Edit, ledOffsetY.Edit}))
        return;
    float value = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, 0.0f) + (bUp ? 0.5f : -0.5f);
    if (bNotBelowZero)
        value = std::max(value, 0.0f);
    TQvMyUtilsVCL::LabeledEdit_SetValue(AEdit, value, 1);
    UpdatePreviews();
}

// Needs the real size of the box, so it lays out a symbol from the current controls first. Without
// text there is no symbol and the offset stays as it was. Just the chosen axis is written.
void TVyx4FormEditMemo::AdjustPos(bool bHorz, int AItem)
{
    std::unique_ptr<TVyx4Symbol> symbol = CreatePreviewSymbol();
    if (!symbol)
        return;
    const TGPRectF bounds = symbol->Bounds();
    // Written as a negated comparison so that a NaN size is refused as well as zero or a negative
    // one.
    if (!(bounds.Width > 0.0f) || !(bounds.Height > 0.0f))
        return;
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    const TGPSizeF size{bounds.Width, bounds.Height};
    if (bHorz)
        TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetX.Edit, MemoPos_HorzOffset(AItem, paper, size), 1);
    else
        TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetY.Edit, MemoPos_VertOffset(AItem, paper, size), 1);
    UpdatePreviews();
}

void TVyx4FormEditMemo::SetHMIFromInfo(const TrecVyx4FormInfo_EditMemo &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加文本框"), QStringLiteral("修改文本框"), QStringLiteral("删除文本框"));
    const TrecVyx4SymbolMemoPrivateOptions &options = AInfo.Value.Memo.PrivateOptions;
    TQvMyUtilsVCL::SpinEdit_SetValue(sedPageIndex, AInfo.Value.Header.Location.PageIndex + 1);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetX.Edit, AInfo.Value.Header.Location.PosAtPage.X, 1);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetY.Edit, AInfo.Value.Header.Location.PosAtPage.Y, 1);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledLayoutWidth.Edit, options.LayoutWidth, 1);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbFontUsage, int(options.FontUsage) - 1);
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgAlign->Buttons(), int(options.Align));
    TQvMyUtilsVCL::CheckBox_SetChecked(cbWithFrame, options.bWithFrame);
    {
        // Without the blocker, setting the text would redraw the previews while the colour box
        // still holds its old colour. The colour is set silently for the same reason, and one
        // UpdatePreviews at the end covers it all.
        const QSignalBlocker block(memRealText);
        memRealText->setPlainText(MemoText_FromABCText(options.GetABCText()));
    }
    ColorBox->SetColorSilently(options.Color, options.bAutoColor);
    UpdatePreviews();
}

// Starts from the memo defaults, so whatever AInfo.Value held before is replaced, including values
// without a control here. Does not validate: the numbers pass through with fallbacks of 0 for the
// offsets and 170 for the width, which lets the previews call it while the user is still typing.
void TVyx4FormEditMemo::GetInfoFromHMI(TrecVyx4FormInfo_EditMemo &AInfo)
{
    AInfo.EditType = FEditType;
    AInfo.Value.SetToDefaultForMemo();
    TrecVyx4PagePos &location = AInfo.Value.Header.Location;
    location.PageIndex = sedPageIndex->value() - 1;
    location.PosAtPage.X = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetX.Edit, 0.0f);
    location.PosAtPage.Y = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetY.Edit, 0.0f);
    TrecVyx4SymbolMemoPrivateOptions &options = AInfo.Value.Memo.PrivateOptions;
    options.LayoutWidth = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledLayoutWidth.Edit, 170.0f);
    TVyx4FontUsage usage = fuMemo1;
    if (EnumFromOrd(cbbFontUsage->currentIndex() + 1, usage))
        options.FontUsage = usage;
    TVyx4TextAlignType align = matNear;
    options.Align = EnumFromOrd(rdgAlign->ItemIndex(), align) ? align : matNear;
    options.bWithFrame = cbWithFrame->isChecked();
    // Escaping comes before the cut, because the limit applies to the stored form.
    options.SetABCText(MemoText_CutAtWholeEscape(MemoText_ToABCText(memRealText->toPlainText())));
    ColorBox->GetColor(options.Color, options.bAutoColor);
}

// Returns null for a blank text, and callers must test for it. Otherwise the caller owns the
// symbol. As it goes through GetInfoFromHMI, the preview shows the text as it would be stored, cut
// included.
std::unique_ptr<TVyx4Symbol> TVyx4FormEditMemo::CreatePreviewSymbol()
{
    if (ABC_IsBlankText(memRealText->toPlainText()))
        return nullptr;
    TrecVyx4FormInfo_EditMemo info;
    info.SetToDefault();
    GetInfoFromHMI(info);
    auto symbol = KvNewPreviewSymbol<TVyx4SymbolMemo>(info.Value.Memo);
    // The symbol is made from the memo part alone; its place on the page is in the header and has
    // to be set separately.
    symbol->SetPos(info.Value.Header.Location.PosAtPage);
    return symbol;
}

// Without a symbol the picture is plain grey, with no paper on it.
void TVyx4FormEditMemo::DrawPagePreview(TVyx4Symbol *ASymbol)
{
    QImage &image = imgPagePreview->Image;
    image.fill(0xFF808080);
    if (ASymbol) {
        const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
        const float w = TVyx4HMICommon::Pixel2mm(image.width());
        const float h = TVyx4HMICommon::Pixel2mm(image.height());
        // The tighter direction decides the scale, and 5 percent stays free. For an image of 100
        // by 100 mm and paper of 200 by 250, the ratios are 0.5 and 0.4, so s is 0.38.
        const float s = 0.95f * std::min(w / paper.Width, h / paper.Height);
        IGPGraphics g = HMI_GraphicsForImage(image);
        g->scaleTransform(s, s);
        // After scaling, the image measures w / s by h / s in paper millimetres, and half of what
        // the paper leaves over centres it. In the example above 100 / 0.38 is about 263.2, so lt
        // is about (31.6, 6.6).
        const TGPPointF lt{(w / s - paper.Width) / 2.0f, (h / s - paper.Height) / 2.0f};
        g->fillRectangle(GpBrush(0xFFFFFFFF), TGPRectF(lt.X, lt.Y, paper.Width, paper.Height));
        // The layout area's corners, each mark reaching out to the middle of its margins.
        const GpPen grey(0xFFD3D3D3, TVyx4HMICommon::Pixel2mm(1) / s);
        const float left = paper.MarginLeft, right = paper.Width - paper.MarginRight;
        const float top = paper.MarginTop, bottom = paper.Height - paper.MarginBottom;
        // Each row holds the corner's x and y, then the x where its horizontal mark ends and the y
        // where its vertical mark ends.
        const float corners[4][4] = {{left, top, left / 2.0f, top / 2.0f},
                                     {right, top, right + paper.MarginRight / 2.0f, top / 2.0f},
                                     {left, bottom, left / 2.0f, bottom + paper.MarginBottom / 2.0f},
                                     {right, bottom, right + paper.MarginRight / 2.0f,
                                      bottom + paper.MarginBottom / 2.0f}};
        for (const auto &c : corners) {
            g->drawLine(grey, lt.X + c[2], lt.Y + c[1], lt.X + c[0], lt.Y + c[1]);
            g->drawLine(grey, lt.X + c[0], lt.Y + c[3], lt.X + c[0], lt.Y + c[1]);
        }
        const TGPPointF pos = ASymbol->Pos();
        const TGPRectF bounds = ASymbol->Bounds();
        GpPen red(0x60FF0000, TVyx4HMICommon::Pixel2mm(1) / s);
        red.setDashStyle(DashStyleDash);
        g->drawRectangle(red, TGPRectF(lt.X + pos.X, lt.Y + pos.Y, bounds.Width, bounds.Height));
        // The symbol is shifted by the paper's corner just for this drawing. Its position must be
        // put back, because UpdatePreviews draws the same symbol again.
        ASymbol->SetPos(TGPPointF(lt.X + pos.X, lt.Y + pos.Y));
        HMI_DrawSymbolUnmarked(*ASymbol, g, TGPPointF(1.0f, 1.0f));
        ASymbol->SetPos(pos);
        g->detachPainter();
    }
    imgPagePreview->Changed();
}

// One symbol serves both pictures. The white fill also clears the previous drawing when the text
// has become blank.
void TVyx4FormEditMemo::UpdatePreviews()
{
    std::unique_ptr<TVyx4Symbol> symbol = CreatePreviewSymbol();
    DrawPagePreview(symbol.get());
    imgPreview->Image.fill(0xFFFFFFFF);
    if (symbol)
        HMI_DrawSymbolToImage(&imgPreview->Image, symbol.get(), true, true, 0.9f);
    imgPreview->Changed();
}
