// The model dump: what a compiled score model holds, as the JSON object kv-model-dump
// prints: songs with their ranges, meter, key and tempo; measures
// with their basic range, duration sum, meter and error type; arcs with their range,
// depths at both ends, tie flag and tuplet number and duration; every basic symbol with
// its kind, voice item, duration, place within its measure and full-beat flags (before,
// after), arc passage, position within its song, measure, line and page, position and
// advance width in millimetres, advance-width coefficient with its lock and the widths
// left and right of the reference point and, for notes, the MIDI note numbers and key
// offset; each song's meter, key, tempo, voice and transposition change events;
// paragraphs with their ranges and options; lines with their ranges, closing Return and
// justification factor; pages with their ranges and boxes; the attach and page symbols
// by kind; the voice records that made no symbol; each attach symbol's
// attachments-section item and the accompaniment ranges; lyric verses with their
// symbols, first note and verse numbers, each lyric symbol's verse, place, note and
// offset, and each line's first lyric row and relocated compound verses; each basic
// symbol's range of the score text (whole item and its own part) and each note's part
// ranges (an empty range where an absent part goes in); and, after the rest is read, the
// full rules check: every result list, the verse-size score and the health checkup's
// totals and grade ("rulesCheck"; each measure's error type is the one it stored). Ranges
// are [start, length], an invalid range [-1, 0]; lengths are millimetres rounded to
// 0.001.
//
// What a build step makes that is not part of the program yet is null, so "not built"
// is never mistaken for "empty". Field names are kept stable: later work adds fields,
// never renames them.
#include "modeldump/KvModelDump.h"

#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

QJsonArray RangeJson(const TQvRange &R)
{
    if (!R.IsValid())
        return QJsonArray{-1, 0};
    return QJsonArray{R.StartIndex, R.Length};
}

double Mm(float AValue) { return std::round(double(AValue) * 1000.0) / 1000.0; }

QJsonArray RectJson(const TGPRectF &R) { return QJsonArray{Mm(R.X), Mm(R.Y), Mm(R.Width), Mm(R.Height)}; }

QJsonObject BoundsJson(const TrecVyx4CalcInfo_BoundsInfo &B)
{
    return QJsonObject{{QStringLiteral("black"), RectJson(B.Black)}, {QStringLiteral("layout"), RectJson(B.Layout)}};
}

QString KindName(TVyx4SymbolType AType)
{
    static const char *const Names[Vyx4SymbolTypeCount] = {
        "None",         "Note",          "Barline",      "Arc",          "Lyric",      "AccompMarker",
        "KeySignature", "Meter",         "Articulation", "FangZi",       "Text",       "AttachText",
        "AttachFangZi", "AttachArc",     "AttachDynamic", "AttachOften", "AttachExtend", "AttachBranch",
        "Return",       "AttachBrace",   "AttachLyric",  "Memo",         "TitleBlock",
    };
    return AType < Vyx4SymbolTypeCount ? QString::fromLatin1(Names[AType]) : QStringLiteral("Other");
}

QString VoiceKindName(TVyx4ABCParseInfoType AType)
{
    switch (AType) {
    case pitMeter: return QStringLiteral("Meter");
    case pitNote: return QStringLiteral("Note");
    case pitBarline: return QStringLiteral("Barline");
    case pitAccompMarker: return QStringLiteral("AccompMarker");
    case pitText: return QStringLiteral("Text");
    case pitReturn: return QStringLiteral("Return");
    default: return QStringLiteral("Other");
    }
}

QString ErrorTypeName(TVyx4DVErrorType AType)
{
    switch (AType) {
    case detFine: return QStringLiteral("Fine");
    case detMaybe: return QStringLiteral("Maybe");
    case detError: return QStringLiteral("Error");
    case detBigError: return QStringLiteral("BigError");
    }
    return QStringLiteral("Other");
}

// A value that exists only once its build step does.
template <class T>
QJsonValue IfBuilt(bool bBuilt, const T &AValue)
{
    return bBuilt ? QJsonValue(AValue) : QJsonValue(QJsonValue::Null);
}

// The arc passage of a basic symbol: which of "start", "end" and "pass" apply.
QJsonArray ArcPassJson(const TrecVyx4CalcInfo_Arc &A)
{
    QJsonArray r;
    if (A.Has(aptStart))
        r.append(QStringLiteral("start"));
    if (A.Has(aptEnd))
        r.append(QStringLiteral("end"));
    if (A.Has(aptPass))
        r.append(QStringLiteral("pass"));
    return r;
}

QJsonObject SymbolsByKind(const std::vector<TVyx4SymbolPtr> &ABuffer)
{
    QJsonObject byKind;
    for (const TVyx4SymbolPtr &p : ABuffer) {
        const QString k = KindName(p->SymbolType());
        byKind[k] = byKind[k].toInt() + 1;
    }
    return byKind;
}

// ---- attachments section and accompaniment ranges: each attach symbol's
// attachments-section item (-1 for symbols of the voice or lyrics), and the
// accompaniment ranges.
void DumpAttachmentsAndAccomp(const TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    const TrecVyx4SimpleBufferBuildStatus &built = M.BuildStatus();
    QJsonObject attach = ARoot[QStringLiteral("attachSymbols")].toObject();
    QJsonArray items = attach[QStringLiteral("items")].toArray();
    for (int32_t i = 0; i < items.size() && i < M.Attach_GetCount(); ++i) {
        const TrecVyx4CalcInfo_SymboABCTextInfo &t = M.Attach_GetSymbol(i)->CalcInfo.SymbolABCTextInfo;
        QJsonObject o = items[i].toObject();
        o[QStringLiteral("attachmentsItem")] = t.IsAttachments() ? t.SectionAttachments_BufferIndex : -1;
        items[i] = o;
    }
    attach[QStringLiteral("items")] = items;
    ARoot[QStringLiteral("attachSymbols")] = attach;
    QJsonArray accomp;
    for (const TQvRange &r : M.AccompMarkerRangeArray)
        accomp.append(RangeJson(r));
    ARoot[QStringLiteral("accompRanges")] = IfBuilt(built.bAccompMarkerRanges, accomp);
    QJsonObject flags = ARoot[QStringLiteral("built")].toObject();
    flags[QStringLiteral("accompRanges")] = built.bAccompMarkerRanges;
    flags[QStringLiteral("attachments")] = built.bAttachments;
    ARoot[QStringLiteral("built")] = flags;
}

