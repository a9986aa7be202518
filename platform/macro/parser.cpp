// The parser of macro modules.
#include <platform/macro/parser.h>

#include <platform/base/strings.h>
#include <platform/macro/lexer.h>

#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace platform::macro {
namespace {

// A compile error on its way out of the recursive descent.
struct ParseFailure {
    // Thrown by Parser::failAt and turned back into a plain Error in parseModule, so it does not
    // leave the parser.
    Error error;
};

// Reads one token list from front to back, choosing each branch by looking at the next few tokens
// and never stepping back. An object serves for one parse. `module` is kept as a view and has to
// outlive the parser.
class Parser {
public:
    Parser(std::vector<Token> tokens, std::string_view module)
        : m_tokens(std::move(tokens)), m_module(module) {}

    Module parse() {
        Module module;
        module.name = std::string(m_module);
        skipSeparators();
        // Each pass of moduleItem either consumes tokens or throws, which is what ends this loop.
        while (!at(TokenKind::End)) {
            moduleItem(module);
            skipSeparators();
        }
        return module;
    }

private:
    // ---- token access ----
    const Token& tok(std::size_t ahead = 0) const {
        // Looking past the end gives the last token again. The list must therefore not be empty
        // and must close with an End token, or the loops that wait for End would not stop.
        const std::size_t i = m_at + ahead;
        return m_tokens[i < m_tokens.size() ? i : m_tokens.size() - 1];
    }
    bool at(TokenKind kind) const { return tok().kind == kind; }
    // Keywords match without regard to case, but an identifier with a type suffix is not taken for
    // one.
    bool isWord(const Token& t, std::string_view word) const {
        return t.kind == TokenKind::Identifier && t.suffix == 0 && equalsNoCase(t.text, word);
    }
    bool atWord(std::string_view word, std::size_t ahead = 0) const {
        return isWord(tok(ahead), word);
    }
    bool atOp(std::string_view op, std::size_t ahead = 0) const {
        return tok(ahead).kind == TokenKind::Operator && tok(ahead).text == op;
    }
    // Moves on only when the word is there, so callers can try one alternative after another
    // without undoing anything.
    bool acceptWord(std::string_view word) {
        if (!atWord(word)) {
            return false;
        }
        ++m_at;
        return true;
    }
    bool acceptOp(std::string_view op) {
        if (!atOp(op)) {
            return false;
        }
        ++m_at;
        return true;
    }
    // Else counts as an end so that in `If a Then b Else c` the statement b stops in front of it.
    // Nothing is consumed here.
    bool atStatementEnd() const {
        return at(TokenKind::Newline) || at(TokenKind::Colon) || at(TokenKind::End) ||
               atWord("Else");
    }
    // Reports at the token now being looked at, so call it before moving on, or use failAt with a
    // saved position.
    [[noreturn]] void fail(std::string message) const { failAt(tok().pos, std::move(message)); }
    [[noreturn]] void failAt(SourcePos pos, std::string message) const {
        throw ParseFailure{compileError(m_module, pos, message)};
    }
    void expectWord(std::string_view word) {
        if (!acceptWord(word)) {
            fail("Expected: " + std::string(word));
        }
    }
    void expectOp(std::string_view op) {
        if (!acceptOp(op)) {
            fail("Expected: " + std::string(op));
        }
    }
    // Hands back the name alone. Callers that need the type suffix or the position must read them
    // from the token before this call consumes it.
    std::string expectName() {
        if (!at(TokenKind::Identifier) || isReserved(tok())) {
            fail("Expected: identifier");
        }
        return m_tokens[m_at++].text;
    }
    // Only checks. The separator stays for skipSeparators or lineStatements, and single-line If
    // relies on still seeing the newline.
    void expectStatementEnd() {
        if (!atStatementEnd()) {
            fail("Expected: end of statement");
        }
    }
    void skipSeparators() {
        while (at(TokenKind::Newline) || at(TokenKind::Colon)) {
            ++m_at;
        }
    }
    // Tells which words cannot serve as names. Words left out, such as Error, Debug or Stop, act
    // as keywords only where the grammar asks for them. Unlike isWord, this ignores a type suffix.
    bool isReserved(const Token& t) const {
        static constexpr std::string_view kReserved[] = {
            "And",      "As",     "ByRef", "ByVal",  "Call",    "Case", "Const",    "Dim",
            "Do",       "Each",   "Else",  "ElseIf", "End",     "Eqv",  "Exit",     "For",
            "Function", "GoTo",   "If",    "Imp",    "In",      "Is",   "Like",     "Loop",
            "Mod",      "New",    "Next",  "Not",    "Nothing", "On",   "Optional", "Or",
            "Private",  "Public", "ReDim", "Resume", "Select",  "Set",  "Step",     "Sub",
            "Then",     "To",     "Until", "Wend",   "While",   "With", "Xor"};
        if (t.kind != TokenKind::Identifier) {
            return false;
        }
        for (std::string_view word : kReserved) {
            if (equalsNoCase(t.text, word)) {
                return true;
            }
        }
        return false;
    }

    // Counts the nesting of recursive calls for as long as it lives and so bounds the parser's use
    // of the stack. Every function that can recurse without passing through another guarded one
    // needs its own.
    struct Depth {
        explicit Depth(Parser& p) : parser(p) {
            // If this throws, the destructor does not run and the count stays one too high; that
            // has no effect, as the failure ends the parse.
            if (++parser.m_depth > kMaxNesting) {
                parser.fail("Too many nested blocks or expressions");
            }
        }
        ~Depth() { --parser.m_depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        Parser& parser;
    };

