// Attachments items of the text, often-used, extend, brace, arc and hairpin kinds: every
// kind read and written back through the item frame, the readers' defaults and
// failures, and the texts that must survive the item line (commas, comment openers,
// numbers taken for positions).
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;
using kvtest::U;

class AttachmentsItemsTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }

    // The item of a line, or a failure.
    static ::testing::AssertionResult Read(const QString &ALine, TrecVyx4SectiontItemWithParseInfo_Attachments &AItem)
    {
        int32_t end = -1;
        if (!ABC_ParseAttachmentsItem(ALine, All(ALine), AItem, end))
            return ::testing::AssertionFailure() << "does not read: " << ALine.toStdString();
        return ::testing::AssertionSuccess();
    }
};

// Values split and trimmed as the item frame does.
TArrayOfTQvRange ItemValues(const QString &AText) { return ABC_SplitRange(AText, All(AText), u',', true, true); }

// A text near its record's capacity (1000 characters for a text item, 300 for a volta
// bracket's) whose written form would outgrow the record: the item written and read again
// must write the same line, or each copy pasted or item moved cuts off more of the text.
TEST_F(AttachmentsItemsTest, ATextAtItsRecordsCapacityWritesAndReadsBackTheSame)
{
    const QString a995(995, u'a'), a295(295, u'a');
    const struct
    {
        QString line;
        QString kept; // the record's text
    } rows[] = {
        // A brace group the capacity cuts in two: its commas would be read as ending the value.
        {U("Text@1,1(22.50,0.00) = AttachText1, ") + a995 + U("{b,c,d}, {}, [], $FF000000, True, False"), a995},
        // An unmatched "{" swallows the rest of the line as the text; written back, it is escaped.
        {U("Text@1,1(22.50,0.00) = AttachText1, ") + a995 + U("x{b"), a995 + U("x")},
        // A blank left at the cut.
        {U("Text@1,1(22.50,0.00) = AttachText1, ") + a995 + U("bcde fg"), a995 + U("bcde")},
        {U("FangZi@1,1(-2.89,0.00) = Full, 30.00, ") + a295 + U("{b,c,d}, False, True"), a295},
        {U("FangZi@1,1(-2.89,0.00) = Full, 30.00, ") + a295 + U("bcde fg, False, True"), a295 + U("bcde")},
    };
    for (const auto &r : rows) {
        TrecVyx4SectiontItemWithParseInfo_Attachments first, second;
        ASSERT_TRUE(Read(r.line, first));
        const QString kept =
            first.Value.IsText() ? first.Value.Text.GetABCText() : first.Value.FangZi.GetText();
        EXPECT_EQ(kept, r.kept) << r.line.toStdString();
        const QString written = first.Value.ToABCText();
        ASSERT_TRUE(Read(written, second));
        EXPECT_EQ(second.Value.ToABCText(), written) << r.line.toStdString();
    }
}

