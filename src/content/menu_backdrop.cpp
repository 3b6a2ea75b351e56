/*
 * Builds the menu's airfield and the camera that frames it. Scenery, two ground slabs, three
 * parked planes and four taxiing ones are created once; after that each MenuTaxi advances its own
 * distance along the loop and turns it into a position and heading. The framing is a callback that
 * runs once here and is then kept by ReframeOnResize, which calls it when the screen size changes.
 * The same half sizes feed the slabs, the loop and the camera distance, so they change together.
 */
#include "content/menu_backdrop.h"

#include "content/reframe_on_resize.h"
#include "content/swipe_models.h"
#include "content/swipe_scenery.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/model_file.h"
#include "platform/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kPi = 3.14159265f;
constexpr float kHalfX = 9, kHalfZ = 5.5f, kCorner = 3;

// A model that can't be loaded leaves an object with a shadow and no mesh, so callers can still
// place it or add components.
Object& modelAt(engine::Engine& engine, Object& parent, const char* model, Vec3 position, float yaw) {
    Object& o = engine.world().createObject(model, &parent.transform());
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(engine::Quat::euler(0, yaw, 0));
    if (engine::MeshPtr mesh = engine.system<engine::ModelLibrary>().model(engine, model))
        o.addComponent<engine::MeshRenderer>().mesh = mesh;
    o.addComponent<engine::render::BlobShadow>();
    return o;
}

} // namespace

void MenuTaxi::visit(engine::FieldVisitor& v) {
    v.field("halfX", halfX);
    v.field("halfZ", halfZ);
    v.field("cornerRadius", cornerRadius);
    v.field("speed", speed);
    v.field("along", along);
}

void MenuTaxi::update() {
    along += speed * engine().time().deltaTime();
    place();
}

// The loop: four straights joined by quarter circles, run anticlockwise seen from above.
void MenuTaxi::place() {
    // A radius above the shorter half size would make a straight's length negative. The half sizes
    // must be at least 0.1, since std::clamp needs its bounds in order.
    const float r = std::clamp(cornerRadius, 0.1f, std::min(halfX, halfZ));
    const float sx = 2 * (halfX - r), sz = 2 * (halfZ - r), arc = 0.5f * kPi * r;
    // With half sizes 9 and 5.5 and radius 3, the straights are 12 and 5 and each arc about 4.71,
    // so the loop is about 52.85 units.
    const float loop = 2 * (sx + sz) + 4 * arc;
    float d = std::fmod(along, loop);
    // fmod keeps the sign of `along`, so a negative distance is brought back into the loop here.
    if (d < 0) d += loop;
    // Each side: a straight then a corner. Headings in degrees of yaw (0 faces +Z).
    struct Side {
        Vec3 start, dir;
        float length, yaw;
    };
    const Side sides[4] = {{{-halfX + r, 0, -halfZ}, {1, 0, 0}, sx, 90},
                           {{halfX, 0, -halfZ + r}, {0, 0, 1}, sz, 0},
                           {{halfX - r, 0, halfZ}, {-1, 0, 0}, sx, -90},
                           {{-halfX, 0, halfZ - r}, {0, 0, -1}, sz, 180}};
    // Walks the sides, taking off each length passed. On the loop above, 12.5 leaves 0.5 after the
    // first straight: an angle of 0.5 / 3, or about 9.5 degrees, so the yaw is 90 - 9.5 = 80.5.
    for (int i = 0; i < 4; ++i) {
        const Side& s = sides[i];
        if (d <= s.length) {
            transform().setLocalPosition(s.start + s.dir * d);
            transform().setLocalRotation(engine::Quat::euler(0, s.yaw, 0));
            return;
        }
        d -= s.length;
        // Rounding can leave a hair more than the last arc; the last corner takes it and the min
        // below caps the angle, so a place is always set.
        if (d <= arc || i == 3) {
            const Vec3 end = s.start + s.dir * s.length;
            // Turning left about a centre one radius to the left of the end of the straight.
            const Vec3 left{-s.dir.z, 0, s.dir.x};
            const Vec3 centre = end + left * r;
            const float a = std::min(d, arc) / r;
            const Vec3 out = left * -1.0f;
            const Vec3 p = centre + (out * std::cos(a) + s.dir * std::sin(a)) * r;
            transform().setLocalPosition(p);
            transform().setLocalRotation(engine::Quat::euler(0, s.yaw - a * 180 / kPi, 0));
            return;
        }
        d -= arc;
    }
}

