#include "platform/gp/GpFaceStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainterPath>
#include <QRawFont>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <hb.h>

#include <QtGui/private/qfontengine_ft_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qrawfont_p.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::gp {

namespace {

// The layout of a file, all numbers little-endian:
//   magic (8 bytes), format version (u32), identity (u32 length, bytes),
//   outline count G (u32), fact count F (u32),
//   G x { glyph (u32, ascending), offset (u32), length (u32), checksum (u64) },
//   F x { key (u32 length, bytes; ascending), offset (u32), length (u32), checksum (u64) },
//   checksum of everything before it (u64), then the records in the index's order, each
//   right after the one before, the last one ending the file.
// An outline record: element count n (u32), fill rule (u8), n element types (u8), n points
// (x, y as IEEE doubles). A fact's record: its value (see FaceStore_PlainValue).
constexpr char kFaceStoreMagic[8] = {'K', 'v', 'F', 'a', 'c', 'e', 's', '\n'};
constexpr quint32 kFaceStoreFormat = 1;
constexpr qsizetype kFaceStoreMaxGlyphs = 8192;
constexpr qsizetype kFaceStoreMaxBytes = 16 * 1024 * 1024;
constexpr qsizetype kFaceStoreMaxFacts = 256;
constexpr qsizetype kFaceStoreMaxIdentity = 64 * 1024;
constexpr qsizetype kFaceStoreMaxKey = 4096;
// Records, header and index of the largest file the store writes.
constexpr qsizetype kFaceStoreMaxFile = kFaceStoreMaxBytes + 4 * 1024 * 1024;
constexpr quint32 kFaceStoreMaxElements = 1u << 20;
constexpr quint64 kFaceStoreHeaderSeed = 0x6b7646616365480aull;
constexpr quint64 kFaceStoreGlyphSeed = 0x6b76476c79706800ull;
constexpr quint64 kFaceStoreFactSeed = 0x6b76466163740000ull;
// The first byte of a fact's key: its kind.
constexpr char kFaceStorePlainFact = 'p';
constexpr char kFaceStoreCheckedFact = 'c';

void FaceStore_Put32(QByteArray &AOut, quint32 AValue)
{
    char b[4];
    qToLittleEndian(AValue, b);
    AOut.append(b, 4);
}

void FaceStore_Put64(QByteArray &AOut, quint64 AValue)
{
    char b[8];
    qToLittleEndian(AValue, b);
    AOut.append(b, 8);
}

void FaceStore_PutBytes(QByteArray &AOut, const QByteArray &ABytes)
{
    FaceStore_Put32(AOut, quint32(ABytes.size()));
    AOut.append(ABytes);
}

// Reads numbers and byte strings off a file's bytes; once a read would pass the end,
// every read fails.
class FaceStore_Reader
{
public:
    FaceStore_Reader(const char *AData, qsizetype ASize) : FData(AData), FSize(ASize) {}

