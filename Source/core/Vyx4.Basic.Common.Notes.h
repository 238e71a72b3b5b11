// Pure notes, symbol transforms and rotations, buffer indexes and the small enumerations.
// Pitches and durations come from Vyx4.Basic.Common.h, which includes this header:
// either may be included first.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpMatrix.h"

// ---------------------------------------------------------------------------------------
// Pure notes
// ---------------------------------------------------------------------------------------

struct TrecVyx4MusicPureNote
{
    TrecVyx4Pitch Pitch;
    TVyx4Duration Duration = sdNone;

    void Initialize(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration);
    void SetToDefault(); // "1" without duration marks

    TVyx4Duration GetDuration() const { return Duration; }
    void SetDuration(TVyx4Duration ADuration) { Duration = ADuration; }
    void SetPitch(const TrecVyx4Pitch &APitch) { Pitch = APitch; }
    // The pitch's integer initialisation; false, nothing changed, when out of range.
    bool SetPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);

    int32_t GetUnderlineCount() const { return Duration_GetUnderlineCount(Duration); }
    int32_t GetRightDotCount() const { return Duration_GetRightDotCount(Duration); }
    int32_t GetRightLineCount() const { return Duration_GetRightLineCount(Duration); }
    bool WithUnderline() const { return Duration_WithUnderline(Duration); }
    bool WithRightDot() const { return Duration_WithRightDot(Duration); }
    bool WithRightLine() const { return Duration_WithRightLine(Duration); }
    bool WithRightDuration() const { return Duration_WithRightDuration(Duration); }
    bool WithAccidental() const { return Pitch.WithAccidental(); }
    bool IsDrum() const { return Pitch.IsDrum(); }
    bool IsHighTune() const { return Pitch.IsHighTune(); }

    // Pitch text and duration suffix: "5g_.", "#4--", "{1}".
    QString ToABCText(bool bWithDaKuoHao) const;
};

// ---------------------------------------------------------------------------------------
// Symbol transforms and rotations
// ---------------------------------------------------------------------------------------

// The form from which a symbol's matrix is made.
struct TrecVyx4SymbolTransform
{
    float Sx = 1.0f;
    float Sy = 1.0f;
    float RotateAngle = 0.0f; // degrees
    bool bItalic = false;

    // A new matrix: a point is sheared first (italic: x - 0.2 y), then scaled, then
    // rotated.
    IGPMatrix GetMatrix() const;
    bool IsSame() const; // the identity, within 0.01
};

enum TVyx4RotateType : uint8_t { rtNone, rt90, rt180, rt270, rtAny };

struct TrecVyx4Rotate
{
    TVyx4RotateType aType = rtNone;
    float Angle = 0.0f; // degrees, used only with rtAny

    void Initialize(TVyx4RotateType AType, float AAngle);
    void SetToDefault();
    bool IsDefault() const { return aType == rtNone; }
    float ToAngle() const;
    // Right angles (after folding into 0 to 360) become their types; any other angle is
    // kept as given.
    void FromAngle(float AAngle);
    void AdjustAngle(float Delta);
    QString ToABCText() const; // "Rotate90"
};

// The form that symbol records store and write.
struct TrecVyx4SymbolTransform2
{
    float Sx = 1.0f;
    float Sy = 1.0f;
    bool bMirror = false; // mirrored left-right
    bool bItalic = false;
    TrecVyx4Rotate Rotate;

    void Initialize(float ASx, float ASy, bool AbMirror, bool AbItalic, TVyx4RotateType ARotateType, float AAngle);
    void SetToDefault();
    void FromRotateAngle(float ARotateAngle); // unit scale, rtAny with that angle
    TrecVyx4SymbolTransform ToOther() const;
    IGPMatrix GetMatrix() const { return ToOther().GetMatrix(); }
    bool IsDefault() const { return ToOther().IsSame(); }
    // "" for the default; "1.00, 2.00" or "1.00, 1.00, True, False, Rotate90"; in braces
    // when asked, also when empty ("{}").
    QString ToABCText(bool bWithDaKuoHao) const;
};

// ---------------------------------------------------------------------------------------
// Buffer indexes and small enumerations
// ---------------------------------------------------------------------------------------

enum TVyx4SymbolBufferType : uint8_t { sbtBasic, sbtAttach, sbtPage };

// The address of a symbol in one of the score model's three buffers.
struct TrecVyx4SymbolBufferIndex
{
    TVyx4SymbolBufferType BufferType = sbtBasic;
    int32_t BufferInex = -1; // negative: invalid

