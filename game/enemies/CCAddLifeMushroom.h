// CCAddLifeMushroom: the one-up that a challenge level's hidden block
// releases; it walks off to the right, and eating it gives a run life.
#pragma once

#include "game/enemies/CCPowerUp.h"

class CCAddLifeMushroom : public CCPowerUp {
public:
    // Always "addLifeMushroomSet.png", 40 x 40, walking; the arguments are
    // the map's call and are not used.
    static CCAddLifeMushroom* create(const char* picture, eng::Rect rect, int walking);

protected:
    HeroContact eatenContact() const override { return contactAddLife; }

private:
    CCAddLifeMushroom();
};
