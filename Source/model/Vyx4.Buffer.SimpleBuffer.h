// The score model: a compiled, read-only view of one score text. It is built anew from the
// parsed document after every edit and is never edited in place; an edit plans text
// replacements, the text changes, and the whole model is built again.
//
// The model keeps every symbol in one of three buffers (basic: the voice line in text
// order; attach: symbols hanging on a basic symbol; page: symbols placed freely on a
// page) and derives from them songs, paragraphs, measures, lines, system lines and pages.
// The constructor runs the whole build (ProcessABCBuffer, 24 steps in a fixed order).
//
// The class is one unit split into share files:
//   Vyx4.Buffer.SimpleBuffer.cpp          the object, the build pipeline, the status record
//   Vyx4.Buffer.SimpleBuffer.Buffers.cpp  the three symbol buffers: filling and queries
// Steps and queries of later work join as members of this class in share files of their
// own; a step that is not part of the program yet is an empty member marked as such.
#pragma once

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"
#include "editing/Vyx4.DVGroup.h"
#include "model/Vyx4.Buffer.ScoreView.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "symbols/Vyx4.Symbol.Common.Symbol.h"
#include "symbols/Vyx4.Symbol.Common.h"
#include "textformat/Vyx4.ABC.SectionPage.h"
#include "textformat/Vyx4.ABC.SymbolCommon.h"
#include "textformat/Vyx4.Basic.Pitches.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TVyx4ABCBuffer;
class TVyx4SimpleBuffer;

// ---------------------------------------------------------------------------------
// Records of the model's derived structure. Each is filled by the build step named
// beside its array in TVyx4SimpleBuffer; until that step is part of the program the
// array stays empty.

// One song: a run of basic symbols ending with a Return that starts a new section, or
// at the last symbol.
struct TrecVyx4SectionInfoItem
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    TQvRange LineIndexRange = TQvRange::Invalid();
    TQvRange SystemMeasureIndexRange = TQvRange::Invalid();
    TQvRange SystemLineIndexRange = TQvRange::Invalid();
    TrecVyx5MeterAndKeyAndTempo InitMeterAndKeyAndTempo_FromTitleBlock;

    // Every range invalid and the meter, key and tempo invalid.
    void SetToDefault();
};

// The options of the Return that closes a paragraph.
struct TrecVyx4SymbolReturnPrivateOptions
{
    bool bJustifyHorz = false;
    float IndentValue = 0.0f; // digit widths
    float ParagraphGapCoef = 1.0f;
    bool bPageBreak = false;
    bool bJustifyVert = false;
    bool bNewSection = false;
    bool bForceColor = false;
    TGPColor Color = MakeColor(255, 0, 0, 0);

    void SetToDefault() { *this = TrecVyx4SymbolReturnPrivateOptions(); }
};

struct TrecVyx4ParagraphInfoItem
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    TQvRange LineIndexRange = TQvRange::Invalid();
    TrecVyx4SymbolReturnPrivateOptions Options;
};

struct TrecVyx4PageInfoItem
{
    TQvRange LineIndexRange = TQvRange::Invalid();
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TrecVyx4CalcInfo_BoundsInfo Bounds;
};

// One arc, tie or tuplet of the voice.
struct TrecVyx4ArcInfoItem
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    int32_t Depth_Start = 0;
    int32_t Depth_End = 0;
    bool bTie = false;
    bool bWrap = false;
    int32_t LineIndex_Start = -1;
    int32_t LineIndex_End = -1;
    int32_t AttachIndex_Full = -1;
    int32_t AttachIndex_Left = -1;
    int32_t AttachIndex_Right = -1;
};

// One volta bracket of the voice.
struct TrecVyx4FangZiInfoItem
{
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    QString Text_ABC;
    bool bWrap = false;
    TQvRange BasicIndexRange_Full = TQvRange::Invalid();
    TQvRange BasicIndexRange_Left = TQvRange::Invalid();
    TQvRange BasicIndexRange_Right = TQvRange::Invalid();
    int32_t AttachIndex_Full = -1;
    int32_t AttachIndex_Left = -1;
    int32_t AttachIndex_Right = -1;
};

