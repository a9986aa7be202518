// The member tables of the device objects' tests: a device object and how to make it over a
// fake hardware program, one member case (what the macro passes, what reaches the current item,
// what comes back), and the checks every device object's table goes through.
#pragma once

#include <automation/interface/mavik_object_classes.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;

// Integers of the widths the members take.
inline Variant I4(std::int32_t v) {
    return Variant(v);
}
inline Variant I2(std::int16_t v) {
    return Variant(v);
}

struct DeviceObject {
    const char* className;
    FakeFamily family; // IHardware member; lCount, bExists, pItem, strName of the device
    std::function<ComPtr<IDispatch>(const CDispatchDriver<HardwareFace>&)> make;
    // The object's own Count, Exist, Select, IsSelected, Name, Status and Summary (-1: none).
    DispId standard[7];
};

template <class T>
ComPtr<IDispatch> Attached(const CDispatchDriver<HardwareFace>& hardware) {
    auto object = platform::makeCom<T>();
    object->Attach(&hardware);
    return ComPtr<IDispatch>(object);
}

inline std::string Shown(const Variant& v) {
    return std::to_string(static_cast<int>(v.type())) + ":" + v.toString().valueOr("?");
}

inline platform::Expected<Variant> InvokeMember(const ComPtr<IDispatch>& object, DispId id,
                                                InvokeKind kind, std::vector<Variant> args) {
    Variant result;
    const platform::Status status = object->Invoke(id, kind, args, &result);
    if (!status)
        return status.error();
    return result;
}

// `target` got exactly one call, to `id` as `kind` with these arguments.
inline void ExpectSingleCall(const FakeServerObject& target, DispId id, InvokeKind kind,
                             const std::vector<Variant>& args) {
    const auto calls = target.callsTo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, id);
    EXPECT_EQ(calls[0].kind, kind);
    ASSERT_EQ(calls[0].args.size(), args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        EXPECT_EQ(Shown(calls[0].args[i]), Shown(args[i])) << "argument " << i;
}

// One member: what the macro passes, what reaches the current item, what comes back.
struct MemberCase {
    const DeviceObject* object;
    DispId member;
    InvokeKind kind;
    std::vector<Variant> args;
    DispId hardwareId;
    InvokeKind hardwareKind;
    std::vector<Variant> hardwareArgs; // for a put: the value written
    Variant served;                    // what the item answers
    Variant expected;                  // what the macro gets
    Variant whenNone;                  // what the macro gets without a current item
};

// Each member reaches its hardware member once, with the arguments given, and answers as the
// case says.
inline void ExpectEveryMemberReachesItsHardwareMember(const std::vector<MemberCase>& cases) {
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(std::string(c.object->className) + " member " + std::to_string(c.member) +
                     (c.kind == kPut ? " put" : ""));
        FakeHardware hardware;
        auto& collection = hardware.AddCollection(c.object->family, {"Amp1", "Amp2"});
        FakeServerObject& item = *collection.items[0];
        if (!c.served.isEmpty())
            item.values[c.hardwareId] = c.served;
        const ComPtr<IDispatch> object = c.object->make(hardware.Driver());
        hardware.Log().clear();

        auto result = InvokeMember(object, c.member, c.kind, c.args);
        ASSERT_TRUE(result.ok()) << result.error().message;
        ExpectSingleCall(item, c.hardwareId, c.hardwareKind, c.hardwareArgs);
        if (c.kind != kPut) {
            EXPECT_EQ(Shown(*result), Shown(c.expected));
        }
    }
}

// Over an empty collection each member answers its default and calls nothing.
inline void ExpectDefaultsWithoutACurrentItem(const std::vector<MemberCase>& cases) {
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(std::string(c.object->className) + " member " + std::to_string(c.member) +
                     (c.kind == kPut ? " put" : ""));
        FakeHardware hardware;
        hardware.AddCollection(c.object->family, {});
        const ComPtr<IDispatch> object = c.object->make(hardware.Driver());
        hardware.Log().clear();

        auto result = InvokeMember(object, c.member, c.kind, c.args);
        ASSERT_TRUE(result.ok()) << result.error().message;
        EXPECT_TRUE(hardware.Log().empty());
        if (c.kind != kPut) {
            EXPECT_EQ(Shown(*result), Shown(c.whenNone));
        }
    }
}

// Count, Exist, Select, IsSelected, Name, Status and Summary, the interface and the name the
// class answers.
inline void ExpectStandardMembers(std::span<const DeviceObject* const> objects) {
    for (const DeviceObject* d : objects) {
        SCOPED_TRACE(d->className);
        const auto& [count, exist, select, isSelected, name, status, summary] = d->standard;
        FakeHardware hardware;
        hardware.AddCollection(d->family, {"First", "Second"});
        const ComPtr<IDispatch> object = d->make(hardware.Driver());

        const auto cls =
            std::find_if(kMavikObjectClasses.begin(), kMavikObjectClasses.end(),
                         [&](const auto& k) { return std::string(k.className) == d->className; });
        ASSERT_NE(cls, kMavikObjectClasses.end());
        EXPECT_EQ(object->GetTypeInfo()->interfaceName(), cls->interfaceName);
        EXPECT_TRUE(object->GetTypeInfo()->validate().ok())
            << object->GetTypeInfo()->validate().message();
        EXPECT_EQ(Shown(platform::callByName(object, "InterfaceName").valueOr(Variant())),
                  Shown(Variant(cls->answeredName)));

        auto call = [&](DispId id, std::vector<Variant> args = {}) {
            return Shown(
                InvokeMember(object, id, kCall, std::move(args)).valueOr(Variant("error")));
        };
        EXPECT_EQ(call(count), Shown(Variant(std::int32_t{2})));
        EXPECT_EQ(call(exist, {Variant("Second")}), Shown(Variant(true)));
        EXPECT_EQ(call(exist, {Variant("Third")}), Shown(Variant(false)));
        if (isSelected >= 0) {
            EXPECT_EQ(call(isSelected), Shown(Variant(true)))
                << "item 0 is current after the attach";
        }
        EXPECT_EQ(call(select, {Variant("Second")}), Shown(Variant(true)));
        if (name >= 0) {
            EXPECT_EQ(call(name), Shown(Variant("Second")));
        }
        EXPECT_EQ(call(select, {Variant("Third")}), Shown(Variant(false)));
        if (isSelected >= 0) {
            EXPECT_EQ(call(isSelected), Shown(Variant(false)));
        }
        if (name >= 0) {
            EXPECT_EQ(call(name), Shown(Variant("")));
        }
        EXPECT_EQ(call(status >= 0 ? status : summary), Shown(Variant("")));
        EXPECT_EQ(call(select, {Variant(std::int16_t{0})}), Shown(Variant(true)));
    }
}

} // namespace kyr7vba::test_support
