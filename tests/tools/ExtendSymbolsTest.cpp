// The extend-symbol catalogue and its page control: the twelve groups in button order,
// their hints, every character drawable from the music font; a click posts the group and
// the button's index and code, or calls the owner's callback instead.
#include "dialogs/Vyx4.ExtendSymbols.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"
#include "support/shell/ShellHarness.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the symbol catalogue as plain data, then the page control built from it, then what a
// click sends out. For the last part this object plays the main window: the host below names it as
// message target, the control posts to it, and its event handler writes the messages down in order
// of arrival. Posted messages wait in the event queue, so a test has to deliver them before it
// looks at the list.
class ExtendSymbols_Target : public QObject
{
public:
    struct Posted
    {
        uint32_t Msg;
        intptr_t WParam;
        intptr_t LParam;
    };
    std::vector<Posted> Messages;

    // User messages are recorded and reported as handled; other events go on to QObject.
    bool event(QEvent *AEvent) override
    {
        // The event type is compared first because it alone makes the static_cast below valid.
        if (AEvent->type() != plat::shell::UserMessageEvent::EventType())
            return QObject::event(AEvent);
        const auto *m = static_cast<plat::shell::UserMessageEvent *>(AEvent);
        Messages.push_back({m->Msg, m->WParam, m->LParam});
        return true;
    }
};

// The smallest host the page control needs: it offers a message target, and neither a parent
// window nor a model.
class ExtendSymbols_Host : public KvDialogHost
{
public:
    // Not owned; the test sets it before a click and keeps the object alive longer than the host.
    QObject *Target = nullptr;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return nullptr; }
    QObject *MessageTarget() const override { return Target; }
};

class ExtendSymbolsTest : public kvtest::ShellTest
{
};

TEST_F(ExtendSymbolsTest, TheGroupsHoldTheirRunsInButtonOrder)
{
    // Count, first and last code are checked apart because the codes in a group need not be
    // contiguous or ascending.
    struct Case
    {
        TVyx4ExtendSymbolGroupID Group;
        size_t Count;
        uint16_t First;
        uint16_t Last;
    };
    // Note2 is one unbroken run: F580 to F5A2 is 35 codes for 35 buttons. General1 spans 76 codes
    // with 57 buttons, so it must have gaps.
    const Case cases[] = {
        {esgiGeneral1, 57, 0xF000, 0xF04B},  {esgiGeneral2, 54, 0xF050, 0xF096}, {esgiGeneral3, 53, 0xF0B0, 0xF0E6},
        {esgiNote1, 90, 0xF0F0, 0xF147},     {esgiNote2, 35, 0xF580, 0xF5A2},    {esgiNumber, 56, 0xF150, 0xF187},
        {esgiASCII, 92, 0xF190, 0xF1EB},     {esgiFigure, 43, 0xF200, 0xF22A},   {esgiFolkSong1, 98, 0xF300, 0xF53E},
        {esgiFolkSong2, 83, 0xF480, 0xF4D2}, {esgiStaff, 220, 0xF600, 0xF6DB},   {esgiOther, 28, 0xF5C0, 0xF5DB},
    };
    // Shared by the twelve groups, so a code that turns up twice fails even when the two places
    // are in different groups.
    std::set<uint16_t> all;
    for (const Case &c : cases) {
        const TVyx4ExtendSymbolGroup &group = TVyx4ExtendSymbols::Group(c.Group);
        // Stops on a wrong size, since front, back and the fixed indexes further down rely on it.
        ASSERT_EQ(group.size(), c.Count) << int(c.Group);
        EXPECT_EQ(group.front().Unicode, c.First) << int(c.Group);
        EXPECT_EQ(group.back().Unicode, c.Last) << int(c.Group);
        for (const TrecVyx4ExtendSymbolGroupItem &item : group) {
            EXPECT_TRUE(all.insert(item.Unicode).second) << std::hex << item.Unicode;
            EXPECT_TRUE(MusicFont().CodePointExsitsForCoreFont(item.Unicode)) << std::hex << item.Unicode;
        }
    }
    // Note1's short run comes before the run it follows in the font.
    const TVyx4ExtendSymbolGroup &note1 = TVyx4ExtendSymbols::Group(esgiNote1);
    // Indexes 75 to 81 hold F148 to F14E, then 82 to 89 hold F140 to F147. That is why the table
    // above gives F147 as the group's last code although F14E is higher.
    EXPECT_EQ(note1[75].Unicode, 0xF148);
    EXPECT_EQ(note1[81].Unicode, 0xF14E);
    EXPECT_EQ(note1[82].Unicode, 0xF140);
    // General1's runs leave gaps: F011..F01F is not a button.
    const TVyx4ExtendSymbolGroup &general1 = TVyx4ExtendSymbols::Group(esgiGeneral1);
    EXPECT_EQ(general1[16].Unicode, 0xF010);
    EXPECT_EQ(general1[17].Unicode, 0xF020);
    // The same table every time it is asked for.
    EXPECT_EQ(&TVyx4ExtendSymbols::Groups(), &TVyx4ExtendSymbols::Groups());
}

