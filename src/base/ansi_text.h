#pragma once
// DBCS-aware operations on ANSI text and paths. In Shift-JIS a trail byte can be 0x5C (the backslash)
// or a lower-case ASCII letter, so byte-wise searching and upper-casing would corrupt Japanese names.
#include <string>
#include <string_view>

namespace vek {

// Lead bytes of the double-byte code pages Windows uses (932, 936, 949, 950); none for others.
bool IsLeadByte(unsigned codePage, unsigned char c);

// Upper-cases ASCII letters that are single characters, as CharUpperA does; trail bytes are kept.
std::string UpperAnsi(const std::string& text, unsigned codePage);

// Position of the last backslash that is a character of its own, or npos.
size_t LastBackslash(const std::string& path, unsigned codePage);

// The folder with its trailing backslash ("C:\A\B.BMP" gives "C:\A\"); empty when there is none.
std::string ExtractFilePath(const std::string& path, unsigned codePage);
// The name after the last backslash (or colon).
std::string ExtractFileName(const std::string& path, unsigned codePage);
// The extension with its dot, from the last dot of the file name; empty when the name has none.
std::string ExtractFileExt(const std::string& path, unsigned codePage);

// Compares as Windows compares file names: ASCII letters without regard to case, double-byte
// characters byte for byte.
bool SameFileName(std::string_view a, std::string_view b, unsigned codePage);

}  // namespace vek
