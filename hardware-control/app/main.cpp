// Entry of the hardware control program mavik.
#include <hardware-control/app/mavik_app.h>

int main(int argc, char** argv) {
    return mavik::MavikMain(argc, argv);
}
