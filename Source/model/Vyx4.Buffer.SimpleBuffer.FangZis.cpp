// Volta brackets of the voice: collected from the volta marks of barlines by measures,
// split at line ends, and placed over their barlines and the arcs beneath them (layout
// step 10, on the one long line); the queries on them; and the fitting of the
// attachments section's wrapped voltas to their line edges (layout step 16).
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.FangZi.h"

#include <algorithm>

// ---------------------------------------------------------------------------------
// Collecting and placing

void TVyx4SimpleBuffer::GetFangZiInfoArray()
{
    // The array is rebuilt from nothing on each call. CreateFangZis walks it later and writes the
    // attach indices back into it, so this method must run first.
    FangZiInfoArray.clear();
    // 1. A volta opens at the measure whose opening barline carries a volta mark (never
    // at measure 0) and closes at the first measure after it that ends with a barline a
    // volta may end at. A volta never closed makes nothing.
    const int32_t measures = GetMeasuresCount();
    bool open = false;
    TrecVyx4FangZiInfoItem item;
    // The loop starts at 1 because the opening barline may be the last symbol of measure m - 1,
    // which measure 0 does not have.
    for (int32_t m = 1; m < measures; ++m) {
        const int32_t first = Measure_GetFirstBasicIndex(m);
        // The measure's own first symbol is asked first; the last symbol of the measure before
        // counts only when that first symbol is no barline. -1 means that neither is one.
        int32_t opening = -1;
        if (Basic_IsBarline(first))
            opening = first;
        else if (Basic_IsBarline(Measure_GetLastBasicIndex(m - 1)))
            opening = Measure_GetLastBasicIndex(m - 1);
        // A mark met while a volta is still open starts the item afresh, and the earlier opening
        // is dropped: marks at measures 3 and 5 with the first closing barline at the end of 6
        // give one volta over 5 to 6.
        if (const TVyx4Symbol *s = Basic_GetSymbol(opening); s && s->ABCAttachmentsInfo().FangZiInfo.bWithFangZi) {
            item.SetToDefault();
            item.MeasureIndexRange = TQvRange::Create(m, 1);
            item.Text_ABC = s->ABCAttachmentsInfo().FangZiInfo.FangeZiText;
            open = true;
        }
        const auto *closing = Symbol_As<TVyx4SymbolBarline>(Basic_GetSymbol(Measure_GetLastBasicIndex(m)));
        // The closing test follows the opening test in the same pass, so a volta may open and
        // close on one measure.
        if (open && closing && closing->CanEndWithFangZi()) {
            // Create2 takes an inclusive end: opened at measure 4 and closed at measure 6, the
            // range starts at 4 and ends at 6.
            item.MeasureIndexRange = TQvRange::Create2(item.MeasureIndexRange.StartIndex, m);
            FangZiInfoArray.push_back(item);
            open = false;
        }
    }

    // 2. Each volta's lines and basic ranges.
    for (TrecVyx4FangZiInfoItem &fz : FangZiInfoArray) {
        const int32_t mFirst = fz.MeasureIndexRange.StartIndex;
        const int32_t mLast = fz.MeasureIndexRange.GetEndIndex();
        fz.bWrap = GetLineIndexFromMeasureIndex(mFirst) != GetLineIndexFromMeasureIndex(mLast);
        fz.bFangZiStartIsAtLineStart = Measure_IsAtLineStart(mFirst);
        fz.bFangZiEndIsAtLineEnd = IsLastMeasureOfLine(mLast);
        // Away from a line start the volta begins on the closing barline of the measure before, so
        // two neighbouring voltas name the same basic index there. If measure 4 ends at index 20,
        // a volta ending with 4 ends at 20 and one opening at 5 starts at 20; step 3 finds the
        // meeting by that equality. mFirst is at least 1, so mFirst - 1 exists.
        const int32_t start =
            fz.bFangZiStartIsAtLineStart ? Measure_GetFirstBasicIndex(mFirst) : Measure_GetLastBasicIndex(mFirst - 1);
        fz.BasicIndexRange_Full = TQvRange::Create2(start, Measure_GetLastBasicIndex(mLast));
        if (fz.bWrap) {
            TrecVyx4FangZiTextInfo info;
            TrecVyx4SymbolFangZi::GetInfoFromABCText(fz.Text_ABC, info);
            // Both helpers answer -1 when there is nothing to cover, and the tests below turn that
            // into an invalid range. _CreateAttachItemFromFangZiInfoItem then makes no symbol for
            // that half.
            const int32_t leftEnd = _LeftFangZi_GetEndPos(mFirst, info.ContinueType_Left);
            const int32_t rightStart = _RightFangZi_GetStartPos(mLast, info.ContinueType_Right);
            fz.BasicIndexRange_Left =
                leftEnd >= start ? TQvRange::Create2(start, leftEnd) : TQvRange::Invalid();
            fz.BasicIndexRange_Right = rightStart >= 0 && rightStart <= fz.BasicIndexRange_Full.GetEndIndex()
                                           ? TQvRange::Create2(rightStart, fz.BasicIndexRange_Full.GetEndIndex())
                                           : TQvRange::Invalid();
        }
    }

    // 3. Per line, the voltas meeting it share one height over all they cover there, and
    // learn whether another volta meets them on a barline.
    struct TLinePiece
    {
        int32_t FangZi;
        TQvRange Range; // the volta's basic range on this line
    };
    // The count is raised to 0 before the cast, since a negative number turned into size_t would
    // ask for an enormous vector.
    std::vector<std::vector<TLinePiece>> pieces(size_t(std::max(GetLinesCount(), 0)));
    for (size_t v = 0; v < FangZiInfoArray.size(); ++v) {
        const TQvRange full = FangZiInfoArray[v].BasicIndexRange_Full;
        if (!Basic_CheckIndex(full))
            continue;
        const int32_t l0 = GetLineIndexFromBasicIndex(full.StartIndex);
        const int32_t l1 = GetLineIndexFromBasicIndex(full.GetEndIndex());
        // A wrapped volta leaves one piece on each line it touches, lines between its first and
        // last included. Voltas are added in measure order, so neighbours in a line's list are
        // neighbours in the music.
        for (int32_t l = std::max(l0, 0); l <= l1 && l < GetLinesCount(); ++l) {
            const TQvRange meet = TQvRange::Intersect(full, Line_GetBasicIndexRange(l));
            if (meet.IsNonEmpty())
                pieces[size_t(l)].push_back({int32_t(v), meet});
        }
    }
    std::vector<int32_t> halves;
    const TrecVyx4DocOptions &o = DocOptions();
    const TGPSizeF digit = GetNormalDigitSize();
    const float arcGap = o.FangZiGapCoefY_Arc * digit.Height;
    // Y grows downwards, so higher means more negative. The bracket's own height is taken off as
    // well because the offset names its top edge: with a barline top of 10, a gap of 5 and a
    // bracket height of 8 the result is -23.
    const float aboveBarlines = -(o.BarlineHeightCoef_Top * digit.Height) - o.FangZiGapCoefY_Barline * digit.Height -
                                TVyx4SymbolFangZi::GetFangZiHeight();
    for (size_t l = 0; l < pieces.size(); ++l) {
        const std::vector<TLinePiece> &line = pieces[l];
        // Starting from 0 means that arcs which do not reach above 0 have no influence; min then
        // keeps the highest arc under any bracket of the line.
        float top = 0.0f;
        for (const TLinePiece &p : line)
            top = std::min(top, Basic_GetArcsTop(p.Range));
        // Chord names and other marks read as words under the brackets: the brackets of the
        // line rise together over them, as over the arcs.
        for (bool bRaised = !line.empty(); bRaised;) {
            // A raise for one bracket moves the others too, and they may then run into words they
            // had cleared before. The passes therefore repeat until one of them raises nothing.
            bRaised = false;
            for (const TLinePiece &p : line) {
                // y is worked out again for each piece, because top may have moved earlier in this
                // same pass.
                const float y = std::min(aboveBarlines, top - arcGap);
                const float clear =
                    Attachments_TopClearOfWords(p.Range, y, TVyx4SymbolFangZi::GetFangZiHeight(), arcGap);
                if (clear < y) {
                    // Adding the gap here cancels the one subtracted in y, so the next y is
                    // exactly clear. With a gap of 4, y = -30 and clear = -42, top becomes -38 and
                    // the next y is -38 - 4 = -42.
                    top = clear + arcGap;
                    bRaised = true;
                }
            }
        }
        for (size_t k = 0; k < line.size(); ++k) {
            TrecVyx4FangZiInfoItem &fz = FangZiInfoArray[size_t(line[k].FangZi)];
            const TQvRange &full = fz.BasicIndexRange_Full;
            const bool prevEndsHere =
                k > 0 && FangZiInfoArray[size_t(line[k - 1].FangZi)].BasicIndexRange_Full.GetEndIndex() == full.StartIndex;
            const bool nextStartsHere = k + 1 < line.size() &&
                                        FangZiInfoArray[size_t(line[k + 1].FangZi)].BasicIndexRange_Full.StartIndex ==
                                            full.GetEndIndex();
            // A volta half of the attachments section on the barline counts as another
            // volta meeting this one there.
            auto closingHalfAt = [&](int32_t ABasicIndex) {
                // The vector is scratch space shared by both lambdas; what counts is whether it
                // holds anything, not which halves it names.
                GetAttachFangZiArray_EndsWith(ABasicIndex, halves);
                return !halves.empty();
            };
            auto openingHalfAt = [&](int32_t ABasicIndex) {
                GetAttachFangZiArray_StartsWith(ABasicIndex, halves);
                return !halves.empty();
            };
            // The piece that begins where the whole volta begins is its left half; a later piece
            // of a wrapped volta goes to the right half's fields.
            const bool holdsStart = line[k].Range.StartIndex == full.StartIndex;
            if (!fz.bWrap) {
                fz.ArcsTopAtLine_Full = top;
                fz.bFangZiStartWithOtherFangZiEndAtThisLine = prevEndsHere || closingHalfAt(line[k].Range.StartIndex);
                fz.bFangZiEndWithOtherFangZiStartAtThisLine =
                    nextStartsHere || openingHalfAt(line[k].Range.GetEndIndex());
            } else if (holdsStart) {
                fz.ArcsTopAtLine_Left = top;
                // The left half learns only about its start and the right half only about its end,
                // since the other corner lies on another line.
                fz.bFangZiStartWithOtherFangZiEndAtThisLine = prevEndsHere || closingHalfAt(line[k].Range.StartIndex);
            } else {
                // Lines are handled in ascending order. For a volta that runs over a whole middle
                // line, that line's values are stored first and then replaced by those of the last
                // line, where the right half is drawn.
                fz.ArcsTopAtLine_Right = top;
                fz.bFangZiEndWithOtherFangZiStartAtThisLine =
                    nextStartsHere || openingHalfAt(line[k].Range.GetEndIndex());
            }
        }
    }
}