    void Initialize(TVyx4SymbolBufferType ABufferType, int32_t ABufferIndex);
    void InitializeToBasic(int32_t ABufferIndex) { Initialize(sbtBasic, ABufferIndex); }
    void InitializeToAttach(int32_t ABufferIndex) { Initialize(sbtAttach, ABufferIndex); }
    void InitializeToPage(int32_t ABufferIndex) { Initialize(sbtPage, ABufferIndex); }
    void SetToInvalid() { Initialize(sbtBasic, -1); }
    bool IsInvalid() const { return BufferInex < 0; }
    bool IsBasic() const { return !IsInvalid() && BufferType == sbtBasic; }
    bool IsAttach() const { return !IsInvalid() && BufferType == sbtAttach; }
    bool IsPage() const { return !IsInvalid() && BufferType == sbtPage; }
};

// How a transposition or key change writes the accidentals of the five altered steps.
enum TVyx4RewriteAccidentMode : uint8_t { ramAllSharp, rmAllFlat, rmCustom };
enum TVyx4RewriteAccidentDataItemType : uint8_t { aditNoChange, aditSharp, aditFlat };
using TVyx4RewriteAccidentData = std::array<TVyx4RewriteAccidentDataItemType, 5>;

struct TrecVyx4RewriteAccidentAttr
{
    TVyx4RewriteAccidentMode Mode = rmCustom;
    TVyx4RewriteAccidentData Data{};

    static TVyx4RewriteAccidentData GetDataFromModeForRewriteAddident(TVyx4RewriteAccidentMode AMode);
    void SetToDefault();
};

enum TVyx4EditMode : uint8_t { emStandard, emExtend, emPage, emLayout };

// What a dialog or planner does to one symbol or section item.
enum TVyx4SymbolEditType : uint8_t { setAdd, setChange, setRemove };

bool EditMode_IsStandard(TVyx4EditMode AMode);
bool EditMode_IsExtend(TVyx4EditMode AMode);
bool EditMode_IsPage(TVyx4EditMode AMode);
bool EditMode_IsLayout(TVyx4EditMode AMode);
bool EditMode_IsStandardOrExtend(TVyx4EditMode AMode);
bool EditMode_IsStandardOrLayout(TVyx4EditMode AMode);

// Brace attachment shapes, each visible or hidden.
enum TVyx4AttachBraceStyle : uint8_t {
    absZhiKuoHao,
    absHuaKuoHao,
    absHuaKuoHao2,
    absHuaKuoHao3,
    absZhiKuoHao_Hide,
    absHuaKuoHao_Hide,
    absHuaKuoHao2_Hide,
    absHuaKuoHao3_Hide,
};

bool BraceStyle_IsHide(TVyx4AttachBraceStyle AStyle);
TVyx4AttachBraceStyle BraceStyle_ToHide(TVyx4AttachBraceStyle AStyle);
TVyx4AttachBraceStyle BraceStyle_ToVisible(TVyx4AttachBraceStyle AStyle);
bool BraceStyle_IsZhiKuoHao(TVyx4AttachBraceStyle AStyle);
bool BraceStyle_IsHuaKuoHao2(TVyx4AttachBraceStyle AStyle);
bool BraceStyle_IsHuaKuoHao3(TVyx4AttachBraceStyle AStyle);
bool BraceStyle_WithExtraLine(TVyx4AttachBraceStyle AStyle);

// Articulation marks over a note.
enum TVyx4Articulation : uint8_t {
    mfsaDunYin,
    mfsaZhongYin,
    mfsaBaoChiYin,
    mfsaYanYin,
    mfsaBoYin,
    mfsaDunYin2,
    mfsaBoYin2,
    mfsaChanYin,
};
using TVyx4ArticulationArray = std::vector<TVyx4Articulation>;

int32_t ArticulationArray_Add(TVyx4ArticulationArray &A, TVyx4Articulation X); // the new index
int32_t ArticulationArray_IndexOf(const TVyx4ArticulationArray &A, TVyx4Articulation X);

float AlphaByteToSingle(uint8_t AAlpha);  // 0 to 1
uint8_t SingleToAlphaByte(float AValue);  // 255 outside 0 to 1

// From a number, range-checked like every EnumFromOrd overload of Vyx4.Basic.Common.h.
bool EnumFromOrd(int32_t AValue, TVyx4RotateType &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4SymbolBufferType &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4RewriteAccidentMode &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4RewriteAccidentDataItemType &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4EditMode &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4AttachBraceStyle &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4Articulation &AResult);
