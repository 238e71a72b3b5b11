// TrecVyx4ApplicationOptions, its file: the 6992-byte record "VyxOptions.cfg" written and
// read field by field at its fixed little-endian offsets. A record with any field out of
// its range is refused whole, as a file of the wrong size is.
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"

#include "core/KvByteRecord.h"
#include "platform/shell/FileTimes.h"
#include "platform/shell/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// ---- the file's layout

namespace off {
// General
constexpr int bKeepLastWindowPosAndSizeWhenStartup = 0;
// These are stored positions, fixed one by one rather than derived from each other, so moving one
// would make files already written read wrongly. The gaps between fields, such as bytes 1 to 3 and
// byte 27, are named by no call in ToBytes or FromBytes, so their content is never checked.
constexpr int MainForm_bMaximized = 4;
constexpr int MainForm_Pos = 8;
constexpr int MainForm_Size = 16;
constexpr int MainForm_bShowPanel = 24;
constexpr int MainForm_bPanelPosIsRight = 25;
constexpr int MainForm_bToggleToHealthCheck = 26;
constexpr int bShowStartWorkWindowWhenStartup = 28;
constexpr int FloatTool_bShow = 32;
constexpr int FloatTool_Pos = 36;
constexpr int ViewScaleLevelWhenStartup = 44;
// Three one-byte flags share this name: 45 for the toggle key, and KeyDefine + 1 and + 2 (46 and
// 47) for the other two. The next named field follows directly at 48.
constexpr int KeyDefine = 45;
constexpr int bPopupMenuForDVGroupShortCutKey = 48;
constexpr int bAutoInsertBarline = 49;
constexpr int bSoundAfterInsertSingleNote = 50;
constexpr int bFontSizeUnitIsPoint_WhenDisplay = 51;
constexpr int bFangZiAlwaysOcupy = 52;
constexpr int bNoFolderWhenExport = 53;
constexpr int bInclucdeBkgndWhenExportEmf = 54;
constexpr int bModifyOffsetWhenLocalPrint = 55;
constexpr int ScaleForKeyAndMeter = 56;
constexpr int ScaleForTempo = 60;
constexpr int GapForTitleBlock = 64;
constexpr int bShowHint = 68;
// A fixed array of UTF-16 units. From 70 to the next field at 672 there are 602 bytes, room for
// 301 units. No assertion below guards the text fields, so a longer capped text type would run
// into its neighbour.
constexpr int DefaultTemplate = 70;
// System
constexpr int DefaultBraceStyle = 672;
constexpr int PartNameList = 674;
// One 32-bit value per voice. The 64 bytes up to 2740 hold 16 of them.
constexpr int Voices = 2676;
// Page colours
constexpr int Color_BackGnd = 2740;
constexpr int Color_ForeGnd = 2744;
constexpr int ColorGroupIndex = 2748;
constexpr int bBackGndIsGradientFill = 2752;
constexpr int Names = 2753;
// The distance from one name to the next, the short string's length byte included. Name e starts
// at 2753 + 33 * e, so the last of the 14 names ends at 3215, one byte before the colour groups.
constexpr int NameSize = 33;
constexpr int ColorGroups = 3216;
// Fourteen 4-byte colours fill bytes 0 to 55 of a group, then come four one-byte flags at 56 to
// 59. Another element type would push the colours over the flags.
constexpr int ColorGroupSize = 60;
// Background image
constexpr int bEnableBkGndImage = 3456;
constexpr int BkGndImageFile = 3458;
constexpr int BkGndImageDrawPos = 4060;
constexpr int bUseTransparency = 4061;
constexpr int Transparency = 4064;
constexpr int bUseTransparentColor = 4068;
constexpr int TransparentColor = 4072;
// Watermark, header and footer, signature
constexpr int WaterMark_bEnable = 4076;
constexpr int WaterMark_Text = 4078;
constexpr int WaterMark_Color = 4680;
constexpr int HeadAndFoot_bEnable = 4684;
constexpr int HeadAndFoot_Text = 4686;
constexpr int SignMarker_bEnable = 5288;
constexpr int SignMarker_ImageFile = 5290;
constexpr int SignMarker_DrawPos = 5892;
// The rest
constexpr int OperationHintShowModeArray = 5896;
constexpr int ImeModeWhenStartup = 5928;
constexpr int FileLocationInfo = 5932;
// One slot per folder path. The four slots start at 5932, 6183, 6434 and 6685 and end at 6936,
// where the play options begin.
constexpr int PathSize = 251;
constexpr int DefaultMakeBufferOptions = 6936;
} // namespace off

