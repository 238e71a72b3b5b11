/*
 * Keeps a small usage record in memory, stores it as 16 bytes and turns it into a score and a
 * level. Loading first starts a fresh record and then overlays the file, so a missing or unusable
 * file leaves valid values. The counters saturate, the score weighs them against the time the
 * program was not running, and the level and its text derive from the score. The log file routines
 * handle a separate marker file that has no link with the record.
 */
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"

#include "core/KvByteRecord.h"
#include "core/KvNumberText.h"
#include "platform/shell/FileTimes.h"
#include "platform/shell/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

// Brings a 64-bit sum back to 32 bits by stopping at the ends: a counter at 2147483647 plus 1
// stays 2147483647 instead of turning negative.
int32_t Saturate(int64_t AValue)
{
    return int32_t(std::clamp<int64_t>(AValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

QByteArray TrecVyx4UsageInfo::ToBytes() const
{
    KvByteWriter w(RecordSize);
    w.PutF64(0, FirstStartTime);
    w.PutI32(8, RunMinutes);
    w.PutI32(12, NoteCount);
    return w.Bytes();
}

bool TrecVyx4UsageInfo::FromBytes(const QByteArray &ABytes, TDateTime ANow)
{
    if (ABytes.size() != RecordSize)
        return false;
    const KvByteReader r(ABytes);
    // Fields are repaired one by one in a local copy, so one bad field does not cost the other
    // two.
    TrecVyx4UsageInfo v;
    if (!r.GetF64(0, v.FirstStartTime) || !plat::shell::DateTime_ToQDateTime(v.FirstStartTime).isValid())
        v.FirstStartTime = ANow;
    if (!r.GetI32(8, v.RunMinutes) || v.RunMinutes < 0)
        v.RunMinutes = 0;
    if (!r.GetI32(12, v.NoteCount) || v.NoteCount < 0)
        v.NoteCount = 0;
    *this = v;
    return true;
}

TrecVyx4UsageInfo &UsageInfo()
{
    static TrecVyx4UsageInfo info;
    return info;
}

QString UsageInfo_FileName()
{
    return ProgramFolder() + QStringLiteral("VyxUsageInfo.cfg");
}

void UsageInfo_Initialize()
{
    UsageInfo_Initialize(plat::shell::DateTime_Now());
}

void UsageInfo_Initialize(TDateTime ANow)
{
    UsageInfo() = TrecVyx4UsageInfo{ANow, 0, 0};
}

void UsageInfo_LoadFromFile()
{
    const TDateTime now = plat::shell::DateTime_Now();
    UsageInfo_Initialize(now);
    QFile file(UsageInfo_FileName());
    // Anything but the 16 bytes starts a new record; a larger file is never read whole.
    if (!file.exists() || file.size() != TrecVyx4UsageInfo::RecordSize || !file.open(QIODevice::ReadOnly))
        return;
    // Asks for one byte more than a record: if the file grew after the size test, 17 bytes arrive
    // and FromBytes refuses them, leaving the fresh record.
    UsageInfo().FromBytes(file.read(TrecVyx4UsageInfo::RecordSize + 1), now);
}

bool UsageInfo_SaveToFile()
{
    return UsageInfo_SaveToFile(UsageInfo(), UsageInfo_FileName());
}

bool UsageInfo_SaveToFile(const TrecVyx4UsageInfo &AInfo, const QString &AFileName)
{
    return plat::shell::SaveFileAtomically(AFileName, AInfo.ToBytes());
}

void UsageInfo_IncTimerCount()
{
    UsageInfo().RunMinutes = Saturate(int64_t(UsageInfo().RunMinutes) + 1);
}

void UsageInfo_IncNoteCount()
{
    UsageInfo().NoteCount = Saturate(int64_t(UsageInfo().NoteCount) + 1);
}

int32_t UsageInfo_GetScore()
{
    return UsageInfo_GetScore(UsageInfo(), plat::shell::DateTime_Now());
}

int32_t UsageInfo_GetScore(const TrecVyx4UsageInfo &AInfo, TDateTime ANow)
{
    // The absolute value keeps the distance positive when the clock stands before the first start.
    const double days = std::fabs(ANow - AInfo.FirstStartTime);
    // Minutes since the first start in which the program did not run. Ten days are 14400 minutes;
    // with 400 run minutes 14000 are idle and cost 700 points, so 1300 notes give 400 + 1300 - 700
    // = 1000, level 2.
    const double idle = std::max(0.0, days * 24.0 * 60.0 - double(AInfo.RunMinutes));
    // Each term rounds half to even; the sum is kept inside 32 bits.
    const int64_t score = DelphiRound(double(AInfo.RunMinutes)) + DelphiRound(double(AInfo.NoteCount))
                          - DelphiRound(0.05 * idle);
    return Saturate(score);
}

int32_t UsageInfo_GetLevel()
{
    return UsageInfo_GetLevel(UsageInfo_GetScore());
}

int32_t UsageInfo_GetLevel(int32_t AScore)
{
    // Integer division cuts toward zero, so scores from -499 to 499 are all level 0, and -700 is
    // level -1.
    return AScore / 500;
}

QString UsageInfo_GetLevelText()
{
    return UsageInfo_GetLevelText(UsageInfo_GetLevel());
}

QString UsageInfo_GetLevelText(int32_t ALevel)
{
    return QStringLiteral("LV") + QString::number(ALevel);
}

QString LogFile_FileName()
{
    return ProgramFolder() + QStringLiteral("VyxLog.txt");
}

bool LogFile_Create()
{
    // An empty UTF-16 text: only the little-endian byte-order mark.
    return plat::shell::SaveFileAtomically(LogFile_FileName(), QByteArray("\xFF\xFE", 2));
}

bool LogFile_Delete()
{
    const QString name = LogFile_FileName();
    // A file that is already absent counts as success; false means it exists and could not be
    // removed.
    return !QFileInfo::exists(name) || QFile::remove(name);
}

bool LogFile_Exists()
{
    return QFileInfo::exists(LogFile_FileName());
}
