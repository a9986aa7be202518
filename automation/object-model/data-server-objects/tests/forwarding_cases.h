// The member tables of the pass-through objects' tests (recording document, overlay, lists): one
// case per member and invoke kind, naming the server member it reaches and what an unbound object
// answers; and the checks every case goes through. The arguments of a call are distinct values of
// the member's parameter types, so that a swapped or dropped argument shows at the server.
#pragma once

#include <automation/object-model/common/tests/fake_server_object.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>

#include <platform/automation/dispatch_map.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

struct ForwardCase {
    const char* name;
    platform::DispId member;
    platform::InvokeKind kind; // Method, PropertyGet or PropertyPut
    platform::DispId server;
    platform::InvokeKind serverKind;
    platform::Variant unbound; // what an unbound object answers a read or call
};

// A distinct value of `type` for argument `i`.
inline platform::Variant ArgumentValue(platform::VarType type, std::size_t i) {
    using V = platform::VarType;
    switch (type) {
    case V::R8:
        return platform::Variant(0.5 + static_cast<double>(i));
    case V::Bstr:
        return platform::Variant("arg" + std::to_string(i));
    case V::Bool:
        return platform::Variant(i % 2 == 0);
    case V::Variant:
        return platform::Variant(static_cast<std::int32_t>(200 + i));
    default:
        return platform::Variant(static_cast<std::int32_t>(100 + i));
    }
}

// What the server answers for its result type, and what the member makes of it.
inline platform::Variant ServedValue(platform::VarType type) {
    using V = platform::VarType;
    switch (type) {
    case V::I2:
        return platform::Variant(std::int16_t{-1});
    case V::R8:
        return platform::Variant(2.5);
    case V::Bstr:
        return platform::Variant(std::string("served"));
    case V::Variant:
        return platform::Variant(std::int32_t{9});
    default:
        return platform::Variant(std::int32_t{7});
    }
}

inline const platform::MemberInfo* RowOf(const platform::DispatchMap& map, platform::DispId id) {
    const platform::DispatchEntry* entry = map.find(id);
    return entry != nullptr ? &entry->info : nullptr;
}

// Invokes the member with distinct arguments (out-arguments by reference, a put's value last);
// the result and the caller's argument list are returned.
struct Invocation {
    platform::Status status;
    platform::Variant result;
    std::deque<platform::Variant> outs; // the caller's variables behind out-arguments
    std::vector<platform::Variant> sent;
};

inline Invocation InvokeWithArguments(const platform::ComPtr<platform::IDispatch>& object,
                                      const platform::MemberInfo& row, platform::InvokeKind kind) {
    Invocation call;
    std::vector<platform::Variant> args;
    for (std::size_t i = 0; i < row.paramCount; ++i) {
        const platform::ParamInfo& p = row.params[i];
        if (p.byRef) {
            call.outs.emplace_back(std::int32_t{0});
            args.push_back(platform::Variant::byRef(call.outs.back()));
            call.sent.emplace_back(std::int32_t{0});
        } else {
            args.push_back(ArgumentValue(p.type, i));
            call.sent.push_back(args.back());
        }
    }
    if (kind == platform::InvokeKind::PropertyPut) {
        args.push_back(ArgumentValue(row.result, row.paramCount));
        call.sent.push_back(args.back());
    }
    call.status = object->Invoke(row.id, kind, args, &call.result);
    return call;
}

// The member reaches its server member once, with the arguments in order (converted to the
// server's types), and answers the server's value as its own type.
inline void ExpectPassedThrough(const ForwardCase& c, const platform::DispatchMap& map,
                                const platform::InterfaceRows serverRows,
                                const platform::ComPtr<platform::IDispatch>& object,
                                FakeServerObject& server, FakeServerObject::Log& log) {
    SCOPED_TRACE(std::string(c.name) + " (" + std::to_string(c.member) + ")");
    const platform::MemberInfo* row = RowOf(map, c.member);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->name, c.name);
    const platform::MemberInfo* serverRow = nullptr;
    for (const platform::MemberInfo* r : serverRows)
        if (r->id == c.server)
            serverRow = r;
    ASSERT_NE(serverRow, nullptr);
    server.values[c.server] = ServedValue(serverRow->result);
    log.clear();
    const Invocation call = InvokeWithArguments(object, *row, c.kind);
    ASSERT_TRUE(call.status) << call.status.error().message;
    const auto calls = server.callsTo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, c.server);
    EXPECT_EQ(calls[0].kind, c.serverKind);
    ASSERT_EQ(calls[0].args.size(), call.sent.size());
    for (std::size_t i = 0; i < call.sent.size(); ++i) {
        const platform::VarType serverType =
            i < serverRow->paramCount ? serverRow->params[i].type : serverRow->result;
        const platform::Variant expected =
            serverType == platform::VarType::Variant
                ? call.sent[i]
                : call.sent[i].changeType(serverType).valueOr(platform::Variant());
        EXPECT_EQ(Shown(calls[0].args[i]), Shown(expected)) << "argument " << i;
    }
    if (c.kind == platform::InvokeKind::PropertyPut || row->result == platform::VarType::Empty)
        return;
    const platform::Variant served = ServedValue(serverRow->result);
    const platform::Variant expected = row->result == platform::VarType::Variant
                                           ? served
                                           : served.changeType(row->result).valueOr({});
    EXPECT_EQ(Shown(call.result), Shown(expected));
}

// Unbound: the case's answer (puts and methods without one do nothing) and no server call.
inline void ExpectUnboundAnswer(const ForwardCase& c, const platform::DispatchMap& map,
                                const platform::ComPtr<platform::IDispatch>& unboundObject,
                                FakeServerObject::Log& log) {
    SCOPED_TRACE(std::string(c.name) + " (" + std::to_string(c.member) + ")");
    const platform::MemberInfo* row = RowOf(map, c.member);
    ASSERT_NE(row, nullptr);
    log.clear();
    const Invocation call = InvokeWithArguments(unboundObject, *row, c.kind);
    ASSERT_TRUE(call.status) << call.status.error().message;
    if (c.kind != platform::InvokeKind::PropertyPut) {
        EXPECT_EQ(Shown(call.result), Shown(c.unbound));
    }
    EXPECT_TRUE(log.empty());
}

} // namespace kyr7vba::test_support
