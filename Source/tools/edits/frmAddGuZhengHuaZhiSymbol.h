// The zither glissando ornament of a note: before the beat ("板前花") or on the beat
// ("正板花"), each with a picture of how it is written.
#pragma once

#include "dialogs/KvModalForm.h"

#include <cstdint>

class QLabel;
class QRadioButton;

class TVyx5FormAddGuZhengHuaZhiSymbol : public KvModalForm
{
public:
    // The choice: 0 before the beat, 1 on the beat.
    static constexpr uint8_t BanQianHua = 0;
    static constexpr uint8_t ZhengBanHua = 1;

    explicit TVyx5FormAddGuZhengHuaZhiSymbol(QWidget *AParent = nullptr);

    QRadioButton *rdbtnZhengBanHua = nullptr;
    QRadioButton *rdbtnBanQianHua = nullptr;
    QLabel *imgZhengBanHua = nullptr;
    QLabel *imgBanQianHua = nullptr;

    static void InitInfo(uint8_t &AInfo) { AInfo = ZhengBanHua; }
    void SetHMIFromInfo(const uint8_t &AInfo);
    void GetInfoFromHMI(uint8_t &AInfo) const;

    static bool Execute(uint8_t &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx5FormAddGuZhengHuaZhiSymbol>(AInfo);
    }
};
