/*
 * Gives a contact's tag by reference, using a lasting empty string when the object is null.
 */
#include "platform/core/collision.h"

#include "platform/core/object.h"

namespace engine {

const std::string& TriggerContact::tag() const {
    static const std::string none;
    return object ? object->tag() : none;
}

} // namespace engine
