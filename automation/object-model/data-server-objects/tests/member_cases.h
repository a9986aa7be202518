// The member tables of the scan set-up objects' tests: one member case (what the server item
// holds, what a read answers, what a macro writes and what reaches the server, the line it
// records, the answer of an unbound object) and the checks every case goes through.
#pragma once

#include <automation/object-model/common/tests/fake_server_object.h>
#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

using Maker = std::function<platform::ComPtr<platform::IDispatch>(
    std::shared_ptr<IKyrRoot>, platform::ComPtr<platform::IDispatch>)>;

template <class T>
platform::ComPtr<platform::IDispatch> MakeObject(std::shared_ptr<IKyrRoot> root,
                                                 platform::ComPtr<platform::IDispatch> item) {
    auto object = platform::makeCom<T>();
    object->Attach(std::move(root), std::move(item));
    return platform::ComPtr<platform::IDispatch>(object);
}

inline std::string Shown(const platform::Variant& v) {
    return std::to_string(static_cast<int>(v.type())) + ":" + v.toString().valueOr("?");
}
inline platform::Variant Text(const char* text) {
    return platform::Variant(std::string(text));
}
inline platform::Variant Long(std::int32_t value) {
    return platform::Variant(value);
}
inline platform::Variant Short(std::int16_t value) {
    return platform::Variant(value);
}

inline platform::Variant GetMember(const platform::ComPtr<platform::IDispatch>& object,
                                   platform::DispId id) {
    platform::Variant result;
    std::vector<platform::Variant> none;
    EXPECT_TRUE(object->Invoke(id, platform::InvokeKind::PropertyGet, none, &result))
        << "get " << id;
    return result;
}
inline void PutMember(const platform::ComPtr<platform::IDispatch>& object, platform::DispId id,
                      const platform::Variant& value) {
    std::vector<platform::Variant> args{value};
    EXPECT_TRUE(object->Invoke(id, platform::InvokeKind::PropertyPut, args, nullptr))
        << "put " << id;
}

struct MemberCase {
    const char* object;
    Maker make;
    platform::DispId member;
    platform::DispId server;
    platform::Variant served;  // what the server item holds
    platform::Variant got;     // what a read answers
    platform::Variant put;     // what a macro writes
    platform::Variant written; // what reaches the server
    const char* line;
    platform::Variant unbound; // what a read of an unbound object answers
    // Further members the write sets to the same value.
    std::vector<platform::DispId> alsoWritten = {};
};

// A read reaches only the server member; a write records its line and writes the value there
// (and to the members the case names besides) and nowhere else on the item.
inline void ExpectForwarded(const MemberCase& c, TestRoot& root,
                            const std::shared_ptr<TestRoot>& sharedRoot, FakeServerObject& item,
                            FakeServerObject::Log& log) {
    SCOPED_TRACE(std::string(c.object) + " member " + std::to_string(c.member));
    item.values[c.server] = c.served;
    const auto object = c.make(sharedRoot, platform::ComPtr<platform::IDispatch>(&item));
    log.clear();
    EXPECT_EQ(Shown(GetMember(object, c.member)), Shown(c.got));
    auto calls = item.callsTo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, c.server);
    EXPECT_EQ(calls[0].kind, platform::InvokeKind::PropertyGet);

    log.clear();
    root.StartRecording();
    PutMember(object, c.member, c.put);
    EXPECT_TRUE(root.Recorded(c.line)) << c.line;
    std::vector<FakeServerObject::Call> puts;
    for (const auto& call : item.callsTo())
        if (call.kind == platform::InvokeKind::PropertyPut)
            puts.push_back(call);
    std::vector<platform::DispId> expected{c.server};
    expected.insert(expected.end(), c.alsoWritten.begin(), c.alsoWritten.end());
    std::vector<platform::DispId> written;
    for (const auto& put : puts) {
        written.push_back(put.id);
        ASSERT_EQ(put.args.size(), 1u);
        EXPECT_EQ(Shown(put.args[0]), Shown(c.written));
    }
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
}

// Unbound: the default, the line recorded all the same, and no server call.
inline void ExpectUnbound(const MemberCase& c, TestRoot& root,
                          const std::shared_ptr<TestRoot>& sharedRoot, FakeServerObject::Log& log) {
    SCOPED_TRACE(std::string(c.object) + " member " + std::to_string(c.member));
    log.clear();
    const auto object = c.make(sharedRoot, nullptr);
    EXPECT_EQ(Shown(GetMember(object, c.member)), Shown(c.unbound));
    root.StartRecording();
    PutMember(object, c.member, c.put);
    EXPECT_TRUE(root.Recorded(c.line)) << c.line;
    EXPECT_TRUE(log.empty());
}

} // namespace kyr7vba::test_support
