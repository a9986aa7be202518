// Outside libraries through the dynamic loader (dlopen, dlsym, dlclose).
#include <platform/base/shared_library.h>

#include <dlfcn.h>

#include <utility>

namespace platform {

const char* const kSharedObjectSuffix = ".so";

namespace {

std::string loaderMessage(std::string_view fallback) {
    const char* text = dlerror();
    return text != nullptr ? std::string(text) : std::string(fallback);
}

} // namespace

SharedLibrary::~SharedLibrary() {
    close();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
    }
    return *this;
}

std::string SharedLibrary::fileNameFor(std::string_view baseName) {
    return std::string(baseName) + kSharedObjectSuffix;
}

Status SharedLibrary::open(const std::filesystem::path& path) {
    close();
    m_error.clear();
    if (path.empty()) {
        m_error = "no library path given";
        return Status::failure(-1, m_error);
    }
    (void)dlerror();
    // Every name bound at once, so that a library missing a dependency fails here and not at its
    // first call; kept to itself, so that its names do not replace those of other libraries.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        m_error = loaderMessage(path.string() + ": cannot be loaded");
        return Status::failure(-1, m_error);
    }
    m_handle = handle;
    m_path = path.string();
    return Status::success();
}

Status SharedLibrary::openFromFolderOrSearchPath(std::string_view baseName,
                                                 const std::filesystem::path& folder) {
    const std::string file = fileNameFor(baseName);
    std::string inFolder;
    if (!folder.empty()) {
        if (open(folder / file))
            return Status::success();
        inFolder = m_error;
    }
    if (open(std::filesystem::path(file)))
        return Status::success();
    if (!inFolder.empty())
        m_error = inFolder + "; " + m_error;
    return Status::failure(-1, m_error);
}

void SharedLibrary::close() {
    if (m_handle == nullptr)
        return;
    (void)dlerror();
    if (dlclose(m_handle) != 0)
        m_error = loaderMessage(m_path + ": cannot be closed");
    m_handle = nullptr;
    m_path.clear();
}

void* SharedLibrary::resolve(const char* name) {
    m_error.clear();
    if (m_handle == nullptr) {
        m_error = std::string("no library open to resolve ") + name;
        return nullptr;
    }
    (void)dlerror();
    void* address = dlsym(m_handle, name);
    if (address == nullptr)
        m_error = loaderMessage(m_path + ": no entry point " + name);
    return address;
}

Status SharedLibrary::resolveAll(std::span<const char* const> names, std::span<void*> slots) {
    if (names.size() != slots.size()) {
        m_error = "the table of entry points and its slots differ in length";
        return Status::failure(-1, m_error);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        slots[i] = resolve(names[i]);
        if (slots[i] == nullptr) {
            const std::string missing = m_error;
            for (void*& slot : slots)
                slot = nullptr;
            m_error = missing;
            return Status::failure(-1, m_error);
        }
    }
    m_error.clear();
    return Status::success();
}

} // namespace platform
