// The ".Attachments" section in the score model: which items become attach symbols, where
// they hang, their offsets and the lookups between items and symbols; and the room the
// title block takes above the first line.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "model/CompiledModelTest.h"
#include "model/ModelDocText.h"
#include "support/GeomExpect.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <tuple>

namespace {

class AttachmentsSectionModelTest : public kvtest::CompiledModelTest
{
protected:
    void CompileText(const QString &AText, TVyx4SimpleBuffer::TNotifyEvent AHandler = nullptr)
    {
        CompiledModelTest::CompileText(AText, std::move(AHandler));
        ExpectModelInvariants();
    }
};

// The fixture's items: 0 @1,1 (note 1), 1 @9,1 (past the last measure), 2 @2R (barline
// 9, an opening volta half), 3 @@200 (past the last symbol), 4 @3,2 (note 12, a closing
// half), 5 @1L (barline 0, a line).
TEST_F(AttachmentsSectionModelTest, ItemsThatResolveBecomeSymbolsAndKeepTheirSectionIndexes)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-locations.vyxabc")));
    ASSERT_EQ(Model->Attachments_GetCount(), 6);
    EXPECT_TRUE(Model->BuildStatus().bAttachments);
    // The four items, then the tuplet arc of the voice, which layout makes.
    ASSERT_EQ(Model->Attach_GetCount(), 5);
    EXPECT_TRUE(Model->Attach_IsArc(4));
    struct Expect
    {
        int32_t item;
        int32_t basic;
        float offsetX, offsetY; // digit widths of 2.4 mm and heights of 3.0 mm
    };
    const Expect expected[] = {{0, 1, -2.89f * 2.4f, 0.0f},
                               {2, 9, 0.0f, 1.5f * 3.0f},
                               {4, 12, 1.0f * 2.4f, -1.0f * 3.0f},
                               {5, 0, 0.0f, 0.0f}};
    for (int32_t a = 0; a < 4; ++a) {
        const Expect &e = expected[a];
        const TVyx4Symbol *s = Model->Attach_GetSymbol(a);
        EXPECT_EQ(s->SymbolType(), sbstAttachFangZi) << a;
        EXPECT_TRUE(s->CalcInfo.SymbolABCTextInfo.IsAttachments()) << a;
        EXPECT_EQ(s->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex, e.item) << a;
        EXPECT_EQ(Model->Attach_GetBasicIndex(a), e.basic) << a;
        EXPECT_EQ(Model->Attach_GetBasicIndex2(a), -1) << a;
        EXPECT_TRUE(kvtest::SamePoint(Model->Attach_GetOffset(a), TGPPointF(e.offsetX, e.offsetY))) << a;
        EXPECT_EQ(Model->Attachments_GetAttachIndexFromAttachmentsIndex(e.item), a);
        EXPECT_EQ(Model->Attachments_GetPtr_FromAttachIndex(a), Model->Attachments_GetPtr_FromAttachmentsIndex(e.item));
        // Registered with its basic symbol.
        const auto &listed = Model->Basic_GetSymbol(e.basic)->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray;
        EXPECT_NE(std::find(listed.begin(), listed.end(), a), listed.end()) << a;
    }
    for (int32_t item : {1, 3, 6, -1})
        EXPECT_EQ(Model->Attachments_GetAttachIndexFromAttachmentsIndex(item), -1) << item;
    EXPECT_EQ(Model->Attachments_GetPtr_FromAttachmentsIndex(6), nullptr);
    EXPECT_EQ(Model->Attachments_GetItemPtr_FromAttachIndex(4), nullptr);
    EXPECT_EQ(Model->Attachments_GetItemPtr_FromAttachIndex(-1), nullptr);

