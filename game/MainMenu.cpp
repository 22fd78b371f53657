/*
 * Handles the stand-alone menu: the buttons' operations play a sound first, then load a scene,
 * open a link, quit or switch a panel. Creation takes a separate path, which turns the two
 * parallel gift lists into one list of supplies and hands it over with the character count. That
 * path indexes both lists by the key count and relies on checkFields having compared their sizes.
 */
#include "game/MainMenu.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "core/SceneHelpers.h"
#include "economy/FirstRunGift.h"
#include "platform/app/Application.h"
#include "platform/scene/Host.h"

namespace wr {

std::optional<FieldProblem> MainMenu::checkFields(const MainMenu& m) {
    if (m.NumberOfFreeCharacters < 0)
        return FieldProblem{"NumberOfFreeCharacters", std::to_string(m.NumberOfFreeCharacters) + " is negative"};
    // Keys and amounts pair up by index, so 3 keys with 2 amounts fail here, while 2 keys with 3
    // amounts pass and the third amount goes unused. The loop below can then index both lists by
    // the key count.
    if (m.AmountofFreeSupplies.size() < m.SuppliesPlayerPrefKeys.size())
        return FieldProblem{"AmountofFreeSupplies", std::to_string(m.AmountofFreeSupplies.size()) + " amounts for " +
                                                        std::to_string(m.SuppliesPlayerPrefKeys.size()) +
                                                        " keys of SuppliesPlayerPrefKeys: every key needs an amount"};
    for (std::size_t i = 0; i < m.SuppliesPlayerPrefKeys.size(); ++i) {
        if (m.SuppliesPlayerPrefKeys[i].empty())
            return FieldProblem{"SuppliesPlayerPrefKeys", "key " + std::to_string(i) + " is empty"};
        if (m.AmountofFreeSupplies[i] < 0)
            return FieldProblem{"AmountofFreeSupplies", "the gift under \"" + m.SuppliesPlayerPrefKeys[i] + "\" is " +
                                                            std::to_string(m.AmountofFreeSupplies[i]) +
                                                            "; a gift is 0 or more"};
    }
    return std::nullopt;
}

void MainMenu::onCreate() { GiveDumnmySupplies(); }

void MainMenu::GiveDumnmySupplies() {
    PreferenceStore& prefs = world().prefs();
    if (FirstRunGift::firstTimeReads(prefs, 1)) return;
    std::vector<FirstRunGift::Supply> supplies;
    for (std::size_t i = 0; i < SuppliesPlayerPrefKeys.size(); ++i)
        supplies.push_back({SuppliesPlayerPrefKeys[i], AmountofFreeSupplies[i]});
    FirstRunGift::give(prefs, NumberOfFreeCharacters, supplies);
}

void MainMenu::playButtonSound() {
    // Without a live sound manager the button still does its work, only silently.
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayButtonSound();
}

void MainMenu::Btn_Play() {
    playButtonSound();
    // The target has to be stored before the load is requested, since that call names only the
    // loading scene.
    Constants::SceneToLoad = Constants::GameScene;
    world().loadScene(Constants::LoadingScene);
}

void MainMenu::Btn_Me() {
    playButtonSound();
    world().loadScene(Constants::CharacterSelectionScene);
}

void MainMenu::Btn_Quit() {
    playButtonSound();
    world().app().quit();
}

void MainMenu::Btn_MoreFun() {
    playButtonSound();
    world().app().openUrl(Constants::AccountLink);
}

void MainMenu::Btn_PrivacyPolicy() {
    playButtonSound();
    world().app().openUrl(Constants::PrivacyPolicyLink);
}

void MainMenu::Btn_RateUs() {
    playButtonSound();
    world().app().openUrl(Constants::ThisGameLink);
}

void MainMenu::ShowPanel(Ref<Object> Panel) {
    playButtonSound();
    setActive(Panel, true);
}

void MainMenu::HidePanel(Ref<Object> Panel) {
    playButtonSound();
    setActive(Panel, false);
}

} // namespace wr
