// The ".Attachments" section in the score model: each item names a place in the voice by
// a horizontal location and becomes an attach symbol hanging on the basic symbol found
// there; the queries that the attachment planners and dialogs ask about those symbols;
// and the accompaniment ranges of each song, whose symbols take the accompaniment style.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "model/Vyx4.Buffer.SimpleBuffer.SongScope.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.AttachDynamic.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <exception>
#include <limits>

// ---------------------------------------------------------------------------------
// Attach symbols from section items: the creator of each kind's symbol from the item's
// value record, not yet updated.

namespace {

using TAttachmentsSymbolCreator = TVyx4SymbolPtr (*)(const TrecVyx4SectionItem_Attachments &AItem);

// A kind whose symbol takes the item's value record as it stands:
//   AttachmentsCreate<TVyx4SymbolAttachFangZi, &TrecVyx4SectionItem_Attachments::FangZi>
template <class TSymbol, auto ARecord>
TVyx4SymbolPtr AttachmentsCreate(const TrecVyx4SectionItem_Attachments &AItem)
{
    auto symbol = std::make_unique<TSymbol>();
    symbol->Init(AItem.*ARecord);
    return symbol;
}

// The kinds in the order they are told apart: text, volta, arc, dynamic, often-used
// sign, extend sign, branch, brace.
TAttachmentsSymbolCreator AttachmentsSymbolCreator(TVyx4SectionAttachmentsItemType AType)
{
    switch (AType) {
    case satitText: return AttachmentsCreate<TVyx4SymbolAttachText, &TrecVyx4SectionItem_Attachments::Text>;
    case satitFangZi: return AttachmentsCreate<TVyx4SymbolAttachFangZi, &TrecVyx4SectionItem_Attachments::FangZi>;
    case satitArc: return AttachmentsCreate<TVyx4SymbolAttachArc, &TrecVyx4SectionItem_Attachments::Arc>;
    case satitDynamic: return AttachmentsCreate<TVyx4SymbolAttachDynamic, &TrecVyx4SectionItem_Attachments::ADynamic>;
    case satitOften: return AttachmentsCreate<TVyx4SymbolAttachOften, &TrecVyx4SectionItem_Attachments::Often>;
    case satitExtend: return AttachmentsCreate<TVyx4SymbolAttachExtend, &TrecVyx4SectionItem_Attachments::Extend>;
    case satitBranch: return AttachmentsCreate<TVyx4SymbolAttachBranch, &TrecVyx4SectionItem_Attachments::Branch>;
    case satitBrace: return AttachmentsCreate<TVyx4SymbolAttachBrace, &TrecVyx4SectionItem_Attachments::Brace>;
    }
    return nullptr;
}

// An often-used mark the play order reads by where it stands (D.C., D.S., Fine, segno,
// coda and their numbered forms).
bool AttachmentsIsRepeatMark(TVyx4AttachmentsGroupItemType_Often AType)
{
    switch (AType) {
    case agitoRepeat_DC:
    case agitoRepeat_DS:
    case agitoRepeat_Fine:
    case agitoRepeat_Coda:
    case agitoRepeat_Segno:
    case agitoRepeat_DS1:
    case agitoRepeat_DS2:
    case agitoRepeat_Segno1:
    case agitoRepeat_Segno2:
    case agitoRepeat_DS3:
    case agitoRepeat_DS12:
    case agitoRepeat_DS13:
    case agitoRepeat_DS23:
    case agitoRepeat_Segno3:
    case agitoRepeat_Segno12:
    case agitoRepeat_Segno13:
    case agitoRepeat_Segno23: return true;
    default: return false;
    }
}

// A mark whose outline a song-only build leaves out: a text or an often-used sign that
// takes no room beside its note (so the line breaks stand as in a whole build) and is
// no repeat mark (whose place the play order reads). Its record is all the song reads.
bool AttachmentsOutlineLeftOut(const TrecVyx4SectionItem_Attachments &AItem)
{
    if (AItem.IsText())
        return AItem.Text.Ocupy == 0;
    if (AItem.IsOften())
        return AItem.Often.Ocupy == 0 && !AttachmentsIsRepeatMark(AItem.Often.ItemType);
    return false;
}

// The item's symbol with its record and offset, not yet laid out (no outline, no box).
void AttachmentsItemWithoutOutline(TrecVyx4AttachBufferItem &AItem, int32_t ABasicIndex,
                                   const TrecVyx4SectionItem_Attachments &ASectionItem)
{
    AItem.Initialize(ABasicIndex);
    AItem.SourceIndex2 = -1;
    // The offset is kept in digit sizes in the text, so that it follows the score's size.
    AItem.AttachOffset =
        TGPPointF(DigitCoefX_ToSize(ASectionItem.Header.OffsetCoef.X), DigitCoefY_ToSize(ASectionItem.Header.OffsetCoef.Y));
    const TAttachmentsSymbolCreator create = AttachmentsSymbolCreator(ASectionItem.Header.aType);
    AItem.Symbol = create ? create(ASectionItem) : nullptr;
}

} // namespace

