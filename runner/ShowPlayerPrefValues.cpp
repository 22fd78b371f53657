/*
 * Looks up the label once at start and polls the preferences each frame, so a changed total
 * appears without any notification.
 */
#include "runner/ShowPlayerPrefValues.h"

#include <string>

#include "core/Constants.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Host.h"

namespace wr {

void ShowPlayerPrefValues::onStart() { TextObject = object().getRef<Text>(); }

void ShowPlayerPrefValues::onUpdate() {
    Text* label = TextObject.get();
    if (!label) return;
    // A total that was never saved shows as 0.
    if (PrefType == PickupType::Coin) label->text = std::to_string(world().prefs().getInt(Constants::CoinsKey, 0));
    else if (PrefType == PickupType::Gem) label->text = std::to_string(world().prefs().getInt(Constants::DiamondsKey, 0));
}

} // namespace wr
