// Fuzz target for the barline, meter, accompaniment marker, Return, key and
// key-and-meters readers and the voice token dispatch.
//
// Input: byte 0 picks where the range starts inside the text (modulo its length), the
// rest is the text as UTF-16LE. Checks: nothing crashes; a failed reading reports -1; a
// successful one ends inside the range with its header range and token items inside the
// range; what the writer gives for the record read reads back whole and writes the same
// text again; the dispatch returns a record exactly when it reports an end; the meter
// finder answers as the meter reader at every place.
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.ABC.SymbolAccompMarker.h"
#include "notation/Vyx4.ABC.SymbolBarline.h"
#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"
#include "notation/Vyx4.ABC.SymbolKeySignature.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"
#include "notation/Vyx4.ABC.SymbolReturn.h"

#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using kvfuzz::Check;
using kvfuzz::Fail;
using kvfuzz::Inside;

void CheckEnd(bool AOk, int32_t AEnd, const TQvRange &R, const char *what)
{
    if (AOk)
        Check(AEnd >= R.StartIndex && AEnd <= R.GetEndIndex(), what);
    else
        Check(AEnd == -1, what);
}

void CheckHeader(const TrecVyx4ABCParseInfo_SymbolHeader &H, const TQvRange &R, int32_t AEnd)
{
    Check(H.ABCTextRange == TQvRange::Create2(R.StartIndex, AEnd), "header range is not what was read");
    for (const TrecVyx4ABCTokenInfoItem &t : H.TokenItems)
        Check(Inside(R, t.ABCTextRange), "token item outside the range");
}

// Reads the record's own text again: every character read, and the record read writes
// the same text. (Numbers are written rounded, so the first record may differ in them.)
template <class TInfo, class TReader>
void CheckRoundTrip(const TInfo &AInfo, TReader AReader)
{
    const QString w = AInfo.ToABCText();
    TInfo again;
    int32_t e = -1;
    Check(AReader(w, TQvRange::Create(0, int32_t(w.size())), again, e), "written text does not read");
    Check(e == w.size() - 1, "written text is not read whole");
    Check(again.ToABCText() == w, "written text does not write back the same");
}

template <class TInfo, class TReader>
void CheckReader(const QString &T, const TQvRange &R, TReader AReader)
{
    TInfo info;
    int32_t e = 0;
    const bool ok = AReader(T, R, info, e);
    CheckEnd(ok, e, R, "end");
    Check(ok == info.IsValid(), "validity differs from the answer");
    if (!ok)
        return;
    CheckHeader(info.Header, R, e);
    CheckRoundTrip(info, AReader);
}

void CheckAll(const QString &T, const TQvRange &R)
{
    CheckReader<TrecVyx4ABCParseInfo_Barline>(T, R, ABC_ParseBarline);
    CheckReader<TrecVyx4ABCParseInfo_Meter>(T, R, ABC_ParseMeter);
    CheckReader<TrecVyx4ABCParseInfo_AccompMarker>(T, R, ABC_ParseAccompMarker);
    CheckReader<TrecVyx4ABCParseInfo_Return>(T, R, ABC_ParseReturn);

    int32_t e = 0;
    TrecVyx4ABCParseInfo_Barline_Pure pure;
    CheckEnd(ABC_ParseBarline_Pure(T, R, pure, e), e, R, "pure barline end");
    TrecVyx4BarlineAttachments_FangZi fangZi;
    CheckEnd(ABC_ParseBarlineFangZi(T, R, fangZi, e), e, R, "volta end");

    TrecVyx4ABCParseInfo_KeySignature key;
    const bool keyOk = ABC_ParseKeySignature(T, R, key, e);
    CheckEnd(keyOk, e, R, "key end");
    Check(keyOk == key.KeySignature.IsValid(), "key validity");

    TrecVyx4ABCParseInfo_KeyAndMeters km;
    const bool kmOk = ABC_ParseKeyAndMeters(T, R, km, e);
    CheckEnd(kmOk, e, R, "key-and-meters end");
    Check(kmOk == (km.KeyAndMeters.Key.IsValid() || !km.KeyAndMeters.Meters.empty()), "key-and-meters result");
    for (const TrecVyx4Meter &m : km.KeyAndMeters.Meters)
        Check(m.IsValid(), "key-and-meters holds an invalid meter");
    for (const TrecVyx4ABCTokenInfoItem &t : km.TokenItems)
        Check(Inside(R, t.ABCTextRange), "key-and-meters token outside the range");

    TVyx4ABCVoiceRecordPtr p = ABC_ParseVoiceSymbol(T, R, e);
    CheckEnd(p != nullptr, e, R, "dispatch end");
    if (p)
        CheckHeader(p->Header, R, e);

    // Asked at every place of the range from left to right, the meter finder answers as
    // the meter reader does.
    TVyx4ABCMeterStartFinder finder;
    for (int32_t at = R.StartIndex; at <= R.GetEndIndex(); ++at) {
        const TQvRange rest = TQvRange::Create2(at, R.GetEndIndex());
        TrecVyx4ABCParseInfo_Meter meter;
        Check(finder.CanStartAt(T, rest) == ABC_ParseMeter(T, rest, meter, e), "the meter finder differs");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    kvfuzz::TargetName() = "voice kinds";
    kvfuzz::SetupDefaultNoteStyles();
    if (Size < 1)
        return 0;
    const uint8_t pick = Data[0];
    const QString T = kvfuzz::InputText(Data, Size);
    if (T.isEmpty())
        return 0;
    CheckAll(T, TQvRange::Create(0, int32_t(T.size())));
    const int32_t start = int32_t(pick % T.size());
    CheckAll(T, TQvRange::Create2(start, int32_t(T.size()) - 1));
    return 0;
}
