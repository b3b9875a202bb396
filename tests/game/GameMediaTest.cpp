// The start-up hook with the game's real media: sounds, icon, title and
// game-over pictures and the high score; the pictures themselves; and the
// ends of start-up when media are missing (in child processes).
#include "GameFixture.h"
#include "GlContext.h"
#include "TempDir.h"

#include "image/CPictrelPng.h"
#include "platform/PlatformProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

const int kWidth = 1024;
const int kHeight = 768;

GlContext& Gl()
{
    static GlContext gl(kWidth, kHeight);
    return gl;
}

std::string BuiltFiles()
{
    const char* binary = std::getenv("MORVIX_BINARY_DIR");
    return binary ? std::string(binary) + "/files" : std::string();
}

// A picture as our reader gives it; empty when it does not read.
struct Picture {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<unsigned char> pixels;
};

Picture ReadPicture(const std::string& file)
{
    Picture picture;
    CPictrelPng png;
    if (png.Read(file.c_str()) && png.mData) {
        picture.width = png.mWidth;
        picture.height = png.mHeight;
        picture.bits = png.mBits;
        picture.pixels.assign(png.mData, png.mData + (size_t)png.mWidth * png.mHeight * png.mBits / 8);
    }
    delete[] png.mData;
    delete[] png.mPalette;
    return picture;
}

class GameMedia : public ::testing::Test, public GameFixture
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ASSERT_TRUE(Gl().Ok());
        ASSERT_FALSE(BuiltFiles().empty());
        std::filesystem::create_directory(mDir.File("files"));
        mDir.Enter();
        game->mView.Init(kWidth, kHeight);
    }

    // files/ holding the built media except the one named.
    void LinkFilesExcept(const char* left_out)
    {
        for (const auto& entry : std::filesystem::directory_iterator(BuiltFiles())) {
            std::string name = entry.path().filename().string();
            if (name != left_out) {
                std::filesystem::create_symlink(entry.path(), mDir.File("files/" + name));
            }
        }
    }

    // The hook in a child: its standard output goes to the error stream,
    // where the death test reads it.
    void InitInChild()
    {
        std::cout.rdbuf(std::cerr.rdbuf());
        game->OnInit();
        std::cerr << "start-up went on" << std::endl;
        std::exit(1);
    }

    TempDir mDir;
};

// Run at the child's exit: the window caption as start-up left it.
void PrintCaption()
{
    char* title = NULL;
    char* icon = NULL;
    SDL_WM_GetCaption(&title, &icon);
    std::cerr << "caption: " << (title ? title : "none") << std::endl;
}

} // namespace

