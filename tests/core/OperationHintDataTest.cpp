#include "core/frmOperationHint.Data.h"

#include <gtest/gtest.h>

namespace {

TEST(OperationHintData, ButtonsResultsAndShowModesOfAllKinds)
{
    OperationHint_InitAll();
    const int okKinds[] = {11, 14, 16, 18, 21, 22, 23};
    for (int i = 0; i < OperationHintTypeCount; ++i) {
        const TrecVyx4OperationHintData *d = OperationHint_GetDataPtr(TVyx4OperationHintType(i));
        ASSERT_NE(d, nullptr);
        SCOPED_TRACE(i);
        EXPECT_EQ(d->DefaultShowMode, ohosmAlways);
        EXPECT_EQ(d->DefaultModalResult, i != ofhtCorrectABCText);
        const bool ok = std::find(std::begin(okKinds), std::end(okKinds), i) != std::end(okKinds);
        EXPECT_EQ(d->Buttons, ok ? ohobOK : ohobYesNo);
        EXPECT_FALSE(d->strHint.isEmpty());
        EXPECT_FALSE(d->strHint.contains(QStringLiteral("\\r")));
    }
    EXPECT_EQ(ofhtAfterExtractPart, 30);
    EXPECT_EQ(OperationHint_GetDataPtr(TVyx4OperationHintType(31)), nullptr);
}

TEST(OperationHintData, ExtraTextGoesInsideItsKindsText)
{
    const int withExtra[] = {0, 5, 7, 9, 13, 14, 28, 30};
    for (int i = 0; i < OperationHintTypeCount; ++i) {
        const bool has = std::find(std::begin(withExtra), std::end(withExtra), i) != std::end(withExtra);
        EXPECT_EQ(OperationHint_HasExtraText(TVyx4OperationHintType(i)), has) << i;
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
