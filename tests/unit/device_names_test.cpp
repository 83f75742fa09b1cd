/*
 * Runs NamesDevice over a table of paths to check which ones Windows would take for a device
 * instead of a file.
 */
#include "base/device_names.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(DeviceNames, DevicesWithOrWithoutExtensionInAnyFolderAndOnlyThose) {
    // Case, trailing spaces and everything after the first dot are ignored, so PRN .BMP and
    // AUX.tar.gz count. COM10 doesn't, having two digits, and neither does a folder called CON.
    struct Case {
        const char* path;
        bool device;
    } cases[] = {
        {"C:\\PICS\\COM1.JPG", true},
        {"C:\\PICS\\com1.jpg", true},
        {"D:\\a\\b\\CON", true},
        {"NUL", true},
        {"C:\\PICS\\nul.bmp", true},
        {"C:\\PICS\\AUX.tar.gz", true},
        {"C:\\PICS\\PRN .BMP", true},
        {"C:\\PICS\\LPT9.GIF", true},
        {"C:\\PICS\\COM0.GIF", true},
        {"C:/PICS/CON.BMP", true},
        {"C:\\PICS\\CONIN$.JPG", true},
        {"\\\\.\\COM1", true},
        {"\\\\.\\PhysicalDrive0", true},
        {"\\\\?\\GLOBALROOT\\Device\\Null", true},
        {"C:\\PICS\\COM10.JPG", false},
        {"C:\\PICS\\COM.JPG", false},
        {"C:\\PICS\\CONSOLE.JPG", false},
        {"C:\\PICS\\ACON.JPG", false},
        {"C:\\CON\\A.JPG", false},
        {"C:\\PICS\\A.CON", false},
        {"\\\\?\\C:\\PICS\\A.JPG", false},
        {"\\\\?\\UNC\\SERVER\\SHARE\\A.JPG", false},
        {"\\\\SERVER\\SHARE\\A.JPG", false},
        {"C:\\PICS\\\x83\x5C.JPG", false},  // "ソ": a trail byte that is a backslash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Code page 932 is Shift-JIS, where 0x83 0x5C is one character and its second byte doesn't
        // separate folders.
        EXPECT_EQ(NamesDevice(c.path, 932), c.device);
    }
}

}  // namespace
}  // namespace vek
