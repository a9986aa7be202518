// A collection object for macro tests: its NewEnum member hands out an enumerator over fixed
// items (or, for the failure cases, something that is no enumerator), and it tells how many of
// its enumerators are still alive.
#pragma once

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant_enumerator.h>

#include <memory>
#include <vector>

namespace platform::macro::testing {

struct ITestCollection {
    static constexpr MemberInfo NewEnum{-4, "NewEnum", kPropertyGet, VarType::Unknown};
    static constexpr MemberInfo Count{1, "Count", kPropertyGet, VarType::I4};
    static constexpr MemberInfo lLiveEnumerators{2, "lLiveEnumerators", kPropertyGet, VarType::I4};
};

class SampleCollection : public DispatchObject<SampleCollection> {
public:
    // With `isCollection` false, NewEnum answers an object that is no enumerator.
    explicit SampleCollection(std::vector<Variant> items, bool isCollection = true)
        : m_items(std::move(items)), m_isCollection(isCollection) {}

    static const DispatchMap& dispatchMap() {
        static const DispatchMap map(
            "ITestCollection",
            {bindProperty<ITestCollection::NewEnum>(&SampleCollection::newEnum, nullptr),
             bindProperty<ITestCollection::Count>(
                 [](SampleCollection& c) { return static_cast<std::int32_t>(c.m_items.size()); },
                 nullptr),
             bindProperty<ITestCollection::lLiveEnumerators>(
                 [](SampleCollection& c) {
                     return static_cast<std::int32_t>(c.m_enumeratorToken.use_count() - 1);
                 },
                 nullptr)});
        return map;
    }

    ComPtr<IUnknown> newEnum() {
        if (!m_isCollection) {
            return ComPtr<IUnknown>(makeCom<SampleCollection>(std::vector<Variant>{}));
        }
        ComPtr<IEnumVARIANT> enumerator = VariantEnumerator::over(m_items);
        enumerator->holdUntilDestroyed(m_enumeratorToken);
        return ComPtr<IUnknown>(enumerator);
    }

private:
    std::vector<Variant> m_items;
    bool m_isCollection;
    // Each live enumerator holds a copy, so the count of copies is the count of enumerators.
    std::shared_ptr<int> m_enumeratorToken = std::make_shared<int>(0);
};

} // namespace platform::macro::testing
