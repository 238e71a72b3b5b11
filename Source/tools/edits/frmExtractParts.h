// Part extraction: which part of a multi-part score to keep, and whether the lines left
// empty go as well.
#pragma once

#include "dialogs/KvModalForm.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;

struct TrecFormInfo_ExtractParts
{
    int32_t PartsCount = 0;
    int32_t PartIndexToExtract = -1; // 0-based; -1 none
    bool bDeleteEmptyLine = false;

    void SetToDefault() { *this = {}; }
    // A score of 2 to 32 parts.
    bool CheckPartsCount() const { return PartsCount >= 2 && PartsCount <= 32; }
    // Every part but the one to extract, ascending.
    std::vector<int32_t> GetPartsToDelete() const;
};

class TFormExtractParts : public KvModalForm
{
public:
    explicit TFormExtractParts(QWidget *AParent = nullptr);

    QComboBox *cbbPartToExtract = nullptr;
    QCheckBox *cbDeleteEmptyLine = nullptr;

    // Items "第n声部" for a valid parts count, the first selected; none otherwise.
    void SetHMIFromInfo(const TrecFormInfo_ExtractParts &AInfo);
    void GetInfoFromHMI(TrecFormInfo_ExtractParts &AInfo) const;

    static bool Execute(TrecFormInfo_ExtractParts &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TFormExtractParts>(AInfo);
    }
};
