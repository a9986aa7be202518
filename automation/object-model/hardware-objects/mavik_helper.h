// CMavikHelper: the binding of one device collection of the hardware control program, with
// one current item. It reads the collection through IHardware, counts, asks whether a name
// exists, selects an item by position, VARIANT or name, and forwards item reads and writes,
// which answer their type's empty value while no item is current.
//
// States (m_bound, m_state being the current-item mark of CKyrBase):
//   unbound --Attach--> bound without item --Select*/IsBound--> bound with or without item
//   any --Release/destructor--> unbound
// Invariants:
//   1. An item member reaches the server only while both marks are set.
//   2. Every selection starts by forgetting the current item, so a failed one leaves none.
//
// Traits: Face (the device interface, collection and items alike), Rows (the family's common
// rows: lCount, bExists, pItem), kCollection (the IHardware row), kName (the helper's name),
// kCollectionLabel and kItemLabel; kPositionsAsI2 where the collection wants a position only as
// a 16-bit integer.
#pragma once

#include <automation/object-model/hardware-objects/mavik_binding.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kyr7vba {

template <class Traits>
class CMavikHelper : public CMavikBinding {
public:
    using Face = typename Traits::Face;
    using Rows = typename Traits::Rows;

    CMavikHelper() : CMavikBinding(Traits::kName) {
        if constexpr (kKeepsStepSize)
            Traits::StoredStepSize().Reset();
    }
    ~CMavikHelper() override { Release(); }

    // Binds the collection read from `parent`; item 0 becomes current when there is one. With
    // an empty collection the result is whether the collection was bound. A helper keeping a
    // step size reloads it whenever it is given a hardware tree, bound or not.
    bool Attach(const CDispatchDriver<HardwareFace>* parent) {
        const bool attached = AttachCollection(parent);
        if constexpr (kKeepsStepSize) {
            if (parent != nullptr)
                Traits::StoredStepSize().Load();
        }
        return attached;
    }

    // Lets go of the item, the collection and the hardware tree they came from.
    void Release() {
        ReleaseByName(m_item, Traits::kItemLabel);
        m_state = 0;
        ReleaseByName(m_collection, Traits::kCollectionLabel);
        m_bound = 0;
        Clear();
    }

    std::int32_t GetCount() const {
        return m_bound ? m_collection.template Call<Rows::lCount>() : 0;
    }
    bool Exists(std::string_view name) const {
        return m_bound && m_collection.template Call<Rows::bExists>(std::string(name)) != 0;
    }

    // By what the VARIANT holds: a 16- or 32-bit integer is the 0-based position, a text the
    // name; anything else finds no item. Filter sets take a position only as a 16-bit integer.
    bool Select(const platform::Variant& which) {
        if (!IsBound() || GetCount() < 1)
            return false;
        if constexpr (kPositionsAsI2) {
            if (which.type() == platform::VarType::I4) {
                const auto narrow = which.toI2();
                if (!narrow)
                    return false;
                return AttachItem(
                    m_collection.template Call<Rows::pItem>(platform::Variant(*narrow)));
            }
        }
        return AttachItem(m_collection.template Call<Rows::pItem>(which));
    }
    bool SelectByIndex(std::int32_t index) {
        if (!IsBound())
            return false;
        const std::int32_t count = GetCount();
        if (count <= 0 || index < 0 || index > count - 1)
            return false;
        return AttachItem(m_collection.template Call<Rows::pItem>(
            platform::Variant(static_cast<std::int16_t>(index))));
    }
    bool SelectByName(std::string_view name) {
        if (!IsBound() || GetCount() <= 0 || !Exists(name))
            return false;
        return AttachItem(m_collection.template Call<Rows::pItem>(platform::Variant(name)));
    }

