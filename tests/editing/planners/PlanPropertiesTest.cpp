// The rules every plan keeps, over every planner of the inserts, symbol edits, deletes
// and anchors, at every index and caret place of a few scores: planning changes neither
// the text nor the status, a refused plan holds no items, the ranges lie in the text
// without overlapping, and the changed text builds a sound model (the fixture checks
// these). Inserting one symbol before an index puts a symbol of its kind there and keeps
// every attachment on its symbol; deleting one does the same for the others.
#include "PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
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
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.Symbol.Text.h"

namespace {

using kvtest::PlanTest;

QString ItemOn(int32_t ABasicIndex)
{
    // The text counts symbols from one, the tests from zero, hence the added one: ItemOn(0) writes
    // "@@1".
    return QStringLiteral("Text@@%1(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False").arg(ABasicIndex + 1);
}

// One item of each kind, one on no symbol and a right grace, over " 1234 | 5671 $ \r 1 2 |] $ ".
QStringList AllAttachmentKinds()
{
    // The voice has symbols 0 to 13, with the barline at 4, the first Return at 9 and the second
    // line from 10. The anchors here are spread over the notes of both lines, and "@@99" lies far
    // past the last symbol. The first item matters on its own too, since one of the planners
    // duplicates whichever item comes first.
    return {
        ItemOn(0),
        QStringLiteral("FangZi@@2(0.00,-2.00) = Full, 20.00, 1., False, True"),
        QStringLiteral("Arc@@3(0.00,-1.00) = Full, 0, 10.00, 0.00, 0, False, 0, True"),
        QStringLiteral("Dynamic@@4(-2.50,0.50) = 15.00, False, False, False, $FF000000, True"),
        QStringLiteral("Often@@6(3.00,0.00) = HuanQi, {}"),
        QStringLiteral("Extend@@7(-2.50,0.00) = {{\\xf00c}}"),
        QStringLiteral("Branch@@8(-2.70,0.00) = False, 4, 4, 0, {1}, {}, {}, [UD], False"),
        QStringLiteral("Brace@@11(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []"),
        QStringLiteral("Text@@12(2.00,0.00) = AttachText1, {hyy:6}, {}, [], $FF000000, True, False"),
        QStringLiteral("Often@@99(0.00,0.00) = HuanQi, {}"),
    };
}

// A planner's one item as a list: PlanOne(M.CanX(..., Item1()), A).
thread_local TrecVyx4ABCTextReplaceItem PlanOneItem;
TrecVyx4ABCTextReplaceItem &Item1()
{
    // There is one shared item for each thread, cleared at every call. A result must therefore be
    // passed on through PlanOne before Item1 is called again, and a planner needing two items at
    // once cannot use it.
    PlanOneItem.SetToInvalid();
    return PlanOneItem;
}
bool PlanOne(bool AOk, TVyx4ABCTextReplaceItems &AItems)
{
    // The planner call stands as an argument of PlanOne, so it has run and filled the shared item
    // before this body begins. The item is added even when the planner refused, which lets the
    // fixture see an item that should not be there.
    AItems.clear();
    ABC_TextReplaceItems_Add(AItems, PlanOneItem);
    return AOk;
}

struct TFixture
{
    const char *Name;
    QString Voice;
    QStringList Attachments;
    QStringList Page = {};
};

// Two text boxes, one far below the paper.
QStringList PageItems()
{
    // The first box lies on the paper and the second at 900, so the planners that clear what is
    // off the paper have something to remove and something to keep.
    return {QStringLiteral("Memo@1,10,20 = 40, Memo1, AlignLeft, False, text"),
            QStringLiteral("Memo@1,10,900 = 40, Memo1, AlignLeft, False, far")};
}

// A text box and two title blocks of songs on the first page.
QStringList PageTitleBlockItems()
{
    // The list grows as the loop runs, and its size gives the height: the first title block is
    // placed at 60 and the second at 120, both on the page of index 0.
    QStringList items{QStringLiteral("Memo@1,10,20 = 40, Memo1, AlignLeft, False, text")};
    for (const char *name : {"一", "二"}) {
        TrecVyx4SectionItem_Page v;
        v.Header.InitializeToTitleBlock(TrecVyx4PagePos::Create(0, TGPPointF(20, items.size() * 60.0f)));
        v.TitleBlock.SetToDefault();
        v.TitleBlock.TitleBuffer.SetText(tbitTitle, QString::fromUtf8(name));
        items << v.ToABCText();
    }
    return items;
}

std::vector<TFixture> Fixtures()
{
    // Each score covers another shape of text, from a lone Return and a voice without any symbol
    // to several lines, a system of three parts and a voice that ends without a Return.
    // Attachments are put on notes as well as on barlines and Returns: in "measures" the items
    // stand on symbols 0, 4 and 9, the first note and both barlines. Every planner runs over every
    // entry, so a new one lengthens all the sweeps.
    return {
        {"new document", QStringLiteral(" $ "), {}},
        {"empty voice", QString(), {}},
        {"measures", QStringLiteral(" 1234 | 5671 | $ "), {ItemOn(0), ItemOn(4), ItemOn(9)}},
        {"mixed kinds",
         QStringLiteral(" (1 2) 3/4 \"t\" ( 3 ) |:[1. 4 $ \r 5_6_ :| $ "),
         {ItemOn(1), ItemOn(3), ItemOn(6), ItemOn(9), ItemOn(12)}},
        {"paragraphs", QStringLiteral(" 12 $(True,5.00) \r 34 |] $ "), {ItemOn(2), ItemOn(5)}},
        {"no closing Return", QStringLiteral(" 1 2 "), {ItemOn(1)}},
        {"every attachments kind", QStringLiteral(" 1234 | 5671 $ \r 1 2 |] $ "), AllAttachmentKinds()},
        {"three-part system",
         QStringLiteral(" 1 2 :| 3 4 |] $ \r 1 2 :| 3 4 |] $ \r 1 2 :| 3 4 |] $ "),
         {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 40.0, []"),
          QStringLiteral("Text@@2(-6.00,0.00) = PartName, Flute, {}, [], $FF000000, True, False")}},
        {"page items", QStringLiteral(" 12 $ "), {QStringLiteral("Often@@1(0.00,900.00) = HuanQi, {}")}, PageItems()},
        {"spacing", QStringLiteral(" 1. 2_ 3_ |{C:0.050} 4-- | 5{C:1.500} 6_{C:0,All,Unconnect} 7_ $ \r 7--- |] $ "), {ItemOn(3)}},
        {"title blocks on a page", QStringLiteral(" 12 | 34 $ "), {ItemOn(1)}, PageTitleBlockItems()},
    };
}

// What a planner does to the basic symbols when it succeeds, checked after the rebuild.
enum TEffect : uint8_t {
    efAny,       // only the fixture's rules
    efInsertOne, // one symbol of AKind goes in before the index
    efDeleteOne, // the symbol at the index goes
};

// Kind is read together with efInsertOne to check the symbol that went in; entries with another
// effect carry sbstNone. Plan gets the index from the sweep, and many entries take it for
// something else, such as a line, a measure or a page symbol, so an index beyond that kind's count
// has to be refused by the planner itself.
struct TIndexPlanner
{
    const char *Name;
    TEffect Effect;
    TVyx4SymbolType Kind;
    std::function<bool(const TVyx4SimpleBuffer &, int32_t, TVyx4ABCTextReplaceItems &)> Plan;
};

// A plain 6 without octave or accidental, the one note that the sweeps insert and whose pitch they
// reuse for chords, graces and pitch changes.
TrecVyx4MusicPureNote Six()
{
    TrecVyx4MusicPureNote n;
    n.SetToDefault();
    n.SetPitch(6, 0, 0);
    return n;
}

std::vector<TIndexPlanner> IndexPlanners()
{
    // The records are built once and captured by value in the entries below. The entries are
    // returned and run later, after these locals are gone, so a capture by reference would dangle.
    TrecVyx4SymbolBarline barline;
    barline.Initialize(blsRepeatEnd);
    TrecVyx4SymbolMeter meter;
    meter.Initialize(TrecVyx4Meter::Create(2, 4), 1.0f);
    TrecVyx4SymbolText text;
    text.Initialize(QStringLiteral("w"));
    TrecVyx4SymbolAccompMarker marker;
    marker.SetToDefault();
    TrecVyx4SymbolReturn mark;
    mark.SetToDefault();
    TrecVyx4SymbolReturnPrivateOptions options;
    options.SetToDefault();
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    // The entries with efInsertOne and efDeleteOne are held to exact counts and anchors after the
    // edit. A planner that may touch more than one symbol, or none, belongs under efAny, where the
    // rules of the fixture are the whole check.
    return {
        {"note", efInsertOne, sbstNote, [](B M, int32_t X, I A) { return CanInsertSymbol_PureNote(M, X, Six(), A); }},
        {"note text", efInsertOne, sbstNote,
         [](B M, int32_t X, I A) { return CanEditNote(M, setAdd, X, A, QStringLiteral("6_")); }},
        {"start marker", efInsertOne, sbstAccompMarker,
         [](B M, int32_t X, I A) { return CanInsertSymbol_AccompMarker(M, X, false, A); }},
        {"meter", efInsertOne, sbstMeter,
         [](B M, int32_t X, I A) { return CanInsertSymbol_Meter(M, X, TrecVyx4Meter::Create(5, 8), A); }},
        {"text", efInsertOne, sbstText,
         [](B M, int32_t X, I A) { return CanInsertSymbol_Text(M, X, QStringLiteral("ab"), A); }},
        {"barline", efInsertOne, sbstBarline,
         [](B M, int32_t X, I A) { return CanInsertSymbol_Barline(M, X, blsDashed, A); }},
        {"return", efInsertOne, sbstReturn,
         [options](B M, int32_t X, I A) { return CanInsertSymbol_Return(M, X, options, A); }},
        {"barline record", efInsertOne, sbstBarline,
         [barline](B M, int32_t X, I A) { return CanEditSymbol_Barline(M, setAdd, X, A, barline, 0); }},
        {"meter record", efInsertOne, sbstMeter,
         [meter](B M, int32_t X, I A) { return CanEditSymbol_Meter(M, setAdd, X, A, meter); }},
        {"text record", efInsertOne, sbstText,
         [text](B M, int32_t X, I A) { return CanEditSymbol_Text(M, setAdd, X, A, text); }},
        {"marker record", efInsertOne, sbstAccompMarker,
         [marker](B M, int32_t X, I A) { return CanEditSymbol_AccompMarker(M, setAdd, X, A, marker); }},
        {"return record", efInsertOne, sbstReturn,
         [mark](B M, int32_t X, I A) { return CanEditSymbol_Return(M, setAdd, X, A, mark); }},
        {"delete", efDeleteOne, sbstNone, [](B M, int32_t X, I A) { return CanDeleteBasicSymbol(M, X, A); }},
        {"remove note", efDeleteOne, sbstNone,
         [](B M, int32_t X, I A) { return CanEditNote(M, setRemove, X, A, QStringLiteral("6")); }},
        {"remove barline", efDeleteOne, sbstNone,
         [barline](B M, int32_t X, I A) { return CanEditSymbol_Barline(M, setRemove, X, A, barline, 0); }},
        {"remove meter", efDeleteOne, sbstNone,
         [meter](B M, int32_t X, I A) { return CanEditSymbol_Meter(M, setRemove, X, A, meter); }},
        {"remove text", efDeleteOne, sbstNone,
         [text](B M, int32_t X, I A) { return CanEditSymbol_Text(M, setRemove, X, A, text); }},
        {"remove marker", efDeleteOne, sbstNone,
         [marker](B M, int32_t X, I A) { return CanEditSymbol_AccompMarker(M, setRemove, X, A, marker); }},
        {"change note", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanEditNote(M, setChange, X, A, QStringLiteral("7.")); }},
        {"change barline", efAny, sbstNone,
         [barline](B M, int32_t X, I A) { return CanEditSymbol_Barline(M, setChange, X, A, barline, 0); }},
        {"change meter", efAny, sbstNone,
         [meter](B M, int32_t X, I A) { return CanEditSymbol_Meter(M, setChange, X, A, meter); }},
        {"change text", efAny, sbstNone,
         [text](B M, int32_t X, I A) { return CanEditSymbol_Text(M, setChange, X, A, text); }},
        {"change return", efAny, sbstNone,
         [mark](B M, int32_t X, I A) { return CanEditSymbol_Return(M, setChange, X, A, mark); }},
        {"toggle", efAny, sbstNone, [](B M, int32_t X, I A) { return CanToggleBarlineStyle(M, X, A); }},
        {"right grace", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The planner fills a single item, so the list is cleared and the item added by hand,
             // which is what PlanOne does with its shared item.
             TVyx4Pitches pitches;
             pitches.push_back(Six().Pitch);
             TrecVyx4ABCTextReplaceItem item;
             A.clear();
             const bool ok = CanAddRightGrace(M, X, pitches, item);
             ABC_TextReplaceItems_Add(A, item);
             return ok;
         }},
        {"anchors after an insert", efAny, sbstNone,
         [](B M, int32_t X, I A) { return Attachments_CanInsertBasicSymbol(M, X, 2, A); }},
        {"anchors after a delete", efAny, sbstNone,
         [](B M, int32_t X, I A) { return Attachments_CanDeleteBasicSymbol(M, X, 2, A); }},
        {"move the symbol's attachments", efAny, sbstNone,
         [](B M, int32_t X, I A) { return AttachmentsOfSingleBasicSymbol_CanMove(M, X, TGPPointF(0.5f, -1), A); }},
        {"remove the symbol's attachments", efAny, sbstNone,
         [](B M, int32_t X, I A) { return AttachmentsOfSingleBasicSymbol_CanRemove(M, X, A); }},
        {"reformat the attachments", efAny, sbstNone,
         [](B M, int32_t, I A) { return Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(M, A); }},
        {"too far", efAny, sbstNone,
         [](B M, int32_t, I A) {
             // The planner reports how many items it took. The sweep checks the plan and not the
             // number, so the count is dropped.
             int32_t count = 0;
             return CheckAllAttachments_TooFar(M, count, A);
         }},
        {"add arc", efAny, sbstNone,
         [](B M, int32_t X, I A) { return PlanOne(CanAddAttachArc(M, X, lscsFull, Item1()), A); }},
        {"add volta half", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // Odd indexes add the right half and even ones the left. The remainder of -1 is -1,
             // which counts as true, so the index before the first symbol asks for a right half.
             return PlanOne(CanAddAttachFangZi(M, X, X % 2 ? lscsRight : lscsLeft, Item1()), A);
         }},
        {"add curly brace", efAny, sbstNone,
         [](B M, int32_t X, I A) { return PlanOne(CanAddAttachBrace_HuaKuoHao(M, X, X % 2 == 0, Item1()), A); }},
        {"add upright wave line", efAny, sbstNone,
         [](B M, int32_t X, I A) { return PlanOne(CanAddVertWaveline(M, X, Item1()), A); }},
        {"add general line", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return PlanOne(GeneralLineSymbol_CanAdd_BasicIndex(M, X, gltDashedLine, 12, QStringLiteral("rit."),
                                                                fztpLeft, 30, 0.5f, -2, Item1()),
                            A);
         }},
        {"add often", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The attachment is built afresh for each call. The basic index X says where it goes,
             // and -1 stands in the place of an existing attach symbol, since nothing is being
             // changed.
             TrecVyx4SectionItem_Attachments v;
             v.SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often(1));
             return PlanOne(CanEditAttachOften(M, setAdd, X, -1, v, Item1()), A);
         }},
        {"add extend", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             TrecVyx4SectionItem_Attachments v;
             v.SetToDefaultForExtend();
             return PlanOne(CanEditAttachExtend(M, setAdd, X, -1, v, Item1()), A);
         }},
        {"add dynamic", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             TrecVyx4SectionItem_Attachments v;
             v.SetToDefaultForDynamic();
             return PlanOne(CanEditAttachDynamic(M, setAdd, X, -1, v, Item1()), A);
         }},
        {"duplicate the first item", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return PlanOne(CanDuplicateAttachmentsSymbol(M, M.Attachments_GetAttachIndexFromAttachmentsIndex(0), X,
                                                          TGPPointF(1, 1), Item1()),
                            A);
         }},
        {"advance width", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // In C++ the remainder keeps the sign of the left side, so -1 % 11 is -1. Adding 11
             // and taking the remainder again gives 10, which keeps the action within 0 to 10 for
             // every index of the sweep, the one before the first symbol included.
             return PlanOne(CanChangeAWCoef(M, X, TVyx4InlineChangeAction_AWCoef(((X % 11) + 11) % 11), 1.5f, Item1()),
                            A);
         }},
        {"right lines", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The braces set all coefficients to zero before the first one is given, so the
             // planner never reads an unset value from the array.
             TRightLineSpacingCoefArray coefs{};
             coefs[0] = 1.25f;
             return PlanOne(CanChangeAWCoefAndRightlineSpacingCoef(M, X, coefs, 3, Item1()), A);
         }},
        {"hide", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanChangeHideLevel_Range(M, TQvRange::Create(X, 3), shlDigitOnly, A); }},
        {"bar number", efAny, sbstNone,
         [](B M, int32_t X, I A) { return PlanOne(CanAddBarNumber_FromBasicIndex(M, X, Item1()), A); }},
        {"page symbols", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // X names a page symbol here; the item planners answer for it.
             TrecVyx4ABCTextReplaceItem &r = Item1();
             // The index is split in two: the remainder by four picks the planner and the quotient
             // the page symbol. Index 6 duplicates symbol 1, and index 7 moves it. For -1 the
             // remainder becomes 3 while the quotient is 0, as division rounds towards zero, so
             // symbol 0 is moved.
             switch ((X % 4 + 4) % 4) {
             case 0: return PlanOne(CanDeletePageSymbol(M, X / 4, r), A);
             case 1: return PlanOne(CanInlineEditPageSymbol(M, X / 4, aticaMoveRight_Large, r), A);
             case 2:
                 return PlanOne(CanDuplicatePageSymbol(M, X / 4, TrecVyx4PagePos::Create(0, TGPPointF(20, 30)), r), A);
             default:
                 return PlanOne(CanChangePageSymbolPos(M, X / 4, TrecVyx4PagePos::Create(0, TGPPointF(1, 2)), r), A);
             }
         }},
        {"clear a section", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The remainder is folded into 0 to 6 so that the cast gets a section number in that
             // span even for -1, which becomes 6. Scores with fewer symbols reach fewer of the
             // sections.
             return PlanOne(CanClearSection(M, TVyx4ABCSectionType(((X % 7) + 7) % 7), Item1()), A);
         }},
        {"make a template", efAny, sbstNone, [](B M, int32_t, I A) { return CanClearSections_ForMakeTemplate(M, A); }},
        {"off the paper", efAny, sbstNone,
         [](B M, int32_t, I A) {
             int32_t count = 0;
             return CanCleanupOutOfPage_All(M, A, count);
         }},
        {"through-barline", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return X % 2 ? System_CanAddSolidLineToBarline_FromMeasureIndex(M, X / 2, A)
                          : System_CanAddSolidLineToBarline_FromSystemLineIndex(M, X / 2, A);
         }},
        {"remove through-barlines and braces", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return X % 2 ? DeleteAllSolidLines_LineRange(M, TQvRange::Create(X / 2, 2), A)
                          : DeleteAllBraces_LineRange(M, TQvRange::Create(X / 2, 2), A);
         }},
        {"paragraph indent", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return System_CanChangeParagraphOptions_Indent_Range(M, TQvRange::Create(X, 2), 4.0f, A);
         }},
        {"volta from this measure", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return CanEditFangZi_MeasureRange(M, setAdd, TQvRange::Create(X, 1), -1, QStringLiteral("1."), A,
                                               X % 2 == 0);
         }},
        // Spacing: X names a line, a measure or a basic symbol as each planner takes it.
        {"lock a line", efAny, sbstNone, [](B M, int32_t X, I A) { return CanLockAWCoef_Line(M, X, A); }},
        {"snap a line to the grid", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanLockAWCoefToGrid_Line(M, X, A); }},
        {"unlock lines and their indent", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanUnlockAWCoefAndRemoveIndent_LineRange(M, TQvRange::Create(X, 2), A); }},
        {"justify a line", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(M, X, X % 2 == 0, A); }},
        {"last symbol takes the gap", efAny, sbstNone,
         [](B M, int32_t X, I A) { return PlanOne(CanAdjustLastSymbolPosAtLineToJustifyLine(M, X, Item1()), A); }},
        {"line width", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // Odd indexes widen the two lines a little. Even ones ask for a narrowing by 200, far
             // more than the small changes elsewhere in the list, to see what the planner does
             // when there is not that much width to take.
             return CanAdjustLineWidth_Range_Delta(M, TQvRange::Create(X, 2), false, X % 2 ? 3.0f : -200.0f, A);
         }},
        {"line advance widths by an action", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // A value of 2.5 is passed at every third index and zero at the others, so the
             // actions meet both. The line is X / 2, and with that each line is tried under two
             // neighbouring actions.
             return CanChangeAWCoef_Line(M, X / 2, TVyx4InlineChangeAction_AWCoef(((X % 11) + 11) % 11),
                                         X % 3 ? 0.0f : 2.5f, A);
         }},
        {"measure width", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The length alternates between one and two measures. At index -1 it becomes 1 - 1,
             // that is zero, so the planner also meets an empty range that starts before the
             // score.
             return CanAdjustMeasureWidth_Range(M, TQvRange::Create(X, 1 + X % 2), X % 3 == 0, 4.0f, A);
         }},
        {"measures take the gap", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return CanAdjustMeasuresWidthToJustifyLine_Range(M, TQvRange::Create(X, 1), true, A);
         }},
        {"range to a sum", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return CanChangeAWCoef_Range_SetValue(M, TQvRange::Create(X, 2), X % 2 ? 0.0f : 6.0f, A);
         }},
        {"lock and unlock", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return X % 2 ? CanLockAWCoef_Range(M, TQvRange::Create(X, 3), A)
                          : CanUnlockAWCoef_Range(M, TQvRange::Create(X, 3), A);
         }},
        {"squeezed barlines", efAny, sbstNone,
         [](B M, int32_t X, I A) { return Layout_UnlockBarlineAW_WhenOverlap_Range(M, TQvRange::Create(X, 4), A); }},
        {"right dot", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return CanAdjustRightDotSpacingCoef(M, nicaAWCoef_Decrease_Large, X, X % 2 == 0, A);
         }},
        {"right line", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // X % 3 is both the choice of action and the number of the line meant: 0 goes with
             // the grid step, 1 and 2 with the large increase. Index -1 passes a line number of
             // -1.
             return CanAdjustRightlineSpacingCoef(M, X % 3 ? nicaAWCoef_Increase_Large : nicaAWCoef_SetToNextGrid, X,
                                                  X % 2 == 0, X % 3, A);
         }},
        {"branch from a range", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The range holds one to three symbols, or none at index -1. Near the end of the
             // score it reaches past the last symbol, and the planner has to answer for that too.
             return PlanOne(
                 CanConvertSelection_ToAttachBranch_Range(M, TQvRange::Create(X, 1 + X % 3), Item1(), X % 2 == 0,
                                                          TVyx4AttachmentsOcupyTypes(OcupySet(atotUp)), -3.0f),
                 A);
         }},
        {"hide a chord behind a branch", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanHideAndAddAttachBranch(M, X, A); }},
        {"underlines", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // Even indexes set a fixed number of underlines, X % 5. The counts come in the order
             // 0, 2, 4, 1, 3 at the indexes 0, 2, 4, 6 and 8, so a score needs at least that many
             // symbols to meet all five.
             return X % 2 ? CanToggleUnderline_Range(M, TQvRange::Create(X, 3), A)
                          : CanSetUnderline_Range(M, TQvRange::Create(X, 2), X % 5, A);
         }},
        {"underline connection", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return PlanOne(X % 2 ? CanToggleUnderlineConnectType(M, X, Item1())
                                  : CanSetUnderlineConnectType(M, X, ulctAlwaysConnect, Item1()),
                            A);
         }},
        {"delete a range", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanDeleteBasicSymbol_Range(M, TQvRange::Create(X, 1 + X % 3), A); }},
        {"delete lines", efAny, sbstNone,
         [](B M, int32_t X, I A) { return DeleteLines_Range(M, TQvRange::Create(X / 2, 1 + X % 2), A); }},
        {"delete a line's Return", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanDeleteReturn_FromLineIndex(M, X, A); }},
        {"note changes", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // Each base planner of a note part in turn over the indexes.
             TrecVyx4Pitch pitch = Six().Pitch;
             // The reference is to the shared item, cleared here once. Each branch below runs a
             // single planner and passes its answer straight on to PlanOne.
             TrecVyx4ABCTextReplaceItem &r = Item1();
             // Each planner sees one index in eleven: the duration change runs at 3 and again at
             // 14. Index -1 folds to 10 and goes to the default branch. Adding a case changes the
             // divisor and with it the symbol each planner meets in the scores.
             switch ((X % 11 + 11) % 11) {
             case 0: return PlanOne(CanChangeNote_Pitch(M, X, pitch, r), A);
             case 1: return PlanOne(CanChangeNote_Octave(M, X, X % 2 == 0, r), A);
             case 2: return PlanOne(CanChangeNote_SetAccidental(M, X, ssFlat, r), A);
             case 3: return PlanOne(CanChangeNote_SetDuration(M, X, sd16thDot, r), A);
             case 4: return PlanOne(CanChangeNote_AddOrRemoveGracePitch(M, X, pitch, r), A);
             case 5: return PlanOne(CanChangeNote_AddOrRemoveChordPitch(M, X, pitch, r), A);
             case 6: return PlanOne(CanTranspose(M, X, -2, X % 2 == 0, true, r), A);
             case 7: return PlanOne(CanEditArticulation(M, setAdd, X, true, r, mfsaChanYin, -1), A);
             case 8: return PlanOne(CanChangeNote_ToggleArticulation(M, X, r), A);
             case 9: {
                 // The same pitch stands twice in the list, so the planner also has to deal with a
                 // repeated pitch and not just with a proper chord.
                 TVyx4Pitches pitches(2, pitch);
                 return PlanOne(CanChangeNote_Pitches(M, X, pitches, r), A);
             }
             default: {
                 TVyx4Pitches pitches(3, pitch);
                 return PlanOne(CanSetPitchesOfLeftGrace(M, X, pitches, r), A);
             }
             }
         }},
        {"note ranges", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The length goes 1, 2, 3 with the index, and is zero at -1. The divisor differs from
             // the one in the switch, so a planner that comes round again five indexes later gets
             // another length: the pitch change covers one symbol at 0 and three at 5.
             const TQvRange range = TQvRange::Create(X, 1 + X % 3);
             switch ((X % 5 + 5) % 5) {
             case 0: return CanChangeNote_Pitch_Range(M, range, Six().Pitch, A);
             case 1: return CanChangeNote_SetAccidental_Range(M, range, ssNatural, A);
             case 2: return CanChangeNote_SetDuration_Range(M, range, sd8th, A);
             case 3: return CanTranspose_Range(M, range, 3, true, A);
             default: return CanAddArticulation_Range(M, range, mfsaYanYin, A);
             }
         }},
        {"to grace", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanConvertRangeToGrace(M, TQvRange::Create(X, X % 3), A); }},
        {"to right grace", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanConvertRangeToRightGrace(M, TQvRange::Create(X, 1 + X % 2), A); }},
        {"toggle an arc", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanToggleArc_Range(M, TQvRange::Create(X, 2 + X % 4), X % 3 == 0, A); }},
        {"arcs from a note", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The four ways of adding or extending an arc, and the deletion, take turns by index.
             // A score with few arcs refuses many of these calls, and a refusal must then leave
             // the list empty.
             switch ((X % 5 + 5) % 5) {
             case 0: return CanAddArc_From_Forward(M, X, A);
             case 1: return CanAddArc_From_Backward(M, X, A);
             case 2: return CanExtendArc_From_Forward(M, X, A);
             case 3: return CanExtendArc_From_Backward(M, X, A);
             default: return CanDeleteArc_FromInternalBasicIndex(M, X, A);
             }
         }},
        {"arc items", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // Odd indexes name an arc by its place in the arc list, so 1 is arc 0 and 3 is arc 1.
             // Even indexes take all arcs away and do not use X at all.
             return X % 2 ? CanDeleteArc_FromArcInfoIndex(M, X / 2, A) : CanDeleteArc_All(M, A);
         }},
        {"rhythm pattern", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The pattern is read from its text form on every call. The range holds two to four
             // symbols, or one at index -1, and the two flags change with different periods, so
             // the same pattern is tried on fitting and on unfitting ranges.
             TrecVyx4DVGroupItem item;
             item.FromString(QStringLiteral("4th,2Notes,1/16,TupletNo,Prt1,1,3"));
             return CanToggleOrSetDVGroup_Range(M, TQvRange::Create(X, 2 + X % 3), X % 2 == 0, true, X % 3 == 0, item,
                                                A);
         }},
        {"long rest", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The bar count of the rest goes in as text, as the planner takes it. Odd indexes put
             // the rest at one symbol, even ones let it take the place of a range, with X % 3 as
             // the last argument.
             return X % 2 ? LongRest_CanAdd_BasicIndex(M, X, QStringLiteral("4"), A)
                          : LongRest_CanAdd_Range_2(M, TQvRange::Create(X, 1 + X % 3), QStringLiteral("4"), A, X % 3);
         }},
        {"justify paragraphs", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return CanChangeParagraphOptions_JustifyHorz_Range(M, TQvRange::Create(X, 1 + X % 2), X % 3 == 0, A);
         }},
        {"remove indents", efAny, sbstNone,
         [](B M, int32_t X, I A) { return CanRemoveParagraphIndent_Range(M, TQvRange::Create(X, 2), A); }},
        {"title block as page symbol", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // X names a page symbol here: added, rewritten or removed by its kind.
             TrecVyx4SectionItem_Page v;
             v.Header.InitializeToTitleBlock(TrecVyx4PagePos::Create(0, TGPPointF(20, 10)));
             v.TitleBlock.SetToDefault();
             v.TitleBlock.TitleBuffer.SetText(tbitTitle, QStringLiteral("二"));
             // The remainder picks the kind of edit and the quotient the page symbol, so three
             // neighbouring indexes try all three kinds on one symbol: 3, 4 and 5 all go to symbol
             // 1. The title given is the one that the second block of the title block score has,
             // so that score also meets a title already present.
             const TVyx4SymbolEditType t = TVyx4SymbolEditType((X % 3 + 3) % 3);
             return PlanOne(CanEditTitleBlockAsPageSymbol(M, t, X / 3, v, Item1()), A);
         }},
        {"vertical line", efAny, sbstNone, [](B M, int32_t X, I A) { return CanAddVertLine(M, X, A); }},
        {"squeeze onto one line", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             // The count goes up to nine with the index, well past the number of measures in these
             // scores, so ranges that run off the end are part of the sweep.
             return X % 2 ? CanMakeIntoSingleLine_Range(M, TQvRange::Create(X / 2, 1 + X % 9), A)
                          : CanMakeParagraphsIntoSingleLine_LineRange(M, TQvRange::Create(X / 2, 2), A);
         }},
        {"scatter barlines", efAny, sbstNone,
         [](B M, int32_t X, I A) {
             return CanScatterBarlines_KeepWidth_LineRange(M, TQvRange::Create(X, 1 + X % 2), A);
         }},
    };
}