TEST_F(AttachmentsItemsTest, EveryKindReadsAndWritesBackUnchanged)
{
    const char *lines[] = {
        "Text@2,1(-2.50,0.00) = AttachText1, abc, {}, [], $FF000000, True, False",
        "Text@1,1(-2.50,0.00) = PartName, {rct:6.0,3.0,False,False}, {1.50, 2.00}, [UD], $FFFF0000, False, True",
        "Text@1,1(-2.50,0.00) = AttachText2, {wlh:10.0}, {1.00, 1.00, False, False, Rotate90}, [L], $FF000000, "
        "True, False",
        "Text@1,1(-2.50,0.00) = AttachText1, a\\x002cb\\x002f/c, {}, [], $FF000000, True, False",
        "FangZi@1,1(-2.89,0.00) = Full, 30.00, 1., False, True",
        "Arc@1,1(-1.60,0.00) = Full, 0, 10.00, 0.00, 3, True, 1, True",
        "Arc||/(-1.60,0.00) = Left, 2, 10.00, 5.00, 0, False, 0, False",
        "Dynamic@3,2(-2.50,0.50) = 15.00, False, False, False, $FF000000, True",
        "Dynamic@1,1(-2.50,0.50) = 20.50, True, True, True, $FFFF0000, False",
        "Often@1,1(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True",
        "Often@1,1(-1.00,0.20) = YuanKuoHao-Left, {1.30, 1.00}, [UD], $FF00FF00, False",
        "Often@1,1(0.00,1.80) = Segno23, {}, [R], $FF000000, True",
        "Extend@1,1(-2.50,0.00) = {{\\xf00c}}",
        "Extend@1,1(-2.50,0.00) = {{1.50, 2.00, \\x0041}, {\\x0042, 2.00, 2.00}}, {0.50, 0.50}",
        "Extend@1,1(-2.50,0.00) = {{\\xf0d4}}, {}, [UD], $FF0000FF, False",
        "Extend@1,1(-2.50,0.00) = {{0.00, 0.00, 5}}",
        "Brace@1,1(-0.50,-1.50) = ZhiKuoHao, Right, 15.0, []",
        "Brace@1,1(-0.50,-1.50) = HuaKuoHao3_Hide, Up, 20.5, [UD], 3.500000",
    };
    for (const char *l : lines) {
        const QString line = U(l);
        TrecVyx4SectiontItemWithParseInfo_Attachments item;
        ASSERT_TRUE(Read(line, item));
        EXPECT_EQ(item.Value.ToABCText(), line);
    }
    // The frame keeps every kind in the parsed document.
    QString doc = QStringLiteral(".Attachments\r");
    for (const char *l : lines)
        doc += U(l) + u'\r';
    TVyx4ABCBuffer b(doc);
    EXPECT_EQ(b.Section_Attachments.GetCount(), int32_t(std::size(lines)));
}

// An attached text item written into a document reads back as the same characters with
// the default values after them, and writes back as the same line.
void ExpectTextItemReadsBack(const TrecVyx4SectionItem_Attachments &AItem, const char *AWhat)
{
    const QString line = AItem.ToABCText();
    // Inside a document, where comments are cut before items are read.
    TVyx4ABCBuffer b(QStringLiteral(".Attachments\r") + line + u'\r');
    ASSERT_EQ(b.Section_Attachments.GetCount(), 1) << line.toStdString();
    const TrecVyx4SectionItem_Attachments &back = b.Section_Attachments.Buffer[0].Value;
    EXPECT_EQ(ABC_UnescapeText(back.Text.GetABCText()), ABC_UnescapeText(AItem.Text.GetABCText()))
        << AWhat << " as " << line.toStdString();
    EXPECT_TRUE(back.Text.Transform.IsDefault()) << AWhat;
    EXPECT_TRUE(back.Text.bAutoColor) << AWhat;
    EXPECT_EQ(AItem.ToABCText(), line);
    TrecVyx4SectionItem_Attachments again = back;
    EXPECT_EQ(again.ToABCText(), line) << AWhat;
}

TEST_F(AttachmentsItemsTest, TextsWithCommasAndCommentOpenersReadBackWhole)
{
    // Plain texts of every awkward kind, and coded elements that must stay as written.
    const char *texts[] = {"a,b",         "x//y",  "/*z*/", "1, 2, 3",    " lead and trail ", "{rct:5,3,true}",
                           "{bny:1,2},b", "{open", "c:\\d", "line\rbreak"};
    for (const char *t : texts) {
        TrecVyx4SectionItem_Attachments item;
        item.SetToDefaultForText();
        item.Text.SetABCTextFromRealText(U(t));
        ExpectTextItemReadsBack(item, t);
    }
    // Texts in the notation itself, with the escapes a user types: each escape is written as
    // one piece (an escaped comma "\," once came back with its backslash as a character).
    const char *notated[] = {"D\\,2",   "a\\,b,c", "\\,",   "end\\,", "{x\\,y}",
                             "\\x002c\\n", "a\\\\,b", "\\s\\t", "1\\40x"};
    for (const char *t : notated) {
        TrecVyx4SectionItem_Attachments item;
        item.SetToDefaultForText();
        item.Text.SetABCText(U(t));
        ExpectTextItemReadsBack(item, t);
    }
    // A coded element keeps its commas and reads as the same element.
    TrecVyx4SymbolAttachText rect;
    rect.SetToDefault();
    rect.SetABCText(QStringLiteral("{rct:5,3,true}"));
    EXPECT_TRUE(rect.ToABCText().contains(QStringLiteral(", {rct:5,3,true}, ")));
}

