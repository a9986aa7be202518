// The event boundary of the forms that the start form shows modally (the favourite list, the
// new-filter form, the workbook forms). An error that no rule traps, or a stop of the program,
// closes the form and is kept; the code that showed the form raises it again when the modal
// show returns, so that it travels on to the start form, which reports it and ends the program,
// as an error raised inside the call that showed the form would. Once a failure is kept, further
// events of the form do nothing.
#pragma once

#include <tools/filter/run_time_error.h>

#include <exception>
#include <functional>
#include <new>
#include <utility>

namespace filterdb {

class FormEvents {
public:
    // `close` closes the form after a failure.
    explicit FormEvents(std::function<void()> close) : m_close(std::move(close)) {}

    template <class Handler>
    void operator()(Handler&& handler) {
        if (m_failure)
            return;
        try {
            handler();
        } catch (const RunTimeError&) {
            Fail(std::current_exception());
        } catch (const ProgramEnd&) {
            Fail(std::current_exception());
        } catch (const std::bad_alloc&) {
            Fail(std::make_exception_ptr(RunTimeError(7, "Out of memory")));
        }
    }

    bool Failed() const { return static_cast<bool>(m_failure); }
    // Raises the kept failure, if any, and forgets it.
    void RaiseFailure() {
        if (!m_failure)
            return;
        std::exception_ptr failure = std::exchange(m_failure, nullptr);
        std::rethrow_exception(failure);
    }

private:
    void Fail(std::exception_ptr failure) {
        m_failure = std::move(failure);
        if (m_close)
            m_close();
    }

    std::function<void()> m_close;
    std::exception_ptr m_failure;
};

} // namespace filterdb
