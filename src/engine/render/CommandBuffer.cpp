/*
 * Records rendering steps as a list of commands and replays them against the state of whichever
 * camera calls Execute. The recording methods only append, so names, sizes and materials are
 * resolved at replay, in the order they were added. Temporary targets live in one name-to-texture
 * map shared by all buffers, so a target made by one can be read by another until it is released.
 * Blits and renderer draws switch the bound framebuffer, viewport and scissor as they need, and
 * Execute ends by putting the camera's own back.
 */
#include "engine/render/CommandBuffer.h"

#include <GLES3/gl3.h>

#include <map>

#include "engine/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlApi.h"
#include "engine/render/LitDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// The transparent comparator lets TemporaryTarget search by string_view without building a string.
std::map<std::string, Ref<RenderTexture>, std::less<>>& Temporaries() {
    static std::map<std::string, Ref<RenderTexture>, std::less<>> targets;
    return targets;
}

/// Binds what a blit writes to and sets the viewport over it; the size written, or nothing when it cannot.
std::optional<RectInt> BindDestination(const RenderTargetRef& destination, const CommandBuffer::CameraState& camera,
                                       RenderTexture* temporary) {
    // A blit to the camera covers its viewport, not the whole target behind it.
    if (destination.IsCameraTarget()) {
        glBindFramebuffer(GL_FRAMEBUFFER, camera.framebuffer);
        return camera.viewport;
    }
    // An empty result makes RunBlit drop the blit without logging.
    if (!temporary || !temporary->BindAsTarget()) return std::nullopt;
    return RectInt{0, 0, temporary->Width(), temporary->Height()};
}

// Draws one quad that fills the area. The viewport must be set here, because BindDestination only
// reports the rectangle.
void DrawTextureOver(Texture& source, Material& material, const RectInt& area) {
    glViewport(area.x, area.y, area.width, area.height);
    Vertex corners[4];
    // Corners run from -1 to 1 on both axes and go with default matrices, so the viewport alone
    // decides where the picture lands. Corner (-1, -1) takes uv (0, 0), which keeps the picture
    // upright.
    const Vector2 positions[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = Vector3(positions[i], 0.0f);
        corners[i].uv0 = uvs[i];
    }
    gl::DrawQuads(corners, 4, material, &source, gl::DrawMatrices{});
}

}  // namespace

Ref<CommandBuffer> CommandBuffer::Create(std::string name) {
    return Make<CommandBuffer>(std::move(name));
}

// A width or height of cCameraSize is stored as it is and resolved at replay, so one recording
// suits cameras with targets of different sizes.
void CommandBuffer::GetTemporaryRT(std::string name, int width, int height) {
    Command command{Kind::GetTemporary, std::move(name)};
    command.size = {width, height};
    mCommands.push_back(std::move(command));
}

void CommandBuffer::ReleaseTemporaryRT(std::string name) {
    mCommands.push_back(Command{Kind::ReleaseTemporary, std::move(name)});
}

void CommandBuffer::Blit(RenderTargetRef source, RenderTargetRef destination, Material* material) {
    Command command{Kind::Blit};
    // Read before source is moved from on the next line.
    command.heldTexture = source.texture;
    command.source = std::move(source);
    command.destination = std::move(destination);
    command.material = material;
    mCommands.push_back(std::move(command));
}

void CommandBuffer::SetGlobalTexture(std::string name, std::string temporary) {
    Command command{Kind::SetGlobalTexture, std::move(name)};
    // The source slot carries the temporary's name here, while the command's own name is that of
    // the shader global.
    command.source = RenderTargetRef::Temporary(std::move(temporary));
    mCommands.push_back(std::move(command));
}

void CommandBuffer::SetGlobalVector(std::string name, Vector4 value) {
    Command command{Kind::SetGlobalVector, std::move(name)};
    command.vector = value;
    mCommands.push_back(std::move(command));
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int subMeshIndex) {
    // Other submesh indices record no command at all.
    if (subMeshIndex != 0) return;
    Command command{Kind::DrawRenderer};
    command.renderer = renderer;
    command.material = material;
    mCommands.push_back(std::move(command));
}

// Forgets the recorded steps only; temporary targets stay in the shared map and the copy material
// is kept.
void CommandBuffer::Clear() {
    mCommands.clear();
}

// The pointer is borrowed: the map entry can be replaced by a later GetTemporary of another size,
// or erased by a release.
RenderTexture* CommandBuffer::TemporaryTarget(std::string_view name) {
    auto& targets = Temporaries();
    auto found = targets.find(name);
    return found == targets.end() ? nullptr : found->second.Get();
}

// Empties the map for all buffers, not just for one.
void CommandBuffer::ReleaseTemporaryTargets() {
    Temporaries().clear();
}

