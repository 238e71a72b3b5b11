// The score model's records of the rules check: the kinds of finding and one record per
// kind, with the text and score the health checkup report gives it.
#pragma once

#include <cstdint>

#include <QString>

#include "core/MyUtils.Range.h"

enum TVyx4RulesCheckResult_ErrorID : uint8_t {
    rcreNone,
    rcreTitleBlock_SongNameScatterAlign,
    rcreTitleBlock_KeyAndMeters,
    rcreTitleBlock_Tempo,
    rcreMeasureDVSum,
    rcreLyricLocate,
    rcreLyricOverlap,
    rcreLyircVerseTooSmall,
    rcreOutOfPageLayout_AttachSymbol,
    rcreOutOfPageLayout_PageSymbol,
    rcreBarline,
    rcreArc,
    rcreBracePos,
    rcreInterval,
    rcreSystemAlign,
    rcreLine,
    rcreAttachSymbolFullOverlay,
    rcreMeterChange,
    rcreTooFar,
    rcreFangZi,
    rcreAccompMarker,
    rcrePitchAccidental,
};

struct TrecVyx4RulesCheckItem_LyricVerseSize
{
    int32_t VerseCount = 0;
    int32_t LyricCount = 0;
};

// Two verses of one verse number that cover the same notes, and the notes they share.
struct TrecVyx4RulesCheckItem_LyricOverlap
{
    int32_t VerseIndex1 = -1;
    int32_t VerseIndex2 = -1;
    TQvRange BasicIndexRange = TQvRange::Invalid();
};

// Cause 0: a repeat start closing its line; 1: two barlines in a row; 2: an advance
// width too narrow to read.
struct TrecVyx4RulesCheckItem_Barline
{
    int32_t SymbolIndex = -1;
    int32_t Cause = 0;
};

struct TrecVyx4RulesCheckItem_Arc
{
    int32_t SymbolIndex = -1;
    int32_t Cause = 0;
};

// Cause 0: a system brace away from where automatic placement puts it (Extra, mm);
// 1: a square bracket drawn by an extend line.
struct TrecVyx4RulesCheckItem_Brace
{
    int32_t SymbolIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;

    int32_t GetScore() const;
    QString GetDescription() const;
};

struct TrecVyx4RulesCheckItem_TooFar
{
    int32_t SymbolIndex = -1;
    float Extra = 0.0f; // mm from the anchor's position point
    int32_t Cause = 0;

    int32_t GetScore() const;
};

// Cause 0: a leap of Extra semitones beyond an octave; 1: a rest with right lines.
struct TrecVyx4RulesCheckItem_Note
{
    int32_t SymbolIndex = -1;
    int32_t Extra = 0;
    int32_t Cause = 0;

    int32_t GetScore() const;
    QString GetDescription() const;
};

struct TrecVyx4RulesCheckItem_SystemAlign
{
    int32_t SystemLineIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;
};

// Cause: 1 no closing barline, + 2 not justified, + 4 a locked advance width.
struct TrecVyx4RulesCheckItem_Line
{
    int32_t LineIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;

    int32_t GetScore() const;
    QString GetDescription() const;
};

// Extra: the highest minus the lowest top of the line's voltas (mm).
struct TrecVyx4RulesCheckItem_FangZi
{
    int32_t LineIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;

    int32_t GetScore() const;
};

// Extra: the largest overhang past the layout rectangle (mm).
struct TrecVyx4RulesCheckItem_OutOfPageLayout
{
    int32_t SymbolIndex = -1;
    float Extra = 0.0f;

    int32_t GetScore() const;
};

struct TrecVyx4RulesCheckItem_AttachSymbolFullOverlay
{
    int32_t AttachIndex1 = -1;
    int32_t AttachIndex2 = -1;
};

struct TrecVyx4RulesCheckItem_MeterChange
{
    int32_t SystemMeasureIndex = -1;
    int32_t Cause = 0;
};

struct TrecVyx4RulesCheckItem_AccompMarker
{
    int32_t SymbolIndex = -1;
};

struct TrecVyx4RulesCheckItem_PitchAccidental
{
    int32_t SymbolIndex = -1;
};