TEST_F(AttachmentsItemsTest, TextItemValues)
{
    TrecVyx4ABCParseInfo_AttachText info;
    int32_t end = -1;
    QString s = U("AttachText2, abc");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Text(s, ItemValues(s), info, end));
    EXPECT_EQ(end, s.size() - 1);
    EXPECT_EQ(info.Header.aType, pitSectionItem_Attachments_Text);
    EXPECT_EQ(info.Value.FontUsage, fuAttachText2);
    EXPECT_EQ(info.Value.GetABCText(), QStringLiteral("abc"));
    EXPECT_TRUE(info.Value.Transform.IsDefault());
    EXPECT_EQ(info.Value.Ocupy, 0);
    EXPECT_TRUE(info.Value.bAutoColor);
    EXPECT_FALSE(info.Value.bHide);

    s = U("AttachText2, abc, {}, [], $FF0000FF");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Text(s, ItemValues(s), info, end));
    EXPECT_FALSE(info.Value.bAutoColor);
    EXPECT_EQ(info.Value.Color, 0xFF0000FFu);
    s += QStringLiteral(", True");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Text(s, ItemValues(s), info, end));
    EXPECT_TRUE(info.Value.bAutoColor);

    // Values that do not read keep their defaults.
    s = U("Lyric, abc, {x}, [Q], red, maybe, 1");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Text(s, ItemValues(s), info, end));
    EXPECT_EQ(info.Value.Ocupy, 0);
    EXPECT_EQ(info.Value.Color, ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    EXPECT_TRUE(info.Value.bHide);
    EXPECT_EQ(end, s.size() - 1);

    for (const char *bad : {"abc", "NoSuchUsage, abc", "AttachText2"}) {
        s = U(bad);
        EXPECT_FALSE(ABC_ParseAttachmentsItem_Text(s, ItemValues(s), info, end)) << bad;
        EXPECT_EQ(end, -1);
        EXPECT_EQ(info.Header.aType, pitInvalid);
    }
}

TEST_F(AttachmentsItemsTest, OftenExtendAndBraceValues)
{
    int32_t end = -1;
    TrecVyx4ABCParseInfo_AttachOften often;
    QString s = U("HuanQi");
    EXPECT_FALSE(ABC_ParseAttachmentsItem_Often(s, ItemValues(s), often, end));
    s = U("HuanQi, {}");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Often(s, ItemValues(s), often, end));
    EXPECT_EQ(often.Value.ItemType, agitoHuanQi);
    // The longest name wins, any case: "ds12" before "DS1".
    s = U("ds12, {2, 1}");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Often(s, ItemValues(s), often, end));
    EXPECT_EQ(often.Value.ItemType, agitoRepeat_DS12);
    EXPECT_FLOAT_EQ(often.Value.Transform.Sx, 2.0f);
    s = U("Nothing, {}");
    EXPECT_FALSE(ABC_ParseAttachmentsItem_Often(s, ItemValues(s), often, end));

    TrecVyx4ABCParseInfo_AttachExtend extend;
    s = U("{{\\xf00c}}, {}, [UD]");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Extend(s, ItemValues(s), extend, end));
    EXPECT_EQ(extend.Header.aType, pitSectionItem_Attachments_Lyric);
    EXPECT_EQ(extend.Value.Ocupy, OcupySet(atotUp) | OcupySet(atotDown));
    // Data that the record cannot keep whole (a NUL ends its text) is no item.
    s = QStringLiteral("{{A") + QChar(u'\0') + QStringLiteral("B}}");
    EXPECT_FALSE(ABC_ParseAttachmentsItem_Extend(s, ItemValues(s), extend, end));
    for (const char *bad : {"{}", "abc", "{{1.5, \\x0041}}", "{A, {}}"}) {
        s = U(bad);
        EXPECT_FALSE(ABC_ParseAttachmentsItem_Extend(s, ItemValues(s), extend, end)) << bad;
    }
    // Default sides, automatic colour and identity write the data alone.
    TrecVyx4SymbolAttachExtend rec;
    rec.Initialize(char16_t(0xF00C), 1.0f, 1.0f, 0);
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("{\\xf00c}"));

    TrecVyx4ABCParseInfo_AttachBrace brace;
    s = U("ZhiKuoHao, Right, 15.0, []");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Brace(s, ItemValues(s), brace, end));
    EXPECT_FLOAT_EQ(brace.Value.Length_ExtraLine, 0.0f);
    s = U("zhikuohao_hide, left, 12, [u], -3");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Brace(s, ItemValues(s), brace, end));
    EXPECT_EQ(brace.Value.Style, absZhiKuoHao_Hide);
    EXPECT_EQ(brace.Value.Direction, abdLeft);
    EXPECT_FLOAT_EQ(brace.Value.Length_ExtraLine, 0.0f);
    EXPECT_EQ(end, s.size() - 1);
    for (const char *bad : {"ZhiKuoHao, Right, 15.0", "ZhiKuoHao, Middle, 15.0, []", "ZhiKuoHaoX, Right, 15.0, []",
                            "ZhiKuoHao, Right, long, []", "ZhiKuoHao, Right, 15.0, [X]"}) {
        s = U(bad);
        EXPECT_FALSE(ABC_ParseAttachmentsItem_Brace(s, ItemValues(s), brace, end)) << bad;
    }
}

