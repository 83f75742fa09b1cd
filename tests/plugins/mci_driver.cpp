// A stand-in multimedia device driver for the tests: it plays nothing, logs every command it is
// given to a file, and reports the stopped mode a set time after each play. The control file
// beside the DLL (the same name ending in ".ctl") holds lines "log=PATH", "play_ms=N" (0: a piece
// plays until stopped) and "tracks=N" (CD audio only; 0 makes the open fail as with no disc).
// Built twice: as a MIDI sequencer and, with VEK_MCI_CDAUDIO, as CD audio.
#include <windows.h>
// in this order, after <windows.h>
#include <mmsystem.h>
#include <mmddk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

#ifdef VEK_MCI_CDAUDIO
constexpr WORD kDeviceType = MCI_DEVTYPE_CD_AUDIO;
#else
constexpr WORD kDeviceType = MCI_DEVTYPE_SEQUENCER;
#endif

HMODULE module = nullptr;

struct Control {
    std::string log;
    DWORD playMs = 0;
    DWORD tracks = 0;
};

struct Device {
    bool playing = false;
    DWORD playStart = 0;
    DWORD position = 0;
};
Device device;  // winmm gives each open its own instance; the tests open one at a time

Control ReadControl() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    if (char* dot = strrchr(path, '.')) strcpy(dot, ".ctl");
    Control control;
    FILE* file = fopen(path, "r");
    if (!file) return control;
    char line[MAX_PATH + 16];
    while (fgets(line, sizeof line, file)) {
        line[strcspn(line, "\r\n")] = 0;
        if (!strncmp(line, "log=", 4)) control.log = line + 4;
        if (!strncmp(line, "play_ms=", 8)) control.playMs = strtoul(line + 8, nullptr, 10);
        if (!strncmp(line, "tracks=", 7)) control.tracks = strtoul(line + 7, nullptr, 10);
    }
    fclose(file);
    return control;
}

void Log(const std::string& line) {
    const Control control = ReadControl();
    if (control.log.empty()) return;
    HANDLE file = CreateFileA(control.log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

#ifndef VEK_MCI_CDAUDIO
// The whole name, however long.
std::string Narrow(const wchar_t* wide) {
    std::string text(WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    if (!text.empty()) text.pop_back();
    return text;
}

// A MIDI file starts with "MThd"; anything else is refused as the real sequencer refuses it. A name
// past MAX_PATH is opened in its long form.
DWORD CheckMidiFile(const wchar_t* name) {
    const std::wstring path = wcslen(name) < MAX_PATH ? std::wstring(name) : L"\\\\?\\" + std::wstring(name);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return MCIERR_FILE_NOT_FOUND;
    char head[4] = {};
    DWORD read = 0;
    ReadFile(file, head, 4, &read, nullptr);
    CloseHandle(file);
    return read == 4 && !memcmp(head, "MThd", 4) ? 0 : MCIERR_INVALID_FILE;
}
#endif

DWORD OpenDevice(DWORD flags, MCI_OPEN_PARMSW* open) {
    device = Device{};
#ifdef VEK_MCI_CDAUDIO
    (void)flags;
    (void)open;
    Log("open cdaudio");
    return ReadControl().tracks ? 0 : MCIERR_HARDWARE;
#else
    const std::string element = (flags & MCI_OPEN_ELEMENT) && open ? Narrow(open->lpstrElementName) : "";
    Log("open sequencer " + element);
    return (flags & MCI_OPEN_ELEMENT) && open ? CheckMidiFile(open->lpstrElementName) : 0;
#endif
}

DWORD Play(DWORD flags, MCI_PLAY_PARMS* play) {
    std::string line = "play";
    if (play && (flags & MCI_TO)) line += " to " + std::to_string(play->dwTo);
    Log(line);
    device.playing = true;
    device.playStart = GetTickCount();
    return 0;
}

bool StillPlaying() {
    if (!device.playing) return false;
    const DWORD playMs = ReadControl().playMs;
    if (playMs && GetTickCount() - device.playStart >= playMs) device.playing = false;
    return device.playing;
}

DWORD Status(DWORD flags, MCI_STATUS_PARMS* status) {
    if (!status || !(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
    switch (status->dwItem) {
        case MCI_STATUS_MODE:
            status->dwReturn = StillPlaying() ? MCI_MODE_PLAY : MCI_MODE_STOP;
            return 0;
        case MCI_STATUS_NUMBER_OF_TRACKS:
            status->dwReturn = ReadControl().tracks;
            return 0;
        case MCI_STATUS_POSITION:
            status->dwReturn = (flags & MCI_TRACK) ? MCI_MAKE_TMSF(status->dwTrack, 0, 0, 0) : device.position;
            return 0;
        default:
            return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

LRESULT Command(UINT message, DWORD flags, LPARAM parameters) {
    switch (message) {
        case MCI_OPEN_DRIVER:
            return OpenDevice(flags, reinterpret_cast<MCI_OPEN_PARMSW*>(parameters));
        case MCI_CLOSE_DRIVER:
            Log("close");
            return 0;
        case MCI_PLAY:
            return Play(flags, reinterpret_cast<MCI_PLAY_PARMS*>(parameters));
        case MCI_STOP:
            Log("stop");
            device.playing = false;
            return 0;
        case MCI_SEEK: {
            auto* seek = reinterpret_cast<MCI_SEEK_PARMS*>(parameters);
            device.position = seek && (flags & MCI_TO) ? seek->dwTo : 0;
            Log("seek " + std::to_string(device.position));
            return 0;
        }
        case MCI_SET:
            if (flags & MCI_SET_TIME_FORMAT) Log("set time format");
            return 0;
        case MCI_STATUS:
            return Status(flags, reinterpret_cast<MCI_STATUS_PARMS*>(parameters));
        default:
            return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) module = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    DriverProc(DWORD_PTR id, HDRVR driver, UINT message, LPARAM first, LPARAM second) {
    switch (message) {
        case DRV_LOAD:
        case DRV_ENABLE:
        case DRV_DISABLE:
        case DRV_FREE:
        case DRV_CLOSE:
            return 1;
        case DRV_OPEN: {
            // The first open, without parameters, is the session; then one open per device.
            auto* open = reinterpret_cast<MCI_OPEN_DRIVER_PARMS*>(second);
            if (!open) return 1;
            open->wCustomCommandTable = MCI_NO_COMMAND_TABLE;
            open->wType = kDeviceType;
            return open->wDeviceID;
        }
        default:
            if (message >= DRV_MCI_FIRST && message <= DRV_MCI_LAST) {
                return Command(message, static_cast<DWORD>(first), second);
            }
            return DefDriverProc(id, driver, message, first, second);
    }
}
