/*
 * Supplies the default values of all program options, answers which colour each part of the score
 * is drawn in, fills in the header and footer text and builds the page's background picture.
 * Defaults run from the whole record down through its sections, and ApplicationOptions hands out
 * the one shared record, which starts with them. The colour getters have two sources: the plain
 * pair of text and background colours, or, in the highlighted view, the current colour group, with
 * finer distinctions switched per group by the XiFen flags. The highlighted setters write to the
 * current group alone, so the group index must be set before them. The default view scale depends
 * on the screen, which has to be named through SetPrimaryScreen first.
 */
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"

#include "core/KvByteRecord.h"
#include "core/MyUtils.GDIPlus.Image.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "platform/shell/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// ---- the default names and colours of the coloured mode

struct ElementDefault
{
    const char16_t *Name;
    // One column per colour group: Colors[g] is this element's opaque ARGB colour in group g.
    TGPColor Colors[HighlightedModeColorGroupCount];
};

// Indexed directly by the element type's numeric value, so the rows must stay in the order of that
// enumeration. A row out of place would give both its name and its four colours to another
// element.
const ElementDefault kElementDefaults[ScoreElementTypeForHilightedModeCount] = {
    {u"背景", {0xFFE0FFFF, 0xFFDCEBDC, 0xFFFFE4E1, 0xFFFFFFFF}},
    {u"标题", {0xFF2020B5, 0xFF207520, 0xFFCD5C5C, 0xFFFF00FF}},
    {u"旋律", {0xFF3F65D9, 0xFF207520, 0xFFEE6C6C, 0xFFFF0000}},
    {u"歌词", {0xFF008080, 0xFF796D06, 0xFFC47B33, 0xFF800080}},
    {u"文字", {0xFF006400, 0xFF796D06, 0xFFD2691E, 0xFF008000}},
    {u"标题-其他", {0xFF008080, 0xFF796D06, 0xFFC47B33, 0xFF008080}},
    {u"副旋律", {0xFF008080, 0xFF6B8E23, 0xFFF19243, 0xFF008000}},
    {u"常用符号", {0xFF008080, 0xFF6B8E23, 0xFFF19243, 0xFFFF00FF}},
    {u"其他符号", {0xFF006400, 0xFF796D06, 0xFFD2691E, 0xFF800000}},
    {u"第2段歌词", {0xFF657621, 0xFFA47B1C, 0xFFB3982F, 0xFF0000FF}},
    {u"第3段歌词", {0xFF875E25, 0xFFAF613A, 0xFF9A9D2B, 0xFF008000}},
    {u"第2声部", {0xFF008080, 0xFF796D06, 0xFFEF8630, 0xFF800080}},
    {u"第3声部", {0xFF657621, 0xFFA47B1C, 0xFFB3982F, 0xFF0000FF}},
    {u"第4声部", {0xFF875E25, 0xFFAF613A, 0xFF9A9D2B, 0xFF008000}},
};

bool ViewIsHighlighted()
{
    return ViewStatus().bHighlightedMode;
}

bool ValidElement(TVyx5ScoreElementTypeForHilightedMode AElementType)
{
    // Guards the tables and arrays indexed by element type. Callers answer an invalid type with
    // colour 0 or an empty name, and setters ignore it.
    return int(AElementType) < ScoreElementTypeForHilightedModeCount;
}

// 0 .. AModulo - 1 also for negative values, so that a table is never indexed outside.
int PositiveMod(int32_t AValue, int32_t AModulo)
{
    // The inner remainder of a negative value is negative or zero in C++, hence the second step:
    // for -1 and 3 it goes -1, then 2, then 2. AModulo must be above zero.
    return int(((AValue % AModulo) + AModulo) % AModulo);
}

QString ImageFolder()
{
    return plat::shell::InstalledDataFolder() + QStringLiteral("image/");
}

} // namespace

// ---------------------------------------------------------------------------------------
// General and system
// ---------------------------------------------------------------------------------------

void TrecVyx4ApplicationOptions_LastStatus_MainForm::SetToDefault()
{
    bMaximized = false;
    // Position -1, -1 and size 0, 0 are the values held before any real ones are stored. Both lie
    // in the ranges that FromBytes accepts, so the defaults survive a save and a load.
    Pos = TPoint{-1, -1};
    Size = TrecVyx4ApplicationOptions_Size{0, 0};
    bShowPanel = GetDefaultValueForShowPanel();
    bPanelPosIsRight = GetDefaultValueForPanelPosIsRight();
    bToggleToHealthCheck = GetDefaultValueForToggleToHealthCheck();
}