// ---- lyric verses: each verse's lyric symbols, first note and verse numbers; the verse
// rows and compound verses; per lyric symbol its verse, place in the verse, note and
// offset; per line its first lyric row and the compound verses moved to the middle row.
// Arc and volta geometry: every attach symbol's place and bounds, the parts each arc
// made, and the voltas with their measures, text and parts.
void DumpArcsAndVoltas(TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    const bool built = M.BuildStatus().bArcGeometry;
    QJsonObject attach = ARoot[QStringLiteral("attachSymbols")].toObject();
    QJsonArray items = attach[QStringLiteral("items")].toArray();
    for (int32_t i = 0; i < items.size() && i < M.Attach_GetCount(); ++i) {
        TVyx4Symbol *s = M.Attach_GetSymbol(i);
        QJsonObject o = items[i].toObject();
        o[QStringLiteral("x")] = Mm(s->Pos().X);
        o[QStringLiteral("y")] = Mm(s->Pos().Y);
        const TGPPointF offset = M.Attach_GetOffset(i);
        o[QStringLiteral("offset")] = QJsonArray{Mm(offset.X), Mm(offset.Y)};
        o[QStringLiteral("boundsWithPos")] = RectJson(s->BoundsWithPos());
        items[i] = o;
    }
    attach[QStringLiteral("items")] = items;
    ARoot[QStringLiteral("attachSymbols")] = attach;

    QJsonArray arcs = ARoot[QStringLiteral("arcs")].toArray();
    for (int32_t a = 0; a < arcs.size() && a < int32_t(M.ArcInfoArray.size()); ++a) {
        const TrecVyx4ArcInfoItem &arc = M.ArcInfoArray[size_t(a)];
        QJsonObject o = arcs[a].toObject();
        o[QStringLiteral("wrap")] = IfBuilt(built, arc.bWrap);
        o[QStringLiteral("lines")] = IfBuilt(built, QJsonArray{arc.LineIndex_Start, arc.LineIndex_End});
        o[QStringLiteral("attachParts")] =
            IfBuilt(built, QJsonArray{arc.AttachIndex_Full, arc.AttachIndex_Left, arc.AttachIndex_Right});
        arcs[a] = o;
    }
    if (!arcs.isEmpty())
        ARoot[QStringLiteral("arcs")] = arcs;

    QJsonArray voltas;
    for (const TrecVyx4FangZiInfoItem &v : M.FangZiInfoArray)
        voltas.append(QJsonObject{
            {QStringLiteral("measureRange"), RangeJson(v.MeasureIndexRange)},
            {QStringLiteral("text"), v.Text_ABC},
            {QStringLiteral("wrap"), v.bWrap},
            {QStringLiteral("basicRanges"), QJsonArray{RangeJson(v.BasicIndexRange_Full), RangeJson(v.BasicIndexRange_Left),
                                                       RangeJson(v.BasicIndexRange_Right)}},
            {QStringLiteral("meets"), QJsonArray{v.bFangZiStartWithOtherFangZiEndAtThisLine,
                                                 v.bFangZiEndWithOtherFangZiStartAtThisLine}},
            {QStringLiteral("attachParts"), QJsonArray{v.AttachIndex_Full, v.AttachIndex_Left, v.AttachIndex_Right}},
        });
    ARoot[QStringLiteral("voltas")] = IfBuilt(built, voltas);
    QJsonObject flags = ARoot[QStringLiteral("built")].toObject();
    flags[QStringLiteral("arcGeometry")] = built;
    ARoot[QStringLiteral("built")] = flags;
}

void DumpLyrics(TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    const TrecVyx4SimpleBufferBuildStatus &built = M.BuildStatus();
    QJsonArray verses;
    for (int32_t v = 0; v < M.Lyric_GetVerseBufferCount(); ++v) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = M.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        verses.append(QJsonObject{
            {QStringLiteral("attachRange"), RangeJson(verse->AttachIndexRange)},
            {QStringLiteral("basicRange"), RangeJson(M.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v))},
            {QStringLiteral("startNote"), M.Lyric_GetBasicIndexOfVerseStart(v)},
            {QStringLiteral("verseNumbers"), RangeJson(M.Lyric_GetVerseNumberRangeFromVerseBufferIndex(v))},
            {QStringLiteral("verseNumberText"), verse->GetVerseNumberText()},
            {QStringLiteral("compound"), verse->IsCompound()},
        });
    }
    const TrecVyx4ABCSectionCalcInfo_Lyrics *calc = M.Lyric_GetSectionCalcInfoPtr();
    QJsonArray compound;
    for (int32_t v : calc->CompoundVerseArray)
        compound.append(v);
    ARoot[QStringLiteral("lyricVerses")] = IfBuilt(built.bLyrics, verses);
    ARoot[QStringLiteral("lyricVerseRows")] = IfBuilt(built.bLyrics, calc->TotalVerseCount);
    ARoot[QStringLiteral("compoundVerses")] = IfBuilt(built.bLyrics, compound);

    QJsonObject attach = ARoot[QStringLiteral("attachSymbols")].toObject();
    QJsonArray items = attach[QStringLiteral("items")].toArray();
    for (int32_t i = 0; i < items.size() && i < M.Attach_GetCount(); ++i) {
        if (!M.Attach_IsLyric(i))
            continue;
        TVyx4Symbol *s = M.Attach_GetSymbol(i);
        QJsonObject o = items[i].toObject();
        o[QStringLiteral("verse")] = M.Lyric_GetVerseBufferIndexFromAttachIndex(i);
        o[QStringLiteral("versePos")] = M.Lyric_GetVerseBufferPosFromAttachIndex(i);
        o[QStringLiteral("verseStart")] = s->CalcInfo.bIsLyricVerseStart;
        o[QStringLiteral("offsetY")] = Mm(M.Attach_GetOffset(i).Y);
        o[QStringLiteral("x")] = IfBuilt(built.bLayout, Mm(s->Pos().X));
        o[QStringLiteral("y")] = IfBuilt(built.bLayout, Mm(s->Pos().Y));
        items[i] = o;
    }
    attach[QStringLiteral("items")] = items;
    ARoot[QStringLiteral("attachSymbols")] = attach;

    if (ARoot[QStringLiteral("lines")].isArray()) {
        QJsonArray lines = ARoot[QStringLiteral("lines")].toArray();
        for (int32_t l = 0; l < lines.size() && l < M.GetLinesCount(); ++l) {
            const TrecVyx4LineInfoItem &line = M.LineInfoArray[size_t(l)];
            QJsonObject o = lines[l].toObject();
            o[QStringLiteral("firstLyricRow")] = Mm(line.VertOffset_FirstLyricLine);
            o[QStringLiteral("compoundToSplit")] = line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit;
            o[QStringLiteral("splitToCompound")] = line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound;
            lines[l] = o;
        }
        ARoot[QStringLiteral("lines")] = lines;
    }
    QJsonObject flags = ARoot[QStringLiteral("built")].toObject();
    flags[QStringLiteral("lyrics")] = built.bLyrics;
    ARoot[QStringLiteral("built")] = flags;
}

