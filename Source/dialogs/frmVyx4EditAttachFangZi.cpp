/*
 * Edits a volta or bracket-like line item of an attachment record, and translates its text between
 * the typed form and the stored form. One radio list covers two record members, type and part, and
 * a pair of helper functions maps between them. The text helpers escape commas on the way into the
 * record and restore them on the way out, since a plain comma would split the item's value list.
 * Loading, storing and previewing share these helpers, and the preview reads the controls through
 * GetInfoFromHMI like the final result does.
 */
#include "dialogs/frmVyx4EditAttachFangZi.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Floor for the length's step buttons.
constexpr float AttachFangZi_MinLength = 5.0f;
constexpr float AttachFangZi_MaxValue = 9999.9f;
// Limit on the stored text, in QString units and with escapes counted at their full length.
constexpr int AttachFangZi_MaxTextLength = 300;
// The list entry that stands for no text: GetInfoFromHMI compares the box with exactly this string
// and stores an empty text.
const QString AttachFangZi_NoText = QStringLiteral("(无)");

// The single source of the escape, so that writing and reading back use the same sequence.
QString AttachFangZi_CommaEscape() { return ABC_EscapeChar(u',', false, true, true); }

// The type item of a kind and part, and back.
int AttachFangZi_ItemOf(const TrecVyx4SymbolAttachFangZi &ARec)
{
    // The part matters for afztFangZi alone, where whole, left and right become items 0, 1 and 2.
    // Any type not named here is shown as item 6, the wavy line.
    switch (ARec.FangZiType) {
    case afztFangZi: return ARec.IsLeft() ? 1 : ARec.IsRight() ? 2 : 0;
    case afztRepeatNoCount: return 3;
    case afztDashedLine: return 4;
    case afztLine: return 5;
    default: return 6;
    }
}

void AttachFangZi_FromItem(int AItem, TrecVyx4SymbolAttachFangZi &ARec)
{
    // Both tables are indexed by the radio item and must stay in step with the list in the
    // constructor. Item 2 gives afztFangZi with lscsRight; item 4 gives afztDashedLine with
    // lscsFull.
    static constexpr TVyx4AttachFangZiType Types[] = {afztFangZi,     afztFangZi, afztFangZi,  afztRepeatNoCount,
                                                      afztDashedLine, afztLine,   afztWaveLine};
    static constexpr TVyx4LineSymbolContinueStyle Parts[] = {lscsFull, lscsLeft, lscsRight, lscsFull,
                                                             lscsFull, lscsFull, lscsFull};
    // An index outside 0 to 6, such as -1 for no selection, counts as item 0, the whole volta.
    const int item = AItem >= 0 && AItem < 7 ? AItem : 0;
    ARec.FangZiType = Types[item];
    ARec.ContinueStyle = Parts[item];
}

} // namespace

QString AttachFangZi_TextToRecord(const QString &AShown)
{
    const int32_t n = int32_t(AShown.size());
    QString r;
    r.reserve(AShown.size());
    // Index of the closing brace of the current group; positions up to it are copied unchanged. In
    // "a,{b,c},d" the comma at 1 is escaped, the brace at 2 sets this to 6, the comma at 4 is
    // copied, and the one at 7 is escaped again.
    int32_t groupEnd = -1;
    for (int32_t i = 0; i < n; ++i) {
        const QChar c = AShown.at(i);
        if (i > groupEnd) {
            if (c == u',') {
                r += AttachFangZi_CommaEscape();
                continue;
            }
            // Nested groups need no extra state, because the outer pair's end already covers them.
            // A result that is not beyond i leaves the scan outside a group, so later commas are
            // escaped.
            if (c == u'{')
                groupEnd = ABC_FindMatchingClose(AShown, TQvRange::Create2(i, n - 1), u"{", u"}");
        }
        r += c;
    }
    return r;
}

QString AttachFangZi_TextToRecordCut(const QString &AShown)
{
    // Cut by whole characters of what was typed: cutting the record's text could leave
    // half an escape at its end.
    QString shown = AShown.left(AttachFangZi_MaxTextLength);
    QString record = AttachFangZi_TextToRecord(shown);
    // One comma takes six characters in the record: 300 typed characters with a comma at the front
    // give 305, and five are chopped from the end. The whole text is translated anew each time,
    // since losing a closing brace can change how the commas before it are treated. An empty text
    // gives an empty record, so the loop ends.
    while (record.size() > AttachFangZi_MaxTextLength) {
        shown.chop(1);
        record = AttachFangZi_TextToRecord(shown);
    }
    return record;
}

