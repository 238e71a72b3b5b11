// The title block's layout: text items into paths and rectangles within a layout
// rectangle, credits read into a name column with role texts, and the spread text that
// song names, name columns and scatter-text elements share.
#include "notation/Vyx4.TitleBlock.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.Symbol.Text.h"

#include <algorithm>

namespace {

// Stands for "nothing laid out". The layout steps assign it to their output rectangle before
// anything else, so an early return reports no extent.
const TGPRectF TitleBlockNoRect(0.0f, 0.0f, 0.0f, 0.0f);

// Both sides must be non-positive for a rectangle to count as empty, so one with a width but no
// height still takes part in a union.
bool TitleBlockRectIsEmpty(const TGPRectF &R) { return R.Width <= 0.0f && R.Height <= 0.0f; }

// The union of the rectangles laid out so far; empty ones (items without text) add nothing.
void TitleBlockUnite(TGPRectF &AUnion, const TGPRectF &R)
{
    if (TitleBlockRectIsEmpty(R))
        return;
    // The first real rectangle replaces the union instead of being merged with it; merging would
    // pull in the origin. A rectangle at (20, 30) of 50 by 10 would otherwise give a union from
    // (0, 0) to (70, 40).
    if (TitleBlockRectIsEmpty(AUnion)) {
        AUnion = R;
        return;
    }
    const float l = std::min(AUnion.X, R.X), t = std::min(AUnion.Y, R.Y);
    const float r = std::max(AUnion.GetRight(), R.GetRight()), b = std::max(AUnion.GetBottom(), R.GetBottom());
    AUnion = TGPRectF(l, t, r - l, b - t);
}

// The destination is created on the first path that has content. When no source has any, ADst
// stays null, so callers must be ready for a null result.
void TitleBlockAddPath(IGPGraphicsPath &ADst, const IGPGraphicsPath &ASrc)
{
    if (!ASrc || TQvGDIPlusPath::PathIsEmpty(ASrc))
        return;
    if (!ADst)
        ADst = GpPath::create();
    TQvGDIPlusPath::PathAdd(ADst, ASrc, false, true);
}

// Path and rectangle move by the same offset so that the rectangle keeps describing the path. The
// path may be null, as when only calculating, and then the rectangle still moves.
void TitleBlockMove(const IGPGraphicsPath &APath, TGPRectF &ARect, float Dx, float Dy)
{
    if (APath)
        TQvGDIPlusPath::PathTranslate(APath, Dx, Dy);
    ARect.Offset(Dx, Dy);
}

// A font record that is absent and one that is not assigned both come back as nullptr, so the
// layout steps need one test before they measure.
const TrecVyx4CachedFontInfoItem *TitleBlockFont(TVyx4FontUsage AUsage)
{
    const TrecVyx4CachedFontInfoItem *f = MusicFont().GetFontInfoPtr(AUsage);
    return f && f->IsAssigned() ? f : nullptr;
}

// The distance from one line to the next in name columns and stacked texts; a font without a
// positive line spacing falls back to its height.
float TitleBlockLineSpacing(const TrecVyx4CachedFontInfoItem &AFont)
{
    return AFont.LineSpacing > 0.0f ? AFont.LineSpacing : AFont.GetHeight();
}

// The font usage and horizontal alignment of a plain title line.
void TitleBlockItemStyle(TVyx4SectionTitleItemType AType, TVyx4FontUsage &AUsage, TVyx4TitleBlockTextHorzAlign &AAlign)
{
    // Both tables are indexed by the value of the item type, so their entries must keep the order
    // of the enumeration.
    static const TVyx4FontUsage Usages[Vyx4SectionTitleTextCount] = {
        fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression};
    static const TVyx4TitleBlockTextHorzAlign Aligns[Vyx4SectionTitleTextCount] = {
        tbthaLeft, tbthaMiddle, tbthaMiddle, tbthaMiddle, tbthaLeft, tbthaRight, tbthaLeft};
    // The clamp keeps the index inside the tables: tbitLinePos, which has no text of its own,
    // would take the last entry, left-aligned expression.
    const int32_t i = std::clamp(int32_t(AType), 0, Vyx4SectionTitleTextCount - 1);
    AUsage = Usages[i];
    AAlign = Aligns[i];
}

// One part of a braced credits text: "{name,name}role" (names beside one role, ADefaultRole
// when the role is blank) or a single name with ADefaultRole.
void TitleBlockReadCreditsPart(const QString &APart, bool bGroupsAllowed, const QString &ADefaultRole,
                               QStringList &ANames, QString &ARole)
{
    // Both outputs are set before any return, so names and roles of an earlier part never leak
    // into this one.
    ANames.clear();
    ARole = ADefaultRole;
    const TQvRange all = TQvRange::Create(0, int32_t(APart.size()));
    // The result stays -1 when groups are not allowed, when the part does not begin with a brace,
    // or when that brace has no partner. The part is then one name exactly as written, braces
    // included; an empty part yields no name at all.
    const int32_t close = bGroupsAllowed && APart.startsWith(u'{') ? ABC_FindMatchingClose(APart, all, u"{", u"}") : -1;
    if (close < 0) {
        if (!APart.isEmpty())
            ANames.append(APart);
        return;
    }
    // For "{A,B}X" the closing brace is at 4, so the names are split from positions 1 to 3 and the
    // role is read from position 5.
    for (const TQvRange &r : ABC_SplitRange(APart, TQvRange::Create2(1, close - 1), u',', true, true))
        if (r.IsNonEmpty())
            ANames.append(ABC_CopyRange(APart, r));
    const QString role = APart.mid(close + 1).trimmed();
    if (!role.isEmpty())
        ARole = role;
}

} // namespace

