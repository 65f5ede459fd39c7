// CCHero: the player's character inside a level.
//
// A plain node carrying the character's skeleton; it knows its body (small,
// big, fire), its facing and motion state, and reacts to power-ups, enemy
// contact and death. It does not move itself: the level layer positions it
// and reads and writes several of its fields directly. The most recently
// made hero is reached through getHeroInstance().
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/app/GameTypes.h"
#include "game/level/HeroDirection.h"
#include "game/level/HeroMotion.h"

namespace eng {
class LabelTTF;
class SkeletonNode;
class Sprite;
}  // namespace eng

class CCHero : public eng::Node {
public:
    // --- creation and access ---------------------------------------------------------
    static CCHero* create();
    static CCHero* getHeroInstance();
    bool heroInit();

    // --- queries and plain setters ---------------------------------------------------
    heroDirection getHeroState() const { return m_state; }
    eng::Size getCurrentSize() const { return m_currentSize; }
    BodyType getCurrentBodyType() const { return m_bodyType; }
    bool getIsSafeTime() const { return m_safeTime; }
    // Sets the flag; a safe time still running from a hit or a growth is
    // dropped, so its end cannot undo what the caller set.
    void setSafeTime(bool safe);
    void reSetSafeTime() { m_safeTime = false; }
    bool isHeroDied() const { return m_isDied; }
    bool isBulletable() const { return m_bulletable; }
    void setGadgetable(bool onLadder) { m_gadgetable = onLadder; }
    bool isGadgetable() const { return m_gadgetable; }
    BulletType getBulletType() const { return m_bulletType; }
    void reSetNonVisible() { setVisible(true); }
    // Removes `label` (a one-up label whose rise ended) and forgets it when held.
    void clearLabelUp(eng::Node* label);

    // --- skeleton -------------------------------------------------------------------
    // Back to the setup pose, then `name` on track 0.
    void playAction(const char* name, bool loop);
    eng::SkeletonNode* skeleton() const { return m_skeleton; }
    // Horizontal mirroring of the skeleton: -1 faces left, +1 right.
    void flipLeft();
    void flipRight();
    void applyFacing();
    void setTimeScale(float scale);
    float timeScale() const;

    // Animation names for the present body and character.
    const char* idleAnimation() const;
    const char* walkAnimation() const;
    const char* throwAnimation() const;

    // --- state and body --------------------------------------------------------------
    void setHeroState(heroDirection state, BodyType body, int force);
    void setBodyType(BodyType type);
    void setHeroTypeForSmall();
    void setHeroTypeForNormal();

    // --- what happens to the hero ----------------------------------------------------
    void changeForGotMushroom();
    void changeForGotAddLifeMushroom();
    void changeForGotEnemy();
    void fireAction();
    void reSetStateForFired();
    void dieForTrap();
    // Shows the hero beaten (the death animation) when it was hit; a fall
    // into a pit or trap already shows its own.
    void showDefeat();
    void setHeroDie(bool died);
    void reSetForSuccess();

    void onEnter() override;
    void onExit() override;
    ~CCHero() override;

    // Fields read and written by the level and the enemies.
    eng::SkeletonNode* m_skeleton = nullptr;   // child
    eng::Size m_normalSize{heroMotion::kHeroWidth, heroMotion::kHeroHeight};
    eng::Size m_smallSize{heroMotion::kHeroWidth, heroMotion::kHeroHeight};
    eng::Size m_currentSize = m_smallSize;
    BodyType m_bodyType = bodySmall;
    std::vector<eng::Sprite*> m_hitMarkers;   // children of the hero
    int m_selectedMan = 1;
    bool m_isDied = false;
    bool m_fellToDeath = false;  // dieForTrap shows this death
    heroDirection m_state = dirStandRight;
    heroDirection m_previousState = dirStandRight;
    int m_face = 1;
    bool m_inAir = false;
    bool m_bulletable = false;
    BulletType m_bulletType = bulletFireball;
    bool m_gadgetable = false;
    eng::LabelTTF* m_labelUp = nullptr;       // child while it rises
    int m_jumpsLeft = 2;
    bool m_safeTime = false;

protected:
    CCHero();

private:
    void safeFor(float seconds);
    void blink(float seconds, int times);
};
