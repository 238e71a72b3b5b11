/*
 * Asks for the format and resolution of exported page images and shows the resulting pixel size as
 * the choice changes. GetResolutionFromHMI is the one place where the controls become a resolution
 * record; both the size label and the final answer go through it, so they agree. The page size is
 * not edited here: it comes in with SetHMIFromInfo, is kept in FPageSize and goes back out
 * unchanged.
 */
#include "tools/export/frmSelectFormatAndResForExportImage.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "platform/print/ImagePrintTarget.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TVyx4FormSelectFormatAndResForExportImage::TVyx4FormSelectFormatAndResForExportImage(QWidget *AParent)
    : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormSelectFormatAndResForExportImage"));
    setWindowTitle(QStringLiteral("选择导出图像的格式和分辨率"));
    setFixedSize(440, 250);

    rdgFileFomat = new KvRadioGroup(QStringLiteral("rdgFileFomat"), QStringLiteral("文件格式"), this);
    // The index in this list is the FileFormat value handed to the caller, so the order must not
    // change alone.
    rdgFileFomat->SetItems({QStringLiteral("png"), QStringLiteral("透明png"), QStringLiteral("gif"),
                            QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("tif")},
                           1);
    rdgFileFomat->setGeometry(8, 4, 110, 196);
    rdgFileFomat->SetItemIndex(0);

    auto *gbRes = new QGroupBox(QStringLiteral("分辨率"), this);
    gbRes->setGeometry(126, 4, 306, 196);
    rdgResType = new KvRadioGroup(QStringLiteral("rdgResType"), QString(), gbRes);
    rdgResType->SetItems({QStringLiteral("低  (DPI = 96)"), QStringLiteral("中  (DPI = 150)"),
                          QStringLiteral("高  (DPI = 300)"), QStringLiteral("超高 (DPI = 600)"),
                          QStringLiteral("自定义")},
                         1);
    rdgResType->setGeometry(8, 18, 290, 116);
    // Index 1 is 150 dpi, the default ResType of the record. The custom field starts disabled to
    // match.
    rdgResType->SetItemIndex(1);
    auto *lblCustom = new QLabel(QStringLiteral("自定义分辨率(72--1200)："), gbRes);
    lblCustom->setGeometry(8, 140, 170, 22);
    ledDPIOfCustom = new QLineEdit(QStringLiteral("72"), gbRes);
    ledDPIOfCustom->setObjectName(QStringLiteral("ledDPIOfCustom"));
    ledDPIOfCustom->setGeometry(180, 140, 80, 22);
    ledDPIOfCustom->setEnabled(false);
    lblCustom->setBuddy(ledDPIOfCustom);
    lblPixelSize = new QLabel(gbRes);
    lblPixelSize->setObjectName(QStringLiteral("lblPixelSize"));
    lblPixelSize->setGeometry(8, 168, 290, 22);

    btnRemove->hide();
    PlaceButtons(432, 212);

    // Connected once all controls exist, because both handlers end in ShowPixelSize, which writes
    // to lblPixelSize. The direct call below fills the label for the first time.
    connect(rdgResType, &KvRadioGroup::ItemIndexChanged, this, [this] { rdgResTypeClick(); });
    connect(ledDPIOfCustom, &QLineEdit::textChanged, this, [this] { ShowPixelSize(); });
    ShowPixelSize();
}

void TVyx4FormSelectFormatAndResForExportImage::InitInfo(TrecVyx4FormInfo_SelectFormatAndResForExportImage &AInfo)
{
    AInfo = TrecVyx4FormInfo_SelectFormatAndResForExportImage();
}

float TVyx4FormSelectFormatAndResForExportImage::ResolutionToDPI(const TrecVyx4ExportImageResolution &AResolution)
{
    switch (AResolution.ResType) {
    case 0: return 96.0f;
    case 1: return 150.0f;
    case 2: return 300.0f;
    case 3: return 600.0f;
    // Returned as it is, without a range check; the limits are applied in GetResolutionFromHMI.
    case 4: return AResolution.CustomDPI;
    default: return 72.0f;
    }
}

void TVyx4FormSelectFormatAndResForExportImage::GetPixelSize(const TrecVyx4ExportImageResolution &AResolution,
                                                             int32_t &AWidth, int32_t &AHeight)
{
    const float dpi = ResolutionToDPI(AResolution);
    // Width and height are in millimetres: at 150 dpi a page of 210 x 297 gives 1240 x 1754
    // pixels.
    AWidth = plat::print::ImagePrintTarget_Pixels(dpi, AResolution.PageSize.Width);
    AHeight = plat::print::ImagePrintTarget_Pixels(dpi, AResolution.PageSize.Height);
}

bool TVyx4FormSelectFormatAndResForExportImage::Check()
{
    return rdgResType->ItemIndex() >= 0;
}

void TVyx4FormSelectFormatAndResForExportImage::GetResolutionFromHMI(TrecVyx4ExportImageResolution &AResolution) const
{
    // With nothing selected the index is negative; raising it to 0 keeps the cast to uint8_t from
    // wrapping to a large number.
    AResolution.ResType = uint8_t(std::max(0, rdgResType->ItemIndex()));
    // Text that is no number counts as 0, so the least resolution.
    const float custom = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledDPIOfCustom, 0.0f);
    // An entry of 50 becomes 72 and one of 2000 becomes 1200. The text in the field is left alone,
    // so the user can pass through short values while typing.
    AResolution.CustomDPI = std::clamp(custom, CustomDPIMin, CustomDPIMax);
    AResolution.PageSize = FPageSize;
}

void TVyx4FormSelectFormatAndResForExportImage::ShowPixelSize()
{
    TrecVyx4ExportImageResolution resolution;
    GetResolutionFromHMI(resolution);
    int32_t w = 0;
    int32_t h = 0;
    GetPixelSize(resolution, w, h);
    lblPixelSize->setText(QStringLiteral("像素大小：%1 x %2").arg(w).arg(h));
}

void TVyx4FormSelectFormatAndResForExportImage::rdgResTypeClick()
{
    // Index 4 is the custom entry. For the fixed resolutions the field keeps its text but cannot
    // be edited.
    ledDPIOfCustom->setEnabled(rdgResType->ItemIndex() == 4);
    ShowPixelSize();
}

void TVyx4FormSelectFormatAndResForExportImage::SetHMIFromInfo(
    const TrecVyx4FormInfo_SelectFormatAndResForExportImage &AInfo)
{
    // Set before the controls, since changing them can run ShowPixelSize through the signals, and
    // that reads FPageSize.
    FPageSize = AInfo.Resolution.PageSize;
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledDPIOfCustom, AInfo.Resolution.CustomDPI, 0);
    rdgResType->SetItemIndex(AInfo.Resolution.ResType);
    rdgFileFomat->SetItemIndex(AInfo.FileFormat);
    // Called directly so that the field state and the label are right even if the setters above
    // changed nothing.
    rdgResTypeClick();
}

void TVyx4FormSelectFormatAndResForExportImage::GetInfoFromHMI(TrecVyx4FormInfo_SelectFormatAndResForExportImage &AInfo)
{
    AInfo.FileFormat = std::max(0, rdgFileFomat->ItemIndex());
    GetResolutionFromHMI(AInfo.Resolution);
}
