/*
 * Lets the user edit the font of each text usage in a working copy, FInfos, that leaves the form
 * only through GetInfoFromHMI. A static table lays out tabs and rows; BuildRows stores each row's
 * controls in FontItems under the same usage index that FInfos.Value uses. A size typed, a size
 * stepped or a font chosen first changes FInfos, and the Refresh methods then redraw the row from
 * it. The display unit is kept in the application options and read afresh wherever a size is shown
 * or changed.
 */
#include "tools/options/frmVyx4EditTextFonts.h"

#include "core/MyUtils.GDIPlus.Font.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "gui/KvDialogSeam.h"
#include "notation/Vyx4.ABC.SectionFonts.h"

#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

const QString TVyx4FormEditTextFonts::SampleText = QStringLiteral("ABC123我们abc");

namespace {

struct TextFonts_Page
{
    // Turned into text by QString::fromUtf8, so the literals must be UTF-8 bytes.
    const char *Caption;
    // The list does not own its elements. Their array lives as long as TextFonts_Pages because it
    // is part of that table's initialiser; a braced list assigned to a page later would dangle.
    std::initializer_list<TVyx4FontUsage> Usages;
};

// The tabs and their rows, in order.
const TextFonts_Page TextFonts_Pages[] = {
    {"标题类", {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuWordsByAndMusicBy, fuKeyAndMeters, fuExpression}},
    {"歌词类", {fuLyric, fuLyricPrefix, fuLyricVerseIndex, fuLyricExtra1, fuLyricExtra2}},
    {"标准文字类", {fuText}},
    {"特殊文字类", {fuAttachText1, fuAttachText2, fuAttachText3, fuAttachText4}},
    {"文本框类", {fuMemo1, fuMemo2, fuMemo3, fuMemo4}},
    {"其他类", {fuDefault, fuDrumPitch, fuAuxInfo, fuFangZiText, fuPartName, fuWaterMark}},
};

// Columns of a row (x in the group box) and the rows' pitch.
constexpr int TextFonts_RowTop = 46;
// The longest tab has seven rows: the last starts at 46 + 6 * 35 = 256 and its 32 high sample ends
// at 288, inside the 300 high group box. An eighth row would start at 291 and run out of it.
constexpr int TextFonts_RowPitch = 35;
constexpr int TextFonts_UsageX = 8, TextFonts_UsageW = 96;
constexpr int TextFonts_InfoX = 110, TextFonts_InfoW = 226;
constexpr int TextFonts_SizeX = 342, TextFonts_SizeW = 56;
constexpr int TextFonts_FontX = 426, TextFonts_FontW = 30;
constexpr int TextFonts_SampleX = 464, TextFonts_SampleW = 180, TextFonts_SampleH = 32;

// The form keeps no copy of the unit, so a caller that runs after the option has changed gets the
// new one.
bool TextFonts_UnitIsPoint() { return ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay; }

QLabel *TextFonts_NewLabel(QWidget *AParent, const QString &AName, const QString &AText, const QRect &AGeometry,
                           Qt::Alignment AAlign)
{
    auto *l = new QLabel(AText, AParent);
    l->setObjectName(AName);
    l->setGeometry(AGeometry);
    l->setAlignment(AAlign | Qt::AlignVCenter);
    return l;
}

// The sample on white inside a grey dashed border, centred in the picture.
void TextFonts_DrawSample(KvPictureBox *ABox, const TrecVyx4FontInfo &AInfo)
{
    QImage &image = ABox->Image;
    image.fill(0xFFFFFFFF);
    {
        // The inner scope ends this painter before the text calls below receive the same image,
        // since Qt allows only one active painter on a paint device.
        QPainter painter(&image);
        TQvMyUtilsVCL::Canvas_DrawDashedRect(&painter, plat::TRect{0, 0, image.width(), image.height()}, 0x00808080);
    }
    const IGPFont font = AInfo.CreateFont();
    TGPRectF rect;
    // This first call, at the origin, is made for the text's rectangle; the second one draws at
    // the place worked out from it.
    HMI_DrawTextAtLT(&image, font, TVyx4FormEditTextFonts::SampleText, TGPPointF(0.0f, 0.0f), 0xFF000000, rect, true);
    // The rectangle need not begin at the origin, so its own offset is taken off again. In a 180 x
    // 32 picture, a text measured as 100 x 20 at (2, 1) goes to (80 / 2 - 2, 12 / 2 - 1) = (38,
    // 5).
    const TGPPointF at((float(image.width()) - rect.Width) / 2.0f - rect.X,
                       (float(image.height()) - rect.Height) / 2.0f - rect.Y);
    HMI_DrawTextAtLT(&image, font, TVyx4FormEditTextFonts::SampleText, at, 0xFF000000, rect, false);
    ABox->Changed();
}

} // namespace

