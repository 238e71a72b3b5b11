// The branch laid out as one line: advance widths (its own spacing or the main voice's),
// room for colliding lyrics, positions on a baseline at Y = 0, arcs, lyric lines under
// the notes and the line's bounds; then the paths it draws, with beams and lyric
// extension lines as joined rectangles. A branch has no line breaks, pages or
// justification.
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.Lyric.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <algorithm>

namespace {

// Turns the built symbols into positions first and into paths later. LocateAllSymbols runs the
// layout steps in a fixed order, passing results through the symbols themselves and through
// LineInfo: advances are set, widened for lyrics and summed into X positions, then lyrics are
// moved down, bounds are united and attached symbols are placed from their hosts. GetPathes reads
// that finished state and lays nothing out again, so it needs LocateAllSymbols to have run on the
// same data. It refreshes the underline connect flags just before the beams are grouped from them.
bool BranchAWIsLocked(const TVyx4Symbol *ASymbol)
{
    const TrecVyx4SymbolControlOptions *o = ASymbol->GetControlOptionsPtr();
    return o && o->AWCoefIsLocked();
}

// Advance coefficients count in digit widths, so the spacing code divides by this value and tests
// that it is above zero first.
float BranchDigitWidth(const TVyx4Symbol *ASymbol) { return ASymbol->DigitSize().Width; }

// The result points into the symbol's own record, so it is good only while that symbol lives. It
// is null for a symbol that is not a lyric, which callers use as their type test.
const TrecVyx4SymbolLyric *BranchLyricRec(const TVyx4Symbol *ASymbol)
{
    const auto *lyric = Symbol_As<TVyx4SymbolLyric>(ASymbol);
    return lyric ? &lyric->SymbolRec : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------
// Layout

void TrecVyx4AttachBranchData::LocateAllSymbols()
{
    // The order of these steps matters, since each uses what earlier ones left. Advances must be
    // final before X positions are summed, and positions must exist before the line's bounds are
    // united.
    GetAllSymbolBoundsInfo();
    if (!bAutoAlign || AutoAlignInfo.IsEmpty())
        AutoSetAWCoef();
    else
        AutoSetAWCoefFromAutoAlignInfo();
    // This widens advances already set, so it has to follow either way of setting them. It also
    // applies to spacing handed down from the main voice.
    Lyric_CheckAllOcupy();
    GetLineRangeArray();
    // Resets LineInfo as a whole before filling the ranges, so it must stay ahead of the steps
    // that store offsets, bounds and the baseline there.
    LineInfoArray_GetIndexRange();
    Basic_UpdateSymbols(false);
    UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0.0f, 0.0f));
    CreateArcs();
    // The bottom found here feeds the first lyric line's offset, which in turn feeds
    // AdjustLyricsVertPos. Swapping the three would use the default values left by the reset.
    LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    LineInfoArray_Get_VertOffset_FirstLyricLine();
    AdjustLyricsVertPos();
    // Totals are taken a second time because the lyrics have just moved down; the line's bounds
    // would otherwise be united from their old places.
    GetAllSymbolBoundsInfo();
    LineInfoArray_GetBounds_SingleLine();
    LineInfoArray_GetBaselineY();
    SingleLineToSinglePage();
    // Comes last because it adds attachment offsets to host positions, and AdjustLyricsVertPos has
    // changed the lyrics' offsets by then.
    UpdateAllAttachSymbolsPos();
}

void TrecVyx4AttachBranchData::LineInfoArray_GetIndexRange()
{
    LineInfo.SetToDefault();
    LineInfo.BasicIndexRange = Basic_IsEmpty() ? TQvRange::Invalid() : TQvRange::Create2(0, Basic_GetLast());
    LineInfo.MeasureIndexRange =
        GetMeasureCount() > 0 ? TQvRange::Create2(0, GetMeasureCount() - 1) : TQvRange::Invalid();
}