// The list is not consumed, so the same recording runs again on the next render.
void CommandBuffer::Execute(const CameraState& camera) {
    auto& targets = Temporaries();
    for (const Command& command : mCommands) {
        switch (command.kind) {
            case Kind::GetTemporary: {
                // Each axis is resolved by itself: with an 800x600 target, a width of cCameraSize
                // and a height of 256 give 800x256.
                const Vector2Int size{command.size.x == cCameraSize ? camera.targetSize.x : command.size.x,
                                      command.size.y == cCameraSize ? camera.targetSize.y : command.size.y};
                Ref<RenderTexture>& held = targets[command.name];
                // A target of the same size is reused along with its old contents; a different
                // size replaces it under the same name.
                if (!held || held->Size() != size) held = RenderTexture::Create(size.x, size.y, command.name);
                break;
            }
            case Kind::ReleaseTemporary:
                if (auto found = targets.find(command.name); found != targets.end()) targets.erase(found);
                break;
            case Kind::SetGlobalTexture:
                // The name is looked up now, so the target must have been obtained earlier;
                // otherwise the global keeps its previous value.
                if (RenderTexture* target = TemporaryTarget(command.source.temporary))
                    Shader::SetGlobalTexture(command.name, target);
                else
                    Log::Error("Command buffer {}: no temporary target {}", mName, command.source.temporary);
                break;
            case Kind::SetGlobalVector: Shader::SetGlobalVector(command.name, command.vector); break;
            case Kind::Blit: RunBlit(command, camera); break;
            case Kind::DrawRenderer: RunDraw(command, camera); break;
        }
    }
    // Blits leave another framebuffer or viewport bound and the scissor test off, so the camera's
    // state is restored for whatever it draws next.
    glBindFramebuffer(GL_FRAMEBUFFER, camera.framebuffer);
    glViewport(camera.viewport.x, camera.viewport.y, camera.viewport.width, camera.viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(camera.clip.x, camera.clip.y, camera.clip.width, camera.clip.height);
}

void CommandBuffer::RunDraw(const Command& command, const CameraState& camera) {
    Renderer* renderer = command.renderer.Get();
    // A missing material skips the draw, unlike a blit, which falls back to a plain copy.
    if (!renderer || !command.material || !renderer->Owner()) return;
    DrawList list;
    renderer->AddDraws(list);
    // An earlier blit in the same list may have changed all of this state, so it is set again
    // before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, camera.framebuffer);
    glViewport(camera.viewport.x, camera.viewport.y, camera.viewport.width, camera.viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(camera.clip.x, camera.clip.y, camera.clip.width, camera.clip.height);
    gl::DrawMatrices matrices{camera.view, camera.projection};
    // A lit material takes the scene's lights here too, without the camera's shadow map.
    const bool lit = gl::IsLit(*command.material);
    // Gathered once per command, then narrowed for each item by its world bounds.
    const gl::SceneLights lights = lit ? gl::GatherLights() : gl::SceneLights{};
    for (const DrawList::Item& item : list.Items()) {
        gl::LitDraw lighting;
        if (lit) {
            lighting = gl::LightsFor(lights, renderer, gl::WorldBounds(list, item));
            // Points at this iteration's local, which lives just long enough for the draw below.
            matrices.lighting = &lighting;
            gl::UseDefaultNormal();
        }
        // The command's material replaces the item's own. Quad items share one vertex array: a
        // first vertex of 8 and a count of 4 draw vertices 8 to 11. Items with neither a mesh nor
        // quads are skipped.
        if (item.mesh) {
            gl::DrawMesh(*item.mesh, *command.material, item.model, matrices);
        } else if (item.quadVertexCount > 0) {
            gl::DrawQuads(list.QuadVertices().data() + item.firstQuadVertex, item.quadVertexCount, *command.material,
                          item.texture, matrices);
        }
    }
}

void CommandBuffer::RunBlit(const Command& command, const CameraState& camera) {
    RenderTexture* temporaryDestination = TemporaryTarget(command.destination.temporary);
    if (!command.destination.IsCameraTarget() && !command.destination.texture && !temporaryDestination) {
        Log::Error("Command buffer {}: no temporary target {}", mName, command.destination.temporary);
        return;
    }
    if (command.destination.texture) {
        Log::Error("Command buffer {}: a blit writes to the camera or a temporary target", mName);
        return;
    }
    // The camera's clip rectangle would otherwise cut the output, and it applies to
    // glBlitFramebuffer too.
    glDisable(GL_SCISSOR_TEST);
    Texture* source = command.source.texture;
    if (!command.source.temporary.empty()) {
        source = TemporaryTarget(command.source.temporary);
        if (!source) {
            Log::Error("Command buffer {}: no temporary target {}", mName, command.source.temporary);
            return;
        }
    }
    // Binds the destination for both reading and drawing; the camera copy below then redirects
    // only the read side.
    const std::optional<RectInt> area = BindDestination(command.destination, camera, temporaryDestination);
    if (!area) return;
    if (command.source.IsCameraTarget()) {
        // What the camera drew so far, copied on the card.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, camera.framebuffer);
        // Copies colour only, from the whole target rather than the viewport, scaling linearly
        // when the sizes differ. It returns before any material is chosen.
        glBlitFramebuffer(0, 0, camera.targetSize.x, camera.targetSize.y, area->x, area->y, area->x + area->width,
                          area->y + area->height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        return;
    }
    Material* material = command.material.Get();
    if (!material) {
        // Made on first need and kept for later blits; if creation fails, the blit is dropped and
        // the next one tries again.
        if (!mCopyMaterial) {
            mCopyMaterial = Material::Create("Engine/Blit");
            if (!mCopyMaterial) return;
            // With depth testing and writing off, the quad covers the area whatever depth is
            // already there and leaves that depth unchanged.
            mCopyMaterial->SetDepthTest(false);
            mCopyMaterial->SetDepthWrite(false);
        }
        material = mCopyMaterial.Get();
    }
    DrawTextureOver(*source, *material, *area);
}

}  // namespace engine
