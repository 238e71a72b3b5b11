// A tune typed from scratch has a title block without line positions of its own; chord
// names over the first line stand above the notes' own box. Opened as a user opens it,
// every chord name stands clear of every item of the title block (the tempo on the left,
// the key and meter on the right), and the first line keeps the title block's gap.
#include "MainWindowFixture.h"

#include "notation/Vyx4.Symbol.Common.Symbol.h"

namespace {

using kvtest::MainWindowDoc;
using kvtest::MainWindowTest;

class FirstLineUnderTitleTest : public MainWindowTest
{
};

QString FirstLineUnder_Doc(float AOffsetY)
{
    QString doc = kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("3 6 6 7 | 1' 7 6 - | 3 6 6 7 | 1' 2' 3' - |")), QStringLiteral(".Title"),
        {QStringLiteral("Title = 小曲"), QStringLiteral("KeyAndMeters = {1=C,4/4}"),
         QStringLiteral("Expression = {J=142}")});
    QStringList chords;
    const char *const names[] = {"Em", "Am", "C", "D"};
    for (int m = 1; m <= 4; ++m)
        chords << QStringLiteral("Text@%1,1(0.00,%2) = AttachText1, {cnn:%3}, {}, [], $FF000000, True, False")
                      .arg(m)
                      .arg(double(AOffsetY), 0, 'f', 2)
                      .arg(QString::fromLatin1(names[m - 1]));
    return kvtest::WithSectionLines(doc, QStringLiteral(".Attachments"), chords);
}

TEST_F(FirstLineUnderTitleTest, ChordNamesOverTheFirstLineStandClearOfTheTitleBlock)
{
    for (const float offset : {-3.2f, -5.0f, -8.0f}) {
        SCOPED_TRACE(offset);
        Load(FirstLineUnder_Doc(offset));
        ASSERT_TRUE(Model().bWithTitleBlock);
        ASSERT_GT(Model().Attach_GetCount(), 0);
        std::vector<TGPRectF> items;
        for (const TGPRectF &r : Model().TitleItemsBoundsArray)
            if (!r.IsEmptyArea())
                items.push_back(r);
        ASSERT_GE(items.size(), 3u) << "title, key and meter, tempo";
        int chords = 0;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a) {
            if (Model().GetLineIndexFromAttachIndex(a) != 0)
                continue;
            ++chords;
            const TGPRectF ink = Model().Attach_GetSymbol(a)->BlackBoxWithPos();
            for (const TGPRectF &item : items)
                EXPECT_FALSE(ink.IntersectsWith(item))
                    << "a chord name at " << ink.X << "," << ink.Y << " over the title item at " << item.X << ","
                    << item.Y << " " << item.Width << "x" << item.Height;
        }
        EXPECT_GE(chords, 1);
    }
}

// Without chord names the first line stands where it stood: the title block's gap below
// its notes.
TEST_F(FirstLineUnderTitleTest, AFirstLineWithoutAttachmentsStaysWhereItWas)
{
    Load(kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("3 6 6 7 | 1' 7 6 - |")), QStringLiteral(".Title"),
                                  {QStringLiteral("Title = 小曲"), QStringLiteral("KeyAndMeters = {1=C,4/4}")}));
    const TrecVyx4LineInfoItem &line = Model().LineInfoArray[0];
    EXPECT_NEAR(line.Bounds.Layout.Y, Model().FirstLineTop_Min, 0.01f);
}

} // namespace
