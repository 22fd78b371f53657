#include "core/GameManager.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Host.h"
#include "runner/CameraScript.h"
#include "runner/ParticlesHandler.h"
#include "runner/PlayerHealthManager.h"
#include "runner/SlideArea.h"

namespace wr {

namespace {

void setActive(const Ref<Object>& o, bool on) {
    if (Object* p = o.get()) p->setActive(on);
}

const Vec3 kFacingBack{0, 180, 0};

} // namespace

void GameManager::onStart() {
    giveFirstRunCharacters();
    if (LevelManager* levels = LevelManagerObject.get()) levels->LevelsHandler();
    Instance = ref<GameManager>();
    world().time().timeScale = 1;
    DisplayCharacters(validSelectedCharacter());
    setActive(MainMenuCamera, true);
    setActive(GameplayCamera, false);
}

void GameManager::giveFirstRunCharacters() {
    PreferenceStore& prefs = world().prefs();
    if (prefs.getInt(Constants::FirstTimeCheckKey, 0) != 0) return;
    for (int i = 0; i < NumberOfFreeCharacters; ++i) prefs.setInt(Constants::purchasedCharacterKey(i), 1);
    prefs.setInt(Constants::FirstTimeCheckKey, 1);
}

// The saved selection, or character 0 when the saved index has no model under the holder (the
// saved value itself is left alone).
int GameManager::validSelectedCharacter() {
    const int saved = world().prefs().getInt(Constants::SelectedCharacterKey, 0);
    const Object* holder = CharacterHolder.get();
    if (!holder) return saved;
    const int count = static_cast<int>(holder->childCount());
    if (saved >= 0 && saved < count) return saved;
    world().log().error("Selected Character " + std::to_string(saved) + " has no model under '" + holder->name +
                        "' (" + std::to_string(count) + " characters); character 0 is used");
    return 0;
}

void GameManager::StartGame() {
    playSound(&SoundManager::PlayStartSound);
    const int index = validSelectedCharacter();
    Object* holder = CharacterHolder.get();
    Object* character = holder ? holder->child(static_cast<std::size_t>(index)) : nullptr;
    SelectedCharacter = character ? character->ref() : Ref<Object>{};
    if (character) character->setRotation(identityRotation());
    DisplayCharacters(index);
    if (LevelManager* levels = LevelManagerObject.get()) levels->EnableSpecificLevel();
    Constants::StopRunning = false;
    setActive(MainMenuPanel, false);
    setActive(CharacterSelectionPanel, false);
    setActive(MainMenuCamera, false);
    setActive(GameplayCamera, true);
    setActive(GamePlay, true);
    SetLevelReward();
    playCharacterState(Constants::RunAnimation);
    reportLevel("_Started", Progression::Started);
}

void GameManager::FinishLineFunc() {
    Constants::StopRunning = true;
    stopSteering(true);
    playCharacterState(Constants::ThinkingAnimation);
    if (Object* character = SelectedCharacter.get()) character->setEulerAngles(kFacingBack);
    ShowSpellingPanel();
}

void GameManager::GameOver() {
    Constants::StopRunning = true;
    stopSteering(false);
    playCharacterState(Constants::GameOverAnimation);
    if (Object* character = SelectedCharacter.get()) character->setEulerAngles(kFacingBack);
    world().log().error(std::string("Stop Running") + (Constants::StopRunning ? "True" : "False"));
    playSound(&SoundManager::PlayLevelFailSound);
    startRoutine(DelayForPanel(LevelFailPanel, false));
    reportLevel("_Failed", Progression::Failed);
}

void GameManager::CompleteColliderFunction() {
    Constants::StopRunning = true;
    Object* character = SelectedCharacter.get();
    if (character) character->rotateSelf({0, 1, 0}, 180);
    playSound(&SoundManager::PlayLevelCompleteSound);
    playCharacterState(Constants::DanceAnimation);
    if (ParticlesHandler* particles = ParticlesHandler::Instance.get(); particles && character)
        particles->PlayLevelCompleteParticles(character->position() + 1.5f * character->up());
    startRoutine(DelayForPanel(LevelCompletePanel, true));
}

void GameManager::LevelComplete() { startRoutine(DelayForPanel(LevelCompletePanel, true)); }

void GameManager::OnEnterPodium(Ref<Object> PlayerTransform) {
    Object* character = SelectedCharacter.get();
    if (character && PlayerTransform) character->setPosition(PlayerTransform->position());
    if (CameraScript* camera = CameraScript::Instance.get()) camera->StopFollow = true;
    stopSteering(true);
}

// The slide area goes away and its press is forgotten; with `alsoRunner` the character's own
// steering is switched off as well.
void GameManager::stopSteering(bool alsoRunner) {
    if (SlideArea* area = SlideArea::Instance.get()) {
        area->object().setActive(false);
        area->Tapped = false;
    }
    if (!alsoRunner) return;
    if (Object* character = SelectedCharacter.get())
        if (auto* runner = character->getComponent<PlayerHealthManager>()) runner->CanSlide = false;
}

void GameManager::playCharacterState(const std::string& state) {
    if (Object* character = SelectedCharacter.get())
        if (auto* animator = character->getComponent<Animator>()) animator->play(state);
}

Routine GameManager::DelayForPanel(Ref<Object> Panel, bool GiveCoins) {
    co_await WaitSeconds{PanelDelay};
    setActive(GamePlay, false);
    setActive(Panel, true);
    co_await WaitSeconds{0.2};
    requestInterstitial();
    if (GiveCoins) AnimateCoins();
}

void GameManager::NextLevel() {
    requestInterstitial();
    playSound(&SoundManager::PlayButtonSound);
    LevelManager* levels = LevelManagerObject.get();
    if (levels && !levels->TestLevel) {
        PreferenceStore& prefs = world().prefs();
        // Advance from the template loaded in this scene: in normal play it is the saved number,
        // and after a saved number whose template was missing (level 1 was loaded instead) the
        // player moves on to level 2 rather than stay on the missing one for ever.
        const int loaded = levels->LevelNumber;
        prefs.setInt(Constants::LevelNumberKey, loaded < Constants::TotalLevels ? loaded + 1 : 1);
        prefs.setInt(Constants::LevelNumberToShowKey, prefs.getInt(Constants::LevelNumberToShowKey, 1) + 1);
    }
    Constants::StopRunning = true;
    reloadThroughLoadingScene();
}

void GameManager::Retry() {
    playSound(&SoundManager::PlayButtonSound);
    Constants::StopRunning = true;
    requestInterstitial();
    reloadThroughLoadingScene();
}

void GameManager::btnMainMenu() {
    requestInterstitial();
    playSound(&SoundManager::PlayButtonSound);
    Constants::StopRunning = true;
    reloadThroughLoadingScene();
}

void GameManager::reloadThroughLoadingScene() {
    Constants::SceneToLoad = world().activeSceneName();
    world().loadScene(Constants::LoadingScene);
}

void GameManager::btnPause() {
    requestInterstitial();
    Constants::StopRunning = true;
    playCharacterState(Constants::IdleAnimation);
    playSound(&SoundManager::PlayButtonSound);
    setActive(PausePanel, true);
    if (LevelManager* levels = LevelManagerObject.get()) levels->SetTimer(false);
    setActive(GamePlay, true);
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->CheckAudioStatus();
}

void GameManager::btnResume() {
    Constants::StopRunning = false;
    playSound(&SoundManager::PlayButtonSound);
    playCharacterState(Constants::RunAnimation);
    setActive(PausePanel, false);
    setActive(GamePlay, true);
    if (LevelManager* levels = LevelManagerObject.get()) levels->SetTimer(true);
}

void GameManager::BtnSkipLevel() {
    // The skip is a rewarded video whose reward runs NextLevel, so without an ad manager in the
    // game nothing can be skipped: the level and its saved numbers stay as they are.
    world().log().error("AdsManagerWraper Is Not Initialized");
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

// There is no ad manager in the game yet: every interstitial request is reported and skipped.
// The ad manager's ShowInterstitial() goes here, in place of the error line, when one exists.
void GameManager::requestInterstitial() { world().log().error("AdsManagerWraper Is Not Initialized"); }

// There is no analytics bridge in the game yet. With one, `levelEvent` goes to its LogEvent in
// place of the error line, and then, in either case, the progression event (`status`, "Level_",
// the shown number read again as the stage) goes to the analytics service with remote configuration.
void GameManager::reportLevel(const std::string& suffix, Progression status) {
    const std::string levelEvent =
        "Level_" + std::to_string(world().prefs().getInt(Constants::LevelNumberToShowKey, 1)) + suffix;
    world().log().error("MetrixAnalytics Is Not Initialized!!!!");
}

void GameManager::playSound(void (SoundManager::*effect)()) {
    if (SoundManager* sounds = SoundManager::Instance.get()) (sounds->*effect)();
}

} // namespace wr
