// The announcer's voice-overs, the random tips and liveries, the shop's selected mark and the panel
// switch.
#include "ambient/little_thing.h"
#include "ambient/on_enable_enable.h"
#include "ambient/random_sound.h"
#include "ambient/random_text.h"
#include "ambient/randommaterial.h"
#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/recording_audio_backend.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/data.h"
#include "store/sound_settings.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Game::RandomSound;

// Makes a mono clip of 2205 samples at 22050 per second, which is 0.1 seconds. That is far below
// the 13 second pause, so one voice has ended long before the next is due.
engine::AudioClipPtr spokenClip(const std::string& name) {
    engine::AudioClipData data;
    data.sampleRate = 22050;
    data.channels = 1;
    data.samples.assign(2205, 0.25f);
    return engine::AudioClip::fromData(name, std::move(data));
}

// Four scenes by build index, each with an announcer of three clips "v0" to "v2".
struct VoiceOverTest : support::GameTest {
    // The pointer is dereferenced while the fixture is built, so these tests need an audio system
    // that runs on the recording backend.
    engine::RecordingAudioBackend& device = *engine.system<engine::AudioSystem>().recordingBackend();

    VoiceOverTest() {
        // Cleared here and again in the destructor, because the flag is reached through a static
        // call and a test that sets it would otherwise pass it on to the next.
        store::Data::bossLevelPlayPressed(false);
        store::installSoundSwitches(engine);
        for (int i = 0; i < 4; ++i)
            engine.scenes().addScene("Scene" + std::to_string(i), [](engine::Engine& e) {
                // This runs when the scene is loaded, not when it is added, so each test gets its
                // announcer from its own loadNow call and can set the flag or the sound switch
                // before it.
                engine::Object& o = e.world().createObject("VoiceOver");
                o.addComponent<engine::AudioSource>();
                auto& voice = o.addComponent<RandomSound>();
                for (int c = 0; c < 3; ++c)
                    voice.VoiceOvers.push_back(spokenClip("v" + std::to_string(c)));
            });
    }
    ~VoiceOverTest() override { store::Data::bossLevelPlayPressed(false); }

    // Counts starts over the device's whole record, whatever the clip. spokenTimes reads it before
    // and after a frame and takes the difference.
    size_t spoken() const {
        size_t n = 0;
        for (const auto& call : device.calls())
            n += call.kind == engine::RecordingAudioBackend::Call::Kind::Start;
        return n;
    }
    // The seconds from now at which a voice started, over the next `seconds`.
    std::vector<double> spokenTimes(double seconds) {
        std::vector<double> times;
        // Time is counted in frames of 1/60 second: 80 seconds are 4800 frames, and a voice that
        // starts during frame 780 is noted at 13.0.
        const int count = int(seconds * 60);
        for (int f = 1; f <= count; ++f) {
            const size_t before = spoken();
            frames(1);
            // Two starts in one frame are noted twice with the same time; the gap of 0 then fails
            // expectPausesOf13To16 instead of being lost.
            for (size_t k = before; k < spoken(); ++k)
                times.push_back(f / 60.0);
        }
        return times;
    }
    // The slack of 0.05 seconds is three frames, since start times are known just to the frame.
    // With fewer than two times the loop checks nothing, so callers assert a minimum count first.
    static void expectPausesOf13To16(const std::vector<double>& times) {
        for (size_t i = 1; i < times.size(); ++i) {
            const double gap = times[i] - times[i - 1];
            EXPECT_GE(gap, 13 - 0.05) << "between voice " << i - 1 << " and " << i;
            EXPECT_LE(gap, 16 + 0.05) << "between voice " << i - 1 << " and " << i;
        }
    }
};

TEST_F(VoiceOverTest, TapSceneKeepsItsFirstTurnSilentThenSpeaksEvery13To16Seconds) {
    engine.scenes().loadNow(RandomSound::kTapScene);
    const std::vector<double> times = spokenTimes(300);
    // Even if each pause took the full 16 seconds, 300 seconds would hold 18 voices, so 17 leaves
    // room for one.
    ASSERT_GE(times.size(), 17u);
    EXPECT_GE(times.front(), 13 - 0.05) << "the first turn never speaks";
    EXPECT_LE(times.front(), 16 + 0.05);
    expectPausesOf13To16(times);
    std::set<std::string> clips;
    for (const auto& call : device.calls())
        clips.insert(call.clip);
    // With 17 even draws, the chance that one of the three clips never comes up is about 0.3
    // percent.
    EXPECT_EQ(clips, (std::set<std::string>{"v0", "v1", "v2"})) << "each of the three clips is drawn";
}