int32_t TVyx4SimpleBuffer::_LeftFangZi_GetEndPos(int32_t AMeasureStart, TVyx4FangZiContinueType_Left AContinueType) const
{
    // Gives the last basic index the left half covers on the volta's first line. -1, for a missing
    // or empty line, makes the caller leave the left range invalid.
    const int32_t line = GetLineIndexFromMeasureIndex(AMeasureStart);
    if (!Line_CheckIndex(line) || Line_IsEmpty(line))
        return -1;
    // The line's return symbol is left out, so a half that runs to the line end stops at the last
    // symbol before it.
    const int32_t lineEnd = Line_GetLastBasicIndexExcludeReturn(line);
    const int32_t lastMeasure = Line_GetMeasureRange(line).GetEndIndex();
    switch (AContinueType) {
    // On a line with measures 4 to 7, a volta opening at 5 stops at the last symbol of 5, while
    // one opening at 7 runs to the line end.
    case fzctlOneMeasure: return AMeasureStart < lastMeasure ? Measure_GetLastBasicIndex(AMeasureStart) : lineEnd;
    case fzctlTwoMeasure:
        // On that same line an opening at 5 reaches the end of 6, but an opening at 6 gives 7 < 7,
        // which is false, and runs to the line end.
        return AMeasureStart + 1 < lastMeasure ? Measure_GetLastBasicIndex(AMeasureStart + 1) : lineEnd;
    case fzctlLineEnd: break;
    }
    return lineEnd;
}

