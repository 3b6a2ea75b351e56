// Interface layout, pointer handling (clicks, consumption, over-interface test), sliders, draw order and
// the interface frame a renderer draws.
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/interface_collector.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_lookup.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Game code behind the interface: counts the frames on which it sees any pointer press.
class PointerProbe : public Component {
    HX_COMPONENT(PointerProbe)
  public:
    int touchFrames = 0;
    int mouseFrames = 0;
    void update() override {
        // Asks the same input queries a game would, so a press that the interface consumed adds
        // nothing here. Each counter goes up at most once a frame: a mouse press counts for its
        // down, held and up frames.
        Input& in = engine().input();
        if (in.touchCount() > 0) ++touchFrames;
        if (in.mouseButton(0) || in.mouseButtonDown(0) || in.mouseButtonUp(0)) ++mouseFrames;
    }
};

// The members are built in the order they are declared. makeCanvas already uses world in the
// initialiser of canvas, so world has to stand above canvas, and engine above both. On the default
// screen one canvas unit is one pixel, so many tests use the same numbers for layout and touches.
struct Ui : ::testing::Test {
    Engine engine;
    World& world = engine.world();
    Object& canvas = makeCanvas("Canvas");
    PointerProbe& probe = world.createObject("game").addComponent<PointerProbe>();