// The flag is read turn by turn, not once at load: setting it midway makes the next turn speak,
// and clearing it silences the turns after that. The first silent turn is long past by then and is
// not repeated.
TEST_F(VoiceOverTest, SwipeSceneWaitsForTheBossLevelPlayFlag) {
    engine.scenes().loadNow(RandomSound::kSwipeScene);
    EXPECT_TRUE(spokenTimes(60).empty()) << "silent until the flag is set";
    store::Data::bossLevelPlayPressed(true);
    const std::vector<double> times = spokenTimes(80);
    // Five turns fit into 80 seconds even at 16 seconds each.
    ASSERT_GE(times.size(), 5u);
    EXPECT_LE(times.front(), 16 + 0.05) << "the next turn speaks";
    expectPausesOf13To16(times);
    store::Data::bossLevelPlayPressed(false); // a failed level clears it
    // With pauses of at most 16 seconds, 40 seconds cover at least two turns, both of which must
    // stay silent.
    EXPECT_TRUE(spokenTimes(40).empty());
}

// With the flag set before the load, nothing but the first-turn rule can keep the announcer quiet,
// so a voice earlier than 13 seconds would show that the rule is broken.
TEST_F(VoiceOverTest, SwipeSceneWithTheFlagAlreadySetStillKeepsItsFirstTurnSilent) {
    store::Data::bossLevelPlayPressed(true);
    engine.scenes().loadNow(RandomSound::kSwipeScene);
    const std::vector<double> times = spokenTimes(40);
    ASSERT_FALSE(times.empty());
    EXPECT_GE(times.front(), 13 - 0.05);
}

TEST_F(VoiceOverTest, OtherScenesNeverSpeak) {
    // Set on purpose: the silence must come from the scene index and not from a missing flag.
    store::Data::bossLevelPlayPressed(true);
    for (int scene : {0, 1}) {
        engine.scenes().loadNow(scene);
        EXPECT_TRUE(spokenTimes(40).empty()) << "scene " << scene;
    }
}

// Turns go on while the sound is off and just say nothing. That is why a voice is due within 17
// seconds of switching it back on: the longest pause of 16 seconds and one to spare.
TEST_F(VoiceOverTest, TheSoundSwitchSilencesTheVoice) {
    store::setSoundOn(false);
    engine.scenes().loadNow(RandomSound::kTapScene);
    EXPECT_TRUE(spokenTimes(60).empty());
    store::setSoundOn(true);
    EXPECT_FALSE(spokenTimes(17).empty()) << "back on, the next turn speaks";
}

TEST_F(VoiceOverTest, AnIndexWithoutAClipSaysNothing) {
    engine.scenes().loadNow(RandomSound::kTapScene);
    // One frame is far short of the first 13 second pause, so any start counted below comes from
    // the direct PlaySound calls.
    frames(1);
    auto* voice = engine.world().find("VoiceOver")->getComponent<RandomSound>();
    // With one clip left, 2 lies past the end and -1 before the start. The later call with 0
    // proves that the voice could speak, so the silence before it was down to the indexes.
    voice->VoiceOvers.resize(1);
    voice->PlaySound(2);
    voice->PlaySound(-1);
    frames(1);
    EXPECT_EQ(spoken(), 0u);
    voice->PlaySound(0);
    frames(1);
    EXPECT_EQ(device.timesPlayed("v0"), 1u);
}

// The random text, picture and livery: each draw is one of its list's, every entry comes up, and an
// empty list leaves the authored value.
struct RandomPickTest : support::GameTest {
    // Runs pick once per seed, from 1 to runs, and gathers the distinct results. Fixed seeds make
    // the draws the same on each run of the test, so a missing entry is a real failure and not bad
    // luck. The pick has to make its draw inside the call, after the reseed.
    template <class Pick> std::set<std::string> drawn(int runs, Pick pick) {
        std::set<std::string> seen;
        for (int i = 0; i < runs; ++i) {
            engine.random().reseed(uint64_t(i) + 1);
            seen.insert(pick());
        }
        return seen;
    }
};

TEST_F(RandomPickTest, TextAndPictureComeFromTheirLists) {
    const std::vector<std::string> tips = {"Tip A", "Tip B", "Tip C"};
    const std::vector<std::string> pictures = {"pack_plane0", "pack_plane1"};
    // Holds picture names alone; the texts come back as the lambda's result. One series of runs
    // thus checks both lists.
    std::set<std::string> pairs;
    const std::set<std::string> texts = drawn(60, [&] {
        // A new object for each run, so that its RandomText draws afresh under the new seed during
        // the frame below.
        engine::Object& o = engine.world().createObject("Loading");
        auto& label = o.addComponent<engine::ui::Text>();
        auto& image = o.addComponent<engine::ui::Image>();
        auto& random = o.addComponent<Game::RandomText>();
        random.text = &label;
        random.textOptions = tips;
        random.image = &image;
        random.imageOptions = pictures;
        frames(1);
        pairs.insert(image.sprite);
        // Copied before the object is destroyed, because the label goes with it.
        const std::string shown = label.text;
        engine.world().destroy(o);
        return shown;
    });
    EXPECT_EQ(texts, std::set<std::string>(tips.begin(), tips.end()));
    EXPECT_EQ(pairs, std::set<std::string>(pictures.begin(), pictures.end()));
}