int32_t TVyx4SimpleBuffer::_RightFangZi_GetStartPos(int32_t AMeasureEnd,
                                                    TVyx4FangZiContinueType_Right AContinueType) const
{
    // -1 fails the caller's test rightStart >= 0, so the volta gets no right half at all.
    if (AContinueType == fzctrNone)
        return -1;
    const int32_t line = GetLineIndexFromMeasureIndex(AMeasureEnd);
    if (!Line_CheckIndex(line) || Line_IsEmpty(line))
        return -1;
    const int32_t lineStart = Line_GetFirstBasicIndex(line);
    const int32_t firstMeasure = Line_GetMeasureRange(line).StartIndex;
    switch (AContinueType) {
    case fzctrOneMeasure: return AMeasureEnd > firstMeasure ? Measure_GetFirstBasicIndex(AMeasureEnd) : lineStart;
    case fzctrTwoMeasure:
        // The mirror of the left side: on a line with measures 8 to 11 a volta ending at 10 begins
        // at the first symbol of 9. One ending at 9 gives 8 > 8, which is false, and begins at the
        // line start.
        return AMeasureEnd - 1 > firstMeasure ? Measure_GetFirstBasicIndex(AMeasureEnd - 1) : lineStart;
    case fzctrLineStart:
    case fzctrNone: break;
    }
    return lineStart;
}

