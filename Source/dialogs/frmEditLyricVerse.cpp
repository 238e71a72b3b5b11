/*
 * Turns a block of typed or pasted lyrics into one verse record, and edits an existing record the
 * same way. The free text functions at the top return new strings, and the form's menu and keys
 * run the editor text through them and write it back as an undoable edit. SetHMIFromInfo fills the
 * controls from a record and GetFormInfoFromHMI reads them back; positions and verse numbers count
 * from 1 on screen and from 0 in the record. Control changes end in UpdatePreview, which builds a
 * temporary record and draws the verse under the notes at its place. OK goes through Check, which
 * tidies the text before testing it.
 */
#include "dialogs/frmEditLyricVerse.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/shell/Keyboard.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

using namespace plat::shell::vk;

// ---------------------------------------------------------------------------------
// Text rules

bool LyricVerse_IsBlankChar(char16_t C)
{
    // CR and LF are left out although they are below 32, so removing blanks never joins two lines.
    // Tabs and the no-break space count as blank. The wide blank U+3000 does not, since it can
    // hold a place in the verse; it has its own switch in LyricVerse_Tidy.
    return (C <= 32 && C != u'\r' && C != u'\n') || C == 0x00A0 || C == 0x0085;
}

namespace {

// Whether the character at APos lies in a brace group: the nearest brace before it opens.
bool LyricVerse_InsideBraces(const QString &AText, qsizetype APos)
{
    // Only the nearest brace counts, so there is no nesting depth. In "{ab}c" the scan from c
    // meets '}' first and gives false. After a '{' that is never closed, the whole rest of the
    // text counts as inside. The character at APos itself is not looked at.
    for (qsizetype i = APos - 1; i >= 0; --i) {
        if (AText[i] == u'{')
            return true;
        if (AText[i] == u'}')
            return false;
    }
    return false;
}

// Used to decide where a removed slash must leave a blank: Latin words need one between them,
// Chinese characters do not.
bool LyricVerse_IsAsciiLetter(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }

// The character used both as the blank that may be stripped from the text and as the filler that
// shifts a verse in the preview.
const char16_t LyricVerse_FullWidthSpace = 0x3000;

} // namespace

// Removes blanks at the start of the text and blanks that directly follow a CJK or separator
// character outside braces. Blanks after Latin letters stay, as they part words: "我 们" becomes
// "我们", while "la la" is unchanged. With bRemoveFullWidthSpace the wide blanks go first, wherever
// they stand, even in braces.
QString LyricVerse_Tidy(const QString &AText, bool bRemoveFullWidthSpace)
{
    QString s = AText;
    if (bRemoveFullWidthSpace)
        s.remove(QChar(LyricVerse_FullWidthSpace));
    // One pass may not be enough. With two blanks after 我, the backward scan removes the one next
    // to 我, and the other moves into its place only after the scan has passed there. The loop ends
    // because each repeat follows a pass that made the text shorter.
    for (;;) {
        qsizetype lead = 0;
        while (lead < s.size() && LyricVerse_IsBlankChar(s[lead].unicode()))
            ++lead;
        // This strips the start of the whole text, not of each line. After it, index 0 holds a
        // character that is not blank, or the text is empty, so the scan below can stop at 1 and
        // read s[i - 1] without a range check.
        s.remove(0, lead);
        bool bRemoved = false;
        // The scan runs from the end so that a removal shifts only characters it has already
        // looked at.
        for (qsizetype i = s.size() - 1; i >= 1; --i) {
            if (i >= s.size() || !LyricVerse_IsBlankChar(s[i].unicode()))
                continue;
            const char16_t before = s[i - 1].unicode();
            // Blanks in a brace group belong to the characters put under one note, so they are
            // left as typed.
            if ((ABC_IsCJKChar(before) || ABC_IsSeparatorChar(before)) && !LyricVerse_InsideBraces(s, i)) {
                s.remove(i, 1);
                bRemoved = true;
            }
        }
        if (!bRemoved)
            return s;
    }
}

// Leaves the plain words of a marked-up verse. Underline marks and square brackets vanish, while
// braces and slashes first become blanks, so that "la/la" gives "la la" and not "lala". The tidy
// at the end then drops the blanks that follow CJK characters: "{我_们__}/" ends as "我们". Round
// brackets are kept, so a prefix such as (女) stays in the text.
QString LyricVerse_RemoveControlChars(const QString &AText)
{
    QString s;
    s.reserve(AText.size());
    for (const QChar c : AText) {
        if (c == u'_' || c == u'[' || c == u']')
            continue;
        s += (c == u'{' || c == u'}' || c == u'/') ? QChar(u' ') : c;
    }
    return LyricVerse_Tidy(s, true);
}

// Takes out the slashes and keeps braces, brackets and underline marks. Wide blanks go too,
// through the tidy.
QString LyricVerse_RemoveSlashes(const QString &AText)
{
    const QString s = LyricVerse_Tidy(AText, true);
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        // Only the character before the slash is tested, and it is taken from the result built so
        // far. "我/们" gives "我们" and "la/la" gives "la la". In "la//la" the first slash leaves a
        // blank, so the second finds no letter before it and adds nothing.
        if (c != u'/')
            r += c;
        else if (!r.isEmpty() && LyricVerse_IsAsciiLetter(r.back().unicode()))
            r += u' '; // letters on both sides stay two words
    }
    return r;
}

