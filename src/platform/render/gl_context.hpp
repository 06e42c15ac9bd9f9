#pragma once
// The OpenGL ES 3 context the renderer draws in: EGL without a window on the desktop, the
// page's WebGL 2 canvas in a browser. Each build links one make_gl_context().
#include <memory>
#include <string>

namespace fa {

class GlContext {
 public:
  virtual ~GlContext() = default;
  // Makes the context current again (a window's own context may have taken over).
  virtual void make_current() = 0;
};

// A current context, or null with the reason in `error`.
std::unique_ptr<GlContext> make_gl_context(std::string& error);

}  // namespace fa
