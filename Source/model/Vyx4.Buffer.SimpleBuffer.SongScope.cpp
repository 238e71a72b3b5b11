#include "model/Vyx4.Buffer.SimpleBuffer.SongScope.h"

#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.TitleBlock.h"

#include <cmath>

namespace {

// Letters, digits and the spaces between them: a text with no mark a text symbol reads
// (braces, escapes, quotes and the like), laid out as one line of the usage's font.
bool SongScope_IsPlainWords(const QString &AText)
{
    if (AText.trimmed().isEmpty())
        return false;
    for (const QChar c : AText)
        if (!c.isLetterOrNumber() && c != u' ')
            return false;
    return true;
}

} // namespace

bool SongReadsPageLayout(const TVyx4ABCBuffer &ADocument)
{
    for (const TrecVyx4SectiontItemWithParseInfo_Attachments &item : ADocument.Section_Attachments.Buffer)
        if (item.Value.IsBrace())
            return true;
    for (const auto &item : ADocument.Section_Page.Buffer)
        if (item.Value.Header.aType == spitTitleBlock)
            return true;
    return false;
}

std::optional<bool> TitleBlockTakesRoom_WithoutMeasuring(const TrecVyx4SectionTitleBuffer &ABuffer)
{
    TrecVyx4SectionTitleBuffer buffer = ABuffer;
    buffer.Trim();
    if (buffer.IsEmpty())
        return false;
    // These lines hang from their place whatever the file version: the top of their text
    // is there, and a text of one line of words is taller than nothing in any font.
    for (const TVyx4SectionTitleItemType type : {tbitIntro, tbitTitle, tbitSubTitle2, tbitExpression}) {
        const float place = buffer.LinePosArray[size_t(type)];
        if (std::isfinite(place) && place >= 0.0f && SongScope_IsPlainWords(buffer.GetText(type)))
            return true;
    }
    return std::nullopt;
}

bool SongOnlyBuildMeasuresNothing(const TVyx4ABCBuffer &ADocument)
{
    return !SongReadsPageLayout(ADocument) &&
           TitleBlockTakesRoom_WithoutMeasuring(ADocument.Section_Title.Buffer).has_value();
}
