/*
 * Lets the user enter a tempo and an expression in two plain fields and turns them into title
 * block text. SetHMIFromInfo fills the fields from the record, and GetInfoFromHMI reads them back.
 * A change in either field runs UpdatePreview, which builds a temporary record and draws the text
 * that its ToABCText returns.
 */
#include "dialogs/frmEditTitleBlock_SimpleSetup_Expression.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.TitleBlock.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// Tempo 110 with expression 欢快地 gives "{J=110}  欢快地". With one part missing the other stands alone
// without the two spaces, and with both missing S becomes empty.
void TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression::ToABCText(QString &S) const
{
    bool bInt = false;
    // Fails on an empty text or a number beyond the int range, and the tempo part is then left
    // out. Leading zeros disappear: 090 gives {J=90}.
    const int tempo = sTempo.toInt(&bInt);
    const QString tempoPart = bInt ? QStringLiteral("{J=%1}").arg(tempo) : QString();
    const QString separator =
        !sExpression.isEmpty() && !tempoPart.isEmpty() ? QStringLiteral("  ") : QString();
    S = tempoPart + separator + sExpression;
}

TVyx4FormEditTitleBlock_SimpleSetup_Expression::TVyx4FormEditTitleBlock_SimpleSetup_Expression(QWidget *AParent)
    : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_Expression"));
    setWindowTitle(QStringLiteral("简易设定速度表情"));
    setFixedSize(440, 250);
    const auto makeEdit = [this](const char *AName, const QString &ACaption, int ATop) {
        (new QLabel(ACaption, this))->setGeometry(12, ATop, 150, 24);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(AName));
        e->setGeometry(164, ATop, 140, 24);
        return e;
    };
    ledTempo = makeEdit("ledTempo", QStringLiteral("速度(每分钟多少拍)："), 12);
    // Accepts digits or nothing, so the tempo can be cleared; the edit owns the validator.
    ledTempo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ledTempo));
    ledExpression = makeEdit("ledExpression", QStringLiteral("表情："), 44);
    btnSample = new QPushButton(QStringLiteral("示范填写"), this);
    btnSample->setObjectName(QStringLiteral("btnSample"));
    // Keeps Enter in an edit from pressing the sample button, which would overwrite what was
    // typed.
    btnSample->setAutoDefault(false);
    btnSample->setGeometry(320, 28, 100, 25);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 78, 424, 130);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 404, 98, gb);
    imgPreview->move(10, 22);
    btnRemove->hide();
    PlaceButtons(432, 216);

    // Connected after all controls exist, since UpdatePreview reads both edits and draws into
    // imgPreview.
    connect(ledTempo, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledExpression, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnSample, &QPushButton::clicked, this, [this] { btnSampleClick(); });
}

void TVyx4FormEditTitleBlock_SimpleSetup_Expression::btnSampleClick()
{
    TQvMyUtilsVCL::LabeledEdit_SetText(ledTempo, QStringLiteral("110"));
    TQvMyUtilsVCL::LabeledEdit_SetText(ledExpression, QStringLiteral("欢快地"));
    // Refreshes explicitly, so the preview is right whether or not the setters let textChanged
    // through.
    UpdatePreview();
}

void TVyx4FormEditTitleBlock_SimpleSetup_Expression::SetHMIFromInfo(
    const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo)
{
    // No control shows this flag, so it is remembered here for GetInfoFromHMI to put back after
    // its reset.
    FForTempoChange = AInfo.bForTempoChange;
    setWindowTitle(AInfo.bForTempoChange ? QStringLiteral("添加速度表情") : QStringLiteral("简易设定速度表情"));
    TQvMyUtilsVCL::LabeledEdit_SetText(ledTempo, AInfo.sTempo);
    TQvMyUtilsVCL::LabeledEdit_SetText(ledExpression, AInfo.sExpression);
    UpdatePreview();
}

void TVyx4FormEditTitleBlock_SimpleSetup_Expression::GetInfoFromHMI(
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo)
{
    AInfo.SetToDefault();
    AInfo.bForTempoChange = FForTempoChange;
    AInfo.sTempo = ledTempo->text();
    AInfo.sExpression = ledExpression->text();
}

// Uses the same GetInfoFromHMI and ToABCText as a caller would, so preview and result cannot drift
// apart.
void TVyx4FormEditTitleBlock_SimpleSetup_Expression::UpdatePreview()
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    GetInfoFromHMI(info);
    QString text;
    info.ToABCText(text);
    HMI_ShowTitleItemPreview(imgPreview, tbitExpression, text);
}
