// The volta part of a symbol's voice-section attachment information: whether a volta
// bracket begins at the symbol and its text.
#pragma once

#include <QString>

struct TrecVyx4ABCFangZiInfo
{
    bool bWithFangZi = false;
    QString FangeZiText;

    void Initialize(bool AbWithFangZi, const QString &AText)
    {
        bWithFangZi = AbWithFangZi;
        FangeZiText = AText;
    }
    void SetToDefault()
    {
        bWithFangZi = false;
        FangeZiText.clear();
    }
};
