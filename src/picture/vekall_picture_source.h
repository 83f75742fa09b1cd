#pragma once
// The picture source that composition and the slide show use for the formats they do not decode
// themselves: one loader per picture, which reports its own failures to the user.
#include "picture/picture_source.h"
#include "picture/vekall.h"

namespace vek {

class VekAllPictureSource : public PictureSource {
public:
    explicit VekAllPictureSource(const VekAllPlatform& platform) : platform_(platform) {}
    // nullopt after a failure the loader has reported; VekError when a BMP, ICO, WMF or EMF file cannot
    // be read at all.
    std::optional<Bitmap> LoadPicture(const std::string& path) override;

private:
    VekAllPlatform platform_;
};

}  // namespace vek
