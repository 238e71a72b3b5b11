// The program's own settings (TrecVyx4ApplicationOptions): window layout, editing
// preferences, part names, page colours and the coloured display mode, page background
// image, watermark, header and footer, signature marker, operation-hint answers, file
// dialog folders and the default play options. One process-wide record, stored in
// "VyxOptions.cfg" in the program folder as a fixed 6992-byte little-endian record.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/OperationHint.Data.h"
#include "platform/gp/GpBitmap.h"
#include "platform/gp/GpFont.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Where the page background picture is drawn; bbdtTitle tiles it.
enum TPageBkGndBmpDrawPos : uint8_t {
    bbdtLefTop,
    bbdtLefBottom,
    bbdtRightTop,
    bbdtRightBottom,
    bbdtLeftMiddle,
    bbdtRightMiddle,
    bbdtTopMiddle,
    bbdtBottomMiddle,
    bbdtCenter,
    bbdtStretch,
    bbdtTitle,
};

// Where the signature picture is drawn.
enum TPageSignMarkerDrawPos : uint8_t {
    ssdpRightTop,
    ssdpRightMiddle,
    ssdpRightBottom,
    ssdpMiddleTop,
    ssdpMiddleMiddle,
    ssdpMiddleBottom,
    ssdpLefTop,
    ssdpLeftMiddle,
    ssdpLefBottom,
};

// The element types that the coloured display mode colours.
enum TVyx5ScoreElementTypeForHilightedMode : uint8_t {
    setBackGnd,
    setTitleBlock_Title,
    setMelody,
    setLyric,
    setText,
    setTitleBlock_Other,
    setSinglePart_AccompMelody,
    setSinglePart_OftenSymbol,
    setSinglePart_OtherSymbol,
    setSinglePart_Lyric_XiFen_2,
    setSinglePart_Lyric_XiFen_3,
    setMultiParts_4Parts_2,
    setMultiParts_4Parts_3,
    setMultiParts_4Parts_4,
};
constexpr int ScoreElementTypeForHilightedModeCount = 14;
constexpr int HighlightedModeColorGroupCount = 4;

// Size of a window: width cx, height cy.
struct TrecVyx4ApplicationOptions_Size
{
    int32_t cx = 0;
    int32_t cy = 0;
};

struct TrecVyx4ApplicationOptions_LastStatus_MainForm
{
    bool bMaximized = false;
    TPoint Pos{-1, -1};
    TrecVyx4ApplicationOptions_Size Size;
    bool bShowPanel = true;
    bool bPanelPosIsRight = false;
    bool bToggleToHealthCheck = false;

    void SetToDefault();
    static bool GetDefaultValueForShowPanel() { return true; }
    static bool GetDefaultValueForPanelPosIsRight() { return false; }
    static bool GetDefaultValueForToggleToHealthCheck() { return false; }
};

struct TrecVyx4ApplicationOptions_LastStatus_FloatToolForm
{
    bool bShow = true;
    TPoint Pos{-1, -1};

    void SetToDefault();
    static bool GetDefaultValueForShow() { return true; }
};

struct TrecVyx4ApplicationOptions_WindowsPosAndSize
{
    bool bKeepLastWindowPosAndSizeWhenStartup = true;
    TrecVyx4ApplicationOptions_LastStatus_MainForm LastStatus_MainForm;
    bool bShowStartWorkWindowWhenStartup = true;
    TrecVyx4ApplicationOptions_LastStatus_FloatToolForm LastStatus_FloatToolForm;

    void SetToDefault();
};

struct TrecVyx4ApplicationOptions_KeyDefine
{
    bool bToggleDVGroupIsTAB = false;
    bool bUseOldToggleDVGroupOrder = false;
    bool bNoteKeysHaveFourOctave = false;

    void SetToDefault();
};

