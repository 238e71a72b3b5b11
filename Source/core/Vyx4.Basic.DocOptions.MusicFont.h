// The process-wide music font and the routines through which the program reaches its
// font usages and texts, measuring on the current graphics of the document options.
#pragma once

#include "core/MyUtils.GDIPlus.Common.h"
#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"

#include <QFont>
#include <QString>

#include <optional>

class TVyx4MusicFont;

// ---------------------------------------------------------------------------------------
// The one music font of the process (GUI thread only)
// ---------------------------------------------------------------------------------------

// The music font. The main window makes it at start-up (MusicFont_Create) and frees it
// when it closes; anything that asks before (tests, tools) or after gets one made on
// first use in the same way, so the accessor never gives nothing.
TVyx4MusicFont &MusicFont();
// A new music font with every usage at its default font (MusicFont_ResetAllFonts, any
// failure of which leaves the usages as far as they were set). Replaces the old one.
void MusicFont_Create();
// Frees the music font (the next use makes a new one).
void MusicFont_Free();

// ---------------------------------------------------------------------------------------
// Font usages
// ---------------------------------------------------------------------------------------

IGPFont MusicFont_GetFont(TVyx4FontUsage AUsage);
// A toolkit font like the usage's (nothing without a font).
std::optional<QFont> MusicFont_CreateVCLFont(TVyx4FontUsage AUsage);
// The usage's cached font info, or that of fuDefault when the usage has none. Never nil.
PVyx4CachedFontInfoItem MusicFont_GetFontInfoPtr(TVyx4FontUsage AUsage);
IGPFontFamily MusicFont_GetFontFamily(TVyx4FontUsage AUsage);
float MusicFont_GetFontSize(TVyx4FontUsage AUsage);
void MusicFont_GetFontAndFamily(TVyx4FontUsage AUsage, IGPFont &AFont, IGPFontFamily &AFamily);

// Set a usage's font and drop that usage's cached texts. fuCore keeps the music font: it
// is the font every notation glyph is drawn from and nothing resets it, so a document
// naming it cannot replace it.
void MusicFont_SetFont(TVyx4FontUsage AFontUsage, const QString &AFamilyName, TGPFontStyle AFontStyle,
                       float AFontSize);
void MusicFont_SetFontInfo(TVyx4FontUsage AFontUsage, const TrecVyx4FontInfo *APFontInfo);
// The usage's family and style at a new size; nothing when the usage has no font.
void MusicFont_SetFontSize(TVyx4FontUsage AUsage, float ASize);
// Usages fuDefault to fuWaterMark to their defaults (TrecVyx4FontInfos::SetToDefault_Init,
// which reads "defaultfont.txt"); fuCore is not touched.
void MusicFont_ResetAllFonts();

// ---------------------------------------------------------------------------------------
// Texts on the current graphics
// ---------------------------------------------------------------------------------------

// Through the text cache.
void MusicFont_GetTextPath_AtPos(TVyx4FontUsage FontUsage, const QString &Text, const TGPPointF &Pt,
                                 IGPGraphicsPath &Path, bool bOnlyCalc, TGPRectF &Bounds, TTextRectPos PtPos);
void MusicFont_GetTextPath_AtPos_NoCached(TVyx4FontUsage FontUsage, const QString &Text, const TGPPointF &Pt,
                                          IGPGraphicsPath &Path, bool bOnlyCalc, TGPRectF &Bounds,
                                          TTextRectPos PtPos);
void MusicFont_GetTextPath_AtLT(TVyx4FontUsage FontUsage, const QString &Text, const TGPPointF &Pt,
                                IGPGraphicsPath &Path, bool bOnlyCalc, TGPRectF &Bounds);
void MusicFont_GetTextPath_AtPos_Scale(TVyx4FontUsage FontUsage, const QString &Text, const TGPPointF &Pt,
                                       IGPGraphicsPath &Path, bool bOnlyCalc, TGPRectF &Bounds, float ScaleX,
                                       float ScaleY, TTextRectPos PtPos);
