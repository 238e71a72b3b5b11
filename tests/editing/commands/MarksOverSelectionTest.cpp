// A special arc (Ctrl+Alt+Shift+F4), a special volta (Shift+F6) and a hairpin (the arc and
// volta button's "-->渐强" and "-->渐弱") added over the selected notes on a real window: the
// symbol spans the selection, from its first note's ink to its last note's, and stands
// where its kind stands: the arc and the volta over the notes and a slur on them, the
// hairpin under the notes, clear of their lyrics. It keeps its place once the document is
// saved and opened again.
#include "shell/MainWindowFixture.h"

#include "gui/KvDialogSeam.h"
#include "gui/KvPopupSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "support/ScoreText.h"

#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

using kvtest::MainWindowDoc;

class MarksOverSelectionTest : public kvtest::MainWindowTest
{
protected:
    void TearDown() override
    {
        KvSetPopupRunner({});
        KvSetModalRunner(nullptr);
        MainWindowTest::TearDown();
    }
    // The first three notes selected with Shift+Right from the start.
    void SelectFirstNotes()
    {
        Key(Form->ScorePanel, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            Key(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_FALSE(Model().Selection_IsEmpty());
    }
    // The item chosen from the drop-down of the arc and volta button.
    void ChooseFromArcButton(const char *AItem)
    {
        QToolButton *button = Form->ToolButtons().Button(QStringLiteral("tbtnToolBarModeStandard_Buttons_ArcAndFangZi"));
        ASSERT_NE(button, nullptr);
        QAction *offered = nullptr;
        KvSetPopupRunner([&](QMenu &AMenu, const QPoint &) -> QAction * {
            for (QAction *a : AMenu.actions())
                if (a->objectName() == QLatin1String(AItem))
                    offered = a;
            return offered;
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_NE(offered, nullptr) << AItem;
    }
    // The one attach symbol of the kind.
    int32_t Added(TVyx4SymbolType AType)
    {
        int32_t found = -1;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_GetSymbol(a)->SymbolType() == AType) {
                EXPECT_EQ(found, -1) << "one symbol of the kind";
                found = a;
            }
        return found;
    }
};

TEST_F(MarksOverSelectionTest, TheSymbolSpansTheSelectionWhereItsKindStands)
{
    // A slur over the first two notes and a low note among them; lyrics under them.
    const QString voice = QStringLiteral("(1 2) 3, 4 | 5 6 7 1' |");
    const QString doc =
        kvtest::WithSectionLines(MainWindowDoc(voice), QStringLiteral(".Words"),
                                 {QStringLiteral("W1:"), QStringLiteral("天 地 人 和 春 夏 秋 冬")});
    // Each with the keys or the menu item that add it.
    const struct
    {
        const char *What;
        TVyx4SymbolType Type;
        bool bAbove;
        int Key; // 0: the item of the arc and volta button
        Qt::KeyboardModifiers Mods;
        const char *Item;
    } cases[] = {
        {"special arc", sbstAttachArc, true, Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
         nullptr},
        {"special volta", sbstAttachFangZi, true, Qt::Key_F6, Qt::ShiftModifier, nullptr},
        {"crescendo", sbstAttachDynamic, false, 0, Qt::NoModifier, "DropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang"},
        {"diminuendo", sbstAttachDynamic, false, 0, Qt::NoModifier, "DropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo"},
    };
    KvSetModalRunner([](QDialog &) { return int(QDialog::Accepted); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Form->SetEditMode(emStandard);
        const QString path = Load(doc);
        SelectFirstNotes();
        const QString before = Text();
        const int32_t undo = UndoSteps();
        if (c.Key != 0)
            Key(Form->ScorePanel, c.Key, c.Mods);
        else
            ChooseFromArcButton(c.Item);
        ASSERT_NE(Text(), before);
        EXPECT_EQ(UndoSteps(), undo + 1);
        const auto check = [&] {
            const int32_t a = Added(c.Type);
            ASSERT_GE(a, 0);
            const TGPRectF box = Model().Attach_GetSymbol(a)->BoundsWithPos();
            TGPRectF notes = Model().Basic_GetSymbol(0)->BoundsWithPos();
            for (int32_t i = 1; i <= 2; ++i)
                notes = TGPRectF::Union(notes, Model().Basic_GetSymbol(i)->BoundsWithPos());
            // From the first note's ink to the last one's: not in the margin, not short
            // of the last note, not over the next one.
            EXPECT_NEAR(box.X, notes.X, 0.6f);
            EXPECT_NEAR(box.GetRight(), notes.GetRight(), 0.6f);
            EXPECT_LT(box.GetRight(), Model().Basic_GetSymbol(3)->BoundsWithPos().X);
            if (c.bAbove) {
                // Over the notes and over the slur on them.
                float top = notes.Y;
                for (int32_t k = 0; k < Model().Attach_GetCount(); ++k)
                    if (Model().Attach_GetSymbol(k)->SymbolType() == sbstArc)
                        top = std::min(top, Model().Attach_GetSymbol(k)->BoundsWithPos().Y);
                EXPECT_LE(box.GetBottom(), top) << "above the notes and their slur";
            } else {
                // Under the notes, the low note's dot included, clear of the lyrics.
                EXPECT_GE(box.Y, notes.GetBottom());
                for (int32_t k = 0; k < Model().Attach_GetCount(); ++k)
                    if (Model().Attach_GetSymbol(k)->SymbolType() == sbstLyric) {
                        EXPECT_FALSE(box.IntersectsWith(Model().Attach_GetSymbol(k)->BoundsWithPos()));
                    }
            }
        };
        check();
        // Saved (文件 → 保存) and opened again, it stands where it stood.
        Form->Menus().MenuItem("mnuSaveFile")->trigger();
        ASSERT_TRUE(Form->Files().LoadFile(path, QString(), false));
        check();
    }
}

} // namespace
