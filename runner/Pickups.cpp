/*
 * When the player enters, adds PickAmount to the saved coin or gem total, plays the pickup sound
 * and switches ObjectToDisable off.
 */
#include "runner/Pickups.h"

#include "audio/SoundManager.h"
#include "core/Balance.h"
#include "core/Constants.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Host.h"

namespace wr {

void Pickups::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(Constants::PlayerTag)) return;
    if (Pickup == PickupType::Coin) GetPickup(Constants::CoinsKey);
    else if (Pickup == PickupType::Gem) GetPickup(Constants::DiamondsKey);
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayPickupSound();
    if (Object* body = ObjectToDisable.get()) body->setActive(false);
}

void Pickups::GetPickup(const std::string& PrefKey) {
    PreferenceStore& prefs = world().prefs();
    // A total never saved counts as 0. Amount receives the new total, not the size of this pickup.
    Amount = addToBalance(prefs.getInt(PrefKey, 0), PickAmount);
    prefs.setInt(PrefKey, Amount);
}

} // namespace wr
