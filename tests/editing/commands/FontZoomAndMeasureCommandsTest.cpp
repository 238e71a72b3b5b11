// The font zoom, line-spacing preset and measure in/out commands on a real window: what
// each writes into the score text, the one undo step each takes (none when refused), and
// the keys and tool-window buttons that reach them.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.Messages.h"
#include "editing/Vyx4.UndoRedo.h"

namespace {

using kvtest::MainWindowDoc;

class FontZoomAndMeasureCommandsTest : public kvtest::MainWindowTest
{
protected:
    void TearDown() override
    {
        DocOptions().Param_VertSpacing.SetToDefault();
        MainWindowTest::TearDown();
    }
    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    void Redo() { Form->ViewCommands().Operation_Redo(); }
};

// Each preset writes the whole vertical-spacing item; the document then lays out with it.
TEST_F(FontZoomAndMeasureCommandsTest, LineSpacingPresetsWriteTheirGaps)
{
    struct Case {
        TVyx4VertSpacingFavorites Favorite;
        float TitleScore, ScoreLyric, LyricLyric, LyricScore;
    };
    const Case cases[] = {{vsfNarrow, 0.2f, 0.1f, 0.1f, 0.2f},
                          {vsfWidely, 1.5f, 0.45f, 0.3f, 3.0f},
                          {vsfNormal, 1.0f, 0.3f, 0.2f, 2.0f}};
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 4 | $ ")));
    for (const Case &c : cases) {
        const int32_t undo = UndoSteps();
        ASSERT_TRUE(Cmd().Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(c.Favorite)) << int(c.Favorite);
        const TrecVyx4DocOptionsParam_VertSpacing &v = DocOptions().Param_VertSpacing;
        EXPECT_NEAR(v.GapCoef_TitleBlock_Score, c.TitleScore, 0.001f) << int(c.Favorite);
        EXPECT_NEAR(v.GapCoef_Score_Lyric, c.ScoreLyric, 0.001f);
        EXPECT_NEAR(v.GapCoef_Lyric_Lyric, c.LyricLyric, 0.001f);
        EXPECT_NEAR(v.GapCoef_Lyric_Score, c.LyricScore, 0.001f);
        EXPECT_EQ(UndoSteps(), undo + 1);
    }
    // Writing the preset the document already has changes nothing and takes no step.
    const int32_t undo = UndoSteps();
    Cmd().Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(vsfNormal);
    EXPECT_EQ(UndoSteps(), undo);
}

// The note font moves by a quarter millimetre of digit height; keeping positions also
// locks every coefficient, scaled so the symbols keep their places.
TEST_F(FontZoomAndMeasureCommandsTest, TheNoteFontStepsAndCanKeepThePositions)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 4 | 5 6 7 1 | $ ")));
    const float height = DocOptions().Param_MainDigit.Height;
    const int32_t undo = UndoSteps();
    ASSERT_TRUE(Cmd().Operation_ZoomFontSize_Note(false));
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height, height + 0.25f, 0.001f);
    EXPECT_EQ(UndoSteps(), undo + 1);
    Undo();
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height, height, 0.001f);

    ASSERT_TRUE(Cmd().Operation_ZoomFontSize_Note_LockPos(false));
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height, height + 0.25f, 0.001f);
    EXPECT_TRUE(Model().Line_IsAllSymbolsLocked(0));
    EXPECT_EQ(UndoSteps(), undo + 1) << "the font and the coefficients are one step";

    // The smallest digit: a step below it is refused and changes nothing.
    Load(MainWindowDoc(QStringLiteral(" 1 2 | "), QStringLiteral("Digit = 0, 1.00, 0.80")));
    const QString before = Text();
    const int32_t undo2 = UndoSteps();
    EXPECT_FALSE(Cmd().Operation_ZoomFontSize_Note(true));
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(UndoSteps(), undo2);
}