void TrecVyx4FormInfo_EditTextFonts::SetToDefault() { Value = MusicFont().GetFontInfos(); }

// Searches the table that BuildRows lays the rows out from, so the answer follows any change to
// the tabs. List a usage only once: a second entry would not be found here, and its row would
// replace the first one's controls in FontItems.
int TVyx4FormEditTextFonts::PageIndexOfUsage(TVyx4FontUsage AUsage)
{
    for (int p = 0; p < int(std::size(TextFonts_Pages)); ++p)
        for (TVyx4FontUsage u : TextFonts_Pages[p].Usages)
            if (u == AUsage)
                return p;
    return -1;
}

TVyx4FormEditTextFonts::TVyx4FormEditTextFonts(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditTextFonts"));
    setWindowTitle(QStringLiteral("设置文本字体"));
    setFixedSize(700, 414);

    pcFonts = new QTabWidget(this);
    pcFonts->setObjectName(QStringLiteral("pcFonts"));
    pcFonts->setGeometry(8, 8, 684, 338);
    // Needs pcFonts to exist. The rows come out without sizes, descriptions or samples;
    // SetHMIFromInfo fills those in.
    BuildRows();
    pcFonts->setCurrentIndex(0);

    rdgSizeUnit = new KvRadioGroup(QStringLiteral("rdgSizeUnit"), QStringLiteral("字体大小单位"), this);
    rdgSizeUnit->SetItems({QStringLiteral("毫米 (mm)"), QStringLiteral("点 (point)")}, 2);
    rdgSizeUnit->setGeometry(8, 352, 260, 52);
    connect(rdgSizeUnit, &KvRadioGroup::ItemIndexChanged, this, [this](int AIndex) { rdgSizeUnitClick(AIndex); });

    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(280, 370, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    btnRemove->hide();
    PlaceButtons(692, 370);
}

// Makes one tab per table entry and one row per usage. A usage missing from the table keeps null
// pointers in FontItems, which the Refresh methods check for.
void TVyx4FormEditTextFonts::BuildRows()
{
    QFont bold = font();
    bold.setBold(true);
    for (int p = 0; p < int(std::size(TextFonts_Pages)); ++p) {
        // Created without a parent: addTab hands the page to the tab widget, which then owns it.
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tsFonts%1").arg(p));
        pcFonts->addTab(page, QString::fromUtf8(TextFonts_Pages[p].Caption));
        auto *gb = new QGroupBox(page);
        gb->setGeometry(4, 4, 670, 300);
        const int headTop = 18;
        TextFonts_NewLabel(gb, QString(), QStringLiteral("用途"),
                           QRect(TextFonts_UsageX, headTop, TextFonts_UsageW, 20), Qt::AlignRight);
        TextFonts_NewLabel(gb, QString(), QStringLiteral("字体信息"),
                           QRect(TextFonts_InfoX, headTop, TextFonts_InfoW, 20), Qt::AlignLeft);
        TextFonts_NewLabel(gb, QString(), QStringLiteral("大小"), QRect(TextFonts_SizeX, headTop, TextFonts_SizeW, 20),
                           Qt::AlignLeft);
        TextFonts_NewLabel(gb, QString(), QStringLiteral("字体"),
                           QRect(TextFonts_FontX - 2, headTop, TextFonts_FontW + 8, 20), Qt::AlignLeft);
        TextFonts_NewLabel(gb, QString(), QStringLiteral("预览"),
                           QRect(TextFonts_SampleX, headTop, TextFonts_SampleW, 20), Qt::AlignHCenter);

        int row = 0;
        for (TVyx4FontUsage u : TextFonts_Pages[p].Usages) {
            const int top = TextFonts_RowTop + row * TextFonts_RowPitch;
            // The usage's enum value, not the row number, indexes FontItems and ends the object
            // names, so moving a row to another place or tab keeps both.
            const int n = int(u);
            TrecVyx4FormEditTextFonts_FontItem &item = FontItems[size_t(n)];
            item.lblUsage = TextFonts_NewLabel(gb, QStringLiteral("lblUsage%1").arg(n),
                                               ABC_GetFontUsageDisplayName(u) + QStringLiteral("："),
                                               QRect(TextFonts_UsageX, top + 5, TextFonts_UsageW, 22), Qt::AlignRight);
            item.lblUsage->setFont(bold);
            // A family that is not installed was replaced by another: the row says so.
            if (!MusicFont().GetFontInfoPtr(u)->Check()) {
                QPalette pal = item.lblUsage->palette();
                pal.setColor(QPalette::WindowText, Qt::red);
                item.lblUsage->setPalette(pal);
            }
            item.lblFontInfo = TextFonts_NewLabel(gb, QStringLiteral("lblFontInfo%1").arg(n), QString(),
                                                  QRect(TextFonts_InfoX, top + 5, TextFonts_InfoW, 22), Qt::AlignLeft);
            item.edtSize = new QLineEdit(gb);
            item.edtSize->setObjectName(QStringLiteral("edtSize%1").arg(n));
            item.edtSize->setGeometry(TextFonts_SizeX, top + 5, TextFonts_SizeW, 22);
            item.udSize = new KvUpDown(QStringLiteral("udSize%1").arg(n), gb);
            item.udSize->setGeometry(TextFonts_SizeX + TextFonts_SizeW + 2, top + 5, 18, 22);
            item.btnFont = new QPushButton(QStringLiteral("…"), gb);
            item.btnFont->setObjectName(QStringLiteral("btnFont%1").arg(n));
            item.btnFont->setGeometry(TextFonts_FontX, top + 4, TextFonts_FontW, 24);
            // The default font stands behind the others and is not chosen here.
            item.btnFont->setEnabled(u != fuDefault);
            item.imgSample =
                new KvPictureBox(QStringLiteral("imgSample%1").arg(n), TextFonts_SampleW, TextFonts_SampleH, gb);
            item.imgSample->move(TextFonts_SampleX, top);

            // Each handler captures u by value, so it stays tied to its own row after the loop has
            // moved on.
            connect(item.edtSize, &QLineEdit::textChanged, this, [this, u] { edtSizeChange(u); });
            item.udSize->OnClick = [this, u](bool bUp) { udSizeClick(u, bUp); };
            connect(item.btnFont, &QPushButton::clicked, this, [this, u] { btnFontClick(u); });
            ++row;
        }
    }
}

void TVyx4FormEditTextFonts::SetSizeUnitFromOptions()
{
    // The indexes follow the order given to SetItems: 0 is millimetres, 1 is points.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgSizeUnit->Buttons(), TextFonts_UnitIsPoint() ? 1 : 0);
}

// Redraws what depends on the font but leaves the size edit alone, so it can run while the user
// types. It reads FInfos, which must be up to date before the call.
void TVyx4FormEditTextFonts::RefreshDescriptionAndSample(TVyx4FontUsage AUsage)
{
    const TrecVyx4FormEditTextFonts_FontItem &item = FontItems[size_t(AUsage)];
    if (!item.lblFontInfo)
        return;
    const TrecVyx4FontInfo &info = FInfos.Value[size_t(AUsage)];
    item.lblFontInfo->setText(info.ToABCText(TextFonts_UnitIsPoint()));
    TextFonts_DrawSample(item.imgSample, info);
}

void TVyx4FormEditTextFonts::RefreshFontItem(TVyx4FontUsage AUsage)
{
    const TrecVyx4FormEditTextFonts_FontItem &item = FontItems[size_t(AUsage)];
    // A usage without a row ends here, which lets callers loop over all usages without picking out
    // fuCore.
    if (!item.edtSize)
        return;
    const TrecVyx4FontInfo &info = FInfos.Value[size_t(AUsage)];
    TQvMyUtilsVCL::LabeledEdit_SetValue(item.edtSize, info.GetSizeForDisplay(TextFonts_UnitIsPoint()), 2);
    RefreshDescriptionAndSample(AUsage);
}

void TVyx4FormEditTextFonts::SetHMIFromInfo(const TrecVyx4FormInfo_EditTextFonts &AInfo)
{
    // The copy comes first because RefreshFontItem reads FInfos, not AInfo.
    FInfos = AInfo.Value;
    for (int u = 0; u < Vyx4FontUsageCount; ++u)
        RefreshFontItem(TVyx4FontUsage(u));
    // An index outside the tabs, such as the -1 PageIndexOfUsage gives for a usage without a row,
    // leaves the current tab showing.
    if (AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < pcFonts->count())
        pcFonts->setCurrentIndex(AInfo.InitPageIndex);
}

void TVyx4FormEditTextFonts::GetInfoFromHMI(TrecVyx4FormInfo_EditTextFonts &AInfo) { AInfo.Value = FInfos; }

// Runs the dialog on a local form and writes to AInfo only when it is accepted; a cancel leaves
// AInfo as it was. The rows already take their unit from the application options, so
// SetSizeUnitFromOptions only has to make the radio buttons agree.
bool TVyx4FormEditTextFonts::Execute(TrecVyx4FormInfo_EditTextFonts &AInfo)
{
    TVyx4FormEditTextFonts form;
    form.SetHMIFromInfo(AInfo);
    form.SetSizeUnitFromOptions();
    const bool bOK = KvModalForm_Run(form) == QDialog::Accepted;
    if (bOK)
        form.GetInfoFromHMI(AInfo);
    return bOK;
}

void TVyx4FormEditTextFonts::btnSetToDefaultClick()
{
    // The music font's own entry (fuCore) is no text font: it stays as it was.
    TrecVyx4FormInfo_EditTextFonts info;
    info.Value = FInfos;
    info.Value.SetToDefault_Init();
    // Without this the default index 0 would throw the user back to the first tab.
    info.InitPageIndex = pcFonts->currentIndex();
    SetHMIFromInfo(info);
}

// Stores the unit before refreshing, because the refresh reads it back through
// TextFonts_UnitIsPoint. The sizes in FInfos do not change, only the numbers that show them. Any
// index other than 1 counts as millimetres.
void TVyx4FormEditTextFonts::rdgSizeUnitClick(int AIndex)
{
    // An application option, not the document's: kept even when the dialog is cancelled.
    ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay = AIndex == 1;
    ApplicationOptions().SaveToFile();
    for (int u = 0; u < Vyx4FontUsageCount; ++u)
        RefreshFontItem(TVyx4FontUsage(u));
}

// Takes over the size at each change of the text, in the unit on display. Text that is no number
// counts as 11 points or 3 mm.
void TVyx4FormEditTextFonts::edtSizeChange(TVyx4FontUsage AUsage)
{
    const TrecVyx4FormEditTextFonts_FontItem &item = FontItems[size_t(AUsage)];
    const bool bPoint = TextFonts_UnitIsPoint();
    TrecVyx4FontInfo &info = FInfos.Value[size_t(AUsage)];
    info.SetSize(TQvMyUtilsVCL::LabeledEdit_GetValue_Single(item.edtSize, bPoint ? 11.0f : 3.0f), bPoint);
    // Size is in millimetres whatever the display unit, and so is MinTypedSize. While 0.5 is being
    // typed, the leading 0 is drawn at 3 mm until the 5 arrives.
    if (info.Size <= 0.0f)
        info.Size = MinTypedSize;
    // The edit keeps what was typed; only what follows from it is redrawn.
    RefreshDescriptionAndSample(AUsage);
}

void TVyx4FormEditTextFonts::udSizeClick(TVyx4FontUsage AUsage, bool bUp)
{
    TrecVyx4FontInfo &info = FInfos.Value[size_t(AUsage)];
    const float step = TextFonts_UnitIsPoint() ? SizeStep_Point : SizeStep_mm;
    const float size = info.Size + (bUp ? step : -step);
    // A font of no size cannot be drawn: the step down to it is not taken.
    if (size <= 0.0f)
        return;
    info.Size = size;
    RefreshFontItem(AUsage);
}

void TVyx4FormEditTextFonts::btnFontClick(TVyx4FontUsage AUsage)
{
    TrecVyx4FontInfo &info = FInfos.Value[size_t(AUsage)];
    QFontDialog dialog(this);
    dialog.setObjectName(QStringLiteral("QFontDialog"));
    dialog.setOption(QFontDialog::ScalableFonts);
    // When the current font has no QFont counterpart, the dialog opens with its own initial font.
    if (const std::optional<QFont> current = TQvGDIPlusFont::CreateGDIFontFromGDIPlusFont(info.CreateFont()))
        dialog.setCurrentFont(*current);
    if (KvExecModal(dialog) != QDialog::Accepted)
        return;
    // The choice replaces the usage's font details in the working copy, size included, so the
    // whole row is refreshed and not just its sample.
    info.Initialize(TQvGDIPlusFont::CreateGDIPLusFontFromGDIFont(dialog.currentFont()));
    RefreshFontItem(AUsage);
}