    bool ok() const { return FOk; }
    qsizetype at() const { return FAt; }
    const char *take(qsizetype ACount)
    {
        if (!FOk || ACount < 0 || ACount > FSize - FAt) {
            FOk = false;
            return nullptr;
        }
        const char *p = FData + FAt;
        FAt += ACount;
        return p;
    }
    quint32 u32()
    {
        const char *p = take(4);
        return p ? qFromLittleEndian<quint32>(p) : 0;
    }
    quint64 u64()
    {
        const char *p = take(8);
        return p ? qFromLittleEndian<quint64>(p) : 0;
    }
    quint8 u8()
    {
        const char *p = take(1);
        return p ? quint8(*p) : 0;
    }

private:
    const char *FData;
    qsizetype FSize;
    qsizetype FAt = 0;
    bool FOk = true;
};

struct FaceStore_Entry
{
    quint32 Offset = 0;
    quint32 Length = 0;
    quint64 Checksum = 0;
};

struct FaceStore_Index
{
    std::vector<std::pair<quint32, FaceStore_Entry>> Glyphs;   // ascending
    std::vector<std::pair<QByteArray, FaceStore_Entry>> Facts; // ascending
};

quint64 FaceStore_GlyphSeed(quint32 AGlyph) { return kFaceStoreGlyphSeed ^ AGlyph; }

// The header and index of a file, every entry within the file; AIdentity, when given,
// must be the file's.
bool FaceStore_ReadHeader(const QByteArray &AFile, const QByteArray *AIdentity, FaceStore_Index &AOut)
{
    AOut = {};
    if (AFile.size() > kFaceStoreMaxFile)
        return false;
    FaceStore_Reader r(AFile.constData(), AFile.size());
    const char *magic = r.take(sizeof(kFaceStoreMagic));
    if (!magic || std::memcmp(magic, kFaceStoreMagic, sizeof(kFaceStoreMagic)) != 0)
        return false;
    if (r.u32() != kFaceStoreFormat)
        return false;
    const quint32 identityLength = r.u32();
    if (identityLength > kFaceStoreMaxIdentity)
        return false;
    const char *identity = r.take(identityLength);
    if (!identity || (AIdentity && (AIdentity->size() != qsizetype(identityLength) ||
                                    std::memcmp(identity, AIdentity->constData(), identityLength) != 0)))
        return false;
    const quint32 glyphCount = r.u32();
    const quint32 factCount = r.u32();
    if (!r.ok() || glyphCount > kFaceStoreMaxGlyphs || factCount > kFaceStoreMaxFacts)
        return false;
    AOut.Glyphs.reserve(glyphCount);
    for (quint32 i = 0; i < glyphCount && r.ok(); ++i) {
        const quint32 glyph = r.u32();
        FaceStore_Entry e;
        e.Offset = r.u32();
        e.Length = r.u32();
        e.Checksum = r.u64();
        if (!AOut.Glyphs.empty() && glyph <= AOut.Glyphs.back().first)
            return false;
        AOut.Glyphs.emplace_back(glyph, e);
    }
    AOut.Facts.reserve(factCount);
    for (quint32 i = 0; i < factCount && r.ok(); ++i) {
        const quint32 keyLength = r.u32();
        if (keyLength == 0 || keyLength > kFaceStoreMaxKey)
            return false;
        const char *key = r.take(keyLength);
        FaceStore_Entry e;
        e.Offset = r.u32();
        e.Length = r.u32();
        e.Checksum = r.u64();
        if (!r.ok())
            return false;
        QByteArray k(key, keyLength);
        if (!AOut.Facts.empty() && !(AOut.Facts.back().first < k))
            return false;
        AOut.Facts.emplace_back(std::move(k), e);
    }
    const qsizetype headerEnd = r.at();
    const quint64 checksum = r.u64();
    if (!r.ok() || checksum != GpFaceStore_Checksum(AFile.constData(), headerEnd, kFaceStoreHeaderSeed))
        return false;
    // The records follow the header one after the other in the index's order, up to the
    // end of the file.
    qint64 next = r.at();
    const auto follows = [&](const FaceStore_Entry &AEntry) {
        if (qint64(AEntry.Offset) != next)
            return false;
        next += qint64(AEntry.Length);
        return next <= AFile.size();
    };
    for (const auto &g : AOut.Glyphs)
        if (!follows(g.second))
            return false;
    for (const auto &f : AOut.Facts)
        if (!follows(f.second))
            return false;
    return next == AFile.size();
}

bool FaceStore_RecordSound(const QByteArray &AFile, const FaceStore_Entry &AEntry, quint64 ASeed)
{
    return GpFaceStore_Checksum(AFile.constData() + AEntry.Offset, AEntry.Length, ASeed) == AEntry.Checksum;
}

// An outline's record: what the element list of Qt's path holds, to the bit.
QByteArray FaceStore_OutlineRecord(const QPainterPath &APath)
{
    const int n = APath.elementCount();
    QByteArray out;
    out.reserve(5 + qsizetype(n) * 17);
    FaceStore_Put32(out, quint32(n));
    out.append(char(APath.fillRule() == Qt::WindingFill ? 1 : 0));
    for (int i = 0; i < n; ++i)
        out.append(char(APath.elementAt(i).type));
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = APath.elementAt(i);
        FaceStore_Put64(out, std::bit_cast<quint64>(e.x));
        FaceStore_Put64(out, std::bit_cast<quint64>(e.y));
    }
    return out;
}

bool FaceStore_SameBits(double A, double B) { return std::bit_cast<quint64>(A) == std::bit_cast<quint64>(B); }

// Whether an outline record is a sound element list: a move first, every curve a curve
// element and its two data elements, every point finite.
bool FaceStore_OutlineSound(const char *AData, qsizetype ALength)
{
    FaceStore_Reader r(AData, ALength);
    const quint32 n = r.u32();
    const quint8 rule = r.u8();
    if (!r.ok() || n > kFaceStoreMaxElements || ALength != 5 + qsizetype(n) * 17 || rule > 1)
        return false;
    if (n == 0)
        return rule == 0; // Qt's empty path: no elements, the default fill rule
    const quint8 *types = reinterpret_cast<const quint8 *>(AData + 5);
    if (types[0] != QPainterPath::MoveToElement)
        return false;
    for (quint32 i = 0; i < n;) {
        switch (types[i]) {
        case QPainterPath::MoveToElement:
        case QPainterPath::LineToElement: ++i; break;
        case QPainterPath::CurveToElement:
            if (i + 2 >= n || types[i + 1] != QPainterPath::CurveToDataElement ||
                types[i + 2] != QPainterPath::CurveToDataElement)
                return false;
            i += 3;
            break;
        default: return false;
        }
    }
    // Finite: an exponent other than all ones.
    const char *points = AData + 5 + n;
    for (quint32 i = 0; i < 2 * n; ++i)
        if (((qFromLittleEndian<quint64>(points + qsizetype(i) * 8) >> 52) & 0x7ff) == 0x7ff)
            return false;
    return true;
}