// ---------------------------------------------------------------------------------
// Credits records

void TrecVyx4TitelBlockText_WordsByAndMusicBy::Initialize_NormalText(const QString &AText)
{
    *this = TrecVyx4TitelBlockText_WordsByAndMusicBy();
    // The record was reset just before, so texts of a kind it held earlier do not survive. The
    // kind set here decides which fields the text item reads.
    aType = tbtitNormalText;
    NormalText_Text = CharArray1_FromString(AText);
}

void TrecVyx4TitelBlockText_WordsByAndMusicBy::Initialize_Two_Two(const QString &AWordsBy, const QString &AMusicBy,
                                                                  const QString &AIDWordsBy, const QString &AIDMusicBy)
{
    *this = TrecVyx4TitelBlockText_WordsByAndMusicBy();
    aType = tbtitTwo_Two;
    Two_Two_WordsBy = CharArray1_FromString(AWordsBy);
    Two_Two_MusicBy = CharArray1_FromString(AMusicBy);
    Two_Two_ID_WordsBy = CharArray1_FromString(AIDWordsBy);
    Two_Two_ID_MusicBy = CharArray1_FromString(AIDMusicBy);
}

// Three names with a role each, stacked in the order words, music, singer.
void TrecVyx4TitelBlockText_WordsByAndMusicBy::Initialize_Three_Three(const QString &AWordsBy, const QString &AMusicBy,
                                                                      const QString &ASingBy, const QString &AIDWordsBy,
                                                                      const QString &AIDMusicBy,
                                                                      const QString &AIDSingBy)
{
    *this = TrecVyx4TitelBlockText_WordsByAndMusicBy();
    aType = tbtitThree_Three;
    Three_Three_WordsBy = CharArray1_FromString(AWordsBy);
    Three_Three_MusicBy = CharArray1_FromString(AMusicBy);
    Three_Three_SingBy = CharArray1_FromString(ASingBy);
    Three_Three_ID_WordsBy = CharArray1_FromString(AIDWordsBy);
    Three_Three_ID_MusicBy = CharArray1_FromString(AIDMusicBy);
    Three_Three_ID_SingBy = CharArray1_FromString(AIDSingBy);
}

// ---------------------------------------------------------------------------------
// Text items

void TrecVyx4TitleBlockTextItem::SetToDefault() { *this = TrecVyx4TitleBlockTextItem(); }

void TrecVyx4TitleBlockTextItem::SetToDefault_WordsByAndMusicBy()
{
    SetToDefault();
    FontUsage = fuWordsByAndMusicBy;
    HorzAlign = tbthaRight;
}

// A plain text is stored as one entry beside an empty name list. The empty TextChord is what sends
// TitleBlock_GetTextItemPath down its plain-text branch instead of building a name column.
void TrecVyx4TitleBlockTextItem::Initialize_SingleLineText(const QString &AText, TVyx4FontUsage AFontUsage,
                                                           float ATextLeft, TVyx4TitleBlockTextHorzAlign AHorzAlign)
{
    SetToDefault();
    FontUsage = AFontUsage;
    HorzAlign = AHorzAlign;
    // Read by the layout just for tbthaNone, as an offset from the left edge of the layout
    // rectangle.
    TextLeftWhenHorzAlignIsNone = ATextLeft;
    TrecVyx4AfterTextChord line;
    line.Initalize(AText, TQvRange::Create(0, 1));
    AfterTextChordArray.push_back(line);
}

void TrecVyx4TitleBlockTextItem::Initialize(TVyx4SectionTitleItemType AType, const QString &AText)
{
    TVyx4FontUsage usage = fuDefault;
    TVyx4TitleBlockTextHorzAlign align = tbthaNone;
    TitleBlockItemStyle(AType, usage, align);
    Initialize_SingleLineText(AText, usage, 0.0f, align);
}

void TrecVyx4TitleBlockTextItem::Initialize_WordsByAndMusicBy_NormalText(const QString &AText)
{
    Initialize_SingleLineText(AText, fuWordsByAndMusicBy, 0.0f, tbthaRight);
}

