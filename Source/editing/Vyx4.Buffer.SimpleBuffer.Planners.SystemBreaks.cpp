// A braced system broken at one measure in all its parts. The voice text of the system is
// rewritten as one replacement: each part's measures before the break, each closed by a
// Return like the part's own, then the measures from the break on, part after part. Every
// other symbol keeps its text; what names a symbol by its place (attachment anchors, the
// starts of lyric verses) is written anew for the new order of the symbols.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SystemBreaks.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>

namespace {

// One part of the system: its line's basic range, its measures and how many of them its
// first line holds now.
struct TSystemBreakPart
{
    size_t SpanLine = 0;
    int32_t First = -1;
    int32_t Last = -1;
    int32_t FirstMeasure = -1;
    int32_t MeasureCount = 0;
    int32_t Fit = 0;
    int32_t Cut = -1; // the first basic index of the measures that move
};

// A run of old basic indexes in the new order, followed by Inserted new symbols.
struct TSystemBreakSegment
{
    int32_t From = 0;
    int32_t To = -1;
    int32_t Inserted = 0;
};

// The measures of a line's basic range: the first measure starting in it and the count.
void SystemBreak_LineMeasures(const TVyx4SimpleBuffer &M, int32_t AFirst, int32_t ALast, int32_t &AMeasure,
                              int32_t &ACount)
{
    const auto &measures = M.MeasureInfoArray;
    const auto it = std::lower_bound(measures.begin(), measures.end(), AFirst,
                                     [](const TrecVyx4MeasureInfoItem &AItem, int32_t AIndex) {
                                         return AItem.BasicIndexRange.StartIndex < AIndex;
                                     });
    AMeasure = int32_t(it - measures.begin());
    ACount = 0;
    for (auto m = it; m != measures.end() && m->BasicIndexRange.GetEndIndex() <= ALast; ++m)
        ++ACount;
}

// The new order: the text before the system, each part's kept measures with a new
// Return (and the lines between the parts), the moved measures part after part (a Return
// added where a part's line had none), the rest.
std::vector<TSystemBreakSegment> SystemBreak_Order(const TVyx4SimpleBuffer &M, const std::vector<TSystemBreakPart> &AParts)
{
    std::vector<TSystemBreakSegment> order;
    const size_t n = AParts.size();
    order.push_back({0, AParts.front().First - 1, 0});
    for (size_t p = 0; p < n; ++p) {
        order.push_back({AParts[p].First, AParts[p].Cut - 1, 1});
        if (p + 1 < n)
            order.push_back({AParts[p].Last + 1, AParts[p + 1].First - 1, 0});
    }
    for (size_t p = 0; p < n; ++p)
        order.push_back({AParts[p].Cut, AParts[p].Last, p + 1 < n && !M.Basic_IsReturn(AParts[p].Last) ? 1 : 0});
    order.push_back({AParts.back().Last + 1, M.Basic_GetCount() - 1, 0});
    return order;
}

// Where each old basic index and each old measure goes.
struct TSystemBreakMaps
{
    std::vector<int32_t> Basic;
    std::vector<int32_t> Measure;
    std::vector<int32_t> Breaks; // prefix counts of the places where the order jumps

