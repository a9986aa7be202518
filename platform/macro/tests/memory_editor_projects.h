// The projects of a macro editor kept in memory, as a program would keep them: titles,
// modified flags, saves counted, runs started at once on the calling thread (or as a test
// wants), Immediate lines run in the project.
#pragma once

#include <platform/macro/editor_projects.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::macro::testing {

class MemoryEditorProjects : public EditorProjects {
public:
    struct Entry {
        std::unique_ptr<MacroProject> project;
        std::string title;
        bool modified = false;
        int saves = 0;
    };
    std::vector<Entry> entries;
    // Every run asked for: "Macro" or "Macro (stepping)".
    std::vector<std::string> runs;
    // How a run is carried out; by default at once.
    std::function<void(MacroProject&, const std::string&, bool)> onRun =
        [](MacroProject& project, const std::string& macro, bool stepping) {
            project.setSingleStep(stepping);
            (void)project.run(macro);
        };

    MacroProject& add(MacroHost& host, std::string title) {
        entries.push_back({std::make_unique<MacroProject>(host, title), title, false, 0});
        return *entries.back().project;
    }
    Entry& entry(const MacroProject& project) {
        for (Entry& e : entries) {
            if (e.project.get() == &project) {
                return e;
            }
        }
        return entries.front();
    }

    std::vector<EditorProject> projects() override {
        std::vector<EditorProject> out;
        for (const Entry& e : entries) {
            out.push_back({e.project.get(), e.title, e.modified, e.project->isRunning()});
        }
        return out;
    }
    Status setSource(MacroProject& project, std::string_view module, std::string source) override {
        Status s = project.setModuleSource(module, std::move(source));
        if (s) {
            entry(project).modified = true;
        }
        return s;
    }
    void markModified(MacroProject& project) override { entry(project).modified = true; }
    bool save(MacroProject& project) override {
        Entry& e = entry(project);
        ++e.saves;
        e.modified = false;
        return true;
    }
    void run(MacroProject& project, std::string_view macro, bool stepping) override {
        runs.push_back(std::string(macro) + (stepping ? " (stepping)" : ""));
        onRun(project, std::string(macro), stepping);
    }
    LineResult executeLine(MacroProject& project, std::string_view line) override {
        return project.executeLine(line);
    }
};

} // namespace platform::macro::testing
