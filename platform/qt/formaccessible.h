// What assistive tools see of a form: its window and the client that scrolls in a short one, their
// children read in lines from the top.
#pragma once

class QAccessibleInterface;
class QObject;

namespace form_accessible {

// For a form's window.
QAccessibleInterface* MakeForm(QObject* widget);

// Makes Qt ask for the interface of the client a short window scrolls in; once is enough.
void InstallClientFactory();

} // namespace form_accessible
