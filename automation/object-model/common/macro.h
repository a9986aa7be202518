// CMacro: the macro recorder. While a recording runs, the settings and state-changing calls that
// the scan set-up objects and the root report become lines of macro source, appended to a new
// macro of a project document; running that macro repeats what was done.
//
// The recorder holds back one line (the pending line), so that a run of reports with the same
// key ends as one line with the last value: setting Recording.ZoomX three times in a row gives
// one line, settings of A, B and A again give three.
//
// Usage:
//   CMacro recorder(ui);
//   recorder.StartRecord(&document, "", "", "focus series");   // NewMacros.Macro<n>
//   recorder.RecordPropertyLong("Recording", "SamplesPerLine", 512);
//   recorder.EndRecord(0);
//
// States:
//   Idle --StartRecord (succeeded)--> Recording
//   Recording --EndRecord (macro kept) / CancelRecord (macro removed)--> Idle
//   Recording --StartRecord--> (EndRecord(0), then as from Idle)
// Invariants:
//   1. Recording exactly when a target document is set.
//   2. While idle nothing reaches a document; record operations answer false.
// Used on the thread of the automation objects only; not locked.
#pragma once

#include <automation/object-model/common/macro_record_target.h>
#include <automation/object-model/common/server_ui.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr7vba {

// The names a recorded macro uses for its objects.
inline constexpr std::string_view kMacroRootVar = "Kyr7";
inline constexpr std::string_view kMacroRecordingDocVar = "RecordingDoc";
inline constexpr std::string_view kMacroRecordingVar = "Recording";
inline constexpr std::string_view kMacroTrackVar = "Track";
inline constexpr std::string_view kMacroLaserVar = "Laser";
inline constexpr std::string_view kMacroDetectionChannelVar = "DetectionChannel";
inline constexpr std::string_view kMacroIlluminationChannelVar = "IlluminationChannel";
inline constexpr std::string_view kMacroDataChannelVar = "DataChannel";
inline constexpr std::string_view kMacroBeamSplitterVar = "BeamSplitter";
inline constexpr std::string_view kMacroTimersVar = "Timers";
inline constexpr std::string_view kMacroMarkersVar = "Markers";
inline constexpr std::string_view kMacroSuccessVar = "Success";
inline constexpr std::string_view kMacroOptionsVar = "Options";

// Shown when the macro to record exists already.
inline constexpr const char* kMacroExistsText = "Macro allready exist!\nRecording stopped.";
inline constexpr const char* kMacroRecorderCaption = "Kyr7Vba";

class CMacro {
public:
    explicit CMacro(IServerUi& ui);
    CMacro(const CMacro&) = delete;
    CMacro& operator=(const CMacro&) = delete;
    // Writes nothing.
    ~CMacro() = default;

    bool IsRecording() const { return m_recording; }
    const std::string& GetName() const { return m_name; }

    static std::string GetRootVarName() { return std::string(kMacroRootVar); }
    static std::string GetRecordingDocVarName() { return std::string(kMacroRecordingDocVar); }
    static std::string GetRecordingVarName() { return std::string(kMacroRecordingVar); }
    static std::string GetTrackVarName() { return std::string(kMacroTrackVar); }
    static std::string GetLaserVarName() { return std::string(kMacroLaserVar); }
    static std::string GetDetectionChannelVarName() {
        return std::string(kMacroDetectionChannelVar);
    }
    static std::string GetIlluminationChannelVarName() {
        return std::string(kMacroIlluminationChannelVar);
    }
    static std::string GetDataChannelVarName() { return std::string(kMacroDataChannelVar); }
    static std::string GetBeamSplitterVarName() { return std::string(kMacroBeamSplitterVar); }
    static std::string GetTimersVarName() { return std::string(kMacroTimersVar); }
    static std::string GetMarkersVarName() { return std::string(kMacroMarkersVar); }
    static std::string GetSuccessVarName() { return std::string(kMacroSuccessVar); }
    static std::string GetOptionsVarName() { return std::string(kMacroOptionsVar); }

    // ---- control (the macro host's main frame) ----
    // Begins a recording into a new macro of the document (empty names get the project's
    // defaults); a running recording is ended first without opening it for editing. False
    // without a document, when the macro exists (after a message) or cannot be begun.
    bool StartRecord(IMacroRecordTarget* document, std::string_view module, std::string_view macro,
                     std::string_view description);
    // Writes the pending line and the closing lines and finishes the macro; a non-zero
    // `editNow` opens it for editing. Nothing while idle. Always true.
    bool EndRecord(std::int32_t editNow);
    // Removes the macro being recorded, pending line included. Accepted in any state; true.
    bool CancelRecord();

    // ---- line output ----
    // One line at once (tab-indented), while recording and when not empty.
    void WriteLine(std::string_view text);
    // Makes (key, text) the pending line. The previous pending line is replaced when the key is
    // not empty and the same (letter case included), else written first.
    bool QueueLine(std::string_view key, std::string_view text);

    // ---- record operations (false and nothing while idle) ----
    // Texts marked "code" are written as they are; strings become literals.
    bool RecordProperty(std::string_view obj, std::string_view property, std::string_view code);
    bool RecordPropertyString(std::string_view obj, std::string_view property,
                              std::string_view value);
    bool RecordPropertyLong(std::string_view obj, std::string_view property, std::int32_t value);
    bool RecordPropertyDouble(std::string_view obj, std::string_view property, double value);
    bool RecordPropertyBool(std::string_view obj, std::string_view property, std::int32_t value);
    // Set var = obj.member(index, Success)
    bool RecordGetObjectByIndex(std::string_view var, std::string_view obj, std::string_view member,
                                std::int32_t index);
    // Set var = obj.member(index)
    bool RecordGetObjectByIndexOnly(std::string_view var, std::string_view obj,
                                    std::string_view member, std::int32_t index);
    // Set var = obj.member("name", Success), or obj.member() for none.
    bool RecordGetObjectByName(std::string_view var, std::string_view obj, std::string_view member,
                               const char* name);
    // Set var = obj.member("text"), or obj.member() for none.
    bool RecordGetObjectByQuotedText(std::string_view var, std::string_view obj,
                                     std::string_view member, const char* text);
    // Set var = obj.member(code), or obj.member() for none: OpenRecording("db", 3).
    bool RecordGetObjectByText(std::string_view var, std::string_view obj, std::string_view member,
                               const char* code);
    // obj.method code, or obj.method alone for none.
    bool RecordMethod(std::string_view obj, std::string_view method, const char* code);
    bool RecordMethodString(std::string_view obj, std::string_view method, const char* value);
    bool RecordMethodLong(std::string_view obj, std::string_view method, std::int32_t value);
    bool RecordMethodDouble(std::string_view obj, std::string_view method, double value);
    bool RecordMethodBool(std::string_view obj, std::string_view method, std::int32_t value);
    // Call obj.method( code ), or Call obj.method( ) for none.
    bool RecordCall(std::string_view obj, std::string_view method, const char* code);
    bool RecordCallBool(std::string_view obj, std::string_view method, std::int32_t value);

private:
    void WriteOpeningLines(std::string_view description);
    void WriteDescription(std::string_view description);
    void WriteClosingLines();
    void ClearPending();
    // Nothing from here on reaches the document.
    void GoIdle();

    IServerUi& m_ui;
    bool m_recording = false;
    std::string m_name = "CMacro";
    std::string m_pendingKey;
    std::string m_pendingText;
    // Not owned: the document ends or cancels the recording before it goes away.
    IMacroRecordTarget* m_target = nullptr;
};

} // namespace kyr7vba