// Makes foreign text fit for the editor: it is tidied, and a line that does not end in a pause
// mark gets a wide comma. "春风\n小河" becomes "春风，\n小河，". Empty lines get no comma, and empty input
// gives an empty result.
QString LyricVerse_PunctuateForPaste(const QString &AText)
{
    const QString s = LyricVerse_Tidy(AText, true);
    QString r;
    r.reserve(s.size() + 16);
    qsizetype start = 0;
    while (start <= s.size()) {
        qsizetype end = start;
        while (end < s.size() && s[end] != u'\r' && s[end] != u'\n')
            ++end;
        const QString line = s.mid(start, end - start);
        r += line;
        if (!line.isEmpty() && !ABC_IsPauseBiaoDian(line.back().unicode()))
            r += QChar(0xFF0C); // "，"
        // The last line has no break after it, so the loop leaves here before reading s[end]. A
        // text that ends in a break comes round once more with an empty line and then stops.
        if (end >= s.size())
            break;
        // The line break as it came (CR LF, CR or LF).
        qsizetype next = end + 1;
        if (s[end] == u'\r' && next < s.size() && s[next] == u'\n')
            ++next;
        r += s.mid(end, next - end);
        start = next;
    }
    return r;
}

// Puts each syllable in a brace group of its own, so that its letters go together under one note.
// A group is a run of other characters plus the separators after it: "ab cd" becomes "{ab}{cd}".
// Lines are handled one by one and an empty line stays empty. Braces already in the text are
// treated as ordinary characters.
QString LyricVerse_TibetanProcess(const QString &AText)
{
    const auto isSeparator = [](QChar c) {
        return c == u' ' || c == QChar(0xFE3D) || c == QChar(0xFE40) || c == QChar(0xFE41);
    };
    QStringList lines = AText.split(u'\n');
    for (QString &full : lines) {
        // The split is on LF only, so a CR LF text leaves a CR at the end of each part. It is set
        // aside here, or it would end up inside the last group, and put back after the line is
        // built.
        const bool bCR = full.endsWith(u'\r');
        QString line = bCR ? full.left(full.size() - 1) : full;
        QString out;
        qsizetype i = 0;
        while (i < line.size()) {
            // Either the first or the second inner loop moves j past at least one character, so
            // the outer loop cannot stall, even on a line that starts with a separator.
            qsizetype j = i;
            while (j < line.size() && !isSeparator(line[j]))
                ++j;
            while (j < line.size() && isSeparator(line[j]))
                ++j;
            out += u'{' + line.mid(i, j - i) + u'}';
            i = j;
        }
        // Spaces go only after the grouping, because they mark where a group ends. The other three
        // separators stay at the end of their group.
        out.remove(u' ');
        full = bCR ? out + u'\r' : out;
    }
    return lines.join(u'\n');
}

// ---------------------------------------------------------------------------------
// The form

namespace {

const QString LyricVerse_FontMessage =
    QStringLiteral("在菜单“编辑-->设置文本字体”当中，可以设置歌词字体和大小. 相应的快捷键是Ctrl+F5.");

// The order is shared with miFont and with the name and caption arrays in the constructor: index i
// must mean the same font in all four.
const TVyx4FontUsage LyricVerse_FontUsages[3] = {fuLyric, fuLyricExtra1, fuLyricExtra2};

// The editor's font at creation, which the font toggle goes back to.
QFont LyricVerse_DefaultEditorFont()
{
    // ToggleEditorFont recognises the default font by this same family and pixel size, written out
    // again there. Change both places together, or the toggle will no longer see the default as
    // the default.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(20);
    return f;
}

// Our own sample: six short lines, each ending in a pause mark.
const char *const LyricVerse_SampleText = "春风吹绿了山岗，\n"
                                          "小河唱着歌，\n"
                                          "我们走在田野上，\n"
                                          "心里充满阳光。\n"
                                          "明天会更好，\n"
                                          "一起向前走。";

} // namespace

