#include "app/autoplay/Bot.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <array>
#include <cmath>

#include "app/autoplay/TrackView.h"
#include "core/Balance.h"
#include "core/Constants.h"
#include "game/FinishLine.h"
#include "game/GameManager.h"
#include "game/TimeManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/AdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "platform/world/World.h"
#include "runner/PlayerHealthManager.h"
#include "runner/SlideArea.h"
#include "services/AdsManagerWrapper.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/LetterPick.h"

namespace wr {

namespace {

constexpr float kMaxFingerStep = 36.0f;  // pixels a finger slides in one frame at most
constexpr float kFingerEdge = 0.06f;     // the finger lifts and grips again this close to a screen side
constexpr float kFingerY = 0.72f;        // height of the finger on the screen, from the top
constexpr float kAirborne = 0.05f;       // metres above the track at which the runner is in the air
constexpr float kAimAhead = 0.1f;        // metres: the point of the line the runner heads for is at least this far
constexpr double kGiveUpSeconds = 600;   // a level (from its menu to its end) never takes this long
constexpr long long kLookFrames = 15;  // frames between looks for the consent and no-ads panels
constexpr long long kReplanFrames = 90;  // frames a planned line is followed before planning again

// The process's resident memory, from /proc (0 where there is none).
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

template <class F>
void forEachActive(Object& o, F&& f) {
    if (!o.activeInHierarchy()) return;
    f(o);
    for (const auto& ch : o.children()) forEachActive(*ch, f);
}

// The first active object, depth-first, for which `f` holds.
template <class F>
Object* findActive(Object& o, F& f) {
    if (!o.activeInHierarchy()) return nullptr;
    if (f(o)) return &o;
    for (const auto& ch : o.children())
        if (Object* found = findActive(*ch, f)) return found;
    return nullptr;
}

template <class F>
void forEachActive(World& w, F&& f) {
    for (const auto& r : w.roots()) forEachActive(*r, f);
}

bool wiredTo(const Button& b, std::string_view method) {
    for (const auto& c : b.onClick.calls)
        if (c.method == method) return true;
    return false;
}

const Collider* solidCollider(const Object& o) {
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->enabled() && !col->isTrigger) return col;
    return nullptr;
}

} // namespace

void Bot::beforeFrame() {
    if (handleAds()) return;
    if (phase_ == Phase::Menu && !shop()) pressPlay();
    else if (phase_ == Phase::Running) steer();
    else if (phase_ == Phase::Spelling) spell();
}

void Bot::afterFrame() {
    if (adsBusy()) return;
    if (phase_ == Phase::Running) judge();
    else if (phase_ == Phase::Spelling && checked_) watchVerdict();
    else if (phase_ == Phase::RunOut || phase_ == Phase::Panel) watchPanel();
    if (phase_ == Phase::Done && !finished_) {
        // Let the panel that follows the outcome open before the run ends.
        const double since = world_.time().time - endTime_;
        const GameManager* gm = GameManager::Instance.get();
        const double panelWait = (gm ? gm->PanelDelay : 0) + 0.5;
        if (outcome_ == "blocked") finished_ = since >= 0.5;
        else finished_ = (panelShown() && since >= panelWait) || since >= panelWait + 3;
    }
    if (phase_ != Phase::Done && world_.time().time - levelBegan_ > kGiveUpSeconds) {
        conclude("timeout");
        finished_ = true;
    }
}

bool Bot::adOnScreen() const {
    const AdScreen* screen = world_.app().services().adScreen;
    return screen && screen->fullScreenAd();
}

bool Bot::handleAds() {
    // Like a player, it notices a panel that pops up within a fraction of a second, not at once:
    // each look walks the whole scene. Neither panel comes while the runner runs (the consent
    // comes at the start, the no-ads panel after a press of the double-reward button).
    const bool look = phase_ != Phase::Running && ++frames_ % kLookFrames == 0;
    if (look)
        if (Object* panelButton = findButtonOf({"btnAcceptConsent", "BtnDisbaleNoAdsPanel"}); panelButton && world_.ui().click(*panelButton))
            return true;
    if (const AdScreen* screen = world_.app().services().adScreen)
        if (const auto ad = screen->fullScreenAd()) {
            lift();
            const bool waitForReward = ad->format == "REWARDED" && !ad->rewardEarned;
            if (ad->closable && !waitForReward && look) clickWired("BtnCloseAd");
            return true;
        }
    GameManager* gm = GameManager::Instance.get();
    const Object* twice = gm ? gm->Get2xBtn.get() : nullptr;
    const AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (doubleRewardAskedOf_.get() != gm && twice && twice->activeInHierarchy() && ads &&
        ads->IsRewardedVideoAvailable() && clickWired("Btn2xReward")) {
        doubleRewardAskedOf_ = gm->ref<GameManager>();
        doubleRewardAskedAt_ = world_.time().time;
        return true;
    }
    return false;
}

