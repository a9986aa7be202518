// Fakes of the hardware program's objects as the administration form and its panels call them,
// by member name: a device (an item, or a collection of items) that serves the rows of one family
// interface, answers its reads from a table of values, keeps what is written and logs every call
// in a log that the objects of one test share; and a hardware object that hands out collections
// by the names of its collection members. A member can be made to fail, or given a handler.
#pragma once

#include <hardware-control/interface/device_interfaces.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/hresult.h>
#include <platform/automation/variant.h>
#include <platform/base/strings.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kyr710::test_support {

struct FakeCall {
    std::string object;
    std::string member;
    platform::InvokeKind kind;
    std::vector<platform::Variant> args;
};
using FakeCallLog = std::vector<FakeCall>;

// The members that act on a device rather than read it.
inline bool IsWrite(const FakeCall& call) {
    const std::string_view member = call.member;
    return call.kind == platform::InvokeKind::PropertyPut || member.starts_with("bSet") ||
           member.starts_with("bReboot") || member.starts_with("Write") ||
           member.starts_with("bSend") || member == "Reset";
}

class FakeDevice final : public platform::IDispatch {
public:
    using V = platform::Variant;
    using Handler = std::function<V(std::span<V> args)>;

    FakeDevice(std::shared_ptr<FakeCallLog> log, std::string name, platform::InterfaceRows rows)
        : m_log(std::move(log)), m_name(std::move(name)), m_rows(rows) {
        values["strName"] = V(m_name);
    }

    // What a read answers and a write stores, by member name.
    std::map<std::string, V, platform::NoCaseLess> values;
    // Members that answer through code instead (they see the arguments as passed).
    std::map<std::string, Handler, platform::NoCaseLess> handlers;
    // Members that fail as a server error does.
    std::set<std::string, platform::NoCaseLess> failing;
    // A collection's items: lCount and pItem (by position from 0, or by name) answer from them.
    std::vector<platform::ComPtr<FakeDevice>> items;
    bool isCollection = false;
    // The names this object was asked to resolve.
    int resolved = 0;

    const std::string& name() const { return m_name; }
    platform::ComPtr<FakeDevice> Add(platform::ComPtr<FakeDevice> item) {
        isCollection = true;
        items.push_back(item);
        return item;
    }

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        ++resolved;
        for (const platform::MemberInfo* row : m_rows)
            if (platform::compareNoCase(row->name, name) == 0)
                return row->id;
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }

    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        const platform::MemberInfo* row = nullptr;
        for (const platform::MemberInfo* candidate : m_rows)
            if (candidate->id == id)
                row = candidate;
        if (row == nullptr)
            return platform::automationError(platform::DISP_E_MEMBERNOTFOUND, "no such member");
        const std::string member = row->name;
        std::vector<V> copies;
        for (const V& a : args)
            copies.push_back(a.deref());
        m_log->push_back({m_name, member, kind, copies});
        if (failing.contains(member))
            return platform::automationError(platform::DISP_E_EXCEPTION, member + " failed");
        V answer;
        if (const auto handler = handlers.find(member); handler != handlers.end())
            answer = handler->second(args);
        else if (isCollection && member == "lCount")
            answer = V(static_cast<std::int32_t>(items.size()));
        else if (isCollection && member == "bExists")
            answer = V(static_cast<std::int16_t>(
                Item(args.empty() ? V() : args[0].deref()) != nullptr ? 1 : 0));
        else if (isCollection && member == "pItem")
            answer = V(
                platform::ComPtr<platform::IDispatch>(Item(args.empty() ? V() : args[0].deref())));
        else if (kind == platform::InvokeKind::PropertyPut && !args.empty())
            values[member] = args.back().deref();
        else if (const auto value = values.find(member); value != values.end())
            answer = value->second;
        if (result != nullptr)
            *result = answer;
        return {};
    }

    // The calls the object got, in order, as "member" or "member=value" for writes.
    std::vector<std::string> Calls() const {
        std::vector<std::string> own;
        for (const FakeCall& call : *m_log)
            if (call.object == m_name)
                own.push_back(call.kind == platform::InvokeKind::PropertyPut && !call.args.empty()
                                  ? call.member + "=" + call.args.back().toString().valueOr("?")
                                  : call.member);
        return own;
    }