// ---- line breaking, justification and horizontal positions: each basic symbol's line,
// X and advance width after justification, each line's basic and measure ranges, its
// closing Return and justification factor, and each song's line range. They exist once
// the lines do, before vertical layout and pagination.
// Per attach branch: the measure it belongs to, whether it is the one played there, its
// brackets, and the spacing auto-alignment hands it with its new X offset coefficient.
void DumpBranches(const TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    const TrecVyx4SimpleBufferBuildStatus &built = M.BuildStatus();
    QJsonArray branches;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        if (!M.Attach_IsAttachBranch(a))
            continue;
        const int32_t measure = M.AttachBranch_GetMeasureOfAttachTo(a);
        QJsonObject o{
            {QStringLiteral("attachIndex"), a},
            {QStringLiteral("measure"), measure},
            {QStringLiteral("measureCount"), M.AttachBranch_GetMeasureCount(a)},
            {QStringLiteral("above"), IfBuilt(built.bLayout, M.AttachBranch_AboveBasicSymbol(a))},
            {QStringLiteral("playable"), IfBuilt(built.bLayout, measure >= 0 && M.GetAttachBranch_AttachToMeasure_ForPlay(measure) == a)},
            {QStringLiteral("startsWithBracket"), M.AttachBranch_StartsWithKuoHao(a)},
            {QStringLiteral("endsWithBracket"), M.AttachBranch_EndsWithKuoHao(a)},
        };
        const auto *branch = Symbol_As<TVyx4SymbolAttachBranch>(M.Attach_GetSymbol(a));
        o[QStringLiteral("autoAlign")] = branch && branch->AutoAlign();
        TrecVyx4AttachBranchAutoAlignInfo info;
        float offsetCoefX = 0.0f;
        TrecVyx4AttachBranchData *data = nullptr;
        if (built.bLayout && M.GetBranchAlignBranchInfo(a, info, offsetCoefX, data)) {
            QJsonArray coefs;
            for (int32_t i = 0; i < info.SymbolCount; ++i) {
                const TrecVyx4SymbolControlOptions_AWCoef &e = info.Symbols[size_t(i)];
                QJsonArray lines;
                for (float c : e.RightLineSpacingCoefArray)
                    if (c != 0.0f)
                        lines.append(double(c));
                coefs.append(QJsonObject{{QStringLiteral("aw"), double(e.AWCoef)}, {QStringLiteral("rightLines"), lines}});
            }
            o[QStringLiteral("alignInfo")] = QJsonObject{{QStringLiteral("symbolCount"), info.SymbolCount},
                                                         {QStringLiteral("symbols"), coefs}};
            o[QStringLiteral("newOffsetCoefX")] = double(offsetCoefX);
        } else {
            o[QStringLiteral("alignInfo")] = QJsonValue();
            o[QStringLiteral("newOffsetCoefX")] = QJsonValue();
        }
        branches.append(o);
    }
    ARoot[QStringLiteral("branches")] = branches;
}

void DumpLines(const TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    const bool bLines = M.BuildStatus().bLines;
    QJsonArray basic = ARoot[QStringLiteral("basicSymbols")].toArray();
    for (int32_t i = 0; i < basic.size() && i < M.Basic_GetCount(); ++i) {
        const TVyx4Symbol *s = M.Basic_GetSymbol(i);
        QJsonObject o = basic[i].toObject();
        o[QStringLiteral("line")] = IfBuilt(bLines, M.GetLineIndexFromBasicIndex(i));
        o[QStringLiteral("x")] = IfBuilt(bLines, Mm(s->Pos().X));
        o[QStringLiteral("aw")] = IfBuilt(bLines, Mm(s->AW()));
        basic[i] = o;
    }
    ARoot[QStringLiteral("basicSymbols")] = basic;

    QJsonArray lines;
    for (const TrecVyx4LineInfoItem &l : M.LineInfoArray)
        lines.append(QJsonObject{
            {QStringLiteral("basicRange"), RangeJson(l.BasicIndexRange)},
            {QStringLiteral("measureRange"), RangeJson(l.MeasureIndexRange)},
            {QStringLiteral("withReturn"), l.bWithReturn},
            {QStringLiteral("zoomFactor"), std::round(double(l.ZoomFactor) * 10000.0) / 10000.0},
            {QStringLiteral("baselineY"), IfBuilt(M.BuildStatus().bLayout, Mm(l.BaselineY))},
            {QStringLiteral("bounds"), M.BuildStatus().bLayout ? QJsonValue(BoundsJson(l.Bounds)) : QJsonValue()},
        });
    ARoot[QStringLiteral("lines")] = IfBuilt(bLines, lines);

    if (ARoot[QStringLiteral("songs")].isArray()) {
        QJsonArray songs = ARoot[QStringLiteral("songs")].toArray();
        for (int32_t s = 0; s < songs.size() && s < M.GetSongsCount(); ++s) {
            QJsonObject o = songs[s].toObject();
            o[QStringLiteral("lineRange")] = IfBuilt(bLines, RangeJson(M.SectionInfoArray[size_t(s)].LineIndexRange));
            songs[s] = o;
        }
        ARoot[QStringLiteral("songs")] = songs;
    }
    QJsonObject flags = ARoot[QStringLiteral("built")].toObject();
    flags[QStringLiteral("lines")] = bLines;
    ARoot[QStringLiteral("built")] = flags;
}

