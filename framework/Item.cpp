/*
 * Gives an item its default height, which derived items can override.
 */
#include "framework/Item.h"

float CItem::GetHeight() const {
    return 0.2F;
}