    Object& makeCanvas(std::string name, int sortOrder = 0) {
        Object& o = world.createObject(std::move(name));
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // An element of the given size whose centre sits at `centre` (canvas units) of its parent.
    Object& element(std::string name, Object& parent, Vec2 centre, Vec2 size) {
        Object& o = world.createObject(std::move(name), &parent.transform());
        auto& rt = o.addComponent<RectTransform>();
        // With both anchors at the parent's lower left corner the position is an offset from there
        // and the size delta is the full size.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        o.addComponent<Image>();
        return o;
    }
    Button& button(std::string name, Vec2 centre, std::vector<std::string>* log = nullptr) {
        Object& o = element(name, canvas, centre, {200, 100});
        Button& b = o.addComponent<Button>();
        // Two listeners show the order of the calls, so one click adds two entries. They keep the
        // pointer to the log, which must live as long as the button can be clicked.
        if (log) {
            b.addListener([log, name] { log->push_back(name + ".first"); });
            b.addListener([log, name] { log->push_back(name + ".second"); });
        }
        return b;
    }
    void frame() { engine.frame(1.0f / 60); }
    // Each event gets a frame of its own, so a phase is handled before the next one arrives and
    // the probe can count it.
    void touch(TouchPhase phase, Vec2 at, int finger = 0) {
        engine.input().pushTouch(finger, phase, at);
        frame();
    }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    void mouseClick(Vec2 at) {
        engine.input().pushMouseMove(at);
        engine.input().pushMouseButton(0, true);
        frame();
        engine.input().pushMouseButton(0, false);
        frame();
    }
    std::vector<std::string> drawnNames() {
        std::vector<std::string> names;
        for (const DrawItem& item : buildDrawList(world, engine.screenSize()))
            names.push_back(item.graphic->object().name());
        return names;
    }
};

void expectRect(const Rect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

} // namespace

TEST_F(Ui, LayoutFollowsAnchorsPivotAndCanvasScaleOnScreensOfTwoShapes) {
    // Top-right corner button 20 in and 30 down; a panel with margins 50 and 100; a child at its lower left.
    Object& corner = world.createObject("corner", &canvas.transform());
    auto& c = corner.addComponent<RectTransform>();
    // Anchor and pivot both sit in the top right corner, so on 1080 x 1920 the upper corner is
    // (1080 - 20, 1920 - 30) = (1060, 1890), and the size reaches left and down from there.
    c.anchorMin = c.anchorMax = c.pivot = {1, 1};
    c.anchoredPosition = {-20, -30};
    c.sizeDelta = {200, 100};
    Object& panel = world.createObject("panel", &canvas.transform());
    auto& p = panel.addComponent<RectTransform>();
    p.stretchToParent();
    // A stretched element adds the size delta to the parent's size: 100 less in width is a margin
    // of 50 on either side.
    p.sizeDelta = {-100, -200};
    Object& child = world.createObject("child", &panel.transform());
    auto& ch = child.addComponent<RectTransform>();
    ch.anchorMin = ch.anchorMax = ch.pivot = {0, 0};
    ch.anchoredPosition = {10, 20};
    ch.sizeDelta = {100, 50};

    struct Case {
        Vec2 screen;
        float match;
        Rect corner, panel, child;
    };
    const float k = 1440.0f / 1080.0f; // a wider screen matched on width scales everything up
    // At 1440 x 1920 matched on width the scale is 4 / 3 and the canvas is 1080 x 1440 units, so
    // the corner button's top is at 1440 - 30 = 1410 units. Matched on height the scale is 1 and
    // the canvas is 1440 units wide, so the button's right edge is at 1420.
    const Case cases[] = {
        {{1080, 1920}, 0, {{860, 1790}, {1060, 1890}}, {{50, 100}, {1030, 1820}}, {{60, 120}, {160, 170}}},
        {{1440, 1920},
         0,
         {{860 * k, 1310 * k}, {1060 * k, 1410 * k}},
         {{50 * k, 100 * k}, {1030 * k, 1340 * k}},
         {{60 * k, 120 * k}, {160 * k, 170 * k}}},
        {{1440, 1920}, 1, {{1220, 1790}, {1420, 1890}}, {{50, 100}, {1390, 1820}}, {{60, 120}, {160, 170}}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.screen.x << "x" << tc.screen.y << " match " << tc.match);
        engine.setScreenSize(tc.screen);
        canvas.getComponent<Canvas>()->matchWidthOrHeight = tc.match;
        expectRect(c.screenRect(), tc.corner.min, tc.corner.max);
        expectRect(p.screenRect(), tc.panel.min, tc.panel.max);
        expectRect(ch.screenRect(), tc.child.min, tc.child.max);
    }

    // A local scale grows the element and its children about its pivot.
    engine.setScreenSize({1080, 1920});
    canvas.getComponent<Canvas>()->matchWidthOrHeight = 0;
    p.sizeDelta = {-980, -1820}; // 100 x 100 around the centre (540, 960)
    // The panel grows from its centre to 200 x 200 with its corner at (440, 860). The child's
    // offset of (10, 20) and its size double too, which puts it at (460, 900) with 200 x 100.
    panel.transform().setLocalScale({2, 2, 1});
    expectRect(p.screenRect(), {440, 860}, {640, 1060});
    expectRect(ch.screenRect(), {460, 900}, {660, 1000});
    // Elements outside any canvas have no place on screen.
    EXPECT_EQ(world.createObject("loose").addComponent<RectTransform>().screenRect(), Rect{});
}

TEST_F(Ui, TapOnButtonCallsListenersInOrderAndNeverReachesTheGame) {
    std::vector<std::string> log;
    Button& play = button("play", {540, 960}, &log);
    Vec2 centre = *screenCentre(play.object(), engine.screenSize());
    EXPECT_EQ(centre, (Vec2{540, 960}));

    touch(TouchPhase::Began, centre);
    touch(TouchPhase::Stationary, centre);
    EXPECT_TRUE(play.pressed());
    EXPECT_TRUE(log.empty()) << "a click waits for the finger to come up";
    touch(TouchPhase::Ended, centre);
    EXPECT_FALSE(play.pressed());
    EXPECT_EQ(log, (std::vector<std::string>{"play.first", "play.second"}));

    // A second click, now by mouse, adds its two entries. The probe must have seen neither the
    // touch nor the mouse, on any frame from press to release.
    mouseClick(centre);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(probe.touchFrames, 0);
    EXPECT_EQ(probe.mouseFrames, 0);

    // The same finger, next frame, on the scene: the consumption ended with the release.
    tap({100, 100});
    mouseClick({100, 100});
    EXPECT_EQ(probe.touchFrames, 2);
    EXPECT_EQ(probe.mouseFrames, 2);
    EXPECT_EQ(log.size(), 4u);

    // Programmatic clicks behave like taps; cleared listeners stay cleared.
    play.click();
    EXPECT_EQ(log.size(), 6u);
    play.removeAllListeners();
    tap(centre);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(Ui, ClickNeedsTheSamePointerDownAndUpOnTheSameButton) {
    std::vector<std::string> log;
    Vec2 a{300, 500}, b{800, 500}, empty{540, 1500};
    button("a", a, &log);
    button("b", b, &log);
    struct Case {
        const char* name;
        Vec2 down, up;
        // Counts log entries, of which one click makes two.
        size_t clicks;
    };
    const Case cases[] = {
        {"down and up on a", a, a, 2},
        {"slid off to nothing", a, empty, 0},
        {"slid onto another button", a, b, 0},
        {"went down on the scene", empty, a, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        log.clear();
        touch(TouchPhase::Began, tc.down);
        touch(TouchPhase::Moved, tc.up);
        touch(TouchPhase::Ended, tc.up);
        EXPECT_EQ(log.size(), tc.clicks);
    }
    // A cancelled touch is no click.
    log.clear();
    touch(TouchPhase::Began, a);
    touch(TouchPhase::Canceled, a);
    EXPECT_TRUE(log.empty());
}

TEST_F(Ui, ButtonsThatAreNotInteractableOrNotShownDoNotClick) {
    struct Case {
        const char* name;
        void (*spoil)(Button&, Object& parent);
        bool gameSeesTap; // a button that is there but not interactable still shields the scene
    };
    // The hidden cases take the button's image away with it, so nothing is left to hold the tap
    // back. With only the Button disabled or not interactable, the image on the same object still
    // takes it.
    const Case cases[] = {
        {"not interactable", [](Button& b, Object&) { b.interactable = false; }, false},
        {"hidden", [](Button& b, Object&) { b.object().setActive(false); }, true},
        {"parent hidden", [](Button&, Object& parent) { parent.setActive(false); }, true},
        {"component disabled", [](Button& b, Object&) { b.setEnabled(false); }, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Object& panel = element(std::string("panel ") + tc.name, canvas, {540, 960}, {1080, 1920});
        // The panel fills the screen. As a raycast target it would hold back the taps that the
        // hidden button lets through to the game.
        panel.getComponent<Image>()->raycastTarget = false;
        int clicks = 0;
        Object& o = element("button", panel, {540, 960}, {200, 100});
        Button& b = o.addComponent<Button>();
        b.addListener([&] { ++clicks; });
        tc.spoil(b, panel);
        probe.touchFrames = 0;
        tap({540, 960});
        b.click();
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(probe.touchFrames > 0, tc.gameSeesTap);
        world.destroy(panel);
    }

    // Made not interactable while the finger is down: the release clicks nothing.
    int clicks = 0;
    Button& late = button("late", {540, 960});
    late.addListener([&] { ++clicks; });
    touch(TouchPhase::Began, {540, 960});
    // Whether the button may click is asked at the release, not only at the press.
    late.interactable = false;
    touch(TouchPhase::Ended, {540, 960});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Ui, PointerOverInterfaceCountsOnlyShownRaycastTargets) {
    Object& panel = element("panel", canvas, {540, 300}, {400, 200});
    Object& label = element("label", canvas, {540, 1500}, {400, 200});
    // Leaves the text as the only graphic, which shows that a label does not count as interface
    // under the pointer by default.
    label.removeComponent(*label.getComponent<Image>());
    label.addComponent<Text>().text = "Moves Left : 3";
    Input& in = engine.input();

    struct Case {
        Vec2 at;
        bool over;
    };
    for (Case tc : {Case{{540, 300}, true}, Case{{540, 1500}, false}, Case{{100, 1000}, false}}) {
        in.pushMouseMove(tc.at);
        frame();
        EXPECT_EQ(in.isPointerOverUI(), tc.over) << tc.at.x << "," << tc.at.y;
    }
    // A finger held on the panel is hidden from the game yet still counts as over the interface.
    touch(TouchPhase::Began, {540, 300}, 7);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.isPointerOverUI(7));
    // The mouse was left at (100, 1000), off the interface, so this answer comes from the held
    // finger.
    EXPECT_TRUE(in.isPointerOverUI());
    // No frame runs before the next check, so the answer follows the present state of the panel,
    // not that at the press.
    panel.setActive(false);
    EXPECT_FALSE(in.isPointerOverUI(7));
}

TEST_F(Ui, SliderClampsNotifiesAndFollowsThePointer) {
    Object& track = element("track", canvas, {540, 960}, {1000, 50});
    Object& fill = element("fill", track, {0, 0}, {0, 0});
    Slider& s = track.addComponent<Slider>();
    // The slider shows its value by moving the fill's right anchor, so the fill needs no size of
    // its own.
    s.fillRect = fill.getComponent<RectTransform>();
    std::vector<float> seen;
    s.onValueChanged.subscribe([&](float v) { seen.push_back(v); });

    s.setRange(0, 10);
    // Step by step: 15 clamps to 10, 10 changes nothing, -5 clamps to 0, NaN becomes the minimum 0
    // and so changes nothing, and 2.5 passes. On the range 0 to 10 that puts the fill's anchor at
    // 0.25.
    for (float v : {15.0f, 10.0f, -5.0f, std::nanf(""), 2.5f})
        s.setValue(v);
    EXPECT_EQ(seen, (std::vector<float>{10.0f, 0.0f, 2.5f})) << "no repeat, out of range clamped, NaN at min";
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax.x, 0.25f);
    // Bounds in the wrong order are swapped to 3 and 4, and the value 2.5 moves up to the new
    // minimum.
    s.setRange(4, 3);
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
    EXPECT_FLOAT_EQ(s.maxValue(), 4.0f);

    s.setRange(0, 1);
    touch(TouchPhase::Began, {290, 960}); // a quarter along the 1000-wide track from x = 40
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    // The finger is now right of the track and below it, as the track spans 935 to 985 in height.
    // The slider that took the press keeps following it and clamps to the maximum.
    touch(TouchPhase::Moved, {2000, 900});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    touch(TouchPhase::Ended, {2000, 900});
    EXPECT_EQ(probe.touchFrames, 0);
}

TEST_F(Ui, ImageFillStaysInRangeAndCoversItsShare) {
    Image& bar = *element("bar", canvas, {540, 960}, {400, 40}).getComponent<Image>();
    // A NaN kept as the amount would fail both checks, since comparisons with it are false.
    for (float v : {1.5f, -1.0f, std::nanf("")}) {
        bar.setFillAmount(v);
        EXPECT_GE(bar.fillAmount(), 0.0f);
        EXPECT_LE(bar.fillAmount(), 1.0f);
    }
    bar.setFillAmount(0.25f);
    Rect full{{0, 0}, {400, 40}};
    bar.fillMethod = FillMethod::Horizontal;
    // A quarter of 400 is 100, counted from the left by default. Origin 1 counts from the other
    // end, so the bar covers 300 to 400, and a vertical one the top 10 of 40.
    expectRect(bar.filledRect(full), {0, 0}, {100, 40});
    bar.fillOrigin = 1;
    expectRect(bar.filledRect(full), {300, 0}, {400, 40});
    bar.fillMethod = FillMethod::Vertical;
    expectRect(bar.filledRect(full), {0, 30}, {400, 40});
}

TEST_F(Ui, DrawOrderIsCanvasSortThenHierarchyAndHitsTakeTheTopmost) {
    Object& over = makeCanvas("over", 1);
    element("back", canvas, {540, 960}, {1080, 1920});
    // The popup's corner is at (540 - 300, 960 - 300) = (240, 660), so its children at (300, 300)
    // are centred on (540, 960) as well, and the one point tested lies on everything here.
    Object& popup = element("popup", over, {540, 960}, {600, 600});
    element("first", popup, {300, 300}, {200, 200});
    element("second", popup, {300, 300}, {200, 200});
    element("hidden", popup, {300, 300}, {200, 200}).setActive(false);
    Object& under = makeCanvas("under", -1); // made last, drawn first
    element("floor", under, {540, 960}, {1080, 1920});

    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"floor", "back", "popup", "first", "second"}));
    const Graphic* hit = raycast(world, engine.screenSize(), {540, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().name(), "second");

    // As first sibling it is drawn before the other, which then lies on top and takes the hit. The
    // new order shows without a frame in between.
    world.find("over/popup/second")->transform().setSiblingIndex(0);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"floor", "back", "popup", "second", "first"}));
    EXPECT_EQ(raycast(world, engine.screenSize(), {540, 960})->object().name(), "first");

    // A button's state tints its image.
    Button& b = popup.addComponent<Button>();
    b.interactable = false;
    auto items = buildDrawList(world, engine.screenSize());
    EXPECT_EQ(items[2].color, b.disabledColor);
    EXPECT_EQ(findButton(world, "over/popup"), &b);
    EXPECT_EQ(findButton(world, "over/popup/first"), nullptr);
}

