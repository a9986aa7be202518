// The guided-mode database through the automation server, with its methods listed by one query
// of the database file through the data server's database layer: a database of thousands of
// methods fills the method loading dialog at once, where moving to each row in turn would read
// the table once per row. The list falls back to moving through the rows when the file cannot
// be read directly. User-interface thread only.
#pragma once

#include <user-interface/guided/method_database.h>

namespace kyr710 {

// The methods of the guided-mode database file `path`, in the order its rows are read; false
// when the file or its table cannot be read.
bool ReadMethodList(const std::string& path, std::vector<MethodEntry>& methods);

class ListedMethodDatabase final : public LateMethodDatabase {
public:
    using LateMethodDatabase::LateMethodDatabase;
    std::vector<MethodEntry> ListMethods() override;
};

} // namespace kyr710
