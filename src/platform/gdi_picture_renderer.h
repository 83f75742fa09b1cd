#pragma once
// Icons and metafiles are drawn by the platform's graphics device interface into a bitmap at their
// natural size, so they show as the user sees them elsewhere.
#include <optional>
#include <string>
#include <string_view>

#include "base/bitmap.h"

namespace vek {

enum class GdiPictureKind { Icon, Metafile, EnhancedMetafile };

class GdiPictureRenderer {
public:
    virtual ~GdiPictureRenderer() = default;
    // The file's bytes drawn into an Rgb24 bitmap; nullopt, with the reason in `errorUtf8`, when the
    // bytes are not a picture of that kind or are too large to draw.
    virtual std::optional<Bitmap> Render(GdiPictureKind kind, std::string_view bytes, std::string* errorUtf8) = 0;
};

}  // namespace vek
