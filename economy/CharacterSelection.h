#pragma once
// The stand-alone character scene ("CharacterSelection"): browse the characters of
// CharacterModels, buy one with coins, select an owned one, take free coins, and leave for the
// main menu or the loading scene. The rules are economy/CharacterShop's, the same as the gameplay
// scene's character panel, and both work on the same saved progress.
//
// Looks of this scene: the price reads "Coins Price=" and the number; the select button's picture
// (SelectionButtonImage) is SelectedSprite for the selected character, UnSelectedSprite otherwise.
// A scene whose prices are fewer than the models, or negative, or whose RewardCoins is negative,
// is refused when it loads.
#include <optional>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "economy/CharacterShop.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace wr {

class CharacterSelection : public Component {
public:
    Ref<Object> CoinsPurchasePanel;
    Ref<Object> DiamondsPanel;        // not read by any behaviour (ShowPanel can open it)
    Ref<Object> HybridPurchasePanel;  // not read by any behaviour (ShowPanel can open it)
    Ref<Object> PurchaeCharacterPopUp;
    Ref<Object> BuyButton;
    Ref<Object> CharacterLockObject;
    int RewardCoins = 0;
    int CharacterIndex = 0;
    Ref<Text> CoinsPriceText;
    Ref<Image> SelectionButtonImage;
    std::string SelectedSprite;
    std::string UnSelectedSprite;
    std::vector<Ref<Object>> CharacterModels;
    std::vector<int> CharacterCoinsPrice;
    static inline InstanceRef<CharacterSelection> Instance;

    void onStart() override;

    void btnBack();
    void btnNext();
    void btnShowCharacter(int CharacterNumber);
    void btnNextCharacter();
    void btnPreviousCharacter();
    void btnPurchaseCharacter();
    void btnSelectCharacter();
    void GetFreeCoins();
    void GetFreeDiamonds() {}
    void GetFreeHybrid() {}
    void ShowPanel(Ref<Object> Panel);
    void HidePanel(Ref<Object> Panel);

    static std::optional<FieldProblem> checkFields(const CharacterSelection& c);

    static void reflect(TypeBuilder<CharacterSelection>& t) {
        t.field("CoinsPurchasePanel", &CharacterSelection::CoinsPurchasePanel)
            .field("DiamondsPanel", &CharacterSelection::DiamondsPanel)
            .field("HybridPurchasePanel", &CharacterSelection::HybridPurchasePanel)
            .field("PurchaeCharacterPopUp", &CharacterSelection::PurchaeCharacterPopUp)
            .field("BuyButton", &CharacterSelection::BuyButton)
            .field("CharacterLockObject", &CharacterSelection::CharacterLockObject)
            .field("RewardCoins", &CharacterSelection::RewardCoins)
            .field("CharacterIndex", &CharacterSelection::CharacterIndex)
            .field("CoinsPriceText", &CharacterSelection::CoinsPriceText)
            .field("SelectionButtonImage", &CharacterSelection::SelectionButtonImage)
            .field("SelectedSprite", &CharacterSelection::SelectedSprite)
            .field("UnSelectedSprite", &CharacterSelection::UnSelectedSprite)
            .field("CharacterModels", &CharacterSelection::CharacterModels)
            .field("CharacterCoinsPrice", &CharacterSelection::CharacterCoinsPrice)
            .method("btnBack", &CharacterSelection::btnBack)
            .method("btnNext", &CharacterSelection::btnNext)
            .method("btnShowCharacter", &CharacterSelection::btnShowCharacter)
            .method("btnNextCharacter", &CharacterSelection::btnNextCharacter)
            .method("btnPreviousCharacter", &CharacterSelection::btnPreviousCharacter)
            .method("btnPurchaseCharacter", &CharacterSelection::btnPurchaseCharacter)
            .method("btnSelectCharacter", &CharacterSelection::btnSelectCharacter)
            .method("GetFreeCoins", &CharacterSelection::GetFreeCoins)
            .method("GetFreeDiamonds", &CharacterSelection::GetFreeDiamonds)
            .method("GetFreeHybrid", &CharacterSelection::GetFreeHybrid)
            .method("ShowPanel", &CharacterSelection::ShowPanel)
            .method("HidePanel", &CharacterSelection::HidePanel)
            .check(&CharacterSelection::checkFields);
    }

private:
    CharacterShop shop();
    void DisplayCharacters(int CharacterNumber);
    void DestroyCharacterLockObjects(int CharacterNumber);
    void HandleSelectionText(int CharacterNumber);
    void playButtonSound();
};

} // namespace wr
