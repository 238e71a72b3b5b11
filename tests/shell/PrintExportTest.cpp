// The print, export and part-extraction commands on a real window: the files they write
// read back (pdfinfo for PDF files, Qt for pictures, a small reader for MIDI files).
#include "MainWindowFixture.h"

#include "core/OperationHint.Data.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"
#include "gui/KvDialogSeam.h"
#include "dialogs/frmOperationHint.h"
#include "platform/print/PdfPrintTarget.h"
#include "platform/shell/Shell.h"
#include "shell/frmVyx4Main.Actions.h"
#include "support/shell/DialogScript.h"
#include "playback/MyUtils.Melody.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.PrintExport.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "support/shell/DialogScript.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "tools/edits/frmExtractParts.h"
#include "tools/options/frmVyx4SetupPaper.h"
#include "tools/export/frmSelectFormatAndResForExportImage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <zip.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using namespace kvtest;

// A document with title items and a voice.
QString PrintExportDoc(const QString &AVoice, const QStringList &ATitle = {}, const QStringList &AAttachments = {})
{
    // The first line is taken from the program's own empty document, so the header is the one the
    // program writes itself. That document separates its lines with CR LF, while the rest built
    // here uses CR alone.
    const QString header = TVyx4ABCBuffer::CreateEmptyDoc().section(QStringLiteral("\r\n"), 0, 0);
    // The sections stand in a fixed order, each closed by an empty line. Lists left empty by the
    // caller give sections with no entry, so a test passes only what matters to it.
    return header + QStringLiteral("\r\r.Options\r\r\r.Fonts\r\r\r.Title\r") + ATitle.join(u'\r') +
           QStringLiteral("\r\r.Voice\r") + AVoice + QStringLiteral("\r\r.Words\r\r.Attachments\r") +
           AAttachments.join(u'\r') + QStringLiteral("\r\r.Page\r");
}

// APages pages: every paragraph but the last ends with a page break.
QString PrintExportPagesVoice(int APages)
{
    QString voice;
    // Counting from 1 leaves the last paragraph to the return line. For 5 pages the loop adds four
    // paragraphs with a break, and the fifth follows without one; for 1 page the loop does not
    // run.
    for (int i = 1; i < APages; ++i)
        voice += QStringLiteral("1 2 3 4 | 5 6 7 1' | $(True,0.00,1.00,True)\r");
    return voice + QStringLiteral("2 3 4 5 | 6 7 1' 2' |");
}

// What pdfinfo says of a file: its pages and its first page's size in points.
struct PdfInfo
{
    // Stays at -1 when the file or the tool's answer could not be read, so it never equals an
    // expected number of pages.
    int Pages = -1;
    double Width = 0.0;
    double Height = 0.0;
};

PdfInfo ReadPdfInfo(const QString &AFileName)
{
    PdfInfo info;
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {AFileName});
    // False when the tool could not be started or has not ended within 20 seconds. The untouched
    // values then go back, and the caller's comparison fails.
    if (!p.waitForFinished(20000))
        return info;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // The answer is plain text with one "name: value" pair on a line, from which the two values
    // are picked by pattern. A line that is missing leaves its fields as they were.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    if (pages.hasMatch())
        info.Pages = pages.captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    if (size.hasMatch()) {
        info.Width = size.captured(1).toDouble();
        info.Height = size.captured(2).toDouble();
    }
    return info;
}

// With KV_SAVE_SHOTS set to a folder, a copy of the file goes there for a person to look at.
void KeepForALook(const QString &AFileName)
{
    // Nothing happens when the variable is unset or empty. QFile::copy does not overwrite, so a
    // picture of the same name from an earlier run stays until it is removed.
    if (const QByteArray out = qgetenv("KV_SAVE_SHOTS"); !out.isEmpty())
        QFile::copy(AFileName, QString::fromLocal8Bit(out) + u'/' + QFileInfo(AFileName).fileName());
}