// The outline of a record, made by the calls pathForGlyph makes (moveTo, lineTo, cubicTo),
// and taken only where those calls gave every element of the record to the bit.
bool FaceStore_Rebuild(const char *AData, qsizetype ALength, QPainterPath &AOut)
{
    if (!FaceStore_OutlineSound(AData, ALength))
        return false;
    const quint32 n = qFromLittleEndian<quint32>(AData);
    const bool bWinding = AData[4] == 1;
    if (n == 0) {
        AOut = QPainterPath();
        return true;
    }
    const quint8 *types = reinterpret_cast<const quint8 *>(AData + 5);
    const char *points = AData + 5 + n;
    const auto x = [&](quint32 AAt) { return std::bit_cast<double>(qFromLittleEndian<quint64>(points + AAt * 16)); };
    const auto y = [&](quint32 AAt) {
        return std::bit_cast<double>(qFromLittleEndian<quint64>(points + AAt * 16 + 8));
    };
    QPainterPath path;
    path.reserve(int(n));
    for (quint32 i = 0; i < n;) {
        switch (types[i]) {
        case QPainterPath::MoveToElement:
            path.moveTo(x(i), y(i));
            ++i;
            break;
        case QPainterPath::LineToElement:
            path.lineTo(x(i), y(i));
            ++i;
            break;
        default:
            path.cubicTo(x(i), y(i), x(i + 1), y(i + 1), x(i + 2), y(i + 2));
            i += 3;
            break;
        }
    }
    if (bWinding)
        path.setFillRule(Qt::WindingFill);
    if (path.elementCount() != int(n))
        return false;
    for (quint32 i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(int(i));
        if (quint8(e.type) != types[i] || !FaceStore_SameBits(e.x, x(i)) || !FaceStore_SameBits(e.y, y(i)))
            return false;
    }
    AOut = std::move(path);
    return true;
}

// A plain fact's value: bPlain (u8), whether there is a set (u8), the set's range count
// (u32) and its ranges (first, last as u32), ascending and disjoint.
QByteArray FaceStore_PlainValue(const GpStoredPlain &APlain)
{
    QByteArray out;
    out.append(char(APlain.bPlain ? 1 : 0));
    out.append(char(APlain.bHasTouched ? 1 : 0));
    FaceStore_Put32(out, quint32(APlain.bHasTouched ? APlain.Touched.size() : 0));
    if (APlain.bHasTouched)
        for (const auto &[first, last] : APlain.Touched) {
            FaceStore_Put32(out, first);
            FaceStore_Put32(out, last);
        }
    return out;
}

bool FaceStore_ReadPlain(const char *AData, qsizetype ALength, GpStoredPlain *AOut)
{
    FaceStore_Reader r(AData, ALength);
    const quint8 bPlain = r.u8();
    const quint8 bHasTouched = r.u8();
    const quint32 ranges = r.u32();
    if (!r.ok() || bPlain > 1 || bHasTouched > 1 || (!bHasTouched && ranges != 0) ||
        qint64(ALength) != 6 + qint64(ranges) * 8)
        return false;
    GpStoredPlain plain;
    plain.bPlain = bPlain != 0;
    plain.bHasTouched = bHasTouched != 0;
    plain.Touched.reserve(ranges);
    for (quint32 i = 0; i < ranges; ++i) {
        const quint32 first = r.u32();
        const quint32 last = r.u32();
        // Harfbuzz's sets hold glyphs below its invalid value.
        if (first > last || last == HB_SET_VALUE_INVALID ||
            (!plain.Touched.empty() && first <= plain.Touched.back().second))
            return false;
        plain.Touched.emplace_back(first, last);
    }
    if (AOut)
        *AOut = std::move(plain);
    return true;
}

bool FaceStore_ReadChecked(const QByteArray &AKey, const char *AData, qsizetype ALength)
{
    return AKey.size() == 5 && ALength == 1 && AData[0] == 1;
}

// Whether a fact's record is sound for its key's kind.
bool FaceStore_FactSound(const QByteArray &AKey, const char *AData, qsizetype ALength)
{
    if (AKey.startsWith(kFaceStorePlainFact))
        return FaceStore_ReadPlain(AData, ALength, nullptr);
    if (AKey.startsWith(kFaceStoreCheckedFact))
        return FaceStore_ReadChecked(AKey, AData, ALength);
    return false;
}

