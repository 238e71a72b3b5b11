// The hide-level, note-to-drum, transpose and key-change dialogs: each scripted through its
// controls, OK checked against the record and the text it makes, Cancel leaving the record.
#include "tools/edits/frmVyx4AddKeyChange.h"
#include "tools/edits/frmVyx4ChangeNoteToDrum.h"
#include "tools/edits/frmVyx4EditHideLevel.h"
#include "tools/edits/frmVyx4Transpose.h"

#include "dialogs/KvDialogControls.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

class NoteParameterDialogsTest : public kvtest::ShellTest
{
};

// Finds a control by name and casts it to the picture type, so tests can read the drawn image
// directly. A control of another type is recorded as a failure under its name.
KvPictureBox *NoteParams_Picture(QDialog &ADialog, const QString &AName)
{
    auto *box = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(ADialog, AName));
    EXPECT_NE(box, nullptr) << AName.toStdString();
    return box;
}

// The leftmost and rightmost columns with ink in the picture; (-1, -1) for none.
std::pair<int, int> NoteParams_InkColumns(const QImage &AImage)
{
    // Pixels with a grey value under 128 count as ink, which leaves out paper and faint smoothing.
    // Ink in columns 3 and 7 gives (3, 7); a null image has width 0 and gives (-1, -1).
    int first = -1, last = -1;
    for (int x = 0; x < AImage.width(); ++x)
        for (int y = 0; y < AImage.height(); ++y)
            if (qGray(AImage.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                // Columns are visited left to right, so the latest one with ink is the rightmost
                // so far. One dark pixel settles a column, hence the break.
                last = x;
                break;
            }
    return {first, last};
}

// The topmost row with ink; -1 for none.
int NoteParams_TopInk(const QImage &AImage)
{
    // Rows form the outer loop, so the first dark pixel met is in the topmost inked row and the
    // search can stop there.
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
                return y;
    return -1;
}

// Runs the mapping between the hide level and the two controls in both directions: from record to
// controls, then from controls to record.
TEST_F(NoteParameterDialogsTest, HideLevelTableBothWays)
{
    // Four radio rows times two states of the box give eight levels, so each level has exactly one
    // setting of the controls. Row 2 with the box ticked, for example, is shlDurationExclude2.
    struct Case
    {
        int row;
        bool bOther;
        TVyx4SymbolHideLevel level;
    } cases[] = {
        {0, false, shlNone},           {0, true, shlOther},           {1, false, shlNote},
        {1, true, shlAll},             {2, false, shlDurationExclude}, {2, true, shlDurationExclude2},
        {3, false, shlDigitOnly},      {3, true, shlDigitOnly2},
    };
    for (const Case &c : cases) {
        // Shown from the record: the row and the box.
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditHideLevel"))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgNote"))->ItemIndex(), c.row) << c.level;
                EXPECT_EQ(DialogControlAs<QCheckBox>(d, QStringLiteral("cbHideOtherSymbol"))->isChecked(), c.bOther);
                const QString text = dynamic_cast<TVyx4FormEditHideLevel &>(d).PreviewABCText();
                // The preview marks nine places with the level's own text, so the count fails if a
                // place is missed or a different level is shown.
                EXPECT_EQ(text.count(QStringLiteral("{C:0,") + ABC_DisplayElementText(c.level) + QLatin1Char('}')), 9)
                    << text.toStdString();
            })
            .OK();
        TrecVyx4FormInfo_HideLevel info;
        info.Value = c.level;
        ASSERT_TRUE(TVyx4FormEditHideLevel::Execute(info));
        EXPECT_EQ(info.Value, c.level);

        // Read from the controls, starting from another level.
        runner.Expect(QStringLiteral("TVyx4FormEditHideLevel"))
            .Set(QStringLiteral("rdgNote"), c.row)
            .Set(QStringLiteral("cbHideOtherSymbol"), c.bOther)
            .OK();
        // The starting level must differ from the expected one, or a dialog that ignored its
        // controls would pass. It is shlDigitOnly2, except in the row that expects that level,
        // which starts from shlNone.
        info.Value = c.level == shlDigitOnly2 ? shlNone : shlDigitOnly2;
        ASSERT_TRUE(TVyx4FormEditHideLevel::Execute(info));
        EXPECT_EQ(info.Value, c.level) << c.row << c.bOther;
    }
    // The text for shlOther is "Note", not what the constant's name suggests. It is spelled out
    // here because the loop above takes its expected text from the same function and would not
    // notice a change.
    EXPECT_EQ(ABC_DisplayElementText(shlOther), QStringLiteral("Note"));
}

