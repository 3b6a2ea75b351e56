#include "content/scenes/gameplay_powerups.h"

#include "app/back_action.h"
#include "content/swipe_models.h"
#include "content/rewarded_buttons.h"
#include "content/ui_kit.h"
#include "platform/core/world.h"
#include "platform/media/animator.h"
#include "platform/media/mesh_explosion.h"
#include "platform/media/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "swipe/car.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/powerups/attacks_manager.h"
#include "swipe/powerups/click_destroy.h"
#include "swipe/powerups/destroy_this.h"
#include "swipe/powerups/hammer_contacts.h"
#include "swipe/powerups/hammer_controller.h"
#include "swipe/powerups/hurdle_controller.h"
#include "swipe/powerups/powers.h"

#include <string>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace palette = kit::palette;

// The swing, in seconds after the hammer's first frame: up, then down onto the piece, which then blows
// apart and throws its burst. Both events fall well inside the second the smashed piece still lives.
constexpr float kWindUp = 0.25f;
constexpr float kImpact = 0.4f;
constexpr float kBurst = 0.45f;
constexpr float kSwingLength = 0.7f;
constexpr float kHammerLife = 1.0f;
constexpr float kBurstLife = 1.5f;
// The handle's length: the pivot stands this far east of the piece, so the head lands on its middle.
constexpr float kReach = 1.9f;

Object& child(engine::World& world, Object& parent, std::string name, Vec3 localPosition = {}) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(localPosition);
    return o;
}

engine::MeshPart part(Vec3 position, Vec3 scale, Color color) {
    engine::MeshPart p;
    p.position = position;
    p.scale = scale;
    p.color = color;
    return p;
}

// Its pivot at the origin, the handle along -X and the head across its end.
engine::MeshPtr hammerModel() {
    return engine::Mesh::model("hammer", {part({-kReach * 0.5f, 0, 0}, {kReach, 0.18f, 0.18f}, Color::hex(0x8D5A2B)),
                                          part({-kReach, 0, 0}, {0.7f, 0.95f, 0.7f}, Color::hex(0x5B6270)),
                                          part({-kReach, -0.5f, 0}, {0.75f, 0.08f, 0.75f}, Color::hex(0xC9D6EE))});
}

engine::ParticleSystem& burst(Object& o, int count, Color from, Color to) {
    auto& p = o.addComponent<engine::ParticleSystem>();
    p.playOnAwake = true;
    p.looping = false;
    p.duration = 0.6f;
    p.emissionRate = 0;
    p.bursts = {{0, count}};
    p.startLifetime = 0.7f;
    p.startSpeed = 6;
    p.speedVariation = 0.5f;
    p.spreadAngle = 70;
    p.shapeRadius = 0.4f;
    p.gravity = 12;
    p.startSize = 0.3f;
    p.endSizeFactor = 0.2f;
    p.startColor = from;
    p.endColor = to;
    return p;
}

// The hammer dropped over a smashed piece: it swings down once, fires the two events and goes.
Object& hammerTemplate(engine::World& world) {
    Object& root = world.createTemplate("HammerSmash");
    root.setTag("Hammer");
    Object& pivot = child(world, root, "Pivot", {kReach, 1.3f, 0});
    swipe_models::draw(pivot, hammerModel());
    auto& head = root.addComponent<engine::BoxCollider>();
    head.centre = {0, 1.3f, 0};
    head.size = {0.8f, 1.0f, 0.8f};
    root.addComponent<Game::HammerCollision>();
    const engine::AnimationClipPtr swing = engine::AnimationClip("Swing", kSwingLength)
                                               .rotation("Pivot", {{0, {0, 0, -30}},
                                                                   {kWindUp, {0, 0, -85}},
                                                                   {kImpact, {0, 0, 0}},
                                                                   {kImpact + 0.1f, {0, 0, -12}},
                                                                   {kSwingLength, {0, 0, 0}}})
                                               .event(kImpact, Game::DestroyThis::kExplodeEvent)
                                               .event(kBurst, Game::DestroyThis::kParticleEvent)
                                               .build();
    engine::AnimatorController controller;
    controller.state("Swing", swing);
    root.addComponent<engine::Animator>().controller = controller.build();
    root.addComponent<Game::DestroyThis>().delayTime = kHammerLife;
    return root;
}

Object& burstTemplate(engine::World& world) {
    Object& root = world.createTemplate("SmashBurst");
    burst(root, 36, Color::hex(0xFFC83D), Color::hex(0x5B6270, 0));
    root.addComponent<Game::DestroyThis>().delayTime = kBurstLife;
    return root;
}

