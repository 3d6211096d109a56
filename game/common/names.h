// Every string through which the game's components meet: scene names, tags, preferences
// keys, animation triggers, messages, axes and keys. All are compared by exact equality;
// "LevelChangeZone" and "LevelChangeZone1" are different strings.
#pragma once

#include <string>

namespace wf::names {

// Scenes loaded by name.
inline constexpr const char* kLevelSelectScene = "LevelSelectScene";
inline constexpr const char* kGameOver = "GameOver";
inline constexpr const char* kLevel1 = "Level1";
inline constexpr const char* kLevel2 = "Level2";
inline constexpr const char* kLevel3 = "Level3";
inline constexpr const char* kLevel4 = "Level4";
inline constexpr const char* kLevel5 = "Level5";
inline constexpr const char* kPhysicsLab = "PhysicsLab";
inline constexpr const char* kLabLevel2 = "Lab_level2";
inline constexpr const char* kLabLevel3 = "Lab_level3";
inline constexpr const char* kLabLevel4 = "Lab_level4";
inline constexpr const char* kLabLevel5 = "Lab_level5";
/// The last level of the unlock chain; completing it loads no further index.
inline constexpr int kLastChainBuildIndex = 7;
/// The build index of the first level of the unlock chain (level-select button 0).
inline constexpr int kFirstChainBuildIndex = 2;

// Tags.
inline constexpr const char* kTagPlayer = "Player";
inline constexpr const char* kTagEnemy = "Enemy";
inline constexpr const char* kTagDamage = "Damage";
inline constexpr const char* kTagHealth = "Health";
inline constexpr const char* kTagBullet = "Bullet";
inline constexpr const char* kTagFinishZone = "FinishZone";
inline constexpr const char* kTagDeadZone = "DeadZone";
inline constexpr const char* kTagLevelChangeZone = "LevelChangeZone";
inline constexpr const char* kTagLevelChangeZone1 = "LevelChangeZone1";
inline constexpr const char* kTagLevelChangeZone2 = "LevelChangeZone2";
inline constexpr const char* kTagLevelChangeZone3 = "LevelChangeZone3";
inline constexpr const char* kTagLevelChangeZone4 = "LevelChangeZone4";
inline constexpr const char* kTagLevelChangeZone5 = "LevelChangeZone5";
inline constexpr const char* kTagLevelChangeZone6 = "LevelChangeZone6";
inline constexpr const char* kTagGotolabL2 = "GotolabL2";
inline constexpr const char* kTagGotolabL3 = "GotolabL3";
inline constexpr const char* kTagGotolabL4 = "GotolabL4";
inline constexpr const char* kTagGotolabL5 = "GotolabL5";
inline constexpr const char* kTagGotoPH1 = "GotoPH1";
inline constexpr const char* kTagGotoPH2 = "GotoPH2";
inline constexpr const char* kTagGotoPH3 = "GotoPH3";
inline constexpr const char* kTagGotoPH4 = "GotoPH4";
inline constexpr const char* kTagGotoPH5 = "GotoPH5";
inline constexpr const char* kTagTimeMachine = "TimeMachine";
inline constexpr const char* kTagTalkingZone = "TalkingZone";
inline constexpr const char* kTagTalkingZone2 = "TalkingZone2";
inline constexpr const char* kTagHighLightObjZone = "HighLightObjZone";
inline constexpr const char* kTagPickableObject = "PickableObject";
inline constexpr const char* kTagMainCamera = "MainCamera";
/// "PickableObject1" ... "PickableObject35": the tag of carry slot n.
inline std::string pickableObjectTag(int n) {
    return "PickableObject" + std::to_string(n);
}

// Preferences keys.
inline constexpr const char* kKeyLevelAt = "levelAt";
inline constexpr const char* kKeyHighScore = "HighScore";

// Animation triggers.
inline constexpr const char* kAnim1 = "anim1";
inline constexpr const char* kAnim2 = "anim2";
inline constexpr const char* kAnim4 = "anim4";
inline constexpr const char* kWalk = "walk";
inline constexpr const char* kDeath = "Death";

// Messages sent by name.
inline constexpr const char* kMsgOnTap = "OnTap";
inline constexpr const char* kMsgButtonAction = "ButtonAction";

// Axes and keys.
inline constexpr const char* kAxisHorizontal = "Horizontal";
inline constexpr const char* kAxisVertical = "Vertical";
inline constexpr const char* kKeyEscape = "Escape";
inline constexpr const char* kKeyM = "M";
inline constexpr const char* kKeyT = "T";
inline constexpr const char* kKeyX = "X";
inline constexpr const char* kKeySpace = "Space";

} // namespace wf::names