struct TrecVyx4ApplicationOptions_General
{
    TrecVyx4ApplicationOptions_WindowsPosAndSize LastWindowsState;
    TVyx4ViewScaleLevel ViewScaleLevelWhenStartup = vslPercent100;
    TrecVyx4ApplicationOptions_KeyDefine KeyDefine;
    bool bPopupMenuForDVGroupShortCutKey = true;
    bool bAutoInsertBarline = false;
    bool bSoundAfterInsertSingleNote = true;
    bool bFontSizeUnitIsPoint_WhenDisplay = false;
    bool bFangZiAlwaysOcupy = true;
    bool bNoFolderWhenExport = false;
    bool bInclucdeBkgndWhenExportEmf = false;
    // Moves printed pages by (-5, -5) mm, for printers whose output started 5 mm in from
    // the paper's corner. Pages are printed from the paper's corner, so it starts off.
    bool bModifyOffsetWhenLocalPrint = false;
    float ScaleForKeyAndMeter = 1.0f;
    float ScaleForTempo = 1.0f;
    float GapForTitleBlock = 0.0f; // mm
    bool bShowHint = true;
    TVyx4CharArray1 DefaultTemplate{}; // a template name

    void SetToDefault();
    // By the primary screen's width in millimetres against an A4 page (210 mm). The GUI
    // names the screen (SetPrimaryScreen) before the options are read; until then the
    // level is 100 %.
    static TVyx4ViewScaleLevel GetDefaultViewScaleLevelWhenStartup();
    static void SetPrimaryScreen(int32_t AScreenWidthPixels, float APixelsPerInch);
    static TVyx4ViewScaleLevel GetDefaultViewScaleLevelWhenStartup(int32_t AScreenWidthPixels, float APixelsPerInch);
};

struct TrecVyx4ApplicationOptions_System
{
    TVyx4AttachBraceStyle DefaultBraceStyle = absZhiKuoHao;
    TVyx4CharArray2 PartNameList{}; // one part name a line
    std::array<int32_t, 16> Voices{};

    void SetToDefault();
};

// The colours of one colour group of the coloured mode.
struct TrecVyx4ApplicationOptions_Page_ColorGroup
{
    std::array<TGPColor, ScoreElementTypeForHilightedModeCount> Colors{};
    bool XiFen_TitleBlock = true;
    bool XiFen_Melody = true;
    bool XiFen_Lyric = true;
    bool XiFen_Part = true;
};

struct TrecVyx4ApplicationOptions_Page_Color
{
    static constexpr int NameMaxLength = 32; // bytes of a stored name

    TGPColor Color_BackGnd_NonHighlightedMode = 0xFFFFFFFF;
    TGPColor Color_ForeGnd_NonHighlightedMode = 0xFF000000;
    int32_t HighlightedMode_ColorGroupIndex = 0;
    bool HighlightedMode_bBackGndIsGradientFill = true;
    std::array<QString, ScoreElementTypeForHilightedModeCount> HighlightedMode_ScoreElementTypeArray_Name;
    std::array<TrecVyx4ApplicationOptions_Page_ColorGroup, HighlightedModeColorGroupCount> HighlightedMode_ColorGroups;

    void SetToDefault();
    void NonHighlightModeColor_SetToDefault();
    void HighlightModeColor_SetToDefault();
    // The default name and colours of the coloured mode.
    static QString DefaultName(TVyx5ScoreElementTypeForHilightedMode AElementType);
    static TGPColor DefaultColor(int32_t AGroupIndex, TVyx5ScoreElementTypeForHilightedMode AElementType);

    TGPColor NonHighlightedMode_GetColor_BackGnd() const { return Color_BackGnd_NonHighlightedMode; }
    TGPColor NonHighlightedMode_GetColor_ForeGnd() const { return Color_ForeGnd_NonHighlightedMode; }
    void NonHighlightedMode_SetColor_BackGnd(TGPColor AColor) { Color_BackGnd_NonHighlightedMode = AColor; }
    void NonHighlightedMode_SetColor_ForeGnd(TGPColor AColor) { Color_ForeGnd_NonHighlightedMode = AColor; }

    int32_t HighlightedMode_GetGourpIndex() const { return HighlightedMode_ColorGroupIndex; }
    void HighlightedMode_SetGroupIndex(int32_t AValue);
    bool HighlightedMode_GetBackGndIsGradientFill() const { return HighlightedMode_bBackGndIsGradientFill; }
    void HighlightedMode_SetBackGndIsGradientFill(bool AValue) { HighlightedMode_bBackGndIsGradientFill = AValue; }
    TGPColor HighlightedMode_GetColor(TVyx5ScoreElementTypeForHilightedMode AElementType) const;
    void HighlightedMode_SetColor(TVyx5ScoreElementTypeForHilightedMode AElementType, TGPColor AColor);
    QString HighlightedMode_GetName(TVyx5ScoreElementTypeForHilightedMode AElementType) const;
    void HighlightedMode_SetName(TVyx5ScoreElementTypeForHilightedMode AElementType, const QString &AName);

