// The typed pipe suites over one group of interfaces (OptionsAndColorPipes of all_pipes.h).
#include "pipe_suites.h"

namespace ostra::pipe_testing {
namespace {

OSTRA_PIPE_SUITES_FOR(OptionsAndColorPipes);

} // namespace
} // namespace ostra::pipe_testing
