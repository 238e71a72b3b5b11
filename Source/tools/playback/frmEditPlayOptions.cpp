/*
 * Builds the play options window and keeps its controls in step with one working record, FOptions.
 * SetHMIFromInfo stores the record and paints the controls from it; after that the signal of a
 * control writes its own field back, so nothing has to be gathered when the window closes. A row
 * number 0 to 7 ties together the four control arrays, the part voice in FOptions.InitVoice and
 * the tag of the shared voice popup. A program number doubles as the item index of the voice
 * boxes, so the boxes have to be filled before an item is selected, and with their signals
 * blocked.
 */
#include "tools/playback/frmEditPlayOptions.h"

#include "core/MidiGloable.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// The position of a name is the group number given to TrecVyx5Voice::GetVoiceFromVoiceGroup, so
// the order must stay matched to that function. The popup loop reads eight entries.
const char *const PlayOptionsVoiceGroupNames[] = {"钢琴", "吉他", "提琴", "弦乐", "小号", "长笛", "人声", "电子"};

// Part row i stands at 44 + i * 24 inside the group box: the first at 44, the eighth at 212.
constexpr int PlayOptionsRowTop = 44;
constexpr int PlayOptionsRowStep = 24;

// Refills the box so that item n is program n, which lets the change handlers store the item index
// as the program. Emptying and filling move the current item, so callers block the box's signals
// first.
void PlayOptionsFillVoices(QComboBox *ABox)
{
    QStringList names;
    for (int32_t i = 0; i < 128; ++i)
        names << GM_GetVoiceName(i, true);
    ABox->clear();
    ABox->addItems(names);
}

// Item 0 for a program the list does not hold; the record keeps its value.
int PlayOptionsVoiceItem(int32_t AProgram)
{
    // Both -1 and 128 select item 0; 127 is the last program passed through unchanged.
    return AProgram >= 0 && AProgram <= 127 ? int(AProgram) : 0;
}

} // namespace

