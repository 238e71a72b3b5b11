// What every built score model must satisfy, checked from outside: the symbols know
// their own buffer and index, attached symbols hang on existing basic symbols and are
// listed with them, and each derived structure (songs, measures, paragraphs, lines,
// pages) covers the basic buffer in contiguous ascending ranges once its build step is
// part of the program; lyric verses hold their symbols. Later work adds its own checks
// here.
//
// Header only and free of the test framework, so that the fuzz targets use it too.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kvtest {

namespace detail {

// The ranges cover 0 .. ACount - 1 one after another, each non-empty.
inline void CheckCover(QStringList &AErrors, const QString &AName, const std::vector<TQvRange> &ARanges,
                       int32_t ACount)
{
    int32_t next = 0;
    for (size_t i = 0; i < ARanges.size(); ++i) {
        const TQvRange &r = ARanges[i];
        if (r.StartIndex != next || r.Length <= 0) {
            AErrors << QStringLiteral("%1 %2 is [%3, %4], expected to start at %5")
                           .arg(AName)
                           .arg(i)
                           .arg(r.StartIndex)
                           .arg(r.Length)
                           .arg(next);
            return;
        }
        next = r.GetEndIndex() + 1;
    }
    if (next != ACount)
        AErrors << QStringLiteral("%1 cover %2 of %3").arg(AName).arg(next).arg(ACount);
}

} // namespace detail

