/*
 * Opens two libraries as a pair and fills the caller's address tables with their entry points.
 * Load remembers both tables as spans, and Unload, which also runs on failure and destruction,
 * nulls them through those spans. The address arrays must therefore outlive the object.
 */
#include <data-server/image-operations/camera/drivers/board_library_pair.h>

#include <algorithm>

namespace ostra {

bool CBoardLibraryPair::bind(Table& table, platform::SharedLibrary& library) {
    if (library.resolveAll(table.names, table.addresses))
        return true;
    m_error = library.lastError();
    return false;
}

bool CBoardLibraryPair::Load(const std::filesystem::path& folder, Table main, Table second) {
    // Clears the previous tables before the spans below are replaced.
    Unload();
    m_error.clear();
    m_mainSlots = main.addresses;
    m_secondSlots = second.addresses;
    try {
        const std::string mainFile = platform::SharedLibrary::fileNameFor(main.baseName);
        const std::string secondFile = platform::SharedLibrary::fileNameFor(second.baseName);
        // The second is tried only once the main one is open, so isOpen() tells which of them
        // failed.
        bool opened =
            m_main.open(folder / mainFile).ok() && m_second.open(folder / secondFile).ok();
        if (!opened) {
            m_error = m_main.isOpen() ? m_second.lastError() : m_main.lastError();
            // Both are closed so that the retry never pairs libraries from two different searches.
            m_main.close();
            m_second.close();
            opened = m_main.open(mainFile).ok() && m_second.open(secondFile).ok();
            if (!opened)
                m_error += "; " + (m_main.isOpen() ? m_second.lastError() : m_main.lastError());
        }
        m_loaded = opened && bind(second, m_second) && bind(main, m_main);
    } catch (...) { // no memory for a path: nothing is loaded
        m_error = "no memory to build the library path";
        m_loaded = false;
    }
    if (!m_loaded)
        Unload();
    else
        m_error.clear();
    return m_loaded;
}

// Addresses are nulled before the libraries close, so none is left pointing into an unloaded one.
void CBoardLibraryPair::Unload() {
    std::fill(m_mainSlots.begin(), m_mainSlots.end(), nullptr);
    std::fill(m_secondSlots.begin(), m_secondSlots.end(), nullptr);
    m_second.close();
    m_main.close();
    m_loaded = false;
}

} // namespace ostra