// Creates and wires the controls without giving them values: the voice boxes stay empty until
// SetHMIFromInfo fills them. The handlers refer to FOptions itself, so later records are assigned
// into it.
TVyx5FormPlayOptions::TVyx5FormPlayOptions(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx5FormPlayOptions"));
    setWindowTitle(QStringLiteral("设置播放参数"));
    setFixedSize(560, 400);

    auto *gbParts = new QGroupBox(QStringLiteral("声部设置"), this);
    gbParts->setObjectName(QStringLiteral("gbParts"));
    gbParts->setGeometry(8, 4, 330, 290);
    auto head = [gbParts](const char *AText, int AX) {
        auto *l = new QLabel(QString::fromUtf8(AText), gbParts);
        l->setGeometry(AX, 20, 60, 18);
    };
    head("声部", 10);
    head("音色", 80);
    head("独奏", 284);
    // The loop's i is captured by value in the three handlers of a row and is at once array index,
    // part number and popup tag.
    for (int i = 0; i < PartRowCount; ++i) {
        const int y = PlayOptionsRowTop + i * PlayOptionsRowStep;
        auto *label = new QLabel(QStringLiteral("声部#%1：").arg(i + 1), gbParts);
        label->setObjectName(QStringLiteral("lblPart%1").arg(i));
        label->setGeometry(10, y, 64, 20);
        auto *box = new QComboBox(gbParts);
        box->setObjectName(QStringLiteral("cbbPartVoice%1").arg(i));
        box->setGeometry(76, y, 170, 22);
        auto *more = new QToolButton(gbParts);
        more->setObjectName(QStringLiteral("sbtnFavoriteVoice%1").arg(i));
        more->setText(QStringLiteral("..."));
        QFont bold = more->font();
        bold.setBold(true);
        more->setFont(bold);
        more->setGeometry(250, y, 26, 22);
        auto *solo = new QCheckBox(gbParts);
        solo->setObjectName(QStringLiteral("chkSolo%1").arg(i));
        solo->setGeometry(288, y, 22, 22);
        PartsArray_Label_PartIndex[size_t(i)] = label;
        PartsArray_ComboBox_PartVoice[size_t(i)] = box;
        PartsArray_SpeedButton_FavoriteVoice[size_t(i)] = more;
        PartsArray_CheckBox_SoloPart[size_t(i)] = solo;
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, i](int AIndex) { FOptions.InitVoice.SetPartVoice(i, AIndex); });
        // One menu serves all the rows, and popup() returns before an item is chosen. The row is
        // therefore left in FTagForSpeedButton, which has to be set before the menu opens.
        connect(more, &QToolButton::clicked, this, [this, i, more] {
            FTagForSpeedButton = i;
            FVoicePopup->popup(more->mapToGlobal(QPoint(0, more->height())));
        });
        connect(solo, &QCheckBox::toggled, this, [this, i](bool b) { SoloClick(i, b); });
    }
    // With eight rows this is 44 + 8 * 24 + 6 = 242, six pixels further down than a ninth part row
    // would be.
    const int accompY = PlayOptionsRowTop + PartRowCount * PlayOptionsRowStep + 6;
    auto *lblAccomp = new QLabel(QStringLiteral("过门："), gbParts);
    lblAccomp->setGeometry(10, accompY, 64, 20);
    cbbAccompVoice = new QComboBox(gbParts);
    cbbAccompVoice->setObjectName(QStringLiteral("cbbAccompVoice"));
    cbbAccompVoice->setGeometry(76, accompY, 170, 22);
    sbtnFavoriteVoicesForAccomp = new QToolButton(gbParts);
    sbtnFavoriteVoicesForAccomp->setObjectName(QStringLiteral("sbtnFavoriteVoicesForAccomp"));
    sbtnFavoriteVoicesForAccomp->setText(QStringLiteral("…"));
    sbtnFavoriteVoicesForAccomp->setGeometry(250, accompY, 26, 22);
    connect(cbbAccompVoice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int AIndex) { FOptions.SetAccompVoiceFromVoice(AIndex); });
    connect(sbtnFavoriteVoicesForAccomp, &QToolButton::clicked, this, [this] {
        FTagForSpeedButton = AccompRowTag;
        FVoicePopup->popup(sbtnFavoriteVoicesForAccomp->mapToGlobal(QPoint(0, sbtnFavoriteVoicesForAccomp->height())));
    });

    // The actions read FTagForSpeedButton when they are triggered, not when the menu is built, so
    // the same eight items work for the parts and the accompaniment.
    FVoicePopup = new QMenu(this);
    FVoicePopup->setObjectName(QStringLiteral("FVoicePopup"));
    for (int g = 0; g < 8; ++g)
        FVoicePopup->addAction(QString::fromUtf8(PlayOptionsVoiceGroupNames[g]), this,
                               [this, g] { VoicePopupClick(FTagForSpeedButton, g); });

    auto *gbElements = new QGroupBox(QStringLiteral("识别元素"), this);
    gbElements->setGeometry(346, 4, 206, 110);
    // AField is a member of FOptions. The handler keeps a reference to it, which stays valid
    // because FOptions lives as long as the window and is overwritten in place.
    auto check = [this](QWidget *AParentBox, const char *AName, const char *AText, int AX, int AY, bool &AField) {
        auto *c = new QCheckBox(QString::fromUtf8(AText), AParentBox);
        c->setObjectName(QString::fromLatin1(AName));
        c->setGeometry(AX, AY, 95, 22);
        connect(c, &QCheckBox::toggled, this, [&AField](bool b) { AField = b; });
        return c;
    };
    chkWithRepeat = check(gbElements, "chkWithRepeat", "反复", 10, 22, FOptions.bWithRepeat);
    chkWithZhuangShiYin = check(gbElements, "chkWithZhuangShiYin", "装饰音", 105, 22, FOptions.bWithZhuangShiYin);
    chkWithSlur = check(gbElements, "chkWithSlur", "连线", 10, 50, FOptions.bWithSlur);
    chkWithAttachBranch = check(gbElements, "chkWithAttachBranch", "临时声部", 105, 50, FOptions.bWithAttachBranch);
    chkWithLongRest = check(gbElements, "chkWithLongRest", "长休止", 10, 78, FOptions.bWithLongRest);
    chkWithRepeatNoCount =
        check(gbElements, "chkWithRepeatNoCount", "无定次反复", 105, 78, FOptions.bWithRepeatNoCount);

    auto *gbOptions = new QGroupBox(QStringLiteral("选项"), this);
    gbOptions->setGeometry(346, 120, 206, 174);
    chkShortenDuration = check(gbOptions, "chkShortenDuration", "缩短时值", 10, 22, FOptions.bShortenDuration);
    chkWithMetronome = check(gbOptions, "chkWithMetronome", "节拍器", 105, 22, FOptions.bWithMetronome);
    // Makes one volume row and hands the new label and step control back through the pointer
    // references. A click steps the bound field and rewrites its label in one go, through
    // StepVolume.
    auto volume = [this, gbOptions](const char *AText, const char *AName, int AY, uint8_t &AField, QLabel *&ALabel,
                                     KvUpDown *&AUpDown) {
        auto *caption = new QLabel(QString::fromUtf8(AText), gbOptions);
        caption->setGeometry(10, AY, 90, 22);
        ALabel = new QLabel(gbOptions);
        ALabel->setObjectName(QStringLiteral("lbl%1").arg(QLatin1String(AName)));
        ALabel->setGeometry(104, AY, 40, 22);
        AUpDown = new KvUpDown(QStringLiteral("UpDown%1").arg(QLatin1String(AName)), gbOptions);
        AUpDown->setGeometry(148, AY, 20, 24);
        // A plain copy of the pointer, so that OnClick captures the label by value and not the
        // reference parameter.
        QLabel *label = ALabel;
        AUpDown->OnClick = [this, &AField, label](bool bUp) { StepVolume(AField, label, bUp); };
    };
    volume("节拍器音量：", "VelocityForMetronome", 56, FOptions.VelocityForMetronome, lblVelocityForMetronome,
           UpDownVelocityForMetronome);
    volume("旋律音量：", "VelocityForMelody", 88, FOptions.VelocityForMelody, lblVelocityForMelody,
           UpDownVelocityForMelody);
    volume("过门音量：", "VelocityForAccomp", 120, FOptions.VelocityForAccomp, lblVelocityForAccomp,
           UpDownVelocityForAccomp);

    const char *const notes[] = {"注1：过门，指的是左右圆括号当中的旋律，以及临时声部", "注2：导出midi时也使用上述参数.",
                                 "注3：每次打开文档时，均变为默认值."};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(QString::fromUtf8(notes[i]), this);
        l->setGeometry(10, 300 + i * 18, 400, 18);
    }

    btnSaveAsDefault = new QPushButton(QStringLiteral("存为默认值"), this);
    btnSaveAsDefault->setObjectName(QStringLiteral("btnSaveAsDefault"));
    btnSaveAsDefault->setGeometry(8, 364, 90, 28);
    connect(btnSaveAsDefault, &QPushButton::clicked, this, [this] { btnSaveAsDefaultClick(); });
    btnRestoreDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnRestoreDefault->setObjectName(QStringLiteral("btnRestoreDefault"));
    btnRestoreDefault->setGeometry(104, 364, 90, 28);
    connect(btnRestoreDefault, &QPushButton::clicked, this, [this] { btnRestoreDefaultClick(); });
    btnRemove->hide();
    PlaceButtons(552, 364);
}

