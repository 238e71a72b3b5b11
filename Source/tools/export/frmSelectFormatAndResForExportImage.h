// Before the pages go to image files: the file format, the resolution (four fixed ones or
// one of the user's own within 72 to 1200 dpi) and the pixel size a page will have.
#pragma once

#include "platform/gp/GpTypes.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"

#include <cstdint>

class QLabel;

struct TrecVyx4ExportImageResolution
{
    uint8_t ResType = 1;     // 0..3: 96, 150, 300, 600 dpi; 4: CustomDPI
    float CustomDPI = 72.0f;
    TGPSizeF PageSize{210.0f, 297.0f}; // mm
};

struct TrecVyx4FormInfo_SelectFormatAndResForExportImage
{
    // "png", "透明png", "gif", "jpg", "bmp", "tif"
    int32_t FileFormat = 0;
    TrecVyx4ExportImageResolution Resolution;
};

class TVyx4FormSelectFormatAndResForExportImage : public KvModalForm
{
public:
    static constexpr float CustomDPIMin = 72.0f;
    static constexpr float CustomDPIMax = 1200.0f;

    explicit TVyx4FormSelectFormatAndResForExportImage(QWidget *AParent = nullptr);

    KvRadioGroup *rdgFileFomat = nullptr;
    KvRadioGroup *rdgResType = nullptr;
    QLineEdit *ledDPIOfCustom = nullptr;
    QLabel *lblPixelSize = nullptr;

    static void InitInfo(TrecVyx4FormInfo_SelectFormatAndResForExportImage &AInfo);
    // 96, 150, 300, 600 or the custom value for choices 0..4; 72 for any other.
    static float ResolutionToDPI(const TrecVyx4ExportImageResolution &AResolution);
    // The pixels of a page at the resolution, each side rounded to the nearest, ties to even.
    static void GetPixelSize(const TrecVyx4ExportImageResolution &AResolution, int32_t &AWidth, int32_t &AHeight);

    bool Check() override;
    void SetHMIFromInfo(const TrecVyx4FormInfo_SelectFormatAndResForExportImage &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_SelectFormatAndResForExportImage &AInfo);

    static bool Execute(TrecVyx4FormInfo_SelectFormatAndResForExportImage &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormSelectFormatAndResForExportImage>(AInfo);
    }

private:
    void GetResolutionFromHMI(TrecVyx4ExportImageResolution &AResolution) const;
    void ShowPixelSize();
    void rdgResTypeClick();

    TGPSizeF FPageSize{210.0f, 297.0f};
};
