#include "textformat/Vyx4.ABC.SectionPage.h"

namespace {
const QStringView PageItemTypeNames[Vyx4SectionPageItemTypeCount] = {u"Memo", u"TitleBlock"};

// The value text of the item's kind; false while that kind's writer is not part of the
// program. The memo and title block writers join here.
bool ValueToABCText(const TrecVyx4SectionItem_Page &, QString &AText)
{
    AText.clear();
    return false;
}
} // namespace

TABCKeywordTable ABC_GetPageItemTypeNames() { return TABCKeywordTable(PageItemTypeNames); }

void TrecVyx4SectionItem_Page_Header::InitializeToMemo(const TrecVyx4PagePos &APos)
{
    aType = spitMemo;
    Location = APos;
}

void TrecVyx4SectionItem_Page_Header::InitializeToTitleBlock(const TrecVyx4PagePos &APos)
{
    aType = spitTitleBlock;
    Location = APos;
}

void TrecVyx4SectionItem_Page_Header::SetToDefaultForMemo()
{
    InitializeToMemo(TrecVyx4PagePos::Create(0, TGPPointF(0.0f, 0.0f)));
}

QString TrecVyx4SectionItem_Page_Header::ToABCText() const
{
    if (int32_t(aType) >= Vyx4SectionPageItemTypeCount)
        return QString();
    return PageItemTypeNames[aType].toString() + Location.ToABCText();
}

QString TrecVyx4SectionItem_Page::ToABCText() const
{
    QString value;
    if (!ValueToABCText(*this, value))
        return QString();
    return Header.ToABCText() + QStringLiteral(" = ") + value;
}
