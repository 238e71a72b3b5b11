// The score model's records of its derived structure: songs, paragraphs, pages, voltas,
// braces, title blocks on pages, change events, line indicators and the document
// statistics.
#pragma once

#include <QString>

#include <cstdint>

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.Symbol.Return.h"

// ---------------------------------------------------------------------------------
// Records of the model's derived structure. Each is filled by the build step named
// beside its array in TVyx4SimpleBuffer; until that step is part of the program the
// array stays empty.

// One song: a run of basic symbols ending with a Return that starts a new section, or
// at the last symbol.
struct TrecVyx4SectionInfoItem
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    TQvRange LineIndexRange = TQvRange::Invalid();
    TQvRange SystemMeasureIndexRange = TQvRange::Invalid();
    TQvRange SystemLineIndexRange = TQvRange::Invalid();
    TrecVyx5MeterAndKeyAndTempo InitMeterAndKeyAndTempo_FromTitleBlock;

    // Every range invalid and the meter, key and tempo invalid.
    void SetToDefault();
};

struct TrecVyx4ParagraphInfoItem
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    TQvRange LineIndexRange = TQvRange::Invalid();
    TrecVyx4SymbolReturnPrivateOptions Options;
};

struct TrecVyx4PageInfoItem
{
    TQvRange LineIndexRange = TQvRange::Invalid();
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TrecVyx4CalcInfo_BoundsInfo Bounds;
};

// TrecVyx4ArcInfoItem, one arc, tie or tuplet of the voice, travels with the arc symbol.

// One volta bracket of the voice: the measures it covers, its text, and where its whole
// bracket, or its parts before and after a line end, stand.
struct TrecVyx4FangZiInfoItem
{
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    QString Text_ABC;
    bool bWrap = false;
    TQvRange BasicIndexRange_Full = TQvRange::Invalid();
    TQvRange BasicIndexRange_Left = TQvRange::Invalid();
    TQvRange BasicIndexRange_Right = TQvRange::Invalid();
    bool bFangZiStartIsAtLineStart = false;
    bool bFangZiEndIsAtLineEnd = false;
    // Another volta ends where this one starts, or starts where this one ends.
    bool bFangZiStartWithOtherFangZiEndAtThisLine = false;
    bool bFangZiEndWithOtherFangZiStartAtThisLine = false;
    // The highest point of the symbols and arcs under it on its line (never below 0).
    float ArcsTopAtLine_Full = 0.0f;
    float ArcsTopAtLine_Left = 0.0f;
    float ArcsTopAtLine_Right = 0.0f;
    int32_t AttachIndex_Full = -1;
    int32_t AttachIndex_Left = -1;
    int32_t AttachIndex_Right = -1;

    void SetToDefault() { *this = TrecVyx4FangZiInfoItem(); }
    // The left part of a wrapped volta, else the whole one.
    int32_t GetAttachIndex() const { return bWrap ? AttachIndex_Left : AttachIndex_Full; }
};

// Where a system brace stands: page Y of its top and bottom (mm), the plain line above its
// bracket (mm), the basic symbol it hangs on and its offset from it (digit sizes).
struct TrecVyx4BracePosInfo
{
    float Top = 0.0f;
    float Bottom = 0.0f;
    float ExtraLineLength = 0.0f;
    int32_t FirstBasicIndex = -1;
    TGPPointF OffsetCoef;

    void SetToDefault() { *this = TrecVyx4BracePosInfo(); }
};

// A title block of the page section with the Return (and its line) it announces its
// meter, key and tempo at.
struct TrecVyx5PageTitleBlockInfoItem_WithAttachPos
{
    int32_t PageBufferIndex = -1;
    int32_t AttachPos_BasicIndex = -1;
    int32_t AttachPos_LineIndex = -1;
    TrecVyx5MeterAndKeyAndTempo MeterAndKeyAndTempo;
};

// One meter, key, tempo, voice or transposition change of a song.
struct TrecMeterAndKeyAndTempoChangeEventItem
{
    int32_t Pos = 0;
    TrecVyx5MeterAndKeyAndTempo Value;

    void Initialize(int32_t APos, const TrecVyx5MeterAndKeyAndTempo &AValue)
    {
        Pos = APos;
        Value = AValue;
    }
};

// ---- Paragraphs, lines and pages: records (Vyx4.Buffer.SimpleBuffer.Structure.cpp)

// The indicators drawn beside a laid-out line.
struct TrecVyx4LineAuxInfo
{
    bool bIsEmpty = false;
    bool bDVError = false;
    bool bWithReturn = false;
    bool bWithIndent = false;
    bool bNoBarline = false;
    bool bWithAWLockedSymbol = false;
    bool bAllSymbolsAWLocked = false;
    bool bIsMultiParts = false;
    bool bJustify = false;
    bool bLastBarlineNoJustify = false;
};

// Document statistics.
struct TVyx4DocInfo
{
    int32_t PageCount = 0;
    int32_t LineCount = 0;
    int32_t MeasureCount = 0;
    int32_t System_PartCount = 0;
    int32_t System_LineCount = 0;
    int32_t System_MeasureCount = 0;
    int32_t SymbolCount_Basic = 0;
    int32_t SymbolCount_Attach = 0;
    int32_t SymbolCount_Page = 0;
    int32_t SymbolCount_Total = 0;
    int32_t BasicSymbolCount_Note = 0;
    int32_t BasicSymbolCount_Barline = 0;
    int32_t BasicSymbolCount_Text = 0;
    int32_t BasicSymbolCount_Meter = 0;
    int32_t BasicSymbolCount_AccompMarker = 0;
    int32_t BasicSymbolCount_Return = 0;
    int32_t AttachSymbolCount_Lyric = 0;
    int32_t AttachSymbolCount_Arc = 0;
    int32_t AttachSymbolCount_Articulation = 0;
    int32_t AttachSymbolCount_FangZi = 0;
    int32_t AttachSymbolCount_Attachments = 0;
    int32_t AttachmentsSymbolCount_Arc = 0;
    int32_t AttachmentsSymbolCount_FangZi = 0;
    int32_t AttachmentsSymbolCount_Text = 0;
    int32_t AttachmentsSymbolCount_Dynamic = 0;
    int32_t AttachmentsSymbolCount_Often = 0;
    int32_t AttachmentsSymbolCount_Lyric = 0; // extend signs count here: the record has no field of their own
    int32_t AttachmentsSymbolCount_Branch = 0;
    int32_t AttachmentsSymbolCount_Brace = 0;
    int32_t PageSymbolCount_Memo = 0;
    int32_t PageSymbolCount_TitleBlock = 0;
};
