// The branch attachment: a short passage of a second voice written beside the main voice
// (a "temporary voice"), with its own notes, rests, barlines, accompaniment parentheses,
// meters, texts, arcs, articulations and lyric verses, laid out as one line of its own
// and drawn at a host symbol of the main voice.
//
// The symbol is thin: what it shows is a small score (TrecVyx4AttachBranchData) built
// from its voice and lyrics texts by a reduced copy of the score pipeline, anew on every
// measurement and drawing. The unit is split into share files:
//   Vyx4.Symbol.AttachBranch.cpp         the record, the symbol, the item's value text
//   Vyx4.Symbol.AttachBranch.Data.cpp    the build: parse, symbols, durations, measures, lyrics
//   Vyx4.Symbol.AttachBranch.Layout.cpp  the single line's spacing, positions, beams, drawing
//   Vyx4.Symbol.AttachBranch.Arcs.cpp    arcs, ties, articulations, playback items
//   Vyx4.Symbol.AttachBranch.Edit.cpp    edit positions, text ranges and the edit planners
#pragma once

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Arc.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SectionLyrics.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TVyx4SymbolNote;

constexpr int32_t Vyx4AttachBranch_MaxTextLength = 1000;
constexpr int32_t Vyx4AttachBranch_AutoAlignSymbolCount = 300;

// Spacing handed down from the main voice: entry i belongs to the branch's basic symbol i.
struct TrecVyx4AttachBranchAutoAlignInfo
{
    int32_t SymbolCount = 0; // valid entries
    std::array<TrecVyx4SymbolControlOptions_AWCoef, Vyx4AttachBranch_AutoAlignSymbolCount> Symbols{};

    bool IsEmpty() const { return SymbolCount == 0; }
    void SetToDefault() { *this = TrecVyx4AttachBranchAutoAlignInfo(); }
};

struct TrecVyx4AttachBranchData;
using PVyx4AttachBranchData = TrecVyx4AttachBranchData *;

// One playback item of a branch: a note (with the notes tied to it) or a rest.
struct TrecVyx5AttachBranchPlayInfoItem
{
    float AtTime = 0.0f;   // quarter notes from the branch's first note
    float Duration = 0.0f; // quarter notes
    bool bRest = false;
    bool bDrumX = false;
    std::vector<uint8_t> MidiNotes;
};
using TVyx5AttachBranchPlayInfoItems = std::vector<TrecVyx5AttachBranchPlayInfoItem>;

// The symbol's record. A copy never carries built data: the data belongs to the one
// record that built it.
struct TrecVyx4SymbolAttachBranch
{
    std::unique_ptr<TrecVyx4AttachBranchData> FDataPtr; // built contents; nullptr until built
    TVyx4CharArray2 FABCText_Voice{};
    TrecVyx4NoteStyleIndex NoteStyleIndex; // always the default; not written
    TrecVyx4Meter InitMeter;               // 4/4
    int32_t InitBeatPos_8thCount = 0;      // start of the first symbol in its measure, in eighths
    TVyx4CharArray2 ABCText_Lyrics{};      // one verse a line
    TrecVyx4SymbolTransform2 Transform;
    TVyx4AttachmentsOcupyTypes Ocupy = OcupySet(atotUp) | OcupySet(atotDown);
    bool bForceUseSubStyle = false;
    TVyx4NoteSubStyle SubStyleToForceUse = nssNormal;
    TVyx4FontUsage FontUsageForLyric = fuLyric;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;
    bool bAutoAlign = false;
    TrecVyx4AttachBranchAutoAlignInfo AutoAlignInfo;

    TrecVyx4SymbolAttachBranch();
    ~TrecVyx4SymbolAttachBranch();
    TrecVyx4SymbolAttachBranch(const TrecVyx4SymbolAttachBranch &AOther);
    TrecVyx4SymbolAttachBranch &operator=(const TrecVyx4SymbolAttachBranch &AOther);

    void SetToDefault();
    // Defaults, both texts, the forced sub style, and a scale in X and Y.
    void Initialize(const QString &AVoice, const QString &ALyrics, float AScale, TVyx4NoteSubStyle ASubStyle);
    // Cut to 1000 characters.
    void SetABCText_Voice(const QString &S);
    void SetABCText_Lyrics(const QString &S);
    QString GetABCText_Voice() const;
    QString GetABCText_Lyrics() const;

