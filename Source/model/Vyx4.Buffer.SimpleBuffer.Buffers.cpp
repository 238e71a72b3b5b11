// The score model's three symbol buffers: filling them while the model builds, the
// registration of an attached symbol with its basic symbol, and the queries the rest of
// the program asks of them. No query raises: a bad index gives -1, 0, false, nullptr or
// an invalid value.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/KvHeapTuning.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolAccompMarker.h"
#include "notation/Vyx4.ABC.SymbolBarline.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"
#include "notation/Vyx4.ABC.SymbolNote.Create.h"
#include "notation/Vyx4.ABC.SymbolReturn.h"
#include "notation/Vyx4.ABC.SymbolText.Create.h"

#include <algorithm>
#include <iterator>

// ---------------------------------------------------------------------------------
// Symbols from parse records. Each kind joins with one line at its marked place: its
// creator, which returns nullptr for parse information it refuses.

namespace {

using TBasicSymbolCreator = TVyx4SymbolPtr (*)(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord);

TVyx4SymbolPtr CreateNote(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord)
{
    return ABC_CreateSymbolNote(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Note>(ARecord));
}

// A kind whose reader makes its own typed record and symbol.
template <class TRecord, auto ACreate>
TVyx4SymbolPtr CreateKind(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord)
{
    // The creator is a template value, so each kind gives a plain function with the one signature
    // the switch below needs, and no table of wrappers has to be written by hand.
    return ACreate(ABC_ParseInfoCast<TRecord>(ARecord));
}

// One switch answers two questions: which creator to call, and, through
// SimpleBuffer_VoiceKindIsBuilt, whether a kind has one. A new kind added here is known to both at
// once.
TBasicSymbolCreator BasicSymbolCreator(TVyx4ABCParseInfoType AType)
{
    switch (AType) {
    case pitNote: return CreateNote;
    case pitBarline: return CreateKind<TrecVyx4ABCParseInfo_Barline, ABC_CreateSymbolBarline>;
    case pitAccompMarker: return CreateKind<TrecVyx4ABCParseInfo_AccompMarker, ABC_CreateSymbolAccompMarker>;
    case pitReturn: return CreateKind<TrecVyx4ABCParseInfo_Return, ABC_CreateSymbolReturn>;
    case pitMeter: return CreateKind<TrecVyx4ABCParseInfo_Meter, ABC_CreateSymbolMeter>;
    case pitText: return CreateKind<TrecVyx4ABCParseInfo_Text, ABC_CreateSymbolText>;
    default: return nullptr;
    }
}

using TPageSymbolCreator = TVyx4SymbolPtr (*)(const TrecVyx4SectionItem_Page &AItem);

TVyx4SymbolPtr CreateMemo(const TrecVyx4SectionItem_Page &AItem) { return SymbolMemo_Create(AItem.Memo); }
TVyx4SymbolPtr CreatePageTitleBlock(const TrecVyx4SectionItem_Page &AItem)
{
    return SymbolTitleBlock_Create(AItem.TitleBlock);
}

TPageSymbolCreator PageSymbolCreator(TVyx4SectionPageItemType AType)
{
    switch (AType) {
    case spitMemo: return CreateMemo;
    case spitTitleBlock: return CreatePageTitleBlock;
    }
    // The switch has no default, so a value outside the two kinds falls through to here and counts
    // as a kind without a creator.
    return nullptr;
}

} // namespace

// True says only that the kind has a creator. The creator may still refuse a particular record and
// give nullptr.
bool SimpleBuffer_VoiceKindIsBuilt(TVyx4ABCParseInfoType AType) { return BasicSymbolCreator(AType) != nullptr; }

TVyx4SymbolPtr SimpleBuffer_CreateBasicSymbol(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord)
{
    // The kind is read from the record's header on the next line, so a null record has to be
    // turned away first.
    if (!ARecord)
        return nullptr;
    const TBasicSymbolCreator create = BasicSymbolCreator(ARecord->Header.aType);
    return create ? create(ARecord) : nullptr;
}

bool SimpleBuffer_PageKindIsBuilt(TVyx4SectionPageItemType AType) { return PageSymbolCreator(AType) != nullptr; }

