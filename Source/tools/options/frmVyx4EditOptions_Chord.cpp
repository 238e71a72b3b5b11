/*
 * Edits how chords are stacked and spaced, with a preview redrawn at each change. The spacing has
 * two modes with a coefficient each, and both numbers are kept whichever mode is chosen. Text in
 * the two number fields is tested by Check, which also guards the arrow buttons. GetInfoFromHMI
 * lays the controls over the document's parameters and feeds the preview, which writes the result
 * into the document options through a callback.
 */
#include "tools/options/frmVyx4EditOptions_Chord.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

const QString TVyx4FormEditOptions_Chord::PreviewText =
    QStringLiteral("[5d4]-[135]_.2__ 5d_[351g3g]__[51g3g5g]__");

namespace {
// Used with both signs as the arrows' range, so stepping below zero is possible.
constexpr float ChordOptions_SpacingLimit = 9999.9f;
}

TVyx4FormEditOptions_Chord::TVyx4FormEditOptions_Chord(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditOptions_Chord"));
    setWindowTitle(QStringLiteral("设置和弦"));
    setFixedSize(480, 390);
    const auto redraw = [this] { btnPreviewClick(); };

    rdgNoteSubStyle = new KvRadioGroup(QStringLiteral("rdgNoteSubStyle"), QStringLiteral("音符风格"), this);
    // Item numbers are cast to TVyx4NoteSubStyle, so the captions must stay in the enum's order.
    rdgNoteSubStyle->SetItems({QStringLiteral("正常"), QStringLiteral("压扁"), QStringLiteral("缩小")}, 3);
    rdgNoteSubStyle->setGeometry(8, 4, 464, 50);

    auto *gbRight = new QGroupBox(QStringLiteral("增时线和附点"), this);
    gbRight->setGeometry(8, 58, 230, 58);
    cmbRightDurationStyle = new QComboBox(gbRight);
    cmbRightDurationStyle->setObjectName(QStringLiteral("cmbRightDurationStyle"));
    // The index is converted to and from TVyx4ChordRightDurationStyle by ordinal, so an item may
    // not be moved or inserted without the enum.
    cmbRightDurationStyle->addItems({QStringLiteral("均不共用"), QStringLiteral("均共用，均居中"),
                                     QStringLiteral("均共用，均底部"), QStringLiteral("增时线共用，附点不共用")});
    cmbRightDurationStyle->setGeometry(8, 22, 210, 24);

    auto *gbSpacing = new QGroupBox(QStringLiteral("音符位置"), this);
    gbSpacing->setGeometry(244, 58, 228, 84);
    rbGapMode = new QRadioButton(QStringLiteral("固定间隔"), gbSpacing);
    rbGapMode->setObjectName(QStringLiteral("rbGapMode"));
    rbGapMode->setGeometry(8, 22, 90, 22);
    rbNonGapMode = new QRadioButton(QStringLiteral("固定距离"), gbSpacing);
    rbNonGapMode->setObjectName(QStringLiteral("rbNonGapMode"));
    rbNonGapMode->setGeometry(8, 52, 90, 22);
    // Each mode has its own field, and neither is disabled by the choice of mode: a number typed
    // for one mode survives a switch to the other and back.
    ledSpacingCoef_GapMode = KvMakeNumField(gbSpacing, QStringLiteral("ledSpacingCoef_GapMode"),
                                            QStringLiteral("udSpacingCoef_GapMode"), QStringLiteral("值:"), 104, 22,
                                            30, 70);
    ledSpacingCoef_NonGapMode = KvMakeNumField(gbSpacing, QStringLiteral("ledSpacingCoef_NonGapMode"),
                                               QStringLiteral("udSpacingCoef_NonGapMode"), QStringLiteral("值:"), 104,
                                               52, 30, 70);

    chkEnableSamePitch = new QCheckBox(QStringLiteral("允许同音"), this);
    chkEnableSamePitch->setObjectName(QStringLiteral("chkEnableSamePitch"));
    chkEnableSamePitch->setGeometry(12, 122, 200, 22);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 150, 464, 190);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 444, 158, gb);
    imgPreview->move(10, 22);
    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 354, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    btnRemove->hide();
    PlaceButtons(472, 354);

    // The connections come after the controls are built and filled, so filling the combo box
    // cannot start a redraw before imgPreview exists.
    connect(rdgNoteSubStyle, &KvRadioGroup::ItemIndexChanged, this, redraw);
    connect(cmbRightDurationStyle, qOverload<int>(&QComboBox::currentIndexChanged), this, redraw);
    // The two buttons sit in one group box, so checking one clears the other.
    connect(rbGapMode, &QRadioButton::toggled, this, redraw);
    connect(chkEnableSamePitch, &QCheckBox::toggled, this, redraw);
    // This fires on each edit of the text, also halfway through typing. A lone minus sign is no
    // number yet, and the fallbacks in GetInfoFromHMI cover that moment.
    for (QLineEdit *e : {ledSpacingCoef_GapMode.Edit, ledSpacingCoef_NonGapMode.Edit})
        connect(e, &QLineEdit::textChanged, this, redraw);
    ledSpacingCoef_GapMode.UpDown->OnClick = [this](bool bUp) { udSpacingClick(ledSpacingCoef_GapMode.Edit, bUp); };
    ledSpacingCoef_NonGapMode.UpDown->OnClick = [this](bool bUp) {
        udSpacingClick(ledSpacingCoef_NonGapMode.Edit, bUp);
    };
}

