/*
 * Runs the modal dialog that edits a title block's seven items, from loading the record to writing
 * it back. Execute loads the record into the row fields and position labels, and these widgets
 * hold the working data until GetInfoFromHMI reads them back, for each preview and once more after
 * OK. Font sizes take another path: they are read from and written to the shared music font
 * through RowFontUsage, and done() puts them back unless the dialog was accepted. UpdatePreview
 * lays out the current widgets, draws them and records where each item landed, which lets a click
 * in the picture select an item for the preview steppers. The row number doubles as the item type,
 * so the row tables here must keep that order.
 */
#include "dialogs/frmEditTitleBlock.h"

#include "core/OperationHint.Data.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "dialogs/frmDetectABCText.h"
#include "dialogs/frmEditTitleBlock_Expression_GetABCText.h"
#include "dialogs/frmEditTitleBlock_KeyAndMeters_GetABCText.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_Expression.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_KeyAndMeters.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_Title.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2.h"
#include "dialogs/frmEditTitleBlock_WordsByAndMusicBy_GetABCText.h"
#include "platform/gp/GpBrush.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpPen.h"
#include "platform/shell/Keyboard.h"
#include "notation/Vyx4.ABC.Common.h"
#include "dialogs/frmOperationHint.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

using namespace plat::shell::vk;

namespace {

// Indexed by row, so the order must follow the tbit constants: entry 4 labels the row that
// tbitKeyAndMeters addresses.
const char *const TitleBlock_RowCaptions[TVyx4FormEditTitleBlock::RowCount] = {
    "引语", "曲名", "副标题", "副标题2", "调号拍号", "词曲作者", "速度表情"};

// Our own made-up song title and names for the samples.
const char *const TitleBlock_SampleTitle = "晨光里的小河";
const char *const TitleBlock_SampleWordsBy = "{张三,李四、王五}";

} // namespace

// The constructor, ShowSizes, SizeStep and done() all go through this map, so a size is read,
// stepped and restored under the same usage.
TVyx4FontUsage TVyx4FormEditTitleBlock::RowFontUsage(int ARow)
{
    // By the item, not by its place: the font usages list words-by before key and meters.
    switch (ARow) {
    case tbitIntro: return fuIntro;
    case tbitTitle: return fuTitle;
    case tbitSubTitle: return fuSubTitle;
    case tbitSubTitle2: return fuSubTitle2;
    case tbitKeyAndMeters: return fuKeyAndMeters;
    case tbitWordsByAndMusicBy: return fuWordsByAndMusicBy;
    case tbitExpression: return fuExpression;
    default: return fuDefault;
    }
}

// CheckAndCorrectABCText compares the result with its input; a text that comes back unchanged
// counts as needing no correction.
QString TVyx4FormEditTitleBlock::DetectABCText(const QString &ABCText)
{
    return TVyx5FormDetectABCText::DetectABCText(ABCText);
}

