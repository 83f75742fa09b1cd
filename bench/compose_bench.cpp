// vek_compose_bench PICTURE WIDTHxHEIGHT MODE [paletted] OUTPUT_FOLDER
//   Composes PICTURE for a screen of the given size, writes VEKTEMP.BMP to OUTPUT_FOLDER the way the
//   changer does (a temporary file, flushed, then put in place) and prints the milliseconds it took.
// vek_compose_bench decode PICTURE
//   Decodes the JPEG PICTURE to nowhere, as composition decodes it, and prints the milliseconds: the
//   decoding floor of this build.
// vek_compose_bench monitors PICTURE1 PICTURE2 WIDTHxHEIGHT MODE OUTPUT_FOLDER
//   Composes the desktop of two monitors of the given size side by side, each its own picture, and
//   writes VEKTEMP.BMP as the changer does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "compose/composition_report.h"
#include "compose/desktop_composition.h"
#include "picture/jpeg_decoder.h"
#include "host_files.h"

namespace {

class BenchScreen : public vek::Screen {
public:
    BenchScreen(int width, int height) : facts_{width, height, 24, vek::Rgb{37, 111, 149}} {}
    vek::ScreenFacts Facts() override { return facts_; }
    void SetMonitors(std::vector<vek::MonitorArea> monitors) { facts_.monitors = std::move(monitors); }

private:
    vek::ScreenFacts facts_;
};

class NoLoader : public vek::PictureSource {
public:
    std::optional<vek::Bitmap> LoadPicture(const std::string&) override { return std::nullopt; }
};

class PrintedMessages : public vek::MessageBoxes {
public:
    // The text goes to stderr, so stdout carries nothing but the milliseconds, and Ok is answered
    // at once so that a run never waits for a user.
    vek::MessageAnswer Show(vek::MessageKind,
                            const std::string& text,
                            vek::MessageButtons,
                            const std::string&,
                            int) override {
        std::cerr << "message: " << text << "\n";
        return vek::MessageAnswer::Ok;
    }
};

class PlainCodePage : public vek::CodePage {
public:
    // IsLeadByte knows no lead bytes for 1252, so paths are handled byte by byte, and both
    // conversions hand them back unchanged.
    unsigned Number() const override { return 1252; }
    std::string AnsiToUtf8(const std::string& ansi) const override { return ansi; }
    std::optional<std::string> Utf8ToAnsi(const std::string& utf8) const override { return utf8; }
};

// Takes every row and keeps none of them.
class DiscardingSink : public vek::PictureRowSink {
public:
    // Asks for the whole picture, so the time covers all its rows and columns.
    vek::RowWindow Begin(const vek::PictureLayout& layout) override { return {0, layout.height, 0, layout.width}; }
    void SetColumns(int, int columns) override { rows_.resize(static_cast<size_t>(columns) * 3 * vek::kMaxRowBatch); }
    uint8_t* RowTarget(int y) override {
        // The buffer is a ring of kMaxRowBatch slots, so SetColumns must have sized it first. With
        // 100 columns a slot is 300 bytes: row 2 starts at byte 600, and row kMaxRowBatch + 2
        // overwrites it.
        return rows_.data() + (y % vek::kMaxRowBatch) * (rows_.size() / vek::kMaxRowBatch);
    }
    void RowsDone(int, int) override {}

private:
    std::vector<uint8_t> rows_;
};

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int Decode(const std::string& picture) {
    HostFiles files;
    // Started before the file is opened, so opening and reading count towards the time.
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<vek::FileReader> reader = files.OpenForReading(picture);
    if (!reader) return 1;
    DiscardingSink sink;
    vek::JpegResult result = vek::DecodeJpeg(*reader, false, sink);
    double elapsed = Since(start);
    if (result.outcome != vek::JpegOutcome::Complete) return 1;
    std::printf("%.2f\n", elapsed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    UseHostLocks();
    if (argc == 3 && std::strcmp(argv[1], "decode") == 0) return Decode(argv[2]);
    // The monitors' form is read as the one-monitor form once its second picture is taken out.
    std::string second;
    if (argc == 7 && std::strcmp(argv[1], "monitors") == 0) {
        second = argv[3];
        argv[3] = argv[2];
        argv += 2;
        argc -= 2;
    }
    const bool monitors = !second.empty();
    if (argc < 5) {
        std::cerr << "usage: vek_compose_bench PICTURE WIDTHxHEIGHT MODE [paletted] OUTPUT_FOLDER\n"
                     "       vek_compose_bench decode PICTURE\n"
                     "       vek_compose_bench monitors PICTURE1 PICTURE2 WIDTHxHEIGHT MODE OUTPUT_FOLDER\n";
        return 2;
    }
    std::string picture = argv[1];
    int width = 0, height = 0;
    if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
    int mode = std::atoi(argv[3]);
    bool paletted = argc > 5 && std::string(argv[4]) == "paletted";
    std::string folder = argv[argc - 1];
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += kFolderSeparator;

    HostFiles files;
    BenchScreen screen(width, height);
    NoLoader loader;
    PrintedMessages messages;
    PlainCodePage codePage;
    vek::CompositionServices services{files, screen, loader, codePage, folder};

    auto start = std::chrono::steady_clock::now();
    bool done = false;
    try {
        if (monitors) {
            screen.SetMonitors({{0, 0, width, height}, {width, 0, width, height}});
            done = vek::ComposeDesktopWallpaper(
                services, messages, vek::MonitorChoice::EachOwn,
                {{picture, vek::ModeFromNumber(mode)}, {second, vek::ModeFromNumber(mode)}}, paletted, {});
        } else {
            done = vek::ComposeWallpaper(services, messages, picture, vek::ModeFromNumber(mode), paletted, {});
        }
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    double elapsed = Since(start);
    if (!done) {
        std::cerr << "no such picture: " << picture << "\n";
        return 1;
    }
    std::printf("%.2f\n", elapsed);
    return 0;
}
