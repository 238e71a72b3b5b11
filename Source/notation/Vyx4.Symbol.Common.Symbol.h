// The abstract notation symbol. Every kind derives from it, keeps its whole content in one
// record and builds its drawing elements from it; the base keeps what all kinds share:
// the elements with their cached boxes, the place on the page, colour and highlight, the
// note style that sizes it, the advance width and the layout results of the score model.
//
// Kinds derive through TVyx4SymbolKind<record, kind>, which names the record type and the
// kind once. They are made in two steps: construct, then Init with the record (Init calls
// the kind's overrides, which a constructor cannot). Owners hold symbols by unique_ptr.
#pragma once

#include "core/KvArena.h"
#include "core/KvSmallVector.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.h"

#include <cstdint>
#include <memory>
#include <vector>

enum TVyx4SymbolType : uint8_t {
    sbstNone,
    sbstNote,
    sbstBarline,
    sbstArc,
    sbstLyric,
    sbstAccompMarker,
    sbstKeySignature, // no symbol reports it
    sbstMeter,
    sbstArticulation,
    sbstFangZi,
    sbstText,
    sbstAttachText,
    sbstAttachFangZi,
    sbstAttachArc,
    sbstAttachDynamic,
    sbstAttachOften,
    sbstAttachExtend,
    sbstAttachBranch,
    sbstReturn,
    sbstAttachBrace,
    sbstAttachLyric, // no symbol reports it
    sbstMemo,
    sbstTitleBlock,
};
constexpr int32_t Vyx4SymbolTypeCount = 23;
bool EnumFromOrd(int32_t AValue, TVyx4SymbolType &AResult);

// The kind groups.
bool SymbolType_IsBasic(TVyx4SymbolType AType);       // the ".Voice" kinds
bool SymbolType_IsAttach(TVyx4SymbolType AType);      // hang on a basic symbol
bool SymbolType_IsAttachments(TVyx4SymbolType AType); // the ".Attachments" kinds
bool SymbolType_IsPage(TVyx4SymbolType AType);        // the ".Page" kinds
// The kinds whose record carries its own colour (and automatic-colour flag).
bool SymbolType_HasRecordColor(TVyx4SymbolType AType);

// Colours a symbol is drawn in besides its own.
constexpr TGPColor Vyx4Symbol_ReturnColor = MakeColor(96, 0, 0, 255);
constexpr TGPColor Vyx4Symbol_EditHighlightForeGnd = MakeColor(255, 0, 0, 0);
constexpr TGPColor Vyx4Symbol_EditHighlightBackGnd = MakeColor(128, 255, 255, 255);
constexpr uint8_t Vyx4Symbol_HiddenAlpha_Shown = 32;

class TVyx4Symbol
{
public:
    virtual ~TVyx4Symbol();
    // A score model's symbols lie end to end in the order it makes them (core/KvArena.h).
    static void *operator new(std::size_t ASize) { return KvArena_Allocate(ASize); }
    static void operator delete(void *APtr) noexcept { KvArena_Release(APtr); }
    TVyx4Symbol(const TVyx4Symbol &) = delete;
    TVyx4Symbol &operator=(const TVyx4Symbol &) = delete;

    // ---- what every kind gives (its record is typed in TVyx4SymbolKind)
    virtual TVyx4SymbolType SymbolType() const = 0;

    // ---- hooks with answers for kinds that have nothing of the kind
    // The control options of the six basic kinds; none for the others (a brace keeps
    // options in its record too, which are not handed out here).
    virtual TrecVyx4SymbolControlOptions *GetControlOptionsPtr() { return nullptr; }
    const TrecVyx4SymbolControlOptions *GetControlOptionsPtr() const
    {
        return const_cast<TVyx4Symbol *>(this)->GetControlOptionsPtr();
    }
    // Kinds whose record holds a colour (SymbolType_HasRecordColor): that colour and the
    // record's automatic flag. Asked only of those kinds.
    virtual TGPColor GetRecordColor() const { return 0; }
    virtual bool GetRecordAutoColor() const { return true; }
    // Notes: the duration (a quarter for none), marks and their spacing.
    virtual TVyx4Duration GetDuration() const { return sdNone; }
    virtual bool WithUnderline() const { return false; }
    virtual bool WithRightline() const { return false; }
    virtual bool WithRightDot() const { return false; }
    // Notes: an accidental or grace notes, which need room on the left.
    virtual bool WithLeftExtra() const { return false; }
    // Attach kinds: the room they claim beside their basic symbol, which the score model
    // asks when it registers them. A lyric occupies its place or not; an
    // attachments-section kind names the sides it occupies (atotUp ...).
    virtual bool IsOcupy() const { return true; }
    virtual TVyx4AttachmentsOcupyTypes Ocupy() const { return 0; }

