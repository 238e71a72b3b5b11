/*
 * Edits a text that is stored as a quoted score token, and previews it at its place on the page.
 * The line edit holds the shown form, with real blanks and double quotes; conversion to and from
 * the stored escapes happens when the record is loaded or read, and when a token is built for
 * layout. Menu items and function keys lead to the same handlers, which change the line edit, and
 * its textChanged signal redraws the preview. Automatic line breaking works on the shown text and
 * measures growing parts of it through the same score layout that the preview uses.
 */
#include "dialogs/frmEditText.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "dialogs/frmDetectABCText.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPen.h"
#include "platform/shell/Keyboard.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <vector>

using namespace plat::shell::vk;

namespace {

// Two characters, a backslash and an n, not a real line feed: the text stays on one line in the
// edit control.
const QString EditText_LF = QStringLiteral("\\n");
constexpr TGPColor EditText_MarginGrey = 0xFF808080;
// The high byte is the alpha, so the frame is a translucent red while the margin grey above is
// opaque.
constexpr TGPColor EditText_FrameRed = 0x60FF0000;

// The units a break may fall between: an escape, a brace group with its braces, or one
// character.
struct TrecEditTextUnit
{
    // Both indexes are inclusive, so a one-character unit has Start equal to End.
    int32_t Start;
    int32_t End; // last index
    bool bLF;
};

// The units cover the text in order without gaps or overlaps. For a\n{6d}b they are 0-0, 1-2 with
// bLF set, 3-6 and 7-7.
std::vector<TrecEditTextUnit> EditText_Units(const QString &AText)
{
    std::vector<TrecEditTextUnit> units;
    const int32_t n = int32_t(AText.size());
    for (int32_t i = 0; i < n;) {
        int32_t end = i;
        bool bLF = false;
        char16_t c = 0;
        int32_t escEnd = -1;
        // An escape that does not scan, like a brace without its match, falls back to a
        // one-character unit. Each pass therefore consumes at least one character and the loop
        // ends on malformed text too.
        if (AText.at(i) == u'\\' && ABC_ScanEscape(AText, TQvRange::Create2(i, n - 1), c, escEnd) && escEnd > i) {
            end = escEnd;
            bLF = c == u'\n';
        } else if (AText.at(i) == u'{') {
            const int32_t close = ABC_FindMatchingClose(AText, TQvRange::Create2(i, n - 1), u"{", u"}");
            if (close > i)
                end = close;
        }
        units.push_back({i, end, bLF});
        i = end + 1;
    }
    return units;
}

} // namespace

void TrecVyx4FormInfo_EditText::SetToDefault()
{
    EditType = setAdd;
    Text_ABC.clear();
    // Read from the document options at the time of the call, so a later change of the margin does
    // not reach a record already filled.
    ForPreview_X_Left = DocOptions().Param_Paper.MarginLeft;
    ForPreview_ABCText_Left.clear();
    ForPreview_FirstSymbolRefPt = TGPPointF(0.0f, 0.0f);
}

// A raw double quote would end the quoted token early. Neither replacement contains a blank or a
// quote, so the second pass cannot disturb the first: a "b becomes a\s\x0022b.
QString EditText_ShownToStored(const QString &AShown)
{
    QString s = AShown;
    s.replace(QStringLiteral(" "), QStringLiteral("\\s"));
    s.replace(QStringLiteral("\""), QStringLiteral("\\x0022"));
    return s;
}

QString EditText_StoredToShown(const QString &AStored)
{
    QString s = AStored;
    s.replace(QStringLiteral("\\s"), QStringLiteral(" "));
    s.replace(QStringLiteral("\\x0022"), QStringLiteral("\""));
    return s;
}

