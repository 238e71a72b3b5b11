/*
 * Runs the dialog that edits one lyric: its text, a prefix, how many characters are centred and
 * how many rhythm lines lie beneath. SetHMIFromInfo splits the stored text into prefix and lyric,
 * and GetInfoFromHMI joins them again and records where the centred part starts. UpdatePreview
 * fills a temporary record through GetInfoFromHMI, so the picture follows the controls without
 * touching the caller's data. Check refuses an empty lyric and a centred count longer than the
 * typed text.
 */
#include "dialogs/frmEditLyric.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.Symbol.Lyric.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

TVyx4FormEditLyric::TVyx4FormEditLyric(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditLyric"));
    setWindowTitle(QStringLiteral("修改单个歌词"));
    setFixedSize(420, 220);

    auto label = [this](const QString &ACaption, int ATop) {
        auto *l = new QLabel(ACaption, this);
        l->setGeometry(12, ATop, 150, 22);
    };
    label(QStringLiteral("歌词(可一音多字)："), 10);
    ledLyricText = new QLineEdit(this);
    ledLyricText->setObjectName(QStringLiteral("ledLyricText"));
    ledLyricText->setGeometry(162, 10, 90, 22);
    label(QStringLiteral("前缀(比如“(男)”)："), 40);
    cbbPrefixText = new QComboBox(this);
    cbbPrefixText->setObjectName(QStringLiteral("cbbPrefixText"));
    cbbPrefixText->setEditable(true);
    cbbPrefixText->addItems({QStringLiteral("(男)"), QStringLiteral("(女)"), QStringLiteral("(合)"),
                             QStringLiteral("(伴)"), QStringLiteral("(独)"), QStringLiteral("(齐)"),
                             QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")});
    // Adding items to an empty combo box selects the first one, so without this a new dialog would
    // start with the prefix "(男)".
    cbbPrefixText->setCurrentText(QString());
    cbbPrefixText->setGeometry(162, 40, 90, 22);
    label(QStringLiteral("居中字符的数量："), 70);
    sedCenteredCharCount = new QSpinBox(this);
    sedCenteredCharCount->setObjectName(QStringLiteral("sedCenteredCharCount"));
    sedCenteredCharCount->setRange(1, 20);
    sedCenteredCharCount->setGeometry(162, 70, 60, 22);
    label(QStringLiteral("节奏线(底部横线)的数量："), 100);
    sedUnderlineCount = new QSpinBox(this);
    sedUnderlineCount->setObjectName(QStringLiteral("sedUnderlineCount"));
    sedUnderlineCount->setRange(0, 3);
    sedUnderlineCount->setGeometry(162, 100, 60, 22);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(260, 4, 155, 118);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 141, 89, gb);
    imgPreview->move(7, 22);
    cbZoomIn = new QCheckBox(QStringLiteral("放大"), this);
    cbZoomIn->setObjectName(QStringLiteral("cbZoomIn"));
    cbZoomIn->setChecked(true);
    cbZoomIn->setGeometry(262, 128, 60, 22);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(336, 126, 75, 25);
    PlaceButtons(412, 184);

    // The handlers read controls created above, so the connections come last. Changing the text
    // redraws but leaves the centred count alone; a count that has become too large is caught by
    // Check.
    connect(ledLyricText, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(cbbPrefixText, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
    connect(sedCenteredCharCount, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { sedCenteredCharCountChange(); });
    connect(sedUnderlineCount, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdatePreview(); });
    connect(cbZoomIn, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
}

// Cuts the count back to the length of the typed text: with three characters, 4 becomes 3. For an
// empty field the spin box's own minimum holds it at 1. Should the correction fire the handler
// again, the nested call finds nothing left to cut.
void TVyx4FormEditLyric::sedCenteredCharCountChange()
{
    const int length = int(ledLyricText->text().length());
    if (sedCenteredCharCount->value() > length)
        TQvMyUtilsVCL::SpinEdit_SetValue(sedCenteredCharCount, length);
    UpdatePreview();
}

void TVyx4FormEditLyric::SetHMIFromInfo(const TrecVyx4FormInfo_EditLyric &AInfo)
{
    // One caption and Remove for every edit type: the dialog only ever works on a lyric
    // that is there.
    btnRemove->setEnabled(true);
    // The text goes in before the count, because sedCenteredCharCountChange limits the count to
    // the text present at that moment. With the field still empty, a count of 3 could drop to 1.
    TQvMyUtilsVCL::LabeledEdit_SetText(ledLyricText, AInfo.Value.GetLyricText());
    TQvMyUtilsVCL::ComboBox_SetText(cbbPrefixText, AInfo.Value.GetPrefixText());
    TQvMyUtilsVCL::SpinEdit_SetValue(sedCenteredCharCount, AInfo.Value.GetCenteredTextCharCount());
    // Where the underline counts of a lyric differ, the largest is shown, and GetInfoFromHMI
    // writes that single number back.
    TQvMyUtilsVCL::SpinEdit_SetValue(sedUnderlineCount, AInfo.Value.GetUnderlineMaxCount());
    UpdatePreview();
}

void TVyx4FormEditLyric::GetInfoFromHMI(TrecVyx4FormInfo_EditLyric &AInfo)
{
    AInfo.EditType = FEditType;
    const QString prefix = cbbPrefixText->currentText().trimmed();
    const QString lyric = ledLyricText->text().trimmed();
    AInfo.Value.Text = prefix + lyric;
    // The centred part starts right after the prefix: "(男)" with the lyric "你好" and a count of 1
    // gives start 3, count 1. The minimum is needed because trimming can shorten the lyric after
    // Check has compared the untrimmed text: "啊 " with a count of 2 ends up with 1.
    AInfo.Value.TextCenteredRange =
        TQvRange::Create(int32_t(prefix.length()), std::min(int32_t(sedCenteredCharCount->value()), int32_t(lyric.length())));
    // Emptied first so that none of the earlier counts outlive the new one.
    AInfo.Value.TextUnderlineCountArray.clear();
    AInfo.Value.SetUnderlineCount(sedUnderlineCount->value());
}

bool TVyx4FormEditLyric::Check()
{
    const QString typed = ledLyricText->text();
    if (typed.trimmed().isEmpty()) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("歌词文本不能是空的！"), windowTitle());
        return false;
    }
    if (typed.length() < sedCenteredCharCount->value()) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("居中字符数量超出范围！"), windowTitle());
        return false;
    }
    return true;
}

void TVyx4FormEditLyric::UpdatePreview()
{
    // Starts from opaque white so the previous drawing does not show through.
    imgPreview->Image.fill(0xFFFFFFFF);
    TrecVyx4FormInfo_EditLyric info;
    // GetInfoFromHMI fills in just the edit type, text, centred range and underline counts, so the
    // other values need their defaults first.
    info.SetToDefault();
    GetInfoFromHMI(info);
    TrecVyx4SymbolLyric rec;
    rec.SetToDefault();
    rec.Data = info.Value;
    // Dividing by 2.0f keeps the half pixel: an image of 141 by 89 has its centre at 70.5, 44.5.
    const TGPPointF centre{imgPreview->Image.width() / 2.0f, imgPreview->Image.height() / 2.0f};
    TGPRectF rect;
    HMI_DrawLyricPreview(&imgPreview->Image, rec, centre, FBasicSymbol, rect, true,
                         cbZoomIn->isChecked() ? 2.0f : 1.0f, false);
    imgPreview->Changed();
}
