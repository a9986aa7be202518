// Scripted objects of the data server for the module's tests: each answers reads from a table of
// values (by DISPID and, for an indexed member, its index), keeps what is written, runs the
// methods a test scripts, fails the members a test marks as raising, and counts its calls.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace fluctor::test_support {

// Stands in for an automation object by answering Invoke from public tables that tests fill and
// inspect. A call is counted first, then checked against the raising set, then handed to a
// scripted method if one exists, and only otherwise treated as a property write or read on the
// value table. Values written through Invoke and values preset with Set share the same keys, so
// either side sees what the other stored. Lookup by name is refused, so callers must use DISPIDs.
class FakeObject : public platform::IDispatch {
public:
    using Method = std::function<platform::Variant(std::span<platform::Variant>)>;
    // Key for a member without an index. An index argument that does not convert to an integer
    // falls back to it as well.
    static constexpr std::int32_t kNoIndex = -1;

    explicit FakeObject(std::string name = "Fake") : m_name(std::move(name)) {}

    void Set(platform::DispId id, platform::Variant value) {
        values[{id, kNoIndex}] = std::move(value);
    }
    void Set(platform::DispId id, std::int32_t index, platform::Variant value) {
        values[{id, index}] = std::move(value);
    }
    void SetObject(platform::DispId id, const platform::ComPtr<platform::IDispatch>& object) {
        Set(id, platform::Variant(object));
    }
    // Adds an empty Variant when the key is absent, which is why it cannot be const. The reference
    // stays valid while other entries are added, until this one is erased.
    const platform::Variant& Value(platform::DispId id, std::int32_t index = kNoIndex) {
        return values[{id, index}];
    }
    // Includes calls that raised, since Invoke counts before it fails.
    int CallsTo(platform::DispId id) const {
        const auto it = calls.find(id);
        return it == calls.end() ? 0 : it->second;
    }

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        ++calls[id];
        // Comes before the methods and the table, so a raising member runs no handler and stores
        // nothing.
        if (raising.count(id) != 0)
            return platform::automationError(platform::E_FAIL,
                                             m_name + " failed on DISPID " + std::to_string(id));
        // The handler is not told whether the call is a read, a write or a method. It runs even
        // when the caller wants no result, and it must not replace its own entry in the methods
        // table while running.
        if (const auto method = methods.find(id); method != methods.end()) {
            platform::Variant answer = method->second(args);
            if (result != nullptr)
                *result = std::move(answer);
            return {};
        }
        const bool put = kind == platform::InvokeKind::PropertyPut;
        // A write carries its value last, so that argument is not an index: a write of (1, 5.0)
        // goes to key {id, 1}, a write of (5.0) to {id, kNoIndex}. Only the first index counts; a
        // member with two indices needs a scripted method.
        const std::size_t indexCount = put ? (args.empty() ? 0 : args.size() - 1) : args.size();
        const std::int32_t index =
            indexCount > 0 ? args[0].deref().toI4().valueOr(kNoIndex) : kNoIndex;
        if (put) {
            values[{id, index}] = args.back().deref();
            return {};
        }
        // A value never set reads as an empty Variant with success, not as an error, and the
        // lookup adds no entry.
        if (result != nullptr) {
            const auto it = values.find({id, index});
            *result = it == values.end() ? platform::Variant() : it->second;
        }
        return {};
    }

    std::map<std::pair<platform::DispId, std::int32_t>, platform::Variant> values;
    std::map<platform::DispId, Method> methods;
    std::set<platform::DispId> raising;
    std::map<platform::DispId, int> calls;

private:
    std::string m_name;
};

inline platform::ComPtr<FakeObject> MakeFake(std::string name) {
    return platform::makeCom<FakeObject>(std::move(name));
}

inline platform::ComPtr<platform::IDispatch> Dispatch(const platform::ComPtr<FakeObject>& fake) {
    return platform::ComPtr<platform::IDispatch>(fake);
}

} // namespace fluctor::test_support