namespace {

// The six kinds of the voice line.
bool IsVoiceSymbolKind(TVyx4ABCParseInfoType AType)
{
    // Keep this list in step with BasicSymbolCreator. During filling, a listed kind without a
    // creator is skipped and the voice goes on, while an unlisted kind without one ends the basic
    // buffer.
    return AType == pitNote || AType == pitBarline || AType == pitAccompMarker || AType == pitReturn ||
           AType == pitMeter || AType == pitText;
}

// The layout bounds of an arc or a volta bracket take part only as a thin strip at the
// end that hangs on the basic symbol: the right end when the span runs back from it.
void NarrowToAnchorStrip(TGPRectF &ABounds, int32_t ASourceIndex, int32_t ASourceIndex2)
{
    // The left edge must move before the width shrinks, because GetRight depends on the width.
    // With SourceIndex 8, SourceIndex2 5 and a box at X 10 of width 30, X becomes 39.9 and the
    // strip covers 39.9 to 40. With SourceIndex2 at or after SourceIndex, X stays 10 and the strip
    // covers 10 to 10.1.
    if (ASourceIndex2 < ASourceIndex)
        ABounds.X = ABounds.GetRight() - 0.1f;
    ABounds.Width = 0.1f;
}

// The first symbol of the kind at or after AFrom (AStep +1), or at or before it (AStep
// -1); -1 when there is none.
int32_t FindKind(const std::vector<TVyx4SymbolPtr> &ABuffer, int32_t AFrom, int32_t AStep, TVyx4SymbolType AKind)
{
    const int32_t n = int32_t(ABuffer.size());
    // Only the start is clamped, and only on the side the walk comes from. With 10 symbols, a
    // backward search from 50 starts at 9 and a forward search from -3 starts at 0. A forward
    // search from 10 or a backward one from -1 does not enter the loop and gives -1, as does an
    // empty buffer.
    for (int32_t i = AStep > 0 ? std::max(AFrom, 0) : std::min(AFrom, n - 1); i >= 0 && i < n; i += AStep)
        if (ABuffer[size_t(i)]->SymbolType() == AKind)
            return i;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------
// Filling

void TVyx4SimpleBuffer::CreateAndAddBasicSymbols()
{
    const auto &records = FABCBuffer->Section_Voice.Buffer;
    // At most one symbol a record: the list is made once at its full size rather than
    // grown by doubling, which would copy it again and again and leave up to half unused.
    BasicBuffer.reserve(BasicBuffer.size() + records.size());
    // A song-only build whose song does not read the page layout gives its symbols no
    // outline: their layout boxes are measured without one, and the boxes of ink the
    // outlines would give only place the lines on the pages, which that song never reads.
    const bool bOutlines = !FLeaveOutDecorationOutlines;
    for (size_t item = 0; item < records.size(); ++item) {
        const TrecVyx4ABCParseInfo_VoiceRecord *rec = records[item].get();
        // A kind whose creator has not joined yet makes no symbol, and the voice goes on
        // after it, so that the kinds that exist can be seen whatever else a text holds.
        if (IsVoiceSymbolKind(rec->Header.aType) && !SimpleBuffer_VoiceKindIsBuilt(rec->Header.aType))
            continue;
        TVyx4SymbolPtr symbol = SimpleBuffer_CreateBasicSymbol(rec);
        // Any other kind, or a record its creator refuses, ends the basic buffer here.
        if (!symbol)
            break;
        // The branch flag and the default colour and style are set before the drawing elements are
        // made or the box is measured further down.
        symbol->bWithinAttachBranch = false;
        symbol->UpdateColorAndStyleToDefault();
        // The drawing elements are made next, by the thousand in a long score: a step the
        // heap grew by since the last symbol is marked before they are written into it.
        KvHeapTuning_AdviseHeapGrowth();
        if (bOutlines)
            symbol->Update(false);
        else {
            // The returned box is not used here. The call is made for its measuring, before the
            // update flag is cleared, and the box is asked for again when Bounds_Self is filled
            // below.
            symbol->Bounds();
            symbol->SetNeedUpdate(false);
        }
        // The plain pointer is taken before ownership moves into the buffer. The move hands over
        // the owning pointer and leaves the symbol where it is, so s can still be used for the
        // fields below.
        TVyx4Symbol *s = symbol.get();
        const int32_t index = Basic_AddItem(std::move(symbol));
        s->CalcInfo.SymbolBufferIndex.InitializeToBasic(index);
        // The symbol's own boxes are stored before anything is attached to it.
        // Attach_RegisterWithBasicSymbol later starts from Bounds_Self.Layout when it works out
        // how much room an attachment takes.
        s->CalcInfo.Bounds_Self.Black = s->BlackBox();
        s->CalcInfo.Bounds_Self.Layout = s->Bounds();
        // The index of the record is kept, not that of the symbol. The two drift apart after a
        // skipped record: if record 3 is skipped, record 4 becomes basic symbol 3.
        s->CalcInfo.SymbolABCTextInfo.InitializeForVoice(int32_t(item));
    }
}

int32_t TVyx4SimpleBuffer::Basic_AddItem(TVyx4SymbolPtr AItem)
{
    // A null symbol is refused so that none gets into the buffer here: FindKind and the loops over
    // a range use the entries without testing them.
    if (!AItem)
        return -1;
    BasicBuffer.push_back(std::move(AItem));
    return Basic_GetLast();
}

// Adds an attached symbol and ties it to the basic symbol at SourceIndex, which must already be in
// the basic buffer. SourceIndex2 is stored as given. When the item is refused, -1 comes back
// before anything has been moved out of it, so the caller still owns the symbol.
int32_t TVyx4SimpleBuffer::Attach_AddItem(TrecVyx4AttachBufferItem &&APItem)
{
    if (!Basic_CheckIndex(APItem.SourceIndex) || !APItem.Symbol)
        return -1;
    // The count before the push is the place the symbol will take. It is written into the symbol
    // now and handed to the basic symbol's group after the push.
    const int32_t index = Attach_GetCount();
    TVyx4Symbol *s = APItem.Symbol.get();
    TrecVyx4CalcInfo_WhenAsAttachSymbol &info = s->CalcInfo.InfoWhenAsAttachSymbol;
    info.SourceIndex = APItem.SourceIndex;
    info.SourceIndex2 = APItem.SourceIndex2;
    info.AttachPosxxx = APItem.AttachOffset;
    s->CalcInfo.SymbolBufferIndex.InitializeToAttach(index);
    // As for the basic symbols: a long score adds attached symbols by the thousand.
    KvHeapTuning_AdviseHeapGrowth();
    AttachBuffer.push_back(std::move(APItem.Symbol));
    // This comes after the push because the registration reads the symbol from AttachBuffer. By
    // now APItem.Symbol has been moved from, and only its indexes and offset may still be read.
    Attach_RegisterWithBasicSymbol(index, APItem);
    return index;
}

// Puts the attach index into the group of the basic symbol that fits its kind and lets that
// group's boxes grow by the room it takes. Attach_AddItem has already checked SourceIndex and
// pushed the symbol, so both buffers are read here without a check.
void TVyx4SimpleBuffer::Attach_RegisterWithBasicSymbol(int32_t AAttachIndex, const TrecVyx4AttachBufferItem &AItem)
{
    TVyx4Symbol *s = AttachBuffer[size_t(AAttachIndex)].get();
    TVyx4Symbol *basic = BasicBuffer[size_t(AItem.SourceIndex)].get();
    TrecVyx4CalcInfo_AttachmentsInfo &groups = basic->CalcInfo.AttachmentsInfo_ForWrite();
    // The kind of symbol is not looked at on this path: whatever arrives goes into the Attachments
    // group. No box is measured or joined, and Lyric_MarkNote is not called.
    if (FAddingWithoutOutline) {
        // A mark without outline (a song-only build) takes no room: it only hangs on its
        // symbol.
        groups.Attachments.AddAttachIndexToArray(AAttachIndex);
        return;
    }
    TrecVyx4CalcInfo_BoundsInfo b;
    // Both boxes are shifted by the attach offset so that they can be compared with the basic
    // symbol's own box. A box at X 2 with an offset of 5 counts as lying at X 7.
    b.Black = GPRect_Offset(s->BlackBox(), AItem.AttachOffset);
    b.Layout = GPRect_Offset(s->Bounds(), AItem.AttachOffset);

    switch (s->SymbolType()) {
    case sbstArc:
        // Only the layout box is narrowed. The black box keeps its full extent, so the ink of the
        // whole span still counts in the group.
        NarrowToAnchorStrip(b.Layout, AItem.SourceIndex, AItem.SourceIndex2);
        // The first flag leaves the horizontal extent out of the union, as the lyric case uses it.
        // An arc passes false, so its thin strip counts sideways as well.
        groups.Arcs.Bounds.MyUnion(b, false, false);
        groups.Arcs.AddAttachIndexToArray(AAttachIndex);
        break;
    case sbstLyric:
        // A lyric that does not occupy its place widens the symbol only vertically.
        groups.Lyrics.Bounds.MyUnion(b, !s->IsOcupy(), false);
        groups.Lyrics.AddAttachIndexToArray(AAttachIndex);
        Lyric_MarkNote(AItem.SourceIndex, false);
        break;
    case sbstArticulation:
        groups.Articulations.Bounds.MyUnion(b, false, false);
        groups.Articulations.AddAttachIndexToArray(AAttachIndex);
        break;
    case sbstFangZi:
        NarrowToAnchorStrip(b.Layout, AItem.SourceIndex, AItem.SourceIndex2);
        // The option decides only whether the bracket takes room. Its index joins the group either
        // way, so queries on the basic symbol find it with the option off too.
        if (ApplicationOptions().General.bFangZiAlwaysOcupy)
            groups.FangZis.Bounds.MyUnion(b, false, false);
        groups.FangZis.AddAttachIndexToArray(AAttachIndex);
        break;
    default:
        // Such a symbol still knows its SourceIndex, so Attach_GetBasicIndex works for it, but
        // Attach_GetAttachmentsArray on the basic symbol does not list it.
        if (!SymbolType_IsAttachments(s->SymbolType()))
            break; // kept in the buffer, registered nowhere
        groups.Attachments.AddAttachIndexToArray(AAttachIndex);
        // The ink box grows by the full attachment whatever sides it occupies. The sides matter
        // only for the layout box below.
        GPRect_UnionWith(groups.Attachments.Bounds.Black, b.Black, false, false);
        // The layout share reaches from the symbol's own layout box toward the
        // attachment on the sides it occupies, and only there.
        const TVyx4AttachmentsOcupyTypes ocupy = s->Ocupy();
        // No occupied side means that the attachment takes no room, and the group's layout box is
        // left as it was.
        if (ocupy != 0) {
            const TGPRectF own = basic->CalcInfo.Bounds_Self.Layout;
            // Starts from the symbol's own edges and moves only the occupied ones. With an own box
            // from (0, 0) to (10, 20) and an attachment box from (-3, -8) to (14, -2) that
            // occupies only the upper side, top becomes -8 and the rest stays, so the joined box
            // is X 0, Y -8, width 10, height 28. The overhang to the left and right is not
            // counted.
            float left = own.X, top = own.Y, right = own.GetRight(), bottom = own.GetBottom();
            if (OcupySet_Has(ocupy, atotUp))
                top = std::min(top, b.Layout.Y);
            if (OcupySet_Has(ocupy, atotDown))
                bottom = std::max(bottom, b.Layout.GetBottom());
            if (OcupySet_Has(ocupy, atotLeft))
                left = std::min(left, b.Layout.X);
            if (OcupySet_Has(ocupy, atotRight))
                right = std::max(right, b.Layout.GetRight());
            GPRect_UnionWith(groups.Attachments.Bounds.Layout, TGPRectF(left, top, right - left, bottom - top), false,
                             false);
        }
        break;
    }
}

// Makes the page symbols from the items of the page section. Unlike the voice line, a refused item
// does not end the filling, because the items after it can stand on their own.
void TVyx4SimpleBuffer::PageBuffer_CreateAll()
{
    const auto &items = FABCBuffer->Section_Page.Buffer;
    for (size_t item = 0; item < items.size(); ++item) {
        const TrecVyx4SectionItem_Page &value = items[item].Value;
        // Items of a kind without a creator yet, or that their creator refuses, are skipped.
        const TPageSymbolCreator create = PageSymbolCreator(value.Header.aType);
        TVyx4SymbolPtr symbol = create ? create(value) : nullptr;
        if (!symbol)
            continue;
        symbol->Update(false);
        // The position comes straight from the item's place on its page. A page symbol is not
        // placed through the line and page ranges that basic symbols depend on.
        symbol->SetPos(value.Header.Location.PosAtPage);
        TVyx4Symbol *s = symbol.get();
        const int32_t index = PageBuffer_AddItem(std::move(symbol));
        s->CalcInfo.SymbolBufferIndex.InitializeToPage(index);
        // The index of the item is stored because skipped items make it differ from the buffer
        // index. With items 0, 1 and 2 and item 1 refused, page symbol 1 keeps item 2, and
        // GetSectionItemPtr_Page_WithParseInfo finds its way back by that number.
        s->CalcInfo.SymbolABCTextInfo.InitializeForPage(int32_t(item));
    }
}

int32_t TVyx4SimpleBuffer::PageBuffer_AddItem(TVyx4SymbolPtr AItem)
{
    // As in the basic buffer, a null symbol is refused, since Page queries count on an index below
    // the count having a symbol behind it.
    if (!AItem)
        return -1;
    PageBuffer.push_back(std::move(AItem));
    return PageBuffer_GetLast();
}

// Only the basic symbols go. Basic indexes held elsewhere, in attached symbols and in the line,
// measure and section arrays, are plain numbers and are not touched here.
void TVyx4SimpleBuffer::Basic_Clear() { BasicBuffer.clear(); }
void TVyx4SimpleBuffer::Attach_Clear()
{
    AttachBuffer.clear();
    // The lyric data goes together with the lyrics it describes. If the built flag stayed set, the
    // underline index would pass for up to date while the buffer behind it is empty.
    FLyricNoteFlags.clear();
    FLyricUnderlineIndex.clear();
    FLyricUnderlineRun = TQvRange::Invalid();
    FLyricUnderlineIndexBuilt = false;
}
void TVyx4SimpleBuffer::PageBuffer_Clear() { PageBuffer.clear(); }

// ---------------------------------------------------------------------------------
// Lookups

TVyx4Symbol *TVyx4SimpleBuffer::PageBuffer_GetSymbol(int32_t AIndex) const
{
    return PageBuffer_CheckIndex(AIndex) ? PageBuffer[size_t(AIndex)].get() : nullptr;
}

// Turns a stored buffer index back into its symbol. The buffer goes on owning it, so the pointer
// must not be kept past a clearing of that buffer.
TVyx4Symbol *TVyx4SimpleBuffer::GetSymbolFromSymbolBufferIndex(const TrecVyx4SymbolBufferIndex &AIndex) const
{
    if (AIndex.IsInvalid())
        return nullptr;
    switch (AIndex.BufferType) {
    case sbtBasic: return Basic_GetSymbol(AIndex.BufferInex);
    case sbtAttach: return Attach_GetSymbol(AIndex.BufferInex);
    case sbtPage: return PageBuffer_GetSymbol(AIndex.BufferInex);
    }
    // Reached only for a buffer type outside the three above.
    return nullptr;
}

// An empty string stands both for a null symbol and for a kind without a caption, so a caller
// cannot tell the two apart by the result.
QString TVyx4SimpleBuffer::GetSymbolKindCaption(const TVyx4Symbol *ASymbol)
{
    if (!ASymbol)
        return QString();
    switch (ASymbol->SymbolType()) {
    case sbstNote: return QStringLiteral("音符");
    case sbstBarline: return QStringLiteral("小节线");
    case sbstMeter: return QStringLiteral("拍号");
    case sbstAccompMarker: return QStringLiteral("伴奏记号");
    case sbstText: return QStringLiteral("(标准)文字");
    case sbstReturn: return QStringLiteral("段落标记(回车)");
    case sbstArc: return QStringLiteral("弧线");
    case sbstLyric: return QStringLiteral("歌词");
    case sbstFangZi: return QStringLiteral("房子");
    case sbstArticulation: return QStringLiteral("技法");
    case sbstAttachOften: return QStringLiteral("特殊记号");
    case sbstAttachText: return QStringLiteral("特殊文字");
    case sbstAttachFangZi: return QStringLiteral("特殊房子");
    case sbstAttachArc: return QStringLiteral("特殊弧线");
    case sbstAttachDynamic: return QStringLiteral("渐强渐弱");
    case sbstAttachExtend: return QStringLiteral("扩展符号");
    case sbstAttachBranch: return QStringLiteral("临时声部");
    case sbstAttachBrace: return QStringLiteral("连谱号");
    case sbstMemo: return QStringLiteral("文本框");
    case sbstTitleBlock: return QStringLiteral("特殊标题");
    default: return QString();
    }
}

// ---------------------------------------------------------------------------------
// Basic symbols

bool TVyx4SimpleBuffer::Basic_CheckIndex(const TQvRange &ARange) const
{
    // Testing the two ends is enough, since the indexes between them lie inside the buffer as
    // well. An empty range fails, so a method that passes this check may read StartIndex at once.
    // GetEndIndex is the last index of the range, not one past it.
    return ARange.IsNonEmpty() && Basic_CheckIndex(ARange.StartIndex) && Basic_CheckIndex(ARange.GetEndIndex());
}

bool TVyx4SimpleBuffer::Basic_IsLineStart(int32_t AIndex) const
{
    const int32_t line = GetLineIndexFromBasicIndex(AIndex);
    // A line of -1 covers both a bad index and a score whose lines are not laid out yet, and it
    // must be ruled out before the array is read.
    return line >= 0 && LineInfoArray[size_t(line)].BasicIndexRange.StartIndex == AIndex;
}

bool TVyx4SimpleBuffer::Basic_IsLineEnd(int32_t AIndex) const
{
    const int32_t line = GetLineIndexFromBasicIndex(AIndex);
    return line >= 0 && LineInfoArray[size_t(line)].BasicIndexRange.GetEndIndex() == AIndex;
}

bool TVyx4SimpleBuffer::Basic_IsNote_Rest(int32_t AIndex) const
{
    const auto *note = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(AIndex));
    // False does not mean a sounding note: a barline at this index gives false too.
    return note && note->IsRest();
}

bool TVyx4SimpleBuffer::Basic_IsChord(int32_t AIndex) const
{
    const auto *note = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(AIndex));
    return note && note->IsChord();
}

