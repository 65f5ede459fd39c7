// CCGadgetLadderLR: a ladder gliding left and right, `ladderDis` px either
// side of where it starts, at 0.9 px per frame.
#pragma once

#include "game/level/CCGadget.h"

class CCGadgetLadderLR : public CCGadget {
public:
    static CCGadgetLadderLR* create(float ladderDis);
    void setLRdis(float ladderDis) { m_ladderDis = ladderDis; }

    void launchGadget() override;
    // Turns at or beyond either limit.
    void gadgetUpdateH() override;
    void update(float dt) override;

private:
    explicit CCGadgetLadderLR(float ladderDis);
};