    // ---- type tests
    bool IsNote() const { return SymbolType() == sbstNote; }
    bool IsBarline() const { return SymbolType() == sbstBarline; }
    bool IsArc() const { return SymbolType() == sbstArc; }
    bool IsLyric() const { return SymbolType() == sbstLyric; }
    bool IsArticulation() const { return SymbolType() == sbstArticulation; }
    bool IsAccompMarker() const { return SymbolType() == sbstAccompMarker; }
    bool IsMeter() const { return SymbolType() == sbstMeter; }
    bool IsReturn() const { return SymbolType() == sbstReturn; }
    bool IsFangZi() const { return SymbolType() == sbstFangZi; }
    bool IsText() const { return SymbolType() == sbstText; }
    bool IsAttachText() const { return SymbolType() == sbstAttachText; }
    bool IsAttachFangZi() const { return SymbolType() == sbstAttachFangZi; }
    bool IsAttachArc() const { return SymbolType() == sbstAttachArc; }
    bool IsAttachDynamic() const { return SymbolType() == sbstAttachDynamic; }
    bool IsAttachOften() const { return SymbolType() == sbstAttachOften; }
    bool IsAttachExtend() const { return SymbolType() == sbstAttachExtend; }
    bool IsAttachBranch() const { return SymbolType() == sbstAttachBranch; }
    bool IsAttachBrace() const { return SymbolType() == sbstAttachBrace; }
    bool IsMemo() const { return SymbolType() == sbstMemo; }
    bool IsTitleBlock() const { return SymbolType() == sbstTitleBlock; }
    bool IsNoteOrBarline() const { return IsNote() || IsBarline(); }
    bool IsBasicSymbol() const { return SymbolType_IsBasic(SymbolType()); }
    bool IsAttach() const { return SymbolType_IsAttach(SymbolType()); }
    bool IsAttachments() const { return SymbolType_IsAttachments(SymbolType()); }
    bool IsPage() const { return SymbolType_IsPage(SymbolType()); }
    // The record's automatic-colour flag for kinds that carry a colour; true for the rest.
    bool IsAutoColor() const { return SymbolType_HasRecordColor(SymbolType()) ? GetRecordAutoColor() : true; }

    // ---- position, widths and boxes
    TGPPointF Pos() const { return FPos; }
    void SetPos(const TGPPointF &AValue) { FPos = AValue; }
    float AWCoef() const { return FAWCoef; }
    void SetAWCoef(float AValue);
    // Only the stored coefficient: a note's right-hand marks keep their spacing.
    void SetAWCoef_KeepMarks(float AValue) { FAWCoef = AValue; }
    float AW() const;
    void SetAW(float AValue);
    float MinAWCoef() const { return FMinAWCoef; }
    void SetMinAWCoef(float AValue) { FMinAWCoef = AValue; }
    bool AWCoefIsLocked() const;
    void SetAWCoefIsLocked(bool AValue);
    // Scales the advance width and the note's right-mark spacing, locked or not.
    void ZoomAWCoef(float ZoomFactor);

    float LeftWidth() const;
    float RightWidth() const;
    float RightPos_Total() const { return FPos.X + RightWidth(); }
    float RightPos_Self();
    float NextSymbolRefPosX() const { return FPos.X + AW(); }

    // Computed when first asked after a rebuild, then cached.
    TGPRectF BlackBox();
    TGPRectF BlackBoxWithPos();
    TGPRectF Bounds();
    TGPRectF BoundsWithPos();