    // The item's header and its line in the score text.
    TrecVyx4SectionItem_Attachments_Header header;
    ASSERT_TRUE(Model->GetAttachmentsHeader(2, header));
    EXPECT_EQ(header.ToABCText(), QStringLiteral("FangZi@3,2(1.00,-1.00)"));
    EXPECT_FALSE(Model->GetAttachmentsHeader(7, header));
    EXPECT_EQ(header.aType, satitText);
    const TQvRange r = Model->Attachments_GetABCTextRange(1);
    ASSERT_TRUE(r.IsNonEmpty());
    EXPECT_TRUE(Doc->ABCText().mid(r.StartIndex, r.Length).startsWith(QStringLiteral("FangZi@2R")));
    EXPECT_FALSE(Model->Attachments_GetABCTextRange(9).IsValid());
    EXPECT_TRUE(kvtest::SamePoint(Model->Attachments_GetOffsetCoef(1), TGPPointF(0.0f, 1.5f)));
}

TEST_F(AttachmentsSectionModelTest, LookupsByBasicIndexAndVoltaHalves)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-locations.vyxabc")));
    std::vector<int32_t> got;
    Model->GetAttachIndexArray(1, got);
    EXPECT_EQ(got, std::vector<int32_t>({0}));
    Model->GetAttachIndexArray(-999, got);
    EXPECT_EQ(got, std::vector<int32_t>({0, 1, 2, 3, 4})); // the four items and the voice's tuplet arc
    Model->GetAttachIndexArray(-1, got);
    EXPECT_TRUE(got.empty());
    Model->GetAttachIndexArray(2, got);
    EXPECT_TRUE(got.empty());

    Model->GetAttachFangZiArray_StartsWith(9, got);
    EXPECT_EQ(got, std::vector<int32_t>({1}));
    Model->GetAttachFangZiArray_EndsWith(9, got);
    EXPECT_TRUE(got.empty());
    Model->GetAttachFangZiArray_EndsWith(12, got);
    EXPECT_EQ(got, std::vector<int32_t>({2}));
    Model->GetAttachFangZiArray_StartsWith(1, got); // a whole volta is no half
    EXPECT_TRUE(got.empty());

    bool vert = true;
    EXPECT_TRUE(Model->Attachments_IsLineSymbol(Model->Attach_GetSymbol(0), vert));
    EXPECT_FALSE(vert);
    EXPECT_FALSE(Model->Attachments_IsLineSymbol(Model->Basic_GetSymbol(1), vert));
    EXPECT_FALSE(Model->Attachments_IsLineSymbol(nullptr, vert));
}

TEST_F(AttachmentsSectionModelTest, WhereANewVoltaHalfHangs)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 | 3 4 $ $ 5");
    CompileText(doc.ToText());
    // Without lines nothing hangs anywhere (the line breaking made them; set aside).
    Model->LineInfoArray.clear();
    EXPECT_EQ(Model->GetAttachToFromBasicIndex_ForAddAttachFangZi(1, true), -1);
    // Lines set by hand: 0 .. 5 with its Return, the Return 6 alone, then 7.
    TrecVyx4LineInfoItem line;
    line.BasicIndexRange = TQvRange::Create2(0, 5);
    line.MeasureIndexRange = TQvRange::Create2(0, 1);
    Model->LineInfoArray.push_back(line);
    line.BasicIndexRange = TQvRange::Create(6, 1);
    line.MeasureIndexRange = TQvRange::Invalid();
    Model->LineInfoArray.push_back(line);
    line.BasicIndexRange = TQvRange::Create(7, 1);
    line.MeasureIndexRange = TQvRange::Create(2, 1);
    Model->LineInfoArray.push_back(line);
    struct Case
    {
        int32_t from;
        bool right;
        int32_t expected;
    };
    for (const Case c : {Case{0, true, 2}, Case{3, true, 4}, Case{4, true, 4}, Case{4, false, 2}, Case{1, false, 0},
                         Case{2, false, 2}, Case{6, true, -1}, Case{6, false, -1}, Case{7, true, 7},
                         Case{7, false, 7}, Case{-1, true, -1}, Case{8, false, -1}})
        EXPECT_EQ(Model->GetAttachToFromBasicIndex_ForAddAttachFangZi(c.from, c.right), c.expected)
            << c.from << (c.right ? " closing" : " opening");
}

