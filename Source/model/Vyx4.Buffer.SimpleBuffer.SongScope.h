// What a song-only build (TVyx4BuildScope::Song) of a parsed document can leave out,
// decided from the parsed sections alone, before any build: a tool that writes only the
// song decides by it which application and fonts its process needs.
#pragma once

#include <optional>

class TVyx4ABCBuffer;
struct TrecVyx4SectionTitleBuffer;

// Whether the document's song reads the page layout: a brace makes a system of the lines
// it reaches on its page; a page's title block holds on the page it stands on. A
// song-only build of such a document is a whole one after all.
bool SongReadsPageLayout(const TVyx4ABCBuffer &ADocument);

// Whether the title block of the ".Title" section takes room above the score, where that
// is plain without measuring a text; nothing where only the measure tells. It is plain
// when every text is blank (no room), and when the intro, the title, the second subtitle
// or the expression is a plain word or words (letters and digits) whose line starts at or
// below the layout top: that line's text reaches below the top in any font. Other texts
// (marks in braces, lines placed above the top, lines centred on their place) are left to
// the measure.
std::optional<bool> TitleBlockTakesRoom_WithoutMeasuring(const TrecVyx4SectionTitleBuffer &ABuffer);

// Whether a song-only build of the document reads no measure at all: its song reads no
// page layout, and whether its title block takes room is plain without measuring. Such a
// build can be made without font faces (MusicFont_SetFaceless) and plays as a whole build.
bool SongOnlyBuildMeasuresNothing(const TVyx4ABCBuffer &ADocument);
