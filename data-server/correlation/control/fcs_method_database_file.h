// The file of the correlation method database: where it lies, how a missing one is made from
// the compiled-in schema and the delivered content, and the check that a file found there is a
// method database of this schema before anything opens it for writing.
#pragma once

#include <data-server/core/safe_string.h>

namespace ostra {

// The relative path of the method database, beside the program.
inline constexpr const char* kFcsMethodDatabaseFile = "METHODS/Methods.mdb";

// out := the method database: an existing one in the user data folder, else one beside the
// program; with none, beside the program when that folder can be written, else in the user
// data folder. False when memory runs out.
bool GetMethodDatabasePath(CSafeString& out);

// A missing file at `path` is made: its folders, then the schema and the delivered content
// with the login name of the user in every method's "MethodUser", written beside it and moved
// into place whole. An existing file is never touched. FALSE, reported ("Can not create
// directory", or 28774 when the database cannot be made), when it cannot be made.
bool EnsureMethodDatabaseFile(const char* path);

// TRUE when the file at `path` is a database with every table and column of the method
// database schema; reads the file only.
bool IsMethodDatabaseFile(const char* path);

} // namespace ostra