bool TVyx4SimpleBuffer::SongReadsPageLayout() const { return ::SongReadsPageLayout(*FABCBuffer); }

void TVyx4SimpleBuffer::InitAttachBufferItemFromSectionItem(TrecVyx4AttachBufferItem &AItem, int32_t ABasicIndex,
                                                            const TrecVyx4SectionItem_Attachments &ASectionItem) const
{
    AttachmentsItemWithoutOutline(AItem, ABasicIndex, ASectionItem);
    if (!AItem.Symbol)
        return;
    try {
        AItem.Symbol->Update(false);
    } catch (const std::exception &) {
        // A symbol whose layout fails is still shown (as far as it got) and can be edited.
    }
}

void TVyx4SimpleBuffer::Attachments_CreateAll()
{
    const auto &items = FABCBuffer->Section_Attachments.Buffer;
    FAttachIndexFromAttachmentsIndex.assign(items.size(), -1);
    for (size_t i = 0; i < items.size(); ++i) {
        const TrecVyx4SectionItem_Attachments &value = items[i].Value;
        const int32_t basic = GetBasicIndexFromHorzLocation(value.Header.HorzLocation, 0);
        if (basic < 0)
            continue;
        TrecVyx4AttachBufferItem item;
        const bool bLeftOut = FLeaveOutDecorationOutlines && AttachmentsOutlineLeftOut(value);
        if (bLeftOut)
            AttachmentsItemWithoutOutline(item, basic, value); // never laid out
        else
            InitAttachBufferItemFromSectionItem(item, basic, value);
        TVyx4Symbol *s = item.Symbol.get();
        FAddingWithoutOutline = bLeftOut;
        const int32_t index = Attach_AddItem(std::move(item));
        FAddingWithoutOutline = false;
        if (index < 0)
            continue;
        s->CalcInfo.SymbolBufferIndex.InitializeToAttach(index);
        s->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(int32_t(i));
        FAttachIndexFromAttachmentsIndex[i] = index;
    }
    FBuildStatus.bAttachments = true;
}

// ---------------------------------------------------------------------------------
// Marks read as words standing clear of the music (layout step 10, on the one long line
// where every basic symbol stands on the baseline Y = 0)

namespace {

// How far a mark looks along its line for what it could meet: the symbols and marks that
// start up to this many symbols before or after its own.
constexpr int32_t WordsClear_Reach = 48;

// A mark over the notes: its middle above the middle of a digit standing on the baseline.
bool WordsClear_IsAbove(const TGPRectF &ABox, float ADigitHeight)
{
    return ABox.GetBottom() < 0.0f && ABox.Y + ABox.Height / 2.0f < -ADigitHeight / 2.0f;
}

// Raises ABox until no box of AObstacles comes nearer than AGap; the distance it rose
// (negative, or 0).
float WordsClear_Raise(TGPRectF &ABox, const std::vector<TGPRectF> &AObstacles, float AGap)
{
    float moved = 0.0f;
    // Every round clears the box of what it met and can meet only what stands higher: a
    // column of marks is climbed in as many rounds as it has marks.
    for (size_t round = 0; round <= AObstacles.size(); ++round) {
        float bottom = ABox.GetBottom();
        for (const TGPRectF &o : AObstacles)
            if (ABox.X - AGap < o.GetRight() && ABox.GetRight() + AGap > o.X && ABox.Y - AGap < o.GetBottom() &&
                ABox.GetBottom() + AGap > o.Y)
                bottom = std::min(bottom, o.Y - AGap);
        const float dy = bottom - ABox.GetBottom();
        if (!(dy < 0.0f))
            break;
        ABox.Y += dy;
        moved += dy;
    }
    return moved;
}

} // namespace

