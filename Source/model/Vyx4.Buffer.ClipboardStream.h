// The byte form of the internal clipboards, as one running copy of the program hands a
// clipboard to another. Integers are 32-bit little-endian; a string is its count of
// UTF-16 units and the units; an attachments item of the standard clipboard is a fixed
// record of 13,688 bytes whose layout other copies share, written field by field.
//
// The readers take bytes from another process and trust none of them: every count is
// checked against the bytes left before anything is allocated, enumeration bytes must be
// in range and floats finite, fixed character arrays are read to their first 0 (at most
// their usable length). A stream that fails or ends early leaves the record cleared; the
// kind of one symbol's attachments keeps the items before the first line that does not
// parse.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.Records.Clipboard.h"

#include <QByteArray>

#include <cstdint>

struct TrecVyx4SimpleBufferInternalStatus;

// The kind ids of the exchange.
enum TVyx4ClipboardKind : int32_t {
    ckStandardMode = 0,
    ckExtendMode = 1,
    ckPageMode = 2,
    ckAttachmentsOfSingleBasicSymbol = 3,
};

// The size of one attachments item of the standard clipboard in the stream.
constexpr int64_t Vyx4ClipboardStream_AttachmentsInfoItemSize = 13688;

QByteArray ClipBoardData_ToMemeoryStream(const TrecVyx4ClipBoardData_StandardMode &AData);
QByteArray ClipBoardData_ToMemeoryStream(const TrecVyx4ClipBoardData_ExtendMode &AData);
QByteArray ClipBoardData_ToMemeoryStream(const TrecVyx4ClipBoardData_PageMode &AData);
QByteArray ClipBoardData_ToMemeoryStream(const TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AData);

// Each clears AData first; false (and AData cleared) when the bytes are not a whole
// record. A null AData pointer with any size reads as nothing.
bool ClipBoardData_FromMemeoryStream(const char *ABytes, int64_t ASize, TrecVyx4ClipBoardData_StandardMode &AData);
bool ClipBoardData_FromMemeoryStream(const char *ABytes, int64_t ASize, TrecVyx4ClipBoardData_ExtendMode &AData);
bool ClipBoardData_FromMemeoryStream(const char *ABytes, int64_t ASize, TrecVyx4ClipBoardData_PageMode &AData);
// True when every line parsed; the items before a line that does not parse are kept.
bool ClipBoardData_FromMemeoryStream(const char *ABytes, int64_t ASize,
                                     TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AData);

// The clipboard of that kind id in the status record; false (AStream empty) for an id
// outside 0 .. 3.
bool ClipBoardData_ToMemeoryStream(const TrecVyx4SimpleBufferInternalStatus &AStatus, int32_t AKind,
                                   QByteArray &AStream);
// Replaces the clipboard of that kind id; an id outside 0 .. 3 changes nothing and gives
// false.
bool ClipBoardData_FromMemeoryStream(TrecVyx4SimpleBufferInternalStatus &AStatus, int32_t AKind,
                                     const char *ABytes, int64_t ASize);
