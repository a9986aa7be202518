// The per-user mapping folder and the files in it: "<stem>.map" holds a mapping's bytes,
// "<stem>.owner" its owner record, "<pid>-<n>.pending" an owner record being written.
#pragma once

#include <platform/base/result.h>
#include <platform/mapping/owner_record_p.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::internal {

inline constexpr std::string_view kMapSuffix = ".map";
inline constexpr std::string_view kOwnerSuffix = ".owner";
inline constexpr std::string_view kPendingSuffix = ".pending";

// userRuntimeFolder()/mappings, or userDataFolder()/mappings when there is no usable runtime
// folder; created with mode 0700 and refused when others could reach into it.
Expected<std::filesystem::path> mappingFolder();

struct MappingFiles {
    std::filesystem::path map;
    std::filesystem::path owner;
};

MappingFiles mappingFiles(const std::filesystem::path& folder, std::string_view stem);

// Makes the calling process the owner of the name: its record appears at files.owner
// complete and at once (written aside, then hard-linked, which never replaces a file). An
// owner file of an ended process is taken over; one of a live process is an error naming it.
Status claimOwnership(const std::filesystem::path& folder, const MappingFiles& files,
                      const OwnerRecord& self, std::string_view displayName);

// Removes the owner file only when it still holds the given record, so that a process never
// removes a name that another process has since taken over.
void releaseOwnership(const MappingFiles& files, const OwnerRecord& self);

// Removes the files of mappings whose owner has ended, orphaned data files and pending
// records of ended processes; returns the number of files removed.
std::size_t sweepFolder(const std::filesystem::path& folder);

} // namespace platform::internal
