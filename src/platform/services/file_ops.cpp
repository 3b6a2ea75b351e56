// POSIX file operations: every call retried on EINTR, every error returned as a value.
#include "platform/services/file_ops.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Call it straight after the failed call, before another one can overwrite errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// O_CLOEXEC keeps the descriptor from leaking into programs the process starts. The mode matters
// only when the flags create a file.
int openRetrying(const char* file, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(file, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

std::error_code PosixFileOps::readFile(const std::filesystem::path& file, std::size_t maxBytes,
                                       std::string& out) {
    out.clear();
    int fd = openRetrying(file.c_str(), O_RDONLY);
    if (fd < 0) return lastError();
    std::error_code result;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The error is taken before the close below, which could change errno.
            result = lastError();
            break;
        }
        if (n == 0) break;
        // Tested before appending, so `out` never grows past the limit; a file of exactly maxBytes
        // still passes.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            result = std::make_error_code(std::errc::file_too_large);
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A failed read leaves no partial contents behind.
    if (result) out.clear();
    return result;
}

std::error_code PosixFileOps::openForWrite(const std::filesystem::path& file, int& handle) {
    // Mode 0600 applies to a newly created file only. An existing file loses its contents as soon
    // as this succeeds.
    int fd = openRetrying(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return lastError();
    handle = fd;
    return {};
}

std::error_code PosixFileOps::write(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        // The system may accept fewer bytes than asked, so the loop goes on with the remainder.
        // After an error, part of the data may already be written.
        ssize_t n = ::write(handle, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code PosixFileOps::fsync(int handle) {
    int rc;
    do {
        rc = ::fsync(handle);
    } while (rc < 0 && errno == EINTR);
    return rc < 0 ? lastError() : std::error_code{};
}

// An interrupted close counts as success.
std::error_code PosixFileOps::close(int handle) {
    // Retrying close after EINTR could close a descriptor that another open has reused.
    return ::close(handle) < 0 && errno != EINTR ? lastError() : std::error_code{};
}

std::error_code PosixFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) < 0 ? lastError() : std::error_code{};
}

std::error_code PosixFileOps::fsyncDirectory(const std::filesystem::path& directory) {
    // O_DIRECTORY makes the open fail when the path is something other than a directory.
    int fd = openRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return lastError();
    std::error_code result = PosixFileOps::fsync(fd); // not virtual: a test double counts only its own calls
    ::close(fd);
    return result;
}

} // namespace engine