TEST_F(Ui, InterfaceFrameKeepsDrawOrderAndScalesFillsAndLabelsToPixels) {
    engine.setScreenSize({540, 960}); // half the reference resolution: half a pixel per canvas unit
    // Spans 340 to 740 by 860 to 1060 canvas units, which halve to 170 to 370 by 430 to 530
    // pixels. The corner radius and the font size halve with them.
    Image& panel = *element("panel", canvas, {540, 960}, {400, 200}).getComponent<Image>();
    panel.cornerRadius = 20;
    Object& labelled = world.createObject("label", &panel.object().transform());
    auto& rt = labelled.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    Text& label = labelled.addComponent<Text>();
    label.text = "Play";
    label.fontSize = 40;
    label.bold = true;
    label.horizontalAlign = HorizontalAlign::Left;
    label.verticalAlign = VerticalAlign::Top;
    Image& bar = *element("bar", canvas, {540, 400}, {400, 40}).getComponent<Image>();
    bar.sprite = "bar";
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0.25f);
    Image& timer = *element("timer", canvas, {100, 100}, {80, 80}).getComponent<Image>();
    timer.fillMethod = FillMethod::Radial360;
    timer.setFillAmount(0.5f);
    timer.fillOrigin = 2;
    timer.fillClockwise = false;
    // Nothing to see: not drawn at all.
    element("clear", canvas, {540, 960}, {100, 100}).getComponent<Image>()->color.a = 0;
    Image& emptiedBar = *element("emptiedBar", canvas, {540, 960}, {100, 100}).getComponent<Image>();
    emptiedBar.fillMethod = FillMethod::Vertical;
    emptiedBar.setFillAmount(0);
    Object& blank = world.createObject("blank", &canvas.transform());
    blank.addComponent<RectTransform>();
    blank.addComponent<Text>().text = "";

    render::InterfaceFrame frame;
    frame.items.resize(3); // a frame is refilled, not appended to
    render::collectInterface(engine, engine.screenSize(), frame);
    // Panel, label, bar and timer remain. The clear image, the emptied bar and the blank text are
    // left out, and so are the three old entries.
    ASSERT_EQ(frame.items.size(), 4u);
    using Kind = render::InterfaceItem::Kind;
    EXPECT_EQ(frame.items[0].kind, Kind::Rect);
    EXPECT_EQ(frame.items[1].kind, Kind::Label);
    EXPECT_EQ(frame.items[2].kind, Kind::Rect);
    EXPECT_EQ(frame.items[3].kind, Kind::Rect);

    const render::InterfaceRect& p = frame.items[0].rect;
    expectRect(Rect{p.min, p.max}, {170, 430}, {370, 530});
    EXPECT_FLOAT_EQ(p.radius, 10);
    EXPECT_TRUE(p.sprite.empty());
    EXPECT_FALSE(p.radial);

    const render::InterfaceLabel& l = frame.items[1].label;
    EXPECT_EQ(l.text, "Play");
    EXPECT_FLOAT_EQ(l.pixelSize, 20);
    EXPECT_TRUE(l.bold);
    expectRect(Rect{l.box.min, l.box.max}, {170, 430}, {370, 530});
    EXPECT_EQ(l.box.alignX, render::TextAlignX::Left);
    EXPECT_EQ(l.box.alignY, render::TextAlignY::Top);

    // A quarter of the bar from the left shows the left quarter of its picture.
    const render::InterfaceRect& b = frame.items[2].rect;
    EXPECT_EQ(b.sprite, "bar");
    // The bar is 200 pixels wide and a quarter of it 50, so it ends at 220. The picture is cut by
    // the same share, not squeezed into the smaller rectangle.
    expectRect(Rect{b.min, b.max}, {170, 190}, {220, 210});
    expectRect(Rect{b.uvMin, b.uvMax}, {0, 0}, {0.25f, 1});

    const render::InterfaceRect& t = frame.items[3].rect;
    EXPECT_TRUE(t.radial);
    EXPECT_FLOAT_EQ(t.fillAmount, 0.5f);
    EXPECT_EQ(t.fillOrigin, 2);
    EXPECT_FALSE(t.clockwise);
    // A radial fill keeps the whole rectangle and passes the amount, origin and direction on in
    // the item.
    expectRect(Rect{t.min, t.max}, {30, 30}, {70, 70});
}

