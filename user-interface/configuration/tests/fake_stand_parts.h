// A fake hardware proxy over named stand parts: Exist and Select by name (the member ids of the
// proxy's rows), reads of the selected part's members from its table of values (indexed members
// by their index argument), and every write logged as "<part>.<member>=<value>" in a log that the
// proxies of one test share. With no part selected, reads answer empty and writes do nothing, as
// the proxies do.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>
#include <platform/automation/member_info.h>
#include <platform/automation/unknown.h>
#include <platform/automation/variant.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kyr710::test_support {

class FakeStandParts : public platform::IDispatch {
public:
    struct Part {
        std::map<platform::DispId, platform::Variant> values;
        // Indexed members: member id, then index.
        std::map<platform::DispId, std::map<std::int32_t, platform::Variant>> indexed;
        bool selectable = true;
    };
    using Writes = std::vector<std::string>;

    FakeStandParts(std::shared_ptr<Writes> writes, const platform::MemberInfo& exist,
                   const platform::MemberInfo& select,
                   std::map<platform::DispId, std::string> memberNames)
        : m_writes(std::move(writes)), m_exist(exist.id), m_select(select.id),
          m_names(std::move(memberNames)) {}

    std::map<std::string, Part> parts;
    std::string selected;

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }

    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        const auto text = [&](std::size_t i) { return args[i].deref().toString().valueOr(""); };
        platform::Variant answer;
        if (id == m_exist) {
            answer = platform::Variant(parts.count(text(0)) != 0);
        } else if (id == m_select) {
            const auto part = parts.find(text(0));
            const bool ok = part != parts.end() && part->second.selectable;
            selected = ok ? text(0) : std::string();
            answer = platform::Variant(ok);
        } else if (kind == platform::InvokeKind::PropertyPut) {
            if (const auto part = parts.find(selected); part != parts.end()) {
                const platform::Variant value = args.back().deref();
                part->second.values[id] = value;
                m_writes->push_back(selected + "." + NameOf(id) + "=" +
                                    value.toString().valueOr("?"));
            }
        } else if (const auto part = parts.find(selected); part != parts.end()) {
            if (!args.empty()) {
                const auto& byIndex = part->second.indexed[id];
                const auto at = byIndex.find(args[0].deref().toI4().valueOr(-1));
                if (at != byIndex.end())
                    answer = at->second;
            } else if (const auto value = part->second.values.find(id);
                       value != part->second.values.end()) {
                answer = value->second;
            }
        }
        if (result != nullptr)
            *result = std::move(answer);
        return {};
    }

private:
    std::string NameOf(platform::DispId id) const {
        const auto name = m_names.find(id);
        return name == m_names.end() ? std::to_string(id) : name->second;
    }

    std::shared_ptr<Writes> m_writes;
    platform::DispId m_exist;
    platform::DispId m_select;
    std::map<platform::DispId, std::string> m_names;
};

// The member names of a proxy's rows, for the write log.
template <class Rows>
std::map<platform::DispId, std::string> MemberNames() {
    std::map<platform::DispId, std::string> names;
    for (const platform::MemberInfo* row : Rows::kRows)
        names[row->id] = row->name;
    return names;
}

} // namespace kyr710::test_support