void TrecVyx4TitleBlockTextItem::Initialize_WordsByAndMusicBy(const QString &AText)
{
    // Done before the returns below, so even an item left without text has the credits font and
    // right alignment.
    SetToDefault_WordsByAndMusicBy();
    if (AText.isEmpty())
        return;
    if (!ABC_IsBracedText(AText)) {
        Initialize_WordsByAndMusicBy_NormalText(AText);
        return;
    }
    const TArrayOfTQvRange parts =
        ABC_SplitRange(AText, TQvRange::Create(1, int32_t(AText.size()) - 2), u',', true, true);
    // The whole text is handed on with its braces. TitleBlock_GetTextLinePath needs them to
    // recognise braced credits with line breaks.
    if (parts.size() <= 1) {
        Initialize_WordsByAndMusicBy_NormalText(AText);
        return;
    }
    // There are three roles, so a text with more parts leaves the item empty and it takes no room.
    if (parts.size() > 3)
        return;
    static const QStringView Roles[3] = {u"词", u"曲", u"唱"};
    // Groups of names are read only when the first part is one; otherwise every part is a
    // name as written.
    const QString first = ABC_CopyRange(AText, parts[0]);
    const bool bGroups = first.startsWith(u'{');
    for (size_t i = 0; i < parts.size(); ++i) {
        QStringList names;
        QString role;
        TitleBlockReadCreditsPart(parts[i].IsValid() ? ABC_CopyRange(AText, parts[i]) : QString(), bGroups,
                                  Roles[i].toString(), names, role);
        // A part without names adds no line but still uses up its role: if the first and third
        // parts alone have names, the third keeps 唱.
        if (names.isEmpty())
            continue;
        TrecVyx4AfterTextChord beside;
        // The range must be taken before the names are appended, because its start is the number
        // of names collected so far. A group of two followed by a single name gives the ranges (0,
        // 2) and (2, 1).
        beside.Initalize(role, TQvRange::Create(int32_t(TextChord.size()), int32_t(names.size())));
        TextChord.append(names);
        AfterTextChordArray.push_back(beside);
    }
}

// Builds the same item from a filled record, without parsing. The kind selects how many names are
// stacked and which lines each role stands beside; an unknown kind leaves an empty item in the
// credits style.
void TrecVyx4TitleBlockTextItem::Initialize_WordsByAndMusicBy(const TrecVyx4TitelBlockText_WordsByAndMusicBy &ARec)
{
    SetToDefault_WordsByAndMusicBy();
    const auto S = [](const TVyx4CharArray1 &A) { return CharArray1_ToString(A); };
    // The names are taken on the first call alone. Kinds with several roles pass the same full
    // list each time, so later calls just add a role with its line range.
    const auto Add = [this](const QStringList &ANames, const QString &ARole, int32_t AFirst, int32_t ACount) {
        if (TextChord.isEmpty())
            TextChord = ANames;
        TrecVyx4AfterTextChord beside;
        beside.Initalize(ARole, TQvRange::Create(AFirst, ACount));
        AfterTextChordArray.push_back(beside);
    };
    switch (ARec.aType) {
    case tbtitNormalText: Initialize_WordsByAndMusicBy_NormalText(S(ARec.NormalText_Text)); break;
    case tbtitTwo_One:
        // One role covers both lines, so it is centred on the boundary between them.
        Add({S(ARec.Two_One_WordsByAndMusicBy1), S(ARec.Two_One_WordsByAndMusicBy2)},
            S(ARec.Two_One_ID_WordsByAndMusicBy), 0, 2);
        break;
    case tbtitTwo_Two: {
        const QStringList names{S(ARec.Two_Two_WordsBy), S(ARec.Two_Two_MusicBy)};
        Add(names, S(ARec.Two_Two_ID_WordsBy), 0, 1);
        Add(names, S(ARec.Two_Two_ID_MusicBy), 1, 1);
        break;
    }
    case tbtitThree_One:
        Add({S(ARec.Three_One_WordsByAndMusicBy1), S(ARec.Three_One_WordsByAndMusicBy2),
             S(ARec.Three_One_WordsByAndMusicBy3)},
            S(ARec.Three_One_ID_WordsByAndMusicBy), 0, 3);
        break;
    case tbtitThree_Two: {
        const QStringList names{S(ARec.Three_Two_WordsBy1), S(ARec.Three_Two_WordsBy2), S(ARec.Three_Two_MusicBy)};
        Add(names, S(ARec.Three_Two_ID_WordsBy), 0, 2);
        Add(names, S(ARec.Three_Two_ID_MusicBy), 2, 1);
        break;
    }
    case tbtitThree_Three: {
        const QStringList names{S(ARec.Three_Three_WordsBy), S(ARec.Three_Three_MusicBy),
                                S(ARec.Three_Three_SingBy)};
        Add(names, S(ARec.Three_Three_ID_WordsBy), 0, 1);
        Add(names, S(ARec.Three_Three_ID_MusicBy), 1, 1);
        Add(names, S(ARec.Three_Three_ID_SingBy), 2, 1);
        break;
    }
    default: break;
    }
}

