#ifndef SUPPORT_CSTRINGUTIL_H
#define SUPPORT_CSTRINGUTIL_H

#include <string>
#include <vector>

class CStringUtil
{
public:
    // Appends the pieces of text between delimiters (empty ones too) and
    // returns the size of parts afterwards.
    int Split(const std::string& text, std::vector<std::string>& parts, char delim);

    // The longest number at the start of text (after blanks), read in the C
    // locale; 0 when there is none, +-FLT_MAX beyond the float range.
    float ToFloat(const std::string& text);

    // Removes one pair of enclosing double quotes.
    void StripQuotes(std::string& text);
};

#endif