// Builds the widgets and wires them up, but loads no title block; SetHMIFromInfo does that later.
TVyx4FormEditTitleBlock::TVyx4FormEditTitleBlock(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditTitleBlock"));
    setWindowTitle(QStringLiteral("编辑标题框"));
    setFixedSize(530, 470);
    // Must be taken before a stepper can run, because done() treats these values as the state to
    // go back to.
    for (int row = 0; row < RowCount; ++row)
        FFoundSizes[size_t(row)] = MusicFont_GetFontSize(RowFontUsage(row));

    auto *gbContent = new QGroupBox(this);
    gbContent->setObjectName(QStringLiteral("gbContent"));
    gbContent->setGeometry(8, 4, 514, 240);
    // The left offsets repeat those of the columns built in the row loop below (84 for the text,
    // 346 for the size, 424 for the position), so a moved column needs its heading moved too.
    const std::pair<const char *, int> headings[] = {{"条目", 20}, {"文字", 84}, {"字体大小", 346}, {"垂直位置", 424}};
    for (const auto &[caption, left] : headings) {
        auto *l = new QLabel(QString::fromUtf8(caption), gbContent);
        l->setGeometry(left, 16, 70, 20);
    }

    // The menus of the row fields; their keys are the form's (FormKeyDown), shown beside
    // the items.
    auto item = [this](QMenu *AMenu, const char *AName, const QString &ACaption, const QString &AKey,
                       void (TVyx4FormEditTitleBlock::*AClick)()) {
        // Qt shows what follows the tab in the menu's shortcut column. It is only text: no
        // shortcut is set on the action, so changing a key means changing both this string and
        // FormKeyDown.
        QAction *a = AMenu->addAction(AKey.isEmpty() ? ACaption : ACaption + u'\t' + AKey);
        a->setObjectName(QString::fromLatin1(AName));
        // The member pointer is captured by value because the parameters of this lambda are gone
        // by the time the action fires.
        connect(a, &QAction::triggered, this, [this, AClick] { (this->*AClick)(); });
        return a;
    };
    // The menus are made ahead of the rows, since the row loop attaches each one to its field; the
    // form is their parent and deletes them.
    PopupMenu_KeyAndMeters = new QMenu(this);
    PopupMenu_KeyAndMeters->setObjectName(QStringLiteral("PopupMenu_KeyAndMeters"));
    item(PopupMenu_KeyAndMeters, "miSimpleSetup_KeyAndMeters", QStringLiteral("简易设定调号拍号…"),
         QStringLiteral("F2"), &TVyx4FormEditTitleBlock::miSimpleSetup_KeyAndMetersClick);
    item(PopupMenu_KeyAndMeters, "miEditTitleBlock_KeyAndMeters", QStringLiteral("编辑调号拍号…"),
         QStringLiteral("Shift+F2"), &TVyx4FormEditTitleBlock::miEditTitleBlock_KeyAndMetersClick);
    PopupMenu_KeyAndMeters->addSeparator();
    item(PopupMenu_KeyAndMeters, "miEditTitleBlock_DetectABCText_KeyAndMeters", QStringLiteral("自动更正…"),
         QStringLiteral("F6"), &TVyx4FormEditTitleBlock::miEditTitleBlock_DetectABCText_KeyAndMetersClick);

    PopupMenu_WordsByAndMusicBy = new QMenu(this);
    PopupMenu_WordsByAndMusicBy->setObjectName(QStringLiteral("PopupMenu_WordsByAndMusicBy"));
    item(PopupMenu_WordsByAndMusicBy, "miSimpleSetup_WordsByAndMusicBy", QStringLiteral("简易设定词曲作者…"),
         QStringLiteral("F3"), &TVyx4FormEditTitleBlock::miSimpleSetup_WordsByAndMusicByClick);
    item(PopupMenu_WordsByAndMusicBy, "miEditTitleBlock_WordsByAndMusicBy", QStringLiteral("编辑词曲作者…"),
         QStringLiteral("Shift+F3"), &TVyx4FormEditTitleBlock::miEditTitleBlock_WordsByAndMusicByClick);
    // The empty key text leaves the shortcut column blank, matching FormKeyDown, which has no key
    // for this tool.
    item(PopupMenu_WordsByAndMusicBy, "miSimpleSetup_WordsByAndMusicBy_2",
         QStringLiteral("简易设定词曲作者2(任意多行)…"), QString(),
         &TVyx4FormEditTitleBlock::miSimpleSetup_WordsByAndMusicBy_2Click);

    PopupMenu_Expression = new QMenu(this);
    PopupMenu_Expression->setObjectName(QStringLiteral("PopupMenu_Expression"));
    item(PopupMenu_Expression, "miSimpleSetup_Expression", QStringLiteral("简易设定速度表情…"), QStringLiteral("F4"),
         &TVyx4FormEditTitleBlock::miSimpleSetup_ExpressionClick);
    item(PopupMenu_Expression, "miEditTitleBlock_Expression", QStringLiteral("编辑速度表情…"),
         QStringLiteral("Shift+F4"), &TVyx4FormEditTitleBlock::miEditTitleBlock_ExpressionClick);
    PopupMenu_Expression->addSeparator();
    item(PopupMenu_Expression, "miEditTitleBlock_DetectABCText_Expression", QStringLiteral("自动更正…"),
         QStringLiteral("F8"), &TVyx4FormEditTitleBlock::miEditTitleBlock_DetectABCText_ExpressionClick);

    PopupMenu_Title = new QMenu(this);
    PopupMenu_Title->setObjectName(QStringLiteral("PopupMenu_Title"));
    item(PopupMenu_Title, "miSimpleSetup_Title", QStringLiteral("简易设定标题…"), QString(),
         &TVyx4FormEditTitleBlock::miSimpleSetup_TitleClick);
    PopupMenu_Title->addSeparator();
    // Kept in a member because its check mark is updated from two places: when the menu is about
    // to show and in miScatterClick.
    miScatter = item(PopupMenu_Title, "miScatter", QStringLiteral("分散对齐"), QStringLiteral("F1"),
                     &TVyx4FormEditTitleBlock::miScatterClick);
    // Qt flips a checkable action by itself when it is triggered, but F1 reaches miScatterClick
    // without the action, so the mark is always set from the title text and not trusted to the
    // flip.
    miScatter->setCheckable(true);
    PopupMenu_Title->addSeparator();
    const QString title = QString::fromUtf8(TitleBlock_SampleTitle);
    QAction *miTitle1 = PopupMenu_Title->addAction(title);
    miTitle1->setObjectName(QStringLiteral("miTitle_1"));
    connect(miTitle1, &QAction::triggered, this, [this, title] {
        SetRowText(tbitTitle, title);
        UpdatePreview(false);
    });
    // The arrow and the words after it belong to the caption only; the row receives the bare title
    // in braces, {晨光里的小河}.
    QAction *miTitle2 = PopupMenu_Title->addAction(title + QStringLiteral("  -->分散对齐"));
    miTitle2->setObjectName(QStringLiteral("miTitle_2"));
    connect(miTitle2, &QAction::triggered, this, [this, title] {
        SetRowText(tbitTitle, u'{' + title + u'}');
        UpdatePreview(false);
    });
    // The check mark tells whether the title is scatter-aligned now.
    connect(PopupMenu_Title, &QMenu::aboutToShow, this,
            [this] { miScatter->setChecked(ABC_IsBracedText(Array_Text[tbitTitle]->text())); });

    PopupMenu_Intro = new QMenu(this);
    PopupMenu_Intro->setObjectName(QStringLiteral("PopupMenu_Intro"));
    const QString intro = QStringLiteral("本谱使用Kelvora简谱编辑软件制作");
    QAction *miIntro = PopupMenu_Intro->addAction(intro);
    miIntro->setObjectName(QStringLiteral("miIntro"));
    connect(miIntro, &QAction::triggered, this, [this, intro] {
        SetRowText(tbitIntro, intro);
        UpdatePreview(false);
    });

    // Indexed by row like the captions. A null entry, as for the two subtitle rows, means the
    // field gets no drop-down button.
    QMenu *const rowMenus[RowCount] = {PopupMenu_Intro,        PopupMenu_Title,           nullptr, nullptr,
                                       PopupMenu_KeyAndMeters, PopupMenu_WordsByAndMusicBy, PopupMenu_Expression};
    const QIcon dropDown = style()->standardIcon(QStyle::SP_ArrowDown);
    for (int row = 0; row < RowCount; ++row) {
        // Rows are 27 pixels apart: row 0 sits at 45 and row 6 at 207, whose field ends at 225,
        // inside the 240-pixel group box. An eighth row at 234 would not fit.
        const int top = 45 + 27 * row;
        auto *name = new QLabel(QString::fromUtf8(TitleBlock_RowCaptions[row]) + QStringLiteral("："), gbContent);
        name->setObjectName(QStringLiteral("lblName%1").arg(row));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        name->setGeometry(20, top, 65, 18);
        Array_Name[size_t(row)] = name;

        auto *text = new QLineEdit(gbContent);
        text->setObjectName(QStringLiteral("ledText%1").arg(row));
        text->setGeometry(84, top - 3, 244, 21);
        // Redraws as the user types. imgPreview is still null while this loop runs and
        // UpdatePreview dereferences it, so no text may be put into a field before the picture box
        // is made further down.
        connect(text, &QLineEdit::textChanged, this, [this] { UpdatePreview(false); });
        if (QMenu *menu = rowMenus[row]) {
            QAction *button = text->addAction(dropDown, QLineEdit::TrailingPosition);
            // The point (0, height) is the field's lower left corner, so the menu opens directly
            // beneath it.
            connect(button, &QAction::triggered, this,
                    [text, menu] { menu->popup(text->mapToGlobal(QPoint(0, text->height()))); });
        }
        Array_Text[size_t(row)] = text;

        // The text is only a placeholder until ShowSizes fills it. This label is display only; the
        // size itself lives in the music font.
        auto *sizeLabel = new QLabel(QStringLiteral("4.00"), gbContent);
        sizeLabel->setObjectName(QStringLiteral("lblSize%1").arg(row));
        sizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sizeLabel->setGeometry(346, top, 28, 18);
        Array_Size_Label[size_t(row)] = sizeLabel;
        auto *sizeUpDown = new KvUpDown(QStringLiteral("UpDownSize%1").arg(row), gbContent);
        sizeUpDown->setGeometry(380, top - 5, 16, 24);
        // The row is captured by value, so each stepper keeps its own number after the loop has
        // moved on.
        sizeUpDown->OnClick = [this, row](bool bUp) { SizeStep(row, bUp); };
        Array_Size_Updown[size_t(row)] = sizeUpDown;

        // Unlike the size label, this one is the working storage of the position: PosStep changes
        // it and GetInfoFromHMI reads it back into the record.
        auto *posLabel = new QLabel(QStringLiteral("0.0"), gbContent);
        posLabel->setObjectName(QStringLiteral("lblPos%1").arg(row));
        posLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        posLabel->setGeometry(424, top, 28, 18);
        Array_Pos_Label[size_t(row)] = posLabel;
        auto *posUpDown = new KvUpDown(QStringLiteral("UpDownPos%1").arg(row), gbContent);
        posUpDown->setGeometry(458, top - 5, 16, 24);
        posUpDown->OnClick = [this, row](bool bUp) { PosStep(row, bUp); };
        Array_Pos_Updown[size_t(row)] = posUpDown;
    }

    auto *gbPreview = new QGroupBox(QStringLiteral("预览 (可鼠标点击其中的文字条目并调整位置和大小)"), this);
    gbPreview->setGeometry(8, 250, 514, 160);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 450, 118, gbPreview);
    imgPreview->move(8, 26);
    // Mouse presses on the picture reach the form through eventFilter; without this, items could
    // not be selected by clicking.
    imgPreview->installEventFilter(this);
    lblPreviewPos = new QLabel(QStringLiteral("位置"), gbPreview);
    lblPreviewPos->setGeometry(466, 30, 40, 18);
    UpDownPreview_Pos = new KvUpDown(QStringLiteral("UpDownPreview_Pos"), gbPreview);
    UpDownPreview_Pos->setGeometry(472, 50, 16, 24);
    // The two steppers beside the picture carry no row of their own; they act on whichever item
    // FSelectedItem names at the time of the click.
    UpDownPreview_Pos->OnClick = [this](bool bUp) { UpDownPreview_PosClick(bUp); };
    lblPreviewSize = new QLabel(QStringLiteral("大小"), gbPreview);
    lblPreviewSize->setGeometry(466, 86, 40, 18);
    UpDownPreview_Size = new KvUpDown(QStringLiteral("UpDownPreview_Size"), gbPreview);
    UpDownPreview_Size->setGeometry(472, 106, 16, 24);
    UpDownPreview_Size->OnClick = [this](bool bUp) { UpDownPreview_SizeClick(bUp); };

    auto makeButton = [this](const char *AName, const QString &ACaption, int ALeft) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of these instead of reaching the form's own handling.
        b->setAutoDefault(false);
        b->setGeometry(ALeft, 430, 75, 25);
        return b;
    };
    btnPreview = makeButton("btnPreview", QStringLiteral("预览"), 8);
    btnHelp = makeButton("btnHelp", QStringLiteral("帮助"), 87);
    btnSample = makeButton("btnSample", QStringLiteral("示范填写"), 166);
    btnEditLyricFont = makeButton("btnEditLyricFont", QStringLiteral("设置字体"), 245);
    btnOK->resize(58, 25);
    btnRemove->resize(58, 25);
    btnCancel->resize(58, 25);
    PlaceButtons(522, 430);
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(true); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(btnSample, &QPushButton::clicked, this, [this] { btnSampleClick(); });
    connect(btnEditLyricFont, &QPushButton::clicked, this, [this] { btnEditLyricFontClick(); });
}