    bool HighlightedMode_GetXiFen_TitleBlock() const;
    bool HighlightedMode_GetXiFen_Melody() const;
    bool HighlightedMode_GetXiFen_Lyric() const;
    bool HighlightedMode_GetXiFen_Part() const;
    void HighlightedMode_SetXiFen_TitleBlock(bool AValue);
    void HighlightedMode_SetXiFen_Melody(bool AValue);
    void HighlightedMode_SetXiFen_Lyric(bool AValue);
    void HighlightedMode_SetXiFen_Part(bool AValue);

    // Colours by the display mode (the view status's coloured mode).
    TGPColor GetColor_BackGnd() const;
    TGPColor GetColor_ForeGnd() const;
    TGPColor GetColor_PageNumber() const;
    TGPColor GetColor_TitleBlock_Title() const;
    TGPColor GetColor_TitleBlock_Other() const;
    TGPColor GetColor_WaterMark() const;
    // A quarter of the way from the background to the foreground colour.
    TGPColor GetColor_WaterMark_ForWaterMark() const;

    // Coloured mode only.
    TGPColor HighlightedMode_GetColor_Melody() const;
    TGPColor HighlightedMode_GetColor_Brace() const;
    TGPColor HighlightedMode_GetColor_Text() const;
    TGPColor HighlightedMode_GetColor_Barline() const; // half-way from background to melody
    TGPColor HighlightedMode_GetColor_SinglePart_AccompMelody() const;
    TGPColor HighlightedMode_GetColor_SinglePart_OftenSymbol() const;
    TGPColor HighlightedMode_GetColor_SinglePart_FingerSymbol() const;
    TGPColor HighlightedMode_GetColor_SinglePart_OtherSymbol() const;
    TGPColor HighlightedMode_GetColor_Lyric(int32_t LyricVerseNumber) const;
    TGPColor HighlightedMode_GetColor_MultiPart(int32_t PartsCount, int32_t PartIndex) const;

private:
    const TrecVyx4ApplicationOptions_Page_ColorGroup *CurrentGroup() const;
    TrecVyx4ApplicationOptions_Page_ColorGroup *CurrentGroup();
};

struct TrecVyx4ApplicationOptions_Page_BkImage
{
    bool bEnableBkGndImage = false;
    TVyx4CharArray1 BkGndImageFile{}; // a full path
    TPageBkGndBmpDrawPos BkGndImageDrawPos = bbdtStretch;
    bool bUseTransparency = true;
    float Transparency = 1.0f; // 0 invisible to 1 opaque
    bool bUseTransparentColor = false;
    TColor TransparentColor = 0x00FFFFFF;

    void SetToDefault();
    static QString DefaultBkGndImageFile(); // program folder + "image/BG01.png"
    QString GetBkGndImageFile() const { return CharArray1_ToString(BkGndImageFile); }
    void SetBkGndImageFile(const QString &Value) { BkGndImageFile = CharArray1_FromString(Value); }
};

struct TrecVyx4ApplicationOptions_Page_WaterMark
{
    bool bEnable = false;
    TVyx4CharArray1 Text{};
    TGPColor Color = 0x30808080;

    void SetToDefault();
    QString GetText() const { return CharArray1_ToString(Text); }
    void SetText(const QString &Value) { Text = CharArray1_FromString(Value); }
};

struct TrecVyx4ApplicationOptions_Page_HeadAndFoot
{
    bool bEnable = true;
    TVyx4CharArray1 Text{}; // with placeholders such as {SongName}

    void SetToDefault();
    QString GetText() const { return CharArray1_ToString(Text); }
    void SetText(const QString &Value) { Text = CharArray1_FromString(Value); }

    // Replaces the placeholders {TotalPages}, {PageNumber}, {FileName}, {SongName} (names
    // in any letter case) and {PageNumber+n}. An unknown name or a bad number keeps its
    // placeholder as written; a known one is replaced even by an empty value.
    static QString GetRealTextFromInitText(const QString &InitText, int32_t TotalPages, int32_t PageIndex,
                                           const QString &FileName, const QString &SongName);
};

