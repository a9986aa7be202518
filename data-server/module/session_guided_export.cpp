// Export of a recording document's parameters as a guided-mode method.
#include <data-server/module/session_guided_export.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/database/guided/export_check.h>
#include <data-server/database/guided/guided_mode_support.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/module/recording_thumbnail.h>
#include <data-server/recording/recording_document.h>

#include <new>

namespace ostra {

namespace {

// Turns a document's acquisition parameters into a guided-mode method. The recording is checked
// first, then the user edits its texts, and only then is a separate copy made, given those texts
// and saved with a thumbnail. An early failure or Cancel therefore ends the export before anything
// is copied or written.
bool IsExportable(COleRecording& recording) {
    const CSafeString mode = recording.Read(&COleRecording::m_scanMode);
    ExportedRecording exported;
    exported.scanMode = mode.GetString();
    exported.scanDirection = recording.m_scanDirection.load();
    exported.hasEnabledBleachRegion = recording.HasEnabledBleachRoi();
    exported.tracks = recording.GetTracks();
    return CheckExportableToGuidedMode(exported);
}

// The copy the method is made of; its texts come from the user and it refers to no image file.
platform::ComPtr<COleRecording> MethodCopy(COleRecording& recording,
                                           const RoutineModeMethodTexts& texts) {
    platform::ComPtr<COleRecording> copy;
    try {
        // Running out of memory is turned into a null result, which the caller treats like any
        // other failed copy.
        copy = platform::makeCom<COleRecording>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    copy->DuplicateFrom(recording);
    // The texts are assigned after the duplication, which would otherwise overwrite them. The
    // first failing assignment stops the chain and the copy is given up.
    if (!copy->m_name.Assign(texts.name.c_str()) ||
        !copy->m_description.Assign(texts.description.c_str()) ||
        !copy->m_notes.Assign(texts.notes.c_str()) || !copy->m_sampleData.Assign("")) {
        copy->Disconnect();
        return nullptr;
    }
    // A returned copy is still connected; the caller must call Disconnect on it when done.
    return copy;
}

} // namespace

bool ExportToGuidedMode(CGuidedModeSupport& support, CRecordingDocument* document,
                        const RoutineModeMethodPrompt& prompt) {
    COleRecording* recording = document ? document->GetAcquisitionParameters() : nullptr;
    if (!recording || !IsExportable(*recording))
        return false;
    // The texts are copied into strings of their own because each Read result is a temporary that
    // ends with this statement.
    RoutineModeMethodTexts texts{std::string(recording->Read(&COleRecording::m_name).View()),
                                 std::string(recording->Read(&COleRecording::m_description).View()),
                                 std::string(recording->Read(&COleRecording::m_notes).View())};
    // An empty prompt counts as Cancel; calling an empty std::function would throw.
    if (!prompt || !prompt(texts))
        return false;
    const platform::ComPtr<COleRecording> copy = MethodCopy(*recording, texts);
    if (!copy)
        return false;
    CSafeString path;
    // Stays false when no database path is obtained, and the copy is still disconnected below.
    bool saved = false;
    if (support.GetGuidedModeDatabasePathChecked(path)) {
        const std::vector<std::uint8_t> thumbnail =
            RenderRecordingThumbnail(*document, kMethodThumbnailSize, kMethodThumbnailSize);
        saved = SaveToImageDatabase(*copy, path.GetString(), thumbnail, false);
    }
    copy->Disconnect();
    return saved;
}

} // namespace ostra
