/*
 * Two stateless lookups turn a placement into text, and they treat values outside their lists in
 * opposite ways. The provider lookup raises, because its callers need a real name. The analytics
 * lookup takes a raw number, since an item type may have been added to it, and falls back to the
 * digits.
 */
#include "services/PlacementMapper.h"

#include "library/FrameworkErrors.h"

std::string CPlacementMapper::GetPlacement(EPlacementId id) {
    switch (id) {
        case EPlacementId::LevelEndIntersitial:
            return "levelendintersitial";
        case EPlacementId::GenericBanner:
            return "genericbanner";
        case EPlacementId::CoinMultiplierRewardedVideo:
            return "coinmulitplierrv";
        case EPlacementId::ItemUpgradeRewardedVideo:
            return "itemupgraderv";
        case EPlacementId::SpecialSceneRewardedVideo:
            return "specialscene";
        case EPlacementId::ItemUseRewardedVideo:
            return "genericitemuserv";
        // Listed instead of using a default label, so compilers that warn about unhandled
        // enumerators can point out a newly added placement.
        case EPlacementId::Invalid:
        case EPlacementId::NextInvalid:
            break;
    }
    throw CNotImplementedError("CPlacementMapper: no provider placement for placement id " +
                               std::to_string(static_cast<int>(id)));
}

std::string CPlacementMapper::GetRewardVideoAnalyticsPlacementId(std::int64_t placement) {
    switch (placement) {
        case static_cast<std::int64_t>(EPlacementId::CoinMultiplierRewardedVideo):
        case static_cast<std::int64_t>(EPlacementId::ItemUpgradeRewardedVideo):
        case static_cast<std::int64_t>(EPlacementId::SpecialSceneRewardedVideo):
            return std::string(engine::EnumName(static_cast<EPlacementId>(placement)));
        default:
            // Item use lands here even with no item type added: 100 gives "100", not the
            // enumerator's name.
            return std::to_string(placement);
    }
}