    // ---- module level ----
    void moduleItem(Module& module) {
        if (acceptWord("Option")) {
            if (acceptWord("Explicit")) {
                module.optionExplicit = true;
            } else if (acceptWord("Compare") && (atWord("Binary") || atWord("Text"))) {
                // Read before the token is skipped, because it decides between Text and Binary.
                module.optionCompareText = atWord("Text");
                ++m_at;
            } else {
                fail("Expected: Explicit or Compare");
            }
            expectStatementEnd();
            return;
        }
        bool isPrivate = false;
        bool isPublic = false;
        // Global is taken as another spelling of Public. Without any of these words a procedure is
        // not private, while a variable or constant is not public.
        if (atWord("Private") || atWord("Public") || atWord("Global")) {
            isPrivate = atWord("Private");
            isPublic = !isPrivate;
            ++m_at;
        }
        if (atWord("Sub") || atWord("Function")) {
            module.procedures.push_back(procedure(isPrivate));
            return;
        }
        // Taken after the visibility word, so the position is that of Const, Dim or the first
        // name.
        const SourcePos pos = tok().pos;
        if (acceptWord("Const")) {
            Stmt s = constStatement(pos);
            module.declarations.push_back(std::move(s));
            // Runs parallel to `declarations`: entry i tells whether declaration i is public, so
            // both lists must grow together, here and for variables below.
            module.declarationIsPublic.push_back(isPublic);
            return;
        }
        // A visibility word takes the place of Dim. `Public Dim x` fails, since Dim is then read
        // as a name and is reserved.
        if (isPrivate || isPublic || acceptWord("Dim")) {
            Stmt s;
            s.kind = StmtKind::Dim;
            s.pos = pos;
            s.decls = declarationList(false, true);
            expectStatementEnd();
            module.declarations.push_back(std::move(s));
            module.declarationIsPublic.push_back(isPublic);
            return;
        }
        fail("Only comments may appear after End Sub, End Function or before the first procedure "
             "besides declarations");
    }

    Procedure procedure(bool isPrivate) {
        Procedure proc;
        proc.pos = tok().pos;
        proc.isFunction = atWord("Function");
        proc.isPrivate = isPrivate;
        // Skips Sub or Function, which the caller has seen but not consumed.
        ++m_at;
        proc.name = expectName();
        if (acceptOp("(")) {
            if (!acceptOp(")")) {
                do {
                    proc.params.push_back(parameter());
                } while (acceptOp(","));
                expectOp(")");
            }
        }
        // Only a function may have a return type; after a Sub the As is left over and fails as a
        // missing end of statement.
        if (proc.isFunction && acceptWord("As")) {
            proc.returnType = typeName();
        }
        expectStatementEnd();
        const std::string_view endWord = proc.isFunction ? "Function" : "Sub";
        proc.body = block([&] { return atWord("End") && atWord(endWord, 1); });
        // block also stops at the end of the other kind of procedure or of the source. A Function
        // closed by End Sub therefore fails here with "Expected: End Function".
        if (!(atWord("End") && atWord(endWord, 1))) {
            fail("Expected: End " + std::string(endWord));
        }
        proc.endLine = tok().pos.line;
        m_at += 2;
        expectStatementEnd();
        return proc;
    }

    Param parameter() {
        Param p;
        p.optional = acceptWord("Optional");
        // Without ByVal the parameter stays ByRef, whether or not that word is written.
        if (acceptWord("ByVal")) {
            p.byVal = true;
        } else {
            (void)acceptWord("ByRef");
        }
        p.pos = tok().pos;
        p.name = expectName();
        if (acceptOp("(")) {
            expectOp(")");
            p.isArray = true;
        }
        if (acceptWord("As")) {
            p.type = typeName();
        }
        if (acceptOp("=")) {
            // The default value is turned down before it is parsed unless the parameter is
            // Optional.
            if (!p.optional) {
                fail("Expected: ) (a default value needs Optional)");
            }
            p.defaultValue = expression();
        }
        return p;
    }

    TypeRef typeName() {
        TypeRef t;
        t.pos = tok().pos;
        (void)acceptWord("New");
        t.name = expectName();
        // A qualified class name: Library.Class.
        while (acceptOp(".")) {
            t.name += "." + expectName();
        }
        return t;
    }

    // ---- blocks ----
    template <class Stop>
    Block block(Stop stop) {
        // Statements nest through here and through statement(), so both count towards the limit.
        Depth depth(*this);
        Block body;
        for (;;) {
            skipSeparators();
            // The end of the procedure closes whatever is open; the caller names what is missing.
            if (at(TokenKind::End) || stop() || atProcedureEnd()) {
                // Returns in front of the closing word and leaves it unread, so each caller must
                // check which word ended the block and consume it.
                return body;
            }
            body.push_back(statement());
        }
    }

    // A label ("Name:" or a line number) at the start of a line.
    bool atLabel() const {
        // Labels exist only at the start of a line: in `a: b: c` the first word is a label, while
        // b is a call. A number in that place is a label even without a colon.
        const bool lineStart = m_at == 0 || m_tokens[m_at - 1].kind == TokenKind::Newline;
        if (!lineStart) {
            return false;
        }
        if (tok().kind == TokenKind::Number) {
            return true;
        }
        return tok().kind == TokenKind::Identifier && tok().suffix == 0 && !isReserved(tok()) &&
               tok(1).kind == TokenKind::Colon;
    }