    // The old range from AFrom to ATo comes out the same, symbol after symbol.
    bool Intact(int32_t AFrom, int32_t ATo) const
    {
        if (AFrom > ATo)
            std::swap(AFrom, ATo);
        return Breaks[size_t(ATo)] == Breaks[size_t(AFrom)];
    }
};

TSystemBreakMaps SystemBreak_Maps(const TVyx4SimpleBuffer &M, const std::vector<TSystemBreakSegment> &AOrder)
{
    TSystemBreakMaps maps;
    const int32_t count = M.Basic_GetCount();
    maps.Basic.assign(size_t(count), -1);
    maps.Measure.assign(size_t(M.GetMeasuresCount()), -1);
    int32_t next = 0, nextMeasure = 0;
    for (const TSystemBreakSegment &s : AOrder) {
        for (int32_t i = s.From; i <= s.To; ++i) {
            maps.Basic[size_t(i)] = next++;
            const int32_t m = M.GetMeasureIndexFromBasicIndex(i);
            if (M.Measure_CheckIndex(m) && M.MeasureInfoArray[size_t(m)].BasicIndexRange.Include(i) &&
                maps.Measure[size_t(m)] < 0)
                maps.Measure[size_t(m)] = nextMeasure++;
        }
        next += s.Inserted;
    }
    maps.Breaks.assign(size_t(count), 0);
    for (int32_t i = 1; i < count; ++i)
        maps.Breaks[size_t(i)] =
            maps.Breaks[size_t(i - 1)] + (maps.Basic[size_t(i)] != maps.Basic[size_t(i - 1)] + 1 ? 1 : 0);
    return maps;
}

// A symbol's place in the new text: a note or a measure's edge barline by its measure,
// anything else by its basic index.
TrecVyx4HorzLocation SystemBreak_NewLocation(const TVyx4SimpleBuffer &M, const TSystemBreakMaps &AMaps, int32_t ABasic)
{
    TrecVyx4HorzLocation loc = M.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasic);
    if (loc.aType == hltAbsLocate_BarlineAndNote && M.Measure_CheckIndex(loc.AbsLocate_BarlineAndNote_BarlinePos))
        loc.InitializeToAbsLocate_BarlineAndNote(AMaps.Measure[size_t(loc.AbsLocate_BarlineAndNote_BarlinePos)],
                                                 loc.AbsLocate_BarlineAndNote_NotePos);
    else if (loc.aType == hltAbsLocate_Barline && M.Measure_CheckIndex(loc.AbsLocate_Barline_MeasurePos))
        loc.InitializeToAbsLocate_Barline(AMaps.Measure[size_t(loc.AbsLocate_Barline_MeasurePos)],
                                          loc.AbsLocate_Barline_bLeft);
    else
        loc.InitializeToAbsLocate_BasicIndex(AMaps.Basic[size_t(ABasic)]);
    return loc;
}

// The break at measure position K is common: every part goes on after it, all parts
// reach it at the same time, and no arc or tie of the voice is cut by the new order.
bool SystemBreak_IsCommon(const TVyx4SimpleBuffer &M, std::vector<TSystemBreakPart> &AParts, int32_t K,
                          TSystemBreakMaps &AMaps)
{
    float time0 = 0.0f;
    for (size_t p = 0; p < AParts.size(); ++p) {
        TSystemBreakPart &part = AParts[p];
        if (part.MeasureCount <= K)
            return false;
        float time = 0.0f;
        for (int32_t j = 0; j < K; ++j)
            time += M.Measure_GetDVSum(part.FirstMeasure + j);
        if (p == 0)
            time0 = time;
        else if (std::fabs(time - time0) > 0.01f)
            return false;
        part.Cut = M.MeasureInfoArray[size_t(part.FirstMeasure + K)].BasicIndexRange.StartIndex;
    }
    AMaps = SystemBreak_Maps(M, SystemBreak_Order(M, AParts));
    for (const TrecVyx4ArcInfoItem &arc : M.ArcInfoArray)
        if (M.Basic_CheckIndex(arc.BasicIndexRange) && !AMaps.Intact(arc.BasicIndexRange.StartIndex, arc.BasicIndexRange.GetEndIndex()))
            return false;
    return true;
}

// The Return that ends a part's kept measures: as the part's own, without starting a new
// page or song.
QString SystemBreak_ReturnText(const TVyx4SimpleBuffer &M, const TSystemBreakPart &APart)
{
    TrecVyx4SymbolReturn rec;
    rec.SetToDefault();
    if (const auto *own = Symbol_As<TVyx4SymbolReturn>(M.Basic_GetSymbol(APart.Last)))
        rec = own->SymbolRec;
    else
        rec.PrivateOptions = M.Paragraph_GetPrivateOptions(M.GetParagraphIndexFromBasicIndex(APart.First));
    rec.PrivateOptions.bPageBreak = false;
    rec.PrivateOptions.bJustifyVert = false;
    rec.PrivateOptions.bNewSection = false;
    return rec.ToABCText(false);
}

