// The folder picker: the system's folder dialog, asked through the dialog seam.
#pragma once

#include <QString>

// Starts in AFolder. On confirmation AFolder becomes the chosen folder with a trailing
// "/" and the answer is true; otherwise AFolder is left as it was.
bool SelectFolder(QString &AFolder);