TEST_F(Ui, CanvasesAnywhereInTheHierarchyDrawInItsOrderAndANestedOneWithItsOuterCanvas) {
    // `canvas` (made first) holds "front"; "holder" is a plain root with two canvases at depth; the
    // last root's canvas holds another canvas, which draws as part of it.
    element("front", canvas, {540, 960}, {100, 100});
    Object& holder = world.createObject("holder");
    Object& deepA = makeCanvas("deepA");
    deepA.transform().setParent(&holder.transform());
    Object& deepB = makeCanvas("deepB");
    deepB.transform().setParent(&holder.transform());
    element("inA", deepA, {540, 960}, {100, 100});
    element("inB", deepB, {540, 960}, {100, 100});
    Object& outer = makeCanvas("outer");
    // The sort order of -5 would put it first if it counted, but a canvas inside another is drawn
    // at its place in the outer one.
    Object& inner = makeCanvas("inner", -5);
    inner.transform().setParent(&outer.transform());
    element("inInner", inner, {540, 960}, {100, 100});
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"front", "inA", "inB", "inInner"}));
    // Hierarchy order, not creation order: reordering siblings and roots reorders the canvases.
    deepB.transform().setSiblingIndex(0);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"front", "inB", "inA", "inInner"}));
    // The first canvas becomes the last child of outer, so its element moves from the start of the
    // list to the end, after inInner.
    canvas.transform().setParent(&outer.transform(), false);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"inB", "inA", "inInner", "front"}));
    // A disabled or hidden canvas draws nothing; the other canvases stay.
    deepB.getComponent<Canvas>()->setEnabled(false);
    holder.setActive(false);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"inInner", "front"}));
}
