// What the operating instructions name is what the program has. The help text quotes a
// menu path as 「菜单 → 项 → …」 and a key as 【Ctrl+S】; every path must lead through the
// real main window's menus to an item a user sees, and every key must be the shortcut of
// one of the window's actions or meet a row of the key handlers in some edit mode (with a
// symbol of the kind the key works on highlighted where a key needs one). Where a sentence
// gives a menu item its key, the key must do what the item does.
#include "MainWindowFixture.h"

#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "core/KvTextFile.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "tools/windows/frmOperatingInstruction.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

// A song of three parts under a brace, with a lyric verse, temporary voices and one
// attachment of each common kind: every kind of symbol a key of the help text works on.
QString HelpKeys_Doc()
{
    const QString header = TVyx4ABCBuffer::CreateEmptyDoc().section(QStringLiteral("\r\n"), 0, 0);
    return header + QStringLiteral(
                        "\r\r.Options\r\r.Fonts\r\r.Title\rTitle = 三声部\rKeyAndMeters = {1=D,4/4}\r\r.Voice\r"
                        "1 2 3 4 | 5- 6_ 7_ 1' | 1'. 7_ 6 5 | 5--- | $\r"
                        "3- 5 6 | 3_ 2_ 1 2 3 | 3 4_ 5_ 4 3 | 3--- | $\r"
                        "1- 1- | 1 1 6, 5, | 4,- 4, 1 | 1--- | $\r\r"
                        ".Words\rW1@1,1: 春 江 潮 水 连 海 平 海 上 明 月 共 潮\r\r"
                        ".Attachments\r"
                        "Branch@2,1(0.00,-4.00) = True, 4, 4, 0, {1_ 2_ 3 4 5 | 6- 5 3}, {}, {}, [UD], False\r"
                        "Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 40.0, []\r"
                        "Text@1,3(-2.50,-6.00) = AttachText1, abc, {}, [], $FF000000, True, False\r"
                        "Often@1,3(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True\r"
                        "Extend@1,3(1.50,-3.00) = {{\\xf300}}\r\r.Page\r");
}

const QStringList &HelpText_Lines()
{
    static const QStringList lines = OperatingInstruction_LoadStrings();
    return lines;
}

// The lines of the tutorial documents' sources (the Help menu's PDFs are made from them),
// which quote menus and keys the same way.
const QStringList &Tutorial_Lines()
{
    static const QStringList lines = [] {
        QStringList out;
        const QDir dir(QStringLiteral(KV_SOURCE_DIR "/resources/help/tutorial"));
        for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            QString text;
            if (KvReadTextFile(dir.filePath(name), text))
                out << KvSplitTextLines(text);
        }
        return out;
    }();
    return lines;
}

// Every distinct text between the marks, in order of first use.
QStringList HelpText_Quoted(const QString &AOpen, const QString &AClose, const QStringList &ALines = HelpText_Lines())
{
    const QRegularExpression re(QRegularExpression::escape(AOpen) + QStringLiteral("([^") + AClose +
                                QStringLiteral("]+)") + QRegularExpression::escape(AClose));
    QStringList found;
    for (const QString &line : ALines)
        for (auto it = re.globalMatch(line); it.hasNext();)
            found << it.next().captured(1);
    found.removeDuplicates();
    return found;
}

// The menu paths with the key the same sentence gives them: "「path」（【key】）",
// "「path」或按【key】" and "按【key】或（者）（点）（菜单）「path」".
std::vector<std::pair<QString, QString>> HelpText_PathsWithKeys()
{
    const QRegularExpression pathThenKey(QStringLiteral("「([^」]+)」(?:（|或按|或者按)【([^】]+)】"));
    const QRegularExpression keyThenPath(QStringLiteral("按【([^】]+)】或者?(?:点)?(?:菜单)?「([^」]+)」"));
    std::vector<std::pair<QString, QString>> found;
    const auto add = [&found](const QString &APath, const QString &AKey) {
        if (std::find(found.begin(), found.end(), std::make_pair(APath, AKey)) == found.end())
            found.emplace_back(APath, AKey);
    };
    for (const QString &line : HelpText_Lines()) {
        for (auto it = pathThenKey.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            add(m.captured(1), m.captured(2));
        }
        for (auto it = keyThenPath.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            add(m.captured(2), m.captured(1));
        }
    }
    return found;
}

// A caption as the menu shows it, without its mnemonic: "文件(&F)" is "文件".
QString HelpMenus_Plain(QString ACaption)
{
    ACaption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    ACaption.remove(QLatin1Char('&'));
    return ACaption;
}

struct HelpKey
{
    int Key = 0;
    Qt::KeyboardModifiers Mods;
};