// A piece's own power-up parts, all hidden: the four trail sets, the hammer it can carry (a volume a
// little larger than the piece, which never reaches a neighbour) and its blast.
void addPiecePowers(engine::World& world, Game::Car& car, Object& explosion, int pieceLayer) {
    Object& piece = car.object();
    piece.addComponent<Game::CarDestruction>().explosion = &explosion;
    auto& p = piece.addComponent<Game::powers>();
    const Object* ownTrail = piece.find("Trail");
    const Vec3 tail = ownTrail ? ownTrail->transform().localPosition() : Vec3{};
    p.CarBackParticles.reserve(p.CarBackParticles.size() + 4);
    for (int set = 1; set <= 4; ++set) {
        Object& trail = child(world, piece, "BackTrail" + std::to_string(set), tail);
        swipe_models::trail(trail, set).playOnAwake = true;
        trail.setActive(false);
        p.CarBackParticles.push_back(&trail);
    }
    const engine::BoxCollider* body = piece.getComponent<engine::BoxCollider>();
    const float length = body ? body->size.z : 2.0f;
    Object& hammer = child(world, piece, "Hammer");
    hammer.setTag("Hammer");
    hammer.setLayer(pieceLayer);
    auto& reach = hammer.addComponent<engine::BoxCollider>();
    reach.size = {1.7f, 1.0f, length + 0.1f};
    reach.centre = {0, 0.5f, 0};
    reach.isTrigger = true;
    hammer.addComponent<Game::CarDestroyer>();
    Object& model = child(world, hammer, "Model", {kReach * 0.5f, 1.6f, 0});
    model.transform().setLocalScale(Vec3::one() * 0.5f);
    swipe_models::draw(model, hammerModel());
    hammer.setActive(false);
    p.Hammer = &hammer;
    Object& blast = child(world, piece, "Blast", {0, 0.5f, 0});
    burst(blast, 24, Color::hex(0xEB5757), Color::hex(0xFFC83D, 0));
    blast.setActive(false);
    p.BlastParticle = &blast;
}

// Hurdles sink into the ground over the power-up's one second once "hurdleDown" is set.
void addHurdleAnimators(Object& node, const engine::AnimatorControllerPtr& controller) {
    if (node.compareTag(Game::HurdleController::kHurdleTag))
        node.addComponent<engine::Animator>().controller = controller;
    for (const engine::ObjectRef& c : node.transform().children())
        if (Object* o = c.get()) addHurdleAnimators(*o, controller);
}

engine::AnimatorControllerPtr hurdleController(float seconds) {
    const engine::AnimationClipPtr lower =
        engine::AnimationClip("Lower", seconds).scale("", {{0, {1, 1, 1}}, {seconds, {1, 0.05f, 1}}}).build();
    engine::AnimatorController c;
    c.boolParameter(Game::HurdleController::kDownParameter);
    c.state("Standing").state("Lowering", lower);
    c.transition("Standing", "Lowering").whenTrue(Game::HurdleController::kDownParameter);
    return c.build();
}

// A hidden panel in the kit's frame with a picture and a message line; its close button is "Box/Close".
struct Offer {
    Object& root;
    Object& box;
    engine::ui::Text& message;
    engine::ui::Button& close;
};
Offer offerPanel(engine::World& world, Object& canvas, const char* name, const char* title, const char* glyph,
                 const char* message) {
    kit::Dialog d = kit::dialog(world, name, canvas, {900, 760}, title, palette::secondary);
    kit::iconLabel(world, "Picture", d.box, glyph, {0, 140}, 150, palette::secondary);
    auto& text = kit::label(world, "Message", d.box, message, {0, -10}, {820, 120}, kit::kBodySize, false, palette::darkText);
    return {d.root, d.box, text, *d.close};
}

// A power-up button of the in-game screen, its picture over its name, with its count in a badge on the
// corner, in the row above the banner's strip.
struct PowerButton {
    engine::ui::Button& button;
    engine::ui::Text& count;
};
constexpr float kPowerRowY = -960 + kit::kBannerStrip + 30 + 90;
// The hint stands between the hammer and the hurdles.
constexpr float kPowerButtonSpacing = 240;
PowerButton powerButton(engine::World& world, Object& screen, const char* name, const char* glyph, const char* caption,
                        float x) {
    auto& button = kit::iconButton(world, name, screen, glyph, caption, {x, kPowerRowY}, {190, 180}, palette::secondary);
    kit::pin(button.object(), kit::Edge::Bottom);
    return {button, kit::badge(world, button, "0")};
}