bool HavePdfInfo()
{
    // The tests that read a PDF ask this first and skip themselves when the tool is missing, so a
    // machine without it shows skipped tests and not failed ones.
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// A Standard MIDI File as read back: its header and every track's events at their ticks.
struct SmfEvent
{
    // Absolute, counted from the start of the track. The file itself stores only the distance from
    // one event to the next.
    int32_t Tick = 0;
    QByteArray Bytes; // status (or FF and type) and data
};
// The result of ReadSmf. When reading stops early, the fields read so far are still filled in, so
// a test has to check Ok before it relies on the tracks.
struct SmfFile
{
    int Format = -1;
    int Division = 0;
    std::vector<std::vector<SmfEvent>> Tracks;
    bool Ok = false;
};

// Reads up to four bytes with the highest first, as MIDI files store their numbers. The bytes 07
// A1 20 give 0x07A120, which is 500000. The cast to uint8_t matters: a plain char may be signed,
// and A1 would then turn into a negative number and spoil the upper bits. The caller makes sure
// that the bytes exist.
uint32_t SmfBE(const QByteArray &A, qsizetype AAt, int ABytes)
{
    uint32_t v = 0;
    for (int i = 0; i < ABytes; ++i)
        v = (v << 8) | uint8_t(A[AAt + i]);
    return v;
}

SmfFile ReadSmf(const QString &AFileName)
{
    SmfFile smf;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return smf;
    const QByteArray b = f.readAll();
    // The header chunk takes 14 bytes: its name, a length of 6 and three numbers of two bytes
    // each. Anything else is turned away with Ok still false.
    if (b.size() < 14 || !b.startsWith("MThd") || SmfBE(b, 4, 4) != 6)
        return smf;
    smf.Format = int(SmfBE(b, 8, 2));
    const int count = int(SmfBE(b, 10, 2));
    // The ticks of a quarter note, which the tests use to measure the distance between notes.
    smf.Division = int(SmfBE(b, 12, 2));
    qsizetype at = 14;
    for (int t = 0; t < count; ++t) {
        // A track needs its name and its length, eight bytes together, before any of its events
        // can be read.
        if (at + 8 > b.size() || b.mid(at, 4) != "MTrk")
            return smf;
        // The end is worked out from the position of the chunk's name, so it has to be taken
        // before the position moves past the eight bytes.
        const qsizetype end = at + 8 + qsizetype(SmfBE(b, at + 4, 4));
        at += 8;
        std::vector<SmfEvent> events;
        int32_t tick = 0;
        uint8_t running = 0;
        while (at < end) {
            uint32_t delta = 0;
            uint8_t c = 0;
            // The time step is stored seven bits to a byte, and a set top bit means that another
            // byte follows. The bytes 83 60 give 3 * 128 + 96 = 480.
            do {
                c = uint8_t(b[at++]);
                delta = (delta << 7) | (c & 0x7F);
            } while ((c & 0x80) != 0);
            tick += int32_t(delta);
            SmfEvent e;
            e.Tick = tick;
            uint8_t status = uint8_t(b[at]);
            // A meta event is FF, a type, a length and the data. The length is read as one byte,
            // which covers data of up to 127 bytes. All three leading bytes are kept, so the data
            // starts at index 3 of Bytes.
            if (status == 0xFF) {
                const int len = uint8_t(b[at + 2]);
                e.Bytes = b.mid(at, 3 + len);
                at += 3 + len;
            } else {
                // A byte with its top bit set is a new status and is stepped over. Otherwise the
                // status was left out because it equals the one before, and the byte just seen is
                // already data.
                if ((status & 0x80) != 0)
                    ++at;
                else
                    status = running;
                running = status;
                // Program change (C0) and channel pressure (D0) carry one data byte, and the other
                // channel messages carry two.
                const int n = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                // The status is put in front even where the file left it out, so later code can
                // always find it at index 0 and the data after it.
                e.Bytes = QByteArray(1, char(status)) + b.mid(at, n);
                at += n;
            }
            events.push_back(e);
        }
        smf.Tracks.push_back(std::move(events));
    }
    // Set only after every announced track has been read; each early return above leaves it false.
    smf.Ok = true;
    return smf;
}

// The track of channel ACh (its events' channel), empty when there is none.
std::vector<SmfEvent> ChannelTrack(const SmfFile &ASmf, int ACh)
{
    // Track 0 holds the tempo, meter and key and is passed over. The channel is taken from the low
    // four bits of a track's first event, so that event has to be a channel message and not a meta
    // event.
    for (size_t t = 1; t < ASmf.Tracks.size(); ++t)
        if (!ASmf.Tracks[t].empty() && (uint8_t(ASmf.Tracks[t].front().Bytes[0]) & 0x0F) == ACh)
            return ASmf.Tracks[t];
    return {};
}

// The ticks of the sounding note-ons of a track.
std::vector<int32_t> NoteOnTicks(const std::vector<SmfEvent> &ATrack, std::vector<int> *ANotes = nullptr)
{
    std::vector<int32_t> ticks;
    // A note-on with velocity 0 means the end of a note, so only those with a velocity above 0
    // count as sounding. If a list for the notes is given, it grows in step with the ticks, and
    // entry i of both belongs to the same note.
    for (const SmfEvent &e : ATrack)
        if ((uint8_t(e.Bytes[0]) & 0xF0) == 0x90 && uint8_t(e.Bytes[2]) > 0) {
            ticks.push_back(e.Tick);
            if (ANotes)
                ANotes->push_back(uint8_t(e.Bytes[1]));
        }
    return ticks;
}

// The fixture lets the export commands run without a person or a desktop. Hints are switched off,
// file dialogs answer with a name in the test's folder, and folders to be opened are only noted.
// Most of this is state shared by the whole program, so TearDown has to undo each piece of it.
class PrintExportTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Every hint answers as it does when the user has switched it off: go on.
        FSavedModes = ApplicationOptions().OperationHintShowModeArray;
        // The loop variable is a reference, so the program's own options are changed. Tests that
        // want a hint switch its kind on again afterwards.
        for (auto &mode : ApplicationOptions().OperationHintShowModeArray)
            mode = ohosmNever;
        // The program makes the melody player at start-up.
        Melody() = std::make_unique<TVyx4Melody>();
        // A folder an export offers is recorded, not opened.
        plat::shell::Shell_SetOpenUrlHandler([this](const QUrl &AUrl) {
            OpenedUrls.push_back(AUrl);
            return true;
        });
    }
    // The runners set by the tests refer to local variables or to this fixture, so they are
    // cleared here before either could be used again. The hint modes return to what they were
    // before the test, and the base class takes the window down last.
    void TearDown() override
    {
        KvSetModalRunner({});
        KvSetFileNameAsker({});
        plat::print::PrintTarget_SetCurrent(nullptr);
        Melody().reset();
        plat::shell::Shell_SetOpenUrlHandler({});
        ApplicationOptions().General.bNoFolderWhenExport = false;
        ApplicationOptions().OperationHintShowModeArray = FSavedModes;
        MainWindowTest::TearDown();
    }

    // The file dialogs answer AName (a name in the test's folder), choosing AFilter when set.
    void AnswerFileDialogs(const QString &AName, const QString &AFilter = QString())
    {
        // The name and filter are captured by value because the asker is called long after this
        // function has returned.
        KvSetFileNameAsker([this, AName, AFilter](QWidget *, const KvFileDialogRequest &ARequest) {
            // The request is copied before the answer changes the filter, so its recorded
            // SelectedFilter is the one the dialog was opened with.
            Requests.push_back(ARequest);
            // A dialog without a choice of types passes no pointer here, which has to be checked
            // before writing through it.
            if (ARequest.pSelectedFilter && !AFilter.isEmpty())
                *ARequest.pSelectedFilter = AFilter;
            // An empty name stands for a cancelled dialog. Otherwise the name is placed in the
            // test's folder exactly as given, without adding an extension.
            return AName.isEmpty() ? QString() : Dir.filePath(AName);
        });
    }

    // One entry for each file dialog asked for, in order. Tests use it to check the suggested name
    // and that just one dialog came up.
    std::vector<KvFileDialogRequest> Requests;
    std::vector<QUrl> OpenedUrls;

private:
    // The hint settings found before the test, kept because the options outlive the fixture.
    TVyx4OperationHintShowModeArray FSavedModes;
};

// ---------------------------------------------------------------------------------
// Printing

