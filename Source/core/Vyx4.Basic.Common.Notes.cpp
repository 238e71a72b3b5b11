// Pure notes, symbol transforms and rotations, buffer indexes and the small enumerations.
#include "core/Vyx4.Basic.Common.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------
// Pure note
// ---------------------------------------------------------------------------------------

void TrecVyx4MusicPureNote::Initialize(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration)
{
    Pitch = APitch;
    Duration = ADuration;
}

void TrecVyx4MusicPureNote::SetToDefault()
{
    Pitch.SetToDefault();
    Duration = sdNone;
}

bool TrecVyx4MusicPureNote::SetPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    // The duration keeps its value whether or not the numbers are accepted.
    return Pitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
}

QString TrecVyx4MusicPureNote::ToABCText(bool bWithDaKuoHao) const
{
    const QString s = Pitch.ToABCText() + Duration_ToABCText(Duration);
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}

// ---------------------------------------------------------------------------------------
// Transforms
// ---------------------------------------------------------------------------------------

IGPMatrix TrecVyx4SymbolTransform::GetMatrix() const
{
    // Each operation is prepended: the last one added acts on a point first.
    IGPMatrix m = GpMatrix::create();
    // Because each call is prepended, the order here is the reverse of what a point goes through.
    // With Sx 2, Sy 1 and italic, the point (0, 10) shears to (-2, 10), scales to (-4, 10) and
    // only then turns by RotateAngle. Swapping scale and shear would change the slant of stretched
    // symbols.
    m->rotate(RotateAngle);
    m->scale(Sx, Sy);
    if (bItalic)
        m->shear(-0.2f, 0.0f);
    return m;
}

bool TrecVyx4SymbolTransform::IsSame() const
{
    // Mirroring arrives here as a negative Sx, so a mirrored symbol is not the identity. The angle
    // is not folded: 360 counts as a rotation.
    return Math_SameValue(0.01f, Sx, 1.0f) && Math_SameValue(0.01f, Sy, 1.0f)
           && Math_SameValue(0.01f, RotateAngle, 0.0f) && !bItalic;
}

void TrecVyx4Rotate::Initialize(TVyx4RotateType AType, float AAngle)
{
    aType = AType;
    Angle = AAngle;
}

void TrecVyx4Rotate::SetToDefault()
{
    Initialize(rtNone, 0.0f);
}

float TrecVyx4Rotate::ToAngle() const
{
    // Angle is read for rtAny alone. FromAngle stores 0 in it for the right angles, so callers
    // need this method to get 90 out of rt90.
    switch (aType) {
    case rtNone: return 0.0f;
    case rt90: return 90.0f;
    case rt180: return 180.0f;
    case rt270: return 270.0f;
    case rtAny: return Angle;
    }
    // Reached only by a byte that is no rotate type, which counts as no rotation.
    return 0.0f;
}

void TrecVyx4Rotate::FromAngle(float AAngle)
{
    // Fold into [0, 360) in degrees. (A tolerance on the quotient by 360 would snap every
    // angle within 3.6 degrees of a full turn to no rotation, so small rotations near 0
    // could never be made.)
    float a = std::fmod(AAngle, 360.0f);
    // fmod keeps the sign of its argument: -90 stays -90 and becomes 270 here, which the table
    // turns into rt270.
    if (a < 0.0f)
        a += 360.0f;
    // An infinite or NaN angle gives NaN from fmod, skips the table and is stored as rtAny.
    if (std::isfinite(a)) {
        // The 360 entry catches angles just short of a full turn: 359.995 is within 0.01 of 360
        // and becomes rtNone.
        static constexpr struct { float Angle; TVyx4RotateType Type; } RightAngles[] = {
            {0.0f, rtNone}, {90.0f, rt90}, {180.0f, rt180}, {270.0f, rt270}, {360.0f, rtNone},
        };
        for (const auto &r : RightAngles) {
            if (Math_SameValue(0.01f, a, r.Angle)) {
                Initialize(r.Type, 0.0f);
                return;
            }
        }
    }
    // The unfolded argument is stored: 405 folds to 45, matches no right angle and is kept as 405.
    Initialize(rtAny, AAngle);
}

