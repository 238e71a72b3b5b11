// The application of a tool that may build a song only (kv-export --midi, kv-play-dump
// --song-only): such a tool starts without the window system, and decides once the score
// is parsed. A song that reads a measure (SongOnlyBuildMeasuresNothing false) needs the
// fonts and so the window system's application after all; any other song is built
// without font faces (MusicFont_SetFaceless).
#pragma once

#include "core/Vyx4.Basic.MusicFont.Faceless.h"
#include "model/Vyx4.Buffer.SimpleBuffer.SongScope.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <optional>

namespace kvtool {

class KvSongOnlyStart
{
public:
    // The application is made here, before the tool reads its arguments, as it takes its
    // own options out of them: without APlainStart it is the window system's at once.
    KvSongOnlyStart(int &argc, char **argv, bool APlainStart) : FArgc(argc), FArgv(argv)
    {
        if (APlainStart)
            FPlain.emplace(FArgc, FArgv);
        else
            FGui.emplace(FArgc, FArgv);
    }

    // Called once the score is parsed, before it is built.
    void ChooseFor(const TVyx4ABCBuffer &ADocument)
    {
        if (!FPlain)
            return;
        if (SongOnlyBuildMeasuresNothing(ADocument)) {
            MusicFont_SetFaceless(true);
            return;
        }
        FPlain.reset();
        FGui.emplace(FArgc, FArgv);
    }

private:
    int &FArgc;
    char **FArgv;
    std::optional<QCoreApplication> FPlain;
    std::optional<QGuiApplication> FGui;
};

} // namespace kvtool