void buildMenuBackdrop(engine::Engine& engine, float bottomUnits, float topUnits) {
    engine::World& world = engine.world();
    LotFrame frame;
    frame.halfWidth = kHalfX - 4;
    frame.halfDepth = kHalfZ - 3;
    SwipeScenery scenery = buildSwipeScenery(world, frame);
    // Leaves only the first scenery set showing.
    for (size_t i = 1; i < scenery.sets.size(); ++i)
        if (Object* set = scenery.sets[i].get()) set->setActive(false);

    Object& field = world.createObject("Airfield");
    Object& taxiway = world.createObject("Taxiway", &field.transform());
    // The slabs lie at slightly different heights so that their surfaces don't flicker through
    // each other. Their half sizes, 10.5 by 7 and 7.5 by 4, leave a ring 3 units wide with the
    // loop down its middle.
    taxiway.transform().setLocalPosition({0, -0.02f, 0});
    swipe_models::draw(taxiway, swipe_models::slab(2 * kHalfX + 3, 2 * kHalfZ + 3), engine::Color::hex(0x5B6270));
    Object& apron = world.createObject("Apron", &field.transform());
    apron.transform().setLocalPosition({0, -0.01f, 0});
    swipe_models::draw(apron, swipe_models::slab(2 * kHalfX - 3, 2 * kHalfZ - 3), engine::Color::hex(0x8CCB7E));
    // Parked in the middle, noses to the south.
    const char* parked[] = {"plane_pack1", "plane_standard", "plane_pack3"};
    for (int i = 0; i < 3; ++i) modelAt(engine, field, parked[i], {-4.5f + 4.5f * float(i), 0, 0}, 180);
    const char* taxiing[] = {"plane_standard", "plane_pack2", "plane_pack4", "plane_pack1"};
    for (int i = 0; i < 4; ++i) {
        Object& plane = modelAt(engine, field, taxiing[i], {}, 0);
        auto& taxi = plane.addComponent<MenuTaxi>();
        taxi.halfX = kHalfX;
        taxi.halfZ = kHalfZ;
        taxi.cornerRadius = kCorner;
        taxi.speed = 3.2f;
        // Starts at 0, 12.5, 25 and 37.5 leave about 15.35 units from the last plane round to the
        // first. Equal speeds keep these gaps.
        taxi.along = 12.5f * float(i);
    }

    Object& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.fieldOfView = 40;
    camera.background = engine::Color::hex(0xA9DCF5);
    camera.farClip = 300;
    // Pitched down over the field, as near as lets its width fill the screen and its depth the band,
    // and tilted so that it sits in the middle of the band.
    const engine::Ref<engine::Camera> view = &camera;
    // Captures by value, because it is still called after this function has returned.
    auto reframe = [view, bottomUnits, topUnits](engine::Vec2 screen) {
        engine::Camera* c = view.get();
        if (!c || screen.x <= 0 || screen.y <= 0) return;
        constexpr float kPitch = 50;
        const float unit = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
        const float lo = bottomUnits * unit, hi = screen.y - topUnits * unit;
        // The floor of a fifth of the screen keeps the depth distance finite and positive when the
        // margins leave little or no band.
        const float band = std::max(0.2f, (hi - lo) / screen.y);
        const float tanV = std::tan(c->fieldOfView * 0.5f * kPi / 180);
        const float tanH = tanV * screen.x / screen.y;
        const float byWidth = (kHalfX + 2.5f) / tanH;
        const float byDepth = 2 * (kHalfZ + 2) * std::sin(kPitch * kPi / 180) / (2 * tanV * band);
        // The larger distance fits both ways. At a width half the height and a band of 0.5, width
        // asks for 11.5 / 0.182, about 63, and depth for about 32, so width decides.
        const float distance = std::max(byWidth, byDepth);
        const float middle = ((lo + hi) / screen.y) - 1; // the band's middle, -1 bottom to 1 top
        const float tilt = std::atan(middle * tanV) * 180 / kPi;
        const engine::Quat axis = engine::Quat::euler(kPitch, 0, 0);
        // Placed along the untilted axis, so the tilt only shifts the picture: a band above the
        // middle gives a positive tilt, and looking lower raises the field on screen.
        c->transform().setPosition(Vec3{0, 0, 0.5f} - axis.forward() * distance);
        c->transform().setRotation(engine::Quat::euler(kPitch + tilt, 0, 0));
    };
    reframe(engine.screenSize());
    cameraObject.addComponent<ReframeOnResize>().reframe = reframe;
    world.createObject("Sun").addComponent<engine::render::SceneLight>();
}

} // namespace content
