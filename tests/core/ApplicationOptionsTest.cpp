/*
 * Checks the program's options record: its default values, its fixed 6992-byte layout, saving and
 * loading, and the page settings built on it. Data goes from the option fields through ToBytes to
 * bytes or a file and back through FromBytes or LoadFromFile, and the tests compare the bytes as
 * well as the fields. The tests share state outside the record: the global ApplicationOptions,
 * ViewStatus, the primary screen and the files in the program folder. The fixtures clear the
 * options file and the userdoc folder before a test, and a test that sets the screen or the
 * drawing target puts it back itself. Later tests cover colours, header and footer texts, part
 * names and the page's background picture.
 */
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"

#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "platform/shell/ProgramFolder.h"
#include "support/GlobalState.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <limits>

namespace {

class ApplicationOptionsTest : public kvtest::GlobalStateTest
{
protected:
    // Both removals matter to the defaults: a left-over options file would make
    // ApplicationOptionsFileExists answer true, and a left-over userdoc folder would fill the four
    // document paths that otherwise start empty.
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        QFile::remove(TrecVyx4ApplicationOptions::FileName());
        QDir(ProgramFolder() + "userdoc").removeRecursively();
    }
    // Replaces the whole content of an existing file, since WriteOnly truncates; the bytes are
    // flushed when f goes out of scope. A failed ASSERT leaves only this helper, not the calling
    // test.
    static void WriteFile(const QString &AName, const QByteArray &ABytes)
    {
        QFile f(AName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABytes);
    }
    static TrecVyx4ApplicationOptions Defaults()
    {
        TrecVyx4ApplicationOptions o;
        o.SetToDefault(true);
        return o;
    }
    // Writes the lowest byte first whatever the host's byte order, so 0x7FC00000 is stored as 00
    // 00 C0 7F. It overwrites four bytes in place and must stay within the array.
    static void PutU32(QByteArray &ABytes, int AOffset, uint32_t AValue)
    {
        for (int i = 0; i < 4; ++i)
            ABytes[AOffset + i] = char(uint8_t(AValue >> (8 * i)));
    }
};

