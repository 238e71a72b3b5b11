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
//   Vyx4.Buffer.SimpleBuffer.Arcs.cpp     arcs, ties and tuplets from the arc marks; note articulations;
//                                          the arc symbols made from them
//   Vyx4.Buffer.SimpleBuffer.FangZis.cpp  volta brackets from the barlines' volta marks
//   Vyx4.Buffer.SimpleBuffer.Measures.cpp durations, measures, beat places; meter, key and tempo changes
//   Vyx4.Buffer.SimpleBuffer.Layout.cpp   the layout sequence
//   Vyx4.Buffer.SimpleBuffer.HorzSpacing.cpp advance widths and the width sums
//   Vyx4.Buffer.SimpleBuffer.Structure.cpp paragraphs, lines and pages: arrays and queries
//   Vyx4.Buffer.SimpleBuffer.Songs.cpp    songs: their ranges and the meter, key and tempo they start with;
//                                          parts and system lines
//   Vyx4.Buffer.SimpleBuffer.VertLayout.cpp the room the title block takes above the first line;
//                                          baselines, pages, vertical justification, page title blocks
//   Vyx4.Buffer.SimpleBuffer.LineBreak.cpp  lines, justification, X positions and line edges;
//                                          horizontal locations: resolving them and making them
//   Vyx4.Buffer.SimpleBuffer.Attachments.cpp attachments-section symbols, accompaniment ranges
//   Vyx4.Buffer.SimpleBuffer.Lyrics.cpp   lyric verses: their symbols, widening and rows
//   Vyx4.Buffer.SimpleBuffer.LyricQueries.cpp the queries on verses
//   Vyx4.Buffer.SimpleBuffer.Caret.cpp    the caret, its moves and the selection
//   Vyx4.Buffer.SimpleBuffer.HitTest.cpp  what lies under a point of the view; page-mode placement
//   Vyx4.Buffer.SimpleBuffer.Highlight.cpp the highlight, the highlighted display mode, within-symbol editing
//   Vyx4.Buffer.SimpleBuffer.TextMapping.cpp symbols as ranges of the score text (.NoteParts.cpp:
//                                          the parts of a voice token)
//   Vyx4.Buffer.SimpleBuffer.DeviceGeometry.cpp symbol places in the view's pixels, for dragging
//   Vyx4.Buffer.SimpleBuffer.Draw.cpp     drawing pages into the view and onto paper, the view's aids,
//                                          joined note and lyric underlines (.Draw.Indicators.cpp: the
//                                          view's indicators; .Draw.RulesCheck.cpp: rules-check marks)
// The edit planners are not members: they are free functions over a const model, one
// header per topic in editing/ (Vyx4.Buffer.SimpleBuffer.Planners.*.h). Nor is the playback
// build: free functions over the model in playback/ (Vyx4.Buffer.SimpleBuffer.Playback*.h).
// The model calls neither: whoever builds a model that must play (the document, a tool)
// gives the build its playback step (Playback_Compile), which it runs once the layout is
// done and before the rules check reads the notes' MIDI numbers.
// The records of the model (its derived structure, playback, rules check, clipboards, editing
// status, build status, caret, hit testing, drawing) are in the headers
// Vyx4.Buffer.SimpleBuffer.Records.<Topic>.h beside this one.
// Steps and queries of later work join as members of this class in share files of their
// own (a new planner joins a planner header instead); a step that is not part of the
// program yet is an empty member marked as such.
#pragma once

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.DVGroup.h"
#include "model/Vyx4.Buffer.ScoreView.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.BuildStatus.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.Caret.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.Clipboard.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.Draw.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.EditStatus.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.HitTest.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.Playback.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.RulesCheck.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.Structure.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Arc.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.Symbol.FangZi.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "notation/Vyx4.ABC.SectionLyrics.h"
#include "notation/Vyx4.ABC.SectionPage.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <array>
#include <vector>

class QPainter;
class TVyx4ABCBuffer;
class TVyx4SimpleBuffer;
namespace plat::print {
class PrintTarget;
}
// The branch records (notation/Vyx4.Symbol.AttachBranch.h).
struct TrecVyx4AttachBranchData;
struct TrecVyx4AttachBranchAutoAlignInfo;
struct TrecVyx5AttachBranchPlayInfoItem;

// The in-place edits of an attachment or page symbol by key (extend and page modes); the
// keys map onto these values in this order.
enum TVyx4InlineChangeAction : uint8_t {
    aticaNone,
    aticaMoveUp_Small,
    aticaMoveUp_Large,
    aticaMoveDown_Small,
    aticaMoveDown_Large,
    aticaMoveLeft_Small,
    aticaMoveLeft_Large,
    aticaMoveRight_Small,
    aticaMoveRight_Large,
    aticaSizeXY_Enlarge_Small,
    aticaSizeXY_Enlarge_Large,
    aticaSizeXY_Narrow_Small,
    aticaSizeXY_Narrow_Large,
    aticaSizeX_Enlarge_Small,
    aticaSizeX_Enlarge_Large,
    aticaSizeX_Narrow_Small,
    aticaSizeX_Narrow_Large,
    aticaSizeY_Enlarge_Small,
    aticaSizeY_Enlarge_Large,
    aticaSizeY_Narrow_Small,
    aticaSizeY_Narrow_Large,
    aticaLength_Horz_Narrow_Large,
    aticaLength_Horz_Enlarge_Large,
    aticaLength_Horz_Narrow_Small,
    aticaLength_Horz_Enlarge_Small,
    aticaLength_Vert_Narrow_Large,
    aticaLength_Vert_Enlarge_Large,
    aticaLength_Vert_Narrow_Small,
    aticaLength_Vert_Enlarge_Small,
    aticaRotate_Clockwise_Large,
    aticaRotate_CounterClockwise_Large,
    aticaRotate_Clockwise_Small,
    aticaRotate_CounterClockwise_Small,
    aticaMirror,
    aticaRotate180,
    aticaRotate180AndMirror,
};
constexpr int32_t Vyx4InlineChangeActionCount = 36;

// The last non-empty highlight outlives every model (the planner that toggles the
// highlight returns to it after a rebuild); the engine's reset forgets it.
void LastNonEmtpyHighlight_Reset();

// ---------------------------------------------------------------------------------
// The count of notes typed one after another into the current beat group at the caret
// (also called the typed-note count). It outlives every model; the note-entry commands
// keep it and the planners read it. GUI thread only.
int32_t &NoteInputCount();
inline int32_t &TypedNoteCount() { return NoteInputCount(); }

// Pairs arc marks into arc ranges (Arc_PairArcMarks, shared with the branch attachment).
TArrayOfTQvRange SimpleBuffer_PairArcMarks(const std::vector<TrecVyx4ArcMarkCount> &AItems);

// Whether the model has a creator for basic symbols of a voice record kind yet. A record
// of a kind without one makes no symbol.
bool SimpleBuffer_VoiceKindIsBuilt(TVyx4ABCParseInfoType AType);
// The basic symbol of one voice parse record, made by its kind's creator; nullptr for a
// record of any other kind, a kind whose creator is not part of the program yet, or
// parse information the creator refuses. The symbol is not updated here.
TVyx4SymbolPtr SimpleBuffer_CreateBasicSymbol(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord);
// Whether the model has a creator for page symbols of a page-section item kind yet.
bool SimpleBuffer_PageKindIsBuilt(TVyx4SectionPageItemType AType);

// The page X (mm) a run of up and down moves aims at; below 0 when no run is going on.
// It outlives every model; the engine's reset forgets it.
float &CaretMove_RememberedColumnX();
void CaretMove_ResetRememberedColumn();

class TVyx4SymbolNote;

// What a build of the model is for. A song-only build (a MIDI file written without a
// window) leaves out the outlines of the marks that neither take room in a line nor say
// anything about the play order: chord names, bar numbers, expression texts, dynamics
// and the like above or below a note. Their records (the texts, tempi and kinds the song
// reads) are all there; only their ink and boxes are not made, so the pages' vertical
// layout differs from a whole build's. Where the song reads that layout (a brace joins
// its lines into systems by where they stand on the page; a page's title block changes
// meter, key or tempo on the page it stands on) the build is a whole one after all:
// SongOnlyOutlinesLeftOut() says which it was.
enum class TVyx4BuildScope : uint8_t {
    Whole, // everything, for the pages and the song
    Song,  // what the song reads
};

class TVyx4SimpleBuffer
{
public:
    // Raised once per build, right after the ".Options" section has been read, with the
    // model as sender; the handler may adjust the document options.
    using TNotifyEvent = std::function<void(TVyx4SimpleBuffer *Sender)>;
    // A step of the build given by a layer above the model.
    using TBuildStep = std::function<void(TVyx4SimpleBuffer &AModel)>;

    // Builds the whole model from the parsed document, which must outlive the model (the
    // document owns both). Replaces the process-wide rhythm-pattern catalogue with the
    // model's own. An exception that leaves the build leaves no catalogue behind.
    // APlaybackBuild, when given, runs once the layout is done and before the rules check
    // (the change events and the notes' MIDI numbers); the build status then counts both
    // as built. Without it the model has neither and does not play.
    // AScope Song builds what the song reads and no more (see TVyx4BuildScope): such a
    // model plays and exports its songs exactly as a whole one, but its pages are not to
    // be drawn.
    TVyx4SimpleBuffer(TVyx4ABCBuffer *AABCBuffer, TNotifyEvent AEventHandler_RequestHMIDocOptions = nullptr,
                      TBuildStep APlaybackBuild = nullptr, TVyx4BuildScope AScope = TVyx4BuildScope::Whole);
    ~TVyx4SimpleBuffer();
    TVyx4SimpleBuffer(const TVyx4SimpleBuffer &) = delete;
    TVyx4SimpleBuffer &operator=(const TVyx4SimpleBuffer &) = delete;

    TVyx4ABCBuffer *GetABCBuffer() const { return FABCBuffer; }
    TVyx4ABCBuffer *ABCBuffer() const { return FABCBuffer; }
    // The model's rhythm-pattern catalogue (the one the process-wide variable names while
    // this is the newest model).
    TVyx4DVGroupItems *GetDVGroupItems() const { return FDVGroupItems.get(); }
    const TrecVyx4SimpleBufferBuildStatus &BuildStatus() const { return FBuildStatus; }
    // A song-only build that did leave outlines out (false for a whole build, and for a
    // song-only build of a document whose song reads the page layout).
    bool SongOnlyOutlinesLeftOut() const { return FLeaveOutDecorationOutlines; }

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
    IVyx4ScoreView *ScorePanel = nullptr; // not owned; set by the view before each repaint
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
    std::vector<TrecVyx4RulesCheckItem_LyricOverlap> RulesCheckResult_ErrorArray_LyricOverlap;
    std::vector<TrecVyx4RulesCheckItem_Barline> RulesCheckResult_ErrorArray_Barline;
    std::vector<TrecVyx4RulesCheckItem_OutOfPageLayout> RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol;
    std::vector<TrecVyx4RulesCheckItem_OutOfPageLayout> RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol;
    std::vector<TrecVyx4RulesCheckItem_Arc> RulesCheckResult_ErrorArray_Arc;
    std::vector<TrecVyx4RulesCheckItem_Brace> RulesCheckResult_ErrorArray_Brace;
    std::vector<TrecVyx4RulesCheckItem_Note> RulesCheckResult_ErrorArray_Note;
    std::vector<TrecVyx4RulesCheckItem_SystemAlign> RulesCheckResult_ErrorArray_SystemAlign;
    std::vector<TrecVyx4RulesCheckItem_Line> RulesCheckResult_ErrorArray_Line;
    std::vector<TrecVyx4RulesCheckItem_AttachSymbolFullOverlay> RulesCheckResult_ErrorArray_AttachSymbolFullOverlay;
    std::vector<TrecVyx4RulesCheckItem_MeterChange> RulesCheckResult_ErrorArray_MeterChange;
    std::vector<TrecVyx4RulesCheckItem_TooFar> RulesCheckResult_ErrorArray_TooFar;
    std::vector<TrecVyx4RulesCheckItem_FangZi> RulesCheckResult_ErrorArray_FangZi;
    std::vector<TrecVyx4RulesCheckItem_AccompMarker> RulesCheckResult_ErrorArray_AccompMarker;
    std::vector<TrecVyx4RulesCheckItem_PitchAccidental> RulesCheckResult_ErrorArray_PitchAccidental;
    std::vector<TrecVyx4RectAtPage> HealthCheckup_IndicatorForItemClicked_PageRectArray;
    // The note being played (-1 for none) and which of its dashes sounds now (0 for the
    // note itself, 1 to 7 for its dashes). Two fields, so that no score is too long for
    // the index.
    int32_t BasicBufferIndexOfPlayingNote = -1;
    int32_t PlayingNoteDashNumber = 0;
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

    // Inline: the build asks for symbols by index hundreds of thousands of times.
    TVyx4Symbol *Basic_GetSymbol(int32_t AIndex) const
    {
        return AIndex >= 0 && size_t(AIndex) < BasicBuffer.size() ? BasicBuffer[size_t(AIndex)].get() : nullptr;
    }
    TVyx4Symbol *Attach_GetSymbol(int32_t AIndex) const
    {
        return AIndex >= 0 && size_t(AIndex) < AttachBuffer.size() ? AttachBuffer[size_t(AIndex)].get() : nullptr;
    }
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
    TVyx4SymbolType Basic_GetSymbolType(int32_t AIndex) const
    {
        const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
        return s ? s->SymbolType() : sbstNone;
    }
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

    // -----------------------------------------------------------------------------
    // Arcs, ties and tuplets derived from the arc marks of the voice, and the
    // articulations notes carry in their text (Vyx4.Buffer.SimpleBuffer.Arcs.cpp).