// Also true when there are no entries, since the loop then finds nothing with content.
bool TrecVyx4TitleBlockTextItem::IsEmpty_AfterChord() const
{
    for (const TrecVyx4AfterTextChord &a : AfterTextChordArray)
        if (!a.IsEmpty())
            return false;
    return true;
}

// ---------------------------------------------------------------------------------
// Lines and the block

void TrecVyx4TitleBlockTextLine::Initialize_OneTextItem(TVyx4SectionTitleItemType AType, const QString &AText,
                                                        float APos)
{
    // The three types centred here are the ones whose default position changes with the file
    // version in TrecVyx4SectionTitleBuffer::SetToDefault: 16 is the middle of the text in new
    // files, 13 its top in older ones. Alignment and default position must therefore change
    // together.
    const bool bCentred =
        ViewStatus().bNewFileVersion &&
        (AType == tbitSubTitle || AType == tbitKeyAndMeters || AType == tbitWordsByAndMusicBy);
    LineAlign = bCentred ? tbtlaMiddle : tbtlaTop;
    LineAlignY = APos;
    Texts.assign(1, TrecVyx4TitleBlockTextItem());
    Texts[0].Initialize(AType, AText);
}

void TrecVyx4TitleBlockTextLine::Initialize_OneTextItem_WordsByAndMusicBy(const QString &AText, float APos)
{
    // The same version rule as for the other second-row items, applied here because credits are
    // built through their own parser.
    LineAlign = ViewStatus().bNewFileVersion ? tbtlaMiddle : tbtlaTop;
    LineAlignY = APos;
    Texts.assign(1, TrecVyx4TitleBlockTextItem());
    Texts[0].Initialize_WordsByAndMusicBy(AText);
}

namespace {

// The line of one title item, at its place from the buffer.
void TitleBlockLineOf(TrecVyx4TitleBlockTextLine &ALine, const TrecVyx4SectionTitleBuffer &ABuffer,
                      TVyx4SectionTitleItemType AType)
{
    // Credits need the splitting into names and roles; sending them through the general call would
    // draw a braced list as one written text.
    if (AType == tbitWordsByAndMusicBy)
        ALine.Initialize_OneTextItem_WordsByAndMusicBy(ABuffer.GetText(AType), ABuffer.LinePosArray[size_t(AType)]);
    else
        ALine.Initialize_OneTextItem(AType, ABuffer.GetText(AType), ABuffer.LinePosArray[size_t(AType)]);
}

} // namespace

// Builds a line per item type and measures it at once, without creating paths. The lines and the
// layout rectangle stay in the block, so TitleBlock_GetAllLinePathes can later produce the paths
// without reading the texts again.
void TrecVyx4TitleBlock::Initialize_7Items_7Lines(const TGPRectF &ALayoutRect, TGPRectF &ABounds,
                                                  const TrecVyx4SectionTitleBuffer &ABuffer,
                                                  TVyx4TitleBlockItemRects &AItemRects)
{
    LayoutRect = ALayoutRect;
    ABounds = TitleBlockNoRect;
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        TrecVyx4TitleBlockTextLine &line = Lines[size_t(i)];
        TitleBlockLineOf(line, ABuffer, TVyx4SectionTitleItemType(i));
        std::vector<IGPGraphicsPath> none;
        TitleBlock_GetLinePathes(LayoutRect, line, AItemRects[size_t(i)], none, true);
        TitleBlockUnite(ABounds, AItemRects[size_t(i)]);
    }
}

// ---------------------------------------------------------------------------------
// Layout steps

void TitleBlock_GetPathesAndBounds(const TGPRectF &ALayoutRect, const TrecVyx4SectionTitleBuffer &ABuffer,
                                   TGPRectF &ABounds, TVyx4TitleBlockPathes &APathes, bool bOnlyCalc,
                                   TVyx4TitleBlockItemRects &AItemRects)
{
    APathes.clear();
    AItemRects.fill(TitleBlockNoRect);
    // The bounds span the full layout width whatever the texts need. With no text the function
    // returns with this zero-height rectangle, which still tells where the block would begin.
    ABounds = TGPRectF(ALayoutRect.X, ALayoutRect.Y, ALayoutRect.Width, 0.0f);
    // Trimming works on a copy, so the caller's buffer keeps its blanks.
    TrecVyx4SectionTitleBuffer buffer = ABuffer;
    buffer.Trim();
    if (buffer.IsEmpty())
        return;
    TrecVyx4TitleBlock block;
    TGPRectF united;
    block.Initialize_7Items_7Lines(ALayoutRect, united, buffer, AItemRects);
    // Measuring has already filled the rectangles of the items; this second pass is needed just
    // for paths. When only calculating, APathes stays empty rather than holding one empty entry
    // per line.
    if (!bOnlyCalc)
        TitleBlock_GetAllLinePathes(block, united, APathes, false);
    // The height runs from the layout top to the lowest bottom, so the space above the first line
    // counts: a top of 10 and a bottom of 45 give 35. Texts lying wholly above the top give 0.
    if (!TitleBlockRectIsEmpty(united))
        ABounds.Height = std::max(united.GetBottom() - ALayoutRect.Y, 0.0f);
}

