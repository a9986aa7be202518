// COstraObject: the automation object of one item of the scan set-up, around its binding
// object. It is bound once, by the parent that hands it out, and stays bound to that item.
// Every setting is recorded (on the variable the class names) before it is forwarded, bound or
// not.
//
// Usage:
//   class OstraMarkers : public COstraObject<OstraMarkers, COstraMarkers> {
//   public:
//       static constexpr std::string_view kVariable = kMacroMarkersVar;
//       OstraMarkers() : COstraObject("OstraMarkers") {}
//       static const platform::DispatchMap& dispatchMap();  // RecordedPropertyEntry rows
//   };
#pragma once

#include <automation/object-model/common/kyr_interface.h>
#include <automation/object-model/data-server-objects/ostra_item_helper.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kyr7vba {

template <class T, class Helper>
class COstraObject : public CKyrInterface<T> {
public:
    // Binds the object to the server item; false (and unbound) without root or item.
    bool Attach(std::shared_ptr<IKyrRoot> root, platform::ComPtr<platform::IDispatch> item) {
        const bool bound = m_helper.Attach(std::move(root), std::move(item));
        this->SetBound(bound);
        return bound;
    }
    Helper& GetHelper() { return m_helper; }
    const Helper& GetHelper() const { return m_helper; }

    template <class V>
    void Record(std::string_view property, const V& value) {
        if constexpr (std::is_same_v<V, bool>)
            RecordSettingBool(m_helper.Root(), T::kVariable, property, value ? 1 : 0);
        else
            RecordSetting(m_helper.Root(), T::kVariable, property, value);
    }

    // A property read by the helper's `Read` and written by its `Apply` (member functions, the
    // latter's result ignored), the write recorded first under `RecordedAs` (the row's own name
    // when null).
    template <const platform::MemberInfo& Row, auto Read, auto Apply,
              const char* RecordedAs = nullptr>
    static platform::DispatchEntry RecordedEntry() {
        using Value = platform::ResultOf<Row>;
        return platform::bindProperty<Row>(
            [](T& self) { return static_cast<Value>((self.GetHelper().*Read)()); },
            [](T& self, Value value) {
                if constexpr (RecordedAs != nullptr)
                    self.Record(RecordedAs, value);
                else
                    self.Record(Row.name, value);
                (self.GetHelper().*Apply)(value);
            });
    }

    // A property forwarded to the item's property of the same type: recorded, then written
    // when it differs.
    template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow>
    static platform::DispatchEntry RecordedPropertyEntry() {
        using Value = platform::ResultOf<ServerRow>;
        return platform::bindProperty<Row>(
            [](T& self) { return self.GetHelper().template Get<ServerRow>(); },
            [](T& self, Value value) {
                self.Record(Row.name, value);
                self.GetHelper().template Set<ServerRow>(value);
            });
    }

protected:
    explicit COstraObject(std::string interfaceName) : CKyrInterface<T>(std::move(interfaceName)) {}

    void Cleanup() override { m_helper.Reset(); }

private:
    Helper m_helper;
};

} // namespace kyr7vba
