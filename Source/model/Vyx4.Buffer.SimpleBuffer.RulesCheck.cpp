// The notation rules check: wrong measure durations, misplaced or overlapping lyrics,
// badly used barlines and slurs, leaps beyond an octave, unaligned parts and voltas,
// symbols outside the page layout, unmatched accompaniment markers and more. Each rule
// refills one result field; the health checkup scores them.
//
// The online rules run at the end of every build, so each of them reads every symbol at
// most a few times: no rule compares a symbol with all others.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.Common.Geometry.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.TitleBlock.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Halves to even, as the check's scores are computed (in float).
int32_t RulesRound(float AValue) { return int32_t(std::nearbyint(AValue)); }

// The voltas written in the voice register in a symbol's FangZis group, attached ones in
// its Attachments group: the line's voltas are in either.
bool RulesIsVolta(const TVyx4Symbol *ASymbol) { return ASymbol && (ASymbol->IsFangZi() || ASymbol->IsAttachFangZi()); }

} // namespace

// ---------------------------------------------------------------------------------
// Scores and descriptions of the finding records

int32_t TrecVyx4RulesCheckItem_Brace::GetScore() const { return Cause == 0 ? RulesRound(Extra) : 10; }

// Shared form of the finding texts: cause, place and score. The place is one-based, so attach
// index 0 shows as (1).
QString TrecVyx4RulesCheckItem_Brace::GetDescription() const
{
    QString s;
    if (Cause == 0)
        s = QStringLiteral("连谱号位置长短不佳");
    else if (Cause == 1)
        s = QStringLiteral("不规范的连谱号");
    return QStringLiteral("%1. (%2) +%3").arg(s).arg(SymbolIndex + 1).arg(GetScore());
}

// One point per full 5 mm, cut off and not rounded. The check reports from 15 mm on, so a finding
// scores at least 3, and 19.9 mm still scores 3.
int32_t TrecVyx4RulesCheckItem_TooFar::GetScore() const { return int32_t(Extra / 5.0f); }

// For a leap, Extra already is the excess over an octave: a leap of 15 semitones scores 3. A rest
// with right lines has Extra 0 and scores a flat 10.
int32_t TrecVyx4RulesCheckItem_Note::GetScore() const { return Cause == 0 ? Extra : 10; }

QString TrecVyx4RulesCheckItem_Note::GetDescription() const
{
    QString s;
    if (Cause == 0)
        s = QStringLiteral("警告: 音程大跳超过8度");
    else if (Cause == 1)
        s = QStringLiteral("休止符不能带有增时线");
    return QStringLiteral("%1. (%2) +%3").arg(s).arg(SymbolIndex + 1).arg(GetScore());
}

// Cause is a bit mask here, so the points add up: cause 3 gives 20 + 10 = 30 and cause 7 gives 31.
int32_t TrecVyx4RulesCheckItem_Line::GetScore() const
{
    return ((Cause & 1) ? 20 : 0) + ((Cause & 2) ? 10 : 0) + ((Cause & 4) ? 1 : 0);
}

QString TrecVyx4RulesCheckItem_Line::GetDescription() const
{
    // Indexed by the cause mask itself, so the order must follow the bits: entry 5 is 1 + 4, no
    // closing barline and a locked symbol.
    static const char16_t *const Texts[] = {u"",
                                            u"行末无小节线",
                                            u"行末未对齐边界",
                                            u"行末未对齐且无小节线",
                                            u"警告：存在锁定的符号",
                                            u"行末无小节线且有锁定符号",
                                            u"行末未对齐且有锁定符号",
                                            u"行末未对齐/无小节线/有锁定"};
    // The range test guards the table read; a cause outside the three bits gives an empty text.
    const QString s = Cause >= 0 && Cause <= 7 ? QString::fromUtf16(Texts[Cause]) : QString();
    return QStringLiteral("%1. (%2) +%3").arg(s).arg(LineIndex + 1).arg(GetScore());
}

// One point per full tenth of a millimetre, cut off, on top of a base of 5: a spread of 0.45 mm
// gives 4 + 5 = 9.
int32_t TrecVyx4RulesCheckItem_FangZi::GetScore() const { return int32_t(Extra / 0.1f) + 5; }

// The check only reports an overhang above 0.5 mm, which rounds to at least 1, so no finding
// scores zero.
int32_t TrecVyx4RulesCheckItem_OutOfPageLayout::GetScore() const { return RulesRound(Extra); }

// ---------------------------------------------------------------------------------
// The runs