QString AttachFangZi_TextToShown(const QString &ARecord)
{
    QString s = ARecord;
    // Commas that stand unescaped inside a brace group are already in their shown form and pass
    // through.
    s.replace(AttachFangZi_CommaEscape(), QStringLiteral(","));
    return s;
}

TVyx4FormEditAttachFangZi::TVyx4FormEditAttachFangZi(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAttachFangZi"));
    setWindowTitle(QStringLiteral("修改特殊房子"));
    setFixedSize(400, 330);

    rdgContinueStyle = new KvRadioGroup(QStringLiteral("rdgContinueStyle"), QStringLiteral("类型："), this);
    // The order is fixed by AttachFangZi_ItemOf and the two tables behind AttachFangZi_FromItem;
    // IsHalf also relies on the halves being items 1 and 2.
    rdgContinueStyle->SetItems({QStringLiteral("房子-完整"), QStringLiteral("房子-左半边"), QStringLiteral("房子-右半边"),
                                QStringLiteral("无定次反复"), QStringLiteral("虚线"), QStringLiteral("直线"),
                                QStringLiteral("波浪线")});
    rdgContinueStyle->setGeometry(8, 4, 130, 176);

    auto *lblText = new QLabel(QStringLiteral("文字："), this);
    lblText->setGeometry(150, 10, 50, 22);
    cbbText = new QComboBox(this);
    cbbText->setObjectName(QStringLiteral("cbbText"));
    cbbText->setEditable(true);
    // Typed text is used as it stands and does not join the list when Enter is pressed.
    cbbText->setInsertPolicy(QComboBox::NoInsert);
    cbbText->addItems({AttachFangZi_NoText, QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("1.2."),
                       QStringLiteral("3."), QStringLiteral("I."), QStringLiteral("II."), QStringLiteral("结束句"),
                       QStringLiteral("渐慢"), QStringLiteral("rit.")});
    // Replaces the "no text" entry, which became current when the list was filled, and does so
    // before the text signal is connected.
    cbbText->setEditText(QStringLiteral("1."));
    cbbText->setGeometry(200, 10, 120, 22);
    ledLength = KvMakeNumField(this, QStringLiteral("ledLength"), QStringLiteral("UpDownLength"),
                               QStringLiteral("长度："), 150, 42, 50, 70);
    ledOffsetCoefX = KvMakeNumField(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("UpDownOffsetCoefX"),
                                    QStringLiteral("偏移X："), 150, 72, 50, 70);
    ledOffsetCoefY = KvMakeNumField(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("UpDownOffsetCoefY"),
                                    QStringLiteral("偏移Y："), 150, 102, 50, 70);
    ledLength.Edit->setText(QStringLiteral("30.00"));
    for (QLineEdit *edit : {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit})
        edit->setText(QStringLiteral("0.00"));
    cbOcupy = new QCheckBox(QStringLiteral("占位"), this);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(150, 134, 80, 22);
    cbAutoAlign = new QCheckBox(QStringLiteral("自动对齐行边界"), this);
    cbAutoAlign->setObjectName(QStringLiteral("cbAutoAlign"));
    cbAutoAlign->setGeometry(150, 158, 140, 22);
    cbAutoAlign->setChecked(true);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 186, 384, 96);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 285, 66, gb);
    imgPreview->move(50, 22);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 294, 75, 25);
    PlaceButtons(392, 294);

    // Connected last, so that the starting values above cause no redraw during construction.
    connect(rdgContinueStyle, &KvRadioGroup::ItemIndexChanged, this, [this] { rdgContinueStyleClick(); });
    connect(cbbText, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
    connect(ledLength.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { UpdateLengthEnabled(); });
    ledLength.UpDown->OnClick = [this](bool bUp) { Step(ledLength, bUp, 0.5f, AttachFangZi_MinLength); };
    ledOffsetCoefX.UpDown->OnClick = [this](bool bUp) { Step(ledOffsetCoefX, bUp, 0.1f, -AttachFangZi_MaxValue); };
    ledOffsetCoefY.UpDown->OnClick = [this](bool bUp) { Step(ledOffsetCoefY, bUp, 0.1f, -AttachFangZi_MaxValue); };
}

