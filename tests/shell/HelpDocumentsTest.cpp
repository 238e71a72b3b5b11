// The Help menu's documents: every tutorial item has its PDF in the build's help folder
// (A4 pages, the fonts inside, the item's subject in its text, pictures), "What's New.txt"
// is there, and a tutorial item hands its PDF to the desktop's viewer through xdg-open or
// says why it cannot.
#include "MainWindowFixture.h"

#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Shell.h"
#include "shell/frmVyx4Main.Menus.h"
#include "support/DesktopToolsOnPath.h"
#include "support/PdfFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

namespace {

// The build folder's help/, where the build puts the documents (beside devtools/).
QString HelpDocs_Folder()
{
    return QDir(QStringLiteral(KV_DEVTOOLS_DIR)).absoluteFilePath(QStringLiteral("../help"));
}

const char *const HelpDocs_Items[] = {
    "mnuTutorial_QuickStart", "mnuTutorial_MakeSong",     "mnuTutorial_MakeChorus",
    "mnuTutorial_MakeInstrument", "mnuTutorial_MakeXiQu", "mnuTutorial_Layout",
    "mnuTutorial_MelodyAndText", "mnuTutorial_UsingAttachBranch", "mnuTutorial_Appendix1",
    "mnuTutorial_Appendix2",
};

// A poppler tool's output; fails the test when the tool cannot run.
QString HelpDocs_Run(const QString &ATool, const QStringList &AArgs)
{
    const QString exe = QStandardPaths::findExecutable(ATool);
    if (exe.isEmpty()) {
        ADD_FAILURE() << ATool.toStdString() << " is not installed (poppler-utils, scripts/deps.sh)";
        return QString();
    }
    QProcess p;
    p.start(exe, AArgs);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << ATool.toStdString() << " failed on " << AArgs.join(u' ').toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A text as its characters: a glyph a character shares with a radical comes back from the
// PDF as the radical (页 as ⻚, 门 as ⻔), which Unicode folds only for the Kangxi radicals.
QString HelpDocs_Fold(const QString &AText)
{
    static const std::pair<char16_t, char16_t> radicals[] = {
        {u'⻔', u'门'}, {u'⻅', u'见'}, {u'⻚', u'页'}, {u'⻓', u'长'}, {u'⻢', u'马'}, {u'⻛', u'风'},
        {u'⻜', u'飞'}, {u'⻋', u'车'}, {u'⻉', u'贝'}, {u'⻆', u'角'}, {u'⻘', u'青'}, {u'⻬', u'齐'},
        {u'⻩', u'黄'}, {u'⻰', u'龙'}, {u'⻭', u'齿'}, {u'⻄', u'西'}, {u'⻝', u'食'}, {u'⻣', u'骨'},
        {u'⻤', u'鬼'}, {u'⻨', u'麦'}, {u'⻥', u'鱼'}, {u'⻦', u'鸟'}, {u'⻠', u'饣'}, {u'⻈', u'讠'}};
    QString out = AText.normalized(QString::NormalizationForm_KC);
    for (const auto &[radical, character] : radicals)
        out.replace(QChar(radical), QChar(character));
    return out;
}

class HelpDocumentsTest : public kvtest::MainWindowTest
{
protected:
    QAction *Item(const char *AName) { return Form->Menus().MenuItem(AName); }
};

TEST_F(HelpDocumentsTest, EveryTutorialItemHasItsA4DocumentInTheBuild)
{
    for (const char *name : HelpDocs_Items) {
        SCOPED_TRACE(name);
        QAction *item = Item(name);
        ASSERT_TRUE(item);
        const QString pdf =
            QDir(HelpDocs_Folder()).filePath(TFormVyx4Main_Menus::TutorialBaseName(item->data().toInt()) + QStringLiteral(".pdf"));
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();

        // Every page A4, as the MediaBoxes say and as poppler reads them.
        const std::vector<kvtest::PdfPageSize> pages = kvtest::PdfPages(pdf);
        ASSERT_FALSE(pages.empty());
        for (const kvtest::PdfPageSize &page : pages) {
            EXPECT_NEAR(page.Width, 210.0, 0.5);
            EXPECT_NEAR(page.Height, 297.0, 0.5);
        }
        const QString info = HelpDocs_Run(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        ASSERT_TRUE(count.hasMatch()) << info.toStdString();
        EXPECT_EQ(count.captured(1).toInt(), int(pages.size()));
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

        // The text is text (a viewer searches it), in fonts the file carries: the item's
        // subject, as the menu names it, is in it.
        const QString subject = item->text().section(u'-', 1);
        ASSERT_FALSE(subject.isEmpty());
        const QString text = HelpDocs_Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(HelpDocs_Fold(text).contains(HelpDocs_Fold(subject))) << subject.toStdString();
        const QStringList fonts = HelpDocs_Run(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        EXPECT_FALSE(fonts.isEmpty());
        for (const QString &font : fonts) {
            // name type encoding emb sub uni object ID: the "emb" column after the encoding.
            const QStringList cols = font.split(u' ', Qt::SkipEmptyParts);
            ASSERT_GE(cols.size(), 5);
            EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << "a font not embedded: " << font.toStdString();
        }
        // Pictures the program drew.
        const QStringList images = HelpDocs_Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                       .split(u'\n', Qt::SkipEmptyParts)
                                       .mid(2);
        EXPECT_GE(images.size(), 2);
    }
    const QFileInfo whatsNew(QDir(HelpDocs_Folder()).filePath(QStringLiteral("What's New.txt")));
    EXPECT_TRUE(whatsNew.isFile());
    EXPECT_GT(whatsNew.size(), 1000);
}

// The document as the Help menu looks it up: in the installed data folder, here the build
// folder that holds the documents, whatever the program folder is.
class HelpDocumentsOpenTest : public HelpDocumentsTest
{
protected:
    void SetUp() override
    {
        HelpDocumentsTest::SetUp();
        plat::shell::Shell_SetStartProgramHandler([this](const QString &AProgram, const QStringList &AArgs) {
            Started << AProgram;
            Args = AArgs;
            return true;
        });
        FInstalled = plat::shell::InstalledDataFolder();
        plat::shell::InstalledDataFolder_Set(QDir::cleanPath(HelpDocs_Folder() + QStringLiteral("/..")));
    }
    void TearDown() override
    {
        plat::shell::Shell_SetStartProgramHandler(nullptr);
        plat::shell::InstalledDataFolder_Set(FInstalled);
        HelpDocumentsTest::TearDown();
    }
    QStringList Started;
    QStringList Args;

private:
    QString FInstalled;
};

TEST_F(HelpDocumentsOpenTest, ATutorialItemHandsItsDocumentToXdgOpen)
{
    const kvtest::DesktopToolsOnPath tools(true, QStringLiteral("org.gnome.Evince.desktop"));
    Item("mnuTutorial_Layout")->trigger();
    EXPECT_TRUE(MessageBoxes.empty());
    ASSERT_EQ(Started, QStringList{tools.Opener()});
    ASSERT_EQ(Args.size(), 1);
    const QFileInfo handed(Args[0]);
    EXPECT_TRUE(handed.isAbsolute());
    EXPECT_EQ(handed.fileName(), QStringLiteral("VYX5图文教程-怎样排版.pdf"));
    QFile f(handed.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << handed.filePath().toStdString();
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_EQ(tools.Question(), QStringLiteral("query default application/pdf"));
}

TEST_F(HelpDocumentsOpenTest, WithoutAViewerTheItemSaysHowToGetOne)
{
    const kvtest::DesktopToolsOnPath tools(true, QString());
    ExpectMessageBox(true, QStringLiteral("没有与pdf文件关联的应用程序"));
    Item("mnuTutorial_Layout")->trigger();
    EXPECT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(Started.isEmpty());
}

} // namespace