    // ---- state
    bool NeedUpdate() const { return FNeedUpdate; }
    void SetNeedUpdate(bool AValue) { FNeedUpdate = AValue; }
    TGPColor Color() const { return FColor; }
    void SetColor(TGPColor AValue) { FColor = AValue; }
    bool Highlighted() const { return FHighlighted; }
    // A change asks for a rebuild; writing the same value keeps one already asked for.
    void SetHighlighted(bool AValue);
    bool Hided() const;
    TVyx4SymbolHideLevel HideLevel() const;
    // A change asks for a rebuild: a note leaves out or keeps slots by the level, and a
    // hidden symbol of a branch keeps no elements.
    void SetHideLevel(TVyx4SymbolHideLevel AValue);

    // ---- note style
    TGPSizeF DigitSize() const;
    PVyx4PureNoteStyle PureNoteStylePtr() const;
    TrecVyx4NoteStyleIndex NoteStyleIndex() const { return FNoteStyleIndex; }
    void SetNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue);
    TVyx4NoteMainStyle MainStyle() const { return FMainStyle; }
    void SetMainStyle(TVyx4NoteMainStyle AValue);
    TVyx4NoteSubStyle SubStyle() const { return FSubStyle; }
    void SetSubStyle(TVyx4NoteSubStyle AValue);
    void UpdateColorToDefault();
    void UpdateStyleToDefault();
    void UpdateColorAndStyleToDefault();

    // ---- layout results
    float GetDV() const { return CalcInfo.DV.DV; }
    bool WithLyric() const;
    TGPRectF GetLyricBounds() const;

    // ---- elements
    int32_t ElementsCount() const { return int32_t(FElementList.size()); }
    // Takes ownership.
    void AddElement(std::unique_ptr<TVyx4SymbolElement> AElement);
    void AddElement_FillPath(const IGPGraphicsPath &APath);
    // The same, taking over a path the caller no longer needs.
    void AddElement_FillPath(IGPGraphicsPath &&APath);
    void AddElementsFromSymbolPathes(const TVyx4SymbolPathItems &ASymbolPathes);
    TVyx4SymbolElement *ReadElement(int32_t AIndex) const { return FElementList.at(size_t(AIndex)); }
    void GetSymbolPathes(TVyx4SymbolPathItems &ASymbolPathes) const;

    // Rebuilds the elements and boxes when asked to or when something changed.
    void Update(bool bForce);
    // Draws at Pos, scaled, in symbol-local millimetres; nothing without a graphics.
    void Draw(const IGPGraphics &g, float ScaleX, float ScaleY);

    bool bWithinSymbolEditStatus = false;
    bool bWithinAttachBranch = false;
    bool bWithinAttachBranchAndForceSubStyle = false;
    TrecVyx4SymbolCalcInfo CalcInfo;

    // The arcs, volta and articulations written inside the symbol's voice token. Only the
    // notes and barlines whose token carries any hold a block; every other symbol (all
    // lyrics and attach symbols, most notes) reads a shared empty one, so a read never
    // allocates.
    const TrecVyx4ABCAttachmentsInfoWithinSectionVoice &ABCAttachmentsInfo() const
    {
        return FABCAttachmentsInfo ? *FABCAttachmentsInfo : Vyx4Symbol_NoABCAttachments;
    }
    // The information to change, made on the first write.
    TrecVyx4ABCAttachmentsInfoWithinSectionVoice &ABCAttachmentsInfo_ForWrite();

protected:
    TVyx4Symbol();

    // The two halves of the second construction step around the kind taking its record:
    // layout results afresh, then colour and advance width from the record.
    void InitBegin();
    void InitEnd();

    // The kind's layout bounds, symbol-local, measured without building paths.
    virtual void CalcBounds(TGPRectF &ABounds) = 0;
    virtual void BuildElements() = 0;
    virtual void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) = 0;
    virtual void ApplyMainStyle(TVyx4NoteMainStyle AValue) = 0;
    virtual void ApplySubStyle(TVyx4NoteSubStyle AValue) = 0;

    // Note hooks, asked of notes only. The default advance width of an unlocked note
    // (false: none, it stays 0 until the score model sets it).
    virtual bool GetDefaultAWCoef(float &AValue) const
    {
        (void)AValue;
        return false;
    }
    // Copies a locked right-mark spacing from the control options into the record.
    virtual void ApplyLockedRightLineSpacing() {}
    // Re-spaces the right marks for a new advance width; true when anything changed.
    // With a zoom factor (not 0) locked spacings are scaled as well.
    virtual bool RespaceRightMarks(float AZoomFactor)
    {
        (void)AZoomFactor;
        return false;
    }

