// The document options: every setting a document's ".Options" section can change,
// held in one process-wide record that each compile resets and refills; the graphics
// on which all texts and paths are measured; conversions between millimetres and
// digit-size coefficients; colour helpers; the template folder.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

enum TVyx4PaperSize : uint8_t { psA4, psA3, psB5, psOther };
enum TVyx4ChordRightDurationStyle : uint8_t {
    crdsAllNoCommon,
    crdsAllCommon_AllMiddle,
    crdsAllCommon_AllBottom,
    crdsLineCommon_DotNoCommon,
};
enum TVyx4HorzSpacingFavorites : uint8_t {
    hsfVeryNarrow,
    hsfNarrow,
    hsfNormal,
    hsfWidely,
    hsfVeryWidely,
    hsfLinear,
    hsfSameGap,
};
enum TVyx4VertSpacingFavorites : uint8_t { vsfNarrow, vsfNormal, vsfWidely };
enum TVyx4CaseForArcConvertToFlat : uint8_t {
    cfactfNever,
    cfactfWrap,
    cfactfWrapOrOverMeasure,
    cfactfWrapOrOverLength,
    cfactfWrapOrOverMeasureAndOverLength,
};

// The in-place commands on a symbol's advance-width coefficient (layout mode).
enum TVyx4InlineChangeAction_AWCoef : uint8_t {
    nicaAWCoef_None,
    nicaAWCoef_Unlock,
    nicaAWCoef_SetToValue,
    nicaAWCoef_SetToNextGrid,
    nicaAWCoef_SetToPrevGrid,
    nicaAWCoef_Increase_Small,
    nicaAWCoef_Increase_Large,
    nicaAWCoef_Decrease_Small,
    nicaAWCoef_Decrease_Large,
    nicaAWCoef_Zoom,
    nicaAWCoef_Delta,
};

bool EnumFromOrd(int32_t AValue, TVyx4PaperSize &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4ChordRightDurationStyle &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4HorzSpacingFavorites &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4VertSpacingFavorites &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4CaseForArcConvertToFlat &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4InlineChangeAction_AWCoef &AResult);

// ---------------------------------------------------------------------------------------
// Parameter records
// ---------------------------------------------------------------------------------------

struct TrecVyx4DocOptionsParam_Paper
{
    float Width = 210.0f;
    float Height = 297.0f;
    float MarginLeft = 20.0f;
    float MarginRight = 20.0f;
    float MarginTop = 20.0f;
    float MarginBottom = 20.0f;

    void Initialize(float AWidth, float AHeight, float AMarginLeft, float AMarginRight, float AMarginTop,
                    float AMarginBottom);
    void SetToDefault();

    TGPSizeF GetSize() const;
    TGPRectF GetPaperRect() const;
    TGPPointF GetPaperCenterPt() const;
    float GetLayoutLeft() const;
    float GetLayoutTop() const;
    float GetLayoutRight() const;
    float GetLayoutBottom() const;
    float GetLayoutWidth() const;
    float GetLayoutHeight() const;
    TGPRectF GetLayoutRect() const;
    TGPPointF GetLayoutCenter() const;

    // All six values above 0 and room left for the layout.
    bool Check() const;
    void GetPaperSizeAndOrientation(TVyx4PaperSize &PaperSize, bool &bOrientationIsLandscape) const;

    bool IsDefault_Width() const;
    bool IsDefault_Height() const;
    bool IsDefault_MarginLeft() const;
    bool IsDefault_MarginRight() const;
    bool IsDefault_MarginTop() const;
    bool IsDefault_MarginBottom() const;
    bool IsDefault_AfterHeight() const; // the four margins
    bool IsDefault_All() const;
};

struct TrecVyx4DocOptionsParam_Digit
{
    TVyx4DigitFace Face = dfFace0;
    float Height = 3.0f;  // mm
    float WHRatio = 0.8f; // width / height

    void SetToDefault();
    bool IsScript() const; // the script face
};

struct TrecVyx4DocOptionsParam_HorzSpacing_AWCoef
{
    // The durations of the table's entries: sd16th, sd8th, sd8thDot, sd4th, sd4thDot,
    // sd2th, sd2thDot, sd1th (DVs 0.25 to 4).
    static constexpr int32_t TableCount = 8;
    static TVyx4Duration TableDuration(int32_t AIndex);
    static float TableDV(int32_t AIndex);

