// The content of the ".Title" section: seven texts of the title block and the vertical
// position of each. This is the stored form the parsed document keeps and the section
// edits write; reading item lines, the key, meter and tempo queries and the layout of the
// block join with the title block's own unit work.
#pragma once

#include "textformat/Vyx4.ABC.Common.h"

#include <QString>

#include <array>
#include <cstdint>

enum TVyx4SectionTitleItemType : uint8_t {
    tbitIntro,
    tbitTitle,
    tbitSubTitle,
    tbitSubTitle2,
    tbitKeyAndMeters,
    tbitWordsByAndMusicBy,
    tbitExpression,
    tbitLinePos,
};
constexpr int32_t Vyx4SectionTitleItemTypeCount = 8;
constexpr int32_t Vyx4SectionTitleTextCount = 7;

// "Intro", "Title", "SubTitle", "SubTitle2", "KeyAndMeters", "WordsByAndMusicBy",
// "Expression", "LinePos".
TABCKeywordTable ABC_GetTitleItemNames();

using TVyx4TitleABCTextArray = std::array<TVyx4CharArray1, Vyx4SectionTitleItemTypeCount>;
using TVyx4TitleLinePosArray = std::array<float, Vyx4SectionTitleItemTypeCount>; // millimetres

struct TrecVYx4SectionTitleItem
{
    TVyx4SectionTitleItemType ItemType = tbitIntro;
    TVyx4CharArray1 ABCText{};            // the seven text items
    TVyx4TitleLinePosArray LinePosArray{}; // the "LinePos" item

    void InitializeToText(TVyx4SectionTitleItemType AType, const QString &AText);
    void InitializeToLinePos(const TVyx4TitleLinePosArray &APositions);
    // "Name = text", or "LinePos = p0, ..., p6" with one decimal.
    QString ToABCText() const;
};

struct TrecVyx4SectionTitleBuffer
{
    TVyx4TitleABCTextArray ABCTextArray{};
    TVyx4TitleLinePosArray LinePosArray{};

    // Empty texts; the default positions depend on the file version of the document.
    void SetToDefault();
    void InitializeToSingleItem(TVyx4SectionTitleItemType AType, const QString &AText);
    // A text item replaces its text, the position item all positions.
    void UpdateFromItem(const TrecVYx4SectionTitleItem &AItem);
    QString GetText(TVyx4SectionTitleItemType AType) const;
    // The section text: ".Title" and CR first when asked, then the seven text items and
    // the "LinePos" item, each followed by CR.
    QString ToABCText(bool bWithSectionName) const;
};
