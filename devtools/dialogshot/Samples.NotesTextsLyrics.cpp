// The note, paragraph mark, text-box and lyric dialogs, each opened on a record that shows
// its controls.
#include "KvDialogShot.h"

#include "dialogs/frmEditLyric.h"
#include "dialogs/frmEditMemo.h"
#include "dialogs/frmEditNote.h"
#include "dialogs/frmEditReturn.h"

// Opens each dialog on a record with a few telling values set. The shared helper makes the form,
// copies the record's edit type into it before the record fills the controls, and returns it
// non-modal. Callers name the form type, while the record type is deduced. The advanced note page
// does these steps itself, without an edit type.
template <class TForm, class TInfo>
static std::unique_ptr<QWidget> NotesTextsLyricsSamples_Open(const TInfo &AInfo)
{
    auto form = std::make_unique<TForm>();
    form->FEditType = AInfo.EditType;
    form->SetHMIFromInfo(AInfo);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(EditReturn, "TVyx4FormEditReturn", "paragraph mark dialog changing a page break")
{
    TrecVyx4FormInfo_EditReturn info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.PrivateOptions.IndentValue = 8.0f;
    info.Value.PrivateOptions.ParagraphGapCoef = 1.5f;
    info.Value.PrivateOptions.bPageBreak = true;
    info.Value.PrivateOptions.bJustifyVert = true;
    return NotesTextsLyricsSamples_Open<TVyx4FormEditReturn>(info);
}

KV_DIALOGSHOT_SAMPLE(EditLyric, "TVyx4FormEditLyric", "single-lyric dialog on a prefixed lyric with an underline")
{
    TrecVyx4FormInfo_EditLyric info;
    info.SetToDefault();
    info.Value.Text = QStringLiteral("(男)我们");
    // Counting from 0, the prefix (男) takes characters 0 to 2, so 3 is 我; the range covers that
    // one character and leaves out the prefix and 们.
    info.Value.TextCenteredRange = TQvRange::Create(3, 1);
    info.Value.SetUnderlineCount(1);
    return NotesTextsLyricsSamples_Open<TVyx4FormEditLyric>(info);
}

KV_DIALOGSHOT_SAMPLE(EditMemo, "TVyx4FormEditMemo", "text-box dialog changing a framed two-line box")
{
    TrecVyx4FormInfo_EditMemo info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.Header.Location.PosAtPage = TGPPointF(20.0f, 40.0f);
    info.Value.Memo.PrivateOptions.LayoutWidth = 80.0f;
    info.Value.Memo.PrivateOptions.bWithFrame = true;
    // The doubled backslashes leave \s and \n in the string as two-character escapes, not as a
    // real space or line break, because SetABCText is given escaped text. The \n parts the two
    // lines of the box.
    info.Value.Memo.PrivateOptions.SetABCText(QStringLiteral("演唱：\\s合唱团\\n伴奏：\\s民乐队"));
    return NotesTextsLyricsSamples_Open<TVyx4FormEditMemo>(info);
}

KV_DIALOGSHOT_SAMPLE(EditNote, "TVyx4FormEditNote", "note dialog changing a note with a grace group")
{
    TrecVyx4FormInfo_EditNote info;
    info.SetToDefault();
    info.EditType = setChange;
    // The braces hold the grace group 34, ahead of the main note #5.
    info.Value.ABCText = QStringLiteral("{34}#5'_.");
    return NotesTextsLyricsSamples_Open<TVyx4FormEditNote>(info);
}

KV_DIALOGSHOT_SAMPLE(EditNoteAdvanced, "TVyx4FormEditNote_Advanced", "advanced note page on a chord")
{
    auto form = std::make_unique<TVyx4FormEditNote_Advanced>();
    TrecVyx4FormInfo_EditNote_Advanced info;
    info.ABCText = QStringLiteral("[5,13]_");
    form->SetHMIFromInfo(info);
    form->setWindowModality(Qt::NonModal);
    return form;
}