void TVyx4SimpleBuffer::RulesCheck(bool bForOnlineCheck)
{
    // These four form the online run; the full run does them first as well.
    RulesCheck_TitleBlock();
    RulesCheck_Measure_DVSum();
    RulesCheck_Lyric_VerseLocate();
    RulesCheck_Lyric_Overlap();
    // Set ahead of the early return, so the flag is on after an online run too and does not tell
    // that the full rules have run.
    FBuildStatus.bRulesCheck = true;
    // An online run leaves the result fields of the full rules untouched: they keep what the last
    // full run put there.
    if (bForOnlineCheck)
        return;
    RulesCheck_Lyric_VerseTooSmall();
    RulesCheck_OutOfPageLayout();
    RulesCheck_Barline();
    RulesCheck_Arc();
    RulesCheck_Brace();
    RulesCheck_Note();
    RulesCheck_SystemAlign();
    RulesCheck_Line();
    RulesCheck_AttachSymbolFullOverlay();
    RulesCheck_MeterChange();
    RulesCheck_TooFar();
    RulesCheck_FangZi();
    RulesCheck_AccompMarker();
    RulesCheck_PitchAccidental();
}

bool TVyx4SimpleBuffer::RulesCheck_Full(QString &sResult)
{
    // The full run has to come first, since the checkup below counts what the result fields hold
    // at that moment.
    RulesCheck(false);
    int32_t count = 0;
    int32_t scores = 0;
    QString grade;
    HealthCheckup_GetAllItemsCountAndScores(count, scores, grade);
    sResult = QStringLiteral("问题数量: %1; 疾病指数: %2; %3").arg(count).arg(scores).arg(grade);
    // Only the score decides, not the number of findings: 49 passes and 50 does not.
    return scores < 50;
}

// ---------------------------------------------------------------------------------
// Online rules

void TVyx4SimpleBuffer::RulesCheck_TitleBlock()
{
    // Cleared before the early return, so a score without a title block ends with all three flags
    // off.
    RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
    RulesCheckResult_Error_TitleBlock_Tempo = false;
    if (!bWithTitleBlock || !FABCBuffer)
        return;
    const TrecVyx4SectionTitleBuffer &title = FABCBuffer->Section_Title.Buffer;
    // If the bounds array has no slot for the title, an empty rectangle stands in. Its width of 0
    // is below the limit, so the name's own check alone decides then.
    const TGPRectF nameBounds =
        size_t(tbitTitle) < TitleItemsBoundsArray.size() ? TitleItemsBoundsArray[tbitTitle] : TGPRectF();
    // Both must hold: the name fails its check and takes up less than a quarter of the layout
    // width. With a layout 180 mm wide, a failing name of 50 mm is not reported, one of 40 mm is.
    RulesCheckResult_Error_TitleBlock_SongNameScatterAlign =
        !title.CheckForSongNameScatterAlign() && nameBounds.Width < 0.25f * DocOptions().Param_Paper.GetLayoutWidth();
    RulesCheckResult_Error_TitleBlock_KeyAndMeters = !title.CheckForKeyAndMeters();
    RulesCheckResult_Error_TitleBlock_Tempo = !title.CheckForTempo();
}

void TVyx4SimpleBuffer::RulesCheck_Measure_DVSum()
{
    RulesCheckResult_ErrorArray_MeasureDVSum.clear();
    for (size_t m = 0; m < MeasureInfoArray.size(); ++m) {
        TrecVyx4MeasureInfoItem &item = MeasureInfoArray[m];
        // The fresh error type is stored in the measure as well, so this rule updates
        // MeasureInfoArray besides its own list.
        item.ErrorType = item.GetErrorType();
        if (item.ErrorType != detFine)
            RulesCheckResult_ErrorArray_MeasureDVSum.push_back(int32_t(m));
    }
}

// Follows a verse syllable by syllable and asks FindNextLyricPos where each should hang, given the
// note of the one before. It appends attach indexes and never clears AArray, so one list can
// collect all verses.
void TVyx4SimpleBuffer::_RulesCheck_Lyric_VerseLocate(int32_t AVerseIndex, std::vector<int32_t> &AArray) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    // Verses that do not include the first verse are left out of this rule.
    if (!Lyric_CheckVerseInfo(verse) || !verse->VersePrefix.Value.VertInfo.IncludeFirstVerse())
        return;
    const TQvRange r = verse->AttachIndexRange;
    if (!r.IsNonEmpty() || !Attach_CheckIndex(r.StartIndex) || !Attach_CheckIndex(r.GetEndIndex()))
        return;
    // The first syllable has none before it to be measured from, so it only sets the starting
    // point; a verse of one syllable gives no findings.
    int32_t prevNote = Attach_GetBasicIndex(r.StartIndex);
    for (int32_t a = r.StartIndex + 1; a <= r.GetEndIndex(); ++a) {
        const int32_t note = Attach_GetBasicIndex(a);
        int32_t skipped = 0;
        const int32_t expected = FindNextLyricPos(prevNote, true, skipped);
        // A negative result means no next position was found, which leaves nothing to compare with
        // and is not reported.
        if (expected >= 0 && note != expected)
            AArray.push_back(a);
        // Go on from where the syllable really is, not from where it was expected, so one slip is
        // reported once. If 12 is expected after 10 and 16 after 14, syllables on 10, 14 and 16
        // report only the one on 14.
        prevNote = note;
    }
}

