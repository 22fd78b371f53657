/*
 * Compiles and links a shader program the first time ok() is called, then answers from the stored
 * result. id(), use() and operator[] do not trigger the build, so ok() has to come first; until
 * then the id is 0 and the locations are -1. A failure in compile() or at the link leaves id_ at 0
 * and the reason in error_.
 */
#include "app/render/GlProgram.h"

#include <utility>

namespace wr {

namespace {
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 without a log; at least one zeroed
    // character keeps the returned string valid.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}
} // namespace

GlProgram::GlProgram(std::string name, std::string vertexSource, std::string fragmentSource,
                     std::initializer_list<const char*> uniformNames)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)),
      uniformNames_(uniformNames.begin(), uniformNames.end()), locations_(uniformNames.size(), -1) {}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::ok() const {
    if (!built_) build();
    return id_ != 0;
}

void GlProgram::build() const {
    // Set before any work, so a failed build is not tried again on the next ok().
    built_ = true;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    if (vertex && fragment) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked) id_ = program;
        else {
            error_ = "shader program " + name_ + " failed to link: " + infoLog(program, true);
            glDeleteProgram(program);
        }
    }
    // The linked program keeps its attached shaders alive; deleting them here lets GL free them
    // along with the program.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    // A name the linker dropped as unused gets location -1, which glUniform calls ignore.
    for (std::size_t i = 0; i < uniformNames_.size(); ++i)
        if (id_) locations_[i] = glGetUniformLocation(id_, uniformNames_[i].c_str());
}

GLuint GlProgram::compile(GLenum stage, const std::string& source) const {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    // Both stages are compiled even when the vertex stage fails, and the first message is the one
    // kept.
    if (error_.empty())
        error_ = "shader program " + name_ + (stage == GL_VERTEX_SHADER ? ": vertex" : ": fragment") +
                 " stage failed to compile: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace wr
