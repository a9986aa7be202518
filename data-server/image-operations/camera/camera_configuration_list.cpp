// CCameraConfigurationList: scanning, applying, storing and deleting named configurations.
#include <data-server/image-operations/camera/camera_configuration_list.h>

#include <data-server/image-operations/camera/camera_file.h>

#include <data-server/core/error_report.h>

#include <platform/base/paths.h>

#include <filesystem>
#include <new>

namespace ostra {

// The list is rebuilt from nothing, so pointers and references into it, such as the result of
// find(), are invalid after a call.
bool CCameraConfigurationList::ScanFolder() {
    try {
        m_configurations.clear();
        for (const std::string& path : ListCameraFiles()) {
            CCameraConfiguration configuration;
            // Read as quiet, so a stray file in the folder costs an entry and not a message box.
            if (configuration.Read(path.c_str(), true))
                m_configurations.push_back(std::move(configuration));
        }
        return true;
    } catch (const std::bad_alloc&) {
        // A half-read list is dropped, so callers see either the whole folder or nothing.
        m_configurations.clear();
        return ReportLowMemory();
    }
}

std::vector<std::string> CCameraConfigurationList::Names() const {
    std::vector<std::string> names;
    names.reserve(m_configurations.size());
    for (const CCameraConfiguration& configuration : m_configurations)
        names.emplace_back(configuration.ConfigurationName.View());
    return names;
}

const CCameraConfiguration* CCameraConfigurationList::find(std::string_view name) const {
    // Unnamed entries are passed over, so an empty name finds nothing. The pointer returned is
    // good until the next scan.
    for (const CCameraConfiguration& configuration : m_configurations)
        if (!configuration.ConfigurationName.IsEmpty() &&
            configuration.ConfigurationName.View() == name)
            return &configuration;
    return nullptr;
}

bool CCameraConfigurationList::Apply(std::string_view name, CCameraConfiguration& settings) const {
    using namespace CameraConfigurationListError;
    // The view need not end in a zero byte, which the c_str() for the report needs.
    const std::string text(name);
    if (text.empty())
        return ReportUserInputError(kNoName);
    const CCameraConfiguration* found = find(text);
    if (found == nullptr)
        return ReportUserInputError(kApplyMissing, text.c_str());
    if (!settings.CopyFrom(*found))
        return ReportLowMemory();
    return true;
}

bool CCameraConfigurationList::Store(std::string_view name, const CCameraConfiguration& settings) {
    using namespace CameraConfigurationListError;
    const std::string text(name);
    if (text.empty())
        return ReportUserInputError(kNoName);
    bool written = false;
    if (const CCameraConfiguration* found = find(text)) {
        // The settings go over the configuration's own file, whatever file they came from.
        CCameraConfiguration target = *found;
        // CopyFrom also brings the file path of `settings`, so the entry's own path is saved here
        // and put back before writing. Otherwise the write would go to the file the settings came
        // from.
        const CSafeString file = target.ConfigurationFile;
        if (!target.CopyFrom(settings) || !target.ConfigurationName.Assign(text))
            return ReportLowMemory();
        target.ConfigurationFile = file;
        written = target.Write(text.c_str(), false, false);
    } else {
        CCameraConfiguration stored = settings;
        // Without a path, and with `newFile` set, Write makes a new file and asks no question.
        stored.ConfigurationFile.Empty();
        if (!stored.ConfigurationName.Assign(text))
            return ReportLowMemory();
        written = stored.Write(text.c_str(), true, false);
    }
    // The scan stands first so that it runs even after a failed write. Answering No to the
    // overwrite question counts as written, because Write returns true for it.
    return ScanFolder() && written;
}

bool CCameraConfigurationList::Delete(std::string_view name) {
    using namespace CameraConfigurationListError;
    const std::string text(name);
    if (text.empty())
        return ReportUserInputError(kNoName);
    for (const CCameraConfiguration& configuration : m_configurations) {
        if (configuration.ConfigurationName.View() != text ||
            configuration.ConfigurationFile.IsEmpty())
            continue;
        std::error_code error;
        // The error_code overload reports failure without throwing. It also gives false when the
        // file is already gone, and the list then stays as it was.
        if (!std::filesystem::remove(
                platform::pathFromStored(configuration.ConfigurationFile.GetString()), error))
            return false;
        // The scan rebuilds the vector this loop walks, so the loop must be left at once.
        return ScanFolder();
    }
    return ReportUserInputError(kDeleteMissing, text.c_str());
}

} // namespace ostra