void TrecVyx4AttachBranchData::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom()
{
    // Both values start at the baseline, so top never ends above zero in value and bottom never
    // below it. A symbol with Y = -12 and height 20 gives top -12 and bottom 8.
    float top = 0.0f, bottom = 0.0f;
    for (const TVyx4SymbolPtr &s : Buf_Basic) {
        const TGPRectF b = s->Bounds();
        top = std::min(top, b.Y);
        bottom = std::max(bottom, b.Y + b.Height);
    }
    LineInfo.VertOffset_BasicSymbol_Top = top;
    LineInfo.VertOffset_BasicSymbol_Bottom = bottom;
}

// The gap is measured from the baseline or from the lowest symbol, as the option says. With a gap
// of 15 and a bottom of 8, the offset is 15 in the first case and 23 in the second.
void TrecVyx4AttachBranchData::LineInfoArray_Get_VertOffset_FirstLyricLine()
{
    const TrecVyx4DocOptions &o = DocOptions();
    LineInfo.VertOffset_FirstLyricLine = DigitCoefY_ToSize(o.Param_VertSpacing.GapCoef_Score_Lyric);
    if (!o.bFirstLineLyricGapYIsRelToBaseline)
        LineInfo.VertOffset_FirstLyricLine += LineInfo.VertOffset_BasicSymbol_Bottom;
}

// The shift is added to the stored offsets instead of replacing them, so a second run on the same
// data would move the lyrics again.
void TrecVyx4AttachBranchData::AdjustLyricsVertPos()
{
    // Every lyric line moves down under the notes.
    const float offset = LineInfo.VertOffset_FirstLyricLine;
    for (const TVyx4SymbolPtr &s : Buf_Basic) {
        TrecVyx4CalcInfo_AttachmentsInfo *groups = s->CalcInfo.AttachmentsInfo_IfAny();
        if (!groups || groups->Lyrics.AttachIndexArray.empty())
            continue;
        TrecVyx4CalcInfo_AttachmentsInfoItem &lyrics = groups->Lyrics;
        for (int32_t a : lyrics.AttachIndexArray)
            if (TVyx4Symbol *l = Attach_GetSymbol(a))
                l->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y += offset;
        // The group's bounds are kept apart from the lyrics' offsets and must move by the same
        // amount, or the later totals would not match where the lyrics stand.
        lyrics.Bounds.MyOffsetY(offset);
    }
}

void TrecVyx4AttachBranchData::LineInfoArray_GetBounds_SingleLine()
{
    TrecVyx4CalcInfo_BoundsInfo bounds;
    bounds.SetToDefault();
    for (const TVyx4SymbolPtr &s : Buf_Basic) {
        // Works on a copy, because the symbol's totals are relative to its own position and must
        // stay so; only the copy is moved into line coordinates.
        TrecVyx4CalcInfo_BoundsInfo b = s->CalcInfo.Bounds_Total;
        b.MyOffset(s->Pos());
        bounds.MyUnion(b, false, false);
    }
    LineInfo.Bounds = bounds;
}

void TrecVyx4AttachBranchData::GetAllSymbolBoundsInfo()
{
    // The first lyric found decides for the whole branch whether lyrics take up room; with no
    // lyric the flag stays false.
    bool bOcupy = false;
    for (const TVyx4SymbolPtr &a : Buf_Attach)
        if (a->IsLyric()) {
            bOcupy = a->IsOcupy();
            break;
        }
    for (const TVyx4SymbolPtr &s : Buf_Basic)
        s->CalcInfo.Update_Bounds_Total(bOcupy, false);
}