void TVyx4FormEditAttachFangZi::Step(KvNumField &AField, bool bUp, float ADelta, float AMin)
{
    // All three numeric fields must pass, not just the one being stepped.
    if (!Check())
        return;
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(AField.Edit, ADelta, 2, !bUp, AMin, AttachFangZi_MaxValue);
    UpdatePreview();
}

void TVyx4FormEditAttachFangZi::UpdateLengthEnabled()
{
    // A half volta aligned to the line's edge is the one case that locks the length; the whole
    // volta and the line types, items 3 to 6, keep it editable.
    ledLength.SetEnabled(!IsHalf() || !cbAutoAlign->isChecked());
}

void TVyx4FormEditAttachFangZi::rdgContinueStyleClick()
{
    cbAutoAlign->setEnabled(IsHalf());
    UpdateLengthEnabled();
    UpdatePreview();
}

void TVyx4FormEditAttachFangZi::SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsFangZi())
        return;
    SetCaptionByEditType(QStringLiteral("添加特殊房子"), QStringLiteral("修改特殊房子"), QStringLiteral("删除特殊房子"));
    const TrecVyx4SymbolAttachFangZi &rec = AInfo.Value.FangZi;
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y, 2);
    // Goes in before the type, because the type's handler reads this box to decide whether the
    // length is editable.
    TQvMyUtilsVCL::CheckBox_SetChecked(cbAutoAlign, rec.bAutoAlign);
    // Set directly: the type's rules for the auto-align box and the length run.
    rdgContinueStyle->SetItemIndex(AttachFangZi_ItemOf(rec));
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledLength.Edit, rec.Length, 2);
    // Run again so that the state is right even if the type was already selected and no handler
    // ran.
    UpdateLengthEnabled();
    TQvMyUtilsVCL::ComboBox_SetText(cbbText, AttachFangZi_TextToShown(rec.GetText()));
    TQvMyUtilsVCL::CheckBox_SetChecked(cbOcupy, rec.bOcupy);
    // Agrees with IsHalf, but is taken from the record: a volta that is not whole.
    cbAutoAlign->setEnabled(rec.IsFangZiType() && !rec.IsFull());
    UpdatePreview();
}

void TVyx4FormEditAttachFangZi::GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsFangZi())
        return;
    AInfo.EditType = FEditType;
    TrecVyx4SymbolAttachFangZi &rec = AInfo.Value.FangZi;
    // A field left without a number reads as its default (Remove closes without Check).
    AInfo.Value.Header.OffsetCoef.X = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX.Edit, 0.0f);
    AInfo.Value.Header.OffsetCoef.Y = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY.Edit, 0.0f);
    AttachFangZi_FromItem(rdgContinueStyle->ItemIndex(), rec);
    // The fallback equals the "30.00" the constructor shows.
    rec.Length = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength.Edit, 30.0f);
    const QString text = cbbText->currentText();
    // The "no text" entry is tested before any translation. An empty box also gives an empty text,
    // so both are stored alike.
    rec.Text_ABC = CharArray1_FromString(text == AttachFangZi_NoText ? QString() : AttachFangZi_TextToRecordCut(text));
    rec.bOcupy = cbOcupy->isChecked();
    rec.bAutoAlign = cbAutoAlign->isChecked();
}

bool TVyx4FormEditAttachFangZi::Check()
{
    return CheckNumericEdits({ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledLength.Edit});
}

std::unique_ptr<TVyx4Symbol> TVyx4FormEditAttachFangZi::CreatePreviewSymbol()
{
    TrecVyx4FormInfo_EditAttachments info;
    // Without this the record would not be a volta and GetInfoFromHMI would leave it untouched.
    // The offsets read into its header are not passed to the symbol.
    info.SetToDefaultForAddFangZi();
    GetInfoFromHMI(info);
    return KvNewPreviewSymbol<TVyx4SymbolAttachFangZi>(info.Value.FangZi);
}

void TVyx4FormEditAttachFangZi::UpdatePreview()
{
    // At its real size: a volta longer than the box is cut at both sides.
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); }, false);
}
