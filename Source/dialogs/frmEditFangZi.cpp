/*
 * Runs the dialog that edits the text, vertical offset and line-break behaviour of a volta
 * bracket. SetHMIFromInfo unpacks a record into the controls and GetInfoFromHMI packs them again,
 * with FangZi_TextToShown and FangZi_TextToRecord translating the text between its stored and
 * readable forms. The bracket preview also goes through GetInfoFromHMI, so it is drawn from the
 * same data the dialog hands back. The small wrap picture is separate: it is cut out of one tall
 * image of twelve cells, painted on first use and shared by later dialogs, with the two radio
 * group indexes choosing the cell.
 */
#include "dialogs/frmEditFangZi.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// GetInfoFromHMI compares the field with this string to recognise a bracket without text, so the
// list entry and the comparison must stay the same constant.
const QString FangZiDlg_NoText = QStringLiteral("(无)");
constexpr float FangZiDlg_OffsetStep = 0.05f;
constexpr float FangZiDlg_OffsetLimit = 9999.9f;

QString FangZiDlg_PlusEscape() { return ABC_EscapeChar(u'+', false, true, true); }

// One cell of the wrap illustrations: the end of a line with the bracket's head, the line
// end, and the start of the next line where the bracket ends with its closing hook. The
// left part runs to the line end or over one or two measures; the right part starts at
// the line start, one or two measures before the end, or is not drawn.
void FangZiDlg_DrawWrapCell(QPainter &P, int ATop, int ALeft, int ARight)
{
    const int w = TVyx4FormEditFangZi::WrapCellWidth;
    const int h = TVyx4FormEditFangZi::WrapCellHeight;
    P.fillRect(0, ATop, w, h, Qt::white);
    const int staffY = ATop + 46;
    const int topY = ATop + 14;
    const int hookY = ATop + 30;
    // Measures of both lines: barlines at the start of each.
    const int leftBars[] = {10, 46, 82, 118};
    // Measures are 36 pixels wide, and the note heads below sit at their middles: (10 + 46) / 2 =
    // 28 on the left line, (128 + 164) / 2 = 146 on the right.
    const int rightBars[] = {128, 164, 200, 236};
    QPen grey(QColor(150, 150, 150), 1);
    P.setPen(grey);
    P.drawLine(6, staffY, 118, staffY);
    P.drawLine(128, staffY, 236, staffY);
    for (int x : leftBars)
        P.drawLine(x, staffY - 6, x, staffY + 6);
    for (int x : rightBars)
        P.drawLine(x, staffY - 6, x, staffY + 6);
    for (int x : {28, 64, 100, 146, 182, 218})
        P.drawEllipse(QPoint(x, staffY - 3), 2, 2);
    // The line end between the two lines.
    QPen dashed(QColor(200, 60, 60), 1, Qt::DashLine);
    P.setPen(dashed);
    P.drawLine(123, ATop + 3, 123, ATop + h - 4);

    QPen black(Qt::black, 1.5);
    P.setPen(black);
    // The top line stops at the barline closing the chosen number of measures: 46 for one, 82 for
    // two, otherwise the last barline at 118. The closing hook belongs to the right part, so the
    // left part stays open at this end.
    const int leftEnd = leftBars[ALeft == fzctlOneMeasure ? 1 : ALeft == fzctlTwoMeasure ? 2 : 3];
    P.drawLine(10, hookY, 10, topY);
    P.drawLine(10, topY, leftEnd, topY);
    QFont font = P.font();
    font.setPixelSize(11);
    P.setFont(font);
    P.drawText(QRect(13, topY + 1, 30, 14), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1."));
    if (ARight != fzctrNone) {
        // Counted back from the end of the line: one measure starts at 200, two at 164, otherwise
        // the part starts at the first barline, 128. The end with its hook stays at 236.
        const int rightStart = rightBars[ARight == fzctrOneMeasure ? 2 : ARight == fzctrTwoMeasure ? 1 : 0];
        P.drawLine(rightStart, topY, 236, topY);
        P.drawLine(236, topY, 236, hookY);
    }
}

QImage FangZiDlg_MakeWrapTypes()
{
    const int w = TVyx4FormEditFangZi::WrapCellWidth;
    const int h = TVyx4FormEditFangZi::WrapCellHeight;
    // Three left types times four right types give twelve cells of 61 pixels, 732 in all. Another
    // type on either side needs a new height and new loop bounds here.
    QImage image(w, h * 12, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The offset w * left + h * right gives gapless stacking because the cell width, 244, is
    // exactly four cell heights. Left 1 with right 2 lands at 244 + 122 = 366, the top of cell 6.
    // Changing one size without keeping that ratio makes cells overlap or leaves gaps, and
    // UpdateWrapPreview uses the same sum.
    for (int left = 0; left < 3; ++left)
        for (int right = 0; right < 4; ++right)
            FangZiDlg_DrawWrapCell(p, w * left + h * right, left, right);
    return image;
}

} // namespace

// A backslash is copied as it is, so an escape that was typed, or that FangZi_TextToShown left
// visible, passes through without being escaped a second time.
QString FangZi_TextToRecord(const QString &AShown)
{
    QString r;
    r.reserve(AShown.size());
    for (const QChar c : AShown) {
        if (c == u' ')
            r += QStringLiteral("\\s");
        else if (c == u'+')
            r += FangZiDlg_PlusEscape();
        else
            r += c;
    }
    return r;
}

QString FangZi_TextToShown(const QString &ARecord)
{
    const int32_t n = int32_t(ARecord.size());
    QString r;
    r.reserve(ARecord.size());
    for (int32_t i = 0; i < n;) {
        char16_t c = 0;
        int32_t end = -1;
        // The scan gets an inclusive range up to the last character, and end is the last character
        // of the escape. Requiring end >= i guarantees that the loop moves forward. A backslash
        // that starts no escape falls through and is copied like an ordinary character.
        if (ARecord.at(i) == u'\\' && ABC_ScanEscape(ARecord, TQvRange::Create2(i, n - 1), c, end) && end >= i) {
            if (c == u' ' || c == u'+')
                r += QChar(c);
            else
                r += ARecord.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        r += ARecord.at(i);
        ++i;
    }
    return r;
}

const QImage &TVyx4FormEditFangZi::WrapTypesPicture()
{
    // The first call paints the cells, including text, so the application object must already
    // exist by then.
    static const QImage picture = FangZiDlg_MakeWrapTypes();
    return picture;
}

TVyx4FormEditFangZi::TVyx4FormEditFangZi(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditFangZi"));
    setWindowTitle(QStringLiteral("编辑房子"));
    setFixedSize(560, 470);

    auto *lblText = new QLabel(QStringLiteral("内部文字："), this);
    lblText->setGeometry(12, 12, 110, 22);
    cbbText = new QComboBox(this);
    cbbText->setObjectName(QStringLiteral("cbbText"));
    cbbText->setEditable(true);
    // Pressing Enter in the field must not add the typed text to the list of presets.
    cbbText->setInsertPolicy(QComboBox::NoInsert);
    cbbText->setMaxVisibleItems(16);
    cbbText->addItems({FangZiDlg_NoText, QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("1.2."),
                       QStringLiteral("3."), QStringLiteral("I."), QStringLiteral("II."), QStringLiteral("结束句"),
                       QStringLiteral("渐慢"), QStringLiteral("rit.")});
    cbbText->setGeometry(124, 12, 130, 22);
    ledExtraOffsetY = KvMakeNumField(this, QStringLiteral("ledExtraOffsetY"), QStringLiteral("UpDownExtraOffsetY"),
                                     QStringLiteral("附加偏移(系数)："), 12, 42, 110, 70);
    ledExtraOffsetY.Edit->setAlignment(Qt::AlignRight);
    ledExtraOffsetY.Edit->setText(QStringLiteral("0.00"));

    auto *gbWrap = new QGroupBox(QStringLiteral("折行处理"), this);
    gbWrap->setGeometry(12, 74, 268, 230);
    rdgContinueTypeLeft = new KvRadioGroup(QStringLiteral("rdgContinueTypeLeft"), QStringLiteral("左半边"), gbWrap);
    rdgContinueTypeLeft->SetItems(
        {QStringLiteral("延续到行末"), QStringLiteral("延续一个小节"), QStringLiteral("延续两个小节")});
    rdgContinueTypeLeft->setGeometry(8, 20, 122, 120);
    rdgContinueTypeRight = new KvRadioGroup(QStringLiteral("rdgContinueTypeRight"), QStringLiteral("右半边"), gbWrap);
    rdgContinueTypeRight->SetItems({QStringLiteral("延续到行首"), QStringLiteral("延续一个小节"),
                                    QStringLiteral("延续两个小节"), QStringLiteral("无")});
    rdgContinueTypeRight->setGeometry(138, 20, 122, 120);
    imgPreviewForWrapTypes = new KvPictureBox(QStringLiteral("imgPreviewForWrapTypes"), WrapCellWidth,
                                              WrapCellHeight, gbWrap);
    imgPreviewForWrapTypes->move(12, 154);
    // QImage shares its pixels between copies, so the member costs no second drawing and no second
    // buffer.
    imgWrapTypes = WrapTypesPicture();

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(290, 6, 258, 140);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 238, 106, gbPreview);
    imgPreview->move(10, 24);

    auto *gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setGeometry(290, 152, 258, 268);
    memRemark = new QPlainTextEdit(gbRemark);
    memRemark->setObjectName(QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setPlainText(QStringLiteral("房子添加之后，可以修改和删除：\n"
                                           "(1)  (在标准模式或者扩展模式下,)鼠标双击房子，将会弹出“修改房子”对话框。在\n"
                                           "此对话框当中可以对房子进行修改和删除.\n"
                                           "(2) 在标准模式下,用添加房子相同的操作，即可删除已有的房子.\n"
                                           "(3) 在扩展模式下,鼠标单击房子，按Delete键即可删除房子.\n"
                                           "这里的房子，指的是标准房子。另有特殊房子。当标准房子无法满足要求时，可以\n"
                                           "使用特殊房子。"));
    memRemark->setGeometry(8, 22, 242, 238);

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(12, 434, 75, 25);
    PlaceButtons(548, 434);

    // Connected last, once the controls exist and hold their first values, because the handlers
    // read several of them. The offset field has no connection of its own: a typed offset shows
    // with the next redraw, for example after the preview button.
    connect(cbbText, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    connect(rdgContinueTypeLeft, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdateWrapPreview(); });
    connect(rdgContinueTypeRight, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdateWrapPreview(); });
    ledExtraOffsetY.UpDown->OnClick = [this](bool bUp) { UpDownExtraOffsetYClick(bUp); };
}

// Moves the offset by 0.05 within plus or minus 9999.9, keeping two decimals. The helper receives
// the direction negated: a click up passes false.
void TVyx4FormEditFangZi::UpDownExtraOffsetYClick(bool bUp)
{
    if (!Check())
        return;
    // A field that is not a number is left as it is.
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(ledExtraOffsetY.Edit, FangZiDlg_OffsetStep, 2, !bUp, -FangZiDlg_OffsetLimit,
                                           FangZiDlg_OffsetLimit);
    UpdatePreview();
}

void TVyx4FormEditFangZi::SetHMIFromInfo(const TrecVyx4FormInfo_EditFangZi &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加房子"), QStringLiteral("修改房子"), QStringLiteral("删除房子"));
    const TrecVyx4FangZiTextInfo &info = AInfo.AFangZiTextInfo;
    TQvMyUtilsVCL::ComboBox_SetText(cbbText, FangZi_TextToShown(info.RealText));
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledExtraOffsetY.Edit, info.ExtraYOffset, 2);
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgContinueTypeLeft->Buttons(), int(info.ContinueType_Left));
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgContinueTypeRight->Buttons(), int(info.ContinueType_Right));
    // Drawn explicitly because a control that already held the new value sends no change signal,
    // and because a redraw triggered halfway through would have mixed old and new values.
    UpdatePreview();
    UpdateWrapPreview();
}