// These assertions tie the counts and the record size declared in the header to the offsets here,
// so a changed count stops the build instead of shifting the file. For the names: 2753 + 14 * 33 =
// 3215, which must not pass 3216.
static_assert(off::Names + ScoreElementTypeForHilightedModeCount * off::NameSize <= off::ColorGroups);
static_assert(off::ColorGroups + HighlightedModeColorGroupCount * off::ColorGroupSize == off::bEnableBkGndImage);
static_assert(off::FileLocationInfo + 4 * off::PathSize == off::DefaultMakeBufferOptions);
// The play options must end exactly where the record ends: 6992 - 6936 leaves them 56 bytes.
// PlayOptions_Read relies on this when it indexes bytes up to 52 of that part.
static_assert(off::DefaultMakeBufferOptions + TrecVyx5MakeBufferOptions::RecordSize
              == TrecVyx4ApplicationOptions::RecordSize);

// The Booleans of the stored play options (their own reader takes any byte as one).
constexpr int kPlayOptionBools[] = {40, 41, 42, 43, 48, 49, 50, 51, 52};

// The whole fixed array: the text, then zeros to its end.
template<size_t N>
void PutCharArray(KvByteWriter &w, int AOffset, const TVyx4CappedText<N> &A)
{
    // The units are copied one at a time into a zeroed local array, because the writer needs one
    // contiguous block of N units.
    std::array<char16_t, N> a{};
    for (size_t i = 0; i < N; ++i)
        a[i] = A.at(i);
    w.PutUtf16(AOffset, a.data(), qsizetype(N));
}

// ---- reading: a field whose bytes make no value the program could have written marks
// the whole record as damaged. The bytes of a file of the right size filled with anything
// else (another program's, a broken disk's) would otherwise paint the page grey or hide
// the notes; a real file of the program passes every check.

// Window positions and sizes: the X11 coordinate range.
constexpr int32_t kWindowCoordMin = -32768;
// The default position of -1, -1 lies inside this range, so a record saved before any window was
// placed is accepted again.
constexpr int32_t kWindowCoordMax = 32767;
// What the options dialog offers: 50 % to 120 % and 0 to 10 mm (with a rounding margin).
constexpr float kScaleMin = 0.5f - 1e-4f;
// The margin lets a value that was computed rather than typed, such as 1.2 reached through float
// steps, pass the check even if it lands slightly above the limit.
constexpr float kScaleMax = 1.2f + 1e-4f;
constexpr float kGapMin = 0.0f;
constexpr float kGapMax = 10.0f + 1e-4f;
// The input-method choices of the options dialog: an item index.
constexpr int32_t kImeModeMax = 6;
// A General MIDI program, or -1 for none.
constexpr int32_t kVoiceMin = -1;
// Voices are numbered from 0 here, so 127 is the last of the 128 programs and the default of 0 is
// the first one.
constexpr int32_t kVoiceMax = 127;

