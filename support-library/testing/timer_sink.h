// The tests' sink of cTimer's ThatTime: counts the events it receives, and fails each with
// error 11 when told to.
#pragma once

#include <support-library/core/errors.h>
#include <support-library/interface/windows_rows.h>

#include <platform/automation/dispatch_map.h>

namespace calivox::testing {

class TimerSink : public platform::DispatchObject<TimerSink> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            IcTimerEvents::kName, IcTimerEvents::kRows,
            {platform::bind<IcTimerEvents::ThatTime>([](TimerSink& sink) {
                ++sink.count;
                if (sink.fail)
                    raiseRunTimeError(11);
            })});
        return map;
    }
    int count = 0;
    bool fail = false;
};

} // namespace calivox::testing
