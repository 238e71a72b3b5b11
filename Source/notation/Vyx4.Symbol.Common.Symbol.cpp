/*
 * Holds the state and drawing cycle common to score symbols: a list of elements, colour, note
 * style, width coefficient, hide level and two cached boxes. InitBegin clears what an earlier
 * record left, and InitEnd picks the colour and, for basic symbols, the width coefficient. Changes
 * that need new elements set FNeedUpdate; Update then empties the list, has BuildElements refill
 * it and computes both boxes. Draw never rebuilds: it paints the elements present, in colours
 * chosen from highlight, kind and hide level. Empty slots all point to one static element, so
 * elements are freed only through TElementDeleter, which spares it.
 */
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>

namespace {

TGPColor PageForeGndColor() { return ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd(); }

// Replaces the top byte and keeps the other three: 0xFF102030 with alpha 0x40 becomes 0x40102030.
// The old alpha is dropped, not scaled.
TGPColor WithAlpha(TGPColor AColor, uint8_t AAlpha) { return (AColor & 0x00FFFFFFu) | (TGPColor(AAlpha) << 24); }

// The colour of what a hide level hides: faint while hidden symbols are shown, else
// invisible.
TGPColor HiddenColor(TGPColor AColor)
{
    return WithAlpha(AColor, ViewStatus().AuxInfo.bShowHidedSymbol ? Vyx4Symbol_HiddenAlpha_Shown : 0);
}

// R is a copy, so a cached box passed in stays relative to the reference point.
TGPRectF Offset(TGPRectF R, const TGPPointF &P)
{
    R.X += P.X;
    R.Y += P.Y;
    return R;
}

// Number of glyph slots a note is drawn in.
constexpr int32_t NoteSlotCount = 7;

// Declared ahead because BlackBox compares against it before its definition further down.
TVyx4SymbolElement *SharedEmptyFillElement();

} // namespace

// The range is checked before the cast, and AResult keeps its old value when the answer is false.
bool EnumFromOrd(int32_t AValue, TVyx4SymbolType &AResult)
{
    if (AValue < 0 || AValue >= Vyx4SymbolTypeCount)
        return false;
    AResult = TVyx4SymbolType(AValue);
    return true;
}

bool SymbolType_IsBasic(TVyx4SymbolType AType)
{
    switch (AType) {
    case sbstNote:
    case sbstBarline:
    case sbstAccompMarker:
    case sbstMeter:
    case sbstText:
    case sbstReturn:
        return true;
    default:
        return false;
    }
}

bool SymbolType_IsAttachments(TVyx4SymbolType AType)
{
    // Relies on the declaration order of the enum: a type placed between sbstAttachText and
    // sbstAttachBranch becomes an attachment without a change here. sbstAttachBrace is tested by
    // name.
    return (AType >= sbstAttachText && AType <= sbstAttachBranch) || AType == sbstAttachBrace;
}

bool SymbolType_IsAttach(TVyx4SymbolType AType)
{
    return AType == sbstArc || AType == sbstLyric || AType == sbstArticulation || AType == sbstFangZi ||
           SymbolType_IsAttachments(AType);
}

bool SymbolType_IsPage(TVyx4SymbolType AType) { return AType == sbstMemo || AType == sbstTitleBlock; }