TEST_F(NoteParameterDialogsTest, HideLevelOutsideTheTableLeavesTheControlsAndCancelTheRecord)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditHideLevel"))
        .Inspect([](QDialog &d) {
            // No row matches the level 9, so the controls stay at the first row with the box
            // clear.
            EXPECT_EQ(DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgNote"))->ItemIndex(), 0);
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbHideOtherSymbol"))->isChecked());
        })
        .OK();
    TrecVyx4FormInfo_HideLevel info;
    info.Value = static_cast<TVyx4SymbolHideLevel>(9);
    ASSERT_TRUE(TVyx4FormEditHideLevel::Execute(info));
    // OK reads the controls back whatever the record held: row 0 with a clear box is shlNone, so
    // the unknown 9 is replaced.
    EXPECT_EQ(info.Value, shlNone);

    runner.Expect(QStringLiteral("TVyx4FormEditHideLevel"))
        .Set(QStringLiteral("rdgNote"), 1)
        .Key(Qt::Key_Escape);
    // Row 1 would give shlNote on OK. The record starts at another level, so a value written on
    // Esc would be seen.
    info.Value = shlDurationExclude;
    EXPECT_FALSE(TVyx4FormEditHideLevel::Execute(info));
    EXPECT_EQ(info.Value, shlDurationExclude);
}

// Covers the whole exchange with the drum dialog: the record's characters shown, replaced by the
// sample, returned on OK, dropped on Cancel, and kept going when the notes cannot be read.
TEST_F(NoteParameterDialogsTest, DrumTextComesBackAndTheSampleIsTheFirstItem)
{
    TrecVyx4FormInfo_ChangeNoteToDrum info;
    info.SetToDefault();
    info.ABCText_Voice = QStringLiteral("1 2 3 4 | 5 6 7 1g |");
    // One full beat in 4/4 is one plain digit here, so replacement starts at the second note, the
    // 2.
    info.NoteOffset_FullBeat = 1;
    info.InitMeter_FullBeat = TrecVyx4Meter::Create(4, 4);
    info.Value = QStringLiteral("XX");

    DialogRunner runner;
    // Declared outside the script because it is filled in the first inspection and compared in the
    // second. Both run inside Execute, while this variable is still alive.
    QImage before;
    runner.Expect(QStringLiteral("TVyx4FormChangeNoteToDrum"))
        .Inspect([&](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbDrumStr"))->currentText(), QStringLiteral("XX"));
            before = NoteParams_Picture(d, QStringLiteral("imgPreview"))->Image;
            // A blank first picture would make the later comparison of images worthless, so ink is
            // required here.
            EXPECT_NE(NoteParams_InkColumns(before).first, -1);
        })
        .Press(QStringLiteral("btnSample"))
        .Inspect([&](QDialog &d) {
            auto &form = dynamic_cast<TVyx4FormChangeNoteToDrum &>(d);
            EXPECT_EQ(form.cbbDrumStr->currentText(), QStringLiteral("仓台乙//台0X"));
            // The first note is kept (the offset), then each character takes a note.
            const QString preview = form.PreviewABCText();
            EXPECT_TRUE(preview.startsWith(QStringLiteral("1 "))) << preview.toStdString();
            EXPECT_TRUE(preview.contains(QStringLiteral("仓"))) << preview.toStdString();
            // The picture must differ from the one for "XX", which shows that pressing the sample
            // button also redraws the preview.
            EXPECT_NE(form.imgPreview->Image, before);
        })
        .OK();
    ASSERT_TRUE(TVyx4FormChangeNoteToDrum::Execute(info));
    EXPECT_EQ(info.Value, QStringLiteral("仓台乙//台0X"));
    // The notes and their place are the caller's: the dialog gives back only the characters.
    EXPECT_EQ(info.ABCText_Voice, QStringLiteral("1 2 3 4 | 5 6 7 1g |"));
    EXPECT_EQ(info.NoteOffset_FullBeat, 1);

    // The same runner takes a further script for the next Execute. The record still holds the
    // sample from the run above, and that is what Cancel must leave in place.
    runner.Expect(QStringLiteral("TVyx4FormChangeNoteToDrum"))
        .Set(QStringLiteral("cbbDrumStr"), QStringLiteral("龙冬"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(dynamic_cast<TVyx4FormChangeNoteToDrum &>(d).cbbDrumStr->currentText(), QStringLiteral("龙冬"));
        })
        .Cancel();
    EXPECT_FALSE(TVyx4FormChangeNoteToDrum::Execute(info));
    EXPECT_EQ(info.Value, QStringLiteral("仓台乙//台0X"));

    // Text the model cannot read is shown as it stands, and nothing breaks.
    runner.Expect(QStringLiteral("TVyx4FormChangeNoteToDrum")).Set(QStringLiteral("cbbDrumStr"), QStringLiteral("X")).OK();
    info.ABCText_Voice = QStringLiteral("{{{ ((( \"");
    // An offset of 40 beats on top of unbalanced brackets and an open quote, so there is no note
    // for the offset to reach. OK must still return the typed character.
    info.NoteOffset_FullBeat = 40;
    ASSERT_TRUE(TVyx4FormChangeNoteToDrum::Execute(info));
    EXPECT_EQ(info.Value, QStringLiteral("X"));
}

