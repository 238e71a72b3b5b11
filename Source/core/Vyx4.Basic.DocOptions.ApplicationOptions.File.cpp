// TrecVyx4ApplicationOptions, its file: the 6992-byte record "VyxOptions.cfg" written and
// read field by field at its fixed little-endian offsets. A reader takes what it can:
// a field out of range keeps its default.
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
constexpr int DefaultTemplate = 70;
// System
constexpr int DefaultBraceStyle = 672;
constexpr int PartNameList = 674;
constexpr int Voices = 2676;
// Page colours
constexpr int Color_BackGnd = 2740;
constexpr int Color_ForeGnd = 2744;
constexpr int ColorGroupIndex = 2748;
constexpr int bBackGndIsGradientFill = 2752;
constexpr int Names = 2753;
constexpr int NameSize = 33;
constexpr int ColorGroups = 3216;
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
constexpr int PathSize = 251;
constexpr int DefaultMakeBufferOptions = 6936;
} // namespace off

static_assert(off::Names + ScoreElementTypeForHilightedModeCount * off::NameSize <= off::ColorGroups);
static_assert(off::ColorGroups + HighlightedModeColorGroupCount * off::ColorGroupSize == off::bEnableBkGndImage);
static_assert(off::FileLocationInfo + 4 * off::PathSize == off::DefaultMakeBufferOptions);
static_assert(off::DefaultMakeBufferOptions + TrecVyx5MakeBufferOptions::RecordSize
              == TrecVyx4ApplicationOptions::RecordSize);

// Booleans of the stored play options with their defaults, so that a bad byte there
// falls back like any other field.
struct BoolAt { int Offset; bool Default; };
constexpr BoolAt kPlayOptionBools[] = {
    {40, true}, {41, true}, {42, true}, {43, true}, {48, true}, {49, true}, {50, true}, {51, false}, {52, false},
};

// The whole fixed array: the text, then zeros to its end.
template<size_t N>
void PutCharArray(KvByteWriter &w, int AOffset, const TVyx4CappedText<N> &A)
{
    std::array<char16_t, N> a{};
    for (size_t i = 0; i < N; ++i)
        a[i] = A.at(i);
    w.PutUtf16(AOffset, a.data(), qsizetype(N));
}

// ---- reading with per-field fall-back: a field keeps its default unless its bytes
// make a valid value.

void Read(const KvByteReader &r, int AOffset, bool &AField)
{
    bool v;
    if (r.GetBool(AOffset, v))
        AField = v;
}

void Read(const KvByteReader &r, int AOffset, int32_t &AField)
{
    int32_t v;
    if (r.GetI32(AOffset, v))
        AField = v;
}

void Read(const KvByteReader &r, int AOffset, uint32_t &AField)
{
    uint32_t v;
    if (r.GetU32(AOffset, v))
        AField = v;
}

void Read(const KvByteReader &r, int AOffset, float &AField, float AMin, float AMax)
{
    float v;
    if (r.GetF32(AOffset, v) && v >= AMin && v <= AMax)
        AField = v;
}

template<class E>
void ReadEnum(const KvByteReader &r, int AOffset, int ACount, E &AField)
{
    uint8_t v;
    if (r.GetU8(AOffset, v) && v < ACount)
        AField = E(v);
}

void Read(const KvByteReader &r, int AOffset, TPoint &AField)
{
    TPoint p = AField;
    if (r.GetI32(AOffset, p.X) && r.GetI32(AOffset + 4, p.Y))
        AField = p;
}

// A text is taken only with its terminator; what follows the terminator is dropped.
template<size_t N>
void Read(const KvByteReader &r, int AOffset, TVyx4CappedText<N> &AField)
{
    std::array<char16_t, N> a{};
    if (!r.GetUtf16(AOffset, a.data(), qsizetype(N)))
        return;
    auto end = std::find(a.begin(), a.end(), char16_t(0));
    if (end == a.end())
        return;
    AField = TVyx4CappedText<N>::FromString(
        QString(reinterpret_cast<const QChar *>(a.data()), qsizetype(end - a.begin())));
}

void ReadShortString(const KvByteReader &r, int AOffset, int AMaxLength, QString &AField)
{
    QString s;
    if (r.GetShortString(AOffset, AMaxLength, s))
        AField = s;
}

} // namespace

