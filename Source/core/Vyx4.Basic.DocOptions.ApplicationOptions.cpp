#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"

#include "core/KvByteRecord.h"
#include "core/MyUtils.GDIPlus.Image.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/shell/FileTimes.h"
#include "platform/shell/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

// ---- the default names and colours of the coloured mode

struct ElementDefault
{
    const char16_t *Name;
    TGPColor Colors[HighlightedModeColorGroupCount];
};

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
    return int(AElementType) < ScoreElementTypeForHilightedModeCount;
}

// 0 .. AModulo - 1 also for negative values, so that a table is never indexed outside.
int PositiveMod(int32_t AValue, int32_t AModulo)
{
    return int(((AValue % AModulo) + AModulo) % AModulo);
}

// ---- the file's layout

namespace off {
// General
constexpr int bKeepLastWindowPosAndSizeWhenStartup = 0;
constexpr int MainForm_bMaximized = 4;
constexpr int MainForm_Pos = 8;
constexpr int MainForm_Size = 16;
constexpr int MainForm_bShowPanel = 24;
constexpr int MainForm_bPanelPosIsRight = 25;
constexpr int MainForm_bToggleToHealthCheck = 26;
constexpr int bShowStartWorkWindowWhenStartup = 28;
constexpr int FloatTool_bShow = 32;
constexpr int FloatTool_Pos = 36;
constexpr int ViewScaleLevelWhenStartup = 44;
constexpr int KeyDefine = 45;
constexpr int bPopupMenuForDVGroupShortCutKey = 48;
constexpr int bAutoInsertBarline = 49;
constexpr int bSoundAfterInsertSingleNote = 50;
constexpr int bFontSizeUnitIsPoint_WhenDisplay = 51;
constexpr int bFangZiAlwaysOcupy = 52;
constexpr int bNoFolderWhenExport = 53;
constexpr int bInclucdeBkgndWhenExportEmf = 54;
constexpr int bModifyOffsetWhenLocalPrint = 55;
constexpr int ScaleForKeyAndMeter = 56;
constexpr int ScaleForTempo = 60;
constexpr int GapForTitleBlock = 64;
constexpr int bShowHint = 68;
constexpr int DefaultTemplate = 70;
// System
constexpr int DefaultBraceStyle = 672;
constexpr int PartNameList = 674;
constexpr int Voices = 2676;
// Page colours
constexpr int Color_BackGnd = 2740;
constexpr int Color_ForeGnd = 2744;
constexpr int ColorGroupIndex = 2748;
constexpr int bBackGndIsGradientFill = 2752;
constexpr int Names = 2753;
constexpr int NameSize = 33;
constexpr int ColorGroups = 3216;
constexpr int ColorGroupSize = 60;
// Background image
constexpr int bEnableBkGndImage = 3456;
constexpr int BkGndImageFile = 3458;
constexpr int BkGndImageDrawPos = 4060;
constexpr int bUseTransparency = 4061;
constexpr int Transparency = 4064;
constexpr int bUseTransparentColor = 4068;
constexpr int TransparentColor = 4072;
// Watermark, header and footer, signature
constexpr int WaterMark_bEnable = 4076;
constexpr int WaterMark_Text = 4078;
constexpr int WaterMark_Color = 4680;
constexpr int HeadAndFoot_bEnable = 4684;
constexpr int HeadAndFoot_Text = 4686;
constexpr int SignMarker_bEnable = 5288;
constexpr int SignMarker_ImageFile = 5290;
constexpr int SignMarker_DrawPos = 5892;
// The rest
constexpr int OperationHintShowModeArray = 5896;
constexpr int ImeModeWhenStartup = 5928;
constexpr int FileLocationInfo = 5932;
constexpr int PathSize = 251;
constexpr int DefaultMakeBufferOptions = 6936;
} // namespace off

static_assert(off::Names + ScoreElementTypeForHilightedModeCount * off::NameSize <= off::ColorGroups);
static_assert(off::ColorGroups + HighlightedModeColorGroupCount * off::ColorGroupSize == off::bEnableBkGndImage);
static_assert(off::FileLocationInfo + 4 * off::PathSize == off::DefaultMakeBufferOptions);
static_assert(off::DefaultMakeBufferOptions + TrecVyx5MakeBufferOptions::RecordSize
              == TrecVyx4ApplicationOptions::RecordSize);

