/*
 * Builds the key and meter text of the title block from combo boxes and check boxes. The record
 * stores positions in KeyNames and MeterNames, the same lists that fill the combos, so a combo
 * index can be stored as it is. SetHMIFromInfo turns the record into control states and
 * GetInfoFromHMI does the reverse, with an unticked extra stored as -1. A change in a control goes
 * through ControlChanged, which updates the enabled states and then redraws the preview from a
 * temporary record via ToABCText.
 */
#include "dialogs/frmEditTitleBlock_SimpleSetup_KeyAndMeters.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.TitleBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// An index outside the list gives an empty string, which ToABCText reads as "not chosen". This
// covers the -1 of an unticked extra as well as that of a combo without a selection.
QString SimpleKeyAndMeters_NameAt(const QStringList &ANames, int AIndex)
{
    return AIndex >= 0 && AIndex < ANames.size() ? ANames[AIndex] : QString();
}

} // namespace

// The order is part of the record's meaning: Key 5 is bE and 7 is F. Inserting or moving a name
// changes what existing indexes refer to.
const QStringList &TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::KeyNames()
{
    static const QStringList names = {
        QStringLiteral("C"),  QStringLiteral("#C"), QStringLiteral("bD"), QStringLiteral("D"),  QStringLiteral("#D"),
        QStringLiteral("bE"), QStringLiteral("E"),  QStringLiteral("F"),  QStringLiteral("#F"), QStringLiteral("bG"),
        QStringLiteral("G"),  QStringLiteral("#G"), QStringLiteral("bA"), QStringLiteral("A"),  QStringLiteral("#A"),
        QStringLiteral("bB"), QStringLiteral("B")};
    return names;
}

// Order matters here too: index 5 is 4/4, which is the record's default Meter and the fallback
// that SetHMIFromInfo gives the extra meters. Moving 4/4 means changing those numbers as well.
const QStringList &TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::MeterNames()
{
    static const QStringList names = {
        QStringLiteral("1/2"), QStringLiteral("2/2"), QStringLiteral("1/4"), QStringLiteral("2/4"),
        QStringLiteral("3/4"), QStringLiteral("4/4"), QStringLiteral("5/4"), QStringLiteral("6/4"),
        QStringLiteral("7/4"), QStringLiteral("3/8"), QStringLiteral("5/8"), QStringLiteral("6/8"),
        QStringLiteral("7/8"), QStringLiteral("9/8"), QStringLiteral("12/8")};
    return names;
}

// Key 5 and Meter 3 without extras give {1=bE,2/4}; adding ExtraMeter1 4 gives {1=bE,2/4,3/4}.
void TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::ToABCText(QString &S) const
{
    S.clear();
    const QString key = SimpleKeyAndMeters_NameAt(KeyNames(), Key);
    const QString extraKey = SimpleKeyAndMeters_NameAt(KeyNames(), ExtraKey);
    const QString meter = SimpleKeyAndMeters_NameAt(MeterNames(), Meter);
    const QString extra1 = SimpleKeyAndMeters_NameAt(MeterNames(), ExtraMeter1);
    const QString extra2 = SimpleKeyAndMeters_NameAt(MeterNames(), ExtraMeter2);
    // Key and meter are both required. Without one of them S stays empty, as cleared above, even
    // if extras are set.
    if (key.isEmpty() || meter.isEmpty())
        return;
    QStringList meters = {meter};
    // The two extras are independent: the second is used even when the first is absent, and the
    // order is main, first, second. Repeated meters are kept.
    if (!extra1.isEmpty())
        meters << extra1;
    if (!extra2.isEmpty())
        meters << extra2;
    // With a single key, key and meters share one braced group.
    if (extraKey.isEmpty()) {
        S = QStringLiteral("{1=%1,%2}").arg(key, meters.join(QLatin1Char(',')));
        return;
    }
    // A second key moves the meters into a group of their own. Key 6, ExtraKey 7 and Meter 3 give
    // "{1=E} ( {F} )  {2/4}" with brackets and "{1=E} 或 {F}  {2/4}" without; the second key has no
    // "1=".
    const QString keyPart = bUseKuoHaoForExtraKey ? QStringLiteral("{1=%1} ( {%2} )").arg(key, extraKey)
                                                  : QStringLiteral("{1=%1} 或 {%2}").arg(key, extraKey);
    S = QStringLiteral("%1  {%2}").arg(keyPart, meters.join(QLatin1Char(',')));
}

TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters(QWidget *AParent)
    : KvModalForm(AParent)
{
    using TInfo = TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters;
    setObjectName(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters"));
    setWindowTitle(QStringLiteral("简易设定调号拍号"));
    setFixedSize(470, 290);
    // Items are added in list order and the combo is not editable, so currentIndex() can be used
    // directly as an index into the names.
    const auto makeCombo = [](QWidget *AParent, const char *AName, const QStringList &AItems, int ALeft, int ATop) {
        auto *c = new QComboBox(AParent);
        c->setObjectName(QString::fromLatin1(AName));
        c->addItems(AItems);
        c->setEditable(false);
        c->setGeometry(ALeft, ATop, 80, 24);
        return c;
    };
    const auto makeCheck = [](QWidget *AParent, const char *AName, const QString &ACaption, int ALeft, int ATop,
                              int AWidth) {
        auto *b = new QCheckBox(ACaption, AParent);
        b->setObjectName(QString::fromLatin1(AName));
        b->setGeometry(ALeft, ATop, AWidth, 24);
        return b;
    };

    auto *gbKey = new QGroupBox(QStringLiteral("调号"), this);
    gbKey->setGeometry(8, 4, 230, 124);
    (new QLabel(QStringLiteral("调号："), gbKey))->setGeometry(12, 24, 100, 24);
    cbbKey = makeCombo(gbKey, "cbbKey", TInfo::KeyNames(), 130, 24);
    cbExtraKey = makeCheck(gbKey, "cbExtraKey", QStringLiteral("附加调号："), 12, 56, 110);
    cbbExtraKey = makeCombo(gbKey, "cbbExtraKey", TInfo::KeyNames(), 130, 56);
    cbUseKuoHaoForExtraKey = makeCheck(gbKey, "cbUseKuoHaoForExtraKey", QStringLiteral("附加调号使用括号"), 12, 88, 200);

    auto *gbMeter = new QGroupBox(QStringLiteral("拍号"), this);
    gbMeter->setGeometry(8, 134, 230, 116);
    (new QLabel(QStringLiteral("拍号："), gbMeter))->setGeometry(12, 24, 100, 24);
    cbbMeter = makeCombo(gbMeter, "cbbMeter", TInfo::MeterNames(), 130, 24);
    cbExtraMeter1 = makeCheck(gbMeter, "cbExtraMeter1", QStringLiteral("附加拍号1："), 12, 54, 110);
    cbbExtraMeter1 = makeCombo(gbMeter, "cbbExtraMeter1", TInfo::MeterNames(), 130, 54);
    cbExtraMeter2 = makeCheck(gbMeter, "cbExtraMeter2", QStringLiteral("附加拍号2："), 12, 84, 110);
    cbbExtraMeter2 = makeCombo(gbMeter, "cbbExtraMeter2", TInfo::MeterNames(), 130, 84);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(246, 4, 216, 246);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 196, 214, gbPreview);
    imgPreview->move(10, 22);

    btnRemove->hide();
    PlaceButtons(462, 258);

    // Connected after the combos are filled: adding the first item already changes the current
    // index, and ControlChanged would then use controls that do not exist yet.
    for (QComboBox *c : {cbbKey, cbbExtraKey, cbbMeter, cbbExtraMeter1, cbbExtraMeter2})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ControlChanged(); });
    for (QCheckBox *b : {cbExtraKey, cbUseKuoHaoForExtraKey, cbExtraMeter1, cbExtraMeter2})
        connect(b, &QCheckBox::toggled, this, [this] { ControlChanged(); });
    // The extra boxes start unticked, so their combos must start disabled. The preview is not
    // drawn until SetHMIFromInfo or a change by the user.
    UpdateEnabled();
}

// Disabling a combo leaves its selection alone, so unticking and ticking an extra again brings
// back the earlier choice.
void TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::UpdateEnabled()
{
    cbbExtraKey->setEnabled(cbExtraKey->isChecked());
    cbUseKuoHaoForExtraKey->setEnabled(cbExtraKey->isChecked());
    cbbExtraMeter1->setEnabled(cbExtraMeter1->isChecked());
    cbbExtraMeter2->setEnabled(cbExtraMeter2->isChecked());
}

void TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::ControlChanged()
{
    UpdateEnabled();
    UpdatePreview();
}

void TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::SetHMIFromInfo(
    const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo)
{
    using TInfo = TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters;
    // An index outside the list, such as -1, unticks the box but still gives the combo a usable
    // selection, so ticking the box later offers a real value at once.
    const auto setExtra = [](QCheckBox *ABox, QComboBox *ACombo, int AValue, int ACount, int AFallback) {
        const bool bValid = AValue >= 0 && AValue < ACount;
        TQvMyUtilsVCL::CheckBox_SetChecked(ABox, bValid);
        TQvMyUtilsVCL::ComboBox_SetItemIndex(ACombo, bValid ? AValue : AFallback);
    };
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbKey, AInfo.Key);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbMeter, AInfo.Meter);
    setExtra(cbExtraKey, cbbExtraKey, AInfo.ExtraKey, int(TInfo::KeyNames().size()), 0);
    // Fallback 5 is 4/4 in MeterNames; the extra key above falls back to 0, which is C.
    setExtra(cbExtraMeter1, cbbExtraMeter1, AInfo.ExtraMeter1, int(TInfo::MeterNames().size()), 5);
    setExtra(cbExtraMeter2, cbbExtraMeter2, AInfo.ExtraMeter2, int(TInfo::MeterNames().size()), 5);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbUseKuoHaoForExtraKey, AInfo.bUseKuoHaoForExtraKey);
    // Called directly, so that enabled states and preview match the record even if the setters
    // above emit no signals.
    UpdateEnabled();
    UpdatePreview();
}

void TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::GetInfoFromHMI(
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo)
{
    AInfo.SetToDefault();
    AInfo.Key = cbbKey->currentIndex();
    AInfo.Meter = cbbMeter->currentIndex();
    // The check box decides, not the combo: a disabled combo still holds an index, which must not
    // reach the record.
    AInfo.ExtraKey = cbExtraKey->isChecked() ? cbbExtraKey->currentIndex() : -1;
    AInfo.ExtraMeter1 = cbExtraMeter1->isChecked() ? cbbExtraMeter1->currentIndex() : -1;
    AInfo.ExtraMeter2 = cbExtraMeter2->isChecked() ? cbbExtraMeter2->currentIndex() : -1;
    // Stored even when no extra key is ticked; ToABCText looks at it only when there is a second
    // key.
    AInfo.bUseKuoHaoForExtraKey = cbUseKuoHaoForExtraKey->isChecked();
}

// Draws from the same record and text conversion that callers use. An incomplete choice passes an
// empty text to the preview.
void TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::UpdatePreview()
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters info;
    GetInfoFromHMI(info);
    QString text;
    info.ToABCText(text);
    HMI_ShowTitleItemPreview(imgPreview, tbitKeyAndMeters, text);
}