// Answers whether the block has any extent without measuring more lines than needed. When it stops
// early, ABounds covers just the lines seen so far, so its height can be smaller than the one
// TitleBlock_GetPathesAndBounds reports.
bool TitleBlock_TakesRoom(const TGPRectF &ALayoutRect, const TrecVyx4SectionTitleBuffer &ABuffer, TGPRectF &ABounds)
{
    ABounds = TGPRectF(ALayoutRect.X, ALayoutRect.Y, ALayoutRect.Width, 0.0f);
    TrecVyx4SectionTitleBuffer buffer = ABuffer;
    buffer.Trim();
    if (buffer.IsEmpty())
        return false;
    // The lines are measured and united in the order TitleBlock_GetPathesAndBounds takes
    // them. The union's bottom never rises once it stands below the layout top: from
    // there on the block takes room whatever the lines after it hold.
    TGPRectF united = TitleBlockNoRect;
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        TrecVyx4TitleBlockTextLine line;
        TitleBlockLineOf(line, buffer, TVyx4SectionTitleItemType(i));
        TGPRectF r;
        std::vector<IGPGraphicsPath> none;
        TitleBlock_GetLinePathes(ALayoutRect, line, r, none, true);
        TitleBlockUnite(united, r);
        // The test is against the layout top, not against an empty union: a line placed above the
        // top has a rectangle but does not yet take room, so measuring goes on.
        if (!TitleBlockRectIsEmpty(united) && united.GetBottom() - ALayoutRect.Y > 0.0f)
            break;
    }
    if (!TitleBlockRectIsEmpty(united))
        ABounds.Height = std::max(united.GetBottom() - ALayoutRect.Y, 0.0f);
    return !ABounds.IsEmptyArea();
}

// Lays out one item as if it were alone in the document's title block, then moves path and
// rectangle so that the rectangle's top left corner lands on APoint.
void TitleBlock_GetItemPathAtPoint(TVyx4SectionTitleItemType AType, const QString &AText, const TGPPointF &APoint,
                                   IGPGraphicsPath &APath, bool bOnlyCalc, TGPRectF &ARect)
{
    APath = nullptr;
    ARect = TitleBlockNoRect;
    if (int32_t(AType) >= Vyx4SectionTitleTextCount)
        return;
    TrecVyx4SectionTitleBuffer buffer;
    // The buffer brings the default line positions with it. Their value does not matter here,
    // because the final move is relative to where the item came out: from (80, 30) to (5, 5) it is
    // -75 and -25.
    buffer.InitializeToSingleItem(AType, AText);
    TGPRectF bounds;
    TVyx4TitleBlockPathes pathes;
    TVyx4TitleBlockItemRects rects;
    TitleBlock_GetPathesAndBounds(DocOptions().GetLayoutRectForTitleBlock(), buffer, bounds, pathes, bOnlyCalc, rects);
    ARect = rects[AType];
    // The layout returns separate paths per line; they are joined so the caller gets one path to
    // draw or move.
    if (!bOnlyCalc)
        for (const std::vector<IGPGraphicsPath> &line : pathes)
            for (const IGPGraphicsPath &p : line)
                TitleBlockAddPath(APath, p);
    if (TitleBlockRectIsEmpty(ARect))
        return;
    TitleBlockMove(APath, ARect, APoint.X - ARect.X, APoint.Y - ARect.Y);
}

void TitleBlock_GetAllLinePathes(const TrecVyx4TitleBlock &ABlock, TGPRectF &ABounds, TVyx4TitleBlockPathes &APathes,
                                 bool bOnlyCalc)
{
    // One entry per line is made up front, even for lines without text, so the index into APathes
    // stays the item type.
    APathes.assign(ABlock.Lines.size(), {});
    ABounds = TitleBlockNoRect;
    for (size_t i = 0; i < ABlock.Lines.size(); ++i) {
        TGPRectF r;
        TitleBlock_GetLinePathes(ABlock.LayoutRect, ABlock.Lines[i], r, APathes[i], bOnlyCalc);
        TitleBlockUnite(ABounds, r);
    }
}

void TitleBlock_GetLinePathes(const TGPRectF &ALayoutRect, const TrecVyx4TitleBlockTextLine &ALine, TGPRectF &ARect,
                              std::vector<IGPGraphicsPath> &APathes, bool bOnlyCalc)
{
    APathes.clear();
    ARect = TitleBlockNoRect;
    for (const TrecVyx4TitleBlockTextItem &item : ALine.Texts) {
        IGPGraphicsPath p;
        TGPRectF r;
        TitleBlock_GetTextItemPath(ALayoutRect, item, ALine.LineAlign, ALine.LineAlignY, p, r, bOnlyCalc);
        TitleBlockUnite(ARect, r);
        // Empty paths are left out, so a line's list can be shorter than its list of texts; the
        // rectangle has been counted either way.
        if (p && !TQvGDIPlusPath::PathIsEmpty(p))
            APathes.push_back(p);
    }
}