    StmtPtr statement() {
        Depth depth(*this);
        auto s = std::make_unique<Stmt>();
        s->pos = tok().pos;
        if (atLabel()) {
            s->kind = StmtKind::Label;
            s->label = labelText();
            if (at(TokenKind::Colon)) {
                ++m_at;
            }
            // Returns without asking for the end of the statement, so that `10 x = 1` gives a
            // label followed by an assignment.
            return s;
        }
        simpleOrBlockStatement(*s);
        return s;
    }

    std::string labelText() {
        const Token& t = m_tokens[m_at++];
        if (t.kind == TokenKind::Number) {
            // Goes through the number's value, so different spellings of one number name the same
            // label.
            const auto n = t.value.toI4();
            return n ? std::to_string(*n) : std::string("?");
        }
        // Lowered both where a label is set and where it is referred to, which makes `GoTo Done`
        // find `done:`.
        return toLowerAscii(t.text);
    }
    std::string labelReference() {
        if (at(TokenKind::Number) || (at(TokenKind::Identifier) && !isReserved(tok()))) {
            return labelText();
        }
        fail("Expected: label");
    }

    // Picks the statement by its leading words and treats what no keyword claims as an assignment
    // or call. Branches that leave by `return` have checked their own end; the others share the
    // check at the bottom.
    void simpleOrBlockStatement(Stmt& s) {
        if (acceptWord("Dim") || acceptWord("Static")) {
            s.kind = StmtKind::Dim;
            s.decls = declarationList(false);
        } else if (acceptWord("ReDim")) {
            s.kind = StmtKind::ReDim;
            s.preserve = acceptWord("Preserve");
            s.decls = declarationList(true);
        } else if (acceptWord("Const")) {
            // This replaces the whole statement, so the position already stored has to be passed
            // in to survive.
            s = constStatement(s.pos);
            return;
        } else if (acceptWord("Set")) {
            s.kind = StmtKind::Set;
            // The target is read with postfixExpression because expression would take the "=" that
            // follows as a comparison.
            s.target = postfixExpression();
            expectOp("=");
            s.value = expression();
        } else if (acceptWord("Let")) {
            s.kind = StmtKind::Assign;
            s.target = postfixExpression();
            expectOp("=");
            s.value = expression();
        } else if (acceptWord("Call")) {
            s.kind = StmtKind::Call;
            // The arguments stay inside the Call node of `target`; `args` of the statement is not
            // filled in this form.
            s.target = postfixExpression();
        } else if (atWord("If")) {
            // ifStatement skips the If itself and, depending on the form, demands a stricter end
            // than the shared check.
            ifStatement(s);
            return;
        } else if (acceptWord("Select")) {
            selectStatement(s);
        } else if (atWord("For")) {
            forStatement(s);
        } else if (acceptWord("Do")) {
            doStatement(s);
        } else if (acceptWord("While")) {
            s.kind = StmtKind::While;
            s.condition = expression();
            expectStatementEnd();
            s.body = block([&] { return atWord("Wend"); });
            expectWord("Wend");
        } else if (acceptWord("With")) {
            s.kind = StmtKind::With;
            s.value = expression();
            expectStatementEnd();
            s.body = block([&] { return atWord("End") && atWord("With", 1); });
            // If the block stopped at the end of the procedure instead, End is consumed and the
            // failure names With.
            expectWord("End");
            expectWord("With");
        } else if (acceptWord("Exit")) {
            s.kind = StmtKind::Exit;
            if (acceptWord("Sub")) {
                s.exitKind = ExitKind::Sub;
            } else if (acceptWord("Function")) {
                s.exitKind = ExitKind::Function;
            } else if (acceptWord("For")) {
                s.exitKind = ExitKind::For;
            } else if (acceptWord("Do")) {
                s.exitKind = ExitKind::Do;
            } else {
                fail("Expected: Do or For or Sub or Function");
            }
        } else if (acceptWord("GoTo")) {
            s.kind = StmtKind::GoTo;
            s.label = labelReference();
        } else if (acceptWord("On")) {
            onErrorStatement(s);
        } else if (acceptWord("Resume")) {
            s.kind = StmtKind::Resume;
            if (acceptWord("Next")) {
                s.resumeKind = ResumeKind::Next;
            } else if (at(TokenKind::Number) && tok().value == Variant(std::int16_t{0})) {
                ++m_at;
            } else if (!atStatementEnd()) {
                s.resumeKind = ResumeKind::Label;
                s.label = labelReference();
            }
        } else if (atWord("End") &&
                   (tok(1).kind == TokenKind::Newline || tok(1).kind == TokenKind::Colon ||
                    tok(1).kind == TokenKind::End)) {
            // Only an End with nothing behind it on the statement stops the program. The test must
            // come before isBlockWord, which claims every other End.
            ++m_at;
            s.kind = StmtKind::End;
        } else if (acceptWord("Stop")) {
            s.kind = StmtKind::Stop;
        } else if (acceptWord("Error")) {
            s.kind = StmtKind::Error;
            s.value = expression();
        } else if (atWord("Debug") && atOp(".", 1) && atWord("Print", 2)) {
            // Skips Debug, the dot and Print together; all three were checked by looking ahead.
            m_at += 3;
            debugPrint(s);
        } else if (isBlockWord()) {
            // A closing word gets here when no open block was waiting for it. With a missing Next
            // inside an If block, the loop's body meets End If and reports "End without block
            // start".
            fail(std::string(tok().text) + " without block start");
        } else {
            assignmentOrCall(s);
        }
        expectStatementEnd();
    }

