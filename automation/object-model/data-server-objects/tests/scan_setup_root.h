// A root for the tests of the scan set-up objects: a macro recorder writing into a document that
// keeps its lines, an event object whose announcements are collected, the fast-track switch as a
// knob and, when a test gives one, a hardware program's device tree.
#pragma once

#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/events/event_inferface.h>
#include <automation/object-model/events/system_event_target.h>

#include <platform/automation/variant.h>
#include <platform/base/answers.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

// Answers each dialog at once from its public fields, so no test waits for a person, and keeps
// what was asked for later checks.
class SilentUi : public IServerUi {
public:
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned) override {}
    // Only the text is kept, not the title or the buttons. As the default answer is cancel, a test
    // that wants a question accepted must set `answer` first.
    int MessageBox(const std::string& text, const std::string&, unsigned, std::int32_t) override {
        boxes.push_back(text);
        return answer;
    }
    int RatioDialog(const platform::ComPtr<platform::IDispatch>&,
                    const platform::ComPtr<platform::IDispatch>& channel) override {
        // Holds a reference, so the channel the dialog was opened for stays alive for the test to
        // compare.
        ratioDialogs.push_back(channel);
        return ratioAnswer;
    }
    std::vector<std::string> boxes;
    // What every message box answers.
    int answer = platform::IDCANCEL;
    std::vector<platform::ComPtr<platform::IDispatch>> ratioDialogs;
    // Unlike message boxes, the ratio dialog is confirmed by default.
    int ratioAnswer = platform::IDOK;
};

// Keeps every line the recorder appends.
class LineKeeper : public IMacroRecordTarget {
public:
    // Fills in only the names left empty: an empty module with macro "Scan" gives "NewMacros" and
    // "Scan".
    void DefaultNames(std::string& module, std::string& macro) const override {
        module = module.empty() ? "NewMacros" : module;
        macro = macro.empty() ? "Macro1" : macro;
    }
    // With no macro ever present and BeginMacro accepting any name, a recording cannot be held up
    // by a name clash.
    bool MacroExists(std::string_view) const override { return false; }
    bool BeginMacro(std::string_view, std::string_view) override { return true; }
    void AppendLine(std::string_view line) override { lines.emplace_back(line); }
    void FinishMacro(bool) override {}
    void AbandonMacro() override {}
    std::vector<std::string> lines;
};

// Collects the announced property changes.
class AnnouncementCollector : public ISystemEventTarget {
public:
    bool EventsEnabled() const override { return true; }
    bool PostSystemEvent(std::unique_ptr<SystemEventRecord> record) override {
        // The record is destroyed when this method returns, so a copy is stored.
        records.push_back(*record);
        return true;
    }
    std::vector<SystemEventRecord> records;
};

// The public fields are read afresh at each call, so a test can change them between two calls on
// objects already attached to this root.
class TestRoot : public IKyrRoot {
public:
    // The event object and the root share one collector, so what is posted through GetEvents() can
    // be read from Announced(). m_collector is declared before m_events because members are
    // initialised in declaration order and m_events takes it.
    TestRoot()
        : m_collector(std::make_shared<AnnouncementCollector>()),
          m_events(platform::makeCom<CEventInferface>(m_collector)) {}

    CMacro* GetMacro() override { return &m_macro; }
    CEventInferface* GetEvents() override { return m_events.get(); }
    IServerUi& GetUi() override { return m_ui; }
    std::int32_t GetFastTrackSwitch() const override { return fastTrackSwitch; }
    std::int32_t GetTrackDataForAll() const override { return trackDataForAll; }
    bool IsScanOrBleachRunning() const override { return scanning; }
    bool IsVeltan() const override { return veltan; }
    // The messages shown so far.
    std::vector<std::string>& Shown() { return m_ui.boxes; }
    SilentUi& Ui() { return m_ui; }
    const CDispatchDriver<HardwareFace>* GetHardware() const override { return hardware; }
    platform::ComPtr<platform::IDispatch> GetRecording() const override { return recording; }

    // Records until EndRecorded(), which gives the lines reported in between.
    void StartRecording() {
        // Dropping the earlier lines lets one root record several times, each result holding only
        // its own lines.
        m_document.lines.clear();
        m_macro.StartRecord(&m_document, "", "", "");
    }
    std::vector<std::string> EndRecorded() {
        m_macro.EndRecord(0);
        return m_document.lines;
    }
    // Ends the recording, so it serves for one question per StartRecording(); to check several
    // lines, take them from EndRecorded() once. The tab is the indent recorded lines carry and
    // must not be part of `line`.
    bool Recorded(const std::string& line) {
        const auto lines = EndRecorded();
        return std::find(lines.begin(), lines.end(), "\t" + line) != lines.end();
    }

    // Returned by reference so that a test can clear the list before the step it measures.
    std::vector<SystemEventRecord>& Announced() { return m_collector->records; }

    std::int32_t fastTrackSwitch = 0;
    std::int32_t trackDataForAll = 0;
    bool scanning = false;
    bool veltan = false;
    // Not owned: the test keeps the driver alive as long as the root is used. Null means that
    // there is no hardware program.
    const CDispatchDriver<HardwareFace>* hardware = nullptr;
    platform::ComPtr<platform::IDispatch> recording;

private:
    SilentUi m_ui;
    // Takes m_ui by constructor argument, so it has to stay declared after it.
    CMacro m_macro{m_ui};
    LineKeeper m_document;
    std::shared_ptr<AnnouncementCollector> m_collector;
    platform::ComPtr<CEventInferface> m_events;
};

} // namespace kyr7vba::test_support
