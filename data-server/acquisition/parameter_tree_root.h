// CParameterTreeRoot: the top of an acquisition-parameter tree: the tree's re-entrant lock, its
// binding to the scan controller, and the four collections that belong to the recording as a
// whole (tracks, lasers, timers, markers). The recording object builds on it; tests and tools
// use it alone.
#pragma once

#include <data-server/acquisition/laser.h>
#include <data-server/acquisition/marker.h>
#include <data-server/acquisition/timer.h>
#include <data-server/acquisition/track.h>

namespace ostra {

inline constexpr CollectionSpec kTracksSpec{"IOleTracks", "{99BF8290-41E6-11D0-8064-00608C50BA41}",
                                            AddressPosition::Track,
                                            "SELECT * FROM [Tracks] WHERE [IDRecording] = %ld;", 0};
inline constexpr CollectionSpec kLasersSpec{
    "IOleLasers", "{6E171456-41E6-11D0-A9C6-00608C50BA41}", AddressPosition::Laser,
    "SELECT * FROM [Lasers] WHERE [IDRecording] = %ld;", kDatabaseVersion14};
inline constexpr CollectionSpec kTimersSpec{
    "IOleTimers", "{12378AAE-2B77-11D1-AA47-00805FC13A04}", AddressPosition::Timer,
    "SELECT * FROM [Timers] WHERE [IDRecording] = %ld;", kDatabaseVersion16};
inline constexpr CollectionSpec kMarkersSpec{
    "IOleMarkers", "{12378AB1-2B77-11D1-AA47-00805FC13A04}", AddressPosition::Marker,
    "SELECT * FROM [Markers] WHERE [IDRecording] = %ld;", 0};

using COleTracks = CAcquisitionCollection<COleTrack, kTracksSpec>;
using COleLasers = CAcquisitionCollection<COleLaser, kLasersSpec>;
using COleTimers = CAcquisitionCollection<COleTimer, kTimersSpec>;
using COleMarkers = CAcquisitionCollection<COleMarker, kMarkersSpec>;

class CParameterTreeRoot : public COleAndDatabaseCommandTarget {
public:
    CParameterTreeRoot() : COleAndDatabaseCommandTarget(nullptr) {}
    ~CParameterTreeRoot() override;

    // The tree is bound exactly while the root holds a scan-controller driver.
    void BindToScanController(CMavikScanControllerDriver driver);
    void Unbind();
    bool IsBound() const { return static_cast<bool>(m_binding); }

    // The binding, whatever the address says: the collections below have filled it in.
    CMavikScanControllerDriver GetScanController(ScanObjectAddress& address) override;
    TreeLockTarget GetTreeLockTarget() override { return {this, &m_section}; }

    // Created on first need (null only when memory runs out).
    COleTracks* GetTracks();
    COleLasers* GetLasers();
    COleTimers* GetTimers();
    COleMarkers* GetMarkers();
    // The collections as they are, null where none was made yet.
    COleTracks* GetTracksIfAny() const { return m_tracks.get(); }
    COleLasers* GetLasersIfAny() const { return m_lasers.get(); }
    COleTimers* GetTimersIfAny() const { return m_timers.get(); }
    COleMarkers* GetMarkersIfAny() const { return m_markers.get(); }
    // Tracks, lasers, timers, markers, in this order; null where none was made yet.
    std::array<COleCollectionCommandTarget*, 4> CollectionsIfAny() const;

protected:
    const platform::DispatchMap& MemberTable() const override;
    // Disconnects the four collections (their elements delete their hardware entries) and
    // drops them.
    void DisconnectCollections();

private:
    platform::CriticalSection m_section;
    CMavikScanControllerDriver m_binding; // guarded by m_section
    platform::ComPtr<COleTracks> m_tracks;
    platform::ComPtr<COleLasers> m_lasers;
    platform::ComPtr<COleTimers> m_timers;
    platform::ComPtr<COleMarkers> m_markers;
};

} // namespace ostra
