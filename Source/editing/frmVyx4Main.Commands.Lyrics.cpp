// The main window's lyric-verse and dialog-driven edit commands.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"

namespace {

// Reports a command through KvReportNotBuilt and hands back false, so a command body can report
// and return in one statement. The name arrives without its class: "Operation_MoveLyrics" is
// reported as "TFormVyx4Main::Operation_MoveLyrics".
bool Lyrics_NotBuilt(const char *AMember)
{
    // QLatin1String wraps the characters without copying them and reads up to the terminating
    // null, one byte per character. AMember must therefore be a non-null, terminated Latin-1
    // string, as the literals passed here are.
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    return false;
}

} // namespace

// The reported name is a literal typed by hand, not derived from the method. Renaming a command
// means changing both, or the report points to a name that no longer exists.
bool TFormVyx4Main_Commands::Operation_MergeAllLyricVerses()
{
    return Lyrics_NotBuilt("Operation_MergeAllLyricVerses");
}

bool TFormVyx4Main_Commands::Operation_MergeLyric_Highlight()
{
    return Lyrics_NotBuilt("Operation_MergeLyric_Highlight");
}

// The direction parameter is unnamed and so cannot be read: each direction gives the same report
// and the same false.
bool TFormVyx4Main_Commands::Operation_SelectLyricForEdit(TVyx4MoveDirection)
{
    return Lyrics_NotBuilt("Operation_SelectLyricForEdit");
}

bool TFormVyx4Main_Commands::Operation_AddLyricVerse(int32_t, const QString &)
{
    return Lyrics_NotBuilt("Operation_AddLyricVerse");
}

bool TFormVyx4Main_Commands::Operation_AddLyricVerse_CaretOrHighlight_WithDialog()
{
    return Lyrics_NotBuilt("Operation_AddLyricVerse_CaretOrHighlight_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_Lyric_AddBiaoDian_Highlight(int32_t)
{
    return Lyrics_NotBuilt("Operation_Lyric_AddBiaoDian_Highlight");
}

bool TFormVyx4Main_Commands::Operation_Lyric_AddPrefix_Highlight()
{
    return Lyrics_NotBuilt("Operation_Lyric_AddPrefix_Highlight");
}

bool TFormVyx4Main_Commands::Operation_MergeLyric(int32_t)
{
    return Lyrics_NotBuilt("Operation_MergeLyric");
}

bool TFormVyx4Main_Commands::Operation_MoveLyrics(int32_t, bool)
{
    return Lyrics_NotBuilt("Operation_MoveLyrics");
}

bool TFormVyx4Main_Commands::Operation_ReformatLyricsVerseFromPos_StandardMode(int32_t)
{
    return Lyrics_NotBuilt("Operation_ReformatLyricsVerseFromPos_StandardMode");
}

bool TFormVyx4Main_Commands::Operation_ReformatLyricsVerseFromPos_Highlight()
{
    return Lyrics_NotBuilt("Operation_ReformatLyricsVerseFromPos_Highlight");
}

bool TFormVyx4Main_Commands::Operation_AdjustHighlightedLyricVerseVertLocation(float, bool)
{
    return Lyrics_NotBuilt("Operation_AdjustHighlightedLyricVerseVertLocation");
}

// The report puts TFormVyx4Main:: in front although the method belongs to TFormVyx4Main_Commands,
// so search for the member part alone when tracing a report back to its code.
bool TFormVyx4Main_Commands::DoEditLyricVerse(int32_t)
{
    return Lyrics_NotBuilt("DoEditLyricVerse");
}

// The verse record comes by const reference and is neither read nor kept, so it has to live no
// longer than the call.
bool TFormVyx4Main_Commands::Operation_EditLyricVerse(TVyx4SymbolEditType, int32_t, const TrecVyx4LyricVerseInfo &, bool)
{
    return Lyrics_NotBuilt("Operation_EditLyricVerse");
}

bool TFormVyx4Main_Commands::Operation_EditLyric(TVyx4SymbolEditType, int32_t, const TrecVyx4SymbolPureLyricData &, bool)
{
    return Lyrics_NotBuilt("Operation_EditLyric");
}

bool TFormVyx4Main_Commands::Operation_BreakHighlightLyricVerse(bool)
{
    return Lyrics_NotBuilt("Operation_BreakHighlightLyricVerse");
}

bool TFormVyx4Main_Commands::Operation_Drag_MovingLyric_Highlight(int32_t, TShiftState)
{
    return Lyrics_NotBuilt("Operation_Drag_MovingLyric_Highlight");
}

// False here means "not one of my names", not "the command failed". RunNamed asks this family
// last, so this false becomes its own result, and AResult keeps the false RunNamed stored before
// the chain. Unlike the commands above it reports nothing.
bool TFormVyx4Main_Commands::RunNamed_Lyrics(std::string_view, uint16_t, TShiftState, bool &)
{
    return false;
}