std::optional<HelpKey> HelpKeys_Parse(const QString &AText)
{
    static const std::map<QString, int> names = {
        {QStringLiteral("Enter"), Qt::Key_Return},     {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Delete"), Qt::Key_Delete},    {QStringLiteral("Insert"), Qt::Key_Insert},
        {QStringLiteral("Tab"), Qt::Key_Tab},          {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("Esc"), Qt::Key_Escape},       {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End},          {QStringLiteral("PageUp"), Qt::Key_PageUp},
        {QStringLiteral("PageDown"), Qt::Key_PageDown}, {QStringLiteral("←"), Qt::Key_Left},
        {QStringLiteral("→"), Qt::Key_Right},          {QStringLiteral("↑"), Qt::Key_Up},
        {QStringLiteral("↓"), Qt::Key_Down},           {QStringLiteral("`"), Qt::Key_QuoteLeft},
        {QStringLiteral(";"), Qt::Key_Semicolon},      {QStringLiteral("\\"), Qt::Key_Backslash},
        {QStringLiteral(","), Qt::Key_Comma},          {QStringLiteral("."), Qt::Key_Period},
        {QStringLiteral("/"), Qt::Key_Slash},          {QStringLiteral("["), Qt::Key_BracketLeft},
        {QStringLiteral("]"), Qt::Key_BracketRight},   {QStringLiteral("-"), Qt::Key_Minus},
        {QStringLiteral("="), Qt::Key_Equal}};
    // The key is the last part: "Ctrl+-" is Ctrl with the minus key.
    const qsizetype plus = AText.size() > 1 ? AText.lastIndexOf(QLatin1Char('+'), AText.size() - 2) : -1;
    const QString keyName = AText.mid(plus + 1);
    HelpKey key;
    for (const QString &mod : AText.left(std::max<qsizetype>(plus, 0)).split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        if (mod == QLatin1String("Ctrl"))
            key.Mods |= Qt::ControlModifier;
        else if (mod == QLatin1String("Shift"))
            key.Mods |= Qt::ShiftModifier;
        else if (mod == QLatin1String("Alt"))
            key.Mods |= Qt::AltModifier;
        else
            return std::nullopt;
    }
    if (keyName.size() == 1 && keyName[0].isLetterOrNumber() && keyName[0].unicode() < 128)
        key.Key = keyName[0].toUpper().unicode();
    else if (keyName.size() >= 2 && keyName[0] == QLatin1Char('F') && keyName.mid(1).toInt() >= 1 &&
             keyName.mid(1).toInt() <= 12)
        key.Key = Qt::Key_F1 + keyName.mid(1).toInt() - 1;
    else if (auto it = names.find(keyName); it != names.end())
        key.Key = it->second;
    else
        return std::nullopt;
    return key;
}

class HelpTextMenusAndKeysTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A small view draws fast: every key pressed here redraws the song.
        Form->resize(420, 320);
        // Keys pressed to learn whether a row takes them run their commands: whatever
        // those ask or report is answered and set aside.
        TQvMyUtilsWindows::SetMessageBoxHandler([](TQvMessageBoxKind, const QString &, const QString &) { return false; });
        KvSetNotBuiltRecorder([](const QString &) {});
        KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        KvSetPopupRunner([](QMenu &, const QPoint &) -> QAction * { return nullptr; });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        KvSetModalRunner(nullptr);
        KvSetPopupRunner(nullptr);
        MainWindowTest::TearDown();
    }

    // The visible item a path of captions leads to through the main menu; nullptr when
    // it leads nowhere.
    QAction *MenuItem(const QStringList &APath) const
    {
        QList<QAction *> level = Form->menuBar()->actions();
        QAction *found = nullptr;
        for (const QString &caption : APath) {
            found = nullptr;
            for (QAction *a : level)
                if (!a->isSeparator() && a->isVisible() && HelpMenus_Plain(a->text()) == caption.trimmed()) {
                    found = a;
                    break;
                }
            if (!found)
                return nullptr;
            level = found->menu() ? found->menu()->actions() : QList<QAction *>();
        }
        return found;
    }

    bool IsActionShortcut(const HelpKey &AKey) const
    {
        const QKeyCombination wanted(AKey.Mods, Qt::Key(AKey.Key));
        for (const QAction *a : Form->findChildren<QAction *>())
            for (const QKeySequence &s : a->shortcuts())
                if (!s.isEmpty() && s[0] == wanted)
                    return true;
        return false;
    }

    // One symbol of each kind of the song to highlight, nothing highlighted first.
    std::vector<TrecVyx4Highlight> Highlights()
    {
        std::vector<TrecVyx4Highlight> out(1);
        out[0].Clear();
        std::set<int> kinds;
        const TVyx4SimpleBuffer &m = Model();
        for (int32_t i = 0; i < int32_t(m.BasicBuffer.size()); ++i)
            if (kinds.insert(int(m.BasicBuffer[size_t(i)]->SymbolType())).second) {
                out.emplace_back();
                out.back().InitializeToBasic(i);
            }
        for (int32_t i = 0; i < int32_t(m.AttachBuffer.size()); ++i)
            if (kinds.insert(1000 + int(m.AttachBuffer[size_t(i)]->SymbolType())).second) {
                out.emplace_back();
                out.back().InitializeToAttach(i);
            }
        return out;
    }

    void ToTab(bool bText)
    {
        Form->PageControlWorkArea->setCurrentWidget(bText ? Form->TabSheetABCText : Form->TabSheetScore);
        QApplication::processEvents();
    }

    // The song anew when another is loaded or a press has changed it: the commands keys
    // run edit it, and a highlight is only good for the song it was taken from.
    void Fresh(const QString &ADoc)
    {
        if (FLoadedDoc != ADoc || Text() != FLoaded) {
            Load(ADoc);
            FLoadedDoc = ADoc;
            FLoaded = Text();
        }
    }

    bool Press(QWidget *ATarget, const HelpKey &AKey)
    {
        QTest::keyClick(ATarget, Qt::Key(AKey.Key), AKey.Mods);
        return Form->Keys().LastKeyMatchedARow();
    }

    bool PressInMode(const QString &ADoc, TVyx4EditMode AMode, const TrecVyx4Highlight &AHighlight, const HelpKey &AKey)
    {
        ToTab(false);
        Fresh(ADoc);
        Form->ViewCommands().Operation_SetEditMode(AMode);
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(2, true));
        Model().Highlight_Set(AHighlight);
        return Press(Form->ScorePanel, AKey);
    }

    // Whether a row of the key handlers meets the key in some mode. Most keys are met on
    // a short song, cheap to type into; the keys of extend mode that work on one kind of
    // highlighted symbol are tried on the whole song, with one symbol of each kind.
    bool MeetsARow(const HelpKey &AKey)
    {
        TrecVyx4Highlight none;
        none.Clear();
        const QString small = kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 $"));
        for (TVyx4EditMode mode : {emStandard, emLayout, emPage})
            if (PressInMode(small, mode, none, AKey))
                return true;
        ToTab(false);
        Fresh(HelpKeys_Doc());
        for (const TrecVyx4Highlight &h : Highlights())
            if (PressInMode(HelpKeys_Doc(), emExtend, h, AKey))
                return true;
        // The text tab's own keys last: there every other key goes to the editor.
        Fresh(small);
        ToTab(true);
        const bool bTextTab = Press(Form->ABCSynRichEdit, AKey);
        ToTab(false);
        return bTextTab;
    }

    // What a command showed and changed, as far as a user sees it: the dialogs, file
    // dialogs, message boxes and menus it opened, the windows left open, the text and the
    // edit mode.
    struct Effect
    {
        QStringList Shown;
        QString Text;
        int Mode = 0;
        bool operator==(const Effect &) const = default;
    };
    // AStep run on the short song in standard mode, the caret after its third symbol.
    Effect EffectOf(const std::function<void()> &AStep)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != Form.get() && w->isVisible() && !qobject_cast<QMenu *>(w))
                w->close();
        ToTab(false);
        Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1 | $")));
        FLoadedDoc.clear();
        Form->ViewCommands().Operation_SetEditMode(emStandard);
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(2, true));
        Effect e;
        TQvMyUtilsWindows::SetMessageBoxHandler([&e](TQvMessageBoxKind, const QString &, const QString &AText) {
            e.Shown << QStringLiteral("box ") + AText;
            return false;
        });
        KvSetModalRunner([&e](QDialog &ADialog) {
            e.Shown << QStringLiteral("dialog ") + QLatin1String(ADialog.metaObject()->className());
            return int(QDialog::Rejected);
        });
        KvSetPopupRunner([&e](QMenu &AMenu, const QPoint &) -> QAction * {
            e.Shown << QStringLiteral("menu ") + AMenu.objectName();
            return nullptr;
        });
        KvSetFileNameAsker([&e](QWidget *, const KvFileDialogRequest &ARequest) {
            e.Shown << QStringLiteral("file ") + ARequest.Caption;
            return QString();
        });
        AStep();
        QApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != Form.get() && w->isVisible() && !qobject_cast<QMenu *>(w))
                e.Shown << QStringLiteral("window ") + QLatin1String(w->metaObject()->className());
        e.Text = Text();
        e.Mode = int(Form->EditMode());
        TQvMyUtilsWindows::SetMessageBoxHandler([](TQvMessageBoxKind, const QString &, const QString &) { return false; });
        KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        KvSetPopupRunner([](QMenu &, const QPoint &) -> QAction * { return nullptr; });
        KvSetFileNameAsker({});
        return e;
    }

