// The application's start-up steps around Qt's own: the display it starts on, Qt's translations.
#pragma once

#include <string>

namespace startup {

// The platform to ask Qt for, or empty to leave it to the user's QT_QPA_PLATFORM. Qt aborts when no
// display answers, so this finds out first and throws an Exception naming DISPLAY and WAYLAND_DISPLAY.
std::string Platform();

// Qt's own texts (the file dialog, the edit fields' menus) in the user's language.
void LoadQtTranslations();

} // namespace startup
