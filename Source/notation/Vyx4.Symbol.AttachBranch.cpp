// The branch record and symbol: texts, defaults, the data it owns and rebuilds, bounds
// and paths of the whole transformed branch, and the item's value text.
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.DataToText.h"

#include <algorithm>

namespace {

// Holds a branch's texts and options and builds its score data from them on demand. GetPathes, and
// GetBounds through it, rebuild the data each time, while the queries by symbol index reuse the
// last build and start one only if there is none. The symbol class passes its bounds and drawing
// calls on to the record. Built symbols are in the branch's own coordinates; the record's
// transform is applied only to the bounds and paths that leave GetPathes.
TGPColor BranchPageForeGndColor() { return ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd(); }

// The cut counts QString's 16-bit units, so a character outside the basic plane uses two of the
// limit.
TVyx4CharArray2 BranchTextToArray(const QString &S) { return CharArray2_FromString(S.left(Vyx4AttachBranch_MaxTextLength)); }

} // namespace

// The count of open braces never goes below zero, because a closing brace without a partner is
// dropped at once. "a}{b" becomes "a{b}": the first brace goes and the one left open is closed at
// the end.
QString AttachBranch_BalanceBraces(const QString &S)
{
    QString result;
    result.reserve(S.size());
    int32_t open = 0;
    for (QChar c : S) {
        if (c == u'{') {
            ++open;
        } else if (c == u'}') {
            if (open == 0)
                continue;
            --open;
        }
        result.append(c);
    }
    result.append(QString(open, u'}'));
    return result;
}

// ---------------------------------------------------------------------------------
// Record

TrecVyx4SymbolAttachBranch::TrecVyx4SymbolAttachBranch() { SetToDefault(); }

// Defined here because the data type is still incomplete where the header declares the record, and
// unique_ptr needs the full type to delete it.
TrecVyx4SymbolAttachBranch::~TrecVyx4SymbolAttachBranch() = default;

// Goes through the assignment, so the list of copied fields is kept in one place; a new field has
// to be added there.
TrecVyx4SymbolAttachBranch::TrecVyx4SymbolAttachBranch(const TrecVyx4SymbolAttachBranch &AOther) { *this = AOther; }

TrecVyx4SymbolAttachBranch &TrecVyx4SymbolAttachBranch::operator=(const TrecVyx4SymbolAttachBranch &AOther)
{
    // Without this test, assigning a record to itself would throw away its built data.
    if (this == &AOther)
        return *this;
    // Built data stays with the record that built it.
    FDataPtr.reset();
    FABCText_Voice = AOther.FABCText_Voice;
    NoteStyleIndex = AOther.NoteStyleIndex;
    InitMeter = AOther.InitMeter;
    InitBeatPos_8thCount = AOther.InitBeatPos_8thCount;
    ABCText_Lyrics = AOther.ABCText_Lyrics;
    Transform = AOther.Transform;
    Ocupy = AOther.Ocupy;
    bForceUseSubStyle = AOther.bForceUseSubStyle;
    SubStyleToForceUse = AOther.SubStyleToForceUse;
    FontUsageForLyric = AOther.FontUsageForLyric;
    Color = AOther.Color;
    bAutoColor = AOther.bAutoColor;
    bAutoAlign = AOther.bAutoAlign;
    AutoAlignInfo = AOther.AutoAlignInfo;
    return *this;
}

// The constructor runs this too, so the application options must be readable whenever a record is
// created.
void TrecVyx4SymbolAttachBranch::SetToDefault()
{
    FDataPtr.reset();
    FABCText_Voice = TVyx4CharArray2();
    NoteStyleIndex = TrecVyx4NoteStyleIndex();
    InitMeter.SetToDefault();
    InitBeatPos_8thCount = 0;
    ABCText_Lyrics = TVyx4CharArray2();
    Transform.SetToDefault();
    Ocupy = OcupySet(atotUp) | OcupySet(atotDown);
    bForceUseSubStyle = false;
    SubStyleToForceUse = nssNormal;
    FontUsageForLyric = fuLyric;
    Color = BranchPageForeGndColor();
    bAutoColor = true;
    bAutoAlign = false;
    AutoAlignInfo.SetToDefault();
}

void TrecVyx4SymbolAttachBranch::Initialize(const QString &AVoice, const QString &ALyrics, float AScale,
                                            TVyx4NoteSubStyle ASubStyle)
{
    // Has to come first, since it also clears the two texts and the forced sub style set below.
    SetToDefault();
    SetABCText_Voice(AVoice);
    SetABCText_Lyrics(ALyrics);
    bForceUseSubStyle = true;
    SubStyleToForceUse = ASubStyle;
    Transform.Initialize(AScale, AScale, false, false, rtNone, 0.0f);
}

