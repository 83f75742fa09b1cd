/*
 * Turns an error code into UTF-8 text from a message that the system allocates.
 */
#include "platform/win32/system_error.h"

#include "platform/win32/wide_text.h"

namespace vek::win32 {

std::string SystemErrorText(DWORD code) {
    // Stays null when the system has no message for the code; otherwise it points to a block to
    // free with LocalFree.
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = text ? text : L"";
    if (text) LocalFree(text);
    while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ')) words.pop_back();
    return words.empty() ? "エラー " + std::to_string(code) : WideToUtf8(words);
}

}  // namespace vek::win32
