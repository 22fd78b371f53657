/*
 * Drives a level from the menu through the run and the spelling to its result, and runs the
 * character panel. StartGame puts the chosen model in SelectedCharacter, which the later stages
 * turn, move and animate. The finish line leads to GameOver or to the spelling panel, where
 * BtnCheckWord accepts or rejects the word. The end panels open through DelayForPanel, which can
 * also pay the coins. The stages share StopRunning and RewardCoinsOnLevelComplete: the reward is
 * set at the start, adjusted by the verdict and then paid. Level numbers are kept in the
 * preferences, so they outlast the scene reload.
 */
#include "game/GameManager.h"

#include "audio/SoundManager.h"
#include "core/Balance.h"
#include "core/Constants.h"
#include "core/SceneHelpers.h"
#include "economy/CharacterShop.h"
#include "economy/CoinPayout.h"
#include "economy/FirstRunGift.h"
#include "economy/LevelReward.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Host.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Vibration.h"
#include "runner/CameraScript.h"
#include "runner/ParticlesHandler.h"
#include "runner/PlayerHealthManager.h"
#include "runner/SlideArea.h"
#include "game/FinishLine.h"
#include "spelling/DictionaryChecker.h"
#include "services/AdsManagerWrapper.h"
#include "services/MetrixAnalytics.h"
#include "spelling/HintLetters.h"
#include "spelling/LetterPick.h"
#include "spelling/WordVerdict.h"