TEST_F(AttachmentsSectionModelTest, TheOffsetIsKeptInDigitSizes)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-locations.vyxabc")));
    TrecVyx4SectionItem_Attachments volta;
    volta.Header.SetToDefaultForFangZi();
    volta.Header.OffsetCoef = TGPPointF(1.0f, 2.0f);
    volta.FangZi.SetToDefault(afztFangZi, lscsFull, false);
    TrecVyx4AttachBufferItem item;
    Model->InitAttachBufferItemFromSectionItem(item, 5, volta);
    EXPECT_EQ(item.SourceIndex, 5);
    EXPECT_EQ(item.SourceIndex2, -1);
    EXPECT_TRUE(kvtest::SamePoint(item.AttachOffset, TGPPointF(2.4f, 6.0f)));
    ASSERT_NE(item.Symbol, nullptr);
    EXPECT_EQ(item.Symbol->SymbolType(), sbstAttachFangZi);
    EXPECT_GT(item.Symbol->Bounds().Width, 0.0f); // updated
}

// Every kind of item becomes a symbol of its own kind, hung on its note and drawn.
TEST_F(AttachmentsSectionModelTest, EveryItemKindMakesItsSymbol)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | 5 6 7 1 |");
    const struct
    {
        const char *Item;
        TVyx4SymbolType Kind;
    } cases[] = {
        {"Text@1,1(-2.50,0.00) = AttachText1, abc, {}, [], $FF000000, True, False", sbstAttachText},
        {"FangZi@1,1(-2.89,0.00) = Full, 20, 1.", sbstAttachFangZi},
        {"Arc@1,2(-1.60,0.00) = Full, 0, 10.00, 0.00, 3, True, 1, True", sbstAttachArc},
        {"Dynamic@1,3(-2.50,0.50) = 15.00, False, False, False, $FF000000, True", sbstAttachDynamic},
        {"Often@1,4(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True", sbstAttachOften},
        {"Extend@2,1(-2.50,0.00) = {{\\xf00c}}", sbstAttachExtend},
        {"Branch@2,2(-2.70,0.00) = True, 3, 8, 2, {1 {21}2 | 3}, {W1: a b}, {0.50, 0.80}, [lr], true, "
         "SubStyleZip, LyricPrefix, $80FF0000, False",
         sbstAttachBranch},
        {"Brace@2,3(-0.50,-1.50) = ZhiKuoHao, Right, 15.0, []", sbstAttachBrace},
    };
    for (const auto &c : cases)
        doc.Attachments << QString::fromUtf8(c.Item);
    CompileText(doc.ToText());
    ASSERT_EQ(Model->Attachments_GetCount(), int32_t(std::size(cases)));
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i) {
        const int32_t attach = Model->Attachments_GetAttachIndexFromAttachmentsIndex(i);
        ASSERT_GE(attach, 0) << cases[i].Item;
        TVyx4Symbol *symbol = Model->Attach_GetSymbol(attach);
        ASSERT_NE(symbol, nullptr) << cases[i].Item;
        EXPECT_EQ(symbol->SymbolType(), cases[i].Kind) << cases[i].Item;
        EXPECT_FALSE(symbol->Bounds().IsEmptyArea()) << cases[i].Item;
    }
}

TEST_F(AttachmentsSectionModelTest, AScoreWithoutVoiceMakesNoAttachSymbol)
{
    kvtest::ModelDocText doc;
    doc.Attachments << QStringLiteral("FangZi@1,1(-2.89,0.00) = Full, 20, 1.");
    CompileText(doc.ToText());
    EXPECT_EQ(Model->Attachments_GetCount(), 1);
    EXPECT_EQ(Model->Attach_GetCount(), 0);
    EXPECT_EQ(Model->Attachments_GetAttachIndexFromAttachmentsIndex(0), -1);
}

