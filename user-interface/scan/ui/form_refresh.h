// What the acquisition forms share about their own refreshes: a count of the refreshes that run
// (their controls' change events are then not the user's). A procedure whose automation call
// fails ends silently (EndsSilently, late_call.h).
#pragma once

#include <user-interface/shell/late_call.h>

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

} // namespace kyr710