TEST_F(AttachmentsItemsTest, ExtendTextsThatReadAsNumbersOrHoldCommas)
{
    // An item text that is a number would be taken for the position; written with its
    // position it reads back as the same text.
    for (const char *text : {"5", "-1.5", "12", "a,b", "{x}"}) {
        TrecVyx4AttachExtendData data;
        TrecVyx4AttachExtendDataItem item;
        item.Text_ABC = U(text);
        data.AddItem(item);
        TrecVyx4SymbolAttachExtend rec;
        rec.SetToDefault();
        rec.SetABCTextFromEscapedText(data.ToABCText(true));
        TrecVyx4SectionItem_Attachments a;
        a.SetToDefaultForExtend();
        a.Extend = rec;
        const QString line = a.ToABCText();
        TrecVyx4SectiontItemWithParseInfo_Attachments back;
        ASSERT_TRUE(Read(line, back)) << text;
        TrecVyx4AttachExtendData readData;
        ASSERT_TRUE(back.Value.Extend.GetData(readData)) << text;
        ASSERT_EQ(readData.GetItemCount(), 1);
        EXPECT_EQ(ABC_UnescapeText(readData.Items[0].Text_ABC), U(text));
        EXPECT_FLOAT_EQ(readData.Items[0].Pos.X, 0.0f);
        EXPECT_EQ(back.Value.ToABCText(), line);
    }
}

// An extend text is kept up to its first NUL. A blank that then ends it must not be
// written back, or the line read again (values are trimmed) writes another line.
TEST_F(AttachmentsItemsTest, ExtendTextCutAtANulWritesBackAsItIsKept)
{
    for (const QString &tail : {QString(QChar(1)), QStringLiteral(" \t"), QString()}) {
        QString line = QStringLiteral("Extend@1,1(0,0) = {.}") + tail + QChar(0) + QStringLiteral("-, {}, [L]");
        const TVyx4ABCBuffer B(QStringLiteral(".Attachments\r") + line);
        ASSERT_EQ(B.Section_Attachments.GetCount(), 1);
        const QString written = B.Section_Attachments.Buffer[0].Value.ToABCText();
        EXPECT_EQ(written, QStringLiteral("Extend@1,1(0.00,0.00) = {.}, {}, [L], $FF000000, True"));
        const TVyx4ABCBuffer again(QStringLiteral(".Attachments\r") + written);
        ASSERT_EQ(again.Section_Attachments.GetCount(), 1);
        EXPECT_EQ(again.Section_Attachments.Buffer[0].Value.ToABCText(), written);
    }
}

