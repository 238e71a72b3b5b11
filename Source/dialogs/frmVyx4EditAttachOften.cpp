/*
 * Edits a mark chosen from a catalogue, with its offset, scale, occupied sides and colour.
 * Choosing a type resets all of these but the colour to the catalogue row, while SetHMIFromInfo
 * loads the type first and then lays the record's own values over it. GetInfoFromHMI is the one
 * way back, for both the caller's record and the temporary one behind the preview. The type list
 * is filled in enum order, so its index and the enum value are interchangeable.
 */
#include "dialogs/frmVyx4EditAttachOften.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "notation/Vyx4.Symbol.AttachOften.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace {
// Keeps the step buttons from taking a scale down to zero or below.
constexpr float AttachOften_MinScale = 0.1f;
// Stands for no practical limit; its negative is the floor for the offsets.
constexpr float AttachOften_NoBound = std::numeric_limits<float>::max();
} // namespace

TVyx4FormEditAttachOften::TVyx4FormEditAttachOften(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAttachOften"));
    setWindowTitle(QStringLiteral("编辑特殊记号"));
    setFixedSize(400, 270);

    auto *lblType = new QLabel(QStringLiteral("类型："), this);
    lblType->setGeometry(12, 10, 50, 22);
    cbbType = new QComboBox(this);
    cbbType->setObjectName(QStringLiteral("cbbType"));
    // Item i is the catalogue row of enum value i. Sorting or filtering this list would break the
    // casts in cbbTypeChange and the index lookup in GetInfoFromHMI.
    for (int i = 0; i < Vyx4AttachmentsGroupItemTypeCount_Often; ++i)
        cbbType->addItem(
            TVyx4AttachmentsGroupItemArray_Often::GetItemPtr(TVyx4AttachmentsGroupItemType_Often(i))->DetailName);
    cbbType->setCurrentIndex(0);
    cbbType->setGeometry(62, 10, 200, 22);

    auto *gbOcupy = new QGroupBox(QStringLiteral("占位"), this);
    gbOcupy->setGeometry(12, 42, 250, 48);
    // The boxes are children of the group box, which deletes them and against which their
    // positions are measured.
    const auto makeSide = [gbOcupy](const char *AName, const QString &ACaption, int ALeft) {
        auto *c = new QCheckBox(ACaption, gbOcupy);
        c->setObjectName(QString::fromLatin1(AName));
        c->setGeometry(ALeft, 20, 50, 22);
        return c;
    };
    cbOcupyUp = makeSide("cbOcupyUp", QStringLiteral("上"), 10);
    cbOcupyDown = makeSide("cbOcupyDown", QStringLiteral("下"), 70);
    cbOcupyLeft = makeSide("cbOcupyLeft", QStringLiteral("左"), 130);
    cbOcupyRight = makeSide("cbOcupyRight", QStringLiteral("右"), 190);

    ledOffsetCoefX = KvMakeNumField(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("UpDownOffsetCoefX"),
                                    QStringLiteral("偏移X："), 12, 100, 50, 60);
    ledOffsetCoefY = KvMakeNumField(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("UpDownOffsetCoefY"),
                                    QStringLiteral("偏移Y："), 12, 130, 50, 60);
    ledScaleX = KvMakeNumField(this, QStringLiteral("ledScaleX"), QStringLiteral("UpDownScaleX"),
                               QStringLiteral("比例X："), 150, 100, 50, 60);
    ledScaleY = KvMakeNumField(this, QStringLiteral("ledScaleY"), QStringLiteral("UpDownScaleY"),
                               QStringLiteral("比例Y："), 150, 130, 50, 60);
    auto *lblColor = new QLabel(QStringLiteral("颜色："), this);
    lblColor->setGeometry(12, 164, 50, 22);
    ColorBox = new KvColorBox(QStringLiteral("ColorBox"), this);
    ColorBox->setGeometry(62, 164, 136, 22);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(290, 4, 101, 96);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 71, 66, gb);
    imgPreview->move(15, 22);
    PlaceButtons(392, 234);

    // The occupy boxes and the offset fields have no redraw attached; typed scales, the colour and
    // the type do.
    connect(cbbType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cbbTypeChange(); });
    connect(ledScaleX.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledScaleY.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ColorBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    // Stepping an offset redraws nothing: offsets are kept in the header, and the preview symbol
    // is made from the mark's part alone.
    for (KvNumField *f : {&ledOffsetCoefX, &ledOffsetCoefY}) {
        QLineEdit *edit = f->Edit;
        f->UpDown->OnClick = [this, edit](bool bUp) {
            if (Check())
                TQvMyUtilsVCL::LabeledEdit_AdjustValue(edit, 0.05f, 2, !bUp, -AttachOften_NoBound, AttachOften_NoBound);
        };
    }
    // Unlike the offsets, the scale is part of what the preview draws, so a step ends with a
    // redraw.
    for (KvNumField *f : {&ledScaleX, &ledScaleY}) {
        QLineEdit *edit = f->Edit;
        f->UpDown->OnClick = [this, edit](bool bUp) {
            if (!Check())
                return;
            TQvMyUtilsVCL::LabeledEdit_AdjustValue(edit, 0.05f, 2, !bUp, AttachOften_MinScale, AttachOften_NoBound);
            UpdatePreview();
        };
    }
    // The first item was selected before its signal was connected, so the handler is called by
    // hand to fill the fields from row 0.
    cbbTypeChange();
}

