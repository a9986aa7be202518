// A stored method list in memory for the tests of the method windows; one told to fail refuses
// every write and keeps what it holds.
#pragma once

#include <user-interface/guided/method_list_store.h>

namespace kyr710::test_support {

class MemoryMethodListStore final : public IMethodListStore {
public:
    explicit MemoryMethodListStore(MethodSelection stored = {}) : stored(std::move(stored)) {}
    MethodSelection Read() override { return stored; }
    bool Replace(const MethodSelection& selection) override {
        ++writes;
        if (failing)
            return false;
        stored = selection;
        return true;
    }

    MethodSelection stored;
    bool failing = false;
    int writes = 0;
};

} // namespace kyr710::test_support
