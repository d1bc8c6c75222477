// Exceptions that carry a message for the user, and the helpers that build those messages.
#pragma once

#include <exception>
#include <string>
#include <vector>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// The name made absolute against the current directory, with doubled slashes and "." components folded;
// ".." and a trailing slash stay, as only the system can resolve them. An empty name stays empty.
std::string ExpandFileName(const std::string& fileName);

// The system's text for an errno value without its trailing full stops, spaces and control characters.
std::string SysErrorMessage(int errorCode);

// Removes any trailing run of full stops, spaces and control characters.
std::string TrimTrailingPunctuation(std::string text);

// "<verb> file "<full path>". <reason>", the form of every file error the user sees.
std::string FileErrorMessage(const char* verb, const std::string& fileName, const std::string& reason);

// A program's default title from its file name: the name up to its first full stop, every ASCII letter after
// the first in lower case, in every locale ("MapTool.EXE" gives "Maptool"); other characters stay.
std::string TitleFromFileName(const std::string& fileName);

// The error box's text: a full stop is appended when the last character's code is above the full stop's.
std::string WithFinalFullStop(const std::string& message);

// Tells the system that the files will be read soon, so that it fetches them side by side while the program
// does other work. Only a hint: a file that cannot be opened or hinted is passed over without a word, and
// nothing is left open; what a later read of it reports is unchanged.
void FilesWillBeRead(const std::vector<std::string>& FileNames) noexcept;