// The voice text of the system in the new order, replacing the old one.
bool SystemBreak_VoiceText(const TVyx4SimpleBuffer &M, const std::vector<TSystemBreakPart> &AParts,
                           TrecVyx4ABCTextReplaceItem &AItem)
{
    const QString &text = M.ABCBuffer()->ABCText();
    auto start = [&](int32_t AIndex) { return M.GetABCTextRangeFromBasicSymbol(M.Basic_GetSymbol(AIndex)).StartIndex; };
    auto end = [&](int32_t AIndex) {
        const TQvRange r = M.GetABCTextRangeFromBasicSymbol(M.Basic_GetSymbol(AIndex));
        return r.StartIndex < 0 ? -1 : r.StartIndex + r.Length;
    };
    auto piece = [&](int32_t AFrom, int32_t ATo, bool &bOk) {
        bOk = bOk && AFrom >= 0 && ATo >= AFrom && ATo <= text.size();
        return bOk ? text.mid(AFrom, ATo - AFrom) : QString();
    };
    bool bOk = true;
    QString kept, moved;
    const size_t n = AParts.size();
    for (size_t p = 0; p < n; ++p) {
        const TSystemBreakPart &part = AParts[p];
        QString head = piece(start(part.First), start(part.Cut), bOk);
        if (!head.isEmpty() && !head.back().isSpace())
            head += u' ';
        kept += head + SystemBreak_ReturnText(M, part);
        kept += p + 1 < n ? piece(end(part.Last), start(AParts[p + 1].First), bOk) : QStringLiteral("\r");
        moved += piece(start(part.Cut), end(part.Last), bOk);
        if (p + 1 < n)
            moved += (M.Basic_IsReturn(part.Last) ? QString() : QStringLiteral(" ") + SystemBreak_ReturnText(M, part)) + QStringLiteral("\r");
    }
    const int32_t from = start(AParts.front().First), to = end(AParts.back().Last);
    if (!bOk || from < 0 || to < from)
        return false;
    AItem.Initialize(TQvRange::Create(from, to - from), kept + moved);
    return true;
}

// Every attachments-section item from the system on, anchored anew.
void SystemBreak_Anchors(const TVyx4SimpleBuffer &M, const TSystemBreakMaps &AMaps, int32_t AFrom,
                         TVyx4ABCTextReplaceItems &AItems)
{
    const QString &text = M.ABCBuffer()->ABCText();
    for (int32_t i = 0; i < M.Attachments_GetCount(); ++i) {
        const int32_t a = M.Attachments_GetAttachIndexFromAttachmentsIndex(i);
        const int32_t b = M.Attach_GetBasicIndex(a);
        if (a < 0 || !M.Basic_CheckIndex(b) || b < AFrom)
            continue;
        const TrecVyx4HorzLocation loc = SystemBreak_NewLocation(M, AMaps, b);
        const TQvRange token = M.GetABCTextRangeFromAttachmentsSymbolAndTokenType(M.Attach_GetSymbol(a), ttHorzLocation);
        TrecVyx4ABCTextReplaceItem item;
        if (token.IsNonEmpty() && text.mid(token.StartIndex, token.Length) != loc.ToABCText() &&
            Attachments_CanChangeHorzLocation(M, a, loc, item))
            ABC_TextReplaceItems_Add(AItems, item);
    }
}

// Every lyric verse with a word from the system on: started at its first note's new
// place, and cut into verses of their own where its words' notes no longer follow one
// another.
void SystemBreak_Verses(const TVyx4SimpleBuffer &M, const TSystemBreakMaps &AMaps, int32_t AFrom,
                        TVyx4ABCTextReplaceItems &AItems)
{
    for (int32_t v = 0; v < M.Lyric_GetVerseBufferCount(); ++v) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = M.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        if (!verse || !verse->IsValid() || verse->AttachIndexRange.IsInvalidOrEmpty() ||
            !verse->ABCTextRange.IsNonEmpty() || size_t(verse->AttachIndexRange.Length) > verse->LyricsArray.size())
            continue;
        std::vector<int32_t> notes;
        for (int32_t k = 0; k < verse->AttachIndexRange.Length; ++k)
            notes.push_back(M.Attach_GetBasicIndex(verse->AttachIndexRange.StartIndex + k));
        if (std::any_of(notes.begin(), notes.end(), [&](int32_t ANote) { return !M.Basic_CheckIndex(ANote); }) ||
            *std::max_element(notes.begin(), notes.end()) < AFrom)
            continue;
        QString out;
        size_t start = 0;
        for (size_t k = 1; k <= notes.size(); ++k) {
            if (k < notes.size() && AMaps.Intact(notes[k - 1], notes[k]))
                continue;
            TrecVyx4ABCParseInfo_Lyrics_Verse part = *verse;
            // The last piece keeps the words no note took.
            const size_t stop = k < notes.size() ? k : verse->LyricsArray.size();
            part.LyricsArray.assign(verse->LyricsArray.begin() + std::ptrdiff_t(start),
                                    verse->LyricsArray.begin() + std::ptrdiff_t(stop));
            if (k < notes.size()) {
                part.LyricsArray.back().RightLocation.BarlinesCount = 0;
                part.LyricsArray.back().RightLocation.NotesCount = 0;
            }
            part.VersePrefix.Value.HorzLocation = SystemBreak_NewLocation(M, AMaps, notes[start]);
            out += (out.isEmpty() ? QString() : QStringLiteral("\r")) + part.ToABCText();
            start = k;
        }
        TrecVyx4ABCTextReplaceItem item;
        item.Initialize(verse->ABCTextRange, out);
        ABC_TextReplaceItems_Add(AItems, item);
    }
}

