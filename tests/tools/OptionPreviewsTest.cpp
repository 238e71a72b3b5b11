// What the lyric and drum character option previews show: the lyric verse takes room under
// its notes, so the gaps between English syllables follow their option, and the drum
// preview's last group (a music-font character, then a plain note) is read and drawn at the
// core font's offset and scale.
#include "tools/options/frmVyx4EditOptions_DrumPitchChar.h"
#include "tools/options/frmVyx4EditOptions_Lyric.h"

#include "dialogs/KvDialogControls.h"
#include "support/shell/ShellHarness.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class OptionPreviewsTest : public kvtest::ShellTest
{
};

// The columns holding ink (darker than mid grey) in rows [ATop, ABottom).
std::vector<bool> OptionPreviews_InkColumns(const QImage &AImage, int ATop, int ABottom)
{
    std::vector<bool> r(size_t(AImage.width()), false);
    for (int y = std::max(ATop, 0); y < std::min(ABottom, AImage.height()); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
                r[size_t(x)] = true;
    return r;
}

int OptionPreviews_RightmostInk(const QImage &AImage)
{
    const std::vector<bool> cols = OptionPreviews_InkColumns(AImage, 0, AImage.height());
    for (int x = int(cols.size()) - 1; x >= 0; --x)
        if (cols[size_t(x)])
            return x;
    return -1;
}

// The lowest row holding ink: the lyric line's bottom.
int OptionPreviews_LowestInk(const QImage &AImage)
{
    for (int y = AImage.height() - 1; y >= 0; --y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
                return y;
    return -1;
}

// The widths of the blank runs between inked runs, left to right.
std::vector<int> OptionPreviews_BlankRuns(const std::vector<bool> &AColumns)
{
    std::vector<int> r;
    int first = -1, last = -1, blank = 0;
    for (int x = 0; x < int(AColumns.size()); ++x) {
        if (AColumns[size_t(x)]) {
            if (last >= 0 && blank > 0)
                r.push_back(blank);
            if (first < 0)
                first = x;
            last = x;
            blank = 0;
        } else if (last >= 0) {
            ++blank;
        }
    }
    return r;
}

TEST_F(OptionPreviewsTest, LyricVerseHasAllItsSyllablesUnderTheNotes)
{
    const std::unique_ptr<TVyx4SymbolAttachBranch> branch = [] {
        TrecVyx4SymbolAttachBranch rec;
        rec.Initialize(TVyx4FormEditOptions_Lyric::PreviewVoiceText, TVyx4FormEditOptions_Lyric::PreviewLyricsText,
                       1.0f, nssNormal);
        auto symbol = std::make_unique<TVyx4SymbolAttachBranch>();
        symbol->Init(rec);
        rec.MyDispose();
        return symbol;
    }();
    // Twelve notes, twelve syllables: 春 天 来 了。 花 开， we sing a hap- py song.
    int lyrics = 0;
    const PVyx4AttachBranchData data = branch->GetDataPtr(true);
    ASSERT_NE(data, nullptr);
    for (const TVyx4SymbolPtr &s : data->Buf_Attach)
        lyrics += s && s->IsLyric() && s->IsOcupy();
    EXPECT_EQ(lyrics, 12) << "every syllable is one lyric that takes room";
}

TEST_F(OptionPreviewsTest, LyricEnglishGapSpacesTheEnglishWords)
{
    TVyx4FormEditOptions_Lyric form;
    const auto draw = [&form](float AAnyGap, float AEnglishGap) {
        TrecVyx4FormInfo_EditOptions_Lyric info;
        info.SetToDefault();
        info.Value.GapBetweenLyrics = AAnyGap;
        info.Value.GapBetweenEnglishLyrics = AEnglishGap;
        form.SetHMIFromInfo(info);
        return form.imgPreview->Image;
    };
    const QImage narrow = draw(0.0f, 0.0f);
    const QImage wide = draw(0.0f, 2.5f);
    // The English words stand under sixteenths: a wider gap between them widens the bar.
    EXPECT_GT(OptionPreviews_RightmostInk(wide), OptionPreviews_RightmostInk(narrow) + 20);
    // Within the lyric line's last 14 pixels, the right half holds the English words; at
    // 2.5 mm (about 9.4 pixels) no blank between two of them is narrower than the gap.
    const int bottom = OptionPreviews_LowestInk(wide);
    ASSERT_GT(bottom, 20);
    std::vector<bool> cols = OptionPreviews_InkColumns(wide, bottom - 14, bottom + 1);
    const int half = OptionPreviews_RightmostInk(wide) / 2;
    std::fill(cols.begin(), cols.begin() + half, false);
    std::vector<int> blanks;
    for (int b : OptionPreviews_BlankRuns(cols))
        if (b >= 4) // the blanks inside a word are narrower
            blanks.push_back(b);
    ASSERT_GE(blanks.size(), 3u);
    for (int b : blanks)
        EXPECT_GE(b, 9) << "a gap between English syllables";
    EXPECT_EQ(draw(0.0f, 0.0f), narrow);
}

TEST_F(OptionPreviewsTest, DrumLastGroupIsAMusicFontCharacterThenANote)
{
    const std::unique_ptr<TVyx4SymbolAttachBranch> branch = [] {
        TrecVyx4SymbolAttachBranch rec;
        rec.Initialize(TVyx4FormEditOptions_DrumPitchChar::PreviewText, QString(), 1.0f, nssNormal);
        auto symbol = std::make_unique<TVyx4SymbolAttachBranch>();
        symbol->Init(rec);
        rec.MyDispose();
        return symbol;
    }();
    const PVyx4AttachBranchData data = branch->GetDataPtr(true);
    ASSERT_NE(data, nullptr);
    std::vector<const TVyx4SymbolNote *> notes;
    for (const TVyx4SymbolPtr &s : data->Buf_Basic)
        if (const auto *n = Symbol_As<TVyx4SymbolNote>(s.get()))
            notes.push_back(n);
    ASSERT_EQ(notes.size(), 7u) << "3, x, x, X台, X仓, the music-font character and 5";
    const TrecVyx4Pitch &drum = notes[5]->GetMainNotePitch();
    EXPECT_EQ(drum.Digit, DigitDrum);
    EXPECT_EQ(drum.DrumPitch.DrumChar, 0xF522);
    EXPECT_TRUE(drum.DrumPitch.bUseCoreFont);
    EXPECT_FLOAT_EQ(notes[5]->CalcInfo.DV.DV, 0.5f);
    EXPECT_EQ(notes[6]->GetMainNotePitch().Digit, Digit5);
}

TEST_F(OptionPreviewsTest, DrumCoreFontOffsetAndScaleMoveTheLastGroup)
{
    TVyx4FormEditOptions_DrumPitchChar form;
    const auto draw = [&form](float ACoreScale, float ACoreOffsetX, float AExternalOffsetY) {
        TrecVyx4DocOptionsParam_DrumPitchChar info;
        TVyx4FormEditOptions_DrumPitchChar::InitInfo(info);
        info.CoreFont_Scale = ACoreScale;
        info.CoreFont_OffsetCoef.X = ACoreOffsetX;
        info.ExternalFont_OffsetCoef.Y = AExternalOffsetY;
        form.SetHMIFromInfo(info);
        return form.imgPreview->Image;
    };
    const QImage normal = draw(1.0f, 0.0f, -0.1f);
    EXPECT_NE(draw(2.0f, 0.0f, -0.1f), normal) << "the core scale draws the music-font character larger";
    EXPECT_NE(draw(1.0f, 0.5f, -0.1f), normal) << "the core offset moves it";
    EXPECT_NE(draw(1.0f, 0.0f, 0.3f), normal) << "the external offset moves the second group";
    EXPECT_EQ(draw(1.0f, 0.0f, -0.1f), normal);
}

} // namespace