// An item takes one of two forms. Without names, each text is aligned on its own by
// TitleBlock_GetTextLinePath; with names, column and roles are built at the origin and aligned as
// one unit. An item without text or font gives a null path and an empty rectangle.
void TitleBlock_GetTextItemPath(const TGPRectF &ALayoutRect, const TrecVyx4TitleBlockTextItem &AItem,
                                TVyx4TitleBlockTextLineAlign ALineAlign, float ALineY, IGPGraphicsPath &APath,
                                TGPRectF &ARect, bool bOnlyCalc)
{
    APath = nullptr;
    ARect = TitleBlockNoRect;
    if (AItem.IsEmtpy())
        return;
    const TrecVyx4CachedFontInfoItem *font = TitleBlockFont(AItem.FontUsage);
    if (!font)
        return;
    const float L = TitleBlockLineSpacing(*font);
    const TGPRectF &R = ALayoutRect;

    if (AItem.TextChord.isEmpty()) {
        for (size_t k = 0; k < AItem.AfterTextChordArray.size(); ++k) {
            const QString &text = AItem.AfterTextChordArray[k].Text;
            if (text.isEmpty())
                continue;
            IGPGraphicsPath p;
            TGPRectF r;
            // Each further text stands one line spacing lower: at position 16 with a spacing of 6,
            // the third lies at 28. A skipped empty text still keeps its line.
            TitleBlock_GetTextLinePath(text, AItem.FontUsage, R, AItem.HorzAlign, AItem.TextLeftWhenHorzAlignIsNone,
                                       ALineAlign, ALineY + float(k) * L, p, r, bOnlyCalc);
            TitleBlockUnite(ARect, r);
            if (!bOnlyCalc)
                TitleBlockAddPath(APath, p);
        }
        return;
    }

    // A name column at (0, 0) with the role texts 2 mm to its right, each centred on the
    // lines it stands beside; then the whole moves into place.
    IGPGraphicsPath path;
    TGPRectF column;
    TitleBlock_GetTextChordPath(AItem.TextChord, AItem.FontUsage, TGPPointF(0.0f, 0.0f), 0.0f, path, column,
                                bOnlyCalc);
    float right = column.GetRight();
    for (const TrecVyx4AfterTextChord &role : AItem.AfterTextChordArray) {
        if (role.IsEmpty())
            continue;
        // The middle of the lines the role covers: range (0, 2) gives one line spacing, the
        // boundary between both names, and range (2, 1) gives 2.5 spacings.
        const float y = (float(role.LineRange.StartIndex) + float(role.LineRange.Length) * 0.5f) * L;
        IGPGraphicsPath p;
        TGPRectF r;
        MusicFont_GetTextPath_AtPos(AItem.FontUsage, role.Text, TGPPointF(column.GetRight() + 2.0f, y), p, bOnlyCalc, r,
                                    rpLeftMiddle);
        // The widest role sets the right edge. It is part of the width below, so right alignment
        // puts the end of the roles, not of the names, on the layout edge.
        right = std::max(right, r.GetRight());
        if (!bOnlyCalc)
            TitleBlockAddPath(path, p);
    }
    // The height comes from the number of names alone; role texts do not add to it.
    const float W = right - column.X, H = float(AItem.TextChord.size()) * L;
    float left = R.X;
    // With a layout from 15 to 195 and a width of 40, the left edge is 85 when centred and 155
    // when aligned right.
    switch (AItem.HorzAlign) {
    case tbthaNone: left = R.X + AItem.TextLeftWhenHorzAlignIsNone; break;
    case tbthaLeft: left = R.X; break;
    case tbthaMiddle: left = R.X + R.Width / 2.0f - W / 2.0f; break;
    case tbthaRight: left = R.GetRight() - W; break;
    }
    // For older files the column is centred on the position whatever the line alignment says,
    // although their credits line carries tbtlaTop. Only new files follow the alignment, and there
    // baseline and descent are treated as top.
    float top = R.Y + ALineY - H / 2.0f;
    if (ViewStatus().bNewFileVersion) {
        switch (ALineAlign) {
        case tbtlaMiddle: top = R.Y + ALineY - H / 2.0f; break;
        case tbtlaBottom: top = R.Y + ALineY - H; break;
        default: top = R.Y + ALineY; break;
        }
    }
    if (path)
        TQvGDIPlusPath::PathTranslate(path, left - column.X, top - column.Y);
    APath = bOnlyCalc ? nullptr : path;
    ARect = TGPRectF(left, top, W, H);
}

