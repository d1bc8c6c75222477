// Reading the text form of stored designs.
#include "design.h"

#include "platform/sysutils.h"

#include <cctype>
#include <sstream>

namespace {

std::string Trim(const std::string& s)
{
    // Spaces, tabs and carriage returns are trimmed, so lines ending in CR LF read the same. A
    // string made only of these becomes empty.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

class TDesignReader {
public:
    explicit TDesignReader(const std::string& text) : FInput(text) {}

    TDesignObject ReadRoot()
    {
        std::string line;
        // rfind at position 0 tests for a prefix.
        if (!NextLine(line) || line.rfind("object ", 0) != 0)
            Fail("a design starts with \"object Name: TClass\"");
        TDesignObject root = ReadObject(line);
        // After the root's end, only blank lines and comment lines may follow.
        if (NextLine(line))
            Fail("text after the end of the design");
        return root;
    }

private:
    bool NextLine(std::string& line)
    {
        std::string raw;
        while (std::getline(FInput, raw)) {
            // Every raw line is counted, blank and comment lines too, so Fail reports the line
            // number as it stands in the text.
            ++FLine;
            line = Trim(raw);
            // Lines starting with '#' are comments.
            if (!line.empty() && line[0] != '#')
                return true;
        }
        return false;
    }

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw Exception("Design line " + std::to_string(FLine) + ": " + what);
    }

    TDesignObject ReadObject(const std::string& header)
    {
        TDesignObject object;
        const auto colon = header.find(':');
        if (colon == std::string::npos)
            Fail("expected \"object Name: TClass\"");
        // Seven is the length of "object ". For example, "object Button1: TButton" gives Name
        // "Button1" and ClassName "TButton".
        object.Name = Trim(header.substr(7, colon - 7));
        object.ClassName = Trim(header.substr(colon + 1));
        std::string line;
        while (NextLine(line)) {
            // A nested object reads its own end through recursion, so this end closes this object.
            if (line == "end")
                return object;
            if (line.rfind("object ", 0) == 0) {
                object.Children.push_back(ReadObject(line));
                continue;
            }
            const auto equals = line.find('=');
            if (equals == std::string::npos)
                Fail("expected \"Property = Value\"");
            // The line is split at the first '='; anything after it, including further '=',
            // belongs to the value.
            object.Properties.emplace_back(Trim(line.substr(0, equals)), ReadValue(Trim(line.substr(equals + 1))));
        }
        // Fail never returns, so running out of lines cannot fall off the end without a value.
        Fail("missing \"end\" of " + object.Name);
    }

    // 'text' with '' for a quote inside; the position ends after the closing quote.
    std::string ReadQuoted(const std::string& s, std::size_t& pos) const
    {
        std::string text;
        // pos starts on the opening quote. For example, 'it''s' reads as it's, and pos ends just
        // past the last quote.
        for (++pos; pos < s.size(); ++pos) {
            if (s[pos] == '\'') {
                if (pos + 1 < s.size() && s[pos + 1] == '\'') {
                    text += '\'';
                    ++pos;
                    continue;
                }
                ++pos;
                return text;
            }
            text += s[pos];
        }
        Fail("unterminated text");
    }

    TDesignValue ReadValue(const std::string& s) const
    {
        TDesignValue value;
        if (s.empty())
            Fail("missing value");
        if (s[0] == '\'') {
            std::size_t pos = 0;
            value.Text = ReadQuoted(s, pos);
            if (pos != s.size())
                Fail("text after the closing quote");
        } else if (s[0] == '(') {
            // Quoted items may be separated by spaces or by nothing at all. A list with no ')'
            // runs off the end and fails.
            std::size_t pos = 1;
            for (;;) {
                while (pos < s.size() && s[pos] == ' ')
                    ++pos;
                if (pos < s.size() && s[pos] == ')')
                    break;
                if (pos >= s.size() || s[pos] != '\'')
                    Fail("a list holds quoted texts");
                value.Items.push_back(ReadQuoted(s, pos));
            }
        } else if (s[0] == '[' || s.find(',') != std::string::npos) {
            // Both a bracketed set and a bare comma list are split on commas into trimmed items,
            // and empty parts are dropped. For example, "[biSystemMenu, biMinimize]" gives two
            // items and "436, 702, 75, 25" gives four.
            std::string inner = s[0] == '[' ? s.substr(1, s.size() - 2) : s;
            if (s[0] == '[' && s.back() != ']')
                Fail("unterminated set");
            std::stringstream parts(inner);
            std::string part;
            while (std::getline(parts, part, ','))
                if (!Trim(part).empty())
                    value.Items.push_back(Trim(part));
        } else {
            // Anything else is kept as plain text, such as True, 12 or Button1Click.
            value.Text = s;
        }
        return value;
    }

    std::istringstream FInput;
    // The number of the last line read, used in error messages.
    int FLine = 0;
};

} // namespace

TDesignObject ParseDesign(const std::string& text)
{
    return TDesignReader(text).ReadRoot();
}