private:
    static const TrecVyx4ABCAttachmentsInfoWithinSectionVoice Vyx4Symbol_NoABCAttachments;

    // Frees an element unless it is the one empty fill element that all symbols share
    // (an empty glyph slot holds no state, so one object serves every slot).
    struct TElementDeleter
    {
        void operator()(TVyx4SymbolElement *AElement) const;
    };
    using TElementPtr = std::unique_ptr<TVyx4SymbolElement, TElementDeleter>;

    void ClearElements();
    void PushElement(TVyx4SymbolElement *AElement);

    bool FHideForNonBasicSymbol = false;
    TGPRectF FBounds{0.0f, 0.0f, 0.0f, 0.0f};
    TGPRectF FBlackBox{0.0f, 0.0f, 0.0f, 0.0f};
    // Owned (freed by TElementDeleter). Most symbols have one element: it stands in the
    // list itself, so that making and freeing such a symbol allocates no list.
    TKvSmallVector<TVyx4SymbolElement *, 1> FElementList;
    std::unique_ptr<TrecVyx4ABCAttachmentsInfoWithinSectionVoice> FABCAttachmentsInfo;
    TGPPointF FPos{0.0f, 0.0f};
    TGPColor FColor = 0;
    bool FHighlighted = false;
    float FMinAWCoef = 0.0f;
    float FAWCoef = 0.0f;
    TVyx4NoteMainStyle FMainStyle = 0;
    TVyx4NoteSubStyle FSubStyle = nssNormal;
    TrecVyx4NoteStyleIndex FNoteStyleIndex;
    bool FNeedUpdate = true;
    bool FInitDone = false; // Init ran once: the layout results may hold values
};

using TVyx4SymbolPtr = std::unique_ptr<TVyx4Symbol>;

// The layer between the base and a kind: the kind's record type and symbol type, once.
// A kind derives as `class TVyx4SymbolBarline : public TVyx4SymbolKind<TrecVyx4SymbolBarline, sbstBarline>`
// and overrides AssignSymbolRec only when taking a record needs more than a copy.
template <class TRecord, TVyx4SymbolType AKind>
class TVyx4SymbolKind : public TVyx4Symbol
{
public:
    using TSymbolRec = TRecord;
    static constexpr TVyx4SymbolType Kind = AKind;

    TRecord SymbolRec;

    TRecord *SymbolRecPtr() { return &SymbolRec; }
    const TRecord *SymbolRecPtr() const { return &SymbolRec; }
    TVyx4SymbolType SymbolType() const final { return AKind; }

    // The second construction step: record, colour and advance width.
    void Init(const TRecord &ARec)
    {
        InitBegin();
        AssignSymbolRec(ARec);
        InitEnd();
    }
    virtual void AssignSymbolRec(const TRecord &ARec) { SymbolRec = ARec; }

protected:
    TVyx4SymbolKind() = default;
};