// The planners of one attach symbol (or attachments item), by index.
std::vector<std::pair<const char *, std::function<bool(const TVyx4SimpleBuffer &, int32_t, TVyx4ABCTextReplaceItems &)>>>
AttachIndexPlanners()
{
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    using R = TrecVyx4ABCTextReplaceItem;
    // The item comes in by reference and is read inside the body, after the planner call in the
    // first argument has filled it. Taken by value it could be copied before that call, since C++
    // does not fix the order in which arguments are worked out.
    auto one = [](bool AOk, const R &AItem, I A) {
        A.clear();
        ABC_TextReplaceItems_Add(A, AItem);
        return AOk;
    };
    // X names an attach symbol for most entries, an item of the attachments section for a few, and
    // a basic symbol for the fingering charts. No effect is recorded here: all entries are held to
    // the fixture's rules alone.
    return {
        {"set offset",
         [one](B M, int32_t X, I A) {
             R r;
             return one(Attachments_CanSetOffsetCoef(M, X, TGPPointF(1, 2), r), r, A);
         }},
        {"change offset",
         [one](B M, int32_t X, I A) {
             R r;
             return one(Attachments_CanChangeOffsetCoef(M, X, TGPPointF(-0.5f, 1), r), r, A);
         }},
        {"offset X",
         [one](B M, int32_t X, I A) {
             R r;
             return one(CanChangeAttachmentsOffsetCoefX(M, X, AttachmentsOperationObjectSet_All, 1.5f, X % 2 == 0, r),
                        r, A);
         }},
        {"symbol offset",
         [one](B M, int32_t X, I A) {
             R r;
             return one(CanChangeAttachmentsSymbolOffsetCoef(M, X, TGPPointF(2, -3), r), r, A);
         }},
        {"attach to the next",
         [one](B M, int32_t X, I A) {
             R r;
             // The target is the symbol after the present anchor. For an attachment on the last
             // symbol that is one past the end, which the planner must sort out itself.
             return one(CanChangeAttachmentsSymbolAttachTo(M, X, M.Attach_GetBasicIndex(X) + 1, r), r, A);
         }},
        {"too far",
         [one](B M, int32_t X, I A) {
             R r;
             int32_t to = 0;
             return one(CheckAttachments_TooFar(M, X, to, r), r, A);
         }},
        {"anchor",
         [one](B M, int32_t X, I A) {
             R r;
             return one(
                 Attachments_CanChangeHorzLocation(M, X, M.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(0), r), r,
                 A);
         }},
        {"delete",
         [one](B M, int32_t X, I A) {
             R r;
             // This entry reads X as an attach symbol, and "delete item" below reads the same X as
             // a place in the attachments section. The two numberings differ, which is why the
             // sweep runs to the larger of the two counts.
             return one(Attachments_CanDelete_FromAttachIndex(M, X, r), r, A);
         }},
        {"delete item",
         [one](B M, int32_t X, I A) {
             R r;
             return one(Attachments_CanDelete_FromAttachmentsIndex(M, X, r), r, A);
         }},
        {"delete attach symbol", [](B M, int32_t X, I A) { return CanDeleteAttachSymbol(M, X, A); }},
        {"tuplet number",
         [one](B M, int32_t X, I A) {
             R r;
             return one(CanChangeAttachArc_TupletNumber(M, X, 3, r), r, A);
         }},
        {"change volta",
         [](B M, int32_t X, I A) {
             // The volta is found by X, so the measure range is passed as invalid: it is of use
             // when adding and must not be needed for a change or a removal.
             return CanEditFangZi_MeasureRange(M, setChange, TQvRange::Invalid(), X, QStringLiteral("3."), A, false);
         }},
        {"remove volta",
         [](B M, int32_t X, I A) {
             return CanEditFangZi_MeasureRange(M, setRemove, TQvRange::Invalid(), X, QString(), A, false);
         }},
        {"in place",
         [one](B M, int32_t X, I A) {
             // Several actions over the indexes: each kind's planner answers for its own.
             const auto action = TVyx4InlineChangeAction(((X * 7) % Vyx4InlineChangeActionCount + Vyx4InlineChangeActionCount) %
                                                         Vyx4InlineChangeActionCount);
             R r;
             bool ok = false;
             // The list deduces one type from its elements, so every planner in it must have the
             // same signature and no overloads. They are tried in turn until one accepts, and the
             // rest are skipped so that the item of the accepting planner is not written over.
             for (auto plan : {&CanInlineEditAttachArc, &CanInlineEditAttachDynamic, &CanInlineEditAttachFangZi,
                               &CanInlineEditAttachOften, &CanInlineEditAttachText, &CanInlineEditAttachExtend,
                               &CanInlineEditAttachBranch, &CanInlineEditAttachBrace})
                 if (!ok)
                     ok = plan(M, X, action, r);
             return one(ok, r, A);
         }},
        {"attach text steps",
         [one](B M, int32_t X, I A) {
             R r;
             bool ok = false;
             // These planners step through the texts of an attachment in one direction or the
             // other, by the parity of X. As above, the first one that takes the symbol ends the
             // search.
             for (auto plan : {&CanChangeAttachText_NormalText_ChangeFirstChar, &CanChangeAttachText_NoteWithCircle,
                               &CanChangeAttachText_PureNote, &CanChangeAttachText_BarNumber,
                               &CanChangeAttachText_ChordName, &CanEditAttachExtend_ChangeFirstChar})
                 if (!ok)
                     ok = plan(M, X, X % 2 == 0, r);
             return one(ok, r, A);
         }},
        {"arc start mark",
         [one](B M, int32_t X, I A) {
             TrecVyx4ArcABCInfo info;
             // The tuplet number runs through 0 to 3, and through -1 at the index before the
             // first. Every third index also carries a vertical offset, so the start mark is
             // written with and without each of the two.
             info.TupletNumber = X % 4;
             info.ExtraVertOffsetCoef = X % 3 ? 0.0f : 1.5f;
             R r;
             return one(CanSetArcABCInfo(M, X, info, r), r, A);
         }},
        {"arc dialog",
         [](B M, int32_t X, I A) {
             TrecVyx4ArcABCInfo info;
             info.ArrowStyle = aasArrow;
             return CanEditSymbol_Arc(M, TVyx4SymbolEditType((X % 3 + 3) % 3), X, info, A);
         }},
        {"brace",
         [one](B M, int32_t X, I A) {
             R r;
             return one(System_CanUpdateBrace(M, X, r), r, A);
         }},
        {"through-barlines by brace",
         [](B M, int32_t X, I A) { return System_CanAddSolidLineToBarline_FromBrace(M, X, A); }},
        {"part name",
         [one](B M, int32_t X, I A) {
             R r;
             return one(System_CanChangePartName(M, X, QStringLiteral("Oboe"), r), r, A);
         }},
        {"text colour",
         [one](B M, int32_t X, I A) {
             R r;
             // Zero and a full colour value take turns, so the planner is asked for both.
             return one(CanChangeColor_AttachText(M, X, X % 2 ? 0 : 0xFF123456u, r), r, A);
         }},
        {"change or remove the item",
         [one](B M, int32_t X, I A) {
             // The item of the symbol itself, changed and then (odd indexes) removed.
             const TrecVyx4SectionItem_Attachments *p = M.Attachments_GetItemPtr_FromAttachIndex(X);
             TrecVyx4SectionItem_Attachments v;
             // The pointer is null when X names no attach symbol with an item. The planners are
             // called all the same, with an empty record, and are expected to refuse by the index
             // rather than depend on the caller's check.
             if (p)
                 v = *p;
             const TVyx4SymbolEditType t = X % 2 ? setRemove : setChange;
             R r;
             bool ok = false;
             // The basic index is -1 because the item is found through X. Every planner handles
             // one kind of attachment, so a record of another kind has to be refused until the
             // right planner is reached. On even indexes the item is written back with its own
             // data, and on odd ones it is removed.
             for (auto plan : {&CanEditAttachArc, &CanEditAttachBrace, &CanEditAttachDynamic, &CanEditAttachFangZi,
                               &CanEditAttachOften, &CanEditAttachText, &CanEditAttachExtend})
                 if (!ok)
                     ok = plan(M, t, -1, X, v, r);
             return one(ok, r, A);
         }},
        {"align a branch", [](B M, int32_t X, I A) { return CanAlignBranch(M, X, A); }},
        {"branch flags",
         [one](B M, int32_t X, I A) {
             R r;
             // The four branch edits take turns by index, with -1 folding to 3. An attach symbol
             // that is no branch has to be refused by each of them.
             switch (((X % 4) + 4) % 4) {
             case 0: return one(CanEditAttachBranch_ToggleAutoAlign(M, X, r), r, A);
             case 1: return one(CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(M, X, r), r, A);
             case 2:
                 return one(
                     CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(M, X, TGPPointF(1, -4), r, nssZip), r,
                     A);
             default: return one(CanEditAttachBranch_SetAutoAlign(M, X, true, r), r, A);
             }
         }},
        {"branch length",
         [](B M, int32_t X, I A) {
             // Odd indexes shrink through the spacing of all symbols in the branch, even ones
             // lengthen it and move it at once.
             return X % 2 ? CanEditAttachBranch_AdjustAWCoef_All(M, X, A, -6.0f)
                          : CanEditAttachBranch_AdjustLengthAndPos(M, X, A, 3.0f, 8.0f);
         }},
        {"remove a branch",
         [one](B M, int32_t X, I A) {
             const TrecVyx4SectionItem_Attachments *p = M.Attachments_GetItemPtr_FromAttachIndex(X);
             TrecVyx4SectionItem_Attachments v;
             if (p)
                 v = *p;
             R r;
             // The edit is the item's own data written back at even indexes and a removal at odd
             // ones. Mind the order of the arguments: the basic index comes before the item, and
             // the attach index is the last.
             return one(CanEditAttachBranch(M, X % 2 ? setRemove : setChange, -1, r, v, X), r, A);
         }},
        {"resize",
         [](B M, int32_t X, I A) {
             // Every edge, small and large deltas both ways, and shrinks far past every minimum.
             static constexpr float deltas[] = {2.5f, -0.5f, -60.0f, 0.0f, 7.0f};
             TrecVyx4SymbolResizeInfo resize;
             // The edge goes by four and the delta by five, so the pair changes at every index and
             // repeats after twenty. Index 7 gives edge 3 with -60, and -1 gives edge 3 with 7. A
             // delta of zero is among them, as a resize that should move nothing.
             resize.Initialize(TVyx4SymbolResizeType(((X % 4) + 4) % 4), deltas[((X % 5) + 5) % 5]);
             return CanResizeAttachmentsSymbol(M, X, resize, A);
         }},
        {"resize by key",
         [](B M, int32_t X, I A) {
             const int32_t step = ((X % 8) + 8) % 8;
             // The action is reached by counting up to seven on from
             // aticaLength_Horz_Narrow_Large, so this depends on the eight length actions standing
             // together in the enumeration with that one first.
             return CanResizeLineSymbol(M, X, TVyx4InlineChangeAction(aticaLength_Horz_Narrow_Large + step), A);
         }},
        {"fingering charts",
         [one](B M, int32_t X, I A) {
             // X names a basic symbol here.
             R r;
             // The sweep goes by the number of attachments, so in a score with few of them just
             // the first basic symbols are asked. The colour is changed at every third index,
             // starting from 1.
             switch (((X % 3) + 3) % 3) {
             case 0: return CanDeleteTaoDi_FromBasicIndex(M, X, A);
             case 1: return one(CanChangeTaoDiColor_FromBasicIndex(M, X, 0xFF0000FFu, r), r, A);
             default: return CanChangeTaoDi_FromRange(M, TQvRange::Create(X, 2), aticaMoveUp_Small, A);
             }
         }},
        {"brace marks",
         [one](B M, int32_t X, I A) {
             R r;
             switch (((X % 4) + 4) % 4) {
             // The extra line value is 0 when X is a multiple of twelve and 1 otherwise, since
             // this branch already needs a multiple of four.
             case 0: return one(System_CanSetBraceExtraLine(M, X, X % 3 == 0 ? 0 : 1, r), r, A);
             case 1: return System_CanAddRepeatDotsToBrace(M, X, A);
             case 2: return System_CanAddVertLineToBrace(M, X, A);
             default: return System_CanRemoveSolidLinesAndRepeatDots_FromBrace(M, X, A);
             }
         }},
    };
}

