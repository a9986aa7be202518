// The macro recorder.
#include <automation/object-model/common/macro.h>

#include <automation/object-model/common/macro_text.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/base/answers.h>

#include <array>

namespace kyr7vba {

namespace {

// Turns automation actions into lines of Basic text and appends them to a macro in the target
// document. StartRecord opens the macro and writes its declarations; the Record methods then build
// one line each and pass it to QueueLine, which holds back the newest line so that a later one
// with the same key can replace it. EndRecord flushes that held line, writes the closing lines and
// finishes the macro, while CancelRecord drops it. Outside a recording the Record methods return
// false and write nothing.
struct ObjectVariable {
    std::string_view name;
    std::string_view type;
};

// Declared at the start and set to Nothing at the end of every recorded macro, in this order.
constexpr std::array<ObjectVariable, 10> kObjectVariables{{
    {kMacroRecordingDocVar, "OstraRecordingDoc"},
    {kMacroRecordingVar, "OstraRecording"},
    {kMacroTrackVar, "OstraTrack"},
    {kMacroLaserVar, "OstraLaser"},
    {kMacroDetectionChannelVar, "OstraDetectionChannel"},
    {kMacroIlluminationChannelVar, "OstraIlluminationChannel"},
    {kMacroDataChannelVar, "OstraDataChannel"},
    {kMacroBeamSplitterVar, "OstraBeamSplitter"},
    {kMacroTimersVar, "OstraTimers"},
    {kMacroMarkersVar, "OstraMarkers"},
}};

constexpr std::string_view kOpeningBanner = "'************* recorded ***************";
constexpr std::string_view kDescriptionPrefix = "'Descrption: ";
constexpr std::string_view kDescriptionMore = "'            ";
// Keeps the text of continuation lines aligned under the text of the first description line.
static_assert(kDescriptionMore.size() == kDescriptionPrefix.size());
constexpr std::string_view kDescriptionEnd = "'**************************************";
constexpr std::string_view kClosingBanner = "'************* End ********************";
// Separates the declarations and the closing lines from the recorded ones.
constexpr std::string_view kSpacerLine = " ";

// The parts are only read during the call, so temporaries may be passed; the result owns its text.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts)
        out += part;
    return out;
}

std::string MemberKey(std::string_view obj, std::string_view member) {
    return Cat({obj, ".", member});
}

// Names only the variable, not the source of the object, so a newer assignment to the same
// variable replaces a pending one even when it reads from another collection.
std::string AssignKey(std::string_view var) {
    return Cat({"Set ", var});
}

// The leading "Call " keeps this key distinct from MemberKey for the same object and method, so
// the two statement forms never replace each other.
std::string CallKey(std::string_view obj, std::string_view method) {
    return Cat({"Call ", obj, ".", method});
}

// Any non-zero value counts as true, so both 1 and -1 give TRUE.
std::string BoolText(std::int32_t value) {
    return value ? "TRUE" : "FALSE";
}

std::string LongText(std::int32_t value) {
    return std::to_string(value);
}

bool HasText(const char* text) {
    return text && *text;
}

} // namespace

CMacro::CMacro(IServerUi& ui) : m_ui(ui) {}

// Returns false, with the recorder idle, when there is no document, the macro already exists or
// the document does not begin it. A recording already running is ended first, and stays ended even
// if the new one is then refused.
bool CMacro::StartRecord(IMacroRecordTarget* document, std::string_view module,
                         std::string_view macro, std::string_view description) {
    if (!document)
        return false;
    if (m_recording)
        EndRecord(0);
    ClearPending();
    std::string moduleName(module);
    std::string macroName(macro);
    document->DefaultNames(moduleName, macroName);
    if (document->MacroExists(macroName)) {
        (void)ShowMessage(m_ui, kMacroExistsText, kMacroRecorderCaption, platform::MB_OK, 0);
        return false;
    }
    try {
        if (!document->BeginMacro(moduleName, macroName))
            return false;
    } catch (...) {
        // The project could not take the macro; the recorder stays idle.
        return false;
    }
    // Target and flag must both be set before the opening lines, because WriteLine discards text
    // while either is missing.
    m_target = document;
    m_recording = true;
    WriteOpeningLines(description);
    return true;
}

