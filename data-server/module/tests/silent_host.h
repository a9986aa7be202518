// A host for the data server without windows: it keeps the text of every message dialog and
// answers OK; it knows no windows.
#pragma once

#include <data-server/module/data_server_app.h>

#include <platform/base/answers.h>

#include <string>
#include <string_view>
#include <vector>

namespace ostra::testing {

class SilentHost : public IDataServerHost {
public:
    int ShowMessageDialog(std::string_view text, unsigned, std::string_view) override {
        shown.emplace_back(text);
        return platform::IDOK;
    }
    bool IsWindow(std::int32_t) const override { return false; }
    std::vector<std::string> shown;
};

} // namespace ostra::testing
