// The remembered folders of the file dialogs: kept in the application options and, as a
// working copy, in the view status.
#pragma once

#include <QString>

#include <cstdint>

struct TrecVyx4FileLocationInfo
{
    // Longest folder name the options file can hold for one path.
    static constexpr int32_t MaxPathLength = 250;

    QString Path_Vyxabc; // documents
    QString Path_Pdf;
    QString Path_Image;
    QString Path_Midi;

    // All four empty, then all four the "userdoc" folder of the program folder when that
    // folder exists.
    void SetToDefault();
    // Every path that is not an existing folder becomes the "userdoc" folder when that
    // exists, else the program folder; each ends with "/" and is cut to MaxPathLength.
    void Check();

    static QString UserDocFolder(); // program folder + "userdoc/"
};
