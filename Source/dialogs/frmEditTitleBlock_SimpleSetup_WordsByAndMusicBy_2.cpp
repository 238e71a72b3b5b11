/*
 * Edits the authors as free text of any number of lines, with an optional right alignment. The
 * record holds one string per line: SetHMIFromInfo joins them for the memo and GetInfoFromHMI
 * splits the memo again. ToABCText folds the lines into a single-line text. FormKeyDown gives the
 * form its own keys for OK and Cancel.
 */
#include "dialogs/frmEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

void TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::ToABCText(QString &S) const
{
    // Joins with a backslash followed by the letter n, two characters and not a real line break:
    // the lines A and B become A\nB on one line.
    S = sText.join(QStringLiteral("\\n"));
    // Braces around the whole text, not around each line, stand for right alignment.
    if (bRightAlign)
        S = QLatin1Char('{') + S + QLatin1Char('}');
}

TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2(
    QWidget *AParent)
    : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2"));
    setWindowTitle(QStringLiteral("简易设定词曲作者2(任意多行)"));
    setFixedSize(420, 250);
    (new QLabel(QStringLiteral("词曲作者(可多行)："), this))->setGeometry(12, 8, 200, 22);
    memText = new QPlainTextEdit(this);
    memText->setObjectName(QStringLiteral("memText"));
    memText->setGeometry(12, 32, 280, 170);
    cbRightAlign = new QCheckBox(QStringLiteral("右对齐"), this);
    cbRightAlign->setObjectName(QStringLiteral("cbRightAlign"));
    cbRightAlign->setGeometry(304, 32, 100, 24);
    btnSample = new QPushButton(QStringLiteral("示范填写"), this);
    btnSample->setObjectName(QStringLiteral("btnSample"));
    btnSample->setAutoDefault(false);
    btnSample->setGeometry(304, 66, 100, 25);
    btnRemove->hide();
    PlaceButtons(412, 214);
    connect(btnSample, &QPushButton::clicked, this, [this] { btnSampleClick(); });
}

void TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::btnSampleClick()
{
    // Silences the memo's own signals until the function returns.
    const QSignalBlocker block(memText);
    memText->setPlainText(QStringLiteral("作词：XXX、XX\n作曲：XX\n译配：XXX"));
}

void TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::SetHMIFromInfo(
    const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 &AInfo)
{
    {
        // The inner block ends the silencing before the check box is set.
        const QSignalBlocker block(memText);
        // The memo's own line break stands for the CR LF between lines.
        memText->setPlainText(AInfo.sText.join(QLatin1Char('\n')));
    }
    TQvMyUtilsVCL::CheckBox_SetChecked(cbRightAlign, AInfo.bRightAlign);
}

void TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::GetInfoFromHMI(
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 &AInfo)
{
    AInfo.SetToDefault();
    const QString text = memText->toPlainText();
    // Splitting an empty string would give a list with one empty line, so an empty memo returns
    // the defaults instead: no lines, and no right alignment even if the box is ticked.
    if (text.isEmpty())
        return;
    // Blank lines between others are kept as empty entries, so the line count survives a round
    // trip.
    AInfo.sText = text.split(QLatin1Char('\n'));
    AInfo.bRightAlign = cbRightAlign->isChecked();
}

void TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    constexpr uint16_t vkReturn = 13;
    constexpr uint16_t vkEscape = 27;
    // Plain Enter is left alone, since the memo needs it for a new line; OK takes Ctrl+Enter, with
    // no other modifier held.
    if (AKey == vkReturn && AShift == ssCtrl) {
        // AKey is a reference, so zeroing it marks the key as used for the caller; this happens
        // before the click handler runs.
        AKey = 0;
        btnOKClick();
    } else if (AKey == vkEscape) {
        AKey = 0;
        btnCancelClick();
    }
}