bool TVyx4SimpleBuffer::Basic_IsHided(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    return s && s->Hided();
}

float TVyx4SimpleBuffer::Basic_GetAWCoef(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    return s ? s->AWCoef() : 0.0f;
}

// Hands out a writable pointer into the symbol itself, although the method is const. It lasts only
// as long as the symbol stays in the basic buffer.
TrecVyx4SymbolCalcInfo *TVyx4SimpleBuffer::Basic_GetCalcInfoPtr(int32_t AIndex) const
{
    TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    return s ? &s->CalcInfo : nullptr;
}

float TVyx4SimpleBuffer::Basic_GetArcsTop(const TQvRange &ARange) const
{
    // The search starts at 0 and only takes smaller values, so the result is never positive. Tops
    // of -3, 0 and -7 give -7, while tops of 2 and 5 give 0, the same as a bad range.
    float top = 0.0f;
    if (!Basic_CheckIndex(ARange))
        return top;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        top = std::min(top, BasicBuffer[size_t(i)]->CalcInfo.GetArcsTop());
    return top;
}

float TVyx4SimpleBuffer::GetBeatPos(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    return s ? s->CalcInfo.DV.DVSumWithinMeasure_Before : 0.0f;
}

void TVyx4SimpleBuffer::Basic_UpdateSymbols(bool bForce)
{
    for (const TVyx4SymbolPtr &p : BasicBuffer)
        p->Update(bForce);
}

