#include "support/CFileIO.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileNamesTest, FileTypeByExtension)
{
    struct Case {
        const char* name;
        int type;
    };
    const Case cases[] = {
        {"a.png", EFILETYPE_PNG},       {"A.TgA", EFILETYPE_TGA},
        {".png", EFILETYPE_UNKNOWN},    {"x.jpeg", EFILETYPE_UNKNOWN},
        {"photo.GIF", EFILETYPE_GIF},   {"readme", EFILETYPE_UNKNOWN},
        {"b.jpg", EFILETYPE_JPG},       {"c.tif", EFILETYPE_TIF},
        {"d.raw", EFILETYPE_RAW},       {"dir.png/x", EFILETYPE_UNKNOWN},
        {"files/title.tga", EFILETYPE_TGA}, {"", EFILETYPE_UNKNOWN},
        {"xpng", EFILETYPE_UNKNOWN},    {"abcpng", EFILETYPE_UNKNOWN},
    };
    CFileIO io;
    for (const Case& c : cases) {
        EXPECT_EQ(c.type, io.GetFileType(c.name)) << c.name;
    }
    EXPECT_EQ(EFILETYPE_UNKNOWN, io.GetFileType(NULL));
    EXPECT_EQ(7, EFILETYPE_NONE);
}

TEST(FileNamesTest, FileTypeOfNameLongerThanWorkingCopy)
{
    CFileIO io;
    for (size_t length : {255u, 256u, 257u, 4000u}) {
        std::string name(length - 4, 'a');
        EXPECT_EQ(EFILETYPE_PNG, io.GetFileType((name + ".png").c_str())) << length;
        EXPECT_EQ(EFILETYPE_UNKNOWN, io.GetFileType((name + "xpng").c_str())) << length;
    }
}