// Goes from left to right because an accompaniment marker also corrects the symbol before it,
// whose coefficient must already be set. Of the symbol after it, only the left width is read here.
void TrecVyx4AttachBranchData::AutoSetAWCoef()
{
    const TrecVyx4DocOptions &o = DocOptions();
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TVyx4Symbol *s = Buf_Basic[size_t(i)].get();
        // A locked coefficient is taken as written, and the symbol skips the marker corrections
        // below as well. The options pointer cannot be null here, since the lock test has already
        // checked it.
        if (BranchAWIsLocked(s)) {
            s->SetAWCoef(s->GetControlOptionsPtr()->AWCoef.AWCoef);
            continue;
        }
        TrecVyx4HorzSpacingInfoForGetAW info;
        info.InitializeFromSymbol(s, Basic_GetSymbol(i + 1));
        s->SetAWCoef(_AutoGetAWCoef(info));

        const auto *marker = Symbol_As<TVyx4SymbolAccompMarker>(s);
        if (!marker)
            continue;
        TVyx4Symbol *p = Basic_GetSymbol(i - 1);
        TVyx4Symbol *n = Basic_GetSymbol(i + 1);
        // A closing parenthesis hugs a short note before it: the note keeps half a digit
        // after its right edge and the parenthesis takes the rest, so the pair's total stays.
        if (marker->IsEnd() && p && p->IsNote() && !BranchAWIsLocked(p) && Duration_ToDV(p->GetDuration()) <= 1.0f &&
            BranchDigitWidth(p) > 0.0f) {
            // With coefficients 1.5 and 1.0, a right width of 5 and a digit width of 10, the note
            // gets 5 / 10 + 0.5 = 1.0 and the parenthesis 2.5 - 1.0 = 1.5.
            const float sum = p->AWCoef() + s->AWCoef();
            p->SetAWCoef(p->RightWidth() / BranchDigitWidth(p) + 0.5f);
            s->SetAWCoef(sum - p->AWCoef());
        }
        if (o.Param_HorzSpacing_Gap.bCompactAccompMarkerGapX) {
            if (p && !BranchAWIsLocked(p))
                p->SetAWCoef(p->AWCoef() - 0.25f);
            s->SetAWCoef(s->AWCoef() - 0.25f);
            // Compacting must not push the marker into the next symbol: its advance is held to at
            // least that symbol's left width plus 0.3 digit. A left width of 8 at a digit width of
            // 10 gives a floor of 1.1.
            if (n && BranchDigitWidth(n) > 0.0f)
                s->SetAWCoef(std::max(s->AWCoef(), n->LeftWidth() / BranchDigitWidth(n) + 0.3f));
        }
    }
}

void TrecVyx4AttachBranchData::AutoSetAWCoefFromAutoAlignInfo()
{
    if (!bAutoAlign || AutoAlignInfo.IsEmpty())
        return;
    // The count is capped at the array's size, and the loop also stops when the branch has fewer
    // symbols than entries. Symbols past the last entry are not touched here.
    const int32_t count = std::min(AutoAlignInfo.SymbolCount, Vyx4AttachBranch_AutoAlignSymbolCount);
    for (int32_t i = 0; i < count; ++i) {
        TVyx4Symbol *s = Basic_GetSymbol(i);
        if (!s)
            break;
        const TrecVyx4SymbolControlOptions_AWCoef &entry = AutoAlignInfo.Symbols[size_t(i)];
        s->SetAWCoef(entry.AWCoef);
        // The coefficients for right lines are passed on only to a note that has such lines; for
        // other symbols the entry's advance alone counts.
        if (auto *note = Symbol_As<TVyx4SymbolNote>(s); note && note->WithRightline())
            note->SetRightLineSpacingCoefArray(entry.RightLineSpacingCoefArray);
    }
}

float TrecVyx4AttachBranchData::_GetAWCoefFromDV(float ADV) { return DocOptions().Param_HorzSpacing_AW.GetAWCoef(ADV); }

