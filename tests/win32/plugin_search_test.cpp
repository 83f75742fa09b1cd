#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/plugin_libraries.h"
#include "platform/win32/system_error.h"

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

// Removes what a test planted, also when an assertion ends it early.
struct Planted {
    std::vector<std::string> files;
    std::string folder;
    std::string restoreCurrent;
    ~Planted() {
        SetCurrentDirectoryA(restoreCurrent.c_str());
        for (const std::string& file : files) DeleteFileA(file.c_str());
        RemoveDirectoryA(folder.c_str());
    }
};

// A library that a plug-in imports is looked for beside the plug-in and in the system only: one
// planted in the current folder is never loaded, and the plug-in without its own does not load.
TEST(PluginSearch, APluginsOwnLibrariesComeFromItsFolderNeverTheCurrentOne) {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string programFolder(module);
    programFolder.resize(programFolder.rfind('\\') + 1);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string current = std::string(temp) + "vek_planted_dependency\\";
    const std::string built = programFolder + "plugins\\";
    const std::string plugin = programFolder + "ifdep.spi";
    // Wine keeps a plug-in whose load failed open until the process ends, so that one is put out of
    // the plug-ins' way under this name and removed by the next run.
    const std::string failed = plugin + ".old";
    Planted planted{{plugin, failed, current + "vekdep.dll", programFolder + "vekdep.dll"}, current, programFolder};
    DeleteFileA(failed.c_str());
    CreateDirectoryA(current.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((built + "ifdep.spi").c_str(), plugin.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((built + "vekdep.dll").c_str(), (current + "vekdep.dll").c_str(), FALSE));
    ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));

    Win32PluginLibraries plugins;
    EXPECT_EQ(plugins.Load("ifdep.spi"), nullptr);
    EXPECT_EQ(plugins.LoadFailure(), SystemErrorText(ERROR_MOD_NOT_FOUND)) << "the system says why";
    EXPECT_EQ(GetModuleHandleA("vekdep.dll"), nullptr) << "the planted library was loaded";
    char now[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, now);
    EXPECT_EQ(std::string(now) + "\\", current) << "the current folder is put back";
    ASSERT_TRUE(MoveFileExA(plugin.c_str(), failed.c_str(), MOVEFILE_REPLACE_EXISTING));

    ASSERT_TRUE(CopyFileA((built + "ifdep.spi").c_str(), plugin.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((built + "vekdep.dll").c_str(), (programFolder + "vekdep.dll").c_str(), FALSE));
    std::unique_ptr<SusiePlugin> loaded = plugins.Load("ifdep.spi");
    ASSERT_NE(loaded, nullptr) << "its own library beside it is found";
    EXPECT_EQ(plugins.Load("ifabsent.spi"), nullptr);
    EXPECT_EQ(plugins.LoadFailure(), "") << "a plug-in that is not installed is only not found";
    char dependency[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA("vekdep.dll"), dependency, MAX_PATH);
    EXPECT_EQ(lstrcmpiA(dependency, (programFolder + "vekdep.dll").c_str()), 0) << dependency;
}

}  // namespace
}  // namespace vek::win32
