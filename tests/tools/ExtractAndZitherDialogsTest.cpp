// The part extraction and zither ornament dialogs: what they offer and what they answer.
#include "gui/KvDialogSeam.h"
#include "support/shell/ShellHarness.h"
#include "tools/edits/frmAddGuZhengHuaZhiSymbol.h"
#include "tools/edits/frmExtractParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Checks two small edit dialogs from both sides: what the form shows for a given record, and what
// Execute writes back after OK. The first is tested by building the form directly and calling
// SetHMIFromInfo, the second through a modal runner that works the controls in the user's place.
// The runner is global, so TearDown removes it before the next test can open a dialog.
class ExtractAndZitherDialogsTest : public kvtest::ShellTest
{
protected:
    void TearDown() override
    {
        KvSetModalRunner({});
        kvtest::ShellTest::TearDown();
    }
};

TEST_F(ExtractAndZitherDialogsTest, ExtractionOffersEveryPartOfAValidCount)
{
    // Counts from 2 to 32 are offered in full. A single part leaves nothing to extract, and 33
    // lies past the limit; both leave the list empty.
    struct Case
    {
        int Parts;
        int Items;
    } const cases[] = {{1, 0}, {2, 2}, {32, 32}, {33, 0}};
    for (const Case &c : cases) {
        // A new form for each count, so that no items are left over from the case before.
        TFormExtractParts form;
        TrecFormInfo_ExtractParts info;
        info.SetToDefault();
        info.PartsCount = c.Parts;
        form.SetHMIFromInfo(info);
        EXPECT_EQ(form.cbbPartToExtract->count(), c.Items) << c.Parts;
        if (c.Items > 0) {
            EXPECT_EQ(form.cbbPartToExtract->currentIndex(), 0);
            // The names count from one and the indexes from zero: with 32 parts, index 31 reads
            // 第32声部.
            EXPECT_EQ(form.cbbPartToExtract->itemText(c.Items - 1), QStringLiteral("第%1声部").arg(c.Items));
        }
    }
    // Has to be installed before Execute, which hands its dialog to this function and takes the
    // returned result as the answer.
    KvSetModalRunner([](QDialog &ADialog) {
        auto &form = dynamic_cast<TFormExtractParts &>(ADialog);
        form.cbbPartToExtract->setCurrentIndex(2);
        form.cbDeleteEmptyLine->setChecked(true);
        form.btnOKClick();
        return form.result();
    });
    TrecFormInfo_ExtractParts info;
    info.SetToDefault();
    // Four parts, so that the index 2 chosen by the runner exists.
    info.PartsCount = 4;
    ASSERT_TRUE(TFormExtractParts::Execute(info));
    // The record keeps the zero-based list index, so 2 stands for the third part.
    EXPECT_EQ(info.PartIndexToExtract, 2);
    EXPECT_TRUE(info.bDeleteEmptyLine);
}

TEST_F(ExtractAndZitherDialogsTest, ZitherOrnamentChoosesOneOfTwo)
{
    // Starts at 0 so that the 1 below can come only from InitInfo.
    uint8_t info = 0;
    TVyx5FormAddGuZhengHuaZhiSymbol::InitInfo(info);
    EXPECT_EQ(info, 1) << "on the beat by default";
    {
        TVyx5FormAddGuZhengHuaZhiSymbol form;
        EXPECT_FALSE(form.imgZhengBanHua->pixmap().isNull());
        EXPECT_FALSE(form.imgBanQianHua->pixmap().isNull());
        form.SetHMIFromInfo(info);
        EXPECT_TRUE(form.rdbtnZhengBanHua->isChecked());
        form.rdbtnBanQianHua->click();
        EXPECT_FALSE(form.rdbtnZhengBanHua->isChecked()) << "one unchecks the other";
        // Starts at the opposite of the expected 0, so GetInfoFromHMI must really write it.
        uint8_t out = 1;
        form.GetInfoFromHMI(out);
        EXPECT_EQ(out, 0);
    }
    // Both values go through the dialog untouched. One start alone would not notice a dialog that
    // gives a fixed answer.
    for (uint8_t start : {uint8_t(0), uint8_t(1)}) {
        KvSetModalRunner([](QDialog &ADialog) {
            auto &form = dynamic_cast<TVyx5FormAddGuZhengHuaZhiSymbol &>(ADialog);
            form.btnOKClick();
            return form.result();
        });
        uint8_t value = start;
        ASSERT_TRUE(TVyx5FormAddGuZhengHuaZhiSymbol::Execute(value));
        EXPECT_EQ(value, start) << "OK keeps the choice shown";
    }
}

} // namespace
