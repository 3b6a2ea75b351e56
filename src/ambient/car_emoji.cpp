/*
 * Answers trigger contacts by the other object's tag: a random bubble from the contact or finish
 * range, or destruction of this object. Each show() switches off the other bubbles and restarts
 * the delay after which TurnOFF hides them all.
 */
#include "ambient/car_emoji.h"

#include "platform/core/collision.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace Game {

void carEmoji::visit(engine::FieldVisitor& v) {
    v.field("emojis", emojis);
    v.field("_audioSource", _audioSource);
}

void carEmoji::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.object) return;
    // Three tests, one after another; a handle, as each may change the scene.
    const engine::ObjectRef other = contact.object->ref();
    if (other->compareTag("Hurdle") || other->compareTag("Player")) show(kFirstContact, kLastContact);
    if (other && other->compareTag("Finish")) {
        show(kFirstFinish, kLastFinish);
        if (engine::AudioSource* source = _audioSource.get()) source->playOneShot(FinishAudioWorking);
    }
    if (other && other->compareTag("Hammer")) engine().world().destroy(object());
}

void carEmoji::show(int first, int last) {
    // The bound is last + 1 so that last can be drawn too: a contact asks for (0, 3) and gets 0, 1
    // or 2. If the list is shorter than the index, no bubble shows.
    const int index = engine().random().rangeInt(first, last + 1);
    for (size_t i = 0; i < emojis.size(); ++i)
        if (engine::Object* bubble = emojis[i].get()) bubble->setActive(int(i) == index);
    if (turnOffPending_) cancelInvoke("TurnOFF");
    turnOffPending_ = true;
    invoke("TurnOFF", kShowSeconds, [this] {
        // Cleared as the call runs, so the next show() does not search for a call that is no
        // longer waiting.
        turnOffPending_ = false;
        TurnOFF();
    });
}

void carEmoji::TurnOFF() {
    for (engine::ObjectRef& bubble : emojis)
        if (engine::Object* o = bubble.get()) o->setActive(false);
}

} // namespace Game