    bool isBlockWord() const {
        for (std::string_view w : {"End", "Next", "Loop", "Wend", "Else", "ElseIf", "Case"}) {
            if (atWord(w)) {
                return true;
            }
        }
        return false;
    }

    Stmt constStatement(SourcePos pos) {
        // Used for constants of a module and of a procedure alike; each name must have a value, as
        // there is no other place to give it one.
        Stmt s;
        s.kind = StmtKind::Const;
        s.pos = pos;
        do {
            VarDecl d;
            d.pos = tok().pos;
            // Read ahead of expectName, which returns the text only.
            d.suffix = tok().suffix;
            d.name = expectName();
            if (acceptWord("As")) {
                d.type = typeName();
            }
            expectOp("=");
            d.init = expression();
            s.decls.push_back(std::move(d));
        } while (acceptOp(","));
        expectStatementEnd();
        return s;
    }

    // `moduleLevel`: the variables of a module, which alone may be declared WithEvents.
    std::vector<VarDecl> declarationList(bool redim, bool moduleLevel = false) {
        // Shared by Dim at both levels and by ReDim; the flags decide what is demanded or refused.
        std::vector<VarDecl> list;
        do {
            VarDecl d;
            if (atWord("WithEvents")) {
                if (!moduleLevel) {
                    fail("WithEvents is valid only for variables of a module");
                }
                ++m_at;
                d.withEvents = true;
            }
            d.pos = tok().pos;
            d.suffix = tok().suffix;
            d.name = expectName();
            if (acceptOp("(")) {
                // `a()` sets this and leaves `bounds` empty, while `a(5)` and `a(1 To 5)` fill it,
                // one entry for each dimension.
                d.isArray = true;
                if (!acceptOp(")")) {
                    do {
                        ArrayBound b;
                        b.upper = expression();
                        if (acceptWord("To")) {
                            // The first expression is taken for the upper bound until a To shows
                            // that it was the lower one. `a(5)` thus has upper 5 and a null lower,
                            // and `a(1 To 5)` has both.
                            b.lower = std::move(b.upper);
                            b.upper = expression();
                        }
                        d.bounds.push_back(std::move(b));
                    } while (acceptOp(","));
                    expectOp(")");
                }
            }
            // Dim may leave the bounds open; ReDim may not, since sizing the array is its purpose.
            if (redim && d.bounds.empty()) {
                fail("Expected: array bounds");
            }
            if (acceptWord("As")) {
                d.type = typeName();
            }
            if (d.withEvents && (d.isArray || d.type.name.empty())) {
                fail("A WithEvents variable is a single object: declare it As Object or As a "
                     "class");
            }
            list.push_back(std::move(d));
        } while (acceptOp(","));
        return list;
    }

    // Reads both forms of If and tells them apart by what follows Then: a line break, a colon or
    // the end of the source opens a block, anything else is the single-line form.
    void ifStatement(Stmt& s) {
        s.kind = StmtKind::If;
        ++m_at;
        IfBranch first;
        first.condition = expression();
        expectWord("Then");
        if (!at(TokenKind::Newline) && !at(TokenKind::Colon) && !at(TokenKind::End)) {
            singleLineIf(s, std::move(first));
            return;
        }
        first.body = block([&] { return atWord("ElseIf") || atWord("Else") || atEndIf(); });
        s.branches.push_back(std::move(first));
        // Conditions and bodies are stored in source order, so the first branch that holds is the
        // one to run.
        while (acceptWord("ElseIf")) {
            IfBranch b;
            b.condition = expression();
            expectWord("Then");
            b.body = block([&] { return atWord("ElseIf") || atWord("Else") || atEndIf(); });
            s.branches.push_back(std::move(b));
        }
        if (acceptWord("Else")) {
            // The Else branch is the one whose `condition` is null, and it comes last, because its
            // block stops at nothing but the end of the If or of the procedure.
            IfBranch b;
            b.body = block([&] { return atEndIf(); });
            s.branches.push_back(std::move(b));
        }
        // The one-word spelling is a single token and cannot go through atEndIf, which looks for
        // two.
        if (acceptWord("EndIf")) {
            expectStatementEnd();
            return;
        }
        if (!atEndIf()) {
            fail("Expected: End If");
        }
        m_at += 2;
        expectStatementEnd();
    }
    // block uses this as a barrier: a loop or If left open cannot swallow the procedures that
    // follow it.
    bool atProcedureEnd() const {
        return atWord("End") && (atWord("Sub", 1) || atWord("Function", 1));
    }
    bool atEndIf() const { return atWord("End") && atWord("If", 1); }

