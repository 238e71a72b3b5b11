// The title block: the head of the first page (introduction, song title, subtitles, key and
// meters, credits and expression), each text on its own line at a vertical position of its
// own. This unit holds the content of the ".Title" section (seven texts and their positions)
// with its item lines, its writer and the queries and edits that read key, meters and tempo
// out of the texts; and the layout that turns such a buffer and a layout rectangle into
// paths, one rectangle per text item and the bounds of the whole block (share file
// Vyx4.TitleBlock.Layout.cpp). All lengths are millimetres, y downwards.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

enum TVyx4SectionTitleItemType : uint8_t {
    tbitIntro,
    tbitTitle,
    tbitSubTitle,
    tbitSubTitle2,
    tbitKeyAndMeters,
    tbitWordsByAndMusicBy,
    tbitExpression,
    tbitLinePos,
};
constexpr int32_t Vyx4SectionTitleItemTypeCount = 8;
constexpr int32_t Vyx4SectionTitleTextCount = 7;

// "Intro", "Title", "SubTitle", "SubTitle2", "KeyAndMeters", "WordsByAndMusicBy",
// "Expression", "LinePos".
TABCKeywordTable ABC_GetTitleItemNames();

using TVyx4TitleABCTextArray = std::array<TVyx4CharArray1, Vyx4SectionTitleItemTypeCount>;
using TVyx4TitleLinePosArray = std::array<float, Vyx4SectionTitleItemTypeCount>; // millimetres

struct TrecVYx4SectionTitleItem
{
    TVyx4SectionTitleItemType ItemType = tbitIntro;
    TVyx4CharArray1 ABCText{};            // the seven text items
    TVyx4TitleLinePosArray LinePosArray{}; // the "LinePos" item

    // The text cut to 300 characters.
    void InitializeToText(TVyx4SectionTitleItemType AType, const QString &AText);
    void InitializeToLinePos(const TVyx4TitleLinePosArray &APositions);
    // One item line: "name = text" or "LinePos = p0, ..., p6" (further positions ignored).
    // The text runs from the first non-blank character after the first "=" to the last
    // non-blank character of the range, commas, braces and further "=" included. AEnd is
    // the last character read; false (AEnd -1) when the line is not an item.
    bool FromABCText(const QString &AText, const TQvRange &ARange, int32_t &AEnd, TVyx4ABCTokenInfoItems &ATokenItems);
    // "Name = text", or "LinePos = p0, ..., p6" with one decimal.
    QString ToABCText() const;
};

struct TrecVyx4SectionTitleBuffer
{
    TVyx4TitleABCTextArray ABCTextArray{};
    TVyx4TitleLinePosArray LinePosArray{};

    // Empty texts; the default positions depend on the file version of the document.
    void SetToDefault();
    void InitializeToSingleItem(TVyx4SectionTitleItemType AType, const QString &AText);
    // A text item replaces its text, the position item all positions.
    void UpdateFromItem(const TrecVYx4SectionTitleItem &AItem);
    QString GetText(TVyx4SectionTitleItemType AType) const;
    void SetText(TVyx4SectionTitleItemType AType, const QString &AText);
    // Spaces off both ends of the seven texts.
    void Trim();
    // All seven texts blank (every character a space or below).
    bool IsEmpty() const;
    // The section text: ".Title" and CR first when asked, then the seven text items and
    // the "LinePos" item, each followed by CR.
    QString ToABCText(bool bWithSectionName) const;
    // "{t0}, ..., {t6}, p0, ..., p6", wrapped in braces when asked: the form inside a
    // title block page item.
    QString ToABCText_SingleLine(bool bBraced) const;
    // The song name: the "Title" text without blanks between non-Western characters and
    // without enclosing braces.
    QString GetTitleText() const;

    // Key, meters and tempo, read out of the "KeyAndMeters" and "Expression" texts as texts
    // of text symbols.
    // Every meter of every key-and-meters mark, in order; empty when the text does not read.
    std::vector<TrecVyx4Meter> GetMeters() const;
    // The first of them; the invalid meter 0/0 when there is none.
    TrecVyx4Meter GetFirstMeter() const;
    // Semitones above C of the first key-and-meters mark's key; 0 when there is none.
    int32_t GetFirstKey() const;
    // Quarter notes per minute of the first tempo mark of "Expression"; 120 when none.
    int32_t GetFirstTempo() const;
    void GetMelodyInfo(TrecVyx4Meter &AMeter, int32_t &AKey, int32_t &ATempo) const;
    // The key-and-meters text read first; the valid parts of the expression merged in.
    void GetMeterAndKeyAndTempo(TrecVyx5MeterAndKeyAndTempo &AValue) const;