TEST_F(PrintExportTest, PrintPrintsTheRangeTheDialogGives)
{
    if (!HavePdfInfo())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    Load(PrintExportDoc(PrintExportPagesVoice(5)));
    ASSERT_EQ(Model().GetPagesCount(), 5);
    // The caret on the second page, a selection over the first two.
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(Model().Line_GetBasicIndexRange(Model().Page_GetLineIndexRange(1).StartIndex).StartIndex + 1, false));
    // Pages count from zero here, so 1 is the second page, while the print dialog below counts
    // from 1.
    const int32_t caretPage = Model().GetPageIndexOfCaret();
    ASSERT_EQ(caretPage, 1);

    // Pages 3 to 5 make three pages, a selection prints the one page that holds the caret, and all
    // pages make five.
    struct Case
    {
        QAbstractPrintDialog::PrintRange Range;
        int From, To;
        int Pages;
    } const cases[] = {{QAbstractPrintDialog::PageRange, 3, 5, 3},
                       {QAbstractPrintDialog::Selection, 0, 0, 1},
                       {QAbstractPrintDialog::AllPages, 0, 0, 5}};
    for (const Case &c : cases) {
        // The number of the range goes into the file name, so each case reads the file it has
        // written and not one left by the case before.
        const QString pdf = Dir.filePath(QStringLiteral("print%1.pdf").arg(int(c.Range)));
        plat::print::PrintTarget_SetCurrent(std::make_shared<plat::print::PdfPrintTarget>(pdf));
        int minPage = 0, maxPage = 0;
        // Plays the user in the print dialog. It first notes the page limits the command has
        // offered, then chooses the range and accepts. Any other dialog is rejected, which makes
        // the command return false and the case fail.
        KvSetModalRunner([&](QDialog &ADialog) {
            auto *dialog = qobject_cast<QPrintDialog *>(&ADialog);
            if (!dialog)
                return int(QDialog::Rejected);
            minPage = dialog->minPage();
            maxPage = dialog->maxPage();
            dialog->setPrintRange(c.Range);
            // From and to are given for the page range alone; in the other two cases the command
            // has to work out the pages without them.
            if (c.Range == QAbstractPrintDialog::PageRange)
                dialog->setFromTo(c.From, c.To);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(Form->PrintExport().Operation_Print()) << int(c.Range);
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(maxPage, 5);
        EXPECT_EQ(ReadPdfInfo(pdf).Pages, c.Pages) << int(c.Range);
    }

    // Cancel prints nothing; a target that cannot begin is a failed job.
    KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    EXPECT_FALSE(Form->PrintExport().Operation_Print());
    // The folder does not exist, so the target cannot create its file and the job fails at its
    // very start, after the dialog has been accepted.
    plat::print::PrintTarget_SetCurrent(
        std::make_shared<plat::print::PdfPrintTarget>(Dir.filePath(QStringLiteral("no/such/folder/x.pdf"))));
    KvSetModalRunner([](QDialog &) { return int(QDialog::Accepted); });
    ExpectMessageBox(true, QStringLiteral("无法完成打印作业。"));
    EXPECT_FALSE(Form->PrintExport().Operation_Print());
}

// ---------------------------------------------------------------------------------
// Paper

TEST_F(PrintExportTest, PaperGoesIntoTheOptionsAsOneUndoStep)
{
    Load(PrintExportDoc(PrintExportPagesVoice(1)));
    const QString original = Text();
    // The test needs A4 to start with, since both the unchanged choice and the undo are measured
    // against this width.
    ASSERT_EQ(DocOptions().Param_Paper.Width, 210.0f);
    // Gives the next paper dialog its answer: the item is selected, OK is called as a click would,
    // and the dialog's own result goes back. The cast to a reference throws if a different dialog
    // turns up.
    const auto choose = [](int AItem) {
        KvSetModalRunner([AItem](QDialog &ADialog) {
            auto &form = dynamic_cast<TVyx4FormSetupPaper &>(ADialog);
            form.rdgPaperSize->SetItemIndex(AItem);
            form.btnOKClick();
            return form.result();
        });
    };
    choose(0); // A4 again: nothing changes
    Form->PrintExport().Operation_SetupPaper();
    EXPECT_EQ(Text(), original);

    choose(2); // A3
    Form->PrintExport().Operation_SetupPaper();
    EXPECT_NE(Text(), original);
    EXPECT_EQ(DocOptions().Param_Paper.Width, 297.0f);
    EXPECT_EQ(DocOptions().Param_Paper.Height, 420.0f);
    // One undo has to restore the text and also the paper size read from it, so both are checked.
    Form->ViewCommands().Operation_Undo();
    EXPECT_EQ(Text(), original);
    EXPECT_EQ(DocOptions().Param_Paper.Width, 210.0f);
}

// ---------------------------------------------------------------------------------
// Images

TEST_F(PrintExportTest, EveryImageTypeIsThePapersSizeAtTheResolution)
{
    Load(PrintExportDoc(PrintExportPagesVoice(1)));
    // Format is the position in the list of types, and types 0 and 1 are both PNG. ReadAs is Qt's
    // name for the format, which differs from the extension for jpg and tif.
    struct Case
    {
        int Format;
        const char *Ext;
        const char *ReadAs;
    } const cases[] = {{0, "png", "png"}, {1, "png", "png"},   {2, "gif", "gif"},
                       {3, "jpg", "jpeg"}, {4, "bmp", "bmp"}, {5, "tif", "tiff"}};
    for (const Case &c : cases) {
        // The type number is part of the name because the two PNG types would otherwise write the
        // same file.
        const QString name = Dir.filePath(QStringLiteral("page%1.%2").arg(c.Format).arg(QLatin1String(c.Ext)));
        ASSERT_TRUE(Form->PrintExport().ExportAllPagesToImageFiles(name, c.Format, 150.0f, c.Format == 1))
            << name.toStdString();
        KeepForALook(name);
        QImageReader reader(name);
        EXPECT_EQ(reader.format(), QByteArray(c.ReadAs)) << name.toStdString();
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << name.toStdString() << reader.errorString().toStdString();
        // A4 is 210 by 297 mm. At 150 dots per inch that is 210 / 25.4 * 150 = 1240.2 and 297 /
        // 25.4 * 150 = 1753.9, rounded to 1240 by 1754.
        EXPECT_EQ(img.size(), QSize(1240, 1754)) << name.toStdString();
        // The resolution is checked for the two PNG types only. A PNG stores whole dots per metre,
        // so 150 dpi becomes about 5906, and times 0.0254 that rounds back to 150.
        if (c.Format <= 1) {
            EXPECT_EQ(std::lround(img.dotsPerMeterX() * 0.0254), 150) << "the PNG keeps its resolution";
        }
        // The corner: transparent for the transparent PNG only, white paper otherwise.
        const QColor corner = img.pixelColor(1, 1);
        EXPECT_EQ(corner.alpha(), c.Format == 1 ? 0 : 255) << c.Format;
        // Ink somewhere on the page.
        bool ink = false;
        // Every third pixel in both directions is enough to find a note or a line, and the search
        // stops at the first hit. The alpha has to be high as well, because a fully transparent
        // pixel may be stored as black and would pass for ink.
        for (int y = 0; y < img.height() && !ink; y += 3)
            for (int x = 0; x < img.width() && !ink; x += 3)
                ink = qGray(img.pixel(x, y)) < 100 && qAlpha(img.pixel(x, y)) > 200;
        EXPECT_TRUE(ink) << name.toStdString();
    }
}

TEST_F(PrintExportTest, ImagesArePageFilesAndAFailedJobWritesNothing)
{
    Load(PrintExportDoc(PrintExportPagesVoice(3)));
    ASSERT_EQ(Model().GetPagesCount(), 3);
    // ".jpeg" counts as a JPEG; another extension takes the chosen type.
    ASSERT_TRUE(Form->PrintExport().ExportAllPagesToImageFiles(Dir.filePath(QStringLiteral("s.jpeg")), 0, 96.0f, false));
    // The first page keeps the name as given, and the later ones get _2 and _3 before the
    // extension. Type 0 was asked for, but the extension has decided on JPEG.
    for (const char *name : {"s.jpeg", "s_2.jpeg", "s_3.jpeg"})
        EXPECT_EQ(QImageReader(Dir.filePath(QLatin1String(name))).format(), QByteArray("jpeg")) << name;
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("s_4.jpeg"))));
    // The extension img names no picture type, so the chosen type 4 decides. The files are BMP
    // inside and keep the name they were given.
    ASSERT_TRUE(Form->PrintExport().ExportAllPagesToImageFiles(Dir.filePath(QStringLiteral("o.img")), 4, 96.0f, false));
    EXPECT_EQ(QImageReader(Dir.filePath(QStringLiteral("o_3.img"))).format(), QByteArray("bmp"));

    // A page too big to allocate: the message, and the earlier file as it was.
    const QString kept = Dir.filePath(QStringLiteral("s.jpeg"));
    // The content is read in a small function so that the file is closed again before the export
    // tries to write it.
    const QByteArray before = [&] {
        QFile f(kept);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ExpectMessageBox(true, QStringLiteral("导出文件失败！"));
    // At 100000 dots per inch an A4 page would be about 827,000 by 1,169,000 pixels. The name is
    // that of an existing file, so the comparison below shows that a failed job leaves it alone.
    EXPECT_FALSE(Form->PrintExport().ExportAllPagesToImageFiles(kept, 3, 100000.0f, false));
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(PrintExportTest, ImageCommandRunsTheFormatDialogAndTheSaveDialog)
{
    Load(PrintExportDoc(PrintExportPagesVoice(1), {QStringLiteral("Title = A/B")}));
    Form->FileNameOpened.clear(); // the suggested name comes from the title
    // Emptied so that the check at the end proves that this export has stored the folder.
    ViewStatus().FileLocationInfo.Path_Image.clear();
    // Answers the dialog for type and resolution. Any dialog of another class is rejected, and the
    // export would then stop before it asks for a file name.
    KvSetModalRunner([](QDialog &ADialog) {
        auto *form = dynamic_cast<TVyx4FormSelectFormatAndResForExportImage *>(&ADialog);
        if (!form)
            return int(QDialog::Rejected);
        form->rdgResType->SetItemIndex(0); // 96 dpi
        form->btnOKClick();
        return form->result();
    });
    // The name has no extension and the transparent type is chosen, so the program itself has to
    // add the ending and pass on the transparency.
    AnswerFileDialogs(QStringLiteral("clear"), QStringLiteral("透明png文件 (*.png)"));
    Form->PrintExport().Operation_ExportAllPagesToImageFile2();
    ASSERT_EQ(Requests.size(), 1u);
    const KvFileDialogRequest &r = Requests[0];
    EXPECT_EQ(r.ObjectName, QStringLiteral("ExportToImageFileDialog"));
    EXPECT_EQ(r.Caption, QStringLiteral("输出到图像文件"));
    EXPECT_EQ(r.FileName, QStringLiteral("A_B")) << "a \"/\" of the title makes no folder";
    // This is the type the dialog opened with, recorded before the answer switched it to the
    // transparent one.
    EXPECT_EQ(r.SelectedFilter, QStringLiteral("png文件 (*.png)"));
    // One suffix for each type in the order of the filters. "png" stands twice because the plain
    // and the transparent type share it, so the position and not the suffix tells them apart.
    EXPECT_EQ(r.DefaultSuffixes,
              QStringList({QStringLiteral("png"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("jpg"),
                           QStringLiteral("bmp"), QStringLiteral("tif")}));
    // The transparent type keeps "png" and leaves the paper clear.
    const QImage img(Dir.filePath(QStringLiteral("clear.png")));
    ASSERT_FALSE(img.isNull());
    // 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, rounded to 794 by 1123.
    EXPECT_EQ(img.size(), QSize(794, 1123));
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
    // The folder is stored as an absolute path with a slash at its end.
    EXPECT_EQ(ViewStatus().FileLocationInfo.Path_Image, QDir(Dir.path()).absolutePath() + u'/');
}

TEST_F(PrintExportTest, TypeChangeFollowsTheFilterOfTheImageDialogOnly)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog keeps the filter and suffix in its widgets, so they can be set and read here
    // without the dialog ever being shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("png文件 (*.png)"), QStringLiteral("透明png文件 (*.png)"),
                           QStringLiteral("gif文件 (*.gif)"), QStringLiteral("jpg文件 (*.jpg)")});
    dialog.selectNameFilter(QStringLiteral("jpg文件 (*.jpg)"));
    // A marker that fits none of the filters, so a change made by the handler cannot be missed.
    dialog.setDefaultSuffix(QStringLiteral("x"));
    Form->PrintExport().OnExportToImageFileDialogTypeChange(&dialog);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("x")) << "another dialog is left alone";
    // The object name is all that changes between the two calls, so it is what the handler goes by
    // when it decides whether the dialog is its own.
    dialog.setObjectName(QStringLiteral("ExportToImageFileDialog"));
    Form->PrintExport().OnExportToImageFileDialogTypeChange(&dialog);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("jpg"));
    dialog.selectNameFilter(QStringLiteral("gif文件 (*.gif)"));
    Form->PrintExport().OnExportToImageFileDialogTypeChange(&dialog);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("gif"));
}

