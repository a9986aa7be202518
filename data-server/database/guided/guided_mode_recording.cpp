// The guided-mode database browser's loaded method: the selected row as a recording.
#include <data-server/database/guided/guided_mode_database.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/database/image-database/recording_in_image_database.h>

namespace ostra {

// Keeps at most one loaded recording for the current selection. Recording() loads it on demand
// from the id a move has set and then returns the same object, until DropRecording disconnects it.
// LoadRecordingInto chains a move, a load and a copy, so it also changes the browser's own
// selection.
void CGuidedModeDatabase::DropRecording() {
    if (const platform::ComPtr<COleRecording> recording = std::move(m_recording))
        recording->Disconnect();
}

platform::ComPtr<COleRecording> CGuidedModeDatabase::Recording() {
    if (m_recording)
        return m_recording;
    CSafeString path;
    if (m_idRecording == 0 || !ResolvePath(path))
        return nullptr;
    auto recording = platform::makeCom<COleRecording>();
    if (!LoadFromImageDatabase(*recording, path.GetString(), m_idRecording, true)) {
        // A failed load is not cached: m_recording stays null and the next call tries again.
        recording->Disconnect();
        return nullptr;
    }
    m_recording = recording;
    return m_recording;
}

bool CGuidedModeDatabase::LoadRecordingInto(COleRecording& target, std::int32_t id) {
    if (!MoveID(id))
        return false;
    const platform::ComPtr<COleRecording> method = Recording();
    if (!method)
        return false;
    target.DuplicateFrom(*method);
    return true;
}

} // namespace ostra
