// A fake automation server for the configuration window's model: a recording whose tracks are
// found by multiplex order, added after the last ordinary track (at most four, refused with the
// server's message) and removed with the later orders closing the gap; tracks with detection,
// data and illumination channels; a ratio track with two ratio channels; Tools with the fast
// track switch (whose question a test answers) and the configuration dialog; the system
// information and the scan control. Every object keeps what is written and logs its calls in one
// shared log. A recorder of the drawing steps comes with it.
#pragma once

#include <user-interface/configuration/beam_path_drawing.h>
#include <user-interface/shell/shell_state.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kyr710::test_support {

using kyr7vba::test_support::FakeServerObject;
using platform::ComPtr;
using platform::DispId;
using platform::Variant;

// Hands `object` out as a lookup with a success flag at argument `flag` does.
inline void HandFound(const ComPtr<FakeServerObject>& object, std::span<Variant> args,
                      std::size_t flag, Variant* result) {
    if (flag < args.size() && args[flag].isByRef())
        args[flag].deref() = Variant(static_cast<std::int16_t>(object ? -1 : 0));
    *result = Variant(ComPtr<platform::IDispatch>(object));
}

template <class List>
ComPtr<FakeServerObject> At(const List& list, std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[index] : nullptr;
}

class FakeTrack final : public FakeServerObject {
public:
    using T = kyr7vba::IOstraTrack;
    FakeTrack(std::shared_ptr<Log> log, const std::string& name, std::int32_t order)
        : FakeServerObject(log, name), m_log(std::move(log)) {
        values[T::Name.id] = Variant(name);
        values[T::MultiplexOrder.id] = Variant(order);
        values[T::MultiplexType.id] = Variant(std::int32_t{1});
        values[T::Acquire.id] = Variant(true);
        values[T::IsBleachTrack.id] = Variant(false);
        values[T::IsRatioTrack.id] = Variant(false);
    }

    std::vector<ComPtr<FakeServerObject>> detection;
    std::vector<ComPtr<FakeServerObject>> data;
    std::vector<ComPtr<FakeServerObject>> lines;

    std::int32_t Order() const { return values.at(T::MultiplexOrder.id).toI4().valueOr(-1); }
    bool Acquires() const { return values.at(T::Acquire.id).toBool().valueOr(false); }
    void SetAcquire(bool on) { values[T::Acquire.id] = Variant(on); }
    std::string Name() const { return values.at(T::Name.id).toString().valueOr(""); }

    // A detection channel with its data channel of the same name.
    void AddChannel(const std::string& name, bool detectionOn, bool dataOn) {
        detection.push_back(Item(name, kyr7vba::IOstraDetectionChannel::Name.id,
                                 kyr7vba::IOstraDetectionChannel::Acquire.id, detectionOn));
        data.push_back(Item(name, kyr7vba::IOstraDataChannel::Name.id,
                            kyr7vba::IOstraDataChannel::Acquire.id, dataOn));
    }
    void AddLine(std::int32_t wavelength, bool on) {
        using L = kyr7vba::IOstraIlluminationChannel;
        auto line = Item(std::to_string(wavelength), L::Name.id, L::Acquire.id, on);
        line->values[L::Wavelength.id] = Variant(wavelength);
        lines.push_back(line);
    }

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr || raising.count(id) != 0)
            return status;
        const auto index = [&] { return args.empty() ? -1 : args[0].deref().toI4().valueOr(-1); };
        if (id == T::DetectionChannelCount.id)
            *result = Variant(static_cast<std::int32_t>(detection.size()));
        else if (id == T::IlluminationChannelCount.id)
            *result = Variant(static_cast<std::int32_t>(lines.size()));
        else if (id == T::DetectionChannelObjectByIndex.id)
            HandFound(At(detection, index()), args, 1, result);
        else if (id == T::DataChannelObjectByIndex.id)
            HandFound(At(data, index()), args, 1, result);
        else if (id == T::IlluminationObjectByIndex.id)
            HandFound(At(lines, index()), args, 1, result);
        else if (id == T::DataChannelObjectByName.id)
            HandFound(Named(data, args[0].deref().toString().valueOr("")), args, 1, result);
        return status;
    }

