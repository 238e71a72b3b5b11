/*
 * Turns free title text into ABC text by putting braces round the musical parts, and runs the
 * dialog that shows the old and new text side by side. Detect_Normalise first rewrites spoken
 * phrases into short marks. Detect_Tokenise then cuts the result into spans that cover it without
 * gaps, and DetectABCText drops some separators, joins neighbours and writes the braces. Spans
 * hold positions, not text, so they are valid only for the normalised string they were cut from.
 * In the dialog the correction reads cbbOldText and writes ledNewText, and each preview is built
 * from what these two controls hold at that moment.
 */
#include "dialogs/frmDetectABCText.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

// The kind decides the output: a key or meter opens a brace group that takes in the meters after
// it, ditOther is copied bare, and the other musical kinds get a brace pair of their own.
// ditSeparator is a working kind only; DetectABCText turns what is left of it into ditOther before
// writing.
enum TDetectItemType : uint8_t {
    ditKey,
    ditMeter,
    ditKeyName,
    ditTempo,
    ditPitch,
    ditOther,
    ditSeparator,
};

// A span of the normalised text, counted in UTF-16 units. Start does not point into the text the
// user typed, since normalising may have changed its length.
struct TDetectItem
{
    TDetectItemType aType;
    int Start;
    int Length;
};

// The digits 1..7 in the fifteen written forms of a pitch, low to high.
QStringList Detect_PitchTable()
{
    // 7 digits, 5 octave suffixes and 3 accidentals give 105 entries, with the accidental before
    // the digit and the octave after it, as in "b3g". Detect_Normalise writes its pitches in the
    // same order, otherwise they would not be found here.
    QStringList t;
    for (QChar d = u'1'; d <= u'7'; d = QChar(d.unicode() + 1))
        for (const char *octave : {"dd", "d", "", "g", "gg"})
            for (const char *accidental : {"", "#", "b"})
                t << QString::fromLatin1(accidental) + d + QString::fromLatin1(octave);
    return t;
}

QStringList Detect_KeyTable()
{
    QStringList t;
    for (const char *letter : {"C", "D", "E", "F", "G", "A", "B"})
        for (const char *accidental : {"", "#", "b"})
            t << QStringLiteral("1=") + QString::fromLatin1(accidental) + QString::fromLatin1(letter);
    return t;
}

QStringList Detect_MeterTable()
{
    // Numerators start at 0, and the highest are 2 for halves, 8 for quarters and 12 for eighths.
    // A fraction outside these ranges is not taken as one meter.
    QStringList t = {QStringLiteral("0/2"), QStringLiteral("1/2"), QStringLiteral("2/2")};
    for (int i = 0; i <= 8; ++i)
        t << QStringLiteral("%1/4").arg(i);
    for (int i = 0; i <= 12; ++i)
        t << QStringLiteral("%1/8").arg(i);
    return t;
}

QStringList Detect_KeyNameTable()
{
    QStringList t;
    for (const char *accidental : {"#", "b", ""})
        for (const char *letter : {"C", "D", "E", "F", "G", "A", "B"})
            t << QString::fromLatin1(accidental) + QString::fromLatin1(letter);
    return t;
}

// The length of the longest entry standing at AIndex (the first on equal length); 0 for none.
int Detect_LongestAt(const QString &S, int AIndex, const QStringList &ATable, Qt::CaseSensitivity ACase)
{
    int best = 0;
    for (const QString &entry : ATable)
        if (int(entry.size()) > best && QStringView(S).mid(AIndex, entry.size()).compare(entry, ACase) == 0 &&
            AIndex + int(entry.size()) <= int(S.size()))
            best = int(entry.size());
    return best;
}

