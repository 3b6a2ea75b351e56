#include "content/button_feel.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/media/audio_source.h"
#include "platform/ui/canvas.h"

#include <cmath>

namespace content {

void ButtonFeel::visit(engine::FieldVisitor& v) {
    v.field("button", button);
}

void ButtonFeel::wire() {
    engine::ui::Button* b = button.get();
    if (!b || wiredTo_.get() == b) return;
    b->addListener(*this, [this] { clicked(); });
    wiredTo_ = b;
}

void ButtonFeel::awake() { wire(); }

void ButtonFeel::setScale(float s) {
    transform().setLocalScale({s, s, 1});
}

void ButtonFeel::update() {
    engine::ui::Button* b = button.get();
    const bool held = b && b->pressed();
    if (held) {
        held_ = true;
        sincePunch_ = -1;
        setScale(kHeldScale);
        return;
    }
    if (held_) {
        held_ = false;
        sincePunch_ = 0;
    }
    if (sincePunch_ < 0) return;
    sincePunch_ += engine().time().unscaledDeltaTime;
    if (sincePunch_ >= kPunchSeconds) {
        sincePunch_ = -1;
        setScale(1);
        return;
    }
    // One swing past full size and a smaller one under it, dying out by the end.
    const float t = sincePunch_ / kPunchSeconds;
    setScale(1 + kPunch * 1.5f * std::sin(t * 3.14159265f * 1.5f) * (1 - t));
}

void ButtonFeel::onDisable() {
    held_ = false;
    sincePunch_ = -1;
    setScale(1);
}

void ButtonFeel::clicked() {
    // The canvas's sound: a button's own would be cut when its panel closes on the click.
    engine::ui::Canvas* canvas = object().getComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    if (auto* sound = canvas->object().getComponent<engine::AudioSource>(); sound && sound->isActiveAndEnabled())
        sound->playOneShot(sound->clip);
}

} // namespace content
