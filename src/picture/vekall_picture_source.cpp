/*
 * Gives each path a fresh loader, so no preview flag or error outlives a call.
 */
#include "picture/vekall_picture_source.h"

namespace vek {

std::optional<Bitmap> VekAllPictureSource::LoadPicture(const std::string& path) {
    TVekAll loader(platform_);
    loader.SetPictureName(path);
    // An empty path gives error 0 and an empty picture, hence both tests.
    if (loader.Error() != 0 || loader.Picture().Empty()) return std::nullopt;
    return loader.TakePicture();
}

}  // namespace vek
