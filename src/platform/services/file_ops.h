// The few file operations a crash-safe save needs, behind an interface so that tests can make any one of them
// fail.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

class FileOps {
public:
    virtual ~FileOps() = default;

    // Reads the whole file into `out`. A missing file is std::errc::no_such_file_or_directory; one of more
    // than `maxBytes` is std::errc::file_too_large.
    virtual std::error_code readFile(const std::filesystem::path& file, std::size_t maxBytes,
                                     std::string& out) = 0;
    // Creates or truncates `file` for writing; `handle` is set only on success.
    virtual std::error_code openForWrite(const std::filesystem::path& file, int& handle) = 0;
    // Writes all of `bytes` or reports why not.
    virtual std::error_code write(int handle, std::string_view bytes) = 0;
    virtual std::error_code fsync(int handle) = 0;
    // Releases the handle even when it reports an error.
    virtual std::error_code close(int handle) = 0;
    // Replaces `to` with `from` in one step.
    virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes the directory's entries (new names from rename) durable.
    virtual std::error_code fsyncDirectory(const std::filesystem::path& directory) = 0;
};

class PosixFileOps : public FileOps {
public:
    std::error_code readFile(const std::filesystem::path& file, std::size_t maxBytes,
                             std::string& out) override;
    std::error_code openForWrite(const std::filesystem::path& file, int& handle) override;
    std::error_code write(int handle, std::string_view bytes) override;
    std::error_code fsync(int handle) override;
    std::error_code close(int handle) override;
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code fsyncDirectory(const std::filesystem::path& directory) override;
};

} // namespace engine