// Kinds whose record keeps its note style in `NoteStyleIndex`: a change of style goes
// into the record.
template <class TRecord, TVyx4SymbolType AKind>
class TVyx4SymbolStyledKind : public TVyx4SymbolKind<TRecord, AKind>
{
protected:
    TVyx4SymbolStyledKind() = default;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { this->SymbolRec.NoteStyleIndex = AValue; }
    void ApplyMainStyle(TVyx4NoteMainStyle AValue) override { this->SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { this->SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};

// The basic kinds beside the note (barline, meter, accompaniment marker, Return): a
// styled record that also keeps the symbol's `ControlOptions`.
template <class TRecord, TVyx4SymbolType AKind>
class TVyx4SymbolBasicKind : public TVyx4SymbolStyledKind<TRecord, AKind>
{
public:
    using TVyx4Symbol::GetControlOptionsPtr; // keeps the const form in sight
    TrecVyx4SymbolControlOptions *GetControlOptionsPtr() override { return &this->SymbolRec.ControlOptions; }

protected:
    TVyx4SymbolBasicKind() = default;
};

// The symbol as its kind, or nullptr when it is of another kind (or null).
template <class TKindSymbol>
TKindSymbol *Symbol_As(TVyx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->SymbolType() == TKindSymbol::Kind ? static_cast<TKindSymbol *>(ASymbol) : nullptr;
}
template <class TKindSymbol>
const TKindSymbol *Symbol_As(const TVyx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->SymbolType() == TKindSymbol::Kind ? static_cast<const TKindSymbol *>(ASymbol)
                                                                 : nullptr;
}

// ---------------------------------------------------------------------------------
// Records the score model builds around symbols.

struct TrecVyx4SymbolLyric;

// One entry of the score model's attach buffer: an attach symbol (owned) and the basic
// symbol or span of basic symbols it hangs on.
struct TrecVyx4AttachBufferItem
{
    TVyx4SymbolPtr Symbol;
    int32_t SourceIndex = -1;
    int32_t SourceIndex2 = -1; // the other end of a span; -1 when it hangs on one symbol
    TGPPointF AttachOffset;

    // sbstNone without a symbol.
    TVyx4SymbolType GetSymbolType() const { return Symbol ? Symbol->SymbolType() : sbstNone; }
    // Each of these drops the symbol and the offset.
    void Initialize(int32_t ASourceIndex);
    void Initialize2_Full(int32_t AFirst, int32_t ALast);
    void Initialize2_Left(int32_t AFirst, int32_t ALast);
    // A span anchored at its right end: the last index is the anchor.
    void Initialize2_Right(int32_t AFirst, int32_t ALast);
    // A mark of the articulation at the document's scale for it, built.
    void InitializeForArticulation(int32_t ASourceIndex, TVyx4Articulation AArticulation);
    // A lyric word AVertOffset below its note, built. Until a lyric kind is registered
    // (SetAttachBufferLyricCreator) the item keeps no symbol.
    void InitializeForLyric(int32_t ASourceIndex, const TrecVyx4SymbolLyric &ALyric, float AVertOffset);
};

// The lyric kind registers how it makes a symbol from its record, so that this unit
// needs nothing of it.
using TVyx4LyricSymbolCreator = TVyx4SymbolPtr (*)(const TrecVyx4SymbolLyric &ARec);
void SetAttachBufferLyricCreator(TVyx4LyricSymbolCreator ACreator);

// What the advance-width computation needs about a symbol and the one after it.
struct TrecVyx4HorzSpacingInfoForGetAW
{
    TVyx4SymbolType ThisSymbol_Type = sbstNone;
    TVyx4SymbolType NextSymbol_Type = sbstNone;
    TVyx4Duration ThisSymbol_Duration = sdNone;
    TVyx4Duration NextSymbol_Duration = sdNone;
    float ThisSymbol_DV = 0.0f;
    float NextSymbol_DV = 0.0f;
    float ThisSymbol_RightWidth = 0.0f;
    float NextSymbol_LeftWidth = 0.0f;
    TrecVyx4NoteStyleIndex ThisSymbol_NoteStyleIndex;
    TrecVyx4NoteStyleIndex NextSymbol_NoteStyleIndex;
    float ThisSymbol_DigitWidth = 0.0f;
    bool ThisSymbol_bAtFullBeat_After = false;
    bool NextSymbol_bWithLeftExtra = false; // an accidental or grace notes
    bool ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked = false;

    // Nothing without AThis; ANext may be null (the last symbol).
    void InitializeFromSymbol(const TVyx4Symbol *AThis, const TVyx4Symbol *ANext);

    bool IsInvalid() const { return ThisSymbol_Type == sbstNone; }
    bool ThisSymbolIsNote() const { return ThisSymbol_Type == sbstNote; }
    bool ThisSymbolIsReturn() const { return ThisSymbol_Type == sbstReturn; }
    bool NextSymbolIsNote() const { return NextSymbol_Type == sbstNote; }
    bool NextSymbolIsBarline() const { return NextSymbol_Type == sbstBarline; }
    bool ThisSymbolIsLastSymbol() const { return NextSymbol_Type == sbstNone || NextSymbol_Type == sbstReturn; }
    bool IsWithRightLine() const { return Duration_WithRightLine(ThisSymbol_Duration); }
    bool NextIsWithUnderline() const { return Duration_WithUnderline(NextSymbol_Duration); }
    bool bAtFullBeat() const { return ThisSymbol_bAtFullBeat_After; }
    // The advance-width coefficient at which the two symbols would just touch.
    float GetAWCoefForNoGap() const;
};