namespace wr {

namespace {

// A half turn about the vertical axis. It is applied as absolute angles, so setting it twice does
// not turn the character round again.
const Vec3 kFacingBack{0, 180, 0};

} // namespace

void GameManager::onStart() {
    // Comes first, so that coins of an unfinished payout are credited before the gift and the shop
    // work on the same preferences.
    CoinPayout::settle(world().prefs());
    // The gift has to precede DisplayCharacters below, which shows locks and prices according to
    // what is owned.
    giveFirstRunCharacters();
    if (LevelManager* levels = LevelManagerObject.get()) levels->LevelsHandler();
    Instance = ref<GameManager>();
    // The same object is published under two types: LevelFlow lets a caller reach the level flow
    // without depending on GameManager.
    LevelFlow::Instance = Ref<LevelFlow>(ref<GameManager>());
    world().time().timeScale = 1;
    DisplayCharacters(validSelectedCharacter());
    setActive(MainMenuCamera, true);
    setActive(GameplayCamera, false);
}

// Coins of a payout still flying when the scene goes are credited now.
void GameManager::onDestroy() { CoinPayout::settle(world().prefs()); }

void GameManager::giveFirstRunCharacters() {
    if (FirstRunGift::firstTimeReads(world().prefs(), 0)) FirstRunGift::give(world().prefs(), NumberOfFreeCharacters);
}

// The saved selection, or character 0 when the saved index has no model under the holder (the
// saved value itself is left alone).
int GameManager::validSelectedCharacter() {
    const Object* holder = CharacterHolder.get();
    // With no holder there are no models to check against, so the saved index is returned
    // unchecked, or 0 when none is saved.
    if (!holder) return world().prefs().getInt(Constants::SelectedCharacterKey, 0);
    return shop().savedSelection(world().log(), holder->name);
}

void GameManager::StartGame() {
    playSound(&SoundManager::PlayStartSound);
    const int index = validSelectedCharacter();
    Object* holder = CharacterHolder.get();
    // A character's number is its position among the holder's children. Reordering the models in
    // the scene therefore changes what a saved selection, a price entry or an owned character
    // refers to.
    Object* character = holder ? holder->child(static_cast<std::size_t>(index)) : nullptr;
    // From here on SelectedCharacter is the handle the other stages use. It stays empty when there
    // is no model, and those stages then skip their character steps.
    SelectedCharacter = character ? character->ref() : Ref<Object>{};
    // Undoes any turn the model had in the menu, so that the run starts from the identity
    // rotation.
    if (character) character->setRotation(identityRotation());
    DisplayCharacters(index);
    if (LevelManager* levels = LevelManagerObject.get()) levels->EnableSpecificLevel();
    Constants::StopRunning = false;
    setActive(MainMenuPanel, false);
    setActive(CharacterSelectionPanel, false);
    setActive(MainMenuCamera, false);
    setActive(GameplayCamera, true);
    setActive(GamePlay, true);
    // Computed afresh for each run, because the verdict later overwrites the shared reward.
    // Without this step a run would start from whatever amount the previous one left.
    SetLevelReward();
    playCharacterState(Constants::RunAnimation);
    reportLevel("_Started", Progression::Started);
}

void GameManager::FinishLineFunc() {
    Constants::StopRunning = true;
    // Both the slide area and the character's own steering go, since the run is over while the
    // player spells. The panel itself follows later, through the routine started in
    // ShowSpellingPanel.
    stopSteering(true);
    playCharacterState(Constants::ThinkingAnimation);
    if (Object* character = SelectedCharacter.get()) character->setEulerAngles(kFacingBack);
    ShowSpellingPanel();
}

void GameManager::GameOver() {
    Constants::StopRunning = true;
    // Only the slide area is switched off here; the runner's CanSlide keeps its value, unlike at
    // the finish line.
    stopSteering(false);
    playCharacterState(Constants::GameOverAnimation);
    if (Object* character = SelectedCharacter.get()) character->setEulerAngles(kFacingBack);
    world().log().error(std::string("Stop Running") + (Constants::StopRunning ? "True" : "False"));
    playSound(&SoundManager::PlayLevelFailSound);
    // The false means that a lost level pays no coins; the fail panel opens after PanelDelay.
    startRoutine(DelayForPanel(LevelFailPanel, false));
    reportLevel("_Failed", Progression::Failed);
}

void GameManager::CompleteColliderFunction() {
    Constants::StopRunning = true;
    Object* character = SelectedCharacter.get();
    // A turn relative to the current heading, where FinishLineFunc and GameOver set absolute
    // angles. A second call would turn the character back again.
    if (character) character->rotateSelf({0, 1, 0}, 180);
    playSound(&SoundManager::PlayLevelCompleteSound);
    playCharacterState(Constants::DanceAnimation);
    // The effect needs both the handler and a character, as it is placed 1.5 units from the
    // character's position along its own up direction.
    if (ParticlesHandler* particles = ParticlesHandler::Instance.get(); particles && character)
        particles->PlayLevelCompleteParticles(character->position() + 1.5f * character->up());
    // The true makes the routine pay the reward, so each call of this method, or of LevelComplete,
    // starts a payout of its own.
    startRoutine(DelayForPanel(LevelCompletePanel, true));
}

void GameManager::LevelComplete() { startRoutine(DelayForPanel(LevelCompletePanel, true)); }

void GameManager::OnEnterPodium(Ref<Object> PlayerTransform) {
    Object* character = SelectedCharacter.get();
    // The character jumps to the given transform's position only; its rotation is left as it was.
    if (character && PlayerTransform) character->setPosition(PlayerTransform->position());
    if (CameraScript* camera = CameraScript::Instance.get()) camera->StopFollow = true;
    stopSteering(true);
}

// The slide area goes away and its press is forgotten; with `alsoRunner` the character's own
// steering is switched off as well.
void GameManager::stopSteering(bool alsoRunner) {
    // Tapped is cleared along with the deactivation because a finger may still be down at this
    // moment, and the area would otherwise come back with that press still set.
    if (SlideArea* area = SlideArea::Instance.get()) {
        area->object().setActive(false);
        area->Tapped = false;
    }
    if (!alsoRunner) return;
    // Steering lives on the model under PlayerHealthManager; a model without that component is
    // left alone.
    if (Object* character = SelectedCharacter.get())
        if (auto* runner = character->getComponent<PlayerHealthManager>()) runner->CanSlide = false;
}

void GameManager::playCharacterState(const std::string& state) {
    // Quietly does nothing without a selected character or an Animator on it, so callers need no
    // checks of their own.
    if (Object* character = SelectedCharacter.get())
        if (auto* animator = character->getComponent<Animator>()) animator->play(state);
}

Routine GameManager::DelayForPanel(Ref<Object> Panel, bool GiveCoins) {
    // The wait leaves the character's final animation in view before the panel covers it. The
    // handle in Panel is a by-value parameter, so it is kept in the coroutine across the waits.
    co_await WaitSeconds{PanelDelay};
    setActive(GamePlay, false);
    setActive(Panel, true);
    co_await WaitSeconds{0.2};
    // The ad is asked for 0.2 seconds after the panel opens, and before the coins start. A missing
    // ad wrapper is only logged, so the payout still follows.
    requestInterstitial();
    // The amount is read inside AnimateCoins, after the waits. Any change to the reward made up to
    // this point is therefore what gets paid.
    if (GiveCoins) AnimateCoins();
}

void GameManager::NextLevel() {
    requestInterstitial();
    playSound(&SoundManager::PlayButtonSound);
    LevelManager* levels = LevelManagerObject.get();
    // A test level leaves both saved numbers untouched, so the reload below plays it again instead
    // of advancing.
    if (levels && !levels->TestLevel) {
        PreferenceStore& prefs = world().prefs();
        // Advance from the template loaded in this scene: in normal play it is the saved number,
        // and after a saved number whose template was missing (level 1 was loaded instead) the
        // player moves on to level 2 rather than stay on the missing one for ever.
        const int loaded = levels->LevelNumber;
        // The template number wraps: with level 3 loaded and more than 3 levels in all, 4 is
        // saved; with the last level loaded, 1 is saved.
        prefs.setInt(Constants::LevelNumberKey, loaded < Constants::TotalLevels ? loaded + 1 : 1);
        // The shown number does not wrap with the template number. It goes on rising when the
        // templates start over, and it is the one that sets the reward and names the level in
        // analytics.
        prefs.setInt(Constants::LevelNumberToShowKey, addToBalance(prefs.getInt(Constants::LevelNumberToShowKey, 1), 1));
    }
    Constants::StopRunning = true;
    reloadThroughLoadingScene();
}

void GameManager::Retry() {
    playSound(&SoundManager::PlayButtonSound);
    Constants::StopRunning = true;
    requestInterstitial();
    // The saved level numbers are not touched, so the same level comes up again after the reload.
    reloadThroughLoadingScene();
}

void GameManager::btnMainMenu() {
    requestInterstitial();
    playSound(&SoundManager::PlayButtonSound);
    Constants::StopRunning = true;
    // There is no separate menu scene to go to: the reloaded scene's game manager turns the menu
    // camera on in onStart.
    reloadThroughLoadingScene();
}

void GameManager::reloadThroughLoadingScene() {
    // Stored before the load is requested, while the active scene is still this one, so that the
    // loading scene has a destination to read.
    Constants::SceneToLoad = world().activeSceneName();
    world().loadScene(Constants::LoadingScene);
}

void GameManager::btnPause() {
    requestInterstitial();
    Constants::StopRunning = true;
    playCharacterState(Constants::IdleAnimation);
    playSound(&SoundManager::PlayButtonSound);
    setActive(PausePanel, true);
    if (LevelManager* levels = LevelManagerObject.get()) {
        // The timer's state has to be read before SetTimer stops it, since btnResume hands this
        // value back. A level that had a running countdown gets it back, and one without stays
        // without.
        timerOnBeforePause = levels->timerOn();
        levels->SetTimer(false);
    }
    setActive(GamePlay, true);
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->CheckAudioStatus();
}

void GameManager::btnResume() {
    // Mirrors btnPause: the run is released, the idle animation gives way to running, and the
    // timer state saved there is restored at the end.
    Constants::StopRunning = false;
    playSound(&SoundManager::PlayButtonSound);
    playCharacterState(Constants::RunAnimation);
    setActive(PausePanel, false);
    setActive(GamePlay, true);
    // A level without a countdown keeps none after a pause.
    if (LevelManager* levels = LevelManagerObject.get()) levels->SetTimer(timerOnBeforePause);
}

// The reward may run frames later: it holds a handle to this game manager, and a scene reload in
// between (the game manager gone) makes it do nothing.
void GameManager::BtnSkipLevel() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    // Without the ad wrapper the level is not skipped: the reward callback is the only way from
    // here to NextLevel.
    if (!ads) {
        world().log().error("AdsManagerWraper Is Not Initialized");
        return;
    }
    ads->ShowRewardedVideo([self = ref<GameManager>()] {
        if (GameManager* gm = self.get()) gm->NextLevel();
    });
}