    // Rebuilds when asked or when nothing is built; nullptr for an empty voice text.
    PVyx4AttachBranchData GetDataPtr(bool bForceUpdateData);
    void RebuildData();
    void FreeDataPtr();
    void MyDispose() { FreeDataPtr(); }
    void UpdateAutoAlignInfo(const TrecVyx4AttachBranchAutoAlignInfo &AInfo);

    TGPColor GetColor() const;
    void GetBounds(TGPRectF &ABounds);
    // The bounds in the compressed sub style; the record stays forced to it.
    void GetBoundsOfAfterZip(TGPRectF &ABounds);
    // Bounds and (unless bCalcOnly) the paths of the whole branch, transformed.
    void GetPathes(TGPRectF &ABounds, bool bCalcOnly, TVyx4SymbolPathItems &APathes);

    TVyx4Symbol *GetBasicSymbol(int32_t AIndex);
    TGPPointF GetBasicSymbolRefPt(int32_t AIndex);
    int32_t GetBasicSymbolCount_WithRightline();
    bool Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(int32_t AIndexWithRightline,
                                                                      TrecVyx4NormalIndexAndRightlineIndex &APair);
    float GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(const TrecVyx4NormalIndexAndRightlineIndex &APair);

    // The value text of the ".Attachments" item (thirteen fields).
    QString ToABCText() const;
};

// Braces of a text made to pair up: a "}" with no "{" open before it is dropped and every
// "{" left open is closed at the end. The item's value fields are brace groups, so a text
// written with an unpaired brace would not read back and the branch would be lost.
QString AttachBranch_BalanceBraces(const QString &S);

class TVyx4SymbolAttachBranch : public TVyx4SymbolKind<TrecVyx4SymbolAttachBranch, sbstAttachBranch>
{
public:
    TVyx4SymbolAttachBranch() = default;
    ~TVyx4SymbolAttachBranch() override;

    // A preview symbol of the two texts (line breaks become spaces), forced to the normal
    // sub style.
    static std::unique_ptr<TVyx4SymbolAttachBranch> Create(const QString &AABCText_Voice,
                                                           const QString &AABCText_Lyrics);

    QString ABCText() const { return SymbolRec.GetABCText_Voice(); }
    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    void SetAutoAlign(bool AValue) { SymbolRec.bAutoAlign = AValue; }
    TVyx4AttachmentsOcupyTypes Ocupy() const override { return SymbolRec.Ocupy; }
    void SetOcupy(TVyx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    TGPColor GetRecordColor() const override { return SymbolRec.GetColor(); }
    bool GetRecordAutoColor() const override { return SymbolRec.bAutoColor; }

    PVyx4AttachBranchData GetDataPtr(bool bForceUpdateData) { return SymbolRec.GetDataPtr(bForceUpdateData); }
    TGPPointF GetBasicSymbolRefPt(int32_t ABasicIndex) { return SymbolRec.GetBasicSymbolRefPt(ABasicIndex); }
    int32_t GetBasicSymbolCount_WithRightline() { return SymbolRec.GetBasicSymbolCount_WithRightline(); }
    bool Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(int32_t AIndexWithRightline,
                                                                      TrecVyx4NormalIndexAndRightlineIndex &APair)
    {
        return SymbolRec.Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AIndexWithRightline, APair);
    }
    // The in-place edit caret's X in page coordinates (the transform is not applied).
    float GetCursorX_FromEditPos(int32_t ASymbolPos_WithRightline);
    void UpdateAutoAlignInfo(const TrecVyx4AttachBranchAutoAlignInfo &AInfo) { SymbolRec.UpdateAutoAlignInfo(AInfo); }

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &) override {}
    void ApplyMainStyle(TVyx4NoteMainStyle) override {}
    void ApplySubStyle(TVyx4NoteSubStyle) override {}
};

using TVyx4SymbolAttachBranchPtr = std::unique_ptr<TVyx4SymbolAttachBranch>;

// ---------------------------------------------------------------------------------
// The built contents

// One tuplet: the basic range of its arc and its number.
struct TrecTupletInfoItem
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    int32_t TupletNumber = 0;
};

// Arc marks written on one basic symbol.
struct TrecArcCountInfoItem
{
    int32_t BasicIndex = -1;
    int32_t ArcCount_Start = 0;
    int32_t ArcCount_End = 0;
};