// ---- symbol-to-text mapping: each basic symbol's whole item and the part its own edit
// replaces, as ranges of the score text.
void DumpTextMapping(const TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    QJsonArray basic = ARoot[QStringLiteral("basicSymbols")].toArray();
    for (int32_t i = 0; i < basic.size() && i < M.Basic_GetCount(); ++i) {
        QJsonObject o = basic[i].toObject();
        o[QStringLiteral("textRange")] = RangeJson(M.GetABCTextRangeFromBasicIndex(i, true));
        o[QStringLiteral("ownTextRange")] = RangeJson(M.GetABCTextRangeFromBasicIndex(i, false));
        basic[i] = o;
    }
    ARoot[QStringLiteral("basicSymbols")] = basic;
}

// ---- note parts: each note's part ranges of the score text (an empty range is where an
// absent part goes in), as the planners that change one part of a note take them.
void DumpNoteParts(const TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    QJsonArray basic = ARoot[QStringLiteral("basicSymbols")].toArray();
    for (int32_t i = 0; i < basic.size() && i < M.Basic_GetCount(); ++i) {
        const TVyx4Symbol *s = M.Basic_GetSymbol(i);
        if (!M.Basic_IsNote(i))
            continue;
        QJsonObject o = basic[i].toObject();
        o[QStringLiteral("noteParts")] = QJsonObject{
            {QStringLiteral("pitches"), RangeJson(M.GetABCTextRangeForNote_Pitches(s))},
            {QStringLiteral("duration"), RangeJson(M.GetABCTextRangeForNote_Duration(s))},
            {QStringLiteral("grace"), RangeJson(M.GetABCTextRangeForNote_Grace(s))},
            {QStringLiteral("articulations"), RangeJson(M.GetABCTextRangeForNote_Articulations(s))},
            {QStringLiteral("controlOptions"), RangeJson(M.GetABCTextRangeForNote_ControlOptions(s))},
            {QStringLiteral("arcStarts"), RangeJson(M.GetABCTextRangeForNote_ArcStartings(s))},
            {QStringLiteral("arcEnds"), RangeJson(M.GetABCTextRangeForNote_ArcEndings(s))},
        };
        basic[i] = o;
    }
    ARoot[QStringLiteral("basicSymbols")] = basic;
}

