// Lumeroc: the program's entry point. Everything it does is in runLumeroc (LumerocStartup.h).
#include "LumerocStartup.h"

int main(int argc, char** argv)
{
    return runLumeroc(argc, argv);
}