// Breaks are found greedily, line by line, and inserted at the end. With units 10 mm wide, AXLeft
// 20 and ARight 55, three units of abcdef fit (20 + 30 = 50) and the fourth would reach 60. The
// break goes before the third, and the next line starts with it, which gives ab\ncd\nef.
QString EditText_AutoInsertLF(const QString &AShown, float AXLeft, float ARight, const TKvEditTextMeasure &AMeasure)
{
    // An empty function object cannot be called, so without a measure the text comes back
    // unchanged.
    if (!AMeasure)
        return AShown;
    const std::vector<TrecEditTextUnit> units = EditText_Units(AShown);
    const size_t m = units.size();
    std::vector<int32_t> breaks; // text indexes a "\n" goes before
    size_t s = 0;
    while (s < m) {
        size_t c = 0;
        bool bExceeded = false;
        while (s + c < m && !units[s + c].bLF) {
            const int32_t from = units[s].Start;
            // The whole line so far is measured again for each added unit instead of summing
            // single widths, so the result is the width of the part as laid out together.
            const float width = AMeasure(AShown.mid(from, units[s + c].End - from + 1));
            if (AXLeft + width > ARight) {
                bExceeded = true;
                break;
            }
            ++c;
        }
        // The extra one steps over the break unit that stopped the scan. At the end of the text it
        // takes s one past m, which simply ends the outer loop.
        if (!bExceeded) {
            // The text ends here, or a break already there starts the next line.
            s += c + 1;
            continue;
        }
        if (c == 0)
            break; // not even one character fits: no break would help
        // Before the last unit that still fitted, keeping at least one on the line.
        const size_t keep = std::max<size_t>(1, c - 1);
        breaks.push_back(units[s + keep].Start);
        // The unit pushed to the next line is measured again from AXLeft. As keep is at least 1,
        // the scan moves forward each time.
        s += keep;
    }
    QString result = AShown;
    // The indexes refer to the text before any insertion. Working from the last to the first keeps
    // the remaining ones valid; from the front, each insertion would shift the later ones by two.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it)
        result.insert(*it, EditText_LF);
    return result;
}

