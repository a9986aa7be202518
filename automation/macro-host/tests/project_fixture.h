// What the tests of the macro host's documents share: a user interface that records its boxes
// and answers them from a script, a macro host that keeps what macros print, an application
// started on a registry and a folder of its own, and a root that offers the recorder.
#pragma once

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/project_file.h>
#include <automation/object-model/common/macro.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>
#include <platform/macro/tests/memory_host.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

class ScriptedUi : public IServerUi {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned type = 0;
    };
    std::vector<Box> boxes;
    std::vector<unsigned> beeps;
    // Answers of the message boxes in order; IDOK once they run out.
    std::deque<int> answers;
    // The path each save prompt started with, and its answers (cancelled once they run out).
    std::vector<std::string> prompts;
    std::deque<std::optional<std::string>> savePaths;

    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned type) override { beeps.push_back(type); }
    int MessageBox(const std::string& text, const std::string& caption, unsigned type,
                   std::int32_t) override {
        boxes.push_back({text, caption, type});
        if (answers.empty())
            return platform::IDOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> SaveFileDialog(const std::string&, const std::string&,
                                              const std::string& initialPath, const std::string&,
                                              std::int32_t) override {
        prompts.push_back(initialPath);
        if (savePaths.empty())
            return std::nullopt;
        auto answer = savePaths.front();
        savePaths.pop_front();
        return answer;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Box& box : boxes)
            texts.push_back(box.text);
        return texts;
    }
};

// The root's part that the application reaches: the recorder, and what it was asked.
class RecorderRoot : public IMacroHostRoot {
public:
    explicit RecorderRoot(IServerUi& ui) : recorder(ui) {}
    platform::ComPtr<platform::IDispatch> RootDispatch() override { return rootObject; }
    platform::ComPtr<platform::IDispatch> FluctorDispatch() override { return nullptr; }
    CMacro& Recorder() override { return recorder; }
    void SetDataServerParentWindow(std::int32_t window) override {
        parentWindows.push_back(window);
    }
    void CloseToolDialogs() override { ++toolDialogCloses; }

    CMacro recorder;
    platform::ComPtr<platform::IDispatch> rootObject;
    std::vector<std::int32_t> parentWindows;
    int toolDialogCloses = 0;
};

// The macro host of these tests with a hook inside each message box, where a modal box would
// let the queue run.
class ScriptedHost : public platform::macro::testing::MemoryHost {
public:
    std::int32_t msgBox(std::string_view prompt, std::int32_t buttons,
                        std::string_view title) override {
        const std::int32_t answer = MemoryHost::msgBox(prompt, buttons, title);
        if (onMsgBox)
            onMsgBox(prompt);
        return answer;
    }
    std::function<void(std::string_view)> onMsgBox;
};

// Every event number a listener of the application hears, in order.
class EventLog : public CSystemEventListener {
public:
    void OnSystemEvent(std::int32_t& eventNr, platform::Variant&) override {
        numbers.push_back(eventNr);
    }
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view, std::int32_t&,
                         platform::Variant&) override {
        numbers.push_back(eventNr);
    }
    std::vector<std::int32_t> numbers;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(queue.attachToCurrentThread());
        ASSERT_TRUE(app->InitInstance(store, &ui));
        app->SetMacroHost(&host);
        app->SetRoot(&root);
        app->Stamps() = ProjectStamps{&clock, "tester", 4711};
    }
    void TearDown() override {
        app->ExitInstance();
        app->SetRoot(nullptr);
    }

    // A file name in the test's folder, with "/" separators.
    std::string PathOf(std::string_view name) const {
        return platform::pathToStored(folder.path() / name);
    }
    // Replaces the project's document module with one of that source.
    static void SetDocumentModule(CKyr7VbaDoc& document, std::string_view source) {
        EXPECT_TRUE(document.Project().removeModule(kDocumentItemName));
        EXPECT_TRUE(document.Project().addModule(kDocumentItemName, source,
                                                 platform::macro::ModuleKind::Document));
    }
    // A new project saved under `title` in the test's folder, with Module1 of that source and,
    // when one is given, a document module of its own; it stays open.
    platform::ComPtr<CKyr7VbaDoc> OpenSavedProject(std::string_view title, std::string_view module,
                                                   std::string_view documentModule = {}) {
        std::int16_t success = 0;
        auto document = app->NewProjectDocument(success);
        EXPECT_TRUE(success);
        if (!documentModule.empty())
            SetDocumentModule(*document, documentModule);
        EXPECT_TRUE(document->Project().addModule("Module1", module));
        EXPECT_TRUE(document->OnSaveDocument(PathOf(std::string(title) + ".kvb")));
        return document;
    }
    // The path of a saved, closed project of that title whose macro Main prints `text`.
    std::string SavedProject(std::string_view title, std::string_view text = "main") {
        auto document = OpenSavedProject(title, "Sub Main()\n    Debug.Print \"" +
                                                    std::string(text) + "\"\nEnd Sub\n");
        app->CloseProject(document);
        return PathOf(std::string(title) + ".kvb");
    }

    platform::testing::TempFolder folder;
    std::shared_ptr<platform::RegistryStore> store =
        std::make_shared<platform::RegistryStore>(folder.path() / "registry");
    platform::MessageQueue queue;
    ScriptedUi ui;
    ScriptedHost host;
    RecorderRoot root{ui};
    // 2024-03-05 14:07:09 UTC
    platform::ManualClock clock{1709647629000};
    std::shared_ptr<CKyr7VbaApp> app = CKyr7VbaApp::Create(queue);
};

} // namespace kyr7vba::test_support
