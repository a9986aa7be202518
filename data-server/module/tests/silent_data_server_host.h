// The host services of a data server that a test loads without windows: every message box is kept
// and answered OK, and no window handle is one of the host's.
#pragma once

#include <data-server/module/data_server_app.h>

#include <platform/base/answers.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostra::testing {

class SilentDataServerHost : public IDataServerHost {
public:
    int ShowMessageDialog(std::string_view text, unsigned, std::string_view) override {
        shown.emplace_back(text);
        return platform::IDOK;
    }
    bool IsWindow(std::int32_t) const override { return false; }
    std::vector<std::string> shown;
};

} // namespace ostra::testing
