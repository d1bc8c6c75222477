// The table of stored files.
#include "platform/resources.h"

#include "platform/sysutils.h"

#include <map>

namespace {

std::map<std::string, TResourceData>& Table()
{
    static std::map<std::string, TResourceData> table;
    return table;
}

} // namespace

TResourceRegistration::TResourceRegistration(const char* name, const unsigned char* data, std::size_t size)
{
    Table()[name] = TResourceData{data, size};
}

TResourceData FindResource(const std::string& name)
{
    const auto found = Table().find(name);
    if (found == Table().end())
        throw Exception("Resource \"" + name + "\" is not stored with the program");
    return found->second;
}