void TVyx4SimpleBuffer::Attachments_GetWordBoxes(const TQvRange &ARange,
                                                 std::vector<std::pair<int32_t, TGPRectF>> &ABoxes) const
{
    ABoxes.clear();
    if (!Basic_CheckIndex(ARange) || FLeaveOutDecorationOutlines)
        return;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        const TVyx4Symbol *host = BasicBuffer[size_t(b)].get();
        for (const int32_t a : host->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray) {
            auto *text = Symbol_As<TVyx4SymbolAttachText>(AttachBuffer[size_t(a)].get());
            if (!text || !text->IsWords())
                continue;
            const TGPPointF offset = text->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
            const TGPRectF box = GPRect_Offset(text->BlackBox(), TGPPointF(host->Pos().X + offset.X, offset.Y));
            if (!box.IsEmptyArea())
                ABoxes.emplace_back(a, box);
        }
    }
}

float TVyx4SimpleBuffer::Attachments_TopClearOfWords(const TQvRange &ARange, float ATop, float AHeight,
                                                     float AGap) const
{
    std::vector<std::pair<int32_t, TGPRectF>> words;
    Attachments_GetWordBoxes(ARange, words);
    std::vector<TGPRectF> boxes;
    const float digitHeight = GetNormalDigitSize().Height;
    for (const auto &[a, box] : words)
        if (WordsClear_IsAbove(box, digitHeight))
            boxes.push_back(box);
    if (boxes.empty())
        return ATop;
    // The band over the whole range: only its height matters, the marks lie within.
    TGPRectF band(-std::numeric_limits<float>::max() / 4.0f, ATop, std::numeric_limits<float>::max() / 2.0f,
                  AHeight);
    WordsClear_Raise(band, boxes, AGap);
    return band.Y;
}

