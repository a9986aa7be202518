// The macro recorder writing into a project of the macro language, so that a test can run what
// was recorded.
#pragma once

#include <automation/object-model/common/macro_record_target.h>

#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kyr7vba::test_support {

class ProjectDocument : public IMacroRecordTarget {
public:
    explicit ProjectDocument(platform::macro::MacroProject& project) : m_project(project) {}
    void DefaultNames(std::string& module, std::string& macro) const override {
        m_project.defaultNames(module, macro);
    }
    bool MacroExists(std::string_view macro) const override { return m_project.macroExists(macro); }
    bool BeginMacro(std::string_view module, std::string_view macro) override {
        return m_project.beginMacro(module, macro).ok();
    }
    void AppendLine(std::string_view line) override {
        EXPECT_TRUE(m_project.appendLine(line)) << line;
    }
    void FinishMacro(bool) override { EXPECT_TRUE(m_project.finishMacro()); }
    void AbandonMacro() override { m_project.abandonMacro(); }

private:
    platform::macro::MacroProject& m_project;
};

} // namespace kyr7vba::test_support
