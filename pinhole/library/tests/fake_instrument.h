// An in-process stand-in for the data server's session tree and the hardware control program's
// devices, as one adjustment call reaches them. Every object answers from a table of values,
// keeps what is written, serves its collection by position or name, can be told to raise, and
// logs every call in one log. An object handed out by a member is a fresh handle on the object,
// whose release is logged, so that a test sees which references a caller still holds and in
// which order it let them go.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>
#include <platform/automation/variant.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tolven::test_support {

struct FakeCall {
    std::string object;
    platform::DispId id;
    platform::InvokeKind kind;
    std::vector<platform::Variant> args;
};

// Shared by the objects of one instrument; safe from several threads.
class FakeLog {
public:
    void Record(FakeCall call);
    void Released(const std::string& object);
    std::vector<FakeCall> Calls() const;
    std::vector<std::string> Releases() const;
    // Calls ("<object>.<DISPID>") and releases ("released <object>") in the order they came.
    std::vector<std::string> Events() const;
    std::size_t CallCount() const;
    std::atomic<int> liveHandles{0};

private:
    mutable std::mutex m_mutex;
    std::vector<FakeCall> m_calls;
    std::vector<std::string> m_releases;
    std::vector<std::string> m_events;
};

class FakeObject : public platform::IDispatch {
public:
    using Handler = std::function<platform::Variant(std::span<platform::Variant> args)>;

    FakeObject(std::shared_ptr<FakeLog> log, std::string name)
        : m_log(std::move(log)), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

    // Reads and method results by DISPID; a property put stores its value here.
    std::map<platform::DispId, platform::Variant> values;
    // Members that hand out an object.
    std::map<platform::DispId, platform::ComPtr<FakeObject>> objects;
    // The collection: count and item members, items found by position or by their name.
    platform::DispId countId = platform::DISPID_UNKNOWN;
    platform::DispId itemId = platform::DISPID_UNKNOWN;
    std::vector<platform::ComPtr<FakeObject>> items;
    // Members that fail as the server's own error (DISP_E_EXCEPTION).
    std::set<platform::DispId> raising;
    // Members that answer through code of the test (arguments by reference included).
    std::map<platform::DispId, Handler> handlers;

    // The values written to a property, in order.
    std::vector<platform::Variant> Puts(platform::DispId id) const;
    // The calls of a member of any kind, in order.
    std::vector<FakeCall> CallsOf(platform::DispId id) const;
    bool WasCalled(platform::DispId id) const { return !CallsOf(id).empty(); }
    std::vector<FakeCall> Calls() const;

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;

    // A fresh handle on the object (a null dispatch for none), as a member hands it out.
    platform::Variant Handle(const platform::ComPtr<FakeObject>& target);

private:
    platform::ComPtr<FakeObject> Find(const platform::Variant& key) const;

    std::shared_ptr<FakeLog> m_log;
    std::string m_name;
};

// A session with one acquiring track of four acquiring channels, and an instrument with the
// laser lines 488 (on), 543 (on) and 633 (off), a 10x objective, two beam expanders, and for
// each channel c a connected pinhole "PHc", amplifier "Amplifierc", detector "Pmtc" and emission
// wheel "EFc", beside the wheels HT, NT1, NT2 and NT3.
class FakeInstrument {
public:
    FakeInstrument();
    FakeInstrument(const FakeInstrument&) = delete;
    FakeInstrument& operator=(const FakeInstrument&) = delete;

    std::shared_ptr<FakeLog> log = std::make_shared<FakeLog>();
    platform::ComPtr<FakeObject> root, recording, tracks, recordingDocument, scanWindow, mavik,
        hardware, scanController, systemInfo, laserLines, laser, focusDrives, focus, collimators,
        revolvers, revolver, objective, pinholes, filterSets, detectors, amplifiers;
    platform::ComPtr<FakeObject> collimator[2];

    struct Line {
        std::int32_t nm;
        bool on;
    };
    // Read by bLineInfo, bIsLaserOn and lCount.
    std::vector<Line> lines{{488, true}, {543, true}, {633, false}};
    std::set<std::int32_t> raisingLineIndices;

    platform::ComPtr<FakeObject> Track(std::size_t index) const { return tracks->items.at(index); }
    // Replaces the tracks: one per entry, {acquire, bleach, ratio} and the channels' acquire
    // flags.
    struct TrackSpec {
        bool acquire = true, bleach = false, ratio = false;
        std::vector<bool> channels{true, true, true, true};
    };
    void SetTracks(const std::vector<TrackSpec>& specs);
    platform::ComPtr<FakeObject> Item(const platform::ComPtr<FakeObject>& collection,
                                      const std::string& name) const;
    platform::ComPtr<FakeObject> Pinhole(int channel) const;
    platform::ComPtr<FakeObject> Amplifier(int channel) const;
    platform::ComPtr<FakeObject> Detector(int channel) const;
    platform::ComPtr<FakeObject> Wheel(const std::string& name) const;
    // Takes a device out of its collection.
    void Remove(const platform::ComPtr<FakeObject>& collection, const std::string& name);

    platform::ComPtr<FakeObject> Make(const std::string& name);
    platform::ComPtr<FakeObject> MakeCollection(const std::string& name, platform::DispId countId,
                                                platform::DispId itemId);
};

} // namespace tolven::test_support