void TVyx4SimpleBuffer::Basic_OffsetSymbols(const TQvRange &ARange, const TGPPointF &AOffset)
{
    // A range with either end outside the buffer moves nothing, rather than the part that exists.
    if (!Basic_CheckIndex(ARange))
        return;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
        // The offset is added to the present position, so repeated calls add up.
        s->SetPos(GPPoint_Add(s->Pos(), AOffset));
    }
}

void TVyx4SimpleBuffer::Basic_OffsetYSymbols(int32_t ALineIndex, float ADY)
{
    // The line array is indexed directly below, so the line has to be tested here.
    // Basic_OffsetSymbols then tests the range it holds.
    if (ALineIndex < 0 || ALineIndex >= GetLinesCount())
        return;
    Basic_OffsetSymbols(LineInfoArray[size_t(ALineIndex)].BasicIndexRange, TGPPointF(0.0f, ADY));
}

namespace {

TrecVyx4RectAtPage RectAtPage(int32_t APageIndex, TVyx4Symbol *ASymbol)
{
    // Stays as constructed when there is no page or no symbol. The page is tested as well because
    // a symbol exists before layout has given it one.
    TrecVyx4RectAtPage r;
    if (APageIndex >= 0 && ASymbol)
        r.Initialize(APageIndex, ASymbol->BoundsWithPos());
    return r;
}

} // namespace

