// The frame of the three title-item text builders: a list of ready-made score texts
// ("格式"), the field that takes the chosen one and may be edited, a remark and a preview
// of the field drawn as the builder's title item. OK takes the field's text unchecked;
// Enter is OK and Esc Cancel, both passed on to the focused control.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QStringList>

#include <vector>

class KvPictureBox;
class KvRadioGroup;
class QPlainTextEdit;

// One format: its caption in the list and the text it puts into the field.
struct TrecKvTitleItemFormat
{
    const char16_t *Caption;
    const char16_t *Text;
};

class KvTitleItemTextBuilder : public KvModalForm
{
public:
    KvTitleItemTextBuilder(const QString &AObjectName, const QString &ACaption, int ATitleItem,
                           const std::vector<TrecKvTitleItemFormat> &AFormats, const QStringList &ATips,
                           QWidget *AParent);

    KvRadioGroup *rdgFormat = nullptr;
    QLineEdit *ledFinalText = nullptr;
    QPlainTextEdit *memTips = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;

    // The text is written and then replaced by the selected format's: the builder always
    // opens on its first format.
    void SetTextToHMI(const QString &AText);
    QString TextFromHMI() const;
    void UpdatePreview();
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

private:
    int FTitleItem;
    std::vector<TrecKvTitleItemFormat> FFormats;
    void rdgFormatClick();
};
