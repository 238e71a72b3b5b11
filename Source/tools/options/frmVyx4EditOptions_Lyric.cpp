/*
 * Builds the form for lyric gaps, punctuation compression and lyric compression, and carries them
 * between the controls and the Value record inside TrecVyx4FormInfo_EditOptions_Lyric.
 * SetHMIFromInfo fills the controls and redraws once they are all set. GetInfoFromHMI reads them
 * back, and the preview callback uses it to store the settings in the document options. Each
 * control change ends in btnPreviewClick, so the sample line follows the user's edits.
 */
#include "tools/options/frmVyx4EditOptions_Lyric.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// Two bars of six notes carry the twelve syllables of the sample lyrics: six Chinese characters,
// then we, sing, a, hap, py and song. Keep the counts equal when changing either text.
const QString TVyx4FormEditOptions_Lyric::PreviewVoiceText =
    QStringLiteral("6_3__5__3__2__3_ | 6_3__5__3__2__3_ |");
// Punctuation to compress and English syllables (one word split by a hyphen) to space.
const QString TVyx4FormEditOptions_Lyric::PreviewLyricsText =
    QStringLiteral("W1@1,1(true,Lyric,1.00):春天来了。花开，we sing a hap-py song");

TVyx4FormEditOptions_Lyric::TVyx4FormEditOptions_Lyric(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditOptions_Lyric"));
    setWindowTitle(QStringLiteral("设置歌词"));
    setFixedSize(480, 330);

    const auto redraw = [this] { btnPreviewClick(); };
    // The lower bound is below zero, so a negative minimum gap can be entered for both kinds of
    // lyrics.
    lblGapBetweenLyrics = KvMakeOptionValue(this, QStringLiteral("lblGapBetweenLyrics"),
                                            QStringLiteral("最小间隙-任意歌词之间(mm)："), 12, 10, 200, 0.1f, 1, true,
                                            -1.0f, 3.0f, redraw);
    lblGapBetweenEnglishLyrics = KvMakeOptionValue(this, QStringLiteral("lblGapBetweenEnglishLyrics"),
                                                   QStringLiteral("最小间隙-英文歌词之间(mm)："), 12, 40, 200, 0.1f, 1,
                                                   true, -1.0f, 3.0f, redraw);
    chkCompressBiaoDian = new QCheckBox(QStringLiteral("压缩标点符号"), this);
    chkCompressBiaoDian->setObjectName(QStringLiteral("chkCompressBiaoDian"));
    chkCompressBiaoDian->setGeometry(12, 72, 200, 22);
    auto *lblCompress = new QLabel(QStringLiteral("压缩歌词："), this);
    lblCompress->setGeometry(12, 102, 80, 22);
    cmbCompressType = new QComboBox(this);
    cmbCompressType->setObjectName(QStringLiteral("cmbCompressType"));
    // The item index is converted to and from TVyx4LyricCompressType by number, so the order here
    // must follow that enumeration.
    cmbCompressType->addItems({QStringLiteral("不压缩"), QStringLiteral("横向压缩"), QStringLiteral("纵向压缩")});
    cmbCompressType->setGeometry(92, 102, 120, 24);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 134, 464, 146);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 444, 114, gb);
    imgPreview->move(10, 22);

    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 294, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    btnRemove->hide();
    // 472 is the form width of 480 less the 8 pixel margin, the same right edge as the preview
    // group.
    PlaceButtons(472, 294);

    // Both connections come after addItems, whose first item changes the current index and would
    // otherwise start a preview during construction.
    connect(chkCompressBiaoDian, &QCheckBox::toggled, this, redraw);
    connect(cmbCompressType, qOverload<int>(&QComboBox::currentIndexChanged), this, redraw);
}

void TVyx4FormEditOptions_Lyric::SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_Lyric &AInfo)
{
    const TrecVyx4DocOptionsParam_Lyric &p = AInfo.Value;
    lblGapBetweenLyrics.SetValue(p.GapBetweenLyrics);
    lblGapBetweenEnglishLyrics.SetValue(p.GapBetweenEnglishLyrics);
    TQvMyUtilsVCL::CheckBox_SetChecked(chkCompressBiaoDian, p.bCompressBiaoDian);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cmbCompressType, static_cast<int>(p.CompressType));
    // Runs last because the preview reads every control back and would otherwise mix old and new
    // settings.
    btnPreviewClick();
}

void TVyx4FormEditOptions_Lyric::GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_Lyric &AInfo)
{
    // Gives every member a starting value, which the Value calls pass on and which stays in place
    // where a control yields nothing usable.
    AInfo.SetToDefault();
    TrecVyx4DocOptionsParam_Lyric &p = AInfo.Value;
    p.GapBetweenLyrics = lblGapBetweenLyrics.Value(p.GapBetweenLyrics);
    p.GapBetweenEnglishLyrics = lblGapBetweenEnglishLyrics.Value(p.GapBetweenEnglishLyrics);
    p.bCompressBiaoDian = chkCompressBiaoDian->isChecked();
    TVyx4LyricCompressType type = p.CompressType;
    // An index outside the enumeration, such as -1 for no selection, fails the conversion and
    // leaves CompressType at its starting value.
    if (EnumFromOrd(cmbCompressType->currentIndex(), type))
        p.CompressType = type;
}

void TVyx4FormEditOptions_Lyric::btnSetToDefaultClick()
{
    TrecVyx4FormInfo_EditOptions_Lyric info;
    // The reset is made on the inner record, not through the wrapper's SetToDefault that
    // GetInfoFromHMI starts from.
    info.Value.SetToDefault();
    SetHMIFromInfo(info);
}

void TVyx4FormEditOptions_Lyric::btnPreviewClick()
{
    KvOption_DrawSnippetPreview(
        imgPreview,
        [this] {
            // The record is read in full before it is stored, so Param_Lyric is replaced in a
            // single assignment.
            TrecVyx4FormInfo_EditOptions_Lyric info;
            GetInfoFromHMI(info);
            DocOptions().Param_Lyric = info.Value;
        },
        PreviewVoiceText, PreviewLyricsText, true);
}
