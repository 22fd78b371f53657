/*
 * Drives the character screen by asking a freshly built CharacterShop for each decision and
 * turning the answer into active objects, a price text and a button picture. DisplayCharacters is
 * the centre: the start and the browsing buttons go through it, and it records the shown model in
 * CharacterIndex, which buying and selecting then act on. Ownership and selection live in the
 * preference store, so the display steps must run after the save they are to reflect.
 */
#include "economy/CharacterSelection.h"

#include "economy/CoinsEffect.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "core/SceneHelpers.h"
#include "platform/scene/Host.h"

namespace wr {

namespace {

const std::string kPriceText = "Coins Price=";
const std::string kModels = "CharacterModels";

} // namespace

// Reports the first problem found, prices before the reward, and nothing when both are in order.
std::optional<FieldProblem> CharacterSelection::checkFields(const CharacterSelection& c) {
    if (auto problem = CharacterShop::checkPrices(c.CharacterCoinsPrice, c.CharacterModels.size(), kModels,
                                                  "CharacterCoinsPrice"))
        return problem;
    if (c.RewardCoins < 0)
        return FieldProblem{"RewardCoins", std::to_string(c.RewardCoins) + " free coins would lower the balance; it must be 0 or more"};
    return std::nullopt;
}

void CharacterSelection::onStart() {
    // The saved number may point past the models, for instance 5 when there are 4; savedSelection
    // then logs it and gives 0, so the screen opens on a character that exists.
    DisplayCharacters(shop().savedSelection(world().log(), kModels));
    Instance = ref<CharacterSelection>();
}

// The shop keeps references to the preferences and to CharacterCoinsPrice, so it must not outlive
// this component. Building it per call also keeps its count equal to the present number of models.
CharacterShop CharacterSelection::shop() {
    return CharacterShop(world().prefs(), CharacterCoinsPrice, static_cast<int>(CharacterModels.size()));
}

void CharacterSelection::playButtonSound() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayButtonSound();
}

// An index without a model shows none and leaves CharacterIndex as it was.
void CharacterSelection::DisplayCharacters(int CharacterNumber) {
    DestroyCharacterLockObjects(CharacterNumber);
    const CharacterShop rules = shop();
    const bool owned = rules.owned(CharacterNumber);
    for (std::size_t i = 0; i < CharacterModels.size(); ++i) {
        if (static_cast<int>(i) == CharacterNumber) {
            CharacterIndex = CharacterNumber;
            setActive(CharacterModels[i], true);
            if (Text* price = CoinsPriceText.get()) {
                price->object().setActive(!owned);
                // hasPrice must come first, because price() indexes the list unchecked. An owned
                // character's text can stay stale, as its label has just been hidden.
                if (!owned && rules.hasPrice(CharacterNumber)) price->text = kPriceText + std::to_string(rules.price(CharacterNumber));
            }
        } else {
            setActive(CharacterModels[i], false);
        }
        HandleSelectionText(CharacterNumber);
    }
}

void CharacterSelection::DestroyCharacterLockObjects(int CharacterNumber) {
    const bool owned = shop().owned(CharacterNumber);
    setActive(CharacterLockObject, !owned);
    setActive(BuyButton, !owned);
}

void CharacterSelection::HandleSelectionText(int CharacterNumber) {
    if (Image* picture = SelectionButtonImage.get())
        picture->sprite = shop().isSelected(CharacterNumber) ? SelectedSprite : UnSelectedSprite;
}

void CharacterSelection::btnBack() {
    playButtonSound();
    world().loadScene(Constants::MainMenuScene);
}

void CharacterSelection::btnNext() {
    playButtonSound();
    // SceneToLoad is not set here, so the loading scene goes on to whatever it holds, "Gameplay"
    // unless something changed it.
    world().loadScene(Constants::LoadingScene);
}

// An index outside the models hides them all, while buying and selecting still act on the last
// character shown.
void CharacterSelection::btnShowCharacter(int CharacterNumber) { DisplayCharacters(CharacterNumber); }

void CharacterSelection::btnNextCharacter() {
    playButtonSound();
    DisplayCharacters(shop().next(CharacterIndex));
}

void CharacterSelection::btnPreviousCharacter() {
    playButtonSound();
    DisplayCharacters(shop().previous(CharacterIndex));
}

void CharacterSelection::btnPurchaseCharacter() {
    playButtonSound();
    const int character = CharacterIndex;
    const CharacterShop::Purchase result = shop().buy(character);
    if (result == CharacterShop::Purchase::TooFewCoins) setActive(CoinsPurchasePanel, true);
    // Only a shortage of coins opens a panel; for AlreadyOwned, NoPrice and NotSaved the screen
    // stays as it is.
    if (result != CharacterShop::Purchase::Bought) return;
    // From here the purchase is saved, so the lock and buy button read the new ownership and
    // disappear, and the selection below is accepted. Before the save both would still see an
    // unowned character.
    DestroyCharacterLockObjects(character);
    btnSelectCharacter();
    if (Text* price = CoinsPriceText.get()) price->object().setActive(false);
}

void CharacterSelection::btnSelectCharacter() {
    playButtonSound();
    // select() saves nothing for an unowned character, so the pop-up replaces the picture update.
    if (!shop().select(CharacterIndex)) {
        setActive(PurchaeCharacterPopUp, true);
        return;
    }
    HandleSelectionText(CharacterIndex);
}

// With a coins effect in the scene the free coins fly in and are credited as they land (their
// total is pending from the first frame, so none is lost); without one they are added at once.
void CharacterSelection::GetFreeCoins() {
    // An effect that is missing, inactive or disabled falls through to the direct credit. A reward
    // of 0 credits nothing on either path.
    if (CoinsEffect* effect = CoinsEffect::Instance.get(); effect && effect->isActiveAndEnabled()) {
        effect->AnimateCoins(RewardCoins);
        return;
    }
    shop().giveCoins(RewardCoins);
}

void CharacterSelection::ShowPanel(Ref<Object> Panel) {
    playButtonSound();
    setActive(Panel, true);
}

void CharacterSelection::HidePanel(Ref<Object> Panel) {
    playButtonSound();
    setActive(Panel, false);
}

} // namespace wr
