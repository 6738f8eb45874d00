#pragma once
// The root record of the scene-information file ("sceneinfo.xml"): the scene list, for
// authoring.

#include <string_view>
#include <vector>

#include "framework/SceneConfigEntry.h"

class CSceneInfoData {
public:
    static constexpr std::string_view kRecordName = "CSceneInfoData";

    /// The scene list entries, in list order.
    std::vector<CSceneConfigEntry> SceneConfigEntries;

    /// Fields in file order.
    static void Bind(auto& b) {
        b.Field("SceneConfigEntries", &CSceneInfoData::SceneConfigEntries);
    }
};
