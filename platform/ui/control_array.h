// Control arrays: several controls under one name, told apart by an index that their events
// carry, as forms declare them (RbMode(0), RbMode(1), ...).
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <type_traits>
#include <vector>

namespace platform {

// Indices need not be contiguous. The array does not own its controls (their parent widget
// does); a destroyed control disappears from the array.
template <class Control>
class ControlArray {
public:
    // Adds `control` under `index`, replacing any control of that index, and connects the
    // events already subscribed with on().
    void add(int index, Control* control) {
        m_controls[index] = control;
        for (auto& connect : m_subscriptions)
            connect(index, control);
    }

    // The control of `index`, or null.
    Control* at(int index) const {
        auto it = m_controls.find(index);
        return it == m_controls.end() ? nullptr : it->second.data();
    }
    Control* operator[](int index) const { return at(index); }

    // The index of `control`, or -1.
    int indexOf(const Control* control) const {
        for (const auto& [index, c] : m_controls) {
            if (c == control)
                return index;
        }
        return -1;
    }

    std::vector<int> indices() const {
        std::vector<int> out;
        for (const auto& [index, c] : m_controls) {
            if (c)
                out.push_back(index);
        }
        return out;
    }
    int lowerBound() const { return indices().empty() ? 0 : indices().front(); }
    int upperBound() const { return indices().empty() ? -1 : indices().back(); }

    // Calls handler(index, args...) whenever `signal` of any control of the array (also those
    // added later) is emitted; the signal may be one the control inherits (a button's clicked).
    template <class Owner, class... Args, class Handler>
    requires std::is_base_of_v<Owner, Control>
    void on(void (Owner::*signal)(Args...), Handler handler) {
        auto connect = [signal, handler](int index, Control* control) {
            QObject::connect(static_cast<Owner*>(control), signal, control,
                             [handler, index](Args... args) { handler(index, args...); });
        };
        for (const auto& [index, c] : m_controls) {
            if (c)
                connect(index, c.data());
        }
        m_subscriptions.push_back(connect);
    }

private:
    std::map<int, QPointer<Control>> m_controls;
    std::vector<std::function<void(int, Control*)>> m_subscriptions;
};

} // namespace platform