bool TVyx4FormEditOptions_Chord::Check()
{
    // Both fields have to hold numbers, also the one whose mode is not chosen, because
    // GetInfoFromHMI reads both.
    return CheckNumericEdits({ledSpacingCoef_GapMode.Edit, ledSpacingCoef_NonGapMode.Edit});
}

// Shared by the arrows of both fields, with AEdit telling which one to step: 0.40 goes up to 0.45.
// Bad text in either field stops both pairs of arrows.
void TVyx4FormEditOptions_Chord::udSpacingClick(QLineEdit *AEdit, bool bUp)
{
    // A step from a text that is no number would silently drop what was typed.
    if (!Check())
        return;
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(AEdit, 0.05f, 2, !bUp, -ChordOptions_SpacingLimit,
                                           ChordOptions_SpacingLimit);
    btnPreviewClick();
}

void TVyx4FormEditOptions_Chord::SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_Chord &AInfo)
{
    const TrecVyx4DocOptionsParam_Chord &p = AInfo.Value;
    // A style beyond the three items leaves the group without a choice.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgNoteSubStyle->Buttons(),
                                           p.NoteSubStyle <= nssSmallSize ? int(p.NoteSubStyle) : -1);
    // The duration style goes through the record's getter here and its setter in GetInfoFromHMI,
    // so the two conversions have to stay a matching pair.
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cmbRightDurationStyle, int(p.GetChordRightDurationStyle()));
    // Both buttons are set because Qt does not let the checked button of an exclusive group be
    // cleared by itself. With bGapMode false, it is checking rbNonGapMode that clears rbGapMode.
    TQvMyUtilsVCL::RadioButton_SetChecked(rbGapMode, p.NoteSpacing.bGapMode);
    TQvMyUtilsVCL::RadioButton_SetChecked(rbNonGapMode, !p.NoteSpacing.bGapMode);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledSpacingCoef_GapMode.Edit, p.NoteSpacing.SpacingCoef_GapMode, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledSpacingCoef_NonGapMode.Edit, p.NoteSpacing.SpacingCoef_NonGapMode, 2);
    TQvMyUtilsVCL::CheckBox_SetChecked(chkEnableSamePitch, p.bEnableSamePitch);
    btnPreviewClick();
}

void TVyx4FormEditOptions_Chord::GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_Chord &AInfo)
{
    AInfo.SetToDefault();
    TrecVyx4DocOptionsParam_Chord &p = AInfo.Value;
    const int item = rdgNoteSubStyle->ItemIndex();
    // With no item chosen the style becomes nssZip, where the accompaniment dialog takes
    // nssNormal.
    p.NoteSubStyle = item >= 0 && item <= 2 ? static_cast<TVyx4NoteSubStyle>(item) : nssZip;
    TVyx4ChordRightDurationStyle style = crdsAllCommon_AllMiddle;
    // Set again after a failed conversion, so the outcome does not depend on what EnumFromOrd
    // leaves in style.
    if (!EnumFromOrd(cmbRightDurationStyle->currentIndex(), style))
        style = crdsAllCommon_AllMiddle;
    p.SetChordRightDurationStyle(style);
    // One button decides for both: if rbGapMode is not checked, the record gets the fixed-distance
    // mode.
    p.NoteSpacing.bGapMode = rbGapMode->isChecked();
    // The fallbacks are fixed numbers, 0.4 for the gap and 1.7 for the distance, not the
    // document's current coefficients.
    p.NoteSpacing.SpacingCoef_GapMode = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledSpacingCoef_GapMode.Edit, 0.4f);
    p.NoteSpacing.SpacingCoef_NonGapMode =
        TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledSpacingCoef_NonGapMode.Edit, 1.7f);
    p.bEnableSamePitch = chkEnableSamePitch->isChecked();
}

void TVyx4FormEditOptions_Chord::btnSetToDefaultClick()
{
    TrecVyx4FormInfo_EditOptions_Chord info;
    // Takes the built-in chord parameters, not the document's, which info.SetToDefault() would
    // load. They go to the controls only.
    info.Value.SetToDefault();
    SetHMIFromInfo(info);
}

void TVyx4FormEditOptions_Chord::btnPreviewClick()
{
    // GetInfoFromHMI runs inside the callback and reads the document's record before the
    // assignment replaces it, so values without a control carry over into the preview.
    KvOption_DrawSnippetPreview(
        imgPreview,
        [this] {
            TrecVyx4FormInfo_EditOptions_Chord info;
            GetInfoFromHMI(info);
            DocOptions().Param_Chord = info.Value;
        },
        PreviewText, QString(), true);
}
