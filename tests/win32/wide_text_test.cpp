#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"

namespace vek::win32 {
namespace {

// The rig runs Wine under ja_JP.UTF-8, so the ANSI code page is Shift-JIS.
TEST(WideText, AnsiIsShiftJisInTheRig) {
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(AnsiToWide("\x90\xDD\x92\xE8"), L"設定");
    std::string ansi;
    ASSERT_TRUE(WideToAnsi(Utf8ToWide("C:\\表\\ソ.BMP"), ansi));
    EXPECT_EQ(ansi, "C:\\\x95\x5C\\\x83\x5C.BMP");
    EXPECT_FALSE(WideToAnsi(L"\u00e9\u0416\U0001F600", ansi)) << "characters outside code page 932 are refused";
}

}  // namespace
}  // namespace vek::win32