// ---- Vertical layout, pages, system lines and final meters: each symbol's Y, page and
// place in its song (the playback position in a multi-part song, else the DVs before it
// in the song); line baselines, boxes, pages and parts; the pages; the system lines;
// each measure's final and system meter, system measure and bar number; each song's
// system-line and system-measure ranges; the title blocks placed on pages.
void DumpVertLayout(const TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    const bool bPages = M.BuildStatus().bPages;
    const bool bSystems = M.BuildStatus().bSystemLines;
    const auto meterJson = [](const TrecVyx4Meter &AMeter) {
        return AMeter.IsValid() ? QJsonValue(AMeter.ToABCString(false)) : QJsonValue();
    };
    QJsonArray basic = ARoot[QStringLiteral("basicSymbols")].toArray();
    int32_t song = -1;
    // Whether the song is multi-part walks its system lines: asked once a song.
    bool bMultiPart = M.SectionInfo_SongIsMultiPart(song);
    float sum = 0.0f;
    for (int32_t i = 0; i < basic.size() && i < M.Basic_GetCount(); ++i) {
        const TVyx4Symbol *s = M.Basic_GetSymbol(i);
        QJsonObject o = basic[i].toObject();
        o[QStringLiteral("page")] = IfBuilt(bPages, M.GetPageIndexFromBasicIndex(i));
        o[QStringLiteral("y")] = IfBuilt(bPages, Mm(s->Pos().Y));
        const int32_t thisSong = M.GetSongIndexFromBasicIndex(i);
        if (thisSong != song) {
            song = thisSong;
            bMultiPart = M.SectionInfo_SongIsMultiPart(song);
            sum = 0.0f;
        }
        const float pos = bMultiPart ? M.Basic_GetDVPosWithinSong(i) : sum;
        o[QStringLiteral("songPos")] = IfBuilt(bSystems, Mm(pos));
        sum += s->CalcInfo.DV.DV;
        basic[i] = o;
    }
    ARoot[QStringLiteral("basicSymbols")] = basic;

    if (ARoot[QStringLiteral("lines")].isArray()) {
        QJsonArray lines = ARoot[QStringLiteral("lines")].toArray();
        for (int32_t l = 0; l < lines.size() && l < M.GetLinesCount(); ++l) {
            const TrecVyx4LineInfoItem &line = M.LineInfoArray[size_t(l)];
            QJsonObject o = lines[l].toObject();
            o[QStringLiteral("baselineY")] = IfBuilt(bPages, Mm(line.BaselineY));
            o[QStringLiteral("bounds")] = bPages ? QJsonValue(BoundsJson(line.Bounds)) : QJsonValue();
            o[QStringLiteral("page")] = IfBuilt(bPages, M.GetPageIndexFromLineIndex(l));
            o[QStringLiteral("systemLine")] = IfBuilt(bSystems, M.GetSystemLineIndexFromLineIndex(l));
            o[QStringLiteral("part")] = IfBuilt(bSystems, M.GetPartIndexFromLineIndex(l));
            lines[l] = o;
        }
        ARoot[QStringLiteral("lines")] = lines;
    }

    QJsonArray pages;
    for (const TrecVyx4PageInfoItem &p : M.PageInfoArray)
        pages.append(QJsonObject{
            {QStringLiteral("lineRange"), RangeJson(p.LineIndexRange)},
            {QStringLiteral("measureRange"), RangeJson(p.MeasureIndexRange)},
            {QStringLiteral("basicRange"), RangeJson(p.BasicIndexRange)},
            {QStringLiteral("bounds"), BoundsJson(p.Bounds)},
        });
    ARoot[QStringLiteral("pages")] = IfBuilt(bPages, pages);

    QJsonArray systems;
    for (const TrecVyx4SystemLineInfoItem &s : M.SystemLineInfoArray) {
        QJsonArray parts, meters;
        for (int32_t l : s.NonEmptyLineArray)
            parts.append(l);
        for (const TrecVyx4Meter &m : s.MeasureMeterArray)
            meters.append(meterJson(m));
        systems.append(QJsonObject{
            {QStringLiteral("lineRange"), RangeJson(s.LineIndexRange)},
            {QStringLiteral("brace"), s.AttachIndex_Brace},
            {QStringLiteral("partLines"), parts},
            {QStringLiteral("maxMeasureCount"), s.MaxMeasureCount_Line},
            {QStringLiteral("minMeasureCount"), s.MinMeasureCount_Line},
            {QStringLiteral("measureRange"), RangeJson(s.MeasureIndexRange_Normal)},
            {QStringLiteral("systemMeasureRange"), RangeJson(s.MeasureIndexRange_System)},
            {QStringLiteral("meters"), meters},
        });
    }
    ARoot[QStringLiteral("systemLines")] = IfBuilt(bSystems, systems);

    if (ARoot[QStringLiteral("measures")].isArray()) {
        QJsonArray measures = ARoot[QStringLiteral("measures")].toArray();
        for (int32_t m = 0; m < measures.size() && m < M.GetMeasuresCount(); ++m) {
            const TrecVyx4MeasureInfoItem &item = M.MeasureInfoArray[size_t(m)];
            QJsonObject o = measures[m].toObject();
            o[QStringLiteral("finalMeter")] = meterJson(item.Meter_Final);
            o[QStringLiteral("systemMeter")] = meterJson(item.Meter_System);
            o[QStringLiteral("systemMeasure")] = IfBuilt(bSystems, M.System_GetSystemMeasureIndexFromMeasureIndex(m));
            o[QStringLiteral("barNumber")] = IfBuilt(bSystems, M.GetBarNumberOfMeasure(m));
            measures[m] = o;
        }
        ARoot[QStringLiteral("measures")] = measures;
    }

    if (ARoot[QStringLiteral("songs")].isArray()) {
        QJsonArray songs = ARoot[QStringLiteral("songs")].toArray();
        for (int32_t s = 0; s < songs.size() && s < M.GetSongsCount(); ++s) {
            const TrecVyx4SectionInfoItem &item = M.SectionInfoArray[size_t(s)];
            QJsonObject o = songs[s].toObject();
            o[QStringLiteral("systemLineRange")] = IfBuilt(bSystems, RangeJson(item.SystemLineIndexRange));
            o[QStringLiteral("systemMeasureRange")] = IfBuilt(bSystems, RangeJson(item.SystemMeasureIndexRange));
            o[QStringLiteral("multiPart")] = IfBuilt(bSystems, M.SectionInfo_SongIsMultiPart(s));
            songs[s] = o;
        }
        ARoot[QStringLiteral("songs")] = songs;
    }

    QJsonArray titleBlocks;
    for (const TrecVyx5PageTitleBlockInfoItem_WithAttachPos &t : M.PageTitleBlockInfoArray_WithAttachPos)
        titleBlocks.append(QJsonObject{
            {QStringLiteral("pageSymbol"), t.PageBufferIndex},
            {QStringLiteral("basicIndex"), t.AttachPos_BasicIndex},
            {QStringLiteral("line"), t.AttachPos_LineIndex},
            {QStringLiteral("meter"), meterJson(t.MeterAndKeyAndTempo.Meter)},
        });
    ARoot[QStringLiteral("pageTitleBlocks")] = titleBlocks;

    QJsonObject flags = ARoot[QStringLiteral("built")].toObject();
    flags[QStringLiteral("pages")] = bPages;
    flags[QStringLiteral("systemLines")] = bSystems;
    ARoot[QStringLiteral("built")] = flags;
}