TrecVyx4RectAtPage TVyx4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage(int32_t AIndex) const
{
    return RectAtPage(GetPageIndexFromBasicIndex(AIndex), Basic_GetSymbol(AIndex));
}

TrecVyx4RectAtPage TVyx4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage_Range(const TQvRange &ARange) const
{
    TrecVyx4RectAtPage r;
    if (!Basic_CheckIndex(ARange))
        return r;
    const int32_t page = GetPageIndexFromBasicIndex(ARange.StartIndex);
    // Comparing the pages of the two ends is enough: lines and pages run in ascending order, so
    // the symbols between them share that page. A range across a page break has no single
    // rectangle and gives r as constructed.
    if (page < 0 || page != GetPageIndexFromBasicIndex(ARange.GetEndIndex()))
        return r;
    TGPRectF box(0.0f, 0.0f, 0.0f, 0.0f);
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        GPRect_UnionWith(box, BasicBuffer[size_t(i)]->BoundsWithPos(), false, false);
    r.Initialize(page, box);
    return r;
}

plat::TRect TVyx4SimpleBuffer::GetSymbolRect_Screen(TVyx4Symbol *ASymbol) const
{
    plat::TRect r;
    if (!ASymbol || !ScorePanel)
        return r;
    // The page of a symbol comes with layout; a symbol on no page has no screen place.
    int32_t page = -1;
    // Each buffer has its own way to a page: a basic symbol by its line, an attached one by the
    // basic symbol it hangs on, and a page symbol by the place written in its item.
    const TrecVyx4SymbolBufferIndex &index = ASymbol->CalcInfo.SymbolBufferIndex;
    if (index.IsBasic())
        page = GetPageIndexFromBasicIndex(index.BufferInex);
    else if (index.IsAttach())
        page = GetPageIndexFromBasicIndex(Attach_GetBasicIndex(index.BufferInex));
    else if (index.IsPage())
        page = PageBuffer_GetPageIndex(index.BufferInex);
    if (page < 0)
        return r;
    const TGPRectF box = ASymbol->BoundsWithPos();
    // Both corners go through the panel, so the size on the screen follows from the panel's own
    // mapping and needs no scaling here.
    const plat::TPoint a = ScorePanel->PagePosToScreenPos(TrecVyx4PagePos::Create(page, TGPPointF(box.X, box.Y)));
    const plat::TPoint b =
        ScorePanel->PagePosToScreenPos(TrecVyx4PagePos::Create(page, TGPPointF(box.GetRight(), box.GetBottom())));
    r.Left = a.X;
    r.Top = a.Y;
    r.Right = b.X;
    r.Bottom = b.Y;
    return r;
}

int32_t TVyx4SimpleBuffer::Basic_FindFirstNote(const TQvRange &ARange) const
{
    if (!Basic_CheckIndex(ARange))
        return -1;
    // Searched within the range only: a range without notes (a measure or a line of
    // barlines) must not cost a walk to the end of the score.
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (BasicBuffer[size_t(i)]->SymbolType() == sbstNote)
            return i;
    return -1;
}

// AFrom itself is part of the search. To go on from a note already found, pass its index plus 1,
// or minus 1 when going back, as Basic_FindNote does.
int32_t TVyx4SimpleBuffer::Basic_FindNextNote(int32_t AFrom) const { return FindKind(BasicBuffer, AFrom, +1, sbstNote); }
int32_t TVyx4SimpleBuffer::Basic_FindPrevNote(int32_t AFrom) const { return FindKind(BasicBuffer, AFrom, -1, sbstNote); }

int32_t TVyx4SimpleBuffer::Basic_FindNextBarline(int32_t AFrom) const
{
    return FindKind(BasicBuffer, AFrom, +1, sbstBarline);
}

int32_t TVyx4SimpleBuffer::Basic_FindPrevBarline(int32_t AFrom) const
{
    return FindKind(BasicBuffer, AFrom, -1, sbstBarline);
}

// Counts notes from AFrom and passes over other symbols. An offset of 0 is the first note at or
// after AFrom, and -1 is the second note at or before it. With notes at 2, 5 and 9, (3, 1) finds 5
// and then 9, (6, -1) finds 5 and then 2, and (6, -2) runs out and gives -1.
int32_t TVyx4SimpleBuffer::Basic_FindNote(int32_t AFrom, int32_t ANoteOffset) const
{
    const bool forward = ANoteOffset >= 0;
    int32_t i = forward ? Basic_FindNextNote(AFrom) : Basic_FindPrevNote(AFrom);
    // The count is 64 bits wide because the lowest 32-bit offset has no positive counterpart. The
    // test on i ends the walk once the notes run out; without it, a forward search would go on
    // from -1 + 1 and start again at the first symbol.
    for (int64_t n = forward ? int64_t(ANoteOffset) : -int64_t(ANoteOffset); n > 0 && i >= 0; --n)
        i = forward ? Basic_FindNextNote(i + 1) : Basic_FindPrevNote(i - 1);
    return i;
}

bool TVyx4SimpleBuffer::Basic_AllIsNote(const TQvRange &ARange) const
{
    // An empty range gives false, not true, so callers may take a true result to mean at least one
    // note.
    if (!Basic_CheckIndex(ARange))
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (!Basic_IsNote(i))
            return false;
    return true;
}

