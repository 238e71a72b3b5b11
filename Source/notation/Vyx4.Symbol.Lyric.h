// The lyric symbol: one word of a lyric verse, drawn under the note it belongs to. Its
// origin is the note's centre line at the top of the lyric line: the centred characters
// stand centred on x = 0, the postfix hangs to the right, and an opening mark and the
// verse number stand left of the text on their own fonts' baselines. Rhythm underlines
// below the characters have the size and spacing of note underlines; the score model
// joins the runs that continue from one word to the next.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpFont.h"
#include "platform/gp/GpFontFamily.h"
#include "platform/gp/GpPath.h"
#include "notation/Vyx4.Symbol.Common.LyricData.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// Every lyric of a score keeps one: the small fields stand together after the word, so
// that they share the padding the word's strings leave.
struct TrecVyx4SymbolLyric
{
    TrecVyx4SymbolPureLyricData Data;
    TrecVyx4LyricExtraData ExtraData;      // copied from the verse prefix
    TrecVyx4NoteStyleIndex NoteStyleIndex; // chooses the underline metrics
    QString VerseNumberText;               // only on the first word of a verse

    void SetToDefault() { *this = TrecVyx4SymbolLyric(); }
    plat::gp::IGPFont GetFont() const;
    plat::gp::IGPFontFamily GetFontFamily() const;
    int32_t GetLyricTextCharCount() const { return Data.GetLyricTextCharCount(); }
    bool IsValid() const { return Data.IsValid(); }
    bool IsWithUnderline() const { return Data.IsWithUnderline(); }
    bool IsEnglishLyric() const { return Data.IsEnglishLyric(); }
    bool IsOcupy() const { return ExtraData.bOcupy; }
    bool IsCompress() const { return ExtraData.CompressType != lctNormal; }
    // (1, 1), (0.8, 1) or (1, 0.8): X factor first.
    TGPSizeF GetScaleForCompress() const;

    friend bool operator==(const TrecVyx4SymbolLyric &, const TrecVyx4SymbolLyric &) = default;
};

// While true a lyric's own path includes its underline rectangles (symbol previews of
// the lyric dialogs); the score draws underlines joined across words instead.
extern bool bLyricPathWithUnderlines;

class TVyx4SymbolLyric : public TVyx4SymbolKind<TrecVyx4SymbolLyric, sbstLyric>
{
public:
    struct TrecVyx4LyricUnderlineInfoItem
    {
        int32_t UnderlineCount = 0;
        TGPRectF CharRect{0.0f, 0.0f, 0.0f, 0.0f};

        void SetToDefault() { *this = TrecVyx4LyricUnderlineInfoItem(); }
        bool IsEmpty() const { return UnderlineCount < 1; }
        void DecCount() { UnderlineCount = UnderlineCount > 0 ? UnderlineCount - 1 : 0; }
    };

    struct TrecVyx4LyricUnderlineConnectRangeInfoItem
    {
        int32_t Deepth = 0;                         // 0 for the first underline below the text
        TQvRange CharIndexRange = TQvRange::Invalid(); // from the first centred character
        float X_Left = 0.0f;
        float X_Right = 0.0f;
    };
    using TConnectRanges = std::vector<TrecVyx4LyricUnderlineConnectRangeInfoItem>;

    struct TrecVyx4LyricUnderlineBuffer
    {
        float Top_FirstUnderline = 0.0f;
        float UnderlineHeight = 0.0f;
        float UnderlineGap = 0.0f;
        std::vector<TrecVyx4LyricUnderlineInfoItem> Items; // from the first centred character

        void Initialize(float ATop, float AHeight, float AGap);
        void SetToDefault() { Initialize(0.0f, 0.0f, 0.0f); }
        void AddItem(const TrecVyx4LyricUnderlineInfoItem &AItem) { Items.push_back(AItem); }
        bool IsEmpty() const;
        // Runs of characters with underlines, the outermost first; consumes the counts.
        TConnectRanges ToUnderlineConnectRangeInfoArray();
        std::vector<TGPRectF> ToUnderlineRectArray();
    };

    // The layout of a word around its centre line.
    struct TrecTextRects
    {
        QString LyricText, PrefixText, VerseNumberText;
        bool bPrefixIsLeftBiaoDian = false;
        TGPRectF TextRect, PrefixRect, VerseNumberRect, Bounds;
    };