struct TrecVyx4AttachBranchData
{
    bool bAutoAlign = false;
    TrecVyx4AttachBranchAutoAlignInfo AutoAlignInfo;
    bool bForceUseSubStyle = false;
    TVyx4NoteSubStyle SubStyleToForceUse = nssNormal;
    TrecVyx4Meter InitMeter;
    int32_t InitBeatPos_8thCount = 0;
    TVyx4CharArray2 ABCText_Voice{}; // text ranges of the data count from its first character
    TVyx4CharArray2 ABCText_Lyrics{};
    std::vector<TVyx4ABCVoiceRecordPtr> ABCBuf_Voice;
    std::vector<TrecVyx4ABCParseInfo_Lyrics_Verse> ABCBuf_Lyrics;
    TArrayOfTQvRange ArcRangeArray;
    std::vector<TrecVyx4ArcInfoItem> ArcInfoArray;
    std::vector<TrecVyx4MeasureInfoItem> MeasureInfoArray;
    TArrayOfTQvRange AccompMarkerRangeArray;
    TrecVyx4LineInfoItem LineInfo;
    std::vector<TVyx4SymbolPtr> Buf_Basic;
    std::vector<TVyx4SymbolPtr> Buf_Attach;

    TrecVyx4AttachBranchData() = default;
    TrecVyx4AttachBranchData(const TrecVyx4AttachBranchData &) = delete;
    TrecVyx4AttachBranchData &operator=(const TrecVyx4AttachBranchData &) = delete;

    void ClearAll();
    QString GetVoiceText() const { return CharArray2_ToString(ABCText_Voice); }

