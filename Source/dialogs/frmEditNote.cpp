/*
 * Edits the score text of a single note, either through controls for its pitch and duration or as
 * raw text on an advanced page. The text in lblABCText is the dialog's real state: SetHMIFromInfo
 * puts it there, RewriteText changes it from the controls, and GetInfoFromHMI returns it.
 * LoadControlsFromText goes the other way, from text to controls, with FLoading set so that the
 * controls do not write back meanwhile. RewriteText swaps just the pitch and duration part, which
 * keeps the rest of the note's text.
 */
#include "dialogs/frmEditNote.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.Symbol.Note.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Parses from the first character over the whole text. On success AEnd is the index of the last
// character that belongs to the note, as NoteText_IsOneNote relies on.
bool EditNote_Parse(const QString &AText, TrecVyx4ABCParseInfo_Note &AInfo, int32_t &AEnd)
{
    if (AText.isEmpty())
        return false;
    return ABC_ParseNote(AText, TQvRange::Create(0, int32_t(AText.length())), AInfo, AEnd);
}

} // namespace

// Replaces the stretch from the start of the pitches to the end of the duration, or to the end of
// the pitches if no duration is written. If "{34}5-" has its pitch at index 4 and its duration at
// 5, stop is 6 and "{34}" stays in front of the new note. AResult is left untouched on failure.
bool NoteText_ReplacePureNote(const QString &AText, const TrecVyx4MusicPureNote &ANote, QString &AResult)
{
    TrecVyx4ABCParseInfo_Note info;
    int32_t end = 0;
    if (!EditNote_Parse(AText, info, end) || !info.Pitches.Header.IsValid())
        return false;
    const TQvRange pitches = info.Pitches.Header.ABCTextRange;
    int32_t stop = pitches.StartIndex + pitches.Length;
    if (info.Duration.Header.IsValid() && info.Duration.Header.ABCTextRange.Length > 0)
        stop = info.Duration.Header.ABCTextRange.StartIndex + info.Duration.Header.ABCTextRange.Length;
    AResult = AText.left(pitches.StartIndex) + ANote.ToABCText(false) + AText.mid(stop);
    return true;
}

// Accepts a text when nothing but white space follows the parsed note. If the note in "5_ 6" ends
// at index 1, the remainder " 6" makes it fail, while "5_ " passes.
bool NoteText_IsOneNote(const QString &AText)
{
    TrecVyx4ABCParseInfo_Note info;
    int32_t end = 0;
    if (!EditNote_Parse(AText, info, end))
        return false;
    return AText.mid(end + 1).trimmed().isEmpty();
}

// ---- the advanced page

TVyx4FormEditNote_Advanced::TVyx4FormEditNote_Advanced(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditNote_Advanced"));
    setWindowTitle(QStringLiteral("编辑音符-高级功能"));
    setFixedSize(360, 260);
    auto *lbl = new QLabel(QStringLiteral("音符的ABC代码："), this);
    lbl->setGeometry(12, 12, 110, 22);
    ledABCText = new QLineEdit(this);
    ledABCText->setObjectName(QStringLiteral("ledABCText"));
    ledABCText->setGeometry(122, 12, 226, 22);
    auto *help = new QLabel(QStringLiteral("ABC代码举例：\n高音-->5'或者5g或者5''或者5gg\n低音-->5,或者5d或者5,,或者5dd\n"
                                           "变音-->#5或者b3或者#b3\n时值-->5__或5_或5_.或者5.或者5-或者5---\n"
                                           "锣鼓经-->X或者X台\n和弦-->[5,13]_\n倚音-->{34}5-\n注意通常都是英文半角字符！"),
                            this);
    help->setGeometry(12, 44, 336, 170);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnRemove->hide();
    PlaceButtons(350, 224);
}

void TVyx4FormEditNote_Advanced::SetHMIFromInfo(const TrecVyx4FormInfo_EditNote_Advanced &AInfo)
{
    ledABCText->setText(AInfo.ABCText);
}