void TVyx4SimpleBuffer::_CreateAttachItemFromFangZiInfoItem(int32_t AFangZiInfoItemIndex,
                                                            TrecVyx4AttachBufferItem &AItem_Full,
                                                            TrecVyx4AttachBufferItem &AItem_Right,
                                                            TrecVyx4AttachBufferItem &AItem_Left)
{
    // The three items are emptied first, so on an early return each has no Symbol, and
    // CreateFangZis records that as attach index -1.
    AItem_Full = TrecVyx4AttachBufferItem();
    AItem_Right = TrecVyx4AttachBufferItem();
    AItem_Left = TrecVyx4AttachBufferItem();
    if (AFangZiInfoItemIndex < 0 || AFangZiInfoItemIndex >= int32_t(FangZiInfoArray.size()))
        return;
    const TrecVyx4FangZiInfoItem &fz = FangZiInfoArray[size_t(AFangZiInfoItemIndex)];
    // The range must be checked here, because BasicBuffer is indexed directly with both of its
    // ends below.
    if (!Basic_CheckIndex(fz.BasicIndexRange_Full))
        return;
    TrecVyx4FangZiTextInfo info;
    TrecVyx4SymbolFangZi::GetInfoFromABCText(fz.Text_ABC, info);
    const TrecVyx4DocOptions &o = DocOptions();
    const TGPSizeF digit = GetNormalDigitSize();
    const int32_t first = fz.BasicIndexRange_Full.StartIndex;
    const int32_t last = fz.BasicIndexRange_Full.GetEndIndex();
    TVyx4Symbol *startSymbol = BasicBuffer[size_t(first)].get();
    TVyx4Symbol *endSymbol = BasicBuffer[size_t(last)].get();

    // A barline keeps the bracket's corner at its own offsets, shared with a volta that
    // meets this one there; any other symbol gives its edge.
    float startOffset = startSymbol->CalcInfo.Bounds_Self.Layout.X;
    // The offsets are relative to the barline's own position and scaled by the digit width. X0
    // serves a volta alone on the barline; where two meet, the one starting takes X2 and the one
    // ending takes X1.
    if (const auto *b = Symbol_As<TVyx4SymbolBarline>(startSymbol))
        startOffset = (fz.bFangZiStartWithOtherFangZiEndAtThisLine ? b->FangZiOffetCoefX2() : b->FangZiOffetCoefX0()) *
                      digit.Width;
    float endOffset = endSymbol->CalcInfo.Bounds_Self.Layout.GetRight();
    if (const auto *b = Symbol_As<TVyx4SymbolBarline>(endSymbol))
        endOffset = (fz.bFangZiEndWithOtherFangZiStartAtThisLine ? b->FangZiOffetCoefX1() : b->FangZiOffetCoefX0()) *
                    digit.Width;

    // Above the barlines, or above the arcs beneath, whichever is higher.
    const float aboveBarlines = -(o.BarlineHeightCoef_Top * digit.Height) - o.FangZiGapCoefY_Barline * digit.Height -
                                TVyx4SymbolFangZi::GetFangZiHeight();
    // This repeats the height formula of GetFangZiInfoArray, where the brackets were raised clear
    // of the words, so the two must be changed together. ExtraYOffset is added after the minimum
    // and shifts this bracket away from the height its line shares.
    auto yFor = [&](float AArcsTop) {
        return info.ExtraYOffset * digit.Height + std::min(aboveBarlines, AArcsTop - o.FangZiGapCoefY_Arc * digit.Height);
    };

    if (!fz.bWrap) {
        AItem_Full.Initialize2_Full(first, last);
        // The length runs from corner to corner, each corner being a symbol position plus its
        // offset. A start at 100 + 2 and an end at 180 + 6 give 6 - 2 + (180 - 100) = 84.
        AItem_Full.Symbol = TVyx4SymbolFangZi::Create_Full(
            endOffset - startOffset + (endSymbol->Pos().X - startSymbol->Pos().X), fz.Text_ABC, 0.0f);
        AItem_Full.AttachOffset = TGPPointF(startOffset, yFor(fz.ArcsTopAtLine_Full));
        return;
    }
    if (const TVyx4Symbol *leftLast = Basic_GetSymbol(fz.BasicIndexRange_Left.GetEndIndex());
        leftLast && fz.BasicIndexRange_Left.IsNonEmpty()) {
        AItem_Left.Initialize2_Left(first, last);
        // The left half ends at the right edge of the last symbol it covers, not at a barline
        // corner offset, since the volta goes on to another line.
        AItem_Left.Symbol = TVyx4SymbolFangZi::Create_Left(
            leftLast->CalcInfo.Bounds_Self.Layout.GetRight() - startOffset + (leftLast->Pos().X - startSymbol->Pos().X),
            fz.Text_ABC, 0.0f);
        AItem_Left.AttachOffset = TGPPointF(startOffset, yFor(fz.ArcsTopAtLine_Left));
    }
    // fzctrNone: the volta shows nothing on its last line.
    if (!fz.BasicIndexRange_Right.IsNonEmpty())
        return;
    const TVyx4Symbol *rightFirst = Basic_GetSymbol(fz.BasicIndexRange_Right.StartIndex);
    if (!rightFirst)
        return;
    AItem_Right.Initialize2_Right(first, last);
    // The right half is given no text. Its text is found through the left half, which is what
    // GetAttachIndexOfFangZiLeftHeader is for.
    AItem_Right.Symbol = TVyx4SymbolFangZi::Create_Right(
        endOffset - rightFirst->CalcInfo.Bounds_Self.Layout.X + (endSymbol->Pos().X - rightFirst->Pos().X), 0.0f);
    // The right half hangs on the volta's end symbol, so its offset is that of the end corner,
    // while its length is measured back to the first symbol it covers.
    AItem_Right.AttachOffset = TGPPointF(endOffset, yFor(fz.ArcsTopAtLine_Right));
}