void TVyx4FormEditAttachOften::SetOcupy(TVyx4AttachmentsOcupyTypes AOcupy)
{
    // KvGetOcupyChecks in GetInfoFromHMI reads the same four boxes in the same order: up, down,
    // left, right.
    KvSetOcupyChecks(AOcupy, cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight);
}

// An index of -1, which a combo box gives when nothing is selected, is raised to 0 so that the
// lookup gets a valid row. The colour is left alone, so it carries over from one mark to the next.
void TVyx4FormEditAttachOften::cbbTypeChange()
{
    // A new mark starts from its catalogue row: what was typed before is dropped.
    const auto *row = TVyx4AttachmentsGroupItemArray_Often::GetItemPtr(
        TVyx4AttachmentsGroupItemType_Often(std::max(0, cbbType->currentIndex())));
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, row->OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, row->OffsetCoef.Y, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleX.Edit, row->Transform.Sx, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleY.Edit, row->Transform.Sy, 2);
    SetOcupy(row->Ocupy);
    UpdatePreview();
}

void TVyx4FormEditAttachOften::SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsOften())
        return;
    SetCaptionByEditType(QStringLiteral("添加特殊记号"), QStringLiteral("修改特殊记号"), QStringLiteral("删除特殊记号"));
    const TrecVyx4SymbolAttachOften &rec = AInfo.Value.Often;
    // The type has to come first: a change of type can run cbbTypeChange, which would overwrite
    // offsets, scales and sides loaded before it.
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbType, int(rec.ItemType));
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleX.Edit, rec.Transform.Sx, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleY.Edit, rec.Transform.Sy, 2);
    SetOcupy(rec.Ocupy);
    ColorBox->SetColorSilently(rec.Color, rec.bAutoColor);
    // Draws the finished state, including the colour that was set silently just above.
    UpdatePreview();
}

void TVyx4FormEditAttachOften::GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsOften())
        return;
    AInfo.EditType = FEditType;
    TrecVyx4SymbolAttachOften &rec = AInfo.Value.Often;
    TVyx4AttachmentsGroupItemType_Often type = agitoHuanQi;
    // An index that is no valid enum value is stored as agitoHuanQi instead of being cast blindly.
    rec.ItemType = EnumFromOrd(cbbType->currentIndex(), type) ? type : agitoHuanQi;
    // A field left without a number reads as its default (Remove closes without Check).
    AInfo.Value.Header.OffsetCoef.X = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX.Edit, 0.0f);
    AInfo.Value.Header.OffsetCoef.Y = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY.Edit, 0.0f);
    // The dialog edits the two scales alone; the reset clears whatever else the record's transform
    // held, so nothing of it outlives the edit.
    rec.Transform.SetToDefault();
    // A scale without a number falls back to 1.0, the natural size, where an offset falls back to
    // 0.
    rec.Transform.Sx = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleX.Edit, 1.0f);
    rec.Transform.Sy = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleY.Edit, 1.0f);
    rec.Ocupy = KvGetOcupyChecks(cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight);
    ColorBox->GetColor(rec.Color, rec.bAutoColor);
}

bool TVyx4FormEditAttachOften::Check()
{
    // One field that fails blocks the step buttons of all four.
    return CheckNumericEdits({ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledScaleX.Edit, ledScaleY.Edit});
}

std::unique_ptr<TVyx4Symbol> TVyx4FormEditAttachOften::CreatePreviewSymbol()
{
    TrecVyx4FormInfo_EditAttachments info;
    // The type named here just makes the record a mark so that GetInfoFromHMI accepts it; the
    // combo box then supplies the real one.
    info.SetToDefaultForAddOften(agitoHuanQi);
    GetInfoFromHMI(info);
    return KvNewPreviewSymbol<TVyx4SymbolAttachOften>(info.Value.Often);
}

void TVyx4FormEditAttachOften::UpdatePreview()
{
    // The callback reads the controls when it is called, so callers finish setting their fields
    // before they redraw.
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); });
}