    // If c Then a: b Else d: the statements up to the end of the line.
    void singleLineIf(Stmt& s, IfBranch first) {
        // The Then part stops in front of Else or the line break. When Ifs are nested on one line,
        // the innermost reads first, so an Else belongs to it.
        first.body = lineStatements();
        s.branches.push_back(std::move(first));
        if (acceptWord("Else")) {
            IfBranch b;
            b.body = lineStatements();
            s.branches.push_back(std::move(b));
        }
        // A colon is no end here, because lineStatements has already used up all colons on the
        // line.
        if (!at(TokenKind::Newline) && !at(TokenKind::End)) {
            fail("Expected: end of statement");
        }
    }
    Block lineStatements() {
        Depth depth(*this);
        Block body;
        for (;;) {
            // Colons only separate; several in a row, or one in front of Else, give no statement.
            while (at(TokenKind::Colon)) {
                ++m_at;
            }
            if (at(TokenKind::Newline) || at(TokenKind::End) || atWord("Else")) {
                return body;
            }
            auto st = std::make_unique<Stmt>();
            st->pos = tok().pos;
            if (atWord("If")) {
                // A nested If does not go through ifStatement, since a line break after its Then
                // would open a block there. On a single line it stays in the single-line form.
                ifStatementNested(*st);
            } else {
                simpleOrBlockStatement(*st);
            }
            body.push_back(std::move(st));
        }
    }
    void ifStatementNested(Stmt& s) {
        s.kind = StmtKind::If;
        ++m_at;
        IfBranch first;
        first.condition = expression();
        expectWord("Then");
        singleLineIf(s, std::move(first));
    }

    void selectStatement(Stmt& s) {
        s.kind = StmtKind::Select;
        expectWord("Case");
        s.value = expression();
        expectStatementEnd();
        // Only separators may stand between the head and the first Case; any other statement there
        // ends the loop below at once and fails as a missing End Select.
        skipSeparators();
        while (atWord("Case")) {
            CaseClause clause;
            clause.pos = tok().pos;
            ++m_at;
            // Case Else leaves `items` empty, which is what marks it, as every other clause has at
            // least one item.
            if (!acceptWord("Else")) {
                do {
                    clause.items.push_back(caseItem());
                } while (acceptOp(","));
            }
            clause.body =
                block([&] { return atWord("Case") || (atWord("End") && atWord("Select", 1)); });
            s.cases.push_back(std::move(clause));
        }
        if (!(atWord("End") && atWord("Select", 1))) {
            fail("Expected: End Select");
        }
        m_at += 2;
    }
    CaseItem caseItem() {
        CaseItem item;
        // Tested before expression, where Is cannot start an operand. It takes forms such as `Case
        // Is > 5`.
        if (acceptWord("Is")) {
            item.kind = CaseItem::Is;
            item.comparison = comparisonOperator();
            item.value = expression();
            return item;
        }
        item.value = expression();
        // To is no operator, so the expression before it stops there: `1 To 5` gives value 1 and
        // upper 5.
        if (acceptWord("To")) {
            item.kind = CaseItem::Range;
            item.upper = expression();
        }
        return item;
    }
    // Case Is takes the relational operators only.
    BinaryOp comparisonOperator() {
        // Depends on the order of kComparison: its first six entries are the relational operators,
        // with Is and Like behind them. A new entry among the first six changes what Case Is
        // accepts.
        const auto relational = std::span(kComparison).first(6);
        if (auto op = operatorAt(relational)) {
            ++m_at;
            return *op;
        }
        fail("Expected: comparison operator");
    }

    void forStatement(Stmt& s) {
        ++m_at;
        if (acceptWord("Each")) {
            s.kind = StmtKind::ForEach;
            // The control variable is a plain name without member or index, which also lets the
            // check after Next compare by name.
            s.target = nameExpression();
            expectWord("In");
            s.from = expression();
        } else {
            s.kind = StmtKind::For;
            s.target = nameExpression();
            expectOp("=");
            s.from = expression();
            expectWord("To");
            s.to = expression();
            if (acceptWord("Step")) {
                s.step = expression();
            }
        }
        expectStatementEnd();
        s.body = block([&] { return atWord("Next"); });
        // Stored before Next is consumed, so it is the position of Next itself.
        s.nextPos = tok().pos;
        expectWord("Next");
        // The name after Next may be left out. Else is excluded because a loop can stand on the
        // line of a single-line If, where Else belongs to the If.
        if (at(TokenKind::Identifier) && !atWord("Else")) {
            const Token& t = tok();
            if (!equalsNoCase(t.text, s.target->name)) {
                fail("Invalid Next control variable reference");
            }
            ++m_at;
        }
    }
    // Builds the name node directly, so a reserved word fails here and a following "=" or In is
    // left for the caller.
    ExprPtr nameExpression() {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Name;
        e->pos = tok().pos;
        e->name = expectName();
        return e;
    }

    void doStatement(Stmt& s) {
        s.kind = StmtKind::Do;
        if (acceptWord("While")) {
            s.preTest = LoopTest::While;
            s.condition = expression();
        } else if (acceptWord("Until")) {
            s.preTest = LoopTest::Until;
            s.condition = expression();
        }
        expectStatementEnd();
        s.body = block([&] { return atWord("Loop"); });
        expectWord("Loop");
        // The condition stands at one end only. After `Do While`, a While behind Loop is not read
        // and fails as a missing end of statement, so `condition` is never overwritten.
        if (s.preTest == LoopTest::None) {
            if (acceptWord("While")) {
                s.postTest = LoopTest::While;
                s.condition = expression();
            } else if (acceptWord("Until")) {
                s.postTest = LoopTest::Until;
                s.condition = expression();
            }
        }
    }