TEST_F(AttachmentsItemsTest, ArcAndDynamicValues)
{
    int32_t end = -1;
    TrecVyx4ABCParseInfo_AttachArc arc;
    QString s = U("Full, 1, 12.5");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Arc(s, ItemValues(s), arc, end));
    EXPECT_EQ(arc.Header.aType, pitSectionItem_Attachments_Arc);
    EXPECT_EQ(arc.Value.Shape, assEllipseStroke);
    EXPECT_FLOAT_EQ(arc.Value.Length_Full, 12.5f);
    EXPECT_FLOAT_EQ(arc.Value.Length_LeftOrRight, 0.0f);
    EXPECT_EQ(arc.Value.TupletNumber, 0);
    EXPECT_FALSE(arc.Value.bOcupy);
    EXPECT_EQ(arc.Value.ArrowStyle, aasNone);
    EXPECT_TRUE(arc.Value.bAutoAlign);
    EXPECT_EQ(end, s.size() - 1);

    // A short right part written without its eighth field does not align itself.
    s = U("Right, 2, 10, 5, 0, False, 0");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Arc(s, ItemValues(s), arc, end));
    EXPECT_FALSE(arc.Value.bAutoAlign);
    s = U("Right, 2, 18, 9, 0, False, 0");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Arc(s, ItemValues(s), arc, end));
    EXPECT_TRUE(arc.Value.bAutoAlign);

    // Shape 7 keeps the document's default shape; the rest still reads.
    DocOptions().Param_Arc.DefaultShape = assFlatStroke;
    s = U("Full, 7, 10, 0, 0, Maybe, 2, True");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Arc(s, ItemValues(s), arc, end));
    EXPECT_EQ(arc.Value.Shape, assFlatStroke);
    EXPECT_FALSE(arc.Value.bOcupy); // a field that is no Boolean keeps false
    EXPECT_EQ(arc.Value.ArrowStyle, aasDot);
    for (const char *bad : {"Full, 0", "Middle, 0, 10", "Full, x, 10", "Full, 0, 10, 0, three"}) {
        s = U(bad);
        EXPECT_FALSE(ABC_ParseAttachmentsItem_Arc(s, ItemValues(s), arc, end)) << bad;
    }

    TrecVyx4ABCParseInfo_AttachDynamic dyn;
    s = U("15, False, False, False");
    EXPECT_FALSE(ABC_ParseAttachmentsItem_Dynamic(s, ItemValues(s), dyn, end));
    s = U("15, True, False, True, red, False");
    ASSERT_TRUE(ABC_ParseAttachmentsItem_Dynamic(s, ItemValues(s), dyn, end));
    EXPECT_TRUE(dyn.Value.bJianRuo);
    EXPECT_TRUE(dyn.Value.bOcupy);
    EXPECT_EQ(dyn.Value.Color, ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    EXPECT_FALSE(dyn.Value.bAutoColor);
    EXPECT_EQ(dyn.Header.aType, pitSectionItem_Attachments_Dynamic);
}

TEST_F(AttachmentsItemsTest, ItemDefaults)
{
    TrecVyx4SectionItem_Attachments item;
    item.SetToDefaultForOften(agitoRepeat_DC);
    EXPECT_EQ(item.Header.ToABCText(), QStringLiteral("Often@1,1(0.00,1.80)"));
    EXPECT_EQ(item.Often.ItemType, agitoRepeat_DC);
    item.SetToDefaultForOften(agitoAccompStart);
    EXPECT_FLOAT_EQ(item.Often.Transform.Sx, 1.3f);
    item.SetToDefaultForArc(lscsLeft, false);
    EXPECT_TRUE(item.IsArc());
    EXPECT_FALSE(item.Arc.bAutoAlign);
    item.InitializeToText(QStringLiteral("a b"), fuPartName, OcupySet(atotUp), 2.0f, 1.0f, TGPPointF(1.0f, 2.0f));
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Text@1,1(1.00,2.00) = PartName, a b, {2.00, 1.00}, [U], $FF000000, "
                                               "True, False"));

    TrecVyx4FormInfo_EditAttachments form;
    form.SetToDefaultForAddText();
    form.Value.Text.SetABCText(QStringLiteral("plain"));
    EXPECT_TRUE(form.IsNormalTextOnly());
    form.Value.Text.SetABCText(QStringLiteral("{wlh:5}"));
    EXPECT_FALSE(form.IsNormalTextOnly());
    form.SetToDefaultForAddBrace();
    EXPECT_EQ(form.Value.ToABCText(), QStringLiteral("Brace@1,1(-0.50,-1.50) = ZhiKuoHao, Right, 15.0, []"));
    EXPECT_EQ(form.AttachTo, -1);
}

} // namespace
