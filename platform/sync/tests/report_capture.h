// Test helper: collects the problem reports made while it exists.
#pragma once

#include <platform/sync/report.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace synctest {

// Puts its own reporter in place when constructed and restores the one it replaced when destroyed,
// so nested captures must end in reverse order. The reporter holds this object's address, hence no
// copies.
class ReportCapture {
public:
    ReportCapture()
        : m_previous(platform::setProblemReporter([this](const std::string& text) {
              std::lock_guard lock(m_mutex);
              m_lines.push_back(text);
          })) {}
    ~ReportCapture() { platform::setProblemReporter(m_previous); }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool any(const std::string& part) const {
        auto all = lines();
        return std::any_of(all.begin(), all.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

private:
    // Reports may arrive from a worker thread while the test reads the lines.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    // Stays last: initialising it makes the reporter live, so the mutex and lines must already
    // exist.
    platform::ProblemReporter m_previous;
};

} // namespace synctest
