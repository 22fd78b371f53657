/*
 * Polls the ad screen every frame and brings the overlay's objects into line with it; no ad state
 * is kept here. textsFor turns an ad into its three lines, and show writes them with the card
 * colour and close button.
 */
#include "services/AdOverlay.h"

#include <cmath>

#include "core/SceneHelpers.h"
#include "platform/app/Application.h"
#include "platform/scene/Host.h"
#include "platform/services/AdScreen.h"

namespace wr {

namespace {

void setText(const Ref<Text>& label, const std::string& text) {
    // Writes only on a difference, so an unchanged label is not touched every frame.
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}

// Rounds up, so 4.2 shows as 5 and the count reaches 0 only at the end. The small subtraction
// absorbs floating-point noise: 5.0000000001 shows as 5, not 6.
std::string wholeSeconds(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds - 1e-9))); }

Color cardColor(const std::string& format) {
    if (format == "REWARDED") return {1.0f, 0.85f, 0.35f, 1};
    if (format == "APPOPEN") return {0.62f, 0.86f, 1.0f, 1};
    return {1, 1, 1, 1};
}

} // namespace

AdOverlay::Texts AdOverlay::textsFor(const ScreenAd& ad) {
    // Rewarded ads return before the closable test below: their countdown tells when the reward is
    // earned, not when the ad can be closed.
    if (ad.format == "REWARDED") {
        if (ad.rewardEarned) return {"REWARD EARNED!", "Close the ad to collect it.", ""};
        return {"WATCH FOR A REWARD", "Closing before the end earns nothing.", "Reward in " + wholeSeconds(ad.secondsLeft)};
    }
    const std::string countdown = ad.closable ? "" : "Close in " + wholeSeconds(ad.secondsLeft);
    if (ad.format == "APPOPEN") return {"A WORD FROM US", "New game coming soon!\nNow, on to your run.", countdown};
    return {"ADVERTISEMENT", "Word Puzzle Deluxe:\na new puzzle every day!", countdown};
}

void AdOverlay::onUpdate() {
    const AdScreen* screen = world().app().services().adScreen;
    // Without an ad screen this is empty and banner is false, so both objects are switched off.
    const std::optional<ScreenAd> ad = screen ? screen->fullScreenAd() : std::nullopt;
    if (Object* s = Screen.get(); s && s->activeSelf() != ad.has_value()) s->setActive(ad.has_value());
    if (ad) show(*ad);
    const bool banner = screen && screen->bannerShown();
    if (Object* b = Banner.get(); b && b->activeSelf() != banner) b->setActive(banner);
}

void AdOverlay::show(const ScreenAd& ad) {
    const Texts texts = textsFor(ad);
    setText(Title, texts.title);
    setText(Message, texts.message);
    setText(Countdown, texts.countdown);
    if (Image* card = Card.get()) card->color = cardColor(ad.format);
    if (Object* close = CloseButton.get(); close && close->activeSelf() != ad.closable) close->setActive(ad.closable);
}

void AdOverlay::BtnCloseAd() {
    if (AdScreen* screen = world().app().services().adScreen) screen->closeFullScreenAd();
}

} // namespace wr