void TrecVyx4ApplicationOptions_LastStatus_FloatToolForm::SetToDefault()
{
    bShow = GetDefaultValueForShow();
    Pos = TPoint{-1, -1};
}

void TrecVyx4ApplicationOptions_WindowsPosAndSize::SetToDefault()
{
    bKeepLastWindowPosAndSizeWhenStartup = true;
    LastStatus_MainForm.SetToDefault();
    bShowStartWorkWindowWhenStartup = true;
    LastStatus_FloatToolForm.SetToDefault();
}

void TrecVyx4ApplicationOptions_KeyDefine::SetToDefault()
{
    *this = TrecVyx4ApplicationOptions_KeyDefine();
}

void TrecVyx4ApplicationOptions_General::SetToDefault()
{
    *this = TrecVyx4ApplicationOptions_General();
    // The assignment above restores the plain members; these calls then set the parts whose
    // defaults are worked out by methods. They must follow it, or it would wipe them out again.
    LastWindowsState.SetToDefault();
    KeyDefine.SetToDefault();
    ViewScaleLevelWhenStartup = GetDefaultViewScaleLevelWhenStartup();
}

namespace {
// The primary screen as the GUI named it; none until then.
int32_t gScreenWidthPixels = 0;
// As long as this is zero, the scale calculation falls back to 100 percent.
float gScreenPixelsPerInch = 0.0f;
} // namespace

void TrecVyx4ApplicationOptions_General::SetPrimaryScreen(int32_t AScreenWidthPixels, float APixelsPerInch)
{
    // Changes only what later calls for the default scale return. Options that already exist keep
    // their scale until SetToDefault runs on them again.
    gScreenWidthPixels = AScreenWidthPixels;
    gScreenPixelsPerInch = APixelsPerInch;
}

TVyx4ViewScaleLevel TrecVyx4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup()
{
    return GetDefaultViewScaleLevelWhenStartup(gScreenWidthPixels, gScreenPixelsPerInch);
}

TVyx4ViewScaleLevel TrecVyx4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup(int32_t AScreenWidthPixels,
                                                                                           float APixelsPerInch)
{
    // Written as a negated comparison so that NaN is caught together with zero and negative
    // values, before the division below.
    if (!(APixelsPerInch > 0.0f))
        return vslPercent100;
    // Pixels over pixels per inch give inches, 25.4 turns them into millimetres, and the ratio
    // tells how many widths of 210 mm fit side by side. 1920 pixels at 96 per inch are 508 mm,
    // ratio 2.42, so 150 percent; 2560 pixels are 677 mm, ratio 3.23, so 200 percent. A ratio of
    // exactly 2 or 3 takes the lower step.
    const double ratio = double(AScreenWidthPixels) / double(APixelsPerInch) * 25.4 / 210.0;
    if (ratio > 3.0)
        return vslPercent200;
    if (ratio > 2.0)
        return vslPercent150;
    return vslPercent100;
}

void TrecVyx4ApplicationOptions_System::SetToDefault()
{
    DefaultBraceStyle = absZhiKuoHao;
    // One name per line. The line break after the last name leaves an empty piece when
    // GetPartNameInfo splits the text, which it then has removed.
    PartNameList = CharArray2_FromString(QStringLiteral("女高\r\n女低\r\n男高\r\n男低\r\n"));
    Voices.fill(0);
}

// ---------------------------------------------------------------------------------------
// Page colours
// ---------------------------------------------------------------------------------------

