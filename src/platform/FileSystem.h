#pragma once

// Folders and files as the scanning code sees them: attribute bits, the drive list and a
// one-level folder listing that stays on one file system.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphscope {

// Attribute bits of a file, as the scanning rules test them.
inline constexpr std::uint32_t kAttributeReadOnly = 1; // the owner may not write it
inline constexpr std::uint32_t kAttributeHidden = 2;   // its name starts with "."
inline constexpr std::uint32_t kAttributeDirectory = 16;
inline constexpr std::uint32_t kAttributeArchive = 32; // every regular file

// The attribute bits of the entry called name whose mode (st_mode) is given.
std::uint32_t fileAttributes(std::string_view name, unsigned mode);
// The attribute bits of path (symlinks followed); nullopt when it cannot be examined.
std::optional<std::uint32_t> fileAttributes(const std::filesystem::path& path);

// One entry of the drive list: "Label (mount point)", checked for fixed disks.
struct Drive {
    std::string text;
    std::filesystem::path mountPoint;
    bool checked = false;
};

// One line of a mount table, with its octal escapes ("\040") decoded.
struct MountEntry {
    std::string device;
    std::string mountPoint;
    std::string type;
};
std::vector<MountEntry> parseMountTable(std::string_view text);

// The drives among mounts: local disk file systems (pseudo, memory and network file systems
// left out), each mount point once. Optical and removable media are listed unchecked, and
// so is a second mount of a device already checked (a bind mount would scan it twice).
// isRemovable decides for a device path; labelOf gives a file system label or empty.
std::vector<Drive> drivesFromMounts(const std::vector<MountEntry>& mounts,
                                    const std::function<bool(const std::string&)>& isRemovable,
                                    const std::function<std::string(const std::string&)>& labelOf);
// The drives of this machine, from /proc/self/mounts, /sys/class/block and /dev/disk/by-label.
std::vector<Drive> localDrives();

// Whether the drive's medium is ready: its mount point is a folder that can be listed.
bool DiskInDrive(const std::filesystem::path& mountPoint);

// One entry of a folder listing.
struct FolderEntry {
    enum class Kind { Folder, File, Other };
    std::string name;
    Kind kind = Kind::Other;      // File: a regular file (through a file symlink too)
    std::uint32_t attributes = 0; // the attribute bits of a File
};

// The entries of one folder, sorted by name, "." and ".." left out, hidden entries included.
// Subfolders on another file system (mount points) and symlinks to folders are left out, so
// a walk built on it never crosses into another mount nor loops through a link. A folder
// that cannot be read gives an empty list, and *readable (when given) tells it apart from an
// empty folder.
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, bool* readable = nullptr);

// What a folder entry is, not following a symlink.
enum class EntryType { File, Folder, Link, Other };

// Calls visit(name, type) for the entries of one folder in the order the system lists them,
// "." and ".." left out. The type comes from the listing itself where it tells (most file
// systems do), else from a look at the entry. Cheap enough for folders of thousands of files:
// no path objects, no sorting. Returns false when the folder cannot be opened or read to the
// end (the entries read until then were visited).
bool forEachFolderEntry(const std::string& folder,
                        const std::function<void(std::string_view name, EntryType type)>& visit);

// What a path names, symlinks followed. Every path of one file or folder (hard links, links,
// bind mounts) gives the same device and inode, which is how a walk knows a folder it entered
// before and a search a file it has seen under another name.
struct FileStatus {
    enum class Kind { File, Folder, Other };
    Kind kind = Kind::Other; // File: a regular file
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
};
// nullopt when path cannot be examined (gone, a dangling link, a link loop).
std::optional<FileStatus> fileStatus(const std::string& path);

// Whether path (symlinks followed) is a regular file. Font and picture files are handed to
// their libraries only after this says yes: opening a FIFO blocks until a writer comes, and a
// device may never end.
bool isRegularFile(const std::filesystem::path& path);

// Opens path with open(2) flags and mode, only when it is a regular file. The open itself
// never waits (a FIFO would wait for its other end); O_NONBLOCK is left on the descriptor, as
// it changes nothing for a regular file. On failure returns -1 and sets reason to the system's
// text, or to "not a regular file". size, when given, receives the file's size.
int openRegularFile(const std::filesystem::path& path, int flags, unsigned mode,
                    std::string& reason, std::uint64_t* size = nullptr);

// The whole content of one of the program's own small files (settings, markers), or nothing
// when there is no file at path. Throws Error (Io) naming the path when it is not a regular
// file (a FIFO there would hold the program for good), cannot be read, or is larger than
// maxBytes (a file of that name can ask for any amount of memory).
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::uint64_t maxBytes);

} // namespace glyphscope