// A stored text: no control characters but tabs and line breaks, no lone surrogate
// halves, no non-characters.
bool OptionsText_IsValid(const QString &AText)
{
    // An empty text is valid: the loop does not run. The three allowed control characters have to
    // be let through before the range test, since they lie below 0x20 and would be refused there.
    // The part name list depends on this, as its names are separated by line breaks.
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const char16_t c = AText.at(i).unicode();
        if (c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF)
            return false;
        // A high half is accepted only with a low half right after it. One at the very end of the
        // text fails on the length test, which also keeps the look-ahead inside the string.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= AText.size() || !AText.at(i + 1).isLowSurrogate())
                return false;
            // Steps over the low half just accepted, which the next round would otherwise refuse
            // as a lone one.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Reads fields one after another and remembers whether all of them were good. The caller does not
// test each call: it reads everything into a scratch record and asks Valid once at the end. A
// field method may store a bad value on the way, so nothing read may be used before Valid has
// returned true.
class OptionsReader
{
public:
    explicit OptionsReader(const QByteArray &ABytes) : FReader(ABytes) {}
    bool Valid() const { return FValid; }

    void Bool(int AOffset, bool &AField)
    {
        Take(FReader.GetBool(AOffset, AField));
    }
    void Int(int AOffset, int32_t &AField, int32_t AMin, int32_t AMax)
    {
        int32_t v = 0;
        // Both limits are inclusive. The value is stored below even when it is out of range, which
        // does no harm as long as the caller drops the whole record.
        Take(FReader.GetI32(AOffset, v) && v >= AMin && v <= AMax);
        AField = v;
    }
    void Float(int AOffset, float &AField, float AMin, float AMax)
    {
        float v = 0.0f;
        // A NaN fails both comparisons and an infinity one of them, so neither gets through.
        // Writing the test the other way round, as v < AMin || v > AMax, would let NaN pass.
        Take(FReader.GetF32(AOffset, v) && v >= AMin && v <= AMax);
        AField = v;
    }
    // An ARGB colour; the page's own colours are opaque (the dialogs offer no other).
    void Color(int AOffset, uint32_t &AField, bool bOpaque)
    {
        uint32_t v = 0;
        // The top byte is alpha. 0xFFE0FFFF passes as opaque, while the default watermark colour
        // 0x30808080 passes only with bOpaque false.
        Take(FReader.GetU32(AOffset, v) && (!bOpaque || (v >> 24) == 0xFF));
        AField = v;
    }
    // A 0x00BBGGRR colour.
    void VclColor(int AOffset, uint32_t &AField)
    {
        uint32_t v = 0;
        // The top byte must be zero: 0x00FFFFFF is accepted and 0xFFFFFFFF refused, the opposite
        // of the opaque test in Color.
        Take(FReader.GetU32(AOffset, v) && (v >> 24) == 0);
        AField = v;
    }
    template<class E>
    void Enum(int AOffset, int ACount, E &AField)
    {
        uint8_t v = 0;
        // ACount is one more than the last allowed value, which is why callers pass the last
        // enumerator + 1. The test is made on the raw byte, before the cast to the enumeration.
        Take(FReader.GetU8(AOffset, v) && v < ACount);
        AField = E(v);
    }
    void Point(int AOffset, TPoint &AField)
    {
        // X and Y are neighbouring 32-bit values, Y four bytes after X. Negative coordinates are
        // allowed here, unlike the window sizes, which go through Int with a minimum of 0.
        Int(AOffset, AField.X, kWindowCoordMin, kWindowCoordMax);
        Int(AOffset + 4, AField.Y, kWindowCoordMin, kWindowCoordMax);
    }
    // Ended by its terminator; what follows it is padding.
    template<size_t N>
    void Text(int AOffset, TVyx4CappedText<N> &AField)
    {
        std::array<char16_t, N> a{};
        if (!Take(FReader.GetUtf16(AOffset, a.data(), qsizetype(N))))
            return;
        // Without a zero among the N units, end is a.end() and the field counts as damaged, so a
        // text can use at most N - 1 units. The units after the first zero are not examined.
        const auto end = std::find(a.begin(), a.end(), char16_t(0));
        const QString text(reinterpret_cast<const QChar *>(a.data()), qsizetype(end - a.begin()));
        // On failure the field keeps the value it had, unlike the numeric methods, which overwrite
        // theirs.
        if (Take(end != a.end() && OptionsText_IsValid(text)))
            AField = TVyx4CappedText<N>::FromString(text);
    }
    void ShortString(int AOffset, int AMaxLength, QString &AField)
    {
        QString s;
        if (Take(FReader.GetShortString(AOffset, AMaxLength, s) && OptionsText_IsValid(s)))
            AField = s;
    }

private:
    const KvByteReader FReader;
    // Starts true and can only fall to false; no method sets it back, so one reader serves one
    // record.
    bool FValid = true;

    bool Take(bool bValid)
    {
        // The order of reads does not matter to the result, since an earlier failure is kept
        // whatever follows. The returned value concerns this field alone, and the text methods use
        // it to decide whether to store.
        FValid = FValid && bValid;
        return bValid;
    }
};

// The stored play options hold only values their own Check keeps, and Booleans 0 or 1.
bool PlayOptions_Read(const QByteArray &ABytes, TrecVyx5MakeBufferOptions &AOptions)
{
    // Tested on the raw bytes, because after parsing a byte of 7 could no longer be told from a 1.
    // ABytes must hold at least 53 bytes; FromBytes makes sure by passing the 56-byte tail of a
    // record of the right size.
    for (const int offset : kPlayOptionBools)
        if (uint8_t(ABytes[offset]) > 1)
            return false;
    TrecVyx5MakeBufferOptions read;
    if (!read.FromByteArray(ABytes))
        return false;
    // Check corrects values in place, so it runs on a copy. If the copy then serialises to other
    // bytes than the values as read, something had to be corrected and the record is refused
    // rather than silently repaired. AOptions is written only after this comparison.
    TrecVyx5MakeBufferOptions checked = read;
    checked.Check();
    if (checked.ToByteArray() != read.ToByteArray())
        return false;
    AOptions = read;
    return true;
}

} // namespace

