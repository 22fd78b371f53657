#pragma once
// The stand-alone main menu scene ("MainMenu"): play (through the loading scene into the gameplay
// scene), the character scene, quit, the three links and its panels. When it is created it hands
// out the first-run gifts (GiveDumnmySupplies), unless "First Time" already reads 1: the
// supplies of the scene's list, the first NumberOfFreeCharacters characters, in one transaction.
// A scene whose gift list is malformed (fewer amounts than keys, an empty key, a negative amount
// or number of characters) is refused when it loads.
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class MainMenu : public Component {
public:
    int NumberOfFreeCharacters = 0;
    std::vector<std::string> SuppliesPlayerPrefKeys;
    std::vector<int> AmountofFreeSupplies;

    void onCreate() override;

    void Btn_Play();
    void Btn_Me();
    void Btn_Quit();
    void Btn_MoreFun();
    void Btn_PrivacyPolicy();
    void Btn_RateUs();
    void ShowPanel(Ref<Object> Panel);
    void HidePanel(Ref<Object> Panel);

    static std::optional<FieldProblem> checkFields(const MainMenu& m);

    static void reflect(TypeBuilder<MainMenu>& t) {
        t.field("NumberOfFreeCharacters", &MainMenu::NumberOfFreeCharacters)
            .field("SuppliesPlayerPrefKeys", &MainMenu::SuppliesPlayerPrefKeys)
            .field("AmountofFreeSupplies", &MainMenu::AmountofFreeSupplies)
            .method("Btn_Play", &MainMenu::Btn_Play)
            .method("Btn_Me", &MainMenu::Btn_Me)
            .method("Btn_Quit", &MainMenu::Btn_Quit)
            .method("Btn_MoreFun", &MainMenu::Btn_MoreFun)
            .method("Btn_PrivacyPolicy", &MainMenu::Btn_PrivacyPolicy)
            .method("Btn_RateUs", &MainMenu::Btn_RateUs)
            .method("ShowPanel", &MainMenu::ShowPanel)
            .method("HidePanel", &MainMenu::HidePanel)
            .check(&MainMenu::checkFields);
    }

private:
    void GiveDumnmySupplies();
    void playButtonSound();
};

} // namespace wr
