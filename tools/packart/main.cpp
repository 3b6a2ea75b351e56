// Draws the shop's pack pictures from the game's own data: every plane pack's model seen from above
// and in front, and every trail pack's trail colours as a fading streak, into assets/sprites/ under
// the picture names of assets/config/packs.json; also the reward panel's power-ups, the star and the
// swipe pieces' reaction bubbles (bubble_*.png). Run it again after a model or a pack changes:
//
//   packart [--assets DIR]
//
// The models are ray-marched on the CPU (parts are tested as their unit primitives), so the tool needs
// no window and draws the same pixels on every machine.
#include "content/swipe_models.h"
#include "menus/pack_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/media/model_file.h"
#include "platform/media/particle_system.h"
#include "platform/media/png.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kSize = 256;

bool insideUnit(engine::PrimitiveShape shape, Vec3 p) {
    using engine::PrimitiveShape;
    const float r2 = p.x * p.x + p.z * p.z;
    switch (shape) {
    case PrimitiveShape::Box: return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f && std::abs(p.z) <= 0.5f;
    case PrimitiveShape::Sphere: return p.x * p.x + p.y * p.y + p.z * p.z <= 0.25f;
    case PrimitiveShape::Cylinder: return std::abs(p.y) <= 0.5f && r2 <= 0.25f;
    case PrimitiveShape::Cone: {
        if (std::abs(p.y) > 0.5f) return false;
        const float radius = 0.5f * (0.5f - p.y);
        return r2 <= radius * radius;
    }
    case PrimitiveShape::Capsule: {
        const float y = std::clamp(p.y, -0.25f, 0.25f);
        return r2 + (p.y - y) * (p.y - y) <= 0.0625f;
    }
    case PrimitiveShape::Plane: return std::abs(p.x) <= 0.5f && std::abs(p.z) <= 0.5f && std::abs(p.y) <= 0.02f;
    case PrimitiveShape::Quad: return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f && std::abs(p.z) <= 0.02f;
    }
    return false;
}

// The index of the part at world point p, or -1.
int partAt(const engine::Mesh& mesh, Vec3 p) {
    const auto& parts = mesh.parts();
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::MeshPart& part = parts[i];
        Vec3 local = part.rotation.conjugate() * (p - part.position);
        local = {local.x / part.scale.x, local.y / part.scale.y, local.z / part.scale.z};
        if (insideUnit(part.shape, local)) return int(i);
    }
    return -1;
}

void put(engine::Pixels& img, int x, int y, Color c) {
    uint8_t* px = &img.data[size_t((y * img.width + x) * 4)];
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    px[0] = byte(c.r), px[1] = byte(c.g), px[2] = byte(c.b), px[3] = byte(c.a);
}

engine::Pixels blank() {
    engine::Pixels img;
    img.width = img.height = kSize;
    img.channels = 4;
    img.data.assign(size_t(kSize * kSize * 4), 0);
    return img;
}

// The model seen from the front right and above (or along `view`), fitted to the picture, lit from the
// upper left (`shade` of the light's share: a face seen straight on is drawn nearly flat).
engine::Pixels drawModel(const engine::Mesh& mesh, engine::Quat view = engine::Quat::euler(35, 215, 0), float shade = 0.55f) {
    engine::Pixels img = blank();
    const Vec3 forward = view * Vec3{0, 0, 1}, right = view * Vec3{1, 0, 0}, up = view * Vec3{0, 1, 0};
    const engine::Bounds b = mesh.bounds();
    const Vec3 centre = b.center();
    const float radius = b.size().length() * 0.5f;
    const float half = radius * 1.02f, step = radius * 2 / 300.0f;
    const Vec3 light = Vec3{-0.5f, 0.8f, 0.4f}.normalized();
    auto depthAt = [&](float u, float v) {
        const Vec3 origin = centre + right * u + up * v - forward * radius;
        for (float t = 0; t <= 2 * radius; t += step)
            if (int i = partAt(mesh, origin + forward * t); i >= 0) return std::pair{t, i};
        return std::pair{-1.0f, -1};
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / kSize * 2 * half - half;
            const float v = half - (float(y) + 0.5f) / kSize * 2 * half;
            const std::pair<float, int> hit = depthAt(u, v);
            const float t = hit.first;
            const int part = hit.second;
            if (part < 0) continue;
            // The surface's slope from the depths beside it gives the shading.
            const float d = 2 * half / kSize;
            auto near = [&](float du, float dv) {
                const std::pair<float, int> side = depthAt(u + du, v + dv);
                return side.second < 0 ? t : side.first;
            };
            const float dx = near(d, 0) - t, dy = near(0, d) - t;
            Vec3 n = (right * -dx + up * -dy - forward * d).normalized();
            const float lit = 1 - shade + shade * std::max(0.0f, engine::dot(n, light));
            Color c = mesh.parts()[size_t(part)].color;
            put(img, x, y, {c.r * lit, c.g * lit, c.b * lit, 1});
        }
    return img;
}

