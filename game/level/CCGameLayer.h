// CCGameLayer: the layer that holds one level being played.
//
// It loads the level's map and background strip, creates the hero, lays out
// the on-screen controls and the display, and runs the per-frame loop that
// moves the hero, resolves its collisions with the map, scrolls the view and
// notices the end of the level. A fresh layer is made for every start, retry
// and next level; the most recent one is reached through getLayerInstance().
//
// Units: map pixels (y up) for level positions; screen design units for the
// touch zones; speeds in pixels per frame.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "game/level/ControlZones.h"
#include "game/level/HeroMotion.h"

namespace eng {
class Event;
class LabelBMFont;
class Menu;
class MenuItem;
class MenuItemImage;
class Scene;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace eng

class CCGameMap;
class CCHero;

class CCGameLayer : public eng::Layer {
public:
    // --- creation and access ---------------------------------------------------------
    static CCGameLayer* create();
    static CCGameLayer* getLayerInstance();
    // A new scene holding a new level layer alone; nullptr (logged) when the
    // level cannot be built (its map is missing or broken).
    static eng::Scene* createScene();
    bool init() override;
    ~CCGameLayer() override;

    // Class name of the layer, as traces and tools report the running screen.
    static constexpr const char* kClassName = "CCGameLayer";
    // Tag of the background strip among the layer's children.
    static constexpr int kBackgroundTag = 111;

    // --- building the level (steps of init) ---------------------------------------------
    void initHeroAndMap();
    void initBGUpdate(int style);
    // The background picture of a level style (1 to 4, the worlds' order).
    static std::string backgroundPicture(int style);
    void initControlsAndDisplay();
    // Each control's key hint says the key bound to it now.
    void showKeyHints();
    void initRect();
    // After a window resize: the right-hand controls and every touch zone
    // are placed again for the new width (design units).
    void onVisibleSizeChanged(eng::Size visibleSize) override;

    // Map file, level number and background style for a game mode (1 to 3)
    // and the global state's level numbers.
    struct LevelChoice {
        char mapFile[32];
        int levelNumber;
        int style;
    };
    static LevelChoice chooseLevel(int gameMode);

    // --- running --------------------------------------------------------------------------
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void pauseGameLayer();
    void resumeGameLayer();
    void timeing(float dt);

    // --- motion, collision and scrolling ---------------------------------------------------
    void updateControl();
    bool collistionH(float& x);
    bool collistionV(eng::Vec2 pos);
    // The hero is in the air (or not): the layer's flag and the hero's, always together.
    void setInAir(bool inAir);
    void setSceneScrollPosition();
    void setLongMidSceneOffset(eng::Vec2 offset);
    void heroGoDistance(float);
    void heroGoDistanceCallBack();
    void showHeroJump();
    // Coins paid by a block: counted, shown and saved as "COIN" at once.
    void addCoinNumber(int n);
    void heroShoot();
    void reSetHeroFireable();

    // --- controls and input -----------------------------------------------------------------
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    // Whether any finger down on the level lies in `zone`.
    bool anyFingerIn(const eng::Rect& zone) const;
    // What a finger landing at `screenPoint` presses (each zone it lies in).
    void pressZonesAt(eng::Vec2 screenPoint);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    void allKeyUp();
    void heroWalk();
    void breathHero();
    ControlZones controlZones() const { return {{m_leftRect, m_rightRect, m_jumpRect, m_fireRect}}; }
    // The pause button's centre on the screen (design units).
    eng::Vec2 pauseButtonScreenPosition() const;

    // --- the end of the level (CCGameLayerOutcome.cpp) -------------------------------------
    // The level has been passed: progress saved, then the complete screen
    // (adventure, boss) or the challenge interlude.
    void stopForPassSuccess();
    // The hero died or the time ran out: the revive offer, or the failure.
    void stopForPassFailure();
    // The failure itself; `sender` is the revive offer's close button, or none.
    void showFail(eng::MenuItem* sender);
    // The revive offer's "yes": the coin purchase or coin shortage dialog.
    void showFailForBuyReLife(eng::MenuItem* sender);
    // A paid revive, called by the purchase dialog; both arguments are ignored.
    void relifeCompleteCallBack(eng::Node* node, int data);
    // End of the revive blinking: the hero can be hurt again.
    void reSetSafeTime();
    // The pause button of the display; only while the level is active.
    void menuPauseCallback(eng::MenuItem* sender);
    // The app lost the screen: a level in play opens its pause screen, so it
    // comes back paused rather than running under the player's hands.
    void pauseWhenAway();
    // Saves the coins held ("COIN"), as leaving the level does.
    void saveCoinCount();

    // Name of the level clock's schedule.
    static constexpr const char* kClockKey = "timeing";

