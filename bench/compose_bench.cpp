// vek_compose_bench PICTURE WIDTHxHEIGHT MODE [paletted] OUTPUT_FOLDER
// Composes PICTURE for a screen of the given size, writes VEKTEMP.BMP to OUTPUT_FOLDER and prints
// the time the composition took, in milliseconds, with the size of the result.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "compose/composition_report.h"

namespace {

// The host's files, for the two operations composition uses.
class HostFiles : public vek::FileSystem {
public:
    bool Exists(const std::string& path) override { return std::filesystem::exists(path); }
    std::optional<std::string> ReadWhole(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes;
        in.seekg(0, std::ios::end);
        bytes.resize(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!in) return std::nullopt;
        return bytes;
    }
    std::unique_ptr<vek::FileReader> OpenForReading(const std::string& path) override {
        class StdioReader : public vek::FileReader {
        public:
            explicit StdioReader(std::FILE* file) : file_(file) {}
            ~StdioReader() override { std::fclose(file_); }
            size_t Read(char* buffer, size_t size) noexcept override { return std::fread(buffer, 1, size, file_); }

        private:
            std::FILE* file_;
        };
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return nullptr;
        return std::make_unique<StdioReader>(file);
    }
    bool ReplaceContents(const std::string& path, const std::string& bytes) override {
        std::string temporary = path + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out.flush()) return false;
        }
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        return !error;
    }
    bool MoveWithoutReplacing(const std::string&, const std::string&) override { return false; }
    bool Remove(const std::string&) override { return false; }
    vek::DirListing ListFolder(const std::string&) override { return {}; }
    std::string ProgramFolder() override { return {}; }
    std::string WindowsFolder() override { return {}; }
    std::string SystemFolder() override { return {}; }
};

class BenchScreen : public vek::Screen {
public:
    BenchScreen(int width, int height) : facts_{width, height, 24, vek::Rgb{37, 111, 149}} {}
    vek::ScreenFacts Facts() override { return facts_; }

private:
    vek::ScreenFacts facts_;
};

class NoLoader : public vek::PictureSource {
public:
    std::optional<vek::Bitmap> LoadPicture(const std::string&) override { return std::nullopt; }
};

class PrintedMessages : public vek::MessageBoxes {
public:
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
    unsigned Number() const override { return 1252; }
    std::string AnsiToUtf8(const std::string& ansi) const override { return ansi; }
    std::optional<std::string> Utf8ToAnsi(const std::string& utf8) const override { return utf8; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: vek_compose_bench PICTURE WIDTHxHEIGHT MODE [paletted] OUTPUT_FOLDER\n";
        return 2;
    }
    std::string picture = argv[1];
    int width = 0, height = 0;
    if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
    int mode = std::atoi(argv[3]);
    bool paletted = argc > 5 && std::string(argv[4]) == "paletted";
    std::string folder = argv[argc - 1];
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';

    HostFiles files;
    BenchScreen screen(width, height);
    NoLoader loader;
    PrintedMessages messages;
    PlainCodePage codePage;
    vek::CompositionServices services{files, screen, loader, codePage, folder};

    auto start = std::chrono::steady_clock::now();
    bool done = vek::ComposeWallpaper(services, messages, picture, static_cast<uint8_t>(mode), paletted, {});
    auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!done) {
        std::cerr << "no such picture: " << picture << "\n";
        return 1;
    }
    std::printf("%.2f\n", elapsed);
    return 0;
}
