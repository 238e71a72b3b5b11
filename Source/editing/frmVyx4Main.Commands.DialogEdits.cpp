// The edits of single symbols through their dialogs: Enter on the highlighted symbol, a
// double click on one, and the edit commands both apply through.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"

namespace {

// Shared by every member of this file. It has internal linkage, so it cannot clash at link time
// with a helper in another source file. The result is a constant, never a sign of whether the
// report was shown.
bool DialogEdits_NotBuilt(const char *AMember)
{
    // QStringLiteral takes only a literal, so the prefix is built at compile time and the member
    // name, known only at run time, is appended through QLatin1String. That reads one byte as one
    // character, which holds as long as the names stay plain ASCII. "EditHighlight_Note" becomes
    // "TFormVyx4Main::EditHighlight_Note".
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    return false;
}

} // namespace

// The edit commands leave their parameters unnamed, so no body can read them by accident and no
// cast to void is needed. Whatever the edit type, index or attachment passed in, the answer is a
// report and false, and a caller must not take the edit as applied.
bool TFormVyx4Main_Commands::Operation_EditAttachText(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Attachments &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachText");
}

bool TFormVyx4Main_Commands::Operation_EditAttachExtend(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Attachments &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachExtend");
}

bool TFormVyx4Main_Commands::Operation_EditAttachBrace(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Attachments &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachBrace");
}

bool TFormVyx4Main_Commands::Operation_EditAttachArc(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Attachments &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachArc");
}

bool TFormVyx4Main_Commands::Operation_EditAttachDynamic(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Attachments &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachDynamic");
}

// Takes no index, unlike the other attachment edits, and does not look one up from the highlight
// to call Operation_EditAttachDynamic; the report names this member itself.
bool TFormVyx4Main_Commands::Operation_EditAttachDynamic_Highlight(TVyx4SymbolEditType, const TrecVyx4SectionItem_Attachments &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachDynamic_Highlight");
}

bool TFormVyx4Main_Commands::Operation_EditAttachFangZi(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Attachments &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachFangZi");
}

bool TFormVyx4Main_Commands::Operation_EditAttachOften(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Attachments &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachOften");
}

// The only edit command here with two trailing flags. Both are bool, so the compiler will not
// notice if a caller swaps them.
bool TFormVyx4Main_Commands::Operation_EditAttachBranch(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Attachments &, bool, bool)
{
    return DialogEdits_NotBuilt("Operation_EditAttachBranch");
}

// Takes the arc as TrecVyx4ArcABCInfo where Operation_EditAttachArc takes an attachment record, so
// the two cannot stand in for each other although their names are close.
bool TFormVyx4Main_Commands::Operation_EditArc(TVyx4SymbolEditType, int32_t, const TrecVyx4ArcABCInfo &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditArc");
}

// The articulation is passed by value, where the neighbouring edits take their record by constant
// reference.
bool TFormVyx4Main_Commands::Operation_EditArticulation(TVyx4SymbolEditType, int32_t, TVyx4Articulation, bool)
{
    return DialogEdits_NotBuilt("Operation_EditArticulation");
}

// Shares its parameter list with Operation_EditTitleBlockAsPageSymbol. Calling one in place of the
// other would compile, and only the reported name would show the difference.
bool TFormVyx4Main_Commands::Operation_EditMemo(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Page &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditMemo");
}

bool TFormVyx4Main_Commands::Operation_EditTitleBlockAsPageSymbol(TVyx4SymbolEditType, int32_t, const TrecVyx4SectionItem_Page &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditTitleBlockAsPageSymbol");
}

// The new note arrives as text. It is not parsed or checked here, so an empty string is treated
// like any other.
bool TFormVyx4Main_Commands::Operation_EditSymbol_Note(TVyx4SymbolEditType, int32_t, const QString &, bool)
{
    return DialogEdits_NotBuilt("Operation_EditSymbol_Note");
}

// The highlight commands take no arguments, and none of them asks the model what is highlighted. A
// call with no highlight, or with one of another kind, therefore gives the same report and false
// as a matching one.
bool TFormVyx4Main_Commands::EditHighlight_Arc()
{
    return DialogEdits_NotBuilt("EditHighlight_Arc");
}

bool TFormVyx4Main_Commands::EditHighlight_Articulation()
{
    return DialogEdits_NotBuilt("EditHighlight_Articulation");
}

bool TFormVyx4Main_Commands::EditHighlight_AttachArc()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachArc");
}

bool TFormVyx4Main_Commands::EditHighlight_AttachBrace()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachBrace");
}

// Does not lead on to Operation_EditAttachBranch, so one call makes one report, under the name of
// the highlight command.
bool TFormVyx4Main_Commands::EditHighlight_AttachBranch()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachBranch");
}

bool TFormVyx4Main_Commands::EditHighlight_AttachDynamic()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachDynamic");
}

bool TFormVyx4Main_Commands::EditHighlight_AttachFangZi()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachFangZi");
}

bool TFormVyx4Main_Commands::EditHighlight_AttachExtend()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachExtend");
}