void TVyx4SimpleBuffer::RulesCheck_Lyric_VerseLocate()
{
    // Cleared here once, because the helper only appends.
    RulesCheckResult_ErrorArray_LyricLocate.clear();
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        _RulesCheck_Lyric_VerseLocate(v, RulesCheckResult_ErrorArray_LyricLocate);
}

// RulesCheck_Lyric_Overlap lives with the lyric overlap query in Lyrics.cpp.


// ---------------------------------------------------------------------------------
// Full rules

void TVyx4SimpleBuffer::RulesCheck_Lyric_VerseTooSmall()
{
    RulesCheckResult_Error_Lyric_VerseSize = TrecVyx4RulesCheckItem_LyricVerseSize();
    RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    // A score of several parts keeps the reset values: no counts and a score of 0.
    if (IsMultiParts())
        return;
    TrecVyx4RulesCheckItem_LyricVerseSize &size = RulesCheckResult_Error_Lyric_VerseSize;
    Lyric_GetInfo(size.VerseCount, size.LyricCount);
    // Leaves the counts filled in but the score at 0, and keeps the division below from a verse
    // count of zero.
    if (size.VerseCount < 2)
        return;
    // Average syllables per verse: 24 in 4 verses makes 6, which scores 200 - 60 = 140. From an
    // average of 20 on the score is 0.
    const int32_t perVerse = RulesRound(float(size.LyricCount) / float(size.VerseCount));
    RulesCheckResult_Error_Lyric_VerseSizeSocre = std::max(0, 200 - 10 * perVerse);
}

void TVyx4SimpleBuffer::RulesCheck_OutOfPageLayout()
{
    RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.clear();
    RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.clear();
    const TGPRectF layout = DocOptions().Param_Paper.GetLayoutRect();
    // Writes the overhang to AExtra in any case; the result only says whether it passes the
    // tolerance of 0.5 mm.
    const auto overhang = [&layout](TVyx4Symbol *ASymbol, float &AExtra) {
        AExtra = GPRect_MaxInset(ASymbol->BoundsWithPos(), layout);
        return AExtra > 0.5f;
    };
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        TVyx4Symbol *s = Attach_GetSymbol(a);
        float extra = 0.0f;
        // Lyrics and arcs are exempt, and so are symbols on no page. The overhang test stands
        // last, so bounds are only taken for symbols that passed the others.
        if (s && !s->IsLyric() && !s->IsArc() && Attach_GetPageIndex(a) >= 0 && overhang(s, extra))
            RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.push_back({a, extra});
    }
    for (int32_t p = 0; p < PageBuffer_GetCount(); ++p) {
        TVyx4Symbol *s = PageBuffer_GetSymbol(p);
        float extra = 0.0f;
        if (s && Page_CheckIndex(PageBuffer_GetPageIndex(p)) && overhang(s, extra))
            RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.push_back({p, extra});
    }
}

void TVyx4SimpleBuffer::RulesCheck_Barline()
{
    RulesCheckResult_ErrorArray_Barline.clear();
    for (int32_t line = 0; line < GetLinesCount(); ++line) {
        // The Return is left out of the range, so a barline standing just before it counts as the
        // last symbol of its line.
        const TQvRange r = Line_GetBasicIndexRange_NoReturn(line);
        if (!Basic_CheckIndex(r))
            continue;
        const int32_t last = r.GetEndIndex();
        for (int32_t i = r.StartIndex; i <= last; ++i) {
            const auto *bar = Symbol_As<TVyx4SymbolBarline>(Basic_GetSymbol(i));
            if (!bar)
                continue;
            // The tests exclude each other, so a barline gets one finding at most, the first that
            // fits. Three barlines in a row give two findings of cause 1, on the first and the
            // second. The last symbol of a line is never tested for its width.
            if (bar->SymbolRec.BarlineStyle == blsRepeatStart && i == last)
                RulesCheckResult_ErrorArray_Barline.push_back({i, 0});
            else if (i < last && Basic_IsBarline(i + 1))
                RulesCheckResult_ErrorArray_Barline.push_back({i, 1});
            else if (i < last && bar->AWCoef() < 0.1f)
                RulesCheckResult_ErrorArray_Barline.push_back({i, 2});
        }
    }
}

