// A scan controller for the acquisition tests: it keeps every record it is sent as bytes in
// lists shaped like the hardware's (tracks with their four channel lists, timers, markers),
// answers Get with what it keeps, and writes each call into a log. Knobs refuse adds, cut or
// lengthen the records it returns, or change a kept record as the hardware would.
#pragma once

#include <data-server/acquisition/scan_record_carriage.h>
#include <data-server/hardware/scan_controller_client.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/safe_array.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ostra::test_support {

using Bytes = std::vector<std::uint8_t>;

class FakeRecordScanController : public platform::DispatchObject<FakeRecordScanController> {
public:
    struct Track {
        Bytes record;
        std::vector<Bytes> illumination, detection, splitters, data;
    };

    std::vector<Track> tracks;
    std::vector<Bytes> timers, markers;
    // The recording record as last set (zeroed before the first set).
    Bytes recording = Bytes(mavik::wire::RecordLayout<mavik::wire::ScanRecordingRecord>::kSize, 0);
    // Called on the kept recording record before RecordingGet returns it.
    std::function<void(Bytes&)> onRecordingGet;
    std::vector<std::string> log;
    std::vector<std::string> refusedAdds; // e.g. "TrackAdd"
    int getLength = -1;                   // -1: the kept record's own length
    bool scanning = false;
    bool refuseStarts = false; // StartScan, StartAutoBC and Bleach answer 0
    // Called on a kept track record before TrackGet returns it.
    std::function<void(Bytes&)> onTrackGet;

    // The bytes of the last Set of a member, for golden checks.
    std::map<std::string, Bytes> lastSet;

    static const platform::DispatchMap& dispatchMap();

private:
    std::int32_t add(const char* name, std::vector<Bytes>& list, std::size_t size);
    std::int16_t remove(const std::string& call, std::vector<Bytes>* list, std::int32_t at);
    void set(const std::string& call, std::vector<Bytes>* list, std::int32_t at,
             const platform::Variant& record);
    platform::Variant get(const std::string& call, std::vector<Bytes>* list, std::int32_t at,
                          const std::function<void(Bytes&)>& adjust = {});
    std::vector<Bytes>* channels(std::int32_t track, int which);
    bool refused(const char* name) const;
};

// The bytes of a VARIANT byte array (empty for anything else).
Bytes BytesOf(const platform::Variant& v);

} // namespace ostra::test_support