// Combines two measures: z, the coefficient with no gap, and d, the one that follows from the
// symbol's duration. The kinds of this symbol and the next choose the gap added to z and whether d
// can raise the result.
float TrecVyx4AttachBranchData::_AutoGetAWCoef(const TrecVyx4HorzSpacingInfoForGetAW &AInfo)
{
    if (AInfo.IsInvalid() || AInfo.ThisSymbolIsReturn())
        return 0.0f;
    const TrecVyx4DocOptions &o = DocOptions();
    const auto &G = o.Param_HorzSpacing_Gap;
    const float z = AInfo.GetAWCoefForNoGap();
    const float d = _GetAWCoefFromDV(AInfo.ThisSymbol_DV);
    const bool fullLinear = o.Param_HorzSpacing_AW.IsFullLinear();
    // A gap before a symbol with room of its own on the left shrinks.
    const float k = AInfo.NextSymbol_bWithLeftExtra ? 0.6f : 1.0f;
    // Nothing follows the last symbol, so no gap is added; a note still keeps the advance its
    // duration asks for.
    if (AInfo.ThisSymbolIsLastSymbol())
        return AInfo.ThisSymbolIsNote() ? std::max(z, d) : z;
    if (AInfo.ThisSymbolIsNote()) {
        if (AInfo.NextSymbolIsNote()) {
            const float g = G.Note_Note * k;
            float result;
            if (AInfo.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked && AInfo.ThisSymbol_DigitWidth > 0.0f) {
                const float w = AInfo.ThisSymbol_DigitWidth;
                const float lineWidth = GetPureNoteStylePtr(AInfo.ThisSymbol_NoteStyleIndex)->GetRightLineWidth();
                // The note and each of its right lines take one equal step, made of the gap, half
                // a line's width and the next symbol's left width. With w = 10, g = 0.4, line
                // width 4 and left width 4, a step is (4 + 2 + 4) / 10 = 1.0, so a note with one
                // right line needs 2.0.
                const float r = float(Duration_GetRightLineCount(AInfo.ThisSymbol_Duration) + 1) *
                                (g * w + lineWidth * 0.5f + AInfo.NextSymbol_LeftWidth) / w;
                result = std::max(z, r);
                if (fullLinear)
                    result = std::max(result, d);
            } else {
                result = std::max(z + g, d);
            }
            // Wider gaps at beat ends, or before a note with no underline, only raise the result.
            // Full linear spacing leaves them out, so that they don't disturb advances set by
            // duration.
            if (!fullLinear) {
                if (AInfo.bAtFullBeat())
                    result = std::max(result, z + G.Note_Note_FullBeat * k);
                else if (!AInfo.NextIsWithUnderline())
                    result = std::max(result, z + G.Note_Note_NonFullBeat_To4th * k);
            }
            return result;
        }
        if (AInfo.NextSymbolIsBarline()) {
            const float t = z + G.Note_Barline;
            float result = AInfo.IsWithRightLine() ? std::max(d, t) : t;
            // With z = 1.0, a barline gap of 0.5 and d = 2.0, a fixed gap gives 1.5 for a note
            // with no right line, and a gap that is not fixed gives 2.0. Full linear spacing then
            // replaces either result and drops the gap altogether.
            if (!G.bNoteBarlineGapIsFixed)
                result = std::max(d, t);
            if (fullLinear)
                result = std::max(z, d);
            return result;
        }
        const float t = z + G.Note_Other;
        // Duration raises the advance only for a note with right lines or one before an
        // accompaniment marker; otherwise the plain gap decides.
        return AInfo.IsWithRightLine() || AInfo.NextSymbol_Type == sbstAccompMarker ? std::max(t, d) : t;
    }
    if (AInfo.ThisSymbol_Type == sbstBarline)
        return AInfo.NextSymbolIsNote() ? z + G.Note_Barline * k : z + G.Note_Other;
    return z + G.Note_Other;
}

