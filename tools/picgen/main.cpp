// Entry point: regenerates every picture into the repository given on the command line.
#include "pictures.h"

#include <cstring>
#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    // Accepts exactly one argument, or three when the second is --preview; strcmp only runs when
    // argc is 4, so argv[2] exists.
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--preview") == 0)) {
        std::cerr << "usage: " << argv[0] << " REPOSITORY [--preview DIRECTORY]\n";
        return 2;
    }
    picgen::Output out{argv[1], {}};
    if (argc == 4)
        out.preview = argv[3];
    // Usage errors exit with 2 and any thrown failure with 1. Later pictures are skipped once one
    // throws.
    try {
        if (out.preview)
            std::filesystem::create_directories(*out.preview);
        picgen::writeMaps(out);
        picgen::writeOverlays(out);
        picgen::writeIcons(out);
        picgen::writePortrait(out);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