// Both targets are set and just the lists are empty, so it is the empty list that has to stop the
// write, not a missing label or image.
TEST_F(RandomPickTest, EmptyListsLeaveTheAuthoredTextAndPicture) {
    engine::Object& o = engine.world().createObject("Loading");
    auto& label = o.addComponent<engine::ui::Text>();
    label.text = "Loading...";
    auto& image = o.addComponent<engine::ui::Image>();
    image.sprite = "star";
    auto& random = o.addComponent<Game::RandomText>();
    random.text = &label;
    random.image = &image;
    frames(1);
    EXPECT_EQ(label.text, "Loading...");
    EXPECT_EQ(image.sprite, "star");
}

TEST_F(RandomPickTest, TheBodyWearsOneOfTheOtherMaterials) {
    std::vector<engine::Material> liveries(4);
    for (size_t i = 0; i < liveries.size(); ++i)
        liveries[i].name = "Livery" + std::to_string(i);
    const std::set<std::string> worn = drawn(60, [&] {
        engine::Object& truck = engine.world().createObject("Truck");
        engine::Object& body = engine.world().createObject("Body", &truck.transform());
        auto& renderer = body.addComponent<engine::MeshRenderer>();
        // This name is not among the liveries: if a run left the body unpainted, "Authored" would
        // join the set and the comparison at the end would fail.
        renderer.material.name = "Authored";
        auto& paint = truck.addComponent<Game::randommaterial>();
        paint.planebody = &body;
        paint.otherMaterials = liveries;
        frames(1);
        const std::string name = renderer.material.name;
        engine.world().destroy(truck);
        return name;
    });
    EXPECT_EQ(worn, (std::set<std::string>{"Livery0", "Livery1", "Livery2", "Livery3"}));
}

// Two separate cases: Truck has a body with a renderer but no materials, while Bare has two
// materials but its planebody carries no renderer. The second has nothing to compare; it passes by
// getting through the frame.
TEST_F(RandomPickTest, NoMaterialsOrNoRendererLeavesTheBodyAlone) {
    engine::Object& truck = engine.world().createObject("Truck");
    engine::Object& body = engine.world().createObject("Body", &truck.transform());
    auto& renderer = body.addComponent<engine::MeshRenderer>();
    renderer.material.name = "Authored";
    truck.addComponent<Game::randommaterial>().planebody = &body;
    engine::Object& bare = engine.world().createObject("Bare");
    auto& paintBare = bare.addComponent<Game::randommaterial>();
    paintBare.planebody = &bare;
    paintBare.otherMaterials.resize(2);
    frames(1);
    EXPECT_EQ(renderer.material.name, "Authored");
}

using SwitchTest = support::GameTest;

TEST_F(SwitchTest, SelectedMarkSaysSelectedWhileShownAndSelectOnceHidden) {
    engine::Object& button = engine.world().createObject("Unlocked");
    auto& caption = button.addComponent<engine::ui::Text>();
    caption.text = "SELECT";
    engine::Object& mark = engine.world().createObject("CheckMark", &button.transform());
    // The mark is hidden before its component is added, so the frame below shows that a mark not
    // yet shown leaves the caption alone. After that the caption is checked right after each
    // setActive, with no frame between.
    mark.setActive(false);
    mark.addComponent<Game::lITTLEtHING>().ToChange = &caption;
    frames(1);
    EXPECT_EQ(caption.text, "SELECT");
    mark.setActive(true);
    EXPECT_EQ(caption.text, "SELECTED");
    mark.setActive(false);
    EXPECT_EQ(caption.text, "SELECT");
    mark.setActive(true);
    EXPECT_EQ(caption.text, "SELECTED") << "again on the next selection";
}

// An object in TurnOFF stays active both when the panel is shown and when it is hidden. The test
// pins this down: showing the panel acts on TurnON alone.
TEST_F(SwitchTest, ShownPanelShowsItsListAndHidingItLeavesBothLists) {
    engine::Object& panel = engine.world().createObject("WinPanel");
    panel.setActive(false);
    engine::Object& cheer = engine.world().createObject("Cheer");
    cheer.setActive(false);
    engine::Object& other = engine.world().createObject("Other");
    auto& sw = panel.addComponent<Game::OnEnableEnable>();
    sw.TurnON = {&cheer};
    sw.TurnOFF = {&other};
    engine::Object& gone = engine.world().createObject("Gone");
    // Destroyed while still listed, so TurnON keeps an entry whose object is gone by the time the
    // panel is shown. Showing must pass over it and still switch Cheer on.
    sw.TurnON.push_back(&gone);
    engine.world().destroy(gone);
    frames(1);
    EXPECT_FALSE(cheer.activeSelf());
    panel.setActive(true);
    EXPECT_TRUE(cheer.activeSelf());
    EXPECT_TRUE(other.activeSelf());
    panel.setActive(false);
    EXPECT_TRUE(cheer.activeSelf()) << "hiding the panel does nothing";
    EXPECT_TRUE(other.activeSelf());
}

} // namespace
