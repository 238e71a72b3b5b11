// The usage record "VyxUsageInfo.cfg" (first start, running minutes, notes entered: the
// start page shows them with a score and a level) and the marker "VyxLog.txt", which
// exists while the program runs so that the next start can tell an abnormal end.
#pragma once

#include "platform/shell/DateTime.h"

#include <QString>

#include <cstdint>

struct TrecVyx4UsageInfo
{
    static constexpr int RecordSize = 16;

    TDateTime FirstStartTime = 0.0;
    int32_t RunMinutes = 0;
    int32_t NoteCount = 0;

    // The 16 bytes of the file: the date-time as a double at 0, the two counters at 8 and 12.
    QByteArray ToBytes() const;
    // False (the record unchanged) for any other size. A first start that is no usable
    // date becomes ANow; negative counters become 0.
    bool FromBytes(const QByteArray &ABytes, TDateTime ANow);
};

// The process-wide record.
TrecVyx4UsageInfo &UsageInfo();

QString UsageInfo_FileName(); // program folder + "VyxUsageInfo.cfg"

void UsageInfo_Initialize();
void UsageInfo_Initialize(TDateTime ANow);
void UsageInfo_LoadFromFile();
// Saves the process-wide record (GUI thread).
bool UsageInfo_SaveToFile();
// Saves a copy to a file named beforehand: what a worker thread may call.
bool UsageInfo_SaveToFile(const TrecVyx4UsageInfo &AInfo, const QString &AFileName);
void UsageInfo_IncTimerCount();
void UsageInfo_IncNoteCount();

int32_t UsageInfo_GetScore();
int32_t UsageInfo_GetScore(const TrecVyx4UsageInfo &AInfo, TDateTime ANow);
int32_t UsageInfo_GetLevel();
int32_t UsageInfo_GetLevel(int32_t AScore);
QString UsageInfo_GetLevelText();
QString UsageInfo_GetLevelText(int32_t ALevel);

QString LogFile_FileName(); // program folder + "VyxLog.txt"
bool LogFile_Create();
bool LogFile_Delete();
bool LogFile_Exists();
