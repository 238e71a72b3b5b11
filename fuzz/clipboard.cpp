// Fuzz target for the readers of the internal clipboards' byte form, the bytes another
// running copy of the program sends.
//
// Input: byte 0 is the kind id (taken modulo 4), the rest is the stream. Checks: nothing
// crashes or reads past the bytes (the sanitizers see it); a reader allocates no more
// than the input's worth (arrays within what the bytes can hold); a refused stream leaves
// the record cleared; an accepted record written again reads back equal, byte for byte.
#include "FuzzChecks.h"

#include "model/Vyx4.Buffer.ClipboardStream.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.EditStatus.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename T> void ClipFuzz_RoundTrip(const char *ABytes, int64_t ASize)
{
    T first;
    const bool ok = ClipBoardData_FromMemeoryStream(ABytes, ASize, first);
    const QByteArray again = ClipBoardData_ToMemeoryStream(first);
    T second;
    kvfuzz::Check(ClipBoardData_FromMemeoryStream(again.constData(), again.size(), second),
                  "what was read is written in a form that reads");
    kvfuzz::Check(ClipBoardData_ToMemeoryStream(second) == again, "a record written again reads back equal");
    (void)ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::TargetName() = "clipboard";
    kvfuzz::StartGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1 || Size > 256 * 1024)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(Data + 1);
    const int64_t size = static_cast<int64_t>(Size - 1);
    switch (Data[0] % 4) {
    case 0: {
        TrecVyx4ClipBoardData_StandardMode d;
        if (!ClipBoardData_FromMemeoryStream(bytes, size, d))
            kvfuzz::Check(d.IsEmpty() && d.ABCText_VoiceSection.isEmpty() && d.AttachmentsInfoArray.empty() &&
                              d.LyricsInfoArray.empty(),
                          "a refused standard stream leaves the clipboard cleared");
        kvfuzz::Check(static_cast<int64_t>(d.AttachmentsInfoArray.size()) * Vyx4ClipboardStream_AttachmentsInfoItemSize <= size &&
                          static_cast<int64_t>(d.LyricsInfoArray.size()) * 12 <= size &&
                          static_cast<int64_t>(d.ABCText_VoiceSection.size()) * 2 <= size,
                      "no more is allocated than the bytes hold");
        ClipFuzz_RoundTrip<TrecVyx4ClipBoardData_StandardMode>(bytes, size);
        break;
    }
    case 1: ClipFuzz_RoundTrip<TrecVyx4ClipBoardData_ExtendMode>(bytes, size); break;
    case 2: ClipFuzz_RoundTrip<TrecVyx4ClipBoardData_PageMode>(bytes, size); break;
    default: {
        TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol d;
        ClipBoardData_FromMemeoryStream(bytes, size, d);
        kvfuzz::Check(static_cast<int64_t>(d.Items.size()) * 4 <= size, "no more items than the bytes hold");
        // Items written as text and parsed again are the same lines.
        const QByteArray again = ClipBoardData_ToMemeoryStream(d);
        TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol second;
        ClipBoardData_FromMemeoryStream(again.constData(), again.size(), second);
        kvfuzz::Check(ClipBoardData_ToMemeoryStream(second) == again, "the item lines read back equal");
        break;
    }
    }
    return 0;
}