TVyx4FormEditText::TVyx4FormEditText(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditText"));
    setWindowTitle(QStringLiteral("插入标准文字"));
    setFixedSize(560, 330);

    PopupMenuText = new QMenu(this);
    PopupMenuText->setObjectName(QStringLiteral("PopupMenuText"));
    // Qt shows the part after the tab in the menu's shortcut column. It is only a label: no
    // shortcut is set on the action, and FormKeyDown handles the keys, so the two must be changed
    // together.
    auto item = [this](const char *AName, const QString &ACaption, const QString &AKey, std::function<void()> AClick) {
        QAction *a = PopupMenuText->addAction(AKey.isEmpty() ? ACaption : ACaption + u'\t' + AKey);
        a->setObjectName(QString::fromLatin1(AName));
        connect(a, &QAction::triggered, this, std::move(AClick));
        return a;
    };
    // Each pair is the caption and the text it puts in place of the whole edit content. The
    // doubled backslashes give the two-character break, not a line feed.
    const std::pair<QString, QString> samples[] = {
        {QStringLiteral("(间奏略)"), QStringLiteral("(间奏略)")},
        {QStringLiteral("省略号……"), QStringLiteral("……")},
        {QStringLiteral("制谱：XXX"), QStringLiteral("制谱：XXX")},
        {QStringLiteral("本谱使用Kelvora软件制作"), QStringLiteral("本谱用Kelvora软件制作")},
        {QStringLiteral("三、长音练习 ({1=bE})"), QStringLiteral("三、长音练习 ({1=bE})")},
        {QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主"), QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主")},
        {QStringLiteral("多行文字-左对齐"), QStringLiteral("第一行\\n还有第二行\\n哈哈还有第三行")},
        {QStringLiteral("多行文字-右对齐"), QStringLiteral("{第一行\\n还有第二行\\n哈哈还有第三行}")},
    };
    int sampleNo = 0;
    for (const auto &[caption, text] : samples) {
        const QByteArray name = "miText_" + QByteArray::number(++sampleNo);
        // The text is captured by value because the samples array is gone once the constructor
        // returns, while the action lives on with the menu.
        item(name.constData(), caption, QString(), [this, t = text] { SetText(t); });
    }
    PopupMenuText->addSeparator();
    item("miText_AutoInsertLF_WhenOverWidth", QStringLiteral("超宽折行(自动插入换行符\\n)"), QStringLiteral("F1"),
         [this] { miText_AutoInsertLF_WhenOverWidthClick(); });
    item("miText_InsertLF", QStringLiteral("在光标处插入换行符\\n"), QStringLiteral("F2"),
         [this] { miText_InsertLFClick(); });
    item("miText_RemoveAllLF", QStringLiteral("删除所有换行符\\n"), QStringLiteral("F3"),
         [this] { miText_RemoveAllLFClick(); });
    PopupMenuText->addSeparator();
    item("miText_PasteText", QStringLiteral("粘贴文字(允许多行)"), QStringLiteral("F5"),
         [this] { miText_PasteTextClick(); });
    PopupMenuText->addSeparator();
    // A caption for the group below: it is disabled and its handler does nothing.
    item("miText_InsertHeading", QStringLiteral("在光标处插入："), QString(), [] {})->setEnabled(false);
    // Object name, caption and the code to insert. Unlike the samples, these go in at the caret
    // and leave the rest of the text in place.
    const std::tuple<const char *, QString, QString> inserts[] = {
        {"miText_InsertFullSpace", QStringLiteral("-->全角空格"), QStringLiteral("\u3000")},
        {"miText_InsertNote", QStringLiteral("-->音符"), QStringLiteral("{6d}")},
        {"miText_InsertKeySignature", QStringLiteral("-->调号"), QStringLiteral("{1=bE}")},
        {"miText_InsertMeter", QStringLiteral("-->拍号"), QStringLiteral("{2/4}")},
        {"miText_InsertKeySignatureAndMeter", QStringLiteral("-->调号拍号"), QStringLiteral("{1=F,3/4}")},
        {"miText_InsertGap", QStringLiteral("-->间隔"), QStringLiteral("{Gap:5.0}")},
        {"miText_InsertLongRest", QStringLiteral("-->长休止"), QStringLiteral("{ims:0,25.0,4}")},
        {"miText_InsertFreeRest", QStringLiteral("-->自由休止"), QStringLiteral("{ims:1,25.0,0}")},
    };
    for (const auto &[name, caption, text] : inserts)
        item(name, caption, QString(), [this, t = text] { InsertAtCaret(t); });
    PopupMenuText->addSeparator();
    item("miText_DetectABCText", QStringLiteral("自动更正…"), QStringLiteral("F8"),
         [this] { miText_DetectABCTextClick(); });

    auto *gbText = new QGroupBox(QStringLiteral("文字"), this);
    gbText->setGeometry(8, 4, 544, 56);
    btnedText = new QLineEdit(gbText);
    btnedText->setObjectName(QStringLiteral("btnedText"));
    btnedText->setGeometry(10, 22, 524, 24);
    QAction *dropDown = btnedText->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(dropDown, &QAction::triggered, this, [this] { ShowSampleMenu(); });
    // The custom policy puts this menu in place of the line edit's own context menu.
    btnedText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnedText, &QLineEdit::customContextMenuRequested, this,
            [this](const QPoint &APos) { PopupMenuText->popup(btnedText->mapToGlobal(APos)); });

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(8, 64, 544, 218);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 524, 186, gbPreview);
    imgPreview->move(10, 22);

    auto makeButton = [this](const char *AName, const QString &ACaption, int ALeft) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        b->setAutoDefault(false);
        b->setGeometry(ALeft, 294, 75, 25);
        return b;
    };
    btnPreview = makeButton("btnPreview", QStringLiteral("预览"), 8);
    btnSample = makeButton("btnSample", QStringLiteral("示范填写"), 88);
    btnHelp = makeButton("btnHelp", QStringLiteral("帮助"), 168);
    PlaceButtons(552, 294);

    // Fires for typing and for changes made by the program, but not when the new text equals the
    // old one. Code that needs a redraw in that case calls UpdatePreview itself.
    connect(btnedText, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    connect(btnSample, &QPushButton::clicked, this, [this] { ShowSampleMenu(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

bool TVyx4FormEditText::Execute(TrecVyx4FormInfo_EditText &AInfo)
{
    // The preview's surroundings are not part of what SetHMIFromInfo loads, so this callback
    // copies them into the form.
    return KvModalForm::Execute<TVyx4FormEditText>(AInfo, [&AInfo](TVyx4FormEditText &AForm) {
        AForm.ForPreview_X_Left = AInfo.ForPreview_X_Left;
        AForm.ForPreview_ABCText_Left = AInfo.ForPreview_ABCText_Left;
        AForm.ForPreview_FirstSymbolRefPt = AInfo.ForPreview_FirstSymbolRefPt;
    });
}

void TVyx4FormEditText::SetHMIFromInfo(const TrecVyx4FormInfo_EditText &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入标准文字"), QStringLiteral("修改标准文字"),
                         QStringLiteral("删除标准文字"));
    TQvMyUtilsVCL::ButtonedEdit_SetText(btnedText, EditText_StoredToShown(AInfo.Text_ABC));
    // Needed when the loaded text is empty: the edit is already empty, no change is signalled, and
    // the margin lines would not be drawn.
    UpdatePreview();
}

// The stored form goes back to the caller, while the preview fields of the record stay as they
// were.
void TVyx4FormEditText::GetInfoFromHMI(TrecVyx4FormInfo_EditText &AInfo)
{
    AInfo.EditType = FEditType;
    AInfo.Text_ABC = EditText_ShownToStored(btnedText->text());
}

void TVyx4FormEditText::SetText(const QString &AText)
{
    // Through the change handler, which redraws the preview.
    btnedText->setText(AText);
}

void TVyx4FormEditText::InsertAtCaret(const QString &AText) { TQvMyUtilsVCL::Edit_InsertText(btnedText, AText); }

void TVyx4FormEditText::ShowSampleMenu()
{
    PopupMenuText->popup(btnedText->mapToGlobal(QPoint(0, btnedText->height())));
}

// Lays the part out without drawing it for display. The one-pixel image only provides a graphics
// object to lay out against.
float TVyx4FormEditText::MeasureText(const QString &AShownPart)
{
    const TKvPreviewMeasuringGraphics measuring;
    QImage image(1, 1, QImage::Format_ARGB32);
    IGPGraphics g = HMI_GraphicsForImage(image);
    TGPRectF world;
    TGPPointF pos;
    const QString token = u'"' + EditText_ShownToStored(AShownPart) + u'"';
    float width = 0.0f;
    // A part that fails or has no extent leaves the width at 0. For the line breaking this counts
    // as fitting, as long as the line's left edge itself is not past the limit.
    if (HMI_DrawScoreSnippetAtLT(token, QString(), false, nssNormal, 1.0f, g, TGPPointF(0.0f, 0.0f), 0xFF000000,
                                 world, pos, true) &&
        world.Width > 0.0f && world.Height > 0.0f)
        width = world.Width;
    g->detachPainter();
    return width;
}

void TVyx4FormEditText::miText_AutoInsertLF_WhenOverWidthClick()
{
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    const QString text = btnedText->text();
    // The limit is the left edge of the right margin: paper 210 mm wide with a 15 mm margin gives
    // 195. Lines are taken to start at ForPreview_X_Left, including those after a break.
    const QString broken =
        EditText_AutoInsertLF(text, ForPreview_X_Left, paper.Width - paper.MarginRight, &TVyx4FormEditText::MeasureText);
    // QLineEdit::setText clears the undo history and moves the caret to the end, so an unchanged
    // text is left alone.
    if (broken != text)
        SetText(broken);
}

void TVyx4FormEditText::miText_InsertLFClick() { InsertAtCaret(EditText_LF); }

void TVyx4FormEditText::miText_RemoveAllLFClick()
{
    QString text = btnedText->text();
    text.remove(EditText_LF);
    SetText(text);
}

void TVyx4FormEditText::miText_PasteTextClick()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (!data || !data->hasText())
        return;
    QString text = clipboard->text();
    // The pair must go before the single characters. Otherwise a Windows line end would be
    // replaced twice and a\r\nb would get two breaks instead of one.
    text.replace(QStringLiteral("\r\n"), EditText_LF);
    text.replace(QStringLiteral("\r"), EditText_LF);
    text.replace(QStringLiteral("\n"), EditText_LF);
    // paste() takes its text from the clipboard, so the converted text has to be put there first.
    // It remains there afterwards in place of the copied text.
    clipboard->setText(text);
    // With everything selected, the paste replaces the whole text instead of adding to it. Going
    // through paste() also keeps the step undoable, which setText would not.
    btnedText->selectAll();
    btnedText->paste();
}

void TVyx4FormEditText::miText_DetectABCTextClick()
{
    TrecVyx5FormInfo_DetectABCText info;
    info.SetToDefault();
    info.ABCText_Old = btnedText->text();
    // When the dialog is not accepted, the text stays as it was.
    if (!TVyx5FormDetectABCText::Execute(info))
        return;
    SetText(info.ABCText_New);
    // Redraws even if the correction returned the same text, for which the edit sends no change
    // signal.
    UpdatePreview();
}

// The key list is plain text, separate from the menu labels and from the switch in FormKeyDown, so
// a changed key has to be updated in all three.
void TVyx4FormEditText::btnHelpClick()
{
    const QStringList lines = {
        QStringLiteral("“标准文字”编辑窗口帮助"),
        QStringLiteral("-------------------------------------"),
        QString(),
        QStringLiteral("标准文字的特点是："),
        QStringLiteral("(1) 只能是单行的，无法自动折行。但也可使用\\n来强制换行。"),
        QStringLiteral("(2) 永远跟音符在一起混合排版(仿佛是一种特殊的音符)，占用排版空间。"),
        QStringLiteral("(3) 通过使用ABC代码，可以夹杂调号拍号等。"),
        QStringLiteral("(4) 典型的用途是谱字混排，比如“此处省略间奏”，或者在乐谱末尾加注。"),
        QStringLiteral("(5) 标准模式下按F5即可添加标准文字。双击标准文字即可编辑。"),
        QString(),
        QStringLiteral("注意："),
        QStringLiteral("(1) 如果想让文字出现在音符的上方(或者下方)，应当使用特殊文字。"),
        QStringLiteral("(2) 如果有大段文字并且希望能够自动折行，尽量使用文本框。"),
        QString(),
        QStringLiteral("本窗口相关快捷键："),
        QStringLiteral("(1) F1-->如果超宽自动插入换行符\\n"),
        QStringLiteral("(2) F2-->人工插入换行符\\n"),
        QStringLiteral("(3) F3-->删除所有换行符\\n"),
        QStringLiteral("(4) F4-->示范填写(弹出菜单)"),
        QStringLiteral("(5) F5-->粘贴文字(允许多行)"),
        QStringLiteral("(6) F8-->自动更正"),
    };
    TQvMyUtilsWindows::MyMessageBox_OK(lines.join(QStringLiteral("\r\n")), windowTitle());
}

void TVyx4FormEditText::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    using namespace plat::shell::vk;
    // Enter and Escape go to the base form with any modifier. They are the only keys passed on to
    // it; a key not handled below leaves AKey as it came.
    if (AKey == VK_RETURN || AKey == VK_ESCAPE) {
        KvModalForm::FormKeyDown(AKey, AShift);
        return;
    }
    // A key that opens a dialog or menu is taken, so that it does not reach the key
    // preview a second time after that dialog's own event loop.
    const uint16_t key = AKey;
    // The function keys count only without modifiers, so Shift+F1 can open the help while F1 alone
    // breaks lines.
    if (AShift == 0) {
        switch (key) {
        case VK_F1: AKey = 0; miText_AutoInsertLF_WhenOverWidthClick(); break;
        case VK_F2: AKey = 0; miText_InsertLFClick(); break;
        case VK_F3: AKey = 0; miText_RemoveAllLFClick(); break;
        case VK_F4: AKey = 0; ShowSampleMenu(); break;
        case VK_F5: AKey = 0; miText_PasteTextClick(); break;
        case VK_F8: AKey = 0; miText_DetectABCTextClick(); break;
        default: break;
        }
    } else if (AShift == ssShift && key == VK_F1) {
        AKey = 0;
        btnHelpClick();
    }
}

void TVyx4FormEditText::UpdatePreview()
{
    // Clears the previous picture first, so a text that cannot be laid out does not leave an old
    // preview behind.
    imgPreview->Image.fill(0xFFFFFFFF);
    const TKvPreviewMeasuringGraphics measuring;
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    IGPGraphics g = HMI_GraphicsForImage(imgPreview->Image);
    const float widthMM = TVyx4HMICommon::Pixel2mm(imgPreview->Image.width());
    const float heightMM = TVyx4HMICommon::Pixel2mm(imgPreview->Image.height());
    // Scales the full paper width to the picture: a picture 105 mm wide for 210 mm paper gives
    // 0.5, and a 20 mm margin is drawn at 10 mm. A paper width of zero or less falls back to 1 and
    // avoids the division.
    const float q = paper.Width > 0.0f ? widthMM / paper.Width : 1.0f;
    GpPen margin(EditText_MarginGrey, 0.0f);
    margin.setDashStyle(DashStyleDash);
    g->drawLine(margin, paper.MarginLeft * q, 0.0f, paper.MarginLeft * q, 200.0f);
    g->drawLine(margin, (paper.Width - paper.MarginRight) * q, 0.0f, (paper.Width - paper.MarginRight) * q, 200.0f);

    const QString token = u'"' + EditText_ShownToStored(btnedText->text()) + u'"';
    TGPRectF world;
    TGPPointF pos;
    try {
        // A trial layout at the origin gives the size, which is needed before the text can be
        // centred vertically. Only a result with a real extent goes on to be drawn.
        if (HMI_DrawScoreSnippetAtLT(token, QString(), false, nssNormal, q, g, TGPPointF(0.0f, 0.0f), 0xFF000000, world,
                                     pos, true) &&
            world.Width > 0.0f && world.Height > 0.0f) {
            // Horizontally the text stands at its scaled page position, vertically in the middle:
            // a picture 50 mm high and a text 10 mm high put the top at 20 mm.
            const TGPPointF lt(ForPreview_X_Left * q, (heightMM - world.Height) / 2.0f);
            // This call fills world and pos again for the final place. The frame and the left-hand
            // text below depend on these new values, not on those of the trial.
            HMI_DrawScoreSnippetAtLT(token, QString(), false, nssNormal, q, g, lt, 0xFF000000, world, pos, false);
            GpPen frame(EditText_FrameRed, 0.0f);
            frame.setDashStyle(DashStyleDash);
            g->drawRectangle(frame, world);
            // The preceding voice text starts at its own scaled X but takes pos.Y from the text
            // just drawn, so both stand on the same reference height.
            if (!ForPreview_ABCText_Left.isEmpty()) {
                TGPRectF leftWorld;
                HMI_DrawScoreSnippetAtRefPt(ForPreview_ABCText_Left, QString(), false, nssNormal, q, g,
                                            TGPPointF(ForPreview_FirstSymbolRefPt.X * q, pos.Y), 0xFF000000, leftWorld,
                                            false);
            }
        }
    } catch (...) {
        // A text that cannot be laid out leaves only the margin lines.
    }
    // The graphics lets go of the image before the picture box is told that it changed.
    g->detachPainter();
    imgPreview->Changed();
}
