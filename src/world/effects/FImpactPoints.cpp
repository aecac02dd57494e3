/*
 * Keeps the marked spots of a model and picks one for an impact, at random or by the side the hit
 * comes from. Spots enter through either Add overload or from the component's scene fields, and
 * carry four side flags that IsValidForDirection reads back. Both pickers draw once from the
 * caller's generator when there are points, and return pointers into Points, so a result holds
 * only until that vector changes.
 */
#include "world/effects/FImpactPoints.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FRandom.h"

namespace game {
namespace {

std::string Lowered(std::string_view word) {
    std::string lowered(word);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

bool FImpactPoint::IsValidForDirection(math::Cardinal incomingDirection) const {
    switch (incomingDirection) {
        case math::Cardinal::Front: return Front;
        case math::Cardinal::Back: return Back;
        case math::Cardinal::Left: return Left;
        case math::Cardinal::Right: return Right;
    }
    return false;
}

// Clears all four flags, then sets those whose words appear. "front, left" splits into "front", an
// empty word between comma and space, and "left"; the empty word matches nothing. Text without a
// known word leaves a spot that GetPointForDirection passes over but GetRandomPoint can still
// give.
void FImpactPoints::ParseDirectionString(std::string_view str, bool& front, bool& back, bool& left, bool& right) {
    front = back = left = right = false;
    std::size_t start = 0;
    while (start <= str.size()) {
        std::size_t end = str.find_first_of(" ,", start);
        // The last word runs to the end of the text; start then becomes size + 1, which ends the
        // loop.
        if (end == std::string_view::npos) end = str.size();
        const std::string word = Lowered(str.substr(start, end - start));
        if (word == "front") front = true;
        if (word == "back") back = true;
        if (word == "left") left = true;
        if (word == "right") right = true;
        start = end + 1;
    }
}

void FImpactPoints::Add(engine::GameObject* transform, std::string_view validDirections) {
    FImpactPoint point;
    point.Transform = transform;
    ParseDirectionString(validDirections, point.Front, point.Back, point.Left, point.Right);
    Points.push_back(std::move(point));
}

void FImpactPoints::Add(engine::GameObject* transform, bool front, bool back, bool left, bool right) {
    FImpactPoint point;
    point.Transform = transform;
    point.Front = front;
    point.Back = back;
    point.Left = left;
    point.Right = right;
    Points.push_back(std::move(point));
}

const FImpactPoint* FImpactPoints::GetRandomPoint(math::FRandom& random) const {
    if (Points.empty()) return nullptr;
    const int index = random.RangeInt(0, static_cast<int>(Points.size()) - 1);
    return &Points[static_cast<std::size_t>(index)];
}

// With four points of which only 1 is good, a start of 3 tries 3, 0 and then 1.
const FImpactPoint* FImpactPoints::GetPointForDirection(math::Cardinal incomingDirection, math::FRandom& random) const {
    if (Points.empty()) return nullptr;
    const std::size_t count = Points.size();
    const auto start = static_cast<std::size_t>(random.RangeInt(0, static_cast<int>(count) - 1));
    for (std::size_t step = 0; step < count; ++step) {
        const FImpactPoint& point = Points[(start + step) % count];
        if (point.IsValidForDirection(incomingDirection)) return &point;
    }
    return nullptr;
}

void FImpactPoints::RegisterFactory() {
    // Each point is {"Transform": path, "Directions": "front, left"}.
    engine::ComponentFactories::Add("FImpactPoints", [](const engine::ComponentFields& fields) {
        auto points = engine::Make<FImpactPoints>();
        const auto& json = fields.Json();
        // A missing or non-array "Points" leaves the component without spots, and both pickers
        // then give null.
        if (const auto list = json.find("Points"); list != json.end() && list->is_array()) {
            for (const auto& entry : *list) {
                const engine::ComponentFields point(entry, fields.Finder());
                points->Add(point.Object("Transform"), point.String("Directions"));
            }
        }
        return engine::Ref<engine::Component>(points);
    });
}

}  // namespace game
