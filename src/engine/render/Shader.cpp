/*
 * Compiles named GLSL programs on demand and keeps the registry and the global uniform values they
 * share. A shader holds only source text until Use, HasUniform or WarmUp calls Compile, which
 * builds the program, remembers success or failure for the current GL context and lets
 * ReadUniforms list the uniforms. When the context generation changes, the next call builds it
 * again from the source. Find and TryFind look names up in the registry, and both register the
 * built-in shaders first.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <iterator>
#include <map>

#include "engine/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {
namespace {

// Names a shader may give its vertex inputs instead of layout qualifiers.
constexpr const char* cAttributeNames[] = {"aPosition", "aColor", "aTint", "aUV0", "aUV1", "aUV2", "aUV3"};

std::map<std::string, Ref<Shader>, std::less<>>& Registry() {
    static std::map<std::string, Ref<Shader>, std::less<>> registry;
    return registry;
}

std::map<std::string, ShaderValue, std::less<>>& Globals() {
    static std::map<std::string, ShaderValue, std::less<>> globals;
    return globals;
}

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so that the buffer is not empty when the driver reports no log; the
    // terminator it counts is stripped below.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// Gives a shader object that the caller must delete, or 0 with the reason in error.
GLuint CompileStage(GLenum stage, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    *error = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

void SetGlobal(std::string_view name, ShaderValue value) {
    auto& globals = Globals();
    auto found = globals.find(name);
    if (found != globals.end())
        found->second = std::move(value);
    else
        globals.emplace(std::string(name), std::move(value));
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, BlendMode blend, int queue)
    : mName(std::move(name)),
      mVertexSource(std::move(vertexSource)),
      mFragmentSource(std::move(fragmentSource)),
      mBlend(blend),
      mQueue(queue) {}

Shader::~Shader() {
    // A program of an earlier context is gone with it, and its number may now name another one.
    if (mProgram && gl::HasContext() && mGeneration == gl::ContextGeneration()) glDeleteProgram(mProgram);
}

Ref<Shader> Shader::Create(std::string name, std::string vertexSource, std::string fragmentSource, BlendMode blend,
                           int queue) {
    // The name is copied here and moved only on the next line, since the registry key needs it
    // too. A shader already registered under that name is replaced there.
    auto shader = Make<Shader>(name, std::move(vertexSource), std::move(fragmentSource), blend, queue);
    Registry()[std::move(name)] = shader;
    return shader;
}

Shader* Shader::Find(std::string_view name) {
    RegisterBuiltins();
    auto& registry = Registry();
    auto found = registry.find(name);
    if (found == registry.end()) {
        Log::Error("Shader: no shader named {}", name);
        return nullptr;
    }
    return found->second.Get();
}

Shader* Shader::TryFind(std::string_view name) {
    RegisterBuiltins();
    auto& registry = Registry();
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second.Get();
}

void Shader::ClearRegistry() {
    Registry().clear();
    // The built-in shaders were cleared too, so the next lookup has to register them again.
    sBuiltinsRegistered = false;
}

std::vector<std::string> Shader::WarmUp(std::span<const std::string_view> names) {
    std::vector<std::string> failed;
    // Without a context nothing is tried, so an empty result doesn't mean that the shaders
    // compile.
    if (!gl::HasContext()) return failed;
    RegisterBuiltins();
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    // The caller's framebuffer and viewport are saved here and put back at the end, since the
    // warm-up draws into its own 1x1 target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    Ref<RenderTexture> target = RenderTexture::Create(1, 1, "ShaderWarmUp");
    if (target->BindAsTarget()) {
        glViewport(0, 0, 1, 1);
        // One quad over the whole target, in clip space: the identity matrices leave it there.
        Vertex corners[4];
        corners[0].position = {-1.0f, -1.0f, 0.0f};
        corners[1].position = {1.0f, -1.0f, 0.0f};
        corners[2].position = {1.0f, 1.0f, 0.0f};
        corners[3].position = {-1.0f, 1.0f, 0.0f};
        for (const std::string_view name : names) {
            Shader* shader = TryFind(name);
            // TryFind logs nothing for an unknown name; it goes into the result beside those that
            // fail to compile, and the rest still get their turn.
            if (!shader || !shader->Compile()) {
                failed.emplace_back(name);
                continue;
            }
            Ref<Material> material = Material::Create(shader);
            gl::DrawQuads(corners, std::size(corners), *material, nullptr, {});
        }
        // The driver builds a program's code when it first draws; waiting for it here keeps that out of play.
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return failed;
}

int Shader::CompiledCount() {
    const unsigned generation = gl::ContextGeneration();
    int count = 0;
    for (const auto& [name, shader] : Registry())
        if (shader->mProgram && shader->mGeneration == generation) ++count;
    return count;
}

bool Shader::Compile(std::string* error) {
    // Nothing is stored here, so the shader can still compile once there is a context.
    if (!gl::HasContext()) {
        if (error) *error = "no display";
        return false;
    }
    const unsigned generation = gl::ContextGeneration();
    // A failure is remembered like a success: a shader that doesn't compile is tried and logged
    // once per context, not at each draw.
    if (mGeneration == generation && (mProgram || mFailed)) {
        if (error) *error = mError;
        return !mFailed;
    }
    mGeneration = generation;
    // A program number still here comes from an earlier context, so it is dropped without a delete
    // call.
    mProgram = 0;
    mFailed = false;
    mError.clear();
    mUniforms.clear();

    GLuint vertex = CompileStage(GL_VERTEX_SHADER, mVertexSource, &mError);
    // Skipped after a vertex error, so mError holds the message of one stage.
    GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, mFragmentSource, &mError) : 0;
    if (vertex && fragment) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Binding takes effect only at the next link, so it has to come before it. The array index
        // is the location, so aUV0 gets 3; a layout qualifier in the source takes precedence.
        for (GLuint i = 0; i < std::size(cAttributeNames); ++i) glBindAttribLocation(program, i, cAttributeNames[i]);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
            mProgram = program;
        } else {
            mError = "link: " + InfoLog(program, true);
            glDeleteProgram(program);
        }
    }
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!mProgram) {
        mFailed = true;
        Log::Error("Shader: {} does not compile: {}", mName, mError);
        if (error) *error = mError;
        return false;
    }
    ReadUniforms();
    return true;
}

void Shader::ReadUniforms() {
    GLint count = 0;
    glGetProgramiv(mProgram, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(mProgram, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        std::string key(name, static_cast<std::size_t>(length));
        // GL reports an array under the name of its first element, so lights[0] is stored as
        // lights, while the location lookup uses the full name.
        if (auto bracket = key.find('['); bracket != std::string::npos) key.resize(bracket);
        Uniform uniform;
        uniform.location = glGetUniformLocation(mProgram, name);
        uniform.type = type;
        // Units are handed out in the order GL lists the samplers: the first gets 0, the next 1,
        // whatever other uniforms stand between them.
        if (type == GL_SAMPLER_2D) uniform.textureUnit = nextUnit++;
        mUniforms[key] = uniform;
    }
}

bool Shader::HasUniform(std::string_view name) {
    if (!Compile()) return false;
    return mUniforms.contains(std::string(name));
}

void Shader::SetDefault(std::string_view name, ShaderValue value) {
    mDefaults[std::string(name)] = std::move(value);
}

const ShaderValue* Shader::Default(std::string_view name) const {
    auto found = mDefaults.find(std::string(name));
    return found == mDefaults.end() ? nullptr : &found->second;
}

bool Shader::Use() {
    if (!Compile()) return false;
    glUseProgram(mProgram);
    return true;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobal(name, value);
}
void Shader::SetGlobalColor(std::string_view name, Color value) {
    SetGlobal(name, value);
}
void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    SetGlobal(name, value);
}
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4& value) {
    SetGlobal(name, value);
}
void Shader::SetGlobalTexture(std::string_view name, Texture* value) {
    // The Ref keeps the texture alive while the global holds it.
    SetGlobal(name, Ref<Texture>(value));
}

const ShaderValue* Shader::GetGlobal(std::string_view name) {
    auto& globals = Globals();
    auto found = globals.find(name);
    // The pointer stays valid until ClearGlobals; setting the same name again changes the value it
    // points to.
    return found == globals.end() ? nullptr : &found->second;
}

float Shader::GetGlobalFloat(std::string_view name) {
    const ShaderValue* value = GetGlobal(name);
    // A global of another type counts as absent and gives 0 too.
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : 0.0f;
}

void Shader::ClearGlobals() {
    Globals().clear();
}

}  // namespace engine
