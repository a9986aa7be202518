// Test workbooks written by make_workbook.py (Debian's python3-xlwt) from a table of sheets and
// cells in JSON: {"sheets": [{"name": ..., "cells": [[row, column, value], ...]}]}. No workbook
// is kept in the repository.
#pragma once

#include <platform/testing/command_output.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace filterdb::testing {

// Writes the workbook; "" on success, else what the script said (a missing python3-xlwt too).
inline std::string MakeWorkbook(const std::filesystem::path& out, const std::string& table) {
    const std::filesystem::path json = out.string() + ".json";
    std::ofstream(json) << table;
    const std::string python =
        ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    const std::string said = platform::testing::CommandOutput(
        python + " '" + KYR_TEST_SOURCE_DIR + "/tools/filter/tests/make_workbook.py' '" +
        out.string() + "' < '" + json.string() + "' 2>&1");
    std::filesystem::remove(json);
    if (!said.empty())
        return said;
    return std::filesystem::is_regular_file(out) ? "" : "make_workbook.py wrote no " + out.string();
}

// One sheet's cells as JSON, from rows of (row, column, value as JSON).
struct JsonCell {
    int row;
    int column;
    std::string value; // already JSON: "\"text\"" or "505"
};
inline std::string JsonText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}
inline std::string JsonSheet(const std::string& name, const std::vector<JsonCell>& cells) {
    std::string json = "{\"name\": " + JsonText(name) + ", \"cells\": [";
    bool first = true;
    for (const JsonCell& cell : cells) {
        json += (first ? "[" : ", [") + std::to_string(cell.row) + ", " +
                std::to_string(cell.column) + ", " + cell.value + "]";
        first = false;
    }
    return json + "]}";
}

// Files named .xls that are no readable workbook, made from the bytes of a real one: cut after
// 700 bytes, a text file, an empty file and one of 65 MiB.
inline std::vector<std::filesystem::path> HostileWorkbooks(const std::filesystem::path& folder,
                                                           const std::string& workbookBytes) {
    auto write = [&folder](const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    const std::filesystem::path large = write("large.xls", workbookBytes);
    std::filesystem::resize_file(large, std::uintmax_t{65} << 20);
    return {write("cut.xls", workbookBytes.substr(0, 700)),
            write("text.xls", "Producer;Vebo\nName;LP 505\n"), write("empty.xls", ""), large};
}

} // namespace filterdb::testing