TEST_F(AttachmentsSectionModelTest, TheTitleBlockRoomAboveTheFirstLine)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 | 3");
    // No title and no fixed height: the first line may start at the top margin.
    CompileText(doc.ToText());
    EXPECT_FALSE(Model->bWithTitleBlock);
    EXPECT_NEAR(Model->FirstLineTop_Min, 20.0f, 1e-4f);

    // A fixed height reserves itself and the title gap even with an empty title section.
    for (float h : {15.0f, 40.5f}) {
        CompileText(doc.ToText(), [h](TVyx4SimpleBuffer *) { DocOptions().TitleBlock_HeightForLayout = h; });
        EXPECT_FALSE(Model->bWithTitleBlock);
        EXPECT_NEAR(Model->FirstLineTop_Min, 20.0f + h + 3.0f, 1e-4f) << h;
    }

    // With a title: its bottom and the title gap.
    doc.Title << QStringLiteral("Title = 小曲") << QStringLiteral("KeyAndMeters = {1=D,3/4}");
    CompileText(doc.ToText());
    ASSERT_TRUE(Model->bWithTitleBlock);
    EXPECT_GT(Model->TitleBlockBounds.GetBottom(), 20.0f);
    EXPECT_NEAR(Model->FirstLineTop_Min, Model->TitleBlockBounds.GetBottom() + 3.0f, 1e-4f);
    EXPECT_FALSE(Model->TitleBlockPathes.empty());
    EXPECT_EQ(Model->TitleItemsBoundsArray.size(), size_t(Vyx4SectionTitleTextCount));
    // A fixed height wins over the title's own.
    CompileText(doc.ToText(), [](TVyx4SimpleBuffer *) { DocOptions().TitleBlock_HeightForLayout = 5.0f; });
    EXPECT_TRUE(Model->bWithTitleBlock);
    EXPECT_NEAR(Model->FirstLineTop_Min, 20.0f + 5.0f + 3.0f, 1e-4f);
    doc.Title.clear();

    // The margin and the gap follow the options.
    CompileText(doc.ToText(), [](TVyx4SimpleBuffer *) {
        DocOptions().Param_Paper.MarginTop = 12.0f;
        DocOptions().Param_VertSpacing.GapCoef_TitleBlock_Score = 2.0f;
        DocOptions().TitleBlock_HeightForLayout = 10.0f;
    });
    EXPECT_NEAR(Model->FirstLineTop_Min, 12.0f + 10.0f + 6.0f, 1e-4f);
}

// The model dump tool prints each attach symbol's item, the accompaniment ranges and the
// songs with their starting values.
TEST_F(AttachmentsSectionModelTest, TheDumpToolPrintsItemsAccompanimentRangesAndSongs)
{
    const kvtest::ToolJsonResult d = kvtest::RunJsonTool(QStringLiteral("kv-model-dump"),
                                                         {kvtest::FixturePath(QStringLiteral("model-locations.vyxabc"))});
    ASSERT_EQ(d.ExitCode, 0);
    const QJsonObject built = d.Root[QStringLiteral("built")].toObject();
    EXPECT_TRUE(built[QStringLiteral("attachments")].toBool());
    EXPECT_TRUE(built[QStringLiteral("accompRanges")].toBool());
    const QJsonArray items = d.Root[QStringLiteral("attachSymbols")].toObject()[QStringLiteral("items")].toArray();
    ASSERT_EQ(items.size(), 5); // the four items and the voice's tuplet arc
    EXPECT_EQ(items[4].toObject()[QStringLiteral("kind")].toString(), QStringLiteral("Arc"));
    EXPECT_EQ(items[4].toObject()[QStringLiteral("attachmentsItem")].toInt(), -1);
    const int expectedItem[] = {0, 2, 4, 5};
    const int expectedBasic[] = {1, 9, 12, 0};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject o = items[i].toObject();
        EXPECT_EQ(o[QStringLiteral("kind")].toString(), QStringLiteral("AttachFangZi"));
        EXPECT_EQ(o[QStringLiteral("attachmentsItem")].toInt(), expectedItem[i]);
        EXPECT_EQ(o[QStringLiteral("basicIndex")].toInt(), expectedBasic[i]);
    }
    EXPECT_EQ(d.Root[QStringLiteral("accompRanges")].toArray(), QJsonArray({QJsonArray{16, 4}}));
    const QJsonArray songs = d.Root[QStringLiteral("songs")].toArray();
    ASSERT_EQ(songs.size(), 2);
    EXPECT_EQ(songs[0].toObject()[QStringLiteral("basicRange")].toArray(), QJsonArray({0, 27}));
    EXPECT_EQ(songs[1].toObject()[QStringLiteral("measureRange")].toArray(), QJsonArray({5, 2}));
    EXPECT_EQ(songs[1].toObject()[QStringLiteral("meter")].toString(), QStringLiteral("4/4"));
    EXPECT_EQ(songs[1].toObject()[QStringLiteral("tempo")].toInt(), 120);
}


