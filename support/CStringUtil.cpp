#include "support/CStringUtil.h"

#include <locale>
#include <sstream>

int CStringUtil::Split(const std::string& text, std::vector<std::string>& parts, char delim)
{
    std::string::size_type pos = 0;
    for (;;) {
        std::string::size_type found = text.find(delim, pos);
        if (found == std::string::npos) {
            break;
        }
        parts.push_back(text.substr(pos, found - pos));
        pos = found + 1;
    }
    parts.push_back(text.substr(pos));
    return (int)parts.size();
}

static bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static bool IsSign(char c)
{
    return c == '+' || c == '-';
}

static size_t SkipDigits(const std::string& text, size_t pos)
{
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        pos++;
    }
    return pos;
}

// The end of the longest number that starts at start: a sign, digits with
// at most one decimal point, and an exponent only when it has a digit.
// start itself when there is no number.
static size_t NumberEnd(const std::string& text, size_t start)
{
    size_t pos = start;
    if (pos < text.size() && IsSign(text[pos])) {
        pos++;
    }
    size_t end = SkipDigits(text, pos);
    bool hasDigits = end > pos;
    if (end < text.size() && text[end] == '.') {
        size_t fraction = end + 1;
        end = SkipDigits(text, fraction);
        hasDigits = hasDigits || end > fraction;
    }
    if (!hasDigits) {
        return start;
    }
    if (end >= text.size() || (text[end] != 'e' && text[end] != 'E')) {
        return end;
    }
    size_t exponent = end + 1;
    if (exponent < text.size() && IsSign(text[exponent])) {
        exponent++;
    }
    size_t exponentEnd = SkipDigits(text, exponent);
    return exponentEnd > exponent ? exponentEnd : end;
}

float CStringUtil::ToFloat(const std::string& text)
{
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        start++;
    }
    size_t end = NumberEnd(text, start);
    if (end == start) {
        return 0.0f;
    }
    // The stream sees the number alone, so an 'e' behind it cannot spoil it.
    std::istringstream stream(text.substr(start, end - start));
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    stream >> value;
    return value;
}

void CStringUtil::StripQuotes(std::string& text)
{
    if (text.empty() || text[0] != '"' || text[text.size() - 1] != '"') {
        return;
    }
    if (text.size() == 1) {
        text.clear();
        return;
    }
    text = text.substr(1, text.size() - 2);
}