// Setting a text does not touch data already built; queries that don't force an update go on
// answering from the old build until the next rebuild.
void TrecVyx4SymbolAttachBranch::SetABCText_Voice(const QString &S) { FABCText_Voice = BranchTextToArray(S); }
void TrecVyx4SymbolAttachBranch::SetABCText_Lyrics(const QString &S) { ABCText_Lyrics = BranchTextToArray(S); }
QString TrecVyx4SymbolAttachBranch::GetABCText_Voice() const { return CharArray2_ToString(FABCText_Voice); }
QString TrecVyx4SymbolAttachBranch::GetABCText_Lyrics() const { return CharArray2_ToString(ABCText_Lyrics); }

// The record keeps ownership. The pointer, and symbols reached through it, end with the next
// rebuild, which measuring or drawing also causes, so callers should not hold on to them.
PVyx4AttachBranchData TrecVyx4SymbolAttachBranch::GetDataPtr(bool bForceUpdateData)
{
    if (bForceUpdateData || !FDataPtr)
        RebuildData();
    return FDataPtr.get();
}

void TrecVyx4SymbolAttachBranch::RebuildData()
{
    // The old build goes first, so the pointer is null, not stale, if the voice text is empty and
    // no new data is made.
    FreeDataPtr();
    AttachBranch_CreateData(bAutoAlign, AutoAlignInfo, bForceUseSubStyle, *this, GetABCText_Lyrics(),
                            GetABCText_Voice(), InitBeatPos_8thCount, InitMeter, SubStyleToForceUse);
}

void TrecVyx4SymbolAttachBranch::FreeDataPtr()
{
    if (FDataPtr)
        FDataPtr->ClearAll();
    FDataPtr.reset();
}

void TrecVyx4SymbolAttachBranch::UpdateAutoAlignInfo(const TrecVyx4AttachBranchAutoAlignInfo &AInfo)
{
    AutoAlignInfo = AInfo;
    // Keeps the count inside the fixed array: 350 becomes 300 and -2 becomes 0. At zero the info
    // counts as empty, and the layout falls back to automatic spacing.
    AutoAlignInfo.SymbolCount = std::clamp(AutoAlignInfo.SymbolCount, 0, Vyx4AttachBranch_AutoAlignSymbolCount);
    RebuildData();
}

TGPColor TrecVyx4SymbolAttachBranch::GetColor() const { return bAutoColor ? BranchPageForeGndColor() : Color; }

// Leaves out the paths but still makes a full rebuild, so it costs a whole layout.
void TrecVyx4SymbolAttachBranch::GetBounds(TGPRectF &ABounds)
{
    TVyx4SymbolPathItems pathes;
    GetPathes(ABounds, true, pathes);
}

void TrecVyx4SymbolAttachBranch::GetBoundsOfAfterZip(TGPRectF &ABounds)
{
    bForceUseSubStyle = true;
    SubStyleToForceUse = nssZip;
    GetBounds(ABounds);
}

void TrecVyx4SymbolAttachBranch::GetPathes(TGPRectF &ABounds, bool bCalcOnly, TVyx4SymbolPathItems &APathes)
{
    APathes.clear();
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    // Chords inside the branch take the forced sub style too.
    TVyx4NoteSubStyle oldChordSubStyle = DocOptions().Param_Chord.NoteSubStyle;
    if (bForceUseSubStyle)
        DocOptions().Param_Chord.NoteSubStyle = SubStyleToForceUse;
    PVyx4AttachBranchData data = GetDataPtr(true);
    if (data)
        data->GetPathes(ABounds, bCalcOnly, APathes);
    // The option is restored before the return for missing data; returning earlier would leave the
    // forced style on chords elsewhere.
    if (bForceUseSubStyle)
        DocOptions().Param_Chord.NoteSubStyle = oldChordSubStyle;
    if (!data)
        return;

    const IGPMatrix matrix = Transform.GetMatrix();
    // Bounds are transformed even when only measuring, so they match the drawn result in both
    // modes.
    ABounds = TQvGDIPlusPath::GetNewBoundsAfterTransform(ABounds, matrix);
    if (bCalcOnly)
        return;
    for (TrecVyx4SymbolPathItem &item : APathes)
        if (item.APath)
            TQvGDIPlusPath::PathTransform(item.APath, matrix);
}

TVyx4Symbol *TrecVyx4SymbolAttachBranch::GetBasicSymbol(int32_t AIndex)
{
    PVyx4AttachBranchData data = GetDataPtr(false);
    return data ? data->Basic_GetSymbol(AIndex) : nullptr;
}

// The point is in branch coordinates, before the transform. It stays at (0, 0) when there is no
// data.
TGPPointF TrecVyx4SymbolAttachBranch::GetBasicSymbolRefPt(int32_t AIndex)
{
    TGPPointF p(0.0f, 0.0f);
    if (PVyx4AttachBranchData data = GetDataPtr(false))
        data->Basic_GetSymbolPos(AIndex, p);
    return p;
}

int32_t TrecVyx4SymbolAttachBranch::GetBasicSymbolCount_WithRightline()
{
    PVyx4AttachBranchData data = GetDataPtr(false);
    return data ? data->Basic_GetSymbolCount_WithRightline() : 0;
}

