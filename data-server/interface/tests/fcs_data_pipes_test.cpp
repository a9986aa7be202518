// The typed pipe suites over one group of interfaces (FcsDataPipes of all_pipes.h).
#include "pipe_suites.h"

namespace ostra::pipe_testing {
namespace {

OSTRA_PIPE_SUITES_FOR(FcsDataPipes);

} // namespace
} // namespace ostra::pipe_testing
