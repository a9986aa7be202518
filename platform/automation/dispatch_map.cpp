// Dispatch maps: member lookup, argument counting and defaults, and the exception boundary of
// every served call.
#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant_slots.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <set>

namespace platform {

Variant DefaultValue::toVariant() const {
    switch (kind) {
    case Kind::None:
        return Variant();
    case Kind::Integer:
        // Defaults are small constants in the rows; I4 holds every one of them.
        return Variant(static_cast<std::int32_t>(integer));
    case Kind::Real:
        return Variant(real);
    case Kind::Text:
        return Variant(text);
    }
    return Variant();
}

namespace dispatch_detail {

Error argumentError(const MemberInfo& info, std::size_t i, const Error& cause) {
    const char* name = i < info.paramCount ? info.params[i].name : "value";
    return automationError(cause.code, cause.message + " in argument " + std::to_string(i + 1) +
                                           " (" + name + ") of " + info.name);
}

DispatchEntry plainEntry(const MemberInfo& row, PlainHandler call, PlainHandler put) {
    return DispatchEntry(row, call ? MemberHandler(call) : MemberHandler(),
                         put ? MemberHandler(put) : MemberHandler());
}

} // namespace dispatch_detail

namespace {

Error memberNotFound(const DispatchMap& map, DispId id, const char* what) {
    return automationError(DISP_E_MEMBERNOTFOUND, std::string("Member ") + what +
                                                      std::to_string(id) + " not found in " +
                                                      map.interfaceName());
}

Error badParamCount(const MemberInfo& info, std::size_t given) {
    return automationError(DISP_E_BADPARAMCOUNT,
                           std::string("Wrong number of arguments: ") + info.name + " takes " +
                               (info.requiredCount() == info.paramCount
                                    ? std::to_string(info.paramCount)
                                    : std::to_string(info.requiredCount()) + " to " +
                                          std::to_string(info.paramCount)) +
                               ", " + std::to_string(given) + " given");
}

// One slot per declared parameter, referring to the caller's Variants where given, holding
// the default where an optional one was left out.
Status fillSlots(const MemberInfo& info, std::span<Variant> given, VariantSlots& argSlots) {
    argSlots.reserve(info.paramCount);
    for (std::size_t i = 0; i < info.paramCount; ++i) {
        const ParamInfo& p = info.params[i];
        const bool present = i < given.size() && !given[i].isMissing();
        if (present) {
            // A plain value passed to an "as passed" VARIANT is copied, so that only a
            // caller's reference shows as VT_BYREF.
            if (p.asPassed && !given[i].isByRef()) {
                argSlots.push_back(given[i]);
            } else {
                argSlots.pushReference(given[i]);
            }
            continue;
        }
        if (!p.optional) {
            if (i < given.size()) {
                return automationError(DISP_E_PARAMNOTOPTIONAL,
                                       std::string("Argument not optional: ") + p.name + " of " +
                                           info.name);
            }
            return badParamCount(info, given.size());
        }
        if (p.defaultValue.isSet()) {
            argSlots.push_back(p.defaultValue.toVariant());
        } else if (p.type == VarType::Variant) {
            // The handler can ask isMissing(), as VB's IsMissing.
            argSlots.push_back(Variant::missing());
        } else {
            argSlots.push_back(Variant()); // the type's zero
        }
    }
    return {};
}

bool sameRow(const MemberInfo& a, const MemberInfo& b) {
    if (a.id != b.id || std::string_view(a.name) != b.name || a.kinds != b.kinds ||
        a.result != b.result || a.paramCount != b.paramCount) {
        return false;
    }
    for (std::size_t i = 0; i < a.paramCount; ++i) {
        const ParamInfo& x = a.params[i];
        const ParamInfo& y = b.params[i];
        if (x.type != y.type || x.byRef != y.byRef || x.optional != y.optional ||
            x.asPassed != y.asPassed) {
            return false;
        }
    }
    return true;
}

Status runHandler(const MemberHandler& handler, IDispatch& self, const MemberInfo& info,
                  std::span<Variant> argSlots, Variant* result) {
    try {
        return handler(self, info, argSlots, result);
    } catch (const DispatchException& e) {
        std::string text = e.description();
        if (!e.source().empty()) {
            text = e.source() + ": " + text;
        }
        return automationError(e.code(), std::move(text));
    } catch (const std::exception& e) {
        return automationError(DISP_E_EXCEPTION, std::string(info.name) + ": " + e.what());
    } catch (...) {
        return automationError(E_UNEXPECTED, std::string(info.name) + ": unknown exception");
    }
}

} // namespace

DispatchMap::DispatchMap(std::string interfaceName, std::initializer_list<DispatchEntry> entries,
                         std::string interfaceId)
    : m_name(std::move(interfaceName)), m_id(std::move(interfaceId)), m_entries(entries) {}

DispatchMap::DispatchMap(std::string interfaceName, InterfaceRows rows,
                         std::initializer_list<DispatchEntry> entries)
    : m_name(std::move(interfaceName)), m_entries(entries), m_rows(rows) {
    checkInDebugBuilds();
}

DispatchMap::DispatchMap(std::string interfaceName, InterfaceRows rows,
                         std::vector<DispatchEntry> entries)
    : m_name(std::move(interfaceName)), m_entries(std::move(entries)), m_rows(rows) {
    checkInDebugBuilds();
}

void DispatchMap::checkInDebugBuilds() const {
#ifndef NDEBUG
    if (Status s = validate(); !s) {
        std::fprintf(stderr, "dispatch map does not serve its interface: %s\n",
                     s.message().c_str());
        std::abort();
    }
#endif
}

const DispatchEntry* DispatchMap::find(DispId id) const {
    for (const DispatchEntry& entry : m_entries) {
        if (entry.info.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

const DispatchEntry* DispatchMap::find(std::string_view name) const {
    for (const DispatchEntry& entry : m_entries) {
        if (equalsNoCase(entry.info.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

Expected<DispId> DispatchMap::idOfName(std::string_view name) const {
    if (const DispatchEntry* entry = find(name)) {
        return entry->info.id;
    }
    return automationError(DISP_E_UNKNOWNNAME,
                           "Unknown name: " + std::string(name) + " is not a member of " + m_name);
}

Status DispatchMap::invoke(IDispatch& self, DispId id, InvokeKind kind, std::span<Variant> args,
                           Variant* result) const {
    const DispatchEntry* entry = find(id);
    if (!entry) {
        return memberNotFound(*this, id, "");
    }
    const MemberInfo& info = entry->info;
    // A handler may drop the last outside reference to its own object (a release member);
    // the object lives until the call has returned.
    ComPtr<IDispatch> keepAlive = self.refCount() > 0 ? ComPtr<IDispatch>(&self) : nullptr;

    const bool isPut =
        hasKind(kind, InvokeKind::PropertyPut) || hasKind(kind, InvokeKind::PropertyPutRef);
    const bool isCall = hasKind(kind, InvokeKind::Method) || hasKind(kind, InvokeKind::PropertyGet);
    // A method may be read as a property (VB reads `obj.lCount` with the get flag alone).
    const bool callable = (hasKind(kind, InvokeKind::Method) && info.answers(kMethod)) ||
                          (hasKind(kind, InvokeKind::PropertyGet) &&
                           (info.answers(kPropertyGet) || info.answers(kMethod)));
    if (isPut && !isCall) {
        if (!info.answers(kPropertyPut) || !entry->put) {
            return automationError(DISP_E_MEMBERNOTFOUND,
                                   std::string(info.name) + " cannot be assigned in " + m_name);
        }
        if (args.empty() || args.size() > info.paramCount + 1) {
            return badParamCount(info, args.size());
        }
        Variant& value = args.back();
        if (value.isMissing()) {
            return automationError(DISP_E_PARAMNOTOPTIONAL,
                                   std::string("No value to assign to ") + info.name);
        }
        VariantSlots argSlots;
        argSlots.reserve(info.paramCount + 1);
        if (Status s = fillSlots(info, args.first(args.size() - 1), argSlots); !s) {
            return s;
        }
        argSlots.pushReference(value);
        if (result) {
            result->clear();
        }
        return runHandler(entry->put, self, info, argSlots.view(), nullptr);
    }
    if (!callable || !entry->call) {
        return automationError(DISP_E_MEMBERNOTFOUND,
                               std::string(info.name) + " cannot be " +
                                   (info.answers(kMethod) ? "called" : "read") + " that way in " +
                                   m_name);
    }
    if (args.size() > info.paramCount) {
        return badParamCount(info, args.size());
    }
    VariantSlots argSlots;
    if (Status s = fillSlots(info, args, argSlots); !s) {
        return s;
    }
    Variant ignored;
    return runHandler(entry->call, self, info, argSlots.view(), result ? result : &ignored);
}

Status DispatchMap::validate() const {
    std::string problems;
    auto note = [&](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    std::set<DispId> ids;
    std::set<std::string> names;
    for (const DispatchEntry& entry : m_entries) {
        const MemberInfo& info = entry.info;
        if (!ids.insert(info.id).second) {
            note("DISPID " + std::to_string(info.id) + " used twice");
        }
        if (!names.insert(toLowerAscii(info.name)).second) {
            note(std::string("name ") + info.name + " used twice");
        }
        if ((info.answers(kMethod) || info.answers(kPropertyGet)) && !entry.call) {
            note(std::string(info.name) + " has no handler");
        }
        if (info.answers(kPropertyPut) && !entry.put) {
            note(std::string(info.name) + " has no put handler");
        }
        if (!entry.problem.empty()) {
            note(entry.problem);
        }
    }
    for (const MemberInfo* row : m_rows) {
        const DispatchEntry* entry = find(row->id);
        if (!entry) {
            note(std::string(row->name) + " (DISPID " + std::to_string(row->id) + ") is not bound");
        } else if (!sameRow(entry->info, *row)) {
            note(std::string(row->name) + " is bound with another DISPID, name, kind or type");
        }
    }
    if (!m_rows.empty()) {
        for (const DispatchEntry& entry : m_entries) {
            const bool declared =
                std::any_of(m_rows.begin(), m_rows.end(),
                            [&](const MemberInfo* row) { return row->id == entry.info.id; });
            if (!declared) {
                note(std::string(entry.info.name) + " is not a row of the interface");
            }
        }
    }
    if (problems.empty()) {
        return {};
    }
    return automationError(E_FAIL, m_name + ": " + problems);
}

} // namespace platform
