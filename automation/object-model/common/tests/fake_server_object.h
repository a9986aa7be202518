// A server object for the tests of the forwarding objects: it answers reads from a table of
// values, keeps what is written, serves a collection (count, exists, item by position or name,
// name) when its DISPIDs are set, and logs every call in a log that the objects of one test
// share, so that a test sees which object was called, in which order and with what.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>
#include <platform/automation/variant.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kyr7vba::test_support {

// The invoke kinds as the tests' member tables spell them.
inline constexpr platform::InvokeKind kGet = platform::InvokeKind::PropertyGet;
inline constexpr platform::InvokeKind kPut = platform::InvokeKind::PropertyPut;
inline constexpr platform::InvokeKind kCall = platform::InvokeKind::Method;

// The collection members this object serves; DISPID_UNKNOWN for none.
struct FakeCollectionIds {
    platform::DispId count = platform::DISPID_UNKNOWN;
    platform::DispId exists = platform::DISPID_UNKNOWN;
    platform::DispId item = platform::DISPID_UNKNOWN;
    platform::DispId name = platform::DISPID_UNKNOWN;
    // The integer that finds the first item (1 where the server numbers items from 1).
    std::int32_t firstPosition = 0;
};

class FakeServerObject : public platform::IDispatch {
public:
    struct Call {
        const FakeServerObject* object;
        platform::DispId id;
        platform::InvokeKind kind;
        std::vector<platform::Variant> args;
    };
    // The calls keep their arguments, fake objects among them, and every object keeps the log:
    // a test that hands objects to calls empties the log at its end, or they are never freed.
    using Log = std::vector<Call>;

    using CollectionIds = FakeCollectionIds;

    FakeServerObject(std::shared_ptr<Log> log, std::string name, CollectionIds ids = {})
        : m_log(std::move(log)), m_name(std::move(name)), m_ids(ids) {}

    std::map<platform::DispId, platform::Variant> values;
    std::vector<platform::ComPtr<FakeServerObject>> items;
    // Members that fail as a server error (DISP_E_EXCEPTION) instead of answering.
    std::set<platform::DispId> raising;
    // What a member writes into its by-reference arguments, by position (empty: left alone).
    std::map<platform::DispId, std::vector<platform::Variant>> outputs;

    const std::string& name() const { return m_name; }
    // The calls this object received, in order.
    std::vector<Call> callsTo() const {
        std::vector<Call> own;
        std::copy_if(m_log->begin(), m_log->end(), std::back_inserter(own),
                     [this](const Call& c) { return c.object == this; });
        return own;
    }
    bool wasCalled(platform::DispId id) const {
        const auto own = callsTo();
        return std::any_of(own.begin(), own.end(), [id](const Call& c) { return c.id == id; });
    }

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        std::vector<platform::Variant> copies;
        for (const platform::Variant& a : args)
            copies.push_back(a.deref());
        m_log->push_back({this, id, kind, copies});
        if (raising.count(id) != 0)
            return platform::automationError(platform::DISP_E_EXCEPTION,
                                             m_name + " raised on DISPID " + std::to_string(id));
        if (const auto out = outputs.find(id); out != outputs.end())
            for (std::size_t i = 0; i < args.size() && i < out->second.size(); ++i)
                if (args[i].isByRef() && !out->second[i].isEmpty())
                    args[i].deref() = out->second[i];
        platform::Variant answer = answerFor(id, kind, copies);
        if (result != nullptr)
            *result = std::move(answer);
        return {};
    }

private:
    platform::Variant answerFor(platform::DispId id, platform::InvokeKind kind,
                                const std::vector<platform::Variant>& args) {
        if (kind == platform::InvokeKind::PropertyPut) {
            values[id] = args.empty() ? platform::Variant() : args.back();
            return {};
        }
        if (id == m_ids.count)
            return platform::Variant(static_cast<std::int32_t>(items.size()));
        if (id == m_ids.exists && !args.empty())
            return platform::Variant(static_cast<std::int16_t>(find(args[0]) ? 1 : 0));
        if (id == m_ids.item && !args.empty())
            return platform::Variant(platform::ComPtr<platform::IDispatch>(find(args[0])));
        if (id == m_ids.name)
            return platform::Variant(m_name);
        const auto it = values.find(id);
        return it == values.end() ? platform::Variant() : it->second;
    }

    // By position for a 16- or 32-bit integer, by name for a text, nothing for anything else.
    FakeServerObject* find(const platform::Variant& key) const {
        using V = platform::VarType;
        if (key.type() == V::I2 || key.type() == V::I4) {
            const std::int32_t at = key.toI4().valueOr(-1) - m_ids.firstPosition;
            return at >= 0 && at < static_cast<std::int32_t>(items.size()) ? items[at].get()
                                                                           : nullptr;
        }
        if (key.type() == V::Bstr) {
            const std::string wanted = key.toString().valueOr("");
            for (const auto& item : items)
                if (item->name() == wanted)
                    return item.get();
        }
        return nullptr;
    }

    std::shared_ptr<Log> m_log;
    std::string m_name;
    CollectionIds m_ids;
};

} // namespace kyr7vba::test_support
