// What the acquisition forms share about their own refreshes: a count of the refreshes that run
// (their controls' change events are then not the user's), and the convention that a procedure
// whose automation call fails ends silently.
#pragma once

#include <platform/automation/dispatch.h>

namespace kyr710 {

// Counts a refresh for its lifetime.
class FormRefresh {
public:
    explicit FormRefresh(int& depth) : m_depth(depth) { ++m_depth; }
    ~FormRefresh() { --m_depth; }
    FormRefresh(const FormRefresh&) = delete;
    FormRefresh& operator=(const FormRefresh&) = delete;

private:
    int& m_depth;
};

// Runs `action`; a failed call ends it, and nothing is shown. True when it ran to its end.
template <class Action>
bool EndsSilently(const Action& action) {
    try {
        action();
        return true;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

} // namespace kyr710
