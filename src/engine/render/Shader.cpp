/*
 * Builds a GL program from two source texts and keeps a table from property ids to uniform
 * locations. Compile makes both stages, links them and has ReadUniforms fill the table once, after
 * which Location merely searches it. A failed step returns null with the reason in `error`, and
 * the GL objects made until then are deleted.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <string_view>

#include "engine/render/ShaderProperty.h"

namespace Engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero, which is trimmed below. At least one byte is kept, so a
    // missing log ends up as an empty string.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    // GL gives no shader the name 0, so it can stand for failure.
    return 0;
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D;
}

}  // namespace

std::unique_ptr<Shader> Shader::Compile(std::string name, const std::string& vertexSource,
                                        const std::string& fragmentSource, std::string& error) {
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return nullptr;
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is just marked for deletion and goes with the program, so this is right
    // whether or not linking worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<Shader> shader(new Shader(std::move(name), program));
    shader->ReadUniforms();
    return shader;
}

Shader::Shader(std::string name, unsigned program) : m_Name(std::move(name)), m_Program(program) {}

Shader::~Shader() {
    glDeleteProgram(m_Program);
}

int Shader::Location(int propertyId) const {
    for (const auto& [id, location] : m_Locations)
        if (id == propertyId) return location;
    // The same value GL gives for an unknown uniform; callers test for >= 0.
    return -1;
}

// Every active uniform becomes a property; samplers get their texture unit once, here.
void Shader::ReadUniforms() {
    // glUniform writes to the program in use, so it must be bound while the samplers get their
    // units.
    glUseProgram(m_Program);
    GLint count = 0;
    glGetProgramiv(m_Program, GL_ACTIVE_UNIFORMS, &count);
    // The units below this are left to a batch's textures and a full-screen source.
    int nextUnit = BatchTextureUnits;
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_Program, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        std::string_view name(buffer, static_cast<size_t>(length));
        // GL lists an array as "_Textures[0]"; without the suffix it matches the plain name.
        if (name.ends_with("[0]")) name.remove_suffix(3);
        GLint location = glGetUniformLocation(m_Program, std::string(name).c_str());
        int id = ShaderProperty::Id(name);
        m_Locations.emplace_back(id, location);
        if (!IsSampler(type)) continue;
        if (name == "_Textures") {
            GLint units[BatchTextureUnits] = {0, 1, 2, 3};
            // A shader with an array of 2 gets units 0 and 1, not more than it declares.
            glUniform1iv(location, std::min<GLint>(size, BatchTextureUnits), units);
        } else if (name == "_MainTex") {
            glUniform1i(location, 0);  // a full-screen pass's source
        } else {
            // Other samplers get units of their own in the order GL lists them, recorded beside
            // their ids.
            glUniform1i(location, nextUnit);
            m_Samplers.emplace_back(id, nextUnit++);
        }
    }
    glUseProgram(0);
}

}  // namespace Engine