void GameManager::ShowPanel(Ref<Object> Panel) {
    playSound(&SoundManager::PlayButtonSound);
    setActive(Panel, true);
}

void GameManager::HidePanel(Ref<Object> Panel) {
    playSound(&SoundManager::PlayButtonSound);
    setActive(Panel, false);
}

void GameManager::Quit() { world().app().quit(); }

void GameManager::Btn_Quit() {
    playSound(&SoundManager::PlayButtonSound);
    world().app().quit();
}

void GameManager::MoreGames() {
    playSound(&SoundManager::PlayButtonSound);
    world().app().openUrl(Constants::AccountLink);
}

void GameManager::Btn_MoreFun() { MoreGames(); }

void GameManager::Btn_PrivacyPolicy() {
    playSound(&SoundManager::PlayButtonSound);
    world().app().openUrl(Constants::PrivacyPolicyLink);
}

void GameManager::btnPrivacyPolicy() { Btn_PrivacyPolicy(); }

void GameManager::Btn_Rate() {
    playSound(&SoundManager::PlayButtonSound);
    world().app().openUrl(Constants::ThisGameLink);
}

void GameManager::requestInterstitial() {
    // Callers carry on in either case, so a missing ad wrapper never blocks a panel, a reload or a
    // payout.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
    else world().log().error("AdsManagerWraper Is Not Initialized");
}

