/*
 * Switches off only the BigBannerAd component when enabled: the object that carries it stays
 * active, and onDisable does not restore it.
 */
#include "ambient/on_enable_disable.h"

#include "ads/big_banner_ad.h"
#include "platform/core/object.h"

namespace Game {

void OnEnableDisable::visit(engine::FieldVisitor& v) {
    v.field("ToDiable", ToDiable);
}

void OnEnableDisable::onEnable() {
    engine::Object* target = ToDiable.get();
    if (ads::BigBannerAd* banner = target ? target->getComponent<ads::BigBannerAd>() : nullptr)
        banner->setEnabled(false);
}

} // namespace Game