// ---------------------------------------------------------------------------------
// PDF

TEST_F(PrintExportTest, PdfHasEveryPageAtThePapersSize)
{
    if (!HavePdfInfo())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    Load(PrintExportDoc(PrintExportPagesVoice(2)), QStringLiteral("song.vyxabc"));
    AnswerFileDialogs(QStringLiteral("out"));
    Form->PrintExport().Operation_ExportToPdf();
    ASSERT_EQ(Requests.size(), 1u);
    // The suggested name is that of the opened document with its extension replaced.
    EXPECT_EQ(Requests[0].FileName, QStringLiteral("song.pdf"));
    KeepForALook(Dir.filePath(QStringLiteral("out.pdf")));
    const PdfInfo info = ReadPdfInfo(Dir.filePath(QStringLiteral("out.pdf")));
    EXPECT_EQ(info.Pages, 2);
    // A point is 1/72 inch: 210 mm give 595.28 points and 297 mm give 841.89. Rounding allows for
    // the decimals the tool prints.
    EXPECT_EQ(std::lround(info.Width), 595);
    EXPECT_EQ(std::lround(info.Height), 842);
}

// ---------------------------------------------------------------------------------
// Word-processor document

// The entries of a zip file by name.
std::map<QString, QByteArray> Unzip(const QString &AFileName)
{
    std::map<QString, QByteArray> entries;
    int error = 0;
    // A file that is missing or is no zip gives an empty map, which the caller notices when an
    // entry it needs is not there.
    zip_t *zip = zip_open(QFile::encodeName(AFileName).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0)
            continue;
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!file)
            continue;
        // The size in the index is that of the unpacked entry, so one read can take in all of it.
        // The buffer needs no initial value because it is about to be overwritten.
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        entries[QString::fromUtf8(st.name)] = bytes;
    }
    zip_close(zip);
    return entries;
}