// Gives the UTF-16 code units in the host's byte order and without a terminator; callers that need
// one append two zero bytes. The size is twice the number of code units, so a character outside
// the basic plane counts as four bytes.
QByteArray Utf16(const QString &AText)
{
    return QByteArray(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
}

TEST_F(ApplicationOptionsTest, DefaultRecordAtItsOffsets)
{
    // The offsets below are absolute, so inserting or resizing a field shifts everything after it
    // and breaks the reading of saved files.
    const QByteArray b = Defaults().ToBytes();
    ASSERT_EQ(b.size(), 6992);
    struct Field { int offset; QByteArray bytes; };
    // Blocks follow from their strides. The 14 element names take 33 bytes each, a length byte and
    // 32 of text: 2753 + 14 * 33 = 3215. The four colour groups start at 3216 with 60 bytes each,
    // 14 colours and then four flags, and so end at 3456. Numbers and colours are stored low byte
    // first, so ffffe0ff reads as 0xFFE0FFFF.
    const Field fields[] = {
        {0, QByteArray::fromHex("01")},                         // keep last window position
        {4, QByteArray::fromHex("00000000" "ffffffff" "ffffffff" "00000000" "00000000" "01000000" "01")},
        {32, QByteArray::fromHex("01000000" "ffffffff" "ffffffff")},
        {45, QByteArray::fromHex("000000" "0100010001000000")}, // ... no print offset
        {56, QByteArray::fromHex("0000803f" "0000803f" "00000000" "01")},
        {70, QByteArray(2, '\0')},                              // no default template
        {672, QByteArray::fromHex("00")},                       // square brace
        {674, Utf16(QStringLiteral("女高\r\n女低\r\n男高\r\n男低\r\n")) + QByteArray(2, '\0')},
        {2740, QByteArray::fromHex("ffffffff" "000000ff" "00000000" "01")},
        {2753, QByteArray::fromHex("04" "b1b3beb0")},           // 背景 in GB18030
        {2753 + 5 * 33, QByteArray::fromHex("09")},             // 标题-其他: 9 bytes
        {3216, QByteArray::fromHex("ffffe0ff" "b52020ff")},     // group 0: 背景, 标题
        {3216 + 56, QByteArray::fromHex("01010101")},
        {3216 + 3 * 60, QByteArray::fromHex("ffffffff")},
        {3456, QByteArray::fromHex("00")},
        {4060, QByteArray::fromHex("09" "01" "0000" "0000803f" "00000000" "ffffff00")},
        {4076, QByteArray::fromHex("00")},
        {4078, Utf16("Kelvora") + QByteArray(2, '\0')},
        {4680, QByteArray::fromHex("80808030" "01")},
        {4686, Utf16(QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页")) + QByteArray(2, '\0')},
        {5288, QByteArray::fromHex("00")},
        {5892, QByteArray::fromHex("02")},
        {5896, QByteArray(31, '\0')},
        {5928, QByteArray::fromHex("02000000" "00")},           // IME mode, no userdoc folder
        {6936, QByteArray::fromHex("00000000" "00000000")},     // all voices piano
        {6936 + 40, QByteArray::fromHex("01010101" "ffffffff" "0101010000" "7f6464")},
    };
    // Hex strings are compared so that a failure shows readable bytes next to the offset.
    for (const Field &f : fields)
        EXPECT_EQ(b.mid(f.offset, f.bytes.size()).toHex(), f.bytes.toHex()) << "offset " << f.offset;
    // This path depends on the installation, so it is checked apart from the fixed table.
    const QString image = plat::shell::InstalledDataFolder() + "image/BG01.png";
    EXPECT_EQ(b.mid(3458, 2 * image.size() + 2), Utf16(image) + QByteArray(2, '\0'));
}

// The shipped pictures come from the installed data folder, the document folders from the
// user's program folder.
TEST_F(ApplicationOptionsTest, DefaultsFollowTheProgramAndInstalledDataFolders)
{
    TrecVyx4ApplicationOptions o = Defaults();
    EXPECT_EQ(o.Page.BkImage.GetBkGndImageFile(), plat::shell::InstalledDataFolder() + "image/BG01.png");
    EXPECT_EQ(o.Page.SignMarker.GetImageFile(), plat::shell::InstalledDataFolder() + QStringLiteral("image/落款1.png"));
    EXPECT_NE(plat::shell::InstalledDataFolder(), ProgramFolder());
    EXPECT_TRUE(o.FileLocationInfo.Path_Vyxabc.isEmpty());

    // The folder must exist before Defaults is called again, because the paths are chosen at the
    // moment the defaults are set.
    ASSERT_TRUE(QDir().mkpath(ProgramFolder() + "userdoc"));
    o = Defaults();
    for (const QString *p : {&o.FileLocationInfo.Path_Vyxabc, &o.FileLocationInfo.Path_Pdf,
                             &o.FileLocationInfo.Path_Image, &o.FileLocationInfo.Path_Midi})
        EXPECT_EQ(*p, ProgramFolder() + "userdoc/");
    // The folder is stored as a short string at its place.
    const QByteArray b = o.ToBytes();
    const QByteArray path = (ProgramFolder() + "userdoc/").toUtf8(); // ASCII temp path
    // The length byte is read as unsigned, since a path longer than 127 bytes would otherwise
    // appear negative where char is signed.
    EXPECT_EQ(uint8_t(b[5932]), path.size());
    EXPECT_EQ(b.mid(5933, path.size()), path);
    // Each folder slot takes 251 bytes, one for the length and 250 for text. The fourth slot
    // starts at 5932 + 3 * 251 = 6685, so its text starts at 6686.
    EXPECT_EQ(b.mid(5932 + 3 * 251 + 1, path.size()), path);
}

TEST_F(ApplicationOptionsTest, ScreenWidthChoosesTheStartZoom)
{
    struct Case { int px; float dpi; TVyx4ViewScaleLevel level; };
    // The width in millimetres is px / dpi * 25.4, measured in pages of 210 mm: 1024 pixels at 96
    // dpi give 271 mm, or 1.3 pages, and stay at 100 %. The pair 1587 and 1588 pins the step at
    // two pages, 420 mm. A dpi of 0 gives no width and must also answer 100 %.
    const Case cases[] = {
        {1920, 96, vslPercent150}, // 508 mm, 2.42 pages
        {1024, 96, vslPercent100},
        {2560, 96, vslPercent200}, // 677 mm, 3.2 pages
        {1587, 96, vslPercent100}, // 419.9 mm, just under 2 pages
        {1588, 96, vslPercent150}, // 420.2 mm, just over
        {1920, 0, vslPercent100},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrecVyx4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup(c.px, c.dpi), c.level) << c.px;
}

TEST_F(ApplicationOptionsTest, StartZoomComesFromTheScreenTheGuiNames)
{
    // No screen named: the record asks no windowing system and starts at 100 %.
    TrecVyx4ApplicationOptions_General g;
    g.SetToDefault();
    EXPECT_EQ(g.ViewScaleLevelWhenStartup, vslPercent100);

    // The screen is set through a static method and outlives g, so SetToDefault picks it up
    // without being handed it.
    TrecVyx4ApplicationOptions_General::SetPrimaryScreen(2560, 96.0f);
    g.SetToDefault();
    EXPECT_EQ(g.ViewScaleLevelWhenStartup, vslPercent200);
    // Zero values mean no screen. This also takes the test's screen away again, so that later
    // tests in the same process start at 100 %.
    TrecVyx4ApplicationOptions_General::SetPrimaryScreen(0, 0.0f);
    g.SetToDefault();
    EXPECT_EQ(g.ViewScaleLevelWhenStartup, vslPercent100);
}

TEST_F(ApplicationOptionsTest, RecordRoundTripsByteForByte)
{
    // The values differ from the defaults and include array ends, such as the last of the 16
    // voices and the last of the 31 hint modes, where an array written or read one element short
    // would show.
    TrecVyx4ApplicationOptions o = Defaults();
    o.General.LastWindowsState.LastStatus_MainForm.Pos = TPoint{-12, 34};
    o.General.LastWindowsState.LastStatus_MainForm.Size = {1000, 700};
    o.General.ViewScaleLevelWhenStartup = vslPercent500;
    o.General.KeyDefine.bNoteKeysHaveFourOctave = true;
    o.General.ScaleForTempo = 0.85f;
    o.General.DefaultTemplate = CharArray1_FromString(QStringLiteral("合唱"));
    o.System.DefaultBraceStyle = absHuaKuoHao3_Hide;
    o.System.Voices[15] = 40;
    o.Page.WaterMark.Color = 0x00123456; // the watermark's alpha is the user's
    o.Page.Color.HighlightedMode_SetGroupIndex(3);
    o.Page.Color.HighlightedMode_SetColor(setLyric, 0xFF345678);
    o.Page.Color.HighlightedMode_SetName(setLyric, QStringLiteral("歌词二"));
    o.Page.BkImage.BkGndImageDrawPos = bbdtTitle;
    o.Page.BkImage.Transparency = 0.25f;
    o.Page.SignMarker.DrawPos = ssdpLefBottom;
    o.Page.HeadAndFoot.SetText("{FileName}");
    o.OperationHintShowModeArray[30] = ohosmNever;
    o.ImeModeWhenStartup.Value = 6;
    o.FileLocationInfo.Path_Midi = QStringLiteral("/家/midi/");
    o.DefaultMakeBufferOptions.PartIndexOfSolo = 3;

    const QByteArray bytes = o.ToBytes();
    // Starts without SetToDefault, so what is checked below has to come out of the bytes.
    TrecVyx4ApplicationOptions back;
    ASSERT_TRUE(back.FromBytes(bytes));
    // Equal bytes alone would not reveal a field that both ToBytes and FromBytes leave out, which
    // is why single fields are compared afterwards.
    EXPECT_EQ(back.ToBytes(), bytes);
    EXPECT_EQ(back.General.LastWindowsState.LastStatus_MainForm.Pos, (TPoint{-12, 34}));
    EXPECT_EQ(back.Page.Color.HighlightedMode_GetName(setLyric), QStringLiteral("歌词二"));
    EXPECT_EQ(back.Page.Color.HighlightedMode_GetColor(setLyric), 0xFF345678u);
    EXPECT_EQ(back.Page.WaterMark.Color, 0x00123456u);
    EXPECT_EQ(back.FileLocationInfo.Path_Midi, QStringLiteral("/家/midi/"));
    EXPECT_EQ(back.OperationHintShowModeArray[30], ohosmNever);
    EXPECT_EQ(back.DefaultMakeBufferOptions.PartIndexOfSolo, 3);
}

TEST_F(ApplicationOptionsTest, FileOfTheRightSizeOnly)
{
    EXPECT_FALSE(TrecVyx4ApplicationOptions::ApplicationOptionsFileExists());
    TrecVyx4ApplicationOptions o = Defaults();
    // Marks the saved record with a value that the defaults do not have, so the load below shows
    // that the file was really read.
    o.General.bAutoInsertBarline = true;
    ASSERT_TRUE(o.SaveToFile());
    EXPECT_TRUE(TrecVyx4ApplicationOptions::ApplicationOptionsFileExists());
    EXPECT_EQ(QFileInfo(TrecVyx4ApplicationOptions::FileName()).size(), 6992);

    ApplicationOptions().LoadFromFile();
    EXPECT_TRUE(ApplicationOptions().General.bAutoInsertBarline);

    const QByteArray good = o.ToBytes();
    // One byte short, one byte long and empty: the size has to match exactly, and a longer file is
    // not cut down to the record.
    for (const QByteArray &bad : {good.left(6991), good + QByteArray(1, '\0'), QByteArray()}) {
        WriteFile(TrecVyx4ApplicationOptions::FileName(), bad);
        // Sets the global record off its defaults before the load; without this the comparison
        // would also pass if LoadFromFile did nothing.
        ApplicationOptions().General.bAutoInsertBarline = true;
        ApplicationOptions().LoadFromFile();
        EXPECT_EQ(ApplicationOptions().ToBytes(), Defaults().ToBytes()) << bad.size();
    }
}

// One field out of its range, the rest sound: the record is damaged as a whole, as a file
// of the wrong size is, and the record read into stays as it was.
TEST_F(ApplicationOptionsTest, AFieldOutOfItsRangeDamagesTheWholeRecord)
{
    const QByteArray good = Defaults().ToBytes();
    // Copies the bit pattern of the float, so the value can be written with the same four-byte
    // helper as the integers.
    const auto f32 = [](float AValue) {
        uint32_t u;
        std::memcpy(&u, &AValue, 4);
        return u;
    };
    struct Case
    {
        const char *What;
        std::function<void(QByteArray &)> Damage;
    };
    // The returned functions capture by value because they run after the parameters of this lambda
    // are gone.
    const auto byteAt = [](int AOffset, int AValue) {
        return [=](QByteArray &b) { b[AOffset] = char(AValue); };
    };
    const auto u32At = [](int AOffset, uint32_t AValue) {
        return [=](QByteArray &b) { PutU32(b, AOffset, AValue); };
    };
    // Writes the terminator as well, so that a case fails for the characters in the text and not
    // for a missing end. Replacing exactly as many bytes as are inserted keeps the record at its
    // full size.
    const auto textAt = [](int AOffset, const QString &AText) {
        return [=](QByteArray &b) {
            const QByteArray t = Utf16(AText) + QByteArray(2, '\0');
            b.replace(AOffset, t.size(), t);
        };
    };
    // Offsets into arrays are written as sums: 3216 + 60 + 57 is the second flag of colour group
    // 1, 2676 + 12 is Voices[3], and 6936 starts the play options. The values sit just past a
    // limit, such as vslPercent500 + 1 or a folder length of 251 in a slot with 250 bytes of text,
    // or far outside it. NaN has its own cases because it compares false with both ends of a
    // range.
    const Case cases[] = {
        {"Boolean 2", byteAt(0, 2)},
        {"Boolean 0xFF (square brackets always occupy)", byteAt(52, 0xFF)},
        {"coloured-mode subdivision flag 3", byteAt(3216 + 60 + 57, 3)},
        {"window far off every screen", u32At(8, 0x7FFFFFFF)},
        {"negative window width", u32At(16, uint32_t(-5))},
        {"floating tool window far off", u32At(40, uint32_t(-1000000))},
        {"zoom level past the last", byteAt(44, vslPercent500 + 1)},
        {"tempo mark scale infinite", u32At(60, 0x7F800000)},
        {"key and meter scale NaN", u32At(56, 0x7FC00000)},
        {"tempo mark scale 300 %", u32At(60, f32(3.0f))},
        {"key and meter scale 20 %", u32At(56, f32(0.2f))},
        {"title gap 11 mm", u32At(64, f32(11.0f))},
        {"title gap negative", u32At(64, f32(-0.5f))},
        {"template name without its terminator", [](QByteArray &b) {
             // Fills the 301 code units of the field, bytes 70 to 671, with the letter a, so no
             // zero unit is left to end the text.
             for (int i = 0; i < 301; ++i)
                 b[70 + 2 * i] = 'a', b[70 + 2 * i + 1] = 0;
         }},
        {"template name with a control character", textAt(70, QStringLiteral("合\x01唱"))},
        {"part names with half a surrogate pair", textAt(674, QString(QChar(0xD800)) + QStringLiteral("女高"))},
        {"watermark text a non-character", textAt(4078, QString(QChar(0xFFFF)))},
        {"brace style 0xFF", byteAt(672, 0xFF)},
        {"voice program 200", u32At(2676 + 12, 200)},
        {"page background transparent", u32At(2740, 0x00FFFFFF)},
        {"notes half transparent", u32At(2744, 0x80000000)},
        {"coloured-mode melody transparent", u32At(3216 + 4 * setMelody, 0x003F65D9)},
        {"colour group 9", u32At(2748, 9)},
        {"element name of 40 bytes", byteAt(2753, 40)},
        {"element name not GB18030", [](QByteArray &b) { b[2753] = 2, b[2754] = char(0xFF), b[2755] = char(0xFF); }},
        {"background picture position 11", byteAt(4060, 11)},
        {"background transparency 1.5", u32At(4064, f32(1.5f))},
        {"background transparency NaN", u32At(4064, 0x7FC00000)},
        {"transparent colour with a system-colour byte", u32At(4072, 0xFF00FFFF)},
        {"signature position 9", byteAt(5892, 9)},
        {"hint show mode 3", byteAt(5896 + 4, 3)},
        {"input method 7", u32At(5928, 7)},
        {"input method -1", u32At(5928, uint32_t(-1))},
        {"folder of 251 bytes", byteAt(5932, 251)},
        {"folder not GB18030", [](QByteArray &b) { b[6183] = 2, b[6184] = char(0xFF), b[6185] = char(0xFF); }},
        {"play options: metronome flag 5", byteAt(6936 + 41, 5)},
        {"play options: melody velocity 200", byteAt(6936 + 54, 200)},
        {"play options: solo part 9", u32At(6936 + 44, 9)},
        {"play options: first voice 300", u32At(6936 + 4, 300)},
        {"play options: accompaniment voice -1", u32At(6936, uint32_t(-1))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        QByteArray b = good;
        c.Damage(b);
        // Guards the table itself: a case that writes the value already stored would damage
        // nothing and test nothing.
        ASSERT_NE(b, good);
        TrecVyx4ApplicationOptions r = Defaults();
        // Makes r differ from the defaults, so an unchanged record can be told from one that was
        // reset.
        r.General.bAutoInsertBarline = true;
        const QByteArray before = r.ToBytes();
        // FromBytes has to check the whole record before it changes a field; storing while reading
        // would leave r half overwritten when a late field is refused.
        EXPECT_FALSE(r.FromBytes(b));
        EXPECT_EQ(r.ToBytes(), before);

        WriteFile(TrecVyx4ApplicationOptions::FileName(), b);
        ApplicationOptions().General.bAutoInsertBarline = true;
        // Loading goes further than FromBytes: on damage it answers lrDamaged and puts the global
        // record back to the defaults instead of keeping its old values.
        EXPECT_EQ(ApplicationOptions().LoadFromFile(), TrecVyx4ApplicationOptions::lrDamaged);
        EXPECT_EQ(ApplicationOptions().ToBytes(), good);
    }
}

// A file of the right size filled with random bytes is no options file.
TEST_F(ApplicationOptionsTest, RandomBytesOfTheRightSizeAreDamaged)
{
    // The seeds are fixed, so a failure can be repeated from the number in the message. The buffer
    // has the right length, so only the field checks can refuse it.
    for (quint32 seed = 1; seed <= 200; ++seed) {
        QRandomGenerator random(seed);
        QByteArray b(TrecVyx4ApplicationOptions::RecordSize, '\0');
        for (char &c : b)
            c = char(random.bounded(256));
        TrecVyx4ApplicationOptions r;
        EXPECT_FALSE(r.FromBytes(b)) << "seed " << seed;
    }
}

// What the program writes is read back whatever the padding between the fields holds
// (another build or the original program leaves memory there), and values at the ends of
// their ranges are values.
TEST_F(ApplicationOptionsTest, PaddingAndValuesAtTheirLimitsAreRead)
{
    // These are the accepted neighbours of values refused above: a tempo scale of 0.5 against 3.0,
    // a title gap of 10 mm against 11 mm. Voices[0] takes -1 although the play options refuse it
    // for the accompaniment voice, and a watermark may be fully transparent although the page
    // background may not. Tabs and line ends are allowed in the part names.
    TrecVyx4ApplicationOptions o = Defaults();
    o.General.ScaleForTempo = 0.5f;
    o.General.ScaleForKeyAndMeter = 1.2f;
    o.General.GapForTitleBlock = 10.0f;
    o.General.LastWindowsState.LastStatus_MainForm.Pos = TPoint{-32000, -32000};
    o.General.LastWindowsState.LastStatus_MainForm.Size = {32767, 0};
    o.Page.BkImage.Transparency = 0.0f;
    o.Page.WaterMark.Color = 0x00000000;
    o.ImeModeWhenStartup.Value = 0;
    o.System.Voices[0] = -1;
    o.System.PartNameList = CharArray2_FromString(QStringLiteral("女高\r\n\t女低\n"));
    QByteArray b = o.ToBytes();
    // The positions follow from alignment and must move with the layout, for example 4062 and 4063
    // between a flag and the float at 4064. The fill 0xA5 would be refused in a Boolean, so a
    // wrong position tends to show.
    for (const int pad : {1, 2, 3, 27, 29, 30, 31, 69, 673, 3215, 3457, 4062, 4063, 4069, 4070, 4071, 4077, 4685,
                          5289, 5893, 5894, 5895, 5927})
        b[pad] = char(0xA5);
    TrecVyx4ApplicationOptions r;
    ASSERT_TRUE(r.FromBytes(b));
    // Compared with o and not with b: the filler bytes must not be carried into a newly written
    // record.
    EXPECT_EQ(r.ToBytes(), o.ToBytes());
}

TEST_F(ApplicationOptionsTest, TextsAfterTheirTerminatorAreDropped)
{
    QByteArray b = Defaults().ToBytes();
    const QByteArray text = Utf16("ab") + QByteArray(2, '\0') + Utf16("junk");
    b.replace(4078, text.size(), text);
    TrecVyx4ApplicationOptions r;
    ASSERT_TRUE(r.FromBytes(b));
    EXPECT_EQ(r.Page.WaterMark.GetText(), "ab");
    // The 12 bytes are four of text, two of terminator and six where the first three letters of
    // the junk stood. Zeros there show that old text is not written out again.
    EXPECT_EQ(r.ToBytes().mid(4078, 12), Utf16("ab") + QByteArray(8, '\0'));
}

TEST_F(ApplicationOptionsTest, CheckErrorRestoresInvisibleColours)
{
    TrecVyx4ApplicationOptions o = Defaults();
    EXPECT_TRUE(o.CheckError(true));
    o.General.bShowHint = false;
    // White on the default white background makes the notes invisible. The hint flag is changed as
    // well, to show how far the repair reaches.
    o.Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFFFFFFFF);
    // With false the check only reports; the flag on the next line is still the changed one. With
    // true it also answers false for the error found, but restores the options, the unrelated flag
    // included, so a second call answers true.
    EXPECT_FALSE(o.CheckError(false));
    EXPECT_FALSE(o.General.bShowHint);
    EXPECT_FALSE(o.CheckError(true));
    EXPECT_TRUE(o.General.bShowHint);
    EXPECT_EQ(o.Page.Color.NonHighlightedMode_GetColor_ForeGnd(), 0xFF000000u);
    EXPECT_TRUE(o.CheckError(true));
    EXPECT_EQ(ApplicationOptions_CheckErrorMessage(), QStringLiteral("读取程序选项出现错误，已经将程序选项恢复为缺省值."));
}

TEST_F(ApplicationOptionsTest, ColoursInBothDisplayModes)
{
    TrecVyx4ApplicationOptions o = Defaults();
    auto &c = o.Page.Color;
    c.NonHighlightedMode_SetColor_BackGnd(0xFFFFFFF0);
    c.NonHighlightedMode_SetColor_ForeGnd(0xFF000010);

    // The colour getters read this shared view state at each call, so the same record gives
    // different answers before and after it is switched.
    ViewStatus().bHighlightedMode = false;
    EXPECT_EQ(c.GetColor_BackGnd(), 0xFFFFFFF0u);
    EXPECT_EQ(c.GetColor_ForeGnd(), 0xFF000010u);
    EXPECT_EQ(c.GetColor_PageNumber(), 0xFF000010u);
    EXPECT_EQ(c.GetColor_TitleBlock_Title(), 0xFF000010u);
    EXPECT_EQ(c.GetColor_TitleBlock_Other(), 0xFF000010u);
    EXPECT_EQ(c.GetColor_WaterMark(), 0x30808080u);
    EXPECT_EQ(o.Page.GetColor_WaterMark(), o.Page.WaterMark.Color);
    // The expected value lies a tenth of the way from background to foreground: 255 goes to 229.5,
    // stored as 230 (E6), and the blue byte goes from 240 towards 16 to 217.6, stored as 218 (DA).
    EXPECT_EQ(c.GetColor_WaterMark_ForWaterMark(), 0xFFE6E6DAu); // a quarter from background to foreground

    ViewStatus().bHighlightedMode = true;
    c.HighlightedMode_SetGroupIndex(1);
    EXPECT_EQ(c.GetColor_BackGnd(), 0xFFDCEBDCu);
    EXPECT_EQ(c.GetColor_ForeGnd(), 0xFF207520u);
    EXPECT_EQ(c.GetColor_TitleBlock_Title(), 0xFF207520u);
    EXPECT_EQ(c.GetColor_TitleBlock_Other(), 0xFF796D06u);
    c.HighlightedMode_SetXiFen_TitleBlock(false);
    EXPECT_EQ(c.GetColor_TitleBlock_Other(), 0xFF207520u);
    // In coloured mode the watermark keeps its own alpha, 0x30, and takes red, green and blue from
    // the group's foreground 0xFF207520.
    EXPECT_EQ(c.GetColor_WaterMark(), 0x30207520u);
    EXPECT_EQ(o.Page.GetColor_WaterMark(), 0x30207520u);
    EXPECT_EQ(c.HighlightedMode_GetColor_Text(), 0xFF796D06u);
    EXPECT_EQ(c.HighlightedMode_GetColor_Barline(), 0xFF7DAF7Du);
    EXPECT_EQ(c.HighlightedMode_GetColor_SinglePart_AccompMelody(), 0xFF6B8E23u);
    EXPECT_EQ(c.HighlightedMode_GetColor_SinglePart_FingerSymbol(), 0xFF796D06u);
    // Switching this subdivision off sends the accompaniment melody to the foreground colour,
    // while the other symbols stay with the text colour 0xFF796D06.
    c.HighlightedMode_SetXiFen_Melody(false);
    EXPECT_EQ(c.HighlightedMode_GetColor_SinglePart_AccompMelody(), 0xFF207520u);
    EXPECT_EQ(c.HighlightedMode_GetColor_SinglePart_OftenSymbol(), 0xFF207520u);
    EXPECT_EQ(c.HighlightedMode_GetColor_SinglePart_OtherSymbol(), 0xFF796D06u);
}

TEST_F(ApplicationOptionsTest, ColourGroupsLyricVersesAndParts)
{
    TrecVyx4ApplicationOptions_Page_Color c;
    c.SetToDefault();
    EXPECT_EQ(c.HighlightedMode_GetGourpIndex(), 0);
    EXPECT_EQ(c.HighlightedMode_GetColor_Lyric(4), 0xFF657621u); // 4 mod 3 = 1: second verse colour
    EXPECT_EQ(c.HighlightedMode_GetColor_Lyric(3), 0xFF008080u);
    EXPECT_EQ(c.HighlightedMode_GetColor_Lyric(-1), 0xFF875E25u);
    EXPECT_EQ(c.HighlightedMode_GetColor_MultiPart(2, 3), 0xFF008080u);
    EXPECT_EQ(c.HighlightedMode_GetColor_MultiPart(4, 3), 0xFF875E25u);
    EXPECT_EQ(c.HighlightedMode_GetColor_MultiPart(3, 6), 0xFF657621u);
    // With the subdivision off, verse 4 takes the colour that verse 3, index 0 after the modulo,
    // had before.
    c.HighlightedMode_SetXiFen_Lyric(false);
    c.HighlightedMode_SetXiFen_Part(false);
    EXPECT_EQ(c.HighlightedMode_GetColor_Lyric(4), 0xFF008080u);
    EXPECT_EQ(c.HighlightedMode_GetColor_MultiPart(4, 3), 0xFF3F65D9u);

    // The setter accepts 0 to 3 and leaves the old index in place for anything else, here 0.
    c.HighlightedMode_SetGroupIndex(4); // ignored
    EXPECT_EQ(c.HighlightedMode_GetGourpIndex(), 0);
    c.HighlightedMode_SetGroupIndex(3);
    EXPECT_EQ(c.HighlightedMode_GetColor(setMelody), 0xFFFF0000u);
    EXPECT_TRUE(c.HighlightedMode_GetXiFen_Lyric()); // each group keeps its own flags
    EXPECT_EQ(c.HighlightedMode_GetName(setSinglePart_Lyric_XiFen_3), QStringLiteral("第3段歌词"));
    // A stored group index outside 0 to 3 answers transparent black.
    c.HighlightedMode_ColorGroupIndex = 9;
    EXPECT_EQ(c.HighlightedMode_GetColor(setMelody), 0u);
    c.HighlightedMode_SetColor(setMelody, 1); // ignored, no group to write to
    EXPECT_EQ(c.HighlightedMode_GetColor(setMelody), 0u);
}

TEST_F(ApplicationOptionsTest, HeaderAndFooterPlaceholders)
{
    struct Case { const char16_t *init; int total, page; const char16_t *file, *song, *want; };
    // Pages count from 0 and are shown from 1, so page 0 with {PageNumber+2} gives 0 + 1 + 2 = 3,
    // and page 3 with {PageNumber+-1} gives 3. Plain placeholders ignore case, but the form with
    // an offset does not. Unknown names, offsets that are no number and a brace without its end
    // stay in the text as typed.
    const Case cases[] = {
        {u"p{pagenumber}/{TotalPages}", 3, 0, u"", u"", u"p1/3"},
        {u"{PageNumber+2}", 5, 0, u"", u"", u"3"},
        {u"{PageNumber+-1}", 5, 3, u"", u"", u"3"},
        {u"{pagenumber+2}", 5, 0, u"", u"", u"{pagenumber+2}"},
        {u"{PageNumber+x}", 5, 0, u"", u"", u"{PageNumber+x}"},
        {u"{Unknown}x", 1, 0, u"", u"", u"{Unknown}x"},
        {u"a{b", 1, 0, u"", u"", u"a{b"},
        {u"{FILENAME}-{SongName}", 1, 0, u"a.vyxabc", u"歌", u"a.vyxabc-歌"},
        {u"《{SongName}》 总{TotalPages}页，第{PageNumber}页", 5, 1, u"", u"Song", u"《Song》 总5页，第2页"},
        // A song without a name leaves no placeholder behind.
        {u"《{SongName}》 第{PageNumber}页", 5, 1, u"", u"", u"《》 第2页"},
        {u"", 5, 1, u"", u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrecVyx4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(
                      QString::fromUtf16(c.init), c.total, c.page, QString::fromUtf16(c.file), QString::fromUtf16(c.song)),
                  QString::fromUtf16(c.want))
            << QString::fromUtf16(c.init).toStdString();
}

TEST_F(ApplicationOptionsTest, PartNamesAndTheirWidestWidth)
{
    const IGPFontFamily family = kvtest::DejaVuSansPrivate();
    ASSERT_TRUE(family);
    const IGPFont font = TQvGDIPlusFont::CreateFont(family, 10.0f, FontStyleRegular, UnitMillimeter);
    // Measuring needs a current drawing target even though nothing is drawn; RestoreDestGraphics
    // at the end of the test undoes this.
    SetDestGraphics_Setup(GpGraphics::measuringOnly());

    TrecVyx4ApplicationOptions o = Defaults();
    // Mixes CR LF, a lone CR and a lone LF as line ends. Lines that are empty or hold only blanks
    // give no name, but the blanks around a real name are kept in the list.
    o.System.PartNameList = CharArray2_FromString(QStringLiteral("  b  \r\n\r\n   \rAg\nbbb\r\n"));
    // The old entry and the width of -1 show that GetPartNameInfo replaces both outputs rather
    // than adding to them, also when there are no names at all.
    QStringList names{"old"};
    float width = -1;
    o.GetPartNameInfo(names, width, font);
    EXPECT_EQ(names, (QStringList{"  b  ", "Ag", "bbb"}));
    // "bbb" is the widest: three advances of 1300 units in 2048 per em, blanks not counted.
    EXPECT_NEAR(width, 3 * 1300.0f / 2048.0f * 10.0f, 1e-3);

    o.System.PartNameList = CharArray2_FromString(QStringLiteral("\r\n  \r\n"));
    o.GetPartNameInfo(names, width, font);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(width, 0.0f);

    o.SetToDefault(true);
    o.GetPartNameInfo(names, width, font);
    EXPECT_EQ(names, (QStringList{QStringLiteral("女高"), QStringLiteral("女低"), QStringLiteral("男高"), QStringLiteral("男低")}));

    // Without a font: the music font's part-name font.
    o.System.PartNameList = CharArray2_FromString(QStringLiteral("b\r\n bbb \r\n"));
    o.GetPartNameInfo(names, width);
    const IGPFont partNameFont = MusicFont_GetFont(fuPartName);
    ASSERT_TRUE(partNameFont);
    EXPECT_GT(width, 0.0f);
    // The blanks in " bbb " are left out of the width, so it has to equal that of the bare text in
    // the same font and on the same target.
    EXPECT_FLOAT_EQ(width, TQvGDIPlusText::GetStringWidth(GetDestGraphics(), "bbb", partNameFont));
    RestoreDestGraphics();
}

// Adds a small picture file and a page that uses it. The four pixels have different colours, so a
// shifted or mirrored picture is noticed, and PNG stores them without loss, so exact comparison
// works. The temporary folder lives as long as the fixture, which keeps the file available to the
// whole test.
class BackgroundImageTest : public ApplicationOptionsTest
{
protected:
    void SetUp() override
    {
        ApplicationOptionsTest::SetUp();
        // 2 x 2: red, white / green, blue
        QImage img(2, 2, QImage::Format_ARGB32);
        img.setPixel(0, 0, 0xFFFF0000);
        img.setPixel(1, 0, 0xFFFFFFFF);
        img.setPixel(0, 1, 0xFF00FF00);
        img.setPixel(1, 1, 0xFF0000FF);
        file = dir.path() + "/bg.png";
        ASSERT_TRUE(img.save(file));
        page = Defaults().Page;
        page.BkImage.bEnableBkGndImage = true;
        page.BkImage.SetBkGndImageFile(file);
    }
    // The bitmap starts empty for each call, so a null result means that no background was made,
    // not that an earlier one was kept.
    IGPBitmap Make(int w, int h)
    {
        IGPBitmap b;
        Page_CreateBkGndImageBitmap(w, h, page, b);
        return b;
    }
    QTemporaryDir dir;
    QString file;
    TrecVyx4ApplicationOptions_Page page;
};

TEST_F(BackgroundImageTest, PlacedByItsPosition)
{
    struct Case { TPageBkGndBmpDrawPos pos; int x, y; };
    // A 2 x 2 picture on a 5 x 5 page leaves 3 pixels free: left and top start at 0, right and
    // bottom at 3, and the middle at 3 / 2 = 1 in whole numbers.
    const Case cases[] = {
        {bbdtLefTop, 0, 0},    {bbdtLefBottom, 0, 3},   {bbdtRightTop, 3, 0},     {bbdtRightBottom, 3, 3},
        {bbdtLeftMiddle, 0, 1}, {bbdtRightMiddle, 3, 1}, {bbdtTopMiddle, 1, 0},   {bbdtBottomMiddle, 1, 3},
        {bbdtCenter, 1, 1},
    };
    for (const Case &c : cases) {
        page.BkImage.BkGndImageDrawPos = c.pos;
        const IGPBitmap b = Make(5, 5);
        ASSERT_TRUE(b) << c.pos;
        EXPECT_EQ(b->getPixelFormat(), PixelFormat32bppARGB);
        // Checking the first and the last pixel of the picture's diagonal fixes both its place and
        // its unscaled size.
        EXPECT_EQ(b->getPixel(c.x, c.y), 0xFFFF0000u) << c.pos;
        EXPECT_EQ(b->getPixel(c.x + 1, c.y + 1), 0xFF0000FFu) << c.pos;
        // Outside the picture the background stays transparent.
        const int ox = c.x == 0 ? 4 : 0;
        EXPECT_EQ(b->getPixel(ox, c.y) >> 24, 0u) << c.pos;
    }
}

TEST_F(BackgroundImageTest, TiledAndStretched)
{
    page.BkImage.BkGndImageDrawPos = bbdtTitle;
    // The page is not a multiple of the picture's size, so the last column and the last row hold
    // cut-off tiles: x = 4 shows column 0 of the picture again.
    IGPBitmap b = Make(5, 3);
    ASSERT_TRUE(b);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            static const uint32_t colours[2][2] = {{0xFFFF0000, 0xFFFFFFFF}, {0xFF00FF00, 0xFF0000FF}};
            EXPECT_EQ(b->getPixel(x, y), colours[y % 2][x % 2]) << x << "," << y;
        }

    page.BkImage.BkGndImageDrawPos = bbdtStretch;
    // Enlarging blends neighbouring pixels, so only corners are compared, and for the lower left
    // one only that it is opaque.
    b = Make(8, 8);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel(7, 7), 0xFF0000FFu);
    EXPECT_EQ(b->getPixel(7, 0), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel(0, 7) >> 24, 0xFFu);
}

TEST_F(BackgroundImageTest, TransparencyAndTransparentColour)
{
    page.BkImage.BkGndImageDrawPos = bbdtLefTop;
    page.BkImage.bUseTransparency = true;
    page.BkImage.Transparency = 0.5f;
    page.BkImage.bUseTransparentColor = true;
    // The top byte is zero, yet the opaque white pixel matches: the comparison goes by red, green
    // and blue.
    page.BkImage.TransparentColor = 0x00FFFFFF;
    IGPBitmap b = Make(2, 2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getPixel(0, 0) >> 24, 128u); // 127.5 rounds to even
    EXPECT_EQ(b->getPixel(1, 0) >> 24, 0u);   // white is the transparent colour
    page.BkImage.bUseTransparency = false;    // the transparency value is then ignored
    page.BkImage.bUseTransparentColor = false;
    b = Make(2, 2);
    EXPECT_EQ(b->getPixel(1, 0), 0xFFFFFFFFu);
}

TEST_F(BackgroundImageTest, NoBackgroundWhenItCannotOrMustNotBeMade)
{
    // Proves that the page as set up does give a bitmap, so the refusals below come from the one
    // condition changed in each step.
    EXPECT_TRUE(Make(4, 4));
    EXPECT_FALSE(Make(0, 4));
    EXPECT_FALSE(Make(4, -1));
    ViewStatus().bHighlightedMode = true;
    EXPECT_FALSE(Make(4, 4));
    // Each condition is put back before the next is tried; otherwise coloured mode alone would
    // explain the later refusals.
    ViewStatus().bHighlightedMode = false;
    page.BkImage.bEnableBkGndImage = false;
    EXPECT_FALSE(Make(4, 4));
    page.BkImage.bEnableBkGndImage = true;
    page.BkImage.SetBkGndImageFile(dir.path() + "/missing.png");
    EXPECT_FALSE(Make(4, 4));
    // Unlike the missing file this one exists and opens, so the refusal has to come from decoding
    // its content.
    WriteFile(dir.path() + "/broken.png", "not a picture");
    page.BkImage.SetBkGndImageFile(dir.path() + "/broken.png");
    EXPECT_FALSE(Make(4, 4));
}

} // namespace
