// Files stored with the program (form designs, the icon, the portrait), found by their file name.
#pragma once

#include <cstddef>
#include <string>

struct TResourceData {
    const unsigned char* Data;
    std::size_t Size;
};

// One per stored file, made by the build; registers the bytes before main runs.
class TResourceRegistration {
public:
    TResourceRegistration(const char* name, const unsigned char* data, std::size_t size);
};

// Raises Exception when no file of that name is stored.
TResourceData FindResource(const std::string& name);
