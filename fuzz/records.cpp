// Fuzz target for the program's raw record readers: the options file, the usage file,
// strings in memory streams (which may come from another running copy) and the frames
// between running copies.
//
// Input: byte 0 picks the reader, the rest is the bytes it reads. Checks: nothing
// crashes; an options record is refused whole or read back holding only valid values, so
// that writing and reading it again changes nothing; string reads stay inside their buffer.
#include "core/MyUtils.VCL.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "platform/shell/InstanceChannel.h"
#include "platform/shell/ProgramFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool cond, const char *what)
{
    if (!cond) {
        std::fprintf(stderr, "records fuzz check failed: %s\n", what);
        std::abort();
    }
}

void Options(const QByteArray &ABytes)
{
    constexpr int size = TrecVyx4ApplicationOptions::RecordSize;
    // A whole record, or the default record with bytes changed: three input bytes each,
    // the offset (little-endian) and the new byte, so that single fields are tried too.
    QByteArray record;
    if (ABytes.size() >= size) {
        record = ABytes.left(size);
    } else {
        TrecVyx4ApplicationOptions defaults;
        defaults.SetToDefault(true);
        record = defaults.ToBytes();
        for (qsizetype i = 0; i + 2 < ABytes.size(); i += 3)
            record[(uint8_t(ABytes[i]) | uint8_t(ABytes[i + 1]) << 8) % size] = ABytes[i + 2];
    }
    TrecVyx4ApplicationOptions o;
    // A record with a field out of its range is refused whole and changes nothing.
    if (!o.FromBytes(record)) {
        TrecVyx4ApplicationOptions fresh;
        Check(o.ToBytes() == fresh.ToBytes(), "a refused record changes nothing");
        return;
    }
    Check(o.General.ViewScaleLevelWhenStartup <= vslPercent500, "zoom level");
    Check(o.System.DefaultBraceStyle <= absHuaKuoHao3_Hide, "brace style");
    Check(o.Page.BkImage.BkGndImageDrawPos <= bbdtTitle, "image position");
    Check(o.Page.SignMarker.DrawPos <= ssdpLefBottom, "signature position");
    Check(o.Page.BkImage.Transparency >= 0.0f && o.Page.BkImage.Transparency <= 1.0f, "transparency");
    Check(o.Page.Color.HighlightedMode_ColorGroupIndex >= 0 && o.Page.Color.HighlightedMode_ColorGroupIndex < 4,
          "colour group");
    for (auto m : o.OperationHintShowModeArray)
        Check(m <= ohosmNever, "hint show mode");
    const QByteArray written = o.ToBytes();
    TrecVyx4ApplicationOptions again;
    Check(again.FromBytes(written), "written record is read");
    Check(again.ToBytes() == written, "written record reads back unchanged");
    Check(!o.FromBytes(ABytes.left(TrecVyx4ApplicationOptions::RecordSize - 1)), "short record refused");
}

void Usage(const QByteArray &ABytes)
{
    TrecVyx4UsageInfo u;
    const bool ok = u.FromBytes(ABytes, 45000.0);
    Check(ok == (ABytes.size() == TrecVyx4UsageInfo::RecordSize), "only 16 bytes are a usage record");
    Check(std::isfinite(u.FirstStartTime) && u.RunMinutes >= 0 && u.NoteCount >= 0, "usage values");
    (void)UsageInfo_GetScore(u, 45000.0);
}

void Strings(const QByteArray &ABytes)
{
    const uint8_t *begin = reinterpret_cast<const uint8_t *>(ABytes.constData());
    const uint8_t *end = begin + ABytes.size();
    const uint8_t *p = begin;
    QString s;
    while (TQvMyUtilsVCL::MemoryStream_ReadString(p, end, s))
        Check(p >= begin && p <= end, "string read stays inside its buffer");
    TMemoryStream m;
    m.LoadFromBytes(ABytes);
    while (TQvMyUtilsVCL::MemoryStream_ReadString(m, s))
        Check(m.Position() <= m.Size(), "stream position stays inside");
}

void Frames(const QByteArray &ABytes)
{
    QByteArray buffer = ABytes;
    for (;;) {
        uint32_t kind = 0;
        QByteArray data;
        const qsizetype used = plat::shell::InstanceChannel::ParseFrame(buffer, 3, kind, data);
        if (used <= 0)
            break;
        Check(used <= buffer.size() && kind <= 3 && data.size() == used - 12, "frame inside the buffer");
        buffer.remove(0, used);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Defaults name files in the program folder; keep them out of the user's home.
    plat::shell::ProgramFolder_Set(QStringLiteral("/tmp/kelvora-fuzz-records/"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    switch (Data[0] % 4) {
    case 0: Options(bytes); break;
    case 1: Usage(bytes); break;
    case 2: Strings(bytes); break;
    default: Frames(bytes); break;
    }
    return 0;
}