private:
    ComPtr<FakeServerObject> Item(const std::string& name, DispId nameId, DispId acquireId,
                                  bool on) {
        auto item = platform::makeCom<FakeServerObject>(m_log, this->name() + "." + name);
        item->values[nameId] = Variant(name);
        item->values[acquireId] = Variant(on);
        return item;
    }
    static ComPtr<FakeServerObject> Named(const std::vector<ComPtr<FakeServerObject>>& list,
                                          const std::string& name) {
        for (const auto& item : list)
            if (item->name().ends_with("." + name))
                return item;
        return nullptr;
    }
    std::shared_ptr<Log> m_log;
};

class FakeTrackRecording final : public FakeServerObject {
public:
    using R = kyr7vba::IOstraRecording;
    using T = kyr7vba::IOstraTrack;
    static constexpr std::int32_t kMaxOrdinaryTracks = 4;
    static constexpr const char* kLimitMessage =
        "Can't add more tracks.\n\nOnly 4 track(s) allowed.";

    explicit FakeTrackRecording(std::shared_ptr<Log> log)
        : FakeServerObject(log, "IOstraRecording"), m_log(std::move(log)) {
        values[R::Name.id] = Variant("Invented Recording");
        bleach = Special("Bleach1", T::IsBleachTrack.id);
        ratio = Special("Ratio1", T::IsRatioTrack.id);
        for (const char* name : {"R1", "R2"}) {
            auto channel = platform::makeCom<FakeServerObject>(m_log, name);
            channel->values[kyr7vba::IOstraDataChannel::Acquire.id] = Variant(false);
            channel->values[kyr7vba::IOstraDataChannel::RatioTrack1.id] = Variant(std::int32_t{0});
            channel->values[kyr7vba::IOstraDataChannel::RatioTrack2.id] = Variant(std::int32_t{0});
            ratio->data.push_back(channel);
        }
        Renumber();
    }

    // Ordinary tracks in multiplex order, then the bleach and the ratio track.
    std::vector<ComPtr<FakeTrack>> ordinary;
    ComPtr<FakeTrack> bleach;
    ComPtr<FakeTrack> ratio;
    // The messages the server showed.
    std::vector<std::string> messages;
    // TrackRemoveByMultiplexOrder answers False and removes nothing.
    bool refuseRemove = false;

    FakeTrack& AddOrdinary(const std::string& name, bool acquire = true) {
        ordinary.push_back(
            platform::makeCom<FakeTrack>(m_log, name, static_cast<std::int32_t>(ordinary.size())));
        ordinary.back()->SetAcquire(acquire);
        Renumber();
        return *ordinary.back();
    }
    FakeServerObject& RatioChannel(std::size_t index) { return *ratio->data.at(index); }
    // The names of the ordinary tracks by their multiplex orders.
    std::vector<std::string> NamesByOrder() const {
        std::vector<ComPtr<FakeTrack>> sorted = ordinary;
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
        std::vector<std::string> names;
        for (const auto& track : sorted)
            names.push_back(track->Name());
        return names;
    }

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr || raising.count(id) != 0)
            return status;
        const auto index = [&] { return args.empty() ? -1 : args[0].deref().toI4().valueOr(-1); };
        if (id == R::TrackCount.id) {
            *result = Variant(static_cast<std::int32_t>(All().size()));
        } else if (id == R::GetActiveTrackCount.id) {
            const auto all = All();
            *result = Variant(static_cast<std::int32_t>(std::count_if(
                all.begin(), all.end(), [](const auto& t) { return t->Acquires(); })));
        } else if (id == R::TrackObjectByMultiplexOrder.id) {
            HandFound(OfOrder(index()), args, 1, result);
        } else if (id == R::TrackObjectRatio.id) {
            HandFound(ratio, args, 0, result);
        } else if (id == R::TrackAddNew.id) {
            *result = Variant(Add(args[0].deref().toString().valueOr("")));
        } else if (id == R::TrackRemoveByMultiplexOrder.id) {
            *result = Variant(Remove(index()));
        }
        return status;
    }