// The double reward was asked for in this level and its button went: the reward ran.
bool Bot::doubleRewardPaid() const {
    const GameManager* gm = GameManager::Instance.get();
    const Object* twice = gm ? gm->Get2xBtn.get() : nullptr;
    return gm && doubleRewardAskedOf_.get() == gm && twice && !twice->activeInHierarchy();
}

// An ad is up, or the double reward was asked for and its reward has not come yet: the level's
// end waits (the reward comes at the end of the ad's countdown, within 5 s, then the ad closes).
bool Bot::adsBusy() const {
    if (adOnScreen()) return true;
    const GameManager* gm = GameManager::Instance.get();
    const Object* twice = gm ? gm->Get2xBtn.get() : nullptr;
    return gm && doubleRewardAskedOf_.get() == gm && twice && twice->activeInHierarchy() &&
           world_.time().time - doubleRewardAskedAt_ < 1.0;
}

Object* Bot::findButton(const std::string& method) { return findButtonOf({method}); }

// The first active, interactable button (depth-first) wired to one of the methods; the walk
// stops there.
Object* Bot::findButtonOf(std::initializer_list<std::string_view> methods) {
    auto wanted = [&](Object& o) {
        const Button* b = o.getComponent<Button>();
        if (!b || !b->interactable) return false;
        for (std::string_view m : methods)
            if (wiredTo(*b, m)) return true;
        return false;
    };
    for (const auto& root : world_.roots())
        if (Object* found = findActive(*root, wanted)) return found;
    return nullptr;
}

// The cheapest character not owned that the balance pays for, or -1.
int Bot::cheapestAffordable(const GameManager& gm) const {
    const PreferenceStore& prefs = world_.prefs();
    const int coins = prefs.getInt(Constants::CoinsKey, 0);
    int best = -1;
    for (std::size_t i = 0; i < gm.CharacterCoinsPrice.size(); ++i) {
        const int price = gm.CharacterCoinsPrice[i];
        const bool owned = prefs.getInt(Constants::purchasedCharacterKey(static_cast<int>(i)), 0) == 1;
        if (!owned && price <= coins && (best < 0 || price < gm.CharacterCoinsPrice[static_cast<std::size_t>(best)]))
            best = static_cast<int>(i);
    }
    return best;
}

// One step of shopping on the level's menu, a click a frame; false once there is nothing (more)
// to do in this scene.
bool Bot::shop() {
    if (!buysCharacters_) return false;
    GameManager* gm = GameManager::Instance.get();
    // A scene just loaded shows its menu a frame before its conductor takes office.
    if (!gm) return findButton("StartGame") && ++shopSteps_ <= 40;
    if (buying_ >= 0 && world_.prefs().getInt(Constants::purchasedCharacterKey(buying_), 0) == 1) ++purchases_;
    buying_ = -1;
    if (shoppedIn_.get() == gm) return false;
    const Object* panel = gm->CharacterSelectionPanel.get();
    const bool panelOpen = panel && panel->activeInHierarchy();
    if (!panelOpen && !findButton("StartGame")) return false;  // not on the level's menu yet
    const int wanted = cheapestAffordable(*gm);
    const bool done = wanted < 0 || ++shopSteps_ > 40;  // nothing to buy, or a panel that does not follow
    if (done) {
        shopSteps_ = 0;
        shoppedIn_ = gm->ref<GameManager>();
        return panelOpen && clickWired("btnBack");
    }
    if (!panelOpen) return clickWired("btn_Me");
    if (gm->CharacterIndex != wanted) return clickWired("btnNextCharacter");
    if (!clickWired("btnPurchaseCharacter")) return false;
    buying_ = wanted;  // the click lands in the next frame
    return true;
}

