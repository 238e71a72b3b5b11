// The demo documents installed with the program and offered in the menu.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// ---------------------------------------------------------------------------------------
// Demo documents
// ---------------------------------------------------------------------------------------

// The menu list: document names in six groups, separated by "---" entries.
const QStringList &DemoDoc_List();
int32_t DemoDoc_ListIndexToDemoIndex(int32_t AListIndex);  // -1 for separators and past the list
int32_t DemoDoc_DemoIndexToListIndex(int32_t ADemoIndex);  // -1 when there is no such document
QString DemoDoc_GetFolder();                                // program folder + "demo/"
QString DemoDoc_MakeFileName(const QString &AName);
QString DemoDoc_GetFileName(int32_t ADemoIndex);            // empty when there is no such document
bool DemoDoc_IsDemoFile(const QString &AFileName);
int32_t DemoDoc_FindListIndex(const QString &ASubStr);      // first entry containing the text
QString DemoDoc_GetFileNameFromName(const QString &AName);
bool IsVyxAbcFileName(const QString &AFileName);