// The file of the records, with its header and index.
QByteArray FaceStore_File(const QByteArray &AIdentity, const std::map<quint32, QByteArray> &AGlyphs,
                          const std::map<QByteArray, QByteArray> &AFacts)
{
    qsizetype headerSize =
        qsizetype(sizeof(kFaceStoreMagic)) + 4 + 4 + AIdentity.size() + 4 + 4 + qsizetype(AGlyphs.size()) * 20;
    for (const auto &f : AFacts)
        headerSize += 4 + f.first.size() + 16;
    headerSize += 8;
    QByteArray out;
    out.append(kFaceStoreMagic, sizeof(kFaceStoreMagic));
    FaceStore_Put32(out, kFaceStoreFormat);
    FaceStore_PutBytes(out, AIdentity);
    FaceStore_Put32(out, quint32(AGlyphs.size()));
    FaceStore_Put32(out, quint32(AFacts.size()));
    quint32 offset = quint32(headerSize);
    for (const auto &[glyph, record] : AGlyphs) {
        FaceStore_Put32(out, glyph);
        FaceStore_Put32(out, offset);
        FaceStore_Put32(out, quint32(record.size()));
        FaceStore_Put64(out, GpFaceStore_Checksum(record.constData(), record.size(), FaceStore_GlyphSeed(glyph)));
        offset += quint32(record.size());
    }
    for (const auto &[key, record] : AFacts) {
        FaceStore_PutBytes(out, key);
        FaceStore_Put32(out, offset);
        FaceStore_Put32(out, quint32(record.size()));
        FaceStore_Put64(out, GpFaceStore_Checksum(record.constData(), record.size(), kFaceStoreFactSeed));
        offset += quint32(record.size());
    }
    FaceStore_Put64(out, GpFaceStore_Checksum(out.constData(), out.size(), kFaceStoreHeaderSeed));
    Q_ASSERT(out.size() == headerSize);
    out.reserve(qsizetype(offset));
    for (const auto &g : AGlyphs)
        out.append(g.second);
    for (const auto &f : AFacts)
        out.append(f.second);
    return out;
}

// One face: its file and identity, what the file holds and what this process learned.
struct FaceStore_Face
{
    QByteArray Identity;
    QString Path;
    bool bRead = false;    // the file was read (once, at the face's first miss)
    bool bRewrite = false; // the file was found off: it is written anew
    QByteArray Disk;       // the file's bytes as read
    FaceStore_Index Index; // of Disk, while it is taken as sound
    // Records of Disk served and found sound: a file written anew keeps them.
    std::vector<std::pair<quint32, FaceStore_Entry>> ServedGlyphs;
    std::vector<std::pair<QByteArray, FaceStore_Entry>> ServedFacts;
    // Learned: outlines as the face gave them and facts as their makers give them; their
    // records are made when the file is written, after the application's work.
    std::map<quint32, QPainterPath> NewGlyphs;
    std::map<QByteArray, std::function<QByteArray()>> NewFacts;
};

// An engine the store has looked at, held so that its address names no other engine,
// and its face (nullptr for an engine whose faces are not kept).
struct FaceStore_Engine
{
    QRawFont Holder;
    FaceStore_Face *Face = nullptr;
};

struct FaceStore_State
{
    QCoreApplication *App = nullptr; // the application the store is written with
    bool bFolderKnown = false;
    QString Folder;
    std::unordered_map<QFontEngine *, FaceStore_Engine> Engines;
    std::map<QString, std::unique_ptr<FaceStore_Face>> Faces; // by file
    GpFaceStoreCounts Counts;
};

FaceStore_State &FaceStore_Instance()
{
    // Never destroyed: emptied with the application, it holds nothing at exit.
    static FaceStore_State *state = new FaceStore_State;
    return *state;
}

QString FaceStore_FolderSetting()
{
    if (qEnvironmentVariableIsSet("KELVORA_FACE_STORE"))
        return qEnvironmentVariable("KELVORA_FACE_STORE");
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/Kelvora/faces");
}

// What opening a store file found.
enum class FaceStore_DiskResult : uint8_t { Missing, Read, Odd };

// Reads a store file as outside input: it is opened without ever waiting on it (a FIFO
// would block the open and its reads for ever) and read only when the opened descriptor
// is a regular file (a link to one is followed) of no more than the largest file the
// format allows, and then never more than that (a file still growing stops there). A
// FIFO, a device, a directory or a file too large is Odd: not read, and written anew.
// A file that cannot be opened at all (none yet, no permission) is Missing.
FaceStore_DiskResult FaceStore_ReadDisk(const QString &APath, QByteArray &ABytes)
{
    ABytes.clear();
    int fd = -1;
    do
        fd = ::open(QFile::encodeName(APath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FaceStore_DiskResult::Missing;
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kFaceStoreMaxFile) {
        ::close(fd);
        return FaceStore_DiskResult::Odd;
    }
    // One byte more than the format allows tells a file that grew past it.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    bool bFailed = false;
    while (got <= kFaceStoreMaxFile) {
        if (got == bytes.size())
            bytes.resize(std::min(bytes.size() + 64 * 1024, kFaceStoreMaxFile + 1));
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            bFailed = n < 0;
            break;
        }
        got += n;
    }
    ::close(fd);
    if (bFailed || got > kFaceStoreMaxFile)
        return FaceStore_DiskResult::Odd;
    bytes.truncate(got);
    ABytes = std::move(bytes);
    return FaceStore_DiskResult::Read;
}

