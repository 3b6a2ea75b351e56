/*
 * Decides at scene start whether to ask for consent or go straight on. A stored non-zero answer,
 * or a missing dialog, takes the same path as declining; otherwise the dialog waits for Yes or No.
 * Both end in leave(), which swaps the dialog for the loading indicator and loads the next scene.
 */
#include "ads/consent_script.h"

#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/device.h"
#include "store/stored.h"

namespace ads {

void ConsentScript::visit(engine::FieldVisitor& v) {
    v.field("nextSceneIndex", nextSceneIndex);
    v.field("PrivacyPolicyLink", PrivacyPolicyLink);
    v.field("TermConditionsLink", TermConditionsLink);
    v.field("devMode", devMode);
    v.field("dialog", dialog);
    v.field("Loading", Loading);
}

void ConsentScript::start() {
    // Resets a time scale that an earlier scene may have left changed.
    engine().time().timeScale = 1.0f;
    engine::Transform& t = transform();
    // The children found here replace whatever the two fields held, so the order of the children
    // matters.
    dialog = t.childCount() > 0 ? &t.child(0)->object() : nullptr;
    Loading = t.childCount() > 1 ? &t.child(1)->object() : nullptr;
    // Without its dialog the screen could never be answered; it then passes through as a decline.
    if (!dialog) engine::log::warning("consent screen " + object().path() + " has no dialog child");
    if (store::getInt(store::keys::IsFirstTime) != 0 || !dialog) {
        No();
        return;
    }
    dialog->setActive(true);
    if (Loading) Loading->setActive(false);
}

void ConsentScript::Yes() {
    // Stored before leaving, so that the next start finds a non-zero value and skips the dialog.
    store::setInt(store::keys::IsFirstTime, 1);
    if (AdsManager* manager = AdsManager::instance.get()) manager->showAdaptiveBanner();
    leave();
}

void ConsentScript::No() {
    leave();
}

void ConsentScript::leave() {
    // Both references may be empty here, since No() is also called when the dialog is missing.
    if (dialog) dialog->setActive(false);
    if (Loading) Loading->setActive(true);
    engine().scenes().loadScene(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() {
    engine().device().openUrl(PrivacyPolicyLink);
}

void ConsentScript::openTermPolicy() {
    engine().device().openUrl(TermConditionsLink);
}

} // namespace ads