void TVyx4SimpleBuffer::Attachments_RaiseWordsClear()
{
    // A song-only build gives these marks no outline: nothing to place.
    if (FLeaveOutDecorationOutlines)
        return;
    const float digitHeight = GetNormalDigitSize().Height;
    const float gap = 0.15f * digitHeight;

    // The marks that may move, in the order of the attach list (the text's order).
    struct TWord
    {
        int32_t Attach;
        int32_t Host;
        TGPRectF Box;
        bool bSettled;
    };
    std::vector<TWord> words;
    std::vector<int32_t> wordOf(size_t(Attach_GetCount()), -1);
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        auto *text = Symbol_As<TVyx4SymbolAttachText>(AttachBuffer[size_t(a)].get());
        if (!text || text->Ocupy() != 0 || !text->IsWords())
            continue;
        const int32_t host = text->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
        const TVyx4Symbol *h = Basic_GetSymbol(host);
        if (!h)
            continue;
        const TGPPointF offset = text->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
        const TGPRectF box = GPRect_Offset(text->BlackBox(), TGPPointF(h->Pos().X + offset.X, offset.Y));
        if (box.IsEmptyArea() || !WordsClear_IsAbove(box, digitHeight))
            continue;
        wordOf[size_t(a)] = int32_t(words.size());
        words.push_back({a, host, box, false});
    }
    if (words.empty())
        return;

    // What a mark on AHost can meet: the notes of its line near it with their arcs and
    // articulations, and the marks of that stretch that stand (AOtherWords: which of them).
    std::vector<TGPRectF> obstacles;
    const auto gather = [&](const TWord &AWord, bool bSettledOnly) {
        obstacles.clear();
        const TQvRange line = Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(AWord.Host));
        if (!Basic_CheckIndex(line))
            return;
        const int32_t from = std::max(line.StartIndex, AWord.Host - WordsClear_Reach);
        const int32_t to = std::min(line.GetEndIndex(), AWord.Host + WordsClear_Reach);
        for (int32_t i = from; i <= to; ++i) {
            TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
            const TGPPointF at(s->Pos().X, 0.0f);
            const TrecVyx4CalcInfo_AttachmentsInfo &groups = s->CalcInfo.AttachmentsInfo();
            if (!s->IsBarline() && !s->IsReturn())
                obstacles.push_back(GPRect_Offset(s->BlackBox(), at));
            for (const TrecVyx4CalcInfo_AttachmentsInfoItem *g : {&groups.Articulations, &groups.Arcs})
                if (!g->AttachIndexArray.empty() && !g->Bounds.Black.IsEmptyArea())
                    obstacles.push_back(GPRect_Offset(g->Bounds.Black, at));
            for (const int32_t a : groups.Attachments.AttachIndexArray) {
                const int32_t w = wordOf[size_t(a)];
                // A mark written twice over itself stays so, for the rules check to find.
                if (w >= 0 && a != AWord.Attach && (!bSettledOnly || words[size_t(w)].bSettled) &&
                    !(words[size_t(w)].Box == AWord.Box))
                    obstacles.push_back(words[size_t(w)].Box);
            }
        }
    };
    // Ink on ink: a mark that only comes near something stays where it is written (a row
    // of chord names over high notes keeps its line).
    const auto meets = [&](const TGPRectF &ABox) {
        return std::any_of(obstacles.begin(), obstacles.end(),
                           [&](const TGPRectF &o) { return ABox.IntersectsWith(o); });
    };
    // A mark that meets nothing where it is written stays there; the others rise, in
    // order, over the music and the marks that stand, and keep a gap to them.
    for (TWord &w : words) {
        gather(w, false);
        w.bSettled = !meets(w.Box);
    }
    std::vector<int32_t> hosts;
    for (TWord &w : words) {
        if (w.bSettled)
            continue;
        gather(w, true);
        const float dy = WordsClear_Raise(w.Box, obstacles, gap);
        w.bSettled = true;
        if (dy < 0.0f) {
            AttachBuffer[size_t(w.Attach)]->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y += dy;
            hosts.push_back(w.Host);
        }
    }
    // The ink of the hosts' marks, where it moved: marks that take no room change only
    // the ink box of their group (the lines keep their places).
    std::sort(hosts.begin(), hosts.end());
    hosts.erase(std::unique(hosts.begin(), hosts.end()), hosts.end());
    for (const int32_t h : hosts) {
        TrecVyx4CalcInfo_AttachmentsInfoItem &group = BasicBuffer[size_t(h)]->CalcInfo.AttachmentsInfo_ForWrite().Attachments;
        group.Bounds.Black = TGPRectF();
        for (const int32_t a : group.AttachIndexArray) {
            TVyx4Symbol *s = AttachBuffer[size_t(a)].get();
            GPRect_UnionWith(group.Bounds.Black, GPRect_Offset(s->BlackBox(), s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx),
                             false, false);
        }
    }
}

// ---------------------------------------------------------------------------------
// Item lookups

int32_t TVyx4SimpleBuffer::Attachments_GetCount() const { return FABCBuffer->Section_Attachments.GetCount(); }

const TrecVyx4SectiontItemWithParseInfo_Attachments *TVyx4SimpleBuffer::Attachments_GetPtr_FromAttachmentsIndex(
    int32_t AIndex) const
{
    const auto &items = FABCBuffer->Section_Attachments.Buffer;
    return AIndex >= 0 && AIndex < int32_t(items.size()) ? &items[size_t(AIndex)] : nullptr;
}

const TrecVyx4SectionItem_Attachments *TVyx4SimpleBuffer::Attachments_GetItemPtr_FromAttachmentsIndex(
    int32_t AIndex) const
{
    const auto *p = Attachments_GetPtr_FromAttachmentsIndex(AIndex);
    return p ? &p->Value : nullptr;
}

const TrecVyx4SectiontItemWithParseInfo_Attachments *TVyx4SimpleBuffer::Attachments_GetPtr_FromAttachIndex(
    int32_t AAttachIndex) const
{
    const TVyx4Symbol *s = Attach_GetSymbol(AAttachIndex);
    if (!s || !s->CalcInfo.SymbolABCTextInfo.IsAttachments())
        return nullptr;
    return Attachments_GetPtr_FromAttachmentsIndex(s->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex);
}

