// The colour picker over a light and a dark background.
#include "KvDialogShot.h"

#include "tools/options/frmVyx5SelectColor.h"

KV_DIALOGSHOT_SAMPLE(SelectColor, "TFormSelectColor",
                     "the colour picker over a light background, Red selected")
{
    auto form = std::make_unique<TFormSelectColor>();
    TrecVyx4FormInfo_SelectColor info;
    // Colours are written as alpha, red, green, blue: 0xFFF4F0E6 is opaque with red 244, green 240
    // and blue 230, and the pure red below is 0xFFFF0000.
    info.Color_BackGnd = 0xFFF4F0E6;
    info.Color_Selected = 0xFFFF0000;
    form->SetHMIFromInfo(info);
    return form;
}

KV_DIALOGSHOT_SAMPLE(SelectColorDark, "TFormSelectColor.Dark",
                     "the colour picker over a dark background, a colour outside the list selected")
{
    auto form = std::make_unique<TFormSelectColor>();
    TrecVyx4FormInfo_SelectColor info;
    info.Color_BackGnd = 0xFF202830;
    // Must stay a colour that the picker's list lacks, or this sample loses its point.
    info.Color_Selected = 0xFF123456;
    form->SetHMIFromInfo(info);
    return form;
}
