#pragma once
// The conductor of the gameplay scene: it runs one level from the menu to its end panel and moves
// on to the next level, a retry or the menu by reloading the scene through the loading scene.
// Its fields and operations are the ones the scene files wire; the rules behind them live in
// plain classes of the subsystems (spelling/LetterSlots for the letters held and the word,
// economy/LevelReward for the reward, economy/CharacterShop for the characters), which this class
// hands the work to. The subsystems reach it through core/LevelFlow.
#include <string>
#include <vector>

#include "core/LevelFlow.h"
#include "core/SharedState.h"
#include "economy/CharacterShop.h"
#include "game/LevelManager.h"
#include "core/SharedState.h"
#include "economy/CharacterShop.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "spelling/LetterSlots.h"
#include "spelling/SpellingBeeArea.h"
#include "spelling/WordVerdict.h"

namespace wr {

class Animator;
class SoundManager;

class GameManager : public Component, public LevelFlow {
public:
    static inline InstanceRef<GameManager> Instance;

    ::wr::SpellingBeeArea SpellingBeeArea;
    Ref<Object> MainMenuCamera;
    Ref<Object> GameplayCamera;
    Ref<Text> RewardText;
    Ref<Object> CharacterSelectionPanel;
    Ref<Object> MainMenuPanel;
    Ref<Object> GamePlay;
    Ref<Object> PausePanel;
    Ref<Object> LevelCompletePanel;
    Ref<Object> LevelFailPanel;
    Ref<Image> LevelCompleteBox;
    std::string FailPanel;      // sprite of the complete panel after a rejected word
    std::string CompletePanel;  // sprite of the complete panel after a valid word
    Ref<Object> RetryBtn_CompletePanel;
    Ref<Object> Get2xBtn;
    float PanelDelay = 1.5f;
    Ref<LevelManager> LevelManagerObject;
    Ref<Object> CharacterHolder;

private:
    Ref<Object> SelectedCharacter;
    bool IsFirstLetterPlaced = false;

public:
    Ref<Object> CoinsPurchasePanel;
    Ref<Object> PurchaeCharacterPopUp;
    Ref<Object> BuyButton;
    Ref<Object> CharacterLockObject;
    Ref<Object> PriceBG;
    int RewardCoins = 0;  // not read by any behaviour
    int CharacterIndex = 0;
    Ref<Text> CoinsPriceText;
    Ref<Text> CharacterSelectionText;
    std::vector<int> CharacterCoinsPrice;
    int NumberOfFreeCharacters = 1;
    int FreeCoins = 0;  // not read by any behaviour
    Ref<ParticleSystem> PurchaseParticleEffect;
    Ref<Object> RewardPrefabParent;
    Ref<Object> CoinsPrefab;
    Ref<Object> CoinsDestination;
    Ref<Text> HintText;
    std::string WordToType = "smart";

private:
    int currentIndex = 0;
    bool timerOnBeforePause = false;
    std::vector<int> placedSlots;  // letter slots whose letters are in the word, in order

public:
    // --- level lifecycle ---
    void onStart() override;
    void onDestroy() override;
    void StartGame();
    void FinishLineFunc();
    void GameOver();
    void CompleteColliderFunction();
    void LevelComplete();
    void OnEnterPodium(Ref<Object> PlayerTransform);
    void NextLevel();
    void Retry();
    void btnPause();
    void btnResume();
    void btnMainMenu();
    void BtnSkipLevel();
    void ShowPanel(Ref<Object> Panel);
    void HidePanel(Ref<Object> Panel);
    void Quit();
    void Btn_Quit();
    void MoreGames();
    void Btn_MoreFun();
    void Btn_PrivacyPolicy();
    void btnPrivacyPolicy();
    void Btn_Rate();

    // --- what the subsystems ask (core/LevelFlow) ---
    // The hurdle hit; HurdleAnimator may be null.
    void UpdatePlayerHealth(Animator* HurdleAnimator) override;
    void letterCollected(int slot, char letter, std::function<void()> onPress) override;
    void letterPressed(char Character, int LetterIndex) override;
    void setWordToType(const std::string& word) override { WordToType = word; }

    // --- word assembly ---
    void PlaceCharacter(char Character, int LetterIndex);
    void BtnResetWord();
    // The keyboard on the spelling panel: a typed letter presses the first offered letter button
    // showing it; Backspace takes the last placed letter back. Both do nothing while the panel
    // is closed. True when something happened.
    bool typeLetter(char letter);
    bool takeBackLetter();

    // --- spelling panel and verdict ---
    void ShowSpellingPanel();
    void BtnCheckWord();
    void BtnHint();

    // --- reward ---
    void Btn2xReward();

    // --- character panel ---
    void btn_Me();
    void btnBack();
    void btnNext();
    void btnShowCharacter(int CharacterNumber);
    void btnNextCharacter();
    void btnPreviousCharacter();
    void btnPurchaseCharacter();
    void btnSelectCharacter();