void TrecVyx4Rotate::AdjustAngle(float Delta)
{
    // Going through FromAngle lets the type change: rt90 plus 90 becomes rt180. From rtAny 350, a
    // Delta of 20 stores 370, so repeated calls can carry the angle past a full turn.
    FromAngle(ToAngle() + Delta);
}

QString TrecVyx4Rotate::ToABCText() const
{
    // The text holds whole degrees, so a free angle of 45.4 is written as "Rotate45" and its
    // fraction is lost.
    return QStringLiteral("Rotate") + QString::number(DelphiRound(double(ToAngle())));
}

void TrecVyx4SymbolTransform2::Initialize(float ASx, float ASy, bool AbMirror, bool AbItalic,
                                          TVyx4RotateType ARotateType, float AAngle)
{
    Sx = ASx;
    Sy = ASy;
    bMirror = AbMirror;
    bItalic = AbItalic;
    Rotate.Initialize(ARotateType, AAngle);
}

void TrecVyx4SymbolTransform2::SetToDefault()
{
    Initialize(1.0f, 1.0f, false, false, rtNone, 0.0f);
}

void TrecVyx4SymbolTransform2::FromRotateAngle(float ARotateAngle)
{
    // The type is rtAny even for 0 or 90, since FromAngle is not used. An angle of 0 still counts
    // as default, because IsDefault compares the resulting angle and not the type.
    Initialize(1.0f, 1.0f, false, false, rtAny, ARotateAngle);
}

TrecVyx4SymbolTransform TrecVyx4SymbolTransform2::ToOther() const
{
    TrecVyx4SymbolTransform t;
    // The mirror becomes the sign of Sx, so it cancels against an Sx that is already negative.
    t.Sx = bMirror ? -Sx : Sx;
    t.Sy = Sy;
    t.bItalic = bItalic;
    t.RotateAngle = Rotate.ToAngle();
    return t;
}

QString TrecVyx4SymbolTransform2::ToABCText(bool bWithDaKuoHao) const
{
    QString s;
    if (!IsDefault()) {
        s = FormatFixed(double(Sx), 2) + QStringLiteral(", ") + FormatFixed(double(Sy), 2);
        // The last three values are written together or not at all, which keeps their positions
        // fixed. Sx 2 alone gives "2.00, 1.00"; adding italic gives "2.00, 1.00, False, True,
        // Rotate0".
        if (bMirror || bItalic || Rotate.aType != rtNone) {
            auto boolText = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
            s += QStringLiteral(", ") + boolText(bMirror) + QStringLiteral(", ") + boolText(bItalic)
                 + QStringLiteral(", ") + Rotate.ToABCText();
        }
    }
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}

// ---------------------------------------------------------------------------------------
// Buffer indexes and small enumerations
// ---------------------------------------------------------------------------------------

void TrecVyx4SymbolBufferIndex::Initialize(TVyx4SymbolBufferType ABufferType, int32_t ABufferIndex)
{
    BufferType = ABufferType;
    BufferInex = ABufferIndex;
}

TVyx4RewriteAccidentData TrecVyx4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(TVyx4RewriteAccidentMode AMode)
{
    TVyx4RewriteAccidentData data;
    // rmCustom takes the default branch, so it starts with all five steps unchanged.
    switch (AMode) {
    case ramAllSharp: data.fill(aditSharp); break;
    case rmAllFlat: data.fill(aditFlat); break;
    default: data.fill(aditNoChange); break;
    }
    return data;
}

void TrecVyx4RewriteAccidentAttr::SetToDefault()
{
    Mode = rmCustom;
    Data = GetDataFromModeForRewriteAddident(rmCustom);
}

