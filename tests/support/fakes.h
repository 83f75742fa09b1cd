#pragma once
// In-memory stand-ins for the platform interfaces. They behave like Windows where it matters: paths
// compare without case, a folder lists in a fixed order (the order files were made), lines end in CR LF.
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/desktop_registry.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/system_parameters.h"

namespace vek::test {

// Keys compare as Windows compares names: ASCII letters without case.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class FakeCodePage : public CodePage {
public:
    explicit FakeCodePage(unsigned number = 932) : number_(number) {}
    unsigned Number() const override { return number_; }
    // Converts the Shift-JIS characters the tests use and ASCII; anything else becomes "?".
    std::string AnsiToUtf8(const std::string& ansi) const override;
    std::optional<std::string> Utf8ToAnsi(const std::string& utf8) const override;

private:
    unsigned number_;
};

class FakeFileSystem : public FileSystem {
public:
    bool Exists(const std::string& path) override;
    std::string WhyUnreachable(const std::string& path) override;
    std::optional<std::string> ReadWhole(const std::string& path) override;
    bool ReplaceContents(const std::string& path, const std::string& bytes) override;
    bool MoveWithoutReplacing(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    DirListing ListFolder(const std::string& pattern) override;
    std::string ProgramFolder() override { return programFolder; }
    std::string WindowsFolder() override { return windowsFolder; }
    std::string SystemFolder() override { return systemFolder; }
    std::string PicturesFolder() override { return picturesFolder; }

    // Test set-up and inspection.
    void Put(const std::string& path, const std::string& bytes);
    std::string Get(const std::string& path) const;  // "" when absent
    std::vector<std::string> Paths() const;          // in creation order
    void SetReadOnly(const std::string& path) { readOnly_.insert(path); }
    // The path exists but cannot be read (a folder of that name, a file locked by another program).
    void SetUnreadable(const std::string& path) { unreadable_.insert(path); }
    void SetReadable(const std::string& path) { unreadable_.erase(path); }
    // The path cannot be reached now (a share that is away), for this reason.
    void SetUnreachable(const std::string& path, const std::string& why) { unreachable_[path] = why; }
    // The folder's listing fails after this many entries (0: it cannot be listed at all).
    void FailListingAfter(const std::string& folder, size_t entries) { listFailures_[folder] = entries; }

    std::string programFolder = "C:\\VEK\\";
    std::string windowsFolder = "C:\\WINDOWS\\";
    std::string systemFolder = "C:\\WINDOWS\\SYSTEM32\\";
    std::string picturesFolder;  // none
    int writes = 0;              // successful ReplaceContents calls

private:
    struct File {
        std::string bytes;
        long order;
    };
    std::map<std::string, File, NoCaseLess> files_;
    std::set<std::string, NoCaseLess> readOnly_;
    std::set<std::string, NoCaseLess> unreadable_;
    std::map<std::string, std::string, NoCaseLess> unreachable_;
    std::map<std::string, size_t, NoCaseLess> listFailures_;
    long nextOrder_ = 0;
};

class FakeProfile : public Profile {
public:
    std::string ReadString(const std::string& file,
                           const std::string& section,
                           const std::string& key,
                           const std::string& defaultValue,
                           size_t bufferSize) override;
    std::optional<std::vector<std::string>> ReadSection(const std::string& file, const std::string& section) override;
    bool WriteString(const std::string& file,
                     const std::string& section,
                     const std::string& key,
                     const std::string& value) override;
    // All of them, or with a refused one none, as the platform's adapter does.
    bool WriteStrings(const std::string& file, const std::vector<ProfileWrite>& writes) override;

    // The file as the platform would write it: sections and keys in the order first written.
    std::string Text(const std::string& file) const;
    std::optional<std::string> Value(const std::string& file, const std::string& section, const std::string& key) const;
    void RefuseWritesAfter(int count) { writesLeft_ = count; }
    std::vector<std::string> writtenKeys;  // "section/key" of every accepted write, in order

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    Section* Find(const std::string& file, const std::string& section);
    const Section* Find(const std::string& file, const std::string& section) const;
    std::map<std::string, std::vector<Section>, NoCaseLess> files_;
    int writesLeft_ = -1;
};

class FakeDesktopRegistry : public DesktopRegistry {
public:
    std::optional<std::string> ReadString(const std::string& name) override;
    bool WriteString(const std::string& name, const std::string& value) override;
    std::map<std::string, std::string, NoCaseLess> values;
    int writes = 0;
    bool refuseWrites = false;
};

class FakeSystemParameters : public SystemParameters {
public:
    bool SetWallpaper(const std::string& path, bool sendChange) override;
    int ScreenSaverTimeout() override { return screenSaverTimeout; }
    bool SetScreenSaverTimeout(int seconds) override;
    bool ScreenSaverActive() override { return screenSaverActive; }
    bool SetScreenSaverActive(bool active) override;
    bool SetScreenSaverActiveForSession(bool active) override {
        screenSaverActive = active;
        return true;
    }
    bool SetScreenSaverRunning(bool running) override {
        screenSaverRunning = running;
        return true;
    }

    struct WallpaperCall {
        std::string path;
        bool sendChange;
    };
    std::vector<WallpaperCall> wallpaperCalls;
    std::string wallpaper;
    int screenSaverTimeout = 600;
    bool screenSaverActive = false;
    bool screenSaverRunning = false;
    bool refuse = false;
};

class FakeClock : public Clock {
public:
    LocalTime Now() override { return now; }
    uint32_t TickCount() override { return ticks; }
    void Sleep(uint32_t milliseconds) override {
        ticks += milliseconds;
        slept += milliseconds;
    }
    LocalTime now{2026, 12, 20, 0, 9, 0, 0};
    uint32_t ticks = 1000;
    uint32_t slept = 0;
};

// Returns the scripted values in turn (each taken modulo the range), then 0.
class FakeRandom : public Random {
public:
    void Seed(uint32_t seed) override { seeds.push_back(seed); }
    uint32_t Next(uint32_t range) override;
    std::deque<uint32_t> script;
    std::vector<uint32_t> seeds;
    std::vector<uint32_t> ranges;  // the range of every call
};

class FakeMessageBoxes : public MessageBoxes {
public:
    MessageAnswer Show(MessageKind kind,
                       const std::string& text,
                       MessageButtons buttons,
                       const std::string& caption,
                       int helpContext) override;
    struct Shown {
        MessageKind kind;
        std::string text;
        MessageButtons buttons;
        std::string caption;
        int helpContext;
    };
    std::vector<Shown> shown;
    std::deque<MessageAnswer> answers;  // scripted; when empty, the first button's answer
};

}  // namespace vek::test
