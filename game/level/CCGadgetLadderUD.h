// CCGadgetLadderUD: a ladder gliding up and down, `ladderDis` px above and
// below where it starts, at 0.8 px per frame.
#pragma once

#include "game/level/CCGadget.h"

class CCGadgetLadderUD : public CCGadget {
public:
    static CCGadgetLadderUD* create(float ladderDis);
    void setUDdis(float ladderDis) { m_ladderDis = ladderDis; }

    void launchGadget() override;
    // Turns at or beyond the top or the bottom.
    void gadgetUpdateV() override;
    void update(float dt) override;

private:
    explicit CCGadgetLadderUD(float ladderDis);
};