private:
    ComPtr<FakeTrack> Special(const char* name, DispId flag) {
        auto track = platform::makeCom<FakeTrack>(m_log, name, 0);
        track->values[flag] = Variant(true);
        track->SetAcquire(false);
        return track;
    }
    std::vector<ComPtr<FakeTrack>> All() const {
        std::vector<ComPtr<FakeTrack>> all = ordinary;
        all.push_back(bleach);
        all.push_back(ratio);
        return all;
    }
    ComPtr<FakeServerObject> OfOrder(std::int32_t order) const {
        for (const auto& track : All())
            if (track->Order() == order)
                return track;
        return nullptr;
    }
    // The orders the tracks have: the ordinary tracks as they stand, the special ones last.
    void Renumber() {
        std::stable_sort(ordinary.begin(), ordinary.end(),
                         [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
        std::int32_t order = 0;
        for (const auto& track : All())
            track->values[T::MultiplexOrder.id] = Variant(order++);
    }
    bool Add(const std::string& name) {
        if (static_cast<std::int32_t>(ordinary.size()) >= kMaxOrdinaryTracks) {
            messages.emplace_back(kLimitMessage);
            return false;
        }
        Renumber();
        ordinary.push_back(
            platform::makeCom<FakeTrack>(m_log, name, static_cast<std::int32_t>(ordinary.size())));
        Renumber();
        return true;
    }
    bool Remove(std::int32_t order) {
        if (refuseRemove)
            return false;
        const auto it = std::find_if(ordinary.begin(), ordinary.end(),
                                     [&](const auto& t) { return t->Order() == order; });
        if (it == ordinary.end())
            return false;
        ordinary.erase(it);
        Renumber();
        return true;
    }
    std::shared_ptr<Log> m_log;
};

// Tools with the fast track switch: a put of true asks the user while more than one ordinary
// track exists, and `answer` is the reply. The configuration dialog is logged and closes at once.
class FakeTrackTools final : public FakeServerObject {
public:
    using Tools = kyr7vba::IKyr7Tools;
    FakeTrackTools(std::shared_ptr<Log> log, const FakeTrackRecording& recording)
        : FakeServerObject(std::move(log), "IKyr7Tools"), m_recording(recording) {
        values[Tools::FastTrackSwitch.id] = Variant(std::int16_t{0});
        values[Tools::LoadSaveConfiguration.id] = Variant(std::int32_t{1});
    }
    bool answer = true;
    int questions = 0;

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        if (id == Tools::FastTrackSwitch.id && kind == platform::InvokeKind::PropertyPut &&
            args.back().deref().toBool().valueOr(false) && m_recording.ordinary.size() > 1) {
            ++questions;
            if (!answer)
                return {}; // declined: the value stays
        }
        return FakeServerObject::Invoke(id, kind, args, result);
    }
    bool FastSwitch() const { return values.at(Tools::FastTrackSwitch.id).toBool().valueOr(false); }

private:
    const FakeTrackRecording& m_recording;
};

// The drawing steps the model asked for, in order: "Caption", "Detector 1", "Transmission",
// "Monitor", "Splitters", "Ratio", "RatioLists", "HidePanel", "Panel 33 TrackAcquire".
class DrawingLog final : public IBeamPathDrawing {
public:
    void ShowDiagramCaption() override { steps.emplace_back("Caption"); }
    void DrawDetector(std::int32_t channel) override {
        steps.push_back("Detector " + std::to_string(channel));
    }
    void DrawTransmissionDetector() override { steps.emplace_back("Transmission"); }
    void DrawMonitorDetector() override { steps.emplace_back("Monitor"); }
    void DrawBeamSplitters() override { steps.emplace_back("Splitters"); }
    void ShowRatioChannels() override { steps.emplace_back("Ratio"); }
    void FillRatioSourceLists() override { steps.emplace_back("RatioLists"); }
    void HideExcitationPanel() override { steps.emplace_back("HidePanel"); }
    void UpdateExcitationPanel(const FullEvent& event) override {
        steps.push_back("Panel " + std::to_string(event.code) + " " + event.objectName);
    }
    bool Saw(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    std::vector<std::string> steps;
};

} // namespace kyr710::test_support
