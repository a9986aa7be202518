// The query filter and its closed macro host.
#include <support-library/object-store/obj_query_filter.h>

#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/interface/persistent_object.h>
#include <support-library/object-store/obj_role.h>

#include <platform/base/strings.h>
#include <platform/macro/compile_error.h>
#include <platform/macro/lexer.h>
#include <platform/macro/macro_host.h>
#include <platform/macro/macro_project.h>
#include <platform/macro/run_error.h>

namespace calivox {

namespace {

// Compiles a filter expression once into a macro function and runs that function for each
// candidate it is asked about. Evaluate puts the candidate, its position, the role and a deadline
// into members, and the running expression reads them back through Field, Count, Index and
// Classname, which it reaches by way of the host. The host reports the deadline to the running
// macro, and checkTime tests it again after a field is read and after the run.
constexpr const char* kModule = "Filter";
constexpr const char* kFunction = "CalivoxFilterValue";
constexpr const char* kObjectName = "Object";

[[noreturn]] void raiseSyntaxError(std::string detail) {
    raiseError(platform::Error{platform::macro::kCompileErrorCode,
                               "Syntax error in the query filter: " + std::move(detail)});
}

// An expression alone: no line break, no statement separator, and no parenthesis closed that
// it did not open, so that it cannot end the expression it is placed in.
void checkExpressionAlone(std::string_view expression) {
    // Tested on the raw text, because a line break would end the assignment that Evaluate builds
    // around the expression.
    if (expression.find_first_of("\r\n") != std::string_view::npos)
        raiseSyntaxError("a line break in \"" + std::string(expression) + "\"");
    // Working on tokens and not on characters keeps a colon or parenthesis inside a string literal
    // from being counted.
    auto tokens = platform::macro::tokenize(expression, kModule);
    if (!tokens)
        raiseSyntaxError(tokens.error().message);
    int depth = 0;
    for (const platform::macro::Token& token : *tokens) {
        if (token.kind == platform::macro::TokenKind::Colon)
            raiseSyntaxError("\":\" in \"" + std::string(expression) + "\"");
        if (token.kind == platform::macro::TokenKind::Operator && token.text == "(")
            ++depth;
        // The depth may not drop below zero at any point, so "1) + (2" is refused at its first ")"
        // although its parentheses balance in number. The decrement runs only for a ")" token.
        if (token.kind == platform::macro::TokenKind::Operator && token.text == ")" && --depth < 0)
            raiseSyntaxError("a \")\" without its \"(\" in \"" + std::string(expression) + "\"");
    }
}

} // namespace

// The closed host the expressions run on.
class cObjQueryFilter::Host final : public platform::macro::MacroHost {
public:
    explicit Host(cObjQueryFilter& filter) : m_filter(filter) {}

    void debugPrint(std::string_view) override {}
    std::int32_t msgBox(std::string_view, std::int32_t buttons, std::string_view) override {
        // Only the low four bits are looked at, so 16 answers 1 and 17 answers 2.
        return (buttons & 0xF) == 0 ? 1 : 2; // OK, or Cancel: no box is shown
    }
    std::string inputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    bool stopRequested() override {
        // The deadline is read from the filter at each call, so one host serves evaluation after
        // evaluation with a new limit each time.
        return m_filter.m_clock.tickMilliseconds() > m_filter.m_deadline;
    }
    platform::ClassRegistry& classes() override { return m_noClasses; }
    platform::Expected<platform::ComPtr<platform::IDispatch>>
    createObject(std::string_view name) override {
        return m_noClasses.createObject(name);
    }
    platform::ComPtr<platform::IDispatch> globalObject(std::string_view name) override {
        return platform::equalsNoCase(name, kObjectName) ? self() : nullptr;
    }
    platform::ComPtr<platform::IDispatch> applicationObject() override { return self(); }
    std::size_t memoryBudget() const override { return kMemoryBudget; }
    const platform::Clock& clock() const override { return m_filter.m_clock; }

private:
    // The filter is held only while a call runs, so that the host does not keep it alive.
    platform::ComPtr<platform::IDispatch> self() {
        return platform::ComPtr<platform::IDispatch>(&m_filter);
    }

