// A fake automation server for the configuration window's model: a recording whose tracks are
// found by multiplex order, added after the last ordinary track (at most four, refused with the
// server's message) and removed with the later orders closing the gap; tracks with detection,
// data and illumination channels (also by channel number) and beam splitters, which switch a
// channel as the server does; a ratio track with two ratio channels; Tools with the fast track
// switch (whose question a test answers), the configuration dialog, the colour picker and the
// colour of a wavelength; the filter-set proxy; the system information and the scan control.
// Every object keeps what is written and logs its calls in one shared log. A recorder of the
// drawing steps comes with it.
#pragma once

#include <user-interface/configuration/beam_path_drawing.h>
#include <user-interface/shell/shell_state.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <algorithm>
#include <map>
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
    // The flag is written only when the caller passed it by reference. Automation's true is -1 in
    // 16 bits, hence the type and the value. `result` must not be null here; the callers return
    // early when it is.
    if (flag < args.size() && args[flag].isByRef())
        args[flag].deref() = Variant(static_cast<std::int16_t>(object ? -1 : 0));
    *result = Variant(ComPtr<platform::IDispatch>(object));
}

// An index outside the list gives null, which HandFound reports as not found. That includes the -1
// that stands for a missing or unreadable index argument.
template <class List>
ComPtr<FakeServerObject> At(const List& list, std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[index] : nullptr;
}

// A test fills the channel lists through the Add functions, and the model reaches them through
// Invoke. Plain properties stay in the base's `values`; counts, lookups and the channel switch are
// answered from the lists.
class FakeTrack final : public FakeServerObject {
public:
    using T = kyr7vba::IOstraTrack;
    // The base is built first and takes a copy of the log, so moving the parameter into m_log
    // afterwards is in order. A new track acquires and is neither a bleach nor a ratio track.
    FakeTrack(std::shared_ptr<Log> log, const std::string& name, std::int32_t order)
        : FakeServerObject(log, name), m_log(std::move(log)) {
        values[T::Name.id] = Variant(name);
        values[T::MultiplexOrder.id] = Variant(order);
        values[T::MultiplexType.id] = Variant(std::int32_t{1});
        values[T::Acquire.id] = Variant(true);
        values[T::IsBleachTrack.id] = Variant(false);
        values[T::IsRatioTrack.id] = Variant(false);
    }

    // `detection` and `data` run in parallel: the same place in both belongs to the same channel.
    // An entry of `data` is null where the channel has no data channel.
    std::vector<ComPtr<FakeServerObject>> detection;
    std::vector<ComPtr<FakeServerObject>> data;
    std::vector<ComPtr<FakeServerObject>> lines;

    // Reads the stored property, so an order put by the model counts from then on. Reading it here
    // adds no call to the log.
    std::int32_t Order() const { return values.at(T::MultiplexOrder.id).toI4().valueOr(-1); }
    bool Acquires() const { return values.at(T::Acquire.id).toBool().valueOr(false); }
    void SetAcquire(bool on) { values[T::Acquire.id] = Variant(on); }
    std::string Name() const { return values.at(T::Name.id).toString().valueOr(""); }

    std::vector<ComPtr<FakeServerObject>> splitters;
    // Detection and data channels by channel number (1 to 4 the normal detectors, 5 the monitor,
    // 6 the transmission detector): their place in `detection` and `data`.
    std::map<std::int32_t, std::size_t> channels;