    void onErrorStatement(Stmt& s) {
        s.kind = StmtKind::OnError;
        expectWord("Error");
        if (acceptWord("Resume")) {
            expectWord("Next");
            s.onErrorKind = OnErrorKind::ResumeNext;
            return;
        }
        expectWord("GoTo");
        // 0 switches the handler off and has to be recognised before labelReference, which accepts
        // numbers as labels.
        if (at(TokenKind::Number) && tok().value == Variant(std::int16_t{0})) {
            ++m_at;
            s.onErrorKind = OnErrorKind::GoToZero;
            return;
        }
        s.onErrorKind = OnErrorKind::GoTo;
        s.label = labelReference();
    }

    void debugPrint(Stmt& s) {
        s.kind = StmtKind::DebugPrint;
        // Each round reads an optional value and the separator behind it. `a; b` gives a with ';'
        // and b with none; `a,,b` gives a second item without a value, so the empty column is
        // kept.
        while (!atStatementEnd()) {
            PrintItem item;
            if (!atOp(";") && !atOp(",")) {
                item.value = expression();
            }
            if (acceptOp(";")) {
                item.separator = ';';
            } else if (acceptOp(",")) {
                item.separator = ',';
            }
            // An item without a separator must be the last. Whatever still follows is caught by
            // the caller's check for the end of the statement.
            const bool last = item.separator == 0;
            s.printItems.push_back(std::move(item));
            if (last) {
                break;
            }
        }
    }

    // `target = value`, `target args`, `target(args)`.
    void assignmentOrCall(Stmt& s) {
        // The target is read as a postfix expression, so the "=" after it is still there and means
        // assignment, not comparison.
        s.target = postfixExpression(true);
        if (acceptOp("=")) {
            s.kind = StmtKind::Assign;
            s.value = expression();
            return;
        }
        s.kind = StmtKind::Call;
        if (atStatementEnd()) {
            // `f (a)` or `f(a)` without Call: the parentheses belong to the one argument, which
            // therefore goes as a copy even to a ByRef parameter.
            if (s.target->kind == ExprKind::Call && s.target->args.size() == 1 &&
                s.target->args[0] && s.target->args[0]->kind != ExprKind::Paren) {
                // Call(f, [a]) becomes Call(f, [Paren(a)]). An argument that already has its own
                // parentheses is left alone, and so are calls with several arguments.
                auto only = std::make_unique<Expr>();
                only->kind = ExprKind::Paren;
                only->pos = s.target->args[0]->pos;
                only->left = std::move(s.target->args[0]);
                s.target->args[0] = std::move(only);
            }
            return;
        }
        // `f (a), b`: the parenthesised first argument was read as a call; take it apart.
        if (s.target->kind == ExprKind::Call && atOp(",") && s.target->args.size() == 1 &&
            s.target->args[0]) {
            // The callee and the argument are moved out before `target` is replaced, since that
            // assignment destroys the Call node owning them. `f (a), b` ends with target f and
            // args Paren(a), b.
            ExprPtr callee = std::move(s.target->left);
            auto first = std::make_unique<Expr>();
            first->kind = ExprKind::Paren;
            first->pos = s.target->args[0]->pos;
            first->left = std::move(s.target->args[0]);
            s.target = std::move(callee);
            s.args.push_back(std::move(first));
            // Skips the comma behind the first argument; argumentList then goes on with the
            // second.
            ++m_at;
        } else if (s.target->kind != ExprKind::Name && s.target->kind != ExprKind::Member) {
            fail("Expected: end of statement");
        }
        argumentList(s.args, [&] { return atStatementEnd(); });
    }

    template <class Done>
    void argumentList(std::vector<ExprPtr>& args, Done done) {
        // Reads arguments up to, but not including, whatever `done` recognises. An omitted one is
        // stored as null to keep the positions: `(, b)` gives null, b and `(a, )` gives a, null,
        // while `()` gives no argument at all.
        if (done()) {
            return;
        }
        for (;;) {
            if (atOp(",")) {
                args.push_back(nullptr);
            } else {
                if (at(TokenKind::Identifier) && atOp(":=", 1)) {
                    fail("Named arguments are not supported");
                }
                args.push_back(expression());
            }
            if (!acceptOp(",")) {
                break;
            }
            // A comma right before the end still stands for one more, omitted argument.
            if (done()) {
                args.push_back(nullptr);
                break;
            }
        }
    }

    // ---- expressions ----
    // Sets the node's depth from its children; a tree too deep to walk is a compile error.
    ExprPtr deepen(ExprPtr e) {
        // Depth limits the recursion of the parser, but loops build deep trees too: each dot in
        // a.b.c puts another Member node on top without nesting any call. Counting levels in the
        // tree covers that case.
        int below = 0;
        // Null children are allowed, as in a unary node without a right side or an omitted
        // argument.
        for (const Expr* child : {e->left.get(), e->right.get()}) {
            below = child && child->depth > below ? child->depth : below;
        }
        for (const ExprPtr& arg : e->args) {
            below = arg && arg->depth > below ? arg->depth : below;
        }
        e->depth = below + 1;
        if (e->depth > kMaxExpressionDepth) {
            failAt(e->pos, "Expression too complex");
        }
        return e;
    }

    ExprPtr binary(BinaryOp op, ExprPtr left, ExprPtr right, SourcePos pos) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Binary;
        e->binaryOp = op;
        e->pos = pos;
        e->left = std::move(left);
        e->right = std::move(right);
        return deepen(std::move(e));
    }
    ExprPtr unary(UnaryOp op, ExprPtr operand, SourcePos pos) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Unary;
        e->unaryOp = op;
        e->pos = pos;
        // The single operand always goes into `left`; `right` stays null.
        e->left = std::move(operand);
        return deepen(std::move(e));
    }