// The return value says only that the range consists of notes. Whether they share a duration is
// told by ADuration: it holds the common value, or sdNone when they differ. Quarter, quarter,
// eighth gives true with sdNone.
bool TVyx4SimpleBuffer::Basic_AllIsNoteAndSameDuration(const TQvRange &ARange, TVyx4Duration &ADuration) const
{
    ADuration = sdNone;
    if (!Basic_AllIsNote(ARange))
        return false;
    ADuration = BasicBuffer[size_t(ARange.StartIndex)]->GetDuration();
    for (int32_t i = ARange.StartIndex + 1; i <= ARange.GetEndIndex(); ++i)
        if (BasicBuffer[size_t(i)]->GetDuration() != ADuration) {
            ADuration = sdNone;
            break;
        }
    return true;
}

int32_t TVyx4SimpleBuffer::Basic_FindNextNote_AtSameLine(int32_t AFrom) const
{
    const int32_t i = Basic_FindNextNote(AFrom);
    // AFrom must belong to the same line as the note found. Once lines exist, an AFrom outside the
    // buffer has line -1 and gives -1. While there are no lines, both sides are -1 and compare
    // equal, so the note found is returned.
    return i >= 0 && GetLineIndexFromBasicIndex(i) == GetLineIndexFromBasicIndex(AFrom) ? i : -1;
}

int32_t TVyx4SimpleBuffer::Basic_FindNextBarline_AtSameLine(int32_t AFrom) const
{
    const int32_t i = Basic_FindNextBarline(AFrom);
    return i >= 0 && GetLineIndexFromBasicIndex(i) == GetLineIndexFromBasicIndex(AFrom) ? i : -1;
}

int32_t TVyx4SimpleBuffer::Basic_FindPrevBarline_AtSameLine(int32_t AFrom) const
{
    const int32_t i = Basic_FindPrevBarline(AFrom);
    return i >= 0 && GetLineIndexFromBasicIndex(i) == GetLineIndexFromBasicIndex(AFrom) ? i : -1;
}

// Stricter than Basic_AllIsNoteAndSameDuration: a chord, a differing duration or an unwanted drum
// note makes it false. APitches gets one main pitch for each note, in score order. Use the outputs
// only when the result is true, since a failure halfway leaves in them what was gathered up to
// that point.
bool TVyx4SimpleBuffer::Basic_AllIsNormalSingleNoteAndSameDuraiton(const TQvRange &ARange, bool bIncludingDrum,
                                                                   TVyx4Duration &ADuration,
                                                                   TVyx4Pitches &APitches) const
{
    ADuration = sdNone;
    APitches.clear();
    if (!Basic_AllIsNote(ARange))
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        // The cast needs no null test here because Basic_AllIsNote has passed for the whole range.
        const auto *note = Symbol_As<TVyx4SymbolNote>(BasicBuffer[size_t(i)].get());
        if (note->IsChord() || (note->IsDrum() && !bIncludingDrum))
            return false;
        if (i == ARange.StartIndex)
            ADuration = note->GetDuration();
        else if (note->GetDuration() != ADuration)
            return false;
        APitches.push_back(note->GetMainNotePitch());
    }
    return true;
}

bool TVyx4SimpleBuffer::Basic_PitchesIsSame(int32_t ANoteA, int32_t ANoteB) const
{
    const auto *a = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(ANoteA));
    const auto *b = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(ANoteB));
    // Both indexes must be notes. A barline or a bad index on either side gives false, even when
    // the two indexes are equal.
    return a && b && a->PitchesIsSame(b);
}

bool TVyx4SimpleBuffer::Basic_IsWithArticulation(int32_t ABasicIndex, TVyx4Articulation AArticulation) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    TVyx4ArticulationArray own;
    s->ABCAttachmentsInfo().GetArticulationArray(own);
    if (ArticulationArray_IndexOf(own, AArticulation) >= 0)
        return true;
    // OFTEN-USED SIGN: an attached often-used sign whose type maps to the articulation
    // joins here; ATTACH TEXT: for the trill, a wavy general line of type "tr".
    return false;
}

bool TVyx4SimpleBuffer::Basic_IsWithZhenYin(int32_t ABasicIndex) const
{
    const TVyx4Symbol *symbol = Basic_GetSymbol(ABasicIndex);
    if (!symbol)
        return false;
    // The often-used signs hang in the symbol's attachments group.
    for (int32_t a : symbol->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray)
        if (const auto *often = Symbol_As<TVyx4SymbolAttachOften>(Attach_GetSymbol(a)))
            if (often->GetType() == agitoZhenYin)
                return true;
    return false;
}

bool TVyx4SimpleBuffer::Basic_IsAccompForPlay(int32_t ABasicIndex) const
{
    // The ranges lie in score order and apart: the builders ask for every note, so search.
    const auto it = std::upper_bound(AccompMarkerRangeArrayForPlay.begin(), AccompMarkerRangeArrayForPlay.end(),
                                     ABasicIndex,
                                     [](int32_t AIndex, const TQvRange &r) { return AIndex < r.StartIndex; });
    // The range before the one found is the last that starts at or before the index, and it is the
    // only one that can hold it. With ranges 4 to 7 and 12 to 15, index 9 leads back to 4 to 7,
    // which does not include it, and index 2 stops at the beginning of the array.
    return it != AccompMarkerRangeArrayForPlay.begin() && std::prev(it)->Include(ABasicIndex);
}

