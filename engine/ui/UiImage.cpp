#include "engine/ui/UiImage.h"

#include "engine/ui/UiValue.h"

namespace engine {

// A scene file may hold any number; reading clamps so the stored value never escapes 0..1.
float UiImage::FillAmount() const {
    return ClampUiValue(fill_amount_, 0.0F, 1.0F);
}

void UiImage::SetFillAmount(float amount) {
    fill_amount_ = ClampUiValue(amount, 0.0F, 1.0F);
}

}  // namespace engine
