// Schemas compiled into the program by kyr_embed_schema, found by name, and the creation of
// an empty database from one of them.
//
// Usage (CMake):  kyr_embed_schema(my_target NAME image_database FILE schema/images.sql)
// Usage (C++):    auto s = platform::createDatabaseFromSchema(path, "image_database");
#pragma once

#include <platform/base/result.h>
#include <platform/database/database.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Called by the code kyr_embed_schema generates, when the program or library loads. The
// text must live as long as the program. A name registered twice keeps its first text; a
// different second text is remembered as a conflict and makes the name unusable.
void registerEmbeddedSchema(const char* name, const char* text, std::size_t size);

// The schema text of a name; 3265 when no schema of that name is compiled in.
Expected<std::string_view> embeddedSchema(std::string_view name);
std::vector<std::string> embeddedSchemaNames();

// Creates an empty database at `path` from a compiled-in schema (see Database::create).
Status createDatabaseFromSchema(const std::filesystem::path& path, std::string_view schemaName,
                                ReplaceExisting replace = ReplaceExisting::No);

} // namespace platform
