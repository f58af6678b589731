/*
 * Implements the scanning code's view of files on Linux: Windows-style attribute bits from a mode,
 * a drive list, one-level folder listings, and opening and reading that refuse anything but
 * regular files. localDrives reads /proc/self/mounts, parses it with parseMountTable, drops mount
 * points that are not folders, and hands the rest to drivesFromMounts together with two device
 * probes (sysfs removable flag, udev label), which it takes as parameters rather than calling
 * itself. openRegularFile is the gate that readSmallFile goes through. No state is kept between
 * calls.
 */
#include "platform/FileSystem.h"

#include "platform/Error.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphscope {

namespace fs = std::filesystem;

namespace {

// File systems that live on a local disk or medium; everything else (proc, sysfs, tmpfs,
// cgroup, network shares, ...) is no drive.
constexpr std::string_view kDiskFileSystems[] = {
    "ext2",    "ext3",     "ext4",    "xfs",     "btrfs", "f2fs",   "jfs",  "reiserfs",
    "zfs",     "bcachefs", "nilfs2",  "vfat",    "msdos", "exfat",  "ntfs", "ntfs3",
    "fuseblk", "hfs",      "hfsplus", "iso9660", "udf",   "overlay"};
// A subset of the disk list: these mounts are named "CD Drive", are never checked, and isRemovable
// is not asked about them.
constexpr std::string_view kOpticalFileSystems[] = {"iso9660", "udf"};

// Works on either array of string_view above, by a plain linear search.
bool contains(const auto& list, std::string_view value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Decodes the octal escapes of a mount table field ("\040" is a blank).
std::string unescapeOctal(std::string_view field) {
    // A backslash followed by three octal digits becomes one byte, "\040" giving 4*8+0 = 32, a
    // blank; any other backslash is copied as it is.
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            // With the loop's own ++i this passes over the backslash and its three digits.
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Decodes the "\x20" escapes udev writes into /dev/disk/by-label names.
std::string unescapeHex(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // compare(i, 2, ...) looks at the two characters at i; i + 3 < size makes sure both hex
        // digits exist, and the casts keep isxdigit away from negative char values.
        if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            // "\x20" gives stoi("20", 16) = 32, a blank.
            out += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

// Empty when the file cannot be opened or read, since getline then leaves line empty.
std::string readFirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Resolves the device path to its real node (a /dev/disk/by-* link becomes e.g. /dev/sda1), then
// finds its folder under /sys/class/block. Any failure, as for a device such as "overlay" that is
// no node, answers false, so the mount counts as a fixed disk.
bool sysfsRemovable(const std::string& device) {
    std::error_code error;
    const fs::path real = fs::canonical(device, error);
    if (error)
        return false;
    fs::path block = fs::canonical(fs::path("/sys/class/block") / real.filename(), error);
    if (error)
        return false;
    // A partition's "removable" flag lives on its disk, one folder up.
    if (fs::exists(block / "partition", error))
        block = block.parent_path();
    // Only the exact text "1" means removable; an unreadable flag reads as empty and so as fixed.
    return readFirstLine(block / "removable") == "1";
}

// Finds the by-label link that resolves to the same node as device; empty when the folder is
// missing or no label matches, and drivesFromMounts then picks a generic name.
std::string diskLabel(const std::string& device) {
    std::error_code error;
    const fs::path real = fs::canonical(device, error);
    if (error)
        return {};
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev/disk/by-label", error)) {
        std::error_code linkError;
        // canonical gives an empty path on failure, which never equals the non-empty real path.
        if (fs::canonical(entry.path(), linkError) == real && !linkError)
            return unescapeHex(entry.path().filename().string());
    }
    return {};
}

} // namespace

// Only the owner's write bit decides read-only. Example: a regular file ".fonts.conf" with mode
// 0444 gives ReadOnly|Hidden|Archive = 1+2+32 = 35; a folder "Fonts" with 0755 gives Directory =
// 16.
std::uint32_t fileAttributes(std::string_view name, unsigned mode) {
    std::uint32_t attributes = 0;
    if (!(mode & S_IWUSR))
        attributes |= kAttributeReadOnly;
    if (!name.empty() && name.front() == '.')
        attributes |= kAttributeHidden;
    if (S_ISDIR(mode))
        attributes |= kAttributeDirectory;
    if (S_ISREG(mode))
        attributes |= kAttributeArchive;
    return attributes;
}

std::optional<std::uint32_t> fileAttributes(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // stat followed links, so the mode is the target's while the hidden bit comes from the name in
    // path.
    return fileAttributes(path.filename().string(), info.st_mode);
}

std::vector<MountEntry> parseMountTable(std::string_view text) {
    std::vector<MountEntry> mounts;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Only the first three blank-separated fields are taken (device, mount point, type); shorter
    // lines are skipped. Escapes are decoded after splitting, since a blank inside a field appears
    // as \040.
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (fields >> device >> mountPoint >> type)
            mounts.push_back({unescapeOctal(device), unescapeOctal(mountPoint), type});
    }
    return mounts;
}

std::vector<Drive> drivesFromMounts(const std::vector<MountEntry>& mounts,
                                    const std::function<bool(const std::string&)>& isRemovable,
                                    const std::function<std::string(const std::string&)>& labelOf) {
    // A later mount on the same mount point hides the earlier one.
    std::map<std::string, std::size_t> lastAt;
    for (std::size_t i = 0; i < mounts.size(); ++i)
        lastAt[mounts[i].mountPoint] = i;

    std::vector<Drive> drives;
    std::set<std::string> checkedDevices;
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        const MountEntry& mount = mounts[i];
        if (lastAt[mount.mountPoint] != i || !contains(kDiskFileSystems, mount.type))
            continue;
        const bool optical = contains(kOpticalFileSystems, mount.type);
        // Optical mounts never reach isRemovable.
        const bool removable = !optical && isRemovable(mount.device);
        std::string label = labelOf(mount.device);
        if (label.empty())
            label = optical ? "CD Drive" : removable ? "Removable Disk" : "Local Disk";
        const bool fixed = !optical && !removable;
        // insert answers false for a device already seen, so of /dev/sda2 mounted at / and bound
        // again at /srv, only the first visible mount, /, is checked.
        const bool checked = fixed && checkedDevices.insert(mount.device).second;
        // For example "Local Disk (/)", or "Data (/mnt/data)" when the device has the label Data.
        drives.push_back({label + " (" + mount.mountPoint + ")", mount.mountPoint, checked});
    }
    return drives;
}

