// The error box: what the application shows for every error that reaches it.
#pragma once

#include <string>

// Modal on the dialog owner, with the error icon and one OK button; the text is shown as plain text.
void ShowErrorBox(const std::string& caption, const std::string& text);
