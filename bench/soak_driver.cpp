// Drives the resident changer under Wine for the soak and the idle measurement (bench/soak starts it).
//   vek_soak soak CHANGES PICTURES SAMPLES   CHANGES changes through the interval timer's tick
//   vek_soak idle SECONDS SAMPLES            process time used between ticks at an hour's interval
// PICTURES is a file of Unix paths of photos, one a line. Each sample is one line appended to the file
// SAMPLES as key=value pairs; bench/soak adds the Wine process's own figures beside it.
#include <windows.h>
// after <windows.h>, which it needs
#include <psapi.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/driver/census.h"
#include "e2e/driver/driver.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

constexpr UINT_PTR kIntervalTimer = 2;
constexpr int kSampleEvery = 500;
constexpr DWORD kTickTimeoutMs = 120000;

// The list: the photos in turn in every display mode, then small pictures made here in every mode.
std::string WriteList(const std::wstring& folder, const std::string& picturesFile) {
    std::ifstream pictures(picturesFile);
    std::string list, line, first;
    int mode = 0;
    while (std::getline(pictures, line)) {
        if (line.empty()) continue;
        std::string path = Narrow(UnixToWindowsPath(line));
        if (first.empty()) first = path;
        list += path + std::to_string(mode++ % 8) + "\r\n";
    }
    const int sizes[][2] = {{1, 1}, {37, 23}, {320, 200}, {800, 600}};
    for (const auto& size : sizes) {
        std::string path = Narrow(folder) + "\\S" + std::to_string(size[0]) + "X" + std::to_string(size[1]) + ".BMP";
        WriteFileBytes(path, EncodeBmp(test::CoordinatePicture(size[0], size[1])));
        for (int m = 0; m < 8; ++m) list += path + std::to_string(m) + "\r\n";
    }
    WriteFileBytes(Narrow(folder) + "\\BMP_List.DAT", list);
    return first;
}

void PrepareSettings(int intervalSeconds) {
    RemoveIni();
    const char* main = "\x90\xDD\x92\xE8";
    WriteIni(main, "Auto_WP", "1");
    WriteIni(main, "WP_Mode", "0");
    WriteIni(main, "WP_C_TM", std::to_string(intervalSeconds));
    WriteIni(main, "S_F_Flag", "4");
    WriteIni(main, "Auto_LDel", "0");
}

// What the desktop was last given: the wallpaper's path and placement, and when the composed bitmap
// was written (to the file system's time granularity, so quick compositions may look alike).
struct WallpaperState {
    std::string path;
    std::string tile;
    FILETIME written{};

    static WallpaperState Read(const std::wstring& folder) {
        WallpaperState state{ReadDesktopValue("WallPaper").value_or(""),
                             ReadDesktopValue("TileWallPaper").value_or("")};
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (GetFileAttributesExW((folder + L"\\VEKTEMP.BMP").c_str(), GetFileExInfoStandard, &data))
            state.written = data.ftLastWriteTime;
        return state;
    }
    bool operator!=(const WallpaperState& other) const {
        return path != other.path || tile != other.tile || CompareFileTime(&written, &other.written) != 0;
    }
};

class Sampler {
public:
    Sampler(DWORD processId, const std::string& file)
        : processId_(processId),
          process_(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId)),
          out_(file, std::ios::app) {}
    ~Sampler() {
        if (process_) CloseHandle(process_);
    }
    void Sample(const std::string& what) {
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof memory;
        GetProcessMemoryInfo(process_, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
        // The process's own counts, taken inside it: from outside, Wine reports 0 for most of them.
        std::optional<ObjectCensus> census = TakeCensus(processId_);
        out_ << what << " " << (census ? census->Text() : "census=failed") << " workingset=" << memory.WorkingSetSize
             << std::endl;
        // bench/soak reads the Wine process's own figures while the changer rests.
        Sleep(400);
    }

private:
    DWORD processId_;
    HANDLE process_;
    std::ofstream out_;
};

