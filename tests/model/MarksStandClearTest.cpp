// Marks read as words stand clear of the music: key-change and other texts over chords
// rise over the chords' top notes and over each other, volta brackets go over the chord
// names under them, and a tempo mark in the voice keeps the next note's digit apart.
// Marks that meet nothing stay where the text puts them.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/ModelDocText.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MarksStandClearTest : public kvtest::CompiledModelTest
{
protected:
    void Compile(const QString &AVoice, const QStringList &AAttachments)
    {
        kvtest::ModelDocText doc;
        doc.Title << QStringLiteral("KeyAndMeters = {1=C,4/4}");
        doc.Voice = AVoice;
        doc.Attachments = AAttachments;
        CompileText(doc.ToText());
        ASSERT_TRUE(Model->BuildStatus().bLayout);
        ExpectModelInvariants();
    }
    // The attached texts read as words, by attach index.
    std::vector<int32_t> Words() const
    {
        std::vector<int32_t> words;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            if (const auto *t = Symbol_As<TVyx4SymbolAttachText>(Model->Attach_GetSymbol(a)); t && t->IsWords())
                words.push_back(a);
        return words;
    }
    // A symbol's ink where it stands.
    static TGPRectF Ink(TVyx4Symbol *ASymbol) { return GPRect_Offset(ASymbol->BlackBox(), ASymbol->Pos()); }
    static std::string Describe(const TGPRectF &R)
    {
        return "(" + std::to_string(R.X) + ", " + std::to_string(R.Y) + ", " + std::to_string(R.Width) + ", " +
               std::to_string(R.Height) + ")";
    }
    // No word's ink meets a note's, an arc's or ornament's of its line, nor another word's.
    void ExpectWordsClear() const
    {
        const std::vector<int32_t> words = Words();
        ASSERT_FALSE(words.empty());
        for (const int32_t a : words) {
            const TGPRectF box = Ink(Model->Attach_GetSymbol(a));
            const TQvRange line =
                Model->Line_GetBasicIndexRange(Model->GetLineIndexFromBasicIndex(Model->Attach_GetBasicIndex(a)));
            for (int32_t i = line.StartIndex; i <= line.GetEndIndex(); ++i) {
                TVyx4Symbol *s = Model->Basic_GetSymbol(i);
                if (!s->IsBarline() && !s->IsReturn()) {
                    EXPECT_FALSE(box.IntersectsWith(Ink(s)))
                        << "word " << a << " " << Describe(box) << " meets symbol " << i << " " << Describe(Ink(s));
                }
                const TrecVyx4CalcInfo_AttachmentsInfo &groups = s->CalcInfo.AttachmentsInfo();
                for (const TrecVyx4CalcInfo_AttachmentsInfoItem *g : {&groups.Articulations, &groups.Arcs})
                    for (const int32_t m : g->AttachIndexArray) {
                        EXPECT_FALSE(box.IntersectsWith(Ink(Model->Attach_GetSymbol(m))))
                            << "word " << a << " meets the mark " << m << " of symbol " << i;
                    }
            }
            for (const int32_t other : words)
                if (other != a) {
                    EXPECT_FALSE(box.IntersectsWith(Ink(Model->Attach_GetSymbol(other))))
                        << "word " << a << " " << Describe(box) << " meets word " << other << " "
                        << Describe(Ink(Model->Attach_GetSymbol(other)));
                }
        }
    }
};

// The texts the transposition writes on the first note of a selection and after it, over
// chords, on two neighbouring notes (where they ran into one), and beside a text of the
// user's that meets nothing and stays where it is written.
TEST_F(MarksStandClearTest, KeyChangeTextsRiseOverChordsAndOverEachOther)
{
    const QString key = QStringLiteral("Text@%1(2.50,-2.60) = AttachText1, 转 {1=%2}, {}, [], $FF000000, True, False");
    Compile(QStringLiteral("[135] [246] [1351'] 5 | 1 2 (3 4) | [135] 3 [5'7'2''] 1 |] "),
            {key.arg(QStringLiteral("1,1"), QStringLiteral("#F")), key.arg(QStringLiteral("1,2"), QStringLiteral("C")),
             key.arg(QStringLiteral("3,1"), QStringLiteral("bB")), key.arg(QStringLiteral("3,2"), QStringLiteral("C")),
             key.arg(QStringLiteral("2,3"), QStringLiteral("G")),
             QStringLiteral("Text@2,1(0.00,-4.70) = AttachText1, 和弦, {}, [], $FF0000C0, False, False")});
    ExpectWordsClear();
    // Marks move up only, and only those that met something.
    const float digit = GetNormalDigitSize().Height;
    const std::vector<int32_t> words = Words();
    ASSERT_EQ(words.size(), 6u);
    for (const int32_t a : words)
        EXPECT_LE(Model->Attach_GetOffset(a).Y, Model->Attach_GetOffsetCoef(a).Y * digit + 0.001f) << a;
    EXPECT_NEAR(Model->Attach_GetOffset(words[5]).Y, -4.70f * digit, 0.001f) << "the user's text stays";
}

