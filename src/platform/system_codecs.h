#pragma once
// The system's own picture codecs (on Windows the Imaging Component): the formats its decoders
// declare, and the first frame of a file decoded into 32-bit rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vek {

struct SystemFormat {
    std::string name;                     // as the system names the decoder (UTF-8)
    std::vector<std::string> extensions;  // upper case, with their dot: ".PNG"
};

// Receives the decoded frame.
class SystemPictureSink {
public:
    virtual ~SystemPictureSink() = default;
    // The frame's size as stored and its orientation (1 to 8, as the EXIF tag counts). False: the
    // picture is not to be decoded (it cannot be held).
    virtual bool Begin(int width, int height, int orientation) = 0;
    // Stored rows [firstY, firstY + count), top-down, 4 bytes a pixel in B, G, R, A order (alpha not
    // premultiplied), `stride` bytes apart.
    virtual void Rows(int firstY, int count, const uint8_t* bgra, size_t stride) = 0;
};

enum class SystemDecodeResult {
    Decoded,
    NoDecoder,   // no decoder of the system knows the file
    Broken,      // a decoder took the file and failed on it (cut short, damaged)
    Refused,     // Begin said no
    Unreadable,  // the file cannot be opened
};

class SystemCodecs {
public:
    virtual ~SystemCodecs() = default;
    // Every decoder's formats; asked once per run and kept by the caller.
    virtual std::vector<SystemFormat> Formats() = 0;
    // Decodes the first frame of the file at `path` (ANSI) into `sink`.
    virtual SystemDecodeResult Decode(const std::string& path, SystemPictureSink& sink) = 0;
};

}  // namespace vek