// Creates the controls first and connects their signals last. Setting a range or a text can
// already send a change signal, and UpdatePreview reads controls from every group, the font menu
// and the picture included, so it must not run while some of them are still null.
TVyx4FormEditLyricVerse::TVyx4FormEditLyricVerse(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditLyricVerse"));
    setWindowTitle(QStringLiteral("添加歌词段落"));
    setFixedSize(720, 694);

    // Top row: the verse numbers, the locked row, the start, the horizontal placing.
    auto *gbVerse = new QGroupBox(QStringLiteral("段号"), this);
    gbVerse->setGeometry(8, 4, 220, 106);
    auto *lblStart = new QLabel(QStringLiteral("起始段号："), gbVerse);
    lblStart->setGeometry(8, 20, 80, 22);
    sedStartVerseNumber = new QSpinBox(gbVerse);
    sedStartVerseNumber->setObjectName(QStringLiteral("sedStartVerseNumber"));
    sedStartVerseNumber->setRange(1, 99);
    sedStartVerseNumber->setGeometry(90, 20, 66, 22);
    auto *lblCount = new QLabel(QStringLiteral("段落数量："), gbVerse);
    lblCount->setGeometry(8, 48, 80, 22);
    sedVerseCount = new QSpinBox(gbVerse);
    sedVerseCount->setObjectName(QStringLiteral("sedVerseCount"));
    sedVerseCount->setRange(1, 9);
    sedVerseCount->setGeometry(90, 48, 66, 22);
    cbShowVerseNumber = new QCheckBox(QStringLiteral("显示段号"), gbVerse);
    cbShowVerseNumber->setObjectName(QStringLiteral("cbShowVerseNumber"));
    cbShowVerseNumber->setGeometry(8, 76, 150, 22);

    auto *gbVert = new QGroupBox(QStringLiteral("垂直定位"), this);
    gbVert->setGeometry(236, 4, 220, 106);
    cbLockVertLocate = new QCheckBox(QStringLiteral("锁定"), gbVert);
    cbLockVertLocate->setObjectName(QStringLiteral("cbLockVertLocate"));
    cbLockVertLocate->setGeometry(8, 20, 120, 22);
    ledVertLocation_Locked = KvMakeNumField(gbVert, QStringLiteral("ledVertLocation_Locked"),
                                            QStringLiteral("UpDownVertLocation_Locked"), QStringLiteral("位置："), 8,
                                            48, 48, 60);
    ledVertLocation_Locked.Edit->setText(QStringLiteral("1.0"));
    // Matches the lock box, which starts unticked; SetHMIFromInfo sets both again from the record.
    ledVertLocation_Locked.SetEnabled(false);

    gbStartPos = new QGroupBox(QStringLiteral("起始位置"), this);
    gbStartPos->setObjectName(QStringLiteral("gbStartPos"));
    gbStartPos->setGeometry(464, 4, 248, 106);
    auto *lblDi1 = new QLabel(QStringLiteral("第"), gbStartPos);
    lblDi1->setGeometry(8, 20, 20, 22);
    sedHorzLocation_MeasurePos = new QSpinBox(gbStartPos);
    sedHorzLocation_MeasurePos->setObjectName(QStringLiteral("sedHorzLocation_MeasurePos"));
    // Counts from 1 for the user. The record counts from 0, so SetHMIFromInfo adds one and
    // GetFormInfoFromHMI takes it off; the note position below works the same way.
    sedHorzLocation_MeasurePos->setRange(1, 9999);
    sedHorzLocation_MeasurePos->setGeometry(30, 20, 70, 22);
    auto *lblMeasure = new QLabel(QStringLiteral("小节，"), gbStartPos);
    lblMeasure->setGeometry(104, 20, 60, 22);
    auto *lblDi2 = new QLabel(QStringLiteral("第"), gbStartPos);
    lblDi2->setGeometry(8, 50, 20, 22);
    sedHorzLocation_NotePos = new QSpinBox(gbStartPos);
    sedHorzLocation_NotePos->setObjectName(QStringLiteral("sedHorzLocation_NotePos"));
    sedHorzLocation_NotePos->setRange(1, 9999);
    sedHorzLocation_NotePos->setGeometry(30, 50, 70, 22);
    auto *lblNote = new QLabel(QStringLiteral("个音符"), gbStartPos);
    lblNote->setGeometry(104, 50, 60, 22);

    auto *gbHorz = new QGroupBox(QStringLiteral("水平定位"), this);
    gbHorz->setGeometry(8, 112, 704, 50);
    cbOcupy = new QCheckBox(QStringLiteral("水平占位(歌词避让)"), gbHorz);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(8, 20, 200, 22);
    cbAutoRightLocate = new QCheckBox(QStringLiteral("自动歌词对位(自动跳过连线、休止符、伴奏)(&A)"), gbHorz);
    cbAutoRightLocate->setObjectName(QStringLiteral("cbAutoRightLocate"));
    cbAutoRightLocate->setGeometry(236, 20, 460, 22);

    // The verse text with its tools.
    auto *gbText = new QGroupBox(QStringLiteral("本段歌词"), this);
    gbText->setGeometry(8, 168, 704, 290);
    auto *lblNote1 = new QLabel(QStringLiteral("请在这里输入本段歌词。"), gbText);
    lblNote1->setGeometry(8, 18, 200, 20);
    auto *lblNote2 = new QLabel(
        QStringLiteral("允许多行！推荐按照语句分行。注意：勾选\"自动歌词对位\"时定位符/将被忽略。"), gbText);
    lblNote2->setGeometry(210, 18, 490, 20);
    memLyricsABCText = new QPlainTextEdit(gbText);
    memLyricsABCText->setObjectName(QStringLiteral("memLyricsABCText"));
    // Long lines scroll sideways and are not wrapped, so a line on screen is a real line of the
    // verse text.
    memLyricsABCText->setLineWrapMode(QPlainTextEdit::NoWrap);
    memLyricsABCText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLyricsABCText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLyricsABCText->setFont(LyricVerse_DefaultEditorFont());
    memLyricsABCText->setGeometry(8, 40, 600, 242);
    auto makeToolButton = [gbText](const char *AName, const QString &ACaption, int ATop) {
        auto *b = new QToolButton(gbText);
        b->setObjectName(QString::fromLatin1(AName));
        b->setText(ACaption);
        b->setGeometry(616, ATop, 80, 25);
        return b;
    };
    sbtnProcessLyric = makeToolButton("sbtnProcessLyric", QStringLiteral("处理歌词"), 40);
    sbtnSetLyricFont = makeToolButton("sbtnSetLyricFont", QStringLiteral("歌词字体"), 70);

    auto *gbPreview =
        new QGroupBox(QStringLiteral("预览  (单行，可能显示不全。重点显示歌词与音符的对应关系)"), this);
    gbPreview->setGeometry(8, 462, 704, 184);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 690, 146, gbPreview);
    imgPreview->move(7, 26);

    auto makeButton = [this](const char *AName, const QString &ACaption, int ALeft) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        // In a dialog an auto-default button can be pressed by a plain Enter, but here plain Enter
        // belongs to the verse text and Ctrl+Enter is OK.
        b->setAutoDefault(false);
        b->setGeometry(ALeft, 658, 75, 25);
        return b;
    };
    btnHelp = makeButton("btnHelp", QStringLiteral("帮助"), 8);
    btnSample = makeButton("btnSample", QStringLiteral("示范填写"), 91);
    btnPreview = makeButton("btnPreview", QStringLiteral("预览"), 174);
    PlaceButtons(712, 658);

    // The processing menu; its keys are the form's (FormKeyDown), shown beside the items.
    PopupMenu_ProcessLyric = new QMenu(this);
    PopupMenu_ProcessLyric->setObjectName(QStringLiteral("PopupMenu_ProcessLyric"));
    // The menu draws text after a tab in its shortcut column, without the action owning a
    // shortcut. A key changed in FormKeyDown must therefore be changed here by hand too, and in
    // the help text where it is listed.
    auto item = [this](const char *AName, const QString &ACaption, const QString &AKey,
                       std::function<void()> AAction) {
        QAction *a = PopupMenu_ProcessLyric->addAction(ACaption);
        a->setObjectName(QString::fromLatin1(AName));
        // The keys are the form's own (FormKeyDown); the menu only shows them.
        if (!AKey.isEmpty())
            a->setText(ACaption + u'\t' + AKey);
        connect(a, &QAction::triggered, this, std::move(AAction));
        return a;
    };
    item("miSample", QStringLiteral("歌词填写示范"), QString(), [this] { SampleVerse(); });
    PopupMenu_ProcessLyric->addSeparator();
    item("miRemoveAllControlChars", QStringLiteral("去除所有控制符(提取歌词)"), QStringLiteral("F1"),
         [this] { RemoveAllControlChars(); });
    item("miRemoveSlashes", QStringLiteral("去除定位符(斜杠)"), QStringLiteral("Ctrl+F1"),
         [this] { RemoveSlashes(); });
    item("miRemoveBlanks", QStringLiteral("去除空白"), QStringLiteral("Alt+F1"), [this] { RemoveBlanks(); });
    PopupMenu_ProcessLyric->addSeparator();
    item("miWrapBraces", QStringLiteral("选区两端添加大括号  ({和})"), QStringLiteral("F3"),
         [this] { WrapSelection(QStringLiteral("{"), QStringLiteral("}")); });
    item("miWrapBraceBrackets", QStringLiteral("选区两端添加大中括号  ({[和]})"), QStringLiteral("Ctrl+F3"),
         [this] { WrapSelection(QStringLiteral("{["), QStringLiteral("]}")); });
    item("miWrapBrackets", QStringLiteral("选区两端添加中括号  ([和])"), QStringLiteral("Shift+F3"),
         [this] { WrapSelection(QStringLiteral("["), QStringLiteral("]")); });
    PopupMenu_ProcessLyric->addSeparator();
    item("miCopyAll", QStringLiteral("复制全部  (去除所有控制符)"), QStringLiteral("F9"), [this] { CopyText(false); });
    item("miCopySelection", QStringLiteral("复制选区  (去除所有控制符)"), QStringLiteral("Shift+F9"),
         [this] { CopyText(true); });
    item("miPasteAll", QStringLiteral("粘贴全部  (去除空白并添加标点)"), QStringLiteral("F4"),
         [this] { PasteText(false); });
    item("miPasteSelection", QStringLiteral("粘贴选区  (去除空白并添加标点)"), QStringLiteral("Shift+F4"),
         [this] { PasteText(true); });
    PopupMenu_ProcessLyric->addSeparator();
    item("miToggleFont", QStringLiteral("切换实际字体和缺省字体"), QStringLiteral("F5"), [this] { ToggleEditorFont(); });
    item("miLyricFontMessage", QStringLiteral("修改歌词字体和大小"), QString(), [this] { ShowFontMessage(); });
    miTibetanSeparator = PopupMenu_ProcessLyric->addSeparator();
    miTibetan = item("miTibetan", QStringLiteral("藏文处理"), QString(), [this] { TibetanProcess(); });
    // The separator is kept in a member so that it can be hidden and shown together with the
    // Tibetan entry it belongs to.
    miTibetanSeparator->setVisible(false);
    miTibetan->setVisible(false);

    PopupMenu_LyricFont = new QMenu(this);
    PopupMenu_LyricFont->setObjectName(QStringLiteral("PopupMenu_LyricFont"));
    // A heading only; nothing is connected to it.
    PopupMenu_LyricFont->addAction(QStringLiteral("选择歌词字体："));
    PopupMenu_LyricFont->addSeparator();
    const char *const fontNames[3] = {"miFontLyric", "miFontLyricExtra1", "miFontLyricExtra2"};
    const QString fontCaptions[3] = {QStringLiteral("歌词 (默认)"), QStringLiteral("歌词附加1"),
                                     QStringLiteral("歌词附加2")};
    for (int i = 0; i < 3; ++i) {
        miFont[i] = PopupMenu_LyricFont->addAction(fontCaptions[i]);
        miFont[i]->setObjectName(QString::fromLatin1(fontNames[i]));
        miFont[i]->setCheckable(true);
        const TVyx4FontUsage usage = LyricVerse_FontUsages[i];
        // Qt has already flipped the item's check mark when this runs, so choosing the font that
        // is already ticked would untick it. SetFontUsage sets all three marks again, which puts
        // the tick back and clears the other two.
        connect(miFont[i], &QAction::triggered, this, [this, usage] {
            SetFontUsage(usage);
            UpdatePreview();
        });
    }
    PopupMenu_LyricFont->addSeparator();
    connect(PopupMenu_LyricFont->addAction(QStringLiteral("设置字体……")), &QAction::triggered, this,
            [this] { ShowFontMessage(); });

    connect(sbtnProcessLyric, &QToolButton::clicked, this,
            [this] { PopupMenu_ProcessLyric->popup(sbtnProcessLyric->mapToGlobal(QPoint(0, sbtnProcessLyric->height()))); });
    connect(sbtnSetLyricFont, &QToolButton::clicked, this,
            [this] { PopupMenu_LyricFont->popup(sbtnSetLyricFont->mapToGlobal(QPoint(0, sbtnSetLyricFont->height()))); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(btnSample, &QPushButton::clicked, this, [this] { SampleVerse(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });

    // The start number and the lock box have handlers of their own because they also rewrite the
    // locked position; the other controls only need a new preview.
    connect(sedStartVerseNumber, qOverload<int>(&QSpinBox::valueChanged), this, [this] { sedStartVerseNumberChange(); });
    for (QSpinBox *spin : {sedVerseCount, sedHorzLocation_MeasurePos, sedHorzLocation_NotePos})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdatePreview(); });
    for (QCheckBox *box : {cbShowVerseNumber, cbOcupy, cbAutoRightLocate})
        connect(box, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(cbLockVertLocate, &QCheckBox::toggled, this, [this] { cbLockVertLocateClick(); });
    // Answers typing as well as a text set by StepVertLocation, which is why that method does not
    // ask for a preview itself.
    connect(ledVertLocation_Locked.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    ledVertLocation_Locked.UpDown->OnClick = [this](bool bUp) { StepVertLocation(bUp); };
    connect(memLyricsABCText, &QPlainTextEdit::textChanged, this, [this] { UpdatePreview(); });
}

// Selects the stretch of text given in FTextRange when the form appears, so that the user lands on
// the words in question. With an empty or invalid range the cursor and the focus are left alone.
void TVyx4FormEditLyricVerse::showEvent(QShowEvent *AEvent)
{
    KvModalForm::showEvent(AEvent);
    if (FTextRange.IsInvalidOrEmpty())
        return;
    // A text document counts one extra character for its closing paragraph mark, so an empty text
    // has a count of 1. Less one, this is the last valid cursor position.
    const int length = memLyricsABCText->document()->characterCount() - 1;
    QTextCursor cursor = memLyricsABCText->textCursor();
    cursor.setPosition(std::clamp(FTextRange.StartIndex, 0, length));
    // GetEndIndex is the last character inside the range, while a cursor stands between
    // characters, hence the +1: a start of 3 and an end of 5 select from position 3 to 6, which is
    // three characters. The clamps keep a range that reaches past the text within it.
    cursor.setPosition(std::clamp(FTextRange.GetEndIndex() + 1, 0, length), QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the selection shows only once it is given back.
    memLyricsABCText->setTextCursor(cursor);
    memLyricsABCText->setFocus();
}

void TVyx4FormEditLyricVerse::SetEditorText(const QString &AText)
{
    // A user's edit: the change handler refreshes the preview, and undo keeps it.
    QTextCursor cursor = memLyricsABCText->textCursor();
    // Inserting over a full selection replaces the text as one undo step. setPlainText would throw
    // the undo history away.
    cursor.select(QTextCursor::Document);
    cursor.insertText(AText);
}

// Keeps the three menu items exclusive, as they are in no action group. A usage not in the table
// leaves all three unticked, and GetFormInfoFromHMI then leaves the record's font usage as it was.
void TVyx4FormEditLyricVerse::SetFontUsage(TVyx4FontUsage AUsage)
{
    for (int i = 0; i < 3; ++i)
        miFont[i]->setChecked(LyricVerse_FontUsages[i] == AUsage);
}

void TVyx4FormEditLyricVerse::sedStartVerseNumberChange()
{
    // The lock goes off without its own rule: the position edit keeps its state.
    TQvMyUtilsVCL::CheckBox_SetChecked(cbLockVertLocate, false);
    // The row follows the verse number: start number 3 puts 3 in the position edit, replacing a
    // position typed before.
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledVertLocation_Locked.Edit, float(sedStartVerseNumber->value()), 1);
    UpdatePreview();
}

// Ticking and unticking both put the start number back in the position edit, so a locked position
// begins at the verse's normal row and a value typed earlier is dropped.
void TVyx4FormEditLyricVerse::cbLockVertLocateClick()
{
    ledVertLocation_Locked.SetEnabled(cbLockVertLocate->isChecked());
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledVertLocation_Locked.Edit, float(sedStartVerseNumber->value()), 1);
    UpdatePreview();
}

// Moves the locked position by half a row: 1.0 goes up to 1.5 or down to 0.5. Nothing happens
// while the edit does not hold a number. There is no limit on the value here.
void TVyx4FormEditLyricVerse::StepVertLocation(bool bUp)
{
    float value = 0.0f;
    if (!CheckNumericEdits({ledVertLocation_Locked.Edit})
        || !TQvMyUtilsVCL::TryReadValue(ledVertLocation_Locked.Edit->text(), value))
        return;
    // Set as typed: the edit's change refreshes the preview.
    ledVertLocation_Locked.Edit->setText(TQvMyUtilsVCL::FormatValue(value + (bUp ? 0.5f : -0.5f), 1));
}

// Fills the controls from the record. The caption and the start group follow FEditType and not
// AInfo.EditType, so FEditType must be set before this call.
void TVyx4FormEditLyricVerse::SetHMIFromInfo(const TrecVyx4FormInfo_EditLyricVerse &AInfo)
{
    const TrecVyx4LyricVerseInfo &v = AInfo.Value;
    SetCaptionByEditType(QStringLiteral("添加歌词段落"), QStringLiteral("修改歌词段落"), QStringLiteral("删除歌词段落"));
    // A new verse starts where the caller found room for it; a removal keeps the group as it is.
    if (FEditType == setAdd)
        gbStartPos->setEnabled(false);
    else if (FEditType == setChange)
        gbStartPos->setEnabled(true);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedHorzLocation_MeasurePos, v.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos + 1);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedHorzLocation_NotePos, v.HorzLocation.AbsLocate_BarlineAndNote_NotePos + 1);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedStartVerseNumber, v.VertInfo.VerseNumber + 1);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedVerseCount, v.VertInfo.VerseCount);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbShowVerseNumber, v.VertInfo.bShowVerseNumber);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbOcupy, v.ExtraData.bOcupy);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbAutoRightLocate, v.bAutoRightLocate);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbLockVertLocate, v.VertInfo.bLockVertLocation);
    // Comes after the start number and the lock box because the handlers of both write the start
    // number into this edit. In this order the stored position is what remains. Row 0.5 in the
    // record shows as 1.5.
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledVertLocation_Locked.Edit, v.VertInfo.VertLocation_Locked + 1.0f, 2);
    ledVertLocation_Locked.SetEnabled(v.VertInfo.bLockVertLocation);
    TQvMyUtilsVCL::Memo_SetText(memLyricsABCText, v.ABCText_Lyrics);
    SetFontUsage(v.ExtraData.FontUsage);
    UpdatePreview();
}