QByteArray TrecVyx4ApplicationOptions::ToBytes() const
{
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

    for (int i = 0; i < OperationHintTypeCount; ++i)
        w.PutU8(off::OperationHintShowModeArray + i, OperationHintShowModeArray[size_t(i)]);
    w.PutI32(off::ImeModeWhenStartup, ImeModeWhenStartup.Value);
    const QString *paths[] = {&FileLocationInfo.Path_Vyxabc, &FileLocationInfo.Path_Pdf, &FileLocationInfo.Path_Image,
                              &FileLocationInfo.Path_Midi};
    for (int i = 0; i < 4; ++i)
        w.PutShortString(off::FileLocationInfo + i * off::PathSize, PathMaxLength, *paths[i]);

    QByteArray bytes = w.Bytes();
    DefaultMakeBufferOptions.SaveToBytes(reinterpret_cast<uint8_t *>(bytes.data()) + off::DefaultMakeBufferOptions);
    return bytes;
}

bool TrecVyx4ApplicationOptions::FromBytes(const QByteArray &ABytes)
{
    if (ABytes.size() != RecordSize)
        return false;
    const KvByteReader r(ABytes);
    TrecVyx4ApplicationOptions v;
    v.SetToDefault(true);

    auto &ws = v.General.LastWindowsState;
    Read(r, off::bKeepLastWindowPosAndSizeWhenStartup, ws.bKeepLastWindowPosAndSizeWhenStartup);
    Read(r, off::MainForm_bMaximized, ws.LastStatus_MainForm.bMaximized);
    Read(r, off::MainForm_Pos, ws.LastStatus_MainForm.Pos);
    Read(r, off::MainForm_Size, ws.LastStatus_MainForm.Size.cx);
    Read(r, off::MainForm_Size + 4, ws.LastStatus_MainForm.Size.cy);
    Read(r, off::MainForm_bShowPanel, ws.LastStatus_MainForm.bShowPanel);
    Read(r, off::MainForm_bPanelPosIsRight, ws.LastStatus_MainForm.bPanelPosIsRight);
    Read(r, off::MainForm_bToggleToHealthCheck, ws.LastStatus_MainForm.bToggleToHealthCheck);
    Read(r, off::bShowStartWorkWindowWhenStartup, ws.bShowStartWorkWindowWhenStartup);
    Read(r, off::FloatTool_bShow, ws.LastStatus_FloatToolForm.bShow);
    Read(r, off::FloatTool_Pos, ws.LastStatus_FloatToolForm.Pos);
    ReadEnum(r, off::ViewScaleLevelWhenStartup, vslPercent500 + 1, v.General.ViewScaleLevelWhenStartup);
    Read(r, off::KeyDefine, v.General.KeyDefine.bToggleDVGroupIsTAB);
    Read(r, off::KeyDefine + 1, v.General.KeyDefine.bUseOldToggleDVGroupOrder);
    Read(r, off::KeyDefine + 2, v.General.KeyDefine.bNoteKeysHaveFourOctave);
    Read(r, off::bPopupMenuForDVGroupShortCutKey, v.General.bPopupMenuForDVGroupShortCutKey);
    Read(r, off::bAutoInsertBarline, v.General.bAutoInsertBarline);
    Read(r, off::bSoundAfterInsertSingleNote, v.General.bSoundAfterInsertSingleNote);
    Read(r, off::bFontSizeUnitIsPoint_WhenDisplay, v.General.bFontSizeUnitIsPoint_WhenDisplay);
    Read(r, off::bFangZiAlwaysOcupy, v.General.bFangZiAlwaysOcupy);
    Read(r, off::bNoFolderWhenExport, v.General.bNoFolderWhenExport);
    Read(r, off::bInclucdeBkgndWhenExportEmf, v.General.bInclucdeBkgndWhenExportEmf);
    Read(r, off::bModifyOffsetWhenLocalPrint, v.General.bModifyOffsetWhenLocalPrint);
    // The options dialog offers 50 % to 120 % and 0 to 10 mm; anything far outside that
    // is damage, not a choice.
    Read(r, off::ScaleForKeyAndMeter, v.General.ScaleForKeyAndMeter, 0.01f, 10.0f);
    Read(r, off::ScaleForTempo, v.General.ScaleForTempo, 0.01f, 10.0f);
    Read(r, off::GapForTitleBlock, v.General.GapForTitleBlock, 0.0f, 100.0f);
    Read(r, off::bShowHint, v.General.bShowHint);
    Read(r, off::DefaultTemplate, v.General.DefaultTemplate);

    ReadEnum(r, off::DefaultBraceStyle, absHuaKuoHao3_Hide + 1, v.System.DefaultBraceStyle);
    Read(r, off::PartNameList, v.System.PartNameList);
    for (size_t i = 0; i < v.System.Voices.size(); ++i)
        Read(r, off::Voices + 4 * int(i), v.System.Voices[i]);

    auto &c = v.Page.Color;
    Read(r, off::Color_BackGnd, c.Color_BackGnd_NonHighlightedMode);
    Read(r, off::Color_ForeGnd, c.Color_ForeGnd_NonHighlightedMode);
    int32_t group = c.HighlightedMode_ColorGroupIndex;
    Read(r, off::ColorGroupIndex, group);
    c.HighlightedMode_SetGroupIndex(group);
    Read(r, off::bBackGndIsGradientFill, c.HighlightedMode_bBackGndIsGradientFill);
    for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
        ReadShortString(r, off::Names + e * off::NameSize, c.NameMaxLength, c.HighlightedMode_ScoreElementTypeArray_Name[size_t(e)]);
    for (int g = 0; g < HighlightedModeColorGroupCount; ++g) {
        auto &colors = c.HighlightedMode_ColorGroups[size_t(g)];
        const int base = off::ColorGroups + g * off::ColorGroupSize;
        for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
            Read(r, base + 4 * e, colors.Colors[size_t(e)]);
        Read(r, base + 56, colors.XiFen_TitleBlock);
        Read(r, base + 57, colors.XiFen_Melody);
        Read(r, base + 58, colors.XiFen_Lyric);
        Read(r, base + 59, colors.XiFen_Part);
    }

    auto &bk = v.Page.BkImage;
    Read(r, off::bEnableBkGndImage, bk.bEnableBkGndImage);
    Read(r, off::BkGndImageFile, bk.BkGndImageFile);
    ReadEnum(r, off::BkGndImageDrawPos, bbdtTitle + 1, bk.BkGndImageDrawPos);
    Read(r, off::bUseTransparency, bk.bUseTransparency);
    Read(r, off::Transparency, bk.Transparency, 0.0f, 1.0f);
    Read(r, off::bUseTransparentColor, bk.bUseTransparentColor);
    Read(r, off::TransparentColor, bk.TransparentColor);

    Read(r, off::WaterMark_bEnable, v.Page.WaterMark.bEnable);
    Read(r, off::WaterMark_Text, v.Page.WaterMark.Text);
    Read(r, off::WaterMark_Color, v.Page.WaterMark.Color);
    Read(r, off::HeadAndFoot_bEnable, v.Page.HeadAndFoot.bEnable);
    Read(r, off::HeadAndFoot_Text, v.Page.HeadAndFoot.Text);
    Read(r, off::SignMarker_bEnable, v.Page.SignMarker.bEnable);
    Read(r, off::SignMarker_ImageFile, v.Page.SignMarker.ImageFile);
    ReadEnum(r, off::SignMarker_DrawPos, ssdpLefBottom + 1, v.Page.SignMarker.DrawPos);

    for (int i = 0; i < OperationHintTypeCount; ++i)
        ReadEnum(r, off::OperationHintShowModeArray + i, ohosmNever + 1, v.OperationHintShowModeArray[size_t(i)]);
    Read(r, off::ImeModeWhenStartup, v.ImeModeWhenStartup.Value);
    QString *paths[] = {&v.FileLocationInfo.Path_Vyxabc, &v.FileLocationInfo.Path_Pdf, &v.FileLocationInfo.Path_Image,
                        &v.FileLocationInfo.Path_Midi};
    for (int i = 0; i < 4; ++i)
        ReadShortString(r, off::FileLocationInfo + i * off::PathSize, PathMaxLength, *paths[i]);

    // The play options bring their own reader; their Booleans are checked here first and
    // their values by their own Check.
    QByteArray play = ABytes.mid(off::DefaultMakeBufferOptions, TrecVyx5MakeBufferOptions::RecordSize);
    for (const BoolAt &b : kPlayOptionBools)
        if (uint8_t(play[b.Offset]) > 1)
            play[b.Offset] = char(b.Default ? 1 : 0);
    if (v.DefaultMakeBufferOptions.FromByteArray(play))
        v.DefaultMakeBufferOptions.Check();

    *this = v;
    return true;
}

QString TrecVyx4ApplicationOptions::FileName()
{
    return ProgramFolder() + QStringLiteral("VyxOptions.cfg");
}

TrecVyx4ApplicationOptions::TLoadResult TrecVyx4ApplicationOptions::LoadFromFile()
{
    SetToDefault(true);
    QFile file(FileName());
    if (!file.exists())
        return lrMissing;
    // A file of any other size is ignored without being read.
    if (file.size() != RecordSize || !file.open(QIODevice::ReadOnly))
        return lrDamaged;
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
    return plat::shell::SaveFileAtomically(FileName(), ToBytes());
}

bool TrecVyx4ApplicationOptions::ApplicationOptionsFileExists()
{
    return QFileInfo::exists(FileName());
}
