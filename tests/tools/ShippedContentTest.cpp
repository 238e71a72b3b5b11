// What ships beside the program: every template reads without a record the readers could
// not take and compiles into a model (the choir templates with their parts joined), the
// template dialogs list them by name, and the two pictures the options name by default
// load from the installed data folder, also as the page background; a private program
// folder ($KELVORA_HOME) hides none of them.
#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpBitmap.h"
#include "platform/gp/GpGraphics.h"
#include "platform/shell/ProgramFolder.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

QString ShippedContent_Folder(const char *ASub)
{
    return QStringLiteral(KV_SOURCE_DIR "/resources/") + QLatin1String(ASub) + u'/';
}

// Beside the program in the build folder (the developer tools' parent).
QString ShippedContent_BuildCopy(const char *ASub)
{
    return QStringLiteral(KV_DEVTOOLS_DIR "/../") + QLatin1String(ASub) + u'/';
}

class ShippedContentTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        FOldData = plat::shell::InstalledDataFolder();
    }
    void TearDown() override
    {
        plat::shell::InstalledDataFolder_Set(FOldData);
        kvtest::GlobalStateTest::TearDown();
    }
    // The installed data folder as the program built here finds it: the build folder,
    // which holds "demo" beside the program.
    static void UseTheBuildFolder()
    {
        const QString build = QDir(QStringLiteral(KV_DEVTOOLS_DIR "/..")).absolutePath();
        ASSERT_EQ(plat::shell::InstalledDataFolder_ResolveFrom(build), build + u'/');
        plat::shell::InstalledDataFolder_Set(build);
    }
    QString FOldData;
};

TEST_F(ShippedContentTest, EveryTemplateReadsCleanlyAndCompiles)
{
    // The parts each template joins in its first system line.
    const std::map<QString, int> expectedParts = {
        {QStringLiteral("独唱歌曲"), 1},
        {QStringLiteral("二声部合唱"), 2},
        {QStringLiteral("四声部合唱"), 4},
        {QStringLiteral("器乐独奏"), 1},
    };
    const QDir folder(ShippedContent_Folder("template"));
    const QStringList files = folder.entryList({QStringLiteral("*.@vyxabc")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), int(expectedParts.size()));
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile raw(folder.filePath(file));
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_TRUE(raw.read(3) == QByteArray("\xEF\xBB\xBF")); // UTF-8 with its byte-order mark
        QString text;
        ASSERT_TRUE(KvReadTextFile(folder.filePath(file), text));
        ASSERT_TRUE(text.startsWith(QStringLiteral("// ************** VYX-ABC File")));

        auto doc = std::make_unique<TVyx4ABCBuffer>(text);
        EXPECT_FALSE(doc->Section_Title.Buffer.GetTitleText().isEmpty());
        EXPECT_GT(doc->Section_Voice.GetCount(), 10);
        EXPECT_TRUE(doc->Section_Voice.SkippedRanges.empty())
            << "voice text no reader took: " << doc->Section_Voice.SkippedRanges.size();
        for (const auto &item : doc->Section_Attachments.Buffer)
            EXPECT_TRUE(item.ParseInfo.IsValid());
        for (const auto &verse : doc->Section_Lyrics.VerseBuffer)
            EXPECT_FALSE(verse.LyricsArray.empty());

        std::unique_ptr<TVyx4SimpleBuffer> model;
        ASSERT_NO_THROW(model = std::make_unique<TVyx4SimpleBuffer>(doc.get(), nullptr, Playback_Compile));
        ASSERT_GT(model->System_GetSystemLineCount(), 0);
        const QString name = file.left(file.size() - int(QStringLiteral(".@vyxabc").size()));
        ASSERT_EQ(expectedParts.count(name), 1u);
        EXPECT_EQ(model->System_GetPartsCount(0), expectedParts.at(name));
        model.reset();
        // Beside the program in the build folder, as shipped.
        QFile copy(ShippedContent_BuildCopy("template") + file);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        raw.seek(0);
        EXPECT_EQ(copy.readAll(), raw.readAll());
    }
}

TEST_F(ShippedContentTest, TemplateDialogsListTheShippedTemplates)
{
    UseTheBuildFolder();
    QStringList names = GetTemplateNameList();
    names.sort();
    QStringList expected = {QStringLiteral("独唱歌曲"), QStringLiteral("二声部合唱"), QStringLiteral("四声部合唱"),
                            QStringLiteral("器乐独奏")};
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(ShippedContentTest, DefaultPicturesLoadFromTheInstalledDataFolder)
{
    UseTheBuildFolder();
    ApplicationOptions().SetToDefault(true);
    const QString background = TrecVyx4ApplicationOptions_Page_BkImage::DefaultBkGndImageFile();
    const QString seal = TrecVyx4ApplicationOptions_Page_SignMarker::DefaultImageFile();
    EXPECT_EQ(ApplicationOptions().Page.BkImage.GetBkGndImageFile(), background);
    EXPECT_EQ(ApplicationOptions().Page.SignMarker.GetImageFile(), seal);
    for (const QString &file : {background, seal}) {
        SCOPED_TRACE(file.toStdString());
        const IGPImage image = GpBitmap::fromFile(file);
        ASSERT_TRUE(image);
        EXPECT_GT(image->getWidth(), 50);
        EXPECT_GT(image->getHeight(), 50);
        QFile shipped(ShippedContent_Folder("image") + QFileInfo(file).fileName());
        QFile copy(ShippedContent_BuildCopy("image") + QFileInfo(file).fileName());
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), shipped.readAll());
    }
    // The background, switched on, makes the page background of the view.
    TrecVyx4ApplicationOptions_Page page = ApplicationOptions().Page;
    page.BkImage.bEnableBkGndImage = true;
    IGPBitmap bitmap;
    Page_CreateBkGndImageBitmap(200, 280, page, bitmap);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->getWidth(), 200);
}

} // namespace
