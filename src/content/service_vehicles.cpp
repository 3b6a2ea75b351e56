/*
 * Assembles a parked vehicle from two models under one parent object, so moving or turning that
 * object carries both. The random paint component sits on the parent and is given only the body
 * and the shared list of liveries, which leaves the details as their model has them.
 */
#include "content/service_vehicles.h"

#include "ambient/randommaterial.h"
#include "content/swipe_dressing.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/blob_shadow.h"

namespace content {

const std::vector<engine::Material>& serviceLiveries() {
    using engine::Color;
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<engine::Material> liveries = [] {
        const std::pair<const char*, Color> paints[] = {
            {"ServiceYellow", Color::hex(0xFFC83D)}, {"ServiceOrange", Color::hex(0xFF8A3D)},
            {"ServiceWhite", Color::hex(0xF2F0EA)},  {"ServiceRed", Color::hex(0xE5484D)},
            {"ServiceTeal", Color::hex(0x2FB5A8)},   {"ServiceBlue", Color::hex(0x3E7DD8)},
        };
        std::vector<engine::Material> out;
        for (const auto& [name, color] : paints) {
            engine::Material m;
            m.name = name;
            m.baseColor = color;
            out.push_back(m);
        }
        return out;
    }();
    return liveries;
}

engine::Object& placeServiceVehicle(engine::Engine& engine, engine::Object& parent, const std::string& name,
                                    ServiceVehicle kind, engine::Vec3 at, float yaw) {
    const bool truck = kind == ServiceVehicle::FuelTruck;
    engine::Object& vehicle = engine.world().createObject(name, &parent.transform());
    vehicle.transform().setLocalPosition(at);
    vehicle.transform().setLocalEulerAngles({0, yaw, 0});
    // The object exists even if its model fails to load, so the reference taken for the paint
    // below is good either way.
    engine::Object& body =
        placeModel(engine, vehicle, "Body", truck ? "fuel_truck_body" : "baggage_tug_body", {});
    vehicle.addComponent<engine::render::BlobShadow>();
    placeModel(engine, vehicle, "Details", truck ? "fuel_truck_details" : "baggage_tug_details", {});
    auto& paint = vehicle.addComponent<Game::randommaterial>();
    paint.planebody = &body;
    // All vehicles offer the same six liveries.
    paint.otherMaterials = serviceLiveries();
    return vehicle;
}

} // namespace content