    // A member of the whole collection (reboot all, last error code); its type's empty value
    // while the collection is unbound.
    template <const platform::MemberInfo& Row, class... A>
    platform::ResultOf<Row> Collection(A&&... args) const {
        if (!m_bound)
            return platform::ResultOf<Row>();
        return m_collection.template Call<Row>(std::forward<A>(args)...);
    }
    bool RebootAll() const { return Collection<Rows::bRebootAll>() != 0; }
    // A write to the whole collection; nothing while it is unbound.
    template <const platform::MemberInfo& Row, class T>
    void PutCollection(T&& value) const {
        if (m_bound)
            m_collection.template Put<Row>(std::forward<T>(value));
    }

    // The module's stored step size: readable while the collection is bound (no current item
    // needed), 0.0 otherwise; a change is taken only while bound and never negative.
    double GetStepSize() const requires(requires { Traits::StoredStepSize(); }) {
        return m_bound ? Traits::StoredStepSize().Get() : 0.0;
    }
    void SetStepSize(double value) const requires(requires { Traits::StoredStepSize(); }) {
        if (m_bound && value >= 0.0)
            Traits::StoredStepSize().Set(value);
    }

    bool IsAttached() const { return m_bound != 0; }
    bool HasCurrentItem() const { return m_bound != 0 && m_state != 0; }

    // A member of the current item; the empty value of its type without one.
    template <const platform::MemberInfo& Row, class... A>
    platform::ResultOf<Row> Item(A&&... args) const {
        if (!HasCurrentItem())
            return platform::ResultOf<Row>();
        return m_item.template Call<Row>(std::forward<A>(args)...);
    }
    // An item method without a result: TRUE once passed on to a current item, FALSE (and no
    // call) without one.
    template <const platform::MemberInfo& Row, class... A>
    bool PassToItem(A&&... args) const {
        if (!HasCurrentItem())
            return false;
        m_item.template Call<Row>(std::forward<A>(args)...);
        return true;
    }
    // A write to the current item; nothing without one.
    template <const platform::MemberInfo& Row, class T>
    void PutItem(T&& value) const {
        if (HasCurrentItem())
            m_item.template Put<Row>(std::forward<T>(value));
    }

    // A write of an indexed property of the current item; nothing without one.
    template <const platform::MemberInfo& Row, class... A>
    void PutItemAt(A&&... indicesAndValue) const {
        if (HasCurrentItem())
            m_item.template Put<Row>(std::forward<A>(indicesAndValue)...);
    }

    // A member of the item at a 0-based index, read through a wrapper of its own so that the
    // current item stays as it is; the empty value when there is no such item.
    template <const platform::MemberInfo& Row>
    platform::ResultOf<Row> ItemAt(std::int32_t index) const {
        using R = platform::ResultOf<Row>;
        if (!m_bound)
            return R();
        const std::int32_t count = GetCount();
        if (count < 1 || index < 0 || index > count - 1)
            return R();
        CDispatchDriver<Face> other(m_collection.template Call<Rows::pItem>(
            platform::Variant(static_cast<std::int16_t>(index))));
        return other.IsBound() ? other.template Call<Row>() : R();
    }

private:
    static constexpr bool kPositionsAsI2 = requires { Traits::kPositionsAsI2; };
    static constexpr bool kKeepsStepSize = requires { Traits::StoredStepSize(); };

    bool AttachCollection(const CDispatchDriver<HardwareFace>* parent) {
        if (!AttachThrough<Traits::kCollection>(parent, m_collection, Traits::kCollectionLabel))
            return false;
        if (GetCount() >= 1)
            return SelectByIndex(0);
        return true;
    }

    bool AttachItem(platform::ComPtr<platform::IDispatch> item) {
        m_state = AttachByNameFrom(m_item, &m_collection, std::move(item), Traits::kItemLabel);
        if (!m_state)
            ReleaseByName(m_item, Traits::kItemLabel);
        return m_state != 0;
    }

    CDispatchDriver<Face> m_collection;
    CDispatchDriver<Face> m_item;
};

} // namespace kyr7vba
