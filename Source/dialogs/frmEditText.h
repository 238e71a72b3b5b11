// The standard-text dialog: a text that stands in the voice between notes and takes room
// like a note. It is written in the voice as a quoted token, so blanks and double quotes
// are stored as escapes. Sample texts, line-break tools, small codes inserted at the
// caret, a multi-line paste, the auto-correct dialog, and a preview of the text at its
// place between the page's layout edges after the voice text to its left.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "platform/gp/GpTypes.h"

#include <QString>

#include <functional>

class QMenu;

struct TrecVyx4FormInfo_EditText
{
    TVyx4SymbolEditType EditType = setAdd;
    QString Text_ABC; // "\s" for a blank, "\x0022" for a double quote
    float ForPreview_X_Left = 0.0f; // mm on the page
    QString ForPreview_ABCText_Left;
    TGPPointF ForPreview_FirstSymbolRefPt{0.0f, 0.0f};

    // The left edge is the document's left page margin.
    void SetToDefault();
};

QString EditText_ShownToStored(const QString &AShown);
QString EditText_StoredToShown(const QString &AStored);

// The width (mm) of a part of the shown text.
using TKvEditTextMeasure = std::function<float(const QString &AShownPart)>;
// The shown text with a "\n" put in wherever a line would run past ARight when it starts
// at AXLeft: before the last character that still fits. A line keeps at least one
// character, an escape or a brace group is never split, a break already in the text
// starts a new line, and when not even one character fits nothing more is inserted.
QString EditText_AutoInsertLF(const QString &AShown, float AXLeft, float ARight, const TKvEditTextMeasure &AMeasure);

class TVyx4FormEditText : public KvModalForm
{
public:
    explicit TVyx4FormEditText(QWidget *AParent = nullptr);

    QLineEdit *btnedText = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnSample = nullptr;
    QPushButton *btnHelp = nullptr;
    QMenu *PopupMenuText = nullptr;

    float ForPreview_X_Left = 0.0f;
    QString ForPreview_ABCText_Left;
    TGPPointF ForPreview_FirstSymbolRefPt{0.0f, 0.0f};

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditText &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditText &AInfo);
    bool Check() override { return true; }
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    static bool Execute(TrecVyx4FormInfo_EditText &AInfo);

    // The width of the shown text laid out alone as the quoted token, at scale 1; 0 when
    // it cannot be laid out.
    static float MeasureText(const QString &AShownPart);

    void miText_AutoInsertLF_WhenOverWidthClick();
    void miText_InsertLFClick();
    void miText_RemoveAllLFClick();
    void miText_PasteTextClick();
    void miText_DetectABCTextClick();
    void btnHelpClick();

private:
    void SetText(const QString &AText);
    void InsertAtCaret(const QString &AText);
    void ShowSampleMenu();
    void UpdatePreview();
};
