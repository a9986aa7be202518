// The document's tests use the engine's recording host.
#pragma once

#include <pinhole/engine/tests/recording_host.h>

namespace tolven::test_support {
using pinhole::test_support::RecordingHost;
} // namespace tolven::test_support
