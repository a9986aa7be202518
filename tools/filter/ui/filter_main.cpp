// Entry of the filter database program.
#include <tools/filter/ui/filter_app.h>

int main(int argc, char** argv) {
    return filterdb::FilterMain(argc, argv);
}