TVyx4FormEditTitleBlock::~TVyx4FormEditTitleBlock() = default;

void TVyx4FormEditTitleBlock::done(int AResult)
{
    // Cancel, Esc and the close box: the sizes stepped here go back to what the document
    // holds, so nothing else is drawn at sizes that were never written.
    if (AResult != QDialog::Accepted) {
        // Only sizes that differ are written back. Exact comparison of floats is enough here,
        // since both sides come from MusicFont_GetFontSize and an untouched row gives the same
        // value again.
        for (int row = 0; row < RowCount; ++row)
            if (MusicFont_GetFontSize(RowFontUsage(row)) != FFoundSizes[size_t(row)])
                MusicFont_SetFontSize(RowFontUsage(row), FFoundSizes[size_t(row)]);
    }
    // Comes after the restore, so the old sizes are in place before the base class finishes the
    // dialog and control goes back to the caller.
    KvModalForm::done(AResult);
}

// Callers follow this with UpdatePreview once their rows are set; SetHMIFromInfo leaves that to
// Execute.
void TVyx4FormEditTitleBlock::SetRowText(int ARow, const QString &AText)
{
    TQvMyUtilsVCL::ButtonedEdit_SetText(Array_Text[size_t(ARow)], AText);
}

// Rereads every row from the music font, so the labels show what is really in force and not a
// separately kept copy.
void TVyx4FormEditTitleBlock::ShowSizes()
{
    for (int row = 0; row < RowCount; ++row)
        TQvMyUtilsVCL::Label_SetValue(Array_Size_Label[size_t(row)], MusicFont_GetFontSize(RowFontUsage(row)), 2);
}