// Compares the room two neighbouring lyrics need with the advances between their hosts. ANextIndex
// is filled in even when the result is false, since the caller steps along the line with it; -1
// means that no later symbol has a lyric.
bool TrecVyx4AttachBranchData::_Lyric_CheckOcupy(int32_t AIndex, int32_t &ANextIndex, float &AMissingWidth) const
{
    ANextIndex = -1;
    AMissingWidth = 0.0f;
    const TVyx4Symbol *a = Basic_GetSymbol(AIndex);
    if (!a)
        return false;
    ANextIndex = Lyric_FindBasicIndexWithLyric(AIndex + 1, false);
    if (!a->WithLyric() || ANextIndex < 0)
        return false;
    const TVyx4Symbol *b = Buf_Basic[size_t(ANextIndex)].get();
    bool english = false;
    // One English lyric on either host, in whichever verse, makes the whole pair count as English.
    for (const TVyx4Symbol *s : {a, b})
        for (int32_t l : s->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray)
            if (const TrecVyx4SymbolLyric *rec = BranchLyricRec(Attach_GetSymbol(l)); rec && rec->IsEnglishLyric())
                english = true;
    float present = 0.0f;
    // The room present is the sum of advances from the first host up to, but not including, the
    // next one. For hosts 0 and 3 with advances 10, 12 and 10 before the second host, it is 32.
    for (int32_t i = AIndex; i < ANextIndex; ++i)
        present += Buf_Basic[size_t(i)]->AW();
    AMissingWidth = TVyx4SymbolLyric::MissingRoomBetween(*a, *b, english, present);
    return Math_IsPositive(0.01f, AMissingWidth);
}

// Goes from one lyric host to the next, left to right. Each search starts after the current host,
// so the index either grows or becomes -1 and the loop ends. The result says whether an advance
// was changed.
bool TrecVyx4AttachBranchData::Lyric_CheckAllOcupy()
{
    bool changed = false;
    int32_t a = Lyric_FindBasicIndexWithLyric(0, false);
    while (a >= 0) {
        int32_t b = -1;
        float w = 0.0f;
        if (_Lyric_CheckOcupy(a, b, w) && b > 0) {
            // The missing width goes to the symbol just before the next host, which moves that
            // host right and leaves the symbols between in place. If 5 is missing between hosts 0
            // and 3, symbol 2 grows from 10 to 15. A locked symbol is not widened, and its
            // neighbours don't take the width instead.
            TVyx4Symbol *before = Buf_Basic[size_t(b - 1)].get();
            if (!BranchAWIsLocked(before)) {
                before->SetAW(before->AW() + w);
                changed = true;
            }
        }
        a = b;
    }
    return changed;
}

// Each symbol starts where the advances before it end: advances of 10, 15 and 8 from a start of 0
// give X = 0, 10 and 25. All share the start's Y.
void TrecVyx4AttachBranchData::UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF &AStart)
{
    float x = AStart.X;
    for (const TVyx4SymbolPtr &s : Buf_Basic) {
        s->SetPos(TGPPointF(x, AStart.Y));
        x += s->AW();
    }
}

void TrecVyx4AttachBranchData::UpdateAllAttachSymbolsPos()
{
    for (const TVyx4SymbolPtr &a : Buf_Attach) {
        // An attachment whose source index gives no host keeps the position it had.
        const TVyx4Symbol *host = Basic_GetSymbol(a->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex);
        if (!host)
            continue;
        const TGPPointF offset = a->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
        a->SetPos(TGPPointF(host->Pos().X + offset.X, host->Pos().Y + offset.Y));
    }
}

// ---------------------------------------------------------------------------------
// Drawing

