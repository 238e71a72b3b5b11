#include "platform/midi/devices/FluidSynthBackend.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <fluidsynth.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <mutex>

namespace plat::winmm {

namespace {

constexpr double FluidSynthDefaultGain = 0.2;

// The library's functions this backend calls. The library is opened by the loading
// thread, not linked to the program: it and the sound, audio and codec libraries it needs
// take longer to load than the window takes to show.
#define KV_FLUIDSYNTH_FUNCTIONS(X)                                                                                     \
    X(fluid_set_log_function)                                                                                          \
    X(new_fluid_settings)                                                                                              \
    X(fluid_settings_setnum)                                                                                           \
    X(fluid_settings_setstr)                                                                                           \
    X(new_fluid_synth)                                                                                                 \
    X(delete_fluid_synth)                                                                                              \
    X(new_fluid_defsfloader)                                                                                           \
    X(delete_fluid_sfloader)                                                                                           \
    X(fluid_sfloader_set_callbacks)                                                                                    \
    X(fluid_synth_add_sfloader)                                                                                        \
    X(fluid_synth_sfload)                                                                                              \
    X(fluid_synth_write_float)                                                                                         \
    X(fluid_synth_get_active_voice_count)                                                                              \
    X(new_fluid_audio_driver)                                                                                          \
    X(delete_fluid_audio_driver)                                                                                       \
    X(fluid_synth_noteon)                                                                                              \
    X(fluid_synth_noteoff)                                                                                             \
    X(fluid_synth_key_pressure)                                                                                        \
    X(fluid_synth_cc)                                                                                                  \
    X(fluid_synth_program_change)                                                                                      \
    X(fluid_synth_channel_pressure)                                                                                    \
    X(fluid_synth_pitch_bend)                                                                                          \
    X(fluid_synth_system_reset)                                                                                        \
    X(fluid_synth_set_gain)                                                                                            \
    X(fluid_synth_sysex)                                                                                               \
    X(fluid_synth_all_notes_off)                                                                                       \
    X(fluid_synth_all_sounds_off)

struct TFluidSynthApi
{
#define KV_FLUIDSYNTH_MEMBER(name) decltype(&::name) name = nullptr;
    KV_FLUIDSYNTH_FUNCTIONS(KV_FLUIDSYNTH_MEMBER)
#undef KV_FLUIDSYNTH_MEMBER
};

struct TFluidSynthProcess
{
    std::once_flag Started;
    std::atomic<bool> bStarted{false}; // set once Loaded holds the loading thread's future
    std::atomic<bool> bCancelled{false};
    std::function<void()> ReadHook; // set before the load starts, called by its thread
    QByteArray FontPath;            // the sound font's file, for the loader's open
    std::shared_future<void> Loaded;
    // Set by the loading thread before Loaded is ready; read only after it is.
    TFluidSynthApi Api;
    bool bLibraryMissing = false; // the library (or one of its functions) was not found
    fluid_settings_t *Settings = nullptr;
    fluid_synth_t *Synth = nullptr; // stays nullptr without a sound font
};

TFluidSynthProcess &FluidSynthProcess()
{
    // Never freed: the synthesizer lives as long as the process.
    static TFluidSynthProcess *p = new TFluidSynthProcess;
    return *p;
}

// The functions of a loaded synthesizer (only after the load has ended).
const TFluidSynthApi &Fluid()
{
    return FluidSynthProcess().Api;
}

void FluidSynthQuietLog(int, const char *, void *) {}

// Opens the library (never closed: the synthesizer lives as long as the process).
bool FluidSynthOpenLibrary(TFluidSynthApi &AApi)
{
    void *lib = dlopen(KV_FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return false;
    bool bAll = true;
#define KV_FLUIDSYNTH_RESOLVE(name)                                                                                    \
    AApi.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));                                                \
    bAll = bAll && AApi.name != nullptr;
    KV_FLUIDSYNTH_FUNCTIONS(KV_FLUIDSYNTH_RESOLVE)
#undef KV_FLUIDSYNTH_RESOLVE
    return bAll;
}

// The sound font is opened and read through these, not the library's own file calls: a
// file that is no regular file (a FIFO would block the open for ever) is not read, and the
// font is read in slices, between which a cancelled load stops.
constexpr fluid_long_long_t FluidSynthReadSlice = 1 << 20;
// The name the font is loaded under: no file can have it (/dev/null is no folder), so that
// the synthesizer's own loader, which tries every name our loader gives up on, never reads
// the font behind a cancelled load.
constexpr char FluidSynthFontName[] = "/dev/null/kelvora-sound-font";

void *FluidSynthFileOpen(const char *)
{
    const int fd = ::open(FluidSynthProcess().FontPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st
    {};
    FILE *f = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (!f)
        ::close(fd);
    return f;
}

int FluidSynthFileRead(void *ABuffer, fluid_long_long_t ACount, void *AHandle)
{
    TFluidSynthProcess &p = FluidSynthProcess();
    char *to = static_cast<char *>(ABuffer);
    while (ACount > 0) {
        if (p.ReadHook)
            p.ReadHook();
        if (p.bCancelled)
            return FLUID_FAILED;
        const size_t n = size_t(std::min(ACount, FluidSynthReadSlice));
        if (std::fread(to, 1, n, static_cast<FILE *>(AHandle)) != n)
            return FLUID_FAILED;
        to += n;
        ACount -= fluid_long_long_t(n);
    }
    return FLUID_OK;
}

int FluidSynthFileSeek(void *AHandle, fluid_long_long_t AOffset, int AOrigin)
{
    return ::fseeko(static_cast<FILE *>(AHandle), off_t(AOffset), AOrigin) == 0 ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t FluidSynthFileTell(void *AHandle)
{
    return fluid_long_long_t(::ftello(static_cast<FILE *>(AHandle)));
}

int FluidSynthFileClose(void *AHandle)
{
    return std::fclose(static_cast<FILE *>(AHandle)) == 0 ? FLUID_OK : FLUID_FAILED;
}

void FluidSynthLoad()
{
    TFluidSynthProcess &p = FluidSynthProcess();
    const QString path = FluidSynth_SoundFontPath();
    if (path.isEmpty() || p.bCancelled)
        return;
    p.FontPath = QFile::encodeName(path);
    TFluidSynthApi api;
    if (!FluidSynthOpenLibrary(api)) {
        p.bLibraryMissing = true;
        return;
    }
    p.Api = api;
    // FluidSynth writes its warnings to the terminal otherwise.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        api.fluid_set_log_function(level, FluidSynthQuietLog, nullptr);
    p.Settings = api.new_fluid_settings();
    api.fluid_settings_setnum(p.Settings, "synth.gain", FluidSynthDefaultGain);
    fluid_synth_t *synth = api.new_fluid_synth(p.Settings);
    if (!synth)
        return;
    fluid_sfloader_t *loader = api.new_fluid_defsfloader(p.Settings);
    if (!loader || api.fluid_sfloader_set_callbacks(loader, FluidSynthFileOpen, FluidSynthFileRead, FluidSynthFileSeek,
                                                    FluidSynthFileTell, FluidSynthFileClose) != FLUID_OK) {
        if (loader)
            api.delete_fluid_sfloader(loader);
        api.delete_fluid_synth(synth);
        return;
    }
    api.fluid_synth_add_sfloader(synth, loader); // the synthesizer owns it from now on
    if (api.fluid_synth_sfload(synth, FluidSynthFontName, 1) == FLUID_FAILED) {
        api.delete_fluid_synth(synth);
        return;
    }
    p.Synth = synth;
}

bool FluidSynthSysexIs(const QByteArray &ABytes, std::initializer_list<uint8_t> AExpected)
{
    if (ABytes.size() != qsizetype(AExpected.size()))
        return false;
    qsizetype i = 0;
    for (uint8_t b : AExpected)
        if (uint8_t(ABytes[i++]) != b)
            return false;
    return true;
}

// Leaves the synthesizer silent once nothing renders it any more (its driver stopped). An
// all-sounds-off only takes effect at the next rendered block, and until then the voices
// count as sounding: the next open's all-notes-off would put them back into their release,
// and the rest of the fade would play at the next start. The reverb and chorus keep a tail
// of their own, which no call clears. So: all sounds off, then render (and drop) until
// the output is silent, a second or two of sound that takes a few milliseconds.
void FluidSynthSilence(fluid_synth_t *ASynth)
{
    const TFluidSynthApi &fluid = Fluid();
    fluid.fluid_synth_all_sounds_off(ASynth, -1);
    constexpr int frames = 512;
    constexpr int maxBlocks = 1000; // about 11 s of sound
    constexpr float silent = 1e-7f;
    std::array<float, frames> left{}, right{};
    for (int block = 0; block < maxBlocks; ++block) {
        if (fluid.fluid_synth_write_float(ASynth, frames, left.data(), 0, 1, right.data(), 0, 1) != FLUID_OK)
            return;
        float peak = 0.0f;
        for (int i = 0; i < frames; ++i)
            peak = std::max({peak, std::abs(left[size_t(i)]), std::abs(right[size_t(i)])});
        if (peak < silent && fluid.fluid_synth_get_active_voice_count(ASynth) == 0)
            return;
    }
}

} // namespace

void FluidSynth_StartLoading()
{
    TFluidSynthProcess &p = FluidSynthProcess();
    std::call_once(p.Started, [&p] {
        p.Loaded = std::async(std::launch::async, FluidSynthLoad).share();
        p.bStarted = true;
    });
}

void FluidSynth_CancelLoading()
{
    FluidSynthProcess().bCancelled = true;
}

bool FluidSynth_LoadCancelled()
{
    return FluidSynthProcess().bCancelled;
}

void FluidSynth_SetReadHook(std::function<void()> AHook)
{
    FluidSynthProcess().ReadHook = std::move(AHook);
}

bool FluidSynth_LoadStarted()
{
    return FluidSynthProcess().bStarted;
}

fluid_synth_t *FluidSynth_Synth()
{
    FluidSynth_StartLoading();
    FluidSynthProcess().Loaded.wait();
    return FluidSynthProcess().Synth;
}

bool FluidSynth_Loaded()
{
    FluidSynth_StartLoading();
    return FluidSynthProcess().Loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool FluidSynth_WriteFloat(int AFrames, float *ALeft, float *ARight)
{
    fluid_synth_t *synth = FluidSynth_Synth();
    return synth && Fluid().fluid_synth_write_float(synth, AFrames, ALeft, 0, 1, ARight, 0, 1) == FLUID_OK;
}

QString FluidSynth_SoundFontPath()
{
    const QByteArray own = qgetenv("KELVORA_SOUNDFONT");
    if (!own.isEmpty()) {
        const QString path = QString::fromLocal8Bit(own);
        return QFileInfo::exists(path) ? path : QString();
    }
    for (const char *name : {"sounds/sf2/default-GM.sf2", "sounds/sf2/FluidR3_GM.sf2"}) {
        const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

TFluidSynthBackend::~TFluidSynthBackend()
{
    if (FOpen)
        Close();
}

void TFluidSynthBackend::StartLoading()
{
    FluidSynth_StartLoading();
}

bool TFluidSynthBackend::Ready() const
{
    // Asking never starts the load: the program starts it when its window has shown.
    return FluidSynth_LoadStarted() && FluidSynth_Loaded();
}

bool TFluidSynthBackend::Loading() const
{
    return FluidSynth_LoadStarted() && !FluidSynth_Loaded();
}

MMRESULT TFluidSynthBackend::Caps(int32_t ADevice, TMidiOutCaps &ACaps) const
{
    if (ADevice != 0 && ADevice != MIDI_MAPPER)
        return MMSYSERR_BADDEVICEID;
    ACaps.Name = QStringLiteral("Kelvora built-in synthesizer");
    return MMSYSERR_NOERROR;
}

MMRESULT TFluidSynthBackend::Open(int32_t ADevice)
{
    if (ADevice != 0 && ADevice != MIDI_MAPPER)
        return MMSYSERR_BADDEVICEID;
    if (FOpen)
        return MMSYSERR_ALLOCATED;
    fluid_synth_t *synth = FluidSynth_Synth();
    if (!synth)
        return FluidSynthProcess().bLibraryMissing ? MMSYSERR_NODRIVER : MIDIERR_NOSOUNDFONT;
    const QByteArray wanted = qgetenv("KELVORA_AUDIO_DRIVER");
    if (wanted != "none") {
        const QList<QByteArray> drivers =
            wanted.isEmpty() ? QList<QByteArray>{"pulseaudio", "alsa", "sdl2"} : QList<QByteArray>{wanted};
        fluid_settings_t *settings = FluidSynthProcess().Settings;
        for (const QByteArray &d : drivers) {
            Fluid().fluid_settings_setstr(settings, "audio.driver", d.constData());
            FDriver = Fluid().new_fluid_audio_driver(settings, synth);
            if (FDriver)
                break;
        }
        if (!FDriver)
            return MMSYSERR_NODRIVER;
    }
    FSynth = synth;
    FOpen = true;
    return MMSYSERR_NOERROR;
}

MMRESULT TFluidSynthBackend::ShortMsg(uint32_t AMessage)
{
    if (!FOpen)
        return MMSYSERR_INVALHANDLE;
    const int status = int(AMessage & 0xFF);
    const int ch = status & 0x0F;
    const int d1 = int((AMessage >> 8) & 0x7F);
    const int d2 = int((AMessage >> 16) & 0x7F);
    switch (status & 0xF0) {
    case 0x80: Fluid().fluid_synth_noteoff(FSynth, ch, d1); break;
    case 0x90:
        if (d2 == 0)
            Fluid().fluid_synth_noteoff(FSynth, ch, d1);
        else
            Fluid().fluid_synth_noteon(FSynth, ch, d1, d2);
        break;
    case 0xA0: Fluid().fluid_synth_key_pressure(FSynth, ch, d1, d2); break;
    case 0xB0: Fluid().fluid_synth_cc(FSynth, ch, d1, d2); break;
    case 0xC0: Fluid().fluid_synth_program_change(FSynth, ch, d1); break;
    case 0xD0: Fluid().fluid_synth_channel_pressure(FSynth, ch, d1); break;
    case 0xE0: Fluid().fluid_synth_pitch_bend(FSynth, ch, d2 * 128 + d1); break;
    default: break;
    }
    // A note the synthesizer cannot play (no preset) is not the caller's fault.
    return MMSYSERR_NOERROR;
}

MMRESULT TFluidSynthBackend::LongMsg(const QByteArray &ABytes)
{
    if (!FOpen)
        return MMSYSERR_INVALHANDLE;
    if (ABytes.size() < 2 || uint8_t(ABytes.front()) != 0xF0 || uint8_t(ABytes.back()) != 0xF7)
        return MMSYSERR_INVALPARAM;
    if (FluidSynthSysexIs(ABytes, {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}) ||
        FluidSynthSysexIs(ABytes, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})) {
        Fluid().fluid_synth_system_reset(FSynth);
        return MMSYSERR_NOERROR;
    }
    if (ABytes.size() == 8 && uint8_t(ABytes[1]) == 0x7F && uint8_t(ABytes[3]) == 0x04 && uint8_t(ABytes[4]) == 0x01) {
        const int volume = uint8_t(ABytes[6]) & 0x7F;
        Fluid().fluid_synth_set_gain(FSynth, float(FluidSynthDefaultGain * volume / 127.0));
        return MMSYSERR_NOERROR;
    }
    // The synthesizer takes the body without F0 and F7 (General MIDI on among others).
    Fluid().fluid_synth_sysex(FSynth, ABytes.constData() + 1, int(ABytes.size() - 2), nullptr, nullptr, nullptr, 0);
    return MMSYSERR_NOERROR;
}

MMRESULT TFluidSynthBackend::Reset()
{
    if (!FOpen)
        return MMSYSERR_INVALHANDLE;
    for (int ch = 0; ch < 16; ++ch) {
        Fluid().fluid_synth_all_notes_off(FSynth, ch);
        Fluid().fluid_synth_cc(FSynth, ch, 121, 0);
    }
    return MMSYSERR_NOERROR;
}

MMRESULT TFluidSynthBackend::Close()
{
    if (!FOpen)
        return MMSYSERR_INVALHANDLE;
    if (FDriver)
        Fluid().delete_fluid_audio_driver(FDriver);
    FDriver = nullptr;
    // The synthesizer outlives this output: what it still plays would sound at the next open.
    FluidSynthSilence(FSynth);
    FSynth = nullptr;
    FOpen = false;
    return MMSYSERR_NOERROR;
}

} // namespace plat::winmm