// True when no note comes before ANote in its accompaniment range. In a range 10 to 20 with a
// barline at 10 and notes from 11 on, note 11 gives true with AAccompEnd 20, and note 12 gives
// false. Whether ANote is a note is not tested. The first range that includes it decides, and
// AAccompEnd stays -1 on false.
bool TVyx4SimpleBuffer::Basic_IsAccompStart(int32_t ANote, int32_t &AAccompEnd) const
{
    AAccompEnd = -1;
    for (const TQvRange &r : AccompMarkerRangeArray) {
        if (!r.Include(ANote))
            continue;
        for (int32_t i = r.StartIndex; i < ANote; ++i)
            if (Basic_IsNote(i))
                return false;
        AAccompEnd = r.GetEndIndex();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------
// Attached symbols

namespace {

// Walks from the end so that the most recently added match is found first. The test is given the
// symbol's type, which lets one search serve a single kind or a whole family of kinds.
template <class TTest>
int32_t LastIndexOf(const std::vector<TVyx4SymbolPtr> &ABuffer, TTest ATest)
{
    for (int32_t i = int32_t(ABuffer.size()) - 1; i >= 0; --i)
        if (ATest(ABuffer[size_t(i)]->SymbolType()))
            return i;
    return -1;
}

} // namespace

int32_t TVyx4SimpleBuffer::Attach_GetLastLyric() const
{
    return LastIndexOf(AttachBuffer, [](TVyx4SymbolType t) { return t == sbstLyric; });
}

int32_t TVyx4SimpleBuffer::Attach_GetLastArticulation() const
{
    return LastIndexOf(AttachBuffer, [](TVyx4SymbolType t) { return t == sbstArticulation; });
}

int32_t TVyx4SimpleBuffer::Attach_GetLastAttachments() const
{
    return LastIndexOf(AttachBuffer, [](TVyx4SymbolType t) { return SymbolType_IsAttachments(t); });
}

int32_t TVyx4SimpleBuffer::Attach_GetBasicIndex(int32_t AIndex) const
{
    const TVyx4Symbol *s = Attach_GetSymbol(AIndex);
    return s ? s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex : -1;
}

int32_t TVyx4SimpleBuffer::Attach_GetBasicIndex2(int32_t AIndex) const
{
    const TVyx4Symbol *s = Attach_GetSymbol(AIndex);
    return s ? s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 : -1;
}

TVyx4Symbol *TVyx4SimpleBuffer::Attach_GetBasicSymbol(int32_t AIndex) const
{
    // Needs no check of its own: a bad attach index gives -1, which Basic_GetSymbol turns into
    // nullptr.
    return Basic_GetSymbol(Attach_GetBasicIndex(AIndex));
}

TVyx4Symbol *TVyx4SimpleBuffer::Attach_GetBasicSymbol2(int32_t AIndex) const
{
    return Basic_GetSymbol(Attach_GetBasicIndex2(AIndex));
}

// This is the offset from the basic symbol as it was stored on adding, not a place on the page.
// Attach_GetPagePos gives the latter.
TGPPointF TVyx4SimpleBuffer::Attach_GetOffset(int32_t AIndex) const
{
    const TVyx4Symbol *s = Attach_GetSymbol(AIndex);
    return s ? s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx : TGPPointF(0.0f, 0.0f);
}

TGPPointF TVyx4SimpleBuffer::Attach_GetOffsetCoef(int32_t AIndex) const
{
    if (!Attach_CheckIndex(AIndex))
        return TGPPointF(0.0f, 0.0f);
    const TGPPointF p = Attach_GetOffset(AIndex);
    return TGPPointF(Size_ToDigitCoefX(p.X), Size_ToDigitCoefY(p.Y));
}

// An attached symbol counts as lying on the page of the basic symbol at SourceIndex. An arc whose
// other end is on the next page is still given this one page.
int32_t TVyx4SimpleBuffer::Attach_GetPageIndex(int32_t AIndex) const
{
    return Attach_CheckIndex(AIndex) ? GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AIndex)) : -1;
}

TrecVyx4PagePos TVyx4SimpleBuffer::Attach_GetPagePos(int32_t AIndex) const
{
    TrecVyx4PagePos pos;
    pos.SetToInvalid();
    const int32_t page = Attach_GetPageIndex(AIndex);
    // A page of 0 or more also proves that AIndex is valid, which is why the buffer can be read
    // directly on the next line.
    if (page >= 0)
        pos.Initialize(page, AttachBuffer[size_t(AIndex)]->Pos());
    return pos;
}

TrecVyx4RectAtPage TVyx4SimpleBuffer::Attach_GetSymbolBounds_RectAtPage(int32_t AIndex) const
{
    return RectAtPage(Attach_GetPageIndex(AIndex), Attach_GetSymbol(AIndex));
}

void TVyx4SimpleBuffer::Highlight_Clear_Attach()
{
    if (TVyx4Symbol *s = Attach_GetSymbol(InternalStatus.Highlight.AttachIndex))
        s->SetHighlighted(false);
    // Reset even when the index no longer names a symbol, so that an old number cannot later point
    // at a new symbol in the same place.
    InternalStatus.Highlight.AttachIndex = -1;
}

// Lists the attach indexes registered in the groups of a basic symbol. Passing sbstNone as the
// kind switches the filter off. Symbols that Attach_RegisterWithBasicSymbol put into no group do
// not appear.
std::vector<int32_t> TVyx4SimpleBuffer::Attach_GetAttachmentsArray(int32_t ABasicIndex,
                                                                   TVyx4SymbolType AAttachType) const
{
    std::vector<int32_t> result;
    const TVyx4Symbol *basic = Basic_GetSymbol(ABasicIndex);
    if (!basic)
        return result;
    std::vector<int32_t> all;
    basic->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(all);
    for (int32_t i : all)
        if (AAttachType == sbstNone || Attach_GetSymbolType(i) == AAttachType)
            result.push_back(i);
    return result;
}

TVyx4SymbolType TVyx4SimpleBuffer::Attach_GetSymbolType(int32_t AIndex) const
{
    const TVyx4Symbol *s = Attach_GetSymbol(AIndex);
    return s ? s->SymbolType() : sbstNone;
}

// The first kind found in this order wins, not the highest index. If the buffer holds an
// articulation, a lyric, an attachment and a lyric, the last attachment is at 2 and the answer is
// 3, although a lyric already stands there. The answer can equal the count, which means adding at
// the end.
int32_t TVyx4SimpleBuffer::Attach_GetNewPosForAddAttachments() const
{
    for (int32_t last : {Attach_GetLastAttachments(), Attach_GetLastLyric(), Attach_GetLastArticulation()})
        if (last >= 0)
            return last + 1;
    return 0;
}

TrecVyx4Highlight TVyx4SimpleBuffer::GetNewHighlightForAddAttachments() const
{
    TrecVyx4Highlight h;
    // The highlight marks a place for inserting, so its index may lie one past the last attached
    // symbol and name none yet.
    h.InitializeToAttach(Attach_GetNewPosForAddAttachments());
    return h;
}

TrecVyx4Highlight TVyx4SimpleBuffer::GetNewHighlightForAddPageSymbol() const
{
    TrecVyx4Highlight h;
    h.InitializeToPage(PageBuffer_GetNewPosForAddSymbol());
    return h;
}

// ---------------------------------------------------------------------------------
// Page symbols

