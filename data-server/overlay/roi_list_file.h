// CRoiListFile: one region list file (".rls" in the folder "ROIS"): a named overlay block.
//
//   offset      size  field (little-endian)
//   0           H + 1 the header text kRoiListHeader and a zero byte (H = its length)
//   H + 1       4     N: length of the list name in bytes (0: no name)
//   H + 5       N     the list name, Windows-1252, no terminator
//   H + 5 + N   1     zero
//   H + 6 + N   S     the overlay block (overlay_block.h); S is the block's own size field
// Bytes after the block are ignored. Only the header's length and the zero after it are
// checked, not its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

inline constexpr std::string_view kRoiListHeader = "Orvil - KYR710 ROI List , Version 1.00";
inline constexpr const char* kRoiFolderName = "ROIS";
inline constexpr const char* kRoiListExtension = ".rls";

class CRoiListFile {
public:
    CRoiListFile() = default;
    CRoiListFile(std::string path, std::string name)
        : m_path(std::move(path)), m_name(std::move(name)) {}

    // Stores the path and reads the name quietly, without the block.
    bool OpenListFile(std::string_view path);
    // Reads and checks the file and takes its name; with `block`, a copy of the overlay block.
    // Quiet reads report nothing.
    bool Read(std::vector<std::byte>* block, bool quiet);
    // Reads the file again quietly and keeps its block.
    bool ReloadBlock();
    // Writes the header, the name and the block to a temporary file beside the path and renames
    // it over the path, so that a failed write leaves the old list as it was.
    bool Write(std::span<const std::byte> block);

    const std::string& Path() const { return m_path; }
    // UTF-8 in memory.
    const std::string& Name() const { return m_name; }
    const std::vector<std::byte>& Block() const { return m_block; }

private:
    std::string m_path;
    std::string m_name;
    std::vector<std::byte> m_block; // empty when only the name was read
};

// The parts of a region list file held in memory: its name (UTF-8) and its block, which points
// into `bytes`. False when the bytes are no region list file.
bool SplitRoiListFile(std::span<const std::byte> bytes, std::string& name,
                      std::span<const std::byte>& block);

// The region list files of the folder "ROIS": those in the user's data folder first, then those
// beside the program that the user folder does not hold under the same name, each in the
// order the folder lists them.
std::vector<std::string> ListRoiListFiles();

// The folder new region lists are written to (see platform::writableFileLocation).
std::string RoiFolderForWriting();

// Writes a new region list under a name the user typed: "<name>.rls" in the folder for writing,
// with a number appended when that file exists; the list keeps the name as typed. A name that
// cannot become a file name (empty, a path, "..", control characters) is refused with a message
// naming the fault. False when nothing was written (every fault reported); `path` gets the file.
bool WriteNewRoiList(const std::string& name, std::span<const std::byte> block, std::string& path);

} // namespace ostra