    // Sorts arc records by start ascending, equal starts by end ascending; or by end
    // ascending, equal ends by start descending (the order the model keeps them in).
    static void ArcInfoArray_Sort_AccordingStartIndex(std::vector<TrecVyx4ArcInfoItem> &AArray);
    static void ArcInfoArray_Sort_AccordingEndIndex(std::vector<TrecVyx4ArcInfoItem> &AArray);
    // Indexes of the arcs that start at the basic index, by end ascending; of those that
    // end there, by start ascending.
    void ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const;
    void ArcInfoArray_GetArcArray_EndsFrom(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const;
    // The arcs whose range holds the basic index without ending there.
    void ArcInfoArray_GetArcsPassBy(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const;
    // The arcs lying inside the range; with bIncludeWrappedArc also wrapped arcs that
    // overlap it. Nothing for an invalid range.
    void ArcInfoArray_GetArcsWithinBasicIndexRange(const TQvRange &ARange, bool bIncludeWrappedArc,
                                                   std::vector<int32_t> &AIndexes) const;
    // The arc running exactly between the two indexes, in either order; -1 when none.
    int32_t ArcInfoArray_BasicIndexOf(int32_t AIndex1, int32_t AIndex2) const;
    int32_t ArcInfoArray_BasicIndexOf(const TQvRange &ARange) const;
    // False for a negative or equal pair, for an existing arc between them, or when the new
    // arc would cross an existing one (they overlap and neither holds the other).
    bool ArcInfoArray_CanAddArc(int32_t AIndex1, int32_t AIndex2) const;
    // The arc symbol hanging on the arc's start whose basic range is the arc's; -1.
    int32_t ArcInfoArray_GetAttachIndexFromItemIndex(int32_t AItemIndex) const;
    // Follows ties from the note: each step takes the first tie starting at the current
    // note (by end ascending) that ends at or before AEndIndex (anywhere when AEndIndex <
    // 0). True when at least one tie was followed; ATieArc_End is the last end, else -1.
    bool FindTieArc(int32_t ATieArc_Start, int32_t &ATieArc_End, int32_t AEndIndex = -1) const;

    // ---- arc and volta geometry (Arcs.cpp, FangZis.cpp): layout step 10 on the one long
    // line, and the fitting of the attachments section's wrapped arcs and voltas to their
    // line edges after pagination (layout step 16).
    void CreateArcs();
    void GetFangZiInfoArray();
    void CreateFangZis();
    void ProcessAutoAlign_WrappedAttachArcs();
    void ProcessAutoAlign_WrappedAttachFangZis();
    // An arc's lines, whether it wraps, its whole length, both ends' offsets from their
    // symbols and its shape; false when either end is on no line.
    bool _CalcArcBasicInfo(TrecVyx4ArcInfoItem &AArcInfoItem, bool &bWrap, float &AArcLength_Full,
                           TGPPointF &AArcOffset_End, TGPPointF &AArcOffset_Start, TVyx4SymbolArcShape &AArcShape);
    // The attach items of one arc: a full one, or the left and right parts of a wrapped one.
    void _CreateAttachItemFromArcInfoItem(TrecVyx4ArcInfoItem &AArcInfoItem, bool &bWrap,
                                          TrecVyx4AttachBufferItem &AItem_Right, TrecVyx4AttachBufferItem &AItem_Left,
                                          TrecVyx4AttachBufferItem &AItem_Full);
    void _CreateAttachItemFromFangZiInfoItem(int32_t AFangZiInfoItemIndex, TrecVyx4AttachBufferItem &AItem_Full,
                                             TrecVyx4AttachBufferItem &AItem_Right,
                                             TrecVyx4AttachBufferItem &AItem_Left);
    // Where the left part of a wrapped volta ends and the right part starts; -1 for a bad
    // or empty line, and for fzctrNone (no right part).
    int32_t _LeftFangZi_GetEndPos(int32_t AMeasureStart, TVyx4FangZiContinueType_Left AContinueType) const;
    int32_t _RightFangZi_GetStartPos(int32_t AMeasureEnd, TVyx4FangZiContinueType_Right AContinueType) const;
    // The volta with exactly that measure range (its left part when wrapped); -1.
    int32_t FangZiInfoArray_Find(const TQvRange &AMeasureRange) const;
    // The text of the volta a part belongs to, read from its left part; false for anything
    // that is no volta part.
    bool GetFangZiText(int32_t AAttachIndex, QString &AText) const;
    // A volta part itself unless it is a right part; for a right part the left part
    // hanging on its head; -1.
    int32_t GetAttachIndexOfFangZiLeftHeader(int32_t AAttachIndex) const;

    // -----------------------------------------------------------------------------
    // Durations, measures and positions within them; meter, key and tempo changes
    // (Vyx4.Buffer.SimpleBuffer.Measures.cpp).

    // ABeatPos is not negative and a multiple of the meter's beat unit for rhythm
    // patterns (a quarter; a dotted quarter in 6/8, 9/8, 12/8 and, under the special-meter
    // option, 3/8; an eighth in the other x/8 meters), within 0.01.
    static bool IsAtFullBeatPos(const TrecVyx4Meter &AMeter, float ABeatPos);
    // The DV of a tuplet note of N notes: the written DV x ADuration / N with an explicit
    // tuplet duration; without one, N notes last as long as M notes of the note's underline
    // value (M = 2 for N = 2, 3; 4 for 4..7; 8 for 8..15; 16 otherwise), dots ignored; 0
    // beyond four underlines or for N < 1. A negative tuplet duration counts as none.
    static float TupletNoteDV(int32_t ATupletNumber, int32_t ADuration, int32_t AUnderlineCount, float AWrittenDV);

    // Meter, key, tempo, voice and transposition changes at a basic symbol. Each makes its
    // output invalid first and answers whether some source was found.
    bool Basic_WithMeterChange(int32_t AIndex, TrecVyx4Meter &AMeter) const;
    bool Basic_WithKeyChange(int32_t AIndex, TrecVyx4KeySignature &AKey) const;
    bool Basic_WithTempoChange(int32_t AIndex, int32_t &ATempo) const;
    bool Basic_WithVoiceChange(int32_t AIndex, TrecVyx5Voice &AVoice) const;
    bool Basic_WithExtraTransposeChange(int32_t AIndex, int32_t &AValue) const;
    bool Basic_WithMeterAndKeyAndTempoChange(int32_t AIndex, TrecVyx5MeterAndKeyAndTempo &AValue) const;
    // The first title block of the page section attached at the basic index, or at the
    // line.
    bool Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(int32_t AIndex,
                                                                TrecVyx5MeterAndKeyAndTempo &AValue) const;
    bool Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(int32_t ALineIndex,
                                                               TrecVyx5MeterAndKeyAndTempo &AValue) const;
    // What an attachments-section text announces; invalid for any other attach symbol.
    bool Attach_GetMeterAndKeyAndTempo(int32_t AAttachIndex, TrecVyx5MeterAndKeyAndTempo &AValue) const;
    // Whether the attach symbol is a text that writes a tempo, and that tempo (the tempo
    // part of Attach_GetMeterAndKeyAndTempo, valid when positive), read without the rest.
    bool Attach_GetTempo(int32_t AAttachIndex, int32_t &ATempo) const;
    // What a play build asks of every symbol (TrecVyx4PlaySymbolFacts); read on the first
    // ask and kept.
    const TrecVyx4PlaySymbolFacts &PlaySymbolFacts() const;
    // What a play reads of a note's record; ANextStart is where the note after it starts
    // (its first grace note or its main pitch), nullptr when none follows.
    static TrecVyx4PlaySymbolFacts::TNote PlayFacts_Note(const TVyx4SymbolNote &ANote, const TrecVyx4Pitch *ANextStart);
    // Where a note starts: its first grace note, or its main pitch.
    static const TrecVyx4Pitch &PlayFacts_StartOf(const TVyx4SymbolNote &ANote);
    // AInitMeter, replaced by every meter change among the measure's symbols.
    TrecVyx4Meter GetMeterFromMeasureIndex_ByScan(const TrecVyx4Meter &AInitMeter, int32_t AMeasureIndex) const;

    // The title section.
    QString GetTitleText() const;
    TrecVyx4Meter GetFirstMeterFromTitleBlock() const;
    std::vector<TrecVyx4Meter> GetMetersFromTitleBlock() const;
    TrecVyx5MeterAndKeyAndTempo GetMeterAndKeyAndTempo_FromTitleBlock() const;
    void GetMelodyInfo_FromTitleBlock(TrecVyx4Meter &AInitMeter, int32_t &AInitKey, int32_t &AInitTempo) const;
    int32_t GetInitKey() const;

    // Measures. A bad index gives -1, 0, false, an invalid range or an invalid meter.
    int32_t Measure_GetCount() const { return GetMeasuresCount(); }
    bool Measure_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < GetMeasuresCount(); }
    bool Measure_CheckIndex(const TQvRange &ARange) const;
    TQvRange Measure_GetBasicIndexRange(int32_t AIndex) const;
    int32_t Measure_GetFirstBasicIndex(int32_t AIndex) const;
    int32_t Measure_GetLastBasicIndex(int32_t AIndex) const;
    // Without its closing barline and without a leading Return.
    TQvRange Measure_GetBasicIndexRange_NoBarline(int32_t AIndex) const;
    int32_t Measure_GetFirstNote(int32_t AIndex) const;
    bool Measure_HasNote(int32_t AIndex) const { return Measure_GetFirstNote(AIndex) >= 0; }
    bool Measure_WithNote(int32_t AIndex) const { return Measure_HasNote(AIndex); }
    float Measure_GetDVSum(int32_t AIndex) const;
    bool Measure_IsWithDVError(int32_t AIndex) const;
    // The sum beyond the full DV of AMeterShouldBe, or of the final meter when that is no
    // valid non-free meter; 0 for an empty measure or when neither meter serves.
    float Measure_GetExtraDV(int32_t AIndex, const TrecVyx4Meter &AMeterShouldBe) const;
    TrecVyx4Meter Measure_GetMeter(int32_t AIndex) const;
    TrecVyx4Meter Measure_GetFinalMeter(int32_t AIndex) const;
    // The final meter of the symbol's measure, 4/4 when there is none.
    TrecVyx4Meter GetFinalMeterFromBasicIndex(int32_t AIndex) const;
    // The first attach text of the measure's symbols that is a long rest gives its count.
    bool Measure_IsLongRest(int32_t AIndex, int32_t &ARestCount) const;
    TQvRange MeasureRange_GetBasicIndexRange(const TQvRange &AMeasureRange) const;
    TQvRange GetBasicIndexRangeFromMeasureRange(const TQvRange &AMeasureRange) const
    {
        return MeasureRange_GetBasicIndexRange(AMeasureRange);
    }
    // From the measure of the first non-Return symbol to that of the last; invalid when
    // either lies in no measure.
    TQvRange GetMeasureRangeFromBasicIndexRange(const TQvRange &ARange) const;
    TQvRange GetMeasureRangeFromLineIndexRange(const TQvRange &ALineRange) const;
    // Line places of measures; false, or an invalid range, while there are no lines.
    bool Measure_IsAtLineStart(int32_t AIndex) const;
    bool IsLastMeasureOfLine(int32_t AIndex) const;
    bool MeasureRange_AtLineStart(const TQvRange &AMeasureRange) const;
    // The lines of the range's first and last measures.
    TQvRange MeasureRange_GetLineRange(const TQvRange &AMeasureRange) const;
    // All measures of the range lie on one line.
    bool MeasureRange_AtSameLine(const TQvRange &AMeasureRange) const;
    bool MeasureRangeIsAtSameLine(const TQvRange &AMeasureRange) const { return MeasureRange_AtSameLine(AMeasureRange); }
    // The union of the bounds of the measure's notes, first to last; empty without notes.
    TGPRectF Measure_GetBounds_Note(int32_t AIndex) const;

    // Notes and positions.
    // A note with no note before it back to the previous barline or Return.
    bool IsFirstNoteWithinMeasure(int32_t AIndex) const;
    // The note's 0-based place among the notes of its measure; -1.
    int32_t Basic_GetNoteIndexAtMeasure(int32_t AIndex) const;
    float Basic_GetDV(int32_t AIndex) const;
    // The notes in (AOldPos, ANewPos] moving right, minus those in [ANewPos, AOldPos)
    // moving left.
    int32_t Basic_GetNoteOffset(int32_t AOldPos, int32_t ANewPos) const;
    // The summed DVs, and the number, of the range's notes; 0 for a bad range.
    float GetTotalDuration(const TQvRange &ARange) const;
    int32_t GetNoteCount(const TQvRange &ARange) const;
    // For a note in a measure, its measure's final meter and its start in eighths; else an
    // invalid meter and 0.
    void GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(int32_t AIndex, TrecVyx4Meter &AInitMeter,
                                                                     int32_t &AInitBeatPos_8thCount) const;
    // Not at a note: the next note with offset 0, the other outputs untouched. At a note:
    // back over notes to the first that starts on a full beat, with the notes walked, its
    // start in eighths and its final meter; -1 when none.
    int32_t FindFullBeatNote_ForAttachBranchPreview(int32_t AFrom, int32_t &ANoteOffset_FullBeat,
                                                    int32_t &AInitBeatPos_8thCount_FullBeat,
                                                    TrecVyx4Meter &AInitMeter_FullBeat) const;

    // Pitch comparisons; false unless both are notes.
    bool PitchesIsEqual(int32_t AIndexA, int32_t AIndexB) const;
    static bool PitchesIsEqual(const TVyx4Symbol *ANoteA, const TVyx4Symbol *ANoteB);
    // Same digits and octaves, each accidental the same or carried on from a sharp or flat
    // of the first to a plain pitch of the second.
    bool PitchesIsSame_AccidentalWithinMeasure(int32_t AIndexA, int32_t AIndexB) const;
    static bool PitchesIsSame_AccidentalWithinMeasure(const TVyx4Symbol *ANoteA, const TVyx4Symbol *ANoteB);

    // -----------------------------------------------------------------------------
    // Paragraphs, lines and pages: the paragraph arrays, the conversions between basic,
    // measure, line, paragraph and page indexes, line predicates, document statistics,
    // hide levels and the lyric skip rules (Vyx4.Buffer.SimpleBuffer.Structure.cpp).
    // A bad index gives -1, 0, false, nullptr or an invalid range unless said otherwise.

    // Layout builds these: the paragraphs (each ends with its Return or the last symbol)
    // and their information, again once lines exist; the page ranges after pagination.
    void GetParagraphRangeArray();
    void GetParagraphInfoArray();
    void PageInfoArray_GetIndexRange();
    void GetPageInfoArray();

    // The line at a point of a page; bExactly: the point lies within its layout box.
    int32_t GetLineIndexFromPagePos(const TrecVyx4PagePos &APagePos, bool &bExactly) const;
    // "n", or "n(s)" for a line of a system line in a multi-part score; empty for a bad line.
    QString GetLineNumberOfLine(int32_t ALineIndex) const;

    // Lines.
    int32_t Line_GetCount() const { return GetLinesCount(); }
    bool Line_CheckIndex(int32_t ALineIndex) const { return ALineIndex >= 0 && ALineIndex < GetLinesCount(); }
    bool Line_CheckIndex(const TQvRange &ALineRange) const;
    TQvRange Line_GetBasicIndexRange(int32_t ALineIndex) const;
    TQvRange Line_GetBasicIndexRange_NoReturn(int32_t ALineIndex) const;
    TQvRange GetLineBasicIndexRangeFromBasicIndex(int32_t AIndex) const;
    int32_t Line_GetFirstBasicIndex(int32_t ALineIndex) const;
    int32_t Line_GetLastBasicIndex(int32_t ALineIndex) const;
    // 0 (not -1) for a bad line.
    int32_t Line_GetBasicIndex_LineStart(int32_t ALineIndex) const;
    int32_t Line_GetBasicIndex_LineEnd(int32_t ALineIndex) const;
    int32_t Line_GetLastBasicIndexExcludeReturn(int32_t ALineIndex) const;
    TVyx4Symbol *Line_GetSymbol_LineStart(int32_t ALineIndex) const;
    TVyx4Symbol *Line_GetSymbol_Start(int32_t ALineIndex) const { return Line_GetSymbol_LineStart(ALineIndex); }
    int32_t Line_GetFirstNote(int32_t ALineIndex) const;
    bool Line_HasNote(int32_t ALineIndex) const { return Line_GetFirstNote(ALineIndex) >= 0; }
    TQvRange Line_GetMeasureRange(int32_t ALineIndex) const;
    int32_t Line_GetMeasureCount(int32_t ALineIndex) const;
    const TrecVyx4LineInfoItem *Line_GetLineInfoItemPtr(int32_t ALineIndex) const;
    float Line_GetLineBaseY(int32_t ALineIndex) const;
    // The line's layout bounds; an empty rectangle for a bad line.
    TGPRectF Line_GetLineRect(int32_t ALineIndex) const;
    TrecVyx4RectAtPage Line_GetSymbolBounds_RectAtPage(int32_t ALineIndex) const;
    float Line_GetBarlineTop(int32_t ALineIndex) const;
    float Line_GetBarlineBottom(int32_t ALineIndex) const;
    // A line without measures (or no line at all) is empty.
    bool Line_IsEmpty(int32_t ALineIndex) const;
    bool Line_LastLineIsEmpty() const { return Line_IsEmpty(GetLinesCount() - 1); }
    int32_t Line_GetLastNonEmptyLine() const;
    // The next non-empty line after AFrom, on AFrom's page when bSamePage.
    int32_t Line_FindNextNonEmptyLine(int32_t AFrom, bool bSamePage) const;
    std::vector<int32_t> GetNonEmptyLineArrayFromLineIndexRange(const TQvRange &ALineRange) const;
    // The range without its leading and trailing empty lines; invalid when all are empty.
    TQvRange Line_RemoveEmptyLine(const TQvRange &ALineRange) const;
    bool Line_IsWithReturn(int32_t ALineIndex) const;
    bool Line_IsParagraphEnd(int32_t ALineIndex) const;
    bool Line_EndWithBarline(int32_t ALineIndex) const;
    // Its last symbol before a Return is neither a barline nor a text.
    bool Line_IsNotEndsWithBarline(int32_t ALineIndex) const;
    bool Line_IsWithDVError(int32_t ALineIndex) const;
    bool Line_IsWithLockedSymbol(int32_t ALineIndex) const;
    bool Line_IsAllSymbolsLocked(int32_t ALineIndex) const;
    // The line's last symbol before any Return ends at the layout's right edge (0.2 mm).
    bool Line_IsJustify(int32_t ALineIndex, bool &bLastBarlineNoJustify) const;
    bool Line_IsOverWidth(int32_t ALineIndex) const;
    bool Line_GetAuxInfo(int32_t ALineIndex, TrecVyx4LineAuxInfo &AInfo) const;
    // The options of the line's paragraph; the indent in millimetres.
    bool Line_IsWithIndent(int32_t ALineIndex, float &AIndentValue) const;
    float Line_GetIndent(int32_t ALineIndex) const;
    float Line_GetIndentGap(int32_t ALineIndex) const;
    bool Line_GetJustifyHorz(int32_t ALineIndex) const;
    float Line_GetParagraphGapCoef(int32_t ALineIndex) const;
    bool Line_IsAtSameLine_FromBasicIndex(int32_t AIndexA, int32_t AIndexB) const;
    bool Line_IsAtSameLine_FromBasicIndexRange(const TQvRange &ARange) const;
    bool Range_AtSameLine(const TQvRange &ARange) const { return Line_IsAtSameLine_FromBasicIndexRange(ARange); }
    int32_t GetLineIndexFromAttachIndex(int32_t AAttachIndex) const;
    // The first line whose measure range holds the measure.
    int32_t GetLineIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    TQvRange GetLineRangeFromBasicIndexRange(const TQvRange &ARange) const;
    TQvRange GetBasicIndexRangeFromLineRange(const TQvRange &ALineRange) const;

    // Paragraphs.
    int32_t GetParagraphsCount() const { return int32_t(ParagraphInfoArray.size()); }
    bool Paragraph_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < GetParagraphsCount(); }
    bool Paragraph_CheckIndex(const TQvRange &ARange) const;
    TQvRange Paragraph_GetBasicIndexRange(int32_t AIndex) const;
    TQvRange Paragraph_GetLineIndexRange(int32_t AIndex) const;
    int32_t Paragraph_GetFirstLineIndex(int32_t AIndex) const;
    int32_t Paragraph_GetLastLineIndex(int32_t AIndex) const;
    int32_t Paragraph_GetLastBasicIndex(int32_t AIndex) const;
    int32_t Paragraph_GetLastBasicIndexFromBasicIndex(int32_t ABasicIndex) const;
    // The Return closing the basic index's paragraph; -1 when it has none.
    int32_t Paragraph_GetReturnBasicIndex(int32_t ABasicIndex) const;
    // The defaults for a bad paragraph.
    TrecVyx4SymbolReturnPrivateOptions Paragraph_GetPrivateOptions(int32_t AIndex) const;
    bool Paragraph_GetJustifyHorz(int32_t AIndex) const { return Paragraph_GetPrivateOptions(AIndex).bJustifyHorz; }
    float Paragraph_GetIndentValue(int32_t AIndex) const { return Paragraph_GetPrivateOptions(AIndex).IndentValue; }
    float Paragraph_GetParagraphGapCoef(int32_t AIndex) const;
    bool Paragraph_GetPageBreak(int32_t AIndex) const { return Paragraph_GetPrivateOptions(AIndex).bPageBreak; }
    // Only a page break justifies its page vertically.
    bool Paragraph_GetJustifyVert(int32_t AIndex) const;
    bool Paragraph_IsWithIndent(int32_t AIndex, float &AIndent) const;
    bool ParagraphIsJustifyHorzFromLineIndex(int32_t ALineIndex) const;
    bool ParagraphIsJustifyHorzFromMeasureIndex(int32_t AMeasureIndex) const;
    // Every paragraph of the score (or of the selection) is justified horizontally; true for none.
    bool AllParagraphJustifyHorzIsTrue(bool bSelectionOnly) const;
    // The first paragraph whose range holds the index.
    int32_t GetParagraphIndexFromBasicIndex(int32_t AIndex) const;
    int32_t GetParagraphIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetParagraphIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    TQvRange GetParagraphIndexRangeFromBasicIndexRange(const TQvRange &ARange) const;
    TQvRange GetParagraphIndexRangeFromLineIndexRange(const TQvRange &ALineRange) const;