private:
    QString FLoadedDoc;
    QString FLoaded;
};

TEST_F(HelpTextMenusAndKeysTest, EveryQuotedMenuPathLeadsToAVisibleItem)
{
    const QStringList paths = HelpText_Quoted(QStringLiteral("「"), QStringLiteral("」"));
    ASSERT_GT(paths.size(), 50);
    EXPECT_FALSE(MenuItem({QStringLiteral("文件"), QStringLiteral("导出"), QStringLiteral("乐谱")}));
    EXPECT_FALSE(MenuItem({QStringLiteral("文件"), QStringLiteral("打开自动保存的文件")})) << "a hidden item";
    for (const QString &path : paths) {
        const QStringList parts = path.split(QStringLiteral(" → "));
        EXPECT_GE(parts.size(), 2) << "a path names a menu and an item: " << path.toStdString();
        EXPECT_TRUE(MenuItem(parts)) << "no such menu item: " << path.toStdString();
    }
}

TEST_F(HelpTextMenusAndKeysTest, EveryQuotedKeyIsAShortcutOrAKeyOfTheHandlers)
{
    const QStringList keys = HelpText_Quoted(QStringLiteral("【"), QStringLiteral("】"));
    ASSERT_GT(keys.size(), 80);
    // The check can fail: a key nothing takes is not met.
    EXPECT_FALSE(MeetsARow({Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier}));
    for (const QString &text : keys) {
        SCOPED_TRACE(text.toStdString());
        const std::optional<HelpKey> key = HelpKeys_Parse(text);
        if (!key) {
            ADD_FAILURE() << "not a key name: " << text.toStdString();
            continue;
        }
        if (IsActionShortcut(*key))
            continue;
        EXPECT_TRUE(MeetsARow(*key)) << "no action or key row takes " << text.toStdString();
    }
}

