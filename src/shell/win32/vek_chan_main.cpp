// Entry of the resident changer: the splash, the single-instance lock, the five forms in their fixed
// order, the hidden starts, and the message loop.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/profile.h"
#include "platform/system_parameters.h"
#include "platform/win32/error_box.h"
#include "platform/win32/wide_text.h"
#include "shell/changer_app.h"
#include "shell/start_up.h"
#include "shell/win32/application_window.h"
#include "shell/win32/form_shell.h"
#include "shell/win32/instance_lock.h"
#include "shell/win32/main_window.h"
#include "shell/win32/splash_window.h"

namespace vek::win32 {
namespace {

// The platform services of the changer, one of each.
class Win32Profile : public Profile {
public:
    std::string ReadString(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& defaultValue, size_t bufferSize) override;
    bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) override;
};

class Win32SystemParameters : public SystemParameters {
public:
    bool SetWallpaper(const std::string& path, bool sendChange) override;
    int ScreenSaverTimeout() override;
    bool SetScreenSaverTimeout(int seconds) override;
    bool ScreenSaverActive() override;
    bool SetScreenSaverActive(bool active) override;
};

class Win32Clock : public Clock {
public:
    LocalTime Now() override;
    uint32_t TickCount() override;
    void Sleep(uint32_t milliseconds) override;
};

struct Win32Platform {
    Win32Profile profile;
    Win32SystemParameters systemParameters;
    Win32Clock clock;
};

std::string Win32Profile::ReadString(const std::string& file, const std::string& section, const std::string& key,
                                     const std::string& defaultValue, size_t bufferSize) {
    std::vector<char> buffer(bufferSize > 0 ? bufferSize : 1);
    DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                            static_cast<DWORD>(buffer.size()), file.c_str());
    return std::string(buffer.data(), length);
}

bool Win32Profile::WriteString(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != FALSE;
}

bool Win32SystemParameters::SetWallpaper(const std::string& path, bool sendChange) {
    UINT flags = SPIF_UPDATEINIFILE | (sendChange ? SPIF_SENDCHANGE : 0);
    return SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(path.c_str()), flags) != FALSE;
}

int Win32SystemParameters::ScreenSaverTimeout() {
    int seconds = 0;
    return SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &seconds, 0) ? seconds : 0;
}

bool Win32SystemParameters::SetScreenSaverTimeout(int seconds) {
    return SystemParametersInfoA(SPI_SETSCREENSAVETIMEOUT, seconds, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

bool Win32SystemParameters::ScreenSaverActive() {
    BOOL active = FALSE;
    return SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0) && active;
}

bool Win32SystemParameters::SetScreenSaverActive(bool active) {
    return SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

LocalTime Win32Clock::Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return LocalTime{t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond};
}

uint32_t Win32Clock::TickCount() { return GetTickCount(); }

void Win32Clock::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

std::vector<std::string> CommandLineArguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) result.push_back(WideToUtf8(arguments[i]));
    if (arguments) LocalFree(arguments);
    return result;
}

class Changer : public ChangerStartUp {
public:
    explicit Changer(StartSwitch startSwitch) : app_(startSwitch, platform_.profile, platform_.systemParameters) {}

    void ShowSplash() override {
        splash_ = std::make_unique<SplashWindow>();
        splash_->ShowSplash(platform_.clock);
    }
    bool AcquireInstanceLock() override { return lock_.Acquire(); }
    void CreateWindows() override {
        application_ = std::make_unique<ApplicationWindow>(StartsHidden(app_.startSwitch()));
        HWND owner = application_->hwnd();
        main_ = std::make_unique<MainWindow>(app_, *application_);
        candidateList_ = std::make_unique<FormShell>(L"TFLIST", L"壁紙の候補", owner, nullptr);
        options_ = std::make_unique<FormShell>(L"TMODE", L"壁紙変更方法の設定", owner, nullptr);
        about_ = std::make_unique<FormShell>(L"TAboutBox", L"バージョン情報", owner, nullptr);
        slideShow_ = std::make_unique<FormShell>(L"TSCRN", L"SCRN", owner, [this] { SlideShowCreate(); });
    }
    void HideApplication() override { application_->MinimizeHidden(); }
    void ShowMainWindow() override {
        application_->ShowTaskBarEntry();
        main_->Show();
    }
    void RunMessageLoop() override { application_->RunMessageLoop(); }
    void ReleaseInstanceLock() override { lock_.Release(); }

private:
    // A changer started hidden is never activated, so the slide-show form's creation runs the start-up
    // loading in its place (the options window's activation step joins it with that window).
    void SlideShowCreate() {
        if (app_.startSwitch() == StartSwitch::Hidden && !app_.startupDone) main_->FormActivate();
    }

    Win32Platform platform_;
    ChangerApp app_;
    InstanceLock lock_;
    std::unique_ptr<SplashWindow> splash_;
    // Declared first, destroyed last: it owns the forms.
    std::unique_ptr<ApplicationWindow> application_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<FormShell> candidateList_, options_, about_, slideShow_;
};

}  // namespace
}  // namespace vek::win32

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    vek::StartSwitch startSwitch = vek::ParseStartSwitch(vek::win32::CommandLineArguments());
    vek::win32::GuardCallback(nullptr, [&] {
        vek::win32::Changer changer(startSwitch);
        vek::RunChanger(startSwitch, changer);
    });
    return 0;
}
