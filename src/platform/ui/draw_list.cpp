#include "platform/ui/draw_list.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine::ui {
namespace {

Color tinted(Color c, Color t) {
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

struct Builder {
    const Canvas* canvas = nullptr;
    std::vector<DrawItem>& items;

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

// Where an object stands in a depth-first walk from the roots, as the sibling indices down to it
// (the root's index among the roots first): comparing two of them orders the objects as the walk meets
// them. Past kDepth levels the rest is left out (canvases are roots or near them).
struct WalkOrder {
    static constexpr int kDepth = 32;
    std::array<uint32_t, kDepth> index{};
    int depth = 0;
    bool operator<(const WalkOrder& o) const {
        return std::lexicographical_compare(index.begin(), index.begin() + depth, o.index.begin(),
                                            o.index.begin() + o.depth);
    }
};

// Whether no object above this one has a canvas: an outer canvas draws its whole tree.
bool outermost(const Object& o) {
    for (const Transform* p = o.transform().parent(); p; p = p->parent())
        if (p->object().getComponent<Canvas>()) return false;
    return true;
}

WalkOrder walkOrder(const World& world, const Object& o) {
    int levels = 0; // below the root
    const Object* root = &o;
    for (const Transform* p = o.transform().parent(); p; p = p->parent()) {
        ++levels;
        root = &p->object();
    }
    const auto& roots = world.rootRefs();
    WalkOrder w;
    w.index[0] = uint32_t(std::find(roots.begin(), roots.end(), ObjectRef(root)) - roots.begin());
    w.depth = std::min(levels + 1, WalkOrder::kDepth);
    // Level k (the root is 0) goes to index[k]; those past kDepth are left out.
    int level = levels;
    for (const Object* at = &o; level > 0; at = &at->transform().parent()->object(), --level)
        if (level < WalkOrder::kDepth) w.index[size_t(level)] = uint32_t(at->transform().siblingIndex());
    return w;
}

struct CanvasTree {
    const Object* root;
    const Canvas* canvas;
    WalkOrder order;
};

// Outermost enabled canvases on shown objects (the first canvas of an object speaks for it), in the
// order of the hierarchy.
void findCanvases(const World& world, std::vector<CanvasTree>& out) {
    const_cast<World&>(world).forEachOfType<Canvas>([&](const Canvas* c) {
        const Object& o = c->object();
        if (!c->enabled() || o.getComponent<Canvas>() != c || !outermost(o)) return;
        out.push_back({&o, c, walkOrder(world, o)});
    });
    // Few canvases: an insertion sort, stable and without memory of its own.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j].order < out[j - 1].order; --j) std::swap(out[j], out[j - 1]);
}

} // namespace

void buildDrawList(const World& world, Vec2 screenSize, std::vector<DrawItem>& out) {
    out.clear();
    thread_local std::vector<CanvasTree> trees;
    trees.clear();
    findCanvases(world, trees);
    // By sort order, ties in hierarchy order.
    for (size_t i = 1; i < trees.size(); ++i)
        for (size_t j = i; j > 0 && trees[j].canvas->sortOrder < trees[j - 1].canvas->sortOrder; --j)
            std::swap(trees[j], trees[j - 1]);
    Builder b{nullptr, out};
    for (const CanvasTree& t : trees) {
        b.canvas = t.canvas;
        b.element(*t.root, t.canvas->placement(screenSize), true);
    }
}

std::vector<DrawItem> buildDrawList(const World& world, Vec2 screenSize) {
    std::vector<DrawItem> out;
    buildDrawList(world, screenSize, out);
    return out;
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
