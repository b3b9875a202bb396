#include "game/CSdlMorvix.h"

#include "app/AppGlobals.h"
#include "platform/PlatformFile.h"

#include <GL/gl.h>

#include <fstream>
#include <sstream>

static const char* const kHighScoreFile = "hiscore.txt";
static const char* const kHighScoreTempFile = "hiscore.txt.tmp";

static const float kDigitRowHeight = 48.0f;
static const int kScoreLastDigit = 192;   // offset of the lowest score digit
static const int kScoreDigitStep = 32;
static const float kHighScoreHalfStep = 16.0f;
static const float kHighScoreDigitStep = 32.0f;
static const float kDigitPointAlpha = 0.6f;

static const float kBannerColor[4] = {1.0f, 1.0f, 0.2f, 1.0f};
static const float kBannerHalfStep = 12.0f;
static const float kBannerDigitStep = 24.0f;
static const float kBannerFullZoom = 20.0f;
static const float kBannerShrink = 0.98f;

// Digit shapes exist for 0 to 9 only; the numbers drawn are never below 0.
static int DrawableValue(int value)
{
    return value < 0 ? 0 : value;
}

// Right-aligned: the lowest digit at x + 192 x gScale, the others to its
// left, every digit of the value.
void CSdlMorvix::DrawNumber(int x, int value, const float* colour)
{
    float y = kDigitRowHeight * gScale;
    int k = kScoreLastDigit;
    value = DrawableValue(value);
    for (;;) {
        CVectorUnit& digit = mDigits[value % 10];
        digit.SetShapeColor(colour, kDigitPointAlpha);
        digit.SetPosition(x + k * gScale, y);
        digit.Draw(0);
        value /= 10;
        if (value == 0) {
            break;
        }
        k -= kScoreDigitStep;
        if (k == 0) {
            break;      // six digits at most
        }
    }
}

void CSdlMorvix::DrawLevelBanner()
{
    if (!(mBannerZoom > 1.0f)) {
        return;
    }
    if (mBannerDelay > 0) {
        mBannerDelay -= 1;
        return;
    }
    const CRect2d& field = mWorld.mPlayfield;
    float zoom = mBannerZoom;
    int value = DrawableValue(mLevel);
    int n = CountDigits(value);
    float y = (field.mTop - field.mBottom) * 0.5f;
    float x = (field.mRight - field.mLeft) * 0.5f + kBannerHalfStep * zoom * gScale * (n - 1);
    float alpha = zoom / kBannerFullZoom * kDigitPointAlpha;
    for (int i = 0; i < n; i++) {
        CVectorUnit& digit = mDigits[value % 10];
        digit.SetShapeColor(kBannerColor, alpha);
        digit.mTransform.mScale = zoom;
        digit.SetPosition(x, y);
        digit.Draw(0);
        digit.mTransform.mScale = 1.0f;
        x += -kBannerDigitStep * zoom * gScale;
        value /= 10;
    }
    mBannerZoom = mBannerZoom * kBannerShrink;
}

void CSdlMorvix::DrawHighScore(const float* colour)
{
    const CRect2d& field = mWorld.mPlayfield;
    int value = DrawableValue(mHighScore);
    int n = CountDigits(value);
    float y = kDigitRowHeight * gScale;
    int x = (int)((field.mRight - field.mLeft) * 0.5f + kHighScoreHalfStep * n * gScale);
    for (int i = 0; i < n; i++) {
        CVectorUnit& digit = mDigits[value % 10];
        digit.SetShapeColor(colour, kDigitPointAlpha);
        digit.SetPosition((float)x, y);
        digit.Draw(0);
        x = (int)(x - kHighScoreDigitStep * gScale);
        value /= 10;
    }
}

int CSdlMorvix::CountDigits(int value)
{
    std::ostringstream text;
    text << value;
    return (int)text.str().size();
}

void CSdlMorvix::DrawCentered(CGL_Patch2d& patch)
{
    const CRect2d& field = mWorld.mPlayfield;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    patch.PosX = (field.mRight - field.mLeft) * 0.5f - 0.5f * patch.SizeX;
    patch.PosY = (field.mTop - field.mBottom) * 0.5f - 0.5f * patch.SizeY;
    patch.Draw();
}

// The first integer after white space; a file that is missing, does not
// begin with a number, or holds a number below 0 or beyond an int leaves
// the high score as it is.
void CSdlMorvix::LoadHighScore()
{
    std::ifstream in(kHighScoreFile);
    if (!in) {
        return;
    }
    int value = 0;
    in >> value;
    if (in.fail() || value < 0) {
        return;
    }
    mHighScore = value;
}

// The value and a line end; false when any of it failed.
static bool WriteHighScoreLine(std::ofstream& out, int value)
{
    out << value << '\n';
    out.flush();
    out.close();
    return !out.fail();
}

// Written beside the old file and renamed over it, so a failed write keeps
// the stored high score. Where nothing can be made beside it, the file is
// written in place, so the new high score is not lost.
void CSdlMorvix::SaveHighScore()
{
    std::ofstream temp(kHighScoreTempFile, std::ios::out | std::ios::trunc);
    if (!temp) {
        std::ofstream inPlace(kHighScoreFile, std::ios::out | std::ios::trunc);
        if (inPlace) {
            WriteHighScoreLine(inPlace, mHighScore);
        }
        return;
    }
    if (!WriteHighScoreLine(temp, mHighScore) || !PlatformReplaceFile(kHighScoreTempFile, kHighScoreFile)) {
        PlatformRemoveFile(kHighScoreTempFile);
    }
}