    // Pages.
    bool Page_CheckIndex(int32_t APageIndex) const { return APageIndex >= 0 && APageIndex < int32_t(PageRangeArray.size()); }
    bool Page_CheckIndex(const TQvRange &APageRange) const;
    TQvRange Page_GetLineIndexRange(int32_t APageIndex) const;
    // With bFullParagraph a paragraph that starts on an earlier page or ends on a later
    // one is left out.
    TQvRange Page_GetParagraphIndexRange(int32_t APageIndex, bool bFullParagraph) const;
    int32_t Page_GetLastParagraph(int32_t APageIndex, bool bFullParagraph) const;
    int32_t GetPageIndexFromAttachIndex(int32_t AAttachIndex) const;
    int32_t GetPageIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    int32_t GetPageIndexFromPageSymbolIndex(int32_t APageSymbolIndex) const { return PageBuffer_GetPageIndex(APageSymbolIndex); }
    int32_t GetPageIndexFromSymbolBufferIndex(const TrecVyx4SymbolBufferIndex &AIndex) const;
    int32_t GetPageIndexFromSymbol(const TVyx4Symbol *ASymbol) const;
    bool IsSamePage(int32_t ALineIndexA, int32_t ALineIndexB) const;
    bool IsSamePage(const TQvRange &ALineRange) const;
    bool Page_IsAtSamePage_FromBasicIndex(int32_t AIndexA, int32_t AIndexB) const;

    // Empty buffers and title.
    bool IsEmpty_Basic() const { return BasicBuffer.empty(); }
    bool IsEmpty_Attach() const { return AttachBuffer.empty(); }
    bool IsEmpty_PageBuffer() const { return PageBuffer.empty(); }
    bool IsEmpty_Title() const { return !bWithTitleBlock; }
    bool IsEmpty_All() const { return IsEmpty_Basic() && IsEmpty_Attach() && IsEmpty_PageBuffer() && IsEmpty_Title(); }

    // Hide levels: shlNone for a bad index; a range's common level, shlNone when they
    // differ or the range is invalid or empty.
    TVyx4SymbolHideLevel GetHideLevel(int32_t AIndex) const;
    TVyx4SymbolHideLevel GetHideLevel_Range(const TQvRange &ARange) const;

    void GetDocInfo(TVyx4DocInfo &AInfo) const;
    // The lines of the range to delete when parts are extracted, merged into ranges.
    void ExtractParts_GetLineRangeArrayToDelete(const TQvRange &ALineRange, const std::vector<int32_t> &APartsArrayToDelete,
                                                TArrayOfTQvRange &AResult, bool bDeleteEmptyLine) const;

    // The last non-empty highlight (process-wide).
    static void LastNonEmtpyHighlight_Update(const TrecVyx4Highlight &AHighlight);
    static TrecVyx4Highlight LastNonEmtpyHighlight_Get();

    // The skip rules of the search for a lyric's next note, from a note; -1 when nothing
    // is skipped.
    int32_t _SkipArcs(int32_t AFrom) const;
    int32_t _SkipAccomp(int32_t AFrom) const;
    int32_t _SkipRest(int32_t AFrom) const;

    // The first (or, backward, the last) basic index of the range whose symbol carries
    // lyrics; -1 when none or the range is not inside the buffer. The second form scans
    // from AFrom to the end, or down to 0.
    int32_t Lyric_FindBasicIndexWithLyric(const TQvRange &ARange, bool bBackward) const;
    int32_t Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const;

    // -----------------------------------------------------------------------------
    // Horizontal spacing: advance-width coefficients and the width sums of ranges, lines
    // and measures (Vyx4.Buffer.SimpleBuffer.HorzSpacing.cpp). Widths in mm,
    // coefficients in digit widths.

    // Layout step 1: every basic symbol's total bounds (a Return's reach 0.8 digit
    // heights above its reference point).
    void GetAllSymbolBoundsInfo();
    static float _GetAWCoefFromDV(float ADV);
    static float _AutoGetAWCoef(const TrecVyx4HorzSpacingInfoForGetAW &AInfo);
    // Layout step 2, in basic order (the end-marker rule reads the note's final value).
    void AutoSetAWCoef();
    // The width queries set the first symbol's room for a lyric reaching out left of it;
    // every call sets the same, so they may be repeated.
    float _GetAWCoefSum(const TQvRange &ARange) const;
    float _GetLeftWidthPlusRightWidth_Range(const TQvRange &ARange);
    float _GetTotalWidth_Range(const TQvRange &ARange);
    float _GetTotalFixedWidth_Range(const TQvRange &ARange, bool bIgnoreLockedAW);
    float _GetTotalWidthFromMeasureIndexRange(const TQvRange &AMeasureRange);
    float Layout_GetTotalWidth(int32_t ALineIndex);
    float Layout_GetFixedWidth(int32_t ALineIndex);
    float Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(const TQvRange &AMeasureRange) const;
    float Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(const TQvRange &AMeasureRange,
                                                               bool bIgnoreLockedAWCoef) const;
    static float GetAWCoefDeltaForAction(TVyx4InlineChangeAction_AWCoef Action, float X);
    float _GetDelta_ForInlineChangeAction_AWCoef(int32_t ABasicIndex, TVyx4InlineChangeAction_AWCoef Action) const;

private:
    // The left-plus-right part of the range AFirst .. ALast with its parts known: the
    // indent of the first symbol's paragraph, the first symbol carrying lyrics (-1 none)
    // and the advance widths from AFirst up to it. Sets the first symbol's room for that
    // lyric as the range form does.
    float _GetLeftWidthPlusRightWidth(int32_t AFirst, int32_t ALast, float AIndent, int32_t ALyric,
                                      float AAWBeforeLyric);
    // Built with the paragraph information: the first paragraph holding each line and
    // each measure (-1 none), so that those conversions need no scan.
    std::vector<int32_t> FParagraphOfLine;
    std::vector<int32_t> FParagraphOfMeasure;
    // The system line holding a line, -1 when none.
    int32_t SystemLineOfLine(int32_t ALineIndex) const;

public:
    // =============================================================================
    // Songs, the title block's room, horizontal locations, the attachments section,
    // accompaniment ranges and the note ranges of rhythm patterns.

    // ---- songs (Vyx4.Buffer.SimpleBuffer.Songs.cpp). A bad song gives nullptr, an
    // invalid range or an invalid meter, key and tempo.
    // Cuts the basic buffer into songs at the Returns that start a new section.
    void SectionInfo_Update_BasicIndexRange();
    // Each song's measure range from its basic range.
    void SectionInfo_Update_MeasureIndexRange();
    int32_t SectionInfo_GetCount() const { return GetSongsCount(); }
    const TrecVyx4SectionInfoItem *SectionInfo_GetItemPtr(int32_t ASong) const;
    TQvRange SectionInfo_Get_BasicIndexRange(int32_t ASong) const;
    TQvRange SectionInfo_Get_MeasureIndexRange(int32_t ASong) const;
    TQvRange SectionInfo_Get_LineIndexRange(int32_t ASong) const;
    TQvRange SectionInfo_Get_SystemLineIndexRange(int32_t ASong) const;
    TQvRange SectionInfo_Get_SystemMeasureIndexRange(int32_t ASong) const;
    TrecVyx5MeterAndKeyAndTempo SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(int32_t ASong) const;
    // The first song whose valid range holds the index; -1.
    int32_t SectionInfo_IndexOf_FromBasicIndex(int32_t AIndex) const { return GetSongIndexFromBasicIndex(AIndex); }
    int32_t SectionInfo_IndexOf_FromLineIndex(int32_t ALineIndex) const;
    int32_t SectionInfo_IndexOf_FromMeasureIndex(int32_t AMeasureIndex) const;
    // Fewer than two songs.
    bool SectionInfo_IsSingleSong() const { return GetSongsCount() < 2; }
    // What a song starts with: the title's values for song 0 of a score with a title
    // block (ATitle), nothing for the others; then made complete (4/4, the default key,
    // tempo 120, the default voice, and no transposition outside -24..24).
    static TrecVyx5MeterAndKeyAndTempo SectionInfo_GetInitValue(const TrecVyx5MeterAndKeyAndTempo *ATitle);

