// Storing and loading the timers and markers of a recording.
#include <automation/object-model/data-server-objects/timer_marker_settings.h>

#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>

namespace kyr7vba {

namespace {
using T = ostra::IOleTimer;
using M = ostra::IOleMarker;

// What differs between the two stores: the key, the collection, the numbered names and the
// values in the order they are written: `fn`<Row>(value name).
struct TimerStore {
    using Face = OleTimerFace;
    // The same constant serves saving, loading and DeleteTimerSetting, so a changed key moves all
    // three together.
    static constexpr std::string_view kKey = kTimerKey;
    static constexpr RecordingChildKind kKind = RecordingChildKind::Timer;
    // Loading finds a timer by this generated name, while saving uses the timer's own name from
    // NameOf. The two meet only for timers that carry a numbered name.
    static std::string Numbered(std::int32_t n) { return MakeTimerName(n); }
    static std::string NameOf(const CDispatchDriver<Face>& item) { return item.Call<T::Name>(); }
    // Saving and loading both run through this one list, so a value added here is written and read
    // back without further changes. The member row is a template argument that cannot be deduced,
    // which is why the operator is called by its explicit template form.
    template <class Fn>
    static void ForEachValue(Fn fn) {
        fn.template operator()<T::Description>("Description");
        // Named "TimerInterval" in the store.
        fn.template operator()<T::TimeInterval>("TimerInterval");
        fn.template operator()<T::ActivationTime>("ActivationTime");
        fn.template operator()<T::ActivationNumber>("ActivationNumber");
        fn.template operator()<T::TriggerIn>("TriggerIn");
        fn.template operator()<T::TriggerOut>("TriggerOut");
    }
};

// Has the same members as TimerStore, because SaveSetting and LoadSetting take either one as their
// Store parameter and use these names directly.
struct MarkerStore {
    using Face = OleMarkerFace;
    static constexpr std::string_view kKey = kMarkerKey;
    static constexpr RecordingChildKind kKind = RecordingChildKind::Marker;
    static std::string Numbered(std::int32_t n) { return MakeMarkerName(n); }
    static std::string NameOf(const CDispatchDriver<Face>& item) { return item.Call<M::Name>(); }
    template <class Fn>
    static void ForEachValue(Fn fn) {
        fn.template operator()<M::Description>("Description");
        fn.template operator()<M::TriggerIn>("TriggerIn");
        fn.template operator()<M::TriggerOut>("TriggerOut");
    }
};

template <class Store>
bool SaveSetting(const ConfigurationContext& context, const COstraRecording& recording,
                 const std::string& name) {
    if (!recording.Bound() || !NameAccepted(context, name))
        return false;
    const std::string key = StoredKey(Store::kKey, name);
    // Asked before the writer exists, so a refused overwrite leaves the store untouched.
    if (!MayWrite(context, key, name))
        return false;
    // The values go below the target that SaveWhole hands in, not below key, so that SaveWhole
    // decides where the data is written.
    return SaveWhole(context, key, [&](CKeyWriter& writer, const std::string& target) {
        const auto walk = ItemsOf<typename Store::Face>(recording.Children(Store::kKind));
        for (const auto& item : walk.items) {
            const std::string sub = SubkeyPath(target, Store::NameOf(item));
            Store::ForEachValue([&]<const platform::MemberInfo & Row>(const char* value) {
                writer.Value(sub, value, item.template Call<Row>());
            });
        }
        // An incomplete walk is passed on as failure, since the items read so far would otherwise
        // count as the whole setting.
        return walk.complete;
    });
}

template <class Store>
bool LoadSetting(const ConfigurationContext& context, const COstraRecording& recording,
                 const std::string& name) {
    if (!recording.Bound() || !NameAccepted(context, name))
        return false;
    const std::string key = StoredKey(Store::kKey, name);
    if (!KeyMustExist(context, key, name))
        return false;
    const CTools& registry = *context.registry;
    const ChildCollection children = recording.Children(Store::kKind);
    // The recording's present count bounds the loop, not the number of stored subkeys. With 3
    // timers and stored Timer1, Timer3 and Timer5, the first and third are filled, the second is
    // skipped and Timer5 is not reached.
    const std::int32_t count = CountOf(children);
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::string numbered = Store::Numbered(n);
        const std::string sub = SubkeyPath(key, numbered);
        if (!registry.ExistKey(sub))
            continue;
        // Looked up by name and not by position, so a renamed or reordered item does not receive
        // the values of another one.
        const CDispatchDriver<typename Store::Face> item(ItemNamed(children, numbered));
        if (!item.IsBound())
            continue;
        Store::ForEachValue([&]<const platform::MemberInfo & Row>(const char* value) {
            // The row's own result type selects how the stored value is read, so text and numbers
            // go through the same line. A value equal to the present one is not written.
            WriteIfChanged<Row>(item, ReadStored<platform::ResultOf<Row>>(registry, sub, value));
        });
    }
    // Skipped numbers do not count as failure: the result is true even when no item was filled.
    return true;
}
} // namespace

bool SaveTimerSetting(const ConfigurationContext& context, const COstraRecording& recording,
                      const std::string& name) {
    return SaveSetting<TimerStore>(context, recording, name);
}

bool LoadTimerSetting(const ConfigurationContext& context, const COstraRecording& recording,
                      const std::string& name) {
    return LoadSetting<TimerStore>(context, recording, name);
}

// Needs no recording, because only the stored key is concerned and the timers themselves stay as
// they are.
bool DeleteTimerSetting(const ConfigurationContext& context, const std::string& name) {
    return DeleteStoredSetting(context, kTimerKey, name);
}

bool SaveMarkerSetting(const ConfigurationContext& context, const COstraRecording& recording,
                       const std::string& name) {
    return SaveSetting<MarkerStore>(context, recording, name);
}

bool LoadMarkerSetting(const ConfigurationContext& context, const COstraRecording& recording,
                       const std::string& name) {
    return LoadSetting<MarkerStore>(context, recording, name);
}

bool DeleteMarkerSetting(const ConfigurationContext& context, const std::string& name) {
    return DeleteStoredSetting(context, kMarkerKey, name);
}

} // namespace kyr7vba