    // A detection channel with its data channel of the same name; `channel` 0 numbers it by its
    // place. Its data channel is left out with `withData` false.
    void AddChannel(const std::string& name, bool detectionOn, bool dataOn,
                    std::int32_t channel = 0, bool withData = true) {
        using D = kyr7vba::IOstraDetectionChannel;
        auto item = Item(name, D::Name.id, D::Acquire.id, detectionOn);
        // The filter texts start out empty but present, so reading them gives a text before a test
        // sets one.
        for (const DispId text : {D::FilterSet1.id, D::Filter1.id, D::FilterSet2.id, D::Filter2.id})
            item->values[text] = Variant(std::string());
        detection.push_back(item);
        auto dataItem = Item(name, kyr7vba::IOstraDataChannel::Name.id,
                             kyr7vba::IOstraDataChannel::Acquire.id, dataOn);
        dataItem->values[kyr7vba::IOstraDataChannel::ColorRef.id] = Variant(std::int32_t{0});
        // A null entry is pushed for a missing data channel, because leaving it out would shift
        // the later ones away from their detection channels.
        data.push_back(withData ? dataItem : nullptr);
        // The size is taken after the push, so the first channel gets number 1 and place 0. A
        // third channel added with number 5 is stored as 5 at place 2.
        channels[channel != 0 ? channel : static_cast<std::int32_t>(detection.size())] =
            detection.size() - 1;
    }
    // A number that was not added makes at() throw.
    FakeServerObject& Detection(std::int32_t channel) {
        return *detection.at(channels.at(channel));
    }
    // Only for a channel added with its data channel, since the entry is null otherwise.
    FakeServerObject& Data(std::int32_t channel) { return *data.at(channels.at(channel)); }
    // Splitter j = 1 (the main one) to 4, in order.
    FakeServerObject& AddSplitter(const std::string& filterSet, const std::string& filter) {
        using B = kyr7vba::IOstraBeamSplitter;
        // The name counts from 1, like the splitter numbers: the first splitter of Track1 is
        // "Track1.Splitter1". The list holds pointers, so the returned reference stays valid when
        // more splitters are added.
        auto splitter = platform::makeCom<FakeServerObject>(
            m_log, name() + ".Splitter" + std::to_string(splitters.size() + 1));
        splitter->values[B::FilterSet.id] = Variant(filterSet);
        splitter->values[B::Filter.id] = Variant(filter);
        splitters.push_back(splitter);
        return *splitter;
    }
    void AddLine(std::int32_t wavelength, bool on) {
        using L = kyr7vba::IOstraIlluminationChannel;
        // The line's name is its wavelength as text, so a line of 488 is found by the name "488".
        auto line = Item(std::to_string(wavelength), L::Name.id, L::Acquire.id, on);
        line->values[L::Wavelength.id] = Variant(wavelength);
        line->values[L::Power.id] = Variant(0.0);
        lines.push_back(line);
    }

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        // The base goes first, so the call is logged and plain properties are answered there. The
        // answers below then replace its result.
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        // A member listed in `raising` keeps the outcome the base gave it, so a test can make a
        // lookup or a switch fail without its effect taking place.
        if (!status || result == nullptr || raising.count(id) != 0)
            return status;
        const auto index = [&] { return args.empty() ? -1 : args[0].deref().toI4().valueOr(-1); };
        // Lookups take their key in argument 0 and their success flag in argument 1. Splitters are
        // numbered from 1 but stored from 0, so their index is reduced by one.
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
        else if (id == T::IlluminationObjectByName.id)
            HandFound(Named(lines, args[0].deref().toString().valueOr("")), args, 1, result);
        else if (id == T::DetectionChannelObjectByChannel.id)
            HandFound(OfChannel(detection, index()), args, 1, result);
        else if (id == T::DataChannelObjectByChannel.id)
            HandFound(OfChannel(data, index()), args, 1, result);
        else if (id == T::BeamSplitterObjectByChannel.id)
            HandFound(At(splitters, index() - 1), args, 1, result);
        else if (id == T::SwitchDetectionChannel.id)
            *result = Variant(Switch(args));
        return status;
    }

