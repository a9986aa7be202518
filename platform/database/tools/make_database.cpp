// Build-time tool: creates a database file from a schema file and data files, so that the
// shipped databases are produced from the SQL sources in the repository.
//
//   kyr_make_database <output> <schema.sql> [<data.sql> ...]
//
// The files run in the order given, as one script; the output is replaced only when the whole
// script succeeded.
#include <platform/base/paths.h>
#include <platform/database/database.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output> <schema.sql> [<data.sql> ...]\n", argv[0]);
        return 2;
    }
    std::string script;
    for (int i = 2; i < argc; ++i) {
        auto text = platform::readWholeFile(argv[i]);
        if (!text) {
            std::fprintf(stderr, "%s: %s\n", argv[i], text.error().message.c_str());
            return 1;
        }
        script += *text;
        script += "\n;\n";
    }
    const platform::Status created =
        platform::Database::create(argv[1], script, platform::ReplaceExisting::Yes);
    if (!created) {
        std::fprintf(stderr, "%s: %s\n", argv[1], created.message().c_str());
        return 1;
    }
    return 0;
}
