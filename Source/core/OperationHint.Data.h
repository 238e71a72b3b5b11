// The operation hints: explanations and confirmations that commands show before or
// after they act. This part is the table of the 31 kinds (texts, buttons, the result
// when a hint is not shown, the show mode fresh options give each kind); the engine
// reads it for the options' defaults, the hint window shows it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Ordinals are stored in the options file: never reorder.
enum TVyx4OperationHintType : uint8_t {
    ofhtCheckHealthWhenExport,
    ofhtCheckJustifyHorzAllWhenExport,
    ofhtCheckIfModifiedWhenExport,
    ofhtPrint_Before,
    ofhtExportToImage_Before,
    ofhtExportToImage_After,
    ofhtExportToPdf_Before,
    ofhtExportToPdf_After,
    ofhtExportToWord_Before,
    ofhtExportToWord_After,
    ofhtExportToClipboard_Before,
    ofhtExportToClipboard_After,
    ofhtExportToMidi_Before,
    ofhtExportToMidi_After,
    ofhtChineseCharEntered,
    ofhtInsertReturnAfterNote,
    ofhtConvertSelectionToTwoBranches,
    ofhtRestoreSystemToSinglePart,
    ofhtTitleBlockAsPageSymbolAdded,
    ofhtAddArcToFitLyric,
    ofhtAddAttachBranch,
    ofhtAttachFangZiAdded,
    ofhtLineLockButtonPressed,
    ofhtAddLyricVerse_Invalid,
    ofhtAddLyricVerse_Before,
    ofhtAddLyricVerse_FromRestNote,
    ofhtAddLyricVerse_PasteAsAttachBranch,
    ofhtAddLyricVerse_SelectionToAttachBranch,
    ofhtCorrectABCText,
    ofhtDragAttachments,
    ofhtAfterExtractPart,
};

constexpr int OperationHintTypeCount = 31;

enum TVyx4OperationHintOption_ShowMode : uint8_t { ohosmAlways, ohosmOnce, ohosmNever };
enum TVyx4OperationHintOption_Buttons : uint8_t { ohobOK, ohobYesNo, ohobOkCancel };

struct TrecVyx4OperationHintData
{
    TVyx4OperationHintOption_ShowMode DefaultShowMode = ohosmAlways;
    bool DefaultModalResult = true;  // the answer when the hint is not shown
    TVyx4OperationHintOption_Buttons Buttons = ohobYesNo;
    QString strHint;                 // line breaks are CR LF
};

// One show mode per kind, by ordinal.
using TVyx4OperationHintShowModeArray = std::array<TVyx4OperationHintOption_ShowMode, OperationHintTypeCount>;

// Range-checked conversions of stored numbers.
bool OperationHint_TypeFromOrdinal(int AOrdinal, TVyx4OperationHintType &AType);
bool OperationHint_ShowModeFromOrdinal(int AOrdinal, TVyx4OperationHintOption_ShowMode &AMode);

// Whether the kind's text carries an extra text given by the caller.
bool OperationHint_HasExtraText(TVyx4OperationHintType AType);

// Fills the whole table with empty extra texts (done on first use; tests call it to reset).
void OperationHint_InitAll();

// Rebuilds one kind's entry with AExtra in its text (for the kinds that have one).
void OperationHint_SetData(TVyx4OperationHintType AType, const QString &AExtra);

// The kind's entry; nullptr only for a value outside the enumeration.
const TrecVyx4OperationHintData *OperationHint_GetDataPtr(TVyx4OperationHintType AType);

void OperationHint_SetAllShowModesToDefault(TVyx4OperationHintShowModeArray &AModes);
void OperationHint_SetAllShowModes(TVyx4OperationHintShowModeArray &AModes, TVyx4OperationHintOption_ShowMode AMode);
