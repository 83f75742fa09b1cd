// A library of a plug-in's own (ifdep.spi imports it): the tests plant it where a plug-in's libraries
// must not be looked for.
#include <windows.h>

extern "C" __declspec(dllexport) int VekDepValue() {
    return 19;
}
