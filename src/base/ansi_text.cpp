/*
 * Splits, upper-cases and compares ANSI paths by walking them from the first byte, stepping over
 * both bytes of each double-byte character. The searches share LastSingleByte, and NameStart
 * builds on it to give the one split point that the folder, name and extension functions use. No
 * state is kept; each call depends on the code page passed in.
 */
#include "base/ansi_text.h"

namespace vek {

bool IsLeadByte(unsigned codePage, unsigned char c) {
    switch (codePage) {
        case 932:
            // The gap between the two ranges holds the single-byte half-width katakana.
            return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        case 936:
        case 949:
        case 950:
            return c >= 0x81 && c <= 0xFE;
        default:
            return false;
    }
}

std::string UpperAnsi(const std::string& text, unsigned codePage) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (IsLeadByte(codePage, c)) {
            // Skips the trail byte: in 932 the pair 0x83 0x61 keeps its 0x61, which alone would be
            // an "a".
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

namespace {

// Position of the last single-byte character `ch` before `end`, or npos.
size_t LastSingleByte(const std::string& text, char ch, unsigned codePage, size_t end) {
    // Scans forward and remembers the latest hit, since from the end a trail byte cannot be told
    // from a character of its own.
    size_t found = std::string::npos;
    for (size_t i = 0; i < end && i < text.size(); ++i) {
        if (IsLeadByte(codePage, static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text[i] == ch) {
            found = i;
        }
    }
    return found;
}

// The later of backslash and colon decides: "C:\A\B.BMP" gives 5, "C:B.BMP" gives 2, and a bare
// name gives 0.
size_t NameStart(const std::string& path, unsigned codePage) {
    size_t slash = LastBackslash(path, codePage);
    size_t colon = LastSingleByte(path, ':', codePage, path.size());
    size_t last = std::string::npos;
    if (slash != std::string::npos) last = slash;
    if (colon != std::string::npos && (last == std::string::npos || colon > last)) last = colon;
    return last == std::string::npos ? 0 : last + 1;
}

}  // namespace

size_t LastBackslash(const std::string& path, unsigned codePage) {
    return LastSingleByte(path, '\\', codePage, path.size());
}

std::string ExtractFilePath(const std::string& path, unsigned codePage) {
    return path.substr(0, NameStart(path, codePage));
}

std::string ExtractFileName(const std::string& path, unsigned codePage) {
    return path.substr(NameStart(path, codePage));
}

std::string ExtractFileExt(const std::string& path, unsigned codePage) {
    size_t start = NameStart(path, codePage);
    std::string name = path.substr(start);
    // Only the name is searched, so a dot in a folder, as in "C:\A.B\C", is not taken for an
    // extension.
    size_t dot = LastSingleByte(name, '.', codePage, name.size());
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool SameFileName(std::string_view a, std::string_view b, unsigned codePage) {
    if (a.size() != b.size()) return false;
    // Walks both names at once, so a long list is searched without a copy of each name.
    for (size_t i = 0; i < a.size(); ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (IsLeadByte(codePage, ca)) {
            // Equal lead bytes keep both names in step, so testing the lead byte of one is enough.
            // A lead byte at the very end is compared alone.
            if (ca != cb || (i + 1 < a.size() && a[i + 1] != b[i + 1])) return false;
            ++i;
        } else if (ca != cb) {
            auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
            if (upper(ca) != upper(cb)) return false;
        }
    }
    return true;
}

}  // namespace vek