std::vector<Drive> localDrives() {
    std::ifstream in("/proc/self/mounts");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<MountEntry> mounts = parseMountTable(text.str());
    // Bind mounts of single files (containers do this for /etc/hosts) are no drives.
    std::erase_if(mounts, [](const MountEntry& mount) {
        std::error_code error;
        return !fs::is_directory(mount.mountPoint, error);
    });
    return drivesFromMounts(mounts, sysfsRemovable, diskLabel);
}

bool DiskInDrive(const fs::path& mountPoint) {
    std::error_code error;
    // is_directory follows links and answers false on any error; access needs both listing (R) and
    // entering (X).
    return fs::is_directory(mountPoint, error) && ::access(mountPoint.c_str(), R_OK | X_OK) == 0;
}

bool forEachFolderEntry(const std::string& folder,
                        const std::function<void(std::string_view name, EntryType type)>& visit) {
    // Closed however the walk ends: visit may throw (a stopped run leaves this way).
    const std::unique_ptr<DIR, int (*)(DIR*)> open(::opendir(folder.c_str()), ::closedir);
    DIR* dir = open.get();
    if (!dir)
        return false;
    for (;;) {
        // readdir returns null both at the end and on a failure, and only errno tells them apart;
        // it is reset before every call because visit may change it.
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (!item)
            break;
        const std::string_view name = item->d_name;
        if (name == "." || name == "..")
            continue;
        EntryType type = EntryType::Other;
        unsigned char kind = item->d_type;
        // fstatat relative to the open folder, without following links; if it fails too, the entry
        // is visited as Other.
        if (kind == DT_UNKNOWN) {
            struct stat info {};
            if (::fstatat(::dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
                kind = S_ISREG(info.st_mode)   ? DT_REG
                       : S_ISDIR(info.st_mode) ? DT_DIR
                       : S_ISLNK(info.st_mode) ? DT_LNK
                                               : DT_UNKNOWN;
        }
        if (kind == DT_REG)
            type = EntryType::File;
        else if (kind == DT_DIR)
            type = EntryType::Folder;
        else if (kind == DT_LNK)
            type = EntryType::Link;
        visit(name, type);
    }
    // errno still 0 after the null return means the end was reached.
    return errno == 0;
}

std::vector<FolderEntry> listFolder(const fs::path& folder, bool* readable) {
    std::vector<FolderEntry> entries;
    if (readable)
        *readable = false;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    // self.st_dev is the folder's own device, against which subfolders are compared to spot mount
    // points.
    const int fd = ::dirfd(dir);
    struct stat self {};
    if (::fstat(fd, &self) != 0) {
        ::closedir(dir);
        return entries;
    }
    if (readable)
        *readable = true;
    // A read failure ends the loop silently; the entries read so far are returned with *readable
    // still true.
    while (const dirent* item = ::readdir(dir)) {
        const std::string_view name = item->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // An entry removed between readdir and fstatat is skipped.
        if (::fstatat(fd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        FolderEntry entry{std::string(name), FolderEntry::Kind::Other, 0};
        if (S_ISDIR(info.st_mode)) {
            if (info.st_dev != self.st_dev)
                continue; // a mount point: another file system
            entry.kind = FolderEntry::Kind::Folder;
        } else if (S_ISLNK(info.st_mode)) {
            struct stat target {};
            // Flags 0 follow the link. A dangling link, or one to a FIFO or device, stays in the
            // list as Other with attributes 0.
            const bool resolved = ::fstatat(fd, item->d_name, &target, 0) == 0;
            if (resolved && S_ISDIR(target.st_mode))
                continue; // folder links are never followed
            if (resolved && S_ISREG(target.st_mode)) {
                entry.kind = FolderEntry::Kind::File;
                entry.attributes = fileAttributes(name, target.st_mode);
            }
        } else if (S_ISREG(info.st_mode)) {
            entry.kind = FolderEntry::Kind::File;
            entry.attributes = fileAttributes(name, info.st_mode);
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    // Byte order of names, so "Z" comes before "a".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

bool isRegularFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileStatus> fileStatus(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    FileStatus status;
    status.kind = S_ISREG(info.st_mode)   ? FileStatus::Kind::File
                  : S_ISDIR(info.st_mode) ? FileStatus::Kind::Folder
                                          : FileStatus::Kind::Other;
    status.device = std::uint64_t(info.st_dev);
    status.inode = std::uint64_t(info.st_ino);
    status.size = std::uint64_t(info.st_size);
    return status;
}

int openRegularFile(const fs::path& path, int flags, unsigned mode, std::string& reason,
                    std::uint64_t* size) {
    // O_NONBLOCK keeps the open of a FIFO from waiting; O_CLOEXEC keeps the descriptor out of
    // child processes.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // The check is made on the descriptor, so the file tested is the one opened even when the path
    // changes meanwhile.
    const bool examined = ::fstat(fd, &info) == 0;
    if (!examined || !S_ISREG(info.st_mode)) {
        reason = examined ? "not a regular file" : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (size)
        *size = std::uint64_t(info.st_size);
    return fd;
}

std::optional<std::string> readSmallFile(const fs::path& path, std::uint64_t maxBytes) {
    std::string reason;
    std::uint64_t size = 0;
    // Otherwise a stale ENOENT from an earlier call could make a refused non-regular file look
    // absent.
    errno = 0; // a refused file that is not regular leaves errno as it was
    const int fd = openRegularFile(path, O_RDONLY, 0, reason, &size);
    if (fd < 0) {
        // ENOENT also comes when a folder along path is missing; that too is "no file".
        if (errno == ENOENT)
            return std::nullopt;
        throw Error(ErrorKind::Io, "Cannot read \"" + path.string() + "\": " + reason);
    }
    // Checked before the buffer is allocated. Example: size 70000 with maxBytes 65536 throws,
    // naming both numbers.
    if (size > maxBytes) {
        ::close(fd);
        throw Error(ErrorKind::Io, "Cannot read \"" + path.string() +
                                       "\": " + std::to_string(size) +
                                       " bytes, more than this file holds (" +
                                       std::to_string(maxBytes) + " at most)");
    }
    // Sized from the fstat size: bytes appended after it are not read.
    std::string content(std::size_t(size), '\0');
    std::size_t got = 0;
    while (got < content.size()) {
        const ssize_t read = ::read(fd, content.data() + got, content.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        // A read of 0 before the buffer is full means the file got shorter than fstat said.
        if (read <= 0) {
            reason = read < 0 ? std::strerror(errno) : "the file shrank while it was read";
            ::close(fd);
            throw Error(ErrorKind::Io, "Cannot read \"" + path.string() + "\": " + reason);
        }
        got += std::size_t(read);
    }
    ::close(fd);
    return content;
}

} // namespace glyphscope