// Execute sets FEditType before calling this. The three captions are for adding, changing and
// deleting; the document's own title uses the same wording for the first two.
void TVyx4FormEditTitleBlock::SetHMIFromInfo(const TrecVyx4FormInfo_EditTitleBlock &AInfo, bool bForPageSymbol)
{
    if (bForPageSymbol)
        SetCaptionByEditType(QStringLiteral("添加特殊标题"), QStringLiteral("修改特殊标题"),
                             QStringLiteral("删除特殊标题"));
    else
        SetCaptionByEditType(QStringLiteral("设置标题"), QStringLiteral("设置标题"), QStringLiteral("删除标题"));
    // A title block on a page draws at the document's title fonts too: its sizes are not
    // its own to change.
    for (int row = 0; row < RowCount; ++row) {
        // Positions stay editable in both modes because they belong to the record, while the sizes
        // belong to the shared fonts.
        Array_Size_Label[size_t(row)]->setEnabled(!bForPageSymbol);
        Array_Size_Updown[size_t(row)]->setEnabled(!bForPageSymbol);
    }
    lblPreviewSize->setEnabled(!bForPageSymbol);
    UpDownPreview_Size->setEnabled(!bForPageSymbol);
    for (int row = 0; row < RowCount; ++row) {
        // The cast relies on row numbers and item types being the same values.
        SetRowText(row, AInfo.Value.GetText(TVyx4SectionTitleItemType(row)));
        // Shown with one decimal, which is enough for the half-unit steps of PosStep.
        TQvMyUtilsVCL::Label_SetValue(Array_Pos_Label[size_t(row)], AInfo.Value.LinePosArray[size_t(row)], 1);
    }
    ShowSizes();
}

