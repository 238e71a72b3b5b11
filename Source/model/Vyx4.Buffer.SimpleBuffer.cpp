// The score model object: creation and destruction, and the build pipeline that the
// constructor runs. Every step records its profiling mark so that the profiler's report
// shows where a compile spends its time.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/KvArena.h"
#include "core/KvHeapTuning.h"
#include "core/MyUtils.FineTimer.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <stdexcept>

namespace {

// The profiling timer the compile reports to (the parsed document uses the same one).
constexpr int ProfileTimer = 0;

void Mark(const char *AText) { TQvFineTimer::Pause(ProfileTimer, QString::fromLatin1(AText)); }
void MarkEnter(const char *AText) { TQvFineTimer::Pause_Enter(ProfileTimer, QString::fromLatin1(AText)); }
void MarkExit(const char *AText) { TQvFineTimer::Pause_Exit(ProfileTimer, QString::fromLatin1(AText)); }

} // namespace

int32_t &NoteInputCount()
{
    static int32_t Count = 0;
    return Count;
}

// ---------------------------------------------------------------------------------
// Status record

void TrecVyx4SectionInfoItem::SetToDefault()
{
    BasicIndexRange.SetToInvalid();
    MeasureIndexRange.SetToInvalid();
    LineIndexRange.SetToInvalid();
    SystemMeasureIndexRange.SetToInvalid();
    SystemLineIndexRange.SetToInvalid();
    InitMeterAndKeyAndTempo_FromTitleBlock.SetToInvalid();
}

void TrecVyx4SimpleBufferInternalStatus::ClearAll()
{
    Clear_Selection();
    Clear_Highlight();
    Clear_ClipBoardData_Basic();       // shell area: internal clipboards
    Clear_ClipBoardData_Attachments();
    Clear_ClipBoardData_Page();
    WithinSymbolEditStatusInfo.SetToDefault();
}

// ---------------------------------------------------------------------------------
// Creation and destruction

TVyx4SimpleBuffer::TVyx4SimpleBuffer(TVyx4ABCBuffer *AABCBuffer, TNotifyEvent AEventHandler_RequestHMIDocOptions,
                                     TBuildStep APlaybackBuild, TVyx4BuildScope AScope)
    : FABCBuffer(AABCBuffer), FEventHandler_RequestHMIDocOptions(std::move(AEventHandler_RequestHMIDocOptions)),
      FPlaybackBuild(std::move(APlaybackBuild)), FScope(AScope)
{
    KvHeapTuning_KeepCompileBlocks();
    PlayOptions().SetToDefaultFromApplicationOptions();
    // The catalogue the planners and the rhythm-pattern menu read is this model's from now on.
    FDVGroupItems = std::make_unique<TVyx4DVGroupItems>(
        false, ApplicationOptions().General.KeyDefine.bUseOldToggleDVGroupOrder);
    DVGroupItems_Set(FDVGroupItems.get());
    BasicBufferIndexOfPlayingNote = -1;
    PlayingNoteDashNumber = 0;
    MarkEnter("Enter-SimBuf.Create");
    InternalStatus.Selection.SetToDefault();
    InternalStatus.Highlight.SetToDefault();
    try {
        if (!FABCBuffer)
            throw std::invalid_argument("TVyx4SimpleBuffer: no parsed document");
        const TKvArenaScope arena;
        ProcessABCBuffer();
    } catch (...) {
        // No destructor runs for an object whose constructor throws: the members free the
        // symbols and the catalogue, but the process-wide variable must not be left
        // pointing at the catalogue about to be freed.
        DVGroupItems_Release(FDVGroupItems.get());
        throw;
    }
    MarkExit("Exit-SimBuf.Create");
}

TVyx4SimpleBuffer::~TVyx4SimpleBuffer()
{
    DVGroupItems_Release(FDVGroupItems.get());
    FDVGroupItems.reset();
    MarkEnter("Enter-SimBuf.Destroy");
    TitleBlockPathes.clear();
    Basic_Clear();
    Mark("SimBuf.Basic_Clear");
    Attach_Clear();
    Mark("SimBuf.Attach_Clear");
    PageBuffer_Clear();
    Mark("SimBuf.Page_Clear");
    MarkExit("Exit-SimBuf.Destroy");
}

// ---------------------------------------------------------------------------------
// The build pipeline