// An empty list when the model holds together; else one line per broken rule.
inline QStringList SimpleBuffer_CheckInvariants(const TVyx4SimpleBuffer &M)
{
    QStringList errors;
    const int32_t basicCount = M.Basic_GetCount();

    // Every symbol names its own buffer and index.
    auto checkOwnIndex = [&](const std::vector<TVyx4SymbolPtr> &ABuffer, TVyx4SymbolBufferType AType,
                             const char *AName) {
        for (size_t i = 0; i < ABuffer.size(); ++i) {
            const TrecVyx4SymbolBufferIndex &x = ABuffer[i]->CalcInfo.SymbolBufferIndex;
            if (x.BufferType != AType || x.BufferInex != int32_t(i))
                errors << QStringLiteral("%1 symbol %2 names buffer %3 index %4")
                              .arg(QLatin1String(AName))
                              .arg(i)
                              .arg(int(x.BufferType))
                              .arg(x.BufferInex);
        }
    };
    checkOwnIndex(M.BasicBuffer, sbtBasic, "basic");
    checkOwnIndex(M.AttachBuffer, sbtAttach, "attach");
    checkOwnIndex(M.PageBuffer, sbtPage, "page");

    // Basic symbols are voice symbols in text order, each from a voice item.
    int32_t lastItem = -1;
    const int32_t voiceItems = M.GetABCBuffer()->Section_Voice.GetCount();
    for (int32_t i = 0; i < basicCount; ++i) {
        const TVyx4Symbol *s = M.Basic_GetSymbol(i);
        if (!s->IsBasicSymbol())
            errors << QStringLiteral("basic symbol %1 is of kind %2").arg(i).arg(int(s->SymbolType()));
        const TrecVyx4CalcInfo_SymboABCTextInfo &t = s->CalcInfo.SymbolABCTextInfo;
        if (t.aType != spwabtSectionVoice || t.SectionVoice_BufferIndex <= lastItem ||
            t.SectionVoice_BufferIndex >= voiceItems)
            errors << QStringLiteral("basic symbol %1 comes from voice item %2").arg(i).arg(t.SectionVoice_BufferIndex);
        lastItem = t.SectionVoice_BufferIndex;
    }

    // Attached symbols hang on an existing basic symbol, which lists them once.
    std::vector<int32_t> listed(size_t(M.Attach_GetCount()), 0);
    for (int32_t i = 0; i < basicCount; ++i) {
        std::vector<int32_t> all;
        M.Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(all);
        for (int32_t a : all) {
            if (!M.Attach_CheckIndex(a) || M.Attach_GetBasicIndex(a) != i)
                errors << QStringLiteral("basic symbol %1 lists attach symbol %2 that hangs elsewhere").arg(i).arg(a);
            else
                ++listed[size_t(a)];
        }
    }
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        if (!M.Basic_CheckIndex(M.Attach_GetBasicIndex(a)))
            errors << QStringLiteral("attach symbol %1 hangs on basic index %2").arg(a).arg(M.Attach_GetBasicIndex(a));
        if (listed[size_t(a)] > 1)
            errors << QStringLiteral("attach symbol %1 is listed %2 times").arg(a).arg(listed[size_t(a)]);
    }

    const TrecVyx4SimpleBufferBuildStatus &built = M.BuildStatus();

    // Songs cover the basic buffer; none without basic symbols.
    if (built.bSongs) {
        std::vector<TQvRange> songs;
        for (const TrecVyx4SectionInfoItem &s : M.SectionInfoArray)
            songs.push_back(s.BasicIndexRange);
        detail::CheckCover(errors, QStringLiteral("songs"), songs, basicCount);
    }
    if (basicCount == 0 && !M.SectionInfoArray.empty())
        errors << QStringLiteral("songs without basic symbols");

    // Measures ascend without overlap and hold no Return.
    if (built.bMeasures) {
        int32_t next = 0;
        for (size_t m = 0; m < M.MeasureInfoArray.size(); ++m) {
            const TQvRange r = M.MeasureInfoArray[m].BasicIndexRange;
            if (!M.Basic_CheckIndex(r) || r.StartIndex < next) {
                errors << QStringLiteral("measure %1 is [%2, %3]").arg(m).arg(r.StartIndex).arg(r.Length);
                break;
            }
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i)
                if (M.Basic_IsReturn(i))
                    errors << QStringLiteral("measure %1 holds the Return %2").arg(m).arg(i);
            // Only Returns lie between measures: every other symbol belongs to one.
            for (int32_t i = next; i < r.StartIndex; ++i)
                if (!M.Basic_IsReturn(i))
                    errors << QStringLiteral("symbol %1 before measure %2 lies in no measure").arg(i).arg(m);
            // The sum is the measure's DVs, and each symbol's place follows the previous one.
            float sum = 0.0f;
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
                const TrecVyx4CalcInfo_DV &dv = M.Basic_GetSymbol(i)->CalcInfo.DV;
                if (std::abs(dv.DVSumWithinMeasure_Before - sum) > 0.001f ||
                    std::abs(dv.DVSumWithinMeasure_After - (sum + dv.DV)) > 0.001f)
                    errors << QStringLiteral("symbol %1 of measure %2 stands at %3, expected %4")
                                  .arg(i)
                                  .arg(m)
                                  .arg(dv.DVSumWithinMeasure_Before)
                                  .arg(sum);
                sum += dv.DV;
            }
            if (std::abs(M.MeasureInfoArray[m].DVSum - sum) > 0.001f)
                errors << QStringLiteral("measure %1 sums %2, its symbols %3").arg(m).arg(M.MeasureInfoArray[m].DVSum).arg(sum);
            next = r.GetEndIndex() + 1;
        }
        for (int32_t i = next; i < basicCount; ++i)
            if (!M.Basic_IsReturn(i))
                errors << QStringLiteral("symbol %1 after the last measure lies in no measure").arg(i);
    }

    // Durations are never negative, and only notes have one.
    if (built.bDV)
        for (int32_t i = 0; i < basicCount; ++i) {
            const float dv = M.Basic_GetSymbol(i)->CalcInfo.DV.DV;
            if (dv < 0.0f || (dv != 0.0f && !M.Basic_IsNote(i)))
                errors << QStringLiteral("symbol %1 has the duration %2").arg(i).arg(dv);
        }

    // Arcs run from an earlier to a later symbol and come by end ascending, equal ends by
    // start descending; the depths count the arcs sharing an end from the shortest.
    if (built.bArcs) {
        if (M.ArcRangeArray.size() != M.ArcInfoArray.size())
            errors << QStringLiteral("%1 arc ranges for %2 arcs").arg(M.ArcRangeArray.size()).arg(M.ArcInfoArray.size());
        for (size_t a = 0; a < M.ArcInfoArray.size(); ++a) {
            const TrecVyx4ArcInfoItem &arc = M.ArcInfoArray[a];
            const TQvRange r = arc.BasicIndexRange;
            if (!M.Basic_CheckIndex(r) || r.Length < 2 || arc.Depth_Start < 0 || arc.Depth_End < 0)
                errors << QStringLiteral("arc %1 is [%2, %3]").arg(a).arg(r.StartIndex).arg(r.Length);
            if (a == 0 && arc.Depth_End != 0)
                errors << QStringLiteral("arc 0 has end depth %1").arg(arc.Depth_End);
            if (a > 0) {
                const TQvRange p = M.ArcInfoArray[a - 1].BasicIndexRange;
                const bool sameEnd = p.GetEndIndex() == r.GetEndIndex();
                // Two marks on the same two notes make two equal arcs, one inside the other.
                if (p.GetEndIndex() > r.GetEndIndex() || (sameEnd && p.StartIndex < r.StartIndex))
                    errors << QStringLiteral("arc %1 is out of order").arg(a);
                if (arc.Depth_End != (sameEnd ? M.ArcInfoArray[a - 1].Depth_End + 1 : 0))
                    errors << QStringLiteral("arc %1 has end depth %2").arg(a).arg(arc.Depth_End);
            }
        }
    }

    // Arc and volta geometry: an arc on one line has one whole symbol on its start, an arc
    // over a line end a left part on its start and a right part on its end; a volta's parts
    // likewise, a right part only where its last line has one.
    if (built.bArcGeometry) {
        auto partOn = [&](int32_t AIndex, TVyx4SymbolType AKind, int32_t ABasic) {
            return AIndex >= 0 && M.Attach_GetSymbolType(AIndex) == AKind && M.Attach_GetBasicIndex(AIndex) == ABasic;
        };
        for (size_t a = 0; a < M.ArcInfoArray.size(); ++a) {
            const TrecVyx4ArcInfoItem &arc = M.ArcInfoArray[a];
            const int32_t s = arc.BasicIndexRange.StartIndex, e = arc.BasicIndexRange.GetEndIndex();
            const bool ok = arc.bWrap ? arc.AttachIndex_Full < 0 && partOn(arc.AttachIndex_Left, sbstArc, s) &&
                                            partOn(arc.AttachIndex_Right, sbstArc, e)
                                      : partOn(arc.AttachIndex_Full, sbstArc, s) && arc.AttachIndex_Left < 0 &&
                                            arc.AttachIndex_Right < 0;
            if (!ok)
                errors << QStringLiteral("arc %1 has the parts %2 %3 %4")
                              .arg(a)
                              .arg(arc.AttachIndex_Full)
                              .arg(arc.AttachIndex_Left)
                              .arg(arc.AttachIndex_Right);
        }
        for (size_t v = 0; v < M.FangZiInfoArray.size(); ++v) {
            const TrecVyx4FangZiInfoItem &fz = M.FangZiInfoArray[v];
            const int32_t s = fz.BasicIndexRange_Full.StartIndex, e = fz.BasicIndexRange_Full.GetEndIndex();
            const bool ok = fz.bWrap ? fz.AttachIndex_Full < 0 && partOn(fz.AttachIndex_Left, sbstFangZi, s) &&
                                           (fz.AttachIndex_Right < 0 || partOn(fz.AttachIndex_Right, sbstFangZi, e))
                                     : partOn(fz.AttachIndex_Full, sbstFangZi, s);
            if (!ok || !M.Measure_CheckIndex(fz.MeasureIndexRange) || fz.MeasureIndexRange.StartIndex < 1)
                errors << QStringLiteral("volta %1 over measures [%2, %3] is malformed")
                              .arg(v)
                              .arg(fz.MeasureIndexRange.StartIndex)
                              .arg(fz.MeasureIndexRange.Length);
        }
    }

    // Lyric verses: a placed verse's symbols are consecutive lyric symbols that name it
    // and their place in it, hang on notes that ascend from the verse's first note, and
    // only the first opens the verse; an unplaced verse has no symbols.
    if (built.bLyrics) {
        int32_t lyrics = 0;
        for (int32_t v = 0; v < M.Lyric_GetVerseBufferCount(); ++v) {
            const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = M.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
            const TQvRange r = verse->AttachIndexRange;
            if (!r.IsValid())
                continue;
            if (r.IsEmpty() || r.GetEndIndex() >= M.Attach_GetCount() ||
                r.Length > int32_t(verse->LyricsArray.size())) {
                errors << QStringLiteral("verse %1 has the attach range [%2, %3]")
                              .arg(v)
                              .arg(r.StartIndex)
                              .arg(r.Length);
                continue;
            }
            lyrics += r.Length;
            int32_t previous = -1;
            for (int32_t k = r.StartIndex; k <= r.GetEndIndex(); ++k) {
                int32_t kv = -1, pos = -1;
                const int32_t note = M.Attach_GetBasicIndex(k);
                if (!M.Attach_IsLyric(k) || !M.Lyric_GetVerseIndexAndBufferPosFromAttachIndex(k, kv, pos) || kv != v ||
                    pos != k - r.StartIndex)
                    errors << QStringLiteral("lyric %1 does not name its place in verse %2").arg(k).arg(v);
                else if (!M.Basic_IsNote(note) || note <= previous ||
                         (k == r.StartIndex && note != verse->FromBasicIndex))
                    errors << QStringLiteral("lyric %1 of verse %2 hangs on %3").arg(k).arg(v).arg(note);
                else if (M.Attach_GetSymbol(k)->CalcInfo.bIsLyricVerseStart != (k == r.StartIndex))
                    errors << QStringLiteral("lyric %1 of verse %2 marks the verse start wrongly").arg(k).arg(v);
                previous = note;
            }
        }
        int32_t symbols = 0;
        for (int32_t k = 0; k < M.Attach_GetCount(); ++k)
            symbols += M.Attach_IsLyric(k) && M.Lyric_GetVerseBufferIndexFromAttachIndex(k) >= 0 ? 1 : 0;
        if (symbols != lyrics)
            errors << QStringLiteral("%1 lyric symbols of verses, the verses hold %2").arg(symbols).arg(lyrics);
    }

    // Paragraphs and lines cover the basic buffer; a paragraph ends with its Return or at
    // the last symbol. Pages cover the lines.
    if (built.bParagraphs) {
        detail::CheckCover(errors, QStringLiteral("paragraphs"), M.ParagraphRangeArray, basicCount);
        for (const TQvRange &p : M.ParagraphRangeArray)
            for (int32_t i = p.StartIndex; i < p.GetEndIndex(); ++i)
                if (M.Basic_IsReturn(i))
                    errors << QStringLiteral("a paragraph goes on after the Return %1").arg(i);
        if (M.ParagraphInfoArray.size() != M.ParagraphRangeArray.size())
            errors << QStringLiteral("%1 paragraph records for %2 paragraphs")
                          .arg(M.ParagraphInfoArray.size())
                          .arg(M.ParagraphRangeArray.size());
    }
    // A Return's advance never reaches the page. Spacing may give it one (a marker after
    // it takes a quarter digit from the symbol before, whatever its kind), but a Return
    // always ends its line, so the line's width leaves the advance out and the next
    // symbol opens a line of its own.
    if (built.bHorzSpacing)
        for (int32_t i = 0; i < basicCount; ++i)
            if (M.Basic_IsReturn(i) && !std::isfinite(M.Basic_GetAWCoef(i)))
                errors << QStringLiteral("the Return %1 has the advance %2").arg(i).arg(M.Basic_GetAWCoef(i));
    if (built.bLines)
        for (int32_t i = 0; i < basicCount; ++i) {
            const int32_t line = M.GetLineIndexFromBasicIndex(i);
            if (M.Basic_IsReturn(i) && line >= 0 && M.LineInfoArray[size_t(line)].BasicIndexRange.GetEndIndex() != i)
                errors << QStringLiteral("the Return %1 does not end its line %2").arg(i).arg(line);
        }
    // Lines cover the basic buffer; a line ends with a Return only when it says so, and
    // holds whole measures: none, or those of its symbols. Justification gives finite,
    // positive factors, and the symbols stand end to end until pagination.
    if (built.bLines) {
        std::vector<TQvRange> lines;
        for (const TrecVyx4LineInfoItem &l : M.LineInfoArray)
            lines.push_back(l.BasicIndexRange);
        detail::CheckCover(errors, QStringLiteral("lines"), lines, basicCount);
        if (M.LineRangeArray.size() != M.LineInfoArray.size())
            errors << QStringLiteral("%1 line ranges for %2 lines").arg(M.LineRangeArray.size()).arg(M.LineInfoArray.size());
        for (size_t l = 0; l < M.LineInfoArray.size(); ++l) {
            const TrecVyx4LineInfoItem &line = M.LineInfoArray[l];
            const TQvRange r = line.BasicIndexRange;
            if (!M.Basic_CheckIndex(r))
                continue;
            if (line.bWithReturn != M.Basic_IsReturn(r.GetEndIndex()))
                errors << QStringLiteral("line %1 says %2 of its closing Return").arg(l).arg(line.bWithReturn);
            const TQvRange measures = line.bWithReturn && r.Length == 1 ? TQvRange::Invalid()
                                                                        : M.GetMeasureRangeFromBasicIndexRange(r);
            if (!(line.MeasureIndexRange == measures) ||
                (l < M.LineRangeArray.size() && !(M.LineRangeArray[l] == line.MeasureIndexRange)))
                errors << QStringLiteral("line %1 holds measures [%2, %3]")
                              .arg(l)
                              .arg(line.MeasureIndexRange.StartIndex)
                              .arg(line.MeasureIndexRange.Length);
            if (!std::isfinite(line.ZoomFactor) || line.ZoomFactor <= 0.0f)
                errors << QStringLiteral("line %1 has the factor %2").arg(l).arg(line.ZoomFactor);
        }
        // Pagination moves the lines apart afterwards: then each line's symbols stand end
        // to end on its baseline.
        float x = basicCount > 0 ? M.Basic_GetSymbol(0)->Pos().X : 0.0f;
        for (int32_t i = 0; i < basicCount; ++i) {
            const TVyx4Symbol *s = M.Basic_GetSymbol(i);
            const int32_t line = M.GetLineIndexFromBasicIndex(i);
            if (built.bPages && line >= 0 && M.LineInfoArray[size_t(line)].BasicIndexRange.StartIndex == i)
                x = s->Pos().X;
            if (!std::isfinite(s->Pos().X) || !std::isfinite(s->AW()) || std::abs(s->Pos().X - x) > 0.01f) {
                errors << QStringLiteral("symbol %1 stands at %2, expected %3").arg(i).arg(s->Pos().X).arg(x);
                break;
            }
            if (built.bPages && line >= 0 && std::abs(s->Pos().Y - M.LineInfoArray[size_t(line)].BaselineY) > 0.01f) {
                errors << QStringLiteral("symbol %1 stands %2 off its line's baseline")
                              .arg(i)
                              .arg(s->Pos().Y - M.LineInfoArray[size_t(line)].BaselineY);
                break;
            }
            x += s->AW();
        }
    }
    if (built.bPages && M.GetLinesCount() > 0)
        detail::CheckCover(errors, QStringLiteral("pages"), M.PageRangeArray, M.GetLinesCount());

    // Attach symbols of the attachments section name their item, and the item names them
    // back; every accompaniment range lies in one song, from a start marker to an end
    // marker with no start between.
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        const TrecVyx4CalcInfo_SymboABCTextInfo &t = M.Attach_GetSymbol(a)->CalcInfo.SymbolABCTextInfo;
        if (t.IsAttachments() && M.Attachments_GetAttachIndexFromAttachmentsIndex(t.SectionAttachments_BufferIndex) != a)
            errors << QStringLiteral("attach symbol %1 comes from item %2, which names another")
                          .arg(a)
                          .arg(t.SectionAttachments_BufferIndex);
    }
    for (const TQvRange &r : M.AccompMarkerRangeArray) {
        const int32_t song = M.SectionInfo_IndexOf_FromBasicIndex(r.StartIndex);
        bool ok = r.Length >= 2 && song >= 0 && song == M.SectionInfo_IndexOf_FromBasicIndex(r.GetEndIndex()) &&
                  M.Basic_IsAccompMarker_Start(r.StartIndex) && M.Basic_IsAccompMarker_End(r.GetEndIndex());
        for (int32_t i = r.StartIndex + 1; ok && i < r.GetEndIndex(); ++i)
            ok = !M.Basic_IsAccompMarker_Start(i);
        if (!ok)
            errors << QStringLiteral("accompaniment range [%1, %2] is malformed").arg(r.StartIndex).arg(r.Length);
    }
    if (M.GetPagesCount() < 1)
        errors << QStringLiteral("no page");

    // Every rules-check finding names something that exists: a measure that is not fine,
    // a lyric, a barline, an arc, a note, a line, a system line, a verse, an attach or
    // page symbol.
    const auto bad = [&errors](const char *AList, int32_t AIndex) {
        errors << QStringLiteral("rules-check finding %1 names %2").arg(QLatin1String(AList)).arg(AIndex);
    };
    for (int32_t m : M.RulesCheckResult_ErrorArray_MeasureDVSum)
        if (!M.Measure_CheckIndex(m) || M.MeasureInfoArray[size_t(m)].ErrorType == detFine)
            bad("measure", m);
    for (int32_t a : M.RulesCheckResult_ErrorArray_LyricLocate)
        if (!M.Attach_IsLyric(a))
            bad("lyric", a);
    for (const auto &v : M.RulesCheckResult_ErrorArray_LyricOverlap)
        if (!M.Lyric_CheckVerseBufferIndex(v.VerseIndex1) || !M.Lyric_CheckVerseBufferIndex(v.VerseIndex2) ||
            !M.Basic_CheckIndex(v.BasicIndexRange))
            bad("lyric overlap", v.VerseIndex1);
    for (const auto &v : M.RulesCheckResult_ErrorArray_Barline)
        if (!M.Basic_IsBarline(v.SymbolIndex))
            bad("barline", v.SymbolIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_Arc)
        if (!M.Attach_IsArc(v.SymbolIndex))
            bad("arc", v.SymbolIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_Brace)
        if (!M.Attach_CheckIndex(v.SymbolIndex))
            bad("brace", v.SymbolIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_Note)
        if (!M.Basic_IsNote(v.SymbolIndex))
            bad("note", v.SymbolIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_SystemAlign)
        if (!M.System_CheckLineIndex(v.SystemLineIndex))
            bad("system line", v.SystemLineIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_Line)
        if (!M.Line_CheckIndex(v.LineIndex))
            bad("line", v.LineIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_FangZi)
        if (!M.Line_CheckIndex(v.LineIndex))
            bad("volta line", v.LineIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay)
        if (!M.Attach_CheckIndex(v.AttachIndex1) || !M.Attach_CheckIndex(v.AttachIndex2))
            bad("attach overlay", v.AttachIndex1);
    for (const auto &v : M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol)
        if (!M.Attach_CheckIndex(v.SymbolIndex))
            bad("attach symbol out of the layout", v.SymbolIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_TooFar)
        if (!M.Attach_CheckIndex(v.SymbolIndex))
            bad("attach symbol too far", v.SymbolIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol)
        if (!M.PageBuffer_CheckIndex(v.SymbolIndex))
            bad("page symbol", v.SymbolIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_AccompMarker)
        if (!M.Basic_IsAccompMarker(v.SymbolIndex))
            bad("accompaniment marker", v.SymbolIndex);
    for (const auto &v : M.RulesCheckResult_ErrorArray_PitchAccidental)
        if (!M.Basic_IsNote(v.SymbolIndex))
            bad("pitch accidental", v.SymbolIndex);
    return errors;
}

} // namespace kvtest
