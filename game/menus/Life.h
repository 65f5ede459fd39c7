// Life: the lives keeper, and the lives bar of the mode select.
//
// Starting a level spends a life; lives come back one per 1200 s of wall
// clock up to the cap ("LifeLimite"), also while the app is closed or in the
// background. The keeper saves its countdown with the time of day and the
// date when its screen closes or the app goes to the background, and credits
// what was earned since when it loads. Each load stores what it credited at
// once, so the same time is never credited twice (see LifeRegeneration.h).
//
// As a layer it is the bar: a lives box with the count and the countdown, a
// coins box and a keys box; the lives and keys boxes and their add buttons
// open the shop on its lives (2) or keys (4) tab.
//
// There is at most one current keeper, Life::getLife(). m_Life does not hold
// it: the screen showing the bar holds it as a child, and a caller keeping
// it beyond the current frame holds its own reference. One that nobody holds
// dies at the end of the frame, and the next getLife builds a fresh one.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class LabelBMFont;
class MenuItem;
class MenuItemImage;
}  // namespace eng
class CTimeNumbers;

class Life : public eng::Layer {
public:
    // Tag of the countdown among the lives box's children.
    static constexpr int kTimerTag = 109;

    // --- the current keeper -------------------------------------------------------
    static Life* getLife();
    // Forgets the current keeper without destroying it, so the next screen builds its own.
    static void destroyLife();
    // The application delegate's background and foreground hooks.
    static void enterBackground();
    static void enterForeground();
    ~Life() override;

    // --- lives ------------------------------------------------------------------------
    // Reads the saved count; true when it is above 0.
    bool hasLife();
    // Spends one (not below 0).
    void subLife();
    // One regenerated life (not above the cap).
    void addLife();
    // n lives (bought, or given back for a passed level); may go over the cap.
    void addLife(int n);
    void saveLife();
    // Shows the count on the bar.
    using eng::Layer::update;
    void update();
    int lifeCount() const { return mLifeCount; }
    // The bar's numbers (nullptr when their font is missing).
    eng::LabelBMFont* lifeLabel() const { return m_lifeLabel; }
    eng::LabelBMFont* coinLabel() const { return m_coinLabel; }
    eng::LabelBMFont* keyLabel() const { return m_keyLabel; }
    int limiteCount() const { return m_limiteCount; }

    // --- the countdown ------------------------------------------------------------------
    void initMaxLife();
    void initTimeLife();
    void initLifeCount();
    void timeOverCallback(eng::Node* sender);
    CTimeNumbers* timer() const { return m_timer; }

    // --- persistence ------------------------------------------------------------------
    void loadData();
    void loadLifeTimeData();
    void saveLifeTimeData();
    // Seconds since local midnight; `date` = YYYYMMDD of today.
    static long getSystemTime(int& date);
    void reload();

    // The four buttons of the bar; the sender's user number is the shop tab.
    void addLifeCallback(eng::MenuItem* sender);

    void onEnter() override;
    void onExit() override;

    // The current keeper, or none; set while a keeper is on a screen.
    static Life* m_Life;
    static bool mRunning;

protected:
    Life();
    bool initLife();

private:
    // Stores the countdown and a mark of now (the credit of a load, or a save).
    void saveCountdownAndMark(int countdown);

    int mLifeCount = 0;
    int m_limiteCount = 5;
    int m_lifeTime = 1200;
    CTimeNumbers* m_timer = nullptr;          // child of the lives box
    eng::MenuItemImage* m_lifeBox = nullptr;
    eng::LabelBMFont* m_lifeLabel = nullptr;
    eng::LabelBMFont* m_coinLabel = nullptr;
    eng::LabelBMFont* m_keyLabel = nullptr;
};