// ---- playback: per note its key offset (beside its MIDI numbers), per song its change
// events (the note each takes effect at, and the meter, key, tempo, voice of the main
// melody and extra transposition then in force).
void DumpPlayback(const TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    const TrecVyx4SimpleBufferBuildStatus &built = M.BuildStatus();
    QJsonArray basic = ARoot[QStringLiteral("basicSymbols")].toArray();
    for (int32_t i = 0; i < basic.size() && i < M.Basic_GetCount(); ++i) {
        if (!M.Basic_IsNote(i))
            continue;
        QJsonObject o = basic[i].toObject();
        o[QStringLiteral("key")] = IfBuilt(built.bMidiNotes, M.Basic_GetSymbol(i)->CalcInfo.Key);
        basic[i] = o;
    }
    ARoot[QStringLiteral("basicSymbols")] = basic;
    if (ARoot[QStringLiteral("songs")].isArray()) {
        QJsonArray songs = ARoot[QStringLiteral("songs")].toArray();
        for (int32_t s = 0; s < songs.size() && s < M.GetSongsCount(); ++s) {
            QJsonArray events;
            if (size_t(s) < M.EventArray_MeterAndKeyAndTempoChange.size())
                for (const TrecMeterAndKeyAndTempoChangeEventItem &e : M.EventArray_MeterAndKeyAndTempoChange[size_t(s)])
                    events.append(QJsonObject{
                        {QStringLiteral("note"), e.Pos},
                        {QStringLiteral("meter"), e.Value.Meter.ToABCString(false)},
                        {QStringLiteral("key"), e.Value.Key.ToABCString(false)},
                        {QStringLiteral("key12"), e.Value.Key.ToKey12()},
                        {QStringLiteral("tempo"), e.Value.Tempo},
                        {QStringLiteral("voice"), e.Value.Voice.GetPartVoice(0)},
                        {QStringLiteral("transpose"), e.Value.ExtraTranspose},
                    });
            QJsonObject o = songs[s].toObject();
            o[QStringLiteral("events")] = IfBuilt(built.bChangeEvents, events);
            songs[s] = o;
        }
        ARoot[QStringLiteral("songs")] = songs;
    }
    QJsonObject flags = ARoot[QStringLiteral("built")].toObject();
    flags[QStringLiteral("changeEvents")] = built.bChangeEvents;
    ARoot[QStringLiteral("built")] = flags;
}

// The full rules check, run here: every result list of the model.
void DumpRulesCheck(TVyx4SimpleBuffer &M, QJsonObject &ARoot)
{
    M.RulesCheck(false);
    const auto ints = [](const std::vector<int32_t> &AList) {
        QJsonArray a;
        for (int32_t v : AList)
            a.append(v);
        return a;
    };
    const auto list = [](const auto &AList, const auto &AItem) {
        QJsonArray a;
        for (const auto &v : AList)
            a.append(AItem(v));
        return a;
    };
    QJsonObject r;
    r[QStringLiteral("title")] = QJsonObject{
        {QStringLiteral("songNameScatterAlign"), M.RulesCheckResult_Error_TitleBlock_SongNameScatterAlign},
        {QStringLiteral("keyAndMeters"), M.RulesCheckResult_Error_TitleBlock_KeyAndMeters},
        {QStringLiteral("tempo"), M.RulesCheckResult_Error_TitleBlock_Tempo},
    };
    r[QStringLiteral("verseSize")] = QJsonObject{
        {QStringLiteral("verses"), M.RulesCheckResult_Error_Lyric_VerseSize.VerseCount},
        {QStringLiteral("lyrics"), M.RulesCheckResult_Error_Lyric_VerseSize.LyricCount},
        {QStringLiteral("score"), M.RulesCheckResult_Error_Lyric_VerseSizeSocre},
    };
    r[QStringLiteral("measureDVSum")] = ints(M.RulesCheckResult_ErrorArray_MeasureDVSum);
    r[QStringLiteral("lyricLocate")] = ints(M.RulesCheckResult_ErrorArray_LyricLocate);
    r[QStringLiteral("lyricOverlap")] = list(M.RulesCheckResult_ErrorArray_LyricOverlap, [](const auto &v) {
        return QJsonArray{v.VerseIndex1, v.VerseIndex2, RangeJson(v.BasicIndexRange)};
    });
    const auto symbolCause = [](const auto &v) { return QJsonArray{v.SymbolIndex, v.Cause}; };
    r[QStringLiteral("barline")] = list(M.RulesCheckResult_ErrorArray_Barline, symbolCause);
    r[QStringLiteral("arc")] = list(M.RulesCheckResult_ErrorArray_Arc, symbolCause);
    const auto symbolExtra = [](const auto &v) { return QJsonArray{v.SymbolIndex, Mm(v.Extra)}; };
    r[QStringLiteral("outOfPageLayoutAttach")] =
        list(M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol, symbolExtra);
    r[QStringLiteral("outOfPageLayoutPage")] =
        list(M.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol, symbolExtra);
    r[QStringLiteral("brace")] = list(M.RulesCheckResult_ErrorArray_Brace, [](const auto &v) {
        return QJsonArray{v.SymbolIndex, Mm(v.Extra), v.Cause};
    });
    r[QStringLiteral("note")] = list(M.RulesCheckResult_ErrorArray_Note, [](const auto &v) {
        return QJsonArray{v.SymbolIndex, v.Extra, v.Cause};
    });
    r[QStringLiteral("systemAlign")] = list(M.RulesCheckResult_ErrorArray_SystemAlign, [](const auto &v) {
        return QJsonArray{v.SystemLineIndex, Mm(v.Extra), v.Cause};
    });
    const auto lineItem = [](const auto &v) { return QJsonArray{v.LineIndex, Mm(v.Extra), v.Cause}; };
    r[QStringLiteral("line")] = list(M.RulesCheckResult_ErrorArray_Line, lineItem);
    r[QStringLiteral("attachSymbolFullOverlay")] =
        list(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay, [](const auto &v) {
            return QJsonArray{v.AttachIndex1, v.AttachIndex2};
        });
    r[QStringLiteral("meterChange")] = list(M.RulesCheckResult_ErrorArray_MeterChange, [](const auto &v) {
        return QJsonArray{v.SystemMeasureIndex, v.Cause};
    });
    r[QStringLiteral("tooFar")] = list(M.RulesCheckResult_ErrorArray_TooFar, [](const auto &v) {
        return QJsonArray{v.SymbolIndex, Mm(v.Extra), v.Cause};
    });
    r[QStringLiteral("fangZi")] = list(M.RulesCheckResult_ErrorArray_FangZi, lineItem);
    const auto symbol = [](const auto &v) { return v.SymbolIndex; };
    r[QStringLiteral("accompMarker")] = list(M.RulesCheckResult_ErrorArray_AccompMarker, symbol);
    r[QStringLiteral("pitchAccidental")] = list(M.RulesCheckResult_ErrorArray_PitchAccidental, symbol);
    int32_t count = 0, scores = 0;
    QString grade;
    M.HealthCheckup_GetAllItemsCountAndScores(count, scores, grade);
    r[QStringLiteral("findings")] = count;
    r[QStringLiteral("scores")] = scores;
    r[QStringLiteral("grade")] = grade;
    ARoot[QStringLiteral("rulesCheck")] = IfBuilt(M.BuildStatus().bRulesCheck, r);
}

