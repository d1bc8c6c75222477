// vellmark-check-picture FILE...: decodes each stored picture as the program will, so that a picture the
// program cannot show fails the build instead of a run.
#include "platform/graphics.h"
#include "platform/sysutils.h"

#include <cstdio>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        try {
            TPicture picture;
            picture.LoadFromFile(argv[i]);
            if (picture.Empty() || picture.Width() == 0 || picture.Height() == 0)
                throw Exception("it holds no picture");
        } catch (const Exception& error) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.Message().c_str());
            return 1;
        }
    }
    return 0;
}
