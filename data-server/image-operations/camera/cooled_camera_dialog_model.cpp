// The cooled camera dialog's exposure scale and named parameter sets.
#include <data-server/image-operations/camera/cooled_camera_dialog_model.h>

#include <data-server/image-operations/camera/camera_file.h>

#include <data-server/core/error_report.h>

#include <platform/base/paths.h>

#include <algorithm>
#include <filesystem>
#include <new>

namespace ostra {

// Maps exposure times to slider positions and back through one table, and keeps a list in memory
// of the parameter sets read from files. Lookups by name walk that list in order, so the first of
// several equal names wins. The list starts empty and needs a ScanFolder before Apply or Delete
// can find a set. Store and Delete rebuild it once they have dealt with the file, which destroys
// the earlier set objects, so a reference from At does not outlive them.
std::int32_t ExposureAtPosition(std::int32_t position) {
    if (position < 0)
        return ExposureTimeTable.front();
    if (static_cast<std::size_t>(position) >= ExposureTimeTable.size())
        return ExposureTimeTable.back();
    return ExposureTimeTable[static_cast<std::size_t>(position)];
}

std::int32_t ExposurePosition(std::int32_t milliseconds) {
    // The last entry has no successor to form a midpoint with, so the loop ends before it and the
    // final return covers it.
    const auto last = static_cast<std::int32_t>(ExposureTimeTable.size()) - 1;
    for (std::int32_t p = 0; p < last; ++p) {
        // The midpoint in doubled units, so that no half is lost.
        const std::int64_t twiceMidpoint =
            std::int64_t(ExposureTimeTable[std::size_t(p)]) + ExposureTimeTable[std::size_t(p) + 1];
        // 12 ms is 24 against 10 + 15 = 25 and gives position 0; 13 ms is 26 and moves on to
        // position 1. An exact midpoint stays at the lower position.
        if (twiceMidpoint >= 2 * std::int64_t(milliseconds))
            return p;
    }
    return last;
}

bool ReleasesWhiteReference(unsigned control) {
    using namespace CooledCameraControl;
    return control == kSizeXEdit || control == kSizeYEdit || control == kBinningEdit ||
           control == kExposureEdit;
}

bool CCooledCameraParameterList::ScanFolder() {
    try {
        m_sets.clear();
        for (const std::string& path : ListCameraFiles()) {
            auto set = std::make_unique<CCooledCameraParameters>();
            if (set->Read(path.c_str(), true))
                m_sets.push_back(std::move(set));
        }
        return true;
    } catch (const std::bad_alloc&) {
        // A scan that fails halfway leaves an empty list, not a partial one.
        m_sets.clear();
        return ReportLowMemory();
    }
}

std::vector<std::string> CCooledCameraParameterList::Names() const {
    std::vector<std::string> names;
    names.reserve(m_sets.size());
    for (const auto& set : m_sets)
        names.emplace_back(set->ParameterSetName.View());
    return names;
}

CCooledCameraParameters* CCooledCameraParameterList::find(std::string_view name) const {
    for (const auto& set : m_sets)
        if (set->ParameterSetName.View() == name)
            return set.get();
    return nullptr;
}

bool CCooledCameraParameterList::Apply(std::string_view name,
                                       CCooledCameraParameters& edited) const {
    using namespace CooledCameraParameterListError;
    const std::string text(name);
    if (text.empty())
        return ReportError(kNoName), false;
    const CCooledCameraParameters* found = find(text);
    if (found == nullptr)
        return ReportError(kApplyMissing, text.c_str()), false;
    return edited.CopyFrom(*found) || ReportLowMemory();
}

bool CCooledCameraParameterList::Store(std::string_view name,
                                       const CCooledCameraParameters& edited) {
    using namespace CooledCameraParameterListError;
    // An owned copy, because CopyFrom and ScanFolder below overwrite or destroy sets that the view
    // may point into.
    const std::string text(name);
    if (text.empty())
        return ReportError(kNoName), false;
    bool written = false;
    if (CCooledCameraParameters* found = find(text)) {
        // The set keeps its own file; what it holds becomes the edited values.
        if (!found->CopyFrom(edited))
            return ReportLowMemory();
        written = found->Write(text.c_str(), false, false);
    } else {
        CCooledCameraParameters stored = edited;
        // The copy brings along the file of the edited set, which must not become the file of the
        // new one.
        stored.ParameterSetFile.Empty();
        written = stored.Write(text.c_str(), true, false);
    }
    // Read again also after a refused write, so that the list holds what the files hold.
    const bool listed = ScanFolder();
    // False can also mean that the file was written but reading the folder again ran out of
    // memory.
    return written && listed;
}

bool CCooledCameraParameterList::Delete(std::string_view name) {
    using namespace CooledCameraParameterListError;
    const std::string text(name);
    if (text.empty())
        return ReportError(kNoName), false;
    for (const auto& set : m_sets) {
        // A set without a file is passed over, and the search goes on to a later one of the same
        // name.
        if (set->ParameterSetName.View() != text || set->ParameterSetFile.IsEmpty())
            continue;
        std::error_code error;
        // This overload of remove does not throw for file system errors. It returns false both on
        // an error and when the file is already gone, and the list then stays as it was.
        if (!std::filesystem::remove(platform::pathFromStored(set->ParameterSetFile.GetString()),
                                     error))
            return false;
        // ScanFolder destroys the sets this loop runs over, so the loop must be left at once.
        return ScanFolder();
    }
    return ReportError(kDeleteMissing, text.c_str()), false;
}

} // namespace ostra
