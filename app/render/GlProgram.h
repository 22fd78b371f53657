#pragma once
// A linked GLSL program, built on first use: a pass that is never drawn costs no compile time, so
// the first frame waits only for the programs it draws with. Compile and link errors are kept with
// the program's name so the renderer can report them instead of drawing nothing in silence.
// Uniform locations are looked up once, from the list of names given at construction, and read
// back by their index in that list.
#include <initializer_list>
#include <string>
#include <vector>

#include <epoxy/gl.h>

namespace wr {

class GlProgram {
public:
    GlProgram(std::string name, std::string vertexSource, std::string fragmentSource,
              std::initializer_list<const char*> uniformNames);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Builds the program on the first call (with a current context); false when it failed.
    bool ok() const;
    // Empty until a build has failed.
    const std::string& error() const { return error_; }
    GLuint id() const { return id_; }
    GLint operator[](int uniformIndex) const { return locations_[static_cast<std::size_t>(uniformIndex)]; }
    void use() const { glUseProgram(id_); }

private:
    void build() const;
    GLuint compile(GLenum stage, const std::string& source) const;

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::vector<std::string> uniformNames_;
    // Built lazily from const draw calls; the program stays logically the same.
    mutable bool built_ = false;
    mutable std::string error_;
    mutable GLuint id_ = 0;
    mutable std::vector<GLint> locations_;
};

} // namespace wr
