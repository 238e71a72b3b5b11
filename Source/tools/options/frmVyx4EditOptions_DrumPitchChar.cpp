/*
 * Builds a fixed-size modal form with five numeric settings and carries them between its controls
 * and a TrecVyx4DocOptionsParam_DrumPitchChar record. SetHMIFromInfo loads a record into the
 * controls and then redraws. GetInfoFromHMI goes the other way, starting from the document's
 * record and laying the control values over it. The preview and the reset button reuse these two
 * paths, so a setting added to one of them has to be added to the other as well.
 */
#include "tools/options/frmVyx4EditOptions_DrumPitchChar.h"

#include "dialogs/KvDialogControls.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

// The last group's drum character is a glyph of the music font, written as the score text
// writes such characters: the escape "\xF522", since the reader takes no private-use
// character as itself.
const QString TVyx4FormEditOptions_DrumPitchChar::PreviewText =
    QStringLiteral("3g_x__x__ X台_.X仓__ x\\xF522_5_");

TVyx4FormEditOptions_DrumPitchChar::TVyx4FormEditOptions_DrumPitchChar(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditOptions_DrumPitchChar"));
    setWindowTitle(QStringLiteral("设置锣鼓经"));
    setFixedSize(500, 330);
    // The callback holds only the form pointer and looks up imgPreview when it runs, so it can be
    // handed to controls created before the picture exists.
    const auto redraw = [this] { btnPreviewClick(); };

    auto *gbExternal = new QGroupBox(QStringLiteral("外部字体"), this);
    gbExternal->setGeometry(8, 4, 170, 84);
    lblExternalOffsetX = KvMakeOptionValue(gbExternal, QStringLiteral("lblExternalOffsetX"),
                                           QStringLiteral("偏移系数X:"), 8, 22, 76, 0.05f, 2, true, -0.5f, 0.5f, redraw);
    lblExternalOffsetY = KvMakeOptionValue(gbExternal, QStringLiteral("lblExternalOffsetY"),
                                           QStringLiteral("偏移系数Y:"), 8, 52, 76, 0.05f, 2, true, -0.5f, 0.5f, redraw);
    auto *gbCore = new QGroupBox(QStringLiteral("内部字体"), this);
    gbCore->setGeometry(184, 4, 170, 114);
    lblCoreOffsetX = KvMakeOptionValue(gbCore, QStringLiteral("lblCoreOffsetX"), QStringLiteral("偏移系数X:"), 8, 22,
                                       76, 0.05f, 2, true, -0.5f, 0.5f, redraw);
    lblCoreOffsetY = KvMakeOptionValue(gbCore, QStringLiteral("lblCoreOffsetY"), QStringLiteral("偏移系数Y:"), 8, 52,
                                       76, 0.05f, 2, true, -0.5f, 0.5f, redraw);
    // The offsets may lie on either side of zero, but the scale is bounded by 0.2 and 3.0, which
    // keeps a zero or negative size out of reach.
    lblCoreScale = KvMakeOptionValue(gbCore, QStringLiteral("lblCoreScale"), QStringLiteral("缩放比例："), 8, 82, 76,
                                     0.05f, 2, true, 0.2f, 3.0f, redraw);

    auto *gbHint = new QGroupBox(QStringLiteral("说明"), this);
    gbHint->setGeometry(360, 4, 132, 114);
    memHint = new QPlainTextEdit(gbHint);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    memHint->setGeometry(4, 20, 124, 90);
    memHint->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Wrapping is off for this box, so the line breaks in the text are what fits it into the 124
    // pixel width.
    memHint->setPlainText(
        QStringLiteral("锣鼓经外部字\n体的设置，位\n于菜单“编辑-->\n设置文本字体”\n当中。"));

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 124, 484, 156);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 464, 124, gb);
    imgPreview->move(10, 22);
    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 294, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    btnRemove->hide();
    // 492 is the form width of 500 less the 8 pixel margin, which is also the right edge of the
    // preview group (8 + 484). The top of 294 puts the buttons level with the reset button.
    PlaceButtons(492, 294);
}

void TVyx4FormEditOptions_DrumPitchChar::InitInfo(TrecVyx4DocOptionsParam_DrumPitchChar &AInfo)
{
    AInfo = DocOptions().Param_DrumPitchChar;
}

void TVyx4FormEditOptions_DrumPitchChar::SetHMIFromInfo(const TrecVyx4DocOptionsParam_DrumPitchChar &AInfo)
{
    lblExternalOffsetX.SetValue(AInfo.ExternalFont_OffsetCoef.X);
    lblExternalOffsetY.SetValue(AInfo.ExternalFont_OffsetCoef.Y);
    lblCoreOffsetX.SetValue(AInfo.CoreFont_OffsetCoef.X);
    lblCoreOffsetY.SetValue(AInfo.CoreFont_OffsetCoef.Y);
    lblCoreScale.SetValue(AInfo.CoreFont_Scale);
    // Comes after the five SetValue calls because the preview reads the controls back, not AInfo.
    btnPreviewClick();
}

void TVyx4FormEditOptions_DrumPitchChar::GetInfoFromHMI(TrecVyx4DocOptionsParam_DrumPitchChar &AInfo)
{
    // Has to run first: each Value call below is given the document's number as its argument, and
    // a member without a control keeps the document's value.
    InitInfo(AInfo);
    AInfo.ExternalFont_OffsetCoef.X = lblExternalOffsetX.Value(AInfo.ExternalFont_OffsetCoef.X);
    AInfo.ExternalFont_OffsetCoef.Y = lblExternalOffsetY.Value(AInfo.ExternalFont_OffsetCoef.Y);
    AInfo.CoreFont_OffsetCoef.X = lblCoreOffsetX.Value(AInfo.CoreFont_OffsetCoef.X);
    AInfo.CoreFont_OffsetCoef.Y = lblCoreOffsetY.Value(AInfo.CoreFont_OffsetCoef.Y);
    AInfo.CoreFont_Scale = lblCoreScale.Value(AInfo.CoreFont_Scale);
}

void TVyx4FormEditOptions_DrumPitchChar::btnSetToDefaultClick()
{
    // The defaults come from the record type, not from the document, and go into the controls.
    TrecVyx4DocOptionsParam_DrumPitchChar defaults;
    defaults.SetToDefault();
    SetHMIFromInfo(defaults);
}

void TVyx4FormEditOptions_DrumPitchChar::btnPreviewClick()
{
    KvOption_DrawSnippetPreview(
        imgPreview,
        [this] {
            // A fresh record is filled from the controls and then stored whole. GetInfoFromHMI
            // reads DocOptions() itself, so the assignment must follow it.
            TrecVyx4DocOptionsParam_DrumPitchChar info;
            GetInfoFromHMI(info);
            DocOptions().Param_DrumPitchChar = info;
        },
        PreviewText, QString(), true);
}
