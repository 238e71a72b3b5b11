// Fuzz target for the score model.
//
// Input: the score text as UTF-16LE. Checks: compiling it into a score model neither
// crashes nor hangs; the model holds together (every symbol knows its buffer and index,
// attached symbols hang on existing basic symbols, the derived structure covers the
// basic buffer, at least one page); a second build from the same text gives the same
// buffers; the full rules check keeps the invariants, its report has a line per finding
// and every finding's place is found without harm; the play facts kept with the model
// name the kinds the model does, and a play of each song builds (with no MIDI device) the
// same events twice; and no rhythm-pattern catalogue is left published once the models
// are gone.
#include "../tests/model/ModelInvariants.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include "FuzzChecks.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

[[noreturn]] void Fail(const char *what, const QStringList &ADetails = {})
{
    std::fprintf(stderr, "model fuzz check failed: %s\n%s\n", what, qPrintable(ADetails.join(u'\n')));
    std::abort();
}

void Check(bool cond, const char *what)
{
    if (!cond)
        Fail(what);
}

// One event of the melody player's buffer: a meta event (channel -1) or a channel's.
struct TFuzzModelEvent
{
    int64_t Channel = -1;
    float Time = 0.0f;
    uint8_t Data0 = 0;
    uint8_t Data1 = 0;
    int32_t Reserved = 0; // a channel event's; 0 for a meta event
};

// Every event of the melody player's buffer, in order: the meta events, then each
// channel's.
std::vector<TFuzzModelEvent> BufferEvents()
{
    std::vector<TFuzzModelEvent> out;
    const TTrackEventListType &lists = Melody()->MidiBuffer->TrackEventList;
    for (const TMidiEventType &e : lists.MetaEvent)
        out.push_back({-1, e.time, e.Data[0], e.Data[1], 0});
    for (size_t ch = 0; ch < lists.ChannelEvent.size(); ++ch)
        for (const TMidiEventType &e : lists.ChannelEvent[ch])
            out.push_back({int64_t(ch), e.time, e.Data[0], e.Data[1], e.Reserved});
    return out;
}

// Two events are the same when they read the same: times as six significant digits.
bool SameEvent(const TFuzzModelEvent &A, const TFuzzModelEvent &B)
{
    if (A.Channel != B.Channel || A.Data0 != B.Data0 || A.Data1 != B.Data1 || A.Reserved != B.Reserved)
        return false;
    return std::memcmp(&A.Time, &B.Time, sizeof A.Time) == 0 ||
           QStringLiteral("%1").arg(A.Time) == QStringLiteral("%1").arg(B.Time);
}

bool SameEvents(const std::vector<TFuzzModelEvent> &A, const std::vector<TFuzzModelEvent> &B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), SameEvent);
}

