// Writes the seed corpus of each fuzz target into <folder>/<target>/: small valid pictures of every
// kind the readers know, so the fuzzer starts from inputs that reach the pixel code.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "plugin_image_input.h"
#include "support/bmp_builder.h"

namespace {

using vek::Rgb;
using vek::test::DibSpec;
using vek::test::PackRows;

// Each entry is 3 pixels wide and two rows high, and they differ in bit depth, header size,
// compression and masks. Seed files are numbered by position in this list, so an entry inserted in
// the middle renumbers those after it.
std::vector<DibSpec> Seeds() {
    const std::vector<Rgb> palette = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}};
    // Six palette indices, two rows of three; each must stay below 4, the number of palette
    // entries.
    const std::vector<uint32_t> indices = {0, 1, 2, 3, 2, 1};
    // The two run-length streams contain zero bytes, so their strings need explicit lengths, 16
    // and 14. In the first, 0 3 gives three literal pixels 1, 0, 2 and a padding byte, 0 0 ends
    // the row, 2 3 repeats index 3 twice, 0 2 0 0 moves nowhere and 0 1 ends the bitmap.
    return {
        {.width = 3,
         .height = 2,
         .bitCount = 1,
         .palette = {palette[0], palette[1]},
         .pixels = PackRows(1, 3, {0, 1, 1, 0, 1, 0}, false)},
        {.width = 3,
         .height = 2,
         .bitCount = 4,
         .coloursUsed = 4,
         .palette = palette,
         .pixels = PackRows(4, 3, indices, false)},
        {.width = 3,
         .height = -2,
         .bitCount = 8,
         .coloursUsed = 4,
         .palette = palette,
         .pixels = PackRows(8, 3, indices, true)},
        {.width = 3,
         .height = 2,
         .bitCount = 8,
         .compression = 1,
         .coloursUsed = 4,
         .palette = palette,
         .pixels = std::string("\0\3\1\0\2\0\0\0\2\3\0\2\0\0\0\1", 16)},
        {.width = 3,
         .height = 2,
         .bitCount = 4,
         .compression = 2,
         .coloursUsed = 4,
         .palette = palette,
         .pixels = std::string("\0\3\x10\x20\0\0\3\x12\0\2\1\0\0\1", 14)},
        {.width = 3, .height = 2, .bitCount = 16, .pixels = PackRows(16, 3, {0x7C00, 0x03E0, 0x1F, 0, 1, 2}, false)},
        {.width = 3,
         .height = 2,
         .bitCount = 16,
         .compression = 3,
         .masks = {0xF800, 0x07E0, 0x001F},
         .pixels = PackRows(16, 3, {0xF800, 0x07E0, 0x1F, 0, 1, 2}, false)},
        {.width = 3, .height = 2, .bitCount = 24, .pixels = PackRows(24, 3, {0xFF0000, 0xFF00, 0xFF, 0, 1, 2}, false)},
        {.headerSize = 124,
         .width = 3,
         .height = 2,
         .bitCount = 32,
         .compression = 3,
         .masks = {0xFF0000, 0xFF00, 0xFF},
         .pixels = PackRows(32, 3, {0xFF0000, 0xFF00, 0xFF, 0, 1, 2}, false)},
        {.headerSize = 12,
         .width = 3,
         .height = 2,
         .bitCount = 24,
         .pixels = PackRows(24, 3, {0xFF0000, 0xFF00, 0xFF, 0, 1, 2}, false)},
    };
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps bytes equal to a newline from being translated on Windows. The temporary
    // stream closes the file when the statement ends.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <corpus folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Both folders must exist before the first Write, because opening an output stream does not
    // create directories.
    std::filesystem::create_directories(root / "fuzz_bmp_reader");
    std::filesystem::create_directories(root / "fuzz_plugin_image");
    int n = 0;
    for (const DibSpec& dib : Seeds()) {
        Write(root / "fuzz_bmp_reader" / ("seed" + std::to_string(n) + ".bmp"), vek::test::MakeBmp(dib));
        // The low two bits select rows 0 to 3 in turn. 0x05 also sets bit 2, the 8-bit screen;
        // 0x0A gives densities 1 and 0, and 0x2B gives 1 and 1.
        for (uint8_t control : {0x00, 0x05, 0x0A, 0x2B}) {
            // The control byte is promoted to int, so names end in decimal: 0x2B gives seed0_43.
            Write(root / "fuzz_plugin_image" / ("seed" + std::to_string(n) + "_" + std::to_string(control)),
                  vek::fuzz::MakePluginImageInput(control, vek::test::MakeDibInfo(dib), dib.pixels));
        }
        ++n;
    }
    return 0;
}