    // ---- horizontal locations (Vyx4.Buffer.SimpleBuffer.LineBreak.cpp). Counts are
    // taken in 64 bits: a count near the 32-bit limit resolves to nothing.
    // The basic index a location names; -1 when it names none. A relative location
    // counts from AFrom.
    int32_t GetBasicIndexFromHorzLocation(const TrecVyx4HorzLocation &ALocation, int32_t AFrom) const;
    // A note as barline-and-note (its measure and the notes before it there), a barline
    // as the opening or closing barline of its measure; hltNone for anything else.
    TrecVyx4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int32_t ABasicIndex) const;
    // The location resolved from the start of the score, then made as above.
    TrecVyx4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNote(const TrecVyx4HorzLocation &ALocation) const;
    // As above for a note or barline, else the basic index itself.
    TrecVyx4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(int32_t ABasicIndex) const;
    // The basic index itself; hltNone for a bad index.
    TrecVyx4HorzLocation GetAbsHorzLocationFromBasicIndex_BasicIndex(int32_t ABasicIndex) const;
    // Note k + ANoteOffset of the whole score, k the notes before ABasicIndex; hltNone
    // when either is negative.
    TrecVyx4HorzLocation GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(int32_t ABasicIndex,
                                                                                 int32_t ANoteOffset) const;
    TrecVyx4HorzLocation GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(const TrecVyx4HorzLocation &ALocation,
                                                                                   int32_t ANoteOffset) const;
    // The notes among basic indexes 0 .. ANote, less one (a note's ordinal in the score);
    // -1 for a negative argument.
    int32_t Lyrics_GetNoteIndex(int32_t ANote) const;

    // =============================================================================
    // Line breaking, justification, horizontal positions and line edges
    // (Vyx4.Buffer.SimpleBuffer.LineBreak.cpp). Widths and positions in mm.

    // Layout step 5: whole measures fill each line while the line's width before
    // justification exceeds the layout width by no more than 0.2 mm; a measure wider
    // than that alone keeps a line of its own. Every Return closes its line (or forms a
    // line of its own, measure range (-1, 0)); a Return right after a line joins it.
    void GetLineRangeArray();
    // Layout step 7: the lines of every paragraph that asks for it are stretched or
    // compressed to the layout width through their unlocked coefficients (all of them
    // under HorzSpacing_IgnoreLockedAWCoef). A stretch that reaches the maximum fit factor,
    // the last non-empty line without bFitWidthForLastLine, and a line whose free width
    // is not positive keep their spacing (ZoomFactor 1).
    void AdjustAWCoefToFitLayoutWidth();
    // Layout step 9: every basic symbol end to end on one line from AFirstSymbolRefPt.
    void UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF &AFirstSymbolRefPt);
    // Every attach symbol at its basic symbol's position plus its attach offset.
    void UpdateAllAttachSymbolsPos();
    // The room between the right edge of the measure's closing symbol and the layout's
    // right edge; 0 for a bad measure. The line form takes the line's last measure (0 for
    // a bad or empty line).
    float Layout_GetLineGapX_Measure(int32_t AMeasureIndex) const;
    float Layout_GetLineGapX_Line(int32_t ALineIndex) const;
    // The left edge of the line's box; the layout's right edge less the line's gap. 0 for
    // a bad line.
    float Layout_GetLineLeft(int32_t ALineIndex) const;
    float Layout_GetLineRight(int32_t ALineIndex) const;
    // The symbol of the line (its Return included) under the X of a page position: the
    // boundary between two symbols is the right one's X, and a point beyond either end
    // takes the symbol at that end. bExactly: the point lies in that symbol's bounds
    // (two device pixels of the current graphics). -1 for an invalid position, an empty
    // score or a line without symbols.
    int32_t GetBasicIndexFromPagePosAndLineIndex(const TrecVyx4PagePos &APagePos, int32_t ALineIndex,
                                                 bool &bExactly) const;

    // ---- the attachments section and accompaniment ranges
    // (Vyx4.Buffer.SimpleBuffer.Attachments.cpp).
    // The attach item of a section item hung on ABasicIndex: its kind's symbol (nullptr
    // while that kind is not part of the program) and its offset in millimetres.
    void InitAttachBufferItemFromSectionItem(TrecVyx4AttachBufferItem &AItem, int32_t ABasicIndex,
                                             const TrecVyx4SectionItem_Attachments &ASectionItem) const;
    int32_t Attachments_GetCount() const;
    // Parsed item i; nullptr out of range.
    const TrecVyx4SectiontItemWithParseInfo_Attachments *Attachments_GetPtr_FromAttachmentsIndex(int32_t AIndex) const;
    const TrecVyx4SectionItem_Attachments *Attachments_GetItemPtr_FromAttachmentsIndex(int32_t AIndex) const;
    // The parsed item an attach symbol was made from; nullptr for any other attach symbol.
    const TrecVyx4SectiontItemWithParseInfo_Attachments *Attachments_GetPtr_FromAttachIndex(int32_t AAttachIndex) const;
    const TrecVyx4SectionItem_Attachments *Attachments_GetItemPtr_FromAttachIndex(int32_t AAttachIndex) const;
    // The attach symbol made from item i; -1 when the item made none.
    int32_t Attachments_GetAttachIndexFromAttachmentsIndex(int32_t AIndex) const;
    // The item's range in the score text; invalid for any other attach symbol.
    TQvRange Attachments_GetABCTextRange(int32_t AAttachIndex) const;
    TGPPointF Attachments_GetOffsetCoef(int32_t AAttachIndex) const { return Attach_GetOffsetCoef(AAttachIndex); }
    // A copy of the item's header; false and the text defaults for any other symbol.
    bool GetAttachmentsHeader(int32_t AAttachIndex, TrecVyx4SectionItem_Attachments_Header &AHeader) const;
    // Whether an attachments-section symbol is drawn as a line, and whether upright.
    bool Attachments_IsLineSymbol(const TVyx4Symbol *ASymbol, bool &bVert) const;
    // Every attach symbol of the basic index (all of them for -999); empty for a bad one.
    void GetAttachIndexArray(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const;
    // Attached volta halves on the basic index that open, or close, a volta.
    void GetAttachFangZiArray_StartsWith(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const;
    void GetAttachFangZiArray_EndsWith(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const;
    // Where a new attached volta half hangs: the closing half on the next barline of the
    // line (else the line's last symbol before its Return), the opening half on the
    // previous barline (else the line's first symbol); -1 for a bad index or empty line.
    int32_t GetAttachToFromBasicIndex_ForAddAttachFangZi(int32_t ABasicIndex, bool bRightSemiSide) const;
    // ---- braces (Attachments.cpp). The extent a brace would take over one line: its
    // barline top and bottom, widened for a square bracket; false for a bad line.
    bool GetBracePosY_ForAutoPlacement(int32_t ALineIndex, TVyx4AttachBraceStyle ABraceStyle, float &ABraceBottomPos,
                                       float &ABraceTopPos) const;
    // Automatic placement over a line range (at least two non-empty lines on one page,
    // more than APartCount_ForExtraLine): the bracket starts below that many parts when
    // not 0, the lines above reached by the plain line. False when it does not apply.
    bool GetBracePosInfo_ForAutoPlacement_FromLineRange(const TQvRange &ALineRange, int32_t APartCount_ForExtraLine,
                                                        TrecVyx4BracePosInfo &APosInfo,
                                                        TVyx4AttachBraceStyle ABraceStyle) const;
    // Where the brace of a system line stands now, and where automatic placement puts it.
    bool GetBracePosInfo_FromBrace(int32_t ABraceAttachIndex, TrecVyx4BracePosInfo &APosInfo_Now,
                                   TrecVyx4BracePosInfo &APosInfo_ForAutoPlacement) const;

    // An accompaniment start (or end) marker.
    bool Basic_IsAccompMarker_Start(int32_t AIndex) const;
    bool Basic_IsAccompMarker_End(int32_t AIndex) const;

    // ---- rhythm patterns over note ranges (Vyx4.Buffer.SimpleBuffer.Measures.cpp).
    // The beat unit of the final meter of the index's measure; a quarter when it has none.
    TVyx4UCDV GetUCDV(int32_t ABasicIndex) const;
    // Each note's pitches and written duration; true when the range held a note.
    bool GetPitchesAndDuration_Range(const TQvRange &ARange, std::vector<TVyx4Pitches> &APitchesArray,
                                     TVyx4DurationArray &ADurationArray) const;
    // An all-note range (starting on a full beat with bStartAtFullBeat): its pitches and
    // durations, its beat unit, the catalogue's patterns of that unit and note count, and
    // the position among them of the range's own pattern (-1 when none). True when the
    // catalogue has patterns for it.
    bool GetDVGroupInfo_Range(const TQvRange &ARange, int32_t &ADVGroupItemIndex, std::vector<int32_t> &AAllDVGroupItems,
                              std::vector<TVyx4Pitches> &APitchesArray, TVyx4DurationArray &ADurationArray,
                              TVyx4UCDV &AUCDV, bool bStartAtFullBeat) const;
    // The notes ending at AFrom that a pattern applies to; invalid when none.
    TQvRange GetNoteRangeForDVGroup_from(int32_t AFrom, bool bAllNotesMustBe4th, bool bStartAtFullBeat) const;

    // =============================================================================
    // Lyric verses: the verses of the ".Words" section become lyric symbols hanging on
    // notes; layout widens the room between colliding lyrics and gives every lyric its
    // verse row under its line, with compound verses (one verse line sung by several
    // verse numbers) moved to the middle row where they meet ordinary verses
    // (Vyx4.Buffer.SimpleBuffer.Lyrics.cpp). The queries on verses that the lyric
    // planners and the rules check build on (Vyx4.Buffer.SimpleBuffer.LyricQueries.cpp).
    // A verse is named by its index in the parsed document's verse buffer.

    // ---- building (Lyrics.cpp)
    // Lyric_CreateAll, then the section's calculated information.
    void ProcessABCBuffer_SectionLyrics_GetCalcInfo_TotalVerseCount();
    void ProcessABCBuffer_SectionLyrics_GetCalcInfo_CompoundVerseArray();
    // The lyrics of one verse counted on from AFromIndex when its start is relative;
    // ALastIndex is the note of the last lyric made, -1 when none was.
    void Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int32_t AVerseBufferIndex, int32_t AFromIndex,
                                                        int32_t &ALastIndex);
    // A lyric symbol on the note, AVerseVertLocation verse rows down; its attach index,
    // -1 for a bad index, a symbol that is not a note or an invalid record.
    int32_t Lyric_Add(int32_t ABasicIndex, const TrecVyx4SymbolLyric &ALyricSymbolRec, float AVerseVertLocation);
    bool Lyric_CheckVerseBufferIndex(int32_t AVerseBufferIndex) const;
    // The record exists, is valid and has lyrics.
    static bool Lyric_CheckVerseInfo(const TrecVyx4ABCParseInfo_Lyrics_Verse *AVerse);

    // ---- layout (Lyrics.cpp)
    // Layout step 3: widens the symbol before each lyric note whose lyrics would touch
    // the previous lyric note's; true when any width changed. Locked widths stay.
    bool Lyric_CheckAllOcupy();
    // The next lyric note after AFrom and the width it lacks (mm); true when it lacks some.
    bool _Lyric_CheckOcupy(int32_t ABasicIndexFrom_WithLyric, int32_t &ABasicIndexNext_WithLyric, float &ADelta_AW);
    // Layout step 11, over lines laid out on one baseline at Y = 0: the line's symbols'
    // top and bottom, the first lyric row below them, then every lyric moved onto its row.
    void LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    void LineInfoArray_Get_VertOffset_FirstLyricLine();
    void AdjustLyricsVertPos();
    // The offset of verse row AVerseNumber below the line's baseline; 0 for a bad line.
    float LineInfoArray_Get_VertOffset(int32_t ALineIndex, int32_t AVerseNumber) const;

    // ---- searches (Lyrics.cpp)
    // The note the next lyric goes on after the note AFrom: past ties and slurs starting
    // there, an accompaniment span and a run of rests; ANoteCountToSkip counts the notes
    // passed. -1 unless AFrom is a note or when no note follows.
    int32_t FindNextLyricPos(int32_t AFrom, bool bSkipArc, int32_t &ANoteCountToSkip, bool bSkipAccomp = true,
                             bool bSkipRest = true) const;
    // The verse's lyric on the note, or its nearest one before or after it; -1.
    int32_t Lyric_Find(int32_t AVerseBufferIndex, int32_t ANote) const;
    int32_t Lyric_FindPrev(int32_t AVerseBufferIndex, int32_t ANote) const;
    int32_t Lyric_FindNext(int32_t AVerseBufferIndex, int32_t ANote) const;
    // Where a compound verse of the line gives way to verses starting together on one
    // note (the split), or where such verses join into a compound verse; -1, and -1 as
    // the verse, when the line has neither.
    int32_t Lyric_FindBasicIndexPosForVerseSplit(int32_t ALineIndex, int32_t &ACompoundVerseBufferIndex) const;
    int32_t Lyric_FindBasicIndexPosForVerseCompound(int32_t ALineIndex, int32_t &ACompoundVerseBufferIndex) const;
    // The compound verses by their first note.
    void Lyric_GetCompoundVerseArray(std::vector<int32_t> &AArray) const;
    // The millimetres below the baseline the line's relocated compound verse of that kind
    // moves to; false when the line has none.
    bool Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(int32_t ALineIndex, float &ANewVertLocation) const;
    bool Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(int32_t ALineIndex, float &ANewVertLocation) const;
    // The verse row the verse stands in on the line, the middle row for the line's
    // compound verse moved before a split; 0 for a bad verse or line.
    float Lyric_GetActualVerseVertLocation(int32_t AVerseBufferIndex, int32_t ALineIndex) const;
    bool Lyric_BasicIndexRangeIsIncludeVerse(const TQvRange &ABasicIndexRange, int32_t AVerseBufferIndex) const;
    // The lyrics on ALyric's note drawn over it (ALyric included), fewest-lyric verse first.
    void Lyric_GetOverlayLyricArray(int32_t ALyric, std::vector<int32_t> &AArray) const;
    // The pairs of verses of the verse number that share notes.
    void Lyric_GetOverlayInfoArray(int32_t AVerseNumber, std::vector<TrecVyx4RulesCheckItem_LyricOverlap> &AArray) const;

    // ---- verse queries (LyricQueries.cpp). -1, nullptr or an invalid range when there
    // is nothing.
    int32_t Lyric_GetVerseBufferCount() const;
    TrecVyx4ABCSectionCalcInfo_Lyrics *Lyric_GetSectionCalcInfoPtr() const;
    TrecVyx4ABCParseInfo_Lyrics_Verse *Lyric_GetVerseBufferPtrFromVerseBufferIndex(int32_t AVerseBufferIndex) const;
    TrecVyx4ABCParseInfo_Lyrics_Verse *Lyric_GetVerseBufferPtrFromAttachIndex(int32_t ALyric) const;
    // The verse and the place in it a lyric symbol came from.
    int32_t Lyric_GetVerseBufferIndexFromAttachIndex(int32_t ALyric) const;
    int32_t Lyric_GetVerseBufferPosFromAttachIndex(int32_t ALyric) const;
    bool Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int32_t ALyric, int32_t &AVerseIndex, int32_t &ABufferPos) const;
    const TrecVyx4ABCParseInfo_Lyric *Lyric_GetParseInfoPtrFromAttachIndex(int32_t ALyric) const;
    // The attach indexes of the verse's lyrics; the notes of its first to its last lyric;
    // its first note; its verse numbers (0-based start and count).
    TQvRange Lyric_GetAttachIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const;
    TQvRange Lyric_GetBasicIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const;
    int32_t Lyric_GetBasicIndexOfVerseStart(int32_t AVerseBufferIndex) const;
    TQvRange Lyric_GetVerseNumberRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const;
    TQvRange Lyric_GetVerseNumberRangeFromAttachIndex(int32_t ALyric) const;
    // The run of the verse's lyrics on the line: as notes, attach indexes and places in
    // the verse; false when none is on it.
    bool Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(int32_t AVerseBufferIndex, int32_t ALineIndex,
                                                             TQvRange &ARange_BasicBuffer, TQvRange &ARange_AttachBuffer,
                                                             TQvRange &ARange_VerseBuffer) const;
    // Verses whose notes meet the range and whose verse numbers hold AVerseNumber (any
    // when negative), by first note.
    void Lyric_GetVerseArray(const TQvRange &ABasicIndexRange, int32_t AVerseNumber, std::vector<int32_t> &AArray) const;
    // Verses whose first lyric hangs on the note, in buffer order.
    void Lyric_GetVerseArrayFromStartNote(int32_t ANoteForLyricsStarts, std::vector<int32_t> &AArray) const;
    // Verses whose notes, first to last, hold the index, in buffer order.
    void Lyric_GetVerseArray_IncludeBasicIndex(int32_t ABasicIndex, std::vector<int32_t> &AArray) const;
    int32_t Lyric_GetVerseCountFromStartNote(int32_t ANoteForLyricsStarts) const;
    int32_t Lyric_GetVerseCount_IncludeBasicIndex(int32_t ABasicIndex) const;
    // Verses whose first lyric's note is at or after the index and whose verse numbers
    // hold AVerseNumber (any when negative); verses lying wholly inside the range. In
    // buffer order.
    void Lyric_GetVerseArray_AfterNote(int32_t ANote_After, int32_t AVerseNumber, std::vector<int32_t> &AArray) const;
    void Lyric_GetVerseArray_IncludedByBasicIndexRange(const TQvRange &ABasicIndexRange,
                                                       std::vector<int32_t> &AArray) const;
    // The verse's first lyric on a note at or after AFrom.
    int32_t Lyric_GetFirstLyricAfterNote(int32_t AVerseBufferIndex, int32_t AFrom) const;
    // A copy of the lyric's word; the defaults for any other attach symbol.
    TrecVyx4SymbolPureLyricData Lyric_GetPureLyricData(int32_t ALyric) const;
    // True for the first lyric of a verse; AVerseBufferIndex is the lyric's verse.
    bool Lyric_IsVerseStart_FromAttachIndex(int32_t ALyric, int32_t &AVerseBufferIndex) const;
    // The placed verses and their lyrics.
    void Lyric_GetInfo(int32_t &AVerseCount, int32_t &ALyricCount) const;
    // The verse numbers of the verses starting in the range (the whole score), joined;
    // their count is the verse rows the range needs.
    TQvRange Lyric_GetVerseNumberRange(const TQvRange &AVerseStartBasicIndexRange) const;
    TQvRange Lyric_GetVerseNumberRange() const;
    int32_t GetLyricVerseCountFromBasicIndexRange(const TQvRange &ABasicIndexRange) const;
    // A verse's notes, first to last, against a basic index or a non-empty range; false
    // for a verse with no notes.
    bool Lyric_VerseIsStartFromBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsIncludeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsIncludeBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const;
    bool Lyric_VerseIsAfterBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsAfterBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const;
    bool Lyric_VerseIsBeforeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsBeforeBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const;
    bool Lyric_VerseIntersectsWithBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const;

    // ---- verse texts for the verse dialog's preview (LyricQueries.cpp)
    // A verse record of the dialog's verse: its prefix and its items, each with its own
    // step or, with bAutoRightLocate, steps worked out from the notes (a lone "/" is
    // dropped). Invalid for a blank text.
    void Lyric_MakeVerseParseInfo(const TrecVyx4LyricVerseInfo &ALyricVerseInfo,
                                  TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse) const;
    // The items' steps from the notes after the verse's start: each word on the next
    // note a lyric may take. Nothing without bAutoRightLocate or a start.
    void Lyrics_ReformatLyricsVerse(TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse, bool bAutoRightLocate,
                                    bool bUseBarlineCountToSkip) const;
    // The notes strictly between two notes; -2 when ANote_To < ANote_From.
    int32_t Lyrics_GetSkipNoteCount(int32_t ANote_From, int32_t ANote_To) const;
    // The step from one note to a later one as barlines and notes; false (both -1) unless
    // both are notes in measures and AFrom < ATo.
    bool Lyrics_GetRightLocation(int32_t AFrom, int32_t ATo, int32_t &ANoteCount, int32_t &ABarlineCount) const;
    // The verse text as laid out: with automatic steps written out, else as typed; with
    // bNoReturn line breaks become blanks.
    void Lyric_GetABCTextOfVerse(const TrecVyx4LyricVerseInfo &ALyricVerseInfo, bool bNoReturn, QString &AText) const;
    void Lyric_GetABCTextOfVerse_AutoRightLocation(const QString &AOldABCTextOfVerse,
                                                   const TrecVyx4HorzLocation &AHorzLocation, QString &AText,
                                                   bool bNoReturn) const;
    // The voice text from a basic index to the end of its line (and of the next non-empty
    // line with bTwoLines, when neither line is in a system of several parts).
    void LyricVersePreview_GetABCText_FromBasicIndex(int32_t AFrom, bool bTwoLines, QString &AText) const;
    // The same from the note on a full beat at or before the location, with that note's
    // start in eighths, its meter and the notes from it to the location.
    void LyricVersePreview_GetABCText_FromHorzLocation(const TrecVyx4HorzLocation &AFrom, bool bTwoLines,
                                                       QString &AText, int32_t &AInitBeatPos_8thCount_FullBeat,
                                                       TrecVyx4Meter &AInitMeter_FullBeat,
                                                       int32_t &ANoteOffset_FullBeat) const;

    // ---- a lyric's item, verse words, text ranges and moves of the highlighted lyric
    // (LyricQueries.cpp)
    // A copy of the lyric's item; false, and an invalid item, for anything else.
    bool Lyric_GetParseInfoFromAttachIndex(int32_t ALyric, TrecVyx4ABCParseInfo_Lyric &AItem) const;
    // The verse's words run together, a Western word followed by a space; empty for a bad
    // verse. The second form names the verse by one of its lyrics.
    void Lyric_GetLyricText_FromVerseIndex(int32_t AVerseBufferIndex, QString &AText) const;
    void Lyric_GetLyricText_FromLyric(int32_t ALyric, QString &AText) const;
    // Where a new verse starts: the highlighted note, or the next note on the caret's line
    // from the caret; -1 with a selection or another highlight.
    int32_t Lyric_GetBasicIndexForAddNewVerse() const;
    // No verse covers the index (from its first to its last lyric's note); or one starts on it.
    bool Lyric_IsNoteFree(int32_t ABasicIndex) const;
    bool Lyric_IsNoteFreeOrVerseStart(int32_t ABasicIndex) const;
    // The verse rows the measures need; 0 for an invalid range.
    int32_t GetLyricVerseCountFromMeasureRange(const TQvRange &AMeasureRange) const;
    // Text ranges: the lyric's whole item, its word alone, a verse's line, a verse's prefix.
    TQvRange Lyric_GetABCTextRange_All(int32_t ALyric) const;
    TQvRange Lyric_GetABCTextRange_Text(int32_t ALyric) const;
    TQvRange Lyric_GetABCTextRange_VerseIndex(int32_t AVerseBufferIndex) const;
    static TQvRange Lyric_GetABCTextRange_VersePrefix(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse);
    // The lyric a move of the highlighted lyric reaches: along its verse (left, right, line
    // start and end, first and last), or (up and down, and left and right in the second
    // form) the nearest lyric on the page; of equal candidates the lower attach index.
    bool _SelectLyricToEdit2(int32_t AFrom, TVyx4MoveDirection ADirection, int32_t &ANewHighlightPos) const;
    bool _SelectLyricToEdit(int32_t AFrom, TVyx4MoveDirection ADirection, int32_t &ANewHighlightPos) const;

    // =============================================================================
    // Symbol-to-text mapping (model/Vyx4.Buffer.SimpleBuffer.TextMapping.cpp): basic
    // indexes, ranges of them, attach symbols, page symbols and arcs as ranges of the
    // whole score text, insert positions and texts. Read-only; an unmappable argument
    // gives the invalid range, -1 or an empty text.

    // With bAll the symbol's whole item; without it the part its own edit replaces (a
    // note without its arc marks, a barline without its volta text and options). An
    // empty buffer maps every index to the empty range at the voice section's insert
    // position, the document end to the empty range after the last item.
    TQvRange GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const;
    // From the first symbol's item start to the last one's item end; invalid unless the
    // range is non-empty and inside the buffer.
    TQvRange GetABCTextRangeFromBasicIndexRange(const TQvRange &ABasicIndexRange) const;
    TQvRange GetABCTextRangeFromBasicSymbol(const TVyx4Symbol *ASymbol) const;
    TQvRange GetABCTextRangeFromBasicSymbolAndTokenType(const TVyx4Symbol *ABasicSymbol,
                                                        TVyx4ABCTokenType ATokenType) const;
    TQvRange GetABCTextRangeFromAttachmentsSymbolAndTokenType(const TVyx4Symbol *AAttachmentsSymbol,
                                                              TVyx4ABCTokenType ATokenType) const;
    // Pos_Page (mm on the page) chooses the end of a whole arc that a click names.
    TQvRange GetABCTextRangeFromAttachIndex(int32_t AAttachIndex, const TGPPointF &Pos_Page) const;
    TQvRange GetABCTextRangeFromPageSymbolIndex(int32_t APageSymbolIndex) const;
    // The range's text, then the far end of every arc that leaves the range (unsorted).
    TArrayOfTQvRange _GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(const TQvRange &ABasicIndexRange) const;
    // The symbol's item, then the far end of each of its arcs; highest start first, so
    // that the ranges can be deleted in order.
    TArrayOfTQvRange GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int32_t ABasicIndex) const;
    // The start and end marks of a voice arc (the arc symbol of either segment); both
    // invalid when a mark is not found.
    void GetABCTextRangeForArc_FromArcAttachIndex(int32_t AAttachIndex, TQvRange &ABCTextRange_ArcStart,
                                                  TQvRange &ABCTextRange_ArcEnd) const;
    // The same for the arc joining the two notes; false when none does.
    bool GetABCTextRangeForArc_FromArcBasicIndexRange(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
                                                      TQvRange &ABCTextRange_ArcStart,
                                                      TQvRange &ABCTextRange_ArcEnd) const;
    // Parts of a voice symbol's token (model/Vyx4.Buffer.SimpleBuffer.TextMapping.NoteParts.cpp):
    // the part's characters when the token has it, else the empty range where its text is
    // to be inserted; invalid for nil, a symbol of another kind or a part that has no place.
    TQvRange GetABCTextRangeForNote_Pitches(const TVyx4Symbol *ANoteSymbol) const;
    TQvRange GetABCTextRangeForNote_Duration(const TVyx4Symbol *ANoteSymbol) const;
    // Invalid when something else stands between the two (a duration typed after the
    // options or arc endings), so that a replacement never takes that along.
    TQvRange GetABCTextRangeForNote_PitchesAndDuration(const TVyx4Symbol *ANoteSymbol) const;
    TQvRange GetABCTextRangeForNote_Grace(const TVyx4Symbol *ANoteSymbol) const;
    TQvRange GetABCTextRangeForNote_Articulations(const TVyx4Symbol *ANoteSymbol) const;
    TQvRange GetABCTextRangeForNote_ControlOptions(const TVyx4Symbol *ANoteSymbol) const;
    TQvRange GetABCTextRangeForNote_ArcStartings(const TVyx4Symbol *ANoteSymbol) const;
    TQvRange GetABCTextRangeForNote_ArcEndings(const TVyx4Symbol *ANoteSymbol) const;
    TQvRange GetABCTextRangeForBarline_ControlOptions(const TVyx4Symbol *ABarlineSymbol) const;
    // Any basic symbol; invalid for a Return, which reads no options.
    TQvRange GetABCTextRangeForAllSymbol_ControlOptions(const TVyx4Symbol *ASymbol) const;
    // Voice-text wrapping: whether the next symbol's token starts on a later text line
    // (true for the last symbol, false for a bad index). The plan that makes every score
    // line one text line is a planner (editing/Vyx4.Buffer.SimpleBuffer.Planners.VoiceWrap.h).
    bool FormatABCText_SymbolABCTextIsAtABCLineEnd(int32_t ABasicIndex) const;
    QString GetABCText(const TQvRange &ATextRange) const;
    QString GetABCTextFromBasicIndex(int32_t ABasicIndex, bool bAll = true) const;
    // With bRemoveReturnSymbol every line's part of the range without its Return, each
    // after a blank; with bUnlock the control-options numbers reset. Line breaks become
    // blanks. Empty unless the range lies in the buffer.
    void GetABCTextFromBasicIndexRange(const TQvRange &ABasicIndexRange, bool bRemoveReturnSymbol, bool bUnlock,
                                       QString &AText) const;
    // One note per position with a non-empty pitch array; empty for arrays of different
    // lengths.
    static QString GetABCTextFromPitchesArrayAndDurationArray(const std::vector<TVyx4Pitches> &APitchesArray,
                                                              const TVyx4DurationArray &ADurationArray);
    // The texts of the rhythm patterns that can replace the notes at the caret or in the
    // selection, one per catalogue index of ADVGroupItems.
    QStringList GetABCTextArrayForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                                                           std::vector<int32_t> &ADVGroupItems) const;
    int32_t GetABCTextInsertPosFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetABCTextInsertPosFromCaretRightPos() const;
    // Where a basic symbol inserted at the position (a basic index or the document end)
    // goes; -1 for an empty buffer or a position that maps to nothing.
    int32_t _GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const;
    int32_t _GetABCTextInsertPosFromCaretPos(const TrecVyx4CaretPos_Index &ACaretPos) const;
    int32_t _GetABCTextInsertPosFromCaretPos() const;

    // The edit planners are free functions over the model, one header per topic beside
    // their files (editing/Vyx4.Buffer.SimpleBuffer.Planners.*.h).

    // =============================================================================
    // ---- the internal clipboards (Clipboard.cpp)
    // A range's voice text without the marks of arcs that leave it, the attachments
    // hanging on it and the lyric verses inside it; empty for a bad range.
    void _ExtractClipBoardDataFromBasicIndexRange(const TQvRange &ABasicIndexRange,
                                                  TrecVyx4ClipBoardData_StandardMode &AData) const;
    // Copy writes the clipboard of the status record; the cuts and pastes are planners
    // (editing/Vyx4.Buffer.SimpleBuffer.Planners.Clipboard.h).
    bool ClipBoard_StandardMode_CanCopy(TrecVyx4Selection &NewSelection);
    // A branch's voice, symbol count and note count into the standard clipboard.
    bool CopyAttachBranchToInternalClipboard(int32_t AAttachBranch);
    bool CopyAttachBranchToInternalClipboard_Highlight(TrecVyx4Highlight &NewHighlight);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(int32_t ABasicIndex);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(TrecVyx4Highlight &NewHighlight);
    // The notes a voice text holds (a received clipboard carries no note count).
    static int32_t ClipBoard_CountNotesOfVoiceText(const QString &AABCText_Voice);

    // =============================================================================
    // Caret and selection (Vyx4.Buffer.SimpleBuffer.Caret.cpp): the caret stands between
    // basic symbols (the selection's end), never at a text position. A caret past the
    // last symbol reads as (last, right). Queries on an empty buffer give -1, false or
    // an invalid range.

    int32_t GetCaretEditPos() const;
    int32_t GetCaretRightPos() const;
    int32_t GetCaretLeftPos() const;
    bool CaretPos_IsLineStart() const;
    bool CaretPos_IsLineEnd() const;
    bool CaretPos_IsNote() const;
    bool CaretPosIsNote_Or_SelectionStartIsNote() const;
    bool CaretIsEmptyLineAndWithIndent() const;
    void ConvertCaretInfo_IndexToPosAndSize(const TrecVyx4CaretPos_Index &ACaretInfo_Index,
                                            TrecVyx4CaretPos_PtAndSize &ACaretInfo_PosAndSize) const;
    // Plans one move from CurrCaretPos; false (NewCaretPos the current caret) when it
    // cannot be made. Up and down aim at the remembered column.
    bool CanMoveCaret(const TrecVyx4CaretPos_Index &CurrCaretPos, TVyx4MoveDirection MoveDirection,
                      TrecVyx4CaretPos_Index &NewCaretPos) const;

    void Selection_Get(TrecVyx4Selection &ASelection) const { ASelection = InternalStatus.Selection; }
    void Selection_GetCaretPos(TrecVyx4CaretPos_Index &ACaretPos) const { ACaretPos = InternalStatus.Selection.CaretPos_End; }
    bool Selection_IsEmpty() const { return InternalStatus.Selection.IsEmpty(); }
    void Selection_Clear() { InternalStatus.Selection.Clear(); }
    void Selection_GetEmpty(TrecVyx4Selection &ASelection) const;
    void Selection_GetNewSelectionForClear(TrecVyx4Selection &ASelection) const;
    void Selection_GetNewSelectionAfterInsertSymbol(TrecVyx4Selection &ASelection) const;
    void Selection_GetBasicRange(TQvRange &ARange) const { ARange = InternalStatus.Selection.GetBasicIndexRange(); }
    void Selection_GetABCTextRange(TQvRange &ARange) const;
    void Selection_GetLineRange(TQvRange &ARange) const;
    void Selection_GetParagraphRange(TQvRange &ARange) const;
    void Selection_GetMeasureRange(TQvRange &ARange) const;
    void GetSelectionForBasicIndexRange(const TQvRange &ABasicIndexRange, TrecVyx4Selection &ASelection) const;
    // Everything but a closing Return.
    void GetSelectionForAll(TrecVyx4Selection &ASelection) const;
    void GetSelectionFromHighlight(TrecVyx4Selection &ASelection) const;
    // False when the selection points outside the buffer; with bCorrect it then becomes
    // empty at (last, right) or at (0, left).
    bool Selection_Check(bool bCorrect);
    // One rectangle per line the selection touches.
    void GetSelectionRectArray(std::vector<TrecVyx4RectAtPage> &AArray) const;

    // The caret and selection forms of the structure queries.
    TVyx4Symbol *GetSymbolOfCaret() const;
    int32_t GetBasicIndexOfCaret() const { return GetCaretEditPos(); }
    int32_t GetBasicIndexOfCaretOrSelectionStart() const;
    int32_t GetBasicIndexOfHighlight() const;
    // The selected range; without a selection the whole buffer when asked, else the
    // symbol at the edit position.
    TQvRange GetBasicIndexRangeFromSelection(bool bAllDocWhenNoSelection) const;
    int32_t GetSongOfCaret() const;
    void GetMeterForCaretPos(TrecVyx4Meter &AMeter) const;
    // At a barline inside its line, the measure after it when the line has one.
    int32_t GetMeasureIndexOfCaret() const;
    QString GetBarNumberOfCaretMeasure() const { return GetBarNumberOfMeasure(GetMeasureIndexOfCaret()); }
    int32_t GetLineIndexOfCaret() const;
    TQvRange GetLineRangeFromSelection() const;
    int32_t GetParagraphIndexOfCaret() const;
    TQvRange GetParagraphIndexRangeFromSelection() const;
    // 0 for an empty score (where the caret is drawn on the first page).
    int32_t GetPageIndexOfCaret() const;
    // The caret line's place on its page and the caret's place in its line.
    void GetRawColumnIndexWithCaret(int32_t &ARaw, int32_t &AColumn) const;
    TVyx4SymbolHideLevel GetHideLevel_Selection() const;
    // Without a selection the notes ending at the caret a pattern applies to; with one,
    // the selected range when it is all notes.
    TQvRange GetNoteRangeForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th, bool bStartAtFullBeat) const;
    void GetInitMeterAndInitBeatPosForAddAttachBranch(TrecVyx4Meter &AInitMeter, int32_t &AInitBeatPos_8thCount) const;
    // Vertical layout and pagination (Vyx4.Buffer.SimpleBuffer.VertLayout.cpp), parts and
    // system lines (Vyx4.Buffer.SimpleBuffer.Songs.cpp), final meters, tuplets in x/8
    // meters, positions within the song and bar numbers
    // (Vyx4.Buffer.SimpleBuffer.Measures.cpp). Millimetres, Y downward, page coordinates.

    // ---- layout step 13, in this order (VertLayout.cpp)
    // Each line's bounds: its symbols' total bounds where they stand.
    void LineInfoArray_GetBounds_SingleLine();
    // Line 0 starts its top at FirstLineTop_Min; each next line starts the lyric-to-score
    // gap below the previous one's bottom (half of it beside an empty line, times the
    // paragraph gap coefficient after a paragraph end).
    void LineInfoArray_GetBaselineY();
    // Every line to the left margin (an indented line's first reference point to the
    // margin plus the indent) and down to its baseline.
    void SingleLineToSinglePage();
    // Pages: a line whose bottom passes the layout height by more than 0.5 mm starts the
    // next page (a lone line keeps its page); a paragraph asking for a page break ends
    // its page. The lines of a braced system go to their page together (a system taller
    // than a page keeps a page of its own), and a page break asked inside one ends the
    // page after its last line.
    void GetPageRangeArray();
    // The last line of the braced system that line ALineIndex opens when the page holding
    // it starts at line APageStart; ALineIndex when it opens none. Run on the one tall
    // page before it is cut, where the braces stand as on their pages.
    int32_t Page_GetBracedSystemEnd(int32_t ALineIndex, int32_t APageStart) const;
    // Each later page's lines up to the top margin; pages whose last whole paragraph asks
    // for vertical justification spread their lines (never a one-line page, never by
    // more than (MaxFactorForFitHeight - 1) x the used height). Then the page bounds.
    void SinglePageToMultiPage();
    // Moves a line, its symbols, baseline and bounds down by ADY.
    void Line_OffsetY(int32_t ALineIndex, float ADY);
    // Title blocks of the page section with the empty line's Return each heads: the first
    // line of its page whose baseline lies more than 5 mm below the block's centre, when
    // that line begins with a Return; -1 otherwise.
    void GetPageTitleBlockInfoArray_WithAttachPos(std::vector<TrecVyx5PageTitleBlockInfoItem_WithAttachPos> &AArray) const;
    int32_t GetAttachPosForPageTitleBlock(int32_t APageSymbolIndex) const;
    // The largest left width of the lines' first symbols, 0 at least; 0 for a bad range.
    float LineRange_GetMaxLeftWidth(const TQvRange &ALineRange) const;
    float LineRange_GetMaxIndent(const TQvRange &ALineRange) const { return LineRange_GetMaxLeftWidth(ALineRange); }

    // ---- system lines: building (Songs.cpp, build step 13)
    // The brace of the line: among the attachments of its symbols up to its first note,
    // the tallest brace, when its extent starts at this line; AEndLine is its last
    // non-empty line. -1 when none.
    int32_t System_FindBrace(int32_t ALineIndex, int32_t &AEndLine) const;
    // The tallest brace hung on the line's symbols up to its first note; -1 when none or
    // when the line has no note.
    int32_t System_GetLineBrace(int32_t ALineIndex) const;
    // The lines of ALines (the lines of one page) a brace reaching from ATop (its extra
    // line included) down to ABottom joins: the first whose baseline lies below ATop (an
    // empty one passed over unless it is the last), the last whose digits' top, a digit
    // height over its baseline, lies above ABottom. False when there is none.
    bool System_GetBraceLines(const TQvRange &ALines, float ATop, float ABottom, int32_t &AStartLine,
                              int32_t &AEndLine) const;
    // The lines of the brace's page its extent covers; false when the brace, its line or
    // its page is missing.
    bool System_GetBraceInfo(int32_t ABrace, int32_t &AStartLine, int32_t &AEndLine,
                             TVyx4AttachBraceStyle &AStyle) const;
    // The first braced system from the line on; invalid when none.
    TQvRange System_FindSystem(int32_t AStartLineIndex, int32_t &ABrace) const;
    void System_GetLineRangeArray();
    void System_GetLineInfoArray();
    void System_GetMeasureInfoArray_Meter();

    // ---- songs and parts (Songs.cpp)
    // The largest parts count over the song's system lines is above 1 / exactly 1.
    bool SectionInfo_SongIsMultiPart(int32_t ASong) const;
    bool SectionInfo_SongIsSinglePart(int32_t ASong) const;
    bool SectionInfo_Line_IsFirstNonEmptyLineOfSong(int32_t ALineIndex) const;
    // For every system line of the song, the part's line's basic or measure range when
    // that line is not empty.
    void SectionInfo_GetBasicIndexRangeArray_FromPartIndex(int32_t ASong, int32_t APart, TArrayOfTQvRange &AArray) const;
    void SectionInfo_GetMeasureRangeArray_FromPartIndex(int32_t ASong, int32_t APart, TArrayOfTQvRange &AArray) const;

    // ---- system-line queries (Songs.cpp): -1, 0, false or an invalid range for bad input
    int32_t System_GetSystemLineCount() const { return int32_t(SystemLineInfoArray.size()); }
    int32_t GetSystemLineCount() const { return System_GetSystemLineCount(); }
    bool System_CheckLineIndex(int32_t ASystemLine) const
    {
        return ASystemLine >= 0 && ASystemLine < System_GetSystemLineCount();
    }
    bool System_CheckSystemLineRange(const TQvRange &ARange) const;
    const TrecVyx4SystemLineInfoItem *System_GetLineInfoPtr(int32_t ASystemLine) const;
    int32_t System_GetPartsCount(int32_t ASystemLine) const;
    bool System_IsMultiParts(int32_t ASystemLine) const { return System_GetPartsCount(ASystemLine) > 1; }
    bool System_IsMultiParts_FromLineIndex(int32_t ALineIndex) const { return System_IsMultiParts(SystemLineOfLine(ALineIndex)); }
    bool System_IsMultiParts_FromBasicIndex(int32_t AIndex) const
    {
        return System_IsMultiParts_FromLineIndex(GetLineIndexFromBasicIndex(AIndex));
    }
    // (smallest, largest) parts count over the range, the smallest starting at 999.
    TQvRange System_GetPartCountRange_FromSystemLineRange(const TQvRange &ARange) const;
    bool System_IsMultiPart_FromSystemLineRange(const TQvRange &ARange) const;
    bool System_IsSinglePart_FromSystemLineRange(const TQvRange &ARange) const;
    int32_t System_GetMaxMeasureCount(int32_t ASystemLine) const;
    int32_t System_GetFirstPartMeasureCount(int32_t ASystemLine) const;
    int32_t System_GetLineIndex(int32_t ASystemLine, int32_t APart) const;
    TQvRange System_GetLineIndexRange(int32_t ASystemLine) const;
    TQvRange System_GetBasicIndexRange(int32_t ASystemLine, int32_t APart) const;
    // The system line holding the line and the line's part index.
    bool System_GetLineInfoFromLineIndex(int32_t ALineIndex, int32_t &ALineIndexOfAllSystem,
                                         int32_t &ALineIndexOfThisSystem) const;
    int32_t GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const { return SystemLineOfLine(ALineIndex); }
    int32_t System_GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const { return SystemLineOfLine(ALineIndex); }
    int32_t System_GetSystemLineIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    int32_t System_GetSystemLineIndexFromSystemMeasureIndex(int32_t ASystemMeasure) const;
    int32_t System_GetSystemLineIndexFromBrace(int32_t ABrace) const;
    int32_t GetPartIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetPartIndexFromBasicIndex(int32_t AIndex) const { return GetPartIndexFromLineIndex(GetLineIndexFromBasicIndex(AIndex)); }
    bool IsFirstPartFromLineIndex(int32_t ALineIndex) const { return GetPartIndexFromLineIndex(ALineIndex) == 0; }
    bool IsFirstPartFromMBasicIndex(int32_t AIndex) const { return GetPartIndexFromBasicIndex(AIndex) == 0; }
    bool IsMultiParts() const;
    int32_t GetMaxPartCount() const;
    int32_t GetPartsCountFormLineRange(const TQvRange &ALineRange) const;
    bool IsSinglePartFromLineIndex(int32_t ALineIndex) const;
    bool IsSinglePartFromMeasureIndex(int32_t AMeasureIndex) const
    {
        return IsSinglePartFromLineIndex(GetLineIndexFromMeasureIndex(AMeasureIndex));
    }
    bool IsSinglePartFromSystemMeasureIndex(int32_t ASystemMeasure) const
    {
        return IsSinglePartFromMeasureIndex(System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasure, 0));
    }
    bool IsSinglePartFromSystemMeasureRange(const TQvRange &ARange) const;
    int32_t System_GetSystemMeasureIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    int32_t System_GetSystemMeasureIndexFromBasicIndex(int32_t AIndex) const
    {
        return System_GetSystemMeasureIndexFromMeasureIndex(GetMeasureIndexFromBasicIndex(AIndex));
    }
    bool System_GetSystemInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &ASystemLineIndex,
                                              int32_t &ASystemMeasureIndex_WithinSystem, int32_t &ASystemMeasureIndex_All,
                                              int32_t &APartIndex) const;
    bool System_GetMeasureInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &AMeasureIndexOfAllSystem,
                                               TrecVyx4Meter &AMeter, int32_t &AMeasureIndexOfThisSystem) const;
    // The part's measure at place AK of its line; -1 when the line is shorter.
    int32_t System_GetMeasureIndexFromSystemInfo(int32_t ASystemLine, int32_t APart, int32_t AK) const;
    // -1 when the part's line has no measure at that system measure.
    int32_t System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(int32_t ASystemMeasure, int32_t APart) const;
    TQvRange System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(const TQvRange &ARange,
                                                                                int32_t APart) const;
    TQvRange System_GetMeasureRangeFromSystemMeasureRange_ForFirstPart(const TQvRange &ARange) const
    {
        return System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(ARange, 0);
    }
    // The measures of all parts at place AK (parts whose line is shorter are skipped).
    std::vector<int32_t> System_GetMeasureArray(int32_t ASystemLine, int32_t AK) const;
    TQvRange System_GetSystemMeasureRangeFromSystemLineIndex(int32_t ASystemLine) const;
    TQvRange System_GetSystemLineRangeFromSystemMeasureRange(const TQvRange &ARange) const;
    TQvRange System_GetSystemMesaureRangeFromMeasureRange(const TQvRange &AMeasureRange) const;
    // The system lines of the first and last line of the range that belong to one.
    TQvRange System_GetSystemLineRangeFromLineIndexRange(const TQvRange &ALineRange) const;
    int32_t GetSystemMeasureCount() const;

    // ---- final meters, x/8 tuplets, positions within the song (Measures.cpp)
    void MeasureInfo_UpdateFinalMeter_FromSongIndex(int32_t ASong);
    void CalcInfo_UpdateDVPosWithinSong_FromSongIndex(int32_t ASong);
    // The measure's positions from 0 with the present DVs, its full beats by its final
    // meter, and its sum.
    void Measure_RecomputePositions(int32_t AMeasureIndex);
    // The symbol's position within its song; for a symbol other than a note at 0, that of
    // the next note of the same song.
    float Basic_GetDVPosWithinSong(int32_t AIndex) const;

    // ---- bar numbers (Measures.cpp)
    // "n", or "n(s)" in a score with several parts; empty for a bad measure or one outside
    // every system line of a multi-part score.
    QString GetBarNumberOfMeasure(int32_t AMeasureIndex) const;
    // The bars the system measures stand for, a long rest of part 0 counting its rests; 0
    // for an invalid range or one past the last system measure.
    int32_t GetBarNumberOffset_WithLongRest(const TQvRange &ASystemMeasureRange) const;
    // The bars before a measure of part 0; -1 for any other measure.
    int32_t GetBarNumberWithLongRestFromMeasureIndex(int32_t AMeasureIndex) const;

    // =============================================================================
    // Branch attachments in the score and lining up the lines of a part group.
    // (The playback build is no member: free functions in playback/, one header per topic,
    // Vyx4.Buffer.SimpleBuffer.Playback*.h.)

    // ---- attach branches in the score (Vyx4.Buffer.SimpleBuffer.Branches.cpp). A bad or
    // non-branch attach index gives nullptr, 0, false or -1.
    TrecVyx4AttachBranchData *AttachBranch_GetDataPtr(int32_t AAttachBranch) const;
    int32_t AttachBranch_GetMeasureCount(int32_t AAttachBranch) const;
    bool AttachBranch_StartsWithKuoHao(int32_t AAttachBranch) const;
    bool AttachBranch_EndsWithKuoHao(int32_t AAttachBranch) const;
    bool AttachBranch_LeftKuoHaoOnly(int32_t AAttachBranch) const;
    bool AttachBranch_RightKuoHaoOnly(int32_t AAttachBranch) const;
    bool AttachBranch_NoKuoHao(int32_t AAttachBranch) const;
    // The branch stands more than 3 mm above its anchor (only such a branch is played).
    bool AttachBranch_AboveBasicSymbol(int32_t AAttachBranch) const;
    // A branch anchored on a measure's closing barline and starting right of it belongs
    // to the next measure, unless that barline ends the line.
    int32_t AttachBranch_GetMeasureOfAttachTo(int32_t AAttachBranch) const;
    void GetAttachBranches_AttachToMeasure(int32_t AMeasure, std::vector<int32_t> &AIndexes) const;
    // The one branch of the measure that stands above it; -1 for none or several.
    int32_t GetAttachBranch_AttachToMeasure_ForPlay(int32_t AMeasure) const;
    bool AttachBranchWithLeftKuoHaoIsAtLineEnd(int32_t ALineIndex) const;
    bool AttachBranchWithRightKuoHaoIsAtLineStart(int32_t ALineIndex) const;
    bool AttachBranchWithoutKuoHaoIsAtLineStart(int32_t ALineIndex) const;
    // The branch's play items, raised by the key of its measure's first note.
    void AttachBranch_GetPlayInfo(int32_t AAttachBranch, std::vector<TrecVyx5AttachBranchPlayInfoItem> &AItems) const;
    bool GetBranchAlignBranchInfo(int32_t AAttachBranch, TrecVyx4AttachBranchAutoAlignInfo &AAlignInfo,
                                  float &ANewOffsetCoefX, TrecVyx4AttachBranchData *&ABranchData) const;
    // Layout step 14: auto-aligned branches take the spacing of the main voice.
    void ProcessAutoAlign_AttachBranches();
    // The page X of a beat (quarters from the measure's start) of a main-voice measure; 0
    // for a negative beat, a bad measure or one without notes.
    float GetPagePosXFromBeatPos(int32_t AMeasureIndex, float ABeatPos) const;

    // =============================================================================
    // Hit testing and page-mode placement (Vyx4.Buffer.SimpleBuffer.HitTest.cpp). View
    // positions are millimetres in the plane of PageRectArray_View, where the view lays
    // the pages out; a rectangle holds a point within two device pixels of the current
    // graphics.

    // The page whose view rectangle holds the point (the last one when several do) and
    // the offset from its top left; page -1 and (0, 0) on no page.
    void ViewPosToPagePos(const TGPPointF &AViewPos, TrecVyx4PagePos &APagePos) const;
    // The page's top left plus the offset; (-1, -1) for a page without a view rectangle.
    void PagePosToViewPos(const TrecVyx4PagePos &APagePos, TGPPointF &AViewPos) const;
    // The page, title item, line and the symbols under the point; every field at its
    // default on no page. Runs on every mouse move.
    void ViewPosToBufferPos(const TGPPointF &AViewPos, TrecVyx4BufferPos &ABufferPos) const;
    // The basic symbol of the nearest line at the position; with bNoReturn a Return
    // (past index 0) gives the symbol before it on the same line. -1 for an invalid
    // position or an empty buffer.
    int32_t PagePosToBasicIndex(const TrecVyx4PagePos &APagePos, bool &bExactly, bool bNoReturn) const;
    // Where a click puts the caret: (first, left) left of a line, the right side of the
    // symbol under the point inside it, the line's end right of it. (0, left) when no
    // line is there.
    void PagePosToCaretPos(const TrecVyx4PagePos &APagePos, TrecVyx4CaretPos_Index &ACaretPos) const;

    // Page mode. Where a dragged page symbol lands: the top left, on the page under the
    // device rectangle's centre, of that rectangle; else the page position of its top
    // left corner (maybe invalid). Invalid without a view.
    TrecVyx4PagePos GetNewPagePos_ForPageSymbol(const plat::TRect &ADeviceRect) const;
    // The centre of the visible part of the page-mode page, on that page; (0, 0) when the
    // page is invalid or not visible.
    TGPPointF PageMode_GetNewSymbolPos() const;
    // The page position of the score area's centre; between pages the point moved left
    // and up by the view's page gaps; failing that page 0 at the paper's centre.
    TrecVyx4PagePos PageMode_GetPagePosOfScoreCenter() const;

    // =============================================================================
    // Highlight, highlighted display mode and within-symbol editing
    // (Vyx4.Buffer.SimpleBuffer.Highlight.cpp). The highlight marks at most one symbol of
    // one buffer; queries on a highlight naming no symbol give -1, nullptr, sbstNone,
    // false or the invalid range.

    void Highlight_Get(TrecVyx4Highlight &AHighlight) const { AHighlight = InternalStatus.Highlight; }
    bool Highlight_IsEmpty() const { return InternalStatus.Highlight.IsEmpty(); }
    bool Highlight_IsBasic() const { return InternalStatus.Highlight.IsBasic(); }
    bool Highlight_IsPage() const { return InternalStatus.Highlight.IsPage(); }
    // The highlighted symbol exists and is an attach symbol, or an attachments-section one.
    bool Highlight_IsAttach() const;
    bool Highlight_IsAttachments() const;
    int32_t Highlight_GetBasicIndex() const;
    int32_t Highlight_GetAttachIndex() const;
    int32_t Highlight_GetPageSymbolIndex() const { return InternalStatus.Highlight.PageSymbolIndex; }
    // The symbol named by the basic, else the attach, else the page index.
    TVyx4Symbol *Highlight_GetSymbol() const;
    TVyx4SymbolType Highlight_GetSymbolType() const;
    void Highlight_GetABCTextRange(TQvRange &ARange) const;
    // A copy of the highlighted lyric's word; the defaults for anything else.
    TrecVyx4SymbolPureLyricData Lyric_Highlight_GetPureLyricData() const;

    // Kind tests: true only when the highlight is of that buffer and the buffer's test
    // holds for its index.
    bool Highlight_IsBarline() const { return Highlight_IsBasic() && Basic_IsBarline(Highlight_GetBasicIndex()); }
    bool Highlight_IsAccompMarker() const { return Highlight_IsBasic() && Basic_IsAccompMarker(Highlight_GetBasicIndex()); }
    bool Highlight_IsMeter() const { return Highlight_IsBasic() && Basic_IsMeter(Highlight_GetBasicIndex()); }
    bool Highlight_IsNote() const { return Highlight_IsBasic() && Basic_IsNote(Highlight_GetBasicIndex()); }
    bool Highlight_IsReturn() const { return Highlight_IsBasic() && Basic_IsReturn(Highlight_GetBasicIndex()); }
    bool Highlight_IsText() const { return Highlight_IsBasic() && Basic_IsText(Highlight_GetBasicIndex()); }
    bool Highlight_IsArc() const { return Highlight_IsAttach() && Attach_IsArc(Highlight_GetAttachIndex()); }
    bool Highlight_IsArticulation() const { return Highlight_IsAttach() && Attach_IsArticulation(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachArc() const { return Highlight_IsAttach() && Attach_IsAttachArc(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachBrace() const { return Highlight_IsAttach() && Attach_IsAttachBrace(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachBranch() const { return Highlight_IsAttach() && Attach_IsAttachBranch(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachDynamic() const { return Highlight_IsAttach() && Attach_IsAttachDynamic(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachFangZi() const { return Highlight_IsAttach() && Attach_IsAttachFangZi(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachExtend() const { return Highlight_IsAttach() && Attach_IsAttachExtend(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachOften() const { return Highlight_IsAttach() && Attach_IsAttachOften(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachText() const { return Highlight_IsAttach() && Attach_IsAttachText(Highlight_GetAttachIndex()); }
    bool Highlight_IsFangZi() const { return Highlight_IsAttach() && Attach_IsFangZi(Highlight_GetAttachIndex()); }
    bool Highlight_IsLyric() const { return Highlight_IsAttach() && Attach_IsLyric(Highlight_GetAttachIndex()); }
    bool Highlight_IsMemo() const { return Highlight_IsPage() && PageBuffer_IsMemo(Highlight_GetPageSymbolIndex()); }
    bool Highlight_IsTitleBlock() const { return Highlight_IsPage() && PageBuffer_IsTitleBlock(Highlight_GetPageSymbolIndex()); }
    bool Highlight_Is_AttachText_BarNumber() const;
    bool Highlight_Is_AttachText_ChordName() const;
    bool Highlight_Is_AttachText_Chord_SingleNote() const;
    bool Highlight_Is_AttachText_NormalText() const;
    bool Highlight_Is_AttachText_NoteWithCircle() const;
    bool Highlight_Is_AttachText_PartName() const;
    bool Highlight_Is_AttachText_PureNote() const;

    // The attach-text tests the highlight asks: false (text outputs cleared) unless the
    // attach symbol is an attach text, then that text's own answer.
    bool Attach_IsAttachText_BarNumber(int32_t AIndex, QString &AText, int32_t &AFrameType) const;
    bool Attach_IsAttachText_ChordName(int32_t AIndex, QString &AText) const;
    bool Attach_IsAttachText_Chord_SingleNote(int32_t AIndex, TrecVyx4Pitch &APitch, TVyx4NoteSubStyle &ASubStyle) const;
    bool Attach_IsAttachText_NormalText(int32_t AIndex, QString &AText) const;
    bool Attach_IsAttachText_NoteWithCircle(int32_t AIndex, QString &AText) const;
    bool Attach_IsAttachText_PartName(int32_t AIndex, QString &APartName) const;
    bool Attach_IsAttachText_PureNote(int32_t AIndex, TrecVyx4MusicPureNote &APureNote) const;
    // An ocarina fingering chart.
    bool Attach_IsAttachText_TaoDi(int32_t AIndex) const;

    // Highlight changes. Set copies the record, marks its symbol and remembers it as the
    // last non-empty highlight; the three setters clear first and leave no highlight for
    // an index outside their buffer.
    void Highlight_Set(const TrecVyx4Highlight &AHighlight);
    void Highlight_SetToBasic(int32_t AIndex);
    void Highlight_SetToAttach(int32_t AIndex);
    void Highlight_SetToPage(int32_t AIndex);
    void Highlight_SetFromSymbolBufferIndex(const TrecVyx4SymbolBufferIndex &AIndex);
    // Remembers the highlight as the last non-empty one, then unmarks and forgets it.
    void Highlight_Clear();
    void Highlight_Clear_Basic();
    void Highlight_Clear_Page();
    // Unmarks every symbol, then marks the one the record names.
    void Highlight_Update();
    // A highlighted basic symbol one to the left or right; false (NewHighlight untouched)
    // at either end, for other directions and for any other highlight.
    bool CanMoveHighlight_BasicSymbol(TVyx4MoveDirection MoveDirection, TrecVyx4Highlight &NewHighlight) const;
    // Standard mode keeps a highlight only during within-symbol editing: true (and, with
    // bCorrect, the highlight cleared) when there is one, or an empty selection while the
    // view hides its caret; false during within-symbol editing.
    bool CheckCaretAndHighlight(bool bCorrect);

    // Highlighted display mode: colours every symbol by its role, at the end of every
    // build while the view status asks for it (lines, then accompaniment ranges, then
    // page symbols, each later colour winning).
    void Process_HighlightedMode();
    void Process_HighlightedMode_Line(int32_t ALineIndex);
    void HighlightedMode_SetColor_BasicIndexRange(const TQvRange &ARange, TGPColor AColor, bool bIncludeAttachSymbol);
    void HighlightedMode_SetColor_BasicIndexRange_MainMelody(const TQvRange &ARange);
    void HighlightedMode_SetColor_BasicIndexRange_AccompMelody(const TQvRange &ARange);
    void HighlightedMode_SetColor_AccompMelody();
    void HighlightedMode_SetColor_PageSymbol();

    // Within-symbol editing of the highlighted attach branch or note with right lines.
    bool WithinSymbolEdit_GetEnable() const { return InternalStatus.WithinSymbolEditStatusInfo.bEnable; }
    bool WithinSymbolEdit_IsBranch() const { return InternalStatus.WithinSymbolEditStatusInfo.IsBranch(); }
    // Enabled, and the highlight is the branch (or the note with right lines) it names.
    bool WithinSymbolEdit_IsValid() const;
    TVyx4Symbol *WithinSymbolEdit_GetSymbol() const;
    // Sets the highlighted symbol's within-symbol mark; every build ends with it.
    void WithinSymbolEdit_UpdataSymbolStatus(bool Value);
    // Ends within-symbol editing: the status to its defaults, the mark off, the highlight
    // record cleared (its symbol unmarked by the next Highlight_Update). Always true.
    bool WithinSymbolEdit_Disable();
    // The edit position p inside a branch (-1 .. n - 1, n its symbols with their right
    // lines); false unless enabled, a branch and valid.
    bool WithinSymbolEdit_MovePos_Home();
    bool WithinSymbolEdit_MovePos_End();
    bool WithinSymbolEdit_MovePos_Next();
    bool WithinSymbolEdit_MovePos_Prev();
    // Stores the position without checks.
    bool WithinSymbolEdit_MovePos(int32_t ANewEditPos);
    // The device rectangle of the edit cursor: one pixel wide, 2 pixels left (p < 0) or
    // right of the position's X, as high as the branch's bounds widened by 5 pixels; the
    // empty rectangle unless a valid branch edit on a page, with a view.
    plat::TRect WithinSymbolEdit_GetCursorRect_View() const;
    // ---- end of hit testing, highlight and within-symbol editing

    // ---- device geometry (DeviceGeometry.cpp): pixels of the view's paint box, for
    // dragging with the mouse. Without a view, or for an index that names no symbol, the
    // answers are empty: (0, 0, 0, 0), (0, 0), -1 or an invalid rectangle.
    plat::TRect GetDeviceRectOfSymbol(const TrecVyx4SymbolBufferIndex &AIndex) const;
    plat::TPoint GetDevicePosOfBasicSymbolRefPt(int32_t ABasicIndex) const;
    plat::TPoint GetDevicePosOfAttachSymbolRefPt(int32_t AAttachIndex) const;
    // The basic symbol under the point; a Return gives the symbol before it on its line.
    int32_t DevicePosToBasicIndex(const plat::TPoint &ADevicePos, bool &bExactly) const;
    // A rubber-band rectangle at the page under its centre; invalid when the centre is on
    // no page.
    TrecVyx4RectAtPage DeviceRectToPageRect_ForSelectingArea(const plat::TRect &ADeviceRect) const;
    // ---- end of device geometry

    // =============================================================================
    // Drawing the laid-out score (Vyx4.Buffer.SimpleBuffer.Draw.cpp): every page into the
    // view, one page in page coordinates (millimetres from the paper's corner), the view's
    // aids beside the music, and the underlines joined across notes and across lyrics.
    // Bad page, line or index arguments draw nothing.

    // The off-screen canvas of the view, in device pixels (the in-place editing indicator
    // draws on it); the view's screen canvas is never drawn on and stays null.
    QPainter *MemoryCanvas = nullptr;
    QPainter *PaintBoxCanvas = nullptr;

    // The file name the footer's "{FileName}" shows: the main window hands over its export
    // file name without extension; the folders are dropped here. None gives "".
    using TDrawFileNameProvider = std::function<QString()>;
    static void SetDrawFileNameProvider(TDrawFileNameProvider AProvider);
    static QString Draw_GetFooterFileName();

    // Every page into the current destination graphics (the view's, in view millimetres),
    // each at its origin in PageRectArray_View: the music and the view's aids. Pages
    // outside the graphics' clip are skipped.
    void Draw_AllSymbols_ToDisplay_3();
    // One page as it goes to paper: the page colour and the picture under the music, no
    // view aids. The destination graphics must be g (text measuring reads it).
    void Draw_PageToPaper(const IGPGraphics &g, int32_t APageIndex, const plat::gp::IGPImage &ABkGndImage);
    void Draw_AllSymbolsToPage_3(const IGPGraphics &g, int32_t APageIndex, const TrecVyx4DrawOptions &Options);
    void Draw_AuxInfo_3(const IGPGraphics &g, int32_t APageIndex);
    void Draw_PageSymbol_2(const IGPGraphics &g, int32_t APageSymbolIndex);
    void Draw_TitleBlock_2(const IGPGraphics &g, TGPColor AColor_Title, TGPColor AColor_Other);
    void DrawPageNumber_3(const IGPGraphics &g, int32_t APageIndex, bool bForAuxInfo);
    // The text the footer shows on the page ("" for a bad page).
    QString GetFooterText(int32_t APageIndex) const;
    void Draw_BarNumberAndLineNumber(const IGPGraphics &g, int32_t ALineIndex, bool bLineNumber, bool bBarNumber);
    // The signature picture on the last page, where the page options place it.
    void Draw_SignMarker(const IGPGraphics &g, int32_t APageIndex);
    // Where a signature picture of W x H mm stands on the last page (below the last line
    // for the placements that name it, below the layout's top without lines).
    TGPRectF GetSignMarkerRect(float AWidth, float AHeight) const;

    // A line's basic symbols, cut at accompaniment ranges in highlighted display mode; a
    // range of them with its joined underlines in the colour of its first note.
    void Draw_Basic_2(const IGPGraphics &g, int32_t ALineIndex);
    void Draw_Basic_2(const IGPGraphics &g, const TQvRange &ABasicIndexRange);
    // The ranges Draw_Basic_2 draws the line in, in order (one, or the pieces around and
    // inside every accompaniment range the line meets in highlighted display mode).
    void Draw_GetBasicSegments(int32_t ALineIndex, TArrayOfTQvRange &ASegments) const;
    // The attach symbols anchored in the line (or the range), in attach order, then their
    // joined lyric underlines.
    void Draw_Attach_2(const IGPGraphics &g, int32_t ALineIndex);
    void Draw_Attach_2(const IGPGraphics &g, const TQvRange &ABasicIndexRange);
    void Draw_Underlines_2(const IGPGraphics &g, const std::vector<TGPRectF> &AUnderlineRectArray, TGPColor AColor);

    // Joined note underlines: each note's join flag, the runs of joined notes, and the
    // rectangles (page millimetres) of each underline level over the runs.
    void _UnderlineConnect_Update(const TQvRange &ABasicIndexRange);
    void _UnderlineConnect_GetInfoArray_Notes(const TQvRange &ABasicIndexRange, TArrayOfTQvRange &AInfoArray) const;
    void _UnderlineConnect_GetRectArray_Notes(const TQvRange &ABasicIndexRange,
                                              std::vector<TGPRectF> &ARectArray) const;
    // Joined lyric underlines of the lyrics anchored in the range; the second form gives
    // each rectangle's colour too (that of the lyrics it lies under).
    void _UnderlineConnect_GetRectArray_Lyrics(const TQvRange &ABasicIndexRange, std::vector<TGPRectF> &ARectArray);
    void _UnderlineConnect_GetRectArray_Lyrics(const TQvRange &ABasicIndexRange, std::vector<TGPRectF> &ARectArray,
                                               std::vector<TGPColor> &AColorArray);
    // The first run of consecutive lyric symbols of the attach buffer; false when none.
    bool Lyric_GetAttachIndexRange(TQvRange &ARange) const;

    // =============================================================================
    // The rules check (Vyx4.Buffer.SimpleBuffer.RulesCheck.cpp): each rule refills its
    // result field. The online rules (title, measure durations, lyric location and
    // overlap) run at the end of every build; the others only when asked for.
    void RulesCheck(bool bForOnlineCheck);
    // All rules, then the totals: "问题数量: n; 疾病指数: s; " + the grade; true when the
    // score stays below 50.
    bool RulesCheck_Full(QString &sResult);
    void RulesCheck_TitleBlock();
    void RulesCheck_Measure_DVSum();
    void RulesCheck_Lyric_VerseLocate();
    void _RulesCheck_Lyric_VerseLocate(int32_t AVerseIndex, std::vector<int32_t> &AArray) const;
    void RulesCheck_Lyric_Overlap();
    void RulesCheck_Lyric_VerseTooSmall();
    void RulesCheck_OutOfPageLayout();
    void RulesCheck_Barline();
    void RulesCheck_Arc();
    void RulesCheck_Brace();
    void RulesCheck_Note();
    void RulesCheck_SystemAlign();
    // Whether the measures of the parts (one position of a system line) keep their beats
    // under one another.
    bool _RulesCheck_SystemAlign_FromMeasureArrayOfSystem(const std::vector<int32_t> &AMeasureArray) const;
    bool _RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(const std::vector<int32_t> &AMeasureArray,
                                                                    float ABeatPos) const;
    void RulesCheck_Line();
    void RulesCheck_AttachSymbolFullOverlay();
    void RulesCheck_MeterChange();
    void RulesCheck_TooFar();
    // The too-far test of one attach symbol as if moved by OffsetCoef_Delta (digit
    // widths and heights); true, with its finding, when it lies too far.
    bool RulesCheck_TooFar_SingleSymbol(int32_t AAttachIndex, const TGPPointF &OffsetCoef_Delta,
                                        TrecVyx4RulesCheckItem_TooFar &AItem) const;
    void RulesCheck_FangZi();
    void RulesCheck_AccompMarker();
    void RulesCheck_PitchAccidental();
    // Where a finding stands on its page, for the frame the main window draws when the
    // finding is clicked in the health checkup; false (and an invalid place) when it
    // stands on none.
    bool _RulesCheck_GetBounds_RectAtPage_AccompMarker(const TrecVyx4RulesCheckItem_AccompMarker &AItem,
                                                       TrecVyx4RectAtPage &ARect) const;
    bool _RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
        const TrecVyx4RulesCheckItem_AttachSymbolFullOverlay &AItem, TrecVyx4RectAtPage &ARect) const;
    bool _RulesCheck_GetBounds_RectAtPage_Barline(const TrecVyx4RulesCheckItem_Barline &AItem,
                                                  TrecVyx4RectAtPage &ARect) const;
    bool _RulesCheck_GetBounds_RectAtPage_FangZi(const TrecVyx4RulesCheckItem_FangZi &AItem,
                                                 TrecVyx4RectAtPage &ARect) const;
    bool _RulesCheck_GetBounds_RectAtPage_Note(const TrecVyx4RulesCheckItem_Note &AItem, TrecVyx4RectAtPage &ARect) const;
    bool _RulesCheck_GetBounds_RectAtPage_PitchAccidental(const TrecVyx4RulesCheckItem_PitchAccidental &AItem,
                                                          TrecVyx4RectAtPage &ARect) const;
    bool _RulesCheck_GetBounds_RectAtPage_Line(const TrecVyx4RulesCheckItem_Line &AItem, TrecVyx4RectAtPage &ARect) const;
    bool _RulesCheck_GetBounds_RectAtPage_SystemAlign(const TrecVyx4RulesCheckItem_SystemAlign &AItem,
                                                      TrecVyx4RectAtPage &ARect) const;
    bool _RulesCheck_GetBounds_RectAtPage_TooFar(const TrecVyx4RulesCheckItem_TooFar &AItem,
                                                 TrecVyx4RectAtPage &ARect) const;
    // One rectangle per line the overlap covers; its rectangle on one line.
    void _RulesCheck_LyricOverlap_GetTotalBounds_All(const TrecVyx4RulesCheckItem_LyricOverlap &AItem,
                                                     std::vector<TrecVyx4RectAtPage> &AArray) const;
    bool _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(int32_t ALineIndex,
                                                        const TrecVyx4RulesCheckItem_LyricOverlap &AItem,
                                                        TGPRectF &ARect) const;
    // The attach indexes of the verse's lyrics whose notes lie in the range; invalid when
    // none do (LyricQueries.cpp).
    TQvRange _Lyric_GetAttachIndexRangeFromBasicIndexRange(int32_t AVerseBufferIndex,
                                                          const TQvRange &ABasicIndexRange) const;

    // ---- the health checkup report (Vyx4.Buffer.SimpleBuffer.HealthCheckup.cpp). Check
    // types: 0 title, 1 melody, 2 lyrics, 3 layout.
    QStringList HealthCheckup_GetResultFromType(int32_t ACheckType, int32_t &AItemsCount, int32_t &AErrorItemIndex,
                                                TVyx4RulesCheckResult_ErrorID &AErrorID, int32_t AItemIndexClicked,
                                                int32_t &AScores) const;
    int32_t HealthCheckup_GetResultItemsCountFromType(int32_t ACheckType) const;
    int32_t HealthCheckup_GetResultScoresFromType(int32_t ACheckType) const;
    QStringList HealthCheckup_GetResultStringsFromType(int32_t ACheckType) const;
    void HealthCheckup_GetItemClickedInfoFromType(int32_t ACheckType, int32_t AItemIndexClicked,
                                                  int32_t &AErrorItemIndex, TVyx4RulesCheckResult_ErrorID &AErrorID) const;
    void HealthCheckup_GetAllItemsCountAndScores(int32_t &AItemsCount, int32_t &AScores,
                                                 QString &AShortDescription) const;
    static QString HealthCheckup_GetGradeText(int32_t AScores, int32_t ASymbolCount);
    int32_t HealthCheckup_GetAllSymbolCount() const;
    void HealthCheckup_PageRectArray_SetToSingleRect(const TrecVyx4RectAtPage &ARectAtPage);

    // Rules-check indicators beside the music (Vyx4.Buffer.SimpleBuffer.Draw.RulesCheck.cpp).
    void _Draw_RulesCheckIndicator_Bounds(const IGPGraphics &g, const TGPRectF &ABounds, float ADelta);
    void _Draw_RulesCheckInicator_FromSymbol(const IGPGraphics &g, TVyx4Symbol *ASymbol, bool bFrame);
    void Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(const IGPGraphics &g);
    void Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(const IGPGraphics &g);
    void Draw_RulesCheckIndicator_TitleBlock_Tempo(const IGPGraphics &g);
    void Draw_RulesCheckIndicator_Lyric_Locate(const IGPGraphics &g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_Lyric_Overlap(const IGPGraphics &g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_AttachBrace(const IGPGraphics &g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_Barline(const IGPGraphics &g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(const IGPGraphics &g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_Arc(const IGPGraphics &g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_OutOfPage_PageSymbol(const IGPGraphics &g, int32_t APageIndex);
    void Draw_RulesCheckIndicator_BarNumber(const IGPGraphics &g, int32_t AMeasureIndex);
    void Draw_HealthCheckupIndicator(const IGPGraphics &g, int32_t APageIndex);

    // The indicators the view asks for after its foreground, drawn into the current
    // destination graphics (view millimetres); the in-place editing one on MemoryCanvas.
    // (Vyx4.Buffer.SimpleBuffer.Draw.Indicators.cpp).
    void DrawPageBreakMarker();
    void DrawPlayingNoteIndicator();
    void DrawWithinSymbolEditStatusIndicator();
    void DrawAWCoefLockedIndicator();
    void DrawHighlightSymbolIndicator();

    // ---- printing (Vyx4.Buffer.SimpleBuffer.Print.cpp)
    // The title of a printed document (a PDF's Title): the song's title, else the name of
    // the file AFileName without its folder and extension, else "新建文档".
    QString Print_DocumentTitle(const QString &AFileName) const;
    // Prints the pages of PageRange (page indexes) as the job "Kelvora - " + AFileName on
    // the process-wide print target, the document titled by Print_DocumentTitle. True
    // only when the job ended well; false, with nothing printed, for a range outside the pages, without a target, when the target
    // cannot begin, or when anything fails on the way (the job is then given up). The
    // highlight, the caret's visibility, the view aids and the destination graphics are
    // as before in every case.
    bool Draw_AllSymbols_ToPrinter(const TQvRange &PageRange, const QString &AFileName);
    // bNoPageBackground leaves the paper unpainted (neither page colour nor page picture),
    // for pictures with a transparent background.
    bool Draw_AllSymbols_ToPrinter(plat::print::PrintTarget &ATarget, const TQvRange &PageRange,
                                   const QString &AFileName, bool bNoPageBackground = false);
    // ---- end of printing
    // ---- end of drawing


private:
    TVyx4ABCBuffer *FABCBuffer = nullptr;
    TNotifyEvent FEventHandler_RequestHMIDocOptions;
    TBuildStep FPlaybackBuild;
    TVyx4BuildScope FScope = TVyx4BuildScope::Whole;
    // Set by the attachments step of a song-only build when the document allows it.
    bool FLeaveOutDecorationOutlines = false;
    // The attach symbol being added has no outline: it registers without boxes.
    bool FAddingWithoutOutline = false;
    std::unique_ptr<TVyx4DVGroupItems> FDVGroupItems;
    TrecVyx4SimpleBufferBuildStatus FBuildStatus;

    // ---- build steps of the structure Parts. Each is empty until its work joins and
    // then sets its flag in FBuildStatus.
    void CreateTitleBlock();                                     // room of the title block
    void GetArcInfoArray();                                      // arcs, ties and tuplets
    void GetCalcInfo_Arc();                                      // each symbol's arc passage
    void Basic_UpdateDV();                                       // durations
    void GetMeasureInfoArray();                                  // measures
    void CreateArticulationsFromNoteABCAttachmentsInfo();        // articulations
    void SectionInfo_Update_BasicAndMeasureIndexRange();         // songs
    void GetAccompMarkerRangeArray();                            // accompaniment ranges
    int32_t Lyric_CreateAll();                                   // lyric verses
    void Attachments_CreateAll();                                // attachments section
    // Whether the song of this document reads where its lines stand on the pages.
    bool SongReadsPageLayout() const;
    void LocateAllSymbols();                                     // layout (partly built; see its share)
    void SectionInfo_Update_LineIndexRange();                    // songs
    void SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock(); // songs
    void Update_PageTitleBlockInfoArray_WithAttachPos();         // title blocks on pages
    void SectionInfo_Update_SystemRange();                       // songs: system ranges
    void MeasureInfo_UpdateFinalMeter_AllSong();                 // final meters
    void Basic_ModifyTupletDVWhenMeterFenMuIs8();                // tuplets in x/8 meters
    void CalcInfo_UpdateDVPosWithinSong_AllSong();               // positions within the song
    // Process_HighlightedMode and WithinSymbolEdit_UpdataSymbolStatus: the highlight share.

    // The basic indexes of the notes, ascending; rebuilt when the basic buffer has grown
    // since (it only grows, and only while the model builds).
    mutable std::vector<int32_t> FNoteIndexes;
    mutable int32_t FNoteIndexes_BasicCount = -1;
    const std::vector<int32_t> &NoteIndexes() const;
    // For each basic index and the count, how many notes stand before it: the position in
    // NoteIndexes of the first note at or after the index. Lyrics ask it for every word.
    mutable std::vector<int32_t> FNoteIndexes_NotesBefore;
    // That position (the note count when there is none after it).
    int64_t NoteIndexes_FirstAtOrAfter(int64_t ABasicIndex) const;
    // The attach symbol each attachments-section item made, -1 for none.
    std::vector<int32_t> FAttachIndexFromAttachmentsIndex;

    // ---- arcs: per basic index the arcs starting there (by end ascending) and ending
    // there (by start ascending), as offsets into one list each, so that an arc finds
    // its neighbours without a pass over all arcs.
    std::vector<int32_t> FArcStartOffsets, FArcStartList, FArcEndOffsets, FArcEndList;
    void ArcInfoArray_BuildEndpointLists();
    // What CreateArcs keeps while it runs (the tops under the arcs made so far); nullptr
    // otherwise.
    struct TArcsGeometryState;
    TArcsGeometryState *FArcsGeometry = nullptr;

    // Registers an attach symbol with its basic symbol's attachment groups.
    void Attach_RegisterWithBasicSymbol(int32_t AAttachIndex, const TrecVyx4AttachBufferItem &AItem);

    // ---- marks read as words (Attachments.cpp, layout step 10 on the one long line): an
    // attached text above the notes that takes no room and meets the notes, their arcs and
    // articulations or another such mark rises until it stands clear of them.
    void Attachments_RaiseWordsClear();
    // The attached texts read as words hanging on the symbols of ARange, each with its
    // ink box on the one long line.
    void Attachments_GetWordBoxes(const TQvRange &ARange, std::vector<std::pair<int32_t, TGPRectF>> &ABoxes) const;
    // The top a band AHeight high over ARange must have to stand AGap above every mark
    // read as words there that it would meet, from the top ATop it would have.
    float Attachments_TopClearOfWords(const TQvRange &ARange, float ATop, float AHeight, float AGap) const;

    // ---- lyric verses: every placed verse as (its first note, the verse), ascending, so
    // that the verses starting on a note are found without a pass over all verses.
    std::vector<std::pair<int32_t, int32_t>> FLyricVerseStarts;
    // Per basic index, set as lyrics register with their symbols: bit 1 when lyrics hang
    // on the symbol, bit 2 when one of them is a Western word, so that the layout's lyric
    // walks read a byte a symbol instead of each symbol's attachment groups.
    std::vector<uint8_t> FLyricNoteFlags;
    // The index the lyric underlines are drawn from, built with the lyric rows: the first
    // run of lyric symbols of the attach buffer and its lyrics as (note, attach index),
    // ascending, so that drawing a line's underlines reads the line's lyrics only.
    TQvRange FLyricUnderlineRun = TQvRange::Invalid();
    std::vector<std::pair<int32_t, int32_t>> FLyricUnderlineIndex;
    bool FLyricUnderlineIndexBuilt = false;
    void Lyric_BuildUnderlineIndex();
    void Lyric_MarkNote(int32_t ANote, bool bEnglish);
    // The note of the lyric at place APos of the verse's attach range.
    int32_t Lyric_NoteOfVersePos(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse, int32_t APos) const;
    // The first place of the verse's lyrics whose note is at or after ANote (the count
    // when none); a verse's lyric notes ascend.
    int32_t Lyric_FirstVersePosAtOrAfter(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse, int32_t ANote) const;

    // ---- hit testing (HitTest.cpp): the attach symbols whose anchor stands on each page,
    // ascending, made on the first hit test (the model is never edited in place), so that
    // a mouse move looks only at the symbols of its page.
    mutable std::vector<std::vector<int32_t>> FAttachIndexesOfPage;
    mutable bool FAttachIndexesOfPage_Built = false;
    const std::vector<int32_t> *AttachIndexesOfPage(int32_t APageIndex) const;

    // ---- drawing (Draw.cpp): per basic index the attach symbols anchored there, in attach
    // order, as offsets into one list, made on the first drawing, so that a line draws its
    // attach symbols without a pass over all of them.
    mutable std::vector<int32_t> FDrawAttachOffsets, FDrawAttachList;
    mutable int32_t FDrawAttachCount = -1;

    // ---- playback (Measures.cpp): PlaySymbolFacts, made on the first play build.
    mutable std::unique_ptr<TrecVyx4PlaySymbolFacts> FPlaySymbolFacts;
    // The attach symbols anchored in the range, in attach order.
    void Draw_AttachIndexesOfRange(const TQvRange &ARange, std::vector<int32_t> &AIndexes) const;
};