    bool bUseAWCoefTable = false;
    TVyx4Duration RefDuration = sd16th;
    float RefAWCoef = 1.3f;
    float PowerFactor = 0.6f;
    std::array<float, TableCount> AWCoefTable{};

    void SetToDefault();
    // The advance width of a note of duration value ADV, in normal digit widths.
    float GetAWCoef(float ADV) const;
    float GetAWCoef_FromParams(float ADV) const;
    float GetAWCoef_FromTable(float ADV) const;
    void AutoUpdateAWCoefTable();
    bool CheckAWCoefTable() const;
    bool IsFullLinear() const;
    void AdjustScale(bool bNarrow, float ZoomFactor);
    void AdjustForParam(float ZoomFactor);
    void AdjustForTable(float ZoomFactor);
};

struct TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef
{
    float Note_Note = 0.0f;
    float Note_Note_FullBeat = 1.0f;
    float Note_Note_NonFullBeat_To4th = 0.7f;
    float Note_Barline = 1.0f;
    float Note_Other = 0.5f;
    bool bNoteBarlineGapIsFixed = true;
    bool bCompactGraceAndAccidentalGapX = false;
    bool bCompactAccompMarkerGapX = false;

    void SetToDefault();
    void Scale(float AFactor);
    void AdjustScale(bool bNarrow, float ZoomFactor);
};

struct TrecVyx4DocOptionsParam_VertSpacing
{
    float GapCoef_TitleBlock_Score = 1.0f;
    float GapCoef_Score_Lyric = 0.3f;
    float GapCoef_Lyric_Lyric = 0.2f;
    float GapCoef_Lyric_Score = 2.0f;

    void SetToDefault();
    void SetToCompactStyle();
};

struct TrecVyx4DocOptionsParam_FitFactor
{
    float MaxFactorForFitWidth = 3.0f;
    bool bFitWidthForLastLine = true;
    float MaxFactorForFitHeight = 2.0f;
    bool bFitHeightForLastPage = true;

    void SetToDefault();
};

struct TrecVyx4DocOptionsParam_Arc
{
    TVyx4SymbolArcShape DefaultShape = assEllipseFill;
    TVyx4CaseForArcConvertToFlat CaseForConvertToFlat = cfactfWrapOrOverMeasureAndOverLength;
    float MaxLengthForConvertToFlat = 20.0f; // mm
    float GapCoefY_Arc_Underlay = 0.4f;
    float GapCoefY_Arcs = 0.2f;

    void SetToDefault();
    bool IsDefault_DefaultShape() const;
    bool IsDefault_CaseForConvertToFlat() const;
    bool IsDefault_MaxLengthForConvertToFlat() const;
    bool IsDefault_GapCoefY_Arc_Underlay() const;
    bool IsDefault_GapCoefY_Arcs() const;
    bool IsDefault_After_MaxLengthForConvertToFlat() const;
    bool IsDefault_After_DefaultShape() const;
    bool IsDefault_All() const;
    // The shape an arc is drawn in: an elliptic default turns flat when wrapped or too
    // long, as CaseForConvertToFlat says.
    TVyx4SymbolArcShape GetArcShape(bool bWrap, bool bOverMeasure, float AArcLength_Full) const;
};

struct TrecVyx4DocOptionsParam_Accomp
{
    TVyx4NoteSubStyle NoteSubStyle = nssNormal;
    bool bAccompMarkerBreakUnderline = false;

    void SetToDefault();
};

struct TrecVyx4DocOptionsParam_Chord_NoteSpacing
{
    bool bGapMode = false;
    float SpacingCoef_GapMode = 0.4f;
    float SpacingCoef_NonGapMode = 1.7f;

    void SetToDefault();
    QString ToABCText() const; // "True, 0.40, 1.70"
};

struct TrecVyx4DocOptionsParam_Chord
{
    TVyx4NoteSubStyle NoteSubStyle = nssZip;
    bool bUseCommonRightDuration = true;
    float CommonRightDurationPosYCoef = 0.5f;
    TrecVyx4DocOptionsParam_Chord_NoteSpacing NoteSpacing;
    bool bEnableSamePitch = false;

