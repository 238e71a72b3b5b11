/*
 * Checks that font descriptions turn into fonts and back, and that the default set gives a usable
 * font for each usage whatever defaultfont.txt holds. The second test rewrites that file in the
 * program folder for its table entries, loads the defaults and creates a font per usage. The file
 * is shared state on disk, so it is deleted before each entry and after each test.
 */
#include "core/MyUtils.GDIPlus.Font.h"
#include "core/Vyx4.Basic.Common.h"

#include "platform/shell/ProgramFolder.h"

#include "support/GlobalState.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class FontInfoCreateFontTest : public kvtest::GlobalStateTest
{
protected:
    void TearDown() override
    {
        QFile::remove(ProgramFolder() + QStringLiteral("defaultfont.txt"));
        GlobalStateTest::TearDown();
    }
};

void WriteDefaultFontFile(const QString &Text)
{
    QFile f(ProgramFolder() + QStringLiteral("defaultfont.txt"));
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text reaches the file at the latest when f is destroyed on return, before the defaults
    // are loaded.
    f.write(Text.toUtf8());
}

} // namespace

TEST_F(FontInfoCreateFontTest, FontsAndDescriptionsConvertBothWays)
{
    TrecVyx4FontInfo info;
    info.Initialize(QStringLiteral("Arial"), 3.5f, FontStyleItalic);
    IGPFont font = info.CreateFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->unit(), UnitMillimeter);
    EXPECT_EQ(font->size(), 3.5f);
    EXPECT_EQ(font->style(), FontStyleItalic);

    TrecVyx4FontInfo back;
    back.Initialize(font);
    EXPECT_EQ(back.FamilyName, QStringLiteral("Arial"));
    EXPECT_EQ(back.Size, 3.5f);
    EXPECT_EQ(back.Style, FontStyleItalic);

    // A null font resets the description instead of keeping Arial at 3.5.
    back.Initialize(IGPFont());
    EXPECT_TRUE(back.FamilyName.isEmpty());
    EXPECT_EQ(back.Size, 0.0f);

    // An invalid description still gives a font to draw with.
    TrecVyx4FontInfo invalid;
    invalid.SetToInvalid();
    IGPFont fallback = invalid.CreateFont();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(TQvGDIPlusFont::GetFamilyNameFromFont(fallback), QStringLiteral("Arial"));
    EXPECT_EQ(fallback->size(), TQvGDIPlusFont::kFallbackFontSize);
}

TEST_F(FontInfoCreateFontTest, EveryUsageEndsWithAUsableFontWhateverTheDefaultFontFileHolds)
{
    QString twentySix;
    for (int i = 0; i < 26; ++i)
        twentySix += QStringLiteral("Family %1\r\n").arg(i);
    const struct
    {
        const char *what;
        bool write;
        QString text;
    } files[] = {
        {"no file", false, QString()},
        {"empty file", true, QString()},
        {"short file", true, QStringLiteral("Arial\n微软雅黑\n")},
        {"blank and junk lines", true, QStringLiteral("\n   \n\t\x01\x02\n%%%\n")},
        {"26 unknown families", true, twentySix},
        {"more than 26 lines", true, twentySix + twentySix},
    };
    for (const auto &f : files) {
        // Without this the entry with write == false could find a file left by an earlier run.
        QFile::remove(ProgramFolder() + QStringLiteral("defaultfont.txt"));
        if (f.write)
            WriteDefaultFontFile(f.text);
        TrecVyx4FontInfos infos;
        infos.SetToDefault_Init();
        for (int u = fuDefault; u <= fuWaterMark; ++u) {
            IGPFont font = infos.Value[size_t(u)].CreateFont();
            // ASSERT rather than EXPECT, because the next line dereferences the font.
            ASSERT_TRUE(font) << f.what << " usage " << u;
            EXPECT_GT(font->size(), 0.0f) << f.what << " usage " << u;
            float a = 0, d = 0, l = 0, k = 0;
            EXPECT_TRUE(TQvGDIPlusFont::GetFontMetrics(font, a, d, l, k, nullptr)) << f.what << " usage " << u;
            EXPECT_GT(l, 0.0f) << f.what << " usage " << u;
        }
    }
}