// A title block of the page section with the Return (and its line) it announces its
// meter, key and tempo at.
struct TrecVyx5PageTitleBlockInfoItem_WithAttachPos
{
    int32_t PageBufferIndex = -1;
    int32_t AttachPos_BasicIndex = -1;
    int32_t AttachPos_LineIndex = -1;
    TrecVyx5MeterAndKeyAndTempo MeterAndKeyAndTempo;
};

// One meter, key, tempo, voice or transposition change of a song.
struct TrecMeterAndKeyAndTempoChangeEventItem
{
    int32_t Pos = 0;
    TrecVyx5MeterAndKeyAndTempo Value;

    void Initialize(int32_t APos, const TrecVyx5MeterAndKeyAndTempo &AValue)
    {
        Pos = APos;
        Value = AValue;
    }
};

struct TrecVyx4RulesCheckItem_LyricVerseSize
{
    int32_t VerseCount = 0;
    int32_t LyricCount = 0;
};

// ---------------------------------------------------------------------------------
// The editing status of one model, carried from each model to the next by the score
// text editor control. The internal clipboards join this record with their own work.

// Editing inside one symbol: an attach branch or a note with right lines.
struct TrecVyx4WithinSymbolEditStatusInfo
{
    bool bEnable = false;
    int32_t BufferIndex_Branch = -1;          // attach index of the branch being edited
    int32_t WithinSymbolPos_Branch = 0;       // -1 before its first symbol, k after its k-th
    int32_t BufferIndex_NoteWithRighline = -1; // basic index of the note being edited
    int32_t WithinSymbolPos_Note = -1;

    void SetToDefault() { *this = TrecVyx4WithinSymbolEditStatusInfo(); }
    bool Enabled() const { return bEnable; }
    bool IsBranch() const { return BufferIndex_Branch >= 0; }
    bool IsNote() const { return BufferIndex_Branch < 0 && BufferIndex_NoteWithRighline >= 0; }
};

struct TrecVyx4SimpleBufferInternalStatus
{
    TrecVyx4Selection Selection;
    TrecVyx4Highlight Highlight;
    int32_t CurrPageIndexForPageMode = 0;
    TrecVyx4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    // The selection collapses onto its caret, which stays where it is.
    void Clear_Selection() { Selection.Clear(); }
    void Clear_Highlight() { Highlight.Clear(); }
    // The selection, the highlight and the in-place edit status.
    void ClearAll();
    bool IsEmpty_Selection() const { return Selection.IsEmpty(); }
    bool IsEmpty_Highlight() const { return Highlight.IsEmpty(); }
    bool IsEmpty_SelectionAndHighlight() const { return IsEmpty_Selection() && IsEmpty_Highlight(); }
};

// ---------------------------------------------------------------------------------
// Which products of the build exist. A step sets its flag once it is part of the program
// and has run; readers (the dump tool, tests) tell "not built yet" from "built and
// empty" with it.
struct TrecVyx4SimpleBufferBuildStatus
{
    bool bArcs = false;            // arcs, ties and tuplets (voice step 3)
    bool bDV = false;              // every symbol's duration value (voice step 4)
    bool bMeasures = false;        // measures and positions within them (voice step 5)
    bool bSongs = false;           // songs with their basic and measure ranges (voice step 7)
    bool bLayout = false;          // positions, widths, paragraphs, lines and pages (step 8)
    bool bDVPosWithinSong = false; // positions within the song (step 18)
    bool bMidiNotes = false;       // MIDI note numbers of the notes (step 20)
    bool bRulesCheck = false;      // the on-line rules and each measure's error type (step 22)
};

// ---------------------------------------------------------------------------------
// The count of notes typed one after another into the current beat group at the caret
// (also called the typed-note count). It outlives every model; the note-entry commands
// keep it and the planners read it. GUI thread only.
int32_t &NoteInputCount();
inline int32_t &TypedNoteCount() { return NoteInputCount(); }