    TVyx4SymbolLyric() = default;
    ~TVyx4SymbolLyric() override;
    // Init, taking the record over rather than copying it.
    void InitTaking(TrecVyx4SymbolLyric &&ARec)
    {
        InitBegin();
        SymbolRec = std::move(ARec);
        InitEnd();
    }
    // Init from a word and its verse's data, copied into place rather than into a record
    // first: a score's build makes every lyric this way.
    void InitWord(const TrecVyx4SymbolPureLyricData &AData, const TrecVyx4LyricExtraData &AExtraData,
                  const QString &AVerseNumberText)
    {
        InitBegin();
        SymbolRec.Data = AData;
        SymbolRec.ExtraData = AExtraData;
        SymbolRec.NoteStyleIndex = TrecVyx4NoteStyleIndex();
        SymbolRec.VerseNumberText = AVerseNumberText;
        InitEnd();
    }

    // Update for a build whose pages are never drawn (a song-only build): the word is
    // measured and its bounds are those of Update, but no outline is made and no element
    // kept, so the lyric has no ink box. A later Update that finds the symbol changed
    // builds its ink as usual.
    void UpdateWithoutInk();

    TrecVyx4SymbolPureLyricData *GetPureDataPtr() { return &SymbolRec.Data; }
    bool IsEnglishLyric() const { return SymbolRec.IsEnglishLyric(); }
    bool IsOcupy() const override { return SymbolRec.ExtraData.bOcupy; }

    static void GetTextRects(const TrecVyx4SymbolLyric &ARec, TrecTextRects &ARects);
    // How far the room APresent between two neighbouring lyric notes of one line falls short
    // of what their lyrics need: the gap between syllables plus how far AFrom's lyrics reach
    // past the start of ANext's. The main voice and a branch's own line both widen by it.
    static float MissingRoomBetween(const TVyx4Symbol &AFrom, const TVyx4Symbol &ANext, bool AEnglish,
                                    float APresent);
    // The text measured with its left-top at (0, 0) and moved so that the characters of
    // ACenteredRange stand centred on APoint.X; empty for a bad range or no font.
    static TGPRectF MeasureCenteredText(const QString &AText, const plat::gp::IGPFont &AFont, const TGPPointF &APoint,
                                        const TQvRange &ACenteredRange);
    static void CreatePath_Lyric(const TrecVyx4SymbolLyric &ARec, TGPRectF &ABounds, bool bOnlyCalc,
                                 IGPGraphicsPath &APath);

    static TrecVyx4LyricUnderlineBuffer Underline_GetBuffer(const TrecVyx4SymbolLyric &ARec);
    static void Underline_GetCommonParams(const TrecVyx4SymbolLyric &ARec, float &ATop_FirstUnderline, float &AGap,
                                          float &AHeight);
    static std::vector<TGPRectF> Underline_GetRectArray(const TrecVyx4SymbolLyric &ARec);
    static TConnectRanges Underline_GeConnectRangeInfoArray(const TrecVyx4SymbolLyric &ARec);
    static std::vector<TGPRectF> Underline_GetRectArray2(const TConnectRanges &ARanges, float ATop, float AGap,
                                                         float AHeight);
    static bool Underline_FirstCharIsWithUnderline(const TrecVyx4SymbolLyric &ARec);
    static bool Underline_LastCharIsWithUnderline(const TrecVyx4SymbolLyric &ARec);

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void ApplyMainStyle(TVyx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};

using TVyx4SymbolLyricPtr = std::unique_ptr<TVyx4SymbolLyric>;

// A lyric symbol of the record; not yet updated. The second form takes the record over.
TVyx4SymbolLyricPtr SymbolLyric_Create(const TrecVyx4SymbolLyric &ARec);
TVyx4SymbolLyricPtr SymbolLyric_Create(TrecVyx4SymbolLyric &&ARec);
// The lyric of a record with these parts and the default note style.
TVyx4SymbolLyricPtr SymbolLyric_CreateWord(const TrecVyx4SymbolPureLyricData &AData,
                                           const TrecVyx4LyricExtraData &AExtraData, const QString &AVerseNumberText);
// Makes the attach buffer's lyric items create lyric symbols; the attach buffer calls it
// the first time it needs a lyric, so callers need nothing special.
void SymbolLyric_RegisterAttachBufferCreator();
