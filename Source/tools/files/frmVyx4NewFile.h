// The new-document dialog ("新建文档"): a blank document with its own paper and title
// block, or a document from a template (a default template can be set here and is kept
// even when the dialog is cancelled). Starting from another document's settings is offered
// but not enabled.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.TitleBlock.h"

class QButtonGroup;
class QComboBox;
class QRadioButton;

// What the dialog answers; the main window acts on it.
struct TrecVyx4FormInfo_NewFile
{
    bool bTitleChanged = false;
    int32_t Choice = 0; // 0 blank, 1 from a template, 2 from another document
    TrecVyx4DocOptionsParam_Paper Blank_PaperSetup;
    TrecVyx4SectionTitleBuffer Blank_TitleSetup;
    QString Template_FileName;
    QString Another_FileName;

    void SetToDefault();
    // False when the chosen template or other document does not exist.
    bool Check() const;
};

class TVyx4FormNewFile : public KvModalForm
{
public:
    explicit TVyx4FormNewFile(QWidget *AParent = nullptr);

    QRadioButton *rbBlank = nullptr;
    QRadioButton *rbTemplate = nullptr;
    QRadioButton *rbAnother = nullptr;
    QButtonGroup *FChoices = nullptr;
    QComboBox *cbTemplate = nullptr;
    QPushButton *btnSetDefaultTemplate = nullptr;
    QLineEdit *edtAnother = nullptr;
    QPushButton *btnAnother = nullptr;
    QPushButton *btnPaper = nullptr;
    QPushButton *btnTitle = nullptr;
    QPushButton *btnOther = nullptr;

    TrecVyx4DocOptionsParam_Paper FPaper;
    TrecVyx4SectionTitleBuffer FTitle;
    bool FbTitleChanged = false;

    void UpdateEnabled();
    void btnSetDefaultTemplateClick();
    void btnAnotherClick();
    void btnPaperClick();
    void btnTitleClick();
    void btnOtherClick();
    bool Check() override;

    void SetHMIFromInfo(const TrecVyx4FormInfo_NewFile &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_NewFile &AInfo);

    static bool Execute(TrecVyx4FormInfo_NewFile &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormNewFile>(AInfo);
    }

private:
    void SelectDefaultTemplate();
};
