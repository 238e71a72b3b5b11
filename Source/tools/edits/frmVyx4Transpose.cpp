/*
 * Lets the user choose a semitone offset and shows at once what it does to the notes and the key.
 * The spin box holds the offset: typing, the button and SetHMIFromInfo all go through its value,
 * and UpdateHMI redraws both note rows and the remark from it and FOldKey. GetInfoFromHMI reads
 * the same value back.
 */
#include "tools/edits/frmVyx4Transpose.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QString Transpose_KeyName(int32_t AKey)
{
    static const char *const names[12] = {"C", "#C(bD)", "D", "#D(bE)", "E", "F",
                                          "#F(bG)", "G", "#G(bA)", "A", "#A(bB)", "B"};
    // In C++ the remainder keeps the sign of the dividend, so -1 gives -1; adding 12 and reducing
    // again makes it 11, which is B.
    return QString::fromLatin1(names[((AKey % 12) + 12) % 12]);
}

QString Transpose_NotesABCText(int32_t AFirstMidi)
{
    QStringList notes;
    for (int32_t midi = AFirstMidi; midi < AFirstMidi + 12; ++midi) {
        TrecVyx4Pitch pitch;
        // A MIDI number that gives no pitch is skipped, so the row can hold fewer than twelve
        // notes.
        if (pitch.FromMidiNote(midi))
            notes << pitch.ToABCText() + QStringLiteral("{C:%1}").arg(2.7, 0, 'f', 3);
    }
    return notes.join(QLatin1Char(' '));
}

TVyx4FormTranspose::TVyx4FormTranspose(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormTranspose"));
    setWindowTitle(QStringLiteral("移调"));
    setFixedSize(560, 330);

    auto *lblValue = new QLabel(QStringLiteral("移调数值(半音数量)："), this);
    lblValue->setGeometry(12, 12, 140, 22);
    sedTranspose = new QSpinBox(this);
    sedTranspose->setObjectName(QStringLiteral("sedTranspose"));
    sedTranspose->setRange(-12, 12);
    sedTranspose->setGeometry(152, 12, 60, 22);
    auto *lblKeep = new QLabel(QStringLiteral("(保持绝对音高不变)"), this);
    lblKeep->setGeometry(220, 12, 150, 22);
    btnToC = new QPushButton(QStringLiteral("移至C调"), this);
    btnToC->setObjectName(QStringLiteral("btnToC"));
    btnToC->setAutoDefault(false);
    btnToC->setGeometry(380, 11, 90, 25);
    lblRemark = new QLabel(this);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    lblRemark->setGeometry(12, 42, 540, 22);

    auto *gbOld = new QGroupBox(QStringLiteral("现唱名："), this);
    gbOld->setGeometry(8, 70, 544, 90);
    imgOldNotes = new KvPictureBox(QStringLiteral("imgOldNotes"), 528, 60, gbOld);
    imgOldNotes->move(8, 22);
    auto *gbNew = new QGroupBox(QStringLiteral("新唱名："), this);
    gbNew->setGeometry(8, 166, 544, 90);
    imgNewNotes = new KvPictureBox(QStringLiteral("imgNewNotes"), 528, 60, gbNew);
    imgNewNotes->move(8, 22);
    auto *lblWarning = new QLabel(QStringLiteral("注意：无选区时针对整个文档操作！"), this);
    lblWarning->setGeometry(12, 262, 400, 22);
    lblWarning->setStyleSheet(QStringLiteral("color: red"));

    btnRemove->hide();
    PlaceButtons(552, 296);

    connect(sedTranspose, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdateHMI(); });
    // Using the old key as the offset brings the new key to 0: for G, 7 - 7 = 0 is C. The spin box
    // clamps the value to its range.
    connect(btnToC, &QPushButton::clicked, this, [this] { sedTranspose->setValue(FOldKey); });
}

void TVyx4FormTranspose::SetHMIFromInfo(const TrecVyx4FormInfo_Transpose &AInfo)
{
    FOldKey = AInfo.OldKey;
    // FOldKey is set first, because a changed value runs UpdateHMI at once. The explicit call
    // below covers an offset equal to the current value, for which the spin box emits nothing.
    TQvMyUtilsVCL::SpinEdit_SetValue(sedTranspose, AInfo.Offset);
    UpdateHMI();
}

void TVyx4FormTranspose::GetInfoFromHMI(TrecVyx4FormInfo_Transpose &AInfo)
{
    AInfo.Offset = sedTranspose->value();
}

void TVyx4FormTranspose::UpdateHMI()
{
    const int32_t offset = sedTranspose->value();
    TGPRectF drawn;
    // Both rows start at the same point in their pictures, so they can be compared by column: for
    // offset 2 they cover MIDI 60 to 71 and 62 to 73.
    for (auto [image, first] : {std::pair{imgOldNotes, 60}, std::pair{imgNewNotes, 60 + offset}}) {
        image->Image.fill(0xFFFFFFFF);
        HMI_DrawScoreSnippetToImageAtPoint(&image->Image, Transpose_NotesABCText(first), QString(), false, nssNormal,
                                           TGPPointF(20.0f, 30.0f), drawn, false);
        image->Changed();
    }
    // The key moves against the digits: old key 0 with offset 2 gives 58, and 58 mod 12 is 10,
    // #A(bB). The added 60 is a multiple of 12 and leaves the name as it is.
    lblRemark->setText(QStringLiteral("原调是1=%1。在保持绝对音高不变的情况下， 新调将会是1=%2")
                           .arg(Transpose_KeyName(FOldKey + 60), Transpose_KeyName(FOldKey - offset + 60)));
}