// The span's parts; false when its lines are not wrapped ones of the same parts.
bool SystemBreak_WrappedParts(const TVyx4SimpleBuffer &M, const TrecVyx4BraceSpan &S, std::vector<TSystemBreakPart> &AParts)
{
    AParts.clear();
    if (S.AttachIndex < 0 || S.LineFirstBasic.empty() || S.LineFirstBasic.size() != S.LineLastBasic.size())
        return false;
    bool bWrapped = false;
    for (size_t i = 0; i < S.LineFirstBasic.size(); ++i) {
        TSystemBreakPart part;
        part.SpanLine = i;
        part.First = S.LineFirstBasic[i];
        part.Last = S.LineLastBasic[i];
        if (!M.Basic_CheckIndex(part.First) || !M.Basic_CheckIndex(part.Last) || part.Last < part.First ||
            (!AParts.empty() && part.First <= AParts.back().Last))
            return false;
        SystemBreak_LineMeasures(M, part.First, part.Last, part.FirstMeasure, part.MeasureCount);
        if (part.MeasureCount == 0)
            continue; // an empty line of the system stays with its first half
        const int32_t line = M.GetLineIndexFromBasicIndex(part.First);
        if (!M.Line_CheckIndex(line) || M.Line_GetFirstBasicIndex(line) != part.First)
            return false;
        const int32_t end = M.LineInfoArray[size_t(line)].BasicIndexRange.GetEndIndex();
        if (end > part.Last)
            return false; // joined with what follows: no break can mend that
        part.Fit = part.MeasureCount;
        if (end < part.Last) {
            bWrapped = true;
            int32_t measure = -1, count = 0;
            SystemBreak_LineMeasures(M, part.First, end, measure, count);
            part.Fit = std::max(count, 1);
        }
        AParts.push_back(part);
    }
    return bWrapped && AParts.size() >= 2;
}

// The bar number a measure shows (long rests counted as their bars).
int32_t SystemBreak_BarNumber(const TVyx4SimpleBuffer &M, int32_t AMeasure)
{
    const int32_t bar = M.System_GetSystemMeasureIndexFromMeasureIndex(AMeasure);
    const int32_t counted =
        M.GetBarNumberWithLongRestFromMeasureIndex(M.System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(bar, 0));
    return counted >= 0 ? counted + 1 : bar + 1;
}

int32_t SystemBreak_MapIndex(const TSystemBreakMaps &AMaps, int32_t AIndex)
{
    return AIndex >= 0 && size_t(AIndex) < AMaps.Basic.size() ? AMaps.Basic[size_t(AIndex)] : AIndex;
}

} // namespace

