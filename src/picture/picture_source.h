#pragma once
// What composition and the slide show ask of the picture loader for a format they do not decode
// themselves. The loader reports its own failures to the user; callers only see that nothing came.
#include <optional>
#include <string>

#include "base/bitmap.h"

namespace vek {

class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual std::optional<Bitmap> LoadPicture(const std::string& path) = 0;
};

}  // namespace vek