// Three cases are tried in order: a braced, centred song name is spread; braced credits with line
// breaks are set as a right-aligned block; anything else is drawn at the origin, measured and
// moved. The first two ignore ALineAlign and hang from the position.
void TitleBlock_GetTextLinePath(const QString &AText, TVyx4FontUsage AFontUsage, const TGPRectF &ALayoutRect,
                                TVyx4TitleBlockTextHorzAlign AHorzAlign, float ATextLeft,
                                TVyx4TitleBlockTextLineAlign ALineAlign, float ALineY, IGPGraphicsPath &APath,
                                TGPRectF &ARect, bool bOnlyCalc)
{
    APath = nullptr;
    ARect = TitleBlockNoRect;
    const TGPRectF &R = ALayoutRect;
    const bool bBraced = ABC_IsBracedText(AText);

    // A braced song name is spread over a share of the layout width, centred.
    if (bBraced && AFontUsage == fuTitle && AHorzAlign == tbthaMiddle) {
        QString name = AText.mid(1, AText.size() - 2).trimmed();
        // The share for names that are not purely CJK and for CJK names of one character or more
        // than four. On a layout 180 wide it is 59.4, while two, three and four characters get 36,
        // 45 and 54.
        float width = R.Width * 0.33f;
        if (ABC_IsCJKOrSpaceOnly(name)) {
            // Blanks typed between the characters must go before counting, or a two-character name
            // with a blank inside would be taken for three.
            name.remove(u' ');
            if (name.size() == 2)
                width = R.Width * 0.2f;
            else if (name.size() == 3)
                width = R.Width * 0.25f;
            else if (name.size() == 4)
                width = R.Width * 0.3f;
        }
        TitleBlock_GetScatterTextPath(name, AFontUsage, TGPPointF(R.X + (R.Width - width) / 2.0f, R.Y + ALineY),
                                      width, APath, ARect, bOnlyCalc);
        return;
    }

    // Looks for a backslash followed by the letter n as written in the text, not for a line-break
    // character.
    const bool bLineBreaks = AText.contains(QStringLiteral("\\n"));
    // Braced credits with line breaks: lines aligned right, hanging below the position.
    if (bBraced && bLineBreaks && AFontUsage == fuWordsByAndMusicBy && AHorzAlign == tbthaRight) {
        const IGPFont font = MusicFont_GetFont(AFontUsage);
        if (!font)
            return;
        TGPRectF r;
        IGPGraphicsPath p =
            TQvGDIPlusPath::CreateTextPath_MultiLines(GetDestGraphics(), font, ABC_UnescapeText(AText.mid(1, AText.size() - 2)),
                                                      TGPPointF(0.0f, 0.0f), 0.0f, StringAlignmentFar, r, bOnlyCalc);
        // The block was laid out at the origin, so the move brings its right edge to the layout's
        // right edge and its top to the line position.
        TitleBlockMove(p, r, R.GetRight() - r.GetRight(), R.Y + ALineY - r.Y);
        APath = bOnlyCalc ? nullptr : p;
        ARect = r;
        return;
    }

    IGPGraphicsPath p;
    TGPRectF r;
    // Without line breaks the text is read as the text of a text symbol, so its marks are drawn as
    // such; with them it is unescaped and drawn as plain text.
    if (!bLineBreaks)
        p = TVyx4SymbolText::CreatePath_Text_FromABCText(AText, TGPPointF(0.0f, 0.0f), AFontUsage, r, bOnlyCalc);
    else
        MusicFont_GetTextPath_AtPos(AFontUsage, ABC_UnescapeText(AText), TGPPointF(0.0f, 0.0f), p, bOnlyCalc, r,
                                    rpLeftMiddle);
    if (TitleBlockRectIsEmpty(r))
        return;
    float x = R.X;
    switch (AHorzAlign) {
    case tbthaNone: x = R.X + ATextLeft; break;
    case tbthaLeft: x = R.X; break;
    case tbthaMiddle: x = R.X + R.Width / 2.0f - r.Width / 2.0f; break;
    case tbthaRight: x = R.GetRight() - r.Width; break;
    }
    // The text's middle line (y 0) goes to the aligned height.
    float y = R.Y + ALineY;
    // For a text 6 high at position 16 in a layout starting at 0, the middle line goes to 19 for
    // top, 16 for middle and 13 for bottom.
    switch (ALineAlign) {
    case tbtlaTop: y = R.Y + ALineY + r.Height / 2.0f; break;
    case tbtlaMiddle: y = R.Y + ALineY; break;
    // Baseline and descent share one rule: the middle is raised by half a normal digit's height.
    case tbtlaBaseline:
    case tbtlaDescent: y = R.Y + ALineY - GetNormalDigitSize().Height / 2.0f; break;
    case tbtlaBottom: y = R.Y + ALineY - r.Height / 2.0f; break;
    }
    // Subtracting r.X puts the measured left edge on x. The vertical move needs no such
    // correction, because y is already meant for the text's middle line at 0.
    TitleBlockMove(p, r, x - r.X, y);
    APath = bOnlyCalc ? nullptr : p;
    ARect = r;
}

