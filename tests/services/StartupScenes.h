#pragma once
// Small start-up and gameplay scenes for the services' tests: the start-up scene with the ad
// manager (banner bar and no-ads panel), the analytics bridge and the start-up component with
// the given loading messages; a "Gameplay" scene with nothing in it, for the start-up to load.
#include <string>
#include <vector>

namespace wr::test {

inline std::string startupScene(const std::vector<std::string>& messages) {
    std::string list;
    for (const auto& m : messages) list += (list.empty() ? "\"" : ", \"") + m + "\"";
    return R"({"format": 1, "objects": [
  {"id": "ads", "name": "AdsManager", "components": [{"type": "AdsManagerWrapper", "SdkKey": "key-1",
      "InterID": "inter", "RewardedID": "rewarded", "BannerID": "banner", "AppOpenID": "appopen",
      "TestDevices": ["device-a"], "BannerBar": "#bar", "NoAdsAvailablePanel": "#noads", "_log": "#adlog"}],
   "children": [{"id": "bar", "name": "Banner Bar", "active": false},
                {"id": "noads", "name": "No Ads Panel", "active": false},
                {"id": "adlog", "name": "Ad Log", "components": [{"type": "Text"}]}]},
  {"id": "metrix", "name": "Analytics", "components": [{"type": "MetrixAnalytics"}]},
  {"id": "splash", "name": "Splash", "components": [{"type": "SplashScreen", "UserConsentPanel": "#consent",
      "LoadingPanel": "#loading", "LoadingBarLoop": "#loop", "LoadingBarOnce": "#once:Image",
      "LoadingText": "#text:Text", "LoadingMsgs": [)" +
           list + R"(]}]},
  {"id": "consent", "name": "Consent Panel", "active": false},
  {"id": "loading", "name": "Loading Panel", "active": false, "children": [
      {"id": "loop", "name": "Loop Bar", "active": false},
      {"id": "once", "name": "Progress Bar", "active": false, "components": [{"type": "Image"}]},
      {"id": "text", "name": "Loading Text", "components": [{"type": "Text"}]}]}]})";
}

// Only the ad manager and the analytics bridge.
inline const char* kAdsScene = R"({"format": 1, "objects": [
  {"id": "ads", "name": "AdsManager", "components": [{"type": "AdsManagerWrapper", "SdkKey": "key-1",
      "InterID": "inter", "RewardedID": "rewarded", "BannerID": "banner", "AppOpenID": "appopen",
      "BannerBar": "#bar", "NoAdsAvailablePanel": "#noads"}],
   "children": [{"id": "bar", "name": "Banner Bar", "active": false},
                {"id": "noads", "name": "No Ads Panel", "active": false}]},
  {"id": "metrix", "name": "Analytics", "components": [{"type": "MetrixAnalytics"}]}]})";

inline const char* kEmptyGameplay = R"({"format": 1, "objects": [{"name": "Menu"}]})";

} // namespace wr::test