// The level starts from the gameplay scene's menu; from the stand-alone main menu the bot first
// takes its play button there (through the loading scene).
void Bot::pressPlay() {
    if (world_.time().frameCount % kLookFrames != 0) return;
    Object* play = findButton("StartGame");
    if (!play) {
        if (Object* menuPlay = findButton("Btn_Play")) world_.ui().click(*menuPlay);
        return;
    }
    if (!world_.ui().click(*play)) return;
    phase_ = Phase::Running;
    outcome_ = "running";
    startTime_ = world_.time().time;
    coinsAtStart_ = world_.prefs().getInt(Constants::CoinsKey, 0);
    runner_.reset();
    timer_.reset();
    hadTimer_ = false;
    lastZ_.reset();
    line_.clear();
    plannedFrame_ = -1000;
    word_.reset();
    placed_ = 0;
    checked_ = false;
}

bool Bot::clickWired(const std::string& method) {
    Object* target = findButton(method);
    return target && world_.ui().click(*target);
}

// The longest word of the dictionary that the held letters spell, each letter used at most as
// often as it is held; ties go to the first in alphabetical order.
std::string Bot::chooseWord() const {
    DictionaryChecker* dictionary = DictionaryChecker::Instance.get();
    std::array<int, 26> held{};
    for (char c : letters_)
        if (c >= 'A' && c <= 'Z') ++held[static_cast<std::size_t>(c - 'A')];
    std::string best;
    if (!dictionary) return best;
    for (const DictonaryData& entry : dictionary->dictionary().List) {
        const std::string_view w = entry.Word;
        if (w.size() < best.size() || w.size() > letters_.size() || static_cast<int>(w.size()) < Constants::MinWordLength)
            continue;
        std::array<int, 26> left = held;
        bool fits = true;
        for (char c : w) {
            if (c < 'a' || c > 'z' || --left[static_cast<std::size_t>(c - 'a')] < 0) {
                fits = false;
                break;
            }
        }
        if (fits && (w.size() > best.size() || w < best)) best = w;
    }
    for (char& c : best) c = static_cast<char>(c - 'a' + 'A');
    return best;
}

// One click a frame, as a player taps: each letter of the word, then CHECK.
void Bot::spell() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || checked_) return;
    const SpellingBeeArea& area = gm->SpellingBeeArea;
    if (!word_) {
        word_ = chooseWord();
        placed_ = 0;
    }
    if (placed_ < word_->size()) {
        const std::string letter(1, (*word_)[placed_]);
        for (std::size_t i = 0; i < area.LetterButtons.size() && i < area.LetterText.size(); ++i) {
            Button* button = area.LetterButtons[i].get();
            Text* label = area.LetterText[i].get();
            if (button && label && button->object().activeInHierarchy() && label->text == letter) {
                if (world_.ui().click(button->object())) ++placed_;
                return;
            }
        }
        return;
    }
    const Text* spelled = area.SpellingText.get();
    if (!word_->empty() && spelled && spelled->text != *word_) return;  // the last click lands next frame
    if (clickWired("BtnCheckWord")) checked_ = true;
}

// A valid word sends the character on; a rejected one shows the failed look of the end panel.
void Bot::watchVerdict() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const Object* panel = gm->SpellingBeeArea.SpellingPanel.get();
    if (panel && panel->activeInHierarchy()) {
        // Still open: the word was too short, or the click has not landed yet.
        if (const Text* message = gm->SpellingBeeArea.GuessResultText.get(); message && !message->text.empty()) {
            checked_ = false;
            return endLevel("too short");
        }
        return;
    }
    outcome_ = Constants::StopRunning ? "wrong word" : "complete";
    phase_ = outcome_ == "complete" ? Phase::RunOut : Phase::Panel;
    panelTime_ = -1;
}

// The end panel opens; 0.2 s later the reward flies in. Once every coin has landed the level is
// over: the next one starts through the next-level button while levels are left.
void Bot::watchPanel() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const Object* panel = gm->LevelCompletePanel.get();
    if (!panel || !panel->activeInHierarchy()) return;
    if (panelTime_ < 0) {
        panelTime_ = world_.time().time;
        coinsBeforePayout_ = world_.prefs().getInt(Constants::CoinsKey, 0);
        phase_ = Phase::Panel;
        return;
    }
    if (world_.time().time - panelTime_ < 1.5 || world_.prefs().getInt(Constants::PendingCoinsKey, 0) > 0) return;
    endLevel(outcome_);
}