// ---------------------------------------------------------------------------------
// Attach texts built again: chord names, bar numbers and texts are kept between compiles

// What a built attach text shows: its box and every path of its outline.
QStringList AttachTextOutlines(const TVyx4SimpleBuffer &AModel)
{
    QStringList out;
    for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a) {
        TVyx4Symbol *s = AModel.Attach_GetSymbol(a);
        if (s->SymbolType() != sbstAttachText)
            continue;
        const TGPRectF b = s->Bounds();
        QString line = QStringLiteral("%1: %2 %3 %4 %5 |").arg(a).arg(b.X).arg(b.Y).arg(b.Width).arg(b.Height);
        TVyx4SymbolPathItems items;
        s->GetSymbolPathes(items);
        for (const TrecVyx4SymbolPathItem &item : items) {
            const TGPRectF p = item.APath ? item.APath->getBounds() : TGPRectF();
            line += QStringLiteral(" %1/%2 %3 %4 %5 %6")
                        .arg(int(item.AType))
                        .arg(item.APath ? item.APath->pointCount() : -1)
                        .arg(p.X)
                        .arg(p.Y)
                        .arg(p.Width)
                        .arg(p.Height);
        }
        out << line;
    }
    return out;
}

TEST_F(AttachmentsSectionModelTest, AttachTextsBuiltAgainAreTheTextsBuiltAfresh)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | 2' - - - | $");
    doc.Attachments = {
        QStringLiteral("Text@1,1(0.00,-3.20) = AttachText1, {cnn:C}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@1,3(0.00,-3.20) = AttachText1, {cnn:Am7}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@2,1(0.00,-3.20) = AttachText1, {cnn:[frame1]G[o2]}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@1,1(-1.00,-5.00) = AttachText2, {bny:1,1}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@2,1(-1.00,-5.00) = AttachText2, {bny:05,13}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@3,1(-1.00,-5.00) = AttachText2, {bny:9,7}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@2,2(0.00,-6.50) = AttachText1, 稍慢  深情地, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@3,1(0.00,-6.50) = AttachText1, 渐快, {1.50, 0.80, True, False, Rotate90}, [], $FF000000, True, False"),
        QStringLiteral("Text@2,3(0.00,2.00) = AttachText3, {3}{bny:2,1}, {}, [], $FF000000, True, False"),
    };
    const QString text = doc.ToText();

    // Built afresh: the music font's caches cleared first.
    MusicFont().CachedTextPathArray_ClearAll();
    MusicFont().CachedCoreCharPathArray_Clear();
    CompileText(text);
    const QStringList fresh = AttachTextOutlines(*Model);
    ASSERT_EQ(fresh.size(), 9);
    // Built again, twice: the same outlines.
    for (int round = 0; round < 2; ++round) {
        CompileText(text);
        EXPECT_EQ(AttachTextOutlines(*Model), fresh) << round;
    }

    // Another font for the texts: the plain texts change, though their text did not.
    QString bigger = text;
    bigger.replace(QStringLiteral(".Fonts\r\n"), QStringLiteral(".Fonts\r\nAttachText1 = 宋体, 9.00\r\n"));
    CompileText(bigger);
    const QStringList other = AttachTextOutlines(*Model);
    ASSERT_EQ(other.size(), fresh.size());
    EXPECT_NE(other[6], fresh[6]);
    EXPECT_NE(other[7], fresh[7]);
    // The bar numbers' usage kept its font.
    EXPECT_EQ(other[3], fresh[3]);
    // A larger digit: the chord names grow.
    CompileText(text, [](TVyx4SimpleBuffer *) { DocOptions().Param_MainDigit.Height *= 1.5f; });
    const QStringList grown = AttachTextOutlines(*Model);
    ASSERT_EQ(grown.size(), fresh.size());
    EXPECT_NE(grown[0], fresh[0]);
    // And back: the first outlines again.
    CompileText(text);
    EXPECT_EQ(AttachTextOutlines(*Model), fresh);
}