    void SetToDefault();
    TVyx4ChordRightDurationStyle GetChordRightDurationStyle() const;
    void SetChordRightDurationStyle(TVyx4ChordRightDurationStyle AStyle);
};

struct TrecVyx4DocOptionsParam_DrumPitchChar
{
    TGPPointF ExternalFont_OffsetCoef{0.0f, -0.1f};
    TGPPointF CoreFont_OffsetCoef{0.0f, 0.0f};
    float CoreFont_Scale = 1.0f;

    void SetToDefault();
};

struct TrecVyx4DocOptionsParam_Lyric
{
    bool bCompressBiaoDian = true;
    float GapBetweenLyrics = 0.0f;
    float GapBetweenEnglishLyrics = 1.0f;
    TVyx4LyricCompressType CompressType = lctNormal;

    void SetToDefault();
};

struct TrecVyx4DocOptionsParam_SpecialMeter
{
    bool bUCDVIs4thDotForMeter38 = true;

    void SetToDefault();
};

// ---------------------------------------------------------------------------------------
// The document options
// ---------------------------------------------------------------------------------------

struct TrecVyx4DocOptions
{
    static constexpr int32_t ArticulationCount = 8;

    bool bAutoBeam = true;
    IGPGraphics DestGraphics_Now; // the current graphics
    IGPGraphics DestGraphics_Old; // the one current before the last SetDestGraphics
    TrecVyx4DocOptionsParam_DrumPitchChar Param_DrumPitchChar;
    TrecVyx4DocOptionsParam_Paper Param_Paper;
    TVyx4NoteMainStyle NoteMainStyle_Default = 0;
    TVyx4NoteSubStyle NoteSubStyle_Default = nssNormal;
    TrecVyx4DocOptionsParam_Digit Param_MainDigit;
    bool bSubStyleSmallSizeIsItalic = false;
    float SubStyleSmallSizeScaleXY = 0.85f;
    float SubStyleChordScaleX = 1.0f;
    float SubStyleChordScaleY = 0.7f;
    float SubStyleGraceScaleXY = 0.65f;
    float Accidental_HeightCoef = 1.2f;
    float Accidental_WHRatio = 0.35f;
    TGPPointF RightDot_DefaultPosCoef{0.9f, -0.4f};
    float RightLine_SpacingCoef_Default = 1.0f;
    TrecVyx4DocOptionsParam_Chord Param_Chord;
    float BarlineHeightCoef_Top = 1.6f;
    float BarlineHeightCoef_Bottom = 0.5f;
    std::array<float, ArticulationCount> ArticulationScales{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float ArticulationPosCoefY = -0.3f;
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef Param_HorzSpacing_AW;
    TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef Param_HorzSpacing_Gap;
    TrecVyx4DocOptionsParam_FitFactor Param_FitFactor;
    bool HorzSpacing_IgnoreLockedAWCoef = true;
    TrecVyx4DocOptionsParam_Lyric Param_Lyric;
    TrecVyx4DocOptionsParam_VertSpacing Param_VertSpacing;
    bool bFirstLineLyricGapYIsRelToBaseline = false;
    float TitleBlock_HeightForLayout = 0.0f; // mm
    TrecVyx4DocOptionsParam_Arc Param_Arc;
    TrecVyx4DocOptionsParam_Accomp Param_Accomp;
    TrecVyx4DocOptionsParam_SpecialMeter Param_SpecialMeter;
    float FangZiGapCoefY_Barline = 0.3f;
    float FangZiGapCoefY_Arc = 0.5f;

    TrecVyx4DocOptions(); // the defaults, as SetToDefault gives them

    // Every field to its default; the two graphics stay as they are.
    void SetToDefault();
    void SetToDefault_ArticulationScales();

    TGPSizeF GetNormalStyleDigitSize() const; // (Height * WHRatio, Height) of the main digit
    TGPPointF GetAccidentalPosCoef() const;
    TGPPointF GetGracePosCoef() const;
    float GetArticulationScale(TVyx4Articulation AArticulation) const; // 1 for a value outside the table

    TGPRectF GetLayoutRect() const;
    float GetLayoutWidth() const;
    float GetLayoutHeight() const;
    TGPRectF GetLayoutRectForTitleBlock() const;
    TGPRectF GetLayoutRectForTitleBlock_Preview() const;

    // Vertical room of one lyric verse line: the lyric font's line spacing plus the gap
    // between verses, in mm and in normal digit heights.
    float GetLyricTextLineSpacing() const;
    float GetLyricTextLineExtraSpacing() const;
    float GetLyricTextLineTotalSpacing() const;
    float GetLyricTextLineSpacingCoef() const;
};

// The one document-options record of the process (GUI thread only). Inline: a compile
// asks for it over a hundred thousand times, and a call for each would show.
inline TrecVyx4DocOptions &DocOptions()
{
    static TrecVyx4DocOptions options;
    return options;
}

// ---------------------------------------------------------------------------------------
// The current graphics
// ---------------------------------------------------------------------------------------

void SetDestGraphics(const IGPGraphics &AGraphics);
// Millimetres at page scale 1, anti-aliased, no world transform; then current.
void SetDestGraphics_Setup(const IGPGraphics &AGraphics);
IGPGraphics GetDestGraphics();
// One level only: the graphics current before the last SetDestGraphics.
void RestoreDestGraphics();
void SetupGraphics_Millimeter(const IGPGraphics &AGraphics, float PageScale);

// ---------------------------------------------------------------------------------------
// Digit-size conversions (of the document's normal digit size)
// ---------------------------------------------------------------------------------------

TGPSizeF GetNormalDigitSize();
TGPSizeF GetNormalDigitSize2();
float DigitCoefX_ToSize(float x);
float DigitCoefY_ToSize(float y);
TGPPointF DigitCoefPt_ToSize(const TGPPointF &P);
TGPPointF GPPoint_DigitCoefToSize(const TGPPointF &P);
float Size_ToDigitCoefX(float x);
float Size_ToDigitCoefY(float y);
TGPPointF SizePt_ToDigitCoef(const TGPPointF &P);
float DigitCoefX_ToSize_Ptr(const float &x);
float DigitCoefY_ToSize_Ptr(const float &y);
// The step to which locked advance widths snap, mm.
float GetAWCoefGridStep();

// The default advance-width coefficient of a duration value (quarter notes).
float GetAWCoefFromDV(float ADV);
// The change of an advance-width coefficient, in normal digit widths, that the action
// asks for at horizontal position X (mm).
float GetAWCoefDeltaForAction(TVyx4InlineChangeAction_AWCoef Action, float X);

// ---------------------------------------------------------------------------------------
// Colours, hit testing, templates, spacing favourites
// ---------------------------------------------------------------------------------------

TGPColor GPColor_SetAlpha(TGPColor AColor, uint8_t AAlpha);
// Opaque; each channel (a * (255 - W) + b * W) div 255.
TGPColor GPColor_Blend(TGPColor A, TGPColor B, uint8_t W);
// Within two device pixels of the current graphics.
bool GPRect_ContainsPt_2Px(const TGPRectF &R, const TGPPointF &P);

// The user's own templates (written by "save as template") live in the program folder's
// "template/", the shipped ones in the installed data folder's; a name of both means the
// user's.
QString GetTemplateFolder();
QString GetShippedTemplateFolder();
// Where a template of that name is saved: always the user's folder.
QString GetUserTemplateFileName(const QString &AName);
// The template of that name to read: the user's when it exists, else the shipped one when
// that exists, else the user's path.
QString GetTemplateFileName(const QString &AName);
// Both folders' names, the user's first, each name once.
QStringList GetTemplateNameList();

void HorzSpacing_SetFavorite(TVyx4HorzSpacingFavorites AFavorite, TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &AAW,
                             TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap);
// The three line-spacing presets: compact is the dialog's compact style, standard the
// built-in defaults, and wide half as much again as standard.
void VertSpacing_SetFavorite(TVyx4VertSpacingFavorites AFavorite, TrecVyx4DocOptionsParam_VertSpacing &AParam);
void HorzSpacing_AdjustScale(bool bNarrow, TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &AAW,
                             TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap, float ZoomFactor);
