/*
 * Moves the accompaniment parameters between a record and two controls and redraws a sample
 * whenever either control changes. InitInfo supplies the document's values as the base, and
 * GetInfoFromHMI lays the controls' state over them. The preview takes that same path, so it draws
 * the values that GetInfoFromHMI would deliver at that moment.
 */
#include "tools/options/frmVyx4EditOptions_Accomp.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

const QString TVyx4FormEditOptions_Accomp::PreviewText = QStringLiteral("6_ ( 3__5__ 1g. 7_ ) 6");

TVyx4FormEditOptions_Accomp::TVyx4FormEditOptions_Accomp(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditOptions_Accomp"));
    setWindowTitle(QStringLiteral("设置伴奏"));
    setFixedSize(400, 250);
    rdgNoteSubStyle = new KvRadioGroup(QStringLiteral("rdgNoteSubStyle"), QStringLiteral("音符风格"), this);
    // The item number is cast straight to TVyx4NoteSubStyle and back, so the captions must keep
    // the order of that enum.
    rdgNoteSubStyle->SetItems({QStringLiteral("正常"), QStringLiteral("压扁"), QStringLiteral("缩小")}, 3);
    rdgNoteSubStyle->setGeometry(8, 4, 384, 50);
    chkAccompMarkerBreakUnderline = new QCheckBox(QStringLiteral("圆括号断开减时线"), this);
    chkAccompMarkerBreakUnderline->setObjectName(QStringLiteral("chkAccompMarkerBreakUnderline"));
    chkAccompMarkerBreakUnderline->setGeometry(12, 60, 300, 22);
    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 88, 384, 116);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 364, 84, gb);
    imgPreview->move(10, 22);
    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 214, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    btnRemove->hide();
    PlaceButtons(392, 214);
    // Connected after the picture box exists, since a redraw needs it.
    connect(rdgNoteSubStyle, &KvRadioGroup::ItemIndexChanged, this, [this] { btnPreviewClick(); });
    connect(chkAccompMarkerBreakUnderline, &QCheckBox::toggled, this, [this] { btnPreviewClick(); });
}

void TVyx4FormEditOptions_Accomp::InitInfo(TrecVyx4DocOptionsParam_Accomp &AInfo)
{
    AInfo = DocOptions().Param_Accomp;
}

void TVyx4FormEditOptions_Accomp::SetHMIFromInfo(const TrecVyx4DocOptionsParam_Accomp &AInfo)
{
    // A style beyond the three items shows none.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgNoteSubStyle->Buttons(),
                                           AInfo.NoteSubStyle <= nssSmallSize ? int(AInfo.NoteSubStyle) : -1);
    TQvMyUtilsVCL::CheckBox_SetChecked(chkAccompMarkerBreakUnderline, AInfo.bAccompMarkerBreakUnderline);
    btnPreviewClick();
}

void TVyx4FormEditOptions_Accomp::GetInfoFromHMI(TrecVyx4DocOptionsParam_Accomp &AInfo)
{
    // Loading the document's record first keeps the fields that have no control here.
    InitInfo(AInfo);
    const int item = rdgNoteSubStyle->ItemIndex();
    // Item 2 becomes the style with ordinal 2; with no item chosen (-1) the result is nssNormal. A
    // style that SetHMIFromInfo could not show is therefore read back as nssNormal, not as it was.
    AInfo.NoteSubStyle = item >= 0 && item <= 2 ? static_cast<TVyx4NoteSubStyle>(item) : nssNormal;
    AInfo.bAccompMarkerBreakUnderline = chkAccompMarkerBreakUnderline->isChecked();
}

void TVyx4FormEditOptions_Accomp::btnSetToDefaultClick()
{
    TrecVyx4DocOptionsParam_Accomp defaults;
    // The built-in values, unlike InitInfo, which reads the document's. They reach only the
    // controls and the preview.
    defaults.SetToDefault();
    SetHMIFromInfo(defaults);
}

void TVyx4FormEditOptions_Accomp::btnPreviewClick()
{
    // The callback puts the trial record into the document options for the helper's drawing; it
    // restores nothing itself.
    KvOption_DrawSnippetPreview(
        imgPreview,
        [this] {
            TrecVyx4DocOptionsParam_Accomp info;
            GetInfoFromHMI(info);
            DocOptions().Param_Accomp = info;
        },
        PreviewText, QString(), true);
}
