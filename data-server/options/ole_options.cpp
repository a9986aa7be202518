// The options automation object of a session.
#include <data-server/options/ole_options.h>

#include <data-server/core/safe_string.h>
#include <data-server/options/options_store.h>

#include <platform/automation/hresult.h>

#include <strings.h>

namespace ostra {

namespace {

// Automation's true has all bits set, which is -1 in a 16-bit integer. Clients that compare with
// their own True rely on exactly this value.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;
// UseAutoSave: off, or autosave into an image database with numbered image names.
constexpr std::int32_t kAutoSaveOff = 0;
constexpr std::int32_t kAutoSaveNumbered = 1;

std::int16_t AsShort(bool value) {
    return value ? kTrue : kFalse;
}

using O = COleOptions;

// Like the other helpers here, it reaches the options through Store(), so after Detach the call
// fails before anything is read or written.
std::int16_t GetFlag(O& self, OptionId id) {
    return AsShort(self.Store().GetFlag(id));
}
void PutFlag(O& self, OptionId id, std::int16_t value) {
    self.Store().SetLong(id, value); // sign-extended: any non-zero value sets the option
}
std::string GetText(O& self, OptionId id) {
    CSafeString text;
    if (!self.Store().GetText(id, text))
        throw platform::DispatchException(platform::E_OUTOFMEMORY, "System is low on memory.");
    // The text is copied out because the view refers to the local CSafeString, which is gone once
    // the function returns.
    return std::string(text.View());
}
void PutText(O& self, OptionId id, const std::string& text) {
    // The text is passed as a C string, so it ends at the first NUL character even if the client's
    // string goes on after it.
    if (!self.Store().SetText(id, text.c_str()))
        throw platform::DispatchException(platform::E_OUTOFMEMORY, "System is low on memory.");
}

} // namespace

// The store and the session are held as plain pointers and not owned. Whoever owns them must call
// Detach before either is destroyed. Only keepLoaded is shared.
COleOptions::COleOptions(COptionsStore& store, IOptionsSession& session,
                         std::shared_ptr<void> keepLoaded)
    : m_store(&store), m_session(&session), m_keepLoaded(std::move(keepLoaded)) {}

// Both pointers are cleared together, so testing m_store alone is enough to know that the session
// is gone too. m_keepLoaded stays held, because a client may still call into this object. A second
// call changes nothing.
void COleOptions::Detach() {
    m_store = nullptr;
    m_session = nullptr;
}

// The one place that checks the connection. Members must fetch the store here on each call and not
// use m_store directly, or a call after Detach would follow a null pointer.
COptionsStore& COleOptions::Store() {
    if (!m_store)
        throw platform::DispatchException(
            platform::CO_E_OBJNOTCONNECTED,
            "The options object is no longer connected to a session.");
    return *m_store;
}

// The lengths are compared first because strncasecmp looks only at name.size() characters: without
// that, a mere beginning of the alias, or an empty name, would match. The alias is matched in any
// letter case and gives the property's own id; all other names go to the map.
platform::Expected<platform::DispId> COleOptions::GetIDsOfNames(std::string_view name) {
    if (name.size() == std::string_view(kStackSizeMicronsAlias).size() &&
        ::strncasecmp(name.data(), kStackSizeMicronsAlias, name.size()) == 0)
        return IOleOptions::DatabaseListStackSizeMycrons.id;
    return dispatchMap().idOfName(name);
}

// Any stored value other than 0 reads as -1.
std::int16_t COleOptions::GetUseAutosaveName() {
    return AsShort(Store().GetLong(OptionId::UseAutoSave) != kAutoSaveOff);
}

// Any non-zero value is stored as 1, so a client's True (-1) is not itself written to the option.
void COleOptions::PutUseAutosaveName(std::int16_t value) {
    Store().SetLong(OptionId::UseAutoSave, value != 0 ? kAutoSaveNumbered : kAutoSaveOff);
}

std::int16_t COleOptions::GetReuseEnabled() {
    return AsShort(Store().ReuseEnabled() != 0);
}

// The value goes to the store as it came; only the getter reduces it to -1 or 0.
void COleOptions::PutReuseEnabled(std::int16_t value) {
    Store().SetReuseEnabled(value);
}

std::int16_t COleOptions::GetCropEnabled() {
    return AsShort(Store().CropEnabled() != 0);
}

void COleOptions::PutCropEnabled(std::int16_t value) {
    Store().SetCropEnabled(value);
}

void COleOptions::Apply() {
    (void)Store();
    // The store was fetched just above only for its failure: after Detach it throws, so the null
    // m_session is never reached.
    m_session->ApplyOptions();
}

const platform::DispatchMap& COleOptions::dispatchMap() {
    using platform::bind;
    using platform::bindProperty;
    // The included list expands inside this initializer, one binding per row and two for a choice
    // row (a query and a setter). The lambdas capture nothing and get the object as self, so this
    // one map, built on first use, serves every COleOptions. A choice setter stores its value in
    // the shared option, so the query for another value of that option then answers 0.
    static const platform::DispatchMap map("IOleOptions", kIOleOptionsRows,
                                           {
#define OSTRA_OLE_FLAG(dispid, member, option)                                                     \
    bindProperty<IOleOptions::member>(                                                             \
        [](O& self) { return GetFlag(self, OptionId::option); },                                   \
        [](O& self, std::int16_t value) { PutFlag(self, OptionId::option, value); }),
#define OSTRA_OLE_TEXT(dispid, member, option)                                                     \
    bindProperty<IOleOptions::member>(                                                             \
        [](O& self) { return GetText(self, OptionId::option); },                                   \
        [](O& self, const std::string& text) { PutText(self, OptionId::option, text); }),
#define OSTRA_OLE_LONG(dispid, member, option)                                                     \
    bindProperty<IOleOptions::member>(                                                             \
        [](O& self) { return self.Store().GetLong(OptionId::option); },                            \
        [](O& self, std::int32_t value) { self.Store().SetLong(OptionId::option, value); }),
#define OSTRA_OLE_SHORT(dispid, member)                                                            \
    bindProperty<IOleOptions::member>(&O::Get##member, &O::Put##member),
#define OSTRA_OLE_APPLY(dispid, member) bind<IOleOptions::member>(&O::member),
#define OSTRA_OLE_CHOICE(isId, isMember, setId, setMember, option, value)                          \
    bind<IOleOptions::isMember>(                                                                   \
        [](O& self) { return AsShort(self.Store().Is(OptionId::option, value)); }),                \
        bind<IOleOptions::setMember>(                                                              \
            [](O& self) { self.Store().SetLong(OptionId::option, value); }),
#include <data-server/interface/ole_options.def>
                                           });
    return map;
}

} // namespace ostra