// These planners read the caret from the model and write the selection to set after the edit into
// X. Two tests share the list: one sweeps it over both sides of every symbol, the other over the
// score with lyrics. An insert added here is held to the rule that the anchors behind the caret
// move by as many places as symbols went in.
std::vector<std::pair<const char *, PlanTest::TPlanner>> CaretPlanners()
{
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    using S = TrecVyx4Selection &;
    return {
        {"type note",
         [](B M, I A, S X) {
             // The planner also reports whether it put in a barline of its own. The sweep does not
             // need the answer, because it counts the symbols before and after.
             bool barline = false;
             return CanInsertSymbol_PureNote_Caret(M, Six(), A, barline, X);
         }},
        {"auto barline", [](B M, I A, S X) { return CanAutoInsertBarline_Caret(M, A, X); }},
        {"end marker", [](B M, I A, S X) { return CanInsertSymbol_AccompMarker_Caret(M, true, A, X); }},
        {"start marker", [](B M, I A, S X) { return CanInsertSymbol_AccompMarker_Caret(M, false, A, X); }},
        {"meter", [](B M, I A, S X) { return CanInsertSymbol_Meter_Caret(M, TrecVyx4Meter::Create(3, 8), A, X); }},
        {"text", [](B M, I A, S X) { return CanInsertSymbol_Text_Caret(M, QStringLiteral("q"), A, X); }},
        {"barline", [](B M, I A, S X) { return CanInsertSymbol_Barline_Caret(M, blsDouble, A, X); }},
        {"barline key", [](B M, I A, S X) { return CanInsertOrToggleBarline_Style_Caret(M, A, X); }},
        {"return", [](B M, I A, S X) { return CanInsertSymbol_Return_Caret(M, A, X); }},
        {"page break", [](B M, I A, S X) { return CanInsertSymbol_PageBreak_Caret(M, true, A, X); }},
        {"return if over width", [](B M, I A, S X) { return CanInsertReturnIfOverWidth(M, A, X); }},
        {"snap the caret line", [](B M, I A, S) { return CanLockAWCoefToGrid_CaretLine(M, A); }},
        {"unlock the caret line", [](B M, I A, S) { return CanUnlockAWCoef_CaretLine(M, A); }},
        {"justify the caret line",
         [](B M, I A, S) { return CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(M, false, A); }},
        {"caret line width", [](B M, I A, S) { return CanAdjustLineWidth_Caret(M, true, -2.0f, A); }},
        {"caret right dot",
         [](B M, I A, S) { return CanAdjustRightDotSpacingCoef_Caret(M, nicaAWCoef_Increase_Small, false, A); }},
        {"caret right line",
         [](B M, I A, S) { return CanAdjustRightlineSpacingCoef_Caret(M, nicaAWCoef_Decrease_Small, true, 0, A); }},
        {"lock selected lines", [](B M, I A, S X) { return CanLockAWCoef_SelectedLines(M, A, X); }},
        {"snap selected lines", [](B M, I A, S X) { return CanLockAWCoefToGrid_SelectedLines(M, A, X); }},
        {"unlock selected lines and indents",
         [](B M, I A, S X) { return CanUnlockAWCoefAndRemoveIndent_SelectedLines(M, A, X); }},
        {"squeezed barlines at the caret",
         [](B M, I A, S X) { return Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(M, A, X); }},
        {"underline at the caret",
         [](B M, I A, S) {
             TrecVyx4ABCTextReplaceItem r;
             // The answer is kept before the list is built, so the item can be added either way
             // and a refusal still be returned as one.
             const bool ok = CanChangeNote_ToggleUnderline_Caret(M, r);
             A.clear();
             ABC_TextReplaceItems_Add(A, r);
             return ok;
         }},
        {"underlines at the caret", [](B M, I A, S X) { return CanSetUnderline_CaretOrSelection(M, 2, A, X); }},
        {"fingering charts of the score", [](B M, I A, S X) { return CanDeleteTaoDi_FromSelection(M, A, X); }},
        {"delete", [](B M, I A, S X) { return CanDeleteBasicSymbol_Caret(M, false, A, X); }},
        {"backspace", [](B M, I A, S X) { return CanDeleteBasicSymbol_Caret(M, true, A, X); }},
        {"delete the line's Return", [](B M, I A, S) { return CanDeleteReturn_FromCaretLine(M, A); }},
        {"note changes at the caret",
         [](B M, I A, S) {
             // Three planners are tried on the one shared item, each if those before it refused.
             // The grace pitch is thus reached where the octave and the duration changes do not
             // apply. PlanOne reads the same item through its own name, as r is a reference to it.
             TrecVyx4ABCTextReplaceItem &r = Item1();
             bool ok = CanChangeNote_Octave_Caret(M, false, r);
             if (!ok)
                 ok = CanChangeNote_SetDuration_Caret(M, sd2th, r);
             if (!ok)
                 ok = CanChangeNote_AddOrRemoveGracePitch_Caret(M, Six().Pitch, r);
             return PlanOne(ok, A);
         }},
        {"chord pitch",
         [](B M, I A, S) { return PlanOne(CanChangeNote_AddOrRemoveChordPitch_Caret(M, Six().Pitch, Item1()), A); }},
        {"articulation", [](B M, I A, S) { return PlanOne(CanAddArticulation_Caret(M, mfsaDunYin, Item1()), A); }},
        {"toggle articulation",
         [](B M, I A, S) { return PlanOne(CanChangeNote_ToggleArticulation_Caret(M, Item1()), A); }},
        {"delete an arc", [](B M, I A, S) { return CanDeleteArc_FromCaret(M, A); }},
        {"toggle the rhythm",
         [](B M, I A, S X) {
             bool barline = false;
             // The number of typed notes is kept outside the model and read by the planner, so it
             // is set for this call and put back to 0 before the next planner runs. The caret
             // place gives 0, 1 or 2; a place of -1 would leave a negative remainder, which is
             // raised to 0.
             NoteInputCount() = std::max(M.GetCaretEditPos() % 3, 0);
             const bool ok = CanToggleDVGroup_Caret(M, A, X, barline);
             NoteInputCount() = 0;
             return ok;
         }},
        {"tuplet of typed notes",
         [](B M, I A, S) {
             // As many typed notes as the caret has symbols before it.
             NoteInputCount() = std::max(M.GetCaretEditPos() + 1, 0);
             // The answer is stored first so that the count can be put back on success and on
             // refusal alike. Returning straight from the call would leave the typed notes in
             // force for the planners that follow.
             const bool ok = CanAddTupletArc_Caret(M, A);
             NoteInputCount() = 0;
             return ok;
         }},
    };
}