// The play facts against the model's own answers, and each song built twice: the second
// build reads the facts and play orders the first one kept.
void CheckPlay(TVyx4SimpleBuffer &AModel)
{
    const TrecVyx4PlaySymbolFacts &facts = AModel.PlaySymbolFacts();
    Check(facts.KindOfSymbol.size() == size_t(AModel.Basic_GetCount()), "the play facts miss basic symbols");
    Check(facts.KindOfAttach.size() == size_t(AModel.Attach_GetCount()), "the play facts miss attach symbols");
    for (int32_t i = 0; i < AModel.Basic_GetCount(); ++i)
        Check(facts.KindOfSymbol[size_t(i)] == AModel.Basic_GetSymbolType(i), "the play facts name another kind");
    for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a)
        Check(facts.KindOfAttach[size_t(a)] == AModel.Attach_GetSymbolType(a),
              "the play facts name another attach kind");
    Melody() = std::make_unique<TVyx4Melody>();
    // A long pathological song is built once: the check is that it builds, not its speed.
    const int32_t songs = std::min(AModel.SectionInfo_GetCount(), 3);
    for (int32_t song = 0; song < songs; ++song) {
        Melody_MakeBuffer_FromSong(AModel, song, PlayOptions());
        Melody()->UpdateBuffer();
        const std::vector<TFuzzModelEvent> first = BufferEvents();
        Melody_MakeBuffer_FromSong(AModel, song, PlayOptions());
        Melody()->UpdateBuffer();
        if (!SameEvents(BufferEvents(), first))
            Fail("a second play of a song builds other events");
    }
    Melody().reset();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::StartGuiApplication(argc, argv);
    // No device: a play builds its events and sounds nothing. The advice on the failed open
    // goes nowhere: kept, it would pile up an entry for every input.
    plat::winmm::MidiBackends_Install({});
    Melody_SetAdviceProc([](const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const size_t n = Size / 2;
    QString T(qsizetype(n), Qt::Uninitialized);
    for (size_t i = 0; i < n; ++i)
        T[qsizetype(i)] = QChar(char16_t(Data[2 * i] | (Data[2 * i + 1] << 8)));
    DocOptions().DestGraphics_Now = kvfuzz::MeasuringGraphics();

    TVyx4ABCBuffer doc(T);
    {
        TVyx4SimpleBuffer first(&doc, nullptr, Playback_Compile);
        const QStringList errors = kvtest::SimpleBuffer_CheckInvariants(first);
        if (!errors.isEmpty())
            Fail("the model does not hold together", errors);
        Check(DVGroupItems() == first.GetDVGroupItems(), "the model's catalogue is not the published one");

        QString verdict;
        first.RulesCheck_Full(verdict);
        const QStringList afterCheck = kvtest::SimpleBuffer_CheckInvariants(first);
        if (!afterCheck.isEmpty())
            Fail("a finding of the full rules check names nothing", afterCheck);
        for (int32_t type = 0; type < 4; ++type) {
            int32_t count = 0, index = -1, scores = 0;
            TVyx4RulesCheckResult_ErrorID id = rcreNone;
            const QStringList lines = first.HealthCheckup_GetResultFromType(type, count, index, id, 0, scores);
            Check(lines.size() == (count > 0 ? count + 2 : 1), "the report has not a line per finding");
            Check((count > 0) == (id != rcreNone), "the first line of a report names no finding");
        }
        TrecVyx4RectAtPage place;
        for (const auto &v : first.RulesCheckResult_ErrorArray_Barline)
            first._RulesCheck_GetBounds_RectAtPage_Barline(v, place);
        for (const auto &v : first.RulesCheckResult_ErrorArray_Note)
            first._RulesCheck_GetBounds_RectAtPage_Note(v, place);
        for (const auto &v : first.RulesCheckResult_ErrorArray_SystemAlign)
            first._RulesCheck_GetBounds_RectAtPage_SystemAlign(v, place);
        for (const auto &v : first.RulesCheckResult_ErrorArray_Line)
            first._RulesCheck_GetBounds_RectAtPage_Line(v, place);
        for (const auto &v : first.RulesCheckResult_ErrorArray_FangZi)
            first._RulesCheck_GetBounds_RectAtPage_FangZi(v, place);
        for (const auto &v : first.RulesCheckResult_ErrorArray_TooFar)
            first._RulesCheck_GetBounds_RectAtPage_TooFar(v, place);
        for (const auto &v : first.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay)
            first._RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(v, place);
        std::vector<TrecVyx4RectAtPage> places;
        for (const auto &v : first.RulesCheckResult_ErrorArray_LyricOverlap)
            first._RulesCheck_LyricOverlap_GetTotalBounds_All(v, places);

        CheckPlay(first);

        TVyx4SimpleBuffer second(&doc, nullptr, Playback_Compile);
        Check(first.Basic_GetCount() == second.Basic_GetCount(), "a rebuild gives another basic buffer");
        Check(first.Attach_GetCount() == second.Attach_GetCount(), "a rebuild gives another attach buffer");
        Check(first.PageBuffer_GetCount() == second.PageBuffer_GetCount(), "a rebuild gives another page buffer");
        for (int32_t i = 0; i < first.Basic_GetCount(); ++i)
            Check(first.Basic_GetSymbolType(i) == second.Basic_GetSymbolType(i), "a rebuild gives other kinds");
        Check(first.GetPagesCount() == second.GetPagesCount(), "a rebuild gives another page count");
    }
    Check(DVGroupItems() == nullptr, "a catalogue is left published without a model");
    return 0;
}