// Whether the model has a creator for basic symbols of a voice record kind yet. A record
// of a kind without one makes no symbol.
bool SimpleBuffer_VoiceKindIsBuilt(TVyx4ABCParseInfoType AType);
// The basic symbol of one voice parse record, made by its kind's creator; nullptr for a
// record of any other kind, a kind whose creator is not part of the program yet, or
// parse information the creator refuses. The symbol is not updated here.
TVyx4SymbolPtr SimpleBuffer_CreateBasicSymbol(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord);
// Whether the model has a creator for page symbols of a page-section item kind yet.
bool SimpleBuffer_PageKindIsBuilt(TVyx4SectionPageItemType AType);

class TVyx4SimpleBuffer
{
public:
    // Raised once per build, right after the ".Options" section has been read, with the
    // model as sender; the handler may adjust the document options.
    using TNotifyEvent = std::function<void(TVyx4SimpleBuffer *Sender)>;

    // Builds the whole model from the parsed document, which must outlive the model (the
    // editor control owns it). Replaces the process-wide rhythm-pattern catalogue with the
    // model's own. An exception that leaves the build leaves no catalogue behind.
    TVyx4SimpleBuffer(TVyx4ABCBuffer *AABCBuffer, TNotifyEvent AEventHandler_RequestHMIDocOptions = nullptr);
    ~TVyx4SimpleBuffer();
    TVyx4SimpleBuffer(const TVyx4SimpleBuffer &) = delete;
    TVyx4SimpleBuffer &operator=(const TVyx4SimpleBuffer &) = delete;

    TVyx4ABCBuffer *GetABCBuffer() const { return FABCBuffer; }
    TVyx4ABCBuffer *ABCBuffer() const { return FABCBuffer; }
    // The model's rhythm-pattern catalogue (the one the process-wide variable names while
    // this is the newest model).
    TVyx4DVGroupItems *GetDVGroupItems() const { return FDVGroupItems.get(); }
    const TrecVyx4SimpleBufferBuildStatus &BuildStatus() const { return FBuildStatus; }

    // -----------------------------------------------------------------------------
    // Fields, in the order of their families.

    std::vector<std::vector<TrecMeterAndKeyAndTempoChangeEventItem>> EventArray_MeterAndKeyAndTempoChange;
    std::vector<TVyx4SymbolPtr> BasicBuffer;  // notes, barlines, meters, markers, texts, Returns
    std::vector<TVyx4SymbolPtr> AttachBuffer; // arcs, lyrics, articulations, voltas, attachments
    std::vector<TVyx4SymbolPtr> PageBuffer;   // text boxes and title blocks
    std::vector<TGPRectF> PageRectArray_View;
    TGPRectF ViewPortArea;
    TGPRectF ScoreArea;
    IGPGraphics MemoryGraphics;
    TQvScorePanel *ScorePanel = nullptr; // not owned; set by the view before each repaint
    std::vector<TrecVyx4SectionInfoItem> SectionInfoArray;
    TArrayOfTQvRange ParagraphRangeArray;
    std::vector<TrecVyx4ParagraphInfoItem> ParagraphInfoArray;
    std::vector<TrecVyx4MeasureInfoItem> MeasureInfoArray;
    TArrayOfTQvRange LineRangeArray;
    std::vector<TrecVyx4LineInfoItem> LineInfoArray;
    TArrayOfTQvRange PageRangeArray;
    std::vector<TrecVyx4PageInfoItem> PageInfoArray;
    TArrayOfTQvRange ArcRangeArray;
    std::vector<TrecVyx4ArcInfoItem> ArcInfoArray;
    std::vector<TrecVyx4FangZiInfoItem> FangZiInfoArray;
    TArrayOfTQvRange AccompMarkerRangeArray;
    TArrayOfTQvRange SystemLineRangeArray;
    std::vector<TrecVyx4SystemLineInfoItem> SystemLineInfoArray;
    float FirstLineTop_Min = 0.0f;
    std::vector<std::vector<IGPGraphicsPath>> TitleBlockPathes;
    TGPRectF TitleBlockBounds;
    std::vector<TGPRectF> TitleItemsBoundsArray;
    bool bWithTitleBlock = false;
    std::vector<TrecVyx5PageTitleBlockInfoItem_WithAttachPos> PageTitleBlockInfoArray_WithAttachPos;
    TrecVyx4SimpleBufferInternalStatus InternalStatus;
    bool RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    bool RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
    bool RulesCheckResult_Error_TitleBlock_Tempo = false;
    TrecVyx4RulesCheckItem_LyricVerseSize RulesCheckResult_Error_Lyric_VerseSize;
    int32_t RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    std::vector<int32_t> RulesCheckResult_ErrorArray_MeasureDVSum;
    std::vector<int32_t> RulesCheckResult_ErrorArray_LyricLocate;
    std::vector<TrecVyx4RectAtPage> HealthCheckup_IndicatorForItemClicked_PageRectArray;
    int32_t BasicBufferIndexOfPlayingNote = -1;
    TArrayOfTQvRange AccompMarkerRangeArrayForPlay;

