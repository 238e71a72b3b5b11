// The paragraph indent asked by the layout menu's "设定选区段落缩进…", at an indent of
// two digit widths.
#include "KvDialogShot.h"

#include "shell/commands/frmVyx4Main.Commands.h"

#include <QDialog>

KV_DIALOGSHOT_SAMPLE(ParagraphIndent, "TFormVyx4Main.ParagraphIndent", "设定选区段落缩进")
{
    return Commands_CreateParagraphIndentDialog(2.0f);
}