void TVyx4SimpleBuffer::ProcessABCBuffer()
{
    MarkEnter("Enter-SimBuf.Process");
    // What a song-only build leaves out is decided once, before the first step that
    // leaves anything out (the title block): every step reads the same answer.
    FLeaveOutDecorationOutlines = FScope == TVyx4BuildScope::Song && !SongReadsPageLayout();
    ProcessABCBuffer_SectionFonts();            // 1
    Mark("SimBuf.Process-SectionsFonts");
    ProcessABCBuffer_SectionOptions();          // 2
    Mark("SimBuf.Process-SectionsOptions");
    ProcessABCBuffer_SectionTitle();            // 3
    Mark("SimBuf.Process-SectionTitle");
    ProcessABCBuffer_SectionVoice();            // 4
    Mark("SimBuf.Process-SectionsVoice");
    ProcessABCBuffer_SectionLyrics();           // 5
    Mark("SimBuf.Process-SectionsLyric");
    ProcessABCBuffer_SectionAttachments();      // 6
    Mark("SimBuf.Process-SectionsAttachments");
    ProcessABCBuffer_SectionPage();             // 7
    Mark("SimBuf.Process-SectionsPage");
    LocateAllSymbols();                         // 8
    Mark("SimBuf.Process-LocateAllSymbols");
    Process_HideSymbol();                       // 9
    SectionInfo_Update_LineIndexRange();        // 10
    SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock(); // 11
    Update_PageTitleBlockInfoArray_WithAttachPos(); // 12
    Process_System();                           // 13
    SectionInfo_Update_SystemRange();           // 14
    MeasureInfo_UpdateFinalMeter_AllSong();     // 15
    Basic_ModifyTupletDVWhenMeterFenMuIs8();    // 16
    Process_System_ModifyAtFullBeat();          // 17
    CalcInfo_UpdateDVPosWithinSong_AllSong();   // 18
    if (FPlaybackBuild) {                       // 19, 20: the layer above's playback build
        FPlaybackBuild(*this);
        FBuildStatus.bChangeEvents = true;
        FBuildStatus.bMidiNotes = true;
    }
    Process_HighlightedMode();                  // 21
    Mark("SimBuf.Process-Other");
    // The rules' findings are for the health check and the drawing: neither the song nor
    // the play build reads them (they come after it), so a build that leaves the pages'
    // outlines out leaves them out too and reports them as not built.
    if (!FLeaveOutDecorationOutlines)
        RulesCheck(true);                       // 22
    Mark("SimBuf.Process-RulesCheck");
    WithinSymbolEdit_UpdataSymbolStatus(InternalStatus.WithinSymbolEditStatusInfo.Enabled()); // 23
    Mark("SimBuf.Process-Other");               // 24
    // The attach list grew by doubling while its kinds were added one section after the
    // other; the model keeps it as long as the score stays, so the unused tail goes.
    AttachBuffer.shrink_to_fit();
    MarkExit("Exit-SimBuf.Process");
}

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionFonts() { FABCBuffer->UpdateFonts(); }

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionOptions()
{
    DocOptions().SetToDefault();
    FABCBuffer->UpdateOptions();
    // The owner may adjust the options before the note styles are computed from them.
    if (FEventHandler_RequestHMIDocOptions)
        FEventHandler_RequestHMIDocOptions(this);
    PureNoteStyle_SetupAll();
}

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionTitle() { CreateTitleBlock(); }

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionVoice()
{
    MarkEnter("Enter-SimBuf.ProcesSectionVoice");
    CreateAndAddBasicSymbols();
    Mark("Enter-SimBuf.CreateAndAddBasicSymbols");
    if (Basic_IsEmpty()) {
        // Nothing to derive: no arcs, durations, measures or songs. The section's exit is
        // still recorded, so that the profiler's nesting stays balanced.
        MarkExit("Exit-SimBuf.ProcesSectionVoice");
        return;
    }
    GetArcInfoArray();
    GetCalcInfo_Arc();
    Basic_UpdateDV();
    GetMeasureInfoArray();
    CreateArticulationsFromNoteABCAttachmentsInfo();
    SectionInfo_Update_BasicAndMeasureIndexRange();
    GetAccompMarkerRangeArray();
    MarkExit("Exit-SimBuf.ProcesSectionVoice");
}

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionAttachments() { Attachments_CreateAll(); }

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionPage() { PageBuffer_CreateAll(); }

void TVyx4SimpleBuffer::Process_HideSymbol()
{
    // A hidden basic symbol takes its articulations and arcs with it; its lyrics and
    // attachments keep their own hide levels.
    for (const TVyx4SymbolPtr &p : BasicBuffer) {
        if (!p->Hided())
            continue;
        const TrecVyx4CalcInfo_AttachmentsInfo &info = p->CalcInfo.AttachmentsInfo();
        for (const TVyx4AttachIndexArray *list : {&info.Articulations.AttachIndexArray, &info.Arcs.AttachIndexArray})
            for (int32_t i : *list)
                if (TVyx4Symbol *s = Attach_GetSymbol(i))
                    s->SetHideLevel(shlAll);
    }
}

void TVyx4SimpleBuffer::Process_System()
{
    System_GetLineRangeArray();
    System_GetLineInfoArray();
    System_GetMeasureInfoArray_Meter();
    FBuildStatus.bSystemLines = true;
}

void TVyx4SimpleBuffer::Process_System_ModifyAtFullBeat()
{
    // Only multi-part scores: their measures take the final meters of the first part, so
    // the full-beat marks of the lines that hold a meter are computed again with them.
    bool anyMultiParts = false;
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray)
        anyMultiParts = anyMultiParts || s.IsMultiParts();
    if (!anyMultiParts)
        return;
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray) {
        if (!s.IsMultiParts() || !s.LineIndexRange.IsValid())
            continue;
        for (int32_t line = s.LineIndexRange.StartIndex; line <= s.LineIndexRange.GetEndIndex(); ++line) {
            if (line < 0 || line >= GetLinesCount())
                continue;
            const TQvRange r = LineInfoArray[size_t(line)].BasicIndexRange;
            if (!Basic_CheckIndex(r))
                continue;
            bool withMeter = false;
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex() && !withMeter; ++i)
                withMeter = Basic_IsMeter(i);
            if (!withMeter)
                continue;
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
                const int32_t m = GetMeasureIndexFromBasicIndex(i);
                if (m < 0)
                    continue;
                const TrecVyx4Meter &meter = MeasureInfoArray[size_t(m)].Meter_Final;
                TrecVyx4CalcInfo_DV &dv = BasicBuffer[size_t(i)]->CalcInfo.DV;
                dv.bAtFullBeat_Before = IsAtFullBeatPos(meter, dv.DVSumWithinMeasure_Before);
                dv.bAtFullBeat_After = IsAtFullBeatPos(meter, dv.DVSumWithinMeasure_After);
            }
        }
    }
}