void TVyx4SimpleBuffer::CreateFangZis()
{
    auto add = [this](TrecVyx4AttachBufferItem &AItem) -> int32_t {
        if (!AItem.Symbol)
            return -1;
        // The raw pointer is taken before the item is moved into the buffer, because AItem no
        // longer owns the symbol afterwards.
        TVyx4Symbol *s = AItem.Symbol.get();
        s->UpdateColorAndStyleToDefault();
        s->Update(false);
        const int32_t index = Attach_AddItem(std::move(AItem));
        // Only an accepted item is told its place. On a negative index the symbol may already be
        // gone, so it is not touched.
        if (index >= 0)
            s->CalcInfo.SymbolBufferIndex.InitializeToAttach(index);
        return index;
    };
    for (size_t v = 0; v < FangZiInfoArray.size(); ++v) {
        TrecVyx4FangZiInfoItem &fz = FangZiInfoArray[v];
        TrecVyx4AttachBufferItem full, right, left;
        _CreateAttachItemFromFangZiInfoItem(int32_t(v), full, right, left);
        if (fz.bWrap) {
            // Either half may have been left out; its index is then -1, the same value as for an
            // item that was not added.
            fz.AttachIndex_Left = add(left);
            fz.AttachIndex_Right = add(right);
        } else {
            fz.AttachIndex_Full = add(full);
        }
    }
}

