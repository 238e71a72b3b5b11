// The printer's paper for a document's page size: a fixed table of the standard
// papers, and a user size for anything else.
#pragma once

#include <cstdint>

class QPrinter;

namespace plat::print {

// Paper numbers as printer drivers know them.
enum : int32_t { DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_B5 = 13, DMPAPER_USER = 256 };

struct PrinterPaperSetting
{
    int32_t PaperSize = DMPAPER_USER;
    bool bSetOrientation = false; // false: the printer keeps its orientation
    bool bLandscape = false;
    bool bDuplexOff = false;      // only A4 portrait turns two-sided printing off
    int32_t PaperWidth = 0;       // tenths of a millimetre (user size only)
    int32_t PaperLength = 0;      // tenths of a millimetre (user size only)
};

// 210 x 297 A4 portrait (duplex off), 297 x 210 A4 landscape, 297 x 420 / 420 x 297 A3,
// 176 x 250 / 250 x 176 B5 (ISO B5, the size the document asks for); exact matches
// only. Anything else is a user size in tenths of a millimetre, rounded half to even.
PrinterPaperSetting PrinterPaper_FromSize(float APaperWidth, float APaperHeight);

// Puts the setting on APrinter (paper size, orientation when the table sets one,
// duplex). False when the printer is not usable or refuses the size.
bool PrinterPaper_Apply(QPrinter &APrinter, const PrinterPaperSetting &ASetting);

// The process-wide current printer (the default printer, high resolution, drawing
// from the paper's corner).
QPrinter &Printer();

} // namespace plat::print
