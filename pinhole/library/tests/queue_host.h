// The recording host of the tests that call a real data server: the scan's end reaches the data
// server through this thread's queue, which the adjustment hands on whenever it waits; the waits
// take real time.
#pragma once

#include <pinhole/library/tests/recording_host.h>

#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>

namespace tolven::test_support {

class QueueHost : public RecordingHost {
public:
    void PumpEvents() override { (void)platform::uiQueue().processPending(); }
    platform::Clock& Clock() override { return platform::systemClock(); }
};

} // namespace tolven::test_support
