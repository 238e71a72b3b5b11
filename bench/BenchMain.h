// The main of the benchmark programs that measure or build symbols: fonts and measuring
// need the font machinery of a GUI application, which runs here without a display.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// TApp: the application class; a benchmark that drives widgets passes QApplication.
template <typename TApp = QGuiApplication> int KvRunBenchmarks(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApp app(argc, argv);
    DocOptions().DestGraphics_Now = plat::gp::GpGraphics::measuringOnly();
    PureNoteStyle_SetupAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
