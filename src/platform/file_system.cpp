/*
 * Piecewise file access built on whole-file calls: a reader serves pieces from the bytes ReadWhole
 * gave, and a replacement gathers its pieces in memory until Commit passes them to
 * ReplaceContents. Line lists are also split and joined here.
 */
#include "platform/file_system.h"

#include <algorithm>
#include <cstring>

namespace vek {
namespace {

class WholeFileReader : public FileReader {
public:
    explicit WholeFileReader(std::string bytes) : bytes_(std::move(bytes)) {}
    size_t Read(char* buffer, size_t size) noexcept override {
        // Cannot wrap: position_ advances by at most what remains, so at the end n is 0.
        size_t n = std::min(size, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }

private:
    std::string bytes_;
    size_t position_ = 0;
};

class GatheredReplacement : public ReplacementFile {
public:
    GatheredReplacement(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
    void WriteAt(uint64_t offset, const void* data, size_t size) override {
        // Grows only, filling gaps with zeros: 2 bytes at offset 4 of an empty buffer make 6, the
        // first four zero.
        if (bytes_.size() < offset + size) bytes_.resize(static_cast<size_t>(offset + size), '\0');
        std::memcpy(bytes_.data() + offset, data, size);
    }
    bool Commit() override { return files_.ReplaceContents(path_, bytes_); }

private:
    // Must outlive this object, since Commit calls it.
    FileSystem& files_;
    std::string path_;
    std::string bytes_;
};

}  // namespace

std::unique_ptr<ReplacementFile> FileSystem::CreateReplacement(const std::string& path) {
    return std::make_unique<GatheredReplacement>(*this, path);
}

std::unique_ptr<FileReader> FileSystem::OpenForReading(const std::string& path) {
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) return nullptr;
    return std::make_unique<WholeFileReader>(std::move(*bytes));
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    ForEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    // The last line gets its CR LF too, and an empty list gives an empty string.
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace vek