QString TrecVyx4ApplicationOptions_Page_Color::DefaultName(TVyx5ScoreElementTypeForHilightedMode AElementType)
{
    return ValidElement(AElementType) ? QString::fromUtf16(kElementDefaults[AElementType].Name) : QString();
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::DefaultColor(int32_t AGroupIndex,
                                                             TVyx5ScoreElementTypeForHilightedMode AElementType)
{
    // Colour 0 has alpha 0, that is fully transparent, and so differs from each colour in the
    // table, which are all opaque.
    if (AGroupIndex < 0 || AGroupIndex >= HighlightedModeColorGroupCount || !ValidElement(AElementType))
        return 0;
    return kElementDefaults[AElementType].Colors[AGroupIndex];
}

void TrecVyx4ApplicationOptions_Page_Color::SetToDefault()
{
    NonHighlightModeColor_SetToDefault();
    HighlightModeColor_SetToDefault();
}

void TrecVyx4ApplicationOptions_Page_Color::NonHighlightModeColor_SetToDefault()
{
    Color_BackGnd_NonHighlightedMode = 0xFFFFFFFF;
    Color_ForeGnd_NonHighlightedMode = 0xFF000000;
}

void TrecVyx4ApplicationOptions_Page_Color::HighlightModeColor_SetToDefault()
{
    HighlightedMode_bBackGndIsGradientFill = true;
    // Gives every group plain black on white directly, without going through the current group,
    // before the table values are laid over it.
    for (auto &g : HighlightedMode_ColorGroups) {
        g.Colors.fill(0xFF000000);
        g.Colors[setBackGnd] = 0xFFFFFFFF;
        g.XiFen_TitleBlock = g.XiFen_Melody = g.XiFen_Lyric = g.XiFen_Part = true;
    }
    // The setters below act on the current group only, so the index is moved through all the
    // groups in turn. The names are not part of a group: each round sets the same ones again.
    for (int32_t group = 0; group < HighlightedModeColorGroupCount; ++group) {
        HighlightedMode_SetGroupIndex(group);
        HighlightedMode_SetXiFen_TitleBlock(true);
        HighlightedMode_SetXiFen_Melody(true);
        HighlightedMode_SetXiFen_Lyric(true);
        HighlightedMode_SetXiFen_Part(true);
        for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e) {
            const auto type = TVyx5ScoreElementTypeForHilightedMode(e);
            HighlightedMode_SetName(type, DefaultName(type));
            HighlightedMode_SetColor(type, DefaultColor(group, type));
        }
    }
    // The loop ends with the last group selected. This makes the first one current, which also
    // means that a reset discards the user's choice of group.
    HighlightedMode_SetGroupIndex(0);
}

void TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetGroupIndex(int32_t AValue)
{
    // An index out of range is ignored and the previous group stays current. The caller is not
    // told.
    if (AValue >= 0 && AValue < HighlightedModeColorGroupCount)
        HighlightedMode_ColorGroupIndex = AValue;
}

const TrecVyx4ApplicationOptions_Page_ColorGroup *TrecVyx4ApplicationOptions_Page_Color::CurrentGroup() const
{
    // The index is a stored member that can be written without the setter, as FromBytes does, so
    // it is checked here again. Null means there is no usable group, and every caller has to test
    // for it.
    const int32_t i = HighlightedMode_ColorGroupIndex;
    return i >= 0 && i < HighlightedModeColorGroupCount ? &HighlightedMode_ColorGroups[size_t(i)] : nullptr;
}

