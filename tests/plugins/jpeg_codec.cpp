// The JPEG stand-in, decoding with libjpeg; the preview is decoded at a quarter of the size.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "spi_codec.h"

namespace spi {
namespace {

// `manager` must stay the first member: libjpeg hands back a pointer to it, and ErrorExit casts
// that to the whole struct.
struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg doesn't expect this handler to return, so it jumps back to the setjmp in
// WithDecompressor, which then yields 1.
void ErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void Silent(j_common_ptr) {}

// Runs `body` on a decompressor reading `data`; 2 when libjpeg reports an error.
template <typename F>
int WithDecompressor(const std::string& data, F body) {
    jpeg_decompress_struct info{};
    ErrorManager error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = ErrorExit;
    error.manager.output_message = Silent;
    // Set before the first libjpeg call that can fail. A jump skips destructors, so `body` must
    // not hold locals that own memory; Decode keeps its vector outside for that reason. `info`
    // starts zeroed, so it can be destroyed even if its creation failed.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return 2;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    int result = body(info);
    jpeg_destroy_decompress(&info);
    return result;
}

}  // namespace

const char* const kPluginInfo[4] = {"00IN", "Test JPEG plug-in", "*.jpg;*.jpeg", "JPEG file (*.JPG)"};

int ReadInfo(const std::string& data, vek::win32::SusiePictureInfoRecord& record) {
    // A JPEG starts with the bytes FF D8. The size test comes first, so empty or one-byte data
    // gives 2 without being indexed.
    if (data.size() < 2 || static_cast<unsigned char>(data[0]) != 0xFF || static_cast<unsigned char>(data[1]) != 0xD8)
        return 2;
    return WithDecompressor(data, [&](jpeg_decompress_struct& info) {
        record.width = static_cast<LONG>(info.image_width);
        record.height = static_cast<LONG>(info.image_height);
        record.colorDepth = 24;
        return 0;
    });
}

int Decode(const std::string& data, bool preview, DibBlocks& out) {
    if (data.size() < 2 || static_cast<unsigned char>(data[0]) != 0xFF || static_cast<unsigned char>(data[1]) != 0xD8)
        return 2;
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    int result = WithDecompressor(data, [&](jpeg_decompress_struct& info) {
        // Colour space and scale count only between reading the header and starting the
        // decompressor. RGB output gives three bytes a pixel, for grey files too.
        info.out_color_space = JCS_RGB;
        if (preview) {
            info.scale_num = 1;
            info.scale_denom = 4;
        }
        jpeg_start_decompress(&info);
        // The output size is known only after the start and includes the scale: a preview of a
        // 101-pixel-wide picture is 26 wide, as libjpeg rounds up.
        width = static_cast<int>(info.output_width);
        height = static_cast<int>(info.output_height);
        rgb.resize(static_cast<size_t>(width) * height * 3);
        // jpeg_read_scanlines advances output_scanline, which both picks the row and ends the
        // loop. Every row must be read before jpeg_finish_decompress, which otherwise reports an
        // error.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = rgb.data() + static_cast<size_t>(info.output_scanline) * width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return 0;
    });
    // After an error `rgb` may be partly filled, so `out` is set only on success.
    if (result == 0) out = MakeDib24(width, height, rgb.data(), 3);
    return result;
}

}  // namespace spi