void TrecVyx4AttachBranchData::GetPathes(TGPRectF &ABounds, bool bCalcOnly, TVyx4SymbolPathItems &APathes)
{
    APathes.clear();
    // The bounds come from the layout and not from the paths, so they are set before the early
    // return and a caller that only measures gets them without building a path.
    ABounds = LineInfo.Bounds.Layout;
    if (bCalcOnly || Basic_IsEmpty())
        return;
    // Symbol paths are relative to the symbol, so each is moved by its position. Items without a
    // path are dropped.
    auto addMoved = [&APathes](const TVyx4Symbol *ASymbol) {
        TVyx4SymbolPathItems items;
        ASymbol->GetSymbolPathes(items);
        for (TrecVyx4SymbolPathItem &item : items) {
            if (!item.APath)
                continue;
            // The symbol keeps its own path; the branch draws a moved copy.
            item.APath = item.APath->clone();
            TQvGDIPlusPath::PathTranslate(item.APath, ASymbol->Pos());
            APathes.push_back(std::move(item));
        }
    };
    for (const TVyx4SymbolPtr &s : Buf_Basic)
        addMoved(s.get());
    const TQvRange all = TQvRange::Create2(0, Basic_GetLast());
    if (DocOptions().bAutoBeam) {
        // The connect flags live on the notes and the grouping only reads them, so they must be
        // refreshed before rectangles are collected.
        _UnderlineConnect_Update(all);
        std::vector<TGPRectF> rects;
        _UnderlineConnect_GetRectArray(all, rects);
        if (!rects.empty()) {
            IGPGraphicsPath path = GpPath::create();
            path->addRectangles(rects);
            TrecVyx4SymbolPathItem item;
            item.InitializeToFill(path);
            APathes.push_back(std::move(item));
        }
    }
    // Attachments are added after the notes and beams, so they come later in the list; hidden ones
    // give no path.
    for (const TVyx4SymbolPtr &a : Buf_Attach)
        if (!a->Hided())
            addMoved(a.get());
    std::vector<TGPRectF> lyricRects;
    _UnderlineConnect_GetRectArray_Lyrics(lyricRects);
    if (!lyricRects.empty()) {
        IGPGraphicsPath path = GpPath::create(FillModeAlternate);
        path->addRectangles(lyricRects);
        TrecVyx4SymbolPathItem item;
        item.InitializeToFill(path);
        APathes.push_back(std::move(item));
    }
}

// Decides for each note whether its underline runs on to the following note. An explicit connect
// type on the note wins over the beat, hide level and partner tests.
void TrecVyx4AttachBranchData::_UnderlineConnect_Update(const TQvRange &ARange)
{
    if (!Basic_CheckIndex(ARange))
        return;
    const bool breakAtMarker = DocOptions().Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t last = ARange.GetEndIndex();
    for (int32_t i = ARange.StartIndex; i <= last; ++i) {
        TVyx4SymbolNote *note = Basic_GetNote(i);
        if (!note)
            continue;
        bool connected = false;
        switch (note->UnderlineConnectType()) {
        case ulctAlwaysConnect: connected = true; break;
        case ulctAlwaysUnconnect: connected = false; break;
        default: {
            if (i >= last || !note->WithUnderline())
                break;
            const TVyx4SymbolNote *partner = Basic_GetNote(i + 1);
            // With no note directly after, one accompaniment marker can be looked past, but only
            // if markers don't break underlines and a symbol still follows inside the range.
            if (!partner && !breakAtMarker && Buf_Basic[size_t(i + 1)]->IsAccompMarker() && i + 2 <= last)
                partner = Basic_GetNote(i + 2);
            if (!partner || !partner->WithUnderline())
                break;
            // Both notes must show their underlines, and a beat that ends after this note breaks
            // the beam even when both have underlines.
            connected = !HideLevel_HidesUnderlines(note->HideLevel()) &&
                        !HideLevel_HidesUnderlines(partner->HideLevel()) && !note->CalcInfo.DV.bAtFullBeat_After;
            break;
        }
        }
        note->SetUnderlineConnectStatus(connected);
    }
}