// The planners that work on the selection (and those of the caret or the selection).
std::vector<std::pair<const char *, PlanTest::TPlanner>> SelectionPlanners()
{
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    using S = TrecVyx4Selection &;
    // Entries that leave the selection argument unnamed rely on the edit for the selection that
    // remains, and the sweep checks its ends in both cases. The cut needs a model it can write to,
    // because it fills the clipboard, hence the cast there.
    return {
        {"delete the selection", [](B M, I A, S X) { return CanDeleteBasicSymbol_Selection(M, A, X); }},
        {"delete the selected lines", [](B M, I A, S X) { return DeleteLines_Selection(M, A, X); }},
        {"pitch", [](B M, I A, S X) { return CanChangeNote_Pitch_Selection(M, Six().Pitch, A, X); }},
        {"octave", [](B M, I A, S) { return CanChangeNote_Octave_Selection(M, true, A); }},
        {"accidental", [](B M, I A, S) { return CanChangeNote_SetAccidental_CaretOrSelection(M, ssSharp, A); }},
        {"toggle accidental", [](B M, I A, S) { return CanChangeNote_ToggleAccidental_CaretOrSelection(M, A); }},
        {"duration", [](B M, I A, S) { return CanChangeNote_SetDuration_CaretOrSelection(M, sd32th, A); }},
        {"transpose", [](B M, I A, S X) { return CanTranspose_CaretOrSelection(M, 1, false, A, X, true); }},
        {"articulations", [](B M, I A, S) { return CanAddArticulation_CaretOrSelection(M, mfsaBoYin, true, A); }},
        {"to grace", [](B M, I A, S X) { return CanConvertRangeToGrace_Selection(M, A, X); }},
        {"to right grace", [](B M, I A, S X) { return CanConvertSelectionToRightGrace(M, A, X); }},
        {"toggle an arc", [](B M, I A, S X) { return CanToggleArc_Selection(M, false, A, X); }},
        {"toggle a tuplet", [](B M, I A, S X) { return CanToggleArc_Selection(M, true, A, X); }},
        {"toggle the rhythm", [](B M, I A, S) { return CanToggleDVGroup_Selection(M, A); }},
        {"cut", [](B M, I A, S X) { return ClipBoard_StandardMode_CanCut(const_cast<TVyx4SimpleBuffer &>(M), A, X); }},
        {"justify the selected paragraphs",
         [](B M, I A, S X) { return CanChangeParagraphOptions_JustifyHorz_Selection(M, true, A, X); }},
        {"paragraph options",
         [](B M, I A, S X) {
             // The defaults are set before the two fields are changed, so every other option has a
             // known value when it is written to the Returns.
             TrecVyx4SymbolReturnPrivateOptions options;
             options.SetToDefault();
             options.bPageBreak = true;
             options.IndentValue = 2.5f;
             return CanChangeParagraphOptions_Selection(M, options, A, X);
         }},
        {"remove the indents", [](B M, I A, S X) { return CanRemoveParagraphIndent_Selection(M, A, X); }},
        {"indent steps", [](B M, I A, S X) { return CanAdjustParagraphIndent_Selection(M, 0.25f, A, X); }},
        {"outdent steps", [](B M, I A, S X) { return CanAdjustParagraphIndent_Selection(M, -0.25f, A, X); }},
        // Not a caret insert: a Return it adds goes at the end of the caret's line.
        {"paragraph gap",
         [](B M, I A, S) {
             // The place of the caret chooses the sign and the flag, with different periods: every
             // third place narrows the gap and every even one sets the flag, which gives all four
             // pairs within six places. A place before the score is treated as 0.
             const int32_t pos = std::max(M.GetCaretEditPos(), 0);
             return CanAdjustParagraphGap_Caret(M, pos % 3 == 0 ? -0.1f : 0.1f, pos % 2 == 0, A);
         }},
        {"set a rhythm",
         [](B M, I A, S X) {
             TrecVyx4DVGroupItem item;
             item.FromString(QStringLiteral("4th,3Notes,1/16,TupletNo,Prt1,2,1,1"));
             return CanSetDVGroup_CaretOrSelection(M, item, A, X);
         }},
        {"long rest", [](B M, I A, S X) { return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), A, X); }},
    };
}