    ExprPtr expression() {
        // Every bracketed or argument expression starts again here, so this counts how deeply they
        // nest.
        Depth depth(*this);
        return binaryLevel(0);
    }

    // The binary operators from the loosest binding to the tightest; Not sits between And
    // and the comparisons, negation and ^ below the last level.
    struct OperatorSpelling {
        std::string_view text;
        // Chooses the comparison: words match identifiers without regard to case, symbols match
        // operator tokens exactly.
        bool isWord;
        BinaryOp op;
    };
    static constexpr OperatorSpelling kImp[] = {{"Imp", true, BinaryOp::Imp}};
    static constexpr OperatorSpelling kEqv[] = {{"Eqv", true, BinaryOp::Eqv}};
    static constexpr OperatorSpelling kXor[] = {{"Xor", true, BinaryOp::Xor}};
    static constexpr OperatorSpelling kOr[] = {{"Or", true, BinaryOp::Or}};
    static constexpr OperatorSpelling kAnd[] = {{"And", true, BinaryOp::And}};
    static constexpr OperatorSpelling kComparison[] = {
        {"=", false, BinaryOp::Equal},   {"<>", false, BinaryOp::NotEqual},
        {"<", false, BinaryOp::Less},    {"<=", false, BinaryOp::LessEqual},
        {">", false, BinaryOp::Greater}, {">=", false, BinaryOp::GreaterEqual},
        {"Is", true, BinaryOp::Is},      {"Like", true, BinaryOp::Like}};
    static constexpr OperatorSpelling kConcat[] = {{"&", false, BinaryOp::Concat}};
    static constexpr OperatorSpelling kAdditive[] = {{"+", false, BinaryOp::Add},
                                                     {"-", false, BinaryOp::Subtract}};
    static constexpr OperatorSpelling kMod[] = {{"Mod", true, BinaryOp::Mod}};
    static constexpr OperatorSpelling kIntDivide[] = {{"\\", false, BinaryOp::IntDivide}};
    static constexpr OperatorSpelling kMultiplicative[] = {{"*", false, BinaryOp::Multiply},
                                                           {"/", false, BinaryOp::Divide}};
    static constexpr std::span<const OperatorSpelling> kLevels[] = {
        kImp,        kEqv,    kXor,      kOr,  kAnd,       {},
        kComparison, kConcat, kAdditive, kMod, kIntDivide, kMultiplicative};
    // Has to be the index of the empty entry in kLevels; adding or removing a level before it
    // means changing this too.
    static constexpr std::size_t kNotLevel = 5;

    std::optional<BinaryOp> operatorAt(std::span<const OperatorSpelling> spellings) const {
        for (const OperatorSpelling& s : spellings) {
            if (s.isWord ? atWord(s.text) : atOp(s.text)) {
                return s.op;
            }
        }
        return std::nullopt;
    }

    // Parses the operators of one level, with operands from the next tighter one. Past the last
    // level it hands over to negation, and at the place of Not to notExpr.
    ExprPtr binaryLevel(std::size_t level) {
        if (level == std::size(kLevels)) {
            return negation();
        }
        if (level == kNotLevel) {
            return notExpr();
        }
        auto left = binaryLevel(level + 1);
        auto op = operatorAt(kLevels[level]);
        if (!op) {
            return left;
        }
        const SourcePos pos = tok().pos;
        ++m_at;
        // The right side is read one level tighter, so an equal operator after it is not swallowed
        // and the operators group from the left.
        auto right = binaryLevel(level + 1);
        auto next = operatorAt(kLevels[level]);
        if (!next) {
            return binary(*op, std::move(left), std::move(right), pos);
        }
        // Two or more operators of one level become one flat node: 10 - 4 - 3 has args 10, 4, 3
        // and two entries in chainOps. A long run of & thus adds one level to the tree rather than
        // one for each operator.
        auto chain = std::make_unique<Expr>();
        chain->kind = ExprKind::Chain;
        chain->pos = pos;
        chain->args.push_back(std::move(left));
        chain->args.push_back(std::move(right));
        chain->chainOps.push_back(*op);
        // `next` has been recognised but not consumed, hence the step forward first. `args` always
        // stays one longer than `chainOps`.
        for (; next; next = operatorAt(kLevels[level])) {
            ++m_at;
            chain->chainOps.push_back(*next);
            chain->args.push_back(binaryLevel(level + 1));
        }
        return deepen(std::move(chain));
    }
    ExprPtr notExpr() {
        if (atWord("Not")) {
            // `Not Not x` recurses without passing through expression, so it has to be counted
            // here.
            Depth depth(*this);
            const SourcePos pos = tok().pos;
            ++m_at;
            return unary(UnaryOp::Not, notExpr(), pos);
        }
        // Continues with the comparisons, so `Not a = b` negates the result of a = b.
        return binaryLevel(kNotLevel + 1);
    }
    // Unary minus binds looser than ^: -2 ^ 2 is -4. Not as an operand (1 + Not x) keeps its
    // own precedence: it takes in what binds tighter than it, comparisons included.
    ExprPtr negation() {
        if (atWord("Not")) {
            return notExpr();
        }
        if (atOp("-") || atOp("+")) {
            Depth depth(*this);
            const SourcePos pos = tok().pos;
            const bool minus = atOp("-");
            ++m_at;
            auto operand = negation();
            // A plus sign leaves no node behind; the operand is returned as it is.
            return minus ? unary(UnaryOp::Negate, std::move(operand), pos) : std::move(operand);
        }
        return power();
    }
    ExprPtr power() {
        auto left = postfixExpression();
        // The loop groups from the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is 64.
        while (atOp("^")) {
            const SourcePos pos = tok().pos;
            ++m_at;
            ExprPtr right;
            if (atWord("Not")) {
                right = notExpr();
            } else if (atOp("-") || atOp("+")) {
                Depth depth(*this);
                const SourcePos upos = tok().pos;
                const bool minus = atOp("-");
                ++m_at;
                // A sign in the exponent covers just the next operand, so 2 ^ -2 ^ 2 is (2 ^ -2) ^
                // 2, or 0.0625.
                right = postfixExpression();
                if (minus) {
                    right = unary(UnaryOp::Negate, std::move(right), upos);
                }
            } else {
                right = postfixExpression();
            }
            left = binary(BinaryOp::Power, std::move(left), std::move(right), pos);
        }
        return left;
    }

