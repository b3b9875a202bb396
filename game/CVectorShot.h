#ifndef GAME_CVECTORSHOT_H
#define GAME_CVECTORSHOT_H

#include "game/CVectorUnit.h"

// A shot without a shape: flies straight, dies outside the playfield and
// is drawn as a flickering, spinning glow.
class CVectorShot : public CVectorUnit
{
public:
    CVectorShot();
    ~CVectorShot() override;

    void Draw(int frozen) override;
    void Move(CGameWorld* world) override;

    // The shot's own glow colour.
    void SetColor(float r, float g, float b, float a);

    int mOwner;
    float mColor[4];
};

#endif