    static void reflect(TypeBuilder<GameManager>& t) {
        t.field("SpellingBeeArea", &GameManager::SpellingBeeArea)
            .field("MainMenuCamera", &GameManager::MainMenuCamera)
            .field("GameplayCamera", &GameManager::GameplayCamera)
            .field("RewardText", &GameManager::RewardText)
            .field("CharacterSelectionPanel", &GameManager::CharacterSelectionPanel)
            .field("MainMenuPanel", &GameManager::MainMenuPanel)
            .field("GamePlay", &GameManager::GamePlay)
            .field("PausePanel", &GameManager::PausePanel)
            .field("LevelCompletePanel", &GameManager::LevelCompletePanel)
            .field("LevelFailPanel", &GameManager::LevelFailPanel)
            .field("LevelCompleteBox", &GameManager::LevelCompleteBox)
            .field("FailPanel", &GameManager::FailPanel)
            .field("CompletePanel", &GameManager::CompletePanel)
            .field("RetryBtn_CompletePanel", &GameManager::RetryBtn_CompletePanel)
            .field("Get2xBtn", &GameManager::Get2xBtn)
            .field("PanelDelay", &GameManager::PanelDelay)
            .field("LevelManagerObject", &GameManager::LevelManagerObject)
            .field("CharacterHolder", &GameManager::CharacterHolder)
            .field("CoinsPurchasePanel", &GameManager::CoinsPurchasePanel)
            .field("PurchaeCharacterPopUp", &GameManager::PurchaeCharacterPopUp)
            .field("BuyButton", &GameManager::BuyButton)
            .field("CharacterLockObject", &GameManager::CharacterLockObject)
            .field("PriceBG", &GameManager::PriceBG)
            .field("RewardCoins", &GameManager::RewardCoins)
            .field("CharacterIndex", &GameManager::CharacterIndex)
            .field("CoinsPriceText", &GameManager::CoinsPriceText)
            .field("CharacterSelectionText", &GameManager::CharacterSelectionText)
            .field("CharacterCoinsPrice", &GameManager::CharacterCoinsPrice)
            .field("NumberOfFreeCharacters", &GameManager::NumberOfFreeCharacters)
            .field("FreeCoins", &GameManager::FreeCoins)
            .field("PurchaseParticleEffect", &GameManager::PurchaseParticleEffect)
            .field("RewardPrefabParent", &GameManager::RewardPrefabParent)
            .field("CoinsPrefab", &GameManager::CoinsPrefab)
            .field("CoinsDestination", &GameManager::CoinsDestination)
            .field("HintText", &GameManager::HintText)
            .field("WordToType", &GameManager::WordToType)
            .method("StartGame", &GameManager::StartGame)
            .method("FinishLineFunc", &GameManager::FinishLineFunc)
            .method("GameOver", &GameManager::GameOver)
            .method("CompleteColliderFunction", &GameManager::CompleteColliderFunction)
            .method("LevelComplete", &GameManager::LevelComplete)
            .method("OnEnterPodium", &GameManager::OnEnterPodium)
            .method("NextLevel", &GameManager::NextLevel)
            .method("Retry", &GameManager::Retry)
            .method("btnPause", &GameManager::btnPause)
            .method("btnResume", &GameManager::btnResume)
            .method("btnMainMenu", &GameManager::btnMainMenu)
            .method("BtnSkipLevel", &GameManager::BtnSkipLevel)
            .method("ShowPanel", &GameManager::ShowPanel)
            .method("HidePanel", &GameManager::HidePanel)
            .method("Quit", &GameManager::Quit)
            .method("Btn_Quit", &GameManager::Btn_Quit)
            .method("MoreGames", &GameManager::MoreGames)
            .method("Btn_MoreFun", &GameManager::Btn_MoreFun)
            .method("Btn_PrivacyPolicy", &GameManager::Btn_PrivacyPolicy)
            .method("btnPrivacyPolicy", &GameManager::btnPrivacyPolicy)
            .method("Btn_Rate", &GameManager::Btn_Rate)
            .method("BtnResetWord", &GameManager::BtnResetWord)
            .method("ShowSpellingPanel", &GameManager::ShowSpellingPanel)
            .method("BtnCheckWord", &GameManager::BtnCheckWord)
            .method("BtnHint", &GameManager::BtnHint)
            .method("Btn2xReward", &GameManager::Btn2xReward)
            .method("btn_Me", &GameManager::btn_Me)
            .method("btnBack", &GameManager::btnBack)
            .method("btnNext", &GameManager::btnNext)
            .method("btnShowCharacter", &GameManager::btnShowCharacter)
            .method("btnNextCharacter", &GameManager::btnNextCharacter)
            .method("btnPreviousCharacter", &GameManager::btnPreviousCharacter)
            .method("btnPurchaseCharacter", &GameManager::btnPurchaseCharacter)
            .method("btnSelectCharacter", &GameManager::btnSelectCharacter)
            .check(&GameManager::checkShopFields);
    }

private:
    // Lifecycle steps.
    void giveFirstRunCharacters();
    int validSelectedCharacter();
    void stopSteering(bool alsoRunner);
    void playCharacterState(const std::string& state);
    void reloadThroughLoadingScene();
    Routine DelayForPanel(Ref<Object> Panel, bool GiveCoins);
    // The two guarded calls to the outside services.
    enum class Progression { Started, Failed, Completed };
    void requestInterstitial();
    void reportLevel(const std::string& suffix, Progression status);
    void logLevelEvent(const std::string& suffix);
    void sendProgression(Progression status);
    // Sounds go through the sound manager of the scene, when there is one.
    void playSound(void (SoundManager::*effect)());

    // Spelling panel.
    LetterSlots letterSlots() { return LetterSlots(SpellingBeeArea, IsFirstLetterPlaced, placedSlots); }
    bool inDictionary(const std::string& word);
    void acceptWord(const Verdict& verdict);
    void rejectWord(const Verdict& verdict);
    Routine SetPanelActive(Ref<Object> Panel, bool ActiveStatus, float WaitTime);

    // Reward.
    void SetLevelReward();
    void AnimateCoins();
    void doubleReward();

    // Character panel.
    static std::optional<FieldProblem> checkShopFields(const GameManager& gm);
    CharacterShop shop();
    void DisplayCharacters(int CharacterNumber);
    void DestroyCharacterLockObjects(int CharacterNumber);
    void HandleSelectionText(int CharacterNumber);
};

} // namespace wr
