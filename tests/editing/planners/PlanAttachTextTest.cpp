// Attach texts stepped by one: bar numbers, circled and plain numbered notes, chord-name
// octave tags, a text's first character; the colour; and a new bar number.
#include "PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachText.h"

namespace {

using kvtest::PlanTest;

// AText goes in as stored ABC text, so rows can carry tags such as {bny:9,1}. The anchor @@1
// counts voice symbols from one, which hangs the text on basic index 0.
QString TextItem(const QString &AText)
{
    return QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, %1, {}, [], $FF000000, True, False").arg(AText);
}

class PlanAttachTextTest : public PlanTest
{
protected:
    // Turns a position in the attachments section into the attach index that the highlight and the
    // planners take. The two must not be mixed.
    int32_t Item(int32_t i) const { return Model->Attachments_GetAttachIndexFromAttachmentsIndex(i); }
    QString StoredText(int32_t i) const { return Model->Attachments_GetItemPtr_FromAttachmentsIndex(i)->Text.GetABCText(); }
};

TEST_F(PlanAttachTextTest, StepsUpAndDown)
{
    using TStep = bool (*)(const TVyx4SimpleBuffer &, int32_t, bool, TrecVyx4ABCTextReplaceItem &);
    // The five planners share one signature, so a single table can drive them through the TStep
    // pointer.
    const TStep bar = &CanChangeAttachText_BarNumber;
    const TStep circle = &CanChangeAttachText_NoteWithCircle;
    const TStep chord = &CanChangeAttachText_ChordName;
    const TStep first = &CanChangeAttachText_NormalText_ChangeFirstChar;
    const TStep note = &CanChangeAttachText_PureNote;
    // Bar numbers come back with at least two digits: 7 down gives 06 and 1 down gives 00, while
    // 99 grows to 100 and 0 falls to -1. The value after the comma is kept. Notes wrap at the
    // octave: 7 up is 1g, 1 down is 7d. Each chord tag steps by itself, and one already at o1
    // stays there.
    const struct
    {
        const char *Name;
        TStep Step;
        const char *Text;
        bool bDown;
        const char *After; // the stored text; "" when refused
    } rows[] = {
        {"bar number 9 up", bar, "{bny:9,1}", false, "{bny:10,1}"},
        {"bar number 09 down", bar, "{bny:09,1}", true, "{bny:08,1}"},
        {"bar number 7 down", bar, "{bny:7,2}", true, "{bny:06,2}"},
        {"bar number 1 down", bar, "{bny:1,1}", true, "{bny:00,1}"},
        {"bar number 00 down", bar, "{bny:00,1}", true, "{bny:-1,1}"},
        {"bar number 099 up", bar, "{bny:099,1}", false, "{bny:100,1}"},
        {"not a number", bar, "{bny:x,1}", false, ""},
        {"a plain text is no bar number", bar, "abc", false, ""},
        {"circled 7,2 up", circle, "{nwc:7,2}", false, "{nwc:1g,2}"},
        {"circled 1 down", circle, "{nwc:1,0}", true, "{nwc:7d,0}"},
        {"chord tags up", chord, "{cnn:C[o3]m[O7]}", false, "{cnn:C[o4]m[O7]}"},
        {"chord tags down", chord, "{cnn:C[o3]m[O7]}", true, "{cnn:C[o2]m[O6]}"},
        {"chord tags at the bottom", chord, "{cnn:[o1][o2]}", true, "{cnn:[o1][o1]}"},
        {"first character up", first, "A", false, "B"},
        {"first character down", first, "Bc", true, "Ac"},
        {"down onto NUL", first, "\\x0001", true, ""},
        {"up onto a surrogate half", first, "\\xd7ff", false, ""},
        {"pure note up", note, "{3}", false, "{4}"},
        {"pure note down twice over", note, "{1d}", true, "{7dd}"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // Each row compiles its own score, because an accepted step rewrites the text the next row
        // would otherwise start from.
        Compile(QStringLiteral(" 12 $ "), {TextItem(QString::fromUtf8(row.Text))});
        // A negative index would mean the text was not read as an attachment, and the steps below
        // would then have nothing to work on.
        ASSERT_GE(Item(0), 0);
        Model->InternalStatus.Highlight.InitializeToAttach(Item(0));
        const auto r = row;
        const int32_t a = Item(0);
        const bool ok = Edit([r, a](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            TrecVyx4ABCTextReplaceItem item;
            // The planner's own bool is handed back after the item is added, so a refusal is told
            // by the return value and not by the contents of the list.
            const bool planned = r.Step(M, a, r.bDown, item);
            I.clear();
            ABC_TextReplaceItems_Add(I, item);
            return planned;
        });
        // An empty After has the terminating zero as its first character, so this expects an edit
        // exactly where the row names a result.
        EXPECT_EQ(ok, *row.After != 0);
        if (ok) {
            EXPECT_EQ(StoredText(0), QString::fromUtf8(row.After));
        }
        // A stepped note stays a note, so that the next step finds it.
        TrecVyx4MusicPureNote pure;
        if (ok && row.Step == note) {
            EXPECT_TRUE(Model->Attach_IsAttachText_PureNote(Item(0), pure));
        }
    }
    // The highlight forms need a highlight.
    Compile(QStringLiteral(" 12 $ "), {TextItem(QStringLiteral("{bny:9,1}"))});
    TrecVyx4ABCTextReplaceItem item;
    // Expects no highlight after the Compile above, although every row of the loop had set one.
    EXPECT_FALSE(CanChangeAttachText_BarNumber_Highlight(*Model, false, item));
    Model->InternalStatus.Highlight.InitializeToAttach(Item(0));
    EXPECT_TRUE(CanChangeAttachText_BarNumber_Highlight(*Model, false, item));
}

TEST_F(PlanAttachTextTest, ColourAndAutomaticColour)
{
    Compile(QStringLiteral(" 12 $ "), {TextItem(QStringLiteral("a"))});
    TrecVyx4ABCTextReplaceItem item;
    // A non-zero colour is written as given and the flag behind it turns False, so the text no
    // longer follows the automatic colour.
    ASSERT_TRUE(CanChangeColor_AttachText(*Model, Item(0), 0xFF00FF00u, item));
    EXPECT_TRUE(item.NewText.endsWith(QStringLiteral("$FF00FF00, False, False"))) << item.NewText.toStdString();
    // Colour 0 asks for the automatic colour: the item then carries the current foreground colour
    // and the flag True.
    ASSERT_TRUE(CanChangeColor_AttachText(*Model, Item(0), 0, item));
    const TGPColor fore = ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    // Builds the same form the item uses: a dollar sign and eight upper-case hex digits, with
    // leading zeros kept.
    const QString colour = QStringLiteral("$") + QString::number(fore, 16).rightJustified(8, u'0').toUpper();
    EXPECT_TRUE(item.NewText.endsWith(colour + QStringLiteral(", True, False"))) << item.NewText.toStdString();
    // An attach index of -1 names no text, so there is nothing to recolour.
    EXPECT_FALSE(CanChangeColor_AttachText(*Model, -1, 0, item));
}

TEST_F(PlanAttachTextTest, ANewBarNumberContinuesTheLastOne)
{
    // Measures 0..4; no bar number yet: the measure's own.
    const QString voice = QStringLiteral(" 1 | 2 | 3 | 4 | 5 $ ");
    Compile(voice);
    TrecVyx4ABCTextReplaceItem item;
    // With no earlier bar number the result is the measure index plus one: index 3 gives 4,
    // written as 04.
    ASSERT_TRUE(CanAddBarNumber_FromMeasure(*Model, 3, item));
    EXPECT_TRUE(item.NewText.contains(QStringLiteral("{bny:04,1}"))) << item.NewText.toStdString();
    // A 5 in a frame of its own, in red, on measure 1: three measures on it is 8.
    Compile(voice, {QStringLiteral("Text@2,1(0.50,-3.00) = AttachText2, {bny:5,3}, {}, [], $FFFF0000, False, False")});
    // The last number is 5 on measure 1, so measure 4 gets 5 + (4 - 1) = 8. Offset, font name,
    // frame value and colour are taken over from that earlier item.
    ASSERT_TRUE(CanAddBarNumber_FromMeasure(*Model, 4, item));
    ASSERT_TRUE(Edit([item](const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        I.assign(1, item);
        return true;
    }));
    // The count must hold before the second line is read by index below.
    ASSERT_EQ(AttachmentLines().size(), 2);
    EXPECT_EQ(AttachmentLines()[1],
              QStringLiteral("Text@5,1(0.50,-3.00) = AttachText2, {bny:08,3}, {}, [], $FFFF0000, False, False"));
    // The voice ends at measure 4, so measure 9 is refused although a number could be computed for
    // it.
    EXPECT_FALSE(CanAddBarNumber_FromMeasure(*Model, 9, item));
    // The caret form takes its place from the selection, so an empty selection has to be set
    // before the call.
    Model->InternalStatus.Selection.InitializeToEmpty(2, false);
    EXPECT_TRUE(CanAddBarNumber_Caret(*Model, item));
}

} // namespace