// Clears what stands where a store file is to be written and is no regular file (nor a
// link to one), so that the save puts a file there: a link to anything else goes (never
// what it points to), as do a FIFO, a socket or a device node; a directory goes when
// empty (one with entries stays, and the face is then simply not kept).
void FaceStore_ClearOddEntry(const QString &APath)
{
    const QByteArray path = QFile::encodeName(APath);
    struct stat st
    {};
    if (::lstat(path.constData(), &st) != 0 || S_ISREG(st.st_mode))
        return;
    if (S_ISDIR(st.st_mode)) {
        (void)::rmdir(path.constData());
        return;
    }
    struct stat target
    {};
    if (S_ISLNK(st.st_mode) && ::stat(path.constData(), &target) == 0 && S_ISREG(target.st_mode))
        return;
    (void)::unlink(path.constData());
}

void FaceStore_ForgetAll(FaceStore_State &AState)
{
    AState.Engines.clear();
    AState.Faces.clear();
    AState.bFolderKnown = false;
    AState.Folder.clear();
}

void FaceStore_Write(FaceStore_State &AState, FaceStore_Face &AFace)
{
    if (AFace.NewGlyphs.empty() && AFace.NewFacts.empty() && !AFace.bRewrite)
        return;
    // What is on disk now (another process may have written the file since it was read),
    // all of it checked again, with the new facts.
    std::map<quint32, QByteArray> glyphs;
    std::map<QByteArray, QByteArray> facts;
    qsizetype bytes = 0;
    QByteArray now;
    if (FaceStore_ReadDisk(AFace.Path, now) == FaceStore_DiskResult::Read) {
        FaceStore_Index index;
        // A file this process found off, still as it was read, gives nothing (what of it
        // was sound and used is kept below).
        bool bSound = !(AFace.bRewrite && now == AFace.Disk) && FaceStore_ReadHeader(now, &AFace.Identity, index);
        for (const auto &[glyph, e] : index.Glyphs) {
            if (!bSound)
                break;
            const char *record = now.constData() + e.Offset;
            bSound =
                FaceStore_RecordSound(now, e, FaceStore_GlyphSeed(glyph)) && FaceStore_OutlineSound(record, e.Length);
            if (bSound && bytes + qsizetype(e.Length) <= kFaceStoreMaxBytes) {
                glyphs.emplace(glyph, QByteArray(record, e.Length));
                bytes += e.Length;
            }
        }
        for (const auto &[key, e] : index.Facts) {
            if (!bSound)
                break;
            const char *record = now.constData() + e.Offset;
            bSound = FaceStore_RecordSound(now, e, kFaceStoreFactSeed) && FaceStore_FactSound(key, record, e.Length);
            if (bSound)
                facts.emplace(key, QByteArray(record, e.Length));
        }
        if (!bSound) {
            glyphs.clear();
            facts.clear();
            bytes = 0;
        }
    }
    for (const auto &[glyph, e] : AFace.ServedGlyphs) {
        if (qsizetype(glyphs.size()) >= kFaceStoreMaxGlyphs)
            break;
        if (bytes + qsizetype(e.Length) <= kFaceStoreMaxBytes &&
            glyphs.emplace(glyph, QByteArray(AFace.Disk.constData() + e.Offset, e.Length)).second)
            bytes += e.Length;
    }
    for (const auto &[key, e] : AFace.ServedFacts)
        if (qsizetype(facts.size()) < kFaceStoreMaxFacts)
            facts.emplace(key, QByteArray(AFace.Disk.constData() + e.Offset, e.Length));
    for (const auto &[glyph, outline] : AFace.NewGlyphs) {
        if (qsizetype(glyphs.size()) >= kFaceStoreMaxGlyphs)
            break;
        if (glyphs.count(glyph) != 0)
            continue;
        QByteArray record = FaceStore_OutlineRecord(outline);
        // Kept only where reading it back gives this very outline.
        QPainterPath again;
        if (bytes + record.size() > kFaceStoreMaxBytes || !FaceStore_Rebuild(record.constData(), record.size(), again))
            continue;
        bytes += record.size();
        glyphs.emplace(glyph, std::move(record));
    }
    for (const auto &[key, make] : AFace.NewFacts) {
        if (qsizetype(facts.size()) >= kFaceStoreMaxFacts)
            break;
        if (facts.count(key) != 0)
            continue;
        // Kept only as it reads back.
        QByteArray record = make();
        if (FaceStore_FactSound(key, record.constData(), record.size()))
            facts.emplace(key, std::move(record));
    }

    // It is only a cache: a folder that cannot be made or a file that cannot be written
    // leaves things as they were.
    if (!QDir().mkpath(QFileInfo(AFace.Path).absolutePath()))
        return;
    FaceStore_ClearOddEntry(AFace.Path);
    QSaveFile out(AFace.Path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    const QByteArray file = FaceStore_File(AFace.Identity, glyphs, facts);
    if (out.write(file) != file.size()) {
        out.cancelWriting();
        return;
    }
    if (out.commit())
        ++AState.Counts.FilesWritten;
}

void FaceStore_WriteAll(FaceStore_State &AState)
{
    for (auto &face : AState.Faces)
        FaceStore_Write(AState, *face.second);
}

void FaceStore_AtApplicationExit()
{
    FaceStore_State &state = FaceStore_Instance();
    FaceStore_WriteAll(state);
    FaceStore_ForgetAll(state);
    state.App = nullptr;
}

// The store, on the application's thread while it is on; nullptr otherwise.
FaceStore_State *FaceStore_ForThisThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    FaceStore_State &state = FaceStore_Instance();
    if (state.App != app) {
        // What an earlier application left (its exit routine wrote it, unless none ran).
        FaceStore_ForgetAll(state);
        state.App = app;
        qAddPostRoutine(FaceStore_AtApplicationExit);
    }
    if (!state.bFolderKnown) {
        state.Folder = FaceStore_FolderSetting();
        state.bFolderKnown = true;
    }
    return state.Folder.isEmpty() ? nullptr : &state;
}

