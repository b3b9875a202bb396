#include "game/CSdlMorvix.h"

#include "game/CParticleExplosion.h"
#include "vector/CVectorShape.h"

#include "SDL.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

const char* const gSampleFiles[ESAMPLE_COUNT + 1] = {
    "files/sounds/explosion1.wav",
    "files/sounds/explosion2.wav",
    "files/sounds/schuss2.wav",
    "files/sounds/1_y.wav",
    "files/sounds/2_y.wav",
    "files/sounds/3_y.wav",
    "files/sounds/4_y.wav",
    "files/sounds/4_y.wav",  // 6 baits left: the same file again, as a sample of its own
    "files/sounds/5_y.wav",
    "files/sounds/6_y.wav",
    "files/sounds/7_y.wav",
    "files/sounds/8_y.wav",
    "files/sounds/9_y.wav",
    "files/sounds/10_y.wav",
    0
};

static const char* const kCaption = "Morvix";
static const char* const kIconFile = "files/icon.bmp";
static const char* const kTitleFile = "files/morvix.png";
static const char* const kGameOverFile = "files/gameover.png";
static const float kMouseExponent = 1.1f;

// The text of the last failed shape lookup; it outlives the throw until the
// handler has printed it.
static std::string gShapeNotFoundText;

CSdlMorvix::CSdlMorvix()
    : mViewReady(false),
      mGameState(EGAMESTATE_TITLE),
      mHighScore(0),
      mLevel(0),
      mShapesLoaded(false),
      mGameOverTimer(0),
      mFlash(false),
      mBannerZoom(0.0f),
      mBannerDelay(0)
{
    mWorld.mPlayerCount = 0;
    mScore[0] = 0;
    mScore[1] = 0;
}

// The members go in reverse order. The units, shapes and explosions that
// the lists point to are not deleted: the destructor runs only after a
// failed start-up, before any of them exists.
CSdlMorvix::~CSdlMorvix()
{
}

void CSdlMorvix::OnResize(int w, int h)
{
    mWorld.mPlayfield.mLeft = 0.0f;
    mWorld.mPlayfield.mBottom = 0.0f;
    mWorld.mPlayfield.mRight = (float)w;
    mWorld.mPlayfield.mTop = (float)h;
    gScreenHeight = h;
    mViewReady = true;
}

void CSdlMorvix::OnMouseMove(int xrel, int yrel)
{
    float v = (float)(std::pow((double)std::abs(xrel), (double)kMouseExponent) / mMouseDivisor);
    if (xrel >= 0) {
        mPlayers[0].Rotate(-v);
    } else {
        mPlayers[0].Rotate(v);
    }
}

void CSdlMorvix::OnExit()
{
    mSound.Close();
}

void CSdlMorvix::OnInit()
{
    if (!mSound.OpenAudio()) {
        std::exit(0);
    }
    SDL_WM_SetCaption(kCaption, kCaption);

    SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromFile(kIconFile, "rb"), 1);
    if (icon) {
        SDL_WM_SetIcon(icon, 0);
        SDL_FreeSurface(icon);
    }

    for (int i = 0; gSampleFiles[i]; i++) {
        mSound.LoadSample(gSampleFiles[i]);
    }

    // A picture that cannot be read ends the program here.
    mTitleImage.LoadTexture(kTitleFile);
    mGameOverImage.LoadTexture(kGameOverFile);
    LoadHighScore();
    mSound.Resume();
}

CVectorShape* CSdlMorvix::FindShape(const char* name)
{
    for (CVectorShape* shape : mShapes) {
        if (shape->mName == name) {
            return shape;
        }
    }
    gShapeNotFoundText = std::string("Shape not found:") + name;
    CException e;
    e.mCode = 0;
    e.mText = gShapeNotFoundText.c_str();
    throw e;
}

void CSdlMorvix::QuitOnException(const CException& e)
{
    std::cout << "***** " << (e.mText ? e.mText : "") << std::endl;
    std::exit(0);
}

// The dead are collected in list order by their places, then erased there
// and deleted: one pass over the list however many have died.
void CSdlMorvix::RemoveDeadUnits(std::list<CVectorUnit*>& units)
{
    std::vector<std::list<CVectorUnit*>::iterator> dead;
    for (auto it = units.begin(); it != units.end(); ++it) {
        if ((*it)->mState == EUNITSTATE_DEAD) {
            dead.push_back(it);
        }
    }
    for (std::list<CVectorUnit*>::iterator it : dead) {
        CVectorUnit* unit = *it;
        units.erase(it);
        mWorld.CancelFireRequest(unit);
        delete unit;
    }
}

// Marks every unit dead directly, without its Kill: an enemy's bait stays
// claimed.
void CSdlMorvix::KillAllUnits(std::list<CVectorUnit*>& units)
{
    for (CVectorUnit* unit : units) {
        unit->mState = EUNITSTATE_DEAD;
    }
    RemoveDeadUnits(units);
}