void TVyx5FormPlayOptions::SetHMIFromInfo(const TrecVyx5MakeBufferOptions &AOptions)
{
    // The record is stored before painting because SetHMIFromInfo_Controls reads nothing but
    // FOptions.
    FOptions = AOptions;
    SetHMIFromInfo_Controls();
}

// Repaints the whole window from FOptions, both for a new record and after the defaults are
// restored.
void TVyx5FormPlayOptions::SetHMIFromInfo_Controls()
{
    using namespace TQvMyUtilsVCL;
    CheckBox_SetChecked(chkWithRepeat, FOptions.bWithRepeat);
    CheckBox_SetChecked(chkWithZhuangShiYin, FOptions.bWithZhuangShiYin);
    CheckBox_SetChecked(chkWithSlur, FOptions.bWithSlur);
    CheckBox_SetChecked(chkWithAttachBranch, FOptions.bWithAttachBranch);
    CheckBox_SetChecked(chkWithLongRest, FOptions.bWithLongRest);
    CheckBox_SetChecked(chkWithRepeatNoCount, FOptions.bWithRepeatNoCount);
    CheckBox_SetChecked(chkShortenDuration, FOptions.bShortenDuration);
    CheckBox_SetChecked(chkWithMetronome, FOptions.bWithMetronome);
    Label_SetText(lblVelocityForMetronome, QString::number(FOptions.VelocityForMetronome));
    Label_SetText(lblVelocityForMelody, QString::number(FOptions.VelocityForMelody));
    Label_SetText(lblVelocityForAccomp, QString::number(FOptions.VelocityForAccomp));
    {
        // Without the blocker, clearing the box would report item -1 and filling it item 0. The
        // handler would store those as the accompaniment voice before the real value is read two
        // lines below.
        const QSignalBlocker block(cbbAccompVoice);
        PlayOptionsFillVoices(cbbAccompVoice);
        cbbAccompVoice->setCurrentIndex(PlayOptionsVoiceItem(FOptions.FAccompVoice));
    }
    BuildPartRows();
    SetHMIFromInfo_SoloPart();
}

