// The region list files automation object.
#include <data-server/overlay/ole_roi_files.h>

#include <data-server/overlay/vector_overlay_model.h>

namespace ostra {
namespace {

// Automation booleans are 16-bit with every bit set for true, so success goes back as -1 and not
// as 1.
constexpr std::int16_t kVbTrue = -1;
constexpr std::int16_t kVbFalse = 0;

} // namespace

COleRoiFiles::COleRoiFiles() {
    (void)Reload();
}

const platform::DispatchMap& COleRoiFiles::dispatchMap() {
    using platform::bind;
    using O = COleRoiFiles;
    using I = IOleRoiFiles;
    // The map is built on the first call and shared by all later ones. Each row pairs an interface
    // member with the method of this class that serves it.
    static const platform::DispatchMap map(kIOleRoiFilesInterfaceName, kIOleRoiFilesRows,
                                           {
                                               bind<I::GetNumberFiles>(&O::GetNumberFiles),
                                               bind<I::GetROIsName>(&O::GetROIsName),
                                               bind<I::LoadScanROI>(&O::LoadScanROI),
                                               bind<I::LoadBleachROI>(&O::LoadBleachROI),
                                               bind<I::Reload>(&O::Reload),
                                           });
    return map;
}

std::int32_t COleRoiFiles::GetNumberFiles() {
    return std::int32_t(m_files.size());
}

// Indices run from 0 to GetNumberFiles() - 1; any other index gives an empty name and not an
// error.
std::string COleRoiFiles::GetROIsName(std::int32_t index) {
    if (index < 0 || std::size_t(index) >= m_files.size())
        return {};
    return m_files[std::size_t(index)].Name();
}

std::int16_t COleRoiFiles::LoadScanROI(std::int32_t index) {
    return Load(index, false);
}

std::int16_t COleRoiFiles::LoadBleachROI(std::int32_t index) {
    return Load(index, true);
}

// Shared by both load methods; bleach picks the target list. A bad index, a missing owner, a
// missing recording or an unreadable file returns FALSE before the list is touched and before the
// owner is told of a change.
std::int16_t COleRoiFiles::Load(std::int32_t index, bool bleach) {
    if (index < 0 || std::size_t(index) >= m_files.size() || !m_owner)
        return kVbFalse;
    CVectorOverlayModel* list = m_owner->GetRoiList(bleach);
    if (!list)
        return kVbFalse;
    CRoiListFile& file = m_files[std::size_t(index)];
    // Reload normally leaves the block in memory, so the file is read again only when its block is
    // empty.
    if (file.Block().empty() && !file.ReloadBlock())
        return kVbFalse;
    // A list that fails part way keeps what was read; the session hears of it either way.
    const bool loaded = list->LoadFromMemory(file.Block(), 1.0, 1.0);
    m_owner->RoiListChanged(bleach);
    return loaded ? kVbTrue : kVbFalse;
}

std::int16_t COleRoiFiles::Reload() {
    // Emptying the list first makes indices a client got earlier meaningless; it has to ask for
    // the count and names again.
    m_files.clear();
    // One quiet read per file gives its name and its block.
    for (const std::string& path : ListRoiListFiles()) {
        CRoiListFile file(path, {});
        // An unreadable file is left out and takes no index: with three files of which the second
        // fails, the third one gets index 1.
        if (!file.ReloadBlock())
            continue;
        m_files.push_back(std::move(file));
    }
    // The result is TRUE even when no file was found; GetNumberFiles tells how many there are.
    return kVbTrue;
}

} // namespace ostra