// Booleans of the stored play options with their defaults, so that a bad byte there
// falls back like any other field.
struct BoolAt { int Offset; bool Default; };
constexpr BoolAt kPlayOptionBools[] = {
    {40, true}, {41, true}, {42, true}, {43, true}, {48, true}, {49, true}, {50, true}, {51, false}, {52, false},
};

template<size_t N>
void PutCharArray(KvByteWriter &w, int AOffset, const std::array<char16_t, N> &A)
{
    w.PutUtf16(AOffset, A.data(), qsizetype(N));
}

// ---- reading with per-field fall-back: a field keeps its default unless its bytes
// make a valid value.

void Read(const KvByteReader &r, int AOffset, bool &AField)
{
    bool v;
    if (r.GetBool(AOffset, v))
        AField = v;
}

void Read(const KvByteReader &r, int AOffset, int32_t &AField)
{
    int32_t v;
    if (r.GetI32(AOffset, v))
        AField = v;
}

void Read(const KvByteReader &r, int AOffset, uint32_t &AField)
{
    uint32_t v;
    if (r.GetU32(AOffset, v))
        AField = v;
}

void Read(const KvByteReader &r, int AOffset, float &AField, float AMin, float AMax)
{
    float v;
    if (r.GetF32(AOffset, v) && v >= AMin && v <= AMax)
        AField = v;
}

template<class E>
void ReadEnum(const KvByteReader &r, int AOffset, int ACount, E &AField)
{
    uint8_t v;
    if (r.GetU8(AOffset, v) && v < ACount)
        AField = E(v);
}

void Read(const KvByteReader &r, int AOffset, TPoint &AField)
{
    TPoint p = AField;
    if (r.GetI32(AOffset, p.X) && r.GetI32(AOffset + 4, p.Y))
        AField = p;
}

// A text is taken only with its terminator; what follows the terminator is dropped.
template<size_t N>
void Read(const KvByteReader &r, int AOffset, std::array<char16_t, N> &AField)
{
    std::array<char16_t, N> a{};
    if (!r.GetUtf16(AOffset, a.data(), qsizetype(N)))
        return;
    auto end = std::find(a.begin(), a.end(), char16_t(0));
    if (end == a.end())
        return;
    std::fill(end, a.end(), char16_t(0));
    AField = a;
}

void ReadShortString(const KvByteReader &r, int AOffset, int AMaxLength, QString &AField)
{
    QString s;
    if (r.GetShortString(AOffset, AMaxLength, s))
        AField = s;
}

QString ImageFolder()
{
    return ProgramFolder() + QStringLiteral("image/");
}

} // namespace

// ---------------------------------------------------------------------------------------
// General and system
// ---------------------------------------------------------------------------------------

void TrecVyx4ApplicationOptions_LastStatus_MainForm::SetToDefault()
{
    bMaximized = false;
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
    LastWindowsState.SetToDefault();
    KeyDefine.SetToDefault();
    ViewScaleLevelWhenStartup = GetDefaultViewScaleLevelWhenStartup();
}

TVyx4ViewScaleLevel TrecVyx4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup()
{
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return vslPercent100;
    return GetDefaultViewScaleLevelWhenStartup(screen->size().width(), float(screen->logicalDotsPerInchX()));
}

TVyx4ViewScaleLevel TrecVyx4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup(int32_t AScreenWidthPixels,
                                                                                           float APixelsPerInch)
{
    if (!(APixelsPerInch > 0.0f))
        return vslPercent100;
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
    for (auto &g : HighlightedMode_ColorGroups) {
        g.Colors.fill(0xFF000000);
        g.Colors[setBackGnd] = 0xFFFFFFFF;
        g.XiFen_TitleBlock = g.XiFen_Melody = g.XiFen_Lyric = g.XiFen_Part = true;
    }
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
    HighlightedMode_SetGroupIndex(0);
}

void TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_SetGroupIndex(int32_t AValue)
{
    if (AValue >= 0 && AValue < HighlightedModeColorGroupCount)
        HighlightedMode_ColorGroupIndex = AValue;
}