    // -----------------------------------------------------------------------------
    // Build pipeline (run by the constructor).

    void ProcessABCBuffer();
    void ProcessABCBuffer_SectionFonts();
    void ProcessABCBuffer_SectionOptions();
    void ProcessABCBuffer_SectionTitle();
    void ProcessABCBuffer_SectionVoice();
    void ProcessABCBuffer_SectionLyrics();
    void ProcessABCBuffer_SectionAttachments();
    void ProcessABCBuffer_SectionPage();
    void Process_HideSymbol();
    void Process_System();
    void Process_System_ModifyAtFullBeat();

    // -----------------------------------------------------------------------------
    // Symbol buffers: filling (build only).

    void CreateAndAddBasicSymbols();
    // Appends and returns the new basic index; nothing (-1) for nullptr.
    int32_t Basic_AddItem(TVyx4SymbolPtr AItem);
    // Appends the item's symbol (taking it out of the item) and registers it with its
    // basic symbol; -1, and the item left as it was, for a bad basic index or no symbol.
    int32_t Attach_AddItem(TrecVyx4AttachBufferItem &&APItem);
    void PageBuffer_CreateAll();
    int32_t PageBuffer_AddItem(TVyx4SymbolPtr AItem);
    void Basic_Clear();
    void Attach_Clear();
    void PageBuffer_Clear();

    // -----------------------------------------------------------------------------
    // Lookups.

    TVyx4Symbol *Basic_GetSymbol(int32_t AIndex) const;
    TVyx4Symbol *Attach_GetSymbol(int32_t AIndex) const;
    TVyx4Symbol *PageBuffer_GetSymbol(int32_t AIndex) const;
    TVyx4Symbol *GetSymbolFromSymbolBufferIndex(const TrecVyx4SymbolBufferIndex &AIndex) const;
    // The text of the symbol's kind shown in the status bar; empty for nullptr.
    static QString GetSymbolKindCaption(const TVyx4Symbol *ASymbol);

    // Basic counts and positions.
    int32_t Basic_GetCount() const { return int32_t(BasicBuffer.size()); }
    int32_t Basic_GetLast() const { return Basic_GetCount() - 1; }
    bool Basic_IsEmpty() const { return BasicBuffer.empty(); }
    bool Basic_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    // Valid, not empty, both ends in the buffer.
    bool Basic_CheckIndex(const TQvRange &ARange) const;
    bool Basic_IsFirst(int32_t AIndex) const { return AIndex == 0 && !Basic_IsEmpty(); }
    bool Basic_IsLast(int32_t AIndex) const { return AIndex >= 0 && AIndex == Basic_GetLast(); }
    // False for an empty buffer, else true for an index beyond the last.
    bool Basic_IsDocEnd(int32_t AIndex) const { return !Basic_IsEmpty() && AIndex > Basic_GetLast(); }
    // First or last basic index of its laid-out line; false while there are no lines.
    bool Basic_IsLineStart(int32_t AIndex) const;
    bool Basic_IsLineEnd(int32_t AIndex) const;

    // Basic kind tests (false, or sbstNone, for a bad index).
    TVyx4SymbolType Basic_GetSymbolType(int32_t AIndex) const;
    bool Basic_IsNote(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstNote; }
    bool Basic_IsBarline(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstBarline; }
    bool Basic_IsMeter(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstMeter; }
    bool Basic_IsText(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstText; }
    bool Basic_IsReturn(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstReturn; }
    bool Basic_IsAccompMarker(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstAccompMarker; }
    bool Basic_IsNoteOrBarline(int32_t AIndex) const { return Basic_IsNote(AIndex) || Basic_IsBarline(AIndex); }
    bool Basic_IsNote_Rest(int32_t AIndex) const;
    bool Basic_IsChord(int32_t AIndex) const;
    bool Basic_IsHided(int32_t AIndex) const;