QJsonObject Dump(TVyx4SimpleBuffer &M)
{
    const TrecVyx4SimpleBufferBuildStatus &built = M.BuildStatus();
    QJsonObject root;
    root[QStringLiteral("built")] = QJsonObject{
        {QStringLiteral("arcs"), built.bArcs},
        {QStringLiteral("dv"), built.bDV},
        {QStringLiteral("measures"), built.bMeasures},
        {QStringLiteral("songs"), built.bSongs},
        {QStringLiteral("layout"), built.bLayout},
        {QStringLiteral("dvPosWithinSong"), built.bDVPosWithinSong},
        {QStringLiteral("midiNotes"), built.bMidiNotes},
        {QStringLiteral("rulesCheck"), built.bRulesCheck},
        {QStringLiteral("horzSpacing"), built.bHorzSpacing},
        {QStringLiteral("paragraphs"), built.bParagraphs},
    };
    // ---- highlight: whether the build colours symbols for the highlighted display mode
    {
        QJsonObject flags = root[QStringLiteral("built")].toObject();
        flags[QStringLiteral("highlightedMode")] = built.bHighlightedMode;
        root[QStringLiteral("built")] = flags;
    }

    QJsonArray songs;
    for (const TrecVyx4SectionInfoItem &s : M.SectionInfoArray) {
        const TrecVyx5MeterAndKeyAndTempo &init = s.InitMeterAndKeyAndTempo_FromTitleBlock;
        songs.append(QJsonObject{
            {QStringLiteral("basicRange"), RangeJson(s.BasicIndexRange)},
            {QStringLiteral("measureRange"), RangeJson(s.MeasureIndexRange)},
            // "lineRange": DumpLines.
            {QStringLiteral("meter"), init.Meter.IsValid() ? QJsonValue(init.Meter.ToABCString(false)) : QJsonValue()},
            {QStringLiteral("key"), init.Key.IsValid() ? QJsonValue(init.Key.ToABCString(false)) : QJsonValue()},
            {QStringLiteral("tempo"), init.TempoIsValid() ? QJsonValue(init.Tempo) : QJsonValue()},
        });
    }
    root[QStringLiteral("songs")] = IfBuilt(built.bSongs, songs);

    QJsonArray measures;
    for (const TrecVyx4MeasureInfoItem &m : M.MeasureInfoArray)
        measures.append(QJsonObject{
            {QStringLiteral("basicRange"), RangeJson(m.BasicIndexRange)},
            {QStringLiteral("dvSum"), Mm(m.DVSum)},
            {QStringLiteral("meter"), m.Meterrr.IsValid() ? QJsonValue(m.Meterrr.ToABCString(false)) : QJsonValue()},
            {QStringLiteral("errorType"), ErrorTypeName(m.ErrorType)},
        });
    root[QStringLiteral("measures")] = IfBuilt(built.bMeasures, measures);

    QJsonArray arcs;
    for (const TrecVyx4ArcInfoItem &a : M.ArcInfoArray)
        arcs.append(QJsonObject{
            {QStringLiteral("basicRange"), RangeJson(a.BasicIndexRange)},
            {QStringLiteral("depthStart"), a.Depth_Start},
            {QStringLiteral("depthEnd"), a.Depth_End},
            {QStringLiteral("tie"), a.bTie},
            {QStringLiteral("tupletNumber"), a.ABCInfo.TupletNumber},
            {QStringLiteral("tupletDuration"), a.ABCInfo.Duration},
        });
    root[QStringLiteral("arcs")] = IfBuilt(built.bArcs, arcs);

    QJsonArray basic;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        TVyx4Symbol *s = M.Basic_GetSymbol(i);
        const TrecVyx4SymbolCalcInfo &c = s->CalcInfo;
        QJsonObject o;
        o[QStringLiteral("kind")] = KindName(s->SymbolType());
        o[QStringLiteral("voiceItem")] = c.SymbolABCTextInfo.SectionVoice_BufferIndex;
        o[QStringLiteral("dv")] = IfBuilt(built.bDV, Mm(c.DV.DV));
        o[QStringLiteral("posInSong")] = IfBuilt(built.bDVPosWithinSong, Mm(c.DV.DVPosWithinSong));
        o[QStringLiteral("measure")] = IfBuilt(built.bMeasures, M.GetMeasureIndexFromBasicIndex(i));
        o[QStringLiteral("beatPos")] = IfBuilt(built.bMeasures, Mm(c.DV.DVSumWithinMeasure_Before));
        o[QStringLiteral("beatPosAfter")] = IfBuilt(built.bMeasures, Mm(c.DV.DVSumWithinMeasure_After));
        o[QStringLiteral("fullBeat")] =
            IfBuilt(built.bMeasures, QJsonArray{c.DV.bAtFullBeat_Before, c.DV.bAtFullBeat_After});
        o[QStringLiteral("arcPass")] = IfBuilt(built.bArcs, ArcPassJson(c.Arc));
        o[QStringLiteral("song")] = IfBuilt(built.bSongs, M.GetSongIndexFromBasicIndex(i));
        // "line", "x" and "aw": DumpLines.
        o[QStringLiteral("page")] = IfBuilt(built.bLayout, M.GetPageIndexFromBasicIndex(i));
        o[QStringLiteral("y")] = IfBuilt(built.bLayout, Mm(s->Pos().Y));
        o[QStringLiteral("bounds")] = BoundsJson(c.Bounds_Self);
        // Horizontal spacing: the coefficient in digit widths, whether the text locks it,
        // and the widths left and right of the reference point in millimetres.
        o[QStringLiteral("awCoef")] = IfBuilt(built.bHorzSpacing, Mm(s->AWCoef()));
        o[QStringLiteral("awLocked")] = IfBuilt(built.bHorzSpacing, s->AWCoefIsLocked());
        o[QStringLiteral("leftWidth")] = IfBuilt(built.bHorzSpacing, Mm(s->LeftWidth()));
        o[QStringLiteral("rightWidth")] = IfBuilt(built.bHorzSpacing, Mm(s->RightWidth()));
        if (s->IsNote()) {
            QJsonArray midi;
            for (uint8_t n : c.MidiNotes)
                midi.append(int(n));
            o[QStringLiteral("midi")] = IfBuilt(built.bMidiNotes, midi);
        }
        basic.append(o);
    }
    root[QStringLiteral("basicSymbols")] = basic;

    // Paragraphs with their ranges and the options of their closing Return (the indent
    // in millimetres).
    QJsonArray paragraphs;
    for (const TrecVyx4ParagraphInfoItem &p : M.ParagraphInfoArray)
        paragraphs.append(QJsonObject{
            {QStringLiteral("basicRange"), RangeJson(p.BasicIndexRange)},
            {QStringLiteral("measureRange"), RangeJson(p.MeasureIndexRange)},
            {QStringLiteral("lineRange"), RangeJson(p.LineIndexRange)},
            {QStringLiteral("justifyHorz"), p.Options.bJustifyHorz},
            {QStringLiteral("indent"), Mm(p.Options.IndentValue)},
            {QStringLiteral("gapCoef"), Mm(p.Options.ParagraphGapCoef)},
            {QStringLiteral("pageBreak"), p.Options.bPageBreak},
            {QStringLiteral("justifyVert"), p.Options.bJustifyVert},
            {QStringLiteral("newSection"), p.Options.bNewSection},
        });
    root[QStringLiteral("paragraphs")] = IfBuilt(built.bParagraphs, paragraphs);

    // The lines: DumpLines.

    QJsonArray pages;
    for (size_t p = 0; p < M.PageRangeArray.size(); ++p) {
        QJsonObject o{{QStringLiteral("lineRange"), RangeJson(M.PageRangeArray[p])}};
        if (p < M.PageInfoArray.size())
            o[QStringLiteral("bounds")] = BoundsJson(M.PageInfoArray[p].Bounds);
        pages.append(o);
    }
    root[QStringLiteral("pagesCount")] = M.GetPagesCount();
    root[QStringLiteral("pages")] = IfBuilt(built.bLayout, pages);

    QJsonArray attach;
    for (int32_t i = 0; i < M.Attach_GetCount(); ++i)
        attach.append(QJsonObject{
            {QStringLiteral("kind"), KindName(M.Attach_GetSymbolType(i))},
            {QStringLiteral("basicIndex"), M.Attach_GetBasicIndex(i)},
            {QStringLiteral("basicIndex2"), M.Attach_GetBasicIndex2(i)},
        });
    root[QStringLiteral("attachSymbols")] =
        QJsonObject{{QStringLiteral("byKind"), SymbolsByKind(M.AttachBuffer)}, {QStringLiteral("items"), attach}};

    QJsonArray page;
    for (int32_t i = 0; i < M.PageBuffer_GetCount(); ++i)
        page.append(QJsonObject{
            {QStringLiteral("kind"), KindName(M.PageBuffer_GetSymbolType(i))},
            {QStringLiteral("page"), M.PageBuffer_GetPageIndex(i)},
            {QStringLiteral("x"), Mm(M.PageBuffer_GetSymbol(i)->Pos().X)},
            {QStringLiteral("y"), Mm(M.PageBuffer_GetSymbol(i)->Pos().Y)},
        });
    root[QStringLiteral("pageSymbols")] =
        QJsonObject{{QStringLiteral("byKind"), SymbolsByKind(M.PageBuffer)}, {QStringLiteral("items"), page}};

    // Voice records that made no symbol: of a kind whose creator has not joined yet, or
    // after the place where the basic buffer ended.
    const auto &records = M.GetABCBuffer()->Section_Voice.Buffer;
    std::vector<bool> made(records.size(), false);
    for (const TVyx4SymbolPtr &p : M.BasicBuffer) {
        const int32_t item = p->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex;
        if (item >= 0 && size_t(item) < made.size())
            made[size_t(item)] = true;
    }
    QJsonArray unbuilt;
    for (size_t i = 0; i < records.size(); ++i) {
        if (made[i])
            continue;
        const TVyx4ABCParseInfoType t = records[i]->Header.aType;
        unbuilt.append(QJsonObject{
            {QStringLiteral("item"), int(i)},
            {QStringLiteral("kind"), VoiceKindName(t)},
            {QStringLiteral("range"), RangeJson(records[i]->Header.ABCTextRange)},
            {QStringLiteral("reason"), SimpleBuffer_VoiceKindIsBuilt(t) ? QStringLiteral("after the end of the basic symbols")
                                                                          : QStringLiteral("no creator yet")},
        });
    }
    root[QStringLiteral("voiceRecords")] = int(records.size());
    root[QStringLiteral("unbuiltVoiceRecords")] = unbuilt;
    DumpAttachmentsAndAccomp(M, root);
    DumpArcsAndVoltas(M, root);
    DumpLines(M, root);
    DumpLyrics(M, root);
    DumpBranches(M, root);
    DumpTextMapping(M, root);
    DumpNoteParts(M, root);
    DumpVertLayout(M, root);
    DumpPlayback(M, root);
    DumpRulesCheck(M, root);
    return root;
}

} // namespace

QJsonObject KvModelDump(TVyx4SimpleBuffer &AModel) { return Dump(AModel); }