// Writes only the fields that have a control and leaves the others in AInfo as they were, so the
// caller must pass a record that is already filled or set to default.
void TVyx4FormEditLyricVerse::GetFormInfoFromHMI(TrecVyx4FormInfo_EditLyricVerse &AInfo)
{
    AInfo.EditType = FEditType;
    TrecVyx4LyricVerseInfo &v = AInfo.Value;
    v.HorzLocation.InitializeToAbsLocate_BarlineAndNote(sedHorzLocation_MeasurePos->value() - 1,
                                                        sedHorzLocation_NotePos->value() - 1);
    v.VertInfo.VerseNumber = sedStartVerseNumber->value() - 1;
    v.VertInfo.VerseCount = sedVerseCount->value();
    v.VertInfo.bShowVerseNumber = cbShowVerseNumber->isChecked();
    v.VertInfo.bLockVertLocation = cbLockVertLocate->isChecked();
    // The edit counts rows from 1, the record from 0: 1.5 on screen is stored as 0.5.
    v.VertInfo.VertLocation_Locked = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledVertLocation_Locked.Edit, 1.0f) - 1.0f;
    v.ExtraData.bOcupy = cbOcupy->isChecked();
    v.bAutoRightLocate = cbAutoRightLocate->isChecked();
    v.ABCText_Lyrics = memLyricsABCText->toPlainText();
    for (int i = 0; i < 3; ++i)
        if (miFont[i]->isChecked())
            v.ExtraData.FontUsage = LyricVerse_FontUsages[i];
    // Only the record gets the trimmed lines. The editor keeps its text, so the previews drawn
    // while the user types do not change what is being typed.
    v.ABCText_Lyrics = ABC_TrimLines(v.ABCText_Lyrics);
}

