/*
 * Builds the text of a key-change mark and the dialog that edits it. The chosen key, the "转"
 * prefix and the optional pair of equivalent notes travel as list indexes and flags in the record;
 * ToABCText turns them into text and GetSymbol wraps that text in a temporary symbol.
 * UpdatePreview reads the controls into a local record and draws the symbol it returns, so preview
 * and result share one text. The lists are filled in the order of the index tables here, and that
 * order must stay the same on both sides.
 */
#include "tools/edits/frmVyx4AddKeyChange.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The position in this table is the value kept in NewKey and also the row in cbbNewKey, so
// reordering the names changes the meaning of records already filled.
const char *const kKey17Names[Vyx4Key17Count] = {"C", "#C", "bD", "D", "#D", "bE", "E", "F", "#F",
                                                 "bG", "G", "#G", "bA", "A", "#A", "bB", "B"};

// 0-6 "1d".."7d", 7-13 "1".."7", 14-20 "1g".."7g".
QString KeyChange_NoteText(int32_t AIndex)
{
    // The remainder gives the digit and the quotient the octave suffix: 16 gives 16 % 7 + 1 = 3
    // and 16 / 7 = 2, so "3g", and 7 gives a plain "1". The index must lie in 0 to 20, since 21
    // would read past the three suffixes; ToABCText checks this before calling.
    static const char *const octave[3] = {"d", "", "g"};
    return QString::number(AIndex % 7 + 1) + QLatin1String(octave[AIndex / 7]);
}

QStringList KeyChange_NoteItems()
{
    // The octave is the outer loop so that row n of the list names the same note that
    // KeyChange_NoteText(n) writes.
    QStringList items;
    for (const char16_t *octave : {u"低音", u"中音", u"高音"})
        for (int digit = 1; digit <= 7; ++digit)
            items << QString::fromUtf16(octave) + QString::number(digit);
    return items;
}

} // namespace

QString Key17_Name(TVyx4Key17 AKey)
{
    // The index type is unsigned, so the upper bound is the one check needed; a value of 17 or
    // more gives an empty name.
    return AKey < Vyx4Key17Count ? QString::fromLatin1(kKey17Names[AKey]) : QString();
}

QString TrecVyx4FormInfo_AddKeyChange::ToABCText() const
{
    // Key 3 with the prefix gives "转 {1=D}". With the remark on, PrevNote 7 and NextNote 11, "
    // (前{1}=后{5})" follows.
    const QString prefix = bIncludeZhuan ? QStringLiteral("转 ") : QString();
    const QString plain = QStringLiteral("%1{1=%2}").arg(prefix, Key17_Name(NewKey));
    // One note out of range drops the whole remark, because half an equation would say nothing. An
    // unselected list arrives here as -1.
    if (!bIncludeNoteRemark || PrevNote < 0 || PrevNote > 20 || NextNote < 0 || NextNote > 20)
        return plain;
    return plain + QStringLiteral(" (前{%1}=后{%2})").arg(KeyChange_NoteText(PrevNote), KeyChange_NoteText(NextNote));
}

std::unique_ptr<TVyx4Symbol> TrecVyx4FormInfo_AddKeyChange::GetSymbol() const
{
    TrecVyx4SymbolAttachText rec;
    rec.InitializeToNormalText(ToABCText(), fuAttachText1, 0);
    return KvNewPreviewSymbol<TVyx4SymbolAttachText>(rec);
}

