// Handing out the objects of a parent's children: a new automation object per call, bound to
// the server item found by index (checked against the count first, without a server call when
// out of range) or by name, with the caller's Success flag and the recorder line of the lookup.
#pragma once

#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kyr7vba {

// The item at `index`; none, without asking for it, outside 0..count - 1.
inline platform::ComPtr<platform::IDispatch> ItemAt(const ChildCollection& collection,
                                                    std::int32_t index) {
    if (!collection.IsBound() || index < 0 ||
        index >= collection.Call<ostra::IOleAcquisitionCollection::Count>())
        return {};
    return collection.Call<ostra::IOleAcquisitionCollection::Item>(platform::Variant(index));
}

// Removes the item at `index`; false, without a server call, outside 0..count - 1.
inline bool RemoveAt(const ChildCollection& collection, std::int32_t index) {
    if (!collection.IsBound() || index < 0 ||
        index >= collection.Call<ostra::IOleAcquisitionCollection::Count>())
        return false;
    return collection.Call<ostra::IOleAcquisitionCollection::Remove>(index) != 0;
}

inline std::int32_t CountOf(const ChildCollection& collection) {
    return collection.Call<ostra::IOleAcquisitionCollection::Count>();
}

// How a handed-out child is recorded: the child's variable, the parent's, the member and the
// key (an index or a name).
struct ChildLookup {
    std::string_view childVar;
    std::string_view parentVar;
    std::string_view member;
};

inline void RecordLookup(IKyrRoot* root, const ChildLookup& lookup, std::int32_t index) {
    if (CMacro* macro = root != nullptr ? root->GetMacro() : nullptr)
        macro->RecordGetObjectByIndex(lookup.childVar, lookup.parentVar, lookup.member, index);
}
inline void RecordLookup(IKyrRoot* root, const ChildLookup& lookup, const std::string& name) {
    if (CMacro* macro = root != nullptr ? root->GetMacro() : nullptr)
        macro->RecordGetObjectByName(lookup.childVar, lookup.parentVar, lookup.member,
                                     name.c_str());
}

// A new `Child` bound by `attach`(child) to the item; Success 1 and the returned object only
// when it bound (the caller then owns the creation reference), else none with Success 0.
template <class Child, class AttachFn>
platform::ComPtr<platform::IDispatch> HandOut(AttachFn attach, std::int16_t& success) {
    success = 0;
    auto child = platform::makeCom<Child>();
    if (!attach(*child))
        return {};
    success = 1;
    return platform::ComPtr<platform::IDispatch>(child);
}

// The usual case: the child bound to the item with the root; the lookup recorded on success.
template <class Child, class Key>
platform::ComPtr<platform::IDispatch>
HandOutItem(const std::shared_ptr<IKyrRoot>& root, platform::ComPtr<platform::IDispatch> item,
            const ChildLookup& lookup, const Key& key, std::int16_t& success) {
    auto object = HandOut<Child>(
        [&](Child& child) { return item && child.Attach(root, std::move(item)); }, success);
    if (success != 0)
        RecordLookup(root.get(), lookup, key);
    return object;
}

// The recorder of the object's root; null when nothing is recorded.
template <class Object>
CMacro* RecorderOf(Object& object) {
    IKyrRoot* root = object.GetHelper().Root();
    return root != nullptr ? root->GetMacro() : nullptr;
}

// The members a parent object has per kind of child: its count (0 while unbound), its removal
// by index and its addition by name, the latter two recorded on the parent's variable first.
// The parent's binding object answers Children(kind), RemoveChild(kind, index) and
// AddChild(kind, name).
template <class Object, const platform::MemberInfo& Row, auto Kind>
platform::DispatchEntry ChildCountEntry() {
    return platform::bind<Row>([](Object& self) {
        const ChildCollection children = self.GetHelper().Children(Kind);
        return children.IsBound() ? CountOf(children) : std::int32_t{0};
    });
}

template <class Object, const platform::MemberInfo& Row, auto Kind>
platform::DispatchEntry ChildRemoveEntry() {
    return platform::bind<Row>([](Object& self, std::int32_t index) {
        if (CMacro* macro = RecorderOf(self))
            macro->RecordMethodLong(Object::kVariable, Row.name, index);
        return self.GetHelper().RemoveChild(Kind, index);
    });
}

template <class Object, const platform::MemberInfo& Row, auto Kind>
platform::DispatchEntry ChildAddEntry() {
    return platform::bind<Row>([](Object& self, const std::string& name) {
        if (CMacro* macro = RecorderOf(self))
            macro->RecordMethodString(Object::kVariable, Row.name, name.c_str());
        return self.GetHelper().AddChild(Kind, name);
    });
}

} // namespace kyr7vba