void TVyx4SimpleBuffer::ProcessAutoAlign_WrappedAttachFangZis()
{
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        auto *fz = Symbol_As<TVyx4SymbolAttachFangZi>(AttachBuffer[size_t(i)].get());
        // Only halves from the attachments section that ask for automatic alignment are fitted.
        // Full brackets keep their length, as do the voltas made by CreateFangZis, which are of
        // another symbol class.
        if (!fz || fz->IsFull() || !fz->AutoAlign() || !fz->CalcInfo.SymbolABCTextInfo.IsAttachments())
            continue;
        const int32_t line = GetLineIndexFromAttachIndex(i);
        if (!Line_CheckIndex(line))
            continue;
        // A left half grows to the right line edge and a right half back to the left one, so
        // positions and line edges must be final by now. On a line from 50 to 500 a left half at
        // 420 gets 80, and so does a right half at 130.
        fz->SetLength(fz->IsLeft() ? Layout_GetLineRight(line) - fz->Pos().X : fz->Pos().X - Layout_GetLineLeft(line));
        fz->Update(true);
    }
}

// ---------------------------------------------------------------------------------
// Queries

int32_t TVyx4SimpleBuffer::FangZiInfoArray_Find(const TQvRange &AMeasureRange) const
{
    // The match is exact: a volta that merely overlaps the measures, or lies inside them, is not
    // found. The attach indices are filled in by CreateFangZis, so the answer has meaning after it
    // has run.
    for (const TrecVyx4FangZiInfoItem &fz : FangZiInfoArray)
        if (fz.MeasureIndexRange == AMeasureRange)
            return fz.GetAttachIndex();
    return -1;
}

int32_t TVyx4SimpleBuffer::GetAttachIndexOfFangZiLeftHeader(int32_t AAttachIndex) const
{
    const auto *part = Symbol_As<TVyx4SymbolFangZi>(Attach_GetSymbol(AAttachIndex));
    if (!part)
        return -1;
    // A full bracket and a left half carry the text themselves, so each is its own header.
    if (!part->IsRight())
        return AAttachIndex;
    // The left part hangs on the right part's head and spans the same symbols.
    const TVyx4Symbol *head = Basic_GetSymbol(part->HeaderBasicIndex());
    if (!head)
        return -1;
    for (int32_t a : head->CalcInfo.AttachmentsInfo().FangZis.AttachIndexArray) {
        const auto *left = Symbol_As<TVyx4SymbolFangZi>(Attach_GetSymbol(a));
        const TrecVyx4CalcInfo_WhenAsAttachSymbol *l = left ? &left->CalcInfo.InfoWhenAsAttachSymbol : nullptr;
        const TrecVyx4CalcInfo_WhenAsAttachSymbol &r = part->CalcInfo.InfoWhenAsAttachSymbol;
        // The two halves name the volta's ends in opposite order. For a volta from 20 to 60 the
        // left one has source 20 and second source 60, the right one 60 and 20, hence the crossed
        // comparison.
        if (l && left->IsLeft() && l->SourceIndex == r.SourceIndex2 && l->SourceIndex2 == r.SourceIndex)
            return a;
    }
    return -1;
}

bool TVyx4SimpleBuffer::GetFangZiText(int32_t AAttachIndex, QString &AText) const
{
    // The text is emptied first, so a false result comes with an empty string and not with the
    // caller's old one.
    AText.clear();
    const auto *header = Symbol_As<TVyx4SymbolFangZi>(Attach_GetSymbol(GetAttachIndexOfFangZiLeftHeader(AAttachIndex)));
    if (!header)
        return false;
    AText = header->Text();
    return true;
}
