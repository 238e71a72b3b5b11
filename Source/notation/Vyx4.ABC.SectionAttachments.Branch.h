// The branch item of the ".Attachments" section: the value text of a branch attachment,
// thirteen fields after the item header:
//   auto-align, meter numerator, meter denominator, start in eighths, {voice}, {lyrics},
//   {transform}, [occupy], forced sub style?, sub style, lyric font usage, colour, auto colour
// The first five are required; a later field that does not read keeps its default.
#pragma once

#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>

struct TrecVyx4ABCParseInfo_AttachBranch
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolAttachBranch Value;

    // Header invalid, value at its defaults.
    void SetToInvalid();
};

// The value fields, already split at the commas outside brace groups and trimmed. AEnd is
// the end of the last field read. False (and the parse info invalid) when a required
// field does not read.
bool ABC_ParseAttachmentsItem_Branch(const QString &AText, const TArrayOfTQvRange &AValues,
                                     TrecVyx4ABCParseInfo_AttachBranch &AParseInfo, int32_t &AEnd);
