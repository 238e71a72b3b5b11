// The open document without a window: a file opened as the user opens it, an edit planned
// on its model and applied to its text, the compile that builds the model and then its
// playback, and the file saved and opened again.
#include "document/Vyx4.Document.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Transpose.h"
#include "model/CompiledModelTest.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "support/ScoreFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Every note's MIDI numbers, note by note, as the player reads them.
std::vector<std::vector<int>> DocumentTest_NotesPlayed(const TVyx4SimpleBuffer &M)
{
    std::vector<std::vector<int>> out;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        if (M.Basic_IsNote(i)) {
            const std::vector<uint8_t> &midi = M.Basic_GetSymbol(i)->CalcInfo.MidiNotes;
            out.emplace_back(midi.begin(), midi.end());
        }
    return out;
}

class DocumentTest : public kvtest::CompiledModelTest
{
};

// Transposing the whole score keeping its sound, as 工具 → 移调… does it, on the document
// alone: the digits and keys change, every note sounds as before, after the compile and
// after the file is saved and opened again.
TEST_F(DocumentTest, TransposeKeepingTheSoundNeedsNoWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"model-notes.vyxabc", "multipart-branches.vyxabc", "words-verses.vyxabc"}) {
        SCOPED_TRACE(name);
        TVyx4Document doc;
        ASSERT_TRUE(doc.LoadFile(kvtest::FixturePath(QString::fromLatin1(name)), QString(), false));
        EXPECT_EQ(doc.LastLoadResult(), dlrDocument);
        EXPECT_FALSE(doc.Modified());
        doc.Compile();
        ASSERT_NE(doc.SimpleBuffer(), nullptr);
        const std::vector<std::vector<int>> before = DocumentTest_NotesPlayed(*doc.SimpleBuffer());
        ASSERT_FALSE(before.empty());
        int sounding = 0;
        for (const std::vector<int> &n : before)
            sounding += n.empty() ? 0 : 1;
        EXPECT_GT(sounding, 0) << "the compile builds the notes' MIDI numbers";

        const TVyx4SimpleBuffer &model = *doc.SimpleBuffer();
        const TrecVyx4KeepSoundTransposePlan plan =
            PlanTranspose_KeepSound(model, TQvRange::Create(0, model.Basic_GetCount()), 2);
        ASSERT_EQ(plan.Result, kstOK);
        const QString textBefore = doc.GetLinesText();
        ASSERT_TRUE(doc.ReplaceText(plan.Items));
        EXPECT_TRUE(doc.Modified());
        EXPECT_NE(doc.GetLinesText(), textBefore);

        doc.Compile();
        ASSERT_NE(doc.SimpleBuffer(), nullptr);
        EXPECT_EQ(DocumentTest_NotesPlayed(*doc.SimpleBuffer()), before);
        EXPECT_TRUE(doc.Modified()) << "a compile leaves the modified mark";

        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(doc.SaveFile(path, true));
        EXPECT_FALSE(doc.Modified());
        TVyx4Document reopened;
        ASSERT_TRUE(reopened.LoadFile(path, QString(), false));
        EXPECT_EQ(reopened.GetLinesText(), doc.GetLinesText());
        reopened.Compile();
        ASSERT_NE(reopened.SimpleBuffer(), nullptr);
        EXPECT_EQ(DocumentTest_NotesPlayed(*reopened.SimpleBuffer()), before);
    }
}

// A text that does not build leaves no model, and the status record (the internal
// clipboards, the highlight) waits for the next model that builds.
TEST_F(DocumentTest, AFailedCompileKeepsTheStatusForTheNextModel)
{
    TVyx4Document doc;
    ASSERT_TRUE(doc.LoadFile(kvtest::FixturePath(QStringLiteral("model-notes.vyxabc")), QString(), false));
    ASSERT_TRUE(doc.CompileKeepingStatus());
    doc.SimpleBuffer()->InternalStatus.ClipBoardData_ExtendMode.ABCText = QStringLiteral("kept");

    bool bFail = true;
    doc.SetEventHandler_RequestHMIDocOptions([&bFail](TVyx4SimpleBuffer *) {
        if (bFail)
            throw std::runtime_error("no options");
    });
    EXPECT_FALSE(doc.CompileKeepingStatus());
    EXPECT_EQ(doc.SimpleBuffer(), nullptr);
    bFail = false;
    ASSERT_TRUE(doc.CompileKeepingStatus());
    EXPECT_EQ(doc.SimpleBuffer()->InternalStatus.ClipBoardData_ExtendMode.ABCText, QStringLiteral("kept"));
}

} // namespace