class PlanPropertiesTest : public PlanTest
{
protected:
    // This hides the fixture's function of the same name, so within these tests the attachments
    // have to be given with every call. It differs by also taking the lines for the page section.
    void Compile(const QString &AVoice, const QStringList &AAttachments, const QStringList &APage = {})
    {
        QString text = kvtest::PlanDocText(AVoice, AAttachments);
        // Without the check, a score with no page items would get an empty line put into its page
        // section, and that text would not be the one the fixture gives for a new document.
        if (!APage.isEmpty())
            text.replace(QStringLiteral(".Page\r"), QStringLiteral(".Page\r") + APage.join(u'\r') + u'\r');
        CompileText(text);
    }
};

TEST_F(PlanPropertiesTest, IndexPlannersKeepThePlanRulesAndTheAttachments)
{
    for (const TFixture &fixture : Fixtures()) {
        Compile(fixture.Voice, fixture.Attachments, fixture.Page);
        // The first compile of each score serves to find the bounds of the loop. The sweep goes
        // from one before the first symbol to two past the last, so both ends are tried with
        // indexes that name nothing.
        const int32_t count = Model->Basic_GetCount();
        for (const TIndexPlanner &planner : IndexPlanners())
            for (int32_t index = -1; index <= count + 1; ++index) {
                SCOPED_TRACE(testing::Message() << fixture.Name << ", " << planner.Name << " at " << index);
                // The text is compiled again for every call, because an edit that succeeded has
                // changed it and the next planner would otherwise start from that result.
                Compile(fixture.Voice, fixture.Attachments, fixture.Page);
                const std::vector<int32_t> anchors = AttachmentAnchors();
                // Whether the index is the end of the score has to be asked before the edit, since
                // the model is a different one afterwards. An insert there is not held to the
                // exact count below, as the symbol then has no symbol after it to be put in front
                // of.
                const bool bEnd = Model->Basic_IsEmpty() || Model->Basic_IsDocEnd(index);
                const auto plan = planner.Plan;
                if (!Edit([plan, index](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
                        return plan(M, index, I);
                    }))
                    continue;
                if (planner.Effect == efInsertOne && !bEnd) {
                    EXPECT_EQ(Model->Basic_GetCount(), count + 1);
                    EXPECT_EQ(Model->Basic_GetSymbolType(index), planner.Kind);
                    std::vector<int32_t> moved;
                    // An attachment on the symbol at the index belongs to the symbol that is
                    // pushed on, so it moves as well. With anchors 0, 4 and 9, an insert at 4 must
                    // give 0, 5 and 10.
                    for (int32_t b : anchors)
                        moved.push_back(b < index ? b : b + 1);
                    EXPECT_EQ(AttachmentAnchors(), moved);
                }
                if (planner.Effect == efDeleteOne) {
                    EXPECT_EQ(Model->Basic_GetCount(), count - 1);
                    std::vector<int32_t> kept;
                    // The attachments of the deleted symbol go with it, and those behind it move
                    // back by one. Deleting symbol 4 under the anchors 0, 4 and 9 leaves 0 and 8.
                    for (int32_t b : anchors)
                        if (b != index)
                            kept.push_back(b < index ? b : b - 1);
                    EXPECT_EQ(AttachmentAnchors(), kept);
                }
            }
    }
}

