/*
 * Gives the benchmark one name for file access, HostFiles, with a matching folder separator and
 * lock setup, chosen at compile time. Outside Windows a POSIX class does the work: a Reader owns
 * the descriptor it reads from, and a Replacement gathers bytes through WriteAt until Commit
 * renames them over the target. Write failures are remembered and come out only in Commit's
 * result. A large replaced file is unlinked on a thread held in one static slot, which is joined
 * before reuse and at program exit.
 */
#pragma once
// The host's files for the benchmark, written the way the changer writes VEKTEMP.BMP: a temporary
// file beside it, flushed to the disk, then put in its place. The Windows build uses the changer's
// own file system.
#if defined(_WIN32)
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_sleeping_lock.h"

using HostFiles = vek::win32::Win32FileSystem;
// The changer's own locks for its threads.
inline void UseHostLocks() {
    vek::UseSleepingLocks(vek::win32::MakeWin32SleepingLock);
}
inline constexpr char kFolderSeparator = '\\';
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/file_system.h"

inline constexpr char kFolderSeparator = '/';

// Empty, so that main can call it without a platform check.
inline void UseHostLocks() {}

class HostFiles : public vek::FileSystem {
public:
    bool Exists(const std::string& path) override { return std::filesystem::exists(path); }
    // Gives nullopt only when the file cannot be opened; an empty file gives an empty string.
    std::optional<std::string> ReadWhole(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<vek::FileReader> OpenForReading(const std::string& path) override {
        int file = open(path.c_str(), O_RDONLY);
        if (file < 0) return nullptr;
        return std::make_unique<Reader>(file);
    }
    // WriteAt reports nothing, so a failed write shows up as false from Commit.
    bool ReplaceContents(const std::string& path, const std::string& bytes) override {
        std::unique_ptr<vek::ReplacementFile> file = CreateReplacement(path);
        if (!file) return false;
        file->WriteAt(0, bytes.data(), bytes.size());
        return file->Commit();
    }
    // O_TRUNC discards what an interrupted run left under the temporary name. That name depends on
    // the path alone, so only one replacement of a path may be open at a time.
    std::unique_ptr<vek::ReplacementFile> CreateReplacement(const std::string& path) override {
        std::string temporary = path + ".tmp";
        int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0) return nullptr;
        return std::make_unique<Replacement>(file, temporary, path);
    }
    bool MoveWithoutReplacing(const std::string&, const std::string&) override { return false; }
    bool Remove(const std::string&) override { return false; }
    vek::DirListing ListFolder(const std::string&) override { return {}; }
    std::string ProgramFolder() override { return {}; }
    std::string WindowsFolder() override { return {}; }
    std::string PicturesFolder() override { return {}; }
    std::string SystemFolder() override { return {}; }

private:
    class Replacement : public vek::ReplacementFile {
    public:
        Replacement(int file, std::string temporary, std::string path)
            : file_(file), temporary_(std::move(temporary)), path_(std::move(path)) {}
        // Commit sets file_ to -1, so the descriptor is not closed twice. Without a successful
        // Commit the temporary file is deleted and the target stays as it was.
        ~Replacement() override {
            if (file_ >= 0) close(file_);
            if (!committed_) std::remove(temporary_.c_str());
        }
        // Flushed every few megabytes on the way, the replaced file kept by a second name through the
        // replace and removed on a thread of its own, as the changer's own file system does.
        void WriteAt(uint64_t offset, const void* data, size_t size) override {
            // A short write counts as a failure, and after the first failure nothing more is
            // written. The explicit offset lets pieces arrive in any order.
            ok_ = ok_ && pwrite(file_, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
            unflushed_ += size;
            if (ok_ && unflushed_ >= kFlushEvery) ok_ = fsync(file_) == 0, unflushed_ = 0;
        }
        bool Commit() override {
            bool ok = ok_ && fsync(file_) == 0;
            // close stands before the && so that it runs even when the flush has failed.
            ok = close(file_) == 0 && ok;
            file_ = -1;
            std::string aside = path_ + ".old";
            struct stat old {};
            // The second name keeps the old data alive through the rename, so its blocks are freed
            // by the later unlink and not here. If the link cannot be made, the rename goes ahead
            // without it.
            bool kept = ok && stat(path_.c_str(), &old) == 0 && old.st_size >= kRemoveAsideFrom &&
                        link(path_.c_str(), aside.c_str()) == 0;
            committed_ = ok && std::rename(temporary_.c_str(), path_.c_str()) == 0;
            // The path is captured by copy because the thread can outlive this call. After a
            // failed rename this removes only the extra name.
            if (kept) Removal() = std::thread([aside] { unlink(aside.c_str()); });
            return committed_;
        }

    private:
        static constexpr size_t kFlushEvery = 6 << 20;
        static constexpr off_t kRemoveAsideFrom = 12 << 20;
        // Destroying or assigning over a joinable std::thread ends the program, hence the join.
        // The using line is needed because the implicit assignment operators hide the base's.
        struct Joined : std::thread {
            using std::thread::operator=;
            ~Joined() {
                if (joinable()) join();
            }
        };
        // Joins the earlier removal before handing out the slot, so it can be assigned to.
        static Joined& Removal() {
            static Joined removal;
            if (removal.joinable()) removal.join();
            return removal;
        }

        int file_;
        std::string temporary_, path_;
        size_t unflushed_ = 0;
        bool ok_ = true;
        bool committed_ = false;
    };

    class Reader : public vek::FileReader {
    public:
        explicit Reader(int file) : file_(file) {}
        ~Reader() override { close(file_); }
        // May return fewer bytes than asked for; 0 stands for both the end of the file and a read
        // error.
        size_t Read(char* buffer, size_t size) noexcept override {
            ssize_t got = read(file_, buffer, size);
            return got > 0 ? static_cast<size_t>(got) : 0;
        }

    private:
        int file_;
    };
};
#endif
