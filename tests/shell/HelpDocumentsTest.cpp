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
#include <QTemporaryDir>
#include <QImage>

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

// Whether every pixel of a row (AVertical: a column) of a grey picture is near white.
bool HelpDocs_WhiteLine(const QImage &AImage, int AAt, bool AVertical)
{
    const int n = AVertical ? AImage.height() : AImage.width();
    for (int i = 0; i < n; ++i)
        if (qGray(AVertical ? AImage.pixel(AAt, i) : AImage.pixel(i, AAt)) < 235)
            return false;
    return true;
}

TEST_F(HelpDocumentsTest, NoPageShowsASliverOfTheNextAndNoScorePictureIsCutThroughItsMusic)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : HelpDocs_Items) {
        SCOPED_TRACE(name);
        QAction *item = Item(name);
        ASSERT_TRUE(item);
        const QString pdf =
            QDir(HelpDocs_Folder()).filePath(TFormVyx4Main_Menus::TutorialBaseName(item->data().toInt()) + QStringLiteral(".pdf"));
        const QString prefix = dir.filePath(QString::fromLatin1(name));
        // A page as a viewer shows it small: the rows at the foot of the text, above the
        // footer line, are empty.
        HelpDocs_Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-gray"), pdf, prefix});
        const QStringList pages = QDir(dir.path()).entryList({QString::fromLatin1(name) + QStringLiteral("-*.pgm")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(pages.isEmpty());
        for (const QString &file : pages) {
            const QImage page(dir.filePath(file));
            ASSERT_FALSE(page.isNull()) << file.toStdString();
            // The text ends 20 mm and 8 mm of footer above the paper's edge.
            const int foot = int(std::lround((297.0 - 28.0) / 25.4 * 60.0));
            for (int y = foot - 1; y <= foot + 1; ++y)
                EXPECT_TRUE(HelpDocs_WhiteLine(page, y, false)) << file.toStdString() << ", row " << y;
        }
        // A picture of a score page is cut out with white around its music: music that
        // reaches its lower edge was cut through.
        HelpDocs_Run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix + QStringLiteral("-image")});
        int scores = 0;
        for (const QString &file : QDir(dir.path()).entryList({QString::fromLatin1(name) + QStringLiteral("-image-*.png")}, QDir::Files)) {
            const QImage picture(dir.filePath(file));
            ASSERT_FALSE(picture.isNull()) << file.toStdString();
            const bool bScore = HelpDocs_WhiteLine(picture, 0, false) && HelpDocs_WhiteLine(picture, 0, true) &&
                                HelpDocs_WhiteLine(picture, picture.width() - 1, true);
            if (!bScore)
                continue;
            ++scores;
            for (int y = picture.height() - 3; y < picture.height(); ++y)
                EXPECT_TRUE(HelpDocs_WhiteLine(picture, y, false)) << file.toStdString() << ", row " << y;
        }
        EXPECT_TRUE(scores > 0 || std::string(name) == "mnuTutorial_Appendix1") << "no score picture found";
    }
}

