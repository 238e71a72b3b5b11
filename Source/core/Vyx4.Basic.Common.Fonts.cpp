// Font descriptions: sizes, the ".Fonts" item text and the default fonts of the usages.
#include "core/Vyx4.Basic.Common.h"

#include "core/KvNumberText.h"
#include "core/KvTextFile.h"
#include "platform/shell/ProgramFolder.h"

#include <QFile>

namespace {

// Converts and writes out font descriptions and supplies the default font of each usage. Sizes are
// held in millimetres; this factor, about 0.353, converts them to points and back where a display
// value is wanted or given. The defaults come in two layers: a built-in table fills the usages
// first, then an optional text file replaces families, while the sizes stay those of the table.
constexpr float MillimetresPerPoint = 25.4f / 72.0f;

// "[" + B I U S for the set style bits + "]".
QString FontStyleText(int32_t AStyle)
{
    // The letters follow the fixed order B, I, U, S whatever the style: style 5, bold 1 plus
    // underline 4, gives "[BU]".
    QString s = QStringLiteral("[");
    if (AStyle & FontStyleBold)
        s += QLatin1Char('B');
    if (AStyle & FontStyleItalic)
        s += QLatin1Char('I');
    if (AStyle & FontStyleUnderline)
        s += QLatin1Char('U');
    if (AStyle & FontStyleStrikeout)
        s += QLatin1Char('S');
    s += QLatin1Char(']');
    return s;
}

// AExists is reported apart from the lines, so the caller can tell a missing file from one that is
// there but could not be read; both give an empty list.
QStringList ReadLines(const QString &AFileName, bool &AExists)
{
    AExists = QFile::exists(AFileName);
    QString text;
    if (!AExists || !KvReadTextFile(AFileName, text))
        return {};
    return KvSplitTextLines(text);
}

} // namespace

QString DefaultFamilyName_FangSong()
{
    return QStringLiteral("仿宋");
}

QString DefaultFamilyName_KaiTi()
{
    return QStringLiteral("楷体");
}

void TrecVyx4FontInfo::Initialize(const QString &AFamilyName, float ASize, int32_t AStyle)
{
    FamilyName = AFamilyName;
    Size = ASize;
    Style = AStyle;
}

void TrecVyx4FontInfo::SetToInvalid()
{
    Initialize(QString(), 0.0f, 0);
}

float TrecVyx4FontInfo::GetSizeOfPoint() const
{
    // 3.5 mm is 3.5 / 0.353, about 9.9 points.
    return Size / MillimetresPerPoint;
}

float TrecVyx4FontInfo::GetSizeForDisplay(bool bFontSizeUnitIsPoint_WhenDisplay) const
{
    return bFontSizeUnitIsPoint_WhenDisplay ? GetSizeOfPoint() : Size;
}

void TrecVyx4FontInfo::SetSize(float DisplayValue, bool bFontSizeUnitIsPoint_WhenDisplay)
{
    // The inverse of GetSizeForDisplay, given the same flag: 10 points are stored as about 3.53
    // mm.
    Size = bFontSizeUnitIsPoint_WhenDisplay ? DisplayValue * MillimetresPerPoint : DisplayValue;
}

QString TrecVyx4FontInfo::ToABCText(bool bFontSizeUnitIsPoint_WhenDisplay) const
{
    // The text does not say which unit the size is in, so whoever reads it back must apply the
    // same flag.
    QString s = FamilyName + QStringLiteral(", ")
                + FormatFixed(double(GetSizeForDisplay(bFontSizeUnitIsPoint_WhenDisplay)), 2);
    // A regular font ends after the size, without an empty pair of brackets.
    if (Style != 0)
        s += QStringLiteral(", ") + FontStyleText(Style);
    return s;
}

// Only an exact match of the whole name is replaced and other names come back unchanged, so
// applying it twice does no more than once.
QString TrecVyx4FontInfo::GetNewFamilyNameForXPWin7(const QString &OldFamilyName)
{
    // Documents written on old systems name the GB2312 families; the current names are
    // the ones our font alias table knows.
    if (OldFamilyName == QStringLiteral("仿宋_GB2312"))
        return QStringLiteral("仿宋");
    if (OldFamilyName == QStringLiteral("楷体_GB2312"))
        return QStringLiteral("楷体");
    return OldFamilyName;
}

void TrecVyx4FontInfo::CheckFamilyName()
{
    FamilyName = GetNewFamilyNameForXPWin7(FamilyName);
}

