#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/FXmlElement.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics3d/Physics3D.h"
#include "math/FMath.h"
#include "ui2d/FRect.h"

namespace engine {
class Camera;
class Material;
class ObjectTemplate;
class Texture;
}  // namespace engine

namespace ui2d {

/// The side from which something arrives, seen from a target's facing.
enum class Cardinal { Left, Right, Front, Back };

/// The interface's general helpers that the whole game uses: text, XML and template assets, pictures, the
/// persistent-data folder, colours from text, a few text forms, geometry on the ground plane, and casts into the
/// 3D world.
class FUtil {
public:
    static constexpr char cASCIIBackspace = 8;
    static constexpr char cASCIIHorizontalTab = 9;
    static constexpr char cASCIILineFeed = 10;
    static constexpr char cASCIIVerticalTab = 11;
    static constexpr char cASCIICarriageReturn = 13;
    static constexpr char cASCIIEscape = 27;
    static constexpr char cASCIIDelete = 127;
    static constexpr engine::Color TransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Vec3Epsilon{math::FMath::Epsilon, math::FMath::Epsilon, math::FMath::Epsilon};
    static constexpr engine::Vector3 Vec3Min{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};

    /// Fills the foundation's hooks: the persistent-data folder and XML assets come from here.
    static void InstallCoreServices();
    /// Gives the foundation's lerp table the vectors and colours; InstallCoreServices does it too.
    static void RegisterLerpFunctions();

    // Text and XML assets, by resource path without extension; none when there is no such asset.
    static std::optional<std::string> LoadTextAsset(std::string_view filename);
    /// The same, with the SHA-1 of the text when asked for.
    static std::optional<std::string> LoadTextAsset(std::string_view filename, std::optional<std::string>* hash,
                                                    bool computeHash = true);
    static core::FXmlElement LoadXmlAsset(std::string_view filename);
    static core::FXmlElement LoadXmlAsset(std::string_view filename, std::optional<std::string>* hash,
                                          bool computeHash = true);
    /// The whole document (its document node), white space kept when asked.
    static core::FXmlElement LoadXmlAssetDoc(std::string_view filename, bool preserveWhitespace);
    /// A JSON object as the reader gives it; none unless the text is a valid object.
    static std::optional<nlohmann::ordered_json> ParseJSON(std::string_view json);

    // Object templates, loaded once and cached (a missing one too).
    static engine::ObjectTemplate* LoadPrefab(std::string_view name);
    static engine::Ref<engine::GameObject> ClonePrefab(std::string_view name, engine::Vector3 position);
    static engine::Ref<engine::GameObject> ClonePrefabUsePrefabPos(std::string_view name);
    static engine::ObjectTemplate* SearchForPrefab(std::string_view prefabName);
    static void ClearPrefabCache();
    template <class T>
    static T* GetOrCreateComponent(engine::GameObject& object) {
        if (T* found = object.GetComponent<T>()) return found;
        return object.AddComponent<T>();
    }
    static engine::GameObject* FindBoneRecursive(std::string_view name, engine::GameObject* root);
    static engine::GameObject* FindBone(std::string_view name, const std::vector<engine::GameObject*>& skeleton);
    static void EnableChildrenRecursive(engine::GameObject& parent, const std::vector<std::string>& names, bool enable);
    /// The world box around every mesh drawn by the object and its active descendants; false (and an empty box
    /// at the origin) when none draws one.
    static bool GetBoundsRecursive(const engine::GameObject& object, engine::Vector3& boundsMin,
                                   engine::Vector3& boundsMax);
    /// The first triangle that the ray hits among the meshes of the object and its descendants, in world space.
    static bool IntersectMeshRecursive(const engine::GameObject& object, engine::Vector3 origin,
                                       engine::Vector3 direction, float& intersectDist);
    /// The engine's mouse position in pixels from the bottom left.
    static engine::Vector2 MousePosition();

    // Pictures stored as PNG or JPEG bytes.
    /// RGBA rows from the bottom; none (size 0) for a missing or damaged asset.
    static std::optional<std::vector<std::uint8_t>> DecodeAssetAsImage(std::string_view assetName, int& width,
                                                                       int& height, bool quietOnMissing);
    static engine::Ref<engine::Texture> LoadAssetAsTexture(std::string_view assetName, bool quietOnMissing);
    /// Colour from one picture, alpha from the green channel of the other.
    static engine::Ref<engine::Texture> LoadSplitTexture(std::string_view colorAssetName,
                                                         std::string_view alphaAssetName, bool quietOnMissing);

