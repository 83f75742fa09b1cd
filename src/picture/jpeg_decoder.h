#pragma once
// JPEG decoding with libjpeg at full scale, accurate integer transform, in colour: B, G, R rows, or
// with `paletted` 236 colours chosen in two passes and error-diffused (8 bits with a palette).
// Rows stream to a sink as they are decoded; rows and columns the sink does not ask for are skipped
// where libjpeg can skip them. The layout carries the orientation of the EXIF block; the rows come
// as stored.
#include <string>
#include <string_view>

#include "picture/picture_rows.h"
#include "platform/file_system.h"

namespace vek {

enum class JpegOutcome {
    Complete,    // every row asked for was delivered (a damaged file may have grey parts)
    Partial,     // decoding stopped with an error after some rows were delivered
    Unreadable,  // nothing was delivered; the error says why
};

struct JpegResult {
    JpegOutcome outcome = JpegOutcome::Unreadable;
    std::string error;  // why, for the user (UTF-8), for Partial and Unreadable
    long warnings = 0;  // damaged data libjpeg went past
};

inline constexpr int kPalettedJpegColours = 236;

// Exceptions thrown by the sink pass through; libjpeg's own errors never end the process.
JpegResult DecodeJpeg(std::string_view bytes, bool paletted, PictureRowSink& sink);
// The same, reading the file as it goes.
JpegResult DecodeJpeg(FileReader& reader, bool paletted, PictureRowSink& sink);

}  // namespace vek