// The box the layout measures comes from the kept texts too: it must be the box the record
// measures uncached, and a change of the music font, with its caches cleared as a change
// of font clears them, must reach the chord names although their text did not change.
TEST_F(AttachmentsSectionModelTest, ChordNamesMeasuredFromKeptTextsFollowTheMusicFont)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | $");
    doc.Attachments = {
        QStringLiteral("Text@1,1(0.00,-3.20) = AttachText1, {cnn:C}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@1,3(0.00,-3.20) = AttachText1, {cnn:Am7}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@2,1(0.00,-3.20) = AttachText1, {cnn:[frame1]G[o2]}, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@2,3(0.00,-3.20) = AttachText1, {cnn:F#m7[b5,9]}, {}, [], $FF000000, True, False"),
    };
    const QString text = doc.ToText();
    // Each chord name's box from the model against the box its record measures afresh.
    const auto expectMeasuredAsFresh = [this](const char *AWhen) {
        int32_t chords = 0;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a) {
            auto *s = dynamic_cast<TVyx4SymbolAttachText *>(Model->Attach_GetSymbol(a));
            QString name;
            if (!s || !s->IsChordName(name))
                continue;
            ++chords;
            TGPRectF fresh;
            s->SymbolRecPtr()->GetBounds(fresh);
            const TGPRectF kept = s->Bounds();
            EXPECT_EQ(std::tie(kept.X, kept.Y, kept.Width, kept.Height),
                      std::tie(fresh.X, fresh.Y, fresh.Width, fresh.Height))
                << AWhen << ": " << name.toStdString();
        }
        EXPECT_EQ(chords, 4) << AWhen;
    };

    MusicFont().CachedTextPathArray_ClearAll();
    MusicFont().CachedCoreCharPathArray_Clear();
    CompileText(text);
    const QStringList first = AttachTextOutlines(*Model);
    expectMeasuredAsFresh("first compile");
    CompileText(text);
    expectMeasuredAsFresh("compiled again");
    EXPECT_EQ(AttachTextOutlines(*Model), first);

    // The music font's usage given a text face, the caches cleared: new chord outlines.
    const TrecVyx4CachedFontInfoItem core = *MusicFont().GetCoreFont_FontInfoPtr();
    ASSERT_TRUE(core.IsAssigned());
    MusicFont().FontInfoArray_Set(fuCore, QStringLiteral("Arial"), core.Font->size(), FontStyleRegular);
    MusicFont().CachedTextPathArray_ClearAll();
    MusicFont().CachedCoreCharPathArray_Clear();
    CompileText(text);
    const QStringList other = AttachTextOutlines(*Model);
    expectMeasuredAsFresh("other face");
    ASSERT_EQ(other.size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        EXPECT_NE(other[i], first[i]) << i;

    // The music font back: the first outlines again.
    MusicFont().FontInfoArray_Set(fuCore, core.Font, core.FamilyName_Init);
    MusicFont().CachedTextPathArray_ClearAll();
    MusicFont().CachedCoreCharPathArray_Clear();
    CompileText(text);
    expectMeasuredAsFresh("music font back");
    EXPECT_EQ(AttachTextOutlines(*Model), first);
}

} // namespace
