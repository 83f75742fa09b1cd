// The stand-ins that decode with stb_image: the GIF plug-in, and with VEK_SPI_WEBP one of a name
// outside the loader's table, which declares WebP files and reads the PNG data they hold.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#ifdef VEK_SPI_WEBP
#define STBI_ONLY_PNG
#else
#define STBI_ONLY_GIF
#endif
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "spi_codec.h"

namespace spi {

#ifdef VEK_SPI_WEBP
const char* const kPluginInfo[4] = {"00IN", "Test WebP plug-in", "*.webp", "WebP file (*.WEBP)"};
#else
const char* const kPluginInfo[4] = {"00IN", "Test GIF plug-in", "*.gif", "GIF file (*.GIF)"};
#endif

int ReadInfo(const std::string& data, vek::win32::SusiePictureInfoRecord& info) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(data.data()), static_cast<int>(data.size()), &width,
                               &height, &channels)) {
        return 2;
    }
    info.width = width;
    info.height = height;
    info.colorDepth = 8;
    return 0;
}

int Decode(const std::string& data, bool preview, DibBlocks& out) {
    if (preview) return -1;
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgb = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()), static_cast<int>(data.size()),
                                         &width, &height, &channels, 3);
    if (!rgb) return 2;
    out = MakeDib24(width, height, rgb, 3);
    stbi_image_free(rgb);
    return 0;
}

}  // namespace spi