// The level as it ended: numbers, outcome, the word spelled, the reward and the balance.
LevelResult Bot::concludeLevel(const std::string& outcome) {
    conclude(outcome);
    LevelResult result;
    result.templateNumber = templateNumber_;
    result.shownLevel = shownLevel_;
    result.outcome = outcome;
    result.word = word_.value_or("");
    result.reward = Constants::RewardCoinsOnLevelComplete;
    result.coinsAfter = world_.prefs().getInt(Constants::CoinsKey, 0);
    result.gameSeconds = world_.time().time;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    result.residentMB = residentMegabytes();
    return result;
}

void Bot::endLevel(const std::string& outcome) {
    LevelResult result = concludeLevel(outcome);
    result.coinsCredited = panelTime_ > 0 ? addToBalance(result.coinsAfter, -static_cast<long long>(coinsBeforePayout_)) : 0;
    result.doubleReward = doubleRewardPaid();
    levels_.push_back(result);
    if (--levelsLeft_ > 0 && (outcome == "complete" || outcome == "wrong word") && clickWired("NextLevel")) {
        phase_ = Phase::Menu;
        levelBegan_ = world_.time().time;
        return;
    }
    finished_ = true;
}

std::optional<Vec2> Bot::slideAreaPoint(float preferredX) const {
    const Input& in = world_.input();
    const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
    for (float fy : {kFingerY, 0.6f, 0.5f, 0.82f, 0.4f})
        for (float fx : {preferredX, 0.5f, 0.3f, 0.7f}) {
            const Vec2 p{w * fx, h * fy};
            Object* hit = world_.ui().hitTest(world_.ui().screenToCanvas(p));
            if (hit && hit->getComponent<SlideArea>()) return p;
        }
    return std::nullopt;
}

Object* Bot::findRunner() {
    Object* runner = runner_.get();
    if (runner && runner->activeInHierarchy()) return runner;
    runner_.reset();
    forEachActive(world_, [&](Object& o) {
        if (!runner_ && o.tag == Constants::PlayerTag && o.getComponent<PlayerHealthManager>()) runner_ = o.ref();
    });
    return runner_.get();
}

RoutePlanner::Runner Bot::runnerState(Object& runner) {
    RoutePlanner::Runner r;
    r.position = runner.position();
    if (const Collider* c = solidCollider(runner)) {
        Vec3 lo, hi;
        c->worldBounds(lo, hi);
        r.halfWidth = (hi.x - lo.x) / 2;
        r.halfLength = (hi.z - lo.z) / 2;
        r.feet = lo.y;
    }
    if (const auto* body = runner.getComponent<Rigidbody>()) {
        r.velocity = body->velocity;
        r.drag = body->drag;
    }
    r.gravity = -world_.physics().gravity.y;
    // The forward speed as seen from frame to frame, without what a pad's throw adds; smoothed,
    // since the physics steps do not fall on every frame.
    const float dt = world_.time().deltaTime;
    if (lastZ_ && dt > 0) {
        const float seen = (r.position.z - *lastZ_) / dt - r.velocity.z;
        if (seen > 0.5f) runSpeed_ += (seen - runSpeed_) * 0.05f;
    }
    lastZ_ = r.position.z;
    r.runSpeed = runSpeed_;
    r.airborne = r.feet > kAirborne || r.velocity.y > 0.5f;
    return r;
}

void Bot::steer() {
    Object* runner = findRunner();
    if (!runner) return;
    if (Constants::StopRunning) {
        lift();
        return;
    }
    const RoutePlanner::Runner r = runnerState(*runner);
    if (!fingerDown_) {
        auto p = slideAreaPoint(regripX_);
        if (!p) return;
        finger_ = *p;
        world_.input().pointerDown(0, finger_.x, finger_.y);
        fingerDown_ = true;
        return;
    }
    const long long frame = world_.time().frameCount;
    if (frame - plannedFrame_ >= kReplanFrames || r.airborne != plannedAirborne_ || line_.empty() ||
        line_.back().z - r.position.z < RoutePlanner::kHorizon / 2) {
        const auto seen = TrackView::look(world_, r.position.z - 2, r.position.z + RoutePlanner::kHorizon + 2);
        line_ = planner_.plan(r, seen);
        plannedFrame_ = frame;
        plannedAirborne_ = r.airborne;
    }
    const auto& line = line_;
    // Follow the line: this frame's share of the way to a point of it a little ahead.
    RoutePlanner::Point aim = line.back();
    for (const auto& p : line)
        if (p.z - r.position.z >= kAimAhead) {
            aim = p;
            break;
        }
    const float share = std::min(1.0f, r.runSpeed * world_.time().deltaTime / std::max(aim.z - r.position.z, 0.01f));
    const float metres = (aim.x - r.position.x) * share;
    slideFinger(std::clamp(metres * static_cast<float>(Constants::SlideSenitivity), -kMaxFingerStep, kMaxFingerStep));
}