// Half the size, each pixel the mean of four (colours weighted by their cover), so edges are smooth.
engine::Pixels halve(const engine::Pixels& big) {
    engine::Pixels img;
    img.width = big.width / 2;
    img.height = big.height / 2;
    img.channels = 4;
    img.data.assign(size_t(img.width * img.height * 4), 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                const uint8_t* px = &big.data[size_t(((y * 2 + s / 2) * big.width + x * 2 + s % 2) * 4)];
                const float a = px[3] / 255.0f;
                for (int ch = 0; ch < 3; ++ch) sum[ch] += px[ch] * a;
                sum[3] += a;
            }
            uint8_t* out = &img.data[size_t((y * img.width + x) * 4)];
            for (int ch = 0; ch < 3; ++ch) out[ch] = uint8_t(sum[3] > 0 ? sum[ch] / sum[3] + 0.5f : 0);
            out[3] = uint8_t(sum[3] / 4 * 255 + 0.5f);
        }
    return img;
}

// A reaction bubble over a piece: the reaction's face seen straight on, in a white speech bubble whose
// tail points down at the piece.
engine::Pixels drawReaction(const engine::Mesh& mesh) {
    const engine::Pixels face = drawModel(mesh, engine::Quat::identity(), 0.15f);
    const int n = kSize * 2;
    const float cx = kSize, cy = kSize * 0.86f, r = kSize * 0.8f;
    // The bubble's shape: a disc and, under it, a tail leaning a little to the left.
    std::vector<uint8_t> inside(size_t(n * n), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = float(x) - cx, dy = float(y) - cy;
            const float top = cy + r * 0.6f, bottom = float(n) * 0.97f;
            const float t = (float(y) - top) / (bottom - top);
            const bool tail = t >= 0 && t <= 1 && std::abs(dx + t * kSize * 0.18f) <= kSize * 0.26f * (1 - t);
            inside[size_t(y * n + x)] = dx * dx + dy * dy <= r * r || tail;
        }
    engine::Pixels big;
    big.width = big.height = n;
    big.channels = 4;
    big.data.assign(size_t(n * n * 4), 0);
    // White inside; a dark edge a few pixels wide outside, so the bubble stands apart from a pale ground.
    constexpr int kEdge = 7;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (inside[size_t(y * n + x)]) {
                put(big, x, y, {1, 1, 1, 1});
                continue;
            }
            bool near = false;
            for (int oy = -kEdge; oy <= kEdge && !near; ++oy)
                for (int ox = -kEdge; ox <= kEdge && !near; ++ox) {
                    const int sx = x + ox, sy = y + oy;
                    near = ox * ox + oy * oy <= kEdge * kEdge && sx >= 0 && sy >= 0 && sx < n && sy < n &&
                           inside[size_t(sy * n + sx)];
                }
            if (near) put(big, x, y, {0.17f, 0.17f, 0.22f, 1});
        }
    // The face, cut to what it covers, filling most of the disc.
    int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (face.data[size_t((y * kSize + x) * 4 + 3)]) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < x0) return halve(big);
    const int side = std::max(x1 - x0, y1 - y0) + 1;
    const int size = int(r * 1.62f), left = int(cx) - size / 2, top = int(cy) - size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int fx = x0 + x * side / size - (side - (x1 - x0 + 1)) / 2, fy = y0 + y * side / size - (side - (y1 - y0 + 1)) / 2;
            if (fx < 0 || fy < 0 || fx >= kSize || fy >= kSize) continue;
            const uint8_t* px = &face.data[size_t((fy * kSize + fx) * 4)];
            if (px[3] == 0) continue;
            put(big, left + x, top + y, {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1});
        }
    return halve(big);
}

