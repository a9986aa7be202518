// Fakes of what the time-series and bleach forms read: a recording that hands out its timers,
// markers, bleach track and first track (by index and by multiplex order), as the data server's
// does (with the success flag), and a trigger list with its input and output names. Both log
// their calls in the fake server's log.
#pragma once

#include <user-interface/scan/tests/fake_scan_server.h>

#include <automation/interface/mavik_trigger_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <string>
#include <vector>

namespace kyr710::test_support {

class FakeSeriesRecording final : public FakeServerObject {
public:
    explicit FakeSeriesRecording(std::shared_ptr<Log> log)
        : FakeServerObject(log, "IOstraRecording"), m_log(std::move(log)) {}

    std::vector<ComPtr<FakeServerObject>> timers;
    std::vector<ComPtr<FakeServerObject>> markers;
    ComPtr<FakeServerObject> bleachTrack; // none when null
    ComPtr<FakeServerObject> firstTrack;  // none when null

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        using R = kyr7vba::IOstraRecording;
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr)
            return status;
        const auto index = [&] { return args.empty() ? -1 : args[0].deref().toI4().valueOr(-1); };
        if (id == R::TimersCount.id)
            *result = Variant(static_cast<std::int32_t>(timers.size()));
        else if (id == R::MarkersCount.id)
            *result = Variant(static_cast<std::int32_t>(markers.size()));
        else if (id == R::TimersObjectByIndex.id)
            Hand(At(timers, index()), args, 1, result);
        else if (id == R::MarkersObjectByIndex.id)
            Hand(At(markers, index()), args, 1, result);
        else if (id == R::TrackObjectBleach.id)
            Hand(bleachTrack, args, 0, result);
        else if (id == R::TrackObjectByMultiplexOrder.id || id == R::TrackObjectByIndex.id)
            Hand(index() == 0 ? firstTrack : nullptr, args, 1, result);
        return status;
    }

    // A timer of that interval, with both triggers "None".
    ComPtr<FakeServerObject> AddTimer(double seconds) {
        auto timer =
            platform::makeCom<FakeServerObject>(m_log, "Timer" + std::to_string(timers.size()));
        timer->values[kyr7vba::IOstraTimers::TimeInterval.id] = Variant(seconds);
        timer->values[kyr7vba::IOstraTimers::TriggerIn.id] = Variant("None");
        timer->values[kyr7vba::IOstraTimers::TriggerOut.id] = Variant("None");
        timers.push_back(timer);
        return timer;
    }
    ComPtr<FakeServerObject> AddMarker(const std::string& description) {
        auto marker =
            platform::makeCom<FakeServerObject>(m_log, "Marker" + std::to_string(markers.size()));
        marker->values[kyr7vba::IOstraMarkers::Description.id] = Variant(description);
        markers.push_back(marker);
        return marker;
    }

private:
    static ComPtr<FakeServerObject> At(const std::vector<ComPtr<FakeServerObject>>& list,
                                       std::int32_t index) {
        return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[index] : nullptr;
    }
    // The object, or none with the success flag cleared.
    static void Hand(const ComPtr<FakeServerObject>& object, std::span<Variant> args,
                     std::size_t flag, Variant* result) {
        if (flag < args.size() && args[flag].isByRef())
            args[flag].deref() = Variant(static_cast<std::int16_t>(object ? -1 : 0));
        *result = Variant(ComPtr<platform::IDispatch>(object));
    }

    std::shared_ptr<Log> m_log;
};

// The trigger list: its input and output names by index.
class FakeTriggers final : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    std::vector<std::string> inputs = {"Invented In 1", "Invented In 2"};
    std::vector<std::string> outputs = {"Invented Out 1"};

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        using T = kyr7vba::IMavikTriggers;
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr)
            return status;
        const auto name = [&](const std::vector<std::string>& names) {
            const auto at = static_cast<std::size_t>(args[0].deref().toI4().valueOr(-1));
            return Variant(at < names.size() ? names[at] : std::string());
        };
        if (id == T::GetTriggerInCount.id)
            *result = Variant(static_cast<std::int32_t>(inputs.size()));
        else if (id == T::GetTriggerOutCount.id)
            *result = Variant(static_cast<std::int32_t>(outputs.size()));
        else if (id == T::GetTriggerInName.id)
            *result = name(inputs);
        else if (id == T::GetTriggerOutName.id)
            *result = name(outputs);
        return status;
    }
};

} // namespace kyr710::test_support