    // Basic values.
    float Basic_GetAWCoef(int32_t AIndex) const;
    TrecVyx4SymbolCalcInfo *Basic_GetCalcInfoPtr(int32_t AIndex) const;
    // The smallest arcs-top of the range's symbols, never above 0.
    float Basic_GetArcsTop(const TQvRange &ARange) const;
    // The symbol's duration sum within its measure before it.
    float GetBeatPos(int32_t AIndex) const;
    // Rebuilds every basic symbol's elements.
    void Basic_UpdateSymbols(bool bForce);
    // Moves the positions of the range's symbols.
    void Basic_OffsetSymbols(const TQvRange &ARange, const TGPPointF &AOffset);
    // Moves the symbols of a laid-out line down by ADY.
    void Basic_OffsetYSymbols(int32_t ALineIndex, float ADY);
    // The symbol's layout bounds where it stands on its page; invalid for a bad index or a
    // symbol on no page.
    TrecVyx4RectAtPage Basic_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    // Their union over a range; invalid unless both ends are on the same page.
    TrecVyx4RectAtPage Basic_GetSymbolBounds_RectAtPage_Range(const TQvRange &ARange) const;
    // The screen rectangle of a symbol through the score view; empty without a view or
    // for a symbol that is on no page.
    plat::TRect GetSymbolRect_Screen(TVyx4Symbol *ASymbol) const;

    // Basic searches, From itself included; -1 when nothing is found.
    int32_t Basic_FindFirstNote(const TQvRange &ARange) const;
    int32_t Basic_FindNextNote(int32_t AFrom) const;
    int32_t Basic_FindPrevNote(int32_t AFrom) const;
    int32_t Basic_FindNextBarline(int32_t AFrom) const;
    int32_t Basic_FindPrevBarline(int32_t AFrom) const;
    // The note ANoteOffset notes after the note at or after AFrom, or before the note at
    // or before AFrom for a negative offset.
    int32_t Basic_FindNote(int32_t AFrom, int32_t ANoteOffset) const;

    // The same searches, -1 when what they find is on another laid-out line.
    int32_t Basic_FindNextNote_AtSameLine(int32_t AFrom) const;
    int32_t Basic_FindNextBarline_AtSameLine(int32_t AFrom) const;
    int32_t Basic_FindPrevBarline_AtSameLine(int32_t AFrom) const;

    // Note range tests.
    bool Basic_AllIsNote(const TQvRange &ARange) const;
    // ADuration is sdNone when the durations differ; true when all are notes.
    bool Basic_AllIsNoteAndSameDuration(const TQvRange &ARange, TVyx4Duration &ADuration) const;
    // All notes, no chords, no drum notes unless allowed, one duration; APitches are the
    // main pitches.
    bool Basic_AllIsNormalSingleNoteAndSameDuraiton(const TQvRange &ARange, bool bIncludingDrum,
                                                    TVyx4Duration &ADuration, TVyx4Pitches &APitches) const;
    bool Basic_PitchesIsSame(int32_t ANoteA, int32_t ANoteB) const;

    // Articulations and accompaniment.
    // The note carries the articulation in its own text, or (once those kinds join) as an
    // often-used sign or a trill line of its attachments.
    bool Basic_IsWithArticulation(int32_t ABasicIndex, TVyx4Articulation AArticulation) const;
    // One of its attachments is the vibrato sign (joins with the often-used sign kind).
    bool Basic_IsWithZhenYin(int32_t ABasicIndex) const;
    // The index lies in one of the accompaniment ranges playback uses.
    bool Basic_IsAccompForPlay(int32_t ABasicIndex) const;
    // The note is the first note of the first accompaniment range that holds it; AAccompEnd
    // is then the range's last index, else -1.
    bool Basic_IsAccompStart(int32_t ANote, int32_t &AAccompEnd) const;

