// The sandbox of the test support, under the name the data server's process tests still use.
#pragma once

#include <hardware-control/testing/sandbox.h>

namespace mavik::app_test {

using test_support::Sandbox;

} // namespace mavik::app_test