// Tests each slur, leaving out ties and tuplets, for two things: cause 0, neighbouring notes of
// equal pitch under it that no arc of their own joins; cause 1, another arc starting on its last
// note. Cause 0 wins, so a slur leads to one finding at most.
void TVyx4SimpleBuffer::RulesCheck_Arc()
{
    RulesCheckResult_ErrorArray_Arc.clear();
    std::vector<int32_t> arcs;
    // Tells whether some arc runs exactly from one note to the other. It fills the list arcs,
    // which the query further down uses too, so the list's content must not be relied on across a
    // call.
    const auto joined = [&](int32_t AFrom, int32_t ATo) {
        ArcInfoArray_GetArcArray_StartsFrom(AFrom, arcs);
        return std::any_of(arcs.begin(), arcs.end(),
                           [&](int32_t k) { return ArcInfoArray[size_t(k)].BasicIndexRange.GetEndIndex() == ATo; });
    };
    for (const TrecVyx4ArcInfoItem &slur : ArcInfoArray) {
        if (slur.bTie || slur.WithTuplet() || !Basic_CheckIndex(slur.BasicIndexRange))
            continue;
        const int32_t end = slur.BasicIndexRange.GetEndIndex();
        bool found = false;
        // Compares neighbouring notes pair by pair up to the slur's end and stops at the first
        // hit: a slur over notes 4, 6 and 10 tests 4 with 6, then 6 with 10.
        for (int32_t n = Basic_FindNextNote(slur.BasicIndexRange.StartIndex); n >= 0 && n < end && !found;
             n = Basic_FindNextNote(n + 1)) {
            const int32_t next = Basic_FindNextNote(n + 1);
            if (next < 0 || next > end)
                break;
            // The search for an arc comes last, so it only runs for pairs that already have the
            // same pitch.
            found = !Basic_IsNote_Rest(n) && Basic_PitchesIsSame(n, next) && !joined(n, next);
        }
        if (found) {
            RulesCheckResult_ErrorArray_Arc.push_back({slur.GetAttachIndex(), 0});
            continue;
        }
        // A slur that another arc continues from its last note.
        ArcInfoArray_GetArcArray_StartsFrom(end, arcs);
        for (int32_t k : arcs) {
            const TrecVyx4ArcInfoItem &other = ArcInfoArray[size_t(k)];
            // A tuplet bracket starting on the note does not continue the slur, but a tie does
            // count.
            if (!other.WithTuplet()) {
                // The finding names the arc that follows, not the slur under test, unlike cause 0
                // above.
                RulesCheckResult_ErrorArray_Arc.push_back({other.GetAttachIndex(), 1});
                break;
            }
        }
    }
}

// Runs two separate passes: braces of system lines against their automatic place, then every
// attached extend sign that is a square bracket.
void TVyx4SimpleBuffer::RulesCheck_Brace()
{
    RulesCheckResult_ErrorArray_Brace.clear();
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray) {
        if (s.AttachIndex_Brace < 0)
            continue;
        TrecVyx4BracePosInfo now;
        TrecVyx4BracePosInfo autoPos;
        if (!GetBracePosInfo_FromBrace(s.AttachIndex_Brace, now, autoPos))
            continue;
        // The largest of three shifts counts: the top, the bottom, and the lower end of the plain
        // line above the bracket. A top moved from 19 to 20 while that line shrinks from 5 to 4
        // shifts the first by 1 and the third by 0.
        const float extra =
            std::max({std::fabs(now.Top - autoPos.Top), std::fabs(now.Bottom - autoPos.Bottom),
                      std::fabs((now.Top + now.ExtraLineLength) - (autoPos.Top + autoPos.ExtraLineLength))});
        // Tested on the rounded value the score is made from, so a reported shift scores at least
        // 1: 0.5 mm rounds to 0 and is let through, 0.6 mm is reported.
        if (RulesRound(extra) > 0)
            RulesCheckResult_ErrorArray_Brace.push_back({s.AttachIndex_Brace, extra, 0});
    }
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const auto *e = Symbol_As<TVyx4SymbolAttachExtend>(Attach_GetSymbol(a));
        if (e && e->IsBrace_ZhiKuoHao())
            RulesCheckResult_ErrorArray_Brace.push_back({a, 0.0f, 1});
    }
}

void TVyx4SimpleBuffer::RulesCheck_Note()
{
    RulesCheckResult_ErrorArray_Note.clear();
    // Gives the note only if it has one clear pitch to measure from, else null. A note it returns
    // has a first MIDI value, so the code below can read MidiNotes[0] without testing again.
    const auto plainNote = [this](int32_t AIndex) -> const TVyx4SymbolNote * {
        const auto *n = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(AIndex));
        return n && !n->IsDrum() && !n->IsRest() && !n->IsChord() && !n->CalcInfo.MidiNotes.empty() &&
                       n->CalcInfo.MidiNotes[0] < 128
                   ? n
                   : nullptr;
    };
    for (int32_t line = 0; line < GetLinesCount(); ++line) {
        if (Line_IsEmpty(line))
            continue;
        const TQvRange r = Line_GetBasicIndexRange(line);
        if (!Basic_CheckIndex(r))
            continue;
        for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
            const auto *n = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(i));
            if (!n)
                continue;
            // Must come before the plainNote test, which turns rests away.
            if (n->IsRest() && n->WithRightline())
                RulesCheckResult_ErrorArray_Note.push_back({i, 0, 1});
            if (!plainNote(i))
                continue;
            // Looks at the very next note of the line only. If that is a rest, a chord or a drum
            // note, no leap is measured, and none is measured across a line end.
            const int32_t next = Basic_FindNextNote_AtSameLine(i + 1);
            const TVyx4SymbolNote *m = next >= 0 ? plainNote(next) : nullptr;
            if (!m)
                continue;
            const int32_t g = std::abs(int32_t(m->CalcInfo.MidiNotes[0]) - int32_t(n->CalcInfo.MidiNotes[0]));
            // An exact octave passes. From 60 to 75 is 15 semitones, reported on the first note
            // with Extra 3.
            if (g > 12)
                RulesCheckResult_ErrorArray_Note.push_back({i, g - 12, 0});
        }
    }
}

