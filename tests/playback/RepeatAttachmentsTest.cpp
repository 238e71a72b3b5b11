// Repeat marks, repeat dots and voice changes that are items of the attachments section,
// found among the symbols they hang on while the lyrics of the same notes stand in the
// attach buffer beside them.
#include "model/CompiledModelTest.h"

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Repeats.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

namespace {

class RepeatAttachmentsTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    // The voice with every "M" a measure of four quarters under two verses, and the items.
    void CompileWithLyrics(QString AVoice, const QStringList &AAttachments)
    {
        const int32_t notes = int32_t(AVoice.count(u'M')) * 4;
        AVoice.replace(QStringLiteral("M"), QStringLiteral("1 2 3 4"));
        QString text = DocWithVoice(AVoice);
        const QString verse = QStringLiteral("%1 ").repeated(notes).trimmed();
        const QStringList words = {QStringLiteral("W1:"), verse.arg(QChar(0x5929)), QStringLiteral("W2:"),
                                   verse.arg(QChar(0x5730))};
        text.replace(QStringLiteral("\r\n.Attachments\r\n"), QStringLiteral("\r\n.Attachments\r\n") +
                                                                 AAttachments.join(QStringLiteral("\r\n")) +
                                                                 QStringLiteral("\r\n"));
        text.replace(QStringLiteral("\r\n.Words\r\n"),
                     QStringLiteral("\r\n.Words\r\n") + words.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        CompileText(text);
        ASSERT_NE(Model, nullptr);
    }

    int32_t LyricCount() const
    {
        int32_t n = 0;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            n += Model->Attach_IsLyric(a) ? 1 : 0;
        return n;
    }

    // The scanned symbols as "type@system measure", in the order the scan gives them.
    std::string ScannedSymbols() const
    {
        const TrecVyx5RepeatSymbolArray a = ScanRepeatSymbol_Range(*Model, TQvRange::Create2(0, 7));
        QStringList out;
        for (int32_t i = 0; i < a.GetItemsCount(); ++i)
            out << QStringLiteral("%1@%2").arg(int(a.GetItem(i).AType)).arg(a.GetItem(i).SystemMeasure);
        return out.join(u' ').toStdString();
    }

    QStringList PlayOrder() const
    {
        QStringList out;
        for (const TQvRange &r : Song_GetRepeatRangeArray(*Model, 0).RangeArray)
            out << (r.StartIndex == r.GetEndIndex() ? QString::number(r.StartIndex)
                                                    : QStringLiteral("%1-%2").arg(r.StartIndex).arg(r.GetEndIndex()));
        return out;
    }
};

} // namespace

// Marks written out of score order in the attachments section come out of the scan in the
// order of the attach buffer, whatever lyrics hang on the same notes.
TEST_F(RepeatAttachmentsTest, OftenUsedMarksAmongLyrics)
{
    CompileWithLyrics(QStringLiteral("M | M | M | M | M | M | M | M |"),
                      {QStringLiteral("Often@1,32(0.00,1.80) = Repeat-DC, {}, [], $FF000000, True"),
                       QStringLiteral("Often@1,12(0.00,1.80) = Repeat-Fine, {}, [], $FF000000, True")});
    ASSERT_EQ(LyricCount(), 64);
    const TrecVyx5RepeatSymbolArray a = ScanRepeatSymbol_Range(*Model, TQvRange::Create2(0, 7));
    ASSERT_EQ(a.GetItemsCount(), 2) << ScannedSymbols();
    EXPECT_EQ(a.GetItem(0).AType, rstDC);
    EXPECT_EQ(a.GetItem(0).SystemMeasure, 7);
    EXPECT_EQ(a.GetItem(1).AType, rstFine);
    EXPECT_EQ(a.GetItem(1).SystemMeasure, 2);
    EXPECT_EQ(PlayOrder().join(u' ').toStdString(), "0-7 0-2");
}

// A voice change written as an attached text is seen by the song; a transposition is not one.
TEST_F(RepeatAttachmentsTest, VoiceChangeAmongLyrics)
{
    CompileWithLyrics(QStringLiteral("M | M |"),
                      {QStringLiteral("Text@2,3(0.00,-2.00) = AttachText1, O:-2, {}, [], $FF000000, True, False")});
    ASSERT_EQ(LyricCount(), 16);
    EXPECT_FALSE(AttachBufferIncludeVoiceChange(*Model, 0));
    CompileWithLyrics(QStringLiteral("M | M |"),
                      {QStringLiteral("Text@2,3(0.00,-2.00) = AttachText1, V:41, {}, [], $FF000000, True, False")});
    EXPECT_TRUE(AttachBufferIncludeVoiceChange(*Model, 0));
}

// Repeat dots count only on the symbol a system line's brace hangs on.
TEST_F(RepeatAttachmentsTest, RepeatDotsOnTheBraceSymbolOnly)
{
    const QString brace = QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 60.0, []");
    const struct
    {
        const char *name;
        QString dots;
        bool bIncluded;
    } cases[] = {
        {"on the brace's symbol", QStringLiteral("Extend@1,1(-2.50,0.00) = {{\\xf02c}}"), true},
        {"on another symbol", QStringLiteral("Extend@1,3(-2.50,0.00) = {{\\xf02c}}"), false},
        {"another character on the brace's symbol", QStringLiteral("Extend@1,1(-2.50,0.00) = {{\\xf00c}}"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CompileWithLyrics(QStringLiteral("M | M | $ M | M |"), {brace, c.dots});
        ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
        EXPECT_EQ(SystemLineIncludeRepeatDots(*Model, 0), c.bIncluded);
        const TrecVyx5RepeatSymbolArray a = ScanRepeatSymbol_Range(*Model, TQvRange::Create2(0, 1));
        EXPECT_EQ(a.IndexOf(rstRepeatStart, 0, false) >= 0, c.bIncluded) << ScannedSymbols();
    }
}