private:
    FakeDevice* Item(const V& key) const {
        if (key.type() == platform::VarType::Bstr) {
            for (const auto& item : items)
                if (item->name() == key.stringValue())
                    return item.get();
            return nullptr;
        }
        const std::int32_t position = key.toI4().valueOr(-1);
        if (position < 0 || position >= static_cast<std::int32_t>(items.size()))
            return nullptr;
        return items[static_cast<std::size_t>(position)].get();
    }

    std::shared_ptr<FakeCallLog> m_log;
    std::string m_name;
    platform::InterfaceRows m_rows;
};

// The hardware object: the collections it has, by the name of their member.
class FakeHardware final : public platform::IDispatch {
public:
    explicit FakeHardware(std::shared_ptr<FakeCallLog> log) : m_log(std::move(log)) {}

    std::map<std::string, platform::ComPtr<FakeDevice>> collections;
    // bIsAnyHardwareBusy's answer, asked again at each call.
    std::function<std::int16_t()> anyHardwareBusy = [] { return std::int16_t{0}; };

    // A new collection of the family served by the member of that name.
    platform::ComPtr<FakeDevice> Kind(const mavik::FamilyInterface& family) {
        auto collection = platform::makeCom<FakeDevice>(m_log, family.hardwareMember, family.rows);
        collection->isCollection = true;
        collections[family.hardwareMember] = collection;
        return collection;
    }
    // An item of the family in that collection.
    platform::ComPtr<FakeDevice> Item(const mavik::FamilyInterface& family,
                                      const std::string& name) {
        auto found = collections.find(family.hardwareMember);
        platform::ComPtr<FakeDevice> collection =
            found != collections.end() ? found->second : Kind(family);
        return collection->Add(platform::makeCom<FakeDevice>(m_log, name, family.rows));
    }
    platform::ComPtr<FakeDevice> LaserLines() {
        auto lines = platform::makeCom<FakeDevice>(m_log, "pLaserLines", mavik::ILaserLines::kRows);
        collections["pLaserLines"] = lines;
        return lines;
    }

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        if (platform::compareNoCase(H::bIsAnyHardwareBusy.name, name) == 0)
            return H::bIsAnyHardwareBusy.id;
        for (const platform::MemberInfo* row : kRows)
            if (platform::compareNoCase(row->name, name) == 0)
                return row->id;
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind /*kind*/,
                            std::span<platform::Variant> /*args*/,
                            platform::Variant* result) override {
        if (id == H::bIsAnyHardwareBusy.id) {
            if (result != nullptr)
                *result = platform::Variant(anyHardwareBusy());
            return {};
        }
        platform::ComPtr<platform::IDispatch> answer;
        for (const platform::MemberInfo* row : kRows)
            if (row->id == id)
                if (const auto found = collections.find(row->name); found != collections.end())
                    answer = found->second;
        if (result != nullptr)
            *result = platform::Variant(answer);
        return {};
    }

private:
    using H = mavik::IHardware;
    static constexpr std::array<const platform::MemberInfo*, 21> kRows{&H::pFilterSets,
                                                                       &H::pObjectiveRevolvers,
                                                                       &H::pFocus,
                                                                       &H::pServos,
                                                                       &H::pStage,
                                                                       &H::pShutters,
                                                                       &H::pDACs,
                                                                       &H::pPinholes,
                                                                       &H::pLasers,
                                                                       &H::pCollimators,
                                                                       &H::pSwitches,
                                                                       &H::pDIOs,
                                                                       &H::pPhotoDetectors,
                                                                       &H::pLaserLines,
                                                                       &H::pIntegrators,
                                                                       &H::pLamps,
                                                                       &H::pStatus,
                                                                       &H::pInterfaces,
                                                                       &H::pHighResFoc,
                                                                       &H::pFirmwareParameters,
                                                                       &H::pDsps};
    std::shared_ptr<FakeCallLog> m_log;
};

} // namespace kyr710::test_support