// Lyrics and the title block step by half a millimetre, every font of the group in one
// step, never below a tenth of a millimetre.
TEST_F(FontZoomAndMeasureCommandsTest, TextFontsStepByHalfAMillimetreInOneStep)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 | $ "), QString(), QStringLiteral("Lyric = 宋体, 0.30")));
    const float title = MusicFont_GetFontSize(fuTitle);
    const float subTitle = MusicFont_GetFontSize(fuSubTitle);
    const int32_t undo = UndoSteps();
    ASSERT_TRUE(Cmd().Operation_ZoomFontSize_TitleBlock(false));
    EXPECT_NEAR(MusicFont_GetFontSize(fuTitle), title + 0.5f, 0.01f);
    EXPECT_NEAR(MusicFont_GetFontSize(fuSubTitle), subTitle + 0.5f, 0.01f);
    EXPECT_EQ(UndoSteps(), undo + 1);
    EXPECT_EQ(Text().count(QStringLiteral(".Fonts")), 1);

    ASSERT_TRUE(Cmd().Operation_ZoomFontSize_Lyric(true));
    EXPECT_NEAR(MusicFont_GetFontSize(fuLyric), 0.1f, 0.01f) << "stops at the floor";
    Undo();
    EXPECT_NEAR(MusicFont_GetFontSize(fuLyric), 0.3f, 0.01f);
    Undo();
    EXPECT_NEAR(MusicFont_GetFontSize(fuTitle), title, 0.01f);
}

// The font-size window's buttons: even ones ("增大") larger, odd ones ("减小") smaller; the lock flag picks
// the variant that keeps positions. Ctrl+[ and Ctrl+] reach the note font too.
TEST_F(FontZoomAndMeasureCommandsTest, TheFontSizeButtonsAndBracketKeysReachTheZoom)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 4 | $ ")));
    const float height = DocOptions().Param_MainDigit.Height;
    Form->Messages().MyWM_AdjustFontSize_ButtonClick(0, 0);
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height, height + 0.25f, 0.001f);
    Form->Messages().MyWM_AdjustFontSize_ButtonClick(1, 1);
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height, height, 0.001f);
    EXPECT_TRUE(Model().Line_IsAllSymbolsLocked(0)) << "lParam not 0 keeps the positions";

    const float lyric = MusicFont_GetFontSize(fuLyric);
    Form->Messages().MyWM_AdjustFontSize_ButtonClick(2, 0);
    EXPECT_NEAR(MusicFont_GetFontSize(fuLyric), lyric + 0.5f, 0.01f);

    Key(Form->ScorePanel, Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height, height + 0.25f, 0.001f);
    Key(Form->ScorePanel, Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height, height, 0.001f);
}

