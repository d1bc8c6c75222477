// The table of stored files.
#include "platform/resources.h"

#include "platform/sysutils.h"

#include <map>

namespace {

// The table lives in a function-local static, so it is built on first use, before any registration
// object in another file adds to it, whatever order static objects start in.
std::map<std::string, TResourceData>& Table()
{
    static std::map<std::string, TResourceData> table;
    return table;
}

std::map<std::string, TReadyPixels>& ReadyTable()
{
    static std::map<std::string, TReadyPixels> table;
    return table;
}

} // namespace

TResourceRegistration::TResourceRegistration(const char* name, const unsigned char* data, std::size_t size)
{
    // A name registered twice keeps the data given last, since the assignment overwrites.
    Table()[name] = TResourceData{data, size};
}

TResourceData FindResource(const std::string& name)
{
    const auto found = Table().find(name);
    if (found == Table().end())
        throw Exception("Resource \"" + name + "\" is not stored with the program");
    return found->second;
}

TReadyPixelsRegistration::TReadyPixelsRegistration(const char* name, int width, int height,
                                                   const std::uint32_t* data)
{
    ReadyTable()[name] = TReadyPixels{width, height, data};
}

const TReadyPixels* FindReadyPixels(const std::string& name)
{
    const auto found = ReadyTable().find(name);
    // Null for an unknown name, where FindResource raises. The pointer stays valid after later
    // registrations, because map elements do not move when others are inserted.
    return found == ReadyTable().end() ? nullptr : &found->second;
}
