// Entry of the pinhole adjustment program irisett.
#include <pinhole/program/irisett_app.h>

int main(int argc, char** argv) {
    return irisett::IrisettMain(argc, argv);
}
