// kv-export FILE.vyxabc [--pdf OUT.pdf] [--midi OUT.mid] [--whole]
//
// Exports a score file without a window, as the program's File menu does: compiles it as
// the editor does, then writes every page to a PDF (one page per paper, as 输出到PDF
// writes it) and the first song to a Standard MIDI File (as the MIDI export writes the
// song at the caret of a file just opened). Nothing else is drawn, so its time is the
// export's: the figure to set against other programs that typeset or play a score file.
// A MIDI file alone is written from a song-only build (TVyx4BuildScope::Song: the
// outlines of the symbols and marks the song does not read are left out), which gives the
// same file as the whole build; --whole builds everything anyway, to compare the two.
// When that song reads no measure either (SongOnlyBuildMeasuresNothing), the process runs
// without a window system's application and without any font face (MusicFont_SetFaceless).
// Exit codes: 0 done, 1 a file that cannot be read or written or a build that fails,
// 2 usage.
#include "model/KvPageRender.h"

#include "KvSongOnlyStart.h"

#include "core/KvHeapTuning.h"
#include "core/KvProcessState.h"
#include "core/KvTextFile.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/midi/MidiDevices.h"
#include "platform/print/PdfPrintTarget.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

int KvExport_Usage(const char *AWhy)
{
    std::fprintf(stderr, "kv-export: %s\nusage: kv-export FILE.vyxabc [--pdf OUT.pdf] [--midi OUT.mid] [--whole]\n", AWhy);
    return 2;
}

bool KvExport_Midi(TVyx4SimpleBuffer &AModel, const QString &AFileName)
{
    TMidiBuffer buffer;
    bool built = false;
    {
        const TVyx4Melody::TBuildInto into(*Melody(), buffer);
        built = Melody_MakeBuffer_FromSongOfCaret(AModel);
    }
    if (!built)
        return false;
    buffer.Update();
    const QByteArray bytes = buffer.ToStandardMidiFile();
    QSaveFile file(AFileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // The heap tuned before anything is allocated: the whole run is one compile, and what
    // the start writes (the font set-up's faces and tables, the file read) then comes in
    // huge pages as the compile's blocks do, not a page fault per 4 KiB.
    KvHeapTuning_KeepCompileBlocks();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program folder of a fresh start, so that no user's options change the export.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KELVORA_HOME"))
        qputenv("KELVORA_HOME", home.path().toLocal8Bit());
    // A MIDI file alone (no --pdf, no --whole) starts without the window system: whether
    // its song reads a measure, and so needs the fonts and with them the window system
    // after all, is known once the score is parsed; the rest is plain data. The
    // application is made before the arguments are read, as it takes its own options out
    // of them: given any such option, the export starts with the window system as before.
    bool bPlainStart = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--pdf" || arg == "--whole" || (arg.startsWith('-') && !arg.startsWith("--")))
            bPlainStart = false;
    }
    kvtool::KvSongOnlyStart app(argc, argv, bPlainStart);

    QString file, pdf, midi;
    bool whole = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QStringLiteral("--whole")) {
            whole = true;
            continue;
        }
        if (arg == QStringLiteral("--pdf") || arg == QStringLiteral("--midi")) {
            if (++i >= argc)
                return KvExport_Usage("an option needs a file name");
            (arg == QStringLiteral("--pdf") ? pdf : midi) = QString::fromLocal8Bit(argv[i]);
        } else if (arg.startsWith(QStringLiteral("--")))
            return KvExport_Usage("unknown option");
        else if (file.isEmpty())
            file = arg;
        else
            return KvExport_Usage("too many arguments");
    }
    if (file.isEmpty() || (pdf.isEmpty() && midi.isEmpty()))
        return KvExport_Usage("a score file and at least one of --pdf and --midi are needed");

    KvResetProcessState();
    QString text;
    if (!KvReadTextFile(file, text)) {
        std::fprintf(stderr, "kv-export: cannot read %s\n", qPrintable(file));
        return 1;
    }
    // As on paper: no view aid reaches the page.
    KvPageRender_Prepare(false);
    // No device: the song's events are built and written, never sounded.
    plat::winmm::MidiBackends_Install({});
    Melody() = std::make_unique<TVyx4Melody>();
    int result = 0;
    // The parse and the model live until the process ends: their thousands of blocks are
    // not freed one by one just before the system takes the whole heap back.
    std::unique_ptr<TVyx4ABCBuffer> parsed;
    std::unique_ptr<TVyx4SimpleBuffer> compiled;
    try {
        parsed = std::make_unique<TVyx4ABCBuffer>(text);
        text.clear();
        // A MIDI file alone needs only what the song reads; the pages need everything.
        const TVyx4BuildScope scope =
            pdf.isEmpty() && !whole ? TVyx4BuildScope::Song : TVyx4BuildScope::Whole;
        app.ChooseFor(*parsed);
        compiled = std::make_unique<TVyx4SimpleBuffer>(parsed.get(), nullptr, Playback_Compile, scope);
        TVyx4SimpleBuffer &model = *compiled;
        if (!pdf.isEmpty()) {
            model.Highlight_Set(TrecVyx4Highlight());
            plat::print::PdfPrintTarget target(pdf);
            // Named by the score's file, as the program names the job of the file it has open.
            if (!model.Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, model.GetPagesCount()), file)) {
                std::fprintf(stderr, "kv-export: cannot write %s\n", qPrintable(pdf));
                result = 1;
            }
        }
        if (result == 0 && !midi.isEmpty() && !KvExport_Midi(model, midi)) {
            std::fprintf(stderr, "kv-export: cannot write %s (or the score has no song to play)\n", qPrintable(midi));
            result = 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kv-export: the score cannot be exported: %s\n", e.what());
        result = 1;
    }
    // Only the program folder made for this run needs tidying; the rest the system frees.
    home.remove();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
}