// The reverse of SetHMIFromInfo for texts, positions and edit type. The record has no part in font
// sizes, so they are not collected here; a stepped size reaches the caller only as the flag set by
// Execute.
void TVyx4FormEditTitleBlock::GetInfoFromHMI(TrecVyx4FormInfo_EditTitleBlock &AInfo)
{
    AInfo.EditType = FEditType;
    for (int row = 0; row < RowCount; ++row) {
        AInfo.Value.ABCTextArray[size_t(row)] = CharArray1_FromString(Array_Text[size_t(row)]->text());
        AInfo.Value.LinePosArray[size_t(row)] = TQvMyUtilsVCL::Label_GetValue_Single(Array_Pos_Label[size_t(row)], 0.0f);
    }
}

bool TVyx4FormEditTitleBlock::Check()
{
    // The result is dropped on purpose, so a declined correction does not keep the dialog open. An
    // accepted one is already in the fields when Execute reads them after the run, so OK stores
    // the corrected text.
    CheckAndCorrectABCText();
    return true;
}

bool TVyx4FormEditTitleBlock::CheckAndCorrectABCText()
{
    // Only these two rows hold notation the recogniser is asked about; titles and names are left
    // as typed.
    const int rows[2] = {tbitKeyAndMeters, tbitExpression};
    QString olds[2], news[2], text;
    for (int i = 0; i < 2; ++i) {
        olds[i] = Array_Text[size_t(rows[i])]->text();
        // Each row that differs adds one line to the message. If only the expression changes, the
        // text holds a single line, and an empty text means both rows are fine.
        news[i] = DetectABCText(olds[i]);
        if (news[i] != olds[i])
            text += QStringLiteral("“%1”应为\"%2\".\r\n").arg(olds[i], news[i]);
    }
    if (text.isEmpty())
        return true;
    // A hint set not to show answers for itself; it must not correct unseen.
    const TVyx4OperationHintOption_ShowMode mode = ApplicationOptions().OperationHintShowModeArray[ofhtCorrectABCText];
    // Worked out before the hint is shown, because showing a once-only hint may itself mark it as
    // shown. Always gives true, once gives true only the first time, and other modes give false.
    const bool bShown = mode == ohosmAlways || (mode == ohosmOnce && !OperationHint_WasShown(ofhtCorrectABCText));
    // The call stands on the left of the && so that it runs even when bShown is false; only its
    // answer is ignored then.
    if (OperationHint_Show(ofhtCorrectABCText, text) && bShown) {
        // Both rows are written without a test, since for a row that needed no correction the new
        // text equals the old one.
        for (int i = 0; i < 2; ++i)
            SetRowText(rows[i], news[i]);
        UpdatePreview(false);
    }
    return false;
}

// Redraws from the widgets alone, so it can be called after any change. It first draws the glyph
// outlines and records the item rectangles, then marks the selected item on top.
void TVyx4FormEditTitleBlock::UpdatePreview(bool bCheck)
{
    (void)bCheck; // the check always passes
    QImage &image = imgPreview->Image;
    // Wipes the previous picture to opaque white; the outlines are painted over whatever is there.
    image.fill(0xFFFFFFFF);
    {
        // Declared ahead of the layout call and kept to the end of the block, so it is alive for
        // the whole of the measuring and drawing.
        const TKvPreviewMeasuringGraphics measuring;
        IGPGraphics g = HMI_GraphicsForImage(image);
        // The image's size in millimetres, used below to scale the layout to the picture.
        const TGPRectF world(0.0f, 0.0f, TVyx4HMICommon::Pixel2mm(image.width()),
                             TVyx4HMICommon::Pixel2mm(image.height()));
        TrecVyx4FormInfo_EditTitleBlock info;
        info.SetToDefault();
        GetInfoFromHMI(info);
        const TGPRectF layout = DocOptions().GetLayoutRectForTitleBlock_Preview();
        TGPRectF bounds;
        TVyx4TitleBlockPathes pathes;
        TVyx4TitleBlockItemRects rects{};
        TitleBlock_GetPathesAndBounds(layout, info.Value, bounds, pathes, false, rects);
        // Skips drawing when there is nothing to show, and keeps a zero layout width from becoming
        // the divisor of the factor.
        if (world.Width > 0.0f && world.Height > 0.0f && bounds.Width > 0.0f && bounds.Height > 0.0f &&
            layout.Width > 0.0f) {
            // Fits the layout's width to the picture and uses the same factor for height, so the
            // letters keep their shape. With a layout 200 wide and a picture 100 wide it is 0.5,
            // and an item at 40 with width 60 lands at 20 and reaches to 50.
            const float factor = world.Width / layout.Width;
            GpMatrix m;
            m.scale(factor, factor);
            const GpBrush black(0xFF000000);
            for (std::vector<IGPGraphicsPath> &line : pathes)
                for (IGPGraphicsPath &path : line)
                    if (path) {
                        // Changes the path in place, which is harmless as the paths were made for
                        // this one redraw.
                        path->transform(m);
                        g->fillPath(black, *path);
                    }
            BoundsArray_Items_Scaled_Device.clear();
            // An entry is added even for an empty rectangle, so an index in this list stays the
            // item number that FSelectedItem and the row arrays use.
            for (const TGPRectF &r : rects) {
                // The rectangles did not pass through the matrix, so they are scaled by hand. Both
                // corners are then converted to pixels, and the size is their difference.
                const TGPPointF a = g->worldToDevice(TGPPointF(r.X * factor, r.Y * factor));
                const TGPPointF b =
                    g->worldToDevice(TGPPointF((r.X + r.Width) * factor, (r.Y + r.Height) * factor));
                BoundsArray_Items_Scaled_Device.emplace_back(a.X, a.Y, b.X - a.X, b.Y - a.Y);
            }
        }
        // Qt allows one active painter on an image at a time, so this one is released before the
        // selection frame opens its own.
        g->detachPainter();
    }
    // An item without width gets no frame, but FSelectedItem is left alone, so the frame returns
    // once the item has text again.
    if (FSelectedItem >= 0 && FSelectedItem < int(BoundsArray_Items_Scaled_Device.size()) &&
        BoundsArray_Items_Scaled_Device[size_t(FSelectedItem)].Width > 0.0f) {
        const TGPRectF &r = BoundsArray_Items_Scaled_Device[size_t(FSelectedItem)];
        QPainter painter(&image);
        QPen pen(QColor(255, 0, 0));
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(QRectF(r.X, r.Y, r.Width, r.Height));
    }
    imgPreview->Changed();
}