// Compares the X of the notes that start at one beat, one note from each given measure. It returns
// false only if two of them stand apart, so a beat with a single note, or none, counts as aligned.
bool TVyx4SimpleBuffer::_RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(
    const std::vector<int32_t> &AMeasureArray, float ABeatPos) const
{
    bool haveX = false;
    float x = 0.0f;
    for (int32_t m : AMeasureArray) {
        // A measure or range that does not exist ends the comparison, and what was compared up to
        // there counts as aligned.
        if (!Measure_CheckIndex(m))
            break;
        const TQvRange r = MeasureInfoArray[size_t(m)].BasicIndexRange;
        if (!Basic_CheckIndex(r))
            break;
        int32_t note = -1;
        // Takes the first note whose start lies within 0.01 of the beat, since starts are sums of
        // floats and need not match exactly.
        for (int32_t i = r.StartIndex; i <= r.GetEndIndex() && note < 0; ++i)
            if (Basic_IsNote(i) &&
                std::fabs(BasicBuffer[size_t(i)]->CalcInfo.DV.DVSumWithinMeasure_Before - ABeatPos) <= 0.01f)
                note = i;
        // A part with nothing starting on this beat sets no condition.
        if (note < 0)
            continue;
        const float nx = BasicBuffer[size_t(note)]->Pos().X;
        if (!haveX) {
            haveX = true;
            // Each later note is held against this first X, not against its neighbour, so small
            // shifts cannot add up: 10.0, 10.15 and 10.3 fail at the third.
            x = nx;
        } else if (std::fabs(nx - x) > 0.2f) {
            return false;
        }
    }
    return true;
}

bool TVyx4SimpleBuffer::_RulesCheck_SystemAlign_FromMeasureArrayOfSystem(
    const std::vector<int32_t> &AMeasureArray) const
{
    if (AMeasureArray.empty() || !Measure_CheckIndex(AMeasureArray[0]))
        return true;
    // The first measure sets the length to test for all of them; a length of 0 leaves nothing to
    // compare.
    const float sum = MeasureInfoArray[size_t(AMeasureArray[0])].DVSum;
    if (sum == 0.0f)
        return true;
    // Steps in half quarters: a length of 3 tests 0, 0.5, 1, 1.5, 2 and 2.5. The margin of 0.01
    // keeps a slightly long sum from adding a step at the closing barline. Starts between these
    // steps are not compared.
    for (float b = 0.0f; sum - b > 0.01f; b += 0.5f)
        if (!_RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(AMeasureArray, b))
            return false;
    return true;
}

void TVyx4SimpleBuffer::RulesCheck_SystemAlign()
{
    RulesCheckResult_ErrorArray_SystemAlign.clear();
    for (int32_t s = 0; s < System_GetSystemLineCount(); ++s) {
        const TrecVyx4SystemLineInfoItem &item = SystemLineInfoArray[size_t(s)];
        if (!item.IsMultiParts())
            continue;
        for (int32_t k = 0; k < item.MinMeasureCount_Line; ++k)
            if (!_RulesCheck_SystemAlign_FromMeasureArrayOfSystem(System_GetMeasureArray(s, k))) {
                // The first unaligned measure settles the system line: it gets one finding with a
                // fixed Extra of 10, however many measures are off.
                RulesCheckResult_ErrorArray_SystemAlign.push_back({s, 10.0f, 0});
                break;
            }
    }
}

void TVyx4SimpleBuffer::RulesCheck_Line()
{
    RulesCheckResult_ErrorArray_Line.clear();
    for (int32_t line = 0; line < GetLinesCount(); ++line) {
        // Lines without a note are not judged, so a line of text needs no closing barline.
        if (Line_IsEmpty(line) || !Line_HasNote(line))
            continue;
        TrecVyx4LineAuxInfo info;
        if (!Line_GetAuxInfo(line, info))
            continue;
        // Adds up the bits that the score and the description read. A last barline that is not
        // justified counts like an unjustified line, and locked widths only count for a line that
        // is not of several parts.
        const int32_t cause = (info.bNoBarline ? 1 : 0) + (!info.bJustify || info.bLastBarlineNoJustify ? 2 : 0) +
                              (info.bWithAWLockedSymbol && !info.bIsMultiParts ? 4 : 0);
        if (cause != 0)
            RulesCheckResult_ErrorArray_Line.push_back({line, 0.0f, cause});
    }
}