// FreeType's version as the library Qt loaded says it: FT_Library_Version of Qt's own
// library (Qt links FreeType; the drawing layer takes only its headers).
QByteArray FaceStore_FreeTypeVersion()
{
    static const QByteArray version = [] {
        using TVersion = void (*)(FT_Library, FT_Int *, FT_Int *, FT_Int *);
        const auto versionOf = reinterpret_cast<TVersion>(dlsym(RTLD_DEFAULT, "FT_Library_Version"));
        FT_Library library = qt_getFreetype();
        if (!versionOf || !library)
            return QByteArray();
        FT_Int major = 0, minor = 0, patch = 0;
        versionOf(library, &major, &minor, &patch);
        return QByteArray::number(major) + '.' + QByteArray::number(minor) + '.' + QByteArray::number(patch);
    }();
    return version;
}

// The face of an engine: its file named by what does not change while the face file is
// installed (the file, face index and the engine's size and style), its identity by all
// the facts depend on. nullptr for an engine whose faces are not kept.
FaceStore_Face *FaceStore_Open(FaceStore_State &AState, QFontEngine *AEngine)
{
    if (AEngine->type() != QFontEngine::Freetype)
        return nullptr;
    auto *engine = static_cast<QFontEngineFT *>(AEngine);
    if (engine->invalid() || engine->isScalableBitmap())
        return nullptr;
    const QFontEngine::FaceId id = engine->faceId();
    if (id.filename.isEmpty() || !id.uuid.isEmpty() || id.filename.startsWith(":"))
        return nullptr;
    FT_Face face = engine->non_locked_face();
    if (!face || !FT_IS_SCALABLE(face) || FT_HAS_MULTIPLE_MASTERS(face))
        return nullptr;
    const QString path = QFileInfo(QFile::decodeName(id.filename)).canonicalFilePath();
    struct stat st
    {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    const QByteArray freeTypeVersion = FaceStore_FreeTypeVersion();
    if (freeTypeVersion.isEmpty())
        return nullptr;

    QByteArray facets;
    FaceStore_PutBytes(facets, path.toUtf8());
    FaceStore_Put32(facets, quint32(id.index));
    FaceStore_Put32(facets, quint32(id.encoding));
    FaceStore_Put64(facets, std::bit_cast<quint64>(double(engine->fontDef.pixelSize)));
    FaceStore_Put32(facets, quint32(engine->fontDef.stretch));
    FaceStore_Put32(facets, quint32(engine->fontDef.weight));
    FaceStore_Put32(facets, quint32(engine->fontDef.style));
    FaceStore_Put32(facets, quint32(engine->synthesized()));
    FaceStore_Put32(facets, quint32(engine->defaultHintStyle()));
    QByteArray identity = facets;
    FaceStore_Put64(identity, quint64(st.st_size));
    FaceStore_Put64(identity, quint64(st.st_mtim.tv_sec) * 1000000000ull + quint64(st.st_mtim.tv_nsec));
    FaceStore_PutBytes(identity, QByteArray(qVersion()));
    FaceStore_PutBytes(identity, freeTypeVersion);
    FaceStore_PutBytes(identity, QByteArray(hb_version_string()));
    FaceStore_Put32(identity, kFaceStoreFormat);

    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(facets, QCryptographicHash::Sha256).toHex().left(32) + ".face");
    std::unique_ptr<FaceStore_Face> &slot = AState.Faces[AState.Folder + u'/' + name];
    if (slot)
        return slot->Identity == identity ? slot.get() : nullptr;
    slot = std::make_unique<FaceStore_Face>();
    slot->Identity = std::move(identity);
    slot->Path = AState.Folder + u'/' + name;
    return slot.get();
}

FaceStore_Face *FaceStore_FaceOf(FaceStore_State &AState, const QRawFont &AFont)
{
    const QRawFontPrivate *d = QRawFontPrivate::get(AFont);
    QFontEngine *engine = d ? d->fontEngine : nullptr;
    if (!engine)
        return nullptr;
    auto it = AState.Engines.find(engine);
    if (it == AState.Engines.end())
        it = AState.Engines.emplace(engine, FaceStore_Engine{AFont, FaceStore_Open(AState, engine)}).first;
    return it->second.Face;
}