// The result is the same with or without messages; bShowMessage only decides whether the user is
// told. A blank text is tested first, so its message wins over the one for a bad number.
bool TVyx4FormEditLyricVerse::Check(bool bShowMessage)
{
    const bool bBlank = ABC_IsBlankText(memLyricsABCText->toPlainText());
    const bool bOK = !bBlank && TVyx4HMICommon::CheckAllLabledEditsOfForm(this, {ledVertLocation_Locked.Edit});
    if (bOK || !bShowMessage)
        return bOK;
    // The message for a blank text is picked by the word 添加 in the window title, which
    // SetHMIFromInfo sets by edit type. A new caption for adding must keep that word.
    if (!bBlank)
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("存在非法数值！"), windowTitle());
    else if (windowTitle().contains(QStringLiteral("添加")))
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("正在添加歌词段落，歌词内容不能是空的。\r\n\r\n如果您不想添加歌词段落，应当点击“取消”按钮。"),
            windowTitle());
    else
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("正在修改歌词段落。歌词内容不能是空的。\r\n\r\n如果您想删除歌词段落，应当点击“删除”按钮。"),
            windowTitle());
    return false;
}

bool TVyx4FormEditLyricVerse::Check()
{
    // OK puts the tidied text back first (wide blanks kept), so the check sees what is kept.
    const QString text = memLyricsABCText->toPlainText();
    // Wide blanks stay because each takes a note, so removing them on OK would move the words
    // after them.
    const QString tidied = LyricVerse_Tidy(text, false);
    // An unchanged text is not written back, which saves an empty undo step and a needless
    // preview.
    if (tidied != text)
        SetEditorText(tidied);
    return Check(true);
}

