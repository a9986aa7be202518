// A small tmpfs mounted on a folder for the life of the object, for tests of full disks. Where
// the process may not mount one, Mounted() is false and the test is skipped.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace ostra::testing {

class SmallFileSystem {
public:
    // `size` in the form tmpfs takes it ("64k", "1m").
    SmallFileSystem(std::filesystem::path folder, const std::string& size)
        : m_folder(std::move(folder)) {
        std::filesystem::create_directories(m_folder);
        const std::string options = "size=" + size;
        if (::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            m_mounted = true;
        else
            m_error = std::strerror(errno);
    }
    ~SmallFileSystem() {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Error() const { return m_error; }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    std::string m_error;
};

} // namespace ostra::testing