// The trail as the piece leaves it: a streak of round puffs growing fainter and smaller to the left.
engine::Pixels drawTrail(const engine::ParticleSystem& trail) {
    engine::Pixels img = blank();
    const int puffs = 7;
    for (int i = puffs - 1; i >= 0; --i) {
        const float age = float(i) / float(puffs - 1);
        const float cx = 200 - age * 150, cy = 128 + std::sin(age * 5.0f) * 14;
        const float r = 38 * (1 - age * (1 - trail.endSizeFactor) * 0.8f);
        const Color c = engine::lerp(trail.startColor, trail.endColor, age * 0.85f);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = float(x) - cx, dy = float(y) - cy;
                const float dist = std::sqrt(dx * dx + dy * dy);
                if (dist > r) continue;
                const float edge = std::clamp((r - dist) / 3.0f, 0.0f, 1.0f) * c.a;
                uint8_t* px = &img.data[size_t((y * kSize + x) * 4)];
                const float a = px[3] / 255.0f;
                const float out = edge + a * (1 - edge);
                auto mix = [&](int ch, float v) {
                    px[ch] = uint8_t(std::clamp((v * edge + px[ch] / 255.0f * a * (1 - edge)) / std::max(out, 1e-4f), 0.0f, 1.0f) * 255);
                };
                mix(0, c.r), mix(1, c.g), mix(2, c.b);
                px[3] = uint8_t(out * 255);
            }
    }
    return img;
}

// A five-pointed white star (the interface tints it), its edge smoothed by 4 x 4 samples a pixel.
engine::Pixels drawStar() {
    engine::Pixels img = blank();
    const float cx = kSize * 0.5f, cy = kSize * 0.54f, outer = kSize * 0.48f, inner = outer * 0.45f;
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const float angle = float(i) * 3.14159265f / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        px[i] = cx + r * std::sin(angle);
        py[i] = cy - r * std::cos(angle);
    }
    auto inside = [&](float x, float y) {
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++)
            if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
        return in;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(float(x) + (float(sx) + 0.5f) / 4, float(y) + (float(sy) + 0.5f) / 4);
            if (hits > 0) put(img, x, y, {1, 1, 1, float(hits) / 16.0f});
        }
    return img;
}

bool save(const std::filesystem::path& file, const engine::Pixels& img) {
    std::string error = engine::writePng(file, img);
    if (!error.empty()) std::fprintf(stderr, "packart: %s: %s\n", file.string().c_str(), error.c_str());
    else std::printf("%s\n", file.string().c_str());
    return error.empty();
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = HX_SOURCE_ASSETS;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) assets = argv[++i];
        else {
            std::fprintf(stderr, "usage: packart [--assets DIR]\n");
            return 2;
        }
    }
    menus::PackCatalogueLoad load = menus::loadPackCatalogue((assets / "config/packs.json").string());
    if (!load.ok()) {
        std::fprintf(stderr, "packart: %s\n", load.error.c_str());
        return 1;
    }
    const menus::PackCatalogue& c = load.catalogue;
    bool ok = true;
    auto model = [&](const std::string& name, const std::string& picture) {
        engine::ModelLoad m = engine::loadModelFile((assets / "models" / (name + ".json")).string());
        if (!m.ok()) {
            std::fprintf(stderr, "packart: %s\n", m.error.c_str());
            ok = false;
            return;
        }
        ok = save(assets / "sprites" / (picture + ".png"), drawModel(*m.mesh)) && ok;
    };
    model(c.standardModel, c.standardPicture);
    // The reward panel's pictures of the power-ups it gives, and the level-complete panel's star.
    model("hurdle", "reward_hurdle");
    model("hammer", "reward_hammer");
    ok = save(assets / "sprites" / "star.png", drawStar()) && ok;
    // The swipe pieces' reaction bubbles, from the reaction models the tap planes wear.
    for (const char* reaction : {"reaction_angry", "reaction_shocked", "reaction_dizzy", "reaction_neutral", "reaction_happy",
                                 "reaction_cool", "reaction_love"}) {
        engine::ModelLoad m = engine::loadModelFile((assets / "models" / (std::string(reaction) + ".json")).string());
        if (!m.ok()) {
            std::fprintf(stderr, "packart: %s\n", m.error.c_str());
            ok = false;
            continue;
        }
        ok = save(assets / "sprites" / ("bubble_" + std::string(reaction).substr(9) + ".png"), drawReaction(*m.mesh)) && ok;
    }
    for (const menus::PlanePack& p : c.planes) model(p.model, p.picture);
    engine::Engine host;
    engine::World& world = host.world();
    for (const menus::TrailPack& t : c.trails) {
        engine::Object& o = world.createObject("Trail");
        ok = save(assets / "sprites" / (t.picture + ".png"), drawTrail(content::swipe_models::trail(o, t.trail))) && ok;
    }
    return ok ? 0 : 1;
}
