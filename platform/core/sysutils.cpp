// Message helpers shared by every error the layer raises.
#include "platform/sysutils.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

std::string ExpandFileName(const std::string& fileName)
{
    if (fileName.empty())
        return fileName;
    std::string path = fileName;
    if (path.front() != '/') {
        std::error_code error;
        const std::string cwd = std::filesystem::current_path(error).string();
        if (!error)
            path = cwd + '/' + path;
    }
    // Only doubled slashes and "." fold: ".." after a symbolic link leads into the link's target's parent,
    // and a trailing slash asks for a folder, so both stay for the system to resolve.
    std::string folded = path.front() == '/' ? "/" : "";
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!folded.empty() && folded.back() != '/')
                folded += '/';
            folded += part;
        }
        start = end + 1;
    }
    const std::string_view last = std::string_view(path).substr(path.rfind('/') + 1);
    if ((last.empty() || last == ".") && !folded.empty() && folded.back() != '/')
        folded += '/';
    return folded.empty() ? "." : folded;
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

void FilesWillBeRead(const std::vector<std::string>& FileNames) noexcept
{
    for (const std::string& name : FileNames) {
        // As a picture's load opens it: a FIFO must not block, a terminal must not become ours.
        const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
        ::close(fd);
    }
}