TEST_F(NoteParameterDialogsTest, TransposeRemarkToCAndAnOctaveDown)
{
    // The new key is the old key less the offset, counted in semitones round the octave of 12. G
    // (7) with -3 gives 10, C (0) with 1 gives -1 and so 11, which is B, and B (11) with 12 comes
    // back to 11.
    struct Case
    {
        int oldKey, offset;
        const char *oldName, *newName;
    } cases[] = {{2, 2, "D", "C"}, {0, 0, "C", "C"}, {0, 1, "C", "B"}, {7, -3, "G", "A#"}, {11, 12, "B", "B"}};
    for (const Case &c : cases) {
        // The label writes key 10 with both its names, as #A(bB). The table keeps the short "A#"
        // and it is expanded here.
        const QString newName = QString::fromLatin1(c.newName) == QStringLiteral("A#") ? QStringLiteral("#A(bB)")
                                                                                        : QString::fromLatin1(c.newName);
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormTranspose"))
            .Inspect([&](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedTranspose"))->value(), c.offset);
                EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblRemark"))->text(),
                          QStringLiteral("原调是1=%1。在保持绝对音高不变的情况下， 新调将会是1=%2")
                              .arg(QString::fromLatin1(c.oldName), newName));
            })
            .OK();
        TrecVyx4FormInfo_Transpose info;
        info.OldKey = c.oldKey;
        info.Offset = c.offset;
        ASSERT_TRUE(TVyx4FormTranspose::Execute(info));
        EXPECT_EQ(info.Offset, c.offset);
        // The old key is input only; OK gives back the offset and leaves the key as it was.
        EXPECT_EQ(info.OldKey, c.oldKey);
    }

    // "移至C调" sets the offset that makes the new key C.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormTranspose"))
        .Press(QStringLiteral("btnToC"))
        .Inspect([](QDialog &d) {
            // The old key is D (2), and 2 less an offset of 2 is 0, the key of C.
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedTranspose"))->value(), 2);
            EXPECT_TRUE(DialogControlAs<QLabel>(d, QStringLiteral("lblRemark"))->text().endsWith(QStringLiteral("1=C")));
        })
        .OK();
    TrecVyx4FormInfo_Transpose info;
    info.OldKey = 2;
    ASSERT_TRUE(TVyx4FormTranspose::Execute(info));
    EXPECT_EQ(info.Offset, 2);

    // -12: the same digits an octave lower, drawn lower in the picture.
    EXPECT_EQ(Transpose_NotesABCText(60).left(11), QStringLiteral("1{C:2.700} "));
    // 60 less 12 is 48: the digit stays 1 and gains a "d", the mark for the lower octave. The
    // prefix is one character longer for that reason, 12 in place of 11.
    EXPECT_EQ(Transpose_NotesABCText(48).left(12), QStringLiteral("1d{C:2.700} "));
    QImage oldNotes, newNotes;
    runner.Expect(QStringLiteral("TVyx4FormTranspose"))
        .Set(QStringLiteral("sedTranspose"), -12)
        .Inspect([&](QDialog &d) {
            oldNotes = NoteParams_Picture(d, QStringLiteral("imgOldNotes"))->Image;
            newNotes = NoteParams_Picture(d, QStringLiteral("imgNewNotes"))->Image;
        })
        .Cancel();
    // The record starts at 5 while the script sets -12, so the check after Cancel can tell the two
    // apart.
    info.Offset = 5;
    EXPECT_FALSE(TVyx4FormTranspose::Execute(info));
    EXPECT_EQ(info.Offset, 5);
    // Without this, two blank pictures would both give -1 and pass the comparison that follows.
    ASSERT_NE(NoteParams_TopInk(oldNotes), -1);
    EXPECT_EQ(NoteParams_TopInk(newNotes), NoteParams_TopInk(oldNotes)); // no dots above either
    EXPECT_NE(newNotes, oldNotes);                                        // the dots below
}

