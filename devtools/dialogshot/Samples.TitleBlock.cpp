// The title block's dialogs, each opened on a record that shows its controls and preview.
#include "KvDialogShot.h"

#include "dialogs/frmDetectABCText.h"
#include "dialogs/frmEditTitleBlock_Expression_GetABCText.h"
#include "dialogs/frmEditTitleBlock_KeyAndMeters_GetABCText.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_Expression.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_KeyAndMeters.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_Title.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2.h"
#include "dialogs/frmEditTitleBlock_WordsByAndMusicBy_GetABCText.h"

// Opens the title block's setup, builder and auto-correct dialogs, each on a record with known
// content. The samples fill an info record, or pass a default one, and hand it to one shared
// template, which creates the form, loads the record through SetHMIFromInfo and returns the form
// as a plain widget. The form type is named at the call and the record type is deduced from the
// argument, so a form fits here if its SetHMIFromInfo accepts that record.
template <class TForm, class TInfo>
static std::unique_ptr<QWidget> TitleBlockSamples_Open(const TInfo &AInfo)
{
    auto form = std::make_unique<TForm>();
    form->SetHMIFromInfo(AInfo);
    // Set before the form is shown, since a change of modality on a visible window takes effect
    // only after it is hidden and shown again.
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(SimpleSetupKeyAndMeters, "TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters",
                     "key and meters setup: bE or F in brackets, 2/4 and 3/4")
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters info;
    // Keys and meters are given as numbers, not as text, so the sample's description has to be
    // kept in step with them by hand. Fields not set here keep what the record starts with.
    info.Key = 5;
    info.ExtraKey = 7;
    info.bUseKuoHaoForExtraKey = true;
    info.Meter = 3;
    info.ExtraMeter1 = 4;
    return TitleBlockSamples_Open<TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters>(info);
}

KV_DIALOGSHOT_SAMPLE(SimpleSetupWordsBy, "TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy",
                     "words-by and music-by setup with two names")
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy info;
    // Bare names, without the label that each line carries in the three-line sample below.
    info.sWordsBy = QStringLiteral("张三");
    info.sMusicBy = QStringLiteral("李四、王五");
    return TitleBlockSamples_Open<TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy>(info);
}

KV_DIALOGSHOT_SAMPLE(SimpleSetupWordsBy2, "TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2",
                     "words-by and music-by on three right-aligned lines")
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 info;
    // One string per line, each with its own label, as this record has a single list of texts
    // rather than a field for each role.
    info.sText = {QStringLiteral("作词：张三"), QStringLiteral("作曲：李四"), QStringLiteral("译配：王五")};
    info.bRightAlign = true;
    return TitleBlockSamples_Open<TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2>(info);
}

KV_DIALOGSHOT_SAMPLE(SimpleSetupExpression, "TVyx4FormEditTitleBlock_SimpleSetup_Expression",
                     "tempo and expression setup for a tempo change")
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    // The tempo is text in this record, not a number.
    info.sTempo = QStringLiteral("96");
    info.sExpression = QStringLiteral("欢快地");
    info.bForTempoChange = true;
    return TitleBlockSamples_Open<TVyx4FormEditTitleBlock_SimpleSetup_Expression>(info);
}

KV_DIALOGSHOT_SAMPLE(SimpleSetupTitle, "TVyx4FormEditTitleBlock_SimpleSetup_Title", "title setup, scatter-aligned")
{
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title info;
    info.sTitle = QStringLiteral("晨光里的小河");
    info.bScatterAlign = true;
    return TitleBlockSamples_Open<TVyx4FormEditTitleBlock_SimpleSetup_Title>(info);
}

KV_DIALOGSHOT_SAMPLE(KeyAndMetersBuilder, "TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText",
                     "key-and-meters builder on its first format")
{
    // The temporary record lives until the call returns, so the form may read it during
    // SetHMIFromInfo but must not keep a reference to it. The other two builders are opened the
    // same way.
    return TitleBlockSamples_Open<TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText>(
        TrecVyx4FormInfo_GetABCTextOfKeyAndMeters());
}

KV_DIALOGSHOT_SAMPLE(WordsByBuilder, "TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText",
                     "words-by builder on its first format")
{
    return TitleBlockSamples_Open<TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText>(
        TrecVyx4FormInfo_GetABCTextOfWordsByAndMusicBy());
}

KV_DIALOGSHOT_SAMPLE(ExpressionBuilder, "TVyx4FormEditTitleBlock_Expression_GetABCText",
                     "tempo-and-expression builder on its first format")
{
    return TitleBlockSamples_Open<TVyx4FormEditTitleBlock_Expression_GetABCText>(
        TrecVyx4FormInfo_GetABCTextOfExpression());
}

KV_DIALOGSHOT_SAMPLE(DetectABCText, "TVyx5FormDetectABCText", "auto-correct of \"1=#A 筒音作低音2\"")
{
    TrecVyx5FormInfo_DetectABCText info;
    // Just the old text is supplied; a corrected text in the picture comes from the dialog, not
    // from this sample.
    info.ABCText_Old = QStringLiteral("1=#A 筒音作低音2");
    return TitleBlockSamples_Open<TVyx5FormDetectABCText>(info);
}