// Handles the press and still passes the event on to the base class, so nothing is swallowed here.
// The position is relative to the picture box, the same pixels the item rectangles are in.
bool TVyx4FormEditTitleBlock::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == imgPreview && AEvent->type() == QEvent::MouseButtonPress)
        imgPreviewMouseDown(static_cast<QMouseEvent *>(AEvent)->position().toPoint());
    return KvModalForm::eventFilter(AWatched, AEvent);
}

// The lowest-numbered item under the point wins where rectangles overlap. Left and top edges count
// as inside, right and bottom do not: with X 10 and width 20, a click at 29 hits and one at 30
// misses. A click on empty space leaves -1, and the redraw removes the frame.
void TVyx4FormEditTitleBlock::imgPreviewMouseDown(const QPoint &APoint)
{
    FSelectedItem = -1;
    for (size_t i = 0; i < BoundsArray_Items_Scaled_Device.size(); ++i) {
        const TGPRectF &r = BoundsArray_Items_Scaled_Device[i];
        if (r.Width > 0.0f && r.Height > 0.0f && APoint.x() >= r.X && APoint.x() < r.X + r.Width &&
            APoint.y() >= r.Y && APoint.y() < r.Y + r.Height) {
            FSelectedItem = int(i);
            break;
        }
    }
    UpdatePreview(false);
}

void TVyx4FormEditTitleBlock::SizeStep(int ARow, bool bUp)
{
    const TVyx4FontUsage usage = RowFontUsage(ARow);
    // Steps by half a unit and never goes under 0.1. From 4.0 a step up gives 4.5; from 0.3 a step
    // down would give -0.2 and is held at 0.1, after which a step up gives 0.6.
    const float size = std::max(0.1f, MusicFont_GetFontSize(usage) + (bUp ? 0.5f : -0.5f));
    // Takes effect at once for everything drawn with this usage, not just for the preview; done()
    // undoes it when the dialog is not accepted.
    MusicFont_SetFontSize(usage, size);
    // Stays set even if later steps return to the old size, so it means that a size was stepped,
    // not that it differs.
    bFontSizeAdjusted = true;
    ShowSizes();
    UpdatePreview(false);
}

// From 1.0, up gives 0.5 and down gives 1.5. This method sets no limit of its own.
void TVyx4FormEditTitleBlock::PosStep(int ARow, bool bUp)
{
    // Down on the stepper moves the item down the page: a larger position.
    TQvMyUtilsVCL::Label_AdjustValue(Array_Pos_Label[size_t(ARow)], bUp ? -0.5f : 0.5f, 1);
    UpdatePreview(false);
}

// Goes through the row's own stepper, so both steppers share one path to PosStep. With no
// selection, -1, nothing happens.
void TVyx4FormEditTitleBlock::UpDownPreview_PosClick(bool bUp)
{
    if (FSelectedItem >= 0 && FSelectedItem < RowCount)
        Array_Pos_Updown[size_t(FSelectedItem)]->Click(bUp);
}

void TVyx4FormEditTitleBlock::UpDownPreview_SizeClick(bool bUp)
{
    // The enabled test keeps sizes locked for a title block placed on a page, where SetHMIFromInfo
    // has switched the row steppers off.
    if (FSelectedItem >= 0 && FSelectedItem < RowCount && Array_Size_Updown[size_t(FSelectedItem)]->isEnabled())
        Array_Size_Updown[size_t(FSelectedItem)]->Click(bUp);
}

// Toggles by what the title holds now, not by the check mark, so the menu and F1 behave alike: 晨光
// becomes {晨光} and the next call gives 晨光 again.
void TVyx4FormEditTitleBlock::miScatterClick()
{
    const QString title = Array_Text[tbitTitle]->text();
    if (ABC_IsBracedText(title)) {
        SetRowText(tbitTitle, ABC_StripBraces(title));
        miScatter->setChecked(false);
    } else {
        // The space removal is applied only on the way in; switching off strips just the braces,
        // so a title typed with spaces may not come back as it was.
        SetRowText(tbitTitle, u'{' + ABC_RemoveSpacesBetweenNonLetters(title) + u'}');
        miScatter->setChecked(true);
    }
    UpdatePreview(false);
}

