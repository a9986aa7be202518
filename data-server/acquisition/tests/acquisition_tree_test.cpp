#include "fake_scan_controller.h"
#include <data-server/acquisition/parameter_tree_root.h>
#include <gtest/gtest.h>
TEST(Placeholder, Builds) {}
