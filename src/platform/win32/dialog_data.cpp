/*
 * Turns what a dialog's controls hold into plain values: a window's text into a string, and a
 * string into an integer within given bounds.
 */
#include "platform/win32/dialog_data.h"

#include <cwctype>

namespace vek::win32 {

int ReadNumber(const std::wstring& text, int minimum, int maximum) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::iswspace(text[begin])) ++begin;
    while (end > begin && std::iswspace(text[end - 1])) --end;
    size_t at = begin;
    bool negative = false;
    if (at < end && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
    // Empty text, blanks alone and a lone sign all end here.
    if (at == end) return minimum;
    long long value = 0;
    for (; at < end; ++at) {
        if (text[at] < L'0' || text[at] > L'9') return minimum;
        // Past the int range the number is clamped anyway, so it need not grow further.
        if (value < (1LL << 40)) value = value * 10 + (text[at] - L'0');
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

std::wstring ControlText(HWND control) {
    int length = GetWindowTextLengthW(control);
    // One character more than the length, for the terminating null. The reported length can exceed
    // the real one, so the text is cut to what was copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return text;
}

}  // namespace vek::win32
