// The context-help library.
#include <tools/install-check/context_help.h>

#include <array>

namespace setupvet {

bool CContextHelp::Load(const std::filesystem::path& programFolder) {
    Unload();
    const std::filesystem::path file =
        std::filesystem::absolute(programFolder / platform::SharedLibrary::fileNameFor("CSH"));
    std::error_code failed;
    if (!std::filesystem::is_regular_file(file, failed) || !m_library.open(file)) {
        Unload();
        return false;
    }
    static constexpr std::array<const char*, 2> kNames = {"CSHInitialize", "CSHRegisterDialog"};
    std::array<void*, 2> slots{};
    if (!m_library.resolveAll(kNames, slots)) {
        Unload();
        return false;
    }
    m_initialize = reinterpret_cast<InitializeEntry>(slots[0]);
    m_registerDialog = reinterpret_cast<RegisterDialogEntry>(slots[1]);
    return true;
}

int CContextHelp::Initialize(const std::string& helpFile, int flags) {
    return m_initialize != nullptr ? m_initialize(helpFile.c_str(), flags) : 0;
}

void CContextHelp::Unload() {
    m_library.close();
    m_initialize = nullptr;
    m_registerDialog = nullptr;
}

} // namespace setupvet
