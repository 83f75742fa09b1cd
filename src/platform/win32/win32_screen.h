#pragma once
// The screen facts composition needs, from the screen's device context and the system colours.
#include "platform/screen.h"

namespace vek::win32 {

class Win32Screen : public Screen {
public:
    ScreenFacts Facts() override;
};

}  // namespace vek::win32