// Turns the connect flags into index ranges, with open holding the start of the current group or
// -1. Flags true, true, false on notes 0 to 2 give the single range 0 to 2, because the flag on a
// note speaks of the link after it. A lone underlined note becomes a range of one.
void TrecVyx4AttachBranchData::_UnderlineConnect_GetInfoArray(const TQvRange &ARange, TArrayOfTQvRange &AGroups) const
{
    AGroups.clear();
    if (!Basic_CheckIndex(ARange))
        return;
    const bool breakAtMarker = DocOptions().Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t last = ARange.GetEndIndex();
    int32_t open = -1;
    auto connected = [this](int32_t i) {
        const TVyx4SymbolNote *n = Basic_GetNote(i);
        return n && n->UnderlineConnectStatus();
    };
    int32_t i = ARange.StartIndex;
    while (i <= last) {
        const TVyx4Symbol *s = Buf_Basic[size_t(i)].get();
        const TVyx4SymbolNote *after = i + 1 <= last ? Basic_GetNote(i + 1) : nullptr;
        if (s->IsAccompMarker() && after && after->WithUnderline() && !breakAtMarker) {
            if (open < 0) {
                open = i + 1;
            } else if (!connected(i + 1)) {
                AGroups.push_back(TQvRange::Create2(open, i + 1));
                open = -1;
            }
            i += 2;
            continue;
        }
        if (open < 0) {
            if (s->WithUnderline() && !HideLevel_HidesUnderlines(s->HideLevel()))
                open = i;
        }
        if (open >= 0) {
            if (!s->IsNote()) {
                // A symbol that is not a note ends the group just before itself. The test avoids a
                // reversed range when the group was opened at this same symbol.
                if (i - 1 >= open)
                    AGroups.push_back(TQvRange::Create2(open, i - 1));
                open = -1;
            } else if (!connected(i) || i == last) {
                AGroups.push_back(TQvRange::Create2(open, i));
                open = -1;
            }
        }
        ++i;
    }
    // The loop closes a group at the last symbol by itself, except when a marker step has taken
    // two symbols at once and passed the end; that group is closed here.
    if (open >= 0)
        AGroups.push_back(TQvRange::Create2(open, last));
}

// Handles one underline level at a time, up to four, and joins neighbouring notes that reach it.
// Underline counts of 1, 2, 2 give one rectangle over all three notes at level 0 and one over the
// last two at level 1.
void TrecVyx4AttachBranchData::_UnderlineConnect_GetRectArray(const TQvRange &ARange,
                                                             std::vector<TGPRectF> &ARects) const
{
    ARects.clear();
    TArrayOfTQvRange groups;
    _UnderlineConnect_GetInfoArray(ARange, groups);
    for (int32_t level = 0; level < 4; ++level) {
        for (const TQvRange &group : groups) {
            TGPRectF running(0.0f, 0.0f, 0.0f, 0.0f);
            bool hasRunning = false;
            for (int32_t i = group.StartIndex; i <= group.GetEndIndex(); ++i) {
                const TVyx4SymbolNote *note = Basic_GetNote(i);
                // Symbols that are not notes are passed over without ending the run, so a beam can
                // go across a parenthesis inside the group.
                if (!note)
                    continue;
                const bool has = note->UnderlineCount() > level;
                if (has) {
                    TGPRectF r;
                    note->SymbolRec.GetBounds_Underline(level, r);
                    r = GPRect_Offset(r, note->Pos());
                    running = hasRunning ? GPRect_Union(running, r) : r;
                    hasRunning = true;
                }
                // A run ends at the first note without this level, or at the group's last note.
                // The union also covers the space between notes, which makes the beam unbroken.
                if ((!has && hasRunning) || (has && i == group.GetEndIndex())) {
                    ARects.push_back(running);
                    hasRunning = false;
                }
            }
            if (hasRunning)
                ARects.push_back(running);
        }
    }
}

