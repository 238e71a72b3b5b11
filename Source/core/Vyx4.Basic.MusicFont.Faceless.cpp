/*
 * Keeps the process-wide faceless flag and drops the music font whenever the flag changes, so that
 * none outlives its mode.
 */
#include "core/Vyx4.Basic.MusicFont.Faceless.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"

namespace {

bool &FacelessFlag()
{
    static bool faceless = false;
    return faceless;
}

} // namespace

void MusicFont_SetFaceless(bool AFaceless)
{
    if (FacelessFlag() == AFaceless)
        return;
    FacelessFlag() = AFaceless;
    MusicFont_Free();
}

bool MusicFont_Faceless() { return FacelessFlag(); }