bool TrecVyx4SymbolAttachBranch::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
    int32_t AIndexWithRightline, TrecVyx4NormalIndexAndRightlineIndex &APair)
{
    APair = TrecVyx4NormalIndexAndRightlineIndex();
    // Marks the pair as not found. If a caller ignores the result, the index -1 finds no symbol
    // and the right edge comes out as 0.
    APair.ASymbolIndex = -1;
    PVyx4AttachBranchData data = GetDataPtr(false);
    if (!data)
        return false;
    return data->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AIndexWithRightline, APair);
}

float TrecVyx4SymbolAttachBranch::GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(
    const TrecVyx4NormalIndexAndRightlineIndex &APair)
{
    TVyx4Symbol *s = GetBasicSymbol(APair.ASymbolIndex);
    if (!s)
        return 0.0f;
    if (auto *note = Symbol_As<TVyx4SymbolNote>(s); note && note->RightlineCount() > 0) {
        if (APair.ARightlineIndex > 0) {
            // Index 0 stands for the note itself and 1 for its first right line, hence the minus
            // one. Too high an index falls back to the last line: index 5 on a note with 3 lines
            // reads rectangle 2.
            const int32_t k = std::min(APair.ARightlineIndex, note->RightlineCount()) - 1;
            return note->GetRightlineRect(k).GetRight() + note->Pos().X;
        }
        return note->BasicBounds().GetRight() + note->Pos().X;
    }
    return s->BoundsWithPos().GetRight();
}

// Fields are written in a fixed order. The stored colour is written, not the effective one, so it
// is kept even while automatic colour is on. The spacing from the main voice is left out.
QString TrecVyx4SymbolAttachBranch::ToABCText() const
{
    // The voice and lyrics fields are brace groups; their texts are written with paired
    // braces so that the item always reads back.
    const QString voice = AttachBranch_BalanceBraces(GetABCText_Voice());
    const QString lyrics = AttachBranch_BalanceBraces(GetABCText_Lyrics());
    const QString sep = QStringLiteral(", ");
    return DataToText_Boolean(bAutoAlign) + sep + QString::number(InitMeter.FenZi) + sep +
           QString::number(InitMeter.FenMu) + sep + QString::number(InitBeatPos_8thCount) + sep + u'{' + voice +
           u'}' + sep + u'{' + lyrics + u'}' + sep + Transform.ToABCText(true) + sep +
           DataToText_DirectionFlags(Ocupy) + sep + DataToText_Boolean(bForceUseSubStyle) + sep +
           DataToText_SubStyle(SubStyleToForceUse) + sep + DataToText_FontUsage(FontUsageForLyric) + sep +
           DataToText_Color(Color) + sep + DataToText_Boolean(bAutoColor);
}

// ---------------------------------------------------------------------------------
// Symbol

TVyx4SymbolAttachBranch::~TVyx4SymbolAttachBranch() { SymbolRec.MyDispose(); }

// The record's texts are set through a temporary that carries no built data, so the symbol makes
// its own at the first measurement.
std::unique_ptr<TVyx4SymbolAttachBranch> TVyx4SymbolAttachBranch::Create(const QString &AABCText_Voice,
                                                                        const QString &AABCText_Lyrics)
{
    TrecVyx4SymbolAttachBranch rec;
    rec.Initialize(ABC_LineBreaksToSpaces(AABCText_Voice), ABC_LineBreaksToSpaces(AABCText_Lyrics), 1.0f, nssNormal);
    auto symbol = std::make_unique<TVyx4SymbolAttachBranch>();
    symbol->Init(rec);
    symbol->bWithinAttachBranch = true;
    symbol->bWithinAttachBranchAndForceSubStyle = true;
    return symbol;
}

// A negative position means before the first symbol and gives the left edge of the bounds. A
// position that finds no symbol gives the symbol's own X, since the right edge is then 0.
float TVyx4SymbolAttachBranch::GetCursorX_FromEditPos(int32_t ASymbolPos_WithRightline)
{
    if (ASymbolPos_WithRightline < 0)
        return BoundsWithPos().X;
    TrecVyx4NormalIndexAndRightlineIndex pair;
    SymbolRec.Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(ASymbolPos_WithRightline, pair);
    return SymbolRec.GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(pair) + Pos().X;
}

void TVyx4SymbolAttachBranch::CalcBounds(TGPRectF &ABounds) { SymbolRec.GetBounds(ABounds); }

// Makes its own rebuild through GetPathes, separate from the one for the bounds, so data pointers
// taken before drawing are no longer good afterwards.
void TVyx4SymbolAttachBranch::BuildElements()
{
    TGPRectF bounds;
    TVyx4SymbolPathItems pathes;
    SymbolRec.GetPathes(bounds, false, pathes);
    AddElementsFromSymbolPathes(pathes);
}
