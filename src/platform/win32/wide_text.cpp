/*
 * Converts text in two passes, one to measure and one to fill. Lengths are passed explicitly, so
 * no terminator is counted and embedded zeros survive.
 */
#include "platform/win32/wide_text.h"

namespace vek::win32 {

namespace {

std::wstring ToWide(UINT codePage, const std::string& text) {
    // The API rejects a length of zero, so empty text is answered here.
    if (text.empty()) return {};
    int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& utf8) {
    return ToWide(CP_UTF8, utf8);
}
std::wstring AnsiToWide(const std::string& ansi) {
    return ToWide(CP_ACP, ansi);
}

std::string WideToUtf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

bool WideToAnsi(const std::wstring& wide, std::string& ansi) {
    ansi.clear();
    if (wide.empty()) return true;
    BOOL lossy = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a character could silently become a similar one. With it, the
    // default character is used and lossy is set, so a path or name that would change is refused.
    // A refusal at this pass leaves ansi empty.
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                nullptr, &lossy);
    if (n <= 0 || lossy) return false;
    ansi.resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), ansi.data(), n,
                        nullptr, &lossy);
    return !lossy;
}

}  // namespace vek::win32
