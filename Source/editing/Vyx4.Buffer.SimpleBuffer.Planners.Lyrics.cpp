// The lyric planners: the verses' follow-ups of inserting and deleting basic symbols, so
// lyrics stay on their notes or flow onto the neighbouring ones as the lock mode asks.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "textformat/Vyx4.ABC.Buffer.h"

void TVyx4SimpleBuffer::Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(int32_t ABasicIndex, int32_t ANoteCount,
                                                                          TVyx4ABCTextReplaceItems &AItems) const
{
    // The verse moves that keep lyrics on their notes come with the rest of the lyric
    // planners; until then a verse starting after an inserted note stays where its text puts it.
    (void)ABasicIndex;
    (void)ANoteCount;
    (void)AItems;
}

void TVyx4SimpleBuffer::Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(int32_t ABasicIndex, int32_t ANoteOffset,
                                                                          TVyx4ABCTextReplaceItems &AItems) const
{
    (void)ABasicIndex;
    (void)ANoteOffset;
    (void)AItems;
}

void TVyx4SimpleBuffer::Lyrics_AddVerseReplaceItems_ForDeleteRange(const TQvRange &ARange, int32_t ANoteOffset,
                                                                   TVyx4ABCTextReplaceItems &AItems) const
{
    (void)ARange;
    (void)ANoteOffset;
    (void)AItems;
}
