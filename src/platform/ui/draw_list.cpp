#include "platform/ui/draw_list.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace engine::ui {
namespace {

Color tinted(Color c, Color t) {
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

struct Builder {
    const Canvas* canvas = nullptr;
    std::vector<DrawItem> items;

    // The canvas's own object covers the screen whatever its RectTransform says.
    void element(const Object& o, const Placement& parent, bool isCanvas) {
        if (!o.activeInHierarchy()) return;
        const auto* rt = o.getComponent<RectTransform>();
        Placement own = rt && !isCanvas ? rt->placeIn(parent) : parent;
        const auto* selectable = o.getComponent<Selectable>();
        for (const auto& c : o.components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g || c->destroyed() || !g->enabled()) continue;
            DrawItem item{g,
                          dynamic_cast<const Image*>(g),
                          dynamic_cast<const Text*>(g),
                          canvas,
                          own.screen(),
                          own.scale,
                          g->color};
            if (selectable && selectable->graphic() == g) item.color = tinted(g->color, selectable->tint());
            items.push_back(item);
        }
        for (const ObjectRef& child : o.transform().children())
            if (const Object* c = child.get()) element(*c, own, false);
    }
};

struct CanvasTree {
    const Object* root;
    const Canvas* canvas;
};

// Outermost canvases, in hierarchy order.
void findCanvases(const Object& o, std::vector<CanvasTree>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* c = o.getComponent<Canvas>()) {
        if (c->enabled()) out.push_back({&o, c});
        return;
    }
    for (const ObjectRef& child : o.transform().children())
        if (const Object* c = child.get()) findCanvases(*c, out);
}

} // namespace

std::vector<DrawItem> buildDrawList(const World& world, Vec2 screenSize) {
    std::vector<CanvasTree> trees;
    for (const Object* root : world.roots())
        findCanvases(*root, trees);
    std::stable_sort(trees.begin(), trees.end(), [](const CanvasTree& a, const CanvasTree& b) {
        return a.canvas->sortOrder < b.canvas->sortOrder;
    });
    Builder b;
    for (const CanvasTree& t : trees) {
        b.canvas = t.canvas;
        b.element(*t.root, t.canvas->placement(screenSize), true);
    }
    return std::move(b.items);
}

const Graphic* raycast(const World& world, Vec2 screenSize, Vec2 point) {
    std::vector<DrawItem> items = buildDrawList(world, screenSize);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->rect.contains(point)) return it->graphic;
    return nullptr;
}

Selectable* selectableFor(const Object& object) {
    for (const Object* o = &object; o;
         o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

} // namespace engine::ui
