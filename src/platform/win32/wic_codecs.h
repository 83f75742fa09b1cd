#pragma once
// The system's codecs through the Windows Imaging Component. Its library is bound when a picture or
// the list of formats is first wanted, not at the program's start.
#include "platform/system_codecs.h"

namespace vek::win32 {

class WicCodecs : public SystemCodecs {
public:
    std::vector<SystemFormat> Formats() override;
    SystemDecodeResult Decode(const std::string& path, SystemPictureSink& sink) override;
};

}  // namespace vek::win32
