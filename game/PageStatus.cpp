/*
 * Takes a snapshot of the running game on each call by looking up the live application core, user
 * data and level processor, then serialises it as compact JSON. Nothing is cached between calls,
 * and a missing object becomes null or zero instead of an error.
 */
#include "game/PageStatus.h"

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/EnumInfo.h"
#include "engine/scene/SceneObject.h"
#include "framework/AppBase.h"
#include "framework/UserPersistentData.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/ProductSpecificLevelProcessor.h"

namespace game {

std::string PageStatus(engine::Runtime& runtime) {
    nlohmann::json status = nlohmann::json::object();
    const CAppBase* app = CAppBase::Instance.Get();
    status["app_state"] =
        app != nullptr ? nlohmann::json(std::string(engine::EnumName(app->AppState))) : nullptr;
    status["scene"] = runtime.GetWorld().CurrentScene().Name();
    const CUserPersistentData* data = CUserPersistentData::Instance.Get();
    status["coins"] = data != nullptr ? data->GetTotalCoins() : 0;
    // The three level keys start as null so they are present in every reply. A level without a
    // player group fills only `level_state`, leaving the size and position null.
    status["level_state"] = nullptr;
    status["group_size"] = nullptr;
    status["group_position"] = nullptr;
    if (const CProductSpecificLevelProcessor* level =
            CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get()) {
        status["level_state"] = std::string(engine::EnumName(level->LevelState));
        if (const CPlayerGroup* group = level->PlayerGroup.Get()) {
            const engine::Vec3 p = group->Object().GetTransform().Position();
            status["group_size"] = group->GetGroupCount();
            status["group_position"] = {p.x, p.y, p.z};
        }
    }
    status["frames"] = runtime.GetClock().FrameCount();
    // `dump` without an indent keeps the text on one line.
    return status.dump();
}

}  // namespace game
