#include "rivals/RaceResultItem.h"

namespace {

void Switch(const engine::Ref<engine::SceneObject>& ref, bool on) {
    if (engine::SceneObject* obj = ref.Get()) {
        obj->SetActive(on);
    }
}

void Show(const engine::Ref<engine::UiText>& ref, const std::string& text) {
    if (engine::UiText* widget = ref.Get()) {
        widget->Text = text;
    }
}

}  // namespace

void CRaceResultItem::SetRaceResultItemValues(int place, const std::string& flag,
                                              const std::string& name, int score, bool is_player) {
    // Each is set both ways: a row handed out again by the pool must not keep the medal or the
    // mark of its last fill.
    Switch(GoldMedal, place == 1);
    Switch(SilverMedal, place == 2);
    Switch(BronzeMedal, place == 3);
    Switch(PlayerImage, is_player);
    Show(PlaceText, std::to_string(place));
    if (engine::UiImage* image = FlagImage.Get()) {
        image->Sprite = flag;
    }
    Show(NameText, name);
    Show(ScoreText, std::to_string(score));
}
