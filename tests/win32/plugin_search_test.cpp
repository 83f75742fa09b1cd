#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/plugin_libraries.h"

namespace vek::win32 {
namespace {

// Plug-ins are found where users install them and nowhere else: a library planted in the current
// folder, which the system's own search would find, is never loaded.
TEST(PluginSearch, APluginInTheCurrentFolderIsNotLoadedOneInTheProgramFolderIs) {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string programFolder(module);
    programFolder.resize(programFolder.rfind('\\') + 1);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string current = std::string(temp) + "vek_current_folder\\";
    CreateDirectoryA(current.c_str(), nullptr);
    const std::string source = programFolder + "plugins\\ifgif.spi";
    ASSERT_TRUE(CopyFileA(source.c_str(), (current + "ifplanted.spi").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(source.c_str(), (programFolder + "ifinstalled.spi").c_str(), FALSE));
    ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));

    Win32PluginLibraries plugins;
    EXPECT_EQ(plugins.Load("ifplanted.spi"), nullptr);
    EXPECT_EQ(GetModuleHandleA("ifplanted.spi"), nullptr);
    EXPECT_NE(plugins.Load("ifinstalled.spi"), nullptr);

    SetCurrentDirectoryA(programFolder.c_str());
    DeleteFileA((current + "ifplanted.spi").c_str());
    DeleteFileA((programFolder + "ifinstalled.spi").c_str());
    RemoveDirectoryA(current.c_str());
}

}  // namespace
}  // namespace vek::win32
