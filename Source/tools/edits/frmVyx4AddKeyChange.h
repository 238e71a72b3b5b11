// The key-change dialog ("添加转调标记"): the text of a key-change mark, a special text
// attached to the note where the key changes ("转 {1=D}"), with on request how a note of
// the old key equals one of the new ("(前{1}=后{5})").
#pragma once

#include "dialogs/KvModalForm.h"

#include <cstdint>
#include <memory>

class KvPictureBox;
class QCheckBox;
class QComboBox;
class QPushButton;
class TVyx4Symbol;

// An index into the 17 key names "C", "#C", "bD" ... "B".
using TVyx4Key17 = uint8_t;
constexpr int Vyx4Key17Count = 17;
QString Key17_Name(TVyx4Key17 AKey);

struct TrecVyx4FormInfo_AddKeyChange
{
    TVyx4Key17 NewKey = 0;
    bool bIncludeNoteRemark = false;
    bool bIncludeZhuan = true;
    int32_t PrevNote = 7; // 0-6 low 1..7, 7-13 middle, 14-20 high
    int32_t NextNote = 7;

    void SetToDefault()
    {
        NewKey = 0;
        bIncludeNoteRemark = false;
        bIncludeZhuan = true;
        PrevNote = 7;
        NextNote = 7;
    }
    QString ToABCText() const;
    // A temporary special-text symbol of the mark, updated; nullptr when it cannot be built.
    std::unique_ptr<TVyx4Symbol> GetSymbol() const;
};

class TVyx4FormAddKeyChange : public KvModalForm
{
public:
    explicit TVyx4FormAddKeyChange(QWidget *AParent = nullptr);

    QComboBox *cbbNewKey = nullptr;
    QCheckBox *cbIncludeConvert = nullptr;
    QCheckBox *cbIncludeNoteRemark = nullptr;
    QComboBox *cbbPrevNote = nullptr;
    QComboBox *cbbNextNote = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_AddKeyChange &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_AddKeyChange &AInfo);
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_AddKeyChange &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormAddKeyChange>(AInfo);
    }
};