    // ---- basic symbols (bad indexes tolerated everywhere)
    int32_t Basic_GetCount() const { return int32_t(Buf_Basic.size()); }
    int32_t Basic_GetLast() const { return Basic_GetCount() - 1; }
    bool Basic_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TQvRange &ARange) const;
    TVyx4Symbol *Basic_GetSymbol(int32_t AIndex) const;
    TVyx4SymbolNote *Basic_GetNote(int32_t AIndex) const;
    TVyx4SymbolType Basic_GetSymbolType(int32_t AIndex) const;
    bool Basic_IsNote(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstNote; }
    bool Basic_IsBarline(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstBarline; }
    bool Basic_IsEmpty() const { return Buf_Basic.empty(); }
    bool IsEmpty_Basic() const { return Basic_IsEmpty(); }
    bool Basic_IsDocEnd(int32_t AIndex) const { return !Basic_IsEmpty() && AIndex > Basic_GetLast(); }
    int32_t Basic_FindNextNote(int32_t AFrom) const;
    int32_t Basic_GetFirstNote() const { return Basic_FindNextNote(0); }
    int32_t Basic_GetNoteCount() const;
    bool Basic_GetSymbolPos(int32_t AIndex, TGPPointF &APos) const;
    float Basic_GetAWCoef_2(int32_t AIndex) const;
    int32_t Basic_AddItem(TVyx4SymbolPtr ASymbol);
    void Basic_UpdateSymbols(bool bForce);

    // ---- attached symbols
    int32_t Attach_GetCount() const { return int32_t(Buf_Attach.size()); }
    bool Attach_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Attach_GetCount(); }
    TVyx4Symbol *Attach_GetSymbol(int32_t AIndex) const;
    int32_t Attach_GetBasicIndex(int32_t AAttachIndex) const;
    TVyx4Symbol *Attach_GetBasicSymbol(int32_t AAttachIndex) const;
    bool Attach_IsLyric(int32_t AAttachIndex) const;
    // Appends the item's symbol and registers it with its host; -1 for a bad host or no symbol.
    int32_t Attach_AddItem(TrecVyx4AttachBufferItem &&AItem);

    int32_t ABCBuf_Voice_AddItem(TVyx4ABCVoiceRecordPtr ARecord);
    int32_t GetMeasureCount() const { return int32_t(MeasureInfoArray.size()); }
    int32_t GetMeasureIndexFromBasicIndex(int32_t AIndex) const;
    float GetBeatPos_Before(int32_t AIndex) const;
    int32_t Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const;
    bool Lyric_GetAttachIndexRange(TQvRange &ARange) const;
    int32_t Lyric_GetVerseBufferIndexFromAttachIndex(int32_t AAttachIndex) const;
    static bool PitchesIsEqual(const TVyx4Symbol *ANoteA, const TVyx4Symbol *ANoteB);
    bool PitchesIsEqual(int32_t AIndexA, int32_t AIndexB) const;

    // ---- build steps (Data.cpp)
    void Basic_UpdateDV();
    void GetMeasureInfoArray();
    void GetAccompMarkerRangeArray();
    void Lyrics_CreateAll();
    bool Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(int32_t AVerseIndex, int32_t AHostIndex);
    int32_t Lyrics_Add(int32_t ANoteIndex, const TrecVyx4SymbolLyric &ALyric, float AVertLocation);
    int32_t GetBasicIndexFromHorzLocation(const TrecVyx4HorzLocation &ALocation, int32_t AHostIndex) const;
    void Process_HideSymbol();

    // ---- arcs, articulations, playback (Arcs.cpp)
    void GetArcRangeArrayFromNoteABCAttachmentsInfo();
    void GetArcInfoArray();
    void GetCalcInfo_Arc();
    void CreateArcs();
    void CreateArticulationsFromNoteABCAttachmentsInfo();
    void ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex, std::vector<int32_t> &AList) const;
    int32_t ArcInfoArray_BasicIndexOf(int32_t AIndexA, int32_t AIndexB) const;
    bool ArcInfoArray_CanAddArc(int32_t AIndexA, int32_t AIndexB) const;
    void ArcInfoArray_WithinBasicIndexRange(const TQvRange &ARange, std::vector<int32_t> &AList) const;
    bool FindTieArc(int32_t ANoteIndex, int32_t &AEndIndex, int32_t AMaxEnd) const;
    float GetNoteDurationWithTie(int32_t ANoteIndex, int32_t &ALastIndex) const;
    float GetTotalDuration(const TQvRange &ARange) const;
    void GetPlayInfo(TVyx5AttachBranchPlayInfoItems &AItems) const;

    // ---- layout and drawing (Layout.cpp)
    void LocateAllSymbols();
    void GetAllSymbolBoundsInfo();
    void AutoSetAWCoef();
    void AutoSetAWCoefFromAutoAlignInfo();
    static float _AutoGetAWCoef(const TrecVyx4HorzSpacingInfoForGetAW &AInfo);
    static float _GetAWCoefFromDV(float ADV);
    bool Lyric_CheckAllOcupy();
    bool _Lyric_CheckOcupy(int32_t AIndex, int32_t &ANextIndex, float &AMissingWidth) const;
    void UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF &AStart);
    // The line's steps: its index ranges, the tops and bottoms of its symbols, the first
    // lyric line and the lyrics moved under it, its bounds and baseline. A branch is one
    // line on no page: the line and page splits do nothing.
    void LineInfoArray_GetIndexRange();
    void LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    void LineInfoArray_Get_VertOffset_FirstLyricLine();
    void AdjustLyricsVertPos();
    void LineInfoArray_GetBounds_SingleLine();
    void LineInfoArray_GetBaselineY() { LineInfo.BaselineY = 0.0f; }
    void GetLineRangeArray() {}
    void SingleLineToSinglePage() {}
    void UpdateAllAttachSymbolsPos();
    void GetPathes(TGPRectF &ABounds, bool bCalcOnly, TVyx4SymbolPathItems &APathes);
    void _UnderlineConnect_Update(const TQvRange &ARange);
    void _UnderlineConnect_GetInfoArray(const TQvRange &ARange, TArrayOfTQvRange &AGroups) const;
    void _UnderlineConnect_GetRectArray(const TQvRange &ARange, std::vector<TGPRectF> &ARects) const;
    void _UnderlineConnect_GetRectArray_Lyrics(std::vector<TGPRectF> &ARects) const;

    // ---- edit positions and planners (Edit.cpp)
    int32_t Basic_GetSymbolCount_WithRightline() const;
    int32_t Basic_GetIndexWithRightline_FromNormalIndex(int32_t AIndex) const;
    bool Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(int32_t APos,
                                                                      TrecVyx4NormalIndexAndRightlineIndex &APair) const;
    int32_t GetBasicIndexFromEditPos(int32_t APos) const;
    TVyx4Symbol *GetSymbolFromEditPos(int32_t APos) const { return Basic_GetSymbol(GetBasicIndexFromEditPos(APos)); }
    bool EditPosIsHome(int32_t APos) const { return APos < 0; }
    bool EditPosIsEnd(int32_t APos) const { return APos >= Basic_GetSymbolCount_WithRightline() - 1; }
    int32_t EditPosToInsertPos(int32_t APos) const;
    int32_t GetEditPos_First_OfSameSymbol(int32_t APos) const;
    int32_t GetEditPos_End_OfSameSymbol(int32_t APos) const;

    TQvRange GetABCTextRangeFromBasicSymbol(const TVyx4Symbol *ASymbol) const;
    TQvRange GetABCTextRangeFromBasicSymbolAndTokenType(const TVyx4Symbol *ASymbol, TVyx4ABCTokenType AType) const;
    TQvRange GetABCTextRangeFromBasicIndex(int32_t AIndex, bool bWhole) const;
    TQvRange GetABCTextRangeForNote_Pitches(int32_t AIndex) const;
    TQvRange GetABCTextRangeForNote_Duration(int32_t AIndex) const;
    TQvRange GetABCTextRangeForNote_PitchesAndDuration(int32_t AIndex) const;
    TQvRange GetABCTextRangeForNote_Grace(int32_t AIndex) const;
    TQvRange GetABCTextRangeForNote_ArcStartings(int32_t AIndex) const;
    TQvRange GetABCTextRangeForNote_ArcEndings(int32_t AIndex) const;
    TQvRange GetABCTextRangeForNote_ControlOptions(int32_t AIndex) const;
    TQvRange GetABCTextRangeForAllSymbol_ControlOptions(int32_t AIndex) const;
    bool GetABCTextRangeForArc(int32_t AAttachIndex, TQvRange &AStartMark, TQvRange &AEndMark) const;
    void GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int32_t AIndex, TArrayOfTQvRange &ARanges) const;
    int32_t GetABCTextInsertPosFromBufferInsertPos(int32_t AIndex) const;
    bool SectionVoice_AppendSymbol(const QString &AText, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool StartsWithKuoHao() const;
    bool EndsWithKuoHao() const;

    // Planners: true with the replacements (positions in the voice text), false when the
    // edit does not apply. Nothing is changed.
    bool _CanEditSymbol(int32_t AAction, int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem, const QString &AText) const;
    bool CanInsertSymbol_PureNote(int32_t AIndex, const TrecVyx4MusicPureNote &ANote,
                                  TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanInsertSymbol_Barline(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanInsertSymbol_AccompMarker(int32_t AIndex, bool bEnd, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanInsertOrToggleBarline(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem, bool &bToggled) const;
    bool CanToggleBarlineStyle(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanDeleteBasicSymbol(int32_t AIndex, TVyx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteBasicSymbol_FromEditPos(int32_t APos, bool bBackspace, TVyx4ABCTextReplaceItems &AItems,
                                          int32_t &ANewPos) const;
    bool CanChangeControlOptions(int32_t AIndex, const TrecVyx4SymbolControlOptions &AOptions,
                                 TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeHideLevel(int32_t AIndex, TVyx4SymbolHideLevel ALevel, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanToggleAllBarlineHideLevel(TVyx4ABCTextReplaceItems &AItems) const;
    bool CanChangeAWCoef(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem, float AValue) const;
    // The advance of symbol AIndex changed by an in-place action (grid and step actions
    // measured where the next symbol, or the first, stands).
    bool CanChangeAWCoef(int32_t AIndex, TVyx4InlineChangeAction_AWCoef AAction, TrecVyx4ABCTextReplaceItem &AItem,
                         float AValue) const;
    // A note's right line ARightlineIndex moved by the action (the note grows with it), or,
    // at or past its last right line, the note's advance.
    bool CanAdjustRightlineSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, int32_t AIndex,
                                       TrecVyx4ABCTextReplaceItem &AItem, int32_t ARightlineIndex) const;
    bool CanUnlockAWCoef(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem, bool bAlsoRightLines) const;
    bool CanUnlockAWCoef_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems) const;
    bool CanUnlockAWCoef_All(TVyx4ABCTextReplaceItems &AItems) const;
    bool CanZoomAWCoef_All(TVyx4ABCTextReplaceItems &AItems, float AFactor) const;
    bool CanAdjustAWCoef_All(TVyx4ABCTextReplaceItems &AItems, float AWidth) const;
    bool CanChangeNote_Pitch(int32_t AIndex, const TrecVyx4Pitch &APitch, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_Pitches(int32_t AIndex, const TVyx4Pitches &APitches, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_Digit(int32_t AIndex, int32_t ADigit, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_SetDuration(int32_t AIndex, TVyx4Duration ADuration, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_ToggleRightDot(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_ToggleRightline(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_ToggleUnderline(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanSetUnderline_Range(const TQvRange &ARange, int32_t AUnderlineCount, TVyx4ABCTextReplaceItems &AItems) const;
    bool CanChangeNote_Octave_FromEditPos(int32_t APos, bool bDown, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_AddOrRemoveChordPitch_FromEditPos(int32_t APos, const TrecVyx4Pitch &APitch,
                                                         TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAWCoefAndRightlineSpacingCoef(int32_t AIndex, const TRightLineSpacingCoefArray &ACoefs,
                                                TrecVyx4ABCTextReplaceItem &AItem, float AValue) const;
    bool CanChangeNoteToDrum(int32_t AIndex, char16_t ADrumChar, bool bUseCoreFont,
                             TrecVyx4ABCTextReplaceItem &AItem) const;
    // One character per note of the range (past the string's end "/"): NUL, "X" or "x"
    // make digit 8, " " and "/" leave the note, "0" a rest, any other a drum pitch of it.
    bool CanConvertNoteToDrum_Range(const TQvRange &ARange, const QString &AChars,
                                    TVyx4ABCTextReplaceItems &AItems) const;
    bool CanChangeNote_AddOrRemoveGracePitch_FromEditPos(int32_t APos, const TrecVyx4Pitch &APitch,
                                                         TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_ToggleAccidental_FromEditPos(int32_t APos, TrecVyx4ABCTextReplaceItem &AItem) const;
    bool CanAddArc_FromEditPos(int32_t APos, TVyx4ABCTextReplaceItems &AItems) const
    {
        return CanAddArc_From(GetBasicIndexFromEditPos(APos), AItems);
    }
    bool CanExtendArc_FromEditPos(int32_t APos, TVyx4ABCTextReplaceItems &AItems) const
    {
        return CanExtendArc_From(GetBasicIndexFromEditPos(APos), AItems);
    }
    bool CanTranspose(int32_t AIndex, int32_t AAmount, TrecVyx4ABCTextReplaceItem &AItem, bool bSemitone) const;
    bool CanTranspose_Range(const TQvRange &ARange, int32_t AAmount, TVyx4ABCTextReplaceItems &AItems, bool bSemitone) const;
    bool CanAddArc(int32_t AIndexA, int32_t AIndexB, int32_t &AEndPos, int32_t &AStartPos) const;
    bool CanAddArc_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems, bool bTuplet) const;
    bool CanAddTupletArc_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems, int32_t ANumber) const;
    bool CanAddArc_From(int32_t AIndex, TVyx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteArc(int32_t AIndexA, int32_t AIndexB, TQvRange &AEndMark, TQvRange &AStartMark) const;
    bool CanToggleArc_Range(const TQvRange &ARange, bool bTuplet, TVyx4ABCTextReplaceItems &AItems) const;
    bool CanExtendArc_From(int32_t AIndex, TVyx4ABCTextReplaceItems &AItems) const;
};

// The build of a record's data (sets AOwner.FDataPtr; nullptr for an empty voice text).
bool AttachBranch_CreateData(bool bAutoAlign, const TrecVyx4AttachBranchAutoAlignInfo &AAutoAlignInfo,
                             bool bForceUseSubStyle, TrecVyx4SymbolAttachBranch &AOwner, const QString &AABCText_Lyrics,
                             const QString &AABCText_Voice, int32_t AInitBeatPos_8thCount,
                             const TrecVyx4Meter &AInitMeter, TVyx4NoteSubStyle ASubStyleToForceUse);
void AttachBranch_ParseVoiceText(const QString &AABCText_Voice, TrecVyx4AttachBranchData &AData);
void AttachBranch_CreateBasicSymbols(TrecVyx4AttachBranchData &AData);
void AttachBranch_ParseLyricsText(const QString &AABCText_Lyrics, TrecVyx4AttachBranchData &AData);
// Whether at least one symbol token reads in the text.
bool AttachBranch_VoiceTextHasSymbols(const QString &AABCText_Voice);