TVyx4FormAddKeyChange::TVyx4FormAddKeyChange(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormAddKeyChange"));
    setWindowTitle(QStringLiteral("添加转调标记"));
    setFixedSize(470, 260);

    auto *lblKey = new QLabel(QStringLiteral("新的调号："), this);
    lblKey->setGeometry(12, 12, 80, 22);
    cbbNewKey = new QComboBox(this);
    cbbNewKey->setObjectName(QStringLiteral("cbbNewKey"));
    // Rows are added in key order, which lets SetHMIFromInfo and GetInfoFromHMI use the row number
    // as the key without a lookup.
    for (int i = 0; i < Vyx4Key17Count; ++i)
        cbbNewKey->addItem(Key17_Name(TVyx4Key17(i)));
    cbbNewKey->setCurrentIndex(0);
    cbbNewKey->setGeometry(92, 12, 80, 22);
    cbIncludeConvert = new QCheckBox(QStringLiteral("包含\"转\"字"), this);
    cbIncludeConvert->setObjectName(QStringLiteral("cbIncludeConvert"));
    cbIncludeConvert->setChecked(true);
    cbIncludeConvert->setGeometry(12, 42, 160, 22);

    auto *gbRemark = new QGroupBox(QStringLiteral("前后音说明"), this);
    gbRemark->setGeometry(8, 72, 180, 120);
    cbIncludeNoteRemark = new QCheckBox(QStringLiteral("启用"), gbRemark);
    cbIncludeNoteRemark->setObjectName(QStringLiteral("cbIncludeNoteRemark"));
    cbIncludeNoteRemark->setGeometry(10, 22, 120, 22);
    const QStringList notes = KeyChange_NoteItems();
    // Makes a caption and a note list in one row of the group box. The list starts at row 7, the
    // middle 1, which matches the record's default.
    auto noteBox = [&](const char *AName, const QString &ACaption, int ATop) {
        auto *lbl = new QLabel(ACaption, gbRemark);
        lbl->setGeometry(10, ATop, 50, 22);
        auto *box = new QComboBox(gbRemark);
        box->setObjectName(QString::fromLatin1(AName));
        box->addItems(notes);
        box->setCurrentIndex(7);
        box->setGeometry(60, ATop, 100, 22);
        return box;
    };
    cbbPrevNote = noteBox("cbbPrevNote", QStringLiteral("前音："), 52);
    cbbNextNote = noteBox("cbbNextNote", QStringLiteral("后音："), 82);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(196, 4, 266, 188);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 250, 158, gbPreview);
    imgPreview->move(8, 22);

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 224, 75, 25);
    btnRemove->hide();
    PlaceButtons(462, 224);

    // Adding the first item to an empty combo box already changes its current index, so these
    // connections wait until every control that UpdatePreview reads exists.
    connect(cbbNewKey, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(cbbPrevNote, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(cbbNextNote, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(cbIncludeConvert, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(cbIncludeNoteRemark, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
}

void TVyx4FormAddKeyChange::SetHMIFromInfo(const TrecVyx4FormInfo_AddKeyChange &AInfo)
{
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbNewKey, AInfo.NewKey);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbIncludeNoteRemark, AInfo.bIncludeNoteRemark);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbIncludeConvert, AInfo.bIncludeZhuan);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbPrevNote, AInfo.PrevNote);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbNextNote, AInfo.NextNote);
    // Draws the final state once more, since the setters above may have signalled with some
    // controls not yet loaded, or not at all when nothing changed.
    UpdatePreview();
}

void TVyx4FormAddKeyChange::GetInfoFromHMI(TrecVyx4FormInfo_AddKeyChange &AInfo)
{
    // The key is raised to at least 0 because -1 would wrap to 255 in its unsigned byte type,
    // while the two notes are signed and can carry -1 through to ToABCText.
    AInfo.SetToDefault();
    // A list with nothing chosen gives -1, which the text leaves out.
    AInfo.NewKey = TVyx4Key17(std::max(0, cbbNewKey->currentIndex()));
    AInfo.bIncludeNoteRemark = cbIncludeNoteRemark->isChecked();
    AInfo.bIncludeZhuan = cbIncludeConvert->isChecked();
    AInfo.PrevNote = cbbPrevNote->currentIndex();
    AInfo.NextNote = cbbNextNote->currentIndex();
}

void TVyx4FormAddKeyChange::UpdatePreview()
{
    TrecVyx4FormInfo_AddKeyChange info;
    GetInfoFromHMI(info);
    // The builder holds the local record by reference, so it has to run before this method
    // returns.
    ShowSymbolPreview(imgPreview, [&info] { return info.GetSymbol(); });
}