// Works through the attached lyrics in index order, one group per pass. A group stays in one verse
// and ends where a lyric's line does not reach its last character, the next one's does not start
// at its first, or the host ends a beat. It needs final attachment positions, since X and Y are
// read from them.
void TrecVyx4AttachBranchData::_UnderlineConnect_GetRectArray_Lyrics(std::vector<TGPRectF> &ARects) const
{
    ARects.clear();
    TQvRange run;
    if (!Lyric_GetAttachIndexRange(run))
        return;
    const int32_t last = run.GetEndIndex();
    int32_t a = run.StartIndex;
    while (a <= last) {
        // Collect one group of lyrics whose extension lines run on.
        std::vector<int32_t> group;
        int32_t verse = -1;
        int32_t k = a;
        for (; k <= last; ++k) {
            const TrecVyx4SymbolLyric *rec = BranchLyricRec(Attach_GetSymbol(k));
            if (!rec)
                break;
            const int32_t v = Lyric_GetVerseBufferIndexFromAttachIndex(k);
            if (!group.empty() && v != verse)
                break;
            if (!rec->IsWithUnderline()) {
                // Lyrics without an extension line are skipped while the group is still empty;
                // once it has members, such a lyric ends it.
                if (group.empty())
                    continue; // skipped
                break;
            }
            if (!group.empty() && !TVyx4SymbolLyric::Underline_FirstCharIsWithUnderline(*rec))
                break;
            group.push_back(k);
            verse = v;
            const TVyx4Symbol *host = Attach_GetBasicSymbol(k);
            if (!TVyx4SymbolLyric::Underline_LastCharIsWithUnderline(*rec) ||
                (host && host->CalcInfo.DV.bAtFullBeat_After)) {
                // This lyric belongs to the group although it closes it, so k moves past it before
                // the loop ends.
                ++k;
                break;
            }
        }
        if (group.empty()) {
            // No progress means that the symbol at a is not a lyric. Stopping here keeps the outer
            // loop from repeating forever.
            if (k <= a)
                break;
            a = k;
            continue;
        }
        // The connect ranges of the group, in one character numbering.
        TVyx4SymbolLyric::TConnectRanges items;
        int32_t charOffset = 0;
        for (int32_t g : group) {
            const TVyx4Symbol *s = Buf_Attach[size_t(g)].get();
            const TrecVyx4SymbolLyric *rec = BranchLyricRec(s);
            for (auto item : TVyx4SymbolLyric::Underline_GeConnectRangeInfoArray(*rec)) {
                item.CharIndexRange.StartIndex += charOffset;
                item.X_Left += s->Pos().X;
                item.X_Right += s->Pos().X;
                items.push_back(item);
            }
            // The whole text length is added, underlined or not, so ranges touch only where the
            // characters really do. After a text of 3 characters, a range starting at 0 in the
            // next lyric starts at 3 and joins one that ends at 2.
            charOffset += rec->GetLyricTextCharCount();
        }
        // Touching runs of one line number merge.
        TVyx4SymbolLyric::TConnectRanges merged;
        for (const auto &item : items) {
            bool joined = false;
            // Only runs with the same Deepth join. The joined run keeps its left edge and takes
            // the right edge of the newcomer.
            for (auto &m : merged)
                if (m.Deepth == item.Deepth && m.CharIndexRange.GetEndIndex() + 1 == item.CharIndexRange.StartIndex) {
                    m.CharIndexRange.SetEndIndex(item.CharIndexRange.GetEndIndex());
                    m.X_Right = item.X_Right;
                    joined = true;
                    break;
                }
            if (!joined)
                merged.push_back(item);
        }
        const TVyx4Symbol *lastLyric = Buf_Attach[size_t(group.back())].get();
        float top = 0.0f, gap = 0.0f, height = 0.0f;
        // The last lyric supplies the height, gap and Y for the whole group, so all its lines lie
        // at the same level across syllables.
        TVyx4SymbolLyric::Underline_GetCommonParams(*BranchLyricRec(lastLyric), top, gap, height);
        for (const TGPRectF &r :
             TVyx4SymbolLyric::Underline_GetRectArray2(merged, top + lastLyric->Pos().Y, gap, height))
            ARects.push_back(r);
        // Continues after the group's last member at the least, so no lyric is drawn twice and the
        // loop moves on.
        a = std::max(k, group.back() + 1);
    }
}