void TVyx4FormEditNote_Advanced::GetInfoFromHMI(TrecVyx4FormInfo_EditNote_Advanced &AInfo)
{
    AInfo.ABCText = ledABCText->text();
}

// Refuses OK until the text is exactly one note, so the note dialog never takes over text from
// here that its own parser rejects.
bool TVyx4FormEditNote_Advanced::Check()
{
    if (NoteText_IsOneNote(ledABCText->text()))
        return true;
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("ABC代码存在语法错误！注意通常应使用英文半角字符！"),
                                       windowTitle());
    return false;
}

// ---- the note dialog

TVyx4FormEditNote::TVyx4FormEditNote(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditNote"));
    setWindowTitle(QStringLiteral("编辑音符"));
    setFixedSize(430, 270);

    gbPureNoteInfo = new QGroupBox(this);
    gbPureNoteInfo->setObjectName(QStringLiteral("gbPureNoteInfo"));
    gbPureNoteInfo->setGeometry(8, 4, 310, 196);
    // Stays disabled until LoadControlsFromText finds a regular note, so the controls cannot
    // rewrite a text they do not represent.
    gbPureNoteInfo->setEnabled(false);
    auto row = [this](QLabel *&ALabel, const QString &ACaption, int ATop) {
        ALabel = new QLabel(ACaption, gbPureNoteInfo);
        ALabel->setGeometry(10, ATop, 100, 22);
    };
    QLabel *lblDigit = nullptr, *lblDuration = nullptr, *lblDrum = nullptr;
    row(lblDigit, QStringLiteral("唱名："), 10);
    cbbDigit = new QComboBox(gbPureNoteInfo);
    cbbDigit->setObjectName(QStringLiteral("cbbDigit"));
    // The item positions of this box, the accidentals and the durations are used directly as enum
    // ordinals, both when loading and when rewriting. Inserting or reordering items would change
    // the meaning of a selection.
    cbbDigit->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                        QStringLiteral("X")});
    cbbDigit->setGeometry(110, 10, 80, 22);
    row(lblAccidental, QStringLiteral("变音记号："), 40);
    cbbAccidental = new QComboBox(gbPureNoteInfo);
    cbbAccidental->setObjectName(QStringLiteral("cbbAccidental"));
    cbbAccidental->addItems({QStringLiteral("无"), QStringLiteral("升号#"), QStringLiteral("降号b"), QStringLiteral("还原")});
    cbbAccidental->setGeometry(110, 40, 80, 22);
    row(lblOctave, QStringLiteral("8度："), 70);
    sedOctave = new QSpinBox(gbPureNoteInfo);
    sedOctave->setObjectName(QStringLiteral("sedOctave"));
    sedOctave->setRange(-3, 3);
    sedOctave->setGeometry(110, 70, 60, 22);
    row(lblDuration, QStringLiteral("时值："), 100);
    cbbDuration = new QComboBox(gbPureNoteInfo);
    cbbDuration->setObjectName(QStringLiteral("cbbDuration"));
    cbbDuration->addItems({QStringLiteral("无"), QStringLiteral("64分"), QStringLiteral("32分"),
                           QStringLiteral("32分附点"), QStringLiteral("16分"), QStringLiteral("16分附点"),
                           QStringLiteral("16分双附点"), QStringLiteral("8分"), QStringLiteral("8分附点"),
                           QStringLiteral("8分双附点"), QStringLiteral("8分三附点"), QStringLiteral("4分"),
                           QStringLiteral("4分附点"), QStringLiteral("4分双附点"), QStringLiteral("4分三附点"),
                           QStringLiteral("2分"), QStringLiteral("2分附点"), QStringLiteral("1分(全音符)"),
                           QStringLiteral("4条増时线"), QStringLiteral("5条増时线"), QStringLiteral("6条増时线"),
                           QStringLiteral("7条増时线")});
    // Index 11 is the quarter note, the same item LoadControlsFromText picks for a note without a
    // duration.
    cbbDuration->setCurrentIndex(11);
    cbbDuration->setGeometry(110, 100, 120, 22);
    row(lblDrum, QStringLiteral("锣鼓经字符："), 130);
    ledDrumChar = new QLineEdit(gbPureNoteInfo);
    ledDrumChar->setObjectName(QStringLiteral("ledDrumChar"));
    ledDrumChar->setGeometry(110, 130, 80, 22);
    row(lblFont, QStringLiteral("锣鼓经字体："), 160);
    cbbFont = new QComboBox(gbPureNoteInfo);
    cbbFont->setObjectName(QStringLiteral("cbbFont"));
    cbbFont->addItems({QStringLiteral("外部字体"), QStringLiteral("内部字体")});
    cbbFont->setGeometry(110, 160, 100, 22);

    auto *lblCode = new QLabel(QStringLiteral("ABC代码："), this);
    lblCode->setGeometry(12, 206, 70, 22);
    lblABCText = new QLabel(this);
    lblABCText->setObjectName(QStringLiteral("lblABCText"));
    // Note text is shown literally; without this, QLabel could take some texts for rich text.
    lblABCText->setTextFormat(Qt::PlainText);
    lblABCText->setGeometry(82, 206, 240, 22);
    // The page that edits the whole text is reached from beside the text it edits.
    btnAdvanced = new QPushButton(QStringLiteral("高级…"), this);
    btnAdvanced->setObjectName(QStringLiteral("btnAdvanced"));
    btnAdvanced->setAutoDefault(false);
    btnAdvanced->setGeometry(330, 205, 90, 25);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(326, 4, 97, 130);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 83, 101, gb);
    imgPreview->move(7, 22);
    btnRemove->hide();
    PlaceButtons(422, 238);

    for (QComboBox *box : {cbbDigit, cbbAccidental, cbbDuration, cbbFont})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { RewriteText(); });
    connect(sedOctave, qOverload<int>(&QSpinBox::valueChanged), this, [this] { RewriteText(); });
    connect(ledDrumChar, &QLineEdit::textChanged, this, [this] { RewriteText(); });
    connect(btnAdvanced, &QPushButton::clicked, this, [this] { btnAdvancedClick(); });
    ApplyEnableRule();
}