// Stacks the names so that all have the same width. The widest name, or AMinWidth if that is
// larger, sets the width, and shorter names are spread to fill it.
void TitleBlock_GetTextChordPath(const QStringList &ANames, TVyx4FontUsage AFontUsage, const TGPPointF &APoint,
                                 float AMinWidth, IGPGraphicsPath &APath, TGPRectF &ARect, bool bOnlyCalc)
{
    APath = nullptr;
    ARect = TitleBlockNoRect;
    const TrecVyx4CachedFontInfoItem *font = TitleBlockFont(AFontUsage);
    const IGPGraphics g = GetDestGraphics();
    if (!font || !g || ANames.isEmpty())
        return;
    const float L = TitleBlockLineSpacing(*font);
    float width = std::max(AMinWidth, 0.0f);
    for (const QString &name : ANames)
        width = std::max(width, TQvGDIPlusText::GetStringWidth(g, name, font->Font));
    for (qsizetype k = 0; k < ANames.size(); ++k) {
        IGPGraphicsPath p;
        TGPRectF r;
        TitleBlock_GetScatterTextPath(ANames[k], AFontUsage, TGPPointF(APoint.X, APoint.Y + float(k) * L), width, p, r,
                                      bOnlyCalc);
        if (!bOnlyCalc)
            TitleBlockAddPath(APath, p);
    }
    // The rectangle is built from the common width and the line spacing, not from the measured
    // names, so roles and alignment can rely on an even grid of lines.
    ARect = TGPRectF(APoint.X, APoint.Y, width, float(ANames.size()) * L);
}

// Spreads the characters so that the first begins at APoint and the last ends AWidth to its right.
// A text that fills or exceeds the width, or has one character, is centred in it unspread.
void TitleBlock_GetScatterTextPath(const QString &AText, TVyx4FontUsage AFontUsage, const TGPPointF &APoint,
                                   float AWidth, IGPGraphicsPath &APath, TGPRectF &ARect, bool bOnlyCalc)
{
    APath = nullptr;
    ARect = TitleBlockNoRect;
    const TrecVyx4CachedFontInfoItem *font = TitleBlockFont(AFontUsage);
    const IGPGraphics g = GetDestGraphics();
    if (!font || !g || AText.isEmpty())
        return;
    const TGPRectF whole = TQvGDIPlusText::MeasureStringAtPos(g, AText, font->Font, APoint, rpLeftTop, font->Family);
    // Characters as the reader sees them: a surrogate pair is one.
    std::vector<TQvRange> chars;
    for (int32_t i = 0; i < int32_t(AText.size()); ++i) {
        const int32_t len =
            (AText[i].isHighSurrogate() && i + 1 < int32_t(AText.size()) && AText[i + 1].isLowSurrogate()) ? 2 : 1;
        chars.push_back(TQvRange::Create(i, len));
        i += len - 1;
    }
    // The spare width is shared among the spaces between characters: three characters measuring 27
    // in a width of 45 get 18 / 2 = 9 each. A single character has no space to widen, and the test
    // also avoids a division by zero.
    float gap = chars.size() > 1 ? (AWidth - whole.Width) / float(chars.size() - 1) : 0.0f;
    // A text wider than AWidth is not squeezed; it goes to the centred branch and sticks out
    // equally on both sides.
    if (gap < 0.0f)
        gap = 0.0f;
    // A gap this small is treated as none. The reported rectangle is then the measured text, not
    // the full AWidth as in the spread case.
    if (gap < 0.1f) {
        const TGPRectF r = TQvGDIPlusText::MeasureStringAtPos(g, AText, font->Font,
                                                              TGPPointF(APoint.X + AWidth / 2.0f, APoint.Y),
                                                              rpMiddleTop, font->Family);
        ARect = r;
        if (!bOnlyCalc)
            APath = TQvGDIPlusPath::CreateTextPath_AtLT(font->Font, AText, r.GetLocation(), font->Family);
        return;
    }
    ARect = TGPRectF(whole.X, whole.Y, AWidth, whole.Height);
    if (bOnlyCalc)
        return;
    // Every character's box from one layout of the text.
    const std::vector<TGPRectF> boxes = TQvGDIPlusText::MeasureStringRanges(g, AText, font->Font, APoint, chars);
    for (size_t k = 0; k < chars.size(); ++k) {
        const TGPRectF &cb = boxes[k];
        // Each box already holds the character's normal place in the text, so it needs just its
        // share of the extra space: none for the first, one gap for the second, two for the third.
        TitleBlockAddPath(APath, TQvGDIPlusPath::CreateTextPath_AtLT(font->Font,
                                                                     AText.mid(chars[k].StartIndex, chars[k].Length),
                                                                     TGPPointF(cb.X + float(k) * gap, APoint.Y),
                                                                     font->Family));
    }
}