// Overwrites all seven rows without asking, including the second subtitle, which is emptied.
// Positions and font sizes stay as they are.
void TVyx4FormEditTitleBlock::btnSampleClick()
{
    const QString texts[RowCount] = {QStringLiteral("本谱使用Kelvora制作"),
                                     u'{' + QString::fromUtf8(TitleBlock_SampleTitle) + u'}',
                                     QStringLiteral("女声独唱"),
                                     QString(),
                                     QStringLiteral("{1=G,2/4}"),
                                     QString::fromUtf8(TitleBlock_SampleWordsBy),
                                     QStringLiteral("{J=70}  稍慢，真挚、深情地")};
    for (int row = 0; row < RowCount; ++row)
        SetRowText(row, texts[row]);
    UpdatePreview(false);
}

// The key list is written out by hand and has to be kept in step with FormKeyDown and the menu
// captions.
void TVyx4FormEditTitleBlock::btnHelpClick()
{
    const QStringList lines = {QStringLiteral("“标题”编辑窗口帮助"),
                               QStringLiteral("-------------------------------------"),
                               QString(),
                               QStringLiteral("本窗口相关快捷键："),
                               QString(),
                               QStringLiteral("(1) F1-->切换标题的分散对齐"),
                               QString(),
                               QStringLiteral("(2) F2-->简易设定调号拍号"),
                               QString(),
                               QStringLiteral("(3) Shift+F2-->编辑调号拍号"),
                               QString(),
                               QStringLiteral("(4) F3-->简易设定词曲作者"),
                               QString(),
                               QStringLiteral("(5) Shift+F3-->编辑词曲作者"),
                               QString(),
                               QStringLiteral("(6) F4-->简易设定速度表情"),
                               QString(),
                               QStringLiteral("(7) Shift+F4-->编辑速度表情"),
                               QString(),
                               QStringLiteral("(8) F6-->自动更正调号拍号"),
                               QString(),
                               QStringLiteral("(9) F8-->自动更正速度表情"),
                               QString(),
                               QString(),
                               QStringLiteral("菜单“编辑-->设置文本字体…”可设置标题内部的各项字体."),
                               QString(),
                               QStringLiteral("------------------------"),
                               QString(),
                               QStringLiteral("为获得标准效果，经常需要使用大括号、ABC代码以及转义字符.")};
    TQvMyUtilsWindows::MyMessageBox_OK(lines.join(QStringLiteral("\r\n")), windowTitle());
}

// Only tells the user where the font settings are; it opens no font dialog and changes nothing.
void TVyx4FormEditTitleBlock::btnEditLyricFontClick()
{
    TQvMyUtilsWindows::MyMessageBox_OK(
        QStringLiteral("在菜单“编辑-->设置文本字体”当中，可以设置标题字体和大小. 相应的快捷键是Ctrl+F5."), windowTitle());
}

// ---- row tools: each starts from its own defaults; Cancel in a tool changes nothing

void TVyx4FormEditTitleBlock::miSimpleSetup_TitleClick()
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title info;
    info.SetToDefault();
    if (!TVyx4FormEditTitleBlock_SimpleSetup_Title::Execute(info))
        return;
    QString s;
    info.ToABCText(s);
    SetRowText(tbitTitle, s);
    UpdatePreview(false);
}

void TVyx4FormEditTitleBlock::miSimpleSetup_KeyAndMetersClick()
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters info;
    info.SetToDefault();
    if (!TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::Execute(info))
        return;
    QString s;
    info.ToABCText(s);
    SetRowText(tbitKeyAndMeters, s);
    UpdatePreview(false);
}

void TVyx4FormEditTitleBlock::miSimpleSetup_WordsByAndMusicByClick()
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy info;
    info.SetToDefault();
    if (!TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::Execute(info))
        return;
    QString s;
    info.ToABCText(s);
    SetRowText(tbitWordsByAndMusicBy, s);
    UpdatePreview(false);
}

// Writes the same row as the other words-by setup, so whichever tool was confirmed last decides
// the text.
void TVyx4FormEditTitleBlock::miSimpleSetup_WordsByAndMusicBy_2Click()
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 info;
    info.SetToDefault();
    if (!TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::Execute(info))
        return;
    QString s;
    info.ToABCText(s);
    SetRowText(tbitWordsByAndMusicBy, s);
    UpdatePreview(false);
}

void TVyx4FormEditTitleBlock::miSimpleSetup_ExpressionClick()
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    info.SetToDefault();
    if (!TVyx4FormEditTitleBlock_SimpleSetup_Expression::Execute(info))
        return;
    QString s;
    info.ToABCText(s);
    SetRowText(tbitExpression, s);
    UpdatePreview(false);
}

// The text builders differ from the simple setups in handing back finished text in ABCText, so
// there is no conversion step.
void TVyx4FormEditTitleBlock::miEditTitleBlock_KeyAndMetersClick()
{
    TrecVyx4FormInfo_GetABCTextOfKeyAndMeters info;
    info.SetToDefault();
    if (!TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText::Execute(info))
        return;
    SetRowText(tbitKeyAndMeters, info.ABCText);
    UpdatePreview(false);
}

