#include "CommandLine.h"

// The command line on Linux, which Project1 becomes when given arguments.
int main(int argc, char** argv) {
    return app::RunCommandLine(argc, argv);
}
