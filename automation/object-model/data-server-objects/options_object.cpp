// The members of the Options object, each forwarded by name to the data server's options member.
#include <automation/object-model/data-server-objects/options_object.h>

#include <automation/interface/kyr7_options_rows.h>
#include <automation/object-model/common/macro.h>

#include <utility>
#include <vector>

namespace kyr7vba {

namespace {

using platform::DispatchEntry;
using platform::MemberInfo;

// The path under which a recorded macro addresses the options: the root's variable, a dot and the
// options variable. It is the same for all Options objects, whichever one was used.
std::string RecordedObject() {
    return std::string(kMacroRootVar) + "." + std::string(kMacroOptionsVar);
}

// Pairs a macro-side flag with its server member. `Recorded` is settled at compile time, so an
// unrecorded flag contains no recording call at all. The getter turns the server's number into a
// truth value, and the setter goes back through PutFlag, which writes -1 or 0.
template <const MemberInfo& Row, const MemberInfo& ServerRow, bool Recorded>
DispatchEntry FlagEntry() {
    return platform::bindProperty<Row>(
        [](Options& self) { return self.Helper().GetFlag<ServerRow>(); },
        [](Options& self, bool on) {
            if constexpr (Recorded)
                self.RecordFlag(Row.name, on);
            self.Helper().PutFlag<ServerRow>(on);
        });
}

template <const MemberInfo& Row, const MemberInfo& ServerRow>
DispatchEntry TextEntry() {
    return platform::bindProperty<Row>([](Options& self) { return self.Helper().Get<ServerRow>(); },
                                       [](Options& self, std::string value) {
                                           // Recorded before the write and whatever its outcome:
                                           // even while the helper is unbound, when Put does
                                           // nothing, the setting still reaches the recorder.
                                           self.RecordText(Row.name, value);
                                           self.Helper().Put<ServerRow>(value);
                                       });
}

template <const MemberInfo& Row, const MemberInfo& ServerRow>
DispatchEntry LongEntry() {
    return platform::bindProperty<Row>([](Options& self) { return self.Helper().Get<ServerRow>(); },
                                       [](Options& self, std::int32_t value) {
                                           self.RecordLong(Row.name, value);
                                           self.Helper().Put<ServerRow>(value);
                                       });
}

// Calls the server's member without arguments or result. Nothing is recorded, unlike the text and
// long properties.
template <const MemberInfo& Row, const MemberInfo& ServerRow>
DispatchEntry MethodEntry() {
    return platform::bind<Row>([](Options& self) { self.Helper().Invoke<ServerRow>(); });
}

// Read-only counterpart of FlagEntry: a method that answers whether a choice is the current one.
template <const MemberInfo& Row, const MemberInfo& ServerRow>
DispatchEntry QuestionEntry() {
    return platform::bind<Row>([](Options& self) { return self.Helper().GetFlag<ServerRow>(); });
}

} // namespace

// The result tells only whether a root was given. Whether the server's object was obtained is in
// m_bound, so callers have to ask Bound() as well.
bool COptions::Attach(const std::shared_ptr<IOptionsRoot>& root) {
    if (!root)
        return false;
    m_owner = root;
    m_bound = AttachByName(m_driver, root->GetOptionsObject(), kOptionsBindingName) ? 1 : 0;
    return true;
}

// Lets go of the driver but keeps m_owner; only Reset and ClearState drop the root.
void COptions::Detach() {
    ReleaseByName(m_driver, kOptionsBindingName);
    m_bound = 0;
}

// The name is written after the base's Reset, so the helper carries its own name whatever the base
// leaves there.
void COptions::Reset() {
    CKyrBase::Reset();
    m_name = kOptionsHelperName;
    m_owner.reset();
}

// Keeps the root alive through a counted reference, while the helper inside holds it only weakly.
bool Options::Attach(std::shared_ptr<IOptionsRoot> root) {
    if (!root)
        return false;
    m_root = std::move(root);
    // Uses m_root, since `root` has just been moved from and is empty.
    const bool attached = m_options.Attach(m_root);
    // Copies the helper's state separately from the result: with a root that has no options
    // object, Attach answers true and this object is still unbound.
    SetBound(m_options.Bound());
    return attached;
}

// Null without a root or without a recorder; the three Record methods then do nothing, so their
// callers need no test.
CMacro* Options::Recorder() const {
    return m_root ? m_root->GetMacro() : nullptr;
}

void Options::RecordFlag(std::string_view member, bool on) const {
    if (CMacro* macro = Recorder())
        macro->RecordPropertyBool(RecordedObject(), member, on ? 1 : 0);
}

void Options::RecordText(std::string_view member, const std::string& value) const {
    if (CMacro* macro = Recorder())
        macro->RecordPropertyString(RecordedObject(), member, value);
}

void Options::RecordLong(std::string_view member, std::int32_t value) const {
    if (CMacro* macro = Recorder())
        macro->RecordPropertyLong(RecordedObject(), member, value);
}

// The table is built once, on the first call. Each macro below turns one kind of line in the
// included list into map entries, and KYR7_OPTION_CHOICE makes two: the question and the method
// that sets the choice. A new kind of line in the list needs its macro defined here before the
// include.
const platform::DispatchMap& Options::dispatchMap() {
    using I = IKyr7Options;
    using S = ostra::IOleOptions;
    static const platform::DispatchMap map("IKyr7Options",
                                           platform::InterfaceRows(kIKyr7OptionsRows),
                                           std::vector<DispatchEntry>{
#define KYR7_OPTION_FLAG(dispid, member) FlagEntry<I::member, S::member, true>(),
#define KYR7_OPTION_UNRECORDED_FLAG(dispid, member) FlagEntry<I::member, S::member, false>(),
#define KYR7_OPTION_TEXT(dispid, member) TextEntry<I::member, S::member>(),
#define KYR7_OPTION_LONG(dispid, member) LongEntry<I::member, S::member>(),
#define KYR7_OPTION_APPLY(dispid, member) MethodEntry<I::member, S::member>(),
#define KYR7_OPTION_CHOICE(isId, isMember, setId, setMember)                                       \
    QuestionEntry<I::isMember, S::isMember>(), MethodEntry<I::setMember, S::setMember>(),
#include <automation/interface/kyr7_options.def>
                                               DerivedInterfaceNameEntry(),
                                           });
    return map;
}

} // namespace kyr7vba