// The form's key table. Modifiers must match exactly, so Ctrl+Shift+F1 does nothing. AKey is set
// to 0 only for Ctrl+Enter and Escape; the other keys go back to the caller unchanged.
void TVyx4FormEditLyricVerse::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    using namespace plat::shell::vk;
    // Returns whether the modifiers matched, so that the calls joined by || below stop at the
    // first one that ran. The value of the whole chain is not used.
    const auto run = [&](TShiftState AWanted, const std::function<void()> &AAction) {
        if (AShift != AWanted)
            return false;
        AAction();
        return true;
    };
    switch (AKey) {
    case VK_RETURN:
        if (AShift == ssCtrl) {
            AKey = 0;
            btnOKClick(); // runs Check, which tidies the text first
        } else if (AShift == 0) {
            memLyricsABCText->setFocus(); // a plain Enter makes a line there
        }
        return;
    case VK_ESCAPE:
        AKey = 0;
        btnCancelClick();
        return;
    case VK_F1:
        run(0, [this] { RemoveAllControlChars(); }) || run(ssShift, [this] { ShowHelp(); }) ||
            run(ssCtrl, [this] { RemoveSlashes(); }) || run(ssAlt, [this] { RemoveBlanks(); });
        return;
    case VK_F2:
        // Goes through the button's click, so the menu opens under the button just as with the
        // mouse.
        run(0, [this] { sbtnProcessLyric->click(); });
        return;
    case VK_F3:
        run(0, [this] { WrapSelection(QStringLiteral("{"), QStringLiteral("}")); }) ||
            run(ssShift, [this] { WrapSelection(QStringLiteral("["), QStringLiteral("]")); }) ||
            run(ssCtrl, [this] { WrapSelection(QStringLiteral("{["), QStringLiteral("]}")); });
        return;
    case VK_F4:
        run(0, [this] { PasteText(false); }) || run(ssShift, [this] { PasteText(true); });
        return;
    case VK_F5:
        run(0, [this] { ToggleEditorFont(); });
        return;
    case VK_F9:
        run(0, [this] { CopyText(false); }) || run(ssShift, [this] { CopyText(true); });
        return;
    default: return;
    }
}