void TVyx4SimpleBuffer::RulesCheck_AttachSymbolFullOverlay()
{
    RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.clear();
    std::vector<int32_t> attach;
    std::vector<TGPRectF> bounds;
    // Only symbols hanging on the same basic symbol are compared, which keeps the pair loops
    // short. Two equal rectangles on different anchors are not found.
    for (int32_t b = 0; b < Basic_GetCount(); ++b) {
        GetAttachIndexArray(b, attach);
        if (attach.size() < 2)
            continue;
        attach.erase(std::remove_if(attach.begin(), attach.end(), [this](int32_t a) { return Attach_IsLyric(a); }),
                     attach.end());
        // Built after the lyrics are removed, so that bounds[i] belongs to attach[i].
        bounds.clear();
        for (int32_t a : attach)
            bounds.push_back(AttachBuffer[size_t(a)]->BoundsWithPos());
        // Each pair is tested once, the lower position first. Three symbols on one spot give three
        // findings.
        for (size_t i = 0; i < attach.size(); ++i)
            for (size_t j = i + 1; j < attach.size(); ++j)
                if (GPRect_SameRect(bounds[i], bounds[j], 0.1f))
                    RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.push_back({attach[i], attach[j]});
    }
}

// Meter changes have their finding kind and list, but no rule decides yet what a bad one
// is: the list stays empty.
void TVyx4SimpleBuffer::RulesCheck_MeterChange() { RulesCheckResult_ErrorArray_MeterChange.clear(); }

// Tests one attached symbol as if it were moved by OffsetCoef_Delta, counted in its digit sizes.
// The symbol itself stays where it is, so a move can be tried before it is made.
bool TVyx4SimpleBuffer::RulesCheck_TooFar_SingleSymbol(int32_t AAttachIndex, const TGPPointF &OffsetCoef_Delta,
                                                       TrecVyx4RulesCheckItem_TooFar &AItem) const
{
    // Reset first: when the result is false, the item holds its default values with index -1.
    AItem = TrecVyx4RulesCheckItem_TooFar();
    TVyx4Symbol *s = Attach_GetSymbol(AAttachIndex);
    const TVyx4Symbol *anchor = Attach_GetBasicSymbol(AAttachIndex);
    if (!s || !anchor || s->IsLyric())
        return false;
    TGPRectF r = s->BoundsWithPos();
    const TGPSizeF digit = s->DigitSize();
    // Digit sizes to page units: with a digit 2 mm wide, a delta of 1.5 moves the tested rectangle
    // 3 mm.
    r.X += OffsetCoef_Delta.X * digit.Width;
    r.Y += OffsetCoef_Delta.Y * digit.Height;
    const float d = GPRect_DistanceToPt(r, anchor->Pos());
    // Exactly 15 mm is already too far.
    if (d < 15.0f)
        return false;
    AItem.SymbolIndex = AAttachIndex;
    AItem.Extra = d;
    return true;
}

void TVyx4SimpleBuffer::RulesCheck_TooFar()
{
    RulesCheckResult_ErrorArray_TooFar.clear();
    TrecVyx4RulesCheckItem_TooFar item;
    // With a delta of zero each symbol is tested where it stands.
    for (int32_t a = 0; a < Attach_GetCount(); ++a)
        if (RulesCheck_TooFar_SingleSymbol(a, TGPPointF(0.0f, 0.0f), item))
            RulesCheckResult_ErrorArray_TooFar.push_back(item);
}

// Finds lines whose voltas do not stand at one height, from the highest and lowest top edge among
// them.
void TVyx4SimpleBuffer::RulesCheck_FangZi()
{
    RulesCheckResult_ErrorArray_FangZi.clear();
    for (int32_t line = 0; line < GetLinesCount(); ++line) {
        const TQvRange r = Line_GetBasicIndexRange(line);
        if (!Basic_CheckIndex(r))
            continue;
        int32_t count = 0;
        float top = 0.0f;
        float bottom = 0.0f;
        for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
            const TrecVyx4CalcInfo_AttachmentsInfo &info = BasicBuffer[size_t(i)]->CalcInfo.AttachmentsInfo();
            // Both groups feed the same minimum and maximum, so a volta of one kind is compared
            // with those of the other.
            for (const TVyx4AttachIndexArray *group :
                 {&info.Attachments.AttachIndexArray, &info.FangZis.AttachIndexArray})
                for (int32_t a : *group) {
                    TVyx4Symbol *s = Attach_GetSymbol(a);
                    if (!RulesIsVolta(s))
                        continue;
                    const float y = s->BoundsWithPos().Y;
                    // The first volta sets both values. Starting from the initial 0 would make the
                    // page's top edge take part in the spread.
                    top = count == 0 ? y : std::min(top, y);
                    bottom = count == 0 ? y : std::max(bottom, y);
                    ++count;
                }
        }
        // Takes at least two voltas. Tops at 42.0, 42.2 and 42.5 spread by 0.5 and are reported
        // once for the line.
        if (count >= 2 && bottom - top > 0.3f)
            RulesCheckResult_ErrorArray_FangZi.push_back({line, bottom - top, 0});
    }
}

