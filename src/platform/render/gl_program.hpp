#pragma once
// A linked GLSL ES 3.00 program and its uniform look-ups.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace fa {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage does not build.
  GlProgram(const char* vertex_source, const char* fragment_source);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace fa
