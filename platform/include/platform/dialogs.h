// The file-open dialog.
#pragma once

#include "platform/classes.h"

#include <memory>
#include <string>

// Every setting at its default: no filter, no initial folder, single selection, resizable. It offers the
// path last accepted again; cancelling keeps it. The current directory is never changed.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    // Runs modally; true when the user accepted a file.
    bool Execute();
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }

private:
    std::string FFileName;
};