void TVyx4SimpleBuffer::RulesCheck_AccompMarker()
{
    RulesCheckResult_ErrorArray_AccompMarker.clear();
    // How many matched ranges cover each index, by a running sum over the range ends.
    std::vector<int32_t> cover(size_t(Basic_GetCount()) + 1, 0);
    for (const TQvRange &r : AccompMarkerRangeArray) {
        if (!Basic_CheckIndex(r))
            continue;
        ++cover[size_t(r.StartIndex)];
        // The count drops one past the end, so the end itself is still covered; the list's extra
        // element takes this for a range ending at the last symbol. A range 3 to 5 adds 1 at 3 and
        // takes 1 off at 6.
        --cover[size_t(r.GetEndIndex()) + 1];
    }
    int32_t depth = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        depth += cover[size_t(i)];
        // Depth stays above 0 as long as one range is open, also where ranges overlap. A marker
        // met at depth 0 belongs to no matched range.
        if (depth <= 0 && Basic_IsAccompMarker(i))
            RulesCheckResult_ErrorArray_AccompMarker.push_back({i});
    }
}

void TVyx4SimpleBuffer::RulesCheck_PitchAccidental()
{
    RulesCheckResult_ErrorArray_PitchAccidental.clear();
    for (int32_t i : NoteIndexes()) {
        const auto *n = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(i));
        // One finding per note, however many pitches of a chord match.
        if (n && Pitches_IncludeSharp3(n->GetPitches()))
            RulesCheckResult_ErrorArray_PitchAccidental.push_back({i});
    }
}

// ---------------------------------------------------------------------------------
// Finding places

namespace {

// Common end of the place finders: copies the rectangle out and reports whether it can be shown.
// On false ARect is set to invalid, so no half-filled rectangle reaches the caller.
bool RulesRectResult(const TrecVyx4RectAtPage &AFrom, TrecVyx4RectAtPage &ARect)
{
    ARect = AFrom;
    if (!ARect.IsValid()) {
        ARect.SetToInvalid();
        return false;
    }
    return true;
}

} // namespace

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AccompMarker(const TrecVyx4RulesCheckItem_AccompMarker &AItem,
                                                                      TrecVyx4RectAtPage &ARect) const
{
    return RulesRectResult(Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex), ARect);
}

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_PitchAccidental(
    const TrecVyx4RulesCheckItem_PitchAccidental &AItem, TrecVyx4RectAtPage &ARect) const
{
    return RulesRectResult(Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex), ARect);
}

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
    const TrecVyx4RulesCheckItem_AttachSymbolFullOverlay &AItem, TrecVyx4RectAtPage &ARect) const
{
    // One symbol is enough, since the check only pairs rectangles that agree within its tolerance.
    return RulesRectResult(Attach_GetSymbolBounds_RectAtPage(AItem.AttachIndex1), ARect);
}

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_TooFar(const TrecVyx4RulesCheckItem_TooFar &AItem,
                                                                TrecVyx4RectAtPage &ARect) const
{
    return RulesRectResult(Attach_GetSymbolBounds_RectAtPage(AItem.SymbolIndex), ARect);
}

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_FangZi(const TrecVyx4RulesCheckItem_FangZi &AItem,
                                                                TrecVyx4RectAtPage &ARect) const
{
    // The finding knows its line but not the voltas, so the whole line is the place.
    return RulesRectResult(Line_GetSymbolBounds_RectAtPage(AItem.LineIndex), ARect);
}

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Line(const TrecVyx4RulesCheckItem_Line &AItem,
                                                              TrecVyx4RectAtPage &ARect) const
{
    return RulesRectResult(Line_GetSymbolBounds_RectAtPage(AItem.LineIndex), ARect);
}

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Barline(const TrecVyx4RulesCheckItem_Barline &AItem,
                                                                 TrecVyx4RectAtPage &ARect) const
{
    TrecVyx4RectAtPage r = Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
    // Two barlines in a row are shown together, as the finding holds only the first of them.
    if (AItem.Cause == 1 && r.IsValid()) {
        const TrecVyx4RectAtPage next = Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex + 1);
        // Rectangles are relative to their page and can only be joined on the same one; otherwise
        // the first barline stands alone.
        if (next.IsValid() && next.PageIndex == r.PageIndex)
            r.Rect = GPRect_Union(r.Rect, next.Rect);
    }
    return RulesRectResult(r, ARect);
}

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Note(const TrecVyx4RulesCheckItem_Note &AItem,
                                                              TrecVyx4RectAtPage &ARect) const
{
    if (AItem.Cause == 0) {
        // The same search as in RulesCheck_Note, so the place runs from the leap's first note to
        // the one it was measured against. Without such a note it falls back to the single symbol.
        const int32_t next = Basic_FindNextNote_AtSameLine(AItem.SymbolIndex + 1);
        if (next >= 0)
            return RulesRectResult(Basic_GetSymbolBounds_RectAtPage_Range(TQvRange::Create2(AItem.SymbolIndex, next)),
                                   ARect);
    }
    return RulesRectResult(Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex), ARect);
}

