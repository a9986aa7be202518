// Entry of the user-interface program kyr710.
#include <user-interface/kyr710_app.h>

int main(int argc, char** argv) {
    return kyr710::Kyr710Main(argc, argv);
}
