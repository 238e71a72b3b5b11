/*
 * Takes the author of the words and the author of the music in two fields and joins them into one
 * braced title block text. SetHMIFromInfo and GetInfoFromHMI carry the two names between record
 * and edits. A change in either edit runs UpdatePreview, which fills a temporary record, converts
 * it with ToABCText and draws the result as a tbitWordsByAndMusicBy item.
 */
#include "dialogs/frmEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.TitleBlock.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Names A and B give {A,B}.
void TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy::ToABCText(QString &S) const
{
    S.clear();
    // One blank name is enough to leave S empty. Clearing S first keeps a caller from seeing its
    // old text after this return.
    if (ABC_IsBlankText(sWordsBy) || ABC_IsBlankText(sMusicBy))
        return;
    // Both names go in with a single arg call, so a %2 typed into the first name stays as text and
    // is not replaced by the second.
    S = QStringLiteral("{%1,%2}").arg(sWordsBy, sMusicBy);
}

TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy(
    QWidget *AParent)
    : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy"));
    setWindowTitle(QStringLiteral("简易设定词曲作者"));
    setFixedSize(420, 250);
    // The form is the parent of label and edit, so it deletes them and neither needs to be freed.
    const auto makeEdit = [this](const char *AName, const QString &ACaption, int ATop) {
        (new QLabel(ACaption, this))->setGeometry(12, ATop, 70, 24);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(AName));
        e->setGeometry(84, ATop, 200, 24);
        return e;
    };
    ledWordsBy = makeEdit("ledWordsBy", QStringLiteral("词作者："), 12);
    ledMusicBy = makeEdit("ledMusicBy", QStringLiteral("曲作者："), 44);
    btnSample = new QPushButton(QStringLiteral("示范填写"), this);
    btnSample->setObjectName(QStringLiteral("btnSample"));
    // Keeps Enter in an edit from pressing the sample button, which would overwrite both names.
    btnSample->setAutoDefault(false);
    btnSample->setGeometry(300, 28, 100, 25);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 78, 404, 130);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 384, 98, gb);
    imgPreview->move(10, 22);
    btnRemove->hide();
    PlaceButtons(412, 216);

    // Connected last, when both edits and the picture box that UpdatePreview uses exist.
    connect(ledWordsBy, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledMusicBy, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnSample, &QPushButton::clicked, this, [this] { btnSampleClick(); });
}

void TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::btnSampleClick()
{
    TQvMyUtilsVCL::LabeledEdit_SetText(ledWordsBy, QStringLiteral("张三"));
    TQvMyUtilsVCL::LabeledEdit_SetText(ledMusicBy, QStringLiteral("店小二"));
    // Refreshes once both names are set, whether or not the setters let textChanged through.
    UpdatePreview();
}

void TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::SetHMIFromInfo(
    const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo)
{
    TQvMyUtilsVCL::LabeledEdit_SetText(ledWordsBy, AInfo.sWordsBy);
    TQvMyUtilsVCL::LabeledEdit_SetText(ledMusicBy, AInfo.sMusicBy);
    UpdatePreview();
}

void TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::GetInfoFromHMI(
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo)
{
    // Resets first, then stores the names untrimmed; blank ones are dealt with in ToABCText.
    AInfo.SetToDefault();
    AInfo.sWordsBy = ledWordsBy->text();
    AInfo.sMusicBy = ledMusicBy->text();
}

// While one name is still blank the text is empty, so the preview gets an empty string until both
// are filled.
void TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::UpdatePreview()
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy info;
    GetInfoFromHMI(info);
    QString text;
    info.ToABCText(text);
    HMI_ShowTitleItemPreview(imgPreview, tbitWordsByAndMusicBy, text);
}