void TVyx4FormEditLyricVerse::SampleVerse()
{
    SetEditorText(QString::fromUtf8(LyricVerse_SampleText));
    UpdatePreview();
}

void TVyx4FormEditLyricVerse::RemoveAllControlChars()
{
    SetEditorText(LyricVerse_RemoveControlChars(memLyricsABCText->toPlainText()));
    // With the slashes gone nothing in the text says which notes to skip, so automatic placing
    // takes over. RemoveSlashes does the same.
    cbAutoRightLocate->setChecked(true);
    UpdatePreview();
}

void TVyx4FormEditLyricVerse::RemoveSlashes()
{
    SetEditorText(LyricVerse_RemoveSlashes(memLyricsABCText->toPlainText()));
    cbAutoRightLocate->setChecked(true);
    UpdatePreview();
}

void TVyx4FormEditLyricVerse::RemoveBlanks()
{
    // Unlike the tidy on OK, this one drops the wide blanks as well. Slashes stay, so the
    // automatic placing box is not touched.
    SetEditorText(LyricVerse_Tidy(memLyricsABCText->toPlainText(), true));
    UpdatePreview();
}

// Puts the marks round the selected text as one edit: 我们 with "{" and "}" becomes "{我们}". Without
// a selection nothing is inserted. The caret ends after the closing mark, with nothing selected.
void TVyx4FormEditLyricVerse::WrapSelection(const QString &AOpen, const QString &AClose)
{
    QTextCursor cursor = memLyricsABCText->textCursor();
    if (!cursor.hasSelection())
        return;
    const QString selected = TQvMyUtilsVCL::Memo_GetSelectionText(memLyricsABCText);
    cursor.insertText(AOpen + selected + AClose);
    memLyricsABCText->setTextCursor(cursor);
}

// Copies the words without their marks and leaves the editor as it is. The clipboard keeps its
// content when there is nothing to copy, also when only marks were chosen: "//" turns into blanks
// and then into an empty text.
void TVyx4FormEditLyricVerse::CopyText(bool bSelection)
{
    const QString text = bSelection ? TQvMyUtilsVCL::Memo_GetSelectionText(memLyricsABCText)
                                    : memLyricsABCText->toPlainText();
    if (text.isEmpty())
        return;
    const QString words = LyricVerse_RemoveControlChars(text);
    if (!words.isEmpty())
        QGuiApplication::clipboard()->setText(words);
}

// Rewrites the clipboard and then lets the editor paste from it, so the punctuated text stays on
// the clipboard afterwards. For a selection paste with nothing selected, the text goes in at the
// caret.
void TVyx4FormEditLyricVerse::PasteText(bool bSelection)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (!data || !data->hasText())
        return;
    // The clipboard owns the object behind data, and setting a new text may replace it, so data
    // must not be used after this line.
    clipboard->setText(LyricVerse_PunctuateForPaste(clipboard->text()));
    if (!bSelection)
        memLyricsABCText->selectAll();
    memLyricsABCText->paste();
}

// No flag is kept; the current font tells which state the editor is in. If no lyric font can be
// made, the default stays.
void TVyx4FormEditLyricVerse::ToggleEditorFont()
{
    const QFont current = memLyricsABCText->font();
    if (current.family() == QStringLiteral("Tahoma") && current.pixelSize() == 20) {
        if (const std::optional<QFont> lyric = MusicFont_CreateVCLFont(fuLyric))
            memLyricsABCText->setFont(*lyric);
    } else {
        memLyricsABCText->setFont(LyricVerse_DefaultEditorFont());
    }
}

