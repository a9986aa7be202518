// The syntax tree of a macro module: what the parser builds and the compiler walks.
#pragma once

#include <platform/automation/variant.h>
#include <platform/macro/token.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::macro {

enum class BinaryOp {
    Power,
    Multiply,
    Divide,
    IntDivide,
    Mod,
    Add,
    Subtract,
    Concat,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Is,
    Like,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
};
enum class UnaryOp { Negate, Not };

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind {
    Literal, // value
    Nothing, // the keyword Nothing
    Name,    // name
    Member,  // object.name (object null: the With object)
    Call,    // callee(args): a call, an array element or an indexed property
    Unary,   // unaryOp left
    Binary,  // left binaryOp right
    Chain,   // args[0] chainOps[0] args[1] chainOps[1] ...: operators of one precedence, left
             // to right, kept flat so that a long run of them grows no deeper than its operands
    Paren,   // (left): passed by value even to a ByRef parameter
};

struct Expr {
    ExprKind kind = ExprKind::Literal;
    SourcePos pos;
    Variant value;
    std::string name;
    UnaryOp unaryOp = UnaryOp::Negate;
    BinaryOp binaryOp = BinaryOp::Add;
    ExprPtr left;
    ExprPtr right;
    std::vector<ExprPtr> args; // a null entry is a left-out argument: f(1, , 3)
    std::vector<BinaryOp> chainOps;
    int depth = 1; // of the tree below and including this node
};

// A type as written after As: a built-in name or a host class name; empty means Variant.
struct TypeRef {
    std::string name;
    SourcePos pos;
};

struct ArrayBound {
    ExprPtr lower; // null: the default lower bound 0
    ExprPtr upper;
};

struct VarDecl {
    std::string name;
    SourcePos pos;
    char suffix = 0;
    bool isArray = false;           // declared with ()
    std::vector<ArrayBound> bounds; // empty for a dynamic array
    TypeRef type;
    ExprPtr init;            // Const only
    bool withEvents = false; // a module variable whose object's events run its procedures
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

enum class StmtKind {
    Dim,
    ReDim,
    Const,
    Assign,
    Set,
    Call,
    If,
    Select,
    For,
    ForEach,
    Do,
    While,
    With,
    Exit,
    GoTo,
    Label,
    OnError,
    Resume,
    End,
    Stop,
    Error,
    DebugPrint,
};

enum class ExitKind { Sub, Function, For, Do };
enum class OnErrorKind { GoTo, GoToZero, ResumeNext };
enum class ResumeKind { Here, Next, Label };
enum class LoopTest { None, While, Until };

struct IfBranch {
    ExprPtr condition; // null for Else
    Block body;
};

struct CaseItem {
    enum Kind { Value, Range, Is } kind = Value;
    BinaryOp comparison = BinaryOp::Equal; // for Is
    ExprPtr value;
    ExprPtr upper; // for Range
};
struct CaseClause {
    std::vector<CaseItem> items; // empty: Case Else
    Block body;
    SourcePos pos;
};

struct PrintItem {
    ExprPtr value;      // may be null for a bare separator
    char separator = 0; // ';', ',' or 0 after the last item
};

struct Stmt {
    StmtKind kind = StmtKind::Call;
    SourcePos pos;
    std::vector<VarDecl> decls;     // Dim, ReDim, Const
    bool preserve = false;          // ReDim Preserve
    ExprPtr target;                 // Assign, Set, Call, For (counter), ForEach (element)
    ExprPtr value;                  // Assign/Set value, With object, Select test, Error number
    std::vector<ExprPtr> args;      // Call without parentheses
    std::vector<IfBranch> branches; // If
    std::vector<CaseClause> cases;  // Select
    ExprPtr from, to, step;         // For; ForEach uses `from` for the group
    SourcePos nextPos;              // For: its Next, where the counter steps
    LoopTest preTest = LoopTest::None, postTest = LoopTest::None;
    ExprPtr condition; // Do and While
    Block body;        // loops and With
    ExitKind exitKind = ExitKind::Sub;
    OnErrorKind onErrorKind = OnErrorKind::GoToZero;
    ResumeKind resumeKind = ResumeKind::Here;
    std::string label; // GoTo, Label, On Error GoTo, Resume label
    std::vector<PrintItem> printItems;
};

struct Param {
    std::string name;
    SourcePos pos;
    bool byVal = false;
    bool optional = false;
    bool isArray = false;
    TypeRef type;
    ExprPtr defaultValue;
};

struct Procedure {
    std::string name;
    SourcePos pos;
    bool isFunction = false;
    bool isPrivate = false;
    std::vector<Param> params;
    TypeRef returnType;
    Block body;
    int endLine = 0;
};

struct Module {
    std::string name;
    bool optionExplicit = false;
    bool optionCompareText = false; // =, <, ... and Like on text ignore case
    std::vector<Stmt> declarations; // Dim, Private, Public and Const at module level
    std::vector<bool> declarationIsPublic;
    std::vector<Procedure> procedures;
};

} // namespace platform::macro
