// Fuzz target for the branch attachment's small score.
//
// Input: the first byte picks the initial meter and the start within the first measure;
// the rest is UTF-16LE text, the voice text up to the first U+0001 and the lyrics after
// it. Checks: building the branch data (and measuring and drawing it) neither crashes nor
// hangs; no duration value is negative; the measures tile the basic symbols from the
// first to the last without gaps or overlaps; every attached symbol hangs on an existing
// basic symbol; playback items never run backwards; edit plans stay inside the voice
// text and their results build; a second build gives the same symbols.
#include "FuzzChecks.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using kvfuzz::Check;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::TargetName() = "branch";
    kvfuzz::StartGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const QString text = kvfuzz::InputText(Data, Size);
    const qsizetype split = text.indexOf(QChar(1));
    TrecVyx4SymbolAttachBranch rec;
    rec.SetABCText_Voice(split < 0 ? text : text.left(split));
    rec.SetABCText_Lyrics(split < 0 ? QString() : text.mid(split + 1));
    // Meters as the item reader admits them (numerator 0 to 99 by steps, denominator 0 to 9).
    rec.InitMeter.FenZi = (Data[0] >> 4) * 6;
    rec.InitMeter.FenMu = Data[0] & 0x07;
    rec.InitBeatPos_8thCount = (Data[0] >> 3) % 21;

    PVyx4AttachBranchData d = rec.GetDataPtr(true);
    if (rec.GetABCText_Voice().isEmpty()) {
        Check(d == nullptr, "an empty voice builds no data");
        return 0;
    }
    Check(d != nullptr, "a voice text builds data");
    const int32_t count = d->Basic_GetCount();
    Check(int32_t(d->ABCBuf_Voice.size()) >= count, "a symbol per parse record at most");

    for (const TVyx4SymbolPtr &s : d->Buf_Basic) {
        Check(s->CalcInfo.DV.DV >= 0.0f && std::isfinite(s->CalcInfo.DV.DV), "duration values are never negative");
        Check(s->CalcInfo.DV.DVSumWithinMeasure_Before >= 0.0f, "positions in a measure are never negative");
    }
    if (count > 0) {
        Check(d->GetMeasureCount() > 0, "symbols lie in measures");
        int32_t next = 0;
        for (const TrecVyx4MeasureInfoItem &m : d->MeasureInfoArray) {
            Check(m.BasicIndexRange.StartIndex == next && m.BasicIndexRange.Length > 0, "measures tile the symbols");
            Check(m.DVSum >= 0.0f, "measure sums are never negative");
            next = m.BasicIndexRange.GetEndIndex() + 1;
        }
        Check(next == count, "the measures end at the last symbol");
    } else {
        Check(d->GetMeasureCount() == 0, "no measures without symbols");
    }
    for (const TVyx4SymbolPtr &a : d->Buf_Attach)
        Check(d->Basic_CheckIndex(a->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex), "attached symbols have hosts");
    for (const TrecVyx4ArcInfoItem &arc : d->ArcInfoArray)
        Check(d->Basic_CheckIndex(arc.BasicIndexRange) && arc.BasicIndexRange.Length >= 2, "arcs span symbols");

    TVyx5AttachBranchPlayInfoItems items;
    d->GetPlayInfo(items);
    float time = 0.0f;
    for (const TrecVyx5AttachBranchPlayInfoItem &item : items) {
        Check(item.Duration >= 0.0f && item.AtTime >= time - 1e-3f, "playback never runs backwards");
        time = item.AtTime;
    }
    const int32_t positions = d->Basic_GetSymbolCount_WithRightline();
    Check(positions >= count, "every symbol has an edit position");
    for (int32_t p = -1; p < positions; ++p)
        Check(d->GetBasicIndexFromEditPos(p) < count, "edit positions map into the symbols");

    // A few edit plans, applied to the voice text: the result builds again.
    if (count > 0) {
        const QString voice = rec.GetABCText_Voice();
        const int32_t i = int32_t(Data[0]) % count;
        std::vector<TVyx4ABCTextReplaceItems> plans(4);
        d->CanDeleteBasicSymbol(i, plans[0]);
        d->CanToggleArc_Range(TQvRange::Create2(0, i), (Data[0] & 1) != 0, plans[1]);
        TrecVyx4ABCTextReplaceItem item;
        if (d->CanInsertSymbol_Barline(i, item))
            plans[2].push_back(item);
        d->CanTranspose_Range(TQvRange::Create2(0, count - 1), 1, plans[3], false);
        for (const TVyx4ABCTextReplaceItems &plan : plans) {
            for (const TrecVyx4ABCTextReplaceItem &r : plan)
                Check(r.TextRange.IsValid() && r.TextRange.EndIndex64() < int64_t(voice.size()) + 1,
                      "plans stay inside the voice text");
            QString edited = voice;
            ABC_TextReplaceItems_Apply(edited, plan);
            TrecVyx4SymbolAttachBranch other;
            other.SetABCText_Voice(edited);
            other.GetDataPtr(true);
        }
    }

    // Measuring and drawing rebuild the data; the result is the same.
    TGPRectF bounds;
    TVyx4SymbolPathItems pathes;
    rec.GetPathes(bounds, false, pathes);
    Check(std::isfinite(bounds.X) && std::isfinite(bounds.Width), "bounds are finite");
    PVyx4AttachBranchData again = rec.GetDataPtr(false);
    Check(again != nullptr && again->Basic_GetCount() == count, "a rebuild gives the same symbols");
    return 0;
}
