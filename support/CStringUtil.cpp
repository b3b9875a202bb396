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

float CStringUtil::ToFloat(const std::string& text)
{
    std::istringstream stream(text);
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