// Succeeds without doing anything when no recording runs. A non-zero editNow is handed to the
// target as true.
bool CMacro::EndRecord(std::int32_t editNow) {
    if (!m_recording)
        return true;
    // The held line is still unwritten and belongs before the closing lines, which set the object
    // variables to Nothing.
    WriteLine(m_pendingText);
    WriteClosingLines();
    // Needs m_target, so it comes before GoIdle clears it.
    m_target->FinishMacro(editNow != 0);
    GoIdle();
    return true;
}

bool CMacro::CancelRecord() {
    if (m_target)
        m_target->AbandonMacro();
    GoIdle();
    return true;
}

// Empty text is skipped, which lets callers flush when nothing is pending. A blank-looking line
// therefore needs at least a space, as in kSpacerLine.
void CMacro::WriteLine(std::string_view text) {
    if (!m_recording || text.empty() || !m_target)
        return;
    m_target->AppendLine(Cat({"\t", text}));
}

// Holds one line back and writes the previous one only when the key changes. Setting X.P to 1, 2
// and 3 and then X.Q to 5 writes "X.P = 3" once X.Q arrives, and X.Q waits in turn. An empty key
// never merges, so the line before it is always written.
bool CMacro::QueueLine(std::string_view key, std::string_view text) {
    if (key.empty() || key != m_pendingKey)
        WriteLine(m_pendingText);
    m_pendingKey = key;
    m_pendingText = text;
    return true;
}

// Writes straight to the target instead of queueing, so these lines precede whatever is recorded
// later. An empty description leaves out both its comment lines and the banner that ends them.
void CMacro::WriteOpeningLines(std::string_view description) {
    WriteLine(kOpeningBanner);
    if (!description.empty()) {
        WriteDescription(description);
        WriteLine(kDescriptionEnd);
    }
    for (const ObjectVariable& variable : kObjectVariables)
        WriteLine(Cat({"Dim ", variable.name, " as ", variable.type}));
    // Declared apart from the table because it is an Integer and must not be set to Nothing at the
    // end.
    WriteLine(Cat({"Dim ", kMacroSuccessVar, " as Integer"}));
    WriteLine(Cat({"Set ", kMacroRecordingVar, " = ", kMacroRootVar, ".OstraRecording"}));
    WriteLine(kSpacerLine);
}

void CMacro::WriteDescription(std::string_view description) {
    // A line break would end the comment and let the rest run as code: each line of the
    // description gets a comment line of its own.
    std::string_view prefix = kDescriptionPrefix;
    for (;;) {
        const auto end = description.find_first_of("\r\n");
        // Without a further break, end is npos and substr takes the whole rest.
        WriteLine(Cat({prefix, description.substr(0, end)}));
        if (end == std::string_view::npos)
            return;
        // Treats CR LF as one break: "a\r\nb" gives two comment lines, while "a\n\nb" gives three,
        // the middle one holding only the prefix.
        const bool crlf = description.compare(end, 2, "\r\n") == 0;
        description.remove_prefix(end + (crlf ? 2 : 1));
        prefix = kDescriptionMore;
    }
}

void CMacro::WriteClosingLines() {
    WriteLine(kSpacerLine);
    for (const ObjectVariable& variable : kObjectVariables)
        WriteLine(Cat({"Set ", variable.name, " = Nothing"}));
    WriteLine(kClosingBanner);
}

void CMacro::ClearPending() {
    m_pendingKey.clear();
    m_pendingText.clear();
}

// Also forgets the held line, so it cannot leak into the next recording.
void CMacro::GoIdle() {
    m_target = nullptr;
    m_recording = false;
    ClearPending();
}

// The key is the left side of the assignment, so repeated writes to one property collapse into the
// last value. The code goes in unchanged and must already be valid Basic; the typed variants below
// convert their value first.
bool CMacro::RecordProperty(std::string_view obj, std::string_view property,
                            std::string_view code) {
    if (!m_recording)
        return false;
    const std::string key = MemberKey(obj, property);
    return QueueLine(key, Cat({key, " = ", code}));
}

bool CMacro::RecordPropertyString(std::string_view obj, std::string_view property,
                                  std::string_view value) {
    return RecordProperty(obj, property, MacroStringLiteral(value));
}

bool CMacro::RecordPropertyLong(std::string_view obj, std::string_view property,
                                std::int32_t value) {
    return RecordProperty(obj, property, LongText(value));
}

bool CMacro::RecordPropertyDouble(std::string_view obj, std::string_view property, double value) {
    return RecordProperty(obj, property, MacroNumberText(value));
}

