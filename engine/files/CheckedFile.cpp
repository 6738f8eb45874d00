#include "engine/files/CheckedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/files/PersistentWrites.h"

namespace engine {
namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// What is at a path that is not a regular file, for a reason text.
std::string NotRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO (named pipe)"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something else";
    return std::string("is ") + kind + ", not a regular file";
}

std::string TooLarge(std::size_t size, std::size_t max_bytes) {
    return "is " + std::to_string(size) + " bytes, more than the limit of " +
           std::to_string(max_bytes) + " bytes";
}

// Closes the descriptor when it goes, unless `Close` did.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    /// 0, or the errno of a failed close.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t max_bytes,
                               std::string& bytes) {
    bytes.clear();
    const auto refused = [](std::string reason) {
        return FileReadResult{FileReadResult::Status::Refused, std::move(reason)};
    };
    const auto missing = [] {
        return FileReadResult{FileReadResult::Status::Missing, "not found"};
    };

    // Looked at before opening: opening a FIFO for reading blocks until a writer comes, and
    // opening a device can have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        return error == ENOENT ? missing() : refused("cannot be read: " + ErrnoText(error));
    }
    if (!S_ISREG(st.st_mode)) {
        return refused(NotRegular(st.st_mode));
    }
    if (static_cast<std::size_t>(st.st_size) > max_bytes) {
        return refused(TooLarge(static_cast<std::size_t>(st.st_size), max_bytes));
    }
    // Non-blocking, and checked again once open: the path may have changed since.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        return error == ENOENT ? missing() : refused("cannot be opened: " + ErrnoText(error));
    }
    if (::fstat(fd.Get(), &st) != 0) {
        return refused("cannot be read: " + ErrnoText(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return refused(NotRegular(st.st_mode));
    }
    std::string read;
    read.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refused("cannot be read: " + ErrnoText(errno));
        }
        if (n == 0) {
            break;
        }
        // A file that grows while it is read must not take more than its limit either.
        if (read.size() + static_cast<std::size_t>(n) > max_bytes) {
            return refused(TooLarge(read.size() + static_cast<std::size_t>(n), max_bytes));
        }
        read.append(buffer, static_cast<std::size_t>(n));
    }
    bytes = std::move(read);
    return FileReadResult{FileReadResult::Status::Read, {}};
}

bool WriteFile(const std::filesystem::path& path, std::string_view bytes,
               const FileWriteSettings& settings, std::string& reason) {
    reason.clear();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (settings.append ? O_APPEND : 0);
    if (settings.regular_only) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            reason = NotRegular(st.st_mode);
            return false;
        }
        // A FIFO put there after the check then fails to open (no reader) instead of blocking,
        // or is refused below.
        flags |= O_NONBLOCK;
    }
    Descriptor fd(::open(path.c_str(), flags, 0644));
    if (fd.Get() < 0) {
        reason = "cannot be opened for writing: " + ErrnoText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        reason = "cannot be written: " + ErrnoText(errno);
        return false;
    }
    const bool regular = S_ISREG(st.st_mode);
    if (settings.regular_only && !regular) {
        reason = NotRegular(st.st_mode);
        return false;
    }
    if (settings.append && settings.max_bytes > 0 &&
        static_cast<std::size_t>(st.st_size) + bytes.size() > settings.max_bytes) {
        reason = "has reached its limit of " + std::to_string(settings.max_bytes) +
                 " bytes (it is " + std::to_string(st.st_size) + " bytes)";
        return false;
    }
    // Truncated only now, so that nothing but the checked regular file is ever cut.
    if (!settings.append && regular && ::ftruncate(fd.Get(), 0) != 0) {
        reason = "cannot be replaced: " + ErrnoText(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = "cannot be written: " + ErrnoText(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (settings.sync && ::fsync(fd.Get()) != 0) {
        reason = "cannot be written to the disk: " + ErrnoText(errno);
        return false;
    }
    if (const int error = fd.Close(); error != 0) {
        reason = "cannot be written (at the close): " + ErrnoText(error);
        return false;
    }
    NotePersistentWrite();
    return true;
}

}  // namespace engine
