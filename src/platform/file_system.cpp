#include "platform/file_system.h"

#include <algorithm>
#include <cstring>

namespace vek {
namespace {

class WholeFileReader : public FileReader {
public:
    explicit WholeFileReader(std::string bytes) : bytes_(std::move(bytes)) {}
    size_t Read(char* buffer, size_t size) noexcept override {
        size_t n = std::min(size, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }

private:
    std::string bytes_;
    size_t position_ = 0;
};

}  // namespace

std::unique_ptr<FileReader> FileSystem::OpenForReading(const std::string& path) {
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) return nullptr;
    return std::make_unique<WholeFileReader>(std::move(*bytes));
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t lf = bytes.find('\n', start);
        size_t end = lf == std::string::npos ? bytes.size() : lf;
        size_t cut = (end > start && bytes[end - 1] == '\r') ? end - 1 : end;
        lines.push_back(bytes.substr(start, cut - start));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace vek
