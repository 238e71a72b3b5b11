// The document's options as the ".Options" writer puts them, one kind a line: two equal
// texts are two equal option records, which is what a dialog's Cancel must leave.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.SectionOptions.h"

#include <QString>
#include <QStringList>

namespace kvtest {

inline QString AllDocOptionsText()
{
    const TrecVyx4DocOptions &o = DocOptions();
    return QStringList{DataToText_Option_Digit(o.Param_MainDigit),
                       DataToText_Option_Paper(o.Param_Paper),
                       DataToText_Option_HorzSpacing_AW(o.Param_HorzSpacing_AW),
                       DataToText_Option_HorzSpacing_Gap(o.Param_HorzSpacing_Gap),
                       DataToText_Option_VertSpacing(o.Param_VertSpacing),
                       DataToText_Option_FitFactor(o.Param_FitFactor),
                       DataToText_Option_Arc(o.Param_Arc),
                       DataToText_Option_Accomp(o.Param_Accomp),
                       DataToText_Option_Chord(o.Param_Chord),
                       DataToText_Option_DrumPitchChar(o.Param_DrumPitchChar),
                       DataToText_Option_Lyric(o.Param_Lyric),
                       DataToText_Option_SpecialMeter(o.Param_SpecialMeter)}
        .join(QLatin1Char('\n'));
}

} // namespace kvtest
