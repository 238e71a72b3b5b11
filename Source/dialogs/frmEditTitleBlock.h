// The title-block dialog: the seven items of a title block (the document's own or one
// placed on a page) in seven rows of text, font size and vertical position, a preview in
// which an item is picked and stepped, the row tools (simple setups, text builders,
// auto-correct) and, on OK, the offer to correct the key-and-meters and expression rows.
//
// A font-size step sets the process-wide music font at once, so the preview shows it; the
// caller rewrites the document's fonts only on OK. Cancel, Esc and the close box put back
// the sizes the dialog found, so nothing is drawn at sizes the document does not hold.
#pragma once

#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.TitleBlock.h"

#include <array>
#include <vector>

class KvPictureBox;
class KvUpDown;
class QAction;
class QLabel;
class QMenu;

struct TrecVyx4FormInfo_EditTitleBlock
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4SectionTitleBuffer Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TVyx4FormEditTitleBlock : public KvModalForm
{
public:
    static constexpr int RowCount = Vyx4SectionTitleTextCount;

    explicit TVyx4FormEditTitleBlock(QWidget *AParent = nullptr);
    ~TVyx4FormEditTitleBlock() override;

    // The font usage of a row's size column, by the item's name; fuDefault off the rows.
    static TVyx4FontUsage RowFontUsage(int ARow);
    // The free-text recogniser of key, meters and tempo marks.
    static QString DetectABCText(const QString &ABCText);

    std::array<QLabel *, RowCount> Array_Name{};
    std::array<QLineEdit *, RowCount> Array_Text{};
    std::array<QLabel *, RowCount> Array_Size_Label{};
    std::array<KvUpDown *, RowCount> Array_Size_Updown{};
    std::array<QLabel *, RowCount> Array_Pos_Label{};
    std::array<KvUpDown *, RowCount> Array_Pos_Updown{};
    KvPictureBox *imgPreview = nullptr;
    QLabel *lblPreviewPos = nullptr;
    QLabel *lblPreviewSize = nullptr;
    KvUpDown *UpDownPreview_Pos = nullptr;
    KvUpDown *UpDownPreview_Size = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnSample = nullptr;
    QPushButton *btnEditLyricFont = nullptr;
    QMenu *PopupMenu_KeyAndMeters = nullptr;
    QMenu *PopupMenu_WordsByAndMusicBy = nullptr;
    QMenu *PopupMenu_Expression = nullptr;
    QMenu *PopupMenu_Title = nullptr;
    QMenu *PopupMenu_Intro = nullptr;
    QAction *miScatter = nullptr;

    bool bFontSizeAdjusted = false;
    // The device rectangle of each laid-out item in the last preview.
    std::vector<TGPRectF> BoundsArray_Items_Scaled_Device;
    // The item the preview marks and its steppers act on; -1 for none.
    int FSelectedItem = -1;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditTitleBlock &AInfo, bool bForPageSymbol);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditTitleBlock &AInfo);
    // OK: the correction offer runs, and the dialog closes whatever it answers.
    bool Check() override;
    // False when a correction was offered (whether taken or not).
    bool CheckAndCorrectABCText();
    void UpdatePreview(bool bCheck);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    void imgPreviewMouseDown(const QPoint &APoint);
    void SizeStep(int ARow, bool bUp);
    void PosStep(int ARow, bool bUp);
    void UpDownPreview_PosClick(bool bUp);
    void UpDownPreview_SizeClick(bool bUp);
    void miScatterClick();
    void btnSampleClick();
    void btnHelpClick();
    void btnEditLyricFontClick();
    void miSimpleSetup_TitleClick();
    void miSimpleSetup_KeyAndMetersClick();
    void miSimpleSetup_WordsByAndMusicByClick();
    void miSimpleSetup_WordsByAndMusicBy_2Click();
    void miSimpleSetup_ExpressionClick();
    void miEditTitleBlock_KeyAndMetersClick();
    void miEditTitleBlock_WordsByAndMusicByClick();
    void miEditTitleBlock_ExpressionClick();
    void miEditTitleBlock_DetectABCText_KeyAndMetersClick();
    void miEditTitleBlock_DetectABCText_ExpressionClick();

    // The whole run: on OK the record and whether a font size was stepped. AInitItem is
    // the item clicked in the score (0..6) or -1.
    static bool Execute(TrecVyx4FormInfo_EditTitleBlock &AInfo, bool &AbFontSizeAdjusted, bool bForPageSymbol,
                        int AInitItem);

    void done(int AResult) override;

protected:
    void showEvent(QShowEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // The sizes of the rows' font usages when the form was made.
    std::array<float, RowCount> FFoundSizes{};
    void SetRowText(int ARow, const QString &AText);
    void ShowSizes();
};