// InitEnd calls GetRecordColor only for these types; the others start in the page's foreground
// colour.
bool SymbolType_HasRecordColor(TVyx4SymbolType AType)
{
    switch (AType) {
    case sbstMemo:
    case sbstTitleBlock:
    case sbstAttachText:
    case sbstAttachExtend:
    case sbstAttachBranch:
    case sbstAttachOften:
    case sbstAttachDynamic:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------
// Life

// The members start at their defaults; Init (through InitBegin) resets them again, as it
// must for a symbol that takes a record a second time, so nothing is reset here.
TVyx4Symbol::TVyx4Symbol() = default;

// The list holds raw pointers, so each one has to go through the deleter by hand.
TVyx4Symbol::~TVyx4Symbol()
{
    for (TVyx4SymbolElement *element : FElementList)
        TElementDeleter()(element);
}

void TVyx4Symbol::InitBegin()
{
    // A symbol fresh from its constructor holds the defaults already: the reset matters
    // only when a symbol takes a record again, and every compile makes thousands.
    if (FInitDone) {
        FABCAttachmentsInfo.reset();
        CalcInfo.SetToDefault();
    }
    FInitDone = true;
    FNeedUpdate = true;
}

const TrecVyx4ABCAttachmentsInfoWithinSectionVoice TVyx4Symbol::Vyx4Symbol_NoABCAttachments;

// The record is made at the first write, so a symbol without attachments costs no allocation. The
// reference returned is good only until InitBegin resets the record.
TrecVyx4ABCAttachmentsInfoWithinSectionVoice &TVyx4Symbol::ABCAttachmentsInfo_ForWrite()
{
    if (!FABCAttachmentsInfo)
        FABCAttachmentsInfo = std::make_unique<TrecVyx4ABCAttachmentsInfoWithinSectionVoice>();
    return *FABCAttachmentsInfo;
}

void TVyx4Symbol::InitEnd()
{
    FColor = SymbolType_HasRecordColor(SymbolType()) ? GetRecordColor() : PageForeGndColor();
    if (!IsBasicSymbol())
        return;
    // A locked coefficient wins over a note's default one. When neither applies, FAWCoef keeps the
    // value it had.
    const TrecVyx4SymbolControlOptions *options = GetControlOptionsPtr();
    float defaultCoef = 0.0f;
    if (options && options->AWCoefIsLocked())
        SetAWCoef(options->AWCoef.AWCoef);
    else if (IsNote() && GetDefaultAWCoef(defaultCoef))
        SetAWCoef(defaultCoef);
    if (IsNote())
        ApplyLockedRightLineSpacing();
}

// ---------------------------------------------------------------------------------
// Widths and boxes

void TVyx4Symbol::SetAWCoef(float AValue)
{
    // Stored first, so RespaceRightMarks already finds the new coefficient in the member. Only a
    // note whose marks report a change is flagged for a rebuild here.
    FAWCoef = AValue;
    if (IsNote() && RespaceRightMarks(0.0f))
        FNeedUpdate = true;
}

// The width follows the style: a digit width of 2.0 with a coefficient of 1.5 gives 3.0, and
// another style gives another width for the same coefficient.
float TVyx4Symbol::AW() const { return DigitSize().Width * FAWCoef; }

void TVyx4Symbol::SetAW(float AValue)
{
    const float width = DigitSize().Width;
    // A style without a digit width cannot carry a width; keep the coefficient finite.
    SetAWCoef(width != 0.0f ? AValue / width : 0.0f);
}

bool TVyx4Symbol::AWCoefIsLocked() const
{
    const TrecVyx4SymbolControlOptions *options = GetControlOptionsPtr();
    return options && options->AWCoefIsLocked();
}

void TVyx4Symbol::SetAWCoefIsLocked(bool AValue)
{
    TrecVyx4SymbolControlOptions *options = GetControlOptionsPtr();
    if (!options)
        return;
    // Locking records the coefficient in use at this moment, so the lock itself does not alter the
    // width; InitEnd reads it back from the options.
    if (AValue)
        options->AWCoef.LockTo(FAWCoef);
    else
        options->AWCoef.UnlockAWCoef();
    if (IsNote())
        ApplyLockedRightLineSpacing();
    FNeedUpdate = true;
}

void TVyx4Symbol::ZoomAWCoef(float ZoomFactor)
{
    FAWCoef = FAWCoef * ZoomFactor;
    // Unlike SetAWCoef, which passes 0, this hands the zoom factor on to RespaceRightMarks.
    if (IsNote() && RespaceRightMarks(ZoomFactor))
        FNeedUpdate = true;
}

// The layout box is relative to the reference point: with X = -1.5 and Width = 4.0 the left width
// is 1.5 and the right width 2.5.
float TVyx4Symbol::LeftWidth() const { return -CalcInfo.Bounds_Total.Layout.X; }

float TVyx4Symbol::RightWidth() const
{
    const TGPRectF &r = CalcInfo.Bounds_Total.Layout;
    return r.X + r.Width;
}

// Uses the symbol's own bounds moved by its position, not the total layout box that RightWidth
// reads. It may fill the bounds cache, so it is not const.
float TVyx4Symbol::RightPos_Self()
{
    const TGPRectF r = BoundsWithPos();
    return r.X + r.Width;
}

TGPRectF TVyx4Symbol::BlackBox()
{
    // An empty box doubles as the mark for "not computed yet", which is why ClearElements zeroes
    // it. A symbol without ink therefore goes through its elements at every call.
    if (GPRect_IsEmptyArea(FBlackBox)) {
        // Elements without ink (an empty slot, a straight line) neither count nor pull
        // the box towards the reference point.
        TGPRectF box(0.0f, 0.0f, 0.0f, 0.0f);
        const TVyx4SymbolElement *empty = SharedEmptyFillElement();
        for (const auto &element : FElementList) {
            // The shared empty slot has no ink: skipped without asking it.
            if (element == empty)
                continue;
            TGPRectF one;
            element->GetBlackBox(one);
            // Most note slots are empty: their boxes are skipped without the union call.
            if (!GPRect_IsEmptyArea(one))
                GPRect_UnionWith(box, one, false, false);
        }
        FBlackBox = box;
    }
    return FBlackBox;
}

TGPRectF TVyx4Symbol::BlackBoxWithPos() { return Offset(BlackBox(), FPos); }

TGPRectF TVyx4Symbol::Bounds()
{
    // Same scheme as BlackBox: an empty area means the box must be calculated.
    if (GPRect_IsEmptyArea(FBounds))
        CalcBounds(FBounds);
    return FBounds;
}

TGPRectF TVyx4Symbol::BoundsWithPos() { return Offset(Bounds(), FPos); }

// ---------------------------------------------------------------------------------
// State

void TVyx4Symbol::SetHighlighted(bool AValue)
{
    if (AValue != FHighlighted)
        FNeedUpdate = true;
    FHighlighted = AValue;
}

bool TVyx4Symbol::Hided() const
{
    if (!IsBasicSymbol())
        return FHideForNonBasicSymbol;
    const TVyx4SymbolHideLevel level = HideLevel();
    // The same level can hide a note and leave another symbol visible, or the reverse, as each has
    // its own test.
    return IsNote() ? HideLevel_HidesNote(level) : HideLevel_HidesNonNoteSymbol(level);
}

TVyx4SymbolHideLevel TVyx4Symbol::HideLevel() const
{
    if (IsBasicSymbol()) {
        const TrecVyx4SymbolControlOptions *options = GetControlOptionsPtr();
        return options ? options->HideLevel : shlNone;
    }
    return FHideForNonBasicSymbol ? shlAll : shlNone;
}

// A non-basic symbol knows only shown and hidden, so any level but shlAll shows it. The level is
// read back afterwards because the request may have been reduced this way, or dropped for want of
// control options; only a real change asks for a rebuild.
void TVyx4Symbol::SetHideLevel(TVyx4SymbolHideLevel AValue)
{
    const TVyx4SymbolHideLevel old = HideLevel();
    if (IsBasicSymbol()) {
        if (TrecVyx4SymbolControlOptions *options = GetControlOptionsPtr())
            options->SetHideLevel(AValue);
    } else
        FHideForNonBasicSymbol = AValue == shlAll;
    if (HideLevel() != old)
        FNeedUpdate = true;
}

// ---------------------------------------------------------------------------------
// Note style

TGPSizeF TVyx4Symbol::DigitSize() const { return PureNoteStylePtr()->GetDigitSize(); }

PVyx4PureNoteStyle TVyx4Symbol::PureNoteStylePtr() const
{
    // Looked up at each call from the two style members, so there is no cached style to refresh
    // when either changes.
    return GetPureNoteStylePtr_ByStyles(FMainStyle, FSubStyle);
}

void TVyx4Symbol::SetNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue)
{
    FNoteStyleIndex = AValue;
    ApplyNoteStyleIndex(AValue);
    FNeedUpdate = true;
}

void TVyx4Symbol::SetMainStyle(TVyx4NoteMainStyle AValue)
{
    FMainStyle = AValue;
    ApplyMainStyle(AValue);
    FNeedUpdate = true;
}

void TVyx4Symbol::SetSubStyle(TVyx4NoteSubStyle AValue)
{
    FSubStyle = AValue;
    ApplySubStyle(AValue);
    FNeedUpdate = true;
}

void TVyx4Symbol::UpdateColorToDefault() { SetColor(PageForeGndColor()); }

// Goes through the setters so that the Apply calls run and the rebuild is flagged.
void TVyx4Symbol::UpdateStyleToDefault()
{
    SetMainStyle(DocOptions().NoteMainStyle_Default);
    SetSubStyle(DocOptions().NoteSubStyle_Default);
}

void TVyx4Symbol::UpdateColorAndStyleToDefault()
{
    UpdateColorToDefault();
    UpdateStyleToDefault();
}

bool TVyx4Symbol::WithLyric() const { return !CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.empty(); }

TGPRectF TVyx4Symbol::GetLyricBounds() const { return CalcInfo.AttachmentsInfo().Lyrics.Bounds.Layout; }

// ---------------------------------------------------------------------------------
// Elements

namespace {

// The fill element of every empty slot; never freed by a symbol.
TVyx4SymbolElement *SharedEmptyFillElement()
{
    // Made at the first call and kept at one address for the whole run, so comparing pointers is
    // enough to recognise it. It has no path.
    static TVyx4SymbolElementFillPath element{IGPGraphicsPath()};
    return &element;
}

} // namespace

void TVyx4Symbol::TElementDeleter::operator()(TVyx4SymbolElement *AElement) const
{
    // One list can hold the shared element several times, once per empty slot, so deleting it
    // would free a static object, and repeatedly.
    if (AElement != SharedEmptyFillElement())
        delete AElement;
}

void TVyx4Symbol::PushElement(TVyx4SymbolElement *AElement)
{
    // A note always has seven slots: once a second element comes, room for them at once
    // instead of growing the list three times (the room stays across rebuilds).
    TElementPtr element(AElement);
    if (FElementList.size() == 1 && FElementList.capacity() == 1)
        FElementList.reserve(8);
    // The guard lets go only once the list holds the pointer; should push_back throw, the element
    // is still freed.
    FElementList.push_back(element.get());
    element.release();
    FNeedUpdate = true;
}

// Takes over ownership. The pointer must not be null, since drawing and measuring call through the
// list unchecked.
void TVyx4Symbol::AddElement(std::unique_ptr<TVyx4SymbolElement> AElement)
{
    PushElement(AElement.release());
}

void TVyx4Symbol::AddElement_FillPath(const IGPGraphicsPath &APath)
{
    // The copy shares the path, so the element clones it.
    AddElement_FillPath(IGPGraphicsPath(APath));
}

void TVyx4Symbol::AddElement_FillPath(IGPGraphicsPath &&APath)
{
    // A missing path still takes up a place in the list, because Draw matches a note's slots to
    // the hide mask by index.
    if (!APath)
        PushElement(SharedEmptyFillElement());
    else
        PushElement(new TVyx4SymbolElementFillPath(std::move(APath)));
}

void TVyx4Symbol::AddElementsFromSymbolPathes(const TVyx4SymbolPathItems &ASymbolPathes)
{
    // List order is kept, and with it the drawing order. Only the pen width of a dashed item is
    // passed on; the dash lengths are the standard ones.
    for (const TrecVyx4SymbolPathItem &item : ASymbolPathes) {
        if (!item.IsStroke())
            AddElement_FillPath(item.APath);
        else if (item.IsDashed())
            AddElement(TVyx4SymbolElementStrokePath::Create_Dashed(item.APath, item.PenWidth));
        else
            AddElement(TVyx4SymbolElementStrokePath::Create_Solid(item.APath, item.PenWidth));
    }
}

void TVyx4Symbol::GetSymbolPathes(TVyx4SymbolPathItems &ASymbolPathes) const
{
    // The caller's list is replaced, not extended.
    ASymbolPathes.clear();
    for (const auto &element : FElementList)
        element->AddToSymbolPathes(ASymbolPathes);
}

void TVyx4Symbol::ClearElements()
{
    for (TVyx4SymbolElement *element : FElementList)
        TElementDeleter()(element);
    FElementList.clear();
    // Zeroed boxes make BlackBox and Bounds measure the new elements instead of returning the old
    // result.
    FBlackBox = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    FBounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    FNeedUpdate = true;
}

// ---------------------------------------------------------------------------------
// Update and draw

void TVyx4Symbol::Update(bool bForce)
{
    if (!bForce && !FNeedUpdate)
        return;
    // This also sets FNeedUpdate, so a symbol that leaves at the hidden test below stays flagged
    // and is looked at again by the next Update.
    ClearElements();
    // A hidden symbol of a branch's small score takes no room and keeps nothing.
    if (bWithinAttachBranch && !IsNote() && Hided())
        return;
    BuildElements();
    BlackBox();
    Bounds();
    // Cleared last, because ClearElements and every PushElement during the build set it again.
    FNeedUpdate = false;
}

void TVyx4Symbol::Draw(const IGPGraphics &g, float ScaleX, float ScaleY)
{
    if (!g)
        return;
    const TrecVyx4ViewStatus &view = ViewStatus();
    const TrecVyx4AuxInfo &aux = view.AuxInfo;
    if (IsReturn() && !aux.bShowReturnSymbol)
        return;

    // The early returns all stand before this save, so each save is matched by the restore at the
    // end.
    const TGPGraphicsState state = g->save();
    // With both prepended, the scale acts on local coordinates first and the position is not
    // scaled: at FPos.X = 10 and ScaleX = 2, a local x of 3 lands at 16.
    g->translateTransform(FPos.X, FPos.Y, MatrixOrderPrepend);
    g->scaleTransform(ScaleX, ScaleY, MatrixOrderPrepend);

    TGPColor normal = FColor;
    TGPColor background = 0;
    if (IsNote()) {
        if (FHighlighted) {
            normal = view.Color_HighlightForeGnd;
            background = view.Color_HighlightBackGnd;
        }
        // Taken from FColor rather than the highlight colour, so the hidden slots of a highlighted
        // note keep the note's own colour.
        const TGPColor hidden = HiddenColor(FColor);
        // The transform already includes the position, so the box is used without it. Alpha 0
        // stands for no background, and the fill comes before the elements so they lie on top.
        if (ColorAlpha(background) != 0)
            TQvGDIPlusPath::PathFill_Rectangle(g, Bounds(), background);
        // Bit i hides slot i: a mask of 0x05 gives slots 0 and 2 the hidden colour and the others
        // the normal one.
        const uint8_t mask = HideLevel_GetNoteSlotMask(HideLevel());
        // A note built by its kind always has its seven slots; fewer are drawn as they are.
        const int32_t count = std::min<int32_t>(NoteSlotCount, ElementsCount());
        for (int32_t i = 0; i < count; ++i)
            FElementList[size_t(i)]->Draw(g, (mask >> i) & 1u ? hidden : normal);
    } else {
        // The first matching case decides: a highlighted return symbol gets the highlight colours,
        // and an attachment that starts a lyric verse gets no attachment background even while
        // verse starts are not shown.
        if (FHighlighted) {
            if (bWithinSymbolEditStatus) {
                normal = Vyx4Symbol_EditHighlightForeGnd;
                background = Vyx4Symbol_EditHighlightBackGnd;
            } else {
                normal = view.Color_HighlightForeGnd;
                background = view.Color_HighlightBackGnd;
            }
        } else if (IsReturn())
            normal = Vyx4Symbol_ReturnColor;
        else if (CalcInfo.bIsLyricVerseStart) {
            if (aux.bShowLyricVerseStart)
                background = aux.Color_LyricVerseStart;
        } else if (IsAttachments()) {
            if (aux.bShowAttachmentsSymbol)
                background = aux.Color_AttachmentsSymbol;
        } else if (IsPage()) {
            if (aux.bShowPageSymbol)
                background = aux.Color_PageSymbol;
        }
        // Applied after the choice above, so unlike a note's slots a hidden symbol fades the
        // colour just chosen, highlight included. The background keeps its own alpha.
        if (Hided())
            normal = HiddenColor(normal);
        if (ColorAlpha(background) != 0)
            TQvGDIPlusPath::PathFill_Rectangle(g, Bounds(), background);
        for (const auto &element : FElementList)
            element->Draw(g, normal);
    }
    g->restore(state);
}