void TVyx4FormEditFangZi::GetInfoFromHMI(TrecVyx4FormInfo_EditFangZi &AInfo)
{
    AInfo.EditType = FEditType;
    TrecVyx4FangZiTextInfo &info = AInfo.AFangZiTextInfo;
    const QString text = cbbText->currentText();
    // The "(无)" entry and an empty field both give an empty text. The comparison is exact, so
    // "(无)" with an extra blank is stored as ordinary text.
    info.RealText = text == FangZiDlg_NoText ? QString() : FangZi_TextToRecord(text);
    info.ExtraYOffset = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledExtraOffsetY.Edit, 0.0f);
    const int left = rdgContinueTypeLeft->ItemIndex();
    const int right = rdgContinueTypeRight->ItemIndex();
    // The item order of the radio groups has to match the enum values, since the index is cast
    // directly. No selection, index -1, becomes the first type.
    info.ContinueType_Left = TVyx4FangZiContinueType_Left(left >= 0 && left <= fzctlTwoMeasure ? left : 0);
    info.ContinueType_Right = TVyx4FangZiContinueType_Right(right >= 0 && right <= fzctrNone ? right : 0);
}

void TVyx4FormEditFangZi::UpdatePreview()
{
    TrecVyx4FormInfo_EditFangZi info;
    GetInfoFromHMI(info);
    TrecVyx4SymbolFangZi rec;
    rec.SetToDefault();
    info.GetABCText(rec.Text_ABC);
    // The bracket takes 70 percent of the picture's width, converted to millimetres: an image 238
    // pixels wide gives the length of 166.6 pixels. The lambda below holds rec by reference, so it
    // may run only while this method is active.
    rec.FangZiLength = 0.7f * TVyx4HMICommon::Pixel2mm(imgPreview->Image.width());
    // At its real size, centred in the box.
    ShowSymbolPreview(imgPreview, [&rec] { return KvNewPreviewSymbol<TVyx4SymbolFangZi>(rec); }, false);
}

void TVyx4FormEditFangZi::UpdateWrapPreview()
{
    const int left = std::max(0, rdgContinueTypeLeft->ItemIndex());
    const int right = std::max(0, rdgContinueTypeRight->ItemIndex());
    QPainter p(&imgPreviewForWrapTypes->Image);
    // Copies one cell, using the offset FangZiDlg_MakeWrapTypes drew it at. Left 2 with right 3
    // starts at 488 + 183 = 671 and ends at 732, the bottom of the picture. The cells are opaque,
    // so the old one needs no clearing.
    p.drawImage(QPoint(0, 0), imgWrapTypes,
                QRect(0, WrapCellWidth * left + WrapCellHeight * right, WrapCellWidth, WrapCellHeight));
    // Painting has to be finished before the box is told that its image changed.
    p.end();
    imgPreviewForWrapTypes->Changed();
}
