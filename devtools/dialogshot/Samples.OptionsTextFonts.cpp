// The text fonts dialog on each of its tabs, opened on the music font's current fonts.
#include "KvDialogShot.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "tools/options/frmVyx4EditTextFonts.h"

static std::unique_ptr<QWidget> TextFontsSamples_Open(int APage, bool bPoints)
{
    // The unit is an application option: set for the rows and the radio group, then put
    // back, so that the samples drawn after this one do not inherit it.
    bool &unit = ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay;
    const bool saved = unit;
    unit = bPoints;
    TrecVyx4FormInfo_EditTextFonts info;
    info.SetToDefault();
    info.InitPageIndex = APage;
    auto form = std::make_unique<TVyx4FormEditTextFonts>();
    form->SetHMIFromInfo(info);
    form->SetSizeUnitFromOptions();
    unit = saved;
    form->setWindowModality(Qt::NonModal);
    return form;
}

#define TEXT_FONTS_SAMPLE(Page, About, bPoints)                                                                        \
    KV_DIALOGSHOT_SAMPLE(EditTextFonts_##Page, "TVyx4FormEditTextFonts_" #Page, About)                                 \
    {                                                                                                                  \
        return TextFontsSamples_Open(Page, bPoints);                                                                   \
    }

TEXT_FONTS_SAMPLE(0, "text fonts dialog, titles tab, sizes in millimetres", false)
TEXT_FONTS_SAMPLE(1, "text fonts dialog, lyrics tab, sizes in points", true)
TEXT_FONTS_SAMPLE(2, "text fonts dialog, standard text tab", false)
TEXT_FONTS_SAMPLE(3, "text fonts dialog, special texts tab", false)
TEXT_FONTS_SAMPLE(4, "text fonts dialog, text boxes tab", false)
TEXT_FONTS_SAMPLE(5, "text fonts dialog, other fonts tab (the default font has no font button)", false)