const TrecVyx4ApplicationOptions_Page_ColorGroup *TrecVyx4ApplicationOptions_Page_Color::CurrentGroup() const
{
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
        QString fit;
        KvDecodeGB18030(KvEncodeGB18030(AName, NameMaxLength), fit);
        HighlightedMode_ScoreElementTypeArray_Name[AElementType] = fit;
    }
}

bool TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_TitleBlock() const
{
    const auto *g = CurrentGroup();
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
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_TitleBlock() ? setTitleBlock_Other : setTitleBlock_Title);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_WaterMark() const
{
    const TGPColor c = ViewIsHighlighted() ? HighlightedMode_GetColor(setMelody) : TGPColor(0xFF808080);
    return GPColor_SetAlpha(c, 48);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::GetColor_WaterMark_ForWaterMark() const
{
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
    static const TVyx5ScoreElementTypeForHilightedMode three[] = {setLyric, setSinglePart_Lyric_XiFen_2,
                                                                  setSinglePart_Lyric_XiFen_3};
    return HighlightedMode_GetColor(three[PositiveMod(LyricVerseNumber, 3)]);
}

TGPColor TrecVyx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_MultiPart(int32_t PartsCount, int32_t PartIndex) const
{
    if (!HighlightedMode_GetXiFen_Part())
        return HighlightedMode_GetColor(setMelody);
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
    SetBkGndImageFile(DefaultBkGndImageFile());
}

void TrecVyx4ApplicationOptions_Page_WaterMark::SetToDefault()
{
    bEnable = false;
    SetText(QStringLiteral("Kelvora"));
    Color = 0x30808080;
}

void TrecVyx4ApplicationOptions_Page_HeadAndFoot::SetToDefault()
{
    bEnable = true;
    SetText(QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页"));
}

QString TrecVyx4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(const QString &InitText, int32_t TotalPages,
                                                                             int32_t PageIndex, const QString &FileName,
                                                                             const QString &SongName)
{
    QString result;
    const qsizetype n = InitText.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = InitText[i];
        if (c != u'{') {
            result += c;
            ++i;
            continue;
        }
        const qsizetype close = InitText.indexOf(u'}', i + 1);
        if (close < 0) {
            result += InitText.mid(i);
            break;
        }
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
            const int32_t extra = name.mid(11).toInt(&ok);
            known = ok;
            if (ok)
                value = QString::number(int64_t(PageIndex) + extra + 1);
        } else
            known = false;
        // A known placeholder is replaced even by an empty value (a song without a name
        // must not show "{SongName}" in every header).
        result += known ? value : InitText.mid(i, close - i + 1);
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
    if (bIncludeOperationHint)
        SetOperationHintToDefault();
    DefaultMakeBufferOptions.SetToDefault(true);
}

void TrecVyx4ApplicationOptions::SetOperationHintToDefault()
{
    for (int i = 0; i < OperationHintTypeCount; ++i)
        OperationHintShowModeArray[size_t(i)] = OperationHint_GetDataPtr(TVyx4OperationHintType(i))->DefaultShowMode;
}

QByteArray TrecVyx4ApplicationOptions::ToBytes() const
{
    KvByteWriter w(RecordSize);
    const auto &ws = General.LastWindowsState;
    w.PutBool(off::bKeepLastWindowPosAndSizeWhenStartup, ws.bKeepLastWindowPosAndSizeWhenStartup);
    w.PutBool(off::MainForm_bMaximized, ws.LastStatus_MainForm.bMaximized);
    w.PutI32(off::MainForm_Pos, ws.LastStatus_MainForm.Pos.X);
    w.PutI32(off::MainForm_Pos + 4, ws.LastStatus_MainForm.Pos.Y);
    w.PutI32(off::MainForm_Size, ws.LastStatus_MainForm.Size.cx);
    w.PutI32(off::MainForm_Size + 4, ws.LastStatus_MainForm.Size.cy);
    w.PutBool(off::MainForm_bShowPanel, ws.LastStatus_MainForm.bShowPanel);
    w.PutBool(off::MainForm_bPanelPosIsRight, ws.LastStatus_MainForm.bPanelPosIsRight);
    w.PutBool(off::MainForm_bToggleToHealthCheck, ws.LastStatus_MainForm.bToggleToHealthCheck);
    w.PutBool(off::bShowStartWorkWindowWhenStartup, ws.bShowStartWorkWindowWhenStartup);
    w.PutBool(off::FloatTool_bShow, ws.LastStatus_FloatToolForm.bShow);
    w.PutI32(off::FloatTool_Pos, ws.LastStatus_FloatToolForm.Pos.X);
    w.PutI32(off::FloatTool_Pos + 4, ws.LastStatus_FloatToolForm.Pos.Y);
    w.PutU8(off::ViewScaleLevelWhenStartup, General.ViewScaleLevelWhenStartup);
    w.PutBool(off::KeyDefine, General.KeyDefine.bToggleDVGroupIsTAB);
    w.PutBool(off::KeyDefine + 1, General.KeyDefine.bUseOldToggleDVGroupOrder);
    w.PutBool(off::KeyDefine + 2, General.KeyDefine.bNoteKeysHaveFourOctave);
    w.PutBool(off::bPopupMenuForDVGroupShortCutKey, General.bPopupMenuForDVGroupShortCutKey);
    w.PutBool(off::bAutoInsertBarline, General.bAutoInsertBarline);
    w.PutBool(off::bSoundAfterInsertSingleNote, General.bSoundAfterInsertSingleNote);
    w.PutBool(off::bFontSizeUnitIsPoint_WhenDisplay, General.bFontSizeUnitIsPoint_WhenDisplay);
    w.PutBool(off::bFangZiAlwaysOcupy, General.bFangZiAlwaysOcupy);
    w.PutBool(off::bNoFolderWhenExport, General.bNoFolderWhenExport);
    w.PutBool(off::bInclucdeBkgndWhenExportEmf, General.bInclucdeBkgndWhenExportEmf);
    w.PutBool(off::bModifyOffsetWhenLocalPrint, General.bModifyOffsetWhenLocalPrint);
    w.PutF32(off::ScaleForKeyAndMeter, General.ScaleForKeyAndMeter);
    w.PutF32(off::ScaleForTempo, General.ScaleForTempo);
    w.PutF32(off::GapForTitleBlock, General.GapForTitleBlock);
    w.PutBool(off::bShowHint, General.bShowHint);
    PutCharArray(w, off::DefaultTemplate, General.DefaultTemplate);

    w.PutU8(off::DefaultBraceStyle, System.DefaultBraceStyle);
    PutCharArray(w, off::PartNameList, System.PartNameList);
    for (size_t i = 0; i < System.Voices.size(); ++i)
        w.PutI32(off::Voices + 4 * int(i), System.Voices[i]);

    const auto &c = Page.Color;
    w.PutU32(off::Color_BackGnd, c.Color_BackGnd_NonHighlightedMode);
    w.PutU32(off::Color_ForeGnd, c.Color_ForeGnd_NonHighlightedMode);
    w.PutI32(off::ColorGroupIndex, c.HighlightedMode_ColorGroupIndex);
    w.PutBool(off::bBackGndIsGradientFill, c.HighlightedMode_bBackGndIsGradientFill);
    for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
        w.PutShortString(off::Names + e * off::NameSize, c.NameMaxLength, c.HighlightedMode_ScoreElementTypeArray_Name[size_t(e)]);
    for (int g = 0; g < HighlightedModeColorGroupCount; ++g) {
        const auto &group = c.HighlightedMode_ColorGroups[size_t(g)];
        const int base = off::ColorGroups + g * off::ColorGroupSize;
        for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
            w.PutU32(base + 4 * e, group.Colors[size_t(e)]);
        w.PutBool(base + 56, group.XiFen_TitleBlock);
        w.PutBool(base + 57, group.XiFen_Melody);
        w.PutBool(base + 58, group.XiFen_Lyric);
        w.PutBool(base + 59, group.XiFen_Part);
    }

    const auto &bk = Page.BkImage;
    w.PutBool(off::bEnableBkGndImage, bk.bEnableBkGndImage);
    PutCharArray(w, off::BkGndImageFile, bk.BkGndImageFile);
    w.PutU8(off::BkGndImageDrawPos, bk.BkGndImageDrawPos);
    w.PutBool(off::bUseTransparency, bk.bUseTransparency);
    w.PutF32(off::Transparency, bk.Transparency);
    w.PutBool(off::bUseTransparentColor, bk.bUseTransparentColor);
    w.PutU32(off::TransparentColor, bk.TransparentColor);

    w.PutBool(off::WaterMark_bEnable, Page.WaterMark.bEnable);
    PutCharArray(w, off::WaterMark_Text, Page.WaterMark.Text);
    w.PutU32(off::WaterMark_Color, Page.WaterMark.Color);
    w.PutBool(off::HeadAndFoot_bEnable, Page.HeadAndFoot.bEnable);
    PutCharArray(w, off::HeadAndFoot_Text, Page.HeadAndFoot.Text);
    w.PutBool(off::SignMarker_bEnable, Page.SignMarker.bEnable);
    PutCharArray(w, off::SignMarker_ImageFile, Page.SignMarker.ImageFile);
    w.PutU8(off::SignMarker_DrawPos, Page.SignMarker.DrawPos);

    for (int i = 0; i < OperationHintTypeCount; ++i)
        w.PutU8(off::OperationHintShowModeArray + i, OperationHintShowModeArray[size_t(i)]);
    w.PutI32(off::ImeModeWhenStartup, ImeModeWhenStartup.Value);
    const QString *paths[] = {&FileLocationInfo.Path_Vyxabc, &FileLocationInfo.Path_Pdf, &FileLocationInfo.Path_Image,
                              &FileLocationInfo.Path_Midi};
    for (int i = 0; i < 4; ++i)
        w.PutShortString(off::FileLocationInfo + i * off::PathSize, PathMaxLength, *paths[i]);

    QByteArray bytes = w.Bytes();
    DefaultMakeBufferOptions.SaveToBytes(reinterpret_cast<uint8_t *>(bytes.data()) + off::DefaultMakeBufferOptions);
    return bytes;
}

bool TrecVyx4ApplicationOptions::FromBytes(const QByteArray &ABytes)
{
    if (ABytes.size() != RecordSize)
        return false;
    const KvByteReader r(ABytes);
    TrecVyx4ApplicationOptions v;
    v.SetToDefault(true);

    auto &ws = v.General.LastWindowsState;
    Read(r, off::bKeepLastWindowPosAndSizeWhenStartup, ws.bKeepLastWindowPosAndSizeWhenStartup);
    Read(r, off::MainForm_bMaximized, ws.LastStatus_MainForm.bMaximized);
    Read(r, off::MainForm_Pos, ws.LastStatus_MainForm.Pos);
    Read(r, off::MainForm_Size, ws.LastStatus_MainForm.Size.cx);
    Read(r, off::MainForm_Size + 4, ws.LastStatus_MainForm.Size.cy);
    Read(r, off::MainForm_bShowPanel, ws.LastStatus_MainForm.bShowPanel);
    Read(r, off::MainForm_bPanelPosIsRight, ws.LastStatus_MainForm.bPanelPosIsRight);
    Read(r, off::MainForm_bToggleToHealthCheck, ws.LastStatus_MainForm.bToggleToHealthCheck);
    Read(r, off::bShowStartWorkWindowWhenStartup, ws.bShowStartWorkWindowWhenStartup);
    Read(r, off::FloatTool_bShow, ws.LastStatus_FloatToolForm.bShow);
    Read(r, off::FloatTool_Pos, ws.LastStatus_FloatToolForm.Pos);
    ReadEnum(r, off::ViewScaleLevelWhenStartup, vslPercent500 + 1, v.General.ViewScaleLevelWhenStartup);
    Read(r, off::KeyDefine, v.General.KeyDefine.bToggleDVGroupIsTAB);
    Read(r, off::KeyDefine + 1, v.General.KeyDefine.bUseOldToggleDVGroupOrder);
    Read(r, off::KeyDefine + 2, v.General.KeyDefine.bNoteKeysHaveFourOctave);
    Read(r, off::bPopupMenuForDVGroupShortCutKey, v.General.bPopupMenuForDVGroupShortCutKey);
    Read(r, off::bAutoInsertBarline, v.General.bAutoInsertBarline);
    Read(r, off::bSoundAfterInsertSingleNote, v.General.bSoundAfterInsertSingleNote);
    Read(r, off::bFontSizeUnitIsPoint_WhenDisplay, v.General.bFontSizeUnitIsPoint_WhenDisplay);
    Read(r, off::bFangZiAlwaysOcupy, v.General.bFangZiAlwaysOcupy);
    Read(r, off::bNoFolderWhenExport, v.General.bNoFolderWhenExport);
    Read(r, off::bInclucdeBkgndWhenExportEmf, v.General.bInclucdeBkgndWhenExportEmf);
    Read(r, off::bModifyOffsetWhenLocalPrint, v.General.bModifyOffsetWhenLocalPrint);
    // The options dialog offers 50 % to 120 % and 0 to 10 mm; anything far outside that
    // is damage, not a choice.
    Read(r, off::ScaleForKeyAndMeter, v.General.ScaleForKeyAndMeter, 0.01f, 10.0f);
    Read(r, off::ScaleForTempo, v.General.ScaleForTempo, 0.01f, 10.0f);
    Read(r, off::GapForTitleBlock, v.General.GapForTitleBlock, 0.0f, 100.0f);
    Read(r, off::bShowHint, v.General.bShowHint);
    Read(r, off::DefaultTemplate, v.General.DefaultTemplate);

    ReadEnum(r, off::DefaultBraceStyle, absHuaKuoHao3_Hide + 1, v.System.DefaultBraceStyle);
    Read(r, off::PartNameList, v.System.PartNameList);
    for (size_t i = 0; i < v.System.Voices.size(); ++i)
        Read(r, off::Voices + 4 * int(i), v.System.Voices[i]);

    auto &c = v.Page.Color;
    Read(r, off::Color_BackGnd, c.Color_BackGnd_NonHighlightedMode);
    Read(r, off::Color_ForeGnd, c.Color_ForeGnd_NonHighlightedMode);
    int32_t group = c.HighlightedMode_ColorGroupIndex;
    Read(r, off::ColorGroupIndex, group);
    c.HighlightedMode_SetGroupIndex(group);
    Read(r, off::bBackGndIsGradientFill, c.HighlightedMode_bBackGndIsGradientFill);
    for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
        ReadShortString(r, off::Names + e * off::NameSize, c.NameMaxLength, c.HighlightedMode_ScoreElementTypeArray_Name[size_t(e)]);
    for (int g = 0; g < HighlightedModeColorGroupCount; ++g) {
        auto &colors = c.HighlightedMode_ColorGroups[size_t(g)];
        const int base = off::ColorGroups + g * off::ColorGroupSize;
        for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
            Read(r, base + 4 * e, colors.Colors[size_t(e)]);
        Read(r, base + 56, colors.XiFen_TitleBlock);
        Read(r, base + 57, colors.XiFen_Melody);
        Read(r, base + 58, colors.XiFen_Lyric);
        Read(r, base + 59, colors.XiFen_Part);
    }

    auto &bk = v.Page.BkImage;
    Read(r, off::bEnableBkGndImage, bk.bEnableBkGndImage);
    Read(r, off::BkGndImageFile, bk.BkGndImageFile);
    ReadEnum(r, off::BkGndImageDrawPos, bbdtTitle + 1, bk.BkGndImageDrawPos);
    Read(r, off::bUseTransparency, bk.bUseTransparency);
    Read(r, off::Transparency, bk.Transparency, 0.0f, 1.0f);
    Read(r, off::bUseTransparentColor, bk.bUseTransparentColor);
    Read(r, off::TransparentColor, bk.TransparentColor);

    Read(r, off::WaterMark_bEnable, v.Page.WaterMark.bEnable);
    Read(r, off::WaterMark_Text, v.Page.WaterMark.Text);
    Read(r, off::WaterMark_Color, v.Page.WaterMark.Color);
    Read(r, off::HeadAndFoot_bEnable, v.Page.HeadAndFoot.bEnable);
    Read(r, off::HeadAndFoot_Text, v.Page.HeadAndFoot.Text);
    Read(r, off::SignMarker_bEnable, v.Page.SignMarker.bEnable);
    Read(r, off::SignMarker_ImageFile, v.Page.SignMarker.ImageFile);
    ReadEnum(r, off::SignMarker_DrawPos, ssdpLefBottom + 1, v.Page.SignMarker.DrawPos);

    for (int i = 0; i < OperationHintTypeCount; ++i)
        ReadEnum(r, off::OperationHintShowModeArray + i, ohosmNever + 1, v.OperationHintShowModeArray[size_t(i)]);
    Read(r, off::ImeModeWhenStartup, v.ImeModeWhenStartup.Value);
    QString *paths[] = {&v.FileLocationInfo.Path_Vyxabc, &v.FileLocationInfo.Path_Pdf, &v.FileLocationInfo.Path_Image,
                        &v.FileLocationInfo.Path_Midi};
    for (int i = 0; i < 4; ++i)
        ReadShortString(r, off::FileLocationInfo + i * off::PathSize, PathMaxLength, *paths[i]);

    // The play options bring their own reader; their Booleans are checked here first and
    // their values by their own Check.
    QByteArray play = ABytes.mid(off::DefaultMakeBufferOptions, TrecVyx5MakeBufferOptions::RecordSize);
    for (const BoolAt &b : kPlayOptionBools)
        if (uint8_t(play[b.Offset]) > 1)
            play[b.Offset] = char(b.Default ? 1 : 0);
    if (v.DefaultMakeBufferOptions.FromByteArray(play))
        v.DefaultMakeBufferOptions.Check();

    *this = v;
    return true;
}

QString TrecVyx4ApplicationOptions::FileName()
{
    return ProgramFolder() + QStringLiteral("VyxOptions.cfg");
}

void TrecVyx4ApplicationOptions::LoadFromFile()
{
    SetToDefault(true);
    QFile file(FileName());
    // A file of any other size is ignored without being read.
    if (!file.exists() || file.size() != RecordSize || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(RecordSize + 1);
    if (!FromBytes(bytes))
        SetToDefault(true);
}

bool TrecVyx4ApplicationOptions::SaveToFile() const
{
    return plat::shell::SaveFileAtomically(FileName(), ToBytes());
}

bool TrecVyx4ApplicationOptions::CheckError(bool bSetToDefaultIfError)
{
    const bool bError = Page.Color.Color_ForeGnd_NonHighlightedMode == Page.Color.Color_BackGnd_NonHighlightedMode;
    if (bError && bSetToDefaultIfError)
        SetToDefault(true);
    return !bError;
}

void TrecVyx4ApplicationOptions::GetPartNameInfo(QStringList &PartNameStrings, float &PartNameMaxWidth,
                                                 const IGPFont &APartNameFont) const
{
    QString text = CharArray2_ToString(System.PartNameList);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    PartNameStrings = text.split(u'\n');
    ABC_DeleteBlankStrings(PartNameStrings);
    PartNameMaxWidth = 0.0f;
    const IGPGraphics g = GetDestGraphics();
    for (const QString &name : PartNameStrings)
        PartNameMaxWidth = std::max(PartNameMaxWidth, TQvGDIPlusText::GetStringWidth(g, name.trimmed(), APartNameFont));
}

bool TrecVyx4ApplicationOptions::ApplicationOptionsFileExists()
{
    return QFileInfo::exists(FileName());
}

TrecVyx4ApplicationOptions &ApplicationOptions()
{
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
    ABitmap = nullptr;
    const auto &bk = APage.BkImage;
    if (Width <= 0 || Height <= 0 || ViewIsHighlighted() || !bk.bEnableBkGndImage)
        return;
    const IGPImage image = GpBitmap::fromFile(bk.GetBkGndImageFile());
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0)
        return;
    IGPBitmap result = GpBitmap::create(Width, Height);
    if (!result || result->image().isNull() || result->getWidth() != Width || result->getHeight() != Height)
        return;
    IGPBitmap picture;
    TQvGDIPlusImage::ConvertToBmp32(image, picture);
    if (!picture)
        return;
    TQvGDIPlusImage::SetGpBitmapTransparency(picture, bk.bUseTransparentColor, bk.TransparentColor,
                                             bk.bUseTransparency ? bk.Transparency : 1.0f);

    // Device pixels: one picture pixel is one bitmap pixel whatever the picture's dpi.
    const QImage &pic = picture->image();
    const int iw = pic.width(), ih = pic.height();
    QPainter p(&result->image());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    auto at = [&](int x, int y) { p.drawImage(QPoint(x, y), pic); };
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
    case bbdtStretch:
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(0, 0, Width, Height), pic);
        break;
    case bbdtTitle:
        // Tiles from the corner: (Width div iw + 1) by (Height div ih + 1) copies.
        p.fillRect(QRect(0, 0, Width, Height), QBrush(pic));
        break;
    }
    p.end();
    ABitmap = result;
}
