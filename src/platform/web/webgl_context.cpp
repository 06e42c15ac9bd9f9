// The renderer's context in a browser: WebGL 2 on the page's canvas. The renderer draws
// into framebuffer objects as on the desktop; only the finished frame is copied to the
// canvas, so the canvas needs neither depth nor multisampling (a multisampled canvas could
// not take the copy).
#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include "platform/render/gl_context.hpp"
#include "platform/web/web_page.hpp"

namespace fa {

namespace {

class WebGlContext : public GlContext {
 public:
  explicit WebGlContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle) : handle_(handle) {}
  ~WebGlContext() override { emscripten_webgl_destroy_context(handle_); }

  void make_current() override {
    if (emscripten_webgl_get_current_context() != handle_) emscripten_webgl_make_context_current(handle_);
  }

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_;
};

}  // namespace

std::unique_ptr<GlContext> make_gl_context(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.premultipliedAlpha = false;
  attributes.preserveDrawingBuffer = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(kCanvasSelector, &attributes);
  if (handle <= 0) {
    error = "WebGL 2 is not available in this browser (error " + std::to_string(handle) + ")";
    return nullptr;
  }
  emscripten_webgl_make_context_current(handle);
  return std::make_unique<WebGlContext>(handle);
}

}  // namespace fa