void GameManager::reportLevel(const std::string& suffix, Progression status) {
    // The level goes out through two channels. They are separate methods because BtnCheckWord
    // needs them apart: one Completed progression for both verdicts, but a different named event
    // for each.
    logLevelEvent(suffix);
    sendProgression(status);
}

// The event "Level_" + the shown number + `suffix` to the analytics bridge.
void GameManager::logLevelEvent(const std::string& suffix) {
    // With shown number 7 and the suffix "_Failed" this gives "Level_7_Failed". A missing number
    // counts as level 1.
    const std::string levelEvent =
        "Level_" + std::to_string(world().prefs().getInt(Constants::LevelNumberToShowKey, 1)) + suffix;
    if (MetrixAnalytics* bridge = MetrixAnalytics::Instance.get()) bridge->LogEvent(levelEvent);
    else world().log().error("MetrixAnalytics Is Not Initialized!!!!");
}

// The progression event (`status`, "Level_", the shown number read again as the stage) goes to
// the analytics service with remote configuration in every case (when the run has one).
void GameManager::sendProgression(Progression status) {
    AnalyticsService* analytics = world().app().services().analytics;
    if (!analytics) return;
    // Whatever is neither Started nor Failed goes out as Completed, so a status added to
    // Progression needs a case here.
    const ProgressionStatus sent = status == Progression::Started  ? ProgressionStatus::Started
                                   : status == Progression::Failed ? ProgressionStatus::Failed
                                                                   : ProgressionStatus::Completed;
    analytics->progressionEvent(sent, "Level_",
                                std::to_string(world().prefs().getInt(Constants::LevelNumberToShowKey, 1)));
}

void GameManager::playSound(void (SoundManager::*effect)()) {
    // The argument is a pointer to a SoundManager member function, so the check for a missing
    // sound manager is made once here for every effect.
    if (SoundManager* sounds = SoundManager::Instance.get()) (sounds->*effect)();
}