TEST_F(GameMedia, StartUpLoadsEverything)
{
    LinkFilesExcept("");
    WriteWhole("hiscore.txt", "250\n");
    game->OnInit();

    const char* title = NULL;
    const char* icon = NULL;
    SDL_WM_GetCaption((char**)&title, (char**)&icon);
    EXPECT_STREQ(title, "Morvix");
    EXPECT_STREQ(icon, "Morvix");

    // Fourteen samples in table order; the file for 6 and 7 twice over.
    std::vector<CSdlSample*>& bank = game->mSound.mSamples;
    ASSERT_EQ(bank.size(), 14u);
    EXPECT_NE(bank[6]->mBuffer, bank[7]->mBuffer);
    ASSERT_EQ(bank[6]->mLength, bank[7]->mLength);
    EXPECT_EQ(std::memcmp(bank[6]->mBuffer, bank[7]->mBuffer, bank[6]->mLength), 0);
    EXPECT_NE(bank[5]->mLength, bank[6]->mLength);
    // Nothing plays until the first shot or game.
    SDL_LockAudio();
    EXPECT_TRUE(game->mSound.mVoices.empty());
    EXPECT_EQ(game->mSound.mLoopSample, nullptr);
    SDL_UnlockAudio();

    // Each patch holds its picture at the picture's size.
    struct Case {
        CGL_Patch2d* patch;
        const char* file;
    };
    const Case cases[] = {{&game->mTitleImage, "files/morvix.png"}, {&game->mGameOverImage, "files/gameover.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Picture picture = ReadPicture(c.file);
        EXPECT_NE(c.patch->TexHandle, 0u);
        EXPECT_TRUE(glIsTexture(c.patch->TexHandle));
        EXPECT_EQ(c.patch->SizeX, picture.width);
        EXPECT_EQ(c.patch->SizeY, picture.height);
        EXPECT_EQ(c.patch->Bits, 32);
    }
    EXPECT_NE(game->mTitleImage.TexHandle, game->mGameOverImage.TexHandle);
    EXPECT_EQ(game->mHighScore, 250);
    game->mSound.Close();
}

// What the pictures must be for the game: 8-bit RGBA PNGs (checked by
// ImageMagick too) that fit the smallest playfield above the score row,
// glowing on a clear ground whose edges are fully transparent.
TEST_F(GameMedia, PicturesFitThePlayfield)
{
    const char* const names[] = {"morvix.png", "gameover.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string file = BuiltFiles() + "/" + name;
        Picture picture = ReadPicture(file);
        ASSERT_EQ(picture.bits, 32);
        EXPECT_LE(picture.width, 800 - 2 * 64);
        EXPECT_LE(picture.height, 600 - 2 * 120);
        EXPECT_GE(picture.width, 400);
        int opaque = 0;
        int faint = 0;
        bool edgesClear = true;
        for (int y = 0; y < picture.height; y++) {
            for (int x = 0; x < picture.width; x++) {
                unsigned char alpha = picture.pixels[((size_t)y * picture.width + x) * 4 + 3];
                opaque += alpha == 255 ? 1 : 0;
                faint += alpha < 32 ? 1 : 0;
                bool edge = x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1;
                edgesClear = edgesClear && (!edge || alpha <= 1);
            }
        }
        EXPECT_TRUE(edgesClear);
        EXPECT_GT(opaque, 1000);
        EXPECT_GT(faint, picture.width * picture.height / 4);

        std::string output;
        int code = PlatformRunCapture("identify -format '%w %h %z %[channels]' '" + file + "' 2>/dev/null", output);
        if (code == 0) {
            std::ostringstream expected;
            expected << picture.width << " " << picture.height << " 8 srgba";
            EXPECT_EQ(output, expected.str());
        }
    }
    SDL_Surface* icon = SDL_LoadBMP((BuiltFiles() + "/icon.bmp").c_str());
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
    SDL_FreeSurface(icon);
}

// In attract mode the title shows centred; the ground around its letters
// lets the playfield through.
TEST_F(GameMedia, TitleShowsCentredInAttractMode)
{
    LinkFilesExcept("");
    game->OnInit();
    game->GameFrame();
    ASSERT_EQ(game->mGameState, EGAMESTATE_TITLE);
    CGL_Patch2d& title = game->mTitleImage;
    EXPECT_FLOAT_EQ(title.PosX, (kWidth - title.SizeX) * 0.5f);
    EXPECT_FLOAT_EQ(title.PosY, (kHeight - title.SizeY) * 0.5f);
    std::vector<unsigned char> screen = Gl().ReadAll();
    int lit = 0;
    int x0 = (int)title.PosX;
    int y0 = kHeight - (int)title.PosY - title.SizeY;
    for (int y = y0; y < y0 + title.SizeY; y++) {
        for (int x = x0; x < x0 + title.SizeX; x++) {
            const unsigned char* p = &screen[((size_t)y * kWidth + x) * 3];
            lit += p[0] + p[1] + p[2] > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, title.SizeX * title.SizeY / 20);
    EXPECT_LT(lit, title.SizeX * title.SizeY / 2);
    game->mSound.Close();
}

TEST_F(GameMedia, MissingPictureEndsStartUp)
{
    LinkFilesExcept("gameover.png");
    EXPECT_EXIT(InitInChild(), testing::ExitedWithCode(0),
                "\\*\\*\\*\\*\\* Datei nicht gefunden: files/gameover\\.png\n$");
}

TEST_F(GameMedia, MissingTitleEndsStartUpFirst)
{
    EXPECT_EXIT(InitInChild(), testing::ExitedWithCode(0),
                "\\*\\*\\*\\*\\* Could not open files/sounds/10_y\\.wav:[^\n]*\n"
                "\\*\\*\\*\\*\\* Datei nicht gefunden: files/morvix\\.png\n$");
}

// The audio message is all there is: the program ends before the window
// gets its caption.
TEST_F(GameMedia, NoAudioDeviceEndsStartUpAtOnce)
{
    LinkFilesExcept("");
    EXPECT_EXIT((setenv("SDL_AUDIODRIVER", "no-such-driver", 1), std::atexit(PrintCaption), InitInChild()),
                testing::ExitedWithCode(0), "^\\*\\*\\*\\*\\* Couldn't open audio: [^\n]*\ncaption: none\n$");
}

// Without a usable icon the window keeps its default one; start-up goes
// on and says nothing.
TEST_F(GameMedia, MissingIconIsPassedOverSilently)
{
    struct Case {
        const char* what;
        const char* content; // NULL: no file
    };
    const Case cases[] = {{"missing", NULL}, {"not a BMP", "BM but no picture\n"}};
    LinkFilesExcept("icon.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.content) {
            WriteWhole("files/icon.bmp", c.content);
        }
        EXPECT_EXIT(InitInChild(), testing::ExitedWithCode(1), "^start-up went on\n$");
    }
}