QByteArray TrecVyx4ApplicationOptions::ToBytes() const
{
    // The fields are written in the order of the offsets, and FromBytes reads them in the same
    // order. A field added here needs its counterpart there with the same offset and type, and a
    // range that takes in each value the program can store.
    KvByteWriter w(RecordSize);
    const auto &ws = General.LastWindowsState;
    w.PutBool(off::bKeepLastWindowPosAndSizeWhenStartup, ws.bKeepLastWindowPosAndSizeWhenStartup);
    w.PutBool(off::MainForm_bMaximized, ws.LastStatus_MainForm.bMaximized);
    w.PutI32(off::MainForm_Pos, ws.LastStatus_MainForm.Pos.X);
    w.PutI32(off::MainForm_Pos + 4, ws.LastStatus_MainForm.Pos.Y);
    w.PutI32(off::MainForm_Size, ws.LastStatus_MainForm.Size.cx);
    w.PutI32(off::MainForm_Size + 4, ws.LastStatus_MainForm.Size.cy);
    w.PutBool(off::MainForm_bShowPanel, ws.LastStatus_MainForm.bShowPanel);
    w.PutBool(off::MainForm_bPanelPosIsRight, ws.LastStatus_MainForm.bPanelPosIsRight);
    w.PutBool(off::MainForm_bToggleToHealthCheck, ws.LastStatus_MainForm.bToggleToHealthCheck);
    w.PutBool(off::bShowStartWorkWindowWhenStartup, ws.bShowStartWorkWindowWhenStartup);
    w.PutBool(off::FloatTool_bShow, ws.LastStatus_FloatToolForm.bShow);
    w.PutI32(off::FloatTool_Pos, ws.LastStatus_FloatToolForm.Pos.X);
    w.PutI32(off::FloatTool_Pos + 4, ws.LastStatus_FloatToolForm.Pos.Y);
    w.PutU8(off::ViewScaleLevelWhenStartup, General.ViewScaleLevelWhenStartup);
    w.PutBool(off::KeyDefine, General.KeyDefine.bToggleDVGroupIsTAB);
    w.PutBool(off::KeyDefine + 1, General.KeyDefine.bUseOldToggleDVGroupOrder);
    w.PutBool(off::KeyDefine + 2, General.KeyDefine.bNoteKeysHaveFourOctave);
    w.PutBool(off::bPopupMenuForDVGroupShortCutKey, General.bPopupMenuForDVGroupShortCutKey);
    w.PutBool(off::bAutoInsertBarline, General.bAutoInsertBarline);
    w.PutBool(off::bSoundAfterInsertSingleNote, General.bSoundAfterInsertSingleNote);
    w.PutBool(off::bFontSizeUnitIsPoint_WhenDisplay, General.bFontSizeUnitIsPoint_WhenDisplay);
    w.PutBool(off::bFangZiAlwaysOcupy, General.bFangZiAlwaysOcupy);
    w.PutBool(off::bNoFolderWhenExport, General.bNoFolderWhenExport);
    w.PutBool(off::bInclucdeBkgndWhenExportEmf, General.bInclucdeBkgndWhenExportEmf);
    w.PutBool(off::bModifyOffsetWhenLocalPrint, General.bModifyOffsetWhenLocalPrint);
    w.PutF32(off::ScaleForKeyAndMeter, General.ScaleForKeyAndMeter);
    w.PutF32(off::ScaleForTempo, General.ScaleForTempo);
    w.PutF32(off::GapForTitleBlock, General.GapForTitleBlock);
    w.PutBool(off::bShowHint, General.bShowHint);
    PutCharArray(w, off::DefaultTemplate, General.DefaultTemplate);

    w.PutU8(off::DefaultBraceStyle, System.DefaultBraceStyle);
    PutCharArray(w, off::PartNameList, System.PartNameList);
    // Voice i goes to 2676 + 4 * i, so voice 3 is at 2688.
    for (size_t i = 0; i < System.Voices.size(); ++i)
        w.PutI32(off::Voices + 4 * int(i), System.Voices[i]);

    const auto &c = Page.Color;
    w.PutU32(off::Color_BackGnd, c.Color_BackGnd_NonHighlightedMode);
    w.PutU32(off::Color_ForeGnd, c.Color_ForeGnd_NonHighlightedMode);
    w.PutI32(off::ColorGroupIndex, c.HighlightedMode_ColorGroupIndex);
    w.PutBool(off::bBackGndIsGradientFill, c.HighlightedMode_bBackGndIsGradientFill);
    for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
        w.PutShortString(off::Names + e * off::NameSize, c.NameMaxLength, c.HighlightedMode_ScoreElementTypeArray_Name[size_t(e)]);
    for (int g = 0; g < HighlightedModeColorGroupCount; ++g) {
        const auto &group = c.HighlightedMode_ColorGroups[size_t(g)];
        // Group g starts at 3216 + 60 * g. For group 2 that is 3336: its colours run from 3336 to
        // 3391 and its flags from 3392 to 3395.
        const int base = off::ColorGroups + g * off::ColorGroupSize;
        for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
            w.PutU32(base + 4 * e, group.Colors[size_t(e)]);
        w.PutBool(base + 56, group.XiFen_TitleBlock);
        w.PutBool(base + 57, group.XiFen_Melody);
        w.PutBool(base + 58, group.XiFen_Lyric);
        w.PutBool(base + 59, group.XiFen_Part);
    }

    const auto &bk = Page.BkImage;
    w.PutBool(off::bEnableBkGndImage, bk.bEnableBkGndImage);
    PutCharArray(w, off::BkGndImageFile, bk.BkGndImageFile);
    w.PutU8(off::BkGndImageDrawPos, bk.BkGndImageDrawPos);
    w.PutBool(off::bUseTransparency, bk.bUseTransparency);
    w.PutF32(off::Transparency, bk.Transparency);
    w.PutBool(off::bUseTransparentColor, bk.bUseTransparentColor);
    w.PutU32(off::TransparentColor, bk.TransparentColor);

    w.PutBool(off::WaterMark_bEnable, Page.WaterMark.bEnable);
    PutCharArray(w, off::WaterMark_Text, Page.WaterMark.Text);
    w.PutU32(off::WaterMark_Color, Page.WaterMark.Color);
    w.PutBool(off::HeadAndFoot_bEnable, Page.HeadAndFoot.bEnable);
    PutCharArray(w, off::HeadAndFoot_Text, Page.HeadAndFoot.Text);
    w.PutBool(off::SignMarker_bEnable, Page.SignMarker.bEnable);
    PutCharArray(w, off::SignMarker_ImageFile, Page.SignMarker.ImageFile);
    w.PutU8(off::SignMarker_DrawPos, Page.SignMarker.DrawPos);

    // One byte per hint type. The 32 bytes from 5896 to the next field at 5928 are the limit for
    // the number of types.
    for (int i = 0; i < OperationHintTypeCount; ++i)
        w.PutU8(off::OperationHintShowModeArray + i, OperationHintShowModeArray[size_t(i)]);
    w.PutI32(off::ImeModeWhenStartup, ImeModeWhenStartup.Value);
    // The order of this list is part of the file format and must match the list in FromBytes.
    // Swapping two entries in one of them would exchange the folders at the next load.
    const QString *paths[] = {&FileLocationInfo.Path_Vyxabc, &FileLocationInfo.Path_Pdf, &FileLocationInfo.Path_Image,
                              &FileLocationInfo.Path_Midi};
    for (int i = 0; i < 4; ++i)
        w.PutShortString(off::FileLocationInfo + i * off::PathSize, PathMaxLength, *paths[i]);

    // The play options serialise themselves straight into the finished buffer, at 6936. This has
    // to come last, on the QByteArray, since the writer itself is no longer used after this point.
    QByteArray bytes = w.Bytes();
    DefaultMakeBufferOptions.SaveToBytes(reinterpret_cast<uint8_t *>(bytes.data()) + off::DefaultMakeBufferOptions);
    return bytes;
}