TEST_F(ExtendSymbolsTest, HintsNameTheCodeInHexAndDecimal)
{
    struct Case
    {
        TVyx4ExtendSymbolGroupID Group;
        size_t Index;
        const char *Hint;
    };
    // The decimal number is the same code again: F0BA is 61440 + 186 = 61626.
    const Case cases[] = {
        {esgiGeneral1, 0, " Unicode = xF000(61440)"},
        {esgiStaff, 0, " Unicode = xF600(62976)"},
        {esgiASCII, 0, " Unicode = xF190(61840)"},
        {esgiGeneral3, 10, " Unicode = xF0BA(61626)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVyx4ExtendSymbols::Group(c.Group)[c.Index].Hint, QString::fromLatin1(c.Hint)) << c.Hint;
    // The given text comes first, then the code padded to four hex digits and five decimal ones:
    // 171 becomes 00AB and 00171.
    EXPECT_EQ(TVyx4ExtendSymbols::MakeHint(QStringLiteral("a"), 0x00AB), QStringLiteral("a Unicode = x00AB(00171)"));
}

TEST_F(ExtendSymbolsTest, APageControlShowsEveryGroupWithItsGlyphsAndHints)
{
    // A callback that does nothing is enough here, as this test looks at the pages and clicks no
    // button.
    TVyx4PageControlCoreSymbol pages(nullptr, [](QObject *, uint16_t) {});
    // Must hold before the loop, which uses the tab number as index into the captions and as group
    // ID.
    ASSERT_EQ(pages.count(), Vyx4ExtendSymbolGroupCount);
    const char *const captions[] = {"通用1", "通用2", "通用3", "音符1", "音符2", "序号",
                                    "字母",  "图形",  "民乐1", "民乐2", "线谱",  "其他"};
    for (int g = 0; g < Vyx4ExtendSymbolGroupCount; ++g) {
        EXPECT_EQ(pages.tabText(g), QString::fromUtf8(captions[g]));
        const auto buttons = pages.widget(g)->findChildren<QToolButton *>();
        EXPECT_EQ(buttons.size(), qsizetype(TVyx4ExtendSymbols::Group(TVyx4ExtendSymbolGroupID(g)).size()));
    }
    // Button names are made of the group number and the index within the group, both from zero.
    auto *first = pages.findChild<QToolButton *>(QStringLiteral("btnCoreSymbol_0_0"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->toolTip(), QStringLiteral(" Unicode = xF000(61440)"));
    EXPECT_EQ(first->width(), TVyx4PageControlCoreSymbol::ButtonSize);
    // The glyph is drawn: the picture holds ink, and a black square only for a failure.
    const float scale = TVyx4ExtendSymbolGlyphs::GlyphScale(fuCore);
    EXPECT_GT(scale, 0.0f);
    // F582 is the third code of Note2, which starts at F580.
    const QImage glyph = TVyx4ExtendSymbolGlyphs::Glyph(fuCore, 0xF582, scale);
    // Counts the pixels darker than mid-grey. An empty picture would give 0 and a black square the
    // whole area, so a real glyph has to lie between the two bounds below.
    int dark = 0;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            dark += qGray(glyph.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 4);
    EXPECT_LT(dark, glyph.width() * glyph.height() / 2);
}

TEST_F(ExtendSymbolsTest, AClickPostsOrCallsBack)
{
    ExtendSymbols_Target target;
    ExtendSymbols_Host host;
    host.Target = &target;
    // Makes the host current until the end of the test. It is declared after host and target, so
    // it is destroyed before them.
    KvScopedDialogHost installed(&host);
    {
        // Without a callback the control posts its clicks to the host's message target.
        TVyx4PageControlCoreSymbol pages(nullptr);
        pages.findChild<QToolButton *>(QStringLiteral("btnCoreSymbol_4_2"))->click();
        // 219 is the last index of the 220 staff symbols, the edge next to the rejected 220.
        pages.ButtonClick(esgiStaff, 219);
        pages.ButtonClick(esgiStaff, 220); // past the end: nothing
        // Delivers the queue now; without this the list would still be empty.
        QCoreApplication::sendPostedEvents(&target);
        // Two messages for three calls: the index past the end has posted nothing.
        ASSERT_EQ(target.Messages.size(), 2u);
        EXPECT_EQ(target.Messages[0].Msg, plat::shell::WM_USER + 210);
        EXPECT_EQ(target.Messages[0].WParam, 4);
        // The index sits above the low 16 bits and the code inside them: index 2 with F582 gives
        // 0x2F582. WParam carries the group.
        EXPECT_EQ(target.Messages[0].LParam, (2 << 16) | 0xF582);
        EXPECT_EQ(target.Messages[1].WParam, int(esgiStaff));
        EXPECT_EQ(target.Messages[1].LParam, (219 << 16) | 0xF6DB);
    }
    target.Messages.clear();
    // Declared before the control because the callback holds it by reference.
    std::vector<uint16_t> called;
    TVyx4PageControlCoreSymbol pages(nullptr, [&called](QObject *, uint16_t ACode) { called.push_back(ACode); });
    pages.findChild<QToolButton *>(QStringLiteral("btnCoreSymbol_8_0"))->click();
    // Delivers whatever might have been posted; otherwise the empty list would prove nothing.
    QCoreApplication::sendPostedEvents(&target);
    EXPECT_TRUE(target.Messages.empty());
    // Group 8 is the first folk-song group, and its button 0 carries F300.
    EXPECT_EQ(called, std::vector<uint16_t>{0xF300});
}

} // namespace