TEST_F(PrintExportTest, WordDocumentHoldsEveryPageAsA300DpiPicture)
{
    Load(PrintExportDoc(PrintExportPagesVoice(2)), QStringLiteral("song.vyxabc"));
    AnswerFileDialogs(QStringLiteral("out"));
    Form->PrintExport().Operation_ExportToWordDoc();
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].FileName, QStringLiteral("song.docx"));
    EXPECT_EQ(Requests[0].Filter, QStringLiteral("Word文件(*.docx)"));
    const QString name = Dir.filePath(QStringLiteral("out.docx"));
    KeepForALook(name);
    const std::map<QString, QByteArray> entries = Unzip(name);
    // Checked before at() is used, since that throws for an entry that does not exist.
    ASSERT_TRUE(entries.count(QStringLiteral("word/document.xml")));
    const QString xml = QString::fromUtf8(entries.at(QStringLiteral("word/document.xml")));
    // The space after the tag name limits the count to opening tags that carry attributes; the
    // closing tags do not match.
    EXPECT_EQ(xml.count(QStringLiteral("<pic:pic ")), 2) << "one picture a page";
    EXPECT_EQ(xml.count(QStringLiteral("w:type=\"page\"")), 1) << "a page break between";
    for (const char *media : {"word/media/image1.png", "word/media/image2.png"}) {
        ASSERT_TRUE(entries.count(QLatin1String(media))) << media;
        const QImage img = QImage::fromData(entries.at(QLatin1String(media)), "PNG");
        // 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, rounded to 2480 by 3508.
        EXPECT_EQ(img.size(), QSize(2480, 3508)) << media;
        EXPECT_EQ(std::lround(img.dotsPerMeterX() * 0.0254), 300) << media;
    }

    // A document that cannot be written: the word-processor message with the reason.
    ExpectMessageBox(true, QStringLiteral("导出Word文档失败！错误消息是："));
    EXPECT_FALSE(Form->PrintExport().ExportToWordFile(Dir.filePath(QStringLiteral("none/x.docx"))));
}

// ---------------------------------------------------------------------------------
// MIDI

TEST_F(PrintExportTest, MidiFileHasTheTempoMeterKeyAndNotesOfTheSong)
{
    // Four measures of two quarter notes, eight notes in all. The tempo starts at 120 and changes
    // to 60 before the fifth note, so both halves of the song have four notes.
    Load(PrintExportDoc(QStringLiteral("1 2 | 3 4 | \"{J=60}\" 5 5 | 5 5 |"),
                        {QStringLiteral("Title = t"), QStringLiteral("KeyAndMeters = {1=G,2/4}"),
                         QStringLiteral("Expression = {J=120}")}));
    const QString name = Dir.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(Form->PrintExport().ExportToMidiFile(name));
    const SmfFile smf = ReadSmf(name);
    ASSERT_TRUE(smf.Ok);
    EXPECT_EQ(smf.Format, 1);
    EXPECT_EQ(smf.Division, 480);
    ASSERT_GE(smf.Tracks.size(), 2u) << "the meta track and the channels";
    // Counting starts after the meta track. Meta events belong to no channel and are left out, and
    // a set shows at once if a track mixes two channels or has none.
    for (size_t t = 1; t < smf.Tracks.size(); ++t) {
        std::set<int> channels;
        for (const SmfEvent &e : smf.Tracks[t])
            if (uint8_t(e.Bytes[0]) != 0xFF)
                channels.insert(uint8_t(e.Bytes[0]) & 0x0F);
        EXPECT_EQ(channels.size(), 1u) << "a track per channel";
    }

    std::vector<uint32_t> tempos;
    // 99 is no possible key, as keys run from -7 to 7, so a file without a key event fails the
    // check further down.
    int sf = 99, meterNum = 0, meterPow = 0;
    for (const SmfEvent &e : smf.Tracks[0]) {
        // Bytes starts with FF, the type and the length, so the three bytes of the tempo begin at
        // index 3.
        if (e.Bytes.startsWith("\xFF\x51"))
            tempos.push_back(SmfBE(e.Bytes, 3, 3));
        // The number of sharps is signed, with flats as negative numbers, so the byte has to be
        // read as int8_t.
        if (e.Bytes.startsWith("\xFF\x59"))
            sf = int(int8_t(e.Bytes[3]));
        // Only the first meter is kept, which is the one the song starts with.
        if (e.Bytes.startsWith("\xFF\x58") && meterNum == 0) {
            meterNum = uint8_t(e.Bytes[3]);
            meterPow = uint8_t(e.Bytes[4]);
        }
    }
    ASSERT_GE(tempos.size(), 2u);
    // Tempos are stored as microseconds per quarter note: 60,000,000 / 120 = 500000 at the start
    // and 60,000,000 / 60 = 1000000 after the change.
    EXPECT_EQ(tempos.front(), 500000u);
    EXPECT_EQ(tempos.back(), 1000000u);
    EXPECT_EQ(sf, 1) << "1=G has one sharp";
    EXPECT_EQ(meterNum, 2);
    // The lower number of the meter is stored as a power of two, so 2 means 4 and the meter is
    // 2/4.
    EXPECT_EQ(meterPow, 2);

    std::vector<int> notes;
    const std::vector<int32_t> ticks = NoteOnTicks(ChannelTrack(smf, 0), &notes);
    ASSERT_EQ(ticks.size(), 8u);
    // Ticks count note values and not time, so a quarter stays 480 ticks apart when the tempo
    // halves.
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i] - ticks[i - 1], 480) << "quarter " << i << ", at either tempo";
    for (const std::vector<SmfEvent> &track : smf.Tracks)
        for (const SmfEvent &e : track)
            if (uint8_t(e.Bytes[0]) != 0xFF) {
                // Index 0 is the status, which has its top bit set. Each byte after it is data and
                // must stay within seven bits, or a player would take it for a new status.
                for (qsizetype i = 1; i < e.Bytes.size(); ++i)
                    EXPECT_LE(uint8_t(e.Bytes[i]), 127);
            }
}