const TrecVyx4SectionItem_Attachments *TVyx4SimpleBuffer::Attachments_GetItemPtr_FromAttachIndex(
    int32_t AAttachIndex) const
{
    const auto *p = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    return p ? &p->Value : nullptr;
}

int32_t TVyx4SimpleBuffer::Attachments_GetAttachIndexFromAttachmentsIndex(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < int32_t(FAttachIndexFromAttachmentsIndex.size())
               ? FAttachIndexFromAttachmentsIndex[size_t(AIndex)]
               : -1;
}

TQvRange TVyx4SimpleBuffer::Attachments_GetABCTextRange(int32_t AAttachIndex) const
{
    const auto *p = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    return p ? p->ParseInfo.ABCTextRange : TQvRange::Invalid();
}

bool TVyx4SimpleBuffer::GetAttachmentsHeader(int32_t AAttachIndex, TrecVyx4SectionItem_Attachments_Header &AHeader) const
{
    if (const auto *p = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex)) {
        AHeader = p->Header;
        return true;
    }
    AHeader.SetToDefaultForText();
    return false;
}

bool TVyx4SimpleBuffer::Attachments_IsLineSymbol(const TVyx4Symbol *ASymbol, bool &bVert) const
{
    bVert = false;
    if (!ASymbol || !ASymbol->CalcInfo.SymbolABCTextInfo.IsAttachments())
        return false;
    switch (ASymbol->SymbolType()) {
    case sbstAttachArc:
    case sbstAttachFangZi:
    case sbstAttachDynamic:
    case sbstAttachBranch: return true;
    case sbstAttachBrace: bVert = true; return true;
    default: break;
    }
    // Texts, often-used signs and extend signs are lines when they draw one; upright only
    // when they say so and their bounds are taller than wide.
    auto *s = const_cast<TVyx4Symbol *>(ASymbol);
    bool line = false;
    bool vert = false;
    float length = 0.0f;
    if (auto *text = Symbol_As<TVyx4SymbolAttachText>(s))
        line = text->IsLineSymbol(vert);
    else if (auto *often = Symbol_As<TVyx4SymbolAttachOften>(s))
        line = often->IsLineSymbol(vert, length);
    else if (auto *extend = Symbol_As<TVyx4SymbolAttachExtend>(s))
        line = extend->IsLineSymbol(vert, length);
    else
        return false;
    const TGPRectF bounds = s->Bounds();
    bVert = line && vert && bounds.Height > bounds.Width;
    return line;
}