bool TrecVyx4ApplicationOptions::FromBytes(const QByteArray &ABytes)
{
    // Checked before anything else, so that each fixed offset below, and the tail handed to
    // PlayOptions_Read, lies inside the data.
    if (ABytes.size() != RecordSize)
        return false;
    OptionsReader r(ABytes);
    // Everything is read into this scratch record, and *this is assigned only at the very end. On
    // a false return the object is therefore exactly as it was before the call.
    TrecVyx4ApplicationOptions v;
    v.SetToDefault(true);

    auto &ws = v.General.LastWindowsState;
    auto &mainForm = ws.LastStatus_MainForm;
    r.Bool(off::bKeepLastWindowPosAndSizeWhenStartup, ws.bKeepLastWindowPosAndSizeWhenStartup);
    r.Bool(off::MainForm_bMaximized, mainForm.bMaximized);
    r.Point(off::MainForm_Pos, mainForm.Pos);
    // A size has no negative values, and 0 must pass because it is the default before any size is
    // stored.
    r.Int(off::MainForm_Size, mainForm.Size.cx, 0, kWindowCoordMax);
    r.Int(off::MainForm_Size + 4, mainForm.Size.cy, 0, kWindowCoordMax);
    r.Bool(off::MainForm_bShowPanel, mainForm.bShowPanel);
    r.Bool(off::MainForm_bPanelPosIsRight, mainForm.bPanelPosIsRight);
    r.Bool(off::MainForm_bToggleToHealthCheck, mainForm.bToggleToHealthCheck);
    r.Bool(off::bShowStartWorkWindowWhenStartup, ws.bShowStartWorkWindowWhenStartup);
    r.Bool(off::FloatTool_bShow, ws.LastStatus_FloatToolForm.bShow);
    r.Point(off::FloatTool_Pos, ws.LastStatus_FloatToolForm.Pos);
    r.Enum(off::ViewScaleLevelWhenStartup, vslPercent500 + 1, v.General.ViewScaleLevelWhenStartup);
    r.Bool(off::KeyDefine, v.General.KeyDefine.bToggleDVGroupIsTAB);
    r.Bool(off::KeyDefine + 1, v.General.KeyDefine.bUseOldToggleDVGroupOrder);
    r.Bool(off::KeyDefine + 2, v.General.KeyDefine.bNoteKeysHaveFourOctave);
    r.Bool(off::bPopupMenuForDVGroupShortCutKey, v.General.bPopupMenuForDVGroupShortCutKey);
    r.Bool(off::bAutoInsertBarline, v.General.bAutoInsertBarline);
    r.Bool(off::bSoundAfterInsertSingleNote, v.General.bSoundAfterInsertSingleNote);
    r.Bool(off::bFontSizeUnitIsPoint_WhenDisplay, v.General.bFontSizeUnitIsPoint_WhenDisplay);
    r.Bool(off::bFangZiAlwaysOcupy, v.General.bFangZiAlwaysOcupy);
    r.Bool(off::bNoFolderWhenExport, v.General.bNoFolderWhenExport);
    r.Bool(off::bInclucdeBkgndWhenExportEmf, v.General.bInclucdeBkgndWhenExportEmf);
    r.Bool(off::bModifyOffsetWhenLocalPrint, v.General.bModifyOffsetWhenLocalPrint);
    r.Float(off::ScaleForKeyAndMeter, v.General.ScaleForKeyAndMeter, kScaleMin, kScaleMax);
    r.Float(off::ScaleForTempo, v.General.ScaleForTempo, kScaleMin, kScaleMax);
    r.Float(off::GapForTitleBlock, v.General.GapForTitleBlock, kGapMin, kGapMax);
    r.Bool(off::bShowHint, v.General.bShowHint);
    r.Text(off::DefaultTemplate, v.General.DefaultTemplate);

    r.Enum(off::DefaultBraceStyle, absHuaKuoHao3_Hide + 1, v.System.DefaultBraceStyle);
    r.Text(off::PartNameList, v.System.PartNameList);
    for (size_t i = 0; i < v.System.Voices.size(); ++i)
        r.Int(off::Voices + 4 * int(i), v.System.Voices[i], kVoiceMin, kVoiceMax);

    auto &c = v.Page.Color;
    // Each colour is checked on its own. That the text colour differs from the background is not
    // tested here but by CheckError.
    r.Color(off::Color_BackGnd, c.Color_BackGnd_NonHighlightedMode, true);
    r.Color(off::Color_ForeGnd, c.Color_ForeGnd_NonHighlightedMode, true);
    r.Int(off::ColorGroupIndex, c.HighlightedMode_ColorGroupIndex, 0, HighlightedModeColorGroupCount - 1);
    r.Bool(off::bBackGndIsGradientFill, c.HighlightedMode_bBackGndIsGradientFill);
    for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
        r.ShortString(off::Names + e * off::NameSize, c.NameMaxLength, c.HighlightedMode_ScoreElementTypeArray_Name[size_t(e)]);
    for (int g = 0; g < HighlightedModeColorGroupCount; ++g) {
        auto &group = c.HighlightedMode_ColorGroups[size_t(g)];
        const int base = off::ColorGroups + g * off::ColorGroupSize;
        for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
            r.Color(base + 4 * e, group.Colors[size_t(e)], true);
        r.Bool(base + 56, group.XiFen_TitleBlock);
        r.Bool(base + 57, group.XiFen_Melody);
        r.Bool(base + 58, group.XiFen_Lyric);
        r.Bool(base + 59, group.XiFen_Part);
    }

    auto &bk = v.Page.BkImage;
    r.Bool(off::bEnableBkGndImage, bk.bEnableBkGndImage);
    r.Text(off::BkGndImageFile, bk.BkGndImageFile);
    r.Enum(off::BkGndImageDrawPos, bbdtTitle + 1, bk.BkGndImageDrawPos);
    r.Bool(off::bUseTransparency, bk.bUseTransparency);
    r.Float(off::Transparency, bk.Transparency, 0.0f, 1.0f);
    r.Bool(off::bUseTransparentColor, bk.bUseTransparentColor);
    r.VclColor(off::TransparentColor, bk.TransparentColor);

    // The watermark's colour is the one colour with an alpha of the user's choice.
    r.Bool(off::WaterMark_bEnable, v.Page.WaterMark.bEnable);
    r.Text(off::WaterMark_Text, v.Page.WaterMark.Text);
    r.Color(off::WaterMark_Color, v.Page.WaterMark.Color, false);
    r.Bool(off::HeadAndFoot_bEnable, v.Page.HeadAndFoot.bEnable);
    r.Text(off::HeadAndFoot_Text, v.Page.HeadAndFoot.Text);
    r.Bool(off::SignMarker_bEnable, v.Page.SignMarker.bEnable);
    r.Text(off::SignMarker_ImageFile, v.Page.SignMarker.ImageFile);
    r.Enum(off::SignMarker_DrawPos, ssdpLefBottom + 1, v.Page.SignMarker.DrawPos);

    for (int i = 0; i < OperationHintTypeCount; ++i)
        r.Enum(off::OperationHintShowModeArray + i, ohosmNever + 1, v.OperationHintShowModeArray[size_t(i)]);
    r.Int(off::ImeModeWhenStartup, v.ImeModeWhenStartup.Value, 0, kImeModeMax);
    // Same four folders in the same order as in ToBytes.
    QString *paths[] = {&v.FileLocationInfo.Path_Vyxabc, &v.FileLocationInfo.Path_Pdf, &v.FileLocationInfo.Path_Image,
                        &v.FileLocationInfo.Path_Midi};
    for (int i = 0; i < 4; ++i)
        r.ShortString(off::FileLocationInfo + i * off::PathSize, PathMaxLength, *paths[i]);

    // The play options are parsed only if all the other fields were good, and as the last
    // condition. Either failure leaves *this untouched.
    if (!r.Valid()
        || !PlayOptions_Read(ABytes.mid(off::DefaultMakeBufferOptions, TrecVyx5MakeBufferOptions::RecordSize),
                             v.DefaultMakeBufferOptions))
        return false;
    *this = v;
    return true;
}

