#include "platform/shell/Keyboard.h"

#include <gtest/gtest.h>

namespace {

struct VirtualKeyCase
{
    int QtKey;
    uint16_t Vk;
};

} // namespace

TEST(KeyboardTest, VirtualKeyOfAQtKey)
{
    const VirtualKeyCase cases[] = {
        {Qt::Key_A, 'A'},           {Qt::Key_Z, 'Z'},          {Qt::Key_0, '0'},           {Qt::Key_9, '9'},
        {Qt::Key_F1, 0x70},         {Qt::Key_F12, 0x7B},       {Qt::Key_F24, 0x87},        {Qt::Key_Backspace, 0x08},
        {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},   {Qt::Key_Return, 0x0D},     {Qt::Key_Enter, 0x0D},
        {Qt::Key_Escape, 0x1B},     {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},     {Qt::Key_Home, 0x24},
        {Qt::Key_Left, 0x25},       {Qt::Key_Down, 0x28},      {Qt::Key_Delete, 0x2E},     {Qt::Key_Control, 0x11},
        // A shifted symbol is its key's code.
        {Qt::Key_Colon, 0xBA},      {Qt::Key_Plus, 0xBB},      {Qt::Key_Underscore, 0xBD}, {Qt::Key_Question, 0xBF},
        {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BraceLeft, 0xDB}, {Qt::Key_Bar, 0xDC},        {Qt::Key_QuoteDbl, 0xDE},
        // Keys without a code.
        {Qt::Key_Menu, 0},          {Qt::Key_F25, 0},          {Qt::Key_unknown, 0},       {0, 0},
    };
    for (const VirtualKeyCase &c : cases)
        EXPECT_EQ(plat::shell::VirtualKeyOf(c.QtKey), c.Vk) << "Qt key 0x" << std::hex << c.QtKey;
}