private:
    ComPtr<FakeServerObject> Item(const std::string& name, DispId nameId, DispId acquireId,
                                  bool on) {
        // `this->name()` is the track's name, which the parameter would otherwise hide. The joined
        // form, such as "Track1.Ch1", is what Named relies on.
        auto item = platform::makeCom<FakeServerObject>(m_log, this->name() + "." + name);
        item->values[nameId] = Variant(name);
        item->values[acquireId] = Variant(on);
        return item;
    }
    // Compares the end of the object's name and not its Name property, so writing that property
    // does not change what is found. The dot makes the whole last part count: "h1" does not find
    // "Track1.Ch1". Null entries of `data` are skipped.
    static ComPtr<FakeServerObject> Named(const std::vector<ComPtr<FakeServerObject>>& list,
                                          const std::string& name) {
        for (const auto& item : list)
            if (item && item->name().ends_with("." + name))
                return item;
        return nullptr;
    }
    // One place serves both lists. The result is null for an unknown number and also for a channel
    // without a data channel.
    ComPtr<FakeServerObject> OfChannel(const std::vector<ComPtr<FakeServerObject>>& list,
                                       std::int32_t channel) const {
        const auto it = channels.find(channel);
        return it == channels.end() ? nullptr : list.at(it->second);
    }
    // SwitchDetectionChannel(Channel, State, Color, BitsPerSample), as the server switches.
    bool Switch(std::span<Variant> args) {
        const std::int32_t channel = args[0].deref().toI4().valueOr(0);
        const bool on = args[1].deref().toBool().valueOr(false);
        const auto d = OfChannel(detection, channel);
        const auto dc = OfChannel(data, channel);
        // Both halves must exist before anything is written, so a refused switch leaves the
        // detection channel as it was.
        if (!d || !dc)
            return false;
        using C = kyr7vba::IOstraDataChannel;
        d->values[kyr7vba::IOstraDetectionChannel::Acquire.id] = Variant(on);
        dc->values[C::Acquire.id] = Variant(on);
        // Colour and bits are taken only when switching on. Switching off keeps the earlier ones,
        // and arguments 2 and 3 are not read.
        if (on) {
            dc->values[C::ColorRef.id] = Variant(args[2].deref().toI4().valueOr(0));
            dc->values[C::BitsPerSample.id] = Variant(args[3].deref().toI4().valueOr(0));
        }
        return true;
    }
    // Kept for the channels, lines and splitters made later, so that their calls land in the same
    // log.
    std::shared_ptr<Log> m_log;
};

// Holds the tracks and gives them multiplex orders without gaps: with two ordinary tracks these
// have 0 and 1, the bleach track 2 and the ratio track 3. Adding and removing end in Renumber,
// which restores this.
class FakeTrackRecording final : public FakeServerObject {
public:
    using R = kyr7vba::IOstraRecording;
    using T = kyr7vba::IOstraTrack;
    // Counts ordinary tracks only; the bleach and the ratio track do not use up a place.
    static constexpr std::int32_t kMaxOrdinaryTracks = 4;
    static constexpr const char* kLimitMessage =
        "Can't add more tracks.\n\nOnly 4 track(s) allowed.";

