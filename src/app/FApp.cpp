#include "app/FApp.h"

#include "anim/audio/FSoundManager.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "data/FDialogueManager.h"
#include "data/FLootTableManager.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FResourceManager.h"
#include "data/FWorldManager.h"

namespace game {

std::unique_ptr<FProtoUnitManager> FApp::ProtoUnitManager;
std::unique_ptr<FProtoWeaponManager> FApp::ProtoWeaponManager;
std::unique_ptr<FProtoCollectibleManager> FApp::ProtoCollectibleManager;
std::unique_ptr<FProtoQuestManager> FApp::ProtoQuestManager;
std::unique_ptr<FPlayerStats> FApp::PlayerStats;
std::unique_ptr<FPlayerData> FApp::PlayerData;
std::unique_ptr<FLootTableManager> FApp::LootTableManager;
std::unique_ptr<FDialogueManager> FApp::DialogManager;
std::unique_ptr<FResourceManager> FApp::ResourceManager;
std::unique_ptr<FWorldManager> FApp::WorldManager;
std::unique_ptr<FSoundManager> FApp::SoundManager;

}  // namespace game
