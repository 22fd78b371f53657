#pragma once
// Draws the ads of a stand-in ad network that has the game draw them (OutsideServices::adScreen):
// every frame it shows `Screen` while a full-screen ad is up, with its title, message and
// countdown, and the close button once the ad can be closed; and `Banner` while the banner is
// shown. BtnCloseAd is the close button's operation. With a real ad service (no ad screen) it
// shows nothing.
//
// It sits on the ad manager's surviving object, on a canvas above every scene's own.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace wr {

struct ScreenAd;

class AdOverlay : public Component {
public:
    Ref<Object> Screen;
    Ref<Image> Card;
    Ref<Text> Title;
    Ref<Text> Message;
    Ref<Text> Countdown;
    Ref<Object> CloseButton;
    Ref<Object> Banner;

    void onUpdate() override;
    void BtnCloseAd();

    // The texts of an ad as shown: title, message, countdown line.
    struct Texts {
        std::string title, message, countdown;
    };
    static Texts textsFor(const ScreenAd& ad);

    static void reflect(TypeBuilder<AdOverlay>& t) {
        t.field("Screen", &AdOverlay::Screen)
            .field("Card", &AdOverlay::Card)
            .field("Title", &AdOverlay::Title)
            .field("Message", &AdOverlay::Message)
            .field("Countdown", &AdOverlay::Countdown)
            .field("CloseButton", &AdOverlay::CloseButton)
            .field("Banner", &AdOverlay::Banner)
            .method("BtnCloseAd", &AdOverlay::BtnCloseAd);
    }

private:
    void show(const ScreenAd& ad);
};

} // namespace wr
