// A data-server collection for the tests of the recording and track objects: items are added
// (AddNew 3, made by a factory) and removed (Remove 4, the later items move down), counted
// (Count 1) and found (Item 2) by position or by the value of their name member, as the data
// server finds them after a rename. Every call is logged.
#pragma once

#include <automation/object-model/common/tests/fake_server_object.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kyr7vba::test_support {

// The four members above act on the real `items` list, so a test sees its size and order change as
// calls come in. Other member numbers go to the base class.
class GrowingCollection : public FakeServerObject {
public:
    using Factory = std::function<platform::ComPtr<FakeServerObject>()>;
    static constexpr platform::DispId kCount = 1;
    static constexpr platform::DispId kItem = 2;
    static constexpr platform::DispId kAddNew = 3;
    static constexpr platform::DispId kRemove = 4;

    // The base is initialised first and takes `log` before the last use moves it into m_log;
    // moving it earlier would hand on an empty pointer.
    GrowingCollection(std::shared_ptr<Log> log, std::string name, platform::DispId nameMember,
                      Factory factory)
        : FakeServerObject(log, std::move(name)), m_log(std::move(log)), m_nameMember(nameMember),
          m_factory(std::move(factory)) {}

    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        std::vector<platform::Variant> copies;
        // By-reference arguments are resolved here, so the switch works on plain values and the
        // log keeps what was passed at the time of the call.
        for (const platform::Variant& a : args)
            copies.push_back(a.deref());
        platform::Variant answer;
        switch (id) {
        case kCount:
            answer = platform::Variant(static_cast<std::int32_t>(items.size()));
            break;
        case kItem:
            // A key that matches nothing gives an empty object with a successful status, not an
            // error.
            answer = platform::Variant(platform::ComPtr<platform::IDispatch>(Find(copies.at(0))));
            break;
        case kAddNew: {
            auto item = m_factory();
            // A factory may give nothing: the list then stays as it is and the answer is an empty
            // object.
            if (item)
                items.push_back(item);
            answer = platform::Variant(platform::ComPtr<platform::IDispatch>(item));
            break;
        }
        case kRemove: {
            // Positions count from 0, and a key that is no number becomes -1, which the range
            // check refuses. With three items, Remove 1 turns the former item 2 into item 1 and
            // answers -1 (true); Remove 3 changes nothing and answers 0.
            const std::int32_t at = copies.at(0).toI4().valueOr(-1);
            const bool inRange = at >= 0 && at < static_cast<std::int32_t>(items.size());
            if (inRange)
                items.erase(items.begin() + at);
            answer = platform::Variant(static_cast<std::int16_t>(inRange ? -1 : 0));
            break;
        }
        default:
            // This path returns before the logging below and hands on the caller's own arguments.
            return FakeServerObject::Invoke(id, kind, args, result);
        }
        // `copies` is logged after the change to `items` is made.
        m_log->push_back({this, id, kind, copies});
        if (result != nullptr)
            *result = std::move(answer);
        return {};
    }

private:
    // The pointer is borrowed from `items`. A text key is compared with the name each item holds
    // now, so a renamed item is found by its new name; items without that member are passed over,
    // and the first of two equal names wins.
    FakeServerObject* Find(const platform::Variant& key) const {
        if (key.type() == platform::VarType::Bstr) {
            const std::string wanted = key.toString().valueOr("");
            for (const auto& item : items) {
                const auto value = item->values.find(m_nameMember);
                if (value != item->values.end() && value->second.toString().valueOr("") == wanted)
                    return item.get();
            }
            return nullptr;
        }
        // Other keys are positions from 0; one that can't be converted becomes -1 and so finds
        // nothing.
        const std::int32_t at = key.toI4().valueOr(-1);
        return at >= 0 && at < static_cast<std::int32_t>(items.size()) ? items[at].get() : nullptr;
    }

    std::shared_ptr<Log> m_log;
    platform::DispId m_nameMember;
    Factory m_factory;
};

} // namespace kyr7vba::test_support
