#pragma once
// Icons and metafiles drawn by GDI at their natural size.
#include "platform/gdi_picture_renderer.h"

namespace vek::win32 {

class Win32GdiPictureRenderer : public GdiPictureRenderer {
public:
    std::optional<Bitmap> Render(GdiPictureKind kind, std::string_view bytes, std::string* errorUtf8) override;
};

}  // namespace vek::win32
