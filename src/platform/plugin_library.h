#pragma once
// Susie image plug-ins: ".spi" libraries of other makers, loaded by their bare file name so that the
// system's library search order finds them, and called through "GetPictureInfo", "GetPreview" and
// "GetPicture"; a plug-in of a format beyond the loader's table is first asked what it reads
// ("GetPluginInfo") and whether it reads a file ("IsSupported"). The adapter copies what a plug-in returns out of its
// memory handles and frees them, so the portable core only sees bytes; those bytes are untrusted.
#include <cstdint>
#include <memory>
#include <string>

namespace vek {

enum class SusieEntry { GetPictureInfo, GetPreview, GetPicture, GetPluginInfo, IsSupported };

// Susie result codes.
enum SusieResult : int {
    kSusieNoFunction = -1,
    kSusieOk = 0,
    kSusieAborted = 1,
    kSusieUnknownFormat = 2,
    kSusieBrokenData = 3,
    kSusieNoMemory = 4,
    kSusieMemoryError = 5,
    kSusieReadError = 6,
    kSusieInternalError = 8,  // also what a call that faulted inside the plug-in gives
};

// What "GetPictureInfo" fills in; the text-information handle is freed by the adapter.
struct SusiePictureInfo {
    int32_t left = 0, top = 0;
    int32_t width = 0, height = 0;
    uint16_t xDensity = 0, yDensity = 0;  // horizontal and vertical pixel density
    int16_t colorDepth = 0;
};

// The two blocks of a picture call: the BITMAPINFO (header and colour table) and the pixel rows,
// each as long as the plug-in's memory block.
struct SusieImage {
    std::string info;
    std::string pixels;
};

// One loaded plug-in library; destroying it releases the library.
class SusiePlugin {
public:
    virtual ~SusiePlugin() = default;
    virtual bool HasEntry(SusieEntry entry) const = 0;
    // The name is handed over in a 256-byte buffer: callers keep it to 255 bytes. Each call returns the
    // plug-in's result; kSusieNoFunction without calling anything when the entry is missing. On a
    // failure the output is left empty and the plug-in's handles are not touched. A call that faults
    // inside the plug-in is abandoned and gives kSusieInternalError; so is one that has not returned
    // after 30 seconds, and the plug-in then answers every later call so at once. While a call runs,
    // the window thread that made it goes on answering its windows.
    virtual int GetPictureInfo(const std::string& fileName, int32_t offset, SusiePictureInfo& info) = 0;
    virtual int GetPicture(const std::string& fileName, int32_t offset, SusieImage& image) = 0;
    virtual int GetPreview(const std::string& fileName, int32_t offset, SusieImage& image) = 0;
    // Text number `index` of "GetPluginInfo" (0: the interface kind such as "00IN"; 2n + 2 and 2n + 3:
    // the extension patterns and the description of format n); empty when there is none.
    virtual std::string GetPluginInfo(int index) {
        (void)index;
        return {};
    }
    // "IsSupported" with the file's first bytes (up to 2 KB) in memory: whether the plug-in reads it.
    virtual bool IsSupported(const std::string& fileName, const std::string& head) {
        (void)fileName, (void)head;
        return false;
    }
};

class PluginLibraries {
public:
    virtual ~PluginLibraries() = default;
    // nullptr when the library cannot be loaded (LoadLibraryA gives a handle of 32 or less). A bare
    // file name is looked for where plug-ins are installed; a full path is loaded as it stands.
    virtual std::unique_ptr<SusiePlugin> Load(const std::string& fileName) = 0;
    // After a Load that gave nullptr: why the library, which is installed, could not be loaded (the
    // system's words, UTF-8); empty when it is not installed at all.
    virtual std::string LoadFailure() const { return {}; }
};

}  // namespace vek
