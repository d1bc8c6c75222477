// The window icon from pictures stored with the program.
#pragma once

#include <QIcon>
#include <string>
#include <vector>

// One drawing at several sizes, stored as PNG pictures that the build decoded, so that nothing is decoded
// when Qt asks for a picture of it; raises at once for a name the program does not store.
QIcon StoredIcon(std::vector<std::string> names);