// The file is taken as empty from now on and written anew.
void FaceStore_Reject(FaceStore_State &AState, FaceStore_Face &AFace)
{
    AFace.Index = {};
    AFace.bRewrite = true;
    ++AState.Counts.FilesRejected;
}

void FaceStore_Read(FaceStore_State &AState, FaceStore_Face &AFace)
{
    if (AFace.bRead)
        return;
    AFace.bRead = true;
    switch (FaceStore_ReadDisk(AFace.Path, AFace.Disk)) {
    case FaceStore_DiskResult::Missing: return; // none yet
    case FaceStore_DiskResult::Odd: FaceStore_Reject(AState, AFace); return;
    case FaceStore_DiskResult::Read: break;
    }
    if (!FaceStore_ReadHeader(AFace.Disk, &AFace.Identity, AFace.Index)) {
        FaceStore_Reject(AState, AFace);
        return;
    }
    ++AState.Counts.FilesRead;
}

// The record of a fact in the face's file, checked; nullptr where there is none (or it
// is damaged: the file is then taken as empty).
const FaceStore_Entry *FaceStore_FindFact(FaceStore_State &AState, FaceStore_Face &AFace, const QByteArray &AKey)
{
    FaceStore_Read(AState, AFace);
    const auto &facts = AFace.Index.Facts;
    const auto it = std::lower_bound(facts.begin(), facts.end(), AKey,
                                     [](const auto &AEntry, const QByteArray &AK) { return AEntry.first < AK; });
    if (it == facts.end() || it->first != AKey)
        return nullptr;
    if (!FaceStore_RecordSound(AFace.Disk, it->second, kFaceStoreFactSeed) ||
        !FaceStore_FactSound(AKey, AFace.Disk.constData() + it->second.Offset, it->second.Length)) {
        FaceStore_Reject(AState, AFace);
        return nullptr;
    }
    AFace.ServedFacts.emplace_back(it->first, it->second);
    return &AFace.ServedFacts.back().second;
}

void FaceStore_KeepFact(FaceStore_Face &AFace, QByteArray AKey, std::function<QByteArray()> AMake)
{
    if (AKey.size() > kFaceStoreMaxKey || qsizetype(AFace.NewFacts.size()) >= kFaceStoreMaxFacts)
        return;
    AFace.NewFacts.emplace(std::move(AKey), std::move(AMake));
}

QByteArray FaceStore_CheckedKey(int AScript)
{
    QByteArray key(1, kFaceStoreCheckedFact);
    FaceStore_Put32(key, quint32(AScript));
    return key;
}

} // namespace

quint64 GpFaceStore_Checksum(const char *Data, qsizetype Size, quint64 Seed)
{
    // Every step is a bijection of the running value and of the word taken in, so a
    // change of one word (one byte flipped) always changes the result.
    quint64 h = Seed ^ (quint64(Size) * 0x9e3779b97f4a7c15ull);
    qsizetype i = 0;
    for (; i + 8 <= Size; i += 8) {
        h = (h ^ qFromLittleEndian<quint64>(Data + i)) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    quint64 tail = 0;
    for (qsizetype k = 0; i + k < Size; ++k)
        tail |= quint64(quint8(Data[i + k])) << (8 * k);
    h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

bool GpFaceStore_FindOutline(const QRawFont &Font, quint32 Glyph, QPainterPath &Outline)
{
    FaceStore_State *state = FaceStore_ForThisThread();
    FaceStore_Face *face = state ? FaceStore_FaceOf(*state, Font) : nullptr;
    if (!face)
        return false;
    FaceStore_Read(*state, *face);
    const auto &glyphs = face->Index.Glyphs;
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), Glyph,
                                     [](const auto &AEntry, quint32 AGlyph) { return AEntry.first < AGlyph; });
    if (it == glyphs.end() || it->first != Glyph)
        return false;
    const FaceStore_Entry &e = it->second;
    if (!FaceStore_RecordSound(face->Disk, e, FaceStore_GlyphSeed(Glyph)) ||
        !FaceStore_Rebuild(face->Disk.constData() + e.Offset, e.Length, Outline)) {
        FaceStore_Reject(*state, *face);
        return false;
    }
    face->ServedGlyphs.emplace_back(Glyph, e);
    ++state->Counts.OutlinesRead;
    return true;
}

void GpFaceStore_KeepOutline(const QRawFont &Font, quint32 Glyph, const QPainterPath &Outline)
{
    FaceStore_State *state = FaceStore_ForThisThread();
    FaceStore_Face *face = state ? FaceStore_FaceOf(*state, Font) : nullptr;
    if (face && qsizetype(face->NewGlyphs.size()) < kFaceStoreMaxGlyphs)
        face->NewGlyphs.emplace(Glyph, Outline);
}

bool GpFaceStore_FindPlain(const QRawFont &Font, const QByteArray &Key, GpStoredPlain &Plain)
{
    FaceStore_State *state = FaceStore_ForThisThread();
    FaceStore_Face *face = state ? FaceStore_FaceOf(*state, Font) : nullptr;
    if (!face)
        return false;
    const QByteArray key = kFaceStorePlainFact + Key;
    const FaceStore_Entry *e = FaceStore_FindFact(*state, *face, key);
    if (!e || !FaceStore_ReadPlain(face->Disk.constData() + e->Offset, e->Length, &Plain))
        return false;
    ++state->Counts.FactsRead;
    return true;
}

