/*
 * Takes a string of percussion characters and previews the notes it would turn into. Execute
 * copies the voice text, note offset, meter and beat position from the record into the form, then
 * loads the controls, runs the dialog and takes the string back on OK. UpdatePreview combines
 * those kept fields with the current text of the combo box: PreviewABCText makes the converted
 * voice, and a branch record carries it to the drawing code.
 */
#include "tools/edits/frmVyx4ChangeNoteToDrum.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TVyx4FormChangeNoteToDrum::TVyx4FormChangeNoteToDrum(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormChangeNoteToDrum"));
    setWindowTitle(QStringLiteral("转换为锣鼓经"));
    setFixedSize(560, 390);

    auto *lbl = new QLabel(QStringLiteral("连续的锣鼓经字符 (每个字符对应一个音符，/跳过音符，0代表休止)："), this);
    lbl->setGeometry(8, 8, 544, 20);
    cbbDrumStr = new QComboBox(this);
    cbbDrumStr->setObjectName(QStringLiteral("cbbDrumStr"));
    cbbDrumStr->setEditable(true);
    // Text confirmed with Enter is not added to the list, so row 0 stays the sample that btnSample
    // picks.
    cbbDrumStr->setInsertPolicy(QComboBox::NoInsert);
    cbbDrumStr->addItems({QStringLiteral("仓台乙//台0X"), QStringLiteral("龙冬大台仓儿来才"), QStringLiteral("BS②③▲▼"),
                          QStringLiteral("XXX"), QStringLiteral("ＸｘＸｘ")});
    // Adding items to an empty combo box selects the first one, so the selection and the edit text
    // are cleared to open with no characters.
    cbbDrumStr->setCurrentIndex(-1);
    cbbDrumStr->setEditText(QString());
    cbbDrumStr->setGeometry(8, 30, 360, 24);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(378, 30, 80, 25);
    btnSample = new QPushButton(QStringLiteral("示范填写"), this);
    btnSample->setObjectName(QStringLiteral("btnSample"));
    btnSample->setAutoDefault(false);
    btnSample->setGeometry(466, 30, 86, 25);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(8, 62, 544, 150);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 528, 120, gbPreview);
    imgPreview->move(8, 22);

    auto *gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setGeometry(8, 218, 544, 130);
    memRemark = new QPlainTextEdit(gbRemark);
    memRemark->setObjectName(QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setGeometry(8, 20, 528, 102);
    memRemark->setPlainText(QStringLiteral("本功能用于将光标右侧的若干音符(或者选区内的音符)改成锣鼓经，\n"
                                           "并且保持各个音符的时值不变。\n\n"
                                           "注意：锣鼓经也是一种音符，可复制粘贴、音值组合、修改时值。\n\n"
                                           "锣鼓经常用于戏曲当中."));
    btnRemove->hide();
    PlaceButtons(552, 356);

    // The edit text changes both on typing and on picking a row, so one connection covers both. It
    // is made after the first texts are set, when imgPreview exists.
    connect(cbbDrumStr, &QComboBox::editTextChanged, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    // By the dialog's label, the sample "仓台乙//台0X" converts three notes, skips two, converts the
    // sixth, makes the seventh a rest and converts the eighth.
    connect(btnSample, &QPushButton::clicked, this, [this] {
        TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbDrumStr, 0);
        UpdatePreview();
    });
}

// Written out here because the form needs four more values from the record than its controls can
// hold.
bool TVyx4FormChangeNoteToDrum::Execute(TrecVyx4FormInfo_ChangeNoteToDrum &AInfo)
{
    TVyx4FormChangeNoteToDrum form;
    // These fields must be set before SetHMIFromInfo, which draws the preview from them straight
    // away.
    form.FABCText_Voice = AInfo.ABCText_Voice;
    form.FNoteOffset_FullBeat = AInfo.NoteOffset_FullBeat;
    form.FInitMeter_FullBeat = AInfo.InitMeter_FullBeat;
    form.FInitBeatPos_8thCount_FullBeat = AInfo.InitBeatPos_8thCount_FullBeat;
    form.SetHMIFromInfo(AInfo);
    // A cancelled dialog leaves the caller's record as it was.
    const bool bOK = KvModalForm_Run(form) == QDialog::Accepted;
    if (bOK)
        form.GetInfoFromHMI(AInfo);
    return bOK;
}

void TVyx4FormChangeNoteToDrum::SetHMIFromInfo(const TrecVyx4FormInfo_ChangeNoteToDrum &AInfo)
{
    TQvMyUtilsVCL::ComboBox_SetText(cbbDrumStr, AInfo.Value);
    UpdatePreview();
}

void TVyx4FormChangeNoteToDrum::GetInfoFromHMI(TrecVyx4FormInfo_ChangeNoteToDrum &AInfo)
{
    // Writes the characters alone; the voice text and the beat context in the record stay as the
    // caller gave them.
    AInfo.Value = cbbDrumStr->currentText();
}

QString TVyx4FormChangeNoteToDrum::PreviewABCText() const
{
    // The voice starts earlier, at a note on a full beat, so the offset tells the conversion where
    // the notes to change begin.
    return ABCText_ConvertNoteToDrum_ForPreview(FABCText_Voice, FNoteOffset_FullBeat, cbbDrumStr->currentText());
}

void TVyx4FormChangeNoteToDrum::UpdatePreview()
{
    imgPreview->Image.fill(0xFFFFFFFF);
    TrecVyx4SymbolAttachBranch rec;
    rec.SetToDefault();
    rec.SetABCText_Voice(PreviewABCText());
    // The meter and the beat position belong to the first note of the voice text, not to the first
    // converted note, so they must be passed along with that whole text.
    rec.InitMeter = FInitMeter_FullBeat;
    rec.InitBeatPos_8thCount = FInitBeatPos_8thCount_FullBeat;
    HMI_DrawBranchRecordToImage(&imgPreview->Image, rec, false);
    imgPreview->Changed();
}