    explicit FakeTrackRecording(std::shared_ptr<Log> log)
        : FakeServerObject(log, "IOstraRecording"), m_log(std::move(log)) {
        values[R::Name.id] = Variant("Invented Recording");
        // Both special tracks must exist before Renumber runs, since it goes through All and
        // writes to each of them.
        bleach = Special("Bleach1", T::IsBleachTrack.id);
        ratio = Special("Ratio1", T::IsRatioTrack.id);
        for (const char* name : {"R1", "R2"}) {
            auto channel = platform::makeCom<FakeServerObject>(m_log, name);
            channel->values[kyr7vba::IOstraDataChannel::Acquire.id] = Variant(false);
            channel->values[kyr7vba::IOstraDataChannel::RatioTrack1.id] = Variant(std::int32_t{0});
            channel->values[kyr7vba::IOstraDataChannel::RatioTrack2.id] = Variant(std::int32_t{0});
            channel->values[kyr7vba::IOstraDataChannel::RatioChannel1.id] = Variant("Ch1");
            channel->values[kyr7vba::IOstraDataChannel::RatioChannel2.id] = Variant("Ch1");
            channel->values[kyr7vba::IOstraDataChannel::ColorRef.id] = Variant(std::int32_t{0});
            channel->values[kyr7vba::IOstraDataChannel::RatioType.id] = Variant(std::int32_t{0});
            // The ratio channels go straight into `data`, with no detection channel and no entry
            // in `channels`. They are found by index, while a lookup by channel number finds
            // nothing.
            ratio->data.push_back(channel);
        }
        // Without ordinary tracks yet, this gives the bleach track order 0 and the ratio track
        // order 1.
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

    // Sets up a test directly, without a logged call and without the limit that Add applies.
    // Renumber then moves the special tracks up by one.
    FakeTrack& AddOrdinary(const std::string& name, bool acquire = true) {
        ordinary.push_back(
            platform::makeCom<FakeTrack>(m_log, name, static_cast<std::int32_t>(ordinary.size())));
        ordinary.back()->SetAcquire(acquire);
        Renumber();
        return *ordinary.back();
    }
    // Index 0 is R1 and 1 is R2; a higher one throws.
    FakeServerObject& RatioChannel(std::size_t index) { return *ratio->data.at(index); }
    // The names of the ordinary tracks by their multiplex orders.
    std::vector<std::string> NamesByOrder() const {
        // Sorts a copy. The model may have put new orders that `ordinary` does not follow until
        // the next Renumber, and reading the names must not change that.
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
        // As for the tracks, the base logs the call first, and a member in `raising` neither adds
        // nor removes a track.
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr || raising.count(id) != 0)
            return status;
        const auto index = [&] { return args.empty() ? -1 : args[0].deref().toI4().valueOr(-1); };
        // The count includes the bleach and the ratio track, so two ordinary tracks give 4.
        if (id == R::TrackCount.id) {
            *result = Variant(static_cast<std::int32_t>(All().size()));
        } else if (id == R::GetActiveTrackCount.id) {
            // The special tracks count here as well once they acquire; they start switched off.
            const auto all = All();
            *result = Variant(static_cast<std::int32_t>(std::count_if(
                all.begin(), all.end(), [](const auto& t) { return t->Acquires(); })));
        } else if (id == R::TrackObjectByMultiplexOrder.id) {
            HandFound(OfOrder(index()), args, 1, result);
        } else if (id == R::TrackObjectRatio.id) {
            // This lookup has no key, so its success flag is argument 0 and not 1.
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
        // The 0 is provisional and is replaced when the constructor calls Renumber.
        auto track = platform::makeCom<FakeTrack>(m_log, name, 0);
        track->values[flag] = Variant(true);
        track->SetAcquire(false);
        return track;
    }
    // The sequence matters: Renumber hands out the orders along it, which keeps the special tracks
    // behind the ordinary ones.
    std::vector<ComPtr<FakeTrack>> All() const {
        std::vector<ComPtr<FakeTrack>> all = ordinary;
        all.push_back(bleach);
        all.push_back(ratio);
        return all;
    }
    // Should two tracks share an order for a while, as when orders are put one after the other,
    // the one that comes first in All is returned.
    ComPtr<FakeServerObject> OfOrder(std::int32_t order) const {
        for (const auto& track : All())
            if (track->Order() == order)
                return track;
        return nullptr;
    }
    // The orders the tracks have: the ordinary tracks as they stand, the special ones last.
    void Renumber() {
        // Orders that were put serve as sort keys and are then replaced by 0, 1, 2 and so on:
        // tracks with 5 and 2 change places and become 1 and 0. The stable sort keeps tracks of
        // equal order in their present sequence.
        std::stable_sort(ordinary.begin(), ordinary.end(),
                         [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
        std::int32_t order = 0;
        for (const auto& track : All())
            track->values[T::MultiplexOrder.id] = Variant(order++);
    }
    bool Add(const std::string& name) {
        // At the limit the message is recorded and the answer is False; the tracks stay as they
        // are.
        if (static_cast<std::int32_t>(ordinary.size()) >= kMaxOrdinaryTracks) {
            messages.emplace_back(kLimitMessage);
            return false;
        }
        // Settles the orders before the new track takes the next one. With orders 0 and 7 the new
        // track would get 2 and be sorted before the 7; after this step they are 0 and 1, and it
        // comes last.
        Renumber();
        ordinary.push_back(
            platform::makeCom<FakeTrack>(m_log, name, static_cast<std::int32_t>(ordinary.size())));
        Renumber();
        return true;
    }
    bool Remove(std::int32_t order) {
        if (refuseRemove)
            return false;
        // Searches the ordinary tracks only, so the order of the bleach or the ratio track is
        // answered with False.
        const auto it = std::find_if(ordinary.begin(), ordinary.end(),
                                     [&](const auto& t) { return t->Order() == order; });
        if (it == ordinary.end())
            return false;
        ordinary.erase(it);
        // Closes the gap: of the orders 0, 1 and 2, removing 0 leaves 0 and 1, and the bleach
        // track moves from 3 to 2.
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
    // The recording is held by reference and must outlive this object. Its current number of
    // ordinary tracks decides whether the question is asked.
    FakeTrackTools(std::shared_ptr<Log> log, const FakeTrackRecording& recording)
        : FakeServerObject(std::move(log), "IKyr7Tools"), m_recording(recording) {
        values[Tools::FastTrackSwitch.id] = Variant(std::int16_t{0});
        values[Tools::LoadSaveConfiguration.id] = Variant(std::int32_t{1});
    }
    bool answer = true;
    // Counts the questions asked, whatever the reply was.
    int questions = 0;

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        // Switching off, or switching on with at most one ordinary track, goes to the base without
        // a question.
        if (id == Tools::FastTrackSwitch.id && kind == platform::InvokeKind::PropertyPut &&
            args.back().deref().toBool().valueOr(false) && m_recording.ordinary.size() > 1) {
            // A declined put returns success before it reaches the base, so the caller can notice
            // the refusal only by reading the property again.
            ++questions;
            if (!answer)
                return {}; // declined: the value stays
        }
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        // The answer is worked out from the argument, so tests can expect ColorOf of the same
        // wavelength: 488 gives 488007.
        if (status && result != nullptr && id == Tools::ColorFromWavelength.id)
            *result = Variant(ColorOf(args[0].deref().toI4().valueOr(0)));
        return status;
    }
    // Reads the stored value directly and so leaves the call log as it was.
    bool FastSwitch() const { return values.at(Tools::FastTrackSwitch.id).toBool().valueOr(false); }
    // The colour picker answers `color`, or is closed without a choice.
    void Pick(std::int32_t color, bool chosen = true) {
        values[Tools::SelectChannelColor.id] = Variant(color);
        // The third entry is the argument that tells whether a colour was chosen, 1 or 0. The
        // first two stand for the position, which PickerPlaces reads.
        outputs[Tools::SelectChannelColor.id] = {
            Variant(), Variant(), Variant(static_cast<std::int16_t>(chosen ? 1 : 0))};
    }
    // Where the picker opened: its (x, y) in screen pixels, per call.
    std::vector<std::pair<std::int32_t, std::int32_t>> PickerPlaces() const {
        std::vector<std::pair<std::int32_t, std::int32_t>> places;
        // The log holds calls to other members as well, so they are sorted out by id. A coordinate
        // that is no number counts as 0.
        for (const Call& call : callsTo())
            if (call.id == Tools::SelectChannelColor.id)
                places.emplace_back(call.args[0].toI4().valueOr(0), call.args[1].toI4().valueOr(0));
        return places;
    }
    // The colour the fake gives a wavelength.
    static constexpr std::int32_t ColorOf(std::int32_t wavelength) { return wavelength * 1000 + 7; }

private:
    const FakeTrackRecording& m_recording;
};

// The filter-set proxy: named sets of a kind, each with its filters and their wavelengths; Select
// makes a set current for the members that follow.
class FakeFilterSets final : public FakeServerObject {
public:
    using F = kyr7vba::IMavikFilterSets;
    // The place of a filter in the list is its index for FilterName, and the wavelength stands
    // beside its name.
    struct Set {
        std::int32_t kind = 1;
        std::vector<std::pair<std::string, std::int32_t>> filters;
    };
    explicit FakeFilterSets(std::shared_ptr<Log> log)
        : FakeServerObject(std::move(log), "IMavikFilterSets") {}
    // Filled by the test. A set that is selected must stay in the map, because Invoke looks it up
    // again at each answered call.
    std::map<std::string, Set> sets;

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr || raising.count(id) != 0)
            return status;
        const auto text = [&] { return args[0].deref().toString().valueOr(""); };
        // With no set selected this is null, and the members that need a set keep the answer of
        // the base.
        const Set* current = m_current.empty() ? nullptr : &sets.at(m_current);
        if (id == F::Select.id) {
            const bool known = sets.count(text()) != 0;
            // A failed Select also drops the set chosen before, so later reads cannot answer for
            // the wrong one.
            m_current = known ? text() : std::string();
            *result = Variant(known);
        } else if (id == F::Exist.id) {
            *result = Variant(sets.count(text()) != 0);
        } else if (id == F::FilterSetKind.id && current) {
            *result = Variant(current->kind);
        } else if (id == F::FilterSetFilterCount.id && current) {
            *result = Variant(static_cast<std::int32_t>(current->filters.size()));
        } else if (id == F::FilterName.id && current) {
            *result = Variant(current->filters.at(args[0].deref().toI4().valueOr(0)).first);
        } else if (id == F::FilterWaveLengthFromName.id && current) {
            // A name the set does not have leaves the result of the base in place.
            for (const auto& [name, wavelength] : current->filters)
                if (name == text())
                    *result = Variant(wavelength);
        }
        return status;
    }

private:
    // The name of the selected set, or empty when there is none.
    std::string m_current;
};

// The drawing steps the model asked for, in order: "Caption", "Detector 1", "Transmission",
// "Monitor", "Splitters", "Ratio", "RatioLists", "HidePanel", "Panel 33 TrackAcquire".
class DrawingLog final : public IBeamPathDrawing {
public:
    void ShowDiagramCaption() override { steps.emplace_back("Caption"); }
    void DrawDetector(std::int32_t channel) override {
        // The channel number becomes part of the step, so a test can tell which detector was
        // drawn.
        steps.push_back("Detector " + std::to_string(channel));
    }
    void DrawTransmissionDetector() override { steps.emplace_back("Transmission"); }
    void DrawMonitorDetector() override { steps.emplace_back("Monitor"); }
    void DrawBeamSplitters() override { steps.emplace_back("Splitters"); }
    void ShowRatioChannels() override { steps.emplace_back("Ratio"); }
    void FillRatioSourceLists() override { steps.emplace_back("RatioLists"); }
    void HideExcitationPanel() override { steps.emplace_back("HidePanel"); }
    void UpdateExcitationPanel(const FullEvent& event) override {
        // Keeps the event's code and object name, so a test sees which event reached the panel.
        steps.push_back("Panel " + std::to_string(event.code) + " " + event.objectName);
    }
    // Compares whole steps: "Detector" alone does not match "Detector 1".
    bool Saw(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    // Grows with each drawing call and is not emptied here, so a test that wants the steps of one
    // action clears it first.
    std::vector<std::string> steps;
};

} // namespace kyr710::test_support