void TVyx4FormEditLyricVerse::ShowFontMessage()
{
    TQvMyUtilsWindows::MyMessageBox_OK(LyricVerse_FontMessage, windowTitle());
}

void TVyx4FormEditLyricVerse::TibetanProcess()
{
    SetEditorText(LyricVerse_TibetanProcess(memLyricsABCText->toPlainText()));
    UpdatePreview();
}

// The keys and marks listed here are plain text. They have to be kept in step by hand with
// FormKeyDown and with what the text functions accept.
void TVyx4FormEditLyricVerse::ShowHelp()
{
    const QStringList lines = {
        QStringLiteral("“歌词”编辑窗口帮助"),
        QStringLiteral("-------------------------------------"),
        QString(),
        QStringLiteral("歌词录入要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 尽量先校对好旋律并添加好必要的连线(弧线)，然后再添加歌词."),
        QStringLiteral("(2) 添加歌词时,尽量整段录入,不要逐行或者逐句录入,更不要逐字录入."),
        QStringLiteral("(3) 添加歌词时,既可以自动歌词对位,也可以手动使用/来定位."),
        QStringLiteral("(4) 歌词添加之后,依然可以有多种手段进行可视化的歌词位置调整."),
        QString(),
        QStringLiteral("歌词修改要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 标准模式下(或者扩展模式下)，双击任一歌词，即可弹出“修改歌词段落”对话框进行修改。"),
        QStringLiteral("(2) 如果是改正某个错别字(或者增删标点符号)，那么直接删除再修改即可(当然，也可以通过“修改单个歌词”对话框来进行)。"),
        QStringLiteral("(3) 如果是增删歌词文字，那么修改时需要注意定位符(斜杠)。增删文字之后，肯定需要重新调整歌词位置。"),
        QStringLiteral("(4) 对初学者来说，建议在增删歌词文字时，先按F1键去除多余的定位符(斜杠)，然后再修改，这样可以避免定位符(斜杠)的干扰。"),
        QStringLiteral("(5) 通过使用ABC代码，可以在这里实现一音多字、歌词横线、男女前缀等。当然，这些操作也可以通过“修改单个歌词”对话框来进行。"),
        QString(),
        QStringLiteral("歌词的ABC代码语法概要："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 跳过音符-->我/ 或者 我，/// 或者{我们}//"),
        QStringLiteral("(2) 一音多字-->{我们}"),
        QStringLiteral("(3) 前缀-->{(女)[我]}"),
        QStringLiteral("(4) 横线(节奏线)-->{我_们__}"),
        QStringLiteral("(5) 居中-->{前缀[居中]后缀}"),
        QString(),
        QStringLiteral("本窗口相关快捷键："),
        QStringLiteral("(1) F1-->去除所有控制符，包括斜杠"),
        QStringLiteral("(2) F2-->弹出“处理歌词”下拉菜单"),
        QStringLiteral("(3) F3-->选区两端添加大括号"),
        QStringLiteral("(4) F4-->从外部粘贴歌词"),
    };
    TQvMyUtilsWindows::MyMessageBox_OK(lines.join(QStringLiteral("\r\n")), windowTitle());
}

// Draws the verse as the controls now describe it, without touching the score: the model supplies
// the notes from the chosen place on, the verse is turned into ABC text, and both go into a
// temporary branch that is painted on the picture.
void TVyx4FormEditLyricVerse::UpdatePreview()
{
    // Cleared before anything else, so that without a model, or with no notes at the place, the
    // user sees an empty picture and not the last one.
    imgPreview->Image.fill(0xFFFFFFFF);
    const TVyx4SimpleBuffer *model = KvCurrentModel();
    if (model) {
        TrecVyx4FormInfo_EditLyricVerse info;
        // GetFormInfoFromHMI skips fields that have no control, so they need their defaults first.
        info.SetToDefault();
        GetFormInfoFromHMI(info);
        QString voice, verse;
        int32_t beatPos = 0, offset = 0;
        TrecVyx4Meter meter;
        // Needs the real place of the verse, so it must run before HorzLocation is reset below.
        model->LyricVersePreview_GetABCText_FromHorzLocation(info.Value.HorzLocation, true, voice, beatPos, meter,
                                                             offset);
        model->Lyric_GetABCTextOfVerse(info.Value, true, verse);
        // The voice starts on the full beat before the verse: the verse is moved on by as
        // many wide blanks, each of which takes a note.
        verse = QString(std::max(0, offset), QChar(LyricVerse_FullWidthSpace)) + verse;
        // The notes were cut out of the score from the verse's own place, and the wide blanks
        // already make up for the offset; with an offset of 2 the words begin on the third note.
        // The place in the score must therefore not be written into the prefix again, so it is
        // reset before the prefix is made.
        info.Value.HorzLocation = TrecVyx4HorzLocation::CreateDefault();
        verse = info.Value.ToABCText_VersePrefix() + verse;
        TrecVyx4SymbolAttachBranch branch;
        branch.SetToDefault();
        // The cut may start in the middle of a measure, so the branch takes the meter and beat
        // position found there along with the notes.
        branch.InitMeter = meter;
        branch.InitBeatPos_8thCount = beatPos;
        branch.SetABCText_Voice(voice);
        branch.SetABCText_Lyrics(verse);
        if (!voice.trimmed().isEmpty())
            HMI_DrawBranchRecordToImage(&imgPreview->Image, branch, true);
    }
    // The image was changed directly, so the picture box has to be told. This stands outside the
    // model test so that a cleared picture is reported too.
    imgPreview->Changed();
}
