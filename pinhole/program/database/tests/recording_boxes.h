// Database boxes for tests: each box's text and type is kept, questions get the answer set.
#pragma once

#include <pinhole/program/database/database_boxes.h>

#include <platform/base/answers.h>

#include <string>
#include <utility>
#include <vector>

namespace irisett::test_support {

class RecordingDatabaseBoxes : public IDatabaseBoxes {
public:
    int Show(std::string_view text, unsigned type) override {
        boxes.emplace_back(std::string(text), type);
        return (type & platform::MB_TYPEMASK) == platform::MB_YESNO ? answer : platform::IDOK;
    }
    void ShowHelp(const std::string& file, std::int32_t context) override {
        helps.emplace_back(file, context);
    }

    int answer = platform::IDNO;
    std::vector<std::pair<std::string, unsigned>> boxes;
    std::vector<std::pair<std::string, std::int32_t>> helps;
};

} // namespace irisett::test_support