TEST_F(HelpTextMenusAndKeysTest, TheTutorialsQuoteOnlyMenusAndKeysTheProgramHas)
{
    ASSERT_GT(Tutorial_Lines().size(), 100);
    const QStringList paths = HelpText_Quoted(QStringLiteral("「"), QStringLiteral("」"), Tutorial_Lines());
    ASSERT_GT(paths.size(), 20);
    for (const QString &path : paths) {
        const QStringList parts = path.split(QStringLiteral(" → "));
        EXPECT_GE(parts.size(), 2) << "a path names a menu and an item: " << path.toStdString();
        EXPECT_TRUE(MenuItem(parts)) << "no such menu item: " << path.toStdString();
    }
    // The keys the operating instructions quote are checked above; the others here.
    const QStringList checked = HelpText_Quoted(QStringLiteral("【"), QStringLiteral("】"));
    const QStringList keys = HelpText_Quoted(QStringLiteral("【"), QStringLiteral("】"), Tutorial_Lines());
    ASSERT_GT(keys.size(), 80);
    for (const QString &text : keys) {
        if (checked.contains(text))
            continue;
        SCOPED_TRACE(text.toStdString());
        const std::optional<HelpKey> key = HelpKeys_Parse(text);
        if (!key) {
            ADD_FAILURE() << "not a key name: " << text.toStdString();
            continue;
        }
        if (IsActionShortcut(*key))
            continue;
        EXPECT_TRUE(MeetsARow(*key)) << "no action or key row takes " << text.toStdString();
    }
}

TEST_F(HelpTextMenusAndKeysTest, AKeyGivenToAMenuItemDoesWhatTheItemDoes)
{
    const std::vector<std::pair<QString, QString>> pairs = HelpText_PathsWithKeys();
    ASSERT_GT(pairs.size(), 15u);
    for (const auto &[path, keyText] : pairs) {
        SCOPED_TRACE((path + QStringLiteral(" / ") + keyText).toStdString());
        const std::optional<HelpKey> key = HelpKeys_Parse(keyText);
        QAction *item = MenuItem(path.split(QStringLiteral(" → ")));
        if (!key || !item) {
            ADD_FAILURE() << "not a key or not an item";
            continue;
        }
        // A submenu has no command of its own: the key then chooses one of its items.
        if (item->menu())
            continue;
        const Effect byItem = EffectOf([item] { item->trigger(); });
        const Effect byKey = EffectOf([&] { QTest::keyClick(Form->ScorePanel, Qt::Key(key->Key), key->Mods); });
        EXPECT_EQ(byKey.Shown, byItem.Shown);
        EXPECT_EQ(byKey.Mode, byItem.Mode);
        EXPECT_TRUE(byKey.Text == byItem.Text) << "the key and the item leave different texts";
    }
}

} // namespace