struct Changer {
    explicit Changer(const std::wstring& folder) : program(folder, L"Vek_Chan.exe", L"/n") {
        main = WaitForWindow(L"TMAIN", program.Id(), std::nullopt, 60s);
        WaitUntil([&] { return main && IsWindowVisible(main); }, 60s);
        std::vector<HWND> options = FindWindows(L"TMODE", program.Id());
        tmode = options.empty() ? nullptr : options.front();
    }
    Program program;
    HWND main = nullptr;
    HWND tmode = nullptr;
};

int Soak(int changes, const std::string& picturesFile, const std::string& samplesFile) {
    std::wstring folder = MakeProgramFolder(L"SOAK");
    std::string first = WriteList(folder, picturesFile);
    PrepareSettings(10);  // every tick is a change
    WriteDesktopValue("WallPaper", first);
    Changer changer(folder);
    if (!changer.tmode) return std::fprintf(stderr, "no TMODE window\n"), 1;
    Sampler sampler(changer.program.Id(), samplesFile);
    sampler.Sample("changes=0");
    DWORD start = GetTickCount();
    WallpaperState last = WallpaperState::Read(folder);
    int seen = 0;  // ticks after which the desktop showed something new
    for (int i = 1; i <= changes; ++i) {
        // Sent rather than posted, so each change has ended before the next tick; the same handler runs.
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(changer.tmode, WM_TIMER, kIntervalTimer, 0, SMTO_NORMAL, kTickTimeoutMs, &result)) {
            std::fprintf(stderr, "tick %d not handled in time (a message box?)\n", i);
            return 1;
        }
        WallpaperState now = WallpaperState::Read(folder);
        if (now != last) ++seen;
        last = now;
        if (i == 100 || i % kSampleEvery == 0) {
            // A message box would swallow the ticks that follow: the guard skips them.
            size_t boxes = FindWindows(L"#32770", changer.program.Id()).size();
            sampler.Sample("changes=" + std::to_string(i) + " seen=" + std::to_string(seen) + " boxes=" +
                           std::to_string(boxes) + " elapsed_ms=" + std::to_string(GetTickCount() - start));
            if (boxes) return std::fprintf(stderr, "a message box is open after %d changes\n", i), 1;
        }
    }
    PostMessageW(changer.main, WM_CLOSE, 0, 0);
    return changer.program.WaitForExit(60s) == 0u ? 0 : 1;
}

int Idle(int seconds, const std::string& samplesFile) {
    std::wstring folder = MakeProgramFolder(L"IDLE");
    std::string picture = Narrow(folder) + "\\A.BMP";
    WriteFileBytes(picture, EncodeBmp(test::CoordinatePicture(320, 200)));
    WriteFileBytes(Narrow(folder) + "\\BMP_List.DAT", picture + "0\r\n");
    WriteDesktopValue("WallPaper", picture);
    PrepareSettings(3600);
    Changer changer(folder);
    Sleep(5000);  // the start-up's own work is not idling
    // Only marks: bench/soak reads the processor time from /proc as each appears (under Wine the
    // process's own counters read 0), and nothing is loaded into the process it measures.
    std::ofstream out(samplesFile, std::ios::app);
    out << "idle=start" << std::endl;
    Sleep(static_cast<DWORD>(seconds) * 1000);
    out << "idle=end seconds=" << seconds << std::endl;
    Sleep(400);
    PostMessageW(changer.main, WM_CLOSE, 0, 0);
    return changer.program.WaitForExit(60s) == 0u ? 0 : 1;
}

}  // namespace
}  // namespace vek::e2e

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "soak" && argc == 5) return vek::e2e::Soak(std::stoi(argv[2]), argv[3], argv[4]);
    if (mode == "idle" && argc == 4) return vek::e2e::Idle(std::stoi(argv[2]), argv[3]);
    std::fprintf(stderr, "usage: vek_soak soak CHANGES PICTURES SAMPLES | idle SECONDS SAMPLES\n");
    return 2;
}
