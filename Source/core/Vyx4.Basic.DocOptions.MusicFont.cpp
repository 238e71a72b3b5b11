/*
 * Holds the one music font of the process and forwards font and text requests to it. MusicFont()
 * makes the font on first use, and the other routines reach it through that accessor, so none of
 * them depends on an earlier MusicFont_Create. Setters guard fuCore and replace a usage's entry,
 * getters fall back on fuDefault where they go through MusicFont_GetFontInfoPtr, and the text
 * routines measure on the graphics that is current in the document options at the time of the
 * call.
 */
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"

#include "core/MyUtils.GDIPlus.Font.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"

#include <memory>

namespace {

std::unique_ptr<TVyx4MusicFont> &Instance()
{
    // A function-local static is built on first call, so code that runs during static
    // initialisation of other units can already use it.
    static std::unique_ptr<TVyx4MusicFont> instance;
    return instance;
}

} // namespace

TVyx4MusicFont &MusicFont()
{
    if (!Instance())
        MusicFont_Create();
    return *Instance();
}

void MusicFont_Create()
{
    // The new font must be in place before the reset. MusicFont_ResetAllFonts reaches it through
    // MusicFont(), which would call MusicFont_Create again without end if the instance were still
    // null. A reference obtained from MusicFont() earlier dangles after this line.
    Instance() = std::make_unique<TVyx4MusicFont>();
    try {
        MusicFont_ResetAllFonts();
    } catch (...) {
        // The program goes on with the usages set so far.
    }
}

void MusicFont_Free()
{
    Instance().reset();
}

IGPFont MusicFont_GetFont(TVyx4FontUsage AUsage)
{
    return MusicFont().GetFont(AUsage);
}

std::optional<QFont> MusicFont_CreateVCLFont(TVyx4FontUsage AUsage)
{
    return TQvGDIPlusFont::CreateGDIFontFromGDIPlusFont(MusicFont_GetFont(AUsage));
}

PVyx4CachedFontInfoItem MusicFont_GetFontInfoPtr(TVyx4FontUsage AUsage)
{
    PVyx4CachedFontInfoItem info = MusicFont().GetFontInfoPtr(AUsage);
    // A usage without a font borrows the fuDefault entry, so the family, size and line spacing
    // read through here come from one and the same font.
    return info->IsAssigned() ? info : MusicFont().GetFontInfoPtr(fuDefault);
}

IGPFontFamily MusicFont_GetFontFamily(TVyx4FontUsage AUsage)
{
    return MusicFont_GetFontInfoPtr(AUsage)->Family;
}

float MusicFont_GetFontSize(TVyx4FontUsage AUsage)
{
    const IGPFont &font = MusicFont_GetFontInfoPtr(AUsage)->Font;
    return font ? font->size() : 0.0f;
}

void MusicFont_GetFontAndFamily(TVyx4FontUsage AUsage, IGPFont &AFont, IGPFontFamily &AFamily)
{
    // Both results are cleared before the lookup, so the caller holds no old font if the lookup
    // throws.
    AFont.reset();
    AFamily.reset();
    PVyx4CachedFontInfoItem info = MusicFont_GetFontInfoPtr(AUsage);
    AFont = info->Font;
    AFamily = info->Family;
}

void MusicFont_SetFont(TVyx4FontUsage AFontUsage, const QString &AFamilyName, TGPFontStyle AFontStyle,
                       float AFontSize)
{
    if (AFontUsage == fuCore)
        return;
    TVyx4MusicFont &font = MusicFont();
    font.FontInfoArray_Set(AFontUsage, AFamilyName, AFontSize, AFontStyle);
}

void MusicFont_SetFontInfo(TVyx4FontUsage AFontUsage, const TrecVyx4FontInfo *APFontInfo)
{
    if (AFontUsage == fuCore || !APFontInfo)
        return;
    TVyx4MusicFont &font = MusicFont();
    // A cached text remembers the font it was made in and is made again once the usage's
    // font differs, so setting the same font again (every rebuild does) keeps the cache.
    font.FontInfoArray_Set(AFontUsage, APFontInfo);
}

void MusicFont_SetFontSize(TVyx4FontUsage AUsage, float ASize)
{
    PVyx4CachedFontInfoItem info = MusicFont().GetFontInfoPtr(AUsage);
    // The style below is read through Font, so an unassigned usage has to leave first.
    if (!info->IsAssigned())
        return;
    // Copies: setting the usage replaces the entry they come from.
    const QString family = info->FamilyName;
    const TGPFontStyle style = info->Font->style();
    MusicFont_SetFont(AUsage, family, style, ASize);
}

void MusicFont_ResetAllFonts()
{
    TrecVyx4FontInfos infos;
    infos.SetToDefault_Init();
    // The range ends with fuWaterMark itself, and the usage number is also the index into
    // infos.Value, so the enum order and that array must stay in step.
    for (int32_t u = fuDefault; u <= fuWaterMark; ++u)
        MusicFont_SetFontInfo(TVyx4FontUsage(u), &infos.Value[size_t(u)]);
}

void MusicFont_GetTextPath_AtPos(TVyx4FontUsage FontUsage, const QString &Text, const TGPPointF &Pt,
                                 IGPGraphicsPath &Path, bool bOnlyCalc, TGPRectF &Bounds, TTextRectPos PtPos)
{
    Path = MusicFont().GetCachedTextPath_AtPos(DocOptions().DestGraphics_Now, FontUsage, Text, Pt, PtPos, Bounds,
                                               bOnlyCalc);
}

void MusicFont_GetTextPath_AtPos_NoCached(TVyx4FontUsage FontUsage, const QString &Text, const TGPPointF &Pt,
                                          IGPGraphicsPath &Path, bool bOnlyCalc, TGPRectF &Bounds,
                                          TTextRectPos PtPos)
{
    Path = MusicFont().GetTextPath_AtPos_NoCached(DocOptions().DestGraphics_Now, FontUsage, Text, Pt, PtPos, Bounds,
                                                  bOnlyCalc);
}

void MusicFont_GetTextPath_AtLT(TVyx4FontUsage FontUsage, const QString &Text, const TGPPointF &Pt,
                                IGPGraphicsPath &Path, bool bOnlyCalc, TGPRectF &Bounds)
{
    MusicFont_GetTextPath_AtPos(FontUsage, Text, Pt, Path, bOnlyCalc, Bounds, rpLeftTop);
}

void MusicFont_GetTextPath_AtPos_Scale(TVyx4FontUsage FontUsage, const QString &Text, const TGPPointF &Pt,
                                       IGPGraphicsPath &Path, bool bOnlyCalc, TGPRectF &Bounds, float ScaleX,
                                       float ScaleY, TTextRectPos PtPos)
{
    Path = MusicFont().GetTextPath_AtPos_Scale(DocOptions().DestGraphics_Now, FontUsage, Text, Pt, PtPos, ScaleX,
                                               ScaleY, Bounds, bOnlyCalc);
}