    // The persistent-data folder, computed once.
    static const std::string& PersistentDataPath();
    /// A sub-folder of the persistent folder (made when missing), or the folder itself for an empty stem.
    static void SetPersistentDataPathStem(std::string_view stem);

    // Colours.
    static engine::Color ColorFromHex(std::string_view hex);
    /// Six or eight hexadecimal digits (red, green, blue, optional alpha); anything else, a bad digit included,
    /// gives opaque black.
    static engine::Color FromHex(std::string_view hex);
    static std::string HexFromColor(engine::Color color);
    static engine::Color FromDWORD(std::uint32_t dwordColor);
    static engine::Color FromDWORDNA(std::uint32_t dwordColor);
    /// "Color" as hex, else "R", "G", "B", "A" (each 1 when missing), else white.
    static engine::Color ParseXMLColorNode(const core::FXmlElement& element);
    static bool Equal(engine::Color32 a, engine::Color32 b) { return a == b; }
    /// Sets the colour property only where the material has one of that name.
    static void SafeSetColor(engine::Material& material, std::string_view name, engine::Color color);

    // Text forms.
    static std::string BalancedWordWrap(std::string_view input, int lines);
    /// Keys and values alternate; an odd count is refused (none) with an error line.
    static std::optional<std::string> CreateGetUrl(std::string_view url, const std::vector<std::string>& paramPairs);
    static std::string ToAnalyticsString(std::chrono::system_clock::time_point time);
    static int ToAnalyticsInt(std::chrono::system_clock::time_point time);
    static std::optional<std::string> GuessGitHash(std::string gitDir, bool appendRefToHash);
    /// A price as the player's own region writes it ("1,234.50" in en-US, "1.234,50" in de-DE); 0 when it is not
    /// a number.
    static float HackyGetFloatFromCurrency(std::string_view text);

    // Geometry; "2D" is the ground plane (x and z).
    static float DistanceToLineSegmentSquared(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3& closestPoint);
    static float DistanceToLineSegment(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2,
                                       engine::Vector3& closestPoint);
    static float DistancePointToRectangle(engine::Vector3 point, const FRect& rect, engine::Vector3& closestPoint);
    static float DistanceCircleToRectangle(engine::Vector3 point, float radius, const FRect& rect,
                                           engine::Vector3& closestPoint);
    static bool EpsilonEqual(engine::Vector3 a, engine::Vector3 b);
    static float AngleBetween2D(engine::Vector3 v1, engine::Vector3 v2);
    static Cardinal IncomingDirection2D(engine::Vector3 sourceToTarget, engine::Vector3 targetFacing);
    static bool IntersectLineAABB(engine::Vector3 startPt, engine::Vector3 endPt, engine::Vector3 boxMin,
                                  engine::Vector3 boxMax, engine::Vector3& isectPt);
    static bool IntersectRayTriangle(engine::Vector3 origin, engine::Vector3 direction, engine::Vector3 a,
                                     engine::Vector3 b, engine::Vector3 c, float& intersectDist);
    static void ComputeProjectileTimeVelocityAndGravity(engine::Vector3 startPt, engine::Vector3 endPt, float maxHeight,
                                                        float xzSpeed, float& flightTime, engine::Vector3& initialVel,
                                                        float& gravity);

    // Casts into the 3D world that look through triggers: the nearest solid hit within the distance and the mask,
    // true with its record; false with a cleared record when there is none.
    static bool RaycastWithoutTriggers(engine::Vector3 origin, engine::Vector3 direction, engine::RaycastHit3D& hitInfo,
                                       float distance, engine::Physics3D::LayerMask layerMask);
    static bool SphereCastWithoutTriggers(engine::Vector3 origin, engine::Vector3 direction, float radius,
                                          engine::RaycastHit3D& hitInfo, float distance,
                                          engine::Physics3D::LayerMask layerMask);

    // Cameras.
    static engine::Vector3 ConvertTouchToWorldPoint(const engine::Camera& camera, engine::Vector2 pixel, float worldZ);
    static engine::Vector3 ClampToViewRect(const engine::Camera& camera, engine::Vector3 position,
                                           engine::Vector2 size);
    static engine::Vector3 WorldToCenteredViewportPoint(const engine::Camera* camera, engine::Vector3 position);

private:
    static inline std::optional<std::string> sPersistentDataPath;
};

}  // namespace ui2d