TEST_F(PrintExportTest, MidiCommandExportsTheCaretsSong)
{
    Load(PrintExportDoc(QStringLiteral("1 1 1 1 | $(False,0,1,False,False,True) 5 5 5 |"),
                        {QStringLiteral("Title = t")}),
         QStringLiteral("two.vyxabc"));
    ASSERT_EQ(Model().SectionInfo_GetCount(), 2);
    // Three symbols before the end lies within the second song. The check on the next line
    // confirms this before the export relies on it.
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(Model().Basic_GetCount() - 3, false));
    ASSERT_EQ(Model().GetSongOfCaret(), 1);
    AnswerFileDialogs(QStringLiteral("second.mid"));
    Form->PrintExport().Operation_ExportToMidi();
    ASSERT_EQ(Requests.size(), 1u);
    // Songs count from zero in the model and from 1 in the suggested name, so song 1 becomes 第2首.
    EXPECT_EQ(Requests[0].FileName, QStringLiteral("two - 第2首.mid"));
    const SmfFile smf = ReadSmf(Dir.filePath(QStringLiteral("second.mid")));
    ASSERT_TRUE(smf.Ok);
    std::vector<int> notes;
    NoteOnTicks(ChannelTrack(smf, 0), &notes);
    // The first song has four notes and the second three, so the number alone shows which of them
    // was exported.
    ASSERT_EQ(notes.size(), 3u) << "the second song's notes only";
    EXPECT_EQ(notes[0], notes[2]);
}

// After an export from its menu item, the hint names what was written and asks whether to
// open its folder: 是 opens the folder in the file manager, 否 does not; with the option
// 导出时不弹出文件夹 neither the hint nor the folder comes.
TEST_F(PrintExportTest, AfterAnExportItsHintOffersTheFolderOfTheWrittenFiles)
{
    Load(PrintExportDoc(PrintExportPagesVoice(2)), QStringLiteral("song.vyxabc"));
    const QUrl folder = QUrl::fromLocalFile(QDir(Dir.path()).absolutePath());
    // Each case names the menu item, the kind of hint that follows it, the answer to the file
    // dialog and the files to expect. The image export writes one file a page, so two pages give
    // two files.
    const struct
    {
        const char *Item;
        TVyx4OperationHintType Kind;
        const char *Answer;
        QStringList Files;
    } cases[] = {
        {"mnuExportToPdf", ofhtExportToPdf_After, "out", {QStringLiteral("out.pdf")}},
        {"mnuExportToWordDoc", ofhtExportToWord_After, "out", {QStringLiteral("out.docx")}},
        {"mnuExportToMidiFile", ofhtExportToMidi_After, "out.mid", {QStringLiteral("out.mid")}},
        {"mnuExportToImageFile", ofhtExportToImage_After, "page", {QStringLiteral("page.png"), QStringLiteral("page_2.png")}},
    };
    // SetUp has switched every hint off; the four that follow an export are switched on again, and
    // the others stay silent.
    for (const auto &c : cases)
        ApplicationOptions().OperationHintShowModeArray[c.Kind] = ohosmAlways;
    // The image export's own dialog: 96 dpi, OK.
    const auto formatDialog = [](DialogRunner &ARunner) {
        // The dialog is answered from within the inspection: 96 dpi is selected and OK is called,
        // which closes it.
        ARunner.Expect(QStringLiteral("TVyx4FormSelectFormatAndResForExportImage")).Inspect([](QDialog &ADialog) {
            auto *form = dynamic_cast<TVyx4FormSelectFormatAndResForExportImage *>(&ADialog);
            ASSERT_NE(form, nullptr);
            form->rdgResType->SetItemIndex(0);
            form->btnOKClick();
        });
    };
    for (const char *answer : {"btnYes", "btnNo"})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.Item) + " " + answer);
            OpenedUrls.clear();
            AnswerFileDialogs(QLatin1String(c.Answer));
            QString shown;
            {
                // The runner lives just for this one trigger, so no expectation carries over to
                // the next case. The dialogs are announced in the order they come, for images the
                // format dialog first and the hint after the export.
                DialogRunner runner;
                if (c.Kind == ofhtExportToImage_After)
                    formatDialog(runner);
                runner.Expect(QStringLiteral("FormOperationHint"))
                    .Inspect([&shown](QDialog &ADialog) {
                        if (auto *hint = dynamic_cast<TVyx4FormOperationHint *>(&ADialog))
                            shown = hint->memHint->toPlainText();
                    })
                    .Press(QLatin1String(answer));
                Form->Actions().FindAction(QLatin1String(c.Item))->trigger();
            }
            // The full path has to appear in the hint for each file, so a second page that was
            // written but not named fails too.
            for (const QString &file : c.Files) {
                EXPECT_TRUE(QFileInfo::exists(Dir.filePath(file))) << file.toStdString();
                EXPECT_TRUE(shown.contains(Dir.filePath(file))) << shown.toStdString();
            }
            if (QLatin1String(answer) == QLatin1String("btnYes"))
                EXPECT_EQ(OpenedUrls, std::vector<QUrl>{folder});
            else
                EXPECT_TRUE(OpenedUrls.empty());
        }

    // The option: the export alone, no question, no folder.
    ApplicationOptions().General.bNoFolderWhenExport = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Item);
        OpenedUrls.clear();
        // The rounds above have left a file of this name. Without removing it, its existence would
        // say nothing about the export that follows.
        QFile::remove(Dir.filePath(c.Files.front()));
        AnswerFileDialogs(QLatin1String(c.Answer));
        {
            // No hint is announced to this runner, since with the option set none should come. The
            // image export still asks for its format.
            DialogRunner runner;
            if (c.Kind == ofhtExportToImage_After)
                formatDialog(runner);
            Form->Actions().FindAction(QLatin1String(c.Item))->trigger();
        }
        EXPECT_TRUE(QFileInfo::exists(Dir.filePath(c.Files.front())));
        EXPECT_TRUE(OpenedUrls.empty());
    }
}

