// Parked airport service vehicles (fuel trucks and baggage tugs) for the scenery. Each paints its body
// in one of the service liveries when it first shows (randommaterial), so no two lots look the same.
#pragma once

#include "platform/core/math.h"
#include "platform/media/material.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class Object;
} // namespace engine

namespace content {

enum class ServiceVehicle { FuelTruck, BaggageTug };

// The liveries a vehicle's body is drawn from.
const std::vector<engine::Material>& serviceLiveries();

// Under `parent`: the vehicle's object, its painted "Body" and its unpainted "Details" (wheels, glass).
engine::Object& placeServiceVehicle(engine::Engine& engine, engine::Object& parent, const std::string& name,
                                    ServiceVehicle kind, engine::Vec3 at, float yaw);

} // namespace content