TEST_F(PlanPropertiesTest, AttachIndexPlannersKeepThePlanRules)
{
    for (const TFixture &fixture : Fixtures()) {
        Compile(fixture.Voice, fixture.Attachments, fixture.Page);
        // Some planners number attach symbols and others the items of the section, and the two
        // counts can differ. The larger one covers both, and the planners for the smaller have to
        // refuse what lies past their end.
        const int32_t count = std::max(Model->Attach_GetCount(), Model->Attachments_GetCount());
        for (const auto &[name, planner] : AttachIndexPlanners())
            for (int32_t index = -1; index <= count; ++index) {
                SCOPED_TRACE(testing::Message() << fixture.Name << ", " << name << " at " << index);
                Compile(fixture.Voice, fixture.Attachments, fixture.Page);
                // The copy is needed as well as convenient: in C++17 a lambda cannot capture a
                // name that comes from a structured binding.
                const auto plan = planner;
                // The answer is not looked at. The planners may take or refuse any of these
                // indexes, and what the sweep wants is the checking done inside Edit in either
                // case.
                Edit([plan, index](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
                    return plan(M, index, I);
                });
            }
    }
}

// The planners that work on the highlight, over every highlight a fixture can show.
std::vector<std::pair<const char *, std::function<bool(const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &,
                                                      TrecVyx4Highlight &)>>>
HighlightPlanners()
{
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    using H = TrecVyx4Highlight &;
    using R = TrecVyx4ABCTextReplaceItem;
    auto one = [](bool AOk, const R &AItem, I A) {
        A.clear();
        ABC_TextReplaceItems_Add(A, AItem);
        return AOk;
    };
    // Each entry gets the list to fill and N, the highlight to be set after the edit, which the
    // test then checks against the rebuilt model. A planner without such an argument has to set N
    // itself, or leave it empty.
    std::vector<std::pair<const char *, std::function<bool(B, I, H)>>> list = {
        {"upright wave line",
         [one](B M, I A, H N) {
             R r;
             return one(CanAddVertWaveline_Highlight(M, r, N), r, A);
         }},
        {"duplicate",
         [one](B M, I A, H N) {
             R r;
             return one(CanDuplicateAttachmentsSymbol_Highlight(M, 0, TGPPointF(0.5f, 0.5f), r, N), r, A);
         }},
        {"delete", [](B M, I A, H N) { return CanDeleteAttachSymbol_Highlight(M, A, N); }},
        {"tuplet number",
         [one](B M, I A, H N) {
             R r;
             return one(CanChangeAttachArc_TupletNumber_Highlight(M, 5, r, N), r, A);
         }},
        {"change volta",
         [](B M, I A, H N) { return CanChangeOrRemoveFangZi_Highlight(M, setChange, QStringLiteral("2."), A, N); }},
        {"remove volta",
         [](B M, I A, H N) { return CanChangeOrRemoveFangZi_Highlight(M, setRemove, QString(), A, N); }},
        {"toggle",
         [](B M, I A, H N) {
             // The call is made for N and for running the code, but the answer is turned into a
             // refusal because there is no text to change. The list must be empty for that, so it
             // is cleared first, and the check of the new highlight is skipped for this entry.
             A.clear();
             return CanToggleHighlight_BasicAndAttach(M, N) && false; // plans no text
         }},
        {"articulation",
         [one](B M, I A, H N) {
             R r;
             // This planner gives back no highlight, so the present one is passed on. The test
             // then asks whether the symbol highlighted before the edit can still be found by its
             // index afterwards.
             N = M.InternalStatus.Highlight;
             return one(CanAddArticulation_Highlight(M, mfsaZhongYin, r), r, A);
         }},
        {"change articulation",
         [one](B M, I A, H N) {
             R r;
             return one(CanChangeOrRemoveArticulation_Highlight(M, setChange, mfsaBoYin2, r, N), r, A);
         }},
        {"remove articulation",
         [one](B M, I A, H N) {
             R r;
             return one(CanChangeOrRemoveArticulation_Highlight(M, setRemove, mfsaBoYin2, r, N), r, A);
         }},
        {"arcs from the note",
         [](B M, I A, H N) {
             N = M.InternalStatus.Highlight;
             // The calls stand in one chain, so the first that accepts ends it and its items stay
             // in the list. The planners to the right run when all of those before them refused.
             return CanAddArc_From_Highlight_Forward(M, A) || CanAddArc_From_Highlight_Backward(M, A) ||
                    CanExtendArc_From_Highlight_Forward(M, A) || CanExtendArc_From_Highlight_Backward(M, A);
         }},
        {"arc start mark",
         [one](B M, I A, H N) {
             TrecVyx4ArcABCInfo info;
             info.TupletNumber = 5;
             info.Duration = 4;
             R r;
             return one(CanSetArcABCInfo_Highlight(M, info, r, N), r, A);
         }},
    };
    // The paste at the caret (the highlight stays): it adds the copied attachments, so it
    // is not held to the caret planners' rule of moved anchors.
    list.push_back({"paste the first three symbols", [](B M, I A, H N) {
                        auto &m = const_cast<TVyx4SimpleBuffer &>(M); // the clipboard is the model's to fill
                        // The clipboard is filled from the very score it is then pasted into. The
                        // number is limited by the symbols there are, as a new document has just
                        // one and the empty voice none.
                        m._ExtractClipBoardDataFromBasicIndexRange(TQvRange::Create(0, std::min(3, M.Basic_GetCount())),
                                                                   m.InternalStatus.ClipBoardData_StandardMode);
                        TrecVyx4Selection x;
                        N = M.InternalStatus.Highlight;
                        return ClipBoard_StandardMode_CanPaste(M, A, x);
                    }});
    list.push_back({"melody of the second verse",
                    [](B M, I A, H N) { return CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(M, A, N); }});
    list.push_back({"cut one symbol's attachments", [](B M, I A, H N) {
                        return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
                            const_cast<TVyx4SimpleBuffer &>(M), A, N);
                    }});
    list.push_back({"paste the first attachments", [](B M, I A, H N) {
                        auto &m = const_cast<TVyx4SimpleBuffer &>(M);
                        // The loop stops at the first symbol whose attachments can be copied, so
                        // the clipboard holds that symbol's attachments when the paste is planned.
                        for (int32_t b = 0; b < m.Basic_GetCount(); ++b)
                            if (m.ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(b))
                                break;
                        return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(M, A, N);
                    }});
    for (TVyx4SymbolEditType t : {setAdd, setChange, setRemove})
        list.push_back({"arc dialog",
                        [t](B M, I A, H N) { return CanEditSymbol_Arc_Highlight(M, t, TrecVyx4ArcABCInfo(), N, A); }});
    for (TVyx4SymbolEditType t : {setAdd, setChange, setRemove})
        list.push_back({"often", [one, t](B M, I A, H N) {
                            const TrecVyx4SectionItem_Attachments *p =
                                M.Attachments_GetItemPtr_FromAttachIndex(M.InternalStatus.Highlight.AttachIndex);
                            TrecVyx4SectionItem_Attachments v;
                            // The default record serves for adding, and also where the highlight
                            // names no attachment and there is no item to copy. Changing and
                            // removing take the highlighted item itself, so that the record and
                            // the symbol are of the same kind.
                            v.SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often(2));
                            if (p && t != setAdd)
                                v = *p;
                            R r;
                            bool ok = false;
                            // As in the sweep by index, the planners go by kind and the first to
                            // accept ends the search. N is handed to each of them, so after a
                            // success it holds what the accepting planner wrote.
                            for (auto plan : {&CanEditAttachArc_Highlight, &CanEditAttachBrace_Highlight,
                                              &CanEditAttachDynamic_Highlight, &CanEditAttachFangZi_Highlight,
                                              &CanEditAttachOften_Highlight, &CanEditAttachText_Highlight,
                                              &CanEditAttachExtend_Highlight})
                                if (!ok)
                                    ok = plan(M, t, v, r, N);
                            return one(ok, r, A);
                        }});
    return list;
}

TEST_F(PlanPropertiesTest, HighlightPlannersKeepThePlanRules)
{
    for (const TFixture &fixture : Fixtures()) {
        Compile(fixture.Voice, fixture.Attachments, fixture.Page);
        // The list begins with one default record, the case of nothing highlighted. After it come
        // all basic symbols and then all attach symbols, each named by its index, so that the
        // records can be used again after every new compile of the same text.
        std::vector<TrecVyx4Highlight> highlights(1);
        for (int32_t b = 0; b < Model->Basic_GetCount(); ++b)
            highlights.emplace_back().InitializeToBasic(b);
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            highlights.emplace_back().InitializeToAttach(a);
        for (const auto &[name, planner] : HighlightPlanners())
            for (const TrecVyx4Highlight &highlight : highlights) {
                SCOPED_TRACE(testing::Message() << fixture.Name << ", " << name << " on (" << highlight.BasicIndex
                                                << ", " << highlight.AttachIndex << ")");
                Compile(fixture.Voice, fixture.Attachments, fixture.Page);
                // The highlight belongs to the model's status, so it is set after the compile;
                // placed before it, it would not be the status the planner reads.
                Model->InternalStatus.Highlight = highlight;
                TrecVyx4Highlight next;
                const auto plan = planner;
                // The capture of next is by reference, since the check below reads what the
                // planner wrote. It is declared anew for each highlight, so nothing is carried
                // over from an earlier plan.
                if (!Edit([plan, &next](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
                        return plan(M, I, next);
                    }))
                    continue;
                // The highlight to set names a symbol of the new model, or nothing.
                EXPECT_TRUE(next.IsEmpty() || Model->Basic_CheckIndex(next.BasicIndex) ||
                            Model->Attach_CheckIndex(next.AttachIndex));
            }
    }
}

