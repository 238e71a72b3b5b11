// What the drawing layer learns from an installed font face and that stays true as long as
// the face file, Qt, FreeType and harfbuzz stay the same, kept across processes: each
// glyph's outline as QRawFont::pathForGlyph gives it, and per script the facts the fast
// shaping road decides a plain text by. Without it every process learns them again from
// the face (a glyph of a CFF face is tens of thousands of instructions of FreeType's
// charstring interpreter), although nothing changed since the last start.
//
// One file per face (its file, face index and the engine's size and style) in the user's
// cache folder, "Kelvora/faces" (KELVORA_FACE_STORE names another folder; set but empty,
// the store is off). A file names everything the facts depend on (the face file's path,
// size and modification time, the engine's size, stretch, synthesis and hinting, the
// versions of Qt, FreeType and harfbuzz and of the format): a file that names anything
// else is not used and is written anew. A file is outside input: its header and every
// record carry a checksum, every count and offset is checked, an outline must be a sound
// element list of finite points that Qt's own calls rebuild element for element. Anything
// off and the file is taken as empty (the facts are learned afresh) and written anew. A
// store file is opened without ever blocking and read only when the opened file is a
// regular one (a link to one is followed) no larger than the format allows; anything else
// in its place (a FIFO, a device, a directory, a larger file) is ignored the same way, and
// the write replaces it (never what a link points to).
//
// A face's file is read the first time the face misses a fact, a record checked when it
// is used. What a process learned is written when the application goes (the file as it
// is on disk then, checked again, with the new facts), through a temporary file renamed
// over the old one, so that two processes never leave a torn file. A face keeps at most
// 8 192 outlines and 16 MB; a write that fails changes nothing (it is only a cache).
//
// Only faces of FreeType engines read from a file without variation axes are kept. The
// store serves the application's thread only; elsewhere it finds and keeps nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

class QPainterPath;
class QRawFont;

namespace plat::gp {

// The outline of a glyph of the face as pathForGlyph gave it in an earlier process
// (element for element, the fill rule); false when the store does not know it.
bool GpFaceStore_FindOutline(const QRawFont &Font, quint32 Glyph, QPainterPath &Outline);
// Keeps the outline pathForGlyph gave (an outline Qt's calls would not rebuild to the
// bit is not written).
void GpFaceStore_KeepOutline(const QRawFont &Font, quint32 Glyph, const QPainterPath &Outline);

// Whether a text of a script is shaped without harfbuzz on the face, and the glyphs that
// rule it out (the fast shaping road works it out from harfbuzz's plan of such a text).
struct GpStoredPlain
{
    bool bPlain = false;
    bool bHasTouched = false;
    // Sorted, disjoint ranges [first, last] of glyphs.
    std::vector<std::pair<quint32, quint32>> Touched;
};
// Key: the shaping's segment properties, features and shapers, as the road writes them.
bool GpFaceStore_FindPlain(const QRawFont &Font, const QByteArray &Key, GpStoredPlain &Plain);
// Plain gives the facts when the face's file is written (when the application goes):
// reading a large set of glyphs out is left until the application's work is done.
void GpFaceStore_KeepPlain(const QRawFont &Font, const QByteArray &Key, std::function<GpStoredPlain()> Plain);

// Whether the fast road's texts of the script (QChar::Script) on the face were compared
// with Qt's layout in an earlier process and were the same.
bool GpFaceStore_Checked(const QRawFont &Font, int Script);
void GpFaceStore_KeepChecked(const QRawFont &Font, int Script);

// The folder of the store files; empty when the store is off.
QString GpFaceStore_Folder();
// The file of the face of Font; empty when the face is not kept.
QString GpFaceStore_FileOf(const QRawFont &Font);

// Writes what was learned and forgets every face, as when the application goes; the next
// use reads the folder's setting and the files again (tests start afresh with it).
void GpFaceStore_Flush();
// Forgets every face without writing anything.
void GpFaceStore_Forget();

// What the store did since the process started.
struct GpFaceStoreCounts
{
    int FilesRead = 0;     // sound files read
    int FilesRejected = 0; // files taken as empty: damaged or of another face or version
    int FilesWritten = 0;
    int OutlinesRead = 0; // outlines and facts served from files
    int FactsRead = 0;
};
GpFaceStoreCounts GpFaceStore_Counts();

// The checksum of the store's header and records (tests make files with it).
quint64 GpFaceStore_Checksum(const char *Data, qsizetype Size, quint64 Seed);

// Makes the checksums of a file those of its bytes again, as for a file damaged past what
// its checksums notice (tests); false where the file's index cannot be walked.
bool GpFaceStore_Reseal(QByteArray &File);

// Reads a store file's bytes as the store does, whatever face they name, and decodes every
// record: the number of records, or -1 where anything is off. Tests and the fuzz target.
int GpFaceStore_CheckFile(const QByteArray &File);

} // namespace plat::gp
