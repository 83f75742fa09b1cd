// broken_corpus make OUTPUT_FOLDER < SEED_LIST
//   Writes the corpus from the seed pictures named one per line on standard input: each JPEG and BMP
//   seed as it is, cut short and with bytes changed; every other file renamed to .JPG and to .BMP.
// broken_corpus run CORPUS_FOLDER
//   Composes each file as the changer does (fitted in full colour, and stretched to a palette), each
//   file in a child process with a time limit, and prints what became of it: drawn, a message (what
//   the changer tells the user), a silent result (neither), a hang or a crash. Exits 1 when any file
//   was silent, hung or crashed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "compose/composition_report.h"
#include "host_files.h"

namespace {

namespace fs = std::filesystem;

// Far beyond what any picture here takes, even in this sanitizer build (the slowest, an RLE bitmap of
// 5 KB claiming 131168 x 4096 pixels, takes 45 s there for both compositions and 4 s in a release
// build); VEK_CORPUS_SECONDS sets another limit.
std::chrono::seconds TimeLimit() {
    const char* seconds = std::getenv("VEK_CORPUS_SECONDS");
    return std::chrono::seconds(seconds ? std::atoi(seconds) : 120);
}

class CorpusScreen : public vek::Screen {
public:
    vek::ScreenFacts Facts() override { return {800, 600, 24, vek::Rgb{37, 111, 149}}; }
};

// Only JPEG and BMP files are composed here; every other kind goes to the plug-in loader.
class NoLoader : public vek::PictureSource {
public:
    std::optional<vek::Bitmap> LoadPicture(const std::string&) override { return std::nullopt; }
};

class CountedMessages : public vek::MessageBoxes {
public:
    vek::MessageAnswer Show(vek::MessageKind,
                            const std::string&,
                            vek::MessageButtons,
                            const std::string&,
                            int) override {
        ++shown;
        return vek::MessageAnswer::Ok;
    }
    int shown = 0;
};

class PlainCodePage : public vek::CodePage {
public:
    unsigned Number() const override { return 1252; }
    std::string AnsiToUtf8(const std::string& ansi) const override { return ansi; }
    std::optional<std::string> Utf8ToAnsi(const std::string& utf8) const override { return utf8; }
};

// --- making the corpus ---

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fixed sequence, so the same seeds always give the same corpus.
struct Lcg {
    uint32_t state;
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

std::string Flipped(std::string bytes, int changes, size_t within, Lcg& random) {
    if (bytes.empty()) return bytes;
    size_t range = std::min(bytes.size(), within);
    for (int i = 0; i < changes; ++i) bytes[random.Next() % range] ^= static_cast<char>(1u << (random.Next() % 8));
    return bytes;
}

int Make(const fs::path& out) {
    fs::create_directories(out);
    std::string seed;
    int index = 0, written = 0;
    while (std::getline(std::cin, seed)) {
        if (seed.empty()) continue;
        std::string bytes = ReadAll(seed);
        std::string ext = fs::path(seed).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
        std::string base = std::to_string(++index) + "_" + fs::path(seed).stem().string();
        auto put = [&](const std::string& name, const std::string& data) {
            WriteAll(out / name, data);
            ++written;
        };
        if (ext != ".JPG" && ext != ".JPEG" && ext != ".BMP") {
            put(base + ".JPG", bytes);
            put(base + ".BMP", bytes);
            continue;
        }
        std::string own = ext == ".BMP" ? ".BMP" : ".JPG";
        Lcg random{static_cast<uint32_t>(index)};
        put(base + own, bytes);
        put(base + (own == ".BMP" ? ".JPG" : ".BMP"), bytes);
        for (size_t cut : {size_t{100}, bytes.size() / 8, bytes.size() / 2, bytes.size() * 7 / 8})
            put(base + "_cut" + std::to_string(cut) + own, bytes.substr(0, cut));
        for (int changes : {1, 8, 64})
            put(base + "_flip" + std::to_string(changes) + own, Flipped(bytes, changes, bytes.size(), random));
        put(base + "_header" + own, Flipped(bytes, 4, 200, random));
    }
    std::printf("corpus: %d files from %d seeds in %s\n", written, index, out.c_str());
    return 0;
}

// --- running it ---

enum Result : char { kDrawn = 'd', kMessage = 'm', kSilent = 's', kHang = 'h', kCrash = 'c' };

// One composition as the changer makes it; what the user learns of it decides the result.
Result ComposeOnce(const std::string& path, vek::TDisplayMode mode, bool paletted, const fs::path& scratch) {
    HostFiles files;
    CorpusScreen screen;
    NoLoader loader;
    PlainCodePage codePage;
    CountedMessages messages;
    vek::CompositionServices services{files, screen, loader, codePage, scratch.string() + "/"};
    try {
        vek::ComposedFile file = vek::ComposeWallpaperFile(services, path, mode, paletted, {});
        vek::ReportComposition(file.result, path, codePage, messages);
        if (messages.shown > 0) return kMessage;
        return file.result.picture == vek::PictureOutcome::Drawn ? kDrawn : kSilent;
    } catch (const std::exception&) {
        return kMessage;  // the changer shows it in its error box
    }
}

// The child composes and writes its results to `pipe`; the parent waits for it at most TimeLimit().
std::string RunFile(const std::string& path, const fs::path& scratch) {
    int fds[2];
    if (pipe(fds) != 0) return {kCrash};
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        char results[2] = {ComposeOnce(path, vek::TDisplayMode::Scaled, false, scratch),
                           ComposeOnce(path, vek::TDisplayMode::Stretched, true, scratch)};
        ssize_t ignored = write(fds[1], results, sizeof results);
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    auto deadline = std::chrono::steady_clock::now() + TimeLimit();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            close(fds[0]);
            return {kHang};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char results[2] = {};
    ssize_t got = read(fds[0], results, sizeof results);
    close(fds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != 2) return {kCrash};
    return std::string(results, 2);
}

int Run(const fs::path& corpus) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    fs::path scratch = fs::temp_directory_path() / ("vek_corpus_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::map<char, int> files, compositions;
    auto start = std::chrono::steady_clock::now();
    for (const std::string& path : paths) {
        std::string results = RunFile(path, scratch);
        // A file counts by its worst result.
        char worst = kDrawn;
        for (char r : {kMessage, kSilent, kHang, kCrash})
            if (results.find(r) != std::string::npos) worst = r;
        ++files[worst];
        for (char r : results) ++compositions[r];
        if (worst == kSilent || worst == kHang || worst == kCrash)
            std::printf("%s: %s\n", worst == kSilent ? "silent" : worst == kHang ? "hang" : "crash", path.c_str());
    }
    fs::remove_all(scratch);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("files tried: %zu (%.0f s)\n", paths.size(), seconds);
    std::printf("by file: drawn %d, message %d, silent %d, hang %d, crash %d\n", files[kDrawn], files[kMessage],
                files[kSilent], files[kHang], files[kCrash]);
    std::printf("by composition (two for each file): drawn %d, message %d, silent %d\n", compositions[kDrawn],
                compositions[kMessage], compositions[kSilent]);
    return files[kSilent] + files[kHang] + files[kCrash] > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "make") == 0) return Make(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "run") == 0) return Run(argv[2]);
    std::cerr << "usage: broken_corpus make OUTPUT_FOLDER < SEED_LIST\n       broken_corpus run CORPUS_FOLDER\n";
    return 2;
}
