/*
 * Gives tweens named access to node properties by registering a getter and a setter for each with
 * the engine's TweenProperties. The accessors hold no node of their own: they are handed one on
 * each call, so a single registration serves all nodes.
 */
#include "ui2d/FNodeTweens.h"

#include "engine/tween/TweenProperties.h"
#include "ui2d/FNode.h"

namespace ui2d {

using engine::Color;
using engine::TweenProperties;
using engine::Vector2;

void RegisterNodeTweenProperties() {
    // Shared by all calls for the life of the program, so a repeated call returns without
    // registering the names again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The second type argument is the value type of the property, and getter and setter must agree
    // on it: Vector2 here, float for single numbers, Color for the tints. Writes go through the
    // node's setters, not to its fields.
    TweenProperties::Register<FNode, Vector2>(
        "Position", [](FNode& n) { return n.Position(); }, [](FNode& n, Vector2 v) { n.SetPosition(v); });
    TweenProperties::Register<FNode, float>(
        "x", [](FNode& n) { return n.x(); }, [](FNode& n, float v) { n.SetX(v); });
    TweenProperties::Register<FNode, float>(
        "y", [](FNode& n) { return n.y(); }, [](FNode& n, float v) { n.SetY(v); });
    TweenProperties::Register<FNode, float>(
        "Scale", [](FNode& n) { return n.Scale(); }, [](FNode& n, float v) { n.SetScale(v); });
    TweenProperties::Register<FNode, float>(
        "ScaleX", [](FNode& n) { return n.ScaleX(); }, [](FNode& n, float v) { n.SetScaleX(v); });
    TweenProperties::Register<FNode, float>(
        "ScaleY", [](FNode& n) { return n.ScaleY(); }, [](FNode& n, float v) { n.SetScaleY(v); });
    TweenProperties::Register<FNode, float>(
        "Rotation", [](FNode& n) { return n.Rotation(); }, [](FNode& n, float v) { n.SetRotation(v); });
    TweenProperties::Register<FNode, float>(
        "SkewX", [](FNode& n) { return n.SkewX(); }, [](FNode& n, float v) { n.SetSkewX(v); });
    TweenProperties::Register<FNode, float>(
        "Alpha", [](FNode& n) { return n.Alpha(); }, [](FNode& n, float v) { n.SetAlpha(v); });
    TweenProperties::Register<FNode, Color>(
        "Color", [](FNode& n) { return n.Color(); }, [](FNode& n, Color v) { n.SetColor(v); });
    TweenProperties::Register<FNode, Color>(
        "AdditiveTintColor", [](FNode& n) { return n.AdditiveTintColor(); },
        [](FNode& n, Color v) { n.SetAdditiveTintColor(v); });
}

}  // namespace ui2d