// Index 8 is "X", the percussion note: it has a character and a font but no accidental or octave,
// so the two sets of controls exclude each other.
void TVyx4FormEditNote::ApplyEnableRule()
{
    const bool bDrum = cbbDigit->currentIndex() == 8;
    ledDrumChar->setEnabled(bDrum);
    cbbFont->setEnabled(bDrum);
    lblFont->setEnabled(bDrum);
    cbbAccidental->setEnabled(!bDrum);
    lblAccidental->setEnabled(!bDrum);
    sedOctave->setEnabled(!bDrum);
    lblOctave->setEnabled(!bDrum);
}

// A text that does not parse leaves the controls as they are. That return comes before FLoading is
// set, so the flag cannot stay on.
void TVyx4FormEditNote::LoadControlsFromText(const QString &AText)
{
    TrecVyx4SymbolNote rec;
    if (!ABC_ParseNoteToSymbolRec(AText, rec))
        return;
    FLoading = true;
    // For a note that is not regular the controls are filled but locked, and its text can be
    // changed through the advanced page.
    gbPureNoteInfo->setEnabled(rec.IsRegular());
    const TrecVyx4MusicPureNote &note = rec.MainNote.MusicNote;
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbDigit, int(note.Pitch.Digit));
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbAccidental, int(note.Pitch.Accidental));
    TQvMyUtilsVCL::SpinEdit_SetValue(sedOctave, note.Pitch.Octave);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbDuration, note.Duration == sdNone ? 11 : int(note.Duration));
    if (note.Pitch.IsCharDrum()) {
        const TrecVyx4DrumPitch &drum = note.Pitch.DrumPitch;
        // Characters above 255 are shown in their score-text form and the others as themselves.
        // RewriteText unescapes the field, so both forms lead back to a character.
        TQvMyUtilsVCL::LabeledEdit_SetText(ledDrumChar, drum.DrumChar > 255 ? drum.ToABCText(false)
                                                                               : QString(QChar(drum.DrumChar)));
        TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbFont, drum.bUseCoreFont ? 1 : 0);
    } else {
        TQvMyUtilsVCL::LabeledEdit_SetText(ledDrumChar, QString());
    }
    FLoading = false;
}

