// The splash (build index 0): the title over a loading bar, the ten-second timer, and on top the consent
// screen until the player has accepted it once (the timer waits for its answer).
#include "app/music_player.h"
#include "ads/consent_script.h"
#include "app/application_controller.h"
#include "app/build_settings.h"
#include "app/fake_loading.h"
#include "content/loading_bar_fill.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "store/vibrate_manager.h"

namespace content {

namespace {

// Builds the consent screen as one object carrying the script, with the dialog and the loading
// indicator as its children. Their order is part of the contract, so new elements belong inside
// the dialog's box or after the indicator, never before them.
void buildConsent(engine::World& world, engine::Object& parent, const app::BuildSettings& settings) {
    using namespace kit;
    engine::Object& screen = world.createObject("Consent", &parent.transform());
    screen.addComponent<engine::ui::RectTransform>().stretchToParent();
    auto& consent = screen.addComponent<ads::ConsentScript>();
    consent.PrivacyPolicyLink = settings.privacyPolicyLink;
    consent.TermConditionsLink = settings.termsConditionsLink;

    // First child: the dialog; second: the loading indicator.
    engine::Object& dialog = panel(world, "Dialog", screen, palette::dim);
    engine::Object& box = card(world, "Box", dialog, {0, 0}, {940, 1240}, palette::panel);
    label(world, "Title", box, "Your Privacy", {0, 500}, {860, 120}, kHeadingSize, true);
    const char* lines[] = {"We use data from this device to show", "adverts and to make the game better.",
                           "Please read our Privacy Policy and", "Terms & Conditions before you play."};
    // The text is broken by hand into one label per line, at y 330, 260, 190 and 120. The bound of
    // 4 must match the array's length.
    for (int i = 0; i < 4; ++i)
        label(world, "Line" + std::to_string(i + 1), box, lines[i], {0, 330.0f - 70.0f * float(i)}, {860, 64},
              40, false, palette::softText);
    onClick(button(world, "PrivacyPolicy", box, "Privacy Policy", {0, -20}, {760, 120}, palette::neutral),
            consent, &ads::ConsentScript::openPrivacyPolicy);
    onClick(button(world, "Terms", box, "Terms & Conditions", {0, -170}, {760, 120}, palette::neutral),
            consent, &ads::ConsentScript::openTermPolicy);
    onClick(button(world, "Accept", box, "Accept", {0, -350}, {760, kButtonHeight}, palette::primary),
            consent, &ads::ConsentScript::Yes);
    onClick(button(world, "Decline", box, "Decline", {0, -510}, {760, 120}, palette::track), consent,
            &ads::ConsentScript::No);
    // Has to follow the dialog to be the second child. The returned overlay is not kept, since
    // nothing here drives its bar.
    loadingOverlay(world, "Loading", screen, 1.0f);
}

} // namespace

// Creates the timer first and fills in its references as the objects come into being. The consent
// screen is built last, which places it over the title and the bar.
void buildSplash(engine::Engine& engine) {
    using namespace kit;
    engine::World& world = engine.world();
    engine::Object& app = world.createObject("Splash");
    app.addComponent<app::ApplicationController>();
    auto& timer = app.addComponent<app::fake_loading>();
    world.createObject("VibrateManager").addComponent<store::VibrateManager>();
    app::addMusicPlayer(world, "audio/music_loop.wav");

    engine::Object& ui = canvas(world, "Canvas");
    panel(world, "Background", ui, palette::sky);
    label(world, "Title", ui, "Hangarix", {0, 380}, {1000, 200}, 160, true);
    label(world, "Tagline", ui, "Get every plane out of the lot", {0, 230}, {1000, 80}, kBodySize, false,
          palette::softText);
    card(world, "Runway", ui, {0, -80}, {220, 360}, palette::track);
    // The stripes sit at y -200, -80 and 40, centred on the runway's own -80 and inside its height
    // of 360.
    for (int i = 0; i < 3; ++i)
        card(world, "Stripe" + std::to_string(i + 1), ui, {0, -200.0f + 120.0f * float(i)}, {24, 70},
             palette::coin);
    // The bar and its caption together, so the timer can keep both out of sight behind the dialog.
    engine::Object& progress = world.createObject("Progress", &ui.transform());
    // Stretched over the whole canvas, so the caption and bar inside it use the same centre-based
    // positions as the canvas's direct children.
    progress.addComponent<engine::ui::RectTransform>().stretchToParent();
    label(world, "Loading", progress, "Loading...", {0, -560}, {800, 80}, kBodySize, false, palette::softText);
    engine::ui::Slider& bar = progressBar(world, "Bar", progress, {0, -660}, {760, 60});
    // Sits on the canvas object and not on Progress, so hiding Progress does not deactivate the
    // object that carries the filler.
    auto& fill = ui.addComponent<LoadingBarFill>();
    fill.bar = &bar;
    // Shares the timer's own constant, so the bar's length in time follows the splash if that
    // constant changes.
    fill.seconds = app::fake_loading::kSplashSeconds;
    // Receives the group and not the slider, so the caption is hidden and shown along with the
    // bar.
    timer.loadingBar = &progress;

    buildConsent(world, ui, app::buildSettings(engine));
    // Looked up by path because buildConsent returns nothing. It must run after that call, and
    // renaming either "Canvas" or "Consent" would break the link.
    timer.consent = world.find("Canvas/Consent");
}

} // namespace content
