// The check both print window tests make of their PDF, through poppler's tools: one landscape page
// whose text holds the given cells. Skipped where poppler's tools are not installed.
#pragma once

#include <platform/testing/command_output.h>

#include <gtest/gtest.h>

#include <QString>

#include <initializer_list>
#include <string>

namespace ostra::test_support {

inline void ExpectOneLandscapePageHolding(const QString& pdf,
                                          std::initializer_list<const char*> cells) {
    const std::string info =
        platform::testing::CommandOutput("pdfinfo '" + pdf.toStdString() + "'");
    if (info.empty())
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    double width = 0, height = 0;
    const auto at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2);
    EXPECT_GT(width, height) << info;
    const std::string text =
        platform::testing::CommandOutput("pdftotext '" + pdf.toStdString() + "' -");
    for (const char* cell : cells)
        EXPECT_NE(text.find(cell), std::string::npos) << cell << " in: " << text;
}

} // namespace ostra::test_support
