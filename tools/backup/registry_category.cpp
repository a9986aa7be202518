// The registry keys: each listed key saved as REGEDIT4 text and read back from it.
#include <tools/backup/backup_categories.h>

#include <tools/backup/backup_job.h>
#include <tools/backup/category_copy.h>
#include <tools/backup/job_messages.h>
#include <tools/backup/registry.h>
#include <tools/common/profile_ini.h>

#include <platform/base/paths.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace resquire {

namespace {

constexpr std::string_view kCurrentUserSection = "Registry Entries CurrentUser";
constexpr std::string_view kLocalMachineSection = "Registry Entries LocalMachine";

void report(CBackupJob& job, const std::string& from, const std::string& to, CopyStatus status,
            std::uint32_t& errors) {
    job.ReportCopy(from, to, static_cast<int>(status));
    if (status != CopyStatus::Ok) {
        ++errors;
    }
}

// The work on one key of the root with its own registry object: "file not exist" when the key
// cannot be opened, "error" when the work fails.
template <class Work>
CopyStatus onKey(RootKey root, const std::string& path, std::uint32_t access, Work&& work) {
    CRegistry registry;
    CopyStatus status = CopyStatus::Ok;
    if (!registry.ConnectRoot(root) || !registry.OpenKey(path, access)) {
        status = CopyStatus::FileNotExist;
    } else if (!work(registry)) {
        status = CopyStatus::Error;
    }
    registry.CloseKey();
    (void)registry.Disconnect();
    return status;
}

// The folder for temporary files: $TMPDIR first.
std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

} // namespace

std::uint32_t CRegistryEntriesCategory::CategoryCode() const {
    return job_code::registryEntryNotFound;
}

template <class Count>
std::uint32_t
CRegistryEntriesCategory::BothSections(std::uint32_t (CRegistryKeyItem::*operation)(Count&),
                                       Count& total) {
    // The current user's section first, then the local machine's; the first failure's code.
    CRegistryKeyItem user(Job(), BackupDirectory(), IniFile(), std::string(kCurrentUserSection));
    CRegistryKeyItem machine(Job(), BackupDirectory(), IniFile(),
                             std::string(kLocalMachineSection));
    Count first = 0;
    Count second = 0;
    const std::uint32_t code = (user.*operation)(first);
    const std::uint32_t other = (machine.*operation)(second);
    total = first + second;
    return code != 0 ? code : other;
}

std::uint32_t CRegistryEntriesCategory::Save(std::uint32_t& errors) {
    return BothSections(&CRegistryKeyItem::Save, errors);
}

std::uint32_t CRegistryEntriesCategory::Restore(std::uint32_t& errors) {
    return BothSections(&CRegistryKeyItem::Restore, errors);
}

std::uint32_t CRegistryEntriesCategory::RequiredSpace(std::uint64_t& bytes) {
    return BothSections(&CRegistryKeyItem::RequiredSpace, bytes);
}

CRegistryKeyItem::CRegistryKeyItem(CBackupJob& job, std::string backupDirectory,
                                   std::string iniFile, std::string section)
    : CRegistryEntriesCategory(job, std::move(backupDirectory), std::move(iniFile)),
      m_section(std::move(section)) {}

bool CRegistryKeyItem::GetRootAndSubKey(RootKey& root, std::string& rootName,
                                        std::string& parentKey) {
    rootName = iniText(IniFile(), m_section, "RegistryKey", "CURRENT_USER", kPathBuffer);
    parentKey = iniText(IniFile(), m_section, "RegistrySubKey",
                        "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database", kPathBuffer);
    const auto found = rootKeyFromShortName(rootName);
    if (!found) {
        return false;
    }
    root = *found;
    return true;
}

bool CRegistryKeyItem::ReadKeyList(std::vector<std::string>& names) {
    std::int32_t number = 0;
    return readNumberedList(IniFile(), m_section, names, number) && number >= 0;
}

bool CRegistryKeyItem::Items(RootKey& root, std::vector<Item>& items) {
    std::string rootName;
    std::string parent;
    std::vector<std::string> names;
    if (!GetRootAndSubKey(root, rootName, parent) || !ReadKeyList(names)) {
        return false;
    }
    for (const std::string& name : names) {
        // A "\" in the name is a folder separator of the backup file's path, as "/" is.
        std::string file = rootName;
        file += '_';
        file += name;
        file += ".reg";
        Item item;
        item.backupFile = inFolder(BackupDirectory(), file);
        item.keyPath = parent;
        item.keyPath += '\\';
        item.keyPath += name;
        item.display = rootName;
        item.display += '\\';
        item.display += item.keyPath;
        items.push_back(std::move(item));
    }
    return true;
}

std::uint32_t CRegistryKeyItem::Save(std::uint32_t& errors) {
    errors = 0;
    RootKey root{};
    std::vector<Item> items;
    if (!Items(root, items)) {
        return job_code::registryEntryNotFound;
    }
    for (const Item& item : items) {
        std::error_code failed;
        if (std::filesystem::exists(item.backupFile, failed)) {
            std::filesystem::permissions(item.backupFile, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, failed);
            std::filesystem::remove(item.backupFile, failed);
        }
        const CopyStatus status = onKey(root, item.keyPath, KEY_READ, [&](CRegistry& registry) {
            return registry.ExportKey(item.backupFile);
        });
        report(Job(), item.display, item.backupFile, status, errors);
    }
    return 0;
}

std::uint32_t CRegistryKeyItem::Restore(std::uint32_t& errors) {
    errors = 0;
    RootKey root{};
    std::vector<Item> items;
    if (!Items(root, items)) {
        return job_code::registryEntryNotFound;
    }
    for (const Item& item : items) {
        std::error_code failed;
        if (!std::filesystem::is_regular_file(item.backupFile, failed)) {
            report(Job(), item.backupFile, item.display, CopyStatus::FileNotExist, errors);
            continue;
        }
        // An edited backup that names keys elsewhere is refused whole.
        const CopyStatus status =
            onKey(root, item.keyPath, KEY_ALL_ACCESS, [&](CRegistry& registry) {
                return registry.ImportFileBelowOpenKey(item.backupFile);
            });
        report(Job(), item.backupFile, item.display, status, errors);
    }
    return 0;
}

std::uint32_t CRegistryKeyItem::RequiredSpace(std::uint64_t& bytes) {
    bytes = 0;
    RootKey root{};
    std::vector<Item> items;
    if (!Items(root, items)) {
        return job_code::registryEntryNotFound;
    }
    const std::string folder = temporaryFolder();
    std::uint32_t code = 0;
    for (const Item& item : items) {
        std::string name = folder + "/tmpXXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            return job_code::registryEntryNotFound;
        }
        ::close(fd);
        const bool exported = onKey(root, item.keyPath, KEY_READ, [&](CRegistry& registry) {
                                  return registry.ExportKey(name);
                              }) == CopyStatus::Ok;
        const auto length = exported ? readableFileLength(name) : std::nullopt;
        if (length) {
            bytes += *length;
        } else {
            code = job_code::registryEntryNotFound;
        }
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
    }
    return code;
}

} // namespace resquire