TrecVyx4ApplicationOptions_Page_ColorGroup *TrecVyx4ApplicationOptions_Page_Color::CurrentGroup()
{
    const int32_t i = HighlightedMode_ColorGroupIndex;
    return i >= 0 && i < HighlightedModeColorGroupCount ? &HighlightedMode_ColorGroups[size_t(i)] : nullptr;
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor(TVyx5ScoreElementTypeForHilightedMode AElementType) const
{
    const auto *g = CurrentGroup();
    // Does not look at the view mode: it answers for the current group even in the plain view. The
    // choice between the two modes is made by the GetColor_ methods further down.
    return g && ValidElement(AElementType) ? g->Colors[AElementType] : 0;
}

void TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetColor(TVyx5ScoreElementTypeForHilightedMode AElementType,
                                                                    TGPColor AColor)
{
    if (auto *g = CurrentGroup(); g && ValidElement(AElementType))
        g->Colors[AElementType] = AColor;
}

QString TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetName(TVyx5ScoreElementTypeForHilightedMode AElementType) const
{
    return ValidElement(AElementType) ? HighlightedMode_ScoreElementTypeArray_Name[AElementType] : QString();
}

void TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetName(TVyx5ScoreElementTypeForHilightedMode AElementType,
                                                                   const QString &AName)
{
    // Kept to what the file can hold.
    if (ValidElement(AElementType)) {
        // Encoding with the length limit and decoding again means that a name too long is
        // shortened at once, not first at the next start. The limit counts encoded bytes, not
        // characters: these Chinese characters take two bytes each in GB18030, so 第2段歌词 needs 9.
        QString fit;
        KvDecodeGB18030(KvEncodeGB18030(AName, NameMaxLength), fit);
        HighlightedMode_ScoreElementTypeArray_Name[AElementType] = fit;
    }
}

bool TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_TitleBlock() const
{
    const auto *g = CurrentGroup();
    // Without a current group the answer is false, and the colour getters then take the coarser
    // colour. The other three flag getters work the same way.
    return g && g->XiFen_TitleBlock;
}
bool TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Melody() const
{
    const auto *g = CurrentGroup();
    return g && g->XiFen_Melody;
}
bool TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Lyric() const
{
    const auto *g = CurrentGroup();
    return g && g->XiFen_Lyric;
}
bool TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Part() const
{
    const auto *g = CurrentGroup();
    return g && g->XiFen_Part;
}
void TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_TitleBlock(bool AValue)
{
    if (auto *g = CurrentGroup())
        g->XiFen_TitleBlock = AValue;
}
void TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Melody(bool AValue)
{
    if (auto *g = CurrentGroup())
        g->XiFen_Melody = AValue;
}
void TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Lyric(bool AValue)
{
    if (auto *g = CurrentGroup())
        g->XiFen_Lyric = AValue;
}
void TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Part(bool AValue)
{
    if (auto *g = CurrentGroup())
        g->XiFen_Part = AValue;
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_BackGnd() const
{
    // The view mode is asked for on each call and not stored, so switching the view changes the
    // colours returned from then on.
    return ViewIsHighlighted() ? HighlightedMode_GetColor(setBackGnd) : Color_BackGnd_NonHighlightedMode;
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_ForeGnd() const
{
    return ViewIsHighlighted() ? HighlightedMode_GetColor(setMelody) : Color_ForeGnd_NonHighlightedMode;
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_PageNumber() const
{
    return GetColor_ForeGnd();
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_TitleBlock_Title() const
{
    return ViewIsHighlighted() ? HighlightedMode_GetColor(setTitleBlock_Title) : Color_ForeGnd_NonHighlightedMode;
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_TitleBlock_Other() const
{
    if (!ViewIsHighlighted())
        return Color_ForeGnd_NonHighlightedMode;
    // With the flag off, the rest of the title block shares the title's colour. The same pattern
    // serves melody, lyrics and parts: an element gets its own colour only while the flag of its
    // area is on.
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_TitleBlock() ? setTitleBlock_Other : setTitleBlock_Title);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_WaterMark() const
{
    // The colour's own alpha is replaced by 48 out of 255, about 19 percent. Page's
    // GetColor_WaterMark comes here only in the highlighted view and otherwise takes the colour
    // the user has chosen.
    const TGPColor c = ViewIsHighlighted() ? HighlightedMode_GetColor(setMelody) : TGPColor(0xFF808080);
    return GPColor_SetAlpha(c, 48);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_WaterMark_ForWaterMark() const
{
    // Mixed from the page's present background and text colours, so it follows both the view mode
    // and the current group.
    return GPColor_Blend(GetColor_BackGnd(), GetColor_ForeGnd(), 25);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Melody() const
{
    return HighlightedMode_GetColor(setMelody);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Brace() const
{
    return HighlightedMode_GetColor(setMelody);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Text() const
{
    return HighlightedMode_GetColor(setText);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Barline() const
{
    // Has no entry of its own in the colour table. It is mixed from the group's background and
    // melody colours, so it changes with either of them.
    return GPColor_Blend(HighlightedMode_GetColor(setBackGnd), HighlightedMode_GetColor(setMelody), 128);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_AccompMelody() const
{
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_AccompMelody : setMelody);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_OftenSymbol() const
{
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_OftenSymbol : setMelody);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_FingerSymbol() const
{
    // Finger symbols have no colour of their own and borrow that of the other symbols, but only
    // while the melody flag is on. The other symbols, below, keep theirs whatever the flag says.
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_OtherSymbol : setMelody);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_OtherSymbol() const
{
    return HighlightedMode_GetColor(setSinglePart_OtherSymbol);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Lyric(int32_t LyricVerseNumber) const
{
    if (!HighlightedMode_GetXiFen_Lyric())
        return HighlightedMode_GetColor(setLyric);
    // The verses cycle through three colours: 0, 1 and 2 take one each, and 3 starts again with
    // setLyric. A verse number of -1 gives the third colour.
    static const TVyx5ScoreElementTypeForHilightedMode three[] = {setLyric, setSinglePart_Lyric_XiFen_2,
                                                                  setSinglePart_Lyric_XiFen_3};
    return HighlightedMode_GetColor(three[PositiveMod(LyricVerseNumber, 3)]);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_MultiPart(int32_t PartsCount, int32_t PartIndex) const
{
    if (!HighlightedMode_GetXiFen_Part())
        return HighlightedMode_GetColor(setMelody);
    // Two-part music alternates between the first two colours, so part 2 is back at setMelody. Any
    // other count, 1 and 3 included, cycles through all four, where part 2 takes the third colour
    // and part 4 the first again.
    static const TVyx5ScoreElementTypeForHilightedMode four[] = {setMelody, setMultiParts_4Parts_2,
                                                                 setMultiParts_4Parts_3, setMultiParts_4Parts_4};
    return HighlightedMode_GetColor(four[PositiveMod(PartIndex, PartsCount == 2 ? 2 : 4)]);
}

// ---------------------------------------------------------------------------------------
// Page: image, watermark, header and footer, signature
// ---------------------------------------------------------------------------------------

QString TrecVyx4ApplicationOptions_Page_BkImage::DefaultBkGndImageFile()
{
    return ImageFolder() + QStringLiteral("BG01.png");
}

void TrecVyx4ApplicationOptions_Page_BkImage::SetToDefault()
{
    *this = TrecVyx4ApplicationOptions_Page_BkImage();
    // The path depends on where the program is installed, so it is worked out at run time, after
    // the assignment that clears the record.
    SetBkGndImageFile(DefaultBkGndImageFile());
}

void TrecVyx4ApplicationOptions_Page_WaterMark::SetToDefault()
{
    bEnable = false;
    SetText(QStringLiteral("Kelvora"));
    // Alpha 0x30 is 48, the strength that the highlighted view's watermark uses too. This is why
    // FromBytes does not demand an opaque colour here.
    Color = 0x30808080;
}

void TrecVyx4ApplicationOptions_Page_HeadAndFoot::SetToDefault()
{
    bEnable = true;
    // The placeholders are filled in by GetRealTextFromInitText. With song name Ode, 12 pages and
    // page index 2 it gives 《Ode》 总12页，第3页.
    SetText(QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页"));
}

QString TrecVyx4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(const QString &InitText, int32_t TotalPages,
                                                                             int32_t PageIndex, const QString &FileName,
                                                                             const QString &SongName)
{
    // Built in a single pass from left to right. Inserted values go straight to the result and are
    // not scanned again, so a song name that itself contains {TotalPages} appears as it is.
    QString result;
    const qsizetype n = InitText.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = InitText[i];
        if (c != u'{') {
            result += c;
            ++i;
            continue;
        }
        // A brace that is never closed is ordinary text: the rest is copied unchanged and the scan
        // ends.
        const qsizetype close = InitText.indexOf(u'}', i + 1);
        if (close < 0) {
            result += InitText.mid(i);
            break;
        }
        // The name reaches to the first closing brace. In {{SongName}} it is therefore
        // "{SongName", which matches nothing, and the whole text comes out as typed.
        const QString name = InitText.mid(i + 1, close - i - 1);
        bool known = true;
        QString value;
        if (name.compare(QStringLiteral("TotalPages"), Qt::CaseInsensitive) == 0)
            value = QString::number(TotalPages);
        else if (name.compare(QStringLiteral("PageNumber"), Qt::CaseInsensitive) == 0)
            value = QString::number(int64_t(PageIndex) + 1);
        else if (name.compare(QStringLiteral("FileName"), Qt::CaseInsensitive) == 0)
            value = FileName;
        else if (name.compare(QStringLiteral("SongName"), Qt::CaseInsensitive) == 0)
            value = SongName;
        else if (name.startsWith(QStringLiteral("PageNumber+"))) {
            bool ok = false;
            // The prefix has 11 characters, so the number starts at index 11. {PageNumber+4} on
            // page index 0 gives 0 + 4 + 1 = 5. If no number follows, the placeholder counts as
            // unknown and stays in the text. This prefix must match in upper and lower case,
            // unlike the four names above, and the sum is made in 64 bits so that a large number
            // cannot overflow.
            const int32_t extra = name.mid(11).toInt(&ok);
            known = ok;
            if (ok)
                value = QString::number(int64_t(PageIndex) + extra + 1);
        } else
            known = false;
        // A known placeholder is replaced even by an empty value (a song without a name
        // must not show "{SongName}" in every header).
        result += known ? value : InitText.mid(i, close - i + 1);
        // Continues behind the closing brace whether or not the name was known, so each round
        // moves forward and the loop ends.
        i = close + 1;
    }
    return result;
}

QString TrecVyx4ApplicationOptions_Page_SignMarker::DefaultImageFile()
{
    return ImageFolder() + QStringLiteral("落款1.png");
}

void TrecVyx4ApplicationOptions_Page_SignMarker::SetToDefault()
{
    bEnable = false;
    SetImageFile(DefaultImageFile());
    DrawPos = ssdpRightBottom;
}

void TrecVyx4ApplicationOptions_Page::SetToDefault()
{
    Color.SetToDefault();
    BkImage.SetToDefault();
    WaterMark.SetToDefault();
    HeadAndFoot.SetToDefault();
    SignMarker.SetToDefault();
}

TGPColor TrecVyx4ApplicationOptions_Page::GetColor_WaterMark() const
{
    return ViewIsHighlighted() ? Color.GetColor_WaterMark() : WaterMark.Color;
}

// ---------------------------------------------------------------------------------------
// The whole record
// ---------------------------------------------------------------------------------------

void TrecVyx4ApplicationOptions::SetToDefault(bool bIncludeOperationHint)
{
    General.SetToDefault();
    System.SetToDefault();
    Page.SetToDefault();
    ImeModeWhenStartup.SetToDefault();
    FileLocationInfo.SetToDefault();
    // With false, the user's choices about hints stay as they are while everything else is reset.
    if (bIncludeOperationHint)
        SetOperationHintToDefault();
    DefaultMakeBufferOptions.SetToDefault(true);
}

void TrecVyx4ApplicationOptions::SetOperationHintToDefault()
{
    // The entry is used without a null test, so OperationHint_GetDataPtr must have one for each
    // hint type.
    for (int i = 0; i < OperationHintTypeCount; ++i)
        OperationHintShowModeArray[size_t(i)] = OperationHint_GetDataPtr(TVyx4OperationHintType(i))->DefaultShowMode;
}

bool TrecVyx4ApplicationOptions::CheckError(bool bSetToDefaultIfError)
{
    // Equal text and background colours would make the score invisible in the plain view; the
    // colour groups are not examined. The return value is true when all is well, and it stays
    // false after a repair, so the caller can still show the message. A repair resets the whole
    // record, hints included, not just the two colours.
    const bool bError = Page.Color.Color_ForeGnd_NonHighlightedMode == Page.Color.Color_BackGnd_NonHighlightedMode;
    if (bError && bSetToDefaultIfError)
        SetToDefault(true);
    return !bError;
}

void TrecVyx4ApplicationOptions::GetPartNameInfo(QStringList &PartNameStrings, float &PartNameMaxWidth,
                                                 const IGPFont &APartNameFont) const
{
    QString text = CharArray2_ToString(System.PartNameList);
    // The pairs have to be replaced before the single \r. The other way round, \r\n would become
    // two line breaks and add an empty name after each real one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    PartNameStrings = text.split(u'\n');
    ABC_DeleteBlankStrings(PartNameStrings);
    PartNameMaxWidth = 0.0f;
    const IGPGraphics g = GetDestGraphics();
    // Widths are measured without surrounding blanks, though the names returned are not trimmed
    // here. With no names left, the width stays 0.
    for (const QString &name : PartNameStrings)
        PartNameMaxWidth = std::max(PartNameMaxWidth, TQvGDIPlusText::GetStringWidth(g, name.trimmed(), APartNameFont));
}

void TrecVyx4ApplicationOptions::GetPartNameInfo(QStringList &PartNameStrings, float &PartNameMaxWidth) const
{
    GetPartNameInfo(PartNameStrings, PartNameMaxWidth, MusicFont_GetFont(fuPartName));
}

TrecVyx4ApplicationOptions &ApplicationOptions()
{
    // Created on the first call, with defaults only; the file is not read here, so saved options
    // appear only after LoadFromFile. If this first call comes before SetPrimaryScreen, the view
    // scale starts at 100 percent. The reference stays valid until the program ends, and all
    // callers share and change the same object.
    static TrecVyx4ApplicationOptions options = [] {
        TrecVyx4ApplicationOptions o;
        o.SetToDefault(true);
        return o;
    }();
    return options;
}

QString ApplicationOptions_CheckErrorMessage()
{
    return QStringLiteral("读取程序选项出现错误，已经将程序选项恢复为缺省值.");
}

void Page_CreateBkGndImageBitmap(int32_t Width, int32_t Height, const TrecVyx4ApplicationOptions_Page &APage,
                                 IGPBitmap &ABitmap)
{
    // Cleared first, so that each early return below means no background picture. The finished
    // bitmap is assigned only at the end, and the caller needs no other sign of failure than null.
    ABitmap = nullptr;
    const auto &bk = APage.BkImage;
    // The highlighted view never shows the picture, even when it is enabled.
    if (Width <= 0 || Height <= 0 || ViewIsHighlighted() || !bk.bEnableBkGndImage)
        return;
    const IGPImage image = GpBitmap::fromFile(bk.GetBkGndImageFile());
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0)
        return;
    IGPBitmap result = GpBitmap::create(Width, Height);
    // Tests the real image and its size as well as the pointer, since the placing below relies on
    // a bitmap of exactly Width by Height.
    if (!result || result->image().isNull() || result->getWidth() != Width || result->getHeight() != Height)
        return;
    IGPBitmap picture;
    TQvGDIPlusImage::ConvertToBmp32(image, picture);
    if (!picture)
        return;
    // Applied once to the 32-bit copy and not at each draw, so all tiles share the result. With
    // bUseTransparency off, 1.0 is passed in place of the stored value, which is kept for when the
    // option is switched on again.
    TQvGDIPlusImage::SetGpBitmapTransparency(picture, bk.bUseTransparentColor, bk.TransparentColor,
                                             bk.bUseTransparency ? bk.Transparency : 1.0f);

    // Device pixels: one picture pixel is one bitmap pixel whatever the picture's dpi.
    const int iw = picture->getWidth(), ih = picture->getHeight();
    // Also guards the tiling loops, which step by these sizes and would not end with a step of 0.
    if (iw <= 0 || ih <= 0)
        return;
    const IGPGraphics g = GpGraphics::forImage(result);
    if (!g)
        return;
    g->setPageUnit(UnitPixel);
    auto at = [&](int x, int y) { g->drawImage(*picture, TGPRectF(float(x), float(y), float(iw), float(ih))); };
    // A picture larger than the page gets negative offsets and is cut at the page's edge. With a
    // page 800 wide and a picture 1000 wide, the right positions start at -200 and the centred
    // ones at -100. A value without a case here draws nothing, and the bitmap is returned as it
    // was created.
    switch (bk.BkGndImageDrawPos) {
    case bbdtLefTop: at(0, 0); break;
    case bbdtLefBottom: at(0, Height - ih); break;
    case bbdtRightTop: at(Width - iw, 0); break;
    case bbdtRightBottom: at(Width - iw, Height - ih); break;
    case bbdtLeftMiddle: at(0, (Height - ih) / 2); break;
    case bbdtRightMiddle: at(Width - iw, (Height - ih) / 2); break;
    case bbdtTopMiddle: at((Width - iw) / 2, 0); break;
    case bbdtBottomMiddle: at((Width - iw) / 2, Height - ih); break;
    case bbdtCenter: at((Width - iw) / 2, (Height - ih) / 2); break;
    // The only position that scales the picture. Width and height are fitted separately, so its
    // proportions are not kept.
    case bbdtStretch: g->drawImage(*picture, TGPRectF(0.0f, 0.0f, float(Width), float(Height))); break;
    // For a page 800 wide and a picture 300 wide, copies start at 0, 300 and 600, and the last one
    // is cut off at the right edge.
    case bbdtTitle:
        // Tiles from the corner: (Width div iw + 1) by (Height div ih + 1) copies.
        for (int y = 0; y < Height; y += ih)
            for (int x = 0; x < Width; x += iw)
                at(x, y);
        break;
    }
    ABitmap = result;
}