bool EditMode_IsStandard(TVyx4EditMode AMode) { return AMode == emStandard; }
bool EditMode_IsExtend(TVyx4EditMode AMode) { return AMode == emExtend; }
bool EditMode_IsPage(TVyx4EditMode AMode) { return AMode == emPage; }
bool EditMode_IsLayout(TVyx4EditMode AMode) { return AMode == emLayout; }
bool EditMode_IsStandardOrExtend(TVyx4EditMode AMode) { return AMode == emStandard || AMode == emExtend; }
bool EditMode_IsStandardOrLayout(TVyx4EditMode AMode) { return AMode == emStandard || AMode == emLayout; }

// The hidden styles follow the visible ones in the same order, four apart.
bool BraceStyle_IsHide(TVyx4AttachBraceStyle AStyle)
{
    return AStyle >= absZhiKuoHao_Hide && AStyle <= absHuaKuoHao3_Hide;
}

TVyx4AttachBraceStyle BraceStyle_ToHide(TVyx4AttachBraceStyle AStyle)
{
    // Visible styles are 0 to 3, so absHuaKuoHao2 (2) becomes absHuaKuoHao2_Hide (6). A hidden
    // style passes through unchanged, so a second call does no harm. A new shape in the enum would
    // change the distance of 4 here and in BraceStyle_ToVisible.
    return AStyle <= absHuaKuoHao3 ? TVyx4AttachBraceStyle(AStyle + 4) : AStyle;
}

TVyx4AttachBraceStyle BraceStyle_ToVisible(TVyx4AttachBraceStyle AStyle)
{
    return BraceStyle_IsHide(AStyle) ? TVyx4AttachBraceStyle(AStyle - 4) : AStyle;
}

bool BraceStyle_IsZhiKuoHao(TVyx4AttachBraceStyle AStyle)
{
    // Mapping to the visible style first makes a hidden brace answer like its visible twin, here
    // and in the tests below.
    return BraceStyle_ToVisible(AStyle) == absZhiKuoHao;
}

bool BraceStyle_IsHuaKuoHao2(TVyx4AttachBraceStyle AStyle)
{
    return BraceStyle_ToVisible(AStyle) == absHuaKuoHao2;
}

bool BraceStyle_IsHuaKuoHao3(TVyx4AttachBraceStyle AStyle)
{
    return BraceStyle_ToVisible(AStyle) == absHuaKuoHao3;
}

bool BraceStyle_WithExtraLine(TVyx4AttachBraceStyle AStyle)
{
    // Among the four shapes only absHuaKuoHao gives false.
    const TVyx4AttachBraceStyle v = BraceStyle_ToVisible(AStyle);
    return v == absZhiKuoHao || v == absHuaKuoHao2 || v == absHuaKuoHao3;
}

int32_t ArticulationArray_Add(TVyx4ArticulationArray &A, TVyx4Articulation X)
{
    // Duplicates are accepted; ArticulationArray_IndexOf then finds the first of them.
    A.push_back(X);
    return int32_t(A.size()) - 1;
}

int32_t ArticulationArray_IndexOf(const TVyx4ArticulationArray &A, TVyx4Articulation X)
{
    const auto it = std::find(A.begin(), A.end(), X);
    return it == A.end() ? -1 : int32_t(it - A.begin());
}

float AlphaByteToSingle(uint8_t AAlpha)
{
    return float(AAlpha) / 255.0f;
}

uint8_t SingleToAlphaByte(float AValue)
{
    // Written as a negated test so that NaN, which fails every comparison, also gives 255.
    if (!(AValue >= 0.0f && AValue <= 1.0f))
        return 255;
    // 0.5 gives 127.5 and so 128. A byte sent through AlphaByteToSingle and back comes out
    // unchanged.
    return uint8_t(DelphiRound(double(AValue) * 255.0));
}
