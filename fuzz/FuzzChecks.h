// What the fuzz targets of the score-text readers share: a failed check aborts with the
// target's name (so libFuzzer keeps the input), range tests, and the input read as text.
#pragma once

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"

#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kvfuzz {

// The name printed with a failed check; each target sets it once.
inline const char *&TargetName()
{
    static const char *name = "fuzz";
    return name;
}

[[noreturn]] inline void Fail(const char *what)
{
    std::fprintf(stderr, "%s fuzz check failed: %s\n", TargetName(), what);
    std::abort();
}

inline void Check(bool cond, const char *what)
{
    if (!cond)
        Fail(what);
}

// R is non-empty and lies inside Outer.
inline bool Inside(const TQvRange &Outer, const TQvRange &R)
{
    return R.StartIndex >= Outer.StartIndex && R.Length > 0 && R.EndIndex64() <= Outer.EndIndex64();
}

// The bytes after the first one as UTF-16LE code units (a trailing odd byte is dropped);
// the first byte picks where in the text a target starts a second read.
inline QString InputText(const uint8_t *Data, size_t Size)
{
    if (Size < 1)
        return QString();
    const size_t n = (Size - 1) / 2;
    QString T(qsizetype(n), Qt::Uninitialized);
    for (size_t i = 0; i < n; ++i)
        T[qsizetype(i)] = QChar(char16_t(Data[1 + 2 * i] | (Data[2 + 2 * i] << 8)));
    return T;
}

// The token readers take note styles from the document options: the defaults, once.
inline void SetupDefaultNoteStyles()
{
    static const bool ready = [] {
        DocOptions().SetToDefault();
        PureNoteStyle_SetupAll();
        return true;
    }();
    (void)ready;
}

// The graphics the models measure with, one for the process: the measure caches follow
// the graphics object, so a new one for every input would empty them for every input
// (and libFuzzer, counting more allocations than frees, would look for a leak each time).
inline const IGPGraphics &MeasuringGraphics()
{
    static const IGPGraphics graphics = GpGraphics::measuringOnly();
    return graphics;
}

// Font configuration keeps its configuration and caches for the life of the process, and
// the toolkit's font engines the process-wide caches hold may still refer to them at exit:
// they are not leaks of ours. (Each target is one file, so this is defined once.)
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

// Targets that measure text need the font machinery of a GUI application, without a
// display; the default note styles and the music font come with it. At exit the
// application must go before the process-wide music font, whose fonts still belong to it
// (as when a program's main returns): the music font is made first, so the handler
// registered after it runs before its destruction.
inline void StartGuiApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *App = new QGuiApplication(*argc, *argv);
    SetupDefaultNoteStyles();
    MusicFont();
    std::atexit([] {
        delete App;
        App = nullptr;
    });
}

} // namespace kvfuzz