// Refills the voice boxes of the part rows and selects each part's program, then ticks the row
// equal to PartIndexOfSolo. With -1 no row is ticked.
void TVyx5FormPlayOptions::BuildPartRows()
{
    for (int i = 0; i < PartRowCount; ++i) {
        QComboBox *box = PartsArray_ComboBox_PartVoice[size_t(i)];
        {
            // Guards InitVoice in the same way: the refill must not write its passing item numbers
            // into the part's voice before GetPartVoice is read.
            const QSignalBlocker block(box);
            PlayOptionsFillVoices(box);
            box->setCurrentIndex(PlayOptionsVoiceItem(FOptions.InitVoice.GetPartVoice(i)));
        }
        TQvMyUtilsVCL::CheckBox_SetChecked(PartsArray_CheckBox_SoloPart[size_t(i)], i == FOptions.PartIndexOfSolo);
    }
}

// Leaves one tick at most, on the solo row. A solo index outside 0 to 7 has no row, so the boxes
// are left as they are and the record keeps its value.
void TVyx5FormPlayOptions::SetHMIFromInfo_SoloPart()
{
    const int32_t solo = FOptions.PartIndexOfSolo;
    if (solo < 0 || solo >= PartRowCount)
        return;
    for (int i = 0; i < PartRowCount; ++i)
        TQvMyUtilsVCL::CheckBox_SetChecked(PartsArray_CheckBox_SoloPart[size_t(i)], i == solo);
}

// Ticking part 3 while part 1 is solo stores 3 and then clears the tick of part 1; unticking the
// solo part stores -1. The repaint must not raise toggled: a toggled(false) from the old solo row
// would come back here and store -1.
void TVyx5FormPlayOptions::SoloClick(int APart, bool bChecked)
{
    FOptions.PartIndexOfSolo = bChecked ? APart : -1;
    SetHMIFromInfo_SoloPart();
}

uint8_t TVyx5FormPlayOptions::StepVelocity(uint8_t AValue, bool bUp)
{
    // Computed as int, since a uint8_t would wrap below zero: 3 down is -2 and ends as 0.
    const int v = int(AValue) + (bUp ? 5 : -5);
    if (v < 0)
        return 0;
    // Reaching 127 gives 127: 122 up is 127, not 125.
    if (v >= 127)
        return 127;
    // Integer division drops the remainder, so an odd value joins the grid at its first step: 63
    // up is 68 and gives 65, 63 down is 58 and gives 55, 127 down is 122 and gives 120.
    return uint8_t(v / 5 * 5);
}

// AValue is a reference to a volume field of FOptions, so the step is in the record before the
// label shows it.
void TVyx5FormPlayOptions::StepVolume(uint8_t &AValue, QLabel *ALabel, bool bUp)
{
    AValue = StepVelocity(AValue, bUp);
    TQvMyUtilsVCL::Label_SetText(ALabel, QString::number(AValue));
}

// Turns a group into its program and gives it to the tagged row. A negative program leaves the row
// alone, and so does a tag that names no row, such as the initial -1.
void TVyx5FormPlayOptions::VoicePopupClick(int ATag, int AGroup)
{
    const int32_t program = TrecVyx5Voice::GetVoiceFromVoiceGroup(AGroup);
    if (program < 0)
        return;
    if (ATag >= 0 && ATag < PartRowCount) {
        // The record is written directly, so the result does not depend on whether the box reports
        // the change of item.
        FOptions.InitVoice.SetPartVoice(ATag, program);
        TQvMyUtilsVCL::ComboBox_SetItemIndex(PartsArray_ComboBox_PartVoice[size_t(ATag)], int(program));
    } else if (ATag == AccompRowTag) {
        FOptions.SetAccompVoiceFromVoice(program);
        TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbAccompVoice, int(program));
    }
}

// Resets the working copy and repaints. The caller's record still changes only through OK.
void TVyx5FormPlayOptions::btnRestoreDefaultClick()
{
    FOptions.SetToDefault(true);
    SetHMIFromInfo_Controls();
}

bool TVyx5FormPlayOptions::btnSaveAsDefaultClick()
{
    // The defaults in memory change first, so they hold for the running program even if the file
    // cannot be written.
    ApplicationOptions().DefaultMakeBufferOptions = FOptions;
    return ApplicationOptions().SaveToFile();
}