TEST_F(NoteParameterDialogsTest, KeyChangeTextFromTheControls)
{
    // The key index follows the dialog's list, which is not a count of semitones: D is 3, #D is 4
    // and B is 16. Notes run from 0 to 20, seven to an octave: 0 to 6 carry "d", 7 to 13 no mark
    // and 14 to 20 "g". So 11 is 11 - 7 = 4, the fifth digit, written 5, and 20 is 7g.
    struct Case
    {
        int key;
        bool bZhuan, bRemark;
        int prev, next;
        const char16_t *text;
    } cases[] = {
        {0, true, false, 7, 7, u"转 {1=C}"},
        {3, true, true, 7, 11, u"转 {1=D} (前{1}=后{5})"},
        {6, false, false, 7, 7, u"{1=E}"},
        {16, false, true, 0, 20, u"{1=B} (前{1d}=后{7g})"},
        {15, true, true, 13, 14, u"转 {1=bB} (前{7}=后{1g})"},
        {4, true, false, 0, 20, u"转 {1=#D}"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormAddKeyChange"))
            .Set(QStringLiteral("cbbNewKey"), c.key)
            .Set(QStringLiteral("cbIncludeConvert"), c.bZhuan)
            .Set(QStringLiteral("cbIncludeNoteRemark"), c.bRemark)
            .Set(QStringLiteral("cbbPrevNote"), c.prev)
            .Set(QStringLiteral("cbbNextNote"), c.next)
            .Inspect([](QDialog &d) {
                // Asks only for some ink in the preview; the exact text is checked on the record
                // after OK.
                EXPECT_NE(NoteParams_InkColumns(NoteParams_Picture(d, QStringLiteral("imgPreview"))->Image).first, -1);
            })
            .OK();
        TrecVyx4FormInfo_AddKeyChange info;
        // Each row starts from the defaults, so whatever differs from them in the result came
        // through the controls.
        info.SetToDefault();
        ASSERT_TRUE(TVyx4FormAddKeyChange::Execute(info));
        EXPECT_EQ(info.ToABCText(), QString::fromUtf16(c.text));
        // Off, the remark keeps both notes in the record.
        EXPECT_EQ(info.PrevNote, c.prev);
        EXPECT_EQ(info.NextNote, c.next);
        EXPECT_EQ(info.NewKey, c.key);
    }
}

// Works on the record alone first, to fix its defaults and its range check without a dialog, then
// shows a filled record and leaves it with Esc.
TEST_F(NoteParameterDialogsTest, KeyChangeDefaultsRangesAndCancel)
{
    TrecVyx4FormInfo_AddKeyChange info;
    info.SetToDefault();
    EXPECT_EQ(info.ToABCText(), QStringLiteral("转 {1=C}"));
    info.NewKey = 3;
    info.bIncludeNoteRemark = true;
    info.NextNote = 11;
    // PrevNote was not set, so the {1} before the equals sign is the default middle 1, index 7.
    EXPECT_EQ(info.ToABCText(), QStringLiteral("转 {1=D} (前{1}=后{5})"));
    // Each pair has a note outside 0 to 20: one just below, one just above, and one with both far
    // out. A single bad note drops the whole remark, while the key text stays.
    for (auto [prev, next] : {std::pair{-1, 7}, std::pair{7, 21}, std::pair{100, -5}}) {
        info.PrevNote = prev;
        info.NextNote = next;
        EXPECT_EQ(info.ToABCText(), QStringLiteral("转 {1=D}")) << prev << " " << next;
    }

    // Shown from the record, and left alone by Esc.
    info.SetToDefault();
    info.NewKey = 10;
    info.bIncludeZhuan = false;
    info.bIncludeNoteRemark = true;
    info.PrevNote = 2;
    info.NextNote = 16;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormAddKeyChange"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbNewKey"))->currentText(), QStringLiteral("G"));
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbIncludeConvert"))->isChecked());
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbIncludeNoteRemark"))->isChecked());
            // Index 2 is the third note of the low octave, and 16 is 14 + 2, the third of the high
            // one. These are the names the lists show for what the text writes as 3d and 3g.
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbPrevNote"))->currentText(), QStringLiteral("低音3"));
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbNextNote"))->currentText(), QStringLiteral("高音3"));
        })
        .Set(QStringLiteral("cbbNewKey"), 0)
        .Key(Qt::Key_Escape);
    // The script has changed the key to index 0 before Esc, so a record written on closing would
    // read 1=C and differ from this copy.
    const TrecVyx4FormInfo_AddKeyChange kept = info;
    EXPECT_FALSE(TVyx4FormAddKeyChange::Execute(info));
    EXPECT_EQ(info.ToABCText(), kept.ToABCText());
    // The literal text also shows the flag for the leading word working: with bIncludeZhuan off,
    // the text starts straight at the brace.
    EXPECT_EQ(info.ToABCText(), QStringLiteral("{1=G} (前{3d}=后{3g})"));
}

} // namespace
