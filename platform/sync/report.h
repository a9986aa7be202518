// Where the sync layer reports problems it handles itself: a worker that did not end, an
// exception caught at a thread entry or in a message handler.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Receives one line of text per problem. Called from whichever thread met the problem, so a
// reporter must be thread-safe. The default writes the line to stderr.
using ProblemReporter = std::function<void(const std::string& text)>;

// Installs a reporter (an empty one restores the default) and returns the previous one, so that
// a test can capture reports and put the old reporter back.
ProblemReporter setProblemReporter(ProblemReporter reporter);

void reportProblem(const std::string& text);

} // namespace platform
