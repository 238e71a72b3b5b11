/*
 * Builds the dialog's five spacing labels and moves four gap values between them and a
 * TrecVyx4FormInfo_EditOptions_VertSpacing record. The labels are the form's own store of the
 * values: SetHMIFromInfo fills them, the up/down pairs and the two preset buttons change them, and
 * GetInfoFromHMI reads them back. The lyric-to-score gap is shown twice, so both methods that set
 * it write the first label and then copy its text to the second.
 */
#include "tools/options/frmVyx4EditOptions_VertSpacing.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "gui/KvPictures.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TVyx4FormEditOptions_VertSpacing::TVyx4FormEditOptions_VertSpacing(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditOptions_VertSpacing"));
    setWindowTitle(QStringLiteral("设置垂直定位(全局行距)"));
    setFixedSize(786, 310);

    // The gaps in the order they stack on a page, the lyric-to-score gap once after the
    // lyrics and once more where a score line follows another without lyrics.
    auto *gb = new QGroupBox(QStringLiteral("间距系数(倍数于数字高度)"), this);
    gb->setGeometry(8, 4, 290, 196);
    constexpr int CaptionWidth = 170;
    lblGapCoef_TitleBlock_Score =
        KvMakeOptionValue(gb, QStringLiteral("lblGapCoef_TitleBlock_Score"), QStringLiteral("标题区-乐谱行："), 10,
                          24, CaptionWidth, 0.05f, 2, false, 0.0f, 0.0f, nullptr);
    lblGapCoef_Score_Lyric = KvMakeOptionValue(gb, QStringLiteral("lblGapCoef_Score_Lyric"),
                                               QStringLiteral("乐谱行-歌词行："), 10, 58, CaptionWidth, 0.05f, 2,
                                               false, 0.0f, 0.0f, nullptr);
    lblGapCoef_Lyric_Lyric = KvMakeOptionValue(gb, QStringLiteral("lblGapCoef_Lyric_Lyric"),
                                               QStringLiteral("歌词行-歌词行："), 10, 92, CaptionWidth, 0.05f, 2,
                                               false, 0.0f, 0.0f, nullptr);
    lblGapCoef_Lyric_Score = KvMakeOptionValue(gb, QStringLiteral("lblGapCoef_Lyric_Score"),
                                               QStringLiteral("歌词行-乐谱行："), 10, 126, CaptionWidth, 0.05f, 2,
                                               false, 0.0f, 0.0f, nullptr);
    lblGapCoef_Lyric_Score2 = KvMakeOptionValue(gb, QStringLiteral("lblGapCoef_Lyric_Score2"),
                                                QStringLiteral("乐谱行-乐谱行(无歌词)："), 10, 160, CaptionWidth,
                                                0.05f, 2, false, 0.0f, 0.0f, nullptr);
    // Both pairs run one handler. A pair that stepped only its own label would let the two drift
    // apart, and a plain step could stop at zero.
    lblGapCoef_Lyric_Score.UpDown->OnClick = [this](bool bUp) { udLyricScoreClick(bUp); };
    lblGapCoef_Lyric_Score2.UpDown->OnClick = [this](bool bUp) { udLyricScoreClick(bUp); };

    auto *gbHint = new QGroupBox(QStringLiteral("说明"), this);
    gbHint->setGeometry(306, 4, 156, 196);
    memHint = new QPlainTextEdit(gbHint);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    memHint->setGeometry(8, 20, 140, 168);
    memHint->setPlainText(QStringLiteral("调整“歌词行-乐谱行”\n参数的快捷键是：\nAlt+Shift+[ / ]\n\n如果没有歌词，那么\n"
                                         "相邻乐谱行的间距受\n控于“歌词行-乐谱行”"));

    // Where each gap lies on a page, named as the rows above name it.
    auto *gbPicture = new QGroupBox(QStringLiteral("示意图"), this);
    gbPicture->setGeometry(470, 4, 308, 262);
    KvPictures::NewLabel(gbPicture, QStringLiteral("imgGaps"), QStringLiteral("vert-spacing"), 4, 20);

    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 274, 80, 26);
    btnSetToCompact = new QPushButton(QStringLiteral("紧凑风格"), this);
    btnSetToCompact->setObjectName(QStringLiteral("btnSetToCompact"));
    btnSetToCompact->setGeometry(96, 274, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    connect(btnSetToCompact, &QPushButton::clicked, this, [this] { btnSetToCompactClick(); });
    btnRemove->hide();
    // 778 is the right edge of the picture group (470 + 308), and 274 is the top of the two preset
    // buttons, so all the buttons stand in one line.
    PlaceButtons(778, 274);
}