    // In a statement's target, `obj.Method (a)` passes (a) as an argument without parentheses.
    ExprPtr postfixExpression(bool statementTarget = false) {
        Depth depth(*this);
        // Each round wraps what has been read so far, so obj.a(1).b is a Member over a Call over a
        // Member over obj.
        auto e = primary();
        for (;;) {
            if (atOp(".")) {
                const SourcePos pos = tok().pos;
                ++m_at;
                if (!at(TokenKind::Identifier)) {
                    fail("Expected: identifier");
                }
                auto m = std::make_unique<Expr>();
                m->kind = ExprKind::Member;
                m->pos = pos;
                // Takes the token without expectName, so that reserved words work as member names,
                // as in `x.Next`.
                m->name = m_tokens[m_at++].text;
                m->left = std::move(e);
                e = deepen(std::move(m));
            } else if (atOp("(") &&
                       !(statementTarget && tok().spaceBefore && e->kind == ExprKind::Member)) {
                e = callSuffix(std::move(e));
            } else {
                // Also the way out for `obj.Method (a)` as a statement: the bracket stays unread,
                // and assignmentOrCall parses it as the first argument.
                return e;
            }
        }
    }
    ExprPtr callSuffix(ExprPtr callee) {
        auto c = std::make_unique<Expr>();
        // An array element such as a(1) gets the same node, because the syntax does not tell it
        // from a call.
        c->kind = ExprKind::Call;
        c->pos = tok().pos;
        ++m_at;
        argumentList(c->args, [&] { return atOp(")"); });
        expectOp(")");
        c->left = std::move(callee);
        return deepen(std::move(c));
    }

    ExprPtr primary() {
        const Token& t = tok();
        auto e = std::make_unique<Expr>();
        e->pos = t.pos;
        switch (t.kind) {
        case TokenKind::Number:
        case TokenKind::String:
            e->kind = ExprKind::Literal;
            e->value = t.kind == TokenKind::String ? Variant(t.text) : t.value;
            ++m_at;
            return e;
        case TokenKind::Identifier:
            // True, False, Null and Empty are not in the reserved list, so they must be caught
            // before the general case turns them into names.
            if (isWord(t, "True") || isWord(t, "False")) {
                e->kind = ExprKind::Literal;
                e->value = Variant(isWord(t, "True"));
                ++m_at;
                return e;
            }
            // Must come before the isReserved test, which lists Nothing and would reject it.
            if (isWord(t, "Nothing")) {
                e->kind = ExprKind::Nothing;
                ++m_at;
                return e;
            }
            if (isWord(t, "Null") || isWord(t, "Empty")) {
                e->kind = ExprKind::Literal;
                e->value = isWord(t, "Null") ? Variant::null() : Variant();
                ++m_at;
                return e;
            }
            if (isReserved(t)) {
                fail("Expected: expression");
            }
            e->kind = ExprKind::Name;
            e->name = t.text;
            ++m_at;
            return e;
        case TokenKind::Operator:
            if (t.text == "(") {
                ++m_at;
                // The brackets are kept as a node of their own, since assignmentOrCall relies on
                // it to see that an argument was already parenthesised.
                e->kind = ExprKind::Paren;
                e->left = expression();
                expectOp(")");
                return deepen(std::move(e));
            }
            if (t.text == ".") {
                // .Name inside With.
                ++m_at;
                if (!at(TokenKind::Identifier)) {
                    fail("Expected: identifier");
                }
                // `left` stays null, which marks the member as belonging to the object of the
                // enclosing With. The parser does not check that there is one.
                e->kind = ExprKind::Member;
                e->name = m_tokens[m_at++].text;
                return e;
            }
            break;
        default:
            break;
        }
        fail("Expected: expression");
    }

    std::vector<Token> m_tokens;
    // A view of the caller's string, used for error messages and for the name copied into the
    // module.
    std::string_view m_module;
    // Index of the next unread token; it only ever grows.
    std::size_t m_at = 0;
    // Changed by Depth alone, so it falls back when a guarded call returns.
    int m_depth = 0;
};

} // namespace

Expected<Module> parseModule(std::string_view source, std::string_view moduleName) {
    // Errors of the lexer are passed on unchanged, before any parsing starts.
    auto tokens = tokenize(source, moduleName);
    if (!tokens) {
        return tokens.error();
    }
    try {
        return Parser(std::move(*tokens), moduleName).parse();
    } catch (const ParseFailure& failure) {
        return failure.error;
    }
}

} // namespace platform::macro
