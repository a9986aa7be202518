// Resquire's seven backup categories and the ini file that says where their items are:
//
//   [Hardware Database]          RegistryKey (LOCAL_MACHINE), RegistrySubKey (Software\Vebo
//                                Halmo Moru GmbH\Mavik\Database), DatabaseName (Path): the
//                                registry value that holds the database file's path
//   [Macro Files]                FilePath (\macro): every "*.kvb" file there
//   [Scanner Files] [Pinhole Files] [FCS Methods Files] [Firmware Parameter]
//                                FilePath (\bin), Number, 0, 1, ...: the listed files there
//   [Registry Entries CurrentUser] [Registry Entries LocalMachine]
//                                RegistryKey (CURRENT_USER for both), RegistrySubKey, Number,
//                                0, 1, ...: the listed keys below RegistrySubKey
// A FilePath that begins with "\" lies below the installation folder, one that begins with "/"
// is absolute. Every item goes into the one backup folder under its own name; a key becomes
// "<root>_<key>.reg". A database (an SQLite file) is copied page by page through SQLite, so that
// a copy taken while a program writes is whole and a restore keeps the live file; any other file
// byte by byte.
#pragma once

#include <tools/backup/backup_category.h>
#include <tools/backup/registry_roots.h>

#include <string>
#include <vector>

namespace resquire {

class CDatabaseCategory : public CBackupCategory {
public:
    using CBackupCategory::CBackupCategory;
    std::uint32_t Save(std::uint32_t& errors) override;
    std::uint32_t Restore(std::uint32_t& errors) override;
    std::uint32_t RequiredSpace(std::uint64_t& bytes) override;
    std::uint32_t CategoryCode() const override;

    // The database file's path from the registry; true when its folder exists (or, with
    // `create`, was made).
    bool GetDatabasePath(std::string& path, bool create);
};

class CMacroFilesCategory : public CBackupCategory {
public:
    using CBackupCategory::CBackupCategory;
    std::uint32_t Save(std::uint32_t& errors) override;
    std::uint32_t Restore(std::uint32_t& errors) override;
    std::uint32_t RequiredSpace(std::uint64_t& bytes) override;
    std::uint32_t CategoryCode() const override;

    bool GetMacroDirectory(std::string& directory, bool create);
};

// A list of named files in one folder; the four kinds differ in their section and code.
class CFileListCategory : public CBackupCategory {
public:
    CFileListCategory(CBackupJob& job, std::string backupDirectory, std::string iniFile,
                      std::string section, std::uint32_t code);
    std::uint32_t Save(std::uint32_t& errors) override;
    std::uint32_t Restore(std::uint32_t& errors) override;
    std::uint32_t RequiredSpace(std::uint64_t& bytes) override;
    std::uint32_t CategoryCode() const override { return m_code; }

    bool GetFileDirectory(std::string& directory, bool create);
    // The names "0" ... "Number - 1"; false when one is empty. A missing or negative Number is an
    // empty list.
    bool ReadFileList(std::vector<std::string>& names);

private:
    std::string m_section;
    std::uint32_t m_code;
};

class CScannerFilesCategory : public CFileListCategory {
public:
    CScannerFilesCategory(CBackupJob& job, std::string backupDirectory, std::string iniFile);
};
class CPinholeFilesCategory : public CFileListCategory {
public:
    CPinholeFilesCategory(CBackupJob& job, std::string backupDirectory, std::string iniFile);
};
class CFcsMethodsCategory : public CFileListCategory {
public:
    CFcsMethodsCategory(CBackupJob& job, std::string backupDirectory, std::string iniFile);
};
class CFirmwareParameterCategory : public CFileListCategory {
public:
    CFirmwareParameterCategory(CBackupJob& job, std::string backupDirectory, std::string iniFile);
};

class CRegistryKeyItem;

// Both registry sections, each done by a CRegistryKeyItem.
class CRegistryEntriesCategory : public CBackupCategory {
public:
    using CBackupCategory::CBackupCategory;
    std::uint32_t Save(std::uint32_t& errors) override;
    std::uint32_t Restore(std::uint32_t& errors) override;
    std::uint32_t RequiredSpace(std::uint64_t& bytes) override;
    std::uint32_t CategoryCode() const override;

private:
    template <class Count>
    std::uint32_t BothSections(std::uint32_t (CRegistryKeyItem::*operation)(Count&), Count& total);
};

// The keys one registry section lists.
class CRegistryKeyItem : public CRegistryEntriesCategory {
public:
    CRegistryKeyItem(CBackupJob& job, std::string backupDirectory, std::string iniFile,
                     std::string section);
    std::uint32_t Save(std::uint32_t& errors) override;
    std::uint32_t Restore(std::uint32_t& errors) override;
    std::uint32_t RequiredSpace(std::uint64_t& bytes) override;

    // The root (and its short name) and the parent key of the listed keys.
    bool GetRootAndSubKey(RootKey& root, std::string& rootName, std::string& parentKey);
    // The names "0" ... "Number - 1"; false when Number is missing or negative, or a name empty.
    bool ReadKeyList(std::vector<std::string>& names);

private:
    struct Item {
        std::string backupFile;
        std::string keyPath;
        std::string display;
    };
    bool Items(RootKey& root, std::vector<Item>& items);

    std::string m_section;
};

// The root of a short name of the ini ("CURRENT_USER", ...), compared exactly.
std::optional<RootKey> rootKeyFromShortName(std::string_view name);

} // namespace resquire