void TVyx4FormEditNote::RewriteText()
{
    // While loading, the controls hold a mix of old and new values; a rewrite at that moment would
    // damage the text being loaded.
    if (FLoading)
        return;
    TrecVyx4MusicPureNote note;
    TVyx4Digit digit = Digit1;
    // An index of -1, which a combo box has without a selection, or another value outside the enum
    // falls back to a fixed default here and in the lines below.
    note.Pitch.Digit = EnumFromOrd(cbbDigit->currentIndex(), digit) ? digit : Digit1;
    TVyx4Accidental accidental = ssNone;
    note.Pitch.Accidental = EnumFromOrd(cbbAccidental->currentIndex(), accidental) ? accidental : ssNone;
    note.Pitch.Octave = TVyx4Octave(sedOctave->value());
    TVyx4Duration duration = sdNone;
    note.Duration = EnumFromOrd(cbbDuration->currentIndex(), duration) ? duration : sdNone;
    const QString drumText = ABC_UnescapeText(ledDrumChar->text());
    // Just the first character of the field counts, so "台X" gives 台. An empty field is stored as
    // character 0, and the font choice is then ignored.
    if (drumText.isEmpty())
        note.Pitch.DrumPitch.Initiallize(0, false);
    else
        note.Pitch.DrumPitch.Initiallize(drumText[0].unicode(), cbbFont->currentIndex() == 1);
    QString text;
    // If the shown text cannot be parsed it stays as it is; the enabled states and the preview are
    // refreshed either way.
    if (NoteText_ReplacePureNote(lblABCText->text(), note, text))
        lblABCText->setText(text);
    ApplyEnableRule();
    UpdatePreview();
}

void TVyx4FormEditNote::btnAdvancedClick()
{
    TrecVyx4FormInfo_EditNote_Advanced info;
    info.ABCText = lblABCText->text();
    if (!TVyx4FormEditNote_Advanced::Execute(info))
        return;
    // The accepted text is taken as typed. Loading the controls from it does not trigger
    // RewriteText, so its spelling is not replaced by the controls' own.
    lblABCText->setText(info.ABCText);
    LoadControlsFromText(info.ABCText);
    ApplyEnableRule();
}

void TVyx4FormEditNote::SetHMIFromInfo(const TrecVyx4FormInfo_EditNote &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入音符"), QStringLiteral("修改音符"), QStringLiteral("删除音符"));
    // The label comes first because UpdatePreview draws from it. A text that fails to parse is
    // still shown, and it is returned unchanged if the user presses OK.
    lblABCText->setText(AInfo.Value.ABCText);
    LoadControlsFromText(AInfo.Value.ABCText);
    UpdatePreview();
    ApplyEnableRule();
}

// Returns the label's text rather than composing one from the controls, so parts of the note
// without a control are not lost.
void TVyx4FormEditNote::GetInfoFromHMI(TrecVyx4FormInfo_EditNote &AInfo)
{
    AInfo.EditType = FEditType;
    AInfo.Value.ABCText = lblABCText->text();
}

// Draws the whole note text, including parts the controls do not cover. The white fill removes the
// previous drawing first.
void TVyx4FormEditNote::UpdatePreview()
{
    imgPreview->Image.fill(0xFFFFFFFF);
    HMI_DrawScoreSnippetToImage(&imgPreview->Image, lblABCText->text(), QString(), false, TVyx4NoteSubStyle{}, false,
                                2.0f);
    imgPreview->Changed();
}