TEST_F(PlanPropertiesTest, CaretPlannersKeepThePlanRulesAndTheAttachments)
{
    for (bool bAutoBarline : {false, true})
        for (const TFixture &fixture : Fixtures()) {
            // The option lies in the application and not in the score, and it decides whether
            // typing a note may bring a barline with it. That is why the number of added symbols
            // is worked out below and not taken to be one.
            ApplicationOptions().General.bAutoInsertBarline = bAutoBarline;
            Compile(fixture.Voice, fixture.Attachments, fixture.Page);
            const int32_t count = Model->Basic_GetCount();
            for (const auto &[name, planner] : CaretPlanners())
                for (int32_t index = 0; index <= count; ++index)
                    for (bool bRight : {false, true}) {
                        SCOPED_TRACE(testing::Message() << fixture.Name << ", " << name << " at (" << index << ", "
                                                        << bRight << "), automatic barline " << bAutoBarline);
                        Compile(fixture.Voice, fixture.Attachments, fixture.Page);
                        SetCaret(index, bRight);
                        // The insert place is taken from the model, so both sides of a symbol are
                        // turned into the index before which new symbols go. It has to be read
                        // now, as the edit moves the caret.
                        const int32_t at = Model->GetCaretRightPos();
                        const std::vector<int32_t> anchors = AttachmentAnchors();
                        const bool bEnd = Model->Basic_IsEmpty() || Model->Basic_IsDocEnd(at);
                        if (!Edit(planner))
                            continue;
                        // Whatever went in went in before the insert place, and the
                        // attachments from there on moved past all of it.
                        const int32_t added = Model->Basic_GetCount() - count;
                        // Plans that deleted something or changed symbols in place have no insert
                        // place to measure from, and at the end there is nothing behind it. These
                        // stay with the fixture's checks.
                        if (bEnd || added <= 0)
                            continue;
                        std::vector<int32_t> moved;
                        for (int32_t b : anchors)
                            moved.push_back(b < at ? b : b + added);
                        EXPECT_EQ(AttachmentAnchors(), moved);
                        EXPECT_TRUE(Model->InternalStatus.Selection.IsEmpty());
                    }
        }
}