void Bot::slideFinger(float pixels) {
    const float w = static_cast<float>(world_.input().screenWidth());
    if (std::abs(pixels) < 0.5f) return;
    const float x = finger_.x + pixels;
    if (x < w * kFingerEdge || x > w * (1 - kFingerEdge)) {
        // Out of room on the screen: lift the finger and put it down again on the other side.
        lift();
        regripX_ = pixels > 0 ? 0.25f : 0.75f;
        return;
    }
    finger_.x = x;
    world_.input().pointerMove(0, finger_.x, finger_.y);
}

void Bot::lift() {
    if (!fingerDown_) return;
    world_.input().pointerUp(0, finger_.x, finger_.y);
    fingerDown_ = false;
}

bool Bot::panelShown() const {
    const GameManager* gm = GameManager::Instance.get();
    const Object* fail = gm ? gm->LevelFailPanel.get() : nullptr;
    return fail && fail->activeInHierarchy();
}

void Bot::judge() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (!timer_) {
        forEachActive(world_, [&](Object& o) {
            if (!timer_)
                if (auto t = o.getRef<TimeManager>()) timer_ = t;
        });
        hadTimer_ = hadTimer_ || timer_.assigned();
    }
    Object* panel = gm->SpellingBeeArea.SpellingPanel.get();
    if (panel && panel->activeInHierarchy()) {
        lift();
        if (auto* t = gm->SpellingBeeArea.CollectedLetterText.get()) letters_ = t->text;
        coins_ = coinsSinceStart();
        phase_ = Phase::Spelling;
        return;
    }
    if (!Constants::StopRunning) return;
    Object* runner = runner_.get();
    if (runner && !runner->activeInHierarchy()) return lose("lost: fail trigger");
    if (auto* phm = runner ? runner->getComponent<PlayerHealthManager>() : nullptr; phm && phm->PlayerRunningSpeed == 0)
        return lose("blocked");
    // The countdown goes once it has run out.
    if (hadTimer_ && !timer_) return lose("lost: timer");
    auto* anim = runner ? runner->getComponent<Animator>() : nullptr;
    if ((anim && anim->currentState() == Constants::GameOverAnimation) || panelShown()) {
        if (FinishLine* fl = FinishLine::Instance.get(); fl && LetterPick::LetterCount < Constants::MinWordLength) {
            auto* c = fl->object().getComponent<Collider>();
            if (c && !c->enabled()) return lose("lost: too few letters");
        }
        return lose("lost: hurdle");
    }
}

void Bot::lose(const std::string& outcome) { levels_.push_back(concludeLevel(outcome)); }

void Bot::conclude(const std::string& outcome) {
    const bool wasRunning = phase_ == Phase::Running;
    lift();
    outcome_ = outcome;
    endTime_ = world_.time().time;
    phase_ = Phase::Done;
    if (GameManager* gm = GameManager::Instance.get()) {
        if (auto* t = gm->SpellingBeeArea.CollectedLetterText.get()) letters_ = t->text;
        if (auto* lm = gm->LevelManagerObject.get()) templateNumber_ = lm->LevelNumber;
    }
    shownLevel_ = world_.prefs().getInt(Constants::LevelNumberToShowKey, 1);
    if (wasRunning) coins_ = coinsSinceStart();
}

// Coins picked up since the level started (never negative, even should the balance have been
// set by hand to something odd).
int Bot::coinsSinceStart() const {
    return addToBalance(world_.prefs().getInt(Constants::CoinsKey, 0), -static_cast<long long>(coinsAtStart_));
}

void Bot::summarise(RunSummary& s) const {
    s.extra["outcome"] = outcome_;
    s.extra["letters"] = letters_;
    s.extraNumbers["lettersHeld"] = static_cast<double>(letters_.size());
    s.extraNumbers["template"] = templateNumber_;
    s.extraNumbers["shownLevel"] = shownLevel_;
    s.extraNumbers["timeTaken"] = phase_ == Phase::Done ? endTime_ - startTime_ : world_.time().time - startTime_;
    s.extraNumbers["coins"] = coins_;
    s.extraNumbers["purchases"] = purchases_;
    s.levels = levels_;
    if (!levels_.empty()) s.extra["word"] = levels_.back().word;
}

} // namespace wr
