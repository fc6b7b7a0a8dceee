// The one argument of the build's profile tools: the folder they write their profiles into.
#pragma once

#include <cstdio>
#include <string>

// Takes the folder from the command line; on any other use prints how to call the tool and answers
// false (the tool then exits with status 2).
inline bool profilesFolderArgument(int argc, char** argv, std::string& folder)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <profiles folder>\n", argv[0]);
        return false;
    }
    folder = argv[1];
    return true;
}