// 是 on the hint with no file manager to open the folder: the user hears so, and of where
// the written files are, instead of a line on stderr.
TEST_F(PrintExportTest, AFolderThatCannotOpenAfterAnExportIsToldWithTheFiles)
{
    Load(PrintExportDoc(PrintExportPagesVoice(2)), QStringLiteral("song.vyxabc"));
    // Replaces the handler from SetUp by one that still notes the address but answers that opening
    // has failed.
    plat::shell::Shell_SetOpenUrlHandler([this](const QUrl &AUrl) {
        OpenedUrls.push_back(AUrl);
        return false;
    });
    // The hint has to be switched on, because the folder is opened only as the answer to its
    // question.
    ApplicationOptions().OperationHintShowModeArray[ofhtExportToMidi_After] = ohosmAlways;
    AnswerFileDialogs(QStringLiteral("out.mid"));
    ExpectMessageBox(true, QStringLiteral("打开文件夹失败"));
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("FormOperationHint")).Press(QStringLiteral("btnYes"));
        Form->Actions().FindAction(QStringLiteral("mnuExportToMidiFile"))->trigger();
    }
    EXPECT_EQ(OpenedUrls.size(), 1u);
    // Makes sure that there is a message before its text is read.
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes[0].Text.contains(Dir.filePath(QStringLiteral("out.mid")))) << MessageBoxes[0].Text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath(QStringLiteral("out.mid"))));
}

// ---------------------------------------------------------------------------------
// Part extraction