    // The key of the first key mark becomes AKey ("{1=C}" style). A text without marks
    // becomes the mark; a text starting with "{1=" has only the key name changed, so the
    // meters of a key-and-meters mark stay ("{1=C,3/4}" becomes "{1=D,3/4}"); otherwise
    // the mark goes in front. False, and the text unchanged, when the changed text would
    // not fit in an item (300 characters).
    bool ChangeFirstKey(int32_t AKey);
    // "{J=bpm}" replaces a leading tempo mark of "Expression", or goes in front of the
    // text, or becomes it. False, and the text unchanged, when it would not fit.
    bool ChangeInitTempo(float ABPM);
    // AText for that item unless it is longer than an item holds (then false, unchanged).
    bool SetTextIfItFits(TVyx4SectionTitleItemType AType, const QString &AText);

    // True when the text does not read or passes the text's own check.
    bool CheckForKeyAndMeters() const;
    bool CheckForTempo() const;
    // True when the song name is blank, wholly braced (spread already) or shorter than two
    // characters: no advice to spread it is needed.
    bool CheckForSongNameScatterAlign() const;
};

// ---------------------------------------------------------------------------------
// Layout

enum TVyx4TitleBlockTextHorzAlign : uint8_t { tbthaNone, tbthaLeft, tbthaMiddle, tbthaRight };
enum TVyx4TitleBlockTextLineAlign : uint8_t { tbtlaTop, tbtlaMiddle, tbtlaBaseline, tbtlaDescent, tbtlaBottom };
enum TrecVyx4TitelBlockTextItemType : uint8_t {
    tbtitInvalid,
    tbtitNormalText,
    tbtitTwo_One,
    tbtitTwo_Two,
    tbtitThree_One,
    tbtitThree_Two,
    tbtitThree_Three,
};

// A role text ("词", "曲", "唱") and the lines of the name column it stands beside; without
// a name column, one text line of the item.
struct TrecVyx4AfterTextChord
{
    QString Text;
    TQvRange LineRange = TQvRange::Invalid();

    void Initalize(const QString &AText, const TQvRange &ALineRange)
    {
        Text = AText;
        LineRange = ALineRange;
    }
    bool IsEmpty() const { return Text.isEmpty() || LineRange.IsInvalidOrEmpty(); }
};

// A credits record as the credits dialog fills it: names and their role texts ("ID_").
struct TrecVyx4TitelBlockText_WordsByAndMusicBy
{
    TrecVyx4TitelBlockTextItemType aType = tbtitInvalid;
    TVyx4CharArray1 NormalText_Text{};
    TVyx4CharArray1 Two_One_WordsByAndMusicBy1{}, Two_One_WordsByAndMusicBy2{}, Two_One_ID_WordsByAndMusicBy{};
    TVyx4CharArray1 Two_Two_WordsBy{}, Two_Two_MusicBy{}, Two_Two_ID_WordsBy{}, Two_Two_ID_MusicBy{};
    TVyx4CharArray1 Three_One_WordsByAndMusicBy1{}, Three_One_WordsByAndMusicBy2{}, Three_One_WordsByAndMusicBy3{},
        Three_One_ID_WordsByAndMusicBy{};
    TVyx4CharArray1 Three_Two_WordsBy1{}, Three_Two_WordsBy2{}, Three_Two_MusicBy{}, Three_Two_ID_WordsBy{},
        Three_Two_ID_MusicBy{};
    TVyx4CharArray1 Three_Three_WordsBy{}, Three_Three_MusicBy{}, Three_Three_SingBy{}, Three_Three_ID_WordsBy{},
        Three_Three_ID_MusicBy{}, Three_Three_ID_SingBy{};

    void Initialize_NormalText(const QString &AText);
    void Initialize_Two_Two(const QString &AWordsBy, const QString &AMusicBy, const QString &AIDWordsBy,
                            const QString &AIDMusicBy);
    void Initialize_Three_Three(const QString &AWordsBy, const QString &AMusicBy, const QString &ASingBy,
                                const QString &AIDWordsBy, const QString &AIDMusicBy, const QString &AIDSingBy);
};

// One title item as laid out: either a name column (TextChord) with role texts beside its
// lines, or plain text lines (entry k of AfterTextChordArray on line k).
struct TrecVyx4TitleBlockTextItem
{
    QStringList TextChord;
    std::vector<TrecVyx4AfterTextChord> AfterTextChordArray;
    TVyx4FontUsage FontUsage = fuDefault;
    bool bZipY = false; // carried, without effect on the layout
    TVyx4TitleBlockTextHorzAlign HorzAlign = tbthaNone;
    float TextLeftWhenHorzAlignIsNone = 0.0f;

    void SetToDefault();
    void SetToDefault_WordsByAndMusicBy();
    void Initialize_SingleLineText(const QString &AText, TVyx4FontUsage AFontUsage, float ATextLeft,
                                   TVyx4TitleBlockTextHorzAlign AHorzAlign);
    // A plain line in the font and alignment of the title item type.
    void Initialize(TVyx4SectionTitleItemType AType, const QString &AText);
    // The credits text: "{a,b}" two names with "词" and "曲", "{a,b,c}" with "唱" too,
    // "{{a,b}词,c}" a group of names beside one role; other texts one right-aligned line.
    void Initialize_WordsByAndMusicBy(const QString &AText);
    void Initialize_WordsByAndMusicBy(const TrecVyx4TitelBlockText_WordsByAndMusicBy &ARec);
    void Initialize_WordsByAndMusicBy_NormalText(const QString &AText);
    bool IsEmpty_TextChord() const { return TextChord.isEmpty(); }
    bool IsEmpty_AfterChord() const;
    bool IsEmtpy() const { return IsEmpty_TextChord() && IsEmpty_AfterChord(); }
};