bool CMacro::RecordPropertyBool(std::string_view obj, std::string_view property,
                                std::int32_t value) {
    return RecordProperty(obj, property, BoolText(value));
}

// With variable T, object R, member M and index 2 the line reads "Set T = R.M(2, s)", where s
// stands for the success variable declared in the opening lines.
bool CMacro::RecordGetObjectByIndex(std::string_view var, std::string_view obj,
                                    std::string_view member, std::int32_t index) {
    if (!m_recording)
        return false;
    const std::string key = AssignKey(var);
    return QueueLine(key, Cat({key, " = ", MemberKey(obj, member), "(", LongText(index), ", ",
                               kMacroSuccessVar, ")"}));
}

// Leaves out the success argument but shares the key of the other getters, so either form can
// replace the other while it is pending.
bool CMacro::RecordGetObjectByIndexOnly(std::string_view var, std::string_view obj,
                                        std::string_view member, std::int32_t index) {
    if (!m_recording)
        return false;
    const std::string key = AssignKey(var);
    return QueueLine(key, Cat({key, " = ", MemberKey(obj, member), "(", LongText(index), ")"}));
}

// A null name gives empty parentheses, without the success variable; an empty name is still passed
// as a literal.
bool CMacro::RecordGetObjectByName(std::string_view var, std::string_view obj,
                                   std::string_view member, const char* name) {
    if (!name)
        return RecordGetObjectByText(var, obj, member, nullptr);
    const std::string arguments = Cat({MacroStringLiteral(name), ", ", kMacroSuccessVar});
    return RecordGetObjectByText(var, obj, member, arguments.c_str());
}

bool CMacro::RecordGetObjectByQuotedText(std::string_view var, std::string_view obj,
                                         std::string_view member, const char* text) {
    if (!text)
        return RecordGetObjectByText(var, obj, member, nullptr);
    // The temporary literal lives until the call returns, by which time its text has been copied
    // into the line.
    return RecordGetObjectByText(var, obj, member, MacroStringLiteral(text).c_str());
}

// The common end of the text-based getters. Null and empty code both give "()".
bool CMacro::RecordGetObjectByText(std::string_view var, std::string_view obj,
                                   std::string_view member, const char* code) {
    if (!m_recording)
        return false;
    const std::string key = AssignKey(var);
    return QueueLine(key, Cat({key, " = ", MemberKey(obj, member), "(", code ? code : "", ")"}));
}

// Writes the statement form without parentheses, "X.M 5", or just "X.M" when there is no code. The
// key leaves out the arguments.
bool CMacro::RecordMethod(std::string_view obj, std::string_view method, const char* code) {
    if (!m_recording)
        return false;
    const std::string key = MemberKey(obj, method);
    return QueueLine(key, HasText(code) ? Cat({key, " ", code}) : key);
}

// Null means no argument at all, whereas an empty string is still turned into a literal and
// passed.
bool CMacro::RecordMethodString(std::string_view obj, std::string_view method, const char* value) {
    if (!value)
        return RecordMethod(obj, method, nullptr);
    return RecordMethod(obj, method, MacroStringLiteral(value).c_str());
}

bool CMacro::RecordMethodLong(std::string_view obj, std::string_view method, std::int32_t value) {
    return RecordMethod(obj, method, LongText(value).c_str());
}

bool CMacro::RecordMethodDouble(std::string_view obj, std::string_view method, double value) {
    return RecordMethod(obj, method, MacroNumberText(value).c_str());
}

bool CMacro::RecordMethodBool(std::string_view obj, std::string_view method, std::int32_t value) {
    return RecordMethod(obj, method, BoolText(value).c_str());
}

// Basic requires parentheses around the arguments of a Call statement, so code "5" gives "Call
// X.M( 5 )" and null or empty code gives "Call X.M( )".
bool CMacro::RecordCall(std::string_view obj, std::string_view method, const char* code) {
    if (!m_recording)
        return false;
    const std::string key = CallKey(obj, method);
    return QueueLine(key, HasText(code) ? Cat({key, "( ", code, " )"}) : Cat({key, "( )"}));
}

bool CMacro::RecordCallBool(std::string_view obj, std::string_view method, std::int32_t value) {
    return RecordCall(obj, method, BoolText(value).c_str());
}

} // namespace kyr7vba