// --- what the subsystems ask ---

void GameManager::UpdatePlayerHealth(Animator* HurdleAnimator) {
    world().vibration().vibrate(100);
    // Set before the letter count is settled, so a hit that ends the level is marked as a stumble
    // as well.
    Constants::IsStumbling = true;
    playCharacterState(Constants::StumbleAnimation);
    // The newest letter pays for the hit and the run goes on. Only when there is none to lose does
    // the hurdle's animation stop and the level end.
    if (letterSlots().loseNewest()) return;
    if (HurdleAnimator) HurdleAnimator->setEnabled(false);
    GameOver();
}

void GameManager::letterCollected(int slot, char letter, std::function<void()> onPress) {
    // The callback is moved on to the letter slots, so it must not be used here after this call.
    letterSlots().take(slot, letter, std::move(onPress));
}

void GameManager::letterPressed(char Character, int LetterIndex) {
    // The letter is placed before the reset button is shown, so the button appears once there is
    // something to reset.
    PlaceCharacter(Character, LetterIndex);
    playSound(&SoundManager::PlayButtonSound);
    letterSlots().showResetButton();
}

// --- word assembly ---

void GameManager::PlaceCharacter(char Character, int LetterIndex) { letterSlots().place(Character, LetterIndex); }

void GameManager::BtnResetWord() { letterSlots().resetWord(LetterPick::LetterCount); }

bool GameManager::typeLetter(char letter) {
    // Typing counts only while the panel is really on screen; activeInHierarchy is false also when
    // just a parent is hidden.
    const Object* panel = SpellingBeeArea.SpellingPanel.get();
    if (!panel || !panel->activeInHierarchy()) return false;
    Button* button = letterSlots().offeredButton(letter, LetterPick::LetterCount);
    if (!button) return false;
    // Goes through the button's own click, so a typed letter takes the same path as a tapped one.
    // False tells the caller that the key was not used.
    button->click();
    return true;
}

bool GameManager::takeBackLetter() {
    const Object* panel = SpellingBeeArea.SpellingPanel.get();
    // The order of the tests matters: takeBack changes the word, so it must not run while the
    // panel is hidden. The sound is played only when a letter was really taken back.
    if (!panel || !panel->activeInHierarchy() || !letterSlots().takeBack()) return false;
    playSound(&SoundManager::PlayButtonSound);
    return true;
}

// --- spelling panel and verdict ---

void GameManager::ShowSpellingPanel() {
    playSound(&SoundManager::PlaySpellingPanelSound);
    // The 1.5 second delay leaves time to see the character stop and think before the panel comes
    // up.
    startRoutine(SetPanelActive(SpellingBeeArea.SpellingPanel, true, 1.5f));
}

Routine GameManager::SetPanelActive(Ref<Object> Panel, bool ActiveStatus, float WaitTime) {
    co_await WaitSeconds{WaitTime};
    setActive(Panel, ActiveStatus);
    world().log().error("Letter Count : " + std::to_string(LetterPick::LetterCount));
}

void GameManager::BtnCheckWord() {
    const Text* wordLabel = SpellingBeeArea.SpellingText.get();
    // A missing label is judged as an empty word.
    const std::string word = wordLabel ? wordLabel->text : std::string();
    // The lambda holds a bare pointer to this object, which is fine because the rules live only
    // for this call. Do not store them beyond it.
    const WordVerdict rules(Constants::MinWordLength, [this](const std::string& w) { return inDictionary(w); });
    const Verdict verdict = rules.judge(word);
    if (verdict.kind == Verdict::Kind::TooShort) {
        if (Text* message = SpellingBeeArea.GuessResultText.get()) message->text = verdict.message;
        // A word that is too short is no verdict on the level: the panel stays open with the
        // message, nothing is reported, and the player can try again.
        return;
    }
    if (verdict.kind == Verdict::Kind::Valid) acceptWord(verdict);
    else rejectWord(verdict);
    // Sent for a wrong word too: a level that reached a verdict counts as completed, and only the
    // named event tells right from wrong.
    sendProgression(Progression::Completed);
    setActive(GamePlay, false);
    setActive(SpellingBeeArea.SpellingPanel, false);
}

