// Message helpers shared by every error the layer raises.
#include "platform/sysutils.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

std::string ExpandFileName(const std::string& fileName)
{
    if (fileName.empty())
        return fileName;
    std::filesystem::path path(fileName);
    if (path.is_relative()) {
        std::error_code error;
        auto cwd = std::filesystem::current_path(error);
        if (!error)
            path = cwd / path;
    }
    return path.lexically_normal().string();
}

std::string TrimTrailingPunctuation(std::string text)
{
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        if (last != '.' && last != ' ' && last >= 0x20 && last != 0x7f)
            break;
        text.pop_back();
    }
    return text;
}

std::string SysErrorMessage(int errorCode)
{
    return TrimTrailingPunctuation(std::strerror(errorCode));
}

std::string FileErrorMessage(const char* verb, const std::string& fileName, const std::string& reason)
{
    return std::string(verb) + " file \"" + ExpandFileName(fileName) + "\". " + reason;
}

std::string TitleFromFileName(const std::string& fileName)
{
    // ASCII letters only: std::tolower follows the locale, and a Turkish one keeps 'I'.
    std::string title = fileName.substr(0, fileName.find('.'));
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
    return title;
}

std::string WithFinalFullStop(const std::string& message)
{
    // Comparing the last byte is enough for UTF-8: a multi-byte character ends in a byte above 0x7f.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}