TEST_F(PrintExportTest, ExtractionKeepsOnePartAsOneUndoStep)
{
    // Three parts of two measures, through-barlines at the end, joined by a brace long
    // enough to hold them (the length that does depends on the layout).
    const QString voice = QStringLiteral(" 1 1 | 1 1 |] $ \r 2 2 | 2 2 |] $ \r 3 3 | 3 3 |] $ ");
    QString original;
    // Longer and longer braces are tried until the model counts three parts. Each load replaces
    // the document completely, so the attempts do not add up.
    for (float length : {30.0f, 40.0f, 50.0f, 60.0f, 70.0f}) {
        Load(PrintExportDoc(voice, {QStringLiteral("Title = t")},
                            {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, %1, []").arg(double(length), 0, 'f', 1)}),
             QStringLiteral("band.vyxabc"));
        if (Model().GetPartsCountFormLineRange(TQvRange::Create(0, Model().GetLinesCount())) == 3)
            break;
    }
    // Also catches the case where none of the lengths was enough and the loop simply ran out.
    ASSERT_EQ(Model().GetPartsCountFormLineRange(TQvRange::Create(0, Model().GetLinesCount())), 3);
    original = Text();
    // The test later demands that the brace is gone, which means something only if it was there to
    // begin with.
    ASSERT_TRUE(original.contains(QStringLiteral("Brace@")));

    int offered = 0;
    KvSetModalRunner([&](QDialog &ADialog) {
        auto *form = dynamic_cast<TFormExtractParts *>(&ADialog);
        if (!form)
            return int(QDialog::Rejected);
        offered = form->cbbPartToExtract->count();
        // The list counts from zero, so index 1 is the second part, the one the message calls
        // 第2声部.
        form->cbbPartToExtract->setCurrentIndex(1);
        form->btnOKClick();
        return form->result();
    });
    AnswerFileDialogs(QStringLiteral("part2.vyxabc"));
    ExpectMessageBox(true, QStringLiteral("要提取的是第2声部."));
    EXPECT_TRUE(Form->PrintExport().Operation_ExtractParts_Method2());
    EXPECT_EQ(offered, 3);
    // Cuts out what lies between the heads of the voice and the words sections, so that digits
    // elsewhere in the document cannot disturb the search for notes.
    const QString voiceAfter = Text().section(QStringLiteral(".Voice"), 1).section(QStringLiteral(".Words"), 0, 0);
    EXPECT_TRUE(voiceAfter.contains(QStringLiteral("2 2"))) << voiceAfter.toStdString();
    EXPECT_FALSE(voiceAfter.contains(QStringLiteral("1 1"))) << voiceAfter.toStdString();
    EXPECT_FALSE(voiceAfter.contains(QStringLiteral("3 3"))) << voiceAfter.toStdString();
    EXPECT_FALSE(Text().contains(QStringLiteral("Brace@")));
    ASSERT_EQ(Requests.size(), 1u) << "Save As follows";
    EXPECT_EQ(Requests[0].FileName, QStringLiteral("band_第2声部.vyxabc"));

    // One undo brings the whole score back.
    Form->ViewCommands().Operation_Undo();
    // Extraction deletes lines and the brace, yet a single undo has to give back the identical
    // text.
    EXPECT_EQ(Text(), original);
}

// 提取分谱 through its menu item and dialog on four parts under one brace: the third part
// is all that stays, one line of music and no empty line beside it, with or without
// 删除空行; it plays as it did, and reads so again from the file.
TEST_F(PrintExportTest, ExtractionLeavesTheChosenPartAloneWithoutTheOthersLines)
{
    const QString voice = QStringLiteral("1 2 3 4 | $(True)\r3 4 5 6 | $(True)\r5 6 7 1' | $(True)\r1, 2, 3, 4, | $(True)");
    // The outcome has to be the same with the option on and off, so both passes go through
    // identical checks.
    for (const bool bDeleteEmptyLines : {false, true}) {
        SCOPED_TRACE(bDeleteEmptyLines ? "删除空行" : "without 删除空行");
        for (float length : {30.0f, 40.0f, 50.0f, 60.0f, 70.0f}) {
            Load(PrintExportDoc(voice, {QStringLiteral("Title = t")},
                                {QStringLiteral("Brace@1,1(-2.00,-1.00) = HuaKuoHao, Left, %1, []").arg(double(length), 0, 'f', 1)}),
                 QStringLiteral("four.vyxabc"));
            if (Model().GetPartsCountFormLineRange(TQvRange::Create(0, Model().GetLinesCount())) == 4)
                break;
        }
        ASSERT_EQ(Model().GetPartsCountFormLineRange(TQvRange::Create(0, Model().GetLinesCount())), 4);
        // The notes of the third part, as they sound.
        const auto pitches = [this](int32_t AFirst, int32_t ALast) {
            // Collects the MIDI notes of all symbols from AFirst to ALast, both included. Barlines
            // and other symbols that are not notes are skipped.
            std::vector<int> out;
            for (int32_t i = AFirst; i <= ALast; ++i)
                if (const auto *note = Symbol_As<TVyx4SymbolNote>(Model().Basic_GetSymbol(i)))
                    out.insert(out.end(), note->CalcInfo.MidiNotes.begin(), note->CalcInfo.MidiNotes.end());
            return out;
        };
        // Lines count from zero, so 2 is the third line, which holds the third part.
        const TQvRange third = Model().Line_GetBasicIndexRange(2);
        const std::vector<int> sounding = pitches(third.StartIndex, third.GetEndIndex());
        // Four notes are expected before the extraction; an empty list would make the later
        // comparisons pass without proof.
        ASSERT_EQ(sounding.size(), 4u);

        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TFormExtractParts"))
            .Set(QStringLiteral("cbbPartToExtract"), 2)
            .Set(QStringLiteral("cbDeleteEmptyLine"), bDeleteEmptyLines)
            .OK();
        ExpectMessageBox(true, QStringLiteral("要提取的是第3声部."));
        const QString saved = Dir.filePath(QStringLiteral("four_part3.vyxabc"));
        AnswerFileDialogs(QStringLiteral("four_part3.vyxabc"));
        Form->Menus().MenuItem("mnuExtractParts")->trigger();
        ASSERT_EQ(runner.Shown.size(), 1u);

        // The separators include the line breaks around the section heads, so what remains is the
        // music alone.
        const QString voiceAfter = Text().section(QStringLiteral(".Voice\r"), 1).section(QStringLiteral("\r\r.Words"), 0, 0);
        EXPECT_EQ(voiceAfter.trimmed(), QStringLiteral("5 6 7 1' | $(True)")) << voiceAfter.toStdString();
        // The text above is compared after trimming, which would hide an empty line at either end.
        // The number of lines brings such a line to light.
        EXPECT_EQ(Model().GetLinesCount(), 1);
        EXPECT_EQ(pitches(0, Model().Basic_GetCount() - 1), sounding);
        // Written and opened again: the same one line.
        ASSERT_TRUE(QFileInfo::exists(saved));
        // Opening the saved file shows that what was written equals what was on the screen, in its
        // lines as in its pitches.
        ASSERT_TRUE(Form->Files().LoadFile(saved, QString(), false));
        EXPECT_EQ(Model().GetLinesCount(), 1);
        EXPECT_EQ(pitches(0, Model().Basic_GetCount() - 1), sounding);
        // Removed so that in the second pass the file can exist only if that pass has written it.
        QFile::remove(saved);
    }
}

TEST_F(PrintExportTest, ExtractionRefusesOutsideStandardModeAndSinglePartScores)
{
    Load(PrintExportDoc(QStringLiteral("1 2 3 4 |")));
    // Both refusals have to come before any dialog, so a dialog that does open is recorded as a
    // failure and then rejected.
    KvSetModalRunner([](QDialog &) {
        ADD_FAILURE() << "no dialog";
        return int(QDialog::Rejected);
    });
    ExpectMessageBox(true, QStringLiteral("必须是多声部谱才能提取分谱."));
    EXPECT_FALSE(Form->PrintExport().Operation_ExtractParts_Method2());
    // The document still has a single part, but now the message is about the mode. The mode is
    // therefore checked before the parts are counted.
    Form->SetEditMode(emLayout);
    ExpectMessageBox(true, QStringLiteral("此操作要求必须在标准模式下进行."));
    EXPECT_FALSE(Form->PrintExport().Operation_ExtractParts_Method2());
    Form->SetEditMode(emStandard);
}

// Works on the plain record and needs no window, so it does without the fixture.
TEST(ExtractPartsInfoTest, PartsCountAndPartsToDelete)
{
    TrecFormInfo_ExtractParts info;
    info.SetToDefault();
    // -1 stands for no part chosen yet, as valid parts start at 0.
    EXPECT_EQ(info.PartIndexToExtract, -1);
    // The limits are tried from both sides: 2 and 32 parts are accepted, 1 and 33 are not.
    for (const auto &[count, ok] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {32, true}, {33, false}}) {
        info.PartsCount = count;
        EXPECT_EQ(info.CheckPartsCount(), ok) << count;
    }
    info.PartsCount = 4;
    info.PartIndexToExtract = 2;
    // The result holds each index except the chosen one in rising order: of 0 to 3 without 2,
    // there remain 0, 1 and 3.
    EXPECT_EQ(info.GetPartsToDelete(), (std::vector<int32_t>{0, 1, 3}));
    // The first part is a case of its own, because index 0 must count as a choice and not as
    // nothing chosen.
    info.PartIndexToExtract = 0;
    EXPECT_EQ(info.GetPartsToDelete(), (std::vector<int32_t>{1, 2, 3}));
}

} // namespace