bool GameManager::inDictionary(const std::string& word) {
    if (DictionaryChecker* dictionary = DictionaryChecker::Instance.get()) return dictionary->IsWordAvailable(word);
    world().log().error("DictionaryChecker Is Not Initialized: \"" + word + "\" is checked against no words");
    // With no dictionary each lookup fails, so a word that is long enough is rejected rather than
    // let through.
    return false;
}

// The character runs on, at half speed, to the completer the word's length chooses.
void GameManager::acceptWord(const Verdict& verdict) {
    setActive(RetryBtn_CompletePanel, false);
    setActive(Get2xBtn, true);
    if (Image* box = LevelCompleteBox.get()) box->sprite = CompletePanel;
    FinishLine* finish = FinishLine::Instance.get();
    Object* character = SelectedCharacter.get();
    if (character) {
        character->setRotation(identityRotation());
        // The character moves to the finish line's marker before running is released below, so the
        // second run starts from there.
        if (finish && finish->PlayerTranform) character->setPosition(finish->PlayerTranform->position());
    }
    if (finish) setActive(finish->ConfettiFountain, true);
    playCharacterState(Constants::RunAnimation);
    Constants::StopRunning = false;
    const int completers = finish ? static_cast<int>(finish->LevelCompleterObjects.size()) : 0;
    const int chosen = WordVerdict::completerFor(verdict.letters, completers);
    // The chosen number counts from 1 and the list from 0, so completer 4 is entry 3. The finish
    // line is dereferenced on this branch without a check: completerFor has to give 0 when there
    // are no completers, which includes having no finish line.
    if (chosen > 0) setActive(finish->LevelCompleterObjects[static_cast<std::size_t>(chosen - 1)], true);
    else world().log().error("FinishLine: no LevelCompleterObjects, so the valid word leads nowhere");
    // Replaces the shared amount, so it must run once per verdict and before the label below and
    // the later payout read it.
    Constants::RewardCoinsOnLevelComplete =
        WordVerdict::rewardAfter(verdict, Constants::RewardCoinsOnLevelComplete, completers);
    if (Text* reward = RewardText.get()) reward->text = std::to_string(Constants::RewardCoinsOnLevelComplete) + "+";
    // Halves the current speed in place rather than setting a fixed one: 8 becomes 4, and a second
    // call would make it 2. No panel is started here; the run to the completer comes first.
    if (character)
        if (auto* runner = character->getComponent<PlayerHealthManager>()) runner->PlayerRunningSpeed /= 2;
    logLevelEvent("_Completed_Right");
}

// The level ends on the complete panel in its failed look, with half the reward.
void GameManager::rejectWord(const Verdict& verdict) {
    // No completer is involved, hence the 0. The reduced amount is stored before the routine below
    // is started, which pays it later.
    Constants::RewardCoinsOnLevelComplete = WordVerdict::rewardAfter(verdict, Constants::RewardCoinsOnLevelComplete, 0);
    playSound(&SoundManager::PlayLevelFailSound);
    // The label is hidden, though the reduced reward is still paid when the panel opens.
    if (Text* reward = RewardText.get()) reward->object().setActive(false);
    setActive(RetryBtn_CompletePanel, true);
    setActive(Get2xBtn, false);
    playCharacterState(Constants::GameOverAnimation);
    if (Image* box = LevelCompleteBox.get()) box->sprite = FailPanel;
    logLevelEvent("_Completed_Wrong");
    startRoutine(DelayForPanel(LevelCompletePanel, true));
}

void GameManager::BtnHint() {
    if (Text* hint = HintText.get()) HintLetters::revealNext(WordToType, currentIndex, hint->text);
}