void GpFaceStore_KeepPlain(const QRawFont &Font, const QByteArray &Key, std::function<GpStoredPlain()> Plain)
{
    FaceStore_State *state = FaceStore_ForThisThread();
    FaceStore_Face *face = state ? FaceStore_FaceOf(*state, Font) : nullptr;
    if (face && Plain)
        FaceStore_KeepFact(*face, kFaceStorePlainFact + Key,
                           [make = std::move(Plain)] { return FaceStore_PlainValue(make()); });
}

bool GpFaceStore_Checked(const QRawFont &Font, int Script)
{
    FaceStore_State *state = FaceStore_ForThisThread();
    FaceStore_Face *face = state ? FaceStore_FaceOf(*state, Font) : nullptr;
    if (!face || !FaceStore_FindFact(*state, *face, FaceStore_CheckedKey(Script)))
        return false;
    ++state->Counts.FactsRead;
    return true;
}

void GpFaceStore_KeepChecked(const QRawFont &Font, int Script)
{
    FaceStore_State *state = FaceStore_ForThisThread();
    FaceStore_Face *face = state ? FaceStore_FaceOf(*state, Font) : nullptr;
    if (face)
        FaceStore_KeepFact(*face, FaceStore_CheckedKey(Script), [] { return QByteArray(1, char(1)); });
}

QString GpFaceStore_Folder()
{
    const FaceStore_State *state = FaceStore_ForThisThread();
    return state ? state->Folder : QString();
}

QString GpFaceStore_FileOf(const QRawFont &Font)
{
    FaceStore_State *state = FaceStore_ForThisThread();
    FaceStore_Face *face = state ? FaceStore_FaceOf(*state, Font) : nullptr;
    return face ? face->Path : QString();
}

void GpFaceStore_Flush()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    FaceStore_State &state = FaceStore_Instance();
    FaceStore_WriteAll(state);
    FaceStore_ForgetAll(state);
}

void GpFaceStore_Forget()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        FaceStore_ForgetAll(FaceStore_Instance());
}

GpFaceStoreCounts GpFaceStore_Counts() { return FaceStore_Instance().Counts; }

bool GpFaceStore_Reseal(QByteArray &File)
{
    FaceStore_Reader r(File.constData(), File.size());
    r.take(sizeof(kFaceStoreMagic));
    r.u32();
    r.take(r.u32());
    const quint32 glyphCount = r.u32();
    const quint32 factCount = r.u32();
    struct Seal
    {
        qsizetype At;
        FaceStore_Entry Entry;
        quint64 Seed;
    };
    std::vector<Seal> seals;
    for (quint32 i = 0; i < glyphCount && r.ok(); ++i) {
        const quint32 glyph = r.u32();
        Seal seal{0, {}, FaceStore_GlyphSeed(glyph)};
        seal.Entry.Offset = r.u32();
        seal.Entry.Length = r.u32();
        seal.At = r.at();
        r.u64();
        seals.push_back(seal);
    }
    for (quint32 i = 0; i < factCount && r.ok(); ++i) {
        r.take(r.u32());
        Seal seal{0, {}, kFaceStoreFactSeed};
        seal.Entry.Offset = r.u32();
        seal.Entry.Length = r.u32();
        seal.At = r.at();
        r.u64();
        seals.push_back(seal);
    }
    const qsizetype headerEnd = r.at();
    r.u64();
    if (!r.ok())
        return false;
    for (const Seal &seal : seals)
        if (qint64(seal.Entry.Offset) + qint64(seal.Entry.Length) <= File.size())
            qToLittleEndian(GpFaceStore_Checksum(File.constData() + seal.Entry.Offset, seal.Entry.Length, seal.Seed),
                            File.data() + seal.At);
    qToLittleEndian(GpFaceStore_Checksum(File.constData(), headerEnd, kFaceStoreHeaderSeed), File.data() + headerEnd);
    return true;
}

int GpFaceStore_CheckFile(const QByteArray &File)
{
    FaceStore_Index index;
    if (!FaceStore_ReadHeader(File, nullptr, index))
        return -1;
    for (const auto &[glyph, e] : index.Glyphs) {
        QPainterPath outline;
        if (!FaceStore_RecordSound(File, e, FaceStore_GlyphSeed(glyph)) ||
            !FaceStore_Rebuild(File.constData() + e.Offset, e.Length, outline))
            return -1;
    }
    for (const auto &[key, e] : index.Facts)
        if (!FaceStore_RecordSound(File, e, kFaceStoreFactSeed) ||
            !FaceStore_FactSound(key, File.constData() + e.Offset, e.Length))
            return -1;
    return int(index.Glyphs.size() + index.Facts.size());
}

} // namespace plat::gp
