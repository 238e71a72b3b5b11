#pragma once
// Text dumps of drawn paths for golden-file tests: every figure of every slot with its
// box and its points (type and coordinates, rounded to 0.001 mm), one line per point, so
// that a reviewer can check the numbers against the geometry and a diff shows what moved.
//
// Goldens live in tests/notation/golden/. Run the tests with KV_UPDATE_GOLDENS=1 to
// rewrite them from what the code draws now; review the diff before committing it.
#include "platform/gp/GpPath.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

class TVyx4Symbol;

namespace kvtest {

// A number rounded to 0.001 ("-0.000" written as "0.000").
QString DumpNumber(float AValue);
// The figures of one path: a header with the figure's box and whether it is closed, then
// one line per point: S (start), L (line) or C (Bézier point) and X Y.
QString DumpPath(const IGPGraphicsPath &APath, const QString &AIndent = QStringLiteral("  "));
// Slot by slot: "slot i name: empty" or the slot's figures. Names may be fewer than slots.
QString DumpSlots(const std::vector<IGPGraphicsPath> &ASlots, const std::vector<QString> &ANames);
// The filled elements of a symbol in element order, named by the note glyph slots.
QString DumpNoteElements(const TVyx4Symbol &ASymbol);

// Compares AText with tests/notation/golden/<AName>; with KV_UPDATE_GOLDENS=1 in the
// environment the file is written instead (and the comparison passes).
::testing::AssertionResult MatchesGolden(const QString &AName, const QString &AText);
// The same for any golden file, APath relative to the source tree
// (e.g. "tests/core/golden/default-options.txt").
::testing::AssertionResult MatchesGoldenFile(const QString &APath, const QString &AText);

} // namespace kvtest
