#pragma once
// One row of the race result screen: place, flag, name and score, the player's mark and a medal
// for the first three places.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class CRaceResultItem : public engine::Component {
    SCENE_COMPONENT(CRaceResultItem)
public:
    /// Per-scene settings: the row's widgets. Any may be unset (it is skipped).
    engine::Ref<engine::UiText> PlaceText;
    engine::Ref<engine::UiImage> FlagImage;
    engine::Ref<engine::UiText> NameText;
    engine::Ref<engine::UiText> ScoreText;
    /// The player's mark and the medals: on or off by each fill.
    engine::Ref<engine::SceneObject> PlayerImage;
    engine::Ref<engine::SceneObject> GoldMedal;
    engine::Ref<engine::SceneObject> SilverMedal;
    engine::Ref<engine::SceneObject> BronzeMedal;

    static void Bind(auto& b) {
        b.Field("PlaceText", &CRaceResultItem::PlaceText)
            .Field("FlagImage", &CRaceResultItem::FlagImage)
            .Field("NameText", &CRaceResultItem::NameText)
            .Field("ScoreText", &CRaceResultItem::ScoreText)
            .Field("PlayerImage", &CRaceResultItem::PlayerImage)
            .Field("GoldMedal", &CRaceResultItem::GoldMedal)
            .Field("SilverMedal", &CRaceResultItem::SilverMedal)
            .Field("BronzeMedal", &CRaceResultItem::BronzeMedal);
    }

    /// The gold medal on for place 1, silver for 2, bronze for 3, the others off; the player's
    /// mark on exactly when `is_player`; place, flag picture, name and score shown.
    void SetRaceResultItemValues(int place, const std::string& flag, const std::string& name,
                                 int score, bool is_player);
};