// Chord names over the measures of a volta: the brackets of the line go over them
// together, and a line without marks under its bracket keeps the bracket's height.
TEST_F(MarksStandClearTest, VoltaBracketsStandOverTheChordNamesUnderThem)
{
    const QString chord = QStringLiteral("Text@%1,1(0.00,-3.40) = AttachText1, {cnn:%2}, {}, [], $FF000000, True, False");
    const QString voice = QStringLiteral("1 2 3 4 | 5 6 5 3 |[1. 1 2 3 4 | 5 - - - :|[2. 6 5 4 3 | 1 - - - |]");
    Compile(voice, {});
    ASSERT_EQ(Model->FangZiInfoArray.size(), 2u);
    // (Heights from the line's baseline: the line itself moves down under higher marks.)
    const float plain = Model->Attach_GetOffset(Model->FangZiInfoArray[0].AttachIndex_Full).Y;
    Compile(voice, {chord.arg(2).arg(QStringLiteral("C")), chord.arg(3).arg(QStringLiteral("Am")),
                    chord.arg(4).arg(QStringLiteral("G[7]")), chord.arg(5).arg(QStringLiteral("F")),
                    chord.arg(6).arg(QStringLiteral("C"))});
    ASSERT_EQ(Model->FangZiInfoArray.size(), 2u);
    std::vector<TGPRectF> brackets;
    for (const TrecVyx4FangZiInfoItem &v : Model->FangZiInfoArray)
        brackets.push_back(Ink(Model->Attach_GetSymbol(v.AttachIndex_Full)));
    EXPECT_NEAR(brackets[0].Y, brackets[1].Y, 0.001f) << "the brackets of a line share their height";
    EXPECT_LT(Model->Attach_GetOffset(Model->FangZiInfoArray[0].AttachIndex_Full).Y, plain);
    for (const int32_t a : Words())
        for (const TGPRectF &b : brackets) {
            EXPECT_FALSE(b.IntersectsWith(Ink(Model->Attach_GetSymbol(a))))
                << "chord name " << a << " " << Describe(Ink(Model->Attach_GetSymbol(a))) << " under "
                << Describe(b);
        }
    // The chord name before the volta stays where it is written.
    EXPECT_NEAR(Model->Attach_GetOffset(Words().front()).Y, -3.40f * GetNormalDigitSize().Height, 0.001f);
}

// A tempo mark between two notes ends in digits like the note after it: the note keeps
// the room two notes on a beat keep, where a word is followed at the usual distance.
TEST_F(MarksStandClearTest, ATempoMarkKeepsTheNextNoteApart)
{
    const auto gapAfterText = [this](const QString &AText) {
        Compile(QStringLiteral("1 2 \"%1\" 3 4 |").arg(AText), {});
        TVyx4Symbol *text = Model->Basic_GetSymbol(2);
        TVyx4Symbol *next = Model->Basic_GetSymbol(3);
        EXPECT_EQ(text->SymbolType(), sbstText);
        return next->BoundsWithPos().X - text->BoundsWithPos().GetRight();
    };
    const float digit = GetNormalDigitSize().Width;
    const float fullBeat = DocOptions().Param_HorzSpacing_Gap.Note_Note_FullBeat * digit;
    EXPECT_GE(gapAfterText(QStringLiteral("{J=100}")), fullBeat - 0.001f);
    EXPECT_GE(gapAfterText(QStringLiteral("a=72")), fullBeat - 0.001f);
    EXPECT_LT(gapAfterText(QStringLiteral("rit.")), fullBeat) << "a word keeps its usual distance";
}

} // namespace