float TVyx4FormEditOptions_VertSpacing::StepLyricScoreGap(float AValue, bool bUp)
{
    // A zero gap would put the next score line on the lyrics: the step jumps over it.
    constexpr float Step = 0.05f;
    // Binary floats miss exact multiples of 0.05 by a little, so the band's limits need this
    // tolerance.
    constexpr float Eps = 1e-4f; // the labels hold two decimals
    float v = AValue + (bUp ? Step : -Step);
    if (bUp && v >= -Step - Eps && v < Step - Eps)
        v = Step;
    else if (!bUp && v > -Step + Eps && v <= Step + Eps)
        v = -Step;
    return v;
}

// Steps from the number in the first label, whichever pair was clicked. If that text cannot be
// read as a number, both labels stay as they are.
void TVyx4FormEditOptions_VertSpacing::udLyricScoreClick(bool bUp)
{
    float v = 0.0f;
    if (!TQvMyUtilsVCL::TryReadValue(lblGapCoef_Lyric_Score.Label->text(), v))
        return;
    lblGapCoef_Lyric_Score.SetValue(StepLyricScoreGap(v, bUp));
    // Copying the text instead of setting the value again gives both labels the same rounding.
    TQvMyUtilsVCL::Label_SetText(lblGapCoef_Lyric_Score2.Label, lblGapCoef_Lyric_Score.Label->text());
}

void TVyx4FormEditOptions_VertSpacing::SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_VertSpacing &AInfo)
{
    const TrecVyx4DocOptionsParam_VertSpacing &p = AInfo.Value.VertSpacingParam;
    lblGapCoef_TitleBlock_Score.SetValue(p.GapCoef_TitleBlock_Score);
    lblGapCoef_Score_Lyric.SetValue(p.GapCoef_Score_Lyric);
    lblGapCoef_Lyric_Lyric.SetValue(p.GapCoef_Lyric_Lyric);
    lblGapCoef_Lyric_Score.SetValue(p.GapCoef_Lyric_Score);
    TQvMyUtilsVCL::Label_SetText(lblGapCoef_Lyric_Score2.Label, lblGapCoef_Lyric_Score.Label->text());
}

// Starts from the document's current gaps, so whatever AInfo held is overwritten, and hands each
// label's Value call the current gap as its argument. lblGapCoef_Lyric_Score2 is not read, as it
// only repeats lblGapCoef_Lyric_Score.
void TVyx4FormEditOptions_VertSpacing::GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_VertSpacing &AInfo)
{
    AInfo.SetToDefault();
    TrecVyx4DocOptionsParam_VertSpacing &p = AInfo.Value.VertSpacingParam;
    p.GapCoef_TitleBlock_Score = lblGapCoef_TitleBlock_Score.Value(p.GapCoef_TitleBlock_Score);
    p.GapCoef_Score_Lyric = lblGapCoef_Score_Lyric.Value(p.GapCoef_Score_Lyric);
    p.GapCoef_Lyric_Lyric = lblGapCoef_Lyric_Lyric.Value(p.GapCoef_Lyric_Lyric);
    p.GapCoef_Lyric_Score = lblGapCoef_Lyric_Score.Value(p.GapCoef_Lyric_Score);
}

void TVyx4FormEditOptions_VertSpacing::btnSetToDefaultClick()
{
    TrecVyx4FormInfo_EditOptions_VertSpacing info;
    // SetToDefault() would bring back the document's current gaps; the button needs the built-in
    // ones. Only the labels change here.
    info.Value.SetToDefault_Init();
    SetHMIFromInfo(info);
}

void TVyx4FormEditOptions_VertSpacing::btnSetToCompactClick()
{
    TrecVyx4FormInfo_EditOptions_VertSpacing info;
    info.Value.SetToCompact_Init();
    SetHMIFromInfo(info);
}