void TVyx4SimpleBuffer::GetAttachIndexArray(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const
{
    AIndexes.clear();
    if (ABasicIndex == -999) {
        AIndexes.resize(size_t(Attach_GetCount()));
        for (int32_t i = 0; i < Attach_GetCount(); ++i)
            AIndexes[size_t(i)] = i;
        return;
    }
    if (!Basic_CheckIndex(ABasicIndex))
        return;
    // Every attach symbol is registered in one of its basic symbol's groups.
    BasicBuffer[size_t(ABasicIndex)]->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(AIndexes);
    std::sort(AIndexes.begin(), AIndexes.end());
}

namespace {

// The attached volta halves of the list: opening ones (bLeft) or closing ones.
void AttachmentsFangZiHalves(const TVyx4SimpleBuffer &M, const std::vector<int32_t> &AAll, bool bLeft,
                             std::vector<int32_t> &AIndexes)
{
    AIndexes.clear();
    for (int32_t i : AAll) {
        const auto *f = Symbol_As<TVyx4SymbolAttachFangZi>(M.Attach_GetSymbol(i));
        if (f && (bLeft ? f->IsLeft() : f->IsRight()))
            AIndexes.push_back(i);
    }
}

} // namespace

void TVyx4SimpleBuffer::GetAttachFangZiArray_StartsWith(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const
{
    std::vector<int32_t> all;
    GetAttachIndexArray(ABasicIndex, all);
    AttachmentsFangZiHalves(*this, all, true, AIndexes);
}

void TVyx4SimpleBuffer::GetAttachFangZiArray_EndsWith(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const
{
    std::vector<int32_t> all;
    GetAttachIndexArray(ABasicIndex, all);
    AttachmentsFangZiHalves(*this, all, false, AIndexes);
}

int32_t TVyx4SimpleBuffer::GetAttachToFromBasicIndex_ForAddAttachFangZi(int32_t ABasicIndex, bool bRightSemiSide) const
{
    const int32_t line = GetLineIndexFromBasicIndex(ABasicIndex);
    if (line < 0)
        return -1;
    const TrecVyx4LineInfoItem &l = LineInfoArray[size_t(line)];
    if (!l.MeasureIndexRange.IsNonEmpty() || !Basic_CheckIndex(l.BasicIndexRange))
        return -1;
    if (bRightSemiSide) {
        const int32_t barline = Basic_FindNextBarline_AtSameLine(ABasicIndex);
        if (barline >= 0)
            return barline;
        int32_t last = l.BasicIndexRange.GetEndIndex();
        if (Basic_IsReturn(last) && last > l.BasicIndexRange.StartIndex)
            --last;
        return last;
    }
    const int32_t barline = Basic_FindPrevBarline_AtSameLine(ABasicIndex);
    return barline >= 0 ? barline : l.BasicIndexRange.StartIndex;
}

// ---------------------------------------------------------------------------------
// Accompaniment ranges

void TVyx4SimpleBuffer::GetAccompMarkerRangeArray()
{
    AccompMarkerRangeArray.clear();
    for (const TrecVyx4SectionInfoItem &song : SectionInfoArray) {
        if (Basic_CheckIndex(song.BasicIndexRange))
            AccompMarker_AppendRanges(BasicBuffer, song.BasicIndexRange, AccompMarkerRangeArray);
    }
    const TVyx4NoteSubStyle style = DocOptions().Param_Accomp.NoteSubStyle;
    for (const TQvRange &r : AccompMarkerRangeArray)
        for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
            TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
            if (s->SubStyle() == style)
                continue;
            // The style sizes the symbol: its own bounds follow at once.
            s->SetSubStyle(style);
            s->Update(false);
            s->CalcInfo.Bounds_Self.Black = s->BlackBox();
            s->CalcInfo.Bounds_Self.Layout = s->Bounds();
        }
    FBuildStatus.bAccompMarkerRanges = true;
}

bool TVyx4SimpleBuffer::Basic_IsAccompMarker_Start(int32_t AIndex) const
{
    const auto *m = Symbol_As<TVyx4SymbolAccompMarker>(Basic_GetSymbol(AIndex));
    return m && m->IsStart();
}

bool TVyx4SimpleBuffer::Basic_IsAccompMarker_End(int32_t AIndex) const
{
    const auto *m = Symbol_As<TVyx4SymbolAccompMarker>(Basic_GetSymbol(AIndex));
    return m && m->IsEnd();
}

// ---------------------------------------------------------------------------------
// Braces

bool TVyx4SimpleBuffer::GetBracePosY_ForAutoPlacement(int32_t ALineIndex, TVyx4AttachBraceStyle ABraceStyle,
                                                      float &ABraceBottomPos, float &ABraceTopPos) const
{
    ABraceBottomPos = 0.0f;
    ABraceTopPos = 0.0f;
    const TrecVyx4LineInfoItem *line = Line_GetLineInfoItemPtr(ALineIndex);
    if (!line)
        return false;
    ABraceTopPos = line->GetBarlineTop();
    ABraceBottomPos = line->GetBarlineBottom();
    // A square bracket's hooks stand out beyond the barlines.
    if (TVyx4SymbolAttachBrace::StyleIsZhiKuoHao(ABraceStyle)) {
        const float gap = TVyx4SymbolAttachBrace::GetGapBetweenBarlineAndTop();
        ABraceTopPos -= gap;
        ABraceBottomPos += gap;
    }
    return true;
}

bool TVyx4SimpleBuffer::GetBracePosInfo_ForAutoPlacement_FromLineRange(const TQvRange &ALineRange,
                                                                       int32_t APartCount_ForExtraLine,
                                                                       TrecVyx4BracePosInfo &APosInfo,
                                                                       TVyx4AttachBraceStyle ABraceStyle) const
{
    APosInfo.SetToDefault();
    const TQvRange range = Line_RemoveEmptyLine(ALineRange);
    if (!Line_CheckIndex(range) || range.Length <= 1 || range.Length <= APartCount_ForExtraLine ||
        !IsSamePage(range))
        return false;
    const TVyx4Symbol *first = Basic_GetSymbol(Line_GetFirstBasicIndex(range.StartIndex));
    if (!first)
        return false;
    const TGPSizeF digit = GetNormalDigitSize();
    APosInfo.FirstBasicIndex = Line_GetFirstBasicIndex(range.StartIndex);
    APosInfo.OffsetCoef.X = -(LineRange_GetMaxIndent(range) / digit.Width + 1.7f);

    float top = 0.0f, bottom = 0.0f, unused = 0.0f;
    const int32_t lastLine = range.GetEndIndex();
    if (APartCount_ForExtraLine <= 0) {
        GetBracePosY_ForAutoPlacement(range.StartIndex, ABraceStyle, unused, top);
        GetBracePosY_ForAutoPlacement(lastLine, ABraceStyle, bottom, unused);
        APosInfo.OffsetCoef.Y = (top - first->Pos().Y) / digit.Height;
        APosInfo.Top = top;
        APosInfo.Bottom = top + std::max(bottom - top, 5.0f);
        APosInfo.ExtraLineLength = 0.0f;
        return true;
    }
    // The bracket starts at the part after the first APartCount parts; a plain line runs
    // on above it to the first line's barline top.
    const std::vector<int32_t> parts = GetNonEmptyLineArrayFromLineIndexRange(range);
    if (APartCount_ForExtraLine >= int32_t(parts.size()))
        return false;
    const int32_t bracketLine = parts[size_t(APartCount_ForExtraLine)];
    float bracketTop = 0.0f;
    GetBracePosY_ForAutoPlacement(bracketLine, ABraceStyle, unused, bracketTop);
    GetBracePosY_ForAutoPlacement(lastLine, ABraceStyle, bottom, unused);
    APosInfo.Top = Line_GetBarlineTop(range.StartIndex);
    APosInfo.OffsetCoef.Y = (bracketTop - first->Pos().Y) / digit.Height;
    APosInfo.Bottom = APosInfo.Top + std::max(bottom - APosInfo.Top, 5.0f);
    APosInfo.ExtraLineLength = bracketTop - APosInfo.Top;
    return true;
}

bool TVyx4SimpleBuffer::GetBracePosInfo_FromBrace(int32_t ABraceAttachIndex, TrecVyx4BracePosInfo &APosInfo_Now,
                                                  TrecVyx4BracePosInfo &APosInfo_ForAutoPlacement) const
{
    APosInfo_Now.SetToDefault();
    APosInfo_ForAutoPlacement.SetToDefault();
    auto *brace = Symbol_As<TVyx4SymbolAttachBrace>(Attach_GetSymbol(ABraceAttachIndex));
    if (!brace)
        return false;
    const int32_t systemIndex = System_GetSystemLineIndexFromBrace(ABraceAttachIndex);
    const TrecVyx4SystemLineInfoItem *system =
        systemIndex >= 0 && systemIndex < int32_t(SystemLineInfoArray.size()) ? &SystemLineInfoArray[size_t(systemIndex)]
                                                                              : nullptr;
    if (!system || !Line_CheckIndex(system->LineIndexRange))
        return false;
    const TGPRectF bounds = brace->BoundsWithPos();
    APosInfo_Now.ExtraLineLength = brace->ExtraLineLength();
    APosInfo_Now.Top = bounds.Y - APosInfo_Now.ExtraLineLength;
    APosInfo_Now.Bottom = bounds.GetBottom();
    APosInfo_Now.FirstBasicIndex = Attach_GetBasicIndex(ABraceAttachIndex);
    APosInfo_Now.OffsetCoef = Attach_GetOffsetCoef(ABraceAttachIndex);
    // With a plain line above, the parts it passes are the parts standing above the
    // bracket.
    int32_t partCount = 0;
    if (APosInfo_Now.ExtraLineLength != 0.0f)
        for (int32_t line : system->NonEmptyLineArray) {
            const TrecVyx4LineInfoItem *l = Line_GetLineInfoItemPtr(line);
            if (!l || l->BaselineY >= bounds.Y)
                break;
            ++partCount;
        }
    return GetBracePosInfo_ForAutoPlacement_FromLineRange(system->LineIndexRange, partCount,
                                                          APosInfo_ForAutoPlacement, brace->Style());
}