bool TFormVyx4Main_Commands::EditHighlight_AttachOften()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachOften");
}

bool TFormVyx4Main_Commands::EditHighlight_AttachText()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachText");
}

bool TFormVyx4Main_Commands::EditHighlight_Barline()
{
    return DialogEdits_NotBuilt("EditHighlight_Barline");
}

bool TFormVyx4Main_Commands::EditHighlight_AccompMarker()
{
    return DialogEdits_NotBuilt("EditHighlight_AccompMarker");
}

bool TFormVyx4Main_Commands::EditHighlight_Return()
{
    return DialogEdits_NotBuilt("EditHighlight_Return");
}

bool TFormVyx4Main_Commands::EditHighlight_FangZi()
{
    return DialogEdits_NotBuilt("EditHighlight_FangZi");
}

bool TFormVyx4Main_Commands::EditHighlight_Lyric()
{
    return DialogEdits_NotBuilt("EditHighlight_Lyric");
}

// Verses have a highlight command of their own, but no double-click member in this file pairs with
// it.
bool TFormVyx4Main_Commands::EditHighlight_LyricVerse()
{
    return DialogEdits_NotBuilt("EditHighlight_LyricVerse");
}

bool TFormVyx4Main_Commands::EditHighlight_Note()
{
    return DialogEdits_NotBuilt("EditHighlight_Note");
}

bool TFormVyx4Main_Commands::EditHighlight_Text()
{
    return DialogEdits_NotBuilt("EditHighlight_Text");
}

bool TFormVyx4Main_Commands::EditHighlight_Memo()
{
    return DialogEdits_NotBuilt("EditHighlight_Memo");
}

bool TFormVyx4Main_Commands::EditHighlight_TitleBlockAsPageSymbol()
{
    return DialogEdits_NotBuilt("EditHighlight_TitleBlockAsPageSymbol");
}

// Does not pick one of the attachment commands above by kind. The report names this general entry,
// so it does not tell which sort of attachment was highlighted.
bool TFormVyx4Main_Commands::EditHighlight_AttachSymbol()
{
    return DialogEdits_NotBuilt("EditHighlight_AttachSymbol");
}

// Like the general attachment entry, it does not pass on to the memo or title-block command.
bool TFormVyx4Main_Commands::EditHighlight_PageSymbol()
{
    return DialogEdits_NotBuilt("EditHighlight_PageSymbol");
}

// The double-click commands get an index in place of the highlight. It is unnamed and unchecked,
// so a negative or outdated index has no effect, and the highlight is not moved to the symbol
// clicked.
bool TFormVyx4Main_Commands::Operation_DblClick_Arc(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Arc");
}

bool TFormVyx4Main_Commands::Operation_DblClick_Articulation(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Articulation");
}

bool TFormVyx4Main_Commands::Operation_DblClick_AttachArc(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AttachArc");
}

bool TFormVyx4Main_Commands::Operation_DblClick_AttachBrace(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AttachBrace");
}

// Makes its own report and does not hand over to the highlight command of the same kind, so the
// reported name shows whether a double click or the highlight path was taken.
bool TFormVyx4Main_Commands::Operation_DblClick_AttachBranch(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AttachBranch");
}

bool TFormVyx4Main_Commands::Operation_DblClick_AttachDynamic(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AttachDynamic");
}

bool TFormVyx4Main_Commands::Operation_DblClick_AttachFangZi(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AttachFangZi");
}

bool TFormVyx4Main_Commands::Operation_DblClick_AttachExtend(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AttachExtend");
}

bool TFormVyx4Main_Commands::Operation_DblClick_AttachOften(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AttachOften");
}

bool TFormVyx4Main_Commands::Operation_DblClick_AttachText(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AttachText");
}

bool TFormVyx4Main_Commands::Operation_DblClick_Barline(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Barline");
}

// Meters can be reached by a double click only: no highlight command in this file has this name.
bool TFormVyx4Main_Commands::Operation_DblClick_Meter(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Meter");
}

bool TFormVyx4Main_Commands::Operation_DblClick_AccompMarker(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_AccompMarker");
}

bool TFormVyx4Main_Commands::Operation_DblClick_Return(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Return");
}

bool TFormVyx4Main_Commands::Operation_DblClick_FangZi(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_FangZi");
}

bool TFormVyx4Main_Commands::Operation_DblClick_Lyric(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Lyric");
}

bool TFormVyx4Main_Commands::Operation_DblClick_Note(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Note");
}

bool TFormVyx4Main_Commands::Operation_DblClick_Text(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Text");
}

bool TFormVyx4Main_Commands::Operation_DblClick_Memo(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_Memo");
}

// The false does not say whether the index belonged to a title block, so a caller cannot use it as
// a hit test.
bool TFormVyx4Main_Commands::Operation_DblClick_TitleBlockAsPageSymbol(int32_t)
{
    return DialogEdits_NotBuilt("Operation_DblClick_TitleBlockAsPageSymbol");
}
