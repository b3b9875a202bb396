#include "game/CSdlMorvix.h"

#include "SDL.h"

static const float kTurnStart = 0.9f;

static void SetTurnKey(CPlayerUnit& ship, bool& flag, bool down)
{
    flag = down;
    ship.mTurnFactor = kTurnStart;
}

// false asks the program to end: Escape pressed outside a running game.
bool CSdlMorvix::OnKey(int sym, bool down)
{
    CPlayerUnit& one = mPlayers[0];
    CPlayerUnit& two = mPlayers[1];
    try {
        switch (sym) {
        case SDLK_LEFT:   SetTurnKey(one, one.mLeft, down); break;
        case SDLK_RIGHT:  SetTurnKey(one, one.mRight, down); break;
        case SDLK_UP:     one.mUp = down; break;
        case SDLK_DOWN:   one.mDown = down; break;
        case SDLK_DELETE: if (down) FirePlayerShot(0); break;
        case SDLK_a:      SetTurnKey(two, two.mLeft, down); break;
        case SDLK_d:      SetTurnKey(two, two.mRight, down); break;
        case SDLK_w:      two.mUp = down; break;
        case SDLK_s:      two.mDown = down; break;
        case SDLK_TAB:    if (down) FirePlayerShot(1); break;
        case SDLK_1:
        case SDLK_2:
            if (!down) {
                // A start key can come before the first frame has read the shapes.
                if (!mShapesLoaded) {
                    LoadShapes();
                }
                mWorld.mPlayerCount = sym == SDLK_1 ? 1 : 2;
                StartGame();
            }
            break;
        case SDLK_ESCAPE:
            if (down) {
                if (mGameState != EGAMESTATE_PLAYING) {
                    return false;
                }
                ShowTitle();
            }
            break;
        default:
            break;
        }
    } catch (CException& e) {
        QuitOnException(e);
    }
    return true;
}

// Ships, shots in flight and explosions carry over from the last game.
void CSdlMorvix::StartGame()
{
    mSound.PlayLoop(ESAMPLE_LOOP_TEN_BAITS);
    mSound.SetLoop(ESAMPLE_LOOP_TEN_BAITS);
    mGameState = EGAMESTATE_PLAYING;
    KillAllUnits(mEnemies);
    KillAllUnits(mBaits);
    CreateBaits();
    NextWave(true);
    mScore[1] = 0;
    mScore[0] = 0;
}

// The scores stay on the screen; the high score is not touched.
void CSdlMorvix::ShowTitle()
{
    mWorld.mPlayerCount = 0;
    mGameState = EGAMESTATE_TITLE;
    mSound.StopLoop();
    KillAllUnits(mEnemies);
    KillAllUnits(mBaits);
    NextWave(true);
    CreateBaits();
}
