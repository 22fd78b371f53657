#pragma once
// A linked GLSL program. Compile and link errors are kept with the program's name so the renderer
// can report them instead of drawing nothing in silence. Each stage is compiled with the GL
// interface's prelude (GlApi.h: the version line, and precisions on ES) in place of the source's
// own #version line, so one source serves desktop GL and WebGL2. Uniform locations are looked up once, from
// the list of names given at construction, and read back by their index in that list.
#include <initializer_list>
#include <string>
#include <vector>

#include "app/render/GlApi.h"

namespace wr {

class GlProgram {
public:
    GlProgram(std::string name, const char* vertexSource, const char* fragmentSource,
              std::initializer_list<const char*> uniformNames);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return id_ != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return id_; }
    GLint operator[](int uniformIndex) const { return locations_[static_cast<std::size_t>(uniformIndex)]; }
    void use() const { glUseProgram(id_); }

private:
    GLuint compile(GLenum stage, const char* source);

    std::string name_;
    std::string error_;
    GLuint id_ = 0;
    std::vector<GLint> locations_;
};

} // namespace wr
