// Paths as the system stores them ("\" or "/", perhaps a drive letter), the program and per-user
// folders, atomic file writes and the rule for files kept beside the program.
#pragma once

#include <platform/base/result.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Every "\" becomes "/".
std::string toForwardSlashes(std::string_view path);

// A stored path with either separator; a leading drive letter and its colon are dropped
// ("C:\Data\a.mdb" -> "/Data/a.mdb", "D:x.txt" -> "x.txt").
std::filesystem::path pathFromStored(std::string_view stored);

// A path as the system writes it into files and records: "/" separators.
std::string pathToStored(const std::filesystem::path& path);

// Joins a folder and a stored relative part, accepting both separators in the part.
std::filesystem::path joinPath(const std::filesystem::path& folder, std::string_view stored);

// Folder and file-name parts of a stored path, split at the last "\" or "/".
std::string storedFolderPart(std::string_view stored);
std::string storedFileNamePart(std::string_view stored);

// $KYR_HOME when set, else the folder of the running executable.
std::filesystem::path programFolder();

// $XDG_DATA_HOME/kyr710, else ~/.local/share/kyr710 (not created here).
std::filesystem::path userDataFolder();
// $XDG_CONFIG_HOME/kyr710, else ~/.config/kyr710 (not created here).
std::filesystem::path userConfigFolder();
// $XDG_RUNTIME_DIR/kyr710, else /tmp/kyr710-<uid>; created private, refused when someone
// else could reach into it.
Expected<std::filesystem::path> userRuntimeFolder();

// Creates the folder with mode 0700 when missing (its parents with the default mode). Fails
// when the path is a symbolic link, not a folder, owned by another user, or open to group or
// others.
Status ensurePrivateFolder(const std::filesystem::path& folder);

// How long a file written with writeFileAtomically is sure to last. `Flushed`: its bytes and
// the rename reach the disk before the call returns, so even a power cut leaves the old or the
// new content. `Renamed`: only the write-then-rename, so a program that dies leaves the old or
// the new content, while a system that goes down within seconds may leave neither on some file
// systems; for files a program writes often and can write again, where a flush would cost more
// than the write.
enum class WriteDurability { Flushed, Renamed };

// Writes to a temporary file in the same folder and renames it over the target, so readers see
// the old or the new content and never a part; flushed to disk first unless `durability` says
// otherwise. Missing parent folders are created. An existing file keeps its permissions.
Status writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           WriteDurability durability = WriteDurability::Flushed);

// Flushes the folder's own entries to disk, so that a file just renamed into it keeps its new
// name after a crash. Best effort: a folder that cannot be opened is left as it is.
void syncFolder(const std::filesystem::path& folder);

Expected<std::string> readWholeFile(const std::filesystem::path& file);

// Files kept beside the program. Written in the program folder when that is writable, else
// under userDataFolder(); a copy that already exists in the user folder is always the one
// written, so that what is written is what readableFileLocation() finds. Read from the user
// folder first, then the program folder. An absolute path is returned unchanged.
std::filesystem::path writableFileLocation(const std::filesystem::path& relative);
std::filesystem::path readableFileLocation(const std::filesystem::path& relative);

// Checks a name typed by a user that becomes a file or key name: refuses an empty name, path
// separators, "..", a drive colon and control characters, with a message naming the fault.
Status checkPlainName(std::string_view name);

} // namespace platform