struct TrecVyx4TitleBlockTextLine
{
    TVyx4TitleBlockTextLineAlign LineAlign = tbtlaTop;
    float LineAlignY = 0.0f; // below the layout top
    std::vector<TrecVyx4TitleBlockTextItem> Texts;

    void Initialize_OneTextItem(TVyx4SectionTitleItemType AType, const QString &AText, float APos);
    void Initialize_OneTextItem_WordsByAndMusicBy(const QString &AText, float APos);
};

using TVyx4TitleBlockItemRects = std::array<TGPRectF, Vyx4SectionTitleTextCount>;
using TVyx4TitleBlockPathes = std::vector<std::vector<IGPGraphicsPath>>; // per line

struct TrecVyx4TitleBlock
{
    TGPRectF LayoutRect;
    std::array<TrecVyx4TitleBlockTextLine, Vyx4SectionTitleTextCount> Lines;

    // One line per title item; the item rectangles measured, their union the bounds.
    void Initialize_7Items_7Lines(const TGPRectF &ALayoutRect, TGPRectF &ABounds,
                                  const TrecVyx4SectionTitleBuffer &ABuffer, TVyx4TitleBlockItemRects &AItemRects);
};

// The whole block laid out in the layout rectangle: the bounds span the layout width from
// its top down to the lowest text (height 0 when nothing is laid out); APathes has one
// entry per line. Blank texts give empty item rectangles.
void TitleBlock_GetPathesAndBounds(const TGPRectF &ALayoutRect, const TrecVyx4SectionTitleBuffer &ABuffer,
                                   TGPRectF &ABounds, TVyx4TitleBlockPathes &APathes, bool bOnlyCalc,
                                   TVyx4TitleBlockItemRects &AItemRects);
// Whether the block takes room: whether TitleBlock_GetPathesAndBounds gives it bounds that
// are not empty. Its lines are measured only until one shows that it does, and none is
// outlined: ABounds is the bounds as far as the measured lines reach (all of them when
// the block takes no room). For a build that reads no more of the block.
bool TitleBlock_TakesRoom(const TGPRectF &ALayoutRect, const TrecVyx4SectionTitleBuffer &ABuffer, TGPRectF &ABounds);
// One item laid out alone in the document's title-block rectangle, moved so that its
// rectangle's left-top is the point (the dialogs' previews).
void TitleBlock_GetItemPathAtPoint(TVyx4SectionTitleItemType AType, const QString &AText, const TGPPointF &APoint,
                                   IGPGraphicsPath &APath, bool bOnlyCalc, TGPRectF &ARect);

// Layout steps.
void TitleBlock_GetAllLinePathes(const TrecVyx4TitleBlock &ABlock, TGPRectF &ABounds, TVyx4TitleBlockPathes &APathes,
                                 bool bOnlyCalc);
void TitleBlock_GetLinePathes(const TGPRectF &ALayoutRect, const TrecVyx4TitleBlockTextLine &ALine, TGPRectF &ARect,
                              std::vector<IGPGraphicsPath> &APathes, bool bOnlyCalc);
void TitleBlock_GetTextItemPath(const TGPRectF &ALayoutRect, const TrecVyx4TitleBlockTextItem &AItem,
                                TVyx4TitleBlockTextLineAlign ALineAlign, float ALineY, IGPGraphicsPath &APath,
                                TGPRectF &ARect, bool bOnlyCalc);
void TitleBlock_GetTextLinePath(const QString &AText, TVyx4FontUsage AFontUsage, const TGPRectF &ALayoutRect,
                                TVyx4TitleBlockTextHorzAlign AHorzAlign, float ATextLeft,
                                TVyx4TitleBlockTextLineAlign ALineAlign, float ALineY, IGPGraphicsPath &APath,
                                TGPRectF &ARect, bool bOnlyCalc);
// Names stacked one font line apart from the left-top point, each spread to the common
// width (the widest name, at least AMinWidth); the rectangle is that width by the lines.
void TitleBlock_GetTextChordPath(const QStringList &ANames, TVyx4FontUsage AFontUsage, const TGPPointF &APoint,
                                 float AMinWidth, IGPGraphicsPath &APath, TGPRectF &ARect, bool bOnlyCalc);
// The text spread over the width from the left-top point: its first character starts at
// the left, its last ends at the right edge. A text that would gain less than 0.1 mm
// between characters is centred as it stands, and its rectangle is its own.
void TitleBlock_GetScatterTextPath(const QString &AText, TVyx4FontUsage AFontUsage, const TGPPointF &APoint,
                                   float AWidth, IGPGraphicsPath &APath, TGPRectF &ARect, bool bOnlyCalc);