    // --- fields read and written by the hero, the map and the other screens ---------------------
    CCGameMap* m_map = nullptr;     // child, z 1
    CCHero* m_hero = nullptr;       // child, z 1
    eng::Size m_heroSize;
    eng::Size m_mapPixelSize;
    float m_walkSpeed = heroMotion::kWalkSpeed;
    float m_gravity = heroMotion::kGravity;
    float m_walkAccel = 0;
    float m_velocityX = 0, m_velocityY = 0;
    eng::Sprite* m_reliveBox = nullptr;
    float m_darkCloudLag = 0;          // px per frame the following clouds lag behind
    bool m_cloudCatchUpStarted = false;  // the clouds glide over a hero who stopped
    int m_addLifeHit = 0;
    eng::Vec2 m_nextPos;
    bool m_movingLeft = false, m_movingRight = false;
    bool m_inAir = false;
    bool m_passed = false;
    bool m_leftHeld = false, m_rightHeld = false, m_jumpHeld = false, m_fireHeld = false;
    std::map<int, eng::Vec2> m_fingersDown;  // every touch down on the level (id -> screen point)
    int m_timeLeft = 300;
    int m_coinCount = 0;
    int m_coinsSaved = 0;   // m_coinCount as the store last had it from this level
    bool m_jumpLatched = true;
    bool m_bossIntroStarted = false;
    bool m_cameraLocked = false;
    bool m_isActive = true;
    // The speeds the main loop applied in the last frame, px/frame (after the
    // fall clamp, plus a ladder's offsets; before a wall held the hero): what
    // traces report as the speeds.
    eng::Vec2 m_lastStep;

    // Controls and display.
    eng::Sprite* m_leftPicture = nullptr;
    eng::Sprite* m_rightPicture = nullptr;
    eng::Sprite* m_jumpPicture = nullptr;
    eng::Sprite* m_firePicture = nullptr;
    eng::LabelBMFont* m_keyHints[kControlCount] = {};  // children of the pictures, by Control
    eng::Ptr<eng::SpriteFrame> m_leftNormal, m_leftPressed, m_rightNormal, m_rightPressed;
    eng::Ptr<eng::SpriteFrame> m_jumpNormal, m_jumpPressed, m_fireNormal, m_firePressed;
    eng::Vec2 m_leftPicturePos;
    eng::Vec2 m_leftItemPos, m_rightItemPos;
    eng::Vec2 m_jumpPos, m_firePos;
    eng::Ptr<eng::MenuItemImage> m_leftItem, m_rightItem, m_jumpItem, m_fireItem;
    eng::Rect m_leftRect, m_rightRect, m_jumpRect, m_fireRect;
    eng::MenuItemImage* m_pauseButton = nullptr;
    eng::Menu* m_pauseMenu = nullptr;
    eng::LabelBMFont* m_timeLabel = nullptr;
    eng::LabelBMFont* m_coinLabel = nullptr;
    eng::LabelBMFont* m_keyLabel = nullptr;
    eng::Sprite* m_portrait = nullptr;

    // Statics shared with the bullets, the enemies and the screens.
    static bool heroFireable;
    static float mapViewX, mapViewY;

protected:
    CCGameLayer();

private:
    // Where the jump and fire pictures stand, and the four touch zones, for a
    // window this wide (design units).
    void placeRightControls(float windowWidth);
    void measureTouchZones(float windowWidth);
    void showCoinCount();
    void showReliveOffer();
    eng::Vec2 screenCentreInLayer() const;
    void collectCoin(eng::Vec2 cell);
    void landHero(float standY, bool onLadder);
    // A block the hero's sides and feet stop at: every block but the hidden
    // extra-life block, which is solid only once it has been hit.
    bool isSolidBlock(eng::Vec2 cell) const;

    // collistionV in two steps: what the head and feet bands meet, read from
    // the map without changing anything, then the effects of what was met.
    struct HeadProbe {
        std::vector<eng::Vec2> coins;  // taken on the way up (while in the air), in order
        bool bumps = false;            // a block or land stops the rising hero ...
        eng::Vec2 bumpCell;            // ... at this cell
    };
    enum class FeetContact { none, flagpole, trap, ground };
    struct FeetProbe {
        std::vector<eng::Vec2> coins;  // taken before the contact, in order
        bool overNothing = false;      // a probe column met no tile before the contact
        FeetContact contact = FeetContact::none;
        float standY = 0;              // the top of the ground met
    };
    // The pit (death) and the map's top (held under it); true when either was met.
    bool holdHeroInMap();
    HeadProbe probeHead() const;
    FeetProbe probeFeet() const;
    // The effects; true when the frame's vertical motion ends there.
    bool bumpHead(const HeadProbe& head);
    bool standOnFeet(const FeetProbe& feet);
    void releaseLeft();
    void releaseRight();
    void releaseJump();
    void releaseFire();
};
