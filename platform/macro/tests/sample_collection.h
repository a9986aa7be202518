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

// An enumerator that gives its first item and then fails, as a server that lost its data.
class FailingEnumerator final : public IEnumVARIANT {
public:
    static constexpr HResult kFailure = E_FAIL;
    explicit FailingEnumerator(Variant first) : m_first(std::move(first)) {}
    HResult Next(std::span<Variant> items, std::uint32_t* fetched) override {
        if (m_given || items.empty()) {
            return kFailure;
        }
        m_given = true;
        items[0] = m_first;
        if (fetched) {
            *fetched = 1;
        }
        return items.size() == 1 ? S_OK : S_FALSE;
    }
    HResult Skip(std::uint32_t) override { return kFailure; }
    HResult Reset() override { return kFailure; }
    Expected<ComPtr<IEnumVARIANT>> Clone() override { return automationError(kFailure, {}); }

private:
    Variant m_first;
    bool m_given = false;
};

class SampleCollection : public DispatchObject<SampleCollection> {
public:
    enum class Answer {
        Enumerator,       // over the items
        NoEnumerator,     // an object that is no enumerator
        FailingEnumerator // one that fails after the first item
    };
    explicit SampleCollection(std::vector<Variant> items, Answer answer = Answer::Enumerator)
        : m_items(std::move(items)), m_answer(answer) {}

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
        ComPtr<IEnumVARIANT> enumerator;
        switch (m_answer) {
        case Answer::Enumerator:
            enumerator = VariantEnumerator::over(m_items);
            break;
        case Answer::NoEnumerator:
            return ComPtr<IUnknown>(makeCom<SampleCollection>(std::vector<Variant>{}));
        case Answer::FailingEnumerator:
            enumerator = makeCom<FailingEnumerator>(m_items.at(0));
            break;
        }
        enumerator->holdUntilDestroyed(m_enumeratorToken);
        return ComPtr<IUnknown>(enumerator);
    }

private:
    std::vector<Variant> m_items;
    Answer m_answer;
    // Each live enumerator holds a copy, so the count of copies is the count of enumerators.
    std::shared_ptr<int> m_enumeratorToken = std::make_shared<int>(0);
};

} // namespace platform::macro::testing