void TVyx4FormEditTitleBlock::miEditTitleBlock_WordsByAndMusicByClick()
{
    TrecVyx4FormInfo_GetABCTextOfWordsByAndMusicBy info;
    info.SetToDefault();
    if (!TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::Execute(info))
        return;
    SetRowText(tbitWordsByAndMusicBy, info.ABCText);
    UpdatePreview(false);
}

void TVyx4FormEditTitleBlock::miEditTitleBlock_ExpressionClick()
{
    TrecVyx4FormInfo_GetABCTextOfExpression info;
    info.SetToDefault();
    if (!TVyx4FormEditTitleBlock_Expression_GetABCText::Execute(info))
        return;
    SetRowText(tbitExpression, info.ABCText);
    UpdatePreview(false);
}

namespace {

// The auto-correct dialog on a row's text; true with the accepted text.
bool TitleBlock_AutoCorrect(const QString &AOld, QString &ANew)
{
    // Unlike the other row tools, this one starts from the row's current text. ANew is left
    // untouched when the dialog is cancelled.
    TrecVyx5FormInfo_DetectABCText info;
    info.SetToDefault();
    info.ABCText_Old = AOld;
    if (!TVyx5FormDetectABCText::Execute(info))
        return false;
    ANew = info.ABCText_New;
    return true;
}

} // namespace

// Covers one row at the user's request, whereas CheckAndCorrectABCText covers both rows on OK and
// goes through the hint.
void TVyx4FormEditTitleBlock::miEditTitleBlock_DetectABCText_KeyAndMetersClick()
{
    QString s;
    if (!TitleBlock_AutoCorrect(Array_Text[tbitKeyAndMeters]->text(), s))
        return;
    SetRowText(tbitKeyAndMeters, s);
    UpdatePreview(false);
}

void TVyx4FormEditTitleBlock::miEditTitleBlock_DetectABCText_ExpressionClick()
{
    QString s;
    if (!TitleBlock_AutoCorrect(Array_Text[tbitExpression]->text(), s))
        return;
    SetRowText(tbitExpression, s);
    UpdatePreview(false);
}

void TVyx4FormEditTitleBlock::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    using namespace plat::shell::vk;
    // Enter and Esc keep the base form's handling; keys below this point are dealt with here and
    // not passed on.
    if (AKey == VK_RETURN || AKey == VK_ESCAPE) {
        KvModalForm::FormKeyDown(AKey, AShift);
        return;
    }
    const uint16_t key = AKey;
    // The shift state is compared as a whole, so the plain keys work only with no modifier held;
    // Ctrl+F2, for example, does nothing here.
    if (AShift == 0) {
        switch (key) {
        case VK_F1: miScatterClick(); break;
        case VK_F2: miSimpleSetup_KeyAndMetersClick(); break;
        case VK_F3: miSimpleSetup_WordsByAndMusicByClick(); break;
        case VK_F4: miSimpleSetup_ExpressionClick(); break;
        case VK_F6: miEditTitleBlock_DetectABCText_KeyAndMetersClick(); break;
        case VK_F8: miEditTitleBlock_DetectABCText_ExpressionClick(); break;
        default: break;
        }
    } else if (AShift == ssShift) {
        // Only the three text builders have a Shift form; Shift with F1, F6 or F8 falls to the
        // default and is ignored.
        switch (key) {
        case VK_F2: miEditTitleBlock_KeyAndMetersClick(); break;
        case VK_F3: miEditTitleBlock_WordsByAndMusicByClick(); break;
        case VK_F4: miEditTitleBlock_ExpressionClick(); break;
        default: break;
        }
    }
}

void TVyx4FormEditTitleBlock::showEvent(QShowEvent *AEvent)
{
    KvModalForm::showEvent(AEvent);
    // Puts the cursor in the row of the item the dialog was opened on, so 4 focuses key and
    // meters; -1 or a number off the rows falls back to the title.
    const int row = FSelectedItem >= 0 && FSelectedItem < RowCount ? FSelectedItem : int(tbitTitle);
    Array_Text[size_t(row)]->setFocus();
}

bool TVyx4FormEditTitleBlock::Execute(TrecVyx4FormInfo_EditTitleBlock &AInfo, bool &AbFontSizeAdjusted,
                                      bool bForPageSymbol, int AInitItem)
{
    // Cleared first, so a cancelled run reports no size change, in line with done() having
    // restored the sizes.
    AbFontSizeAdjusted = false;
    TVyx4FormEditTitleBlock form;
    // The edit type and the selection are set before loading and drawing, so the first preview
    // already frames the chosen item.
    form.FEditType = AInfo.EditType;
    form.FSelectedItem = AInitItem;
    form.SetHMIFromInfo(AInfo, bForPageSymbol);
    form.UpdatePreview(false);
    if (KvModalForm_Run(form) != QDialog::Accepted)
        return false;
    // The caller's record is written only here, after acceptance; a cancelled dialog leaves it
    // exactly as it was passed in.
    form.GetInfoFromHMI(AInfo);
    AbFontSizeAdjusted = form.bFontSizeAdjusted;
    return true;
}