// --- reward ---

void GameManager::SetLevelReward() {
    Constants::RewardCoinsOnLevelComplete =
        LevelReward::forLevel(world().prefs().getInt(Constants::LevelNumberToShowKey, 1));
}

void GameManager::AnimateCoins() {
    // The payout is animated, so time must be running at normal speed even if something slowed or
    // stopped it.
    world().time().timeScale = 1;
    Object* parent = RewardPrefabParent.get();
    // All three objects are needed to start the payout. If one is unset, the method logs it and
    // returns without paying.
    if (!parent || !CoinsPrefab || !CoinsDestination) {
        world().log().error("GameManager: RewardPrefabParent, CoinsPrefab and CoinsDestination must be set to pay the reward");
        return;
    }
    CoinPayout::start(world(), *CoinsPrefab, *parent, *CoinsDestination,
                      CoinPayout::forReward(Constants::RewardCoinsOnLevelComplete));
}

// As with the skip, the reward holds a handle to this game manager, not the game manager itself.
void GameManager::Btn2xReward() {
    playSound(&SoundManager::PlayButtonSound);
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads) {
        world().log().error("AdsManagerWraper Is Not Initialized");
        return;
    }
    // The reward is doubled only from the callback, so pressing the button alone pays nothing.
    ads->ShowRewardedVideo([self = ref<GameManager>()] {
        if (GameManager* gm = self.get()) gm->doubleReward();
    });
}

// What a rewarded video's reward does: the reward is paid a second time.
void GameManager::doubleReward() {
    // Pays the unchanged reward a second time. RewardCoinsOnLevelComplete itself is not doubled,
    // as that would make this payout twice too large.
    AnimateCoins();
    // Multiplied as long long, because twice a reward near the top of int would overflow. A reward
    // of 306 shows as "612+".
    if (Text* label = RewardText.get()) label->text = std::to_string(2LL * Constants::RewardCoinsOnLevelComplete) + "+";
    // Hidden so that the same reward cannot be doubled again from this panel.
    setActive(Get2xBtn, false);
}

// --- character panel ---

// The shop's fields against the characters under the holder: a scene that breaks them is refused.
std::optional<FieldProblem> GameManager::checkShopFields(const GameManager& gm) {
    const Object* holder = gm.CharacterHolder.get();
    // Without a holder there is nothing to compare the fields with, so the scene is not refused on
    // their account.
    if (!holder) return std::nullopt;
    const std::string where = "'" + holder->name + "'";
    if (auto problem = CharacterShop::checkPrices(gm.CharacterCoinsPrice, holder->childCount(), where, "CharacterCoinsPrice"))
        return problem;
    // The negative case is tested before the cast to an unsigned type. With 5 characters, 0 to 5
    // pass, while -1 and 6 are refused.
    if (gm.NumberOfFreeCharacters < 0 || static_cast<std::size_t>(gm.NumberOfFreeCharacters) > holder->childCount())
        return FieldProblem{"NumberOfFreeCharacters",
                            std::to_string(gm.NumberOfFreeCharacters) + " free characters, but " + where + " holds " +
                                std::to_string(holder->childCount()) + "; it must be 0 to that number"};
    return std::nullopt;
}

CharacterShop GameManager::shop() {
    // The count is taken from the holder at each call, so the shop's rules follow the models
    // actually present; no holder means 0 characters.
    const int count = CharacterHolder ? static_cast<int>(CharacterHolder->childCount()) : 0;
    return CharacterShop(world().prefs(), CharacterCoinsPrice, count);
}