QString TrecVyx4ApplicationOptions::FileName()
{
    return ProgramFolder() + QStringLiteral("VyxOptions.cfg");
}

TrecVyx4ApplicationOptions::TLoadResult TrecVyx4ApplicationOptions::LoadFromFile()
{
    // Defaults come first, so each early return below leaves a complete, usable set of options,
    // whatever the object held before.
    SetToDefault(true);
    QFile file(FileName());
    if (!file.exists())
        return lrMissing;
    // A file of any other size is ignored without being read.
    if (file.size() != RecordSize || !file.open(QIODevice::ReadOnly))
        return lrDamaged;
    // Asks for one byte more than a record. If the file has grown since its size was tested, 6993
    // bytes come back and FromBytes refuses them, where reading exactly 6992 would accept a
    // cut-off piece.
    const QByteArray bytes = file.read(RecordSize + 1);
    if (!FromBytes(bytes)) {
        SetToDefault(true);
        return lrDamaged;
    }
    return lrLoaded;
}

QString TrecVyx4ApplicationOptions::KeepDamagedFile()
{
    const QString kept = FileName() + QStringLiteral(".bad");
    // QFile's copy and rename do not replace an existing file, so an earlier .bad file has to go
    // first. Only the latest damaged file is kept. If the old one cannot be removed, nothing is
    // copied and the empty result tells the caller so.
    if (QFile::exists(kept) && !QFile::remove(kept))
        return QString();
    // A copy leaves the file in place until the close writes the defaults over it; one
    // that cannot be read is moved aside instead.
    if (QFile::copy(FileName(), kept) || QFile::rename(FileName(), kept))
        return kept;
    return QString();
}

bool TrecVyx4ApplicationOptions::SaveToFile() const
{
    // The record is complete in memory before the file is touched. The result is that of the save
    // helper, so a caller that ignores it will not notice a failed save.
    return plat::shell::SaveFileAtomically(FileName(), ToBytes());
}

bool TrecVyx4ApplicationOptions::ApplicationOptionsFileExists()
{
    return QFileInfo::exists(FileName());
}