// Each returns its panel's close button, which back presses first while the panel is open.
engine::ui::Button& buildHammer(engine::World& world, Object& canvas, Object& screen, Game::ManagerUI& panels,
                                Game::hammerController& hammer) {
    PowerButton b = powerButton(world, screen, "Hammer", kit::icon::hammer, "Hammer", -kPowerButtonSpacing);
    kit::onClick(b.button, hammer, &Game::hammerController::lessHammers);
    hammer.hammerButton = &b.button;
    hammer.hammerText = &b.count;

    Offer panel = offerPanel(world, canvas, "UseHammerPower", "", kit::icon::hammer, Game::hammerController::kUseText);
    // Two titles on the bar, one shown at a time by the hammer's controller.
    const Vec2 bar = panel.box.find("Title")->getComponent<engine::ui::RectTransform>()->anchoredPosition;
    Object& usePowerHeader = kit::label(world, "UseHeader", panel.box, "Hammer", bar, {640, 130}, 68, true).object();
    Object& watchVidHeader = kit::label(world, "WatchHeader", panel.box, "Get a hammer", bar, {640, 130}, 68, true).object();
    auto& use = kit::iconButton(world, "Use", panel.box, kit::icon::hammer, "Use", {0, -210}, {640, kit::kButtonHeight},
                                palette::primary);
    kit::onClick(use, panels, &Game::ManagerUI::useHammerPowerMode);
    auto& watch = kit::iconButton(world, "WatchVideo", panel.box, kit::icon::video, "Watch video", {0, -210},
                                  {640, kit::kButtonHeight}, palette::primary);
    rewardedButton(watch, ads::AdRewardedVideo::Hammer);
    engine::ui::Button& close = panel.close;
    kit::onClick(close, panels, &Game::ManagerUI::hammerVidpanelOff);
    // Until the controller picks, the panel offers the use.
    watchVidHeader.setActive(false);
    watch.object().setActive(false);
    hammer.panelText = &panel.message;
    hammer.usePowerButton = &use.object();
    hammer.usePowerHeader = &usePowerHeader;
    hammer.watchVidButton = &watch.object();
    hammer.watchVidHeader = &watchVidHeader;
    panels.useHammerPower = &panel.root;
    return close;
}

engine::ui::Button& buildHurdles(engine::World& world, Object& canvas, Object& screen, Game::ManagerUI& panels,
                                 Game::HurdleController& hurdles) {
    PowerButton b = powerButton(world, screen, "Hurdles", kit::icon::hurdles, "Hurdles", kPowerButtonSpacing);
    kit::onClick(b.button, hurdles, &Game::HurdleController::trunOffHurdles);
    hurdles.hurdleButton = &b.button;
    hurdles.hurdleText = &b.count;

    Offer offer = offerPanel(world, canvas, "HurdleOffer", "Out of hurdles", kit::icon::hurdles,
                             "WATCH VIDEO AD TO GET 1X HURDLE");
    rewardedButton(kit::iconButton(world, "WatchVideo", offer.box, kit::icon::video, "Watch video", {0, -210},
                                   {640, kit::kButtonHeight}, palette::primary),
                   ads::AdRewardedVideo::HurdleFromOffer);
    engine::ui::Button& close = offer.close;
    kit::onClick(close, panels, &Game::ManagerUI::rewardVidpanelOff);
    panels.beforerewardMsg = &offer.root;
    return close;
}

} // namespace

void addGameplayPowerUps(engine::World& world, const GameplayPowerUpTargets& targets) {
    Object& burstCopy = burstTemplate(world);
    Object& managers = world.createObject("PowerUps");
    auto& smash = managers.addComponent<Game::ClickDestroy>();
    smash.hammerSpw = &hammerTemplate(world);
    smash.destroyParticles = &burstCopy;
    smash.exploder = &managers.addComponent<engine::MeshExplosion>();
    smash._carMask = int(engine::physics::layerBit(targets.pieceLayer));
    auto& hammer = managers.addComponent<Game::hammerController>();
    auto& hurdles = managers.addComponent<Game::HurdleController>();
    managers.addComponent<Game::AttacksManager>();

    if (Object* level = targets.levelTemplate) {
        for (Game::Car* car : level->getComponentsInChildren<Game::Car>(true))
            addPiecePowers(world, *car, burstCopy, targets.pieceLayer);
        addHurdleAnimators(*level, hurdleController(hurdles.animationDuration));
    }

    Object* canvas = world.find("Canvas");
    Object* screen = world.find("Canvas/InGame");
    if (!canvas || !screen || !targets.panels) return;
    engine::ui::Button& hammerClose = buildHammer(world, *canvas, *screen, *targets.panels, hammer);
    engine::ui::Button& hurdlesClose = buildHurdles(world, *canvas, *screen, *targets.panels, hurdles);
    // These panels open over the level (and over the pause panel's button), so back closes them first.
    if (auto* back = canvas->getComponent<app::BackAction>())
        back->buttons.insert(back->buttons.begin(), {&hammerClose, &hurdlesClose});
}

} // namespace content
