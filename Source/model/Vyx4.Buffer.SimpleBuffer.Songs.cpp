// Songs: a score text may hold several songs one after another. A song runs up to and
// including a Return whose options start a new section, or to the last basic symbol. Each
// song knows its basic, measure and line ranges and the meter, key, tempo, voice and
// transposition it starts with. The queries never raise: a bad song gives nullptr, an
// invalid range or an invalid meter, key and tempo.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "symbols/Vyx4.Symbol.Return.h"

// ---------------------------------------------------------------------------------
// Build steps

void TVyx4SimpleBuffer::SectionInfo_Update_BasicAndMeasureIndexRange()
{
    SectionInfo_Update_BasicIndexRange();
    SectionInfo_Update_MeasureIndexRange();
    FBuildStatus.bSongs = true;
}

void TVyx4SimpleBuffer::SectionInfo_Update_BasicIndexRange()
{
    SectionInfoArray.clear();
    const int32_t count = Basic_GetCount();
    int32_t start = 0;
    while (start < count) {
        int32_t last = count - 1;
        for (int32_t i = start; i < count; ++i) {
            const auto *ret = Symbol_As<TVyx4SymbolReturn>(BasicBuffer[size_t(i)].get());
            if (ret && ret->IsNewSection()) {
                last = i;
                break;
            }
        }
        TrecVyx4SectionInfoItem song;
        song.SetToDefault();
        song.BasicIndexRange = TQvRange::Create2(start, last);
        SectionInfoArray.push_back(song);
        start = last + 1;
    }
}

void TVyx4SimpleBuffer::SectionInfo_Update_MeasureIndexRange()
{
    for (TrecVyx4SectionInfoItem &song : SectionInfoArray)
        song.MeasureIndexRange = GetMeasureRangeFromBasicIndexRange(song.BasicIndexRange);
}

void TVyx4SimpleBuffer::SectionInfo_Update_LineIndexRange()
{
    // The lines of the song's first and last symbols; invalid while there are no lines.
    for (TrecVyx4SectionInfoItem &song : SectionInfoArray) {
        song.LineIndexRange = TQvRange::Invalid();
        if (!Basic_CheckIndex(song.BasicIndexRange))
            continue;
        const int32_t first = GetLineIndexFromBasicIndex(song.BasicIndexRange.StartIndex);
        const int32_t last = GetLineIndexFromBasicIndex(song.BasicIndexRange.GetEndIndex());
        if (first >= 0 && last >= first)
            song.LineIndexRange = TQvRange::Create2(first, last);
    }
}

TrecVyx5MeterAndKeyAndTempo TVyx4SimpleBuffer::SectionInfo_GetInitValue(const TrecVyx5MeterAndKeyAndTempo *ATitle)
{
    TrecVyx5MeterAndKeyAndTempo value;
    value.SetToInvalid();
    if (ATitle)
        value = *ATitle;
    value.Check();
    return value;
}

void TVyx4SimpleBuffer::SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock()
{
    // Only the first song starts from what the title block announces; every later song
    // starts from the defaults and changes them through symbols in its own text.
    const TrecVyx5MeterAndKeyAndTempo title = GetMeterAndKeyAndTempo_FromTitleBlock();
    for (size_t s = 0; s < SectionInfoArray.size(); ++s)
        SectionInfoArray[s].InitMeterAndKeyAndTempo_FromTitleBlock =
            SectionInfo_GetInitValue(s == 0 && bWithTitleBlock ? &title : nullptr);
}

// ---------------------------------------------------------------------------------
// Queries

const TrecVyx4SectionInfoItem *TVyx4SimpleBuffer::SectionInfo_GetItemPtr(int32_t ASong) const
{
    return ASong >= 0 && ASong < GetSongsCount() ? &SectionInfoArray[size_t(ASong)] : nullptr;
}

namespace {

// One range field of a song; invalid for no song.
TQvRange Songs_Range(const TrecVyx4SectionInfoItem *ASong, TQvRange TrecVyx4SectionInfoItem::*AField)
{
    return ASong ? ASong->*AField : TQvRange::Invalid();
}

} // namespace

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_BasicIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::BasicIndexRange);
}

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_MeasureIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::MeasureIndexRange);
}

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_LineIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::LineIndexRange);
}

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_SystemLineIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::SystemLineIndexRange);
}

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_SystemMeasureIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::SystemMeasureIndexRange);
}

TrecVyx5MeterAndKeyAndTempo TVyx4SimpleBuffer::SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(int32_t ASong) const
{
    if (const TrecVyx4SectionInfoItem *p = SectionInfo_GetItemPtr(ASong))
        return p->InitMeterAndKeyAndTempo_FromTitleBlock;
    TrecVyx5MeterAndKeyAndTempo none;
    none.SetToInvalid();
    return none;
}

int32_t TVyx4SimpleBuffer::SectionInfo_IndexOf_FromLineIndex(int32_t ALineIndex) const
{
    for (size_t s = 0; s < SectionInfoArray.size(); ++s)
        if (SectionInfoArray[s].LineIndexRange.IsValid() && SectionInfoArray[s].LineIndexRange.Include(ALineIndex))
            return int32_t(s);
    return -1;
}

int32_t TVyx4SimpleBuffer::SectionInfo_IndexOf_FromMeasureIndex(int32_t AMeasureIndex) const
{
    for (size_t s = 0; s < SectionInfoArray.size(); ++s)
        if (SectionInfoArray[s].MeasureIndexRange.IsValid() && SectionInfoArray[s].MeasureIndexRange.Include(AMeasureIndex))
            return int32_t(s);
    return -1;
}
