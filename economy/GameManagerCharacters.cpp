// The in-scene character panel: which model is shown, its price and lock, and the selection label.
#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Host.h"

namespace wr {

namespace {

// Works like the helper in core/SceneHelpers.h: a reference whose object is gone is skipped.
void setActive(const Ref<Object>& o, bool on) {
    if (Object* p = o.get()) p->setActive(on);
}

// These match the colours in economy/CharacterShop.cpp, so both selection labels look the same;
// change them together.
const Color kSelectedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const Color kSelectedOutline{0, 1, 0, 1};
const Color kUnselectedColor{1, 1, 1, 1};
const Color kUnselectedOutline{0, 0, 0, 1};

} // namespace

// An index without a model shows none and leaves CharacterIndex as it was.
void GameManager::DisplayCharacters(int CharacterNumber) {
    // Runs before the holder check, so the lock, buy button and price background follow ownership
    // even when there is no holder.
    DestroyCharacterLockObjects(CharacterNumber);
    const Object* holder = CharacterHolder.get();
    if (!holder) return;
    const bool owned = world().prefs().getInt(Constants::purchasedCharacterKey(CharacterNumber), 0) == 1;
    // Each direct child of the holder counts as one model, so the order of the children must match
    // the numbers used for prices and ownership keys.
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        Object* model = holder->child(i);
        if (static_cast<int>(i) == CharacterNumber) {
            CharacterIndex = CharacterNumber;
            model->setActive(true);
            if (Text* price = CoinsPriceText.get()) {
                price->object().setActive(!owned);
                // The size check keeps a model without a price from reading past the list; the
                // label then keeps its earlier text.
                if (!owned && i < CharacterCoinsPrice.size()) price->text = std::to_string(CharacterCoinsPrice[i]);
            }
        } else {
            model->setActive(false);
        }
        // Reached only when the holder has children; with none, the selection label stays as it
        // was.
        HandleSelectionText(CharacterNumber);
    }
}

// Despite the name nothing is destroyed: the three markers are only switched, so they can come
// back when an unowned character is shown next.
void GameManager::DestroyCharacterLockObjects(int CharacterNumber) {
    const bool owned = world().prefs().getInt(Constants::purchasedCharacterKey(CharacterNumber), 0) == 1;
    const Ref<Object>* markers[] = {&CharacterLockObject, &BuyButton, &PriceBG};
    // The first pass turns every marker off and the second sets the final state, so for an unowned
    // character each one ends switched on again.
    for (const Ref<Object>* marker : markers) setActive(*marker, false);
    for (const Ref<Object>* marker : markers) setActive(*marker, !owned);
}

void GameManager::HandleSelectionText(int CharacterNumber) {
    Text* label = CharacterSelectionText.get();
    if (!label) return;
    // An absent key reads 0, so character 0 shows as selected until a choice is saved.
    const bool selected = CharacterNumber == world().prefs().getInt(Constants::SelectedCharacterKey, 0);
    label->text = selected ? Constants::SelectedTextMeassage : Constants::UnSelectedTextMeassage;
    label->color = selected ? kSelectedColor : kUnselectedColor;
    // The outline colour is touched only on a label that has its outline enabled.
    if (label->outline) label->outlineColor = selected ? kSelectedOutline : kUnselectedOutline;
}

// The panel's buttons come with the character shop.
void GameManager::btn_Me() {}
void GameManager::btnBack() {}
void GameManager::btnNext() {}
void GameManager::btnShowCharacter(int CharacterNumber) {}
void GameManager::btnNextCharacter() {}
void GameManager::btnPreviousCharacter() {}
void GameManager::btnPurchaseCharacter() {}
void GameManager::btnSelectCharacter() {}

} // namespace wr
