/*
 * Hands the command line to RunProgram, whose result becomes the exit code.
 */
#include "app/ProgramStart.h"

int main(int argc, char** argv) {
    return app::RunProgram(argc, argv);
}
