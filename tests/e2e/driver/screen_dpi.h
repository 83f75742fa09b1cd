#pragma once
// The screen's DPI of the prefix ("LogPixels"), which programs read as they start; a fresh prefix has
// none (96). The old value comes back when the object goes.
#include <windows.h>

#include <optional>

namespace vek::e2e {

class ScreenDpi {
public:
    explicit ScreenDpi(DWORD dpi);
    ~ScreenDpi();
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;

private:
    std::optional<DWORD> old_;
};

}  // namespace vek::e2e
