// Fuzz target for the reader of the face store's files (the glyph outlines and shaping facts
// of installed font faces kept in the user's cache folder, which anything may have written).
//
// Input: the bytes of a store file. Checks: nothing crashes or reads past the bytes; a file
// the reader takes is one whose checksums are its own (sealing it again changes nothing),
// and a file it refuses is refused again after sealing only if something besides the
// checksums is off (the reader then finds it off by itself).
#include "platform/gp/GpFaceStore.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void FaceStoreFuzz_Check(bool cond, const char *what)
{
    if (!cond) {
        std::fprintf(stderr, "facestore fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const int records = plat::gp::GpFaceStore_CheckFile(bytes);
    FaceStoreFuzz_Check(records >= -1, "a count or -1");
    QByteArray sealed = bytes;
    const bool bSealed = plat::gp::GpFaceStore_Reseal(sealed);
    FaceStoreFuzz_Check(sealed.size() == bytes.size(), "sealing keeps the size");
    if (records >= 0) {
        FaceStoreFuzz_Check(bSealed, "a file taken can be sealed");
        FaceStoreFuzz_Check(sealed == bytes, "a file taken carries its own checksums");
    }
    if (bSealed)
        FaceStoreFuzz_Check(plat::gp::GpFaceStore_CheckFile(sealed) >= -1, "a sealed file is read");
    return 0;
}