// Measure in takes the next line's first measure, measure out gives the last one away:
// the Return ending the caret's line moves with its options, one step each.
TEST_F(FontZoomAndMeasureCommandsTest, MeasuresMoveInAndOutWithTheReturn)
{
    Load(MainWindowDoc(
        QStringLiteral(" 1 2 3 4 | 5 6 7 1 | $(False,1.00,1.00) \r 2 3 4 5 | 6 7 1 2 | $ ")));
    Form->SetEditMode(emLayout);
    PlaceCaret(1, true);
    ASSERT_EQ(Model().Line_GetMeasureCount(0), 2);
    const QString before = VoiceSection();
    const int32_t undo = UndoSteps();

    ASSERT_TRUE(Cmd().Operation_AdjustMeasureCount_MakeInto(true, false));
    EXPECT_EQ(Model().Line_GetMeasureCount(0), 3);
    EXPECT_EQ(Model().Line_GetMeasureCount(1), 1);
    EXPECT_NEAR(Model().Paragraph_GetIndentValue(0), 1.0f, 0.001f) << "the Return kept its options";
    EXPECT_EQ(UndoSteps(), undo + 1);

    PlaceCaret(1, true);
    ASSERT_TRUE(Cmd().Operation_AdjustMeasureCount_MakeOut(true, false));
    ASSERT_TRUE(Cmd().Operation_AdjustMeasureCount_MakeOut(true, false));
    EXPECT_EQ(Model().Line_GetMeasureCount(0), 1);
    EXPECT_EQ(UndoSteps(), undo + 3);
    PlaceCaret(1, true);
    EXPECT_FALSE(Cmd().Operation_AdjustMeasureCount_MakeOut(true, false)) << "one measure stays";
    EXPECT_EQ(UndoSteps(), undo + 3);

    Undo();
    Undo();
    Undo();
    EXPECT_EQ(VoiceSection(), before);

    // F2 and Shift+F2 in layout mode are the same two commands.
    PlaceCaret(1, true);
    Key(Form->ScorePanel, Qt::Key_F2);
    EXPECT_EQ(Model().Line_GetMeasureCount(0), 3);
    Key(Form->ScorePanel, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(Model().Line_GetMeasureCount(0), 2);

    // A next line of one measure with its own Return simply joins.
    Load(MainWindowDoc(QStringLiteral(" 1 2 | $ \r 3 4 | $ ")));
    Form->SetEditMode(emLayout);
    PlaceCaret(0, true);
    ASSERT_TRUE(Cmd().Operation_AdjustMeasureCount_MakeInto(true, false));
    EXPECT_EQ(Model().Line_GetCount(), 1) << VoiceSection().toStdString();
    EXPECT_EQ(Model().Line_GetMeasureCount(0), 2);
    // And out again, from the caret where the join left it.
    ASSERT_TRUE(Cmd().Operation_AdjustMeasureCount_MakeOut(true, false)) << VoiceSection().toStdString();
    EXPECT_EQ(Model().Line_GetCount(), 2);
}

// A measure that does not fit on the caret's line any more is taken in all the same: the
// joined line is narrowed to the layout width, in the one undo step.
TEST_F(FontZoomAndMeasureCommandsTest, AJoinedLineTooWideIsNarrowedToFit)
{
    QString full;
    for (int i = 0; i < 40; ++i)
        full += QStringLiteral(" 1 2 3 4 |");
    Load(MainWindowDoc(full));
    Form->SetEditMode(emLayout);
    ASSERT_GE(Model().Line_GetCount(), 2);
    ASSERT_FALSE(Model().Line_IsWithReturn(0)) << "the layout broke the line";
    const int32_t measures = Model().Line_GetMeasureCount(0);
    PlaceCaret(1, true);
    const int32_t undo = UndoSteps();
    ASSERT_TRUE(Cmd().Operation_AdjustMeasureCount_MakeInto(true, false));
    EXPECT_EQ(Model().Line_GetMeasureCount(0), measures + 1);
    EXPECT_TRUE(Model().Line_IsWithReturn(0));
    EXPECT_FALSE(Model().Line_IsOverWidth(0));
    EXPECT_EQ(UndoSteps(), undo + 1);
    Undo();
    EXPECT_EQ(Model().Line_GetMeasureCount(0), measures);
    EXPECT_FALSE(Model().Line_IsWithReturn(0));
}

// In extend mode Ctrl with an arrow on a highlighted line symbol changes its length.
TEST_F(FontZoomAndMeasureCommandsTest, CtrlArrowsResizeAHighlightedHairpin)
{
    Load(kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral(" 1 2 3 4 | $ ")), QStringLiteral(".Attachments"),
        {QStringLiteral("Dynamic@@2(-2.50,0.50) = 3.50, False, False, False, $FF000000, True")}));
    Form->SetEditMode(emExtend);
    int32_t hairpin = -1;
    for (int32_t a = 0; a < Model().Attach_GetCount() && hairpin < 0; ++a)
        if (Model().Attach_IsAttachDynamic(a))
            hairpin = a;
    ASSERT_GE(hairpin, 0);
    TrecVyx4Highlight h;
    h.InitializeToAttach(hairpin);
    Form->SetHighlight(h);
    Form->Redraw_Fast(false);
    Key(Form->ScorePanel, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Text().contains(QStringLiteral("= 3.00,"))) << Text().toStdString();
}

} // namespace