TEST_F(HelpDocumentsTest, NoPageEndsWithASectionHeading)
{
    // A heading ("6. 文字") whose section starts on the next page would stand alone.
    static const QRegularExpression heading(QStringLiteral("^\\d+\\.\\s"));
    for (const char *name : HelpDocs_Items) {
        SCOPED_TRACE(name);
        QAction *item = Item(name);
        ASSERT_TRUE(item);
        const QString pdf =
            QDir(HelpDocs_Folder()).filePath(TFormVyx4Main_Menus::TutorialBaseName(item->data().toInt()) + QStringLiteral(".pdf"));
        const QString info = HelpDocs_Run(QStringLiteral("pdfinfo"), {pdf});
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        ASSERT_GT(pages, 0);
        static const QRegularExpression pageNumber(QStringLiteral("^第\\s*\\d+\\s*页"));
        QString title;
        for (int page = 1; page < pages; ++page) {
            const QString n = QString::number(page);
            QStringList lines = HelpDocs_Fold(HelpDocs_Run(QStringLiteral("pdftotext"),
                                                           {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), n,
                                                            QStringLiteral("-l"), n, pdf, QStringLiteral("-")}))
                                    .split(u'\n', Qt::SkipEmptyParts);
            for (QString &line : lines)
                line = line.trimmed();
            lines.removeAll(QString());
            ASSERT_FALSE(lines.isEmpty()) << "page " << page;
            if (page == 1)
                title = lines.first();
            // The footer: the document's title and the page number.
            lines.removeIf([&](const QString &ALine) { return ALine == title || pageNumber.match(ALine).hasMatch(); });
            ASSERT_FALSE(lines.isEmpty()) << "page " << page;
            const QString last = lines.last().trimmed();
            EXPECT_FALSE(heading.match(last).hasMatch()) << "page " << page << " ends with " << last.toStdString();
        }
    }
}

// The words of one page of a document, footer left out, one trimmed line each.
QStringList HelpDocs_PageLines(const QString &APdf, int APage)
{
    const QString n = QString::number(APage);
    QStringList lines = HelpDocs_Fold(HelpDocs_Run(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), n,
                                                    QStringLiteral("-l"), n, APdf, QStringLiteral("-")}))
                            .split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    static const QRegularExpression pageNumber(QStringLiteral("^第\\s*\\d+\\s*页"));
    // The footer: the page number, and the document's title before it.
    const qsizetype footer = lines.indexOf(QRegularExpression(pageNumber));
    if (footer > 0)
        lines = lines.mid(0, footer - 1);
    return lines;
}

// A search of a document finds what its source says: every key 【…】 (digits after a
// letter included: Ctrl+F1, F11), once per page it is drawn on; no line of a page is also
// in the text of the page after it, and the last page holds more than a lone line.
TEST_F(HelpDocumentsTest, EveryKeyIsFoundAndEveryLineIsOnOnePage)
{
    static const QRegularExpression key(QStringLiteral("【([^】]+)】"));
    for (const char *name : HelpDocs_Items) {
        SCOPED_TRACE(name);
        QAction *item = Item(name);
        ASSERT_TRUE(item);
        const QString base = TFormVyx4Main_Menus::TutorialBaseName(item->data().toInt());
        const QString pdf = QDir(HelpDocs_Folder()).filePath(base + QStringLiteral(".pdf"));
        QFile source(QStringLiteral(KV_SOURCE_DIR "/resources/help/tutorial/") + base + QStringLiteral(".txt"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
        const QString text = HelpDocs_Fold(
            HelpDocs_Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
        QString flat = text;
        flat.remove(QRegularExpression(QStringLiteral("\\s")));
        // Remarks ("// …") are not printed.
        QStringList printed = QString::fromUtf8(source.readAll()).split(u'\n');
        printed.removeIf([](const QString &ALine) { return ALine.trimmed().startsWith(QStringLiteral("//")); });
        for (auto it = key.globalMatch(printed.join(u'\n')); it.hasNext();) {
            QString wanted = HelpDocs_Fold(it.next().captured(0));
            wanted.remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(flat.contains(wanted)) << wanted.toStdString();
        }
        const QString info = HelpDocs_Run(QStringLiteral("pdfinfo"), {pdf});
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        ASSERT_GT(pages, 0);
        QStringList previous;
        for (int page = 1; page <= pages; ++page) {
            const QStringList lines = HelpDocs_PageLines(pdf, page);
            if (!lines.isEmpty() && !previous.isEmpty()) {
                EXPECT_NE(lines.first(), previous.last()) << "page " << page << " repeats the line " << lines.first().toStdString();
            }
            if (page == pages && pages > 1) {
                EXPECT_GE(lines.size(), 2) << "the last page holds " << lines.join(u'|').toStdString();
            }
            previous = lines;
        }
    }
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