TVyx4SystemBreakPlan System_CanBreakWrappedSystem(const TVyx4SimpleBuffer &AModel, std::vector<TrecVyx4BraceSpan> &ASpans,
                                                  TVyx4ABCTextReplaceItems &TextReplaceItems, QString &ARefusal)
{
    TextReplaceItems.clear();
    ARefusal.clear();
    const TVyx4SimpleBuffer &M = AModel;
    if (!M.ABCBuffer())
        return TVyx4SystemBreakPlan::NoneNeeded;
    for (size_t si = 0; si < ASpans.size(); ++si) {
        const TrecVyx4BraceSpan S = ASpans[si];
        std::vector<TSystemBreakPart> parts;
        if (!SystemBreak_WrappedParts(M, S, parts))
            continue;
        int32_t fit = parts.front().Fit;
        size_t tightest = 0;
        for (size_t p = 1; p < parts.size(); ++p)
            if (parts[p].Fit < fit) {
                fit = parts[p].Fit;
                tightest = p;
            }
        TSystemBreakMaps maps;
        int32_t k = fit;
        while (k >= 1 && !SystemBreak_IsCommon(M, parts, k, maps))
            --k;
        if (k < 1) {
            ARefusal = QStringLiteral("改变后，第%1小节所在的多声部谱行太宽，需要在各声部的同一条小节线处一起换行；"
                                      "但这一行各声部的小节线不在同一时刻（或有连线、连音跨过），找不到共同的换行处。"
                                      "所以没有改变。")
                           .arg(SystemBreak_BarNumber(M, parts[tightest].FirstMeasure + fit));
            return TVyx4SystemBreakPlan::Refused;
        }
        TrecVyx4ABCTextReplaceItem voice;
        if (!SystemBreak_VoiceText(M, parts, voice))
            continue;
        TextReplaceItems.push_back(voice);
        SystemBreak_Anchors(M, maps, parts.front().First, TextReplaceItems);
        SystemBreak_Verses(M, maps, parts.front().First, TextReplaceItems);

        // The second system's brace: the first one's, on the first note of its first part.
        int32_t anchor = parts.front().Cut;
        while (anchor <= parts.front().Last && !M.Basic_IsNote(anchor))
            ++anchor;
        const TrecVyx4SectionItem_Attachments *source = M.Attachments_GetItemPtr_FromAttachIndex(S.AttachIndex);
        if (!source || !source->IsBrace() || anchor > parts.front().Last)
            return TVyx4SystemBreakPlan::NoneNeeded;
        TrecVyx4SectionItem_Attachments brace = *source;
        brace.Header.HorzLocation = SystemBreak_NewLocation(M, maps, anchor);
        TrecVyx4ABCTextReplaceItem line;
        line.TextRange = TQvRange::Invalid();
        line.NewText = brace.ToABCText();
        for (const auto &item : M.ABCBuffer()->SectionItems_EditItemTexts(astAttachments, {line}))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);

        // The spans in the new text: this one as its two systems, the others moved on.
        for (TrecVyx4BraceSpan &other : ASpans) {
            other.BasicIndex = SystemBreak_MapIndex(maps, other.BasicIndex);
            for (int32_t &b : other.LineFirstBasic)
                b = SystemBreak_MapIndex(maps, b);
            for (int32_t &b : other.LineLastBasic)
                b = SystemBreak_MapIndex(maps, b);
            other.AttachIndex = -1;
        }
        TrecVyx4BraceSpan &first = ASpans[si];
        TrecVyx4BraceSpan second = S;
        second.BasicIndex = SystemBreak_MapIndex(maps, anchor);
        second.LineFirstBasic.clear();
        second.LineLastBasic.clear();
        second.Baselines.clear();
        for (const TSystemBreakPart &part : parts) {
            // The kept measures end at the new Return right after them.
            first.LineLastBasic[part.SpanLine] = SystemBreak_MapIndex(maps, part.Cut - 1) + 1;
            second.LineFirstBasic.push_back(SystemBreak_MapIndex(maps, part.Cut));
            second.LineLastBasic.push_back(SystemBreak_MapIndex(maps, part.Last) +
                                           (&part != &parts.back() && !M.Basic_IsReturn(part.Last) ? 1 : 0));
            if (part.SpanLine < S.Baselines.size())
                second.Baselines.push_back(S.Baselines[part.SpanLine]);
        }
        ASpans.insert(ASpans.begin() + std::ptrdiff_t(si) + 1, second);
        return TVyx4SystemBreakPlan::Planned;
    }
    return TVyx4SystemBreakPlan::NoneNeeded;
}

void System_ResolveBraceSpans(const TVyx4SimpleBuffer &AModel, std::vector<TrecVyx4BraceSpan> &ASpans)
{
    for (TrecVyx4BraceSpan &span : ASpans) {
        span.AttachIndex = -1;
        if (!AModel.Basic_CheckIndex(span.BasicIndex))
            continue;
        std::vector<int32_t> attached;
        AModel.GetAttachIndexArray(span.BasicIndex, attached);
        for (int32_t a : attached)
            if (AModel.Attach_IsAttachBrace(a)) {
                span.AttachIndex = a;
                break;
            }
    }
}
