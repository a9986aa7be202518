// The root event filter's branches.
#include <automation/object-model/system-objects/root_event_filter.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/vba_host_settings.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/data-server-objects/recording_walk.h>
#include <automation/object-model/data-server-objects/track_harmonisation.h>
#include <automation/object-model/system-objects/dialog_entries.h>

#include <platform/base/answers.h>

namespace kyr7vba {

namespace {
// The fast track switch needs tracks that switch per line: a recording without tracks, one
// whose tracks cannot all be had, or an imaging track that switches per frame rules it out.
// Bleach and ratio tracks do not count.
bool AllowsFastTrackSwitch(const platform::ComPtr<platform::IDispatch>& recording) {
    const ItemWalk<OleTrackFace> tracks = ItemsOf<OleTrackFace>(TracksOf(recording));
    if (tracks.items.empty() || !tracks.complete)
        return false;
    for (const TrackDriver& track : tracks.items)
        if (IsNormalTrack(track) &&
            track.Call<ostra::IOleTrack::MultiplexType>() == kMultiplexTypeFrame)
            return false;
    return true;
}
} // namespace

bool CRootEventFilter::SetRoot(const std::shared_ptr<IRootFilterServices>& root) {
    if (!root)
        return false;
    m_root = root;
    return true;
}

bool CRootEventFilter::OnSystemEvent(std::int32_t& eventNr, platform::Variant& /*value*/) {
    const std::shared_ptr<IRootFilterServices> root = m_root.lock();
    if (!root)
        return false;
    switch (eventNr) {
    case enumEvent::eEventOstraActiveRecChanged:
        OnActiveRecordingChanged(*root);
        return false;
    case enumEvent::eEventDisplayLaserDlg:
        if (CDialogEntries* dialogs = root->DialogEntries())
            (void)dialogs->ShowLaserDialog();
        return true;
    default:
        return false;
    }
}

void CRootEventFilter::OnActiveRecordingChanged(IRootFilterServices& root) {
    if (root.IsScanOrBleachRunning()) {
        root.Ui().Beep(platform::MB_ICONHAND);
        return;
    }
    CVbaHostSettings* settings = m_application ? m_application->HostSettings() : nullptr;
    if (settings != nullptr && settings->GetFastTrackSwitch() != 0 &&
        !AllowsFastTrackSwitch(root.Recording()))
        settings->SetFastTrackSwitch(0);
    root.CheckRecordData();
}

} // namespace kyr7vba
