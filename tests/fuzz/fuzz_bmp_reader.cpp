// Any bytes as a bitmap file: either a bitmap whose every pixel can be read, or a refusal with a reason.
#include <cstdlib>
#include <string>

#include "picture/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    // A smaller memory limit than the programs' keeps each run fast; the checks are the same.
    auto bitmap = vek::DecodeBmp(std::string_view(reinterpret_cast<const char*>(data), size), &error, 16u << 20);
    if (!bitmap) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (bitmap->Empty() || bitmap->DataSize() < bitmap->Stride() * bitmap->Height()) std::abort();
    volatile uint8_t sink = 0;
    for (int y = 0; y < bitmap->Height(); y += 1 + bitmap->Height() / 8) {
        for (int x = 0; x < bitmap->Width(); x += 1 + bitmap->Width() / 8) sink = sink + bitmap->PixelAt(x, y).r;
    }
    return 0;
}
