#pragma once
// The process-wide state that every level shares (the shared statics and the singletons): tests
// start from, and leave behind, a fresh process's values.
#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "core/FinishLine.h"
#include "core/GameManager.h"
#include "runner/CameraScript.h"
#include "runner/LevelsAI.h"
#include "runner/ParticlesHandler.h"
#include "runner/SlideArea.h"
#include "spelling/LetterPick.h"

namespace wr::test {

inline void resetSharedState() {
    Constants::StopRunning = true;
    Constants::IsJumping = false;
    Constants::IsStumbling = false;
    Constants::SceneToLoad = Constants::GameScene;
    Constants::InterDelay = 20;
    Constants::MinWordLength = 3;
    Constants::CurrentTrackIndex = 0;
    Constants::TrackPositionMultiplier = 0;
    Constants::RewardCoinsOnLevelComplete = 0;
    LetterPick::LetterCount = 0;
    GameManager::Instance.reset();
    SoundManager::Instance.reset();
    FinishLine::Instance.reset();
    SlideArea::Instance.reset();
    CameraScript::Instance.reset();
    ParticlesHandler::Instance.reset();
    LevelsAI::Instance.reset();
}

} // namespace wr::test