bool TVyx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_SystemAlign(const TrecVyx4RulesCheckItem_SystemAlign &AItem,
                                                                     TrecVyx4RectAtPage &ARect) const
{
    // Set before the early return, so a system line that does not exist or has no filled line
    // still leaves a defined result.
    ARect.SetToInvalid();
    const TrecVyx4SystemLineInfoItem *s = System_GetLineInfoPtr(AItem.SystemLineIndex);
    if (!s || s->NonEmptyLineArray.empty())
        return false;
    // The page of the first filled line decides; lines on another page are left out of the union.
    const int32_t page = GetPageIndexFromLineIndex(s->NonEmptyLineArray.front());
    TrecVyx4RectAtPage r;
    for (int32_t line : s->NonEmptyLineArray) {
        const TrecVyx4RectAtPage l = Line_GetSymbolBounds_RectAtPage(line);
        if (!l.IsValid() || l.PageIndex != page)
            continue;
        // r starts out invalid and takes the first usable line whole; a union with its empty start
        // would pull the page origin in.
        if (!r.IsValid())
            r = l;
        else
            r.Rect = GPRect_Union(r.Rect, l.Rect);
    }
    return RulesRectResult(r, ARect);
}

// The place of a lyric overlap within one line: the stretch of one verse over the shared notes
// there. False if the line has no shared notes or neither verse has a syllable on them.
bool TVyx4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_AtLine(int32_t ALineIndex,
                                                                       const TrecVyx4RulesCheckItem_LyricOverlap &AItem,
                                                                       TGPRectF &ARect) const
{
    ARect = TGPRectF();
    const TQvRange lineRange = Line_GetBasicIndexRange(ALineIndex);
    if (!Basic_CheckIndex(lineRange) || !AItem.BasicIndexRange.IsNonEmpty())
        return false;
    // Cuts the shared notes down to the line: a line of 20 to 39 and shared notes 35 to 44 leave
    // 35 to 39.
    const TQvRange r = TQvRange::Intersect(lineRange, AItem.BasicIndexRange);
    if (!r.IsNonEmpty())
        return false;
    for (int32_t verse : {AItem.VerseIndex1, AItem.VerseIndex2}) {
        const TQvRange a = _Lyric_GetAttachIndexRangeFromBasicIndexRange(verse, r);
        if (!a.IsNonEmpty())
            continue;
        // The first and last syllable span the stretch, so those between them need not be read.
        ARect = GPRect_Union(AttachBuffer[size_t(a.StartIndex)]->BoundsWithPos(),
                             AttachBuffer[size_t(a.GetEndIndex())]->BoundsWithPos());
        // The first verse with syllables here gives the rectangle; the second is only tried if the
        // first has none.
        return true;
    }
    return false;
}

// Gives a rectangle for each line the shared notes run through, since one finding can cross line
// and page ends. AArray is emptied first and stays empty if nothing can be shown.
void TVyx4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_All(const TrecVyx4RulesCheckItem_LyricOverlap &AItem,
                                                                    std::vector<TrecVyx4RectAtPage> &AArray) const
{
    AArray.clear();
    if (!Basic_CheckIndex(AItem.BasicIndexRange))
        return;
    const int32_t first = GetLineIndexFromBasicIndex(AItem.BasicIndexRange.StartIndex);
    const int32_t last = GetLineIndexFromBasicIndex(AItem.BasicIndexRange.GetEndIndex());
    if (first < 0)
        return;
    for (int32_t line = first; line <= last; ++line) {
        const int32_t page = GetPageIndexFromLineIndex(line);
        // A line without a page ends the walk; the rectangles found so far are kept.
        if (page < 0)
            break;
        TGPRectF rect;
        // Lines without a rectangle are skipped, so the entries follow line order but need not
        // match the lines one to one.
        if (!_RulesCheck_LyricOverlap_GetTotalBounds_AtLine(line, AItem, rect))
            continue;
        TrecVyx4RectAtPage r;
        r.Initialize(page, rect);
        AArray.push_back(r);
    }
}