struct TrecVyx4ApplicationOptions_Page_SignMarker
{
    bool bEnable = false;
    TVyx4CharArray1 ImageFile{}; // a full path
    TPageSignMarkerDrawPos DrawPos = ssdpRightBottom;

    void SetToDefault();
    static QString DefaultImageFile(); // program folder + "image/落款1.png"
    QString GetImageFile() const { return CharArray1_ToString(ImageFile); }
    void SetImageFile(const QString &Value) { ImageFile = CharArray1_FromString(Value); }
};

struct TrecVyx4ApplicationOptions_Page
{
    TrecVyx4ApplicationOptions_Page_Color Color;
    TrecVyx4ApplicationOptions_Page_BkImage BkImage;
    TrecVyx4ApplicationOptions_Page_WaterMark WaterMark;
    TrecVyx4ApplicationOptions_Page_HeadAndFoot HeadAndFoot;
    TrecVyx4ApplicationOptions_Page_SignMarker SignMarker;

    void SetToDefault();
    // The coloured mode's watermark colour, else the watermark's own.
    TGPColor GetColor_WaterMark() const;
};

struct TrecVyx4ImeModeWhenStartup
{
    int32_t Value = 2;

    void SetToDefault() { Value = 2; }
};

struct TrecVyx4ApplicationOptions
{
    static constexpr int RecordSize = 6992;
    static constexpr int PathMaxLength = 250; // bytes of a stored folder name

    TrecVyx4ApplicationOptions_General General;
    TrecVyx4ApplicationOptions_System System;
    TrecVyx4ApplicationOptions_Page Page;
    TVyx4OperationHintShowModeArray OperationHintShowModeArray{};
    TrecVyx4ImeModeWhenStartup ImeModeWhenStartup;
    TrecVyx4FileLocationInfo FileLocationInfo;
    TrecVyx5MakeBufferOptions DefaultMakeBufferOptions;

    void SetToDefault(bool bIncludeOperationHint);
    void SetOperationHintToDefault();

    // The record as the file holds it.
    QByteArray ToBytes() const;
    // False (the record unchanged) unless ABytes holds exactly RecordSize bytes of which
    // every field makes a value the program could have stored: an enumeration in its
    // range, a Boolean 0 or 1, a text ended by its terminator without control characters,
    // a number finite and in the range its dialog offers, the page's and the coloured
    // mode's colours opaque, the play options as their own Check keeps them. The padding
    // between fields is not looked at.
    bool FromBytes(const QByteArray &ABytes);

    static QString FileName(); // program folder + "VyxOptions.cfg"
    enum TLoadResult { lrLoaded, lrMissing, lrDamaged };
    // Defaults, then the file when FromBytes takes it. lrDamaged: a file is there but of
    // another size, unreadable or with a field out of its range, and the defaults stand.
    TLoadResult LoadFromFile();
    // Keeps a damaged options file beside it as FileName() + ".bad" (replacing an older
    // one), before the close writes the defaults over it; the kept file's name, empty
    // when it could not be kept.
    static QString KeepDamagedFile();
    // Replaces the file atomically; false when it cannot be written.
    bool SaveToFile() const;
    // In error when foreground and background colours are equal (the score would be
    // invisible); then, with bSetToDefaultIfError, back to the defaults. True when sound.
    bool CheckError(bool bSetToDefaultIfError);
    // The part names (split at line breaks, blank lines removed, lines kept untrimmed)
    // and the widest of them, trimmed, on the current graphics in APartNameFont
    // (the font of the part-name usage); 0 without names.
    void GetPartNameInfo(QStringList &PartNameStrings, float &PartNameMaxWidth, const IGPFont &APartNameFont) const;
    // The same in the music font's part-name font.
    void GetPartNameInfo(QStringList &PartNameStrings, float &PartNameMaxWidth) const;

    static bool ApplicationOptionsFileExists();
};

// The process-wide record.
TrecVyx4ApplicationOptions &ApplicationOptions();

// The message shown when CheckError fails at start-up.
QString ApplicationOptions_CheckErrorMessage();

// The page background of the score view, Width x Height device pixels: none unless both
// are above 0, the coloured mode is off, the background image is enabled and its file
// loads.
void Page_CreateBkGndImageBitmap(int32_t Width, int32_t Height, const TrecVyx4ApplicationOptions_Page &APage,
                                 IGPBitmap &ABitmap);