// Builds a new record on each call, so a caller may change the result without affecting later
// defaults. Sizes are in millimetres.
TrecVyx4FontInfo TrecVyx4FontInfos::GetBuiltInDefault(TVyx4FontUsage AUsage)
{
    const QString arial = QStringLiteral("Arial");
    const QString yaHei = QStringLiteral("微软雅黑");
    TrecVyx4FontInfo f;
    switch (AUsage) {
    case fuCore: f.SetToInvalid(); break;
    case fuDefault: f.Initialize(arial, 3.5f, FontStyleRegular); break;
    case fuIntro: f.Initialize(arial, 3.0f, FontStyleItalic); break;
    case fuTitle: f.Initialize(yaHei, 6.0f, FontStyleRegular); break;
    case fuSubTitle: f.Initialize(DefaultFamilyName_FangSong(), 4.0f, FontStyleRegular); break;
    case fuSubTitle2: f.Initialize(DefaultFamilyName_FangSong(), 3.8f, FontStyleRegular); break;
    case fuWordsByAndMusicBy: f.Initialize(DefaultFamilyName_KaiTi(), 4.0f, FontStyleRegular); break;
    case fuKeyAndMeters: f.Initialize(yaHei, 3.5f, FontStyleRegular); break;
    case fuExpression: f.Initialize(yaHei, 3.5f, FontStyleRegular); break;
    case fuLyric: f.Initialize(yaHei, 3.2f, FontStyleRegular); break;
    case fuLyricPrefix: f.Initialize(DefaultFamilyName_FangSong(), 3.2f, FontStyleRegular); break;
    case fuLyricVerseIndex: f.Initialize(DefaultFamilyName_FangSong(), 3.2f, FontStyleItalic); break;
    case fuLyricExtra1:
    case fuLyricExtra2: f.Initialize(arial, 3.2f, FontStyleItalic); break;
    case fuDrumPitch: f.Initialize(yaHei, 3.5f, FontStyleRegular); break;
    case fuAuxInfo: f.Initialize(yaHei, 3.0f, FontStyleRegular); break;
    case fuText: f.Initialize(yaHei, 3.5f, FontStyleRegular); break;
    case fuFangZiText: f.Initialize(yaHei, 2.8f, FontStyleItalic); break;
    case fuAttachText1:
    case fuAttachText2:
    case fuAttachText3:
    case fuAttachText4: f.Initialize(yaHei, 3.5f, FontStyleRegular); break;
    case fuPartName: f.Initialize(yaHei, 3.2f, FontStyleRegular); break;
    case fuMemo1: f.Initialize(yaHei, 3.0f, FontStyleRegular); break;
    case fuMemo2: f.Initialize(yaHei, 3.5f, FontStyleRegular); break;
    case fuMemo3: f.Initialize(yaHei, 4.0f, FontStyleRegular); break;
    case fuMemo4: f.Initialize(yaHei, 4.5f, FontStyleRegular); break;
    case fuWaterMark: f.Initialize(arial, 3.5f, FontStyleRegular); break;
    // A number cast to the enumeration without naming a usage gets the same invalid record as
    // fuCore.
    default: f.SetToInvalid(); break;
    }
    return f;
}

void TrecVyx4FontInfos::SetToDefault_Init()
{
    // The built-in fonts go in before the file is looked at, so the early return and the skipped
    // lines below leave complete entries behind. The loop starts at ordinal 1 and so passes over
    // fuCore.
    for (int32_t u = fuDefault; u <= fuWaterMark; ++u)
        Value[u] = GetBuiltInDefault(TVyx4FontUsage(u));

    bool exists = false;
    const QStringList lines = ReadLines(plat::shell::ProgramFolder() + QStringLiteral("defaultfont.txt"), exists);
    if (!exists)
        return;
    // Line i names the family of usage i + 1, in the regular style and the built-in size.
    // Line 12 (the second extra lyric font) and line 26 (the watermark) are not read: those
    // usages copy the first extra lyric font and the default font. A usage whose line is
    // missing or blank keeps its built-in font, so every usage ends with a usable one.
    for (int32_t i = 0; i < 26 && i < lines.size(); ++i) {
        if (i == 12)
            continue;
        const QString family = lines[i].trimmed();
        if (family.isEmpty())
            continue;
        const int32_t u = i + 1;
        Value[u].Initialize(family, GetBuiltInDefault(TVyx4FontUsage(u)).Size, FontStyleRegular);
    }
    Value[fuLyricExtra2] = Value[fuLyricExtra1];
    Value[fuWaterMark] = Value[fuDefault];
}
