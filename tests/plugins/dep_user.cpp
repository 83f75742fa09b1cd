// Makes ifdep.spi import vekdep.dll: the system must find that library before the plug-in loads.
#include <windows.h>

extern "C" __declspec(dllimport) int VekDepValue();

namespace {

[[maybe_unused]] const int g_depValue = VekDepValue();

}  // namespace