    cObjQueryFilter& m_filter;
    platform::ClassRegistry m_noClasses;
};

// A compiled expression is tied to the host it was made with and must not outlive it.
struct cObjQueryFilter::Compiled {
    explicit Compiled(platform::macro::MacroHost& host) : project(host, "QueryFilter") {}
    platform::macro::MacroProject project;
};

cObjQueryFilter::cObjQueryFilter(platform::Clock& clock) : m_clock(clock) {}

cObjQueryFilter::~cObjQueryFilter() {
    Discard();
}

void cObjQueryFilter::Prepare() {
    // The projects were built on the old host, so they go before it is replaced; Discard keeps the
    // same order.
    m_compiled.clear();
    m_host = std::make_unique<Host>(*this);
}

void cObjQueryFilter::Discard() {
    m_compiled.clear();
    m_host.reset();
}

void cObjQueryFilter::checkTime() const {
    if (m_clock.tickMilliseconds() > m_deadline)
        raiseError(platform::macro::runError(platform::macro::kErrUserInterrupt,
                                             "The query filter ran past its time limit of " +
                                                 std::to_string(m_timeLimitMs) + " ms"));
}

bool cObjQueryFilter::Evaluate(std::string_view expression,
                               const platform::ComPtr<platform::IDispatch>& candidate,
                               std::int32_t position, const platform::ComPtr<cObjRole>& role) {
    // Returns before any state is set, so an empty expression needs no host.
    if (expression.empty())
        return true;
    // Makes the call to Prepare optional, and lets the filter be used again after Discard.
    if (!m_host)
        Prepare();
    m_candidate = candidate;
    m_position = position;
    m_role = role;
    // Each call gets a fresh deadline, so the limit bounds one candidate and not the whole query.
    // It is set before compiling, so the time spent on that counts too.
    m_deadline = m_clock.tickMilliseconds() + m_timeLimitMs;
    // The exact text is the key: expressions that differ by one blank are compiled separately.
    auto found = m_compiled.find(expression);
    if (found == m_compiled.end()) {
        checkExpressionAlone(expression);
        auto compiled = std::make_unique<Compiled>(*m_host);
        // For "Index > 2" the body becomes "CalivoxFilterValue = (Index > 2)", which returns the
        // value as the function's result.
        const std::string source = "Function " + std::string(kFunction) + "()\n" + kFunction +
                                   " = (" + std::string(expression) + ")\nEnd Function\n";
        if (auto added = compiled->project.addModule(kModule, source); !added)
            raiseSyntaxError(added.message());
        if (auto built = compiled->project.compile(); !built)
            raiseSyntaxError(built.message());
        // Stored only once compiled, so a faulty expression is tried anew and raises again for the
        // next candidate.
        found = m_compiled.emplace(std::string(expression), std::move(compiled)).first;
    }
    auto value = found->second->project.run(kFunction);
    if (!value)
        raiseError(value.error());
    // Catches a run that came back late without having been stopped by the host.
    checkTime();
    return toBoolean(*value);
}

platform::Variant cObjQueryFilter::Field(std::string_view name) {
    // The cast also gives null for a missing candidate; either way the expression sees an empty
    // value and no error.
    auto* query = dynamic_cast<iObjQuery*>(m_candidate.get());
    if (query == nullptr)
        return {};
    platform::Variant value = query->Fieldvalue(std::string(name));
    // Reading the field runs the candidate's code and not the macro's, so the time is checked as
    // soon as it returns.
    checkTime();
    return value;
}

std::int32_t cObjQueryFilter::Count() const {
    return m_role ? m_role->Count() : 0;
}

std::string cObjQueryFilter::Classname() const {
    // Without a candidate or type information the name is empty.
    const platform::DispatchMap* type = m_candidate ? m_candidate->GetTypeInfo() : nullptr;
    return type != nullptr ? type->interfaceName() : std::string();
}

const platform::DispatchMap& cObjQueryFilter::dispatchMap() {
    using F = cObjQueryFilter;
    using platform::bind;
    using platform::bindProperty;
    // The null in place of a setter makes Count, Index and Classname read-only for the expression.
    static const platform::DispatchMap map(
        IObjQueryFilter::kName, IObjQueryFilter::kRows,
        {bind<IObjQueryFilter::Field>([](F& f, std::string_view name) { return f.Field(name); }),
         bindProperty<IObjQueryFilter::Count>([](F& f) { return f.Count(); }, nullptr),
         bindProperty<IObjQueryFilter::Index>([](F& f) { return f.Index(); }, nullptr),
         bindProperty<IObjQueryFilter::Classname>([](F& f) { return f.Classname(); }, nullptr)});
    return map;
}

} // namespace calivox