// Rewrites S in place, and the order of steps matters because later steps search for what earlier
// ones wrote. "高音降3" first becomes "高音b3" and then "b3g"; were the octave step first, it would not
// find "降3", as it knows only "#" and "b".
void Detect_Normalise(QString &S)
{
    S.replace(QChar(0xFF5B), u'{').replace(QChar(0xFF5D), u'}').replace(QChar(0xFF03), u'#').replace(QChar(0xFF1D), u'=');
    // The flat of B must read "bB", because keys and key names are matched with case. Left as
    // "1=Bb", the text would give the key "1=B" and a stray "b".
    for (const char16_t *bb : {u"bb", u"Bb", u"BB"})
        S.replace(QString::fromUtf16(bb), QStringLiteral("bB"));
    S.replace(QStringLiteral("j="), QStringLiteral("J="))
        .replace(QStringLiteral("j.="), QStringLiteral("J.="))
        .replace(QStringLiteral("j_="), QStringLiteral("J_="))
        .replace(QStringLiteral("j2="), QStringLiteral("J2="));
    for (const auto &[word, sign] : {std::pair{u"降", u"b"}, std::pair{u"升", u"#"}})
        for (char16_t d = u'1'; d <= u'7'; ++d)
            S.replace(QString::fromUtf16(word) + QChar(d), QString::fromUtf16(sign) + QChar(d));
    // A longer phrase always goes before the phrase it holds.
    const auto octave = [&S](const char16_t *AWord, const char *ASuffix) {
        for (char16_t d = u'1'; d <= u'7'; ++d)
            for (const char *accidental : {"", "#", "b"}) {
                const QString pitch = QString::fromLatin1(accidental) + QChar(d);
                S.replace(QString::fromUtf16(AWord) + pitch, pitch + QString::fromLatin1(ASuffix));
            }
    };
    octave(u"倍低音", "dd");
    octave(u"低音", "d");
    // The middle octave has no suffix, so the word is simply dropped and the digit stays. Only a
    // bare digit is handled, not one with an accidental.
    for (char16_t d = u'1'; d <= u'7'; ++d)
        S.replace(QStringLiteral("中音") + QChar(d), QString(QChar(d)));
    octave(u"倍高音", "gg");
    octave(u"高音", "g");
    // For each letter the forms with an accidental go before the bare one. If the bare form came
    // first, "降B调" would turn into "降1=B" instead of "1=bB".
    for (const char16_t letter : {u'C', u'D', u'E', u'F', u'G', u'A', u'B'}) {
        const QString l(QChar{letter});
        S.replace(QStringLiteral("升") + l + QStringLiteral("调"), QStringLiteral("1=#") + l);
        S.replace(QStringLiteral("#") + l + QStringLiteral("调"), QStringLiteral("1=#") + l);
        S.replace(QStringLiteral("降") + l + QStringLiteral("调"), QStringLiteral("1=b") + l);
        S.replace(QStringLiteral("b") + l + QStringLiteral("调"), QStringLiteral("1=b") + l);
        S.replace(l + QStringLiteral("调"), QStringLiteral("1=") + l);
    }
    // Only the first tempo phrase, and only with the number right after it.
    const int at = int(S.indexOf(QStringLiteral("每分钟")));
    if (at >= 0) {
        // The phrase is three UTF-16 units long, so k now stands on the first character after it.
        int k = at + 3;
        const int numberStart = k;
        if (k < int(S.size()) && S[k] == u'-')
            ++k;
        const int digitsStart = k;
        while (k < int(S.size()) && S[k] >= u'0' && S[k] <= u'9')
            ++k;
        // At least one digit and a closing "拍" are needed, or the phrase stays as it is. For
        // "每分钟120拍" the digits end at k = 6, and the 7 units from 0 to 6 are replaced by "J=120".
        // The mid() call is evaluated before replace() alters S, so it still reads the old digits.
        if (k > digitsStart && k < int(S.size()) && S[k] == u'拍')
            S.replace(at, k - at + 1, QStringLiteral("J=") + S.mid(numberStart, k - numberStart));
    }
    // Existing braces go, so that text corrected before does not get a second pair: "{1=C}"
    // becomes "1=C" here and "{1=C}" again on output. Text made of braces alone ends up empty.
    S.remove(u'{');
    S.remove(u'}');
}

// Tries the kinds in a fixed order at each position and takes the first that fits, so the order
// settles overlaps. The "1" of "1=C" and the "2" of "2/4" are also pitches, hence keys and meters
// come first. Every item must be at least one unit long, or the loop would not move on.
std::vector<TDetectItem> Detect_Tokenise(const QString &S)
{
    // The tables are built on the first call and shared by later ones, so they must stay
    // unchanged.
    static const QStringList keys = Detect_KeyTable();
    static const QStringList meters = Detect_MeterTable();
    static const QStringList keyNames = Detect_KeyNameTable();
    static const QStringList pitches = Detect_PitchTable();
    std::vector<TDetectItem> items;
    int i = 0;
    while (i < int(S.size())) {
        // The fallback is a single unit of plain text; Detect_MergeRuns later joins such units
        // into runs.
        TDetectItem item{ditOther, i, 1};
        int n = 0;
        int32_t end = -1;
        TVyx4TempoIsType tempoType{};
        int32_t beats = 0;
        if ((n = Detect_LongestAt(S, i, keys, Qt::CaseSensitive)) > 0)
            item = {ditKey, i, n};
        else if ((n = Detect_LongestAt(S, i, meters, Qt::CaseInsensitive)) > 0)
            item = {ditMeter, i, n};
        else if ((n = Detect_LongestAt(S, i, keyNames, Qt::CaseSensitive)) > 0)
            item = {ditKeyName, i, n};
        else if (ABC_ScanTempoMark(S, TQvRange::Create(i, int32_t(S.size()) - i), tempoType, beats, end))
            item = {ditTempo, i, end - i + 1};
        else if ((n = Detect_LongestAt(S, i, pitches, Qt::CaseInsensitive)) > 0)
            item = {ditPitch, i, n};
        else if (S[i] == u' ' || S[i] == u',')
            item = {ditSeparator, i, 1};
        items.push_back(item);
        i += item.Length;
    }
    return items;
}

