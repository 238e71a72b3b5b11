// Every planner of an edit, each run the same way: on a model with a number X that names
// the basic index, attach index, line or range it plans on (each entry takes X as its
// planner takes an index, and picks among variants by X's low bits), its answer and the
// items it planned as a list. The planners' fuzz target runs them on every input; the
// planners' property test on every fixture and demo song at a spread of places. An entry
// may set the model's clipboards or a selection it restores; nothing else of the model
// changes.
#pragma once

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.AttachmentsOperation.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AlignLines.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachAdds.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachText.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Clipboard.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.DVGroup.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.InPlace.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LineFit.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LongRest.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LyricVerse.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Paragraph.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Resize.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.TitleBlockPage.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Underlines.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.VoiceWrap.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace kvtest {

using TPlannerCatalogEntry = std::function<bool(const TVyx4SimpleBuffer &, int32_t, TVyx4ABCTextReplaceItems &)>;

// The one note that the insert, grace, chord, pitch and branch entries plan with, so that the note
// is never what makes two of their answers differ. SetToDefault comes first because SetPitch is
// handed three numbers only, and the rest of the note has to hold something known as well.
inline TrecVyx4MusicPureNote PlannerCatalog_Note()
{
    TrecVyx4MusicPureNote n;
    n.SetToDefault();
    n.SetPitch(5, 1, 0);
    return n;
}

// One item as a list, so that every planner answers alike.
inline bool PlannerCatalog_One(bool AOk, const TrecVyx4ABCTextReplaceItem &AItem, TVyx4ABCTextReplaceItems &AItems)
{
    // What an earlier call left in the list is dropped first. The item is then handed to the list
    // even when AOk is false, so that something a refusing planner left in it can still reach a
    // check that refused plans hold no items.
    AItems.clear();
    ABC_TextReplaceItems_Add(AItems, AItem);
    return AOk;
}

// Hands out the one list of entries, built on the first call and kept until the process ends, so
// that the reference stays good and an index names the same entry in every call. An entry answers
// whether a plan was made and leaves the planned text replacements in the list it is given;
// applying them is up to the caller.
inline const std::vector<TPlannerCatalogEntry> &PlannerCatalog()
{
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    static const std::vector<TPlannerCatalogEntry> planners = [] {
        // These sample records are locals of the building lambda, which has returned before an
        // entry can run. The entries that need one therefore capture it by value; a capture by
        // reference would dangle. The records themselves are fixed, and X decides where they are
        // used and whether they are added, changed or removed.
        TrecVyx4SymbolBarline barline;
        barline.Initialize(blsRepeatBoth);
        barline.FangZi.Initialize(QStringLiteral("2."));
        TrecVyx4SymbolMeter meter;
        meter.Initialize(TrecVyx4Meter::Create(3, 8), 1.0f);
        TrecVyx4SymbolText text;
        text.Initialize(QStringLiteral("t"));
        TrecVyx4SymbolAccompMarker marker;
        marker.SetToDefault();
        // Set after SetToDefault, as the page break of the options is below; the other way round
        // the defaults could overwrite it.
        marker.aType = sctEnd;
        TrecVyx4SymbolReturn mark;
        mark.SetToDefault();
        TrecVyx4SymbolReturnPrivateOptions options;
        options.SetToDefault();
        options.bPageBreak = true;
        std::vector<TPlannerCatalogEntry> list = {
            [](B M, int32_t X, I A) { return CanInsertSymbol_PureNote(M, X, PlannerCatalog_Note(), A); },
            [](B M, int32_t X, I A) { return CanInsertSymbol_AccompMarker(M, X, X % 2 == 0, A); },
            [](B M, int32_t X, I A) { return CanInsertSymbol_Meter(M, X, TrecVyx4Meter::Create(0, 4), A); },
            [](B M, int32_t X, I A) { return CanInsertSymbol_Text(M, X, QStringLiteral("x"), A); },
            [](B M, int32_t X, I A) { return CanInsertSymbol_Barline(M, X, blsFinal, A); },
            [options](B M, int32_t X, I A) { return CanInsertSymbol_Return(M, X, options, A); },
            [](B M, int32_t X, I A) { return CanToggleBarlineStyle(M, X, A); },
            [](B M, int32_t X, I A) { return CanDeleteBasicSymbol(M, X, A); },
            [](B M, int32_t X, I A) { return CanEditNote(M, setAdd, X, A, QStringLiteral("6.")); },
            [](B M, int32_t X, I A) { return CanEditNote(M, setChange, X, A, QStringLiteral("[13]_")); },
            [](B M, int32_t X, I A) { return CanEditNote(M, setRemove, X, A, QStringLiteral("1")); },
            [barline](B M, int32_t X, I A) {
                // In C++ the remainder takes the sign of X, so adding 3 and reducing again is what
                // keeps the edit type within 0 to 2: X = -1 gives -1, then 2. The same double
                // remainder guards the switches and casts further down. X itself still goes to the
                // planner as the index, negative or not.
                return CanEditSymbol_Barline(M, TVyx4SymbolEditType((X % 3 + 3) % 3), X, A, barline,
                                             BarlineEditSet(seetbFangZi));
            },
            [meter](B M, int32_t X, I A) {
                return CanEditSymbol_Meter(M, TVyx4SymbolEditType((X % 3 + 3) % 3), X, A, meter);
            },
            [text](B M, int32_t X, I A) {
                return CanEditSymbol_Text(M, TVyx4SymbolEditType((X % 3 + 3) % 3), X, A, text);
            },
            [marker](B M, int32_t X, I A) {
                return CanEditSymbol_AccompMarker(M, TVyx4SymbolEditType((X % 3 + 3) % 3), X, A, marker);
            },
            [mark](B M, int32_t X, I A) {
                return CanEditSymbol_Return(M, TVyx4SymbolEditType((X % 3 + 3) % 3), X, A, mark);
            },
            [](B M, int32_t X, I A) {
                TVyx4Pitches pitches;
                pitches.push_back(PlannerCatalog_Note().Pitch);
                TrecVyx4ABCTextReplaceItem item;
                // This planner writes a single item and not a list, so the entry lends it one and
                // lets PlannerCatalog_One wrap the answer. The entries that declare an item or r
                // of their own follow the same pattern.
                const bool ok = CanAddRightGrace(M, X, pitches, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) { return Attachments_CanInsertBasicSymbol(M, X, 3, A); },
            [](B M, int32_t X, I A) { return Attachments_CanDeleteBasicSymbol(M, X, 2, A); },
            // The attach-index forms take X as the attach index (or the item's index).
            [](B M, int32_t X, I A) { return AttachmentsOfSingleBasicSymbol_CanMove(M, X, TGPPointF(0.5f, -1), A); },
            [](B M, int32_t X, I A) { return AttachmentsOfSingleBasicSymbol_CanRemove(M, X, A); },
            [](B M, int32_t, I A) { return Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(M, A); },
            [](B M, int32_t, I A) {
                // The count is a second result that the planner wants a place for; the catalog's
                // common form has no room for it, so it is dropped here.
                int32_t count = 0;
                return CheckAllAttachments_TooFar(M, count, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                const bool ok = Attachments_CanChangeOffsetCoef(M, X, TGPPointF(-1, 0.25f), item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                const bool ok = CanChangeAttachmentsOffsetCoefX(M, X, AttachmentsOperationObjectSet_All, 2, true, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                const bool ok = CanChangeAttachmentsSymbolOffsetCoef(M, X, TGPPointF(1, -2), item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                // The attachment is asked to move to the basic symbol just before its present one.
                // For an attachment on basic index 0 the target becomes -1, so the planner also
                // meets a place that does not exist.
                const bool ok = CanChangeAttachmentsSymbolAttachTo(M, X, M.Attach_GetBasicIndex(X) - 1, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                int32_t to = 0;
                const bool ok = CheckAttachments_TooFar(M, X, to, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                const bool ok = Attachments_CanDelete_FromAttachmentsIndex(M, X, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                bool ok = false;
                // X serves as both the index and the choice of planner, so an index always meets
                // the same one of these five. X = 9, for instance, reaches the default branch and
                // passes 9 and, as X / 2, 4.
                switch ((X % 5 + 5) % 5) {
                case 0: ok = CanAddAttachArc(M, X, lscsFull, item); break;
                case 1: ok = CanAddAttachFangZi(M, X, lscsRight, item); break;
                case 2: ok = CanAddAttachBrace_HuaKuoHao(M, X, true, item); break;
                case 3: ok = CanAddVertWaveline(M, X, item); break;
                default: ok = CanDuplicateAttachmentsSymbol(M, X, X / 2, TGPPointF(1, 0), item); break;
                }
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) { return CanDeleteAttachSymbol(M, X, A); },
            [](B M, int32_t X, I A) {
                // The symbol's own item changed (even X) or removed, through every kind.
                const TrecVyx4SectionItem_Attachments *p = M.Attachments_GetItemPtr_FromAttachIndex(X);
                // When X names no attachment the pointer is null and v stays as constructed. The
                // planners are run all the same, so that they also have to answer for an index
                // without an item.
                TrecVyx4SectionItem_Attachments v;
                if (p)
                    v = *p;
                TrecVyx4ABCTextReplaceItem item;
                bool ok = false;
                // Which kind of attachment X names is not looked up: the kinds are tried in order
                // and the first planner to accept ends the tries. The item is shared between them,
                // so it holds what the accepting planner wrote, or whatever the refusing ones left
                // if none accepts. The planners can stand in one list because they have the same
                // signature.
                for (auto plan : {&CanEditAttachArc, &CanEditAttachBrace, &CanEditAttachDynamic, &CanEditAttachFangZi,
                                  &CanEditAttachOften, &CanEditAttachText, &CanEditAttachExtend})
                    if (!ok)
                        ok = plan(M, X % 2 ? setRemove : setChange, -1, X, v, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                // The range covers two measures from X on, and X is passed once more on its own
                // after it. The edit type follows X modulo 3 and the last flag its parity, so six
                // consecutive values of X from 0 up meet each pairing of the two.
                return CanEditFangZi_MeasureRange(M, TVyx4SymbolEditType((X % 3 + 3) % 3), TQvRange::Create(X, 2), X,
                                                  QStringLiteral("1.2."), A, X % 2 == 0);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                const bool ok = CanChangeAttachArc_TupletNumber(M, X, 3, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                // The double remainder keeps the action within 0 to 10 for a negative X too,
                // before it is cast to the enum.
                const bool ok = CanChangeAWCoef(M, X, TVyx4InlineChangeAction_AWCoef((X % 11 + 11) % 11), -0.5f, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) { return CanChangeHideLevel_Range(M, TQvRange::Create(X / 2, X), shlAll, A); },
            [](B M, int32_t X, I A) {
                // Reducing by the number of actions keeps the cast inside the enum, and the added
                // count does so for a negative X. The attach index is X / 2, so neighbours share
                // an attachment and differ in the action: 10 and 11 both name index 5.
                const auto action = TVyx4InlineChangeAction((X % Vyx4InlineChangeActionCount + Vyx4InlineChangeActionCount) %
                                                            Vyx4InlineChangeActionCount);
                TrecVyx4ABCTextReplaceItem item;
                bool ok = false;
                // As in the edit entry above, each kind gets its turn until one accepts. Planners
                // for other kinds than the attachment's own are thereby run on it too.
                for (auto plan : {&CanInlineEditAttachArc, &CanInlineEditAttachDynamic, &CanInlineEditAttachFangZi,
                                  &CanInlineEditAttachOften, &CanInlineEditAttachText, &CanInlineEditAttachExtend,
                                  &CanInlineEditAttachBranch, &CanInlineEditAttachBrace})
                    if (!ok)
                        ok = plan(M, X / 2, action, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                bool ok = false;
                // X / 2 is the attach index and the parity of X the direction flag, so 12 and 13
                // ask for both directions on index 6. Again the first planner to accept is the one
                // that counts.
                for (auto plan : {&CanChangeAttachText_NormalText_ChangeFirstChar, &CanChangeAttachText_NoteWithCircle,
                                  &CanChangeAttachText_PureNote, &CanChangeAttachText_BarNumber,
                                  &CanChangeAttachText_ChordName, &CanEditAttachExtend_ChangeFirstChar})
                    if (!ok)
                        ok = plan(M, X / 2, X % 2 == 0, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                const bool ok =
                    X % 2 ? CanAddBarNumber_FromBasicIndex(M, X, item) : CanChangeColor_AttachText(M, X, 0, item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                bool ok = false;
                // The remainder picks the planner and the quotient the index, so that consecutive
                // values of X run different planners on the same place: 20 to 23 all carry the
                // quotient 5. Many of the later entries split X in this way.
                switch ((X % 4 + 4) % 4) {
                case 0: ok = CanDeletePageSymbol(M, X / 4, item); break;
                case 1: ok = CanInlineEditPageSymbol(M, X / 4, aticaMoveDown_Large, item); break;
                case 2: ok = CanDuplicatePageSymbol(M, X / 4, TrecVyx4PagePos::Create(0, TGPPointF(5, 5)), item); break;
                default: ok = CanClearSection(M, TVyx4ABCSectionType((X / 4) % 7), item); break;
                }
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                int32_t count = 0;
                return X % 2 ? CanCleanupOutOfPage_All(M, A, count) : CanClearSections_ForMakeTemplate(M, A);
            },
            [](B M, int32_t X, I A) {
                switch ((X % 4 + 4) % 4) {
                case 0: return System_CanAddSolidLineToBarline_FromMeasureIndex(M, X / 4, A);
                case 1: return System_CanAddSolidLineToBarline_FromSystemLineIndex(M, X / 4, A);
                case 2: return DeleteAllSolidLines_LineRange(M, TQvRange::Create(X / 4, 3), A);
                default: return DeleteAllBraces_LineRange(M, TQvRange::Create(0, X / 4 + 1), A);
                }
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                const bool ok = X % 2 ? System_CanUpdateBrace(M, X / 2, item)
                                      : System_CanChangePartName(M, X / 2, QStringLiteral("P"), item);
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                return System_CanChangeParagraphOptions_Indent_Range(M, TQvRange::Create(X / 3, 2), 3, A);
            },
            // The caret forms: the caret stands at the index, on the side X's parity says.
            [](B M, int32_t, I A) {
                // X is not used, since the planner reads the caret from the model; whoever runs
                // the catalog must have placed it there. The selection s and the flag only give
                // the planner somewhere to put its further results. Both are dropped, so the
                // model's own selection stays as it was. The other caret entries work alike.
                TrecVyx4Selection s;
                bool barline = false;
                return CanInsertSymbol_PureNote_Caret(M, PlannerCatalog_Note(), A, barline, s);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4Selection s;
                return CanInsertSymbol_AccompMarker_Caret(M, X % 2 == 1, A, s);
            },
            [](B M, int32_t, I A) {
                TrecVyx4Selection s;
                return CanInsertSymbol_Meter_Caret(M, TrecVyx4Meter::Create(2, 4), A, s);
            },
            [](B M, int32_t, I A) {
                TrecVyx4Selection s;
                return CanInsertOrToggleBarline_Style_Caret(M, A, s);
            },
            [](B M, int32_t, I A) {
                TrecVyx4Selection s;
                return CanInsertSymbol_Return_Caret(M, A, s);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4Selection s;
                return CanInsertSymbol_PageBreak_Caret(M, X % 2 == 0, A, s);
            },
            [](B M, int32_t, I A) {
                TrecVyx4Selection s;
                return CanInsertReturnIfOverWidth(M, A, s);
            },
            [](B M, int32_t X, I A) {
                // Up to three lines from the line of X aligned as a part group, the indent
                // kept or forced.
                std::vector<int32_t> lines;
                const int32_t line = std::max(0, M.GetLineIndexFromBasicIndex(X));
                AlignLines_GetLinesFromLineRange(M, TQvRange::Create(line, std::min(3, M.GetLinesCount() - line)), lines);
                TrecVyx4AllLineAlignInfo info;
                TVyx4AlignLinesError errors;
                return CanAlignLines_NewMethod(M, lines, info, A, errors, X % 3 == 0, float(X % 50));
            },
            // Deleting: ranges and lines from X, the caret's Delete and Backspace, the Return
            // of a line, and the selection from the caret to X.
            [](B M, int32_t X, I A) {
                // From X = 0 up the first range holds one to five symbols, but a negative X can
                // make the length zero or negative as well: X = -4 asks for start -2 and length
                // -3. The entry hands such a range on unchecked, so the planner has to cope with
                // it.
                switch ((X % 4 + 4) % 4) {
                case 0: return CanDeleteBasicSymbol_Range(M, TQvRange::Create(X / 2, 1 + X % 5), A);
                case 1: return DeleteLines_Range(M, TQvRange::Create(X / 4, 1 + X % 3), A);
                case 2: return CanDeleteReturn_FromLineIndex(M, X / 4, A);
                default: return CanDeleteReturn_FromCaretLine(M, A);
                }
            },
            [](B M, int32_t X, I A) {
                TrecVyx4Selection s;
                return CanDeleteBasicSymbol_Caret(M, X % 2 == 0, A, s);
            },
            [](B M, int32_t X, I A) {
                // The planners below read the selection from the model, so this entry has to
                // change it for a moment although M is const. Writing through the cast is defined
                // only as long as the model object was not itself declared const.
                TVyx4SimpleBuffer &m = const_cast<TVyx4SimpleBuffer &>(M);
                const TrecVyx4Selection kept = m.InternalStatus.Selection;
                // Only the start moves, to X / 3; the end stays at the caret. X is not compared
                // with that end, so the two positions may be given in either order.
                m.InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{X / 3, false}, kept.CaretPos_End);
                TrecVyx4Selection s;
                const bool ok = X % 2 ? CanDeleteBasicSymbol_Selection(M, A, s) : DeleteLines_Selection(M, A, s);
                // Put back before the answer is returned, which is why the answer is kept in ok.
                // Without this the entries that run next on the same model would plan from the
                // changed selection.
                m.InternalStatus.Selection = kept;
                return ok;
            },
            // Note changes: each base planner of a note part in turn, then the ranges.
            [](B M, int32_t X, I A) {
                const TrecVyx4Pitch pitch = PlannerCatalog_Note().Pitch;
                TrecVyx4ABCTextReplaceItem item;
                bool ok = false;
                // The other remainders of X vary the arguments within a case. The octave case gets
                // X = 10 with the flag false and X = 20 with it true. Transposing is reached by
                // odd X alone, so from 0 up the step X % 4 - 2 is -1 or 1 and never 0.
                switch ((X % 10 + 10) % 10) {
                case 0: ok = CanChangeNote_Octave(M, X, X % 4 < 2, item); break;
                case 1: ok = CanChangeNote_SetAccidental(M, X, ssNatural, item); break;
                case 2: ok = CanChangeNote_SetDuration(M, X, sd8thDot, item); break;
                case 3: ok = CanChangeNote_AddOrRemoveGracePitch(M, X, pitch, item); break;
                case 4: ok = CanChangeNote_AddOrRemoveChordPitch(M, X, pitch, item); break;
                case 5: ok = CanTranspose(M, X, X % 4 - 2, X % 3 == 0, true, item); break;
                case 6: ok = CanEditArticulation(M, setAdd, X, true, item, mfsaDunYin, -1); break;
                case 7: ok = CanChangeNote_ToggleArticulation(M, X, item); break;
                case 8:
                    // An add names its place by the first index and gives -1 for the last, as in
                    // case 6; a change or a removal does the reverse. X = 8 changes the item at
                    // index 4, and X = 18, divisible by 3, removes the one at index 9.
                    ok = CanEditArticulation(M, X % 3 ? setChange : setRemove, -1, false, item, mfsaYanYin, X / 2);
                    break;
                default: ok = CanChangeNote_Pitch(M, X, pitch, item); break;
                }
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                // The length X % 4 may be 0, so empty ranges are planned on too: X = 20 gives
                // start 10 and length 0. The last two cases leave the range aside and work from
                // the model's caret or selection.
                const TQvRange range = TQvRange::Create(X / 2, X % 4);
                switch ((X % 5 + 5) % 5) {
                case 0: return CanConvertRangeToGrace(M, range, A);
                case 1: return CanConvertRangeToRightGrace(M, range, A);
                case 2: return CanTranspose_Range(M, range, -1, false, A);
                case 3: return CanChangeNote_ToggleAccidental_CaretOrSelection(M, A);
                default: return CanAddArticulation_CaretOrSelection(M, mfsaChanYin, X % 2 == 0, A);
                }
            },
            // Arcs: toggled over ranges from X, added, extended and deleted from the note X,
            // the typed tuplet at the caret, the arc dialog on the attach symbol X.
            [](B M, int32_t X, I A) {
                // X = 21 asks for an arc over three symbols from index 7, since 21 % 5 is 1 and 2
                // is added. The default case splits again by parity: X = 6 deletes the arc with
                // info index 0, while X = 13 deletes all arcs.
                switch ((X % 7 + 7) % 7) {
                case 0: return CanToggleArc_Range(M, TQvRange::Create(X / 3, 2 + X % 5), X % 2 == 0, A);
                case 1: return CanAddArc_From_Forward(M, X, A);
                case 2: return CanAddArc_From_Backward(M, X, A);
                case 3: return CanExtendArc_From_Forward(M, X, A);
                case 4: return CanExtendArc_From_Backward(M, X, A);
                case 5: return CanDeleteArc_FromInternalBasicIndex(M, X, A);
                default: return X % 2 ? CanDeleteArc_All(M, A) : CanDeleteArc_FromArcInfoIndex(M, X / 7, A);
                }
            },
            [](B M, int32_t X, I A) {
                // The tuplet planner takes the number typed so far from this count, which is kept
                // outside the model. It therefore has to be set before the call.
                NoteInputCount() = X % 40;
                const bool ok = CanAddTupletArc_Caret(M, A);
                // Cleared before returning, since a number left here would reach the next planner
                // that reads the count. It goes to 0 and not back to an earlier value.
                NoteInputCount() = 0;
                return ok;
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ArcABCInfo info;
                // The tuplet number and the arrow style both follow X % 5 and so change together.
                // The edit type follows X % 3; as 3 and 5 share no factor, fifteen consecutive
                // values of X from 0 up pair each edit type with each of the five numbers.
                info.TupletNumber = X % 5;
                info.ArrowStyle = TVyx4ArcArrowStyle(X % 5);
                return CanEditSymbol_Arc(M, TVyx4SymbolEditType((X % 3 + 3) % 3), X / 3, info, A);
            },
            // Rhythm patterns: toggled or set over a range from X, toggled at the caret.
            [](B M, int32_t X, I A) {
                TrecVyx4DVGroupItem item;
                item.FromString(QStringLiteral("8th,2Notes,1/16,TupletNo,Prt1,1,1"));
                // A negative X never leaves the remainder 2, so it always goes on to the range
                // form below. The caret form depends on the typed count just as the tuplet entry
                // does; it gets 0 or 1 from X and is cleared afterwards.
                if (X % 3 == 2) {
                    TrecVyx4Selection s;
                    bool barline = false;
                    NoteInputCount() = X % 2;
                    const bool ok = CanToggleDVGroup_Caret(M, A, s, barline);
                    NoteInputCount() = 0;
                    return ok;
                }
                // X = 9 asks for a range of two symbols from index 3, with the first flag false
                // because 9 leaves no remainder by 3, and the later parity flag false because 9 is
                // odd.
                return CanToggleOrSetDVGroup_Range(M, TQvRange::Create(X / 3, 1 + X % 4), X % 3 == 1, true, X % 2 == 0,
                                                   item, A);
            },
            // The lyric planners on the lyric X names among the first run of lyrics, or on
            // the verse X names, and the verses' follow-ups of an insert or a delete at X.
            [](B M, int32_t X, I A) {
                TQvRange lyrics;
                // X / 8 is folded into the run of lyrics so that most values hit a real one: with
                // a run of five from attach index 20, X = 58 gives 7, then 2, hence lyric 22. The
                // remainder needs a Length above 0 whenever the call answers true. Without lyrics
                // X is passed as it is, and the planners get an index that is no lyric.
                const int32_t lyric =
                    M.Lyric_GetAttachIndexRange(lyrics) ? lyrics.StartIndex + (X / 8 % lyrics.Length + lyrics.Length) % lyrics.Length
                                                        : X;
                TrecVyx4ABCTextReplaceItem item;
                TrecVyx4HorzLocation step;
                step.InitializeToRelLocate_BarlineAndNote(X % 2, X % 3);
                TrecVyx4SymbolPureLyricData word;
                word.SetToDefault();
                word.Text = QStringLiteral("la");
                word.CheckUnderlineArray();
                bool ok = false;
                switch ((X % 8 + 8) % 8) {
                case 0: ok = CanBreakLyricVerse(M, lyric, item); break;
                case 1: ok = Lyrics_CanMergeLyric(M, lyric, item); break;
                case 2: ok = Lyrics_CanMoveLyrics(M, lyric, X % 5 - 2, item); break;
                case 3: ok = Lyrics_CanChangeLyricRightLocation(M, lyric, step, item); break;
                case 4: ok = CanChangePureLyric(M, lyric, word, item); break;
                case 5: ok = CanDeleteLyric_FromLyric(M, lyric, item); break;
                // This planner and the next fill the list themselves, so they return at once.
                // Going on to the common return would clear what they planned and put the
                // untouched single item in its place.
                case 6: return CanAdjustLyricVerseVertPos_WithinOneLine(M, lyric, A, X % 2 == 0, 1.5f);
                default: return Lyrics_CanMoveLyrics_All_FromLyric(M, lyric, 1, A, true);
                }
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem item;
                TrecVyx4LyricVerseInfo verse;
                verse.SetToDefault();
                // The case settles this flag, as both depend on X: a change is reached by odd X
                // and gets it false, an added verse by even X and gets it true.
                verse.bAutoRightLocate = X % 2 == 0;
                verse.ABCText_Lyrics = QStringLiteral("a b/ c");
                const int32_t v = X / 6;
                bool ok = false;
                switch ((X % 6 + 6) % 6) {
                case 0: ok = CanDeleteLyricsVerse(M, v, item); break;
                case 1: ok = CanEditLyricVerse_Change(M, v, verse, item); break;
                // The place of the new verse is X itself, whereas the cases that work on an
                // existing verse take the number v.
                case 2: ok = CanAddLyricsVerse(M, X, verse, item, false); break;
                case 3: ok = Lyrics_CanMoveVerse_FromNoteOffset(M, v, X % 5 - 2, item); break;
                case 4: return CanChangeLyricVerseVertLocationOfPartial(M, v, TQvRange::Create(X % 3, 2), A, 2.5f);
                default: return Lyrics_CanDeleteLyric(M, v, X, A);
                }
                return PlannerCatalog_One(ok, item, A);
            },
            [](B M, int32_t X, I A) {
                // The follow-ups under the lock mode of the input's last byte.
                A.clear();
                // The follow-up calls add to the list and give no answer of their own, so the
                // entry starts with an empty list and itself returns true once they are done.
                switch ((X % 3 + 3) % 3) {
                case 0: Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(M, X, X & 1, A); return true;
                case 1:
                    // The deletion is planned first and the verse changes are added to it, as a
                    // caller would need them in one list. If the symbol cannot be deleted there is
                    // nothing to follow up, and the entry refuses.
                    if (!CanDeleteBasicSymbol(M, X, A))
                        return false;
                    // The last number is the change in the count of notes: -1 when the symbol at X
                    // is a note, 0 when it is something else.
                    Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(M, X, M.Basic_IsNote(X) ? -1 : 0, A);
                    return true;
                default: {
                    const TQvRange range = TQvRange::Create(X, 2);
                    // Checked before the range is turned into text positions and its notes are
                    // counted, since both calls take it as given.
                    if (!M.Basic_CheckIndex(range))
                        return false;
                    ABC_TextReplaceItems_FromDeleteRanges(A, {M.GetABCTextRangeFromBasicIndexRange(range)});
                    // Two symbols of which one is a note give -1 here, two notes -2. It is the
                    // range form of the offset used in the case above.
                    Lyrics_AddVerseReplaceItems_ForDeleteRange(M, range, -M.GetNoteCount(range), A);
                    return true;
                }
                }
            },
            // Spacing: X names a line, a measure or a basic symbol as each planner takes it.
            [](B M, int32_t X, I A) {
                // The first five cases use X / 6 as a line or measure number, so six consecutive
                // values stay with one number. The last takes X undivided, as it counts basic
                // symbols, and sets three of them from there on to 0.5.
                switch (((X % 6) + 6) % 6) {
                case 0: return CanLockAWCoefToGrid_Line(M, X / 6, A);
                case 1: return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(M, X / 6, X % 2 == 0, A);
                case 2: return CanAdjustLineWidth_Range_Delta(M, TQvRange::Create(X / 6, 2), false, -3.0f, A);
                case 3: return CanAdjustMeasureWidth_Range(M, TQvRange::Create(X / 6, 1), true, 5.0f, A);
                case 4: return CanUnlockAWCoefAndRemoveIndent_LineRange(M, TQvRange::Create(X / 6, 2), A);
                default: return CanChangeAWCoef_Range_SetValue(M, TQvRange::Create(X, 3), 0.5f, A);
                }
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem r;
                switch (((X % 4) + 4) % 4) {
                case 0: return CanAdjustRightDotSpacingCoef(M, nicaAWCoef_Decrease_Large, X, X % 3 == 0, A);
                case 1: return CanAdjustRightlineSpacingCoef(M, nicaAWCoef_SetToPrevGrid, X, X % 3 == 0, X % 5, A);
                // The planner fills r while the arguments are being evaluated. That works because
                // PlannerCatalog_One takes the item by reference and reads it only in its body; a
                // parameter taken by value might be copied before the planner had run, since the
                // order of arguments is not fixed.
                case 2: return PlannerCatalog_One(CanToggleUnderlineConnectType(M, X, r), r, A);
                // This case goes over all basic symbols of the model, whatever X is.
                default: return Layout_UnlockBarlineAW_WhenOverlap_Range(M, TQvRange::Create(0, M.Basic_GetCount()), A);
                }
            },
            [](B M, int32_t, I A) { return CanLockAWCoef_LineRange(M, TQvRange::Create(0, M.GetLinesCount()), A); },
            // Branches: X names a range start, a chord or an attach index; the edits inside a
            // branch take X's low bits as the edit position.
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem r;
                // The first two cases count basic symbols and take X itself; the others take X / 5
                // as an attach index. For X = 15 the conversion gets a range of two symbols from
                // index 15, since 15 % 7 is 1, and the flag is false.
                switch (((X % 5) + 5) % 5) {
                case 0:
                    return PlannerCatalog_One(CanConvertSelection_ToAttachBranch_Range(M, TQvRange::Create(X, 1 + X % 7),
                                                                                     r, X % 2 == 0, 3, -3.0f),
                                            r, A);
                case 1: return CanHideAndAddAttachBranch(M, X, A);
                case 2: return CanAlignBranch(M, X / 5, A);
                case 3: return CanEditAttachBranch_AdjustLengthAndPos(M, X / 5, A, 2.0f, -4.0f);
                default: return PlannerCatalog_One(CanEditAttachBranch_ToggleAutoAlign(M, X / 5, r), r, A);
                }
            },
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem r;
                int32_t pos = 0;
                int32_t branch = -1;
                // Picking a branch by X would mostly miss, so the search stops at the first one in
                // the model. When there is none, branch stays -1 and the planners are run with
                // that.
                for (int32_t a = 0; a < M.Attach_GetCount() && branch < 0; ++a)
                    if (M.Attach_IsAttachBranch(a))
                        branch = a;
                // From X = 0 up the edit position runs from -1 to 7, so that it takes in the place
                // before the first symbol and, in a short branch, places past its end. X / 9 then
                // picks the edit: X = 12 gives position 2 and a deletion with the flag true.
                const int32_t at = X % 9 - 1;
                switch (((X / 9) % 6 + 6) % 6) {
                case 0:
                    return PlannerCatalog_One(
                        CanEditAttachBranch_InsertSymbol_PureNote(M, branch, at, r, pos, PlannerCatalog_Note()), r, A);
                case 1: return CanEditAttachBranch_DeleteBasicSymbol(M, branch, at, A, pos, X % 2 == 0);
                case 2:
                    return PlannerCatalog_One(CanEditAttachBranch_ToggleDuration(M, branch, at, r, pos, true, X % 2 == 0),
                                            r, A);
                case 3:
                    return PlannerCatalog_One(CanEditAttachBranch_ToggleRightline(M, branch, at, r, pos, X % 2 == 0), r,
                                            A);
                case 4: return CanEditAttachBranch_Transpose(M, branch, at, A, X % 2 == 0, true, 2);
                default: return PlannerCatalog_One(CanEditAttachBranch_InsertSymbol_Barline(M, branch, at, r, pos), r, A);
                }
            },
            // Underlines and fingering charts.
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem r;
                TrecVyx4Selection s;
                // The first case takes four symbols from X on, while the others work from the
                // caret or the selection. The second is reached by odd X, so that X % 6 comes to
                // 1, 3 or 5 from 0 up.
                switch (((X % 4) + 4) % 4) {
                case 0: return CanToggleUnderline_Range(M, TQvRange::Create(X, 4), A);
                case 1: return CanSetUnderline_CaretOrSelection(M, X % 6, A, s);
                case 2: return PlannerCatalog_One(CanChangeNote_ToggleUnderline_Caret(M, r), r, A);
                default: return CanDeleteTaoDi_FromSelection(M, A, s);
                }
            },
            // Long rests, free rests and measure repeats: over the caret's measure or a range.
            [](B M, int32_t X, I A) {
                TrecVyx4Selection s;
                // The first case places the rest at the caret or over the selection and uses X
                // only for its last number. For X = 8 the range case takes four symbols from index
                // 2.
                switch (((X % 3) + 3) % 3) {
                case 0: return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), A, s, X % 4);
                case 1: return LongRest_CanAdd_BasicIndex(M, X / 3, QStringLiteral("0"), A, 1);
                default:
                    return LongRest_CanAdd_Range_2(M, TQvRange::Create(X / 3, 1 + X % 5), QStringLiteral("12"), A, 2);
                }
            },
            // Clipboards: X names the copied range's start (the paste goes to the caret) or
            // the symbol whose attachments are copied, cut or pasted onto.
            [](B M, int32_t X, I A) {
                auto &m = const_cast<TVyx4SimpleBuffer &>(M); // the clipboards are the model's own
                // Emptied at the start, so that replacements from an earlier call cannot mix with
                // what is planned below.
                A.clear();
                switch (((X % 3) + 3) % 3) {
                case 0: {
                    TrecVyx4Selection s;
                    // The paste planner reads the model's clipboard, so the copy has to come
                    // first. X = 6 copies three symbols from index 2. The clipboard is not put
                    // back afterwards and keeps this content for later entries.
                    m._ExtractClipBoardDataFromBasicIndexRange(TQvRange::Create(X / 3, 1 + X % 4),
                                                               m.InternalStatus.ClipBoardData_StandardMode);
                    return ClipBoard_StandardMode_CanPaste(M, A, s);
                }
                case 1: return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(m, X / 3, A);
                default:
                    // Source and target differ in most cases, as X = 23 shows: the attachments of
                    // symbol 3 are pasted onto symbol 7. Whether the copy found anything is not
                    // asked; the paste is planned with what the clipboard then holds.
                    m.ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(X / 7);
                    return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(M, X / 3, A);
                }
            },
            // A branch as the second verse's melody: X names the attach index.
            [](B M, int32_t X, I A) { return CanConvertAttachBranchToMelodyOfSecondVerse(M, X / 3, A); },
            // Resizing attachments: X names an attach index; its low bits pick the edge and
            // a delta from a small step to a shrink far past every kind's minimum.
            [](B M, int32_t X, I A) {
                static constexpr float deltas[] = {0.7f, -0.7f, -80.0f, 12.0f, -3.0f};
                const int32_t attach = X / 3;
                // The action is the named one plus 0 to 7, so this relies on the eight enumerators
                // from there on standing side by side. X / 2 is used because X itself is a
                // multiple of 3 here and also sets the attach index.
                if (X % 3 == 0)
                    return CanResizeLineSymbol(
                        M, attach, TVyx4InlineChangeAction(aticaLength_Horz_Narrow_Large + ((X / 2) % 8 + 8) % 8), A);
                TrecVyx4SymbolResizeInfo resize;
                // X = 7 works on attach index 2 with resize type 3 and the delta -80, the one
                // meant to run past the minimum size.
                resize.Initialize(TVyx4SymbolResizeType(((X % 4) + 4) % 4), deltas[((X % 5) + 5) % 5]);
                return CanResizeAttachmentsSymbol(M, attach, resize, A);
            },
            // Paragraph options: X names a paragraph, or the caret's line for the gap.
            [](B M, int32_t X, I A) {
                TrecVyx4Selection s;
                // The range case takes two paragraphs from X / 5 on, and the selection and caret
                // cases find their place in the model. The parity of X gives the direction of a
                // step: X = 12 indents by 0.25, X = 7 by -0.25.
                switch (((X % 5) + 5) % 5) {
                case 0:
                    return CanChangeParagraphOptions_JustifyHorz_Range(M, TQvRange::Create(X / 5, 2), X % 2 == 0, A);
                case 1: return CanRemoveParagraphIndent_Selection(M, A, s);
                case 2: return CanAdjustParagraphIndent_Selection(M, X % 2 == 0 ? 0.25f : -0.25f, A, s);
                case 3: return CanAdjustParagraphGap_Caret(M, X % 2 == 0 ? 0.1f : -0.1f, X % 3 != 0, A);
                default: return CanChangeParagraphOptions_JustifyHorz_Selection(M, true, A, s);
                }
            },
            // A title block held as a page symbol: X names the page symbol; added, rewritten
            // or removed by its low bits.
            [](B M, int32_t X, I A) {
                TrecVyx4SectionItem_Page v;
                // From X = 0 up the position covers 0 to 39 across and -20 to 69 down, so negative
                // coordinates come in as well. X = 10 gives page number 1 and the point (10, -10).
                v.Header.InitializeToTitleBlock(TrecVyx4PagePos::Create(X % 3, TGPPointF(float(X % 40), float(X % 90) - 20.0f)));
                v.TitleBlock.SetToDefault();
                // The title mixes a character outside ASCII with braces, commas, a backslash and
                // an equals sign. A writer that gives one of these a meaning in the text has to
                // escape it for this title to be read back unchanged.
                v.TitleBlock.TitleBuffer.SetText(tbitTitle, QStringLiteral("{歌}, \\ = ,"));
                TrecVyx4ABCTextReplaceItem r;
                return PlannerCatalog_One(
                    CanEditTitleBlockAsPageSymbol(M, TVyx4SymbolEditType(((X % 3) + 3) % 3), X / 3, v, r), r, A);
            },
            // Verse merges: X names the first basic symbol of the range, or a verse number.
            [](B M, int32_t X, I A) {
                // An even X merges over eight symbols from X / 2. An odd one looks through the
                // whole model for a verse number, which is (X / 2) % 4: X = 11 gives 5 and then
                // verse number 1.
                if (X % 2 == 0)
                    return CanMergeAllVerses_Range(M, A, TQvRange::Create(X / 2, 8));
                return CanMergeAllVersesWithSameVerseNumber(M, X / 2 % 4, A, TQvRange::Create(0, M.Basic_GetCount()));
            },
            // Adds and conversions over many symbols: X picks the planner and the range.
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem r;
                // The first case covers the whole model and reports a count that is dropped. The
                // two range cases start at X / 5 with a fixed length, and the two in between use X
                // / 5 as a single index.
                switch (((X % 5) + 5) % 5) {
                case 0: {
                    int32_t count = 0;
                    return CanAddArcsToFitLyrics(M, A, count);
                }
                case 1: return CanConvertNoteToDrum_Range(M, TQvRange::Create(X / 5, 6), QStringLiteral("X/0a x"), A);
                case 2: return PlannerCatalog_One(CanChangeNoteToDrum(M, X / 5, u'a', X % 2 == 0, r), r, A);
                case 3: return PlannerCatalog_One(CanChangeAttachText_Chord_SingleNote(M, X / 5, X % 2 == 0, r), r, A);
                default: {
                    TrecVyx4BarNumberMode mode;
                    // X = 14 asks for numbers at every line, with EveryCount 3, over a range of
                    // eight from index 2.
                    mode.bEveryLine = X % 2 == 0;
                    mode.EveryCount = 1 + X % 3;
                    return CanAddBarNumbers_Range(M, TQvRange::Create(X / 5, 8), mode, TrecVyx4BarNumberStyle(), A);
                }
                }
            },
            // Marks of a system's brace: X names the brace.
            [](B M, int32_t X, I A) {
                TrecVyx4ABCTextReplaceItem r;
                switch ((X % 4 + 4) % 4) {
                // The quotient is used twice: X = 20 names brace 5 and, as 5 % 3, passes 2 for the
                // extra line.
                case 0: return PlannerCatalog_One(System_CanSetBraceExtraLine(M, X / 4, X / 4 % 3, r), r, A);
                case 1: return System_CanAddRepeatDotsToBrace(M, X / 4, A);
                case 2: return System_CanAddVertLineToBrace(M, X / 4, A);
                default: return System_CanRemoveSolidLinesAndRepeatDots_FromBrace(M, X / 4, A);
                }
            },
            // Lines and line widths: X names a basic symbol or a line.
            [](B M, int32_t X, I A) {
                // The first two cases read X / 4 as a basic index and the last two as a line. X =
                // 9 asks for twelve symbols from index 2 to be made into a single line.
                switch ((X % 4 + 4) % 4) {
                case 0: return CanAddVertLine(M, X / 4, A);
                case 1: return CanMakeIntoSingleLine_Range(M, TQvRange::Create(X / 4, 12), A);
                case 2: return CanMakeParagraphsIntoSingleLine_LineRange(M, TQvRange::Create(X / 4, 2), A);
                default: return CanScatterBarlines_KeepWidth_LineRange(M, TQvRange::Create(X / 4, 2), A);
                }
            },
            // The batch tool's operations: X picks the kinds, the operation and the range.
            [](B M, int32_t X, I A) {
                TrecVyx5AttachmentsOperation op;
                // Called first, so that the fields set below replace its defaults and everything
                // not named here keeps them.
                op.InitializeForSelectionMode();
                // The low five bits of X form the set of kinds, and the 1 joined in keeps that set
                // from being empty. X = 1100 leaves 12, which becomes 13.
                op.Objects = TVyx5AttachmentsOperationObjectSet((X & 31) | 1);
                // The bits from the sixth up give one of eleven operations; the added 11 covers a
                // negative X. X = 1100 shifts to 34, which is operation 1.
                op.AType = TVyx5AttachmentsOperationType(((X >> 5) % 11 + 11) % 11);
                op.Data.SetValue_Single(X % 3 == 0 ? 0.5f : 1.5f);
                // The start comes from still higher bits, so it stays put while the lower ones run
                // through kinds and operations. X = 1100 gives a range of six from 2, with the
                // value 1.5 because 1100 is not divisible by 3.
                return AttachmentsOperation_CanApply(M, op, TQvRange::Create((X >> 9) % 40, 6), A);
            },
            // Stays last: PlannerCatalog_WrapIndex names it.
            [](B M, int32_t, I A) { return FormatABCText_SectionVoice_Wrap(M, A); },
        };
        return list;
    }();
    return planners;
}

// The voice-text wrapping, which moves line breaks only: the text it makes must read as
// the same symbols.
inline size_t PlannerCatalog_WrapIndex() { return PlannerCatalog().size() - 1; }

} // namespace kvtest
