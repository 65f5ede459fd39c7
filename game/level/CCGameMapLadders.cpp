// The map's moving ladders: made from the "gadget" objects, and the question
// the hero's vertical collision asks when no tile holds him up.
#include "game/level/CCGadgetLadderLR.h"
#include "game/level/CCGadgetLadderUD.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/LevelObjects.h"

namespace {

// The hero's feet band: from 3 px beyond his left side to 9 px short of his
// right side, 5 px high from his soles.
constexpr float kFeetBandLeftReach = 3;
constexpr float kFeetBandNarrowing = 6;
constexpr float kFeetBandHeight = 5;

}  // namespace

CCGadget* makeLevelGadget(const MapObject& object) {
    const auto distance = decimalProperty(object, "ladderDis");
    CCGadget* ladder = nullptr;
    int face = 0;
    if (object.type == "ladderLR") {
        ladder = CCGadgetLadderLR::create(distance);
        face = wholeProperty(object, "LorR");
    } else {
        ladder = CCGadgetLadderUD::create(distance);
        face = wholeProperty(object, "UorD");
    }
    ladder->setStartPos(object.point);
    ladder->setStartFace(face);
    return ladder;
}

bool CCGameMap::isHeroInGadget(eng::Vec2, float& standY) {
    CCHero* hero = CCHero::getHeroInstance();
    const eng::Vec2 feet = hero->position();
    const float width = hero->contentSize().width;
    const eng::Rect band{feet.x - width / 2 - kFeetBandLeftReach, feet.y, width - kFeetBandNarrowing,
                         kFeetBandHeight};
    for (CCGadget* ladder : m_gadgets) {
        if (ladder->getGadgetState() != CCGadget::kAwake) continue;
        const eng::Rect box = ladder->getGadgetRect();
        if (!band.intersects(box)) continue;
        standY = box.maxY();
        m_currentGadget = ladder;
        hero->setGadgetable(true);
        return true;
    }
    return false;
}