TEST_F(PlanPropertiesTest, SelectionPlannersKeepThePlanRulesAndASelectionInTheNewScore)
{
    for (const TFixture &fixture : Fixtures()) {
        Compile(fixture.Voice, fixture.Attachments, fixture.Page);
        const int32_t count = Model->Basic_GetCount();
        for (const auto &[name, planner] : SelectionPlanners())
            for (int32_t first = 0; first < count; ++first)
                for (int32_t last = first; last < std::min(count, first + 4); ++last)
                    for (bool bInvert : {false, true}) {
                        SCOPED_TRACE(testing::Message() << fixture.Name << ", " << name << " over " << first << ".."
                                                        << last << (bInvert ? " backwards" : ""));
                        Compile(fixture.Voice, fixture.Attachments, fixture.Page);
                        // The left side of the first symbol and the right side of the last enclose
                        // the whole run. With both set to the same symbol the selection holds that
                        // one symbol, and the inner loop widens it to at most four, which keeps
                        // the number of compiles down.
                        const TrecVyx4CaretPos_Index head{first, false}, tail{last, true};
                        // Swapping the ends gives the selection of someone who dragged backwards.
                        // The planners have to put the ends in order themselves, as the start then
                        // lies behind the end.
                        Model->InternalStatus.Selection.Initialize(bInvert ? tail : head, bInvert ? head : tail);
                        if (!Edit(planner))
                            continue;
                        // Both ends stand at a symbol of the new score or at its end.
                        const TrecVyx4Selection &selection = Model->InternalStatus.Selection;
                        for (const TrecVyx4CaretPos_Index &end : {selection.CaretPos_Start, selection.CaretPos_End}) {
                            EXPECT_GE(end.BasicIndex, 0);
                            // The limit is the number of symbols, since a caret behind the last
                            // one has that as its right place. For a score left without symbols it
                            // is raised to 1, so a caret still set to the right of index 0 passes.
                            EXPECT_LE(end.GetRightPos(), std::max(Model->Basic_GetCount(), 1));
                        }
                    }
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Lyric planners over a score with two verses, one counting a step in barlines.

namespace {

QString LyricSweepText()
{
    QString text = kvtest::PlanDocText(QStringLiteral(" 1234 | 5671 | 1234 $ "));
    // The verses are put directly under the section's heading, as the fixture's text builder takes
    // a voice and attachments but no lyrics. They begin at different places, so a change in the
    // first measure meets one verse from the start and the other part way.
    text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") +
                                                 QString::fromUtf8("W1(True)@1,1:\r天 地| 人 和\rW2@2,2:\r春/ 夏 秋\r"));
    return text;
}

// The planners of one lyric (by attach index) and of one verse (by verse index).
std::vector<std::pair<const char *, std::function<bool(const TVyx4SimpleBuffer &, int32_t, TVyx4ABCTextReplaceItems &)>>>
LyricPlanners()
{
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    using R = TrecVyx4ABCTextReplaceItem;
    auto one = [](bool AOk, const R &AItem, I A) {
        A.clear();
        ABC_TextReplaceItems_Add(A, AItem);
        return AOk;
    };
    TrecVyx4SymbolPureLyricData word;
    word.SetToDefault();
    word.Text = QStringLiteral("la");
    word.CheckUnderlineArray();
    TrecVyx4LyricVerseInfo verse;
    verse.SetToDefault();
    verse.VertInfo.VerseNumber = 2;
    verse.bAutoRightLocate = true;
    verse.ABCText_Lyrics = QString::fromUtf8("风 雨 云");
    // What X means changes down the list: an attach symbol for the lyric entries, a verse for the
    // verse entries, and a basic symbol where a note or a range is asked for. An index outside the
    // kind that an entry wants has to be refused, and so does an attach symbol that is no lyric.
    return {
        {"change word",
         [one, word](B M, int32_t X, I A) {
             R r;
             return one(CanChangePureLyric(M, X, word, r), r, A);
         }},
        {"delete lyric",
         [one](B M, int32_t X, I A) {
             R r;
             return one(CanDeleteLyric_FromLyric(M, X, r), r, A);
         }},
        {"merge",
         [one](B M, int32_t X, I A) {
             R r;
             return one(Lyrics_CanMergeLyric(M, X, r), r, A);
         }},
        {"move on",
         [one](B M, int32_t X, I A) {
             R r;
             return one(Lyrics_CanMoveLyrics(M, X, 2, r), r, A);
         }},
        {"move back",
         [one](B M, int32_t X, I A) {
             R r;
             return one(Lyrics_CanMoveLyrics(M, X, -1, r), r, A);
         }},
        {"move all after", [](B M, int32_t X, I A) { return Lyrics_CanMoveLyrics_All_FromLyric(M, X, 1, A, true); }},
        {"step",
         [one](B M, int32_t X, I A) {
             TrecVyx4HorzLocation step;
             // The step goes on by one note, and at odd indexes by one barline as well. At index
             // -1 the barline part is -1, a step backwards for the planner to judge.
             step.InitializeToRelLocate_BarlineAndNote(X % 2, 1);
             R r;
             return one(Lyrics_CanChangeLyricRightLocation(M, X, step, r), r, A);
         }},
        {"remove step",
         [one](B M, int32_t X, I A) {
             TrecVyx4HorzLocation none;
             // An invalid location is the way to ask for no step at all, so this is the
             // counterpart of the entry before it and uses the same planner.
             none.SetToInvalid();
             R r;
             return one(Lyrics_CanChangeLyricRightLocation(M, X, none, r), r, A);
         }},
        {"break",
         [one](B M, int32_t X, I A) {
             R r;
             return one(CanBreakLyricVerse(M, X, r), r, A);
         }},
        {"row on its line",
         [](B M, int32_t X, I A) { return CanAdjustLyricVerseVertPos_WithinOneLine(M, X, A, X % 2 == 0, 1.5f); }},
        // The verse planners, X naming the verse.
        {"verse rows",
         [](B M, int32_t X, I A) {
             return CanChangeLyricVerseVertLocationOfPartial(M, X, TQvRange::Create(1, 2), A, 3.0f);
         }},
        {"delete verse",
         [one](B M, int32_t X, I A) {
             R r;
             return one(CanDeleteLyricsVerse(M, X, r), r, A);
         }},
        {"rewrite verse",
         [one, verse](B M, int32_t X, I A) {
             R r;
             return one(CanEditLyricVerse_Change(M, X, verse, r), r, A);
         }},
        {"add verse",
         [one, verse](B M, int32_t X, I A) {
             R r;
             // Adding does not name a verse to replace, so the last argument is -1 and X is the
             // basic symbol the verse is for.
             return one(CanEditLyricVerse(M, setAdd, X, r, verse, -1), r, A);
         }},
        {"move verse",
         [one](B M, int32_t X, I A) {
             R r;
             return one(Lyrics_CanMoveVerse_FromNoteOffset(M, X, 2, r), r, A);
         }},
        {"verse to a note",
         [one](B M, int32_t X, I A) {
             R r;
             return one(Lyrics_CanMoveVerse_FromNoteIndex(M, X, X + 3, r), r, A);
         }},
        {"delete a note's lyric",
         [one](B M, int32_t X, I A) {
             R r;
             // The parity of X gives the verse and X itself the note, so each verse is tried at
             // every second symbol.
             return one(CanDeleteLyric_FromNote(M, X % 2, X, r), r, A);
         }},
        {"verse's part of a delete", [](B M, int32_t X, I A) { return Lyrics_CanDeleteLyric(M, X % 2, X, A); }},
        // The verse merges, X naming the first basic symbol of the range.
        {"merge verses", [](B M, int32_t X, I A) { return CanMergeAllVerses_Range(M, A, TQvRange::Create(X, 6)); }},
        {"merge a verse number",
         [](B M, int32_t X, I A) {
             // The range is the whole score, while the verse number runs through 0, 1 and 2. The
             // text has verses 1 and 2, so 0 asks for a number that no verse has.
             return CanMergeAllVersesWithSameVerseNumber(M, X % 3, A, TQvRange::Create(0, M.Basic_GetCount()));
         }},
    };
}

class PlanLyricSweepTest : public PlanTest
{
};

TEST_F(PlanLyricSweepTest, LyricPlannersKeepThePlanRules)
{
    CompileText(LyricSweepText());
    // The index stands for an attach symbol, a verse or a basic symbol depending on the planner,
    // so the bound is taken from the longer of the two lists. There are fewer verses than either.
    const int32_t count = std::max(Model->Attach_GetCount(), Model->Basic_GetCount());
    for (const auto &[name, planner] : LyricPlanners())
        for (int32_t index = -1; index <= count; ++index) {
            SCOPED_TRACE(testing::Message() << name << " at " << index);
            CompileText(LyricSweepText());
            const auto plan = planner;
            Edit([plan, index](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
                return plan(M, index, I);
            });
        }
}

// Under llmYes every insert at the caret keeps every lyric on its note; every follow-up
// alone keeps the plan rules under each mode.
TEST_F(PlanLyricSweepTest, LockedVersesKeepTheirNotesThroughEveryCaretEdit)
{
    // The mode is read from the view's status and not from the text, so it is set before the score
    // is built and holds for all the edits of the loop.
    ViewStatus().LyricLockMode = llmYes;
    CompileText(LyricSweepText());
    const int32_t count = Model->Basic_GetCount();
    for (const auto &[name, planner] : CaretPlanners()) {
        // A page break plans no lyric follow-up.
        if (QString::fromLatin1(name) == QStringLiteral("page break"))
            continue;
        for (int32_t index = 0; index <= count; ++index) {
            SCOPED_TRACE(testing::Message() << name << " at " << index);
            CompileText(LyricSweepText());
            SetCaret(index, false);
            const int32_t at = Model->GetCaretRightPos();
            // A lyric is remembered by the symbol it hangs on and its text. Attach indexes would
            // not do, since they may change when the score is rebuilt. All words of the text are
            // different, so each can be told apart.
            std::vector<std::pair<int32_t, QString>> before;
            for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
                if (Model->Attach_IsLyric(a))
                    before.push_back({Model->Attach_GetBasicIndex(a), Model->Lyric_GetPureLyricData(a).Text});
            if (!Edit(planner))
                continue;
            const int32_t added = Model->Basic_GetCount() - count;
            std::vector<std::pair<int32_t, QString>> after;
            for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
                if (Model->Attach_IsLyric(a))
                    after.push_back({Model->Attach_GetBasicIndex(a), Model->Lyric_GetPureLyricData(a).Text});
            // Both lists are sorted before they are compared, because the order of the attach
            // symbols is not part of the rule. Pairs sort by symbol first and then by text, which
            // settles the order of two verses on one note.
            std::sort(after.begin(), after.end());
            if (added < 0) {
                // A deletion: the lyric on a deleted note goes and the others stay on their
                // notes, whichever symbols of the caret's neighbourhood the planner took.
                bool kept = false;
                // Where the deleted symbols stood is not known here: delete takes them after the
                // caret, backspace before it, and others by the line. So every start is tried, and
                // one that explains all lyrics is enough.
                for (int32_t from = 0; from < count && !kept; ++from) {
                    std::vector<std::pair<int32_t, QString>> expected;
                    // The lyric is copied on purpose, as its index is changed below and the next
                    // start has to begin from the original list again.
                    for (auto lyric : before) {
                        // The number added is negative, so from - added lies behind the run. With
                        // one symbol gone and a start of 2, the lyric on 2 is dropped and one on 5
                        // is expected on 4.
                        if (lyric.first >= from && lyric.first < from - added)
                            continue;
                        if (lyric.first >= from - added)
                            lyric.first += added;
                        expected.push_back(lyric);
                    }
                    std::sort(expected.begin(), expected.end());
                    kept = expected == after;
                }
                EXPECT_TRUE(kept);
                continue;
            }
            // An edit that changed no number of symbols comes here too, with added at 0, and then
            // every lyric must be exactly where it was. After an insert, the lyrics from the
            // insert place on move by the number of new symbols.
            for (auto &lyric : before)
                if (lyric.first >= at)
                    lyric.first += added;
            std::sort(before.begin(), before.end());
            EXPECT_EQ(after, before);
        }
    }
    for (TVyx4LyricLockMode mode : {llmAuto, llmYes, llmNo})
        for (int32_t index = -1; index <= count + 1; ++index) {
            SCOPED_TRACE(testing::Message() << "follow-ups in mode " << int(mode) << " at " << index);
            ViewStatus().LyricLockMode = mode;
            // Each kind starts from a fresh text, as the one before may have applied its edit.
            for (int32_t kind = 0; kind < 3; ++kind) {
                CompileText(LyricSweepText());
                Edit([index, kind](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
                    I.clear();
                    if (kind == 0) {
                        // The follow-up is planned without the insert it belongs to, and the plan
                        // counts as accepted even when no verse needed a change. Its items must
                        // therefore be sound by themselves, also for an index outside the score.
                        Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(M, index, 1, I);
                        return true;
                    }
                    if (kind == 1) {
                        // The deletion fills the list first and the follow-up adds to it. If the
                        // deletion is refused there is nothing to follow, and returning here keeps
                        // the list as the refusing planner left it.
                        if (!CanDeleteBasicSymbol(M, index, I))
                            return false;
                        // The follow-up is told by how much the number of notes changes: -1 for a
                        // note, 0 for a barline or a Return, as verses are counted along notes.
                        Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(M, index, M.Basic_IsNote(index) ? -1 : 0, I);
                        return true;
                    }
                    const TQvRange range = TQvRange::Create(index, 3);
                    // The range has to lie in the score, because its text range and its note count
                    // are taken next. With 15 symbols the last start that passes is 12.
                    if (!M.Basic_CheckIndex(range))
                        return false;
                    ABC_TextReplaceItems_FromDeleteRanges(I, {M.GetABCTextRangeFromBasicIndexRange(range)});
                    // Not every symbol of the range is a note. From index 2 it holds the notes 3
                    // and 4 and a barline, so the change passed on is -2 and not -3.
                    Lyrics_AddVerseReplaceItems_ForDeleteRange(M, range, -M.GetNoteCount(range), I);
                    return true;
                });
            }
        }
}

// The edits inside a highlighted branch, at every edit position: every range they plan
// lies inside the branch's voice token.
TEST_F(PlanPropertiesTest, BranchEditsStayInsideTheVoiceToken)
{
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    using R = TrecVyx4ABCTextReplaceItem;
    auto one = [](bool AOk, const R &AItem, I A) {
        A.clear();
        ABC_TextReplaceItems_Add(A, AItem);
        return AOk;
    };
    TrecVyx4MusicPureNote half = Six();
    half.Duration = sd2th;
    TrecVyx4Pitch pitch = Six().Pitch;
    // These take two numbers: X is the attach symbol of the branch and P the edit position inside
    // it. Where a planner has a direction or a variant, it is chosen by P, so neighbouring
    // positions try both.
    const std::vector<std::pair<const char *, std::function<bool(B, int32_t, int32_t, I)>>> planners = {
        {"note",
         [one, half](B M, int32_t X, int32_t P, I A) {
             R r;
             // The planner writes a position of its own into n. The test looks at the ranges and
             // not at that, so the value is dropped here and in the entries below.
             int32_t n;
             return one(CanEditAttachBranch_InsertSymbol_PureNote(M, X, P, r, n, half), r, A);
         }},
        {"barline",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             int32_t n;
             return one(CanEditAttachBranch_InsertSymbol_Barline(M, X, P, r, n), r, A);
         }},
        {"marker",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             int32_t n;
             return one(CanEditAttachBranch_InsertSymbol_AccompMarker(M, X, P, r, n, P % 2 == 0), r, A);
         }},
        {"delete",
         [](B M, int32_t X, int32_t P, I A) {
             int32_t n;
             return CanEditAttachBranch_DeleteBasicSymbol(M, X, P, A, n, P % 2 == 0);
         }},
        {"arc", [](B M, int32_t X, int32_t P, I A) { return CanEditAttachBranch_AddArc(M, X, P, A); }},
        {"extend arc", [](B M, int32_t X, int32_t P, I A) { return CanEditAttachBranch_ExtendArc(M, X, P, A); }},
        {"chord pitch",
         [one, pitch](B M, int32_t X, int32_t P, I A) {
             R r;
             return one(CanEditAttachBranch_AddOrRemoveChordPitch(M, X, P, r, pitch), r, A);
         }},
        {"grace pitch",
         [one, pitch](B M, int32_t X, int32_t P, I A) {
             R r;
             return one(CanEditAttachBranch_AddOrRemoveGracePitch(M, X, P, r, pitch), r, A);
         }},
        {"octave",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             return one(CanEditAttachBranch_ChangeOctave(M, X, P, r, P % 2 == 0), r, A);
         }},
        {"accidental",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             return one(CanEditAttachBranch_ToggleAccidental(M, X, P, r), r, A);
         }},
        {"duration",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             int32_t n;
             // One flag changes with every position and the other with every third, so all four
             // pairs turn up within six positions, given a branch that is long enough.
             return one(CanEditAttachBranch_ToggleDuration(M, X, P, r, n, P % 2 == 0, P % 3 == 0), r, A);
         }},
        {"right dot",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             int32_t n;
             return one(CanEditAttachBranch_ToggleRightDot(M, X, P, r, n, P % 2 == 0), r, A);
         }},
        {"right line",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             int32_t n;
             return one(CanEditAttachBranch_ToggleRightline(M, X, P, r, n, P % 2 == 0), r, A);
         }},
        {"underline",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             int32_t n;
             return one(CanEditAttachBranch_ToggleUnderline(M, X, P, r, n, P % 2 == 0), r, A);
         }},
        {"transpose",
         [](B M, int32_t X, int32_t P, I A) { return CanEditAttachBranch_Transpose(M, X, P, A, P % 2 == 0, true, 3); }},
        {"spacing",
         [one](B M, int32_t X, int32_t P, I A) {
             R r;
             return one(CanEditAttachBranch_AdjustSymbolSpacing(M, X, P, r, 1.5f,
                                                                TVyx4InlineChangeAction_AWCoef(((P % 11) + 11) % 11)),
                        r, A);
         }},
        {"barline hide levels",
         [](B M, int32_t X, int32_t, I A) { return CanEditAttachBranch_ToggleAllBarlineHideLevel(M, X, A); }},
        {"unlock all", [](B M, int32_t X, int32_t, I A) { return CanEditAttachBranch_UnlockAll(M, X, A); }},
    };
    const QString voice = QStringLiteral(" 1 2 3 4 | 5 6 7 1 $ ");
    // The first branch has a slur, a spacing block, a chord, an accidental, barlines and notes
    // with right lines, so each planner finds something to work on. The second holds a single
    // note: there an edit meets the start and the end of the voice at once, where a range most
    // easily runs over the braces.
    const QStringList branches = {
        QStringLiteral("Branch@@1(-2.70,0.00) = False, 4, 4, 0, {(1 2-) | 3.{C:1.500} [135]_ 4_ | #5--}, {}, {}, [UD], False"),
        QStringLiteral("Branch@@2(-2.70,0.00) = True, 4, 4, 0, {1}, {}, {}, [UD], False"),
    };
    for (const QString &item : branches) {
        Compile(voice, {item});
        ASSERT_EQ(Model->Attach_GetCount() > 0, true);
        // The branch is found by its kind, as the voice brings attach symbols of its own. Every
        // compile below uses the same text, so the index found here stays right.
        int32_t branch = -1;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            if (Model->Attach_IsAttachBranch(a))
                branch = a;
        ASSERT_GE(branch, 0);
        const TrecVyx4AttachBranchData *data = Model->AttachBranch_GetDataPtr(branch);
        ASSERT_NE(data, nullptr);
        // The count is taken out now because the pointer belongs to this model, and the compile in
        // the loop builds the score again. Right lines count as places of their own, so the sweep
        // also stops between a note and its lines.
        const int32_t positions = data->Basic_GetSymbolCount_WithRightline();
        for (const auto &[name, planner] : planners)
            for (int32_t pos = -1; pos <= positions; ++pos) {
                SCOPED_TRACE(testing::Message() << item.left(20).toStdString() << ", " << name << " at " << pos);
                Compile(voice, {item});
                Model->InternalStatus.Highlight.InitializeToAttach(branch);
                // The range is read before the edit because the items of a plan are given in
                // places of the old text. After the edit the token may be longer or shorter.
                const TQvRange token = Model->GetABCTextRangeFromAttachmentsSymbolAndTokenType(
                    Model->Attach_GetSymbol(branch), ttAttachBranchVoice);
                const auto plan = planner;
                Edit([&](B M, I A, TrecVyx4Selection &) {
                    const bool ok = plan(M, branch, pos, A);
                    // The items are checked inside the planner, before the edit applies them. Once
                    // Edit returns, the list is no longer at hand here.
                    for (const auto &r : A)
                        if (ok && r.TextRange.IsValid()) {
                            // Both comparisons are strict, so the first and the last character of
                            // the token are out of reach. For a token of three characters at 40, a
                            // replaced range may begin at 41 and must end by 42. An item without a
                            // valid range is passed over.
                            EXPECT_GT(r.TextRange.StartIndex, token.StartIndex);
                            EXPECT_LT(r.TextRange.StartIndex + r.TextRange.Length, token.StartIndex + token.Length);
                        }
                    return ok;
                });
            }
    }
}

} // namespace
