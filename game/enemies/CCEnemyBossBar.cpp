// The parts of the enemy base only bosses use: the health bar above a boss
// and the end of a skeleton boss's death.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/enemies/CCEnemy.h"
#include "game/level/CCGameLayer.h"

namespace {

constexpr float kBarSegmentWidth = 14;    // px between two segments
constexpr float kBarAboveBody = 18;       // px above the top of the body box
constexpr const char* kBarLeft = "game/bossLeft.png";
constexpr const char* kBarMid = "game/bossMid.png";
constexpr const char* kBarRight = "game/bossRight.png";

constexpr float kDeathToPass = 1.8f;      // s from a boss vanishing to the level passed

}  // namespace

void CCEnemy::addBloodBar() {
    const int n = m_blood;
    const float h = contentSize().height;
    for (int i = 0; i < n; ++i) {
        const char* picture = i == 0 ? kBarLeft : (i == n - 1 ? kBarRight : kBarMid);
        eng::Sprite* segment = eng::Sprite::create(picture);
        segment->setAnchorPoint({0, 0});
        segment->setPosition(kBarSegmentWidth * float(i) - kBarSegmentWidth * float(n) / 2, h + kBarAboveBody);
        addChild(segment);
        m_bloodBars.push_back(segment);
    }
}

void CCEnemy::removeObjectCallBack(eng::Node* node, void* data) {
    if (!node) return;
    node->setVisible(false);
    eng::Ptr<eng::Node> held(node);
    runAction(eng::Sequence::create(eng::DelayTime::create(kDeathToPass),
                                    eng::CallFunc::create([this, held, data] { successCallBack(held, data); })));
}

void CCEnemy::successCallBack(eng::Node* node, void*) {
    if (CCGameLayer* layer = CCGameLayer::getLayerInstance()) layer->m_passed = true;
    if (node) node->removeFromParent(true);
}
