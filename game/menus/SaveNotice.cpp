/*
 * Polls the store's problem once per update and turns a kind not yet told into a banner on the
 * running scene. One function-local state holds the banner, its words, its remaining updates and
 * the kinds already told. When the running scene changes, the same banner is taken off the old one
 * and added to the new, its countdown running on.
 */
#include "game/menus/SaveNotice.h"

#include <set>

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace saveNotice {
namespace {

using Problem = eng::KeyValueStore::Problem;

constexpr const char* kFont = "fonts/indexKeySmall.fnt";
constexpr eng::Color4 kPanelColour{58, 34, 8, 215};   // the dark wood of the panels' outlines
constexpr float kPanelHeight = 56;                      // design units
constexpr int kNoticeZ = 10000;                         // over every screen and dialog

struct State {
    std::set<Problem> told;
    // Held here as well as by its scene, so it can leave one parent and join another.
    eng::Ptr<eng::Node> banner;
    std::string words;
    int framesLeft = 0;
};

State& state() {
    static State s;
    return s;
}

eng::Node* makeBanner(const std::string& words) {
    const eng::Size win = eng::Director::instance().winSize();
    // The words beside the strip, not in it: a layer's colour tints its children.
    eng::Node* banner = eng::Node::create();
    banner->addChild(eng::LayerColor::create(kPanelColour, {win.width, kPanelHeight}));
    if (eng::LabelBMFont* label = eng::LabelBMFont::create(words, kFont, eng::TextAlignment::Center)) {
        label->setPosition(win.width / 2, kPanelHeight / 2);
        banner->addChild(label);
    }
    return banner;
}

// Clears the shown notice but leaves `told` alone, so a notice that ran out does not come back for
// the same kind of problem.
void remove(State& s) {
    if (s.banner) s.banner->removeFromParent();
    s.banner = nullptr;
    s.words.clear();
    s.framesLeft = 0;
}

}  // namespace

std::string wordsFor(Problem problem) {
    switch (problem) {
    case Problem::None: return {};
    case Problem::Unreadable:
        return "Your saved progress could not be read. It was put aside,\n"
               "and what could still be read was kept in a new save.";
    case Problem::NotKept:
        return "Your progress cannot be saved this time:\nthe save folder cannot be used.";
    case Problem::ReadOnly:
        return "Your progress cannot be saved this time:\nthe save file cannot be written.";
    case Problem::Locked:
        return "Your progress cannot be saved right now:\nanother program is using the save file.";
    case Problem::DiskFull: return "Your progress cannot be saved right now:\nthe disk is full.";
    case Problem::WriteFailed:
        return "Your progress could not be saved:\nthe save file cannot be written.";
    }
    return {};
}

void update() {
    State& s = state();
    eng::Scene* scene = eng::Director::instance().runningScene();
    // Counted down before a new problem is looked at, so a fresh notice keeps its full 360 and
    // goes on the 360th update after this one.
    if (s.banner && --s.framesLeft <= 0) remove(s);
    const Problem problem = eng::store().problem();
    // insert reports true just the first time a kind is added; a second kind replaces the notice
    // on show at once.
    if (problem != Problem::None && s.told.insert(problem).second) {
        remove(s);
        s.words = wordsFor(problem);
        s.banner = makeBanner(s.words);
        s.framesLeft = kShowFrames;
    }
    // Also attaches a new banner, which has no parent yet. With no running scene it waits here
    // while its time runs on.
    if (s.banner && scene && s.banner->parent() != scene) {
        s.banner->removeFromParent();
        scene->addChild(s.banner.get(), kNoticeZ);
    }
}

std::string shownWords() { return state().banner && state().banner->parent() ? state().words : std::string(); }

void reset() {
    remove(state());
    state().told.clear();
}

}  // namespace saveNotice
