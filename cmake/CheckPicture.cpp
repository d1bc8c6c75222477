// vellmark-check-picture FILE...: decodes each stored picture as the program will, so that a picture the
// program cannot show fails the build instead of a run.
// vellmark-check-picture --ready-pixels OUT NAME FILE: the same for one PNG picture, which it also writes to
// OUT as C++ source that stores its pixels under NAME, decoded once here rather than at every start.
#include "picture_readers.h"
#include "platform/graphics.h"
#include "platform/sysutils.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void Check(const char* file)
{
    TPicture picture;
    picture.LoadFromFile(file);
    if (picture.Empty() || picture.Width() == 0 || picture.Height() == 0)
        throw Exception("it holds no picture");
}

void WriteReadyPixels(const char* out, const char* name, const char* file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Exception("it cannot be read");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The form X takes a window icon in, as the file holds it: nothing is premultiplied and undone again.
    const picture_readers::TPixels pixels =
        picture_readers::DecodePng(bytes.data(), bytes.size(), std::string(name), {}, picture_readers::TAlpha::Straight);

    std::FILE* source = std::fopen(out, "w");
    if (!source)
        throw Exception(std::string("cannot write ") + out);
    std::fprintf(source,
                 "// Generated from %s; do not edit.\n#include \"platform/resources.h\"\n\nnamespace {\n"
                 "const std::uint32_t pixels[%zu] = {",
                 name, pixels.Data.size());
    for (std::size_t i = 0; i < pixels.Data.size(); ++i)
        std::fprintf(source, "%s0x%08xu,", i % 8 ? " " : "\n", static_cast<unsigned>(pixels.Data[i]));
    std::fprintf(source, "\n};\nconst TReadyPixelsRegistration registration(\"%s\", %d, %d, pixels);\n} // namespace\n",
                 name, pixels.Width, pixels.Height);
    if (std::fclose(source) != 0)
        throw Exception(std::string("cannot write ") + out);
}

} // namespace

int main(int argc, char** argv)
{
    const bool ready = argc == 5 && std::strcmp(argv[1], "--ready-pixels") == 0;
    for (int i = ready ? 4 : 1; i < argc; ++i) {
        try {
            Check(argv[i]);
            if (ready)
                WriteReadyPixels(argv[2], argv[3], argv[i]);
        } catch (const Exception& error) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.Message().c_str());
            return 1;
        }
    }
    return 0;
}
