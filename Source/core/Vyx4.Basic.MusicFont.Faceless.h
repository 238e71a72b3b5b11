// A music font without faces, for a process that only plays scores and measures nothing
// (a MIDI file written without a window from a score whose song reads no measure: see
// SongOnlyBuildMeasuresNothing in the model). Making the faces is most of such a process's
// fixed cost: the music font's own face loaded from its resource starts the system's font
// configuration, and every font usage opens the font database and a face of its own. A
// song that reads neither the page layout nor a title block's measured room reads no width
// or height of a text or a glyph, so none of that is needed.
//
// While faceless, the music font is made without its own face and every font usage stays
// without a font: every text and music-font glyph then measures empty and has no outline,
// as the font object does for a usage without a font. The pages of a build made so are
// not to be drawn. Only a process that decided before its first build turns it on; the
// editor, the pages and every whole build keep their faces.
#pragma once

// Turning it on or off drops the music font there is, so that the next use makes one of
// the kind asked for.
void MusicFont_SetFaceless(bool AFaceless);
bool MusicFont_Faceless();