    // Attach counts and links.
    int32_t Attach_GetCount() const { return int32_t(AttachBuffer.size()); }
    int32_t Attach_GetLast() const { return Attach_GetCount() - 1; }
    bool Attach_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Attach_GetCount(); }
    int32_t Attach_GetLastLyric() const;
    int32_t Attach_GetLastArticulation() const;
    int32_t Attach_GetLastAttachments() const;
    int32_t Attach_GetBasicIndex(int32_t AIndex) const;
    int32_t Attach_GetBasicIndex2(int32_t AIndex) const;
    TVyx4Symbol *Attach_GetBasicSymbol(int32_t AIndex) const;
    TVyx4Symbol *Attach_GetBasicSymbol2(int32_t AIndex) const;
    // Millimetres, and in digit widths and heights.
    TGPPointF Attach_GetOffset(int32_t AIndex) const;
    TGPPointF Attach_GetOffsetCoef(int32_t AIndex) const;
    // The page of its basic symbol and its position there; -1 and an invalid position for
    // a bad index.
    int32_t Attach_GetPageIndex(int32_t AIndex) const;
    TrecVyx4PagePos Attach_GetPagePos(int32_t AIndex) const;
    TrecVyx4RectAtPage Attach_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    // Takes the highlight off the highlighted attach symbol and forgets its index.
    void Highlight_Clear_Attach();
    // Every attach symbol of a basic index, of one kind only unless AAttachType is sbstNone.
    std::vector<int32_t> Attach_GetAttachmentsArray(int32_t ABasicIndex, TVyx4SymbolType AAttachType) const;

    // Attach kind tests.
    TVyx4SymbolType Attach_GetSymbolType(int32_t AIndex) const;
    bool Attach_IsArc(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstArc; }
    bool Attach_IsLyric(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstLyric; }
    bool Attach_IsArticulation(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstArticulation; }
    bool Attach_IsFangZi(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstFangZi; }
    bool Attach_IsAttachments(int32_t AIndex) const { return SymbolType_IsAttachments(Attach_GetSymbolType(AIndex)); }
    bool Attach_IsAttachText(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachText; }
    bool Attach_IsAttachFangZi(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachFangZi; }
    bool Attach_IsAttachArc(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachArc; }
    bool Attach_IsAttachDynamic(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachDynamic; }
    bool Attach_IsAttachOften(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachOften; }
    bool Attach_IsAttachBranch(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachBranch; }
    bool Attach_IsAttachBrace(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachBrace; }
    bool Attach_IsAttachExtend(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachExtend; }
    // The attach-text tests (Attach_IsAttachText_BarNumber ...) join here with the attach
    // text kind: each is false unless the symbol is an attach text, then that symbol's
    // own answer.

    // Where a symbol added to the attachments section or the page section appears after
    // the rebuild.
    int32_t Attach_GetNewPosForAddAttachments() const;
    TrecVyx4Highlight GetNewHighlightForAddAttachments() const;
    int32_t PageBuffer_GetNewPosForAddSymbol() const { return PageBuffer_GetCount(); }
    TrecVyx4Highlight GetNewHighlightForAddPageSymbol() const;

    // Page buffer.
    int32_t PageBuffer_GetCount() const { return int32_t(PageBuffer.size()); }
    int32_t PageBuffer_GetLast() const { return PageBuffer_GetCount() - 1; }
    bool PageBuffer_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < PageBuffer_GetCount(); }
    TVyx4SymbolType PageBuffer_GetSymbolType(int32_t AIndex) const;
    bool PageBuffer_IsMemo(int32_t AIndex) const { return PageBuffer_GetSymbolType(AIndex) == sbstMemo; }
    bool PageBuffer_IsTitleBlock(int32_t AIndex) const { return PageBuffer_GetSymbolType(AIndex) == sbstTitleBlock; }
    // The page-section item a page symbol came from; nullptr when the item number is out
    // of range.
    const TrecVyx4SectiontItemWithParseInfo_Page *GetSectionItemPtr_Page_WithParseInfo(int32_t AIndex) const;
    const TrecVyx4SectionItem_Page *GetSectionItemPtr_Page(int32_t AIndex) const;
    TrecVyx4RectAtPage Page_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    // The page index and location of that item; -1 and an invalid location for a bad index.
    int32_t PageBuffer_GetPageIndex(int32_t AIndex) const;
    TrecVyx4PagePos PageBuffer_GetPageLocation(int32_t AIndex) const;
    // The page symbols on a valid page.
    std::vector<int32_t> PageBuffer_GetAllPageSymbolsAtPage(int32_t APageIndex) const;

    // -----------------------------------------------------------------------------
    // Structure queries of this unit's own (the structure Parts add theirs).

    // The number of page ranges; 1 when there are none (never 0).
    int32_t GetPagesCount() const { return PageRangeArray.empty() ? 1 : int32_t(PageRangeArray.size()); }
    int32_t GetLinesCount() const { return int32_t(LineInfoArray.size()); }
    int32_t GetMeasuresCount() const { return int32_t(MeasureInfoArray.size()); }
    int32_t GetSongsCount() const { return int32_t(SectionInfoArray.size()); }
    // The last line whose first basic index is not beyond the index; -1 without lines.
    int32_t GetLineIndexFromBasicIndex(int32_t AIndex) const;
    // The first page whose line range holds the line; -1 without pages.
    int32_t GetPageIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetPageIndexFromBasicIndex(int32_t AIndex) const;
    // The measure holding the basic index; -1 when it is in none.
    int32_t GetMeasureIndexFromBasicIndex(int32_t AIndex) const;
    // The song holding the basic index; -1 when it is in none.
    int32_t GetSongIndexFromBasicIndex(int32_t AIndex) const;