TVyx4SymbolType TVyx4SimpleBuffer::PageBuffer_GetSymbolType(int32_t AIndex) const
{
    const TVyx4Symbol *s = PageBuffer_GetSymbol(AIndex);
    return s ? s->SymbolType() : sbstNone;
}

// Follows a page symbol back to the parsed item it was made from. The pointer goes into the
// section's own buffer and holds only until that buffer changes.
const TrecVyx4SectiontItemWithParseInfo_Page *TVyx4SimpleBuffer::GetSectionItemPtr_Page_WithParseInfo(
    int32_t AIndex) const
{
    const TVyx4Symbol *s = PageBuffer_GetSymbol(AIndex);
    // The item index has a meaning only for a symbol that was tied to the page section, so the
    // type is tested before the index is read.
    if (!s || s->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionPage)
        return nullptr;
    const int32_t item = s->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex;
    const auto &items = FABCBuffer->Section_Page.Buffer;
    // The page symbols and the section are separate containers, so the stored number is tested
    // against the section's present size.
    if (item < 0 || item >= int32_t(items.size()))
        return nullptr;
    return &items[size_t(item)];
}

const TrecVyx4SectionItem_Page *TVyx4SimpleBuffer::GetSectionItemPtr_Page(int32_t AIndex) const
{
    const auto *item = GetSectionItemPtr_Page_WithParseInfo(AIndex);
    return item ? &item->Value : nullptr;
}

TrecVyx4RectAtPage TVyx4SimpleBuffer::Page_GetSymbolBounds_RectAtPage(int32_t AIndex) const
{
    return RectAtPage(PageBuffer_GetPageIndex(AIndex), PageBuffer_GetSymbol(AIndex));
}

int32_t TVyx4SimpleBuffer::PageBuffer_GetPageIndex(int32_t AIndex) const
{
    const auto *item = GetSectionItemPtr_Page_WithParseInfo(AIndex);
    // The page is the one written in the item, not one found by layout, so it may name a page that
    // the score does not have.
    return item ? item->Value.Header.Location.PageIndex : -1;
}

TrecVyx4PagePos TVyx4SimpleBuffer::PageBuffer_GetPageLocation(int32_t AIndex) const
{
    TrecVyx4PagePos pos;
    pos.SetToInvalid();
    if (const auto *item = GetSectionItemPtr_Page_WithParseInfo(AIndex))
        pos = item->Value.Header.Location;
    return pos;
}

std::vector<int32_t> TVyx4SimpleBuffer::PageBuffer_GetAllPageSymbolsAtPage(int32_t APageIndex) const
{
    std::vector<int32_t> result;
    // A page beyond the laid-out ones gives an empty list, even when an item names it as its page.
    if (APageIndex < 0 || APageIndex >= GetPagesCount())
        return result;
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i)
        if (PageBuffer_GetPageIndex(i) == APageIndex)
            result.push_back(i);
    return result;
}

// ---------------------------------------------------------------------------------
// Structure lookups the buffers need

int32_t TVyx4SimpleBuffer::GetLineIndexFromBasicIndex(int32_t AIndex) const
{
    if (!Basic_CheckIndex(AIndex) || LineInfoArray.empty())
        return -1;
    // Lines are ascending basic ranges: the last one starting at or before the index.
    const auto it = std::upper_bound(LineInfoArray.begin(), LineInfoArray.end(), AIndex,
                                     [](int32_t v, const TrecVyx4LineInfoItem &l) { return v < l.BasicIndexRange.StartIndex; });
    if (it == LineInfoArray.begin())
        return -1;
    // The search lands one past the wanted line, hence the minus 1. With lines starting at 0, 12
    // and 25, index 12 lands on the third line and gives 1, and index 11 lands on the second and
    // gives 0.
    return int32_t(it - LineInfoArray.begin()) - 1;
}

int32_t TVyx4SimpleBuffer::GetPageIndexFromLineIndex(int32_t ALineIndex) const
{
    if (ALineIndex < 0 || PageRangeArray.empty())
        return -1;
    // Page ranges are ascending and contiguous: the last one starting at or before the line.
    const auto it = std::upper_bound(PageRangeArray.begin(), PageRangeArray.end(), ALineIndex,
                                     [](int32_t v, const TQvRange &r) { return v < r.StartIndex; });
    if (it == PageRangeArray.begin())
        return -1;
    const int32_t p = int32_t(it - PageRangeArray.begin()) - 1;
    // A line after the end of the last page would otherwise count as lying on it, so the range is
    // tested before the page is given.
    return PageRangeArray[size_t(p)].Include(ALineIndex) ? p : -1;
}

int32_t TVyx4SimpleBuffer::GetPageIndexFromBasicIndex(int32_t AIndex) const
{
    // A failure passes through: a bad index or missing lines give line -1, which the page lookup
    // turns into page -1.
    return GetPageIndexFromLineIndex(GetLineIndexFromBasicIndex(AIndex));
}

int32_t TVyx4SimpleBuffer::GetMeasureIndexFromBasicIndex(int32_t AIndex) const
{
    if (!Basic_CheckIndex(AIndex))
        return -1;
    const auto it = std::upper_bound(MeasureInfoArray.begin(), MeasureInfoArray.end(), AIndex,
                                     [](int32_t v, const TrecVyx4MeasureInfoItem &m) { return v < m.BasicIndexRange.StartIndex; });
    // An empty measure array ends here as well, because the search then returns the beginning, so
    // it needs no test of its own.
    if (it == MeasureInfoArray.begin())
        return -1;
    const int32_t m = int32_t(it - MeasureInfoArray.begin()) - 1;
    // The measure found is only the last one that starts at or before the index. A symbol outside
    // its range, such as one after the last measure, belongs to no measure and gives -1.
    return MeasureInfoArray[size_t(m)].BasicIndexRange.Include(AIndex) ? m : -1;
}

int32_t TVyx4SimpleBuffer::GetSongIndexFromBasicIndex(int32_t AIndex) const
{
    if (!Basic_CheckIndex(AIndex))
        return -1;
    // The sections are tried one after the other, with no demand on their order. If ranges
    // overlapped, the first would win; a symbol in none of them gives -1.
    for (size_t s = 0; s < SectionInfoArray.size(); ++s)
        if (SectionInfoArray[s].BasicIndexRange.Include(AIndex))
            return int32_t(s);
    return -1;
}