// An index without a model shows none and leaves CharacterIndex as it was.
void GameManager::DisplayCharacters(int CharacterNumber) {
    DestroyCharacterLockObjects(CharacterNumber);
    const Object* holder = CharacterHolder.get();
    if (!holder) return;
    const CharacterShop rules = shop();
    const bool owned = rules.owned(CharacterNumber);
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        Object* model = holder->child(i);
        if (static_cast<int>(i) == CharacterNumber) {
            // CharacterIndex follows the model on show, and it is what the next, previous, buy and
            // select buttons act on. Browsing changes it without changing the saved selection.
            CharacterIndex = CharacterNumber;
            model->setActive(true);
            if (Text* price = CoinsPriceText.get()) {
                price->object().setActive(!owned);
                // The label is written only for an unowned character with a price entry; otherwise
                // it keeps its old text.
                if (!owned && rules.hasPrice(CharacterNumber)) price->text = std::to_string(rules.price(CharacterNumber));
            }
        } else {
            model->setActive(false);
        }
        HandleSelectionText(CharacterNumber);
    }
}

void GameManager::DestroyCharacterLockObjects(int CharacterNumber) {
    const bool owned = shop().owned(CharacterNumber);
    const Ref<Object>* markers[] = {&CharacterLockObject, &BuyButton, &PriceBG};
    // Despite the method's name nothing is destroyed: the three markers are switched off, then on
    // again if the character is not owned. They can therefore be reused for the next character
    // shown.
    for (const Ref<Object>* marker : markers) setActive(*marker, false);
    for (const Ref<Object>* marker : markers) setActive(*marker, !owned);
}

void GameManager::HandleSelectionText(int CharacterNumber) {
    if (Text* label = CharacterSelectionText.get()) CharacterShop::showSelection(*label, shop().isSelected(CharacterNumber));
}

void GameManager::btn_Me() {
    playSound(&SoundManager::PlayButtonSound);
    setActive(MainMenuPanel, false);
    setActive(CharacterSelectionPanel, true);
    // Opens on the saved selection, not on the character that was browsed last.
    DisplayCharacters(shop().selection());
}

// Back to the menu, which shows the selected character again.
void GameManager::btnBack() {
    playSound(&SoundManager::PlayButtonSound);
    setActive(CharacterSelectionPanel, false);
    DisplayCharacters(shop().selection());
    setActive(MainMenuPanel, true);
}

void GameManager::btnNext() {
    playSound(&SoundManager::PlayButtonSound);
    Constants::StopRunning = true;
    world().loadScene(Constants::LoadingScene);
}

void GameManager::btnShowCharacter(int CharacterNumber) { DisplayCharacters(CharacterNumber); }

void GameManager::btnNextCharacter() {
    playSound(&SoundManager::PlayButtonSound);
    // Steps from the character on show, not from the saved selection, so repeated presses move
    // through the characters.
    DisplayCharacters(shop().next(CharacterIndex));
}

void GameManager::btnPreviousCharacter() {
    playSound(&SoundManager::PlayButtonSound);
    DisplayCharacters(shop().previous(CharacterIndex));
}

void GameManager::btnPurchaseCharacter() {
    playSound(&SoundManager::PlayButtonSound);
    // Kept in a local so that the purchase and the marker update refer to the same character.
    const int character = CharacterIndex;
    const CharacterShop::Purchase result = shop().buy(character);
    if (result == CharacterShop::Purchase::TooFewCoins) setActive(CoinsPurchasePanel, true);
    // Any result but Bought ends here, and only a lack of coins opens the purchase panel.
    if (result != CharacterShop::Purchase::Bought) return;
    DestroyCharacterLockObjects(character);
    // Selecting comes after the purchase, since a character that select refuses would bring up the
    // pop-up instead. It acts on CharacterIndex, which is still the character just bought.
    btnSelectCharacter();
    if (Text* price = CoinsPriceText.get()) price->object().setActive(false);
    if (ParticleSystem* effect = PurchaseParticleEffect.get()) effect->play();
}

void GameManager::btnSelectCharacter() {
    playSound(&SoundManager::PlayButtonSound);
    // A refused selection leaves the label as it was and opens the pop-up.
    if (!shop().select(CharacterIndex)) {
        setActive(PurchaeCharacterPopUp, true);
        return;
    }
    HandleSelectionText(CharacterIndex);
}

} // namespace wr