// Joins neighbours of one kind by adding their lengths. This is right only while such neighbours
// touch in the text, since a gap between them would shift the end of the joined span.
void Detect_MergeRuns(std::vector<TDetectItem> &AItems, TDetectItemType AType)
{
    std::vector<TDetectItem> merged;
    for (const TDetectItem &item : AItems) {
        if (!merged.empty() && item.aType == AType && merged.back().aType == AType)
            merged.back().Length += item.Length;
        else
            merged.push_back(item);
    }
    AItems.swap(merged);
}

} // namespace

QString TVyx5FormDetectABCText::DetectABCText(const QString &ABCText)
{
    if (ABCText.isEmpty())
        return QString();
    QString S = ABCText;
    Detect_Normalise(S);
    if (S.isEmpty())
        return QString();
    std::vector<TDetectItem> items = Detect_Tokenise(S);
    // Joining comes first, so that a run such as ", " is one item and the loop below has to look
    // only one place to either side.
    Detect_MergeRuns(items, ditSeparator);
    // Drops the separator between a key or meter and a following meter, so that "1=bE 2/4 3/4"
    // becomes three adjacent items and comes out as "{1=bE,2/4,3/4}". A separator before a key is
    // kept: "2/4 1=C" gives "{2/4} {1=C}". After an erase i stays put, because the next item has
    // moved into its place. The bound is written i + 1 < size so that an empty list does not wrap
    // round.
    for (size_t i = 1; i + 1 < items.size();) {
        const TDetectItemType before = items[i - 1].aType, after = items[i + 1].aType;
        if (items[i].aType == ditSeparator && after == ditMeter && (before == ditKey || before == ditMeter))
            items.erase(items.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    for (TDetectItem &item : items)
        if (item.aType == ditSeparator)
            item.aType = ditOther;
    // Erasing left gaps only between a key or meter and a meter, so ditOther neighbours still
    // touch and may be joined.
    Detect_MergeRuns(items, ditOther);

    QString result;
    for (size_t i = 0; i < items.size();) {
        const TDetectItem &item = items[i];
        const QString text = S.mid(item.Start, item.Length);
        if (item.aType == ditKey || item.aType == ditMeter) {
            QStringList group = {text};
            size_t j = i + 1;
            while (j < items.size() && items[j].aType == ditMeter) {
                group << S.mid(items[j].Start, items[j].Length);
                ++j;
            }
            // The comma is written anew whatever stood between the parts, space or comma or
            // nothing.
            result += QLatin1Char('{') + group.join(QLatin1Char(',')) + QLatin1Char('}');
            i = j;
            continue;
        }
        if (item.aType == ditOther)
            result += text;
        else
            result += QLatin1Char('{') + text + QLatin1Char('}');
        ++i;
    }
    return result;
}

std::unique_ptr<TVyx4Symbol> TrecVyx5FormInfo_DetectABCText::GetSymbol(bool bOld) const
{
    TrecVyx4SymbolAttachText rec;
    rec.InitializeToNormalText(bOld ? ABCText_Old : ABCText_New, fuAttachText1, 0);
    return KvNewPreviewSymbol<TVyx4SymbolAttachText>(rec);
}

TVyx5FormDetectABCText::TVyx5FormDetectABCText(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx5FormDetectABCText"));
    setWindowTitle(QStringLiteral("自动更正"));
    setFixedSize(720, 260);

    auto *gbOld = new QGroupBox(this);
    gbOld->setGeometry(8, 4, 280, 200);
    (new QLabel(QStringLiteral("旧的ABC代码："), gbOld))->setGeometry(10, 8, 200, 22);
    cbbOldText = new QComboBox(gbOld);
    cbbOldText->setObjectName(QStringLiteral("cbbOldText"));
    cbbOldText->setEditable(true);
    cbbOldText->setMaxVisibleItems(16);
    cbbOldText->addItems({QStringLiteral("1=C 2/4"), QStringLiteral("1=bE 2/4 3/4"), QStringLiteral("2/4 3/4 4/4"),
                          QStringLiteral("1=#A 筒音作低音2"), QStringLiteral("音域从低音3一直到高音5"),
                          QStringLiteral("转1=bB (前2=后3)"), QStringLiteral("A调转bB调"), QStringLiteral("升4"),
                          QStringLiteral("高音降3"), QStringLiteral("D调"), QStringLiteral("降B调"),
                          QStringLiteral("每分钟120拍")});
    cbbOldText->setGeometry(10, 32, 260, 24);
    imgPreviewOld = new KvPictureBox(QStringLiteral("imgPreviewOld"), 260, 126, gbOld);
    imgPreviewOld->move(10, 64);

    (new QLabel(QStringLiteral("======>"), this))->setGeometry(318, 40, 90, 22);
    btnCorrect = new QPushButton(QStringLiteral("自动更正(F1)"), this);
    btnCorrect->setObjectName(QStringLiteral("btnCorrect"));
    btnCorrect->setAutoDefault(false);
    btnCorrect->setGeometry(300, 70, 120, 25);
    lblDetectResult = new QLabel(QStringLiteral("更正之后"), this);
    lblDetectResult->setObjectName(QStringLiteral("lblDetectResult"));
    lblDetectResult->setAlignment(Qt::AlignCenter);
    lblDetectResult->setGeometry(300, 104, 120, 22);

    auto *gbNew = new QGroupBox(this);
    gbNew->setGeometry(432, 4, 280, 200);
    (new QLabel(QStringLiteral("新的ABC代码："), gbNew))->setGeometry(10, 8, 200, 22);
    ledNewText = new QLineEdit(gbNew);
    ledNewText->setObjectName(QStringLiteral("ledNewText"));
    ledNewText->setReadOnly(true);
    ledNewText->setGeometry(10, 32, 260, 24);
    imgPreviewNew = new KvPictureBox(QStringLiteral("imgPreviewNew"), 260, 126, gbNew);
    imgPreviewNew->move(10, 64);

    (new QLabel(QStringLiteral("是否接受自动更正的结果？"), this))->setGeometry(12, 222, 300, 22);
    btnOK->setText(QStringLiteral("接 受"));
    btnCancel->setText(QStringLiteral("不 接 受"));
    btnRemove->hide();
    PlaceButtons(712, 220);

    // The signals are connected last. addItems above can change the current text, and
    // UpdatePreview would then run while the picture boxes do not exist yet. Typing redraws the
    // old side only; the new text waits for the button or F1.
    connect(btnCorrect, &QPushButton::clicked, this, [this] { btnCorrectClick(); });
    connect(cbbOldText, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(true); });
}

void TVyx5FormDetectABCText::UpdatePreview(bool bOld)
{
    TrecVyx5FormInfo_DetectABCText info;
    GetInfoFromHMI(info);
    // The lambda borrows info by reference, so it may run only during this call.
    ShowSymbolPreview(bOld ? imgPreviewOld : imgPreviewNew, [&info, bOld] { return info.GetSymbol(bOld); });
}

void TVyx5FormDetectABCText::SetHMIFromInfo(const TrecVyx5FormInfo_DetectABCText &AInfo)
{
    TQvMyUtilsVCL::ComboBox_SetText(cbbOldText, AInfo.ABCText_Old);
    TQvMyUtilsVCL::LabeledEdit_SetText(ledNewText, AInfo.ABCText_New);
    UpdatePreview(true);
    UpdatePreview(false);
    // Reads the combo box filled above, so it has to come after it. It also overwrites ledNewText,
    // which means the incoming ABCText_New does not last.
    btnCorrectClick();
}

void TVyx5FormDetectABCText::GetInfoFromHMI(TrecVyx5FormInfo_DetectABCText &AInfo)
{
    AInfo.ABCText_Old = cbbOldText->currentText();
    AInfo.ABCText_New = ledNewText->text();
}

void TVyx5FormDetectABCText::btnCorrectClick()
{
    const QString oldText = cbbOldText->currentText();
    const QString newText = DetectABCText(oldText);
    TQvMyUtilsVCL::LabeledEdit_SetText(ledNewText, newText);
    // The comparison is with the text as typed, so a change made by normalising alone counts too.
    // "{1=C}" loses its braces and gets them back, and is reported as unchanged.
    lblDetectResult->setText(newText != oldText ? QStringLiteral("更正之后") : QStringLiteral("没有变化"));
    UpdatePreview(false);
}

void TVyx5FormDetectABCText::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    if (AKey == plat::shell::vk::VK_F1 && AShift == 0) {
        // Clearing the key and leaving out the base handler marks F1 as used up. F1 with a
        // modifier goes on to the base form.
        AKey = 0;
        btnCorrectClick();
        return;
    }
    KvModalForm::FormKeyDown(AKey, AShift);
}
