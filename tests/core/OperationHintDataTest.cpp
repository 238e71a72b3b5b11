#include "core/OperationHint.Data.h"

#include <gtest/gtest.h>

namespace {

// What every kind's entry holds; which kinds ask yes/no and which take an extra text is
// the table's business and is not copied here.
TEST(OperationHintData, EveryKindHasAHintShownByDefault)
{
    OperationHint_InitAll();
    for (int i = 0; i < OperationHintTypeCount; ++i) {
        const TrecVyx4OperationHintData *d = OperationHint_GetDataPtr(TVyx4OperationHintType(i));
        ASSERT_NE(d, nullptr);
        SCOPED_TRACE(i);
        EXPECT_EQ(d->DefaultShowMode, ohosmAlways);
        EXPECT_TRUE(d->Buttons == ohobOK || d->Buttons == ohobYesNo);
        EXPECT_FALSE(d->strHint.isEmpty());
        EXPECT_FALSE(d->strHint.contains(QStringLiteral("\\r"))); // line breaks are real, not escapes
    }
    // Correcting the score text is the one question whose default answer is no.
    EXPECT_FALSE(OperationHint_GetDataPtr(ofhtCorrectABCText)->DefaultModalResult);
    EXPECT_EQ(OperationHint_GetDataPtr(TVyx4OperationHintType(OperationHintTypeCount)), nullptr);
}

TEST(OperationHintData, ExtraTextGoesInsideItsKindsText)
{
    // Every kind that takes an extra text shows it; the others keep their text.
    for (int i = 0; i < OperationHintTypeCount; ++i) {
        const TVyx4OperationHintType t = TVyx4OperationHintType(i);
        OperationHint_InitAll();
        const QString before = OperationHint_GetDataPtr(t)->strHint;
        OperationHint_SetData(t, QStringLiteral("@extra@"));
        const QString after = OperationHint_GetDataPtr(t)->strHint;
        if (OperationHint_HasExtraText(t))
            EXPECT_TRUE(after.contains(QStringLiteral("@extra@"))) << i;
        else
            EXPECT_EQ(after, before) << i;
    }

    OperationHint_SetData(ofhtAfterExtractPart, QStringLiteral("2"));
    EXPECT_EQ(OperationHint_GetDataPtr(ofhtAfterExtractPart)->strHint,
              QStringLiteral("操作完成. 提取的是第2声部.\r\n\r\n强烈建议下一步赶紧改名另存此文档.\r\n\r\n是否现在就进行另存操作？"));
    OperationHint_SetData(ofhtChineseCharEntered, QStringLiteral("我"));
    EXPECT_TRUE(OperationHint_GetDataPtr(ofhtChineseCharEntered)->strHint.startsWith(QStringLiteral("发现您刚刚输入了字符\"我\"。您想做什么？\r\n")));
    // A kind without an extra text ignores one.
    OperationHint_SetData(ofhtInsertReturnAfterNote, QStringLiteral("x"));
    EXPECT_EQ(OperationHint_GetDataPtr(ofhtInsertReturnAfterNote)->strHint,
              QStringLiteral("在此处插入回车将会把一个小节从中间断开。\r\n\r\n是否继续？"));

    OperationHint_InitAll();
    EXPECT_TRUE(OperationHint_GetDataPtr(ofhtAfterExtractPart)->strHint.startsWith(QStringLiteral("操作完成. 提取的是第声部.")));
}

TEST(OperationHintData, BulkShowModesAndStoredOrdinals)
{
    TVyx4OperationHintShowModeArray modes;
    OperationHint_SetAllShowModes(modes, ohosmNever);
    for (auto m : modes)
        EXPECT_EQ(m, ohosmNever);
    OperationHint_SetAllShowModesToDefault(modes);
    for (auto m : modes)
        EXPECT_EQ(m, ohosmAlways);

    TVyx4OperationHintOption_ShowMode mode = ohosmOnce;
    EXPECT_TRUE(OperationHint_ShowModeFromOrdinal(2, mode));
    EXPECT_EQ(mode, ohosmNever);
    EXPECT_FALSE(OperationHint_ShowModeFromOrdinal(3, mode));
    EXPECT_FALSE(OperationHint_ShowModeFromOrdinal(-1, mode));
    EXPECT_EQ(mode, ohosmNever);
    TVyx4OperationHintType type = ofhtPrint_Before;
    EXPECT_FALSE(OperationHint_TypeFromOrdinal(31, type));
    EXPECT_TRUE(OperationHint_TypeFromOrdinal(28, type));
    EXPECT_EQ(type, ofhtCorrectABCText);
}

} // namespace
