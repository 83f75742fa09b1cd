#pragma once
// Pictures made in code, and stand-ins for the screen and the picture loader, for composition tests.
// Header-only so that the Windows tests can use them too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "base/bitmap.h"
#include "picture/bmp_writer.h"
#include "picture/picture_source.h"
#include "platform/screen.h"

namespace vek::test {

// Every pixel tells where it came from: red and green are x and y modulo 256, blue holds their
// high bits. Blue is 200 or more, so no pixel equals the desktop colour of the tests.
inline Rgb CoordinateColour(int x, int y) {
    return Rgb{static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(y & 0xFF),
               static_cast<uint8_t>(200 + ((x >> 8) & 7) * 4 + ((y >> 8) & 3))};
}

inline Bitmap CoordinatePicture(int width, int height) {
    Bitmap picture(width, height, Bitmap::Format::Rgb24);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            Rgb c = CoordinateColour(x, y);
            row[x * 3] = c.b;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.r;
        }
    }
    return picture;
}

inline Bitmap FlatPicture(int width, int height, Rgb colour) {
    Bitmap picture(width, height, Bitmap::Format::Rgb24);
    picture.Fill(colour);
    return picture;
}

// A readable bitmap file, for the candidates that the desktop is handed as they are.
inline std::string SmallBmpFile() {
    return EncodeBmp(FlatPicture(2, 2, Rgb{0, 128, 255}));
}

// What a JPEG is made of: its size, and its rows as the compressor takes them, `components` samples a
// pixel in `space`.
struct JpegRows {
    int width, height, components;
    J_COLOR_SPACE space;
    std::function<const uint8_t*(int y)> row;
};

// A JPEG through libjpeg's compressor; `configure` sets it up further after the defaults.
inline std::string CompressJpeg(const JpegRows& rows, const std::function<void(jpeg_compress_struct&)>& configure) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(rows.width);
    cinfo.image_height = static_cast<JDIMENSION>(rows.height);
    cinfo.input_components = rows.components;
    cinfo.in_color_space = rows.space;
    jpeg_set_defaults(&cinfo);
    configure(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// A JPEG of a 24-bit bitmap.
inline std::string EncodeJpeg(const Bitmap& picture, int quality = 95, bool progressive = false) {
    return CompressJpeg({picture.Width(), picture.Height(), 3, JCS_EXT_BGR, [&](int y) { return picture.Row(y); }},
                        [&](jpeg_compress_struct& cinfo) {
                            jpeg_set_quality(&cinfo, quality, TRUE);
                            if (progressive) jpeg_simple_progression(&cinfo);
                        });
}

// The screen of the Wine rig: 800 x 600 with the desktop colour of a fresh prefix.
inline constexpr Rgb kTestDesktopColour{37, 111, 149};

// The body of a JPEG's APP1 marker: EXIF with one directory of two entries, a maker's text and then
// `tag` of `type` and `count` holding `value`, in either byte order.
inline std::string ExifBlock(bool little, uint16_t tag, uint16_t type, uint32_t count, uint16_t value) {
    auto u16 = [&](uint16_t v) {
        return little ? std::string{char(v & 0xFF), char(v >> 8)} : std::string{char(v >> 8), char(v & 0xFF)};
    };
    auto u32 = [&](uint32_t v) { return little ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF); };
    std::string body = std::string("Exif\0\0", 6) + (little ? "II" : "MM") + u16(42) + u32(8);
    body += u16(2) + u16(0x010F) + u16(2) + u32(4) + u32(0);
    body += u16(tag) + u16(type) + u32(count) + u16(value) + u16(0);
    return body + u32(0);
}

// A 32 x 16 JPEG photo of four quarters (red, green / blue, white), with the EXIF orientation given
// (0: no EXIF block at all).
inline std::string QuarterPhoto(int orientation) {
    Bitmap picture(32, 16, Bitmap::Format::Rgb24);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Rgb c =
                y < 8 ? (x < 16 ? Rgb{255, 0, 0} : Rgb{0, 255, 0}) : (x < 16 ? Rgb{0, 0, 255} : Rgb{255, 255, 255});
            uint8_t* p = picture.Row(y) + x * 3;
            p[0] = c.b, p[1] = c.g, p[2] = c.r;
        }
    }
    const std::string jpeg = EncodeJpeg(picture);
    if (orientation == 0) return jpeg;
    const std::string body = ExifBlock(orientation % 2 == 0, 0x0112, 3, 1, static_cast<uint16_t>(orientation));
    const size_t length = body.size() + 2;
    return jpeg.substr(0, 2) + "\xFF\xE1" + char(length >> 8) + char(length & 0xFF) + body + jpeg.substr(2);
}

class FixedScreen : public Screen {
public:
    ScreenFacts Facts() override { return facts; }
    ScreenFacts facts{800, 600, 24, kTestDesktopColour};
};

// Serves the pictures put into it by path; nullopt (an unreadable picture) for any other.
class MapPictureSource : public PictureSource {
public:
    std::optional<Bitmap> LoadPicture(const std::string& path) override {
        loaded.push_back(path);
        auto it = pictures.find(path);
        if (it == pictures.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, Bitmap> pictures;
    std::vector<std::string> loaded;
};

// Asserts that `result` shows the coordinate picture's pixel (x - left + sx, y - top + sy) inside the
// w x h rectangle at (left, top), and the desktop colour everywhere else.
inline void ExpectPictureAt(const Bitmap& result, int left, int top, int w, int h, int sx = 0, int sy = 0) {
    for (int y = 0; y < result.Height(); ++y) {
        for (int x = 0; x < result.Width(); ++x) {
            bool inside = x >= left && x < left + w && y >= top && y < top + h;
            Rgb expected = inside ? CoordinateColour(x - left + sx, y - top + sy) : kTestDesktopColour;
            ASSERT_EQ(result.PixelAt(x, y), expected) << "at " << x << "," << y;
        }
    }
}

}  // namespace vek::test
