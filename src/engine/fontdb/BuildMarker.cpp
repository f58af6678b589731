#include "engine/fontdb/BuildMarker.h"

#include "engine/common/Messages.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace glyphscope {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void failIo(const char* what, const fs::path& path, int code) {
    throw Error(ErrorKind::Io, std::string("Cannot ") + what + " \"" + path.string() +
                                   "\": " + std::strerror(code));
}

} // namespace

void writeInterruptedBuildMarker(const fs::path& marker, const std::string& fontPath) {
    const std::string line = fontPath + "\r\n";
    // The marker lives in the data folder, which a first build may find not made yet.
    std::error_code ignored;
    fs::create_directories(marker.parent_path(), ignored);
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        failIo("write", marker, errno);
    const ssize_t written = ::write(fd, line.data(), line.size());
    const int writeError = written < 0 ? errno : ENOSPC;
    const bool closed = ::close(fd) == 0;
    if (written != static_cast<ssize_t>(line.size()))
        failIo("write", marker, writeError);
    if (!closed)
        failIo("write", marker, errno);
}

bool deleteInterruptedBuildMarker(const fs::path& marker) {
    return ::unlink(marker.c_str()) == 0 || errno == ENOENT;
}

std::optional<std::vector<std::string>> readInterruptedBuildMarker(const fs::path& marker) {
    // The marker holds one font path; a file far larger is not a marker of ours.
    constexpr std::uint64_t kMaxMarkerBytes = 1 << 16;
    const std::optional<std::string> read = readSmallFile(marker, kMaxMarkerBytes);
    if (!read)
        return std::nullopt;
    const std::string& content = *read;

    // Lines end at CR LF, LF or CR; a line end at the very end starts no further line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string recordedFontPath(const std::vector<std::string>& markerLines) {
    return markerLines.empty() ? std::string(messageText(MessageId::NoFileRecorded))
                               : markerLines.front();
}

bool deleteFontFile(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error) && fs::remove(file, error);
}

bool MoveToProblemFonts(const fs::path& file, const fs::path& problemFolder) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return false;
    fs::create_directories(problemFolder, error);
    if (error)
        return false;
    const fs::path source = fs::absolute(file, error);
    if (error)
        return false;
    const fs::path target = problemFolder / source.filename();
    fs::rename(source, target, error);
    if (!error)
        return true;
    if (error != std::errc::cross_device_link)
        return false;
    // Another file system: copy, then remove the original only once the copy is complete.
    error.clear();
    if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, error) || error)
        return false;
    return fs::remove(source, error);
}

} // namespace glyphscope