private:
    TVyx4ABCBuffer *FABCBuffer = nullptr;
    TNotifyEvent FEventHandler_RequestHMIDocOptions;
    std::unique_ptr<TVyx4DVGroupItems> FDVGroupItems;
    TrecVyx4SimpleBufferBuildStatus FBuildStatus;

    // ---- build steps of the structure Parts. Each is empty until its work joins and
    // then sets its flag in FBuildStatus.
    void CreateTitleBlock();                                     // NOT BUILT YET (title block layout)
    void GetArcInfoArray();                                      // NOT BUILT YET (derived arcs)
    void Basic_UpdateDV();                                       // NOT BUILT YET (durations)
    void GetMeasureInfoArray();                                  // NOT BUILT YET (measures)
    void CreateArticulationsFromNoteABCAttachmentsInfo();        // NOT BUILT YET (articulations)
    void SectionInfo_Update_BasicAndMeasureIndexRange();         // NOT BUILT YET (songs)
    void GetAccompMarkerRangeArray();                            // NOT BUILT YET (accompaniment ranges)
    void Lyric_CreateAll();                                      // NOT BUILT YET (lyric verses)
    void Attachments_CreateAll();                                // NOT BUILT YET (attachments section)
    void LocateAllSymbols();                                     // NOT BUILT YET (layout)
    void SectionInfo_Update_LineIndexRange();                    // NOT BUILT YET (songs)
    void SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock(); // NOT BUILT YET (songs)
    void Update_PageTitleBlockInfoArray_WithAttachPos();         // NOT BUILT YET (title blocks)
    void SectionInfo_Update_SystemRange();                       // NOT BUILT YET (system lines)
    void MeasureInfo_UpdateFinalMeter_AllSong();                 // NOT BUILT YET (measures)
    void Basic_ModifyTupletDVWhenMeterFenMuIs8();                // NOT BUILT YET (durations)
    void CalcInfo_UpdateDVPosWithinSong_AllSong();               // NOT BUILT YET (beat positions)
    void EventArray_MeterAndKeyAndTempoChange_Update_AllSong();  // NOT BUILT YET (playback part)
    void UpdateMidiNotes_AllSong();                              // NOT BUILT YET (playback part)
    void Process_HighlightedMode();                              // NOT BUILT YET (highlight display)
    void RulesCheck(bool bOnlineRulesOnly);                      // NOT BUILT YET (rules check)
    void WithinSymbolEdit_UpdataSymbolStatus(bool bEnable);      // NOT BUILT YET (in-place edits)

    // Registers an attach symbol with its basic symbol's attachment groups.
    void Attach_RegisterWithBasicSymbol(int32_t AAttachIndex, const TrecVyx4AttachBufferItem &AItem);
};
